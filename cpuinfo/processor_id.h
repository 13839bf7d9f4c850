#pragma once

#include "signature.h"
#include "vendor_id.h"

#include <cstdint>
#include <optional>

namespace cpuprobe {

struct IdentificationRegisters {
    std::uint32_t eax = 0;
    std::uint32_t ebx = 0;
    std::uint32_t ecx = 0;
    std::uint32_t edx = 0;
};

// Runs the processor identification instruction for a basic leaf; empty when the processor
// lacks the leaf or the process may not execute the instruction.
std::optional<IdentificationRegisters> identify(unsigned leaf);

// Empty text when identification is unavailable.
VendorText readVendor();

// All fields 0 when identification is unavailable.
SignatureFields readSignature();

} // namespace cpuprobe
