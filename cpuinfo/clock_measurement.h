#pragma once

#include <cstdint>

namespace cpuprobe {

// Counts time-stamp counter ticks over one second of the monotonic clock, busy waiting, and
// returns the rate in MHz. Returns 0 at once when the counter cannot be read.
std::int32_t measureClockMHz();

} // namespace cpuprobe
