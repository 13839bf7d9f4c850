/*
 * Covers a rectangle given as xmin, ymin, xmax, ymax that can tell whether a gap separates it from
 * another, and that grows by including points. A default rectangle is empty and takes both its
 * bounds from the first point.
 */
#include "plane_box.h"

#include <gtest/gtest.h>

#include <cmath>

using hlr::PlaneBox;

namespace {

// Rectangles are closed: touching at a side or a corner is not apart; the empty rectangle is
// apart from every rectangle, itself included.
TEST(PlaneBox, ApartOnlyWithAGapBetween) {
    const PlaneBox unit{0, 0, 1, 1};
    struct Case {
        const char* name;
        PlaneBox other;
        bool apart;
    } cases[] = {
        {"inside", {0.25, 0.25, 0.75, 0.75}, false},
        {"touching on the right", {1, 0, 2, 1}, false},
        {"touching at a corner", {-1, -1, 0, 0}, false},
        {"a point on the border", {1, 0.5, 1, 0.5}, false},
        {"right of it", {1.5, 0, 2, 1}, true},
        {"above it", {0, 1.5, 1, 2}, true},
        {"empty", {}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unit.apartFrom(c.other), c.apart) << c.name;
        // The test must be symmetric, so each pair is also asked the other way round; for the last
        // case this puts the empty rectangle on the left.
        EXPECT_EQ(c.other.apartFrom(unit), c.apart) << c.name;
    }
    EXPECT_TRUE(PlaneBox{}.apartFrom(PlaneBox{}));
}

TEST(PlaneBox, IncludeGrowsFromEmptyAndPassesOverNaN) {
    PlaneBox b;
    b.include(2, -1);
    EXPECT_EQ(b.xmin, 2);
    EXPECT_EQ(b.xmax, 2);
    EXPECT_EQ(b.ymin, -1);
    EXPECT_EQ(b.ymax, -1);
    b.include(-3, 4);
    // Comparisons with NaN are false, so a NaN point must leave the bounds at -3..2 and -1..4.
    b.include(std::nan(""), std::nan(""));
    EXPECT_EQ(b.xmin, -3);
    EXPECT_EQ(b.xmax, 2);
    EXPECT_EQ(b.ymin, -1);
    EXPECT_EQ(b.ymax, 4);
}

} // namespace
