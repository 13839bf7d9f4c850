#pragma once

#include <gtest/gtest.h>

#include <string>

// Standard output captured from construction until text() or end(), or else until the end of
// the scope: the capture ends however the test leaves it, also through a failed ASSERT, so that
// the next capture can begin.
class CapturedStdout {
public:
    CapturedStdout() { testing::internal::CaptureStdout(); }
    ~CapturedStdout() { end(); }
    CapturedStdout(const CapturedStdout&) = delete;
    CapturedStdout& operator=(const CapturedStdout&) = delete;

    // What was printed; ends the capture.
    std::string text() {
        capturing_ = false;
        return testing::internal::GetCapturedStdout();
    }
    // Ends the capture, dropping what was printed.
    void end() {
        if (capturing_) text();
    }

private:
    bool capturing_ = true;
};
