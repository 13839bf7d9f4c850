#include "vendor_id.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

using cpuprobe::vendorFromRegisters;

struct VendorCase {
    std::uint32_t ebx;
    std::uint32_t edx;
    std::uint32_t ecx;
    const char* text;
};

class VendorFromRegisters : public testing::TestWithParam<VendorCase> {};

TEST_P(VendorFromRegisters, SpellsEbxThenEdxThenEcx) {
    const auto& c = GetParam();
    const auto vendor = vendorFromRegisters(c.ebx, c.edx, c.ecx);
    EXPECT_STREQ(vendor.data(), c.text);
    EXPECT_EQ(vendor[12], '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Vendors, VendorFromRegisters,
    testing::Values(VendorCase{0x756E6547, 0x49656E69, 0x6C65746E, "GenuineIntel"},
                    VendorCase{0x68747541, 0x69746E65, 0x444D4163, "AuthenticAMD"},
                    // A zero byte ends the text early.
                    VendorCase{0x00434241, 0x44444444, 0x45454545, "ABC"}, VendorCase{0, 0, 0, ""}),
    [](const auto& instance) { return "case" + std::to_string(instance.index); });

TEST(VendorFromRegisters, NeverGivesMoreThanTwelveCharacters) {
    const auto vendor = vendorFromRegisters(0x41414141, 0x42424242, 0x43434343);
    EXPECT_EQ(std::strlen(vendor.data()), 12u);
    EXPECT_EQ(std::string(vendor.data()), "AAAABBBBCCCC");
}

} // namespace
