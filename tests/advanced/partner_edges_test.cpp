#include "partner_edges.h"
#include "visibility_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>

namespace hlr::occludix {
namespace {

constexpr double kTol = 1e-5;

// The first edge in map order that overlaps a-b, skipping a-b itself, by a scan of all edges.
int firstByScan(const std::vector<PartnerEdges::Edge>& edges, const std::vector<Vec3>& points,
                int i, int h) {
    for (std::size_t n = 0; n < edges.size(); ++n) {
        if (edges[n].lo == i && edges[n].hi == h) continue;
        if (segmentsOverlap(points[i], points[h], points[edges[n].lo], points[edges[n].hi], kTol))
            return static_cast<int>(n);
    }
    return -1;
}

// The lowest candidate that overlaps: candidates come in no order.
int firstByIndex(PartnerEdges& index, const std::vector<Vec3>& points, int i, int h) {
    const std::vector<int>& found = index.candidates(points[i], points[h]);
    EXPECT_EQ(std::set<int>(found.begin(), found.end()).size(), found.size()) << "named twice";
    int first = -1;
    for (int n : found) {
        const PartnerEdges::Edge& e = index.edge(n);
        if (e.lo == i && e.hi == h) continue;
        if ((first < 0 || n < first) &&
            segmentsOverlap(points[i], points[h], points[e.lo], points[e.hi], kTol))
            first = n;
    }
    return first;
}

// Points on a few lines, many of them on a line shifted by just the tolerance and by just more
// (the on-line test's limit for an edge of unit length), some long edges covering short ones,
// edges seen end-on (no extent in the drawing), and edges far shorter than the tolerance.
std::vector<Vec3> linePoints(std::mt19937& random, double scale) {
    std::uniform_int_distribution<int> step(0, 40), line(0, 5), z(0, 2);
    const double offsets[] = {0.0, kTol, -kTol, 0.999999 * kTol, 1.000001 * kTol, 0.5};
    std::vector<Vec3> points;
    for (int i = 0; i < 400; ++i) {
        const double t = step(random) / 40.0;
        const double off = offsets[line(random)];
        // A slanted line, a horizontal one and a vertical one.
        switch (i % 3) {
        case 0:
            points.emplace_back(scale * t, scale * (0.5 * t + off), z(random));
            break;
        case 1:
            points.emplace_back(scale * t, scale * off, z(random));
            break;
        default:
            points.emplace_back(scale * off, scale * t, z(random));
            break;
        }
    }
    points.emplace_back(0.25 * scale, 0.125 * scale, 0.0);
    points.emplace_back(0.25 * scale + 1e-7, 0.125 * scale + 5e-8, 0.0); // a very short edge
    return points;
}

std::vector<PartnerEdges::Edge> randomEdges(std::mt19937& random, int pointCount) {
    std::uniform_int_distribution<int> pick(0, pointCount - 1);
    std::vector<PartnerEdges::Edge> edges;
    for (int n = 0; n < 900; ++n) {
        int a = pick(random), b = pick(random);
        if (a == b) continue;
        // Mostly edges along one of the three lines.
        if (n % 4 != 0) b = (a + 3 * (1 + n % 5)) % pointCount;
        edges.push_back({std::min(a, b), std::max(a, b), n});
    }
    edges.push_back({pointCount - 2, pointCount - 1, -1});
    return edges;
}

// Every edge's first partner by the index equals the scan's; returns how many edges had one.
int partnersLikeAScan(const std::vector<PartnerEdges::Edge>& edges,
                      const std::vector<Vec3>& points) {
    PartnerEdges index(edges, points, kTol);
    int found = 0;
    for (const PartnerEdges::Edge& e : edges) {
        const int expected = firstByScan(edges, points, e.lo, e.hi);
        EXPECT_EQ(firstByIndex(index, points, e.lo, e.hi), expected) << e.lo << "-" << e.hi;
        found += expected >= 0;
    }
    return found;
}

TEST(PartnerEdges, FindsTheFirstOverlappingEdgeLikeAScan) {
    std::mt19937 random(3);
    for (double scale : {1.0, 0.01, 2000.0}) { // the last beyond the grid's range: a scan
        SCOPED_TRACE(scale);
        const std::vector<Vec3> points = linePoints(random, scale);
        const std::vector<PartnerEdges::Edge> edges =
            randomEdges(random, static_cast<int>(points.size()));
        EXPECT_GT(partnersLikeAScan(edges, points), 100);
    }
}

// Short edges, as a facet seen nearly edge-on leaves them: the on-line test bounds the doubled
// area with p and q, so an edge of length L takes partners up to the tolerance / L off its line,
// far more than its own length. Segments lie just inside and just outside that reach, along
// and across the edge, in every direction.
std::vector<Vec3> shortEdgePoints(std::mt19937& random) {
    std::uniform_real_distribution<double> angle(0.0, 6.283185307179586), where(-0.9, 0.9);
    const double lengths[] = {1.5e-5, 1e-4, 1e-3, 1e-2};
    const double reaches[] = {0.0, 0.5, 0.99, 1.01, 2.0, -0.99, -1.01};
    auto at = [](const Vec3& o, const Vec3& d, double t) {
        return Vec3(o.x + t * d.x, o.y + t * d.y, 0.0);
    };
    std::vector<Vec3> points;
    for (int n = 0; n < 40; ++n) {
        const double a = angle(random), l = lengths[n % 4];
        const Vec3 p(where(random), where(random), 0.0);
        const Vec3 d(std::cos(a), std::sin(a), 0.0), across(-d.y, d.x, 0.0);
        points.push_back(p);
        points.push_back(at(p, d, l));
        for (double r : reaches) {
            const Vec3 off = at(p, across, r * kTol / l);
            points.push_back(at(off, d, 0.3 * l)); // inside the edge's range
            points.push_back(at(off, d, 0.7 * l));
            points.push_back(at(off, d, -2.0 * l)); // across all of it
            points.push_back(at(off, d, 3.0 * l));
        }
    }
    return points;
}

TEST(PartnerEdges, ShortEdgesFindPartnersFarOffTheirLineLikeAScan) {
    std::mt19937 random(5);
    const std::vector<Vec3> points = shortEdgePoints(random);
    // Per short edge: the edge, then four points per reach: two inside its range, two beyond
    // both ends. Segments between them, and from each to the edge's ends.
    const int perEdge = 2 + 4 * 7;
    std::vector<PartnerEdges::Edge> edges;
    for (int base = 0; base + perEdge <= static_cast<int>(points.size()); base += perEdge) {
        edges.push_back({base, base + 1, base});
        for (int k = base + 2; k < base + perEdge; k += 4) {
            edges.push_back({k, k + 1, k});
            edges.push_back({k + 2, k + 3, k + 1});
            edges.push_back({k, k + 3, k + 2});
            edges.push_back({base, k + 1, k + 3});
        }
    }
    EXPECT_GT(partnersLikeAScan(edges, points), 200);
}

TEST(PartnerEdges, EmptyAndNonFiniteShapes) {
    const std::vector<Vec3> points = {{0, 0, 0}, {1, 0, 0}, {0.5, 0, 0}, {std::nan(""), 0, 0}};
    PartnerEdges none({}, points, kTol);
    EXPECT_TRUE(none.candidates(points[0], points[1]).empty());
    const std::vector<PartnerEdges::Edge> edges = {{0, 1, 0}, {2, 3, 1}, {0, 2, 2}};
    PartnerEdges withNan(edges, points, kTol);
    EXPECT_EQ(withNan.candidates(points[0], points[2]), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(firstByIndex(withNan, points, 0, 2), firstByScan(edges, points, 0, 2));
}

// One index answers query after query from one buffer: each answer is the one a new index
// gives, with nothing left over from the query before.
TEST(PartnerEdges, EachQueryGetsItsOwnCandidates) {
    std::mt19937 random(7);
    const std::vector<Vec3> points = linePoints(random, 1.0);
    const std::vector<PartnerEdges::Edge> edges =
        randomEdges(random, static_cast<int>(points.size()));
    PartnerEdges reused(edges, points, kTol);
    for (std::size_t n = 0; n < edges.size(); n += 7) {
        const Vec3 &a = points[edges[n].lo], &b = points[edges[n].hi];
        PartnerEdges fresh(edges, points, kTol);
        EXPECT_EQ(reused.candidates(a, b), fresh.candidates(a, b)) << n;
    }
}

// The edge (0, 0)-(1, 0) against partners on its line: the centres of the two polygons lie above
// or below it.
TEST(KindFromPartner, IdenticalSamePolygonSidesAndSharpness) {
    const Vec3 a(0, 0, 0), b(1, 0, 0);
    const Vec3 above(0.5, 0.3, 0), below(0.5, -0.3, 0), onLine(2, 0, 0);
    struct Case {
        std::string name;
        Vec3 p, q;
        bool samePolygon;
        Vec3 ownCentre, partnerCentre;
        bool sharp;
        int kind;
        bool identical;
    };
    const Vec3 nearA(3e-6, 4e-6, 0), nearB(1 - 6e-6, 0, 5e-6);
    const std::vector<Case> cases = {
        {"same edge within the tolerance", nearA, nearB, false, above, below, true, -2, true},
        {"same edge reversed", b, a, true, above, above, false, -2, true},
        {"same polygon, across and sharp", Vec3(0.5, 0, 0), Vec3(2, 0, 0), true, above, below, true,
         0, false},
        {"same polygon, one side", Vec3(0.5, 0, 0), Vec3(2, 0, 0), true, above, above, false, 0,
         false},
        {"across, sharp", Vec3(0.5, 0, 0), Vec3(2, 0, 0), false, above, below, true, 1, false},
        {"across, smooth", Vec3(0.5, 0, 0), Vec3(2, 0, 0), false, below, above, false, -2, false},
        {"one side, sharp", Vec3(-1, 0, 0), Vec3(0.5, 0, 0), false, above, above, true, 0, false},
        // Left of a-b (above) the side value is negative; on the line it counts with the right.
        {"centre on the line counts as right of it", Vec3(0.5, 0, 0), Vec3(2, 0, 0), false, onLine,
         above, true, 1, false},
        {"both centres on the line", Vec3(0.5, 0, 0), Vec3(2, 0, 0), false, onLine, onLine, true, 0,
         false},
        {"one end shared only", a, Vec3(0.5, 0, 0), false, above, below, false, -2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool identical = !c.identical;
        EXPECT_EQ(kindFromPartner(a, b, c.p, c.q, c.samePolygon, c.ownCentre, c.partnerCentre,
                                  c.sharp, kTol, identical),
                  c.kind);
        EXPECT_EQ(identical, c.identical);
    }
}

} // namespace
} // namespace hlr::occludix
