#include "tick_rate.h"

#include <gtest/gtest.h>

#include <string>

#include <cstdint>
#include <limits>

namespace {

using cpuprobe::ticksToMHz;

struct TickCase {
    std::uint64_t first;
    std::uint64_t last;
    std::int32_t mhz;
};

class TicksToMHz : public testing::TestWithParam<TickCase> {};

TEST_P(TicksToMHz, DividesTheFullDifference) {
    const auto& c = GetParam();
    EXPECT_EQ(ticksToMHz(c.first, c.last), c.mhz);
}

constexpr std::uint64_t kTop = std::numeric_limits<std::uint64_t>::max();
constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(Readings, TicksToMHz,
                         testing::Values(TickCase{0, 0, 0}, TickCase{1000, 1000 + 999999, 0},
                                         TickCase{5, 5 + 2999999999ull, 2999},
                                         // Above 2147 MHz the tick count no longer fits 31 bits.
                                         TickCase{123456789, 123456789 + 3600000000ull, 3600},
                                         TickCase{1ull << 40, (1ull << 40) + 5000000000ull, 5000},
                                         // The counter wraps between the readings.
                                         TickCase{kTop - 499999999, 2500000000ull, 3000},
                                         // Too many ticks for a 32-bit rate.
                                         TickCase{0, kTop, kLargest}),
                         [](const auto& instance) {
                             return "case" + std::to_string(instance.index);
                         });

} // namespace
