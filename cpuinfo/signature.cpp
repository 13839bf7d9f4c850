/*
 * Cuts the signature word into its three lowest hex digits: 0x906EA gives family 6, model 14,
 * stepping 10.
 */
#include "signature.h"

namespace cpuprobe {

namespace {

int nibble(std::uint32_t word, int shift) {
    return static_cast<int>((word >> shift) & 0xFu);
}

} // namespace

SignatureFields decodeSignature(std::uint32_t signature) {
    return {nibble(signature, 8), nibble(signature, 4), nibble(signature, 0)};
}

} // namespace cpuprobe
