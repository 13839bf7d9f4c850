#include "triangle_crossing.h"

#include <gtest/gtest.h>

using reference::crossing;
using reference::operator-;
using reference::Point3;
using reference::Triangle3;

namespace {

// Segment ends in either order.
void expectSegment(const std::optional<reference::Segment3>& s, const Point3& a, const Point3& b) {
    ASSERT_TRUE(s.has_value());
    const bool forward = reference::length(s->a - a) < 1e-9 && reference::length(s->b - b) < 1e-9;
    const bool backward = reference::length(s->a - b) < 1e-9 && reference::length(s->b - a) < 1e-9;
    EXPECT_TRUE(forward || backward) << s->a[0] << "," << s->a[1] << "," << s->a[2] << " - "
                                     << s->b[0] << "," << s->b[1] << "," << s->b[2];
}

const Triangle3 kFloor = {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}};

} // namespace

TEST(TriangleCrossing, FindsTheSharedSegmentOrNothing) {
    // Standing through the floor: cut by the floor along y = 1 from x = 1 to x = 2.
    expectSegment(crossing(kFloor, {{{1, 1, -1}, {2, 1, -1}, {1.5, 1, 1}}}, 1e-12), {1.25, 1, 0},
                  {1.75, 1, 0});
    // Reaching over the floor's edge: only the part above the floor counts.
    expectSegment(crossing(kFloor, {{{-1, 1, -1}, {-1, 1, 1}, {3, 1, 1}}}, 1e-12), {0, 1, 0},
                  {1, 1, 0});

    struct Case {
        const char* name;
        Triangle3 other;
    } none[] = {
        {"above", {{{1, 1, 1}, {2, 1, 1}, {1, 2, 2}}}},
        {"coplanar and overlapping", {{{1, 1, 0}, {2, 1, 0}, {1, 2, 0}}}},
        {"touching in a corner", {{{1, 1, 0}, {2, 1, 1}, {1, 2, 1}}}},
        {"crossing the plane beside the floor", {{{5, 5, -1}, {6, 5, -1}, {5.5, 5, 1}}}},
    };
    for (const Case& c : none)
        EXPECT_FALSE(crossing(kFloor, c.other, 1e-12).has_value()) << c.name;
}
