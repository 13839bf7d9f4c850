#include "edge_geometry.h"
#include "engine_fixture.h"
#include "scenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace hlr::edgewalk;
using fakejni::sceneFromMeshes;
using scenes::crossedTriangle;
using scenes::Mesh;

namespace {

// Object 0 (scenes::crossedTriangle): its third edge runs from (5000, 3000) to (2000, 3000),
// so a crossing at x lies at t = (5000 - x) / 3000.
constexpr int kCrossedEdge = 3;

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

EdgeEnd at(double x, double y, int index, double z = 0) {
    return {hlr::Vec3(x, y, z), index};
}

// Whether the chain a -> v -> b crosses the edge p q, counting both of its edges.
int chainCrossings(const EdgeEnd& p, const EdgeEnd& q, const EdgeEnd& a, const EdgeEnd& v,
                   const EdgeEnd& b) {
    return static_cast<int>(crossDrawings(p, q, a, v).has_value()) +
           static_cast<int>(crossDrawings(p, q, v, b).has_value());
}

TEST(EdgeGeometry, EdgesCrossWhereTheirDrawingsDo) {
    const auto c = crossDrawings(at(0, 0, 0), at(4, 4, 1), at(0, 4, 2), at(4, 0, 3));
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->t, 0.5);
    EXPECT_DOUBLE_EQ(c->u, 0.5);
    EXPECT_EQ(c->sideOfP1, -1); // (0, 0) lies right of (0, 4) -> (4, 0)
    EXPECT_FALSE(crossDrawings(at(0, 0, 0), at(4, 4, 1), at(1, 0, 2), at(5, 4, 3))); // parallel
    EXPECT_FALSE(crossDrawings(at(0, 0, 0), at(4, 4, 1), at(0, 4, 2), at(1, 3.5, 3)));
    EXPECT_FALSE(crossDrawings(at(0, 0, 0), at(4, 4, 1), at(4, 4, 1), at(0, 8, 3))); // shared
}

TEST(EdgeGeometry, AChainThroughAPointOfTheEdgeCrossesItOnceOrTurnsBack) {
    // The edge from (0, 0) to (10, 0); chains through its point (5, 0), and through its end.
    const EdgeEnd p = at(0, 0, 10), q = at(10, 0, 11);
    for (int vertex : {0, 5, 20}) { // the tie is broken by index: try it on either side
        const EdgeEnd v = at(5, 0, vertex);
        EXPECT_EQ(chainCrossings(p, q, at(4, -3, 1), v, at(6, 3, 2)), 1) << vertex;
        EXPECT_EQ(chainCrossings(p, q, at(4, 3, 1), v, at(5, -2, 2)), 1) << vertex;
        EXPECT_EQ(chainCrossings(p, q, at(4, -3, 1), v, at(6, -3, 2)) % 2, 0) << vertex;
        EXPECT_EQ(chainCrossings(p, q, at(4, 3, 1), v, at(6, 3, 2)) % 2, 0) << vertex;
        // Along the edge's own line for a while, then away on the other side.
        EXPECT_EQ(chainCrossings(p, q, at(5, -3, 1), v, at(7, 0, 2)) +
                      static_cast<int>(crossDrawings(p, q, at(7, 0, 2), at(8, 3, 3)).has_value()),
                  1)
            << vertex;
    }
    // An edge ending on a line: of the two edges meeting there, one crosses it when the path
    // goes on through, none or both when it turns back.
    const EdgeEnd a = at(0, -4, 30), b = at(0, 4, 31);
    const EdgeEnd end = at(0, 0, 32);
    const int through = static_cast<int>(crossDrawings(at(-3, -1, 33), end, a, b).has_value()) +
                        static_cast<int>(crossDrawings(end, at(3, 1, 34), a, b).has_value());
    EXPECT_EQ(through, 1);
    const int back = static_cast<int>(crossDrawings(at(-3, -1, 33), end, a, b).has_value()) +
                     static_cast<int>(crossDrawings(end, at(-3, 1, 34), a, b).has_value());
    EXPECT_EQ(back % 2, 0);
}

TEST(EdgeGeometry, CrossingsOfTinyAndFarAwayEdgesAreFound) {
    for (double scale : {1e-6, 1.0, 1e6})
        for (double offset : {0.0, 1e4}) {
            const auto c = crossDrawings(at(offset, offset, 0), at(offset + 4 * scale, offset, 1),
                                         at(offset + scale, offset - scale, 2),
                                         at(offset + scale, offset + 1e-3 * scale, 3));
            ASSERT_TRUE(c) << scale << " " << offset;
            EXPECT_NEAR(c->t, 0.25, 1e-6) << scale << " " << offset;
        }
}

