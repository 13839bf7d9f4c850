#pragma once

#include <cstdint>

namespace cpuprobe {

// Counts time-stamp counter ticks over one second of the monotonic clock, busy waiting, and
// returns the rate in MHz. Where the counter cannot be read, the monotonic clock counts instead.
std::int32_t measureClockMHz();

} // namespace cpuprobe
