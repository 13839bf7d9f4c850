#include "signature.h"

#include <gtest/gtest.h>

#include <string>

#include <cstdint>

namespace {

using cpuprobe::decodeSignature;

struct SignatureCase {
    std::uint32_t signature;
    int family;
    int model;
    int stepping;
};

class SignatureDecoding : public testing::TestWithParam<SignatureCase> {};

TEST_P(SignatureDecoding, GivesTheBaseFieldsOnly) {
    const auto& c = GetParam();
    const auto fields = decodeSignature(c.signature);
    EXPECT_EQ(fields.family, c.family);
    EXPECT_EQ(fields.model, c.model);
    EXPECT_EQ(fields.stepping, c.stepping);
}

INSTANTIATE_TEST_SUITE_P(
    Signatures, SignatureDecoding,
    testing::Values(SignatureCase{0x000006A5, 6, 10, 5}, SignatureCase{0x000906EA, 6, 14, 10},
                    // Extended family and model (bits 16..27) are left out.
                    SignatureCase{0x00B00F21, 15, 2, 1}, SignatureCase{0x00A60F12, 15, 1, 2},
                    // Processor type (bits 12..13) and reserved bits too.
                    SignatureCase{0xF0003543, 5, 4, 3}, SignatureCase{0x00000000, 0, 0, 0},
                    SignatureCase{0xFFFFFFFF, 15, 15, 15}),
    [](const auto& instance) { return "case" + std::to_string(instance.index); });

} // namespace