TEST(EdgeGeometry, RangesOfFloatPositionsAreApartAsTheirDoublesAre) {
    // Positions are floats; the plain range test on their doubles.
    auto plainApart = [](double a1, double a2, double b1, double b2) {
        return std::max(a1, a2) < std::min(b1, b2) || std::min(a1, a2) > std::max(b1, b2);
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {-inf,   -3e38f, -2.5, -1,          -0.0, 0.0,
                             1e-30f, 1,      2.5,  16777216.0f, inf,  nan};
    for (double a1 : values)
        for (double a2 : values)
            for (double b1 : values)
                for (double b2 : values)
                    EXPECT_EQ(rangesApart(rangeOf(a1, a2), rangeOf(b1, b2)),
                              plainApart(a1, a2, b1, b2))
                        << a1 << " " << a2 << " " << b1 << " " << b2;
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

TEST(Intersections, AContourHidesUnlessClearlyBehindTheEdge) {
    // Drawing coordinates reach 6000, so depths within 0.006 of each other touch.
    struct Case {
        float z;
        int records;
    } cases[] = {{-1.0f, 0}, {-0.001f, 1}, {0.0f, 1}, {0.5f, 1}, {50.0f, 1}};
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
    // The edge behind passes under edge 3 at its middle; it ends on a corner of the triangle in
    // front, which may give it a second record right at that end.
    const auto behind = recordsOf(f, 6);
    ASSERT_GE(behind.size(), 1u);
    EXPECT_EQ(behind[0].occludingObject, 0);
    EXPECT_EQ(behind[0].occludingEdge, kCrossedEdge);
    EXPECT_NEAR(behind[0].t, 0.5, 1e-12);
    for (std::size_t k = 1; k < behind.size(); ++k)
        EXPECT_NEAR(behind[k].t, 1.0, 1e-12);
}

TEST(Intersections, OutlinesTouchingAnEdgeAndTurningBackChangeNothing) {
    // At the crossed edge's end points, and a corner of the occluder on the edge: the records
    // over the crossed triangle's edges come in pairs that cancel.
    const Mesh touchingAtCorner =
        scenes::triangle({3500, 3000, 10}, {6000, 3500, 10}, {3500, 4000, 10});
    for (const Mesh& m : {occluder(5000, 10), occluder(2000, 10), touchingAtCorner}) {
        EngineFixture f(sceneFromMeshes({crossedTriangle(), m}));
        prepare(f);
        int records = 0, change = 0;
        for (int e = 1; e <= 3; ++e)
            for (const Intersection& r : recordsOf(f, e)) {
                ++records;
                change += r.qiChange; // every edge runs with the triangle's corners
            }
        EXPECT_EQ(records % 2, 0) << m.vertices[0][0];
        EXPECT_EQ(change, 0) << m.vertices[0][0];
    }
}

TEST(Intersections, AnOutlinePassingThroughAPointOfTheEdgeCrossesItOnce) {
    // A corner of the occluder lies exactly on the crossed edge at x = 3500; its far side
    // crosses the edge again at x = 2750.
    const Mesh through = scenes::triangle({3500, 3000, 10}, {3000, 4000, 10}, {2500, 2000, 10});
    EngineFixture f(sceneFromMeshes({crossedTriangle(), through}));
    prepare(f);
    const auto records = recordsOf(f, kCrossedEdge);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NEAR(records[0].t, 0.5, 1e-12);
    EXPECT_NEAR(records[1].t, 0.75, 1e-12);
    EXPECT_EQ(records[0].qiChange, 1); // under the occluder from x = 3500 to 2750
    EXPECT_EQ(records[1].qiChange, -1);
}

TEST(Intersections, ShallowCrossingsAreRecordedAtAnyAngle) {
    // The occluder's long edge crosses the crossed edge at its middle at a tiny angle.
    for (float delta : {0.01f, 1.0f}) {
        const Mesh slanted =
            scenes::triangle({1000, 3000 - delta, 10}, {6000, 3000 + delta, 10}, {3500, 5000, 10});
        EngineFixture f(sceneFromMeshes({crossedTriangle(), slanted}));
        prepare(f);
        EXPECT_EQ(recordsOf(f, kCrossedEdge).size(), 1u) << delta;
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
    // The occluder's corners stay off the crossed triangle's corners.
    fakejni::Scene plainScene = sceneFromMeshes({crossedTriangle(), occluder(3400, 10)});
    fakejni::Scene flippedScene = sceneFromMeshes(
        {scenes::reversed(crossedTriangle()), scenes::reversed(occluder(3400, 10))});
    flippedScene.flipNormals = true;
    EngineFixture plain(plainScene), flipped(flippedScene);
    prepare(plain);
    prepare(flipped);
    // Reversing the corners reverses edge 3 of each triangle as well.
    const auto a = recordsOf(plain, kCrossedEdge);
    int flippedEdge = 0; // the one along y = 3000
    for (int e = 1; e <= 3; ++e) {
        const auto& se = flippedScene.edges[e];
        if (flippedScene.vertices[se.point1idx][1] == 3000 &&
            flippedScene.vertices[se.point2idx][1] == 3000)
            flippedEdge = e;
    }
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

TEST(Intersections, CancellationIsSeenAfterTheFirstCrossedEdge) {
    // 2100 edges: progress is reported every third crossed edge, but the request to cancel is
    // honoured at the first one, before any progress value.
    Mesh row;
    for (int k = 0; k < 700; ++k) {
        const float x = 2000.0f + 10.0f * static_cast<float>(k);
        const int v = static_cast<int>(row.vertices.size());
        row.vertices.insert(row.vertices.end(), {{x, 2000, 0}, {x + 5, 2000, 0}, {x, 2005, 0}});
        row.triangles.push_back({v, v + 1, v + 2});
    }
    EngineFixture f(sceneFromMeshes({row}));
    ASSERT_EQ(f.engine->updateVolumeObjects(), 0);
    f.host.clearRecords();
    f.host.onProgress = [&](const fakejni::ProgressEvent&) { f.bridge->setCancelled(true); };
    EXPECT_EQ(f.engine->calculateIntersections(), -2);
    for (const std::string& entry : f.host.progressLog())
        EXPECT_EQ(entry.rfind("value:", 0), std::string::npos) << entry;
}

namespace {

// The crossings of the plain sweep: every edge that is not hidden for good against every
// contour edge of every object, ends read through the bridge, kept when the contour is not
// clearly behind.
struct Found {
    int crossed, occluding;
    double t;
    auto operator<=>(const Found&) const = default;
};

std::vector<Found> plainSweep(EngineFixture& f) {
    const fakejni::Scene& scene = f.host.scene();
    auto end = [&](int vertex) {
        float x, y, z;
        f.bridge->getVertexCoordinates(vertex, true, &x, &y, &z);
        return EdgeEnd{hlr::Vec3(x, y, z), vertex};
    };
    std::vector<Found> found;
    for (const auto& crossedObject : scene.objects)
        for (int e1 = crossedObject.lowerEdgeIdx; e1 <= crossedObject.upperEdgeIdx; ++e1) {
            if (f.edge(e1).hidden == kHiddenForGood) continue;
            const EdgeEnd p1 = end(scene.edges[e1].point1idx), p2 = end(scene.edges[e1].point2idx);
            for (const auto& occluder : scene.objects)
                for (int e2 = occluder.lowerEdgeIdx; e2 <= occluder.upperEdgeIdx; ++e2) {
                    if (e1 == e2 || f.edge(e2).lineCode != kContourLine) continue;
                    const EdgeEnd q1 = end(scene.edges[e2].point1idx);
                    const EdgeEnd q2 = end(scene.edges[e2].point2idx);
                    const auto c = crossDrawings(p1, p2, q1, q2);
                    if (!c || depthAlong(q1.p, q2.p, c->u) - depthAlong(p1.p, p2.p, c->t) <
                                  -f.engine->tolerance())
                        continue;
                    found.push_back({e1, e2, c->t});
                }
        }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

TEST(Intersections, RecordWhatThePlainSweepOverEveryEdgePairFinds) {
    // Closed solids in front of, behind and through one another, so that every contour has a
    // front face to take the side from.
    auto moved = [](Mesh m, std::array<float, 3> by) {
        for (auto& v : m.vertices)
            for (int k = 0; k < 3; ++k)
                v[k] += by[k];
        return m;
    };
    EngineFixture f(sceneFromMeshes(
        {scenes::icoSphereMesh({3000, 3000, 0}, 1200, 2),
         moved(scenes::turnedTorus(900, 300, 24, 12, 0.7f, 0.3f), {3000, 3000, 200}),
         moved(scenes::turnedTorus(900, 300, 16, 8, 0.2f, 1.1f), {3200, 3000, 1500}),
         scenes::obliqueBox({2500, 3500, -2000}, 800),
         scenes::obliqueBox({3900, 2600, 2500}, 300)}));
    prepare(f);
    std::vector<Found> recorded;
    for (int e = 1; e < static_cast<int>(f.host.scene().edges.size()); ++e)
        for (const Intersection& r : recordsOf(f, e))
            recorded.push_back({r.crossedEdge, r.occludingEdge, r.t});
    std::sort(recorded.begin(), recorded.end());
    const std::vector<Found> plain = plainSweep(f);
    EXPECT_GT(plain.size(), 100u);
    EXPECT_EQ(recorded, plain);
}
