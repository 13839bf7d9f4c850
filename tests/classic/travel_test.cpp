/*
 * Runs the engine on small scenes held by a fake host and compares its counts of covering faces
 * and its delivered lines with values worked out by hand or by a plainer method. The first tests
 * cover the orientation predicates alone; the later ones go from counting the faces over one
 * point, through carrying that count along an edge, to whole drawings. Order matters:
 * updateVolumeObjects comes before counting, and a successful run before outputVisibleLines. Edge
 * and face records are read back through the fixture, lines from the host.
 */
#include "engine_fixture.h"
#include "exact_orientation.h"
#include "scenes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <utility>

using namespace hlr::edgewalk;
using fakejni::Line;
using fakejni::sceneFromMeshes;
using scenes::crossedTriangle;
using scenes::Mesh;

namespace {

// An expected line: matches accepts its ends in either order and within 0.01 on each coordinate,
// but code and object must be equal.
struct Segment {
    double x1, y1, x2, y2;
    int code, object;
};

bool matches(const Line& l, const Segment& s) {
    auto near = [](double a, double b) { return std::fabs(a - b) < 0.01; };
    const bool forward =
        near(l.x1, s.x1) && near(l.y1, s.y1) && near(l.x2, s.x2) && near(l.y2, s.y2);
    const bool backward =
        near(l.x1, s.x2) && near(l.y1, s.y2) && near(l.x2, s.x1) && near(l.y2, s.y1);
    return (forward || backward) && l.code == s.code && l.object == s.object;
}

std::string describe(const Line& l) {
    return "(" + std::to_string(l.x1) + "," + std::to_string(l.y1) + ")-(" + std::to_string(l.x2) +
           "," + std::to_string(l.y2) + ") code " + std::to_string(l.code) + " object " +
           std::to_string(l.object);
}

// Every expected segment is delivered exactly once and nothing else is.
void expectDrawing(const std::vector<Line>& lines, const std::vector<Segment>& expected) {
    // Each delivered line can satisfy one expected segment only, so a line delivered twice leaves
    // its second copy unused and is reported at the end.
    std::vector<bool> used(lines.size(), false);
    for (const Segment& s : expected) {
        int found = 0;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (!used[i] && matches(lines[i], s)) {
                used[i] = true;
                ++found;
                break;
            }
        EXPECT_EQ(found, 1) << "missing (" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2
                            << ") code " << s.code << " object " << s.object;
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(used[i]) << "unexpected " << describe(lines[i]);
}

int runAndDeliver(EngineFixture& f) {
    const int status = f.engine->run();
    if (status == 0) {
        hlr::LogFile writer("unused.plt", false);
        EXPECT_EQ(f.engine->outputVisibleLines(writer), 0);
    }
    return status;
}

} // namespace

TEST(PointCount, ExactOrientationSeesTheSmallestTurn) {
    // Far from the origin a rounded determinant loses these turns; the exact one does not.
    const Vec2 a{1e4, 1e4}, b{1e4 + 1, 1e4 + 1};
    // One step of nextafter at 10000.5 is under 2e-12, yet it must decide the side: above the line
    // through a and b is a left turn, 1, and below it is -1. The last point lies on the line but
    // outside the segment.
    const struct {
        Vec2 c;
        int side;
    } cases[] = {{{1e4 + 0.5, 1e4 + 0.5}, 0},
                 {{1e4 + 0.5, std::nextafter(1e4 + 0.5, 1e5)}, 1},
                 {{1e4 + 0.5, std::nextafter(1e4 + 0.5, 0.0)}, -1},
                 {{-3, -3}, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(exactOrientation(a, b, c.c), c.side) << c.c.y;
        EXPECT_EQ(exactOrientation(b, a, c.c), -c.side) << c.c.y;
        EXPECT_EQ(exactOrientation(c.c, a, b), c.side) << c.c.y;
    }
}

TEST(PointCount, PerturbedOrientationBreaksEveryTieOneWay) {
    // Points on one line, and two at the same place: never 0, antisymmetric, and the same
    // answer whichever way round the three are given.
    const Vertex2 a{{0, 0}, 3}, b{{2, 0}, 7}, c{{1, 0}, 5}, d{{1, 0}, 9}, e{{0, 1}, 1};
    // c and d share a place but not an index, so only the index can break their tie.
    const Vertex2* points[] = {&a, &b, &c, &d, &e};
    for (const Vertex2* p : points)
        for (const Vertex2* q : points)
            for (const Vertex2* r : points) {
                if (p == q || q == r || p == r) continue;
                const int s = perturbedOrientation(*p, *q, *r);
                EXPECT_NE(s, 0);
                EXPECT_EQ(perturbedOrientation(*q, *p, *r), -s);
                EXPECT_EQ(perturbedOrientation(*q, *r, *p), s);
            }
    EXPECT_EQ(perturbedOrientation(a, b, e), 1); // no tie: the exact answer
    EXPECT_EQ(perturbedOrientation(a, a, b), 0);
}

// The plain perturbed orientation: the vertices sorted by index, the exact sign, the
// perturbation's terms for a tie.
int plainPerturbed(const Vertex2& a, const Vertex2& b, const Vertex2& c) {
    // Sorting by index makes the tie-breaking depend on the vertices and not on the order they
    // came in. Each swap flips the sign of a turn, so odd remembers whether to negate the result.
    std::array<const Vertex2*, 3> v = {&a, &b, &c};
    bool odd = false;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2 - i; ++j)
            if (v[j]->index > v[j + 1]->index) {
                std::swap(v[j], v[j + 1]);
                odd = !odd;
            }
    if (v[0]->index == v[1]->index || v[1]->index == v[2]->index) return 0;
    auto signOf = [](double x) { return (x > 0) - (x < 0); };
    int s = exactOrientation(v[0]->p, v[1]->p, v[2]->p);
    if (s == 0) {
        const Vec2 &i = v[0]->p, &j = v[1]->p, &k = v[2]->p;
        // The first term that is not zero decides. For (0, 0), (2, 0), (1, 0) with indices 3, 7,
        // 5, one swap gives i = (0, 0), j = (1, 0), k = (2, 0): the y term is 0, k.x - j.x is 1,
        // so s = 1 and the odd swap makes the result -1.
        s = signOf(j.y - k.y);
        if (s == 0) s = signOf(k.x - j.x);
        if (s == 0) s = signOf(k.y - i.y);
        // Reached when j and k share a place and i has the same y; a fixed sign keeps the result
        // from being 0 for different indices.
        if (s == 0) s = -1;
    }
    return odd ? -s : s;
}

TEST(PointCount, PerturbedOrientationIsThePlainOneOnNearlyDegenerateTriples) {
    // Float positions on or a few units of the last place off lines through points near and
    // far from the origin, points at the same place, repeated indices: where the rounded
    // determinant is unsure and where it is only just sure.
    std::mt19937 rng(31);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    auto nudge = [&](float v) {
        for (int n = static_cast<int>(rng() % 7) - 3; n != 0; n += n > 0 ? -1 : 1)
            v = std::nextafter(v, n > 0 ? INFINITY : -INFINITY);
        return v;
    };
    int ties = 0;
    for (int round = 0; round < 200000; ++round) {
        // Sizes run from 1e-4 to 1e7. About half of the rounds also shift the line by up to a
        // thousand times the size, which leaves fewer bits for the differences between the points.
        const double size = std::pow(10.0, static_cast<int>(rng() % 12) - 4);
        const double offset = rng() % 2 ? 0.0 : size * 1e3 * unit(rng);
        const Vec2 from{offset + size * unit(rng), offset + size * unit(rng)};
        const Vec2 along{size * unit(rng), size * unit(rng)};
        Vertex2 v[3];
        for (Vertex2& p : v) {
            const double t = rng() % 4 == 0 ? 0.0 : unit(rng);
            const float x = static_cast<float>(from.x + t * along.x);
            const float y = static_cast<float>(from.y + t * along.y);
            // With six indices for three points, about four triples in nine repeat one and must
            // give 0.
            p = {{nudge(x), nudge(y)}, static_cast<int>(rng() % 6)};
        }
        ties += exactOrientation(v[0].p, v[1].p, v[2].p) == 0;
        ASSERT_EQ(perturbedOrientation(v[0], v[1], v[2]), plainPerturbed(v[0], v[1], v[2]))
            << round;
    }
    // Makes sure the inputs really hold many exact ties, without which the perturbation would go
    // untested.
    EXPECT_GT(ties, 500);
}

TEST(PointCount, CountsFrontFacesAtLeastAHairInFront) {
    // A hair is a millionth of the largest drawing coordinate (4500 here). Two overlapping front
    // faces of different objects above (3000, 3000, 0), one back face, one seen edge-on.
    struct Case {
        float z1, z2;
        int count;
    } cases[] = {{10, 20, 2}, {0.004f, 20, 1}, {0.01f, 20, 2}, {-10, 20, 1}, {-10, -20, 0}};
    // The hair here is 4500 / 1000000 = 0.0045, so a face at 0.004 does not count and one at 0.01
    // does. The back face at 50 and the edge-on one are in every scene and never add to the count.
    for (const Case& c : cases) {
        EngineFixture f(sceneFromMeshes(
            {scenes::triangle({2000, 2000, c.z1}, {4000, 2000, c.z1}, {3000, 4000, c.z1}),
             scenes::triangle({2500, 2500, c.z2}, {4500, 2500, c.z2}, {3000, 4500, c.z2}),
             scenes::reversed(
                 scenes::triangle({2000, 2000, 50}, {4000, 2000, 50}, {3000, 4000, 50})),
             scenes::triangle({2000, 2000, 40}, {4000, 2000, 40}, {4000, 2000, 60})}));
        ASSERT_EQ(f.engine->updateVolumeObjects(), 0);
        EXPECT_EQ(f.engine->countCoveringFaces({3000, 3000, 0, 1}), c.count) << c.z1 << " " << c.z2;
        EXPECT_EQ(f.engine->countCoveringFaces({6000, 6000, 0, 1}), 0);
    }
}

TEST(PointCount, TheFaceThroughThePointDoesNotCount) {
    EngineFixture f(sceneFromMeshes({crossedTriangle()}));
    ASSERT_EQ(f.engine->updateVolumeObjects(), 0);
    // The point lies within the triangle's outline, so the 0 has to come from the depth: a face in
    // the point's own plane is not in front of it.
    EXPECT_EQ(f.engine->countCoveringFaces({3500, 2800, 0, 1}), 0);
}

TEST(WalkEdge, CarriesTheCountThroughTheCrossingsInEitherDirection) {
    EdgeInfo info;
    info.intersections = std::make_unique<IntersectionList>();
    for (auto [t, change] : {std::pair{0.2, +1}, {0.6, -1}, {0.8, +1}}) {
        Intersection r;
        r.t = t;
        r.qiChange = static_cast<std::int16_t>(change);
        info.intersections->insertSorted(r);
    }
    EngineFixture f(sceneFromMeshes({crossedTriangle()}));
    int q = 0;
    // From 0 the changes +1, -1, +1 give 1, 0, 1 after the crossings, and q comes back as the
    // count at the far end.
    f.engine->walkEdge(info, +1, q, true);
    EXPECT_EQ(q, 1);
    EXPECT_EQ(info.qiStart, 0);
    EXPECT_EQ(info.qiEnd, 1);
    std::vector<int> after;
    for (const Intersection& r : *info.intersections)
        after.push_back(r.qiAfter);
    EXPECT_EQ(after, (std::vector<int>{1, 0, 1}));

    q = 1; // backwards from point2: the same counts between the crossings
    // Going backwards undoes each change: from 1 at point2 the count becomes 0, 1 and 0 past t =
    // 0.8, 0.6 and 0.2. qiAfter still means the side of larger t, so the stored values stay the
    // same.
    f.engine->walkEdge(info, -1, q, true);
    EXPECT_EQ(q, 0);
    EXPECT_EQ(info.qiStart, 0);
    EXPECT_EQ(info.qiEnd, 1);
    after.clear();
    for (const Intersection& r : *info.intersections)
        after.push_back(r.qiAfter);
    EXPECT_EQ(after, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(info.lineCode, kOrdinaryLine);

    q = 0; // a count that cannot be right goes negative
    // Undoing the +1 at t = 0.8 from a count of 0 gives -1 at once. The last argument is false, so
    // the walk marks the edge but leaves the stored counts alone; storing would have put -1 into
    // qiStart.
    f.engine->walkEdge(info, -1, q, false);
    EXPECT_EQ(info.lineCode, kNegativeCountLine);
    EXPECT_EQ(info.negative, 1);
    EXPECT_EQ(info.qiStart, 0); // not stored
}

TEST(VisibleLines, LoneTriangleIsDeliveredWhole) {
    EngineFixture f(sceneFromMeshes({crossedTriangle()}));
    ASSERT_EQ(runAndDeliver(f), 0);
    expectDrawing(f.host.lines(), {{2000, 3000, 3500, 2000, 2, 0},
                                   {3500, 2000, 5000, 3000, 2, 0},
                                   {5000, 3000, 2000, 3000, 2, 0}});
}

TEST(VisibleLines, EdgeBehindAStripLosesItsMiddle) {
    // A front-facing strip at depth 100 covers 3000 <= x <= 4000 of the triangle's top edge.
    EngineFixture f(
        sceneFromMeshes({crossedTriangle(), scenes::quad({3000, 2500, 100}, {4000, 2500, 100},
                                                         {4000, 3500, 100}, {3000, 3500, 100})}));
    ASSERT_EQ(runAndDeliver(f), 0);
    // Edge 3 runs from (5000, 3000) to (2000, 3000): its count goes from 0 to 1 under the strip
    // and back to 0, so both ends are visible.
    const EdgeInfo& top = f.edge(3);
    EXPECT_EQ(top.qiStart, 0);
    EXPECT_EQ(top.qiEnd, 0);
    // The sloped edges stay below the strip.
    expectDrawing(f.host.lines(), {{5000, 3000, 4000, 3000, 2, 0},
                                   {3000, 3000, 2000, 3000, 2, 0},
                                   {2000, 3000, 3500, 2000, 2, 0},
                                   {3500, 2000, 5000, 3000, 2, 0},
                                   // The strip whole: its border and its diagonal.
                                   {3000, 2500, 4000, 2500, 2, 1},
                                   {4000, 2500, 4000, 3500, 2, 1},
                                   {4000, 3500, 3000, 3500, 2, 1},
                                   {3000, 3500, 3000, 2500, 2, 1},
                                   {3000, 2500, 4000, 3500, 8, 1}});
}

TEST(VisibleLines, BoxHidingPartOfABoxBehindIt) {
    // Seen straight on, a box shows its front square; the sides are edge-on.
    EngineFixture f(sceneFromMeshes({fakejni::boxMesh({2000, 2000, 100}, {3000, 3000, 200}),
                                     fakejni::boxMesh({2400, 2600, 0}, {3400, 3600, 50})}));
    ASSERT_EQ(runAndDeliver(f), 0);
    // The front square hides the rear one as far as x = 3000 and y = 3000: the side at y = 2600
    // appears from x = 3000 on, the side at x = 2400 from y = 3000 on, and the diagonal comes out
    // at (2800, 3000).
    expectDrawing(f.host.lines(), {{2000, 2000, 3000, 2000, 2, 0},
                                   {3000, 2000, 3000, 3000, 2, 0},
                                   {3000, 3000, 2000, 3000, 2, 0},
                                   {2000, 3000, 2000, 2000, 2, 0},
                                   {2000, 2000, 3000, 3000, 8, 0},
                                   {2400, 3600, 3400, 3600, 2, 1},
                                   {3400, 2600, 3400, 3600, 2, 1},
                                   {3000, 2600, 3400, 2600, 2, 1},
                                   {2400, 3000, 2400, 3600, 2, 1},
                                   {2800, 3000, 3400, 3600, 8, 1}});
}

TEST(VisibleLines, NegativeCountIsDeliveredWithItsOwnCode) {
    EngineFixture f(
        sceneFromMeshes({crossedTriangle(),
                         scenes::triangle({3800, 1500, 10}, {6000, 3000, 10}, {3800, 4500, 10})}));
    // The walk with the wrong count has to come between the run and the delivery, which reads what
    // that walk stored, so runAndDeliver does not fit here.
    ASSERT_EQ(f.engine->run(), 0);
    // Walk the top edge again from a count of 0 where it really starts under the occluder.
    EdgeInfo& top = f.edge(3);
    ASSERT_EQ(top.qiStart, 1);
    int q = 0;
    // The true count is 1 from x = 5000 until the occluder ends at 3800, where the crossing takes
    // 1 away. Starting from 0 therefore ends at -1, and the edge gets the code for negative
    // counts.
    f.engine->walkEdge(top, 3, q, true);
    EXPECT_EQ(q, -1);
    hlr::LogFile writer("unused.plt", false);
    ASSERT_EQ(f.engine->outputVisibleLines(writer), 0);
    int tens = 0;
    for (const Line& l : f.host.lines())
        if (l.code == 10) {
            ++tens;
            EXPECT_TRUE(matches(l, {5000, 3000, 3800, 3000, 10, 0})) << describe(l);
        }
    EXPECT_EQ(tens, 1);
}

TEST(Travelling, CyclicOrOverlongChainsEnd) {
    fakejni::Scene scene = sceneFromMeshes({scenes::obliqueBox({3000, 3000, 0}, 1000)});
    scene.triangles.back().next = 0; // the chain comes back to its start
    // A declared 12 ends the walk just as the cycle closes; with 40 the chain would lead through
    // the same triangles again, and the drawing must stay the same.
    for (int declared : {12, 40}) {
        scene.objects[0].numTriangles = declared;
        EngineFixture f(scene);
        ASSERT_EQ(runAndDeliver(f), 0) << declared;
        // Six contours, three ordinary edges, three diagonals of the visible sides.
        EXPECT_EQ(f.host.lines().size(), 12u) << declared;
    }
}

TEST(Travelling, CornerCorrectionsAreZeroWhereNoOtherContourStarts) {
    EngineFixture f(sceneFromMeshes({scenes::obliqueBox({3000, 3000, 0}, 1000)}));
    ASSERT_EQ(f.engine->run(), 0);
    for (int t = 0; t < 12; ++t)
        for (std::int16_t c : f.face(t).cornerCorrections)
            EXPECT_EQ(c, 0) << t;
}

TEST(Travelling, ConvexSolidShowsEveryFrontEdgeWhole) {
    EngineFixture f(sceneFromMeshes({scenes::obliqueBox({3000, 3000, 0}, 1000, 1.0f, 2.2f)}));
    ASSERT_EQ(runAndDeliver(f), 0);
    std::vector<Segment> expected;
    const fakejni::Scene& s = f.host.scene();
    for (int e = 1; e < static_cast<int>(s.edges.size()); ++e) {
        const EdgeInfo& info = f.edge(e);
        // On a convex solid no edge is crossed, and such an edge has no list at all instead of an
        // empty one.
        EXPECT_TRUE(info.intersections == nullptr) << e;
        if (info.hidden) continue;
        const auto &a = s.vertices[s.edges[e].point1idx], &b = s.vertices[s.edges[e].point2idx];
        expected.push_back({a[0], a[1], b[0], b[1], info.lineCode, 0});
    }
    // A check that does not rest on the hidden flags: three visible sides give nine edges and
    // three diagonals.
    EXPECT_EQ(expected.size(), 12u);
    expectDrawing(f.host.lines(), expected);
}

TEST(Travelling, TorusCountsCloseAroundEveryFaceWithCornerCorrections) {
    EngineFixture f(sceneFromMeshes({scenes::turnedTorus(2.0f, 0.7f, 32, 16, 1.1f, 0.9f)}));
    ASSERT_EQ(runAndDeliver(f), 0);
    const fakejni::Scene& s = f.host.scene();
    int records = 0;
    for (int e = 1; e < static_cast<int>(s.edges.size()); ++e) {
        const EdgeInfo& info = f.edge(e);
        EXPECT_NE(f.engine->vertexEdges().walkState(e), WalkState::Inconsistent) << e;
        EXPECT_EQ(info.negative, 0) << e;
        if (!info.hidden) {
            EXPECT_GE(info.qiStart, 0) << e;
        }
        if (info.intersections) records += static_cast<int>(info.intersections->size());
    }
    EXPECT_GT(records, 0); // the near ring hides part of the far one
    int corrections = 0;
    for (int t = 0; t < static_cast<int>(s.triangles.size()); ++t)
        for (std::int16_t c : f.face(t).cornerCorrections)
            corrections += c != 0;
    // If all corrections were 0, the checks above would pass without having exercised them.
    EXPECT_GT(corrections, 0);
}
