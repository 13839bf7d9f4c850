/*
 * Feeds small hand-made polygons to a visibility engine and checks which ones it accepts, what it
 * records for them and how its table keeps origins and positions related. Tests that need an
 * engine build their own around a one-box scene, add polygons and read the results back by
 * position. The culling, size and quadrant rules are pinned by tables of cases at their boundary
 * values. The geometry functions are also called directly on clip polygons, with no engine
 * involved.
 */
#include "shape_fixture.h"
#include "visibility_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace hlr::occludix {
namespace {

// Bundles an engine with the scene it reads. flipNormals goes to the fixture and cullBackfaces to
// the engine; the two meet again in add, where cullMode derives the mode for the shape.
struct Engine {
    explicit Engine(bool cullBackfaces, bool flipNormals = false, double minPolySize = 0.0)
        : fixture(fakejni::sceneFromMeshes({fakejni::boxMesh({0, 0, 0}, {1, 1, 1})}),
                  Matrix4::identity(), flipNormals),
          engine(fixture.bridge, none, nullptr, 1e-5, 0.0, minPolySize, 0.0, false, cullBackfaces) {
    }

    // Adds a one-contour polygon of the fixture's shape.
    bool add(const std::vector<Vec3>& corners) {
        // One entry in the contour sizes makes all corners a single contour. The cull mode is
        // asked from the engine because it depends on both the culling switch and the shape's
        // flipped normals.
        return engine.addPolygon(fixture.shapes[0].get(), 0, corners,
                                 {static_cast<int>(corners.size())}, Vec3(0, 0, 1), Vec3(0, 0, 1),
                                 0.0, engine.cullMode(*fixture.shapes[0]));
    }

