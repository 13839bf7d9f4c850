#include "point_index.h"
#include "vector_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace hlr::occludix {
namespace {

int firstWithin(const std::vector<Vec3>& points, const Vec3& p, double tol) {
    for (std::size_t i = 0; i < points.size(); ++i)
        if (length(points[i] - p) <= tol) return static_cast<int>(i);
    return -1;
}

// Crowded points, many within the tolerance of several others and of cell borders: the index
// must name the same first point as a scan in id order.
TEST(PointIndex, AnswersLikeAScanInIdOrder) {
    const double tol = 1e-5;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> near(-3e-5, 3e-5);
    PointIndex index(tol);
    std::vector<Vec3> all;
    int merged = 0;
    for (int i = 0; i < 4000; ++i) {
        const Vec3 p(0.25 + near(random), -0.5 + near(random), near(random));
        const int expected = firstWithin(all, p, tol);
        ASSERT_EQ(index.find(p), expected) << i;
        if (expected >= 0) {
            ++merged;
            continue;
        }
        EXPECT_EQ(index.add(p), static_cast<int>(all.size()));
        all.push_back(p);
    }
    EXPECT_GT(merged, 100);
    EXPECT_EQ(index.points(), all);
    EXPECT_EQ(index.find(Vec3(1e300, -1e300, 0)), -1);
}

// Points on a lattice of half tolerances across cell borders: many pairs lie exactly at the
// tolerance on one axis (a tie that still merges) or just beyond it on two.
TEST(PointIndex, TiesAtTheToleranceAndAcrossCellBorders) {
    const double tol = 1e-5;
    std::mt19937 random(17);
    std::uniform_int_distribution<int> step(-40, 40);
    PointIndex index(tol);
    std::vector<Vec3> all;
    EXPECT_EQ(index.find(Vec3(0, 0, 0)), -1); // empty
    int merged = 0;
    for (int i = 0; i < 3000; ++i) {
        const Vec3 p(step(random) * 0.5 * tol, 1.0 + step(random) * 0.5 * tol,
                     step(random) * 0.5 * tol);
        const int expected = firstWithin(all, p, tol);
        ASSERT_EQ(index.find(p), expected) << i;
        if (expected >= 0) {
            ++merged;
            continue;
        }
        index.add(p);
        all.push_back(p);
    }
    EXPECT_GT(merged, 100);
}

// Points on both sides of zero, exactly on cell borders (multiples of 32 tolerances) and one
// step beside them, and far enough out that the cell numbers are clamped: the rounding down of
// the cell numbers must still put every point within the tolerance in a cell the query visits.
TEST(PointIndex, CellBordersOnBothSidesOfZeroAndClampedCells) {
    const double tol = 0.25;
    const double cell = 32 * tol;
    std::vector<double> coordinates;
    for (double base : {0.0, cell, -cell, 3 * cell, -5 * cell, 1e17, -1e17, 1e300, -1e300})
        for (double offset : {0.0, tol, -tol, 0.5 * tol, -1.5 * tol})
            for (double v : {base + offset, std::nextafter(base + offset, 1e308),
                             std::nextafter(base + offset, -1e308)})
                coordinates.push_back(v);
    PointIndex index(tol);
    std::vector<Vec3> all;
    std::mt19937 random(5);
    std::uniform_int_distribution<std::size_t> pick(0, coordinates.size() - 1);
    for (int i = 0; i < 3000; ++i) {
        const Vec3 p(coordinates[pick(random)], coordinates[pick(random)] * 0.5,
                     coordinates[pick(random)]);
        const int expected = firstWithin(all, p, tol);
        ASSERT_EQ(index.find(p), expected) << i;
        if (expected < 0) {
            index.add(p);
            all.push_back(p);
        }
    }
}

} // namespace
} // namespace hlr::occludix
