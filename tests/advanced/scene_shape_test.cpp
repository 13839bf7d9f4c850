/*
 * Checks how the triangle corners read from a fake host become a table of merged vertices, facets
 * with index loops, facet lists per vertex and a bounding box, and also tests two vector helpers.
 * The shape tests build a mesh or scene, let ShapeFixture read it and inspect the resulting shape.
 * Edits to a scene must come before the fixture is made, because its constructor does the reading.
 * Hand-written cases state the expected tables; the random ones compare against a linear scan over
 * the same corners.
 */
#include "shape_fixture.h"
#include "vector_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

namespace hlr::occludix {
namespace {

using fakejni::Mesh;
using fakejni::sceneFromMeshes;

// Copies the list into a vector so that it can be compared and printed. Both calls must return
// views of the same storage, or begin and end would not form a range.
std::vector<int> facetsOf(const SceneShape& s, int v) {
    return {s.facetsOf(v).begin(), s.facetsOf(v).end()};
}

struct MergeCase {
    std::string name;
    Mesh mesh;
    // The count after merging, not the size of mesh.vertices.
    int vertexCount;
    std::vector<std::vector<int>> facetLists; // per vertex
};

TEST(SceneShape, MergesExactlyEqualCornersOnly) {
    const float one = 1.0f;
    // One float step above 1, about 1.00000012: any merging by tolerance would join the two
    // corners and leave three vertices instead of four.
    const float nextToOne = std::nextafter(one, 2.0f);
    // The facet lists are in vertex id order, and ids follow the order in which the triangles use
    // the corners. In the shared edge case corners 0, 1, 2 get ids 0, 1, 2; the second triangle
    // {3, 5, 4} finds 1 again, adds 3 and finds 2, so vertices 1 and 2 list both facets.
    const std::vector<MergeCase> cases = {
        {"shared edge",
         {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}},
          {{0, 1, 2}, {3, 5, 4}}},
         4,
         {{0}, {0, 1}, {0, 1}, {1}}},
        {"equal distance, other point",
         {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}, {{0, 1, 3}, {2, 3, 1}}},
         4,
         {{0}, {0, 1}, {0, 1}, {1}}},
        {"last bit differs",
         {{{one, 0, 0}, {0, 1, 0}, {0, 0, 0}, {nextToOne, 0, 0}}, {{0, 1, 2}, {3, 1, 2}}},
         4,
         {{0}, {0, 1}, {0, 1}, {1}}},
        {"three equal corners", {{{2, 2, 2}, {2, 2, 2}, {2, 2, 2}}, {{0, 1, 2}}}, 1, {{0}}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeFixture f(sceneFromMeshes({c.mesh}));
        const SceneShape& s = f.shape(0);
        // Stops here on a mismatch, since the loop below indexes facetLists by vertex id.
        ASSERT_EQ(s.vertexCount(), c.vertexCount);
        EXPECT_EQ(s.facetCount(), static_cast<int>(c.mesh.triangles.size()));
        for (int v = 0; v < s.vertexCount(); ++v)
            EXPECT_EQ(facetsOf(s, v), c.facetLists[v]) << "vertex " << v;
        for (int t = 0; t < s.facetCount(); ++t) {
            ASSERT_EQ(s.facets()[t].loops.size(), 1u);
            for (int k = 0; k < 3; ++k) {
                const auto& corner = c.mesh.vertices[c.mesh.triangles[t][k]];
                // Goes from the loop's id back to a position, so this check holds for any
                // numbering of the vertices.
                const Vec3& p = s.vertices()[s.facets()[t].loops[0][k]].position;
                EXPECT_EQ(p, Vec3(corner[0], corner[1], corner[2]));
            }
        }
    }
}

TEST(SceneShape, UnreadableCornerLeavesAMissingSlot) {
    fakejni::Scene scene = sceneFromMeshes({{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}}});
    scene.triangles[0].points[1] = 99; // no such vertex
    ShapeFixture f(scene);
    const SceneShape& s = f.shape(0);
    EXPECT_EQ(s.vertexCount(), 2);
    // The unreadable corner keeps its place in the loop but uses up no id, so the third corner
    // gets 1, not 2.
    EXPECT_EQ(s.facets()[0].loops[0], (std::vector<int>{0, kMissingVertex, 1}));
    EXPECT_EQ(facetsOf(s, 0), std::vector<int>{0});
    EXPECT_EQ(facetsOf(s, 1), std::vector<int>{0});
}

