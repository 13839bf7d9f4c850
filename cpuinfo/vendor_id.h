#pragma once

#include <array>
#include <cstdint>

namespace cpuprobe {

// Twelve characters of vendor identification and a terminating zero.
using VendorText = std::array<char, 13>;

// The vendor text as identification leaf 0 spells it: the bytes of EBX, then EDX, then ECX,
// each register least significant byte first.
VendorText vendorFromRegisters(std::uint32_t ebx, std::uint32_t edx, std::uint32_t ecx);

} // namespace cpuprobe