    // Declaration order matters: members are built from top to bottom, and the constructor of
    // engine takes fixture.bridge and none. Placed above them, it would be handed objects that do
    // not exist yet.
    ShapeFixture fixture;
    ShapeList none;
    VisibilityEngine engine;
};

const std::vector<Vec3> kCounterClockwise{Vec3(0, 0, 0), Vec3(0.5, 0, 0), Vec3(0, 0.5, 0)};
const std::vector<Vec3> kClockwise{Vec3(0, 0, 0), Vec3(0, 0.5, 0), Vec3(0.5, 0, 0)};
const std::vector<Vec3> kFlat{Vec3(0, 0, 0), Vec3(0.25, 0, 0), Vec3(0.5, 0, 0)};

TEST(AddPolygon, CullsByOrientationAndFlipNormals) {
    struct Case {
        std::string name;
        bool cull, flip;
        std::vector<Vec3> corners;
        bool added;
    };
    // Culling drops the negative area, or the positive one when normals are flipped. Zero area
    // stays in both ways, so the comparison has to spare 0 in either direction.
    const std::vector<Case> cases = {
        {"no culling, clockwise", false, false, kClockwise, true},
        {"no culling, flipped", false, true, kCounterClockwise, true},
        {"culling, counter-clockwise", true, false, kCounterClockwise, true},
        {"culling, clockwise", true, false, kClockwise, false},
        {"culling, zero area", true, false, kFlat, true},
        {"flipped, counter-clockwise", true, true, kCounterClockwise, false},
        {"flipped, clockwise", true, true, kClockwise, true},
        {"flipped, zero area", true, true, kFlat, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine per case keeps the count at 0 or 1, so it tells about this polygon alone.
        Engine e(c.cull, c.flip);
        EXPECT_EQ(e.add(c.corners), c.added);
        EXPECT_EQ(e.engine.polygonCount(), c.added ? 1 : 0);
    }
}

// The larger side of the bounding box has to exceed the limit. A box of 0.004 by 0.003 has a
// diagonal of 0.005 and is still refused at 0.004, so the diagonal does not count. With limit 0 a
// polygon without extent fails too, as 0 > 0 is false.
TEST(AddPolygon, SizeTestIsStrictlyGreater) {
    struct Case {
        std::string name;
        double width, height, minPolySize;
        bool added;
    };
    const std::vector<Case> cases = {
        {"larger side equal to the limit", 0.004, 0.003, 0.004, false},
        {"height decides", 0.003, 0.004, 0.004, false},
        {"just above", 0.00401, 0.003, 0.004, true},
        {"no limit, no extent", 0.0, 0.0, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e(false, false, c.minPolySize);
        EXPECT_EQ(e.add({Vec3(0, 0, 0), Vec3(c.width, 0, 0), Vec3(c.width, c.height, 0)}), c.added);
    }
}

TEST(AddPolygon, RecordsOutlineOriginCentroidAndQuadrants) {
    Engine e(false);
    // The sizes {4, 3} passed below split these seven points: the first four form a square with
    // side 0.6, the last three a triangle inside it that has to come back as a hole.
    const std::vector<Vec3> outerAndHole{Vec3(0, 0.2, 1),  Vec3(0.6, 0.2, 1), Vec3(0.6, 0.8, 1),
                                         Vec3(0, 0.8, 1),  Vec3(0.2, 0.4, 1), Vec3(0.2, 0.6, 1),
                                         Vec3(0.4, 0.6, 1)};
    ASSERT_TRUE(e.engine.addPolygon(e.fixture.shapes[0].get(), 3, outerAndHole, {4, 3},
                                    Vec3(0, 0, 1), Vec3(0, 0, 1), 1.0, 0));
    const VisibilityPolygon& p = e.engine.polygon(0);
    EXPECT_EQ(p.origin, 0);
    EXPECT_EQ(p.facetIndex, 3);
    ASSERT_EQ(p.outline.contours.size(), 2u);
    EXPECT_FALSE(p.outline.contours[0].hole);
    EXPECT_TRUE(p.outline.contours[1].hole);
    EXPECT_EQ(p.outline.contours[1].vertices.size(), 3u);
    EXPECT_EQ(p.outline.contours[1].vertices[0], Vec3(0.2, 0.4, 1));
    // Only the outer contour counts for the centroid.
    EXPECT_NEAR(p.centroid.x, 0.3, 1e-12);
    // The square's corners average (0.2 + 0.2 + 0.8 + 0.8) / 4 = 0.5; with the hole's corners
    // included it would be 3.6 / 7, about 0.514.
    EXPECT_NEAR(p.centroid.y, 0.5, 1e-12);
    // x = 0 counts as x <= 0: the box lies in quadrants 0 and 1.
    EXPECT_EQ(e.engine.quadrantSet(0), (std::set<int>{0}));
    EXPECT_EQ(e.engine.quadrantSet(1), (std::set<int>{0}));
    EXPECT_TRUE(e.engine.quadrantSet(2).empty());
    EXPECT_TRUE(e.engine.quadrantSet(3).empty());
}

// Flag 0 stands for x <= 0 with y > 0, flag 1 for x > 0 with y > 0, flag 2 for x > 0 with y <= 0
// and flag 3 for x <= 0 with y <= 0. A box ending at the origin from below therefore sets flag 3
// alone.
TEST(PolygonGeometry, QuadrantFlagsOfBoxCorners) {
    struct Case {
        std::string name;
        double x0, y0, x1, y1;
        QuadrantFlags flags;
    };
    const std::vector<Case> cases = {
        {"upper right", 0.1, 0.1, 0.5, 0.5, {false, true, false, false}},
        {"touches x = 0", 0.0, 0.1, 0.5, 0.5, {true, true, false, false}},
        {"touches y = 0", 0.1, 0.0, 0.5, 0.5, {false, true, true, false}},
        {"on the origin", -0.5, -0.5, 0.0, 0.0, {false, false, false, true}},
        {"around the origin", -0.5, -0.5, 0.5, 0.5, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClipPolygon p{{{false,
                              {Vec3(c.x0, c.y0, 0), Vec3(c.x1, c.y0, 0), Vec3(c.x1, c.y1, 0),
                               Vec3(c.x0, c.y1, 0)}}}};
        EXPECT_EQ(quadrantFlags(p), c.flags);
    }
}

TEST(PolygonGeometry, MeasuresCountOuterContoursOnly) {
    const ClipPolygon p{{{false, {Vec3(0, 0, 0), Vec3(2, 0, 0), Vec3(2, 1, 0), Vec3(0, 1, 0)}},
                         {true, {Vec3(0.5, 0.2, 0), Vec3(0.5, 0.8, 0), Vec3(1, 0.8, 0)}},
                         {false, {Vec3(3, 0, 0), Vec3(4, 0, 0), Vec3(3, 3, 0)}}}};
    // Each outer contour adds the larger side of its own box: 2 from the 2 by 1 rectangle and 3
    // from the 1 by 3 triangle.
    EXPECT_DOUBLE_EQ(polygonExtent(p), 2.0 + 3.0);
    EXPECT_DOUBLE_EQ(polygonArea(p), 2.0 + 1.5);
    const ClipPolygon flat{{{false, {Vec3(0, 0, 0), Vec3(1, 1, 0), Vec3(2, 2, 0)}}}};
    EXPECT_EQ(polygonArea(flat), 0.0);
    // Without area the centroid is still defined, here as the mean of the corners: (0 + 1 + 2) / 3
    // = 1.
    EXPECT_EQ(polygonCentroid(flat), Vec3(1, 1, 0));
    EXPECT_EQ(polygonExtent(ClipPolygon{}), 0.0);
}

// Swapping carries each polygon's origin along; removing renumbers the origins of the polygons
// that move down. The penetration check swaps new pieces in behind a polygon and removes it, so
// that every polygon from there on has its position as origin again.
TEST(PolygonTable, SwapCarriesOriginsAndRemoveRenumbersThem) {
    Engine e(false);
    for (int i = 0; i < 5; ++i) {
        // The triangles start at x = -0.9, -0.55, -0.2, 0.15 and 0.5 and do not overlap. Their
        // depth z = i identifies them wherever they move in the table.
        const double x = -0.9 + 0.35 * i;
        ASSERT_TRUE(e.add({Vec3(x, 0.1, i), Vec3(x + 0.1, 0.1, i), Vec3(x, 0.2, i)}));
    }
    auto table = [&] {
        std::vector<std::pair<double, int>> t; // (depth, origin) per position
        for (int i = 0; i < e.engine.polygonCount(); ++i)
            t.emplace_back(e.engine.polygon(i).outline.contours[0].vertices[0].z,
                           e.engine.polygon(i).origin);
        return t;
    };
    using Table = std::vector<std::pair<double, int>>;
    // Positions 1 and 2 trade places with positions 3 and 4.
    e.engine.swapPolygonRanges(1, 3, 2);
    EXPECT_EQ(table(), (Table{{0, 0}, {3, 3}, {4, 4}, {1, 1}, {2, 2}}));
    e.engine.removePolygonAt(0);
    EXPECT_EQ(table(), (Table{{3, 0}, {4, 1}, {1, 2}, {2, 3}}));
    e.engine.swapPolygonRanges(0, 2, 1);
    EXPECT_EQ(table(), (Table{{1, 2}, {4, 1}, {3, 0}, {2, 3}}));
    // The polygon behind position 2 moves down from 3 to 2 and takes 2 as its origin. Those in
    // front keep theirs, so origin 2 now appears twice.
    e.engine.removePolygonAt(2);
    EXPECT_EQ(table(), (Table{{1, 2}, {4, 1}, {2, 2}}));
}

TEST(PolygonTable, QuadrantSetsAreRebuiltFromTheOrigins) {
    Engine e(false);
    for (int i = 0; i < 5; ++i) {
        const double x = -0.9 + 0.35 * i;
        ASSERT_TRUE(e.add({Vec3(x, 0.1, i), Vec3(x + 0.1, 0.1, i), Vec3(x, 0.2, i)}));
    }
    e.engine.swapPolygonRanges(1, 3, 2);
    // Removing position 0 moves all the others down, which makes each origin equal its position
    // again; the sets below can therefore be read as positions.
    e.engine.removePolygonAt(0);
    e.engine.rebuildQuadrantSets();
    // Positions 0 and 1 hold the polygons built at 3 and 4, right of x = 0 (quadrant 1); the
    // others lie left of it (quadrant 0).
    EXPECT_EQ(e.engine.quadrantSet(0), (std::set<int>{2, 3}));
    EXPECT_EQ(e.engine.quadrantSet(1), (std::set<int>{0, 1}));
}

} // namespace
} // namespace hlr::occludix
