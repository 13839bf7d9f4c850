#include "captured_stdout.h"
#include "shape_fixture.h"
#include "vector_helpers.h"
#include "visibility_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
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

// Rotation about x by a, then about y by b: no face of the scene is seen edge-on.
Matrix4 turned(double a, double b) {
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    const double rowMajor[16] = {cb,  sb * sa, sb * ca, 0, 0, ca, -sa, 0,
                                 -sb, cb * sa, cb * ca, 0, 0, 0,  0,   1};
    return Matrix4(rowMajor, MatrixKind::Classify);
}

TEST(Penetrations, SplitsPiercingSolidsAlongTheirPlanes) {
    const Matrix4 view = turned(0.4, 0.3);
    Matrix4 back;
    ASSERT_TRUE(view.invert(back));
    ShapeFixture plain(postThroughBox(), view);
    const VisibilityEngine before = engineOver(plain, false);
    ShapeFixture split(postThroughBox(), view);
    CapturedStdout stdoutCapture;
    const VisibilityEngine after = engineOver(split, true);
    const std::string console = stdoutCapture.text();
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
    // No piece of the post crosses the box's front or back plane any more.
    for (int i = 0; i < facetPolygonCount(after); ++i) {
        const VisibilityPolygon& p = after.polygon(i);
        if (p.entry != split.shapes[1].get()) continue;
        for (double plane : {0.5, -0.5}) {
            bool above = false, below = false;
            for (const Vec3& v : p.outline.contours[0].vertices) {
                const double z = (back * v).z;
                above |= z > plane + 1e-9;
                below |= z < plane - 1e-9;
            }
            EXPECT_FALSE(above && below) << i << " crosses z = " << plane;
        }
    }
}

TEST(Penetrations, TrianglesSeenEdgeOnStayWhole) {
    // Seen along z, the post's sides have no area in the drawing: a split would add no piece.
    ShapeFixture f(postThroughBox());
    const VisibilityEngine e = engineOver(f, true);
    EXPECT_GT(e.splitCount(), 0);
    EXPECT_EQ(facetPolygonCount(e), 24);
    const auto area = areaPerShape(e);
    EXPECT_NEAR(area.at(f.shapes[1].get()), 2 * (0.5 * 0.3) + 4 * 1.6 * 0.4, 1e-6);
}

// The maximum is set at the start and again after every split, also after one whose pieces were
// all refused (seen edge-on); a value follows each outer polygon tested.
TEST(Penetrations, ProgressMaximumFollowsEverySplit) {
    for (const bool edgeOn : {true, false}) {
        SCOPED_TRACE(edgeOn ? "edge-on sides" : "turned");
        ShapeFixture f(postThroughBox(), edgeOn ? Matrix4::identity() : turned(0.4, 0.3));
        f.host.clearRecords();
        const VisibilityEngine e = engineOver(f, true);
        const std::vector<fakejni::ProgressEvent>& events = f.host.progress();
        auto from = std::find_if(events.begin(), events.end(), [](const auto& p) {
            return p.kind == fakejni::ProgressEvent::Message &&
                   p.text == "Checking polygons for penetrations...";
        });
        ASSERT_NE(from, events.end());
        std::vector<int> maxima, values;
        for (auto it = from + 1; it != events.end(); ++it) {
            if (it->kind == fakejni::ProgressEvent::Message) break;
            (it->kind == fakejni::ProgressEvent::Max ? maxima : values).push_back(it->value);
        }
        EXPECT_EQ(maxima.size(), 1u + e.splitCount());
        EXPECT_EQ(maxima.front(), 24);
        EXPECT_EQ(maxima.back(), facetPolygonCount(e));
        ASSERT_EQ(values.size(), static_cast<std::size_t>(facetPolygonCount(e)));
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(values[i], static_cast<int>(i));
    }
}

// A triangle l of the second shape against a triangle k of the first lying in z = 0, seen from
// above: how l's corners lie against k's plane decides the split.
TEST(Penetrations, CornersAgainstThePlaneDecideTheSplit) {
    struct Case {
        std::string name;
        std::array<std::array<float, 3>, 3> l;
        float kSize; // side of k
        int splits;
        int pieces; // polygons replacing l
    };
    const std::vector<Case> cases = {
        {"corners on both sides",
         {{{0.2f, 0.2f, 0.3f}, {0.6f, 0.1f, -0.3f}, {0.1f, 0.6f, -0.2f}}},
         1.0f,
         1,
         3},
        {"a corner on the plane",
         {{{0.2f, 0.2f, 0.0f}, {0.6f, 0.1f, -0.3f}, {0.1f, 0.6f, 0.2f}}},
         1.0f,
         1,
         2},
        {"a corner within the tolerance, the others below",
         {{{0.1f, 0.1f, 4e-6f}, {0.5f, -0.2f, -0.3f}, {-0.2f, 0.6f, -0.2f}}},
         1.0f,
         0,
         1},
        // k is so small that the intersection test's absolute epsilon puts l's corner on its
        // plane; it lies beyond the tolerance in front of it and must be cut off.
        {"a corner poking through a small triangle",
         {{{0.003f, 0.003f, 5e-5f}, {0.5f, -0.3f, -0.4f}, {-0.3f, 0.5f, -0.4f}}},
         0.01f,
         1,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fakejni::Mesh k{{{0, 0, 0}, {c.kSize, 0, 0}, {0, c.kSize, 0}}, {{0, 1, 2}}};
        const fakejni::Mesh l{{c.l[0], c.l[1], c.l[2]}, {{0, 1, 2}}};
        ShapeFixture f(fakejni::sceneFromMeshes({k, l}), Matrix4::identity());
        const VisibilityEngine e = engineOver(f, true);
        EXPECT_EQ(e.splitCount(), c.splits);
        EXPECT_EQ(facetPolygonCount(e), 1 + c.pieces);
        const std::vector<Vec3> whole = {Vec3(c.l[0][0], c.l[0][1], c.l[0][2]),
                                         Vec3(c.l[1][0], c.l[1][1], c.l[1][2]),
                                         Vec3(c.l[2][0], c.l[2][1], c.l[2][2])};
        EXPECT_NEAR(areaPerShape(e).at(f.shapes[1].get()), triangleArea3d(whole), 1e-9);
        // No piece of l lies on both sides of k's plane beyond the tolerance.
        for (int i = 0; i < facetPolygonCount(e); ++i) {
            if (e.polygon(i).entry != f.shapes[1].get()) continue;
            bool above = false, below = false;
            for (const Vec3& v : e.polygon(i).outline.contours[0].vertices) {
                above |= v.z > 1e-5;
                below |= v.z < -1e-5;
            }
            EXPECT_FALSE(above && below) << i;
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
