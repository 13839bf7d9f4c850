#include "classic_scenes.h"
#include "edge_geometry.h"
#include "engine_fixture.h"

#include <gtest/gtest.h>

using namespace hlr::edgewalk;
using fakejni::sceneFromMeshes;
using scenes::Mesh;

namespace {

// Object 0: a front-facing triangle whose third edge runs from (5000, 3000) to (2000, 3000)
// at depth 0, so a crossing at x lies at t = (5000 - x) / 3000.
constexpr int kCrossedEdge = 3;
Mesh crossedTriangle() {
    return scenes::triangle({2000, 3000, 0}, {3500, 2000, 0}, {5000, 3000, 0});
}

// A front-facing triangle at depth z whose edge x = x0 crosses the line y = 3000; its other
// edges meet that line only at x = 6000.
Mesh occluder(float x0, float z) {
    return scenes::triangle({x0, 2000, z}, {6000, 3000, z}, {x0, 4000, z});
}

std::vector<Intersection> recordsOf(EngineFixture& f, int e) {
    const EdgeInfo& info = f.edge(e);
    if (!info.intersections) return {};
    return {info.intersections->begin(), info.intersections->end()};
}

int totalRecords(EngineFixture& f) {
    int n = 0;
    for (int e = 1; e < static_cast<int>(f.host.scene().edges.size()); ++e)
        n += static_cast<int>(recordsOf(f, e).size());
    return n;
}

void prepare(EngineFixture& f) {
    ASSERT_EQ(f.engine->updateVolumeObjects(), 0);
    ASSERT_EQ(f.engine->calculateIntersections(), 0);
}

} // namespace

TEST(EdgeGeometry, LinesCrossWhereExpected) {
    const Line2 k = lineThrough({0, 0}, {4, 4});
    const Line2 j = lineThrough({0, 4}, {4, 0});
    const auto o = intersectLines(k, j);
    ASSERT_TRUE(o);
    EXPECT_DOUBLE_EQ(o->x, 2.0);
    EXPECT_DOUBLE_EQ(o->y, 2.0);
    EXPECT_FALSE(intersectLines(k, lineThrough({1, 0}, {5, 4}))); // parallel
}

