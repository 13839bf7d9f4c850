/*
 * Stamps the clock in start() and has stop() turn the difference into one line of text for its
 * outputs.
 */
#include "profiler.h"

#include <cstdio>

namespace hlr {

void Profiler::start(const char* name) {
    startTime_ = std::time(nullptr);
    name_.assign(name ? name : "The operation");
    // Bounds the name so that the 64 spare bytes in stop() hold the rest of the line.
    if (name_.size() > kNameCapacity) name_.resize(kNameCapacity);
}

double Profiler::stop() {
    const double seconds = std::difftime(std::time(nullptr), startTime_);
    if (!enabled_) return seconds;
    char line[kNameCapacity + 64];
    std::snprintf(line, sizeof line, "%s took %.2lf seconds.\r\n", name_.c_str(), seconds);
    if (toFile_ != 0) {
        std::FILE* file = std::fopen("profiler.log", "at");
        if (!file) return 0.0;
        std::fputs(line, file);
        std::fclose(file);
    }
    std::fputs(line, stdout);
    std::fflush(stdout);
    return seconds;
}

} // namespace hlr
