#pragma once

#include <cstdint>

namespace cpuprobe {

// Clock rate in MHz from two time-stamp counter readings one second apart. The difference is
// taken modulo 2^64 so that a counter wrap between the readings still counts correctly; a
// rate beyond the 32-bit result range saturates instead of wrapping to a wrong value.
std::int32_t ticksToMHz(std::uint64_t first, std::uint64_t last);

} // namespace cpuprobe