TEST(EdgeGeometry, InsideSegmentKeepsAwayFromEndPointsOnTheLongerAxis) {
    struct Case {
        Vec2 a, b, o;
        bool inside;
    } cases[] = {
        {{0, 0}, {10, 0}, {5, 0}, true},
        {{0, 0}, {10, 0}, {0.00001, 0}, false}, // at the end point
        {{0, 0}, {10, 0}, {0.0002, 0}, true},
        {{0, 0}, {10, 0}, {9.99995, 0}, false},
        {{0, 0}, {0, 10}, {0, 5}, true}, // vertical
        {{0, 0}, {0, 0}, {0, 0}, false}, // no length
        // Steep: x barely moves, so only y can tell where o lies.
        {{0, 0}, {1e-9, 10}, {0.3e-9, 0.00001}, false},
        {{0, 0}, {1e-9, 10}, {0.9e-9, 5}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(insideSegment(c.a, c.b, c.o), c.inside) << c.o.x << "," << c.o.y;
}

TEST(EdgeGeometry, DepthIsInterpolatedAlongTheSegment) {
    const hlr::Vec3 a(0, 0, 10), b(100, 0, 30);
    EXPECT_DOUBLE_EQ(*depthAt(a, b, lineThrough({0, 0}, {100, 0}), {25, 0}), 15.0);
    const hlr::Vec3 c(0, 0, 10), d(0, 100, 30);
    EXPECT_DOUBLE_EQ(*depthAt(c, d, lineThrough({0, 0}, {0, 100}), {0, 75}), 25.0);
    EXPECT_FALSE(depthAt(c, c, lineThrough({0, 0}, {0, 0}), {0, 0}));
}

TEST(EdgeGeometry, OrientationHasATolerance) {
    EXPECT_EQ(orientation({0, 0}, {1, 0}, {0, 1}), 1);
    EXPECT_EQ(orientation({0, 0}, {1, 0}, {0, -1}), -1);
    EXPECT_EQ(orientation({0, 0}, {1, 0}, {0.5, 0.009}), 0);
    EXPECT_EQ(orientation({0, 0}, {1, 0}, {0.5, 0.011}), 1);  // doubled area 0.011
    EXPECT_EQ(orientation({0, 0}, {2, 0}, {0.5, 0.0051}), 1); // doubled area 0.0102
}

TEST(IntersectionList, InsertSortedKeepsAscendingParameters) {
    struct Case {
        std::vector<double> inserted;
        std::vector<double> stored;
    } cases[] = {
        {{0.7, 0.2, 0.5}, {0.2, 0.5, 0.7}},
        {{0.5, 0.9, 0.1, 0.3}, {0.1, 0.3, 0.5, 0.9}},
        {{0.4, 0.4}, {0.4, 0.4}},
    };
    for (const Case& c : cases) {
        IntersectionList list;
        for (double t : c.inserted) {
            Intersection r;
            r.t = t;
            ASSERT_TRUE(list.insertSorted(r));
        }
        std::vector<double> stored;
        for (const Intersection& r : list)
            stored.push_back(r.t);
        EXPECT_EQ(stored, c.stored);
    }
}

TEST(IntersectionList, EqualParameterGoesInFrontOfALoneRecordAndAfterTheFirstOfSeveral) {
    auto record = [](double t, int edge) {
        Intersection r;
        r.t = t;
        r.occludingEdge = edge;
        return r;
    };
    IntersectionList lone;
    lone.insertSorted(record(0.5, 1));
    lone.insertSorted(record(0.5, 2));
    EXPECT_EQ(lone[0].occludingEdge, 2);

    IntersectionList several;
    several.insertSorted(record(0.5, 1));
    several.insertSorted(record(0.7, 2));
    several.insertSorted(record(0.5, 3));
    EXPECT_EQ(several[0].occludingEdge, 1);
    EXPECT_EQ(several[1].occludingEdge, 3);
}

TEST(Intersections, BoxesSideBySideExchangeNone) {
    EngineFixture f(sceneFromMeshes(
        {scenes::obliqueBox({3000, 3000, 0}, 1000), scenes::obliqueBox({7000, 3000, 0}, 1000)}));
    prepare(f);
    EXPECT_EQ(totalRecords(f), 0);
}

TEST(Intersections, DepthDifferenceMustReachTwo) {
    struct Case {
        float z;
        int records;
    } cases[] = {{1.5f, 0}, {2.0f, 1}, {50.0f, 1}};
    for (const Case& c : cases) {
        EngineFixture f(sceneFromMeshes({crossedTriangle(), occluder(3500, c.z)}));
        prepare(f);
        const auto records = recordsOf(f, kCrossedEdge);
        ASSERT_EQ(static_cast<int>(records.size()), c.records) << c.z;
        if (records.empty()) continue;
        const Intersection& r = records[0];
        EXPECT_EQ(r.crossedObject, 0);
        EXPECT_EQ(r.crossedEdge, kCrossedEdge);
        EXPECT_EQ(r.occludingObject, 1);
        EXPECT_EQ(r.occludingEdge, 6); // the occluder's edge from (3500, 4000) to (3500, 2000)
        EXPECT_NEAR(r.point.x, 3500, 1e-9);
        EXPECT_NEAR(r.point.y, 3000, 1e-9);
        EXPECT_NEAR(r.t, 0.5, 1e-12);
        EXPECT_EQ(r.qiChange, -1); // coming out from under the occluder
        EXPECT_EQ(r.qiAfter, -1);
    }
}

TEST(Intersections, ObjectBehindDoesNotOccludeTheOneInFront) {
    EngineFixture f(sceneFromMeshes({crossedTriangle(), occluder(3500, -10)}));
    prepare(f);
    for (int e = 1; e <= 3; ++e)
        EXPECT_TRUE(recordsOf(f, e).empty()) << e;
    const auto behind = recordsOf(f, 6);
    ASSERT_EQ(behind.size(), 1u);
    EXPECT_EQ(behind[0].occludingObject, 0);
    EXPECT_EQ(behind[0].occludingEdge, kCrossedEdge);
}

TEST(Intersections, CrossingsAtEndPointsMakeNoRecord) {
    const Mesh touchingAtCorner =
        scenes::triangle({3500, 3000, 10}, {6000, 3500, 10}, {3500, 4000, 10});
    for (const Mesh& m : {occluder(5000, 10), occluder(2000, 10), touchingAtCorner}) {
        EngineFixture f(sceneFromMeshes({crossedTriangle(), m}));
        prepare(f);
        EXPECT_TRUE(recordsOf(f, kCrossedEdge).empty()) << m.vertices[0][0];
    }
}

TEST(Intersections, CrossingWithinTheOrientationToleranceMakesNoRecord) {
    // The occluder's long edge crosses the crossed edge at its middle at a tiny angle: the
    // doubled area at the test point is 0.6 * delta.
    struct Case {
        float delta;
        std::size_t records;
    } cases[] = {{0.01f, 0}, {1.0f, 1}};
    for (const Case& c : cases) {
        const Mesh slanted = scenes::triangle({1000, 3000 - c.delta, 10},
                                              {6000, 3000 + c.delta, 10}, {3500, 5000, 10});
        EngineFixture f(sceneFromMeshes({crossedTriangle(), slanted}));
        prepare(f);
        EXPECT_EQ(recordsOf(f, kCrossedEdge).size(), c.records) << c.delta;
    }
}

TEST(Intersections, CrossingsAreStoredAlongTheEdgeWhateverTheOrderFound) {
    // Found in object order at t = 0.7, 0.2 and 0.5.
    EngineFixture f(sceneFromMeshes(
        {crossedTriangle(), occluder(2900, 100), occluder(4400, 100), occluder(3500, 100)}));
    prepare(f);
    const auto records = recordsOf(f, kCrossedEdge);
    ASSERT_EQ(records.size(), 3u);
    const double t[] = {0.2, 0.5, 0.7};
    const int object[] = {2, 3, 1};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(records[k].t, t[k], 1e-9);
        EXPECT_EQ(records[k].occludingObject, object[k]);
    }
}

TEST(Intersections, FlippedNormalsGiveTheSameChangesForTheSameSolids) {
    fakejni::Scene plainScene = sceneFromMeshes({crossedTriangle(), occluder(3500, 10)});
    fakejni::Scene flippedScene = sceneFromMeshes(
        {scenes::reversed(crossedTriangle()), scenes::reversed(occluder(3500, 10))});
    flippedScene.flipNormals = true;
    EngineFixture plain(plainScene), flipped(flippedScene);
    prepare(plain);
    prepare(flipped);
    // Reversing the corners reverses edge 3 of each triangle as well.
    const auto a = recordsOf(plain, kCrossedEdge);
    int flippedEdge = 0;
    for (int e = 1; e <= 3; ++e)
        if (!recordsOf(flipped, e).empty()) flippedEdge = e;
    ASSERT_NE(flippedEdge, 0);
    const auto b = recordsOf(flipped, flippedEdge);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    // Walking the edges in the same direction, the count changes the same way.
    const auto& pe = plainScene.edges[kCrossedEdge];
    const auto& fe = flippedScene.edges[flippedEdge];
    const bool sameDirection =
        plainScene.vertices[pe.point1idx] == flippedScene.vertices[fe.point1idx];
    EXPECT_EQ(a[0].qiChange, sameDirection ? b[0].qiChange : -b[0].qiChange);
}

TEST(Intersections, ProgressNamesTheWorkAndEndsAtTheMaximum) {
    // Two quads apart: the pairs between them fail the box test, and no edge is hidden, so
    // the last crossed edge reports the final count.
    EngineFixture f(sceneFromMeshes(
        {scenes::quad({2000, 2000, 0}, {3000, 2000, 0}, {3000, 3000, 0}, {2000, 3000, 0}),
         scenes::quad({5000, 2000, 0}, {6000, 2000, 0}, {6000, 3000, 0}, {5000, 3000, 0})}));
    ASSERT_EQ(f.engine->updateVolumeObjects(), 0);
    f.host.clearRecords();
    ASSERT_EQ(f.engine->calculateIntersections(), 0);
    const auto log = f.host.progressLog();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "message:Calculating intersections of 10 edges in 2 objects");
    EXPECT_EQ(log[1], "max:20");
    EXPECT_EQ(log.back(), "value:20");
}

