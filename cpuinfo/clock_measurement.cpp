#include "clock_measurement.h"

#include "processor_id.h"
#include "tick_rate.h"

#include <chrono>
#include <ratio>
#include <sys/prctl.h>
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

} // namespace

std::int32_t measureClockMHz() {
    if (!timeStampCounterUsable()) return 0;
    const auto end = WindowClock::now() + std::chrono::seconds(1);
    const std::uint64_t first = __rdtsc();
    while (WindowClock::now() <= end) {
    }
    const std::uint64_t last = __rdtsc();
    return ticksToMHz(first, last);
}

} // namespace cpuprobe
