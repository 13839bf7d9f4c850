/*
 * Turns a tick difference into whole MHz, rounding down: 2999999999 ticks give 2999.
 */
#include "tick_rate.h"

#include <limits>

namespace cpuprobe {

std::int32_t ticksToMHz(std::uint64_t first, std::uint64_t last) {
    constexpr std::uint64_t kTicksPerMHzSecond = 1000000;
    constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    // Across a wrap, first = 2^64 - 1000000 and last = 2000000 still give 3.
    const std::uint64_t mhz = (last - first) / kTicksPerMHzSecond;
    return static_cast<std::int32_t>(mhz < kLargest ? mhz : kLargest);
}

} // namespace cpuprobe