TEST(SceneShape, ReadsNoMoreTrianglesThanTheHostReports) {
    struct Case {
        std::string name;
        int reported;
        int facetCount;
    };
    // The chain holds two triangles, so the expected count is the smaller of the reported count
    // and 2, and 0 for a negative report.
    const std::vector<Case> cases = {{"longer chain", 1, 1},
                                     {"exact", 2, 2},
                                     {"shorter chain", 3, 2},
                                     {"negative", -4, 0},
                                     {"largest count", 2147483647, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakejni::Scene scene = sceneFromMeshes(
            {{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2}, {1, 3, 2}}}});
        scene.objects[0].numTriangles = c.reported;
        ShapeFixture f(scene);
        const SceneShape& s = f.shape(0);
        EXPECT_EQ(s.facetCount(), c.facetCount);
        // The table holds the facets read, not the count the host reported.
        EXPECT_EQ(s.facets().size(), static_cast<std::size_t>(c.facetCount));
        // Two triangles have six corners. The bound of 12 leaves room for growth but fails if
        // space is reserved for the largest reported count.
        EXPECT_LE(s.vertices().capacity(), 3u * 4u);
        EXPECT_TRUE(f.host.errors().empty());
    }
}

TEST(SceneShape, CyclicChainStopsAtTheReportedCount) {
    fakejni::Scene scene =
        sceneFromMeshes({{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2}, {1, 3, 2}}}});
    // The second triangle links back to the first, so the chain has no end and only the reported
    // count of 2 can stop the reading.
    scene.triangles[1].next = 0;
    ShapeFixture f(scene);
    EXPECT_EQ(f.shape(0).facetCount(), 2);
}

TEST(SceneShape, BoundingBoxOfTheVertices) {
    ShapeFixture empty(sceneFromMeshes({Mesh{}}));
    EXPECT_EQ(empty.shape(0).vertexCount(), 0);
    EXPECT_EQ(empty.shape(0).getBoundingBox(), BoundingBox());
    ShapeFixture box(sceneFromMeshes({fakejni::boxMesh({-1, 0, 2}, {3, 1, 5})}));
    EXPECT_EQ(box.shape(0).vertexCount(), 8);
    EXPECT_EQ(box.shape(0).getBoundingBox(), BoundingBox(Vec3(-1, 0, 2), Vec3(3, 1, 5)));
    BoundingBox out;
    // The entry's transforms are both identity here, so its box must equal the shape's own.
    EXPECT_EQ(box.shapes[0]->getBoundingBox(out), box.shape(0).getBoundingBox());
}

