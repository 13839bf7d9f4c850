#pragma once

#include <cstdint>

namespace cpuprobe {

// The base fields of the processor signature word (EAX of identification leaf 1). The
// extended family and model bits are deliberately left out.
struct SignatureFields {
    int family = 0;
    int model = 0;
    int stepping = 0;
};

SignatureFields decodeSignature(std::uint32_t signature);

} // namespace cpuprobe
