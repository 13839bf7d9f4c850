#include "shape_fixture.h"
#include "vector_helpers.h"
#include "visibility_engine.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace hlr::occludix {
namespace {

double triangleArea3d(const std::vector<Vec3>& v) {
    return 0.5 * length(cross(v[1] - v[0], v[2] - v[0]));
}

// The polygons the build and the penetration check made, before the subdivision appended
// its pieces (which have no depth).
int facetPolygonCount(const VisibilityEngine& e) {
    int n = 0;
    while (n < e.polygonCount() && e.polygon(n).maxDepth != -kNone)
        ++n;
    return n;
}

// Total 3D area of each shape's facet polygons.
std::map<const ShapeEntry*, double> areaPerShape(const VisibilityEngine& e) {
    std::map<const ShapeEntry*, double> area;
    for (int i = 0; i < facetPolygonCount(e); ++i)
        area[e.polygon(i).entry] += triangleArea3d(e.polygon(i).outline.contours[0].vertices);
    return area;
}

VisibilityEngine engineOver(ShapeFixture& f, bool checkPenetrations) {
    return VisibilityEngine(f.bridge, f.shapes, nullptr, 1e-5, 0.0, 0.0, 0.0, checkPenetrations,
                            false);
}

// A post through the middle of a box: its four sides pierce the box's front and back.
fakejni::Scene postThroughBox() {
    return fakejni::sceneFromMeshes({fakejni::boxMesh({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}),
                                     fakejni::boxMesh({-0.2f, -0.1f, -0.8f}, {0.3f, 0.2f, 0.8f})});
}

TEST(Penetrations, SplitsPiercingSolidsAlongTheirPlanes) {
    ShapeFixture plain(postThroughBox());
    const VisibilityEngine before = engineOver(plain, false);
    ShapeFixture split(postThroughBox());
    testing::internal::CaptureStdout();
    const VisibilityEngine after = engineOver(split, true);
    const std::string console = testing::internal::GetCapturedStdout();
    const std::string report = "Found " + std::to_string(after.splitCount()) +
                               " polygon penetrations!\nNumber of visibility calc. polygons: " +
                               std::to_string(facetPolygonCount(after)) + "\nSorting of ";
    EXPECT_NE(console.find(report), std::string::npos) << console;

    EXPECT_EQ(before.splitCount(), 0);
    ASSERT_GT(after.splitCount(), 0);
    const int growth = facetPolygonCount(after) - facetPolygonCount(before);
    EXPECT_GT(growth, 0);
    EXPECT_LE(growth, 2 * after.splitCount());

    // The pieces cover each split triangle exactly, so every shape keeps its area.
    const auto a = areaPerShape(before), b = areaPerShape(after);
    EXPECT_NEAR(a.at(plain.shapes[0].get()), b.at(split.shapes[0].get()), 1e-12);
    EXPECT_NEAR(a.at(plain.shapes[1].get()), b.at(split.shapes[1].get()), 1e-12);

    for (int i = 0; i < facetPolygonCount(after); ++i) {
        const VisibilityPolygon& p = after.polygon(i);
        EXPECT_EQ(p.origin, i);
        EXPECT_GT(triangleArea3d(p.outline.contours[0].vertices), 0.0) << i;
    }
    // No piece of the post's sides crosses the box's front or back plane any more.
    for (int i = 0; i < facetPolygonCount(after); ++i) {
        const VisibilityPolygon& p = after.polygon(i);
        if (p.entry != split.shapes[1].get() || p.planeNormal.z != 0.0) continue;
        for (double plane : {0.5, -0.5}) {
            bool above = false, below = false;
            for (const Vec3& v : p.outline.contours[0].vertices) {
                above |= v.z > plane + 1e-9;
                below |= v.z < plane - 1e-9;
            }
            EXPECT_FALSE(above && below) << i << " crosses z = " << plane;
        }
    }
}

TEST(Penetrations, FacetsOfOneShapeAreNeverSplit) {
    // Two crossing triangles in one object.
    const fakejni::Mesh crossing{{{-0.5f, 0, -0.5f},
                                  {0.5f, 0, -0.5f},
                                  {0, 0, 0.5f},
                                  {0, -0.5f, 0},
                                  {0, 0.5f, 0.1f},
                                  {0, 0.5f, -0.1f}},
                                 {{0, 1, 2}, {3, 4, 5}}};
    ShapeFixture f(fakejni::sceneFromMeshes({crossing}));
    const VisibilityEngine e = engineOver(f, true);
    EXPECT_EQ(e.splitCount(), 0);
    EXPECT_EQ(facetPolygonCount(e), 2);
}

TEST(Penetrations, TouchingSolidsAreNotSplit) {
    // Two boxes sharing the face x = 0: their planes meet the other only on its border.
    ShapeFixture f(
        fakejni::sceneFromMeshes({fakejni::boxMesh({-0.5f, -0.5f, -0.5f}, {0, 0.5f, 0.5f}),
                                  fakejni::boxMesh({0, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f})}));
    const VisibilityEngine e = engineOver(f, true);
    EXPECT_EQ(facetPolygonCount(e), 24);
    for (int i = 0; i < facetPolygonCount(e); ++i)
        EXPECT_GT(triangleArea3d(e.polygon(i).outline.contours[0].vertices), 1e-9);
}

} // namespace
} // namespace hlr::occludix
