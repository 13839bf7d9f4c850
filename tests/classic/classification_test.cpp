/*
 * Checks how the engine sorts triangles into front- and back-facing and edges into contour,
 * ordinary, flat and hidden ones, with their convexity. Two tests call the plane and facing
 * functions directly; the others build a small scene, run updateVolumeObjects and then read the
 * edge and face records, which are checked only after that call has succeeded. Expected results
 * are counted by hand or recomputed from the host coordinates.
 */
#include "engine_fixture.h"
#include "face_edge_classes.h"
#include "scenes.h"

#include <gtest/gtest.h>

#include <map>

using namespace hlr::edgewalk;
using fakejni::sceneFromMeshes;

namespace {

// z of the normal of a scene triangle, from its host coordinates.
double normalZ(const fakejni::Scene& s, int triangle) {
    const auto& t = s.triangles[triangle];
    const auto &a = s.vertices[t.points[0]], &b = s.vertices[t.points[1]],
               &c = s.vertices[t.points[2]];
    // This is the z component of the cross product of two sides: positive when the corners run
    // counter-clockwise as seen from +z. It is not scaled to unit length, so the tests use just
    // its sign.
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

struct Classes {
    int contour = 0, hidden = 0, ordinary = 0, flat = 0, convex = 0, concave = 0, flatFold = 0;
};

// Ordinary and flat need hidden == 0 because a permanently hidden edge may still carry a flat line
// code. For the oblique cube the four visibility counts therefore add up to its 18 edges, as do
// the three convexity counts.
Classes classesOf(EngineFixture& f) {
    Classes c;
    for (int e = 1; e < static_cast<int>(f.host.scene().edges.size()); ++e) {
        const EdgeInfo& info = f.edge(e);
        c.contour += info.lineCode == kContourLine;
        c.hidden += info.hidden == kHiddenForGood;
        c.ordinary += info.lineCode == kOrdinaryLine && info.hidden == 0;
        c.flat += info.lineCode == kFlatLine && info.hidden == 0;
        c.convex += info.convexity == kConvex;
        c.concave += info.convexity == kConcave;
        c.flatFold += info.convexity == kFlat;
    }
    return c;
}

} // namespace

TEST(FaceClassification, PlaneOfCounterClockwiseTriangleHasUnitNormalTowardsViewer) {
    const std::array<hlr::Vec3, 3> corners = {hlr::Vec3(0, 0, 5), hlr::Vec3(2, 0, 5),
                                              hlr::Vec3(0, 2, 5)};
    // The sides (2, 0, 0) and (0, 2, 0) have the cross product (0, 0, 4), scaled to length 1; w is
    // minus the normal times a corner, -(1 * 5) = -5.
    const Vec4 plane = planeOfPolygon(corners);
    EXPECT_DOUBLE_EQ(plane.x, 0.0);
    EXPECT_DOUBLE_EQ(plane.y, 0.0);
    EXPECT_DOUBLE_EQ(plane.z, 1.0);
    EXPECT_DOUBLE_EQ(plane.w, -5.0);
    const std::array<hlr::Vec3, 3> clockwise = {corners[0], corners[2], corners[1]};
    EXPECT_DOUBLE_EQ(planeOfPolygon(clockwise).z, -1.0);
}

TEST(FaceClassification, FacingRuleAtTheEdgeOnBoundary) {
    // The threshold 0.00001 itself is front-facing on both settings: unflipped, nz at or above it
    // is front; flipped, nz at or below it is. Flipping is thus no plain negation, and an edge-on
    // face with nz = 0 is back-facing unflipped but front-facing flipped.
    struct Case {
        double nz;
        bool flip;
        std::uint8_t facing;
    } cases[] = {
        {0.00001, false, kFrontFacing},  {0.00001, true, kFrontFacing},
        {0.0, false, kBackFacing},       {0.0, true, kFrontFacing},
        {0.5, false, kFrontFacing},      {0.5, true, kBackFacing},
        {-0.5, false, kBackFacing},      {-0.5, true, kFrontFacing},
        {0.0000099, false, kBackFacing}, {0.0000101, true, kBackFacing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(facingOf({0, 0, c.nz, 0}, c.flip), c.facing) << c.nz << " " << c.flip;
}

TEST(EdgeClassification, ObliqueCubeHasConvexEdgesContoursAndHiddenEdges) {
    EngineFixture f(sceneFromMeshes({scenes::obliqueBox({3000, 3000, 0}, 1000)}));
    ASSERT_EQ(f.engine->updateVolumeObjects(), 0);
    const fakejni::Scene& s = f.host.scene();
    const Classes c = classesOf(f);
    // Twelve box edges and six side diagonals make 18. With three sides in view, the outline has
    // six edges and the three ordinary ones meet at the corner nearest the viewer.
    EXPECT_EQ(c.contour, 6);
    EXPECT_EQ(c.hidden, 6); // three between invisible sides, three diagonals of them
    EXPECT_EQ(c.ordinary, 3);
    EXPECT_EQ(c.flat, 3); // the diagonals of the visible sides
    EXPECT_EQ(c.convex, 12);
    EXPECT_EQ(c.flatFold, 6);
    for (int e = 1; e < static_cast<int>(s.edges.size()); ++e) {
        const EdgeInfo& info = f.edge(e);
        const bool front1 = normalZ(s, s.edges[e].face1) > 0;
        const bool front2 = normalZ(s, s.edges[e].face2) > 0;
        EXPECT_EQ(info.lineCode == kContourLine, front1 != front2) << e;
        EXPECT_EQ(info.hidden == kHiddenForGood, !front1 && !front2) << e;
    }
    EXPECT_EQ(f.engine->frontFaceTotal(), 6);
    EXPECT_EQ(f.engine->objectInfo(0)->frontFaceCount, 6);
}

TEST(EdgeClassification, FlippedNormalsSwapFacingAndInvertConvexity) {
    fakejni::Scene scene = sceneFromMeshes({scenes::obliqueBox({3000, 3000, 0}, 1000)});
    EngineFixture plain(scene);
    scene.flipNormals = true;
    EngineFixture flipped(scene);
    ASSERT_EQ(plain.engine->updateVolumeObjects(), 0);
    ASSERT_EQ(flipped.engine->updateVolumeObjects(), 0);
    for (int t = 0; t < static_cast<int>(scene.triangles.size()); ++t)
        EXPECT_NE(plain.face(t).facing, flipped.face(t).facing) << t;
    const std::map<int, int> inverted = {{kConvex, kConcave}, {kConcave, kConvex}, {kFlat, kFlat}};
    for (int e = 1; e < static_cast<int>(scene.edges.size()); ++e) {
        EXPECT_EQ(flipped.edge(e).convexity, inverted.at(plain.edge(e).convexity)) << e;
        EXPECT_EQ(flipped.edge(e).lineCode == kContourLine, plain.edge(e).lineCode == kContourLine)
            << e;
    }
    // Three sides face each way, so swapping front and back leaves six contours and six hidden
    // edges; the twelve convex edges turn concave.
    const Classes c = classesOf(flipped);
    EXPECT_EQ(c.concave, 12);
    EXPECT_EQ(c.contour, 6);
    EXPECT_EQ(c.hidden, 6);
}

TEST(EdgeClassification, PlanarQuadHasFlatDiagonalAndBorderContours) {
    EngineFixture f(sceneFromMeshes(
        {scenes::quad({2000, 2000, 0}, {4000, 2000, 0}, {4000, 4000, 0}, {2000, 4000, 0})}));
    ASSERT_EQ(f.engine->updateVolumeObjects(), 0);
    const fakejni::Scene& s = f.host.scene();
    for (int e = 1; e < static_cast<int>(s.edges.size()); ++e) {
        const EdgeInfo& info = f.edge(e);
        // Border edges have no second face, shown by a negative face2.
        const bool diagonal = s.edges[e].face2 >= 0;
        EXPECT_EQ(info.convexity, kFlat) << e;
        EXPECT_EQ(info.hidden, 0) << e;
        EXPECT_EQ(info.lineCode, diagonal ? kFlatLine : kContourLine) << e;
    }
    // Four border edges, one diagonal and the unused slot 0.
    EXPECT_EQ(s.edges.size(), 6u);
}

TEST(EdgeClassification, LoneBackFacingTriangleHasHiddenFlatEdges) {
    // The corners run clockwise, so the sole face looks away; its border edges, unlike those of
    // the quad above, are not contours.
    EngineFixture f(
        sceneFromMeshes({scenes::triangle({2000, 2000, 0}, {2000, 4000, 0}, {4000, 2000, 0})}));
    ASSERT_EQ(f.engine->updateVolumeObjects(), 0);
    for (int e = 1; e <= 3; ++e) {
        EXPECT_EQ(f.edge(e).hidden, kHiddenForGood) << e;
        EXPECT_EQ(f.edge(e).lineCode, kFlatLine) << e;
        EXPECT_EQ(f.edge(e).convexity, kFlat) << e;
    }
    EXPECT_EQ(f.face(0).facing, kBackFacing);
    EXPECT_EQ(f.engine->frontFaceTotal(), 0);
    EXPECT_EQ(f.engine->objectInfo(0)->firstFrontFace, nullptr);
}

TEST(EdgeClassification, EveryEdgeIsRegisteredOnceAtBothEnds) {
    // Object 1's range also holds object 0's last edge; it must not be entered twice.
    fakejni::Scene scene = sceneFromMeshes(
        {scenes::obliqueBox({3000, 3000, 0}, 1000), scenes::obliqueBox({7000, 3000, 0}, 1000)});
    scene.objects[1].lowerEdgeIdx -= 1;
    EngineFixture f(scene);
    ASSERT_EQ(f.engine->updateVolumeObjects(), 0);
    const VertexEdgeTable& table = f.engine->vertexEdges();
    for (int v = 0; v < static_cast<int>(scene.vertices.size()); ++v) {
        int seen = 0;
        // A chain ends at 0; the limit of 100 keeps a chain that loops from hanging the test.
        for (int r = table.firstIncident(v); r != 0 && seen < 100; r = table.nextIncident(r).next)
            ++seen;
        // Three box edges meet at each corner. Corners 0 and 7 also take three diagonals, the
        // other six corners one each: 2 * 6 + 6 * 4 = 36, two ends for each of 18 edges.
        EXPECT_EQ(seen, v % 8 == 0 || v % 8 == 7 ? 6 : 4) << "vertex " << v;
    }
    EXPECT_EQ(table.nextIncident(18).object, 0);
    // Still classified with object 0's faces.
    EngineFixture alone(sceneFromMeshes({scenes::obliqueBox({3000, 3000, 0}, 1000)}));
    ASSERT_EQ(alone.engine->updateVolumeObjects(), 0);
    EXPECT_EQ(f.edge(18).lineCode, alone.edge(18).lineCode);
    EXPECT_EQ(f.edge(18).hidden, alone.edge(18).hidden);
    EXPECT_EQ(f.edge(18).convexity, alone.edge(18).convexity);
}
