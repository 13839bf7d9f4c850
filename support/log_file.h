#pragma once

#include <atomic>
#include <cstdio>
#include <string>

namespace hlr {

// A text file written only when flushed: the first successful flush of a process truncates
// the file, later ones append.
class LogFile {
public:
    static constexpr int kCapacity = 8192;
    static constexpr int kWorkBuffer = 2048; // longer single texts are truncated

    LogFile(const char* fileName, bool enabled);
    virtual ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void flush();
    // May be called from another thread while a run writes.
    void setEnabled(bool enabled) { enabled_.store(enabled, std::memory_order_relaxed); }

    bool isEnabled() const { return enabled_.load(std::memory_order_relaxed); }
    const std::string& buffered() const { return buffer_; }
    bool fileCreated() const { return fileCreated_; }
    const std::string& fileName() const { return fileName_; }

private:
    std::string fileName_;
    bool fileCreated_ = false; // a flush has opened the file in this process
    std::atomic<bool> enabled_;
    std::string buffer_;
};

} // namespace hlr
