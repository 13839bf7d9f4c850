#include "tri_intersect.h"
#include "vector_helpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace hlr::occludix {
namespace {

// V lies in z = 0; its side at y = 1 runs from x = 0 to x = 3.
const Triangle3 kV{Vec3(0, 0, 0), Vec3(4, 0, 0), Vec3(0, 4, 0)};

struct Segment {
    Vec3 a, b;
};

struct TriTriCase {
    std::string name;
    Triangle3 u;
    bool intersect;
    bool coplanar;
    std::optional<Segment> segment; // unordered
};

void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
    EXPECT_NEAR(a.z, b.z, 1e-12);
}

bool near(const Vec3& a, const Vec3& b) {
    return std::abs(a.x - b.x) < 1e-12 && std::abs(a.y - b.y) < 1e-12 &&
           std::abs(a.z - b.z) < 1e-12;
}

TEST(TriTriIntersect, CasesAgainstOneTriangle) {
    const double third = 1.0 / 3.0;
    const std::vector<TriTriCase> cases = {
        {"pierces the interior",
         {Vec3(0.5, 1, -1), Vec3(2, 1, -1), Vec3(1, 1, 2)},
         true,
         false,
         Segment{Vec3(0.5 + 0.5 * third, 1, 0), Vec3(2 - third, 1, 0)}},
        {"crosses the far side",
         {Vec3(2, 1, -1), Vec3(5, 1, -1), Vec3(3.5, 1, 2)},
         true,
         false,
         Segment{Vec3(2.5, 1, 0), Vec3(3, 1, 0)}},
        {"crosses the plane beside the triangle",
         {Vec3(5, 1, -1), Vec3(7, 1, -1), Vec3(6, 1, 2)},
         false,
         false,
         std::nullopt},
        {"parallel plane",
         {Vec3(0, 0, 1), Vec3(4, 0, 1), Vec3(0, 4, 1)},
         false,
         false,
         std::nullopt},
        {"corners within the epsilon of the plane", // distances scale with |N1| = 16
         {Vec3(1, 1, 5e-8), Vec3(3, 1, -5e-8), Vec3(1, 2, 6e-8)},
         true,
         true,
         std::nullopt},
        {"coplanar, edges cross",
         {Vec3(1, 1, 0), Vec3(6, 1, 0), Vec3(1, 6, 0)},
         true,
         true,
         std::nullopt},
        {"coplanar, one inside the other",
         {Vec3(-1, -1, 0), Vec3(10, -1, 0), Vec3(-1, 10, 0)},
         true,
         true,
         std::nullopt},
        {"coplanar, apart",
         {Vec3(5, 5, 0), Vec3(6, 5, 0), Vec3(5, 6, 0)},
         false,
         true,
         std::nullopt},
    };
    for (const TriTriCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TriTriResult r = triTriIntersect(kV, c.u);
        EXPECT_EQ(r.intersect, c.intersect);
        if (c.intersect) {
            EXPECT_EQ(r.coplanar, c.coplanar);
        }
        if (c.segment) {
            const bool forward = near(r.s1, c.segment->a) && near(r.s2, c.segment->b);
            const bool backward = near(r.s1, c.segment->b) && near(r.s2, c.segment->a);
            EXPECT_TRUE(forward || backward) << r.s1.x << "," << r.s1.y << "," << r.s1.z << " - "
                                             << r.s2.x << "," << r.s2.y << "," << r.s2.z;
        }
    }
}

TEST(TriTriIntersect, CutDataNameTheLoneCorner) {
    // U(1) alone above V's plane, U(0) and U(2) below it.
    const Triangle3 u{Vec3(0.5, 1, -1), Vec3(1, 1, 2), Vec3(2, 1, -1)};
    const TriTriResult r = triTriIntersect(kV, u);
    ASSERT_TRUE(r.intersect);
    ASSERT_FALSE(r.coplanar);
    EXPECT_EQ(r.u.lone, 1);
    EXPECT_EQ(r.u.second, 0);
    expectNear(r.u.p1, Vec3(1 + 2.0 / 3.0, 1, 0));   // on U1-U2
    expectNear(r.u.p2, Vec3(0.5 + 0.5 / 3.0, 1, 0)); // on U1-U0
    // V(2) is alone on its side of U's plane y = 1.
    EXPECT_EQ(r.v.lone, 2);
    EXPECT_EQ(r.v.second, 1);
    expectNear(r.v.p1, Vec3(0, 1, 0)); // on V2-V0
    expectNear(r.v.p2, Vec3(3, 1, 0)); // on V2-V1
}

