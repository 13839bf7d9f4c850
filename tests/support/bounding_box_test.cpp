/*
 * Covers an axis-aligned box that starts out inverted, grows by including points, and can be
 * replaced by the box around its transformed corners. The expectBox helper compares both corners
 * within 1e-12, which leaves room for rounding in the matrix work.
 */
#include "bounding_box.h"

#include <gtest/gtest.h>

using hlr::BoundingBox;
using hlr::Matrix4;
using hlr::MatrixKind;
using hlr::Vec3;

namespace {

void expectBox(const BoundingBox& box, Vec3 min, Vec3 max) {
    EXPECT_NEAR(box.min.x, min.x, 1e-12);
    EXPECT_NEAR(box.min.y, min.y, 1e-12);
    EXPECT_NEAR(box.min.z, min.z, 1e-12);
    EXPECT_NEAR(box.max.x, max.x, 1e-12);
    EXPECT_NEAR(box.max.y, max.y, 1e-12);
    EXPECT_NEAR(box.max.z, max.z, 1e-12);
}

} // namespace

TEST(BoundingBox, EmptyBoxIsInvalidAndGrowsFromTheFirstPoint) {
    BoundingBox box;
    EXPECT_FALSE(box.valid());
    // The empty box has min far above max, so the first included point replaces both bounds on
    // each axis.
    EXPECT_EQ(box.min.x, 1e42);
    EXPECT_EQ(box.max.z, -1e42);
    box.include({1, -2, 3});
    EXPECT_TRUE(box.valid());
    expectBox(box, {1, -2, 3}, {1, -2, 3});
    box.include({-1, 5, 3});
    expectBox(box, {-1, -2, 3}, {1, 5, 3});
}

TEST(BoundingBox, TwoPointConstructorOrdersEachAxis) {
    const BoundingBox box({3, 0, -1}, {1, 2, -5});
    expectBox(box, {1, 0, -5}, {3, 2, -1});
    expectBox(BoundingBox(box.center(), box.center()), {2, 1, -3}, {2, 1, -3});
    const Vec3 e = box.extent();
    EXPECT_EQ(e.x, 2);
    EXPECT_EQ(e.y, 2);
    EXPECT_EQ(e.z, 4);
}

TEST(BoundingBox, TransformTakesTheBoxOfTheEightCorners) {
    // Quarter turn about z: (x, y) becomes (-y, x), so the unit box spans -1..0 in x and 0..1 in
    // y.
    double rotateZ[16] = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    BoundingBox box({0, 0, 0}, {1, 1, 1});
    box.transform(Matrix4(rotateZ, MatrixKind::Classify));
    expectBox(box, {-1, 0, 0}, {0, 1, 1});

    BoundingBox moved({0, 0, 0}, {1, 2, 3});
    // The right factor applies first. In y, 0..2 is scaled to 0..-2 and shifted to 1..-1, so the
    // bounds must be reordered to -1..1.
    moved.transform(Matrix4::translation({1, 1, 1}) * Matrix4::scaling({2, -1, 1}));
    expectBox(moved, {1, -1, 1}, {3, 1, 4});
}

TEST(BoundingBox, TransformLeavesAnInvalidBoxAlone) {
    BoundingBox empty;
    empty.transform(Matrix4::translation({5, 5, 5}));
    EXPECT_EQ(empty, BoundingBox());

    BoundingBox flatInY;
    // One inverted axis is enough to make the box invalid, even though x and z are in order.
    flatInY.min = {0, 1, 0};
    flatInY.max = {1, 0, 1};
    const BoundingBox before = flatInY;
    flatInY.transform(Matrix4::scaling({2, 2, 2}));
    EXPECT_EQ(flatInY, before);
}
