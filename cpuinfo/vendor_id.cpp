/*
 * Unpacks register words into text by shifting, so the result does not depend on the host's byte
 * order.
 */
#include "vendor_id.h"

#include <cstddef>

namespace cpuprobe {

namespace {

// The offset must not exceed 8, or the terminating zero is overwritten. The word 0x756E6547 stores
// 0x47 first and 0x75 last.
void storeLittleEndian(std::uint32_t word, VendorText& text, std::size_t offset) {
    for (std::size_t i = 0; i < 4; ++i) {
        text[offset + i] = static_cast<char>((word >> (8 * i)) & 0xFFu);
    }
}

} // namespace

VendorText vendorFromRegisters(std::uint32_t ebx, std::uint32_t edx, std::uint32_t ecx) {
    VendorText text{}; // byte 12 stays the terminating zero
    storeLittleEndian(ebx, text, 0);
    storeLittleEndian(edx, text, 4);
    storeLittleEndian(ecx, text, 8);
    return text;
}

} // namespace cpuprobe