TEST(TriTriIntersect, DistancesBelowEpsilonCountAsOnThePlane) {
    const Triangle3 u{Vec3(1, 1, 5e-8), Vec3(2, 1, -1), Vec3(1, 2, 1)};
    const std::array<double, 3> d = planeDistances(kV, u); // normal length 16
    EXPECT_EQ(d[0], 0.0);
    EXPECT_DOUBLE_EQ(d[1], -16.0);
    EXPECT_DOUBLE_EQ(d[2], 16.0);
}

// Measured with the unit normal, a corner is on the plane within the tolerance whatever the size
// of the triangle, where the absolute epsilon of the distances scaled by twice its area is not.
TEST(TriTriIntersectWithin, CornersOnThePlaneWithinTheToleranceOnly) {
    constexpr double kTol = 1e-5;
    const Triangle3 small{Vec3(0, 0, 0), Vec3(0.01, 0, 0), Vec3(0, 0.01, 0)}; // z = 0
    const Triangle3 poking{Vec3(0.003, 0.003, 5e-5), Vec3(0.5, -0.3, -0.4), Vec3(-0.3, 0.5, -0.4)};
    EXPECT_EQ(planeDistances(small, poking)[0], 0.0); // 5e-5 times 1e-4 is below the epsilon
    const std::array<double, 3> d = distancesFromPlane(small, poking, kTol);
    EXPECT_DOUBLE_EQ(d[0], 5e-5);
    EXPECT_DOUBLE_EQ(d[1], -0.4);
    const TriTriResult r = triTriIntersectWithin(small, poking, kTol);
    ASSERT_TRUE(r.intersect);
    ASSERT_FALSE(r.coplanar);
    EXPECT_EQ(r.u.lone, 0);
    // The cut points lie on the plane, on the edges from the poking corner.
    EXPECT_NEAR(r.u.p1.z, 0.0, 1e-15);
    EXPECT_NEAR(r.u.p2.z, 0.0, 1e-15);
    EXPECT_GT(length(r.s2 - r.s1), kTol);

    const Triangle3 touching{Vec3(0.003, 0.003, 4e-6), Vec3(0.5, -0.3, -0.4),
                             Vec3(-0.3, 0.5, -0.4)};
    EXPECT_EQ(distancesFromPlane(small, touching, kTol)[0], 0.0);
    const Triangle3 large{Vec3(0, 0, 0), Vec3(10, 0, 0), Vec3(0, 10, 0)};
    EXPECT_NE(planeDistances(large, touching)[0], 0.0); // 4e-6 times 100 is not
    EXPECT_EQ(distancesFromPlane(large, touching, kTol)[0], 0.0);
}

TEST(CoplanarTriTri, ProjectsOnTheDominantPlane) {
    // Both triangles in the plane x = 2; only the (y, z) projection sees them.
    const Vec3 n(1, 0, 0);
    const Triangle3 v{Vec3(2, 0, 0), Vec3(2, 4, 0), Vec3(2, 0, 4)};
    const Triangle3 inside{Vec3(2, 1, 1), Vec3(2, 1.5, 1), Vec3(2, 1, 1.5)};
    const Triangle3 apart{Vec3(2, 5, 5), Vec3(2, 6, 5), Vec3(2, 5, 6)};
    EXPECT_TRUE(coplanarTriTri(n, v, inside));
    EXPECT_TRUE(coplanarTriTri(n, inside, v));
    EXPECT_FALSE(coplanarTriTri(n, v, apart));
}

} // namespace
} // namespace hlr::occludix
