#pragma once

#include <ctime>
#include <string>

namespace hlr {

// Measures the wall-clock time of one operation in whole seconds and prints it.
class Profiler {
public:
    static constexpr std::size_t kNameCapacity = 255; // longer names are truncated

    explicit Profiler(int toFile) : toFile_(toFile) {}
    virtual ~Profiler() = default;

    void start(const char* name);
    // Prints "<name> took <s> seconds." to standard output (and to "profiler.log" when
    // asked to) and returns the seconds.
    double stop();

    void setEnabled(bool enabled) { enabled_ = enabled; }
    const std::string& name() const { return name_; }

private:
    bool enabled_ = true;
    std::time_t startTime_ = 0;
    std::string name_;
    int toFile_;
};

} // namespace hlr