TEST(VectorHelpers, AngleBetweenIsClampedAndKnowsNoAngle) {
    const double pi = std::numbers::pi;
    const Vec3 tiny(1e-200, 0, 0); // its length squared underflows to 0
    struct Case {
        std::string name;
        Vec3 a, b;
        double angle;
    };
    const std::vector<Case> cases = {
        {"zero vector", Vec3(), Vec3(1, 2, 3), kNone},
        {"parallel", Vec3(0.1, 0.2, 0.3), Vec3(0.3, 0.6, 0.9), 0.0},
        {"opposite", Vec3(0.1, 0.2, 0.3), Vec3(-0.3, -0.6, -0.9), pi},
        {"right angle", Vec3(1, 0, 0), Vec3(0, 0, 5), pi / 2},
        {"underflowing length", tiny, Vec3(1, 0, 0), kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double a = angleBetween(c.a, c.b);
        EXPECT_FALSE(std::isnan(a));
        // Near a cosine of 1 the angle magnifies rounding: an error of 1e-16 in the cosine already
        // gives about 1.5e-8 in the angle, hence the loose tolerance.
        EXPECT_NEAR(a, c.angle, 1e-7);
    }
    Vec3 zero;
    EXPECT_FALSE(normalize(zero));
    EXPECT_EQ(zero, Vec3());
    Vec3 v(3, 0, 4);
    EXPECT_TRUE(normalize(v));
    EXPECT_EQ(v, Vec3(0.6, 0, 0.8));
}

// Corners drawn from a small set of coordinates, with -0 beside 0 and NaN among them: every
// corner must get the vertex of the first earlier corner whose coordinates compare equal, as a
// scan over the vertices in id order finds it (NaN equals nothing).
void expectMergedLikeAScan(const Mesh& mesh) {
    ShapeFixture f(sceneFromMeshes({mesh}));
    const SceneShape& s = f.shape(0);
    std::vector<Vec3> expected;
    std::vector<int> expectedLoops;
    for (const auto& c : mesh.vertices) {
        const Vec3 p(c[0], c[1], c[2]);
        const auto at = std::find(expected.begin(), expected.end(), p);
        // Taken before the push below: for a new position the distance to end() is the id it is
        // about to get, and push_back would invalidate the iterator.
        expectedLoops.push_back(static_cast<int>(at - expected.begin()));
        if (at == expected.end()) expected.push_back(p);
    }
    ASSERT_EQ(s.vertexCount(), static_cast<int>(expected.size()));
    // The index 3 * t + k needs a mesh whose triangle t uses corners 3t to 3t + 2, as cornersFrom
    // builds it.
    for (int t = 0; t < s.facetCount(); ++t)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(s.facets()[t].loops[0][k], expectedLoops[3 * t + k]);
    // Each vertex lists the facets whose loops hold it, each once, ascending: many facets here
    // hold a vertex twice or three times.
    for (int v = 0; v < s.vertexCount(); ++v) {
        std::vector<int> users;
        for (int t = 0; t < s.facetCount(); ++t) {
            const std::vector<int> loop = s.facets()[t].loops[0];
            if (std::find(loop.begin(), loop.end(), v) != loop.end()) users.push_back(t);
        }
        EXPECT_EQ(facetsOf(s, v), users) << "vertex " << v;
    }
}

// The count must be a multiple of 3: with 7, corner 6 would belong to no triangle, yet the scan
// would still expect it in the vertex table.
Mesh cornersFrom(int count, int seed, auto corner) {
    std::mt19937 random(seed);
    Mesh mesh;
    for (int i = 0; i < count; ++i) {
        mesh.vertices.push_back(corner(random));
        if (i % 3 == 2) mesh.triangles.push_back({i - 2, i - 1, i});
    }
    return mesh;
}

TEST(SceneShape, MergesLikeAScanForExactlyEqualCoordinates) {
    const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, std::nanf(""), 1.0f + 1e-7f};
    std::uniform_int_distribution<int> pick(0, 6);
    expectMergedLikeAScan(cornersFrom(900, 9, [&](std::mt19937& random) {
        // The remainders keep NaN to x alone, and z to 0, -0 and 1. Without NaN only 5 * 4 * 2 =
        // 40 different positions remain, so 900 corners repeat often.
        return std::array<float, 3>{values[pick(random)], values[pick(random) % 5],
                                    values[pick(random) % 3]};
    }));
}

// Hundreds of vertices, so that the position table grows several times while corners keep
// coming back: neighbouring floats one step apart, which differ in the lowest bits only, must
// stay apart, and every repeat must find its first vertex again.
TEST(SceneShape, MergesLikeAScanAcrossManyNeighbouringFloats) {
    std::uniform_int_distribution<int> pick(-4, 4);
    expectMergedLikeAScan(cornersFrom(1500, 21, [&](std::mt19937& random) {
        auto near = [&](float v) {
            // Takes |k| float steps, down for negative k: k = -2 steps twice towards -1e9. Nine
            // values per axis allow 729 positions, fewer than the 1500 corners.
            for (int k = pick(random); k != 0; k += k < 0 ? 1 : -1)
                v = std::nextafter(v, k < 0 ? -1e9f : 1e9f);
            return v;
        };
        return std::array<float, 3>{near(0.0f), near(1.5f), near(-1e6f)};
    }));
}

} // namespace
} // namespace hlr::occludix
