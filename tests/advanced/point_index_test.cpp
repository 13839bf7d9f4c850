#include "point_index.h"
#include "vector_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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

// The index remembers its last answer: asked for the same point again, right after adding it, a
// point near it or one far off, or after an add it did not ask for, it must still answer like a
// scan. Zero of either sign, points at the tolerance from each other, infinities and NaNs, which
// no point is within the tolerance of, not even itself.
TEST(PointIndex, RepeatedQueriesAnswerLikeAScan) {
    const double tol = 1e-5;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Vec3> pool = {
        Vec3(0, 0, 0),         Vec3(-0.0, 0, -0.0),   Vec3(tol, 0, 0), Vec3(2 * tol, 0, 0),
        Vec3(0.5 * tol, 0, 0), Vec3(0, 1.5 * tol, 0), Vec3(1, 1, 1),   Vec3(1 + tol, 1, 1),
        Vec3(inf, 0, 0),       Vec3(0, -inf, 0),      Vec3(nan, 0, 0), Vec3(0, 0, nan),
        Vec3(1e300, 0, 0)};
    std::mt19937 random(11);
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    std::uniform_int_distribution<int> step(0, 5);
    for (int round = 0; round < 200; ++round) {
        PointIndex index(tol);
        std::vector<Vec3> all;
        Vec3 last = pool[pick(random)];
        for (int i = 0; i < 40; ++i) {
            const int what = step(random);
            if (what <= 1) {
                last = pool[pick(random)];
            } else if (what == 2) {
                index.add(last); // the point just asked for
                all.push_back(last);
            } else if (what == 3) {
                const Vec3 other = pool[pick(random)];
                index.add(other);
                all.push_back(other);
            }
            // otherwise the same point once more
            ASSERT_EQ(index.find(last), firstWithin(all, last, tol)) << round << " " << i;
        }
        index.clear();
        ASSERT_EQ(index.find(last), -1) << round;
    }
}

} // namespace
} // namespace hlr::occludix
