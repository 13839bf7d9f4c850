// The reference values of the machine tests are only as good as this reading of them.
#include "proc_cpuinfo.h"

#include <gtest/gtest.h>

#include <string>

#include <sstream>

namespace {

ProcCpuinfo parsed(const std::string& text) {
    std::istringstream stream(text);
    return ProcCpuinfo::parse(stream);
}

struct ReportedSignature {
    int family;
    int model;
    int baseFamily;
    int baseModel;
};

class ProcCpuinfoBaseFields : public testing::TestWithParam<ReportedSignature> {};

TEST_P(ProcCpuinfoBaseFields, UndoTheKernelsExtendedFields) {
    const auto& c = GetParam();
    const auto info = parsed("cpu family\t: " + std::to_string(c.family) +
                             "\nmodel\t\t: " + std::to_string(c.model) + "\n");
    EXPECT_EQ(info.baseFamily(), c.baseFamily);
    EXPECT_EQ(info.baseModel(), c.baseModel);
}

INSTANTIATE_TEST_SUITE_P(Signatures, ProcCpuinfoBaseFields,
                         testing::Values(ReportedSignature{6, 10, 6, 10},  // 0x000006A5
                                         ReportedSignature{6, 158, 6, 14}, // 0x000906EA
                                         ReportedSignature{15, 2, 15, 2},  // no extension
                                         ReportedSignature{15, 65, 15, 1}, // 0x00040F1x
                                         ReportedSignature{26, 2, 15, 2},  // 0x00B00F2x
                                         ReportedSignature{25, 97, 15, 1}),
                         [](const auto& instance) {
                             return "case" + std::to_string(instance.index);
                         }); // 0x00A60F1x

TEST(ProcCpuinfoNominal, PrefersTheMarkedRateOverTheCurrentClock) {
    const auto info = parsed("model name\t: Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\n"
                             "cpu MHz\t\t: 800.000\n");
    EXPECT_DOUBLE_EQ(info.nominalMHz().value(), 3200.0);
}

TEST(ProcCpuinfoNominal, FallsBackToTheKernelsClock) {
    const auto info = parsed("model name\t: AMD EPYC\ncpu MHz\t\t: 2596.122\n");
    EXPECT_DOUBLE_EQ(info.nominalMHz().value(), 2596.122);
}

TEST(ProcCpuinfoNominal, NoneWhenNothingIsReported) {
    EXPECT_FALSE(parsed("model name\t: Some CPU\n").nominalMHz().has_value());
}

TEST(ProcCpuinfoParse, ReadsOnlyTheFirstProcessor) {
    const auto info = parsed("processor\t: 0\nvendor_id\t: GenuineIntel\n\n"
                             "processor\t: 1\nvendor_id\t: AuthenticAMD\n");
    EXPECT_EQ(info.value("vendor_id"), "GenuineIntel");
}

} // namespace
