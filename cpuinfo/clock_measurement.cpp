#include "clock_measurement.h"

#include "processor_id.h"
#include "tick_rate.h"

#include <chrono>
#include <ctime>
#include <ratio>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <x86intrin.h>

namespace cpuprobe {

namespace {

using WindowClock = std::chrono::steady_clock;
static_assert(std::ratio_less_equal_v<WindowClock::period, std::micro>,
              "the measurement window needs at least microsecond resolution");

constexpr std::uint32_t kTimeStampCounterBit = 1u << 4; // leaf 1, EDX

// The processor must have the counter, and the process must not have asked Linux to make
// reading it fault (PR_SET_TSC), which would kill the host.
bool timeStampCounterUsable() {
    const auto leaf1 = identify(1);
    if (!leaf1 || (leaf1->edx & kTimeStampCounterBit) == 0) return false;
    int mode = 0;
    if (prctl(PR_GET_TSC, &mode, 0, 0, 0) != 0) return true; // no such control: readable
    return mode == PR_TSC_ENABLE;
}

// Nanoseconds of the monotonic clock from the kernel itself: the fast user-space clock reads the
// time-stamp counter, which faults where the process has disabled it.
std::uint64_t kernelMonotonicNanos() {
    timespec now{};
    syscall(SYS_clock_gettime, CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000000u +
           static_cast<std::uint64_t>(now.tv_nsec);
}

} // namespace

// Without a readable time-stamp counter the monotonic clock's nanosecond count stands in for
// it, so the caller still gets a figure from the same one-second window.
std::int32_t measureClockMHz() {
    if (!timeStampCounterUsable()) {
        const std::uint64_t first = kernelMonotonicNanos();
        while (kernelMonotonicNanos() - first <= 1000000000u) {
        }
        return ticksToMHz(first, kernelMonotonicNanos());
    }
    const auto end = WindowClock::now() + std::chrono::seconds(1);
    const std::uint64_t first = __rdtsc();
    while (WindowClock::now() <= end) {
    }
    const std::uint64_t last = __rdtsc();
    return ticksToMHz(first, last);
}

} // namespace cpuprobe
