/*
 * Gathers formatted text in memory and writes it out when the next text would not fit, on request,
 * or at destruction. The file is open only during a flush.
 */
#include "log_file.h"

#include <algorithm>
#include <cstdarg>

namespace hlr {

LogFile::LogFile(const char* fileName, bool enabled)
    : fileName_(fileName ? fileName : ""), enabled_(enabled) {
    buffer_.reserve(kCapacity);
}

LogFile::~LogFile() {
    flush();
}

void LogFile::write(const char* format, ...) {
    if (!isEnabled()) return;
    char text[kWorkBuffer];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0) return;
    // vsnprintf returns the length of the untruncated text: for 3000 characters only the 2047
    // present are appended.
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(n), sizeof text - 1);
    if (buffer_.size() + length > kCapacity) flush();
    buffer_.append(text, length);
}

void LogFile::flush() {
    if (!buffer_.empty()) {
        if (std::FILE* file = std::fopen(fileName_.c_str(), fileCreated_ ? "at" : "wt")) {
            fileCreated_ = true;
            std::fputs(buffer_.c_str(), file);
            std::fclose(file);
        }
    }
    // Cleared even when the file could not be opened: that text is lost, but the buffer stays
    // bounded.
    buffer_.clear();
}

} // namespace hlr