TEST(Intersections, SkippedPairsAdvanceTheCounterAsTheFullSweepWould) {
    // A row of triangles, each overlapping its neighbours' drawings only: most pairs fail the
    // box test. Every crossed edge of a visited pair reports (step 1), so the log shows exactly
    // where the skipped pairs' edges were counted.
    std::vector<Mesh> row;
    for (int k = 0; k < 30; ++k) {
        const float x = 2000.0f + 150.0f * static_cast<float>(k), z = (k % 3) * 10.0f;
        row.push_back(scenes::triangle({x, 2000, z}, {x + 400, 2000, z}, {x, 2400, z}));
    }
    EngineFixture f(sceneFromMeshes(row));
    ASSERT_EQ(f.engine->updateVolumeObjects(), 0);
    f.host.clearRecords();
    ASSERT_EQ(f.engine->calculateIntersections(), 0);

    std::vector<std::string> expected = {
        "message:Calculating intersections of 90 edges in 30 objects", "max:2700"};
    std::vector<hlr::BoundingBox> boxes(30);
    for (int i = 0; i < 30; ++i)
        ASSERT_NE(f.bridge->getVolumeObject(i, true, nullptr, nullptr, nullptr, &boxes[i], nullptr,
                                            false),
                  nullptr);
    int counter = 0, visited = 0;
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 30; ++j) {
            const hlr::BoundingBox &a = boxes[i], &b = boxes[j];
            const bool meet = b.min.x <= a.max.x && b.max.x >= a.min.x && b.min.y <= a.max.y &&
                              b.max.y >= a.min.y && b.max.z >= a.min.z;
            if (j != i && !meet) {
                counter += 3;
                continue;
            }
            ++visited;
            for (int e = 0; e < 3; ++e)
                expected.push_back("value:" + std::to_string(++counter));
        }
    EXPECT_LT(visited, 30 * 10); // the sweep really skips pairs
    EXPECT_EQ(f.host.progressLog(), expected);
}

TEST(Intersections, CancellationStopsThePhase) {
    EngineFixture f(sceneFromMeshes({crossedTriangle(), occluder(3500, 10)}));
    ASSERT_EQ(f.engine->updateVolumeObjects(), 0);
    f.bridge->setCancelled(true);
    EXPECT_EQ(f.engine->calculateIntersections(), -2);
}

TEST(Intersections, UnreadableOccludingEdgeEndsThePhase) {
    fakejni::Scene scene = sceneFromMeshes({crossedTriangle(), occluder(3500, 10)});
    scene.edges[5].point1idx = 999; // no such vertex
    EngineFixture f(scene);
    ASSERT_EQ(f.engine->updateVolumeObjects(), 0);
    EXPECT_EQ(f.engine->edgeInfo(5), nullptr); // never classified
    EXPECT_EQ(f.engine->calculateIntersections(), -6);
    EXPECT_EQ(f.engine->errorCode(), -6);
}
