/*
 * Walks integer ranges that include both ends with a range-based for and compares the visited
 * values with a list. A range whose lower end exceeds its upper end is empty.
 */
#include "inclusive_range.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using hlr::InclusiveRange;

namespace {

std::vector<int> walked(int lower, int upper) {
    std::vector<int> out;
    for (int e : InclusiveRange(lower, upper)) {
        out.push_back(e);
        // The cases ending at INT_MAX need this guard: no int lies past that end, so a plain "e <=
        // upper" loop would not terminate there.
        if (out.size() > 8) break; // a loop that runs past its end stops here
    }
    return out;
}

TEST(InclusiveRange, WalksBothEndsAndStopsAtTheLargestInts) {
    struct Case {
        int lower, upper;
        std::vector<int> want;
    } cases[] = {
        {0, 2, {0, 1, 2}},
        {5, 5, {5}},
        {3, 2, {}},
        {INT_MAX, 0, {}},
        {-2, 0, {-2, -1, 0}},
        {INT_MAX - 2, INT_MAX, {INT_MAX - 2, INT_MAX - 1, INT_MAX}},
        {INT_MAX, INT_MAX, {INT_MAX}},
        {INT_MIN, INT_MIN + 1, {INT_MIN, INT_MIN + 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(walked(c.lower, c.upper), c.want) << c.lower << ".." << c.upper;
}

} // namespace
