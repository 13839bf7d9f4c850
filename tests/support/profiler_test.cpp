/*
 * Times an operation between start and stop and checks the line that stop reports. A profiler
 * built with 1 also appends that line to profiler.log, while one built with 0 only prints.
 * Standard output is captured just before stop, the call that prints.
 */
#include "captured_stdout.h"
#include "profiler.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using hlr::Profiler;

TEST(Profiler, PrintsTheLineToStandardOutput) {
    TempWorkingDir dir;
    Profiler profiler(0);
    // A null name is replaced by "The operation" in the output.
    profiler.start(nullptr);
    CapturedStdout stdoutCapture;
    const double seconds = profiler.stop();
    const std::string out = stdoutCapture.text();
    EXPECT_LE(seconds, 1.0);
    // Two results are accepted, since a clock that counts whole seconds may tick between start and
    // stop.
    EXPECT_EQ(out, seconds == 0.0 ? "The operation took 0.00 seconds.\r\n"
                                  : "The operation took 1.00 seconds.\r\n");
    EXPECT_FALSE(std::filesystem::exists("profiler.log"));
}

TEST(Profiler, AppendsToTheProfilerLogWhenAsked) {
    TempWorkingDir dir;
    Profiler profiler(1);
    profiler.start("Occludix");
    CapturedStdout stdoutCapture;
    profiler.stop();
    // A second stop without a new start reports again, so the log must hold both lines, exactly as
    // printed.
    profiler.stop();
    const std::string out = stdoutCapture.text();
    EXPECT_EQ(readFile("profiler.log"), out);
    EXPECT_EQ(out.rfind("Occludix took ", 0), 0u);
}

TEST(Profiler, UnopenableLogReturnsZeroAndPrintsNothing) {
    TempWorkingDir dir;
    // A directory of that name makes the log impossible to open, and stop then gives up before
    // printing.
    std::filesystem::create_directory("profiler.log");
    Profiler profiler(1);
    profiler.start("x");
    CapturedStdout stdoutCapture;
    EXPECT_EQ(profiler.stop(), 0.0);
    EXPECT_EQ(stdoutCapture.text(), "");
}

TEST(Profiler, DisabledPrintsNothing) {
    Profiler profiler(0);
    profiler.setEnabled(false);
    profiler.start("quiet");
    CapturedStdout stdoutCapture;
    profiler.stop();
    EXPECT_EQ(stdoutCapture.text(), "");
}

TEST(Profiler, LongNamesAreTruncated) {
    Profiler profiler(0);
    const std::string longName(1000, 'n');
    profiler.start(longName.c_str());
    EXPECT_EQ(profiler.name(), std::string(Profiler::kNameCapacity, 'n'));
    CapturedStdout stdoutCapture;
    profiler.stop();
    const std::string out = stdoutCapture.text();
    // The 6 extra characters are " took ", which must follow directly after the 255 kept from the
    // name.
    EXPECT_EQ(out.substr(0, Profiler::kNameCapacity + 6), std::string(255, 'n') + " took ");
}
