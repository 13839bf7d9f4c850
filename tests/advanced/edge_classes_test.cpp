#include "boundary_walk.h"
#include "shape_fixture.h"
#include "vector_helpers.h"
#include "visibility_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <string>

namespace hlr::occludix {
namespace {

using fakejni::boxMesh;
using fakejni::Mesh;
using fakejni::sceneFromMeshes;

constexpr double kTolerance = 1e-5;

struct Segment {
    Vec3 a, b;
};

std::vector<Segment> segmentsOf(const PointList* points) {
    std::vector<Segment> out;
    if (!points) return out;
    for (std::size_t i = 0; i + 1 < points->size(); i += 2)
        out.push_back({(*points)[i], (*points)[i + 1]});
    return out;
}

double length2d(const Vec3& a, const Vec3& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

double distanceToSegment(const Vec3& p, const Segment& s) {
    const double lx = s.b.x - s.a.x, ly = s.b.y - s.a.y;
    const double l2 = lx * lx + ly * ly;
    double t = l2 > 0.0 ? ((p.x - s.a.x) * lx + (p.y - s.a.y) * ly) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - s.a.x - t * lx, p.y - s.a.y - t * ly);
}

double totalLength(const std::vector<Segment>& s) {
    double sum = 0.0;
    for (const Segment& x : s)
        sum += length2d(x.a, x.b);
    return sum;
}

// Every drawn segment lies on an expected one, and together they are as long as the
// expected ones: nothing hidden is drawn, nothing visible is missing, nothing is doubled.
void expectDrawnExactly(const std::vector<Segment>& drawn, const std::vector<Segment>& expected) {
    for (const Segment& d : drawn) {
        bool onSome = false;
        for (const Segment& e : expected)
            onSome |= distanceToSegment(d.a, e) < 1e-6 && distanceToSegment(d.b, e) < 1e-6;
        EXPECT_TRUE(onSome) << "(" << d.a.x << ", " << d.a.y << ") - (" << d.b.x << ", " << d.b.y
                            << ")";
    }
    EXPECT_NEAR(totalLength(drawn), totalLength(expected), 1e-6);
}

TEST(BoundaryWalk, JoinsStraightRuns) {
    const double turn = 0.1 * std::numbers::pi / 180.0;
    auto bent = [](double angle) {
        // A triangle whose base has a kink of the given angle at (1, 0).
        return std::vector<Vec3>{Vec3(0, 0, 0), Vec3(1, 0, 0),
                                 Vec3(1 + std::cos(angle), std::sin(angle), 0), Vec3(1, 1, 0)};
    };
    struct Case {
        std::string name;
        std::vector<Vec3> contour;
        std::vector<Segment> segments;
    };
    const std::vector<Case> cases = {
        {"square",
         {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 0), Vec3(0, 1, 0)},
         {{Vec3(0, 0, 0), Vec3(1, 0, 0)},
          {Vec3(1, 0, 0), Vec3(1, 1, 0)},
          {Vec3(1, 1, 0), Vec3(0, 1, 0)},
          {Vec3(0, 1, 0), Vec3(0, 0, 0)}}},
        {"c0 in the middle of a side",
         {Vec3(0.5, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 0), Vec3(0, 1, 0), Vec3(0, 0, 0)},
         {{Vec3(1, 0, 0), Vec3(1, 1, 0)},
          {Vec3(1, 1, 0), Vec3(0, 1, 0)},
          {Vec3(0, 1, 0), Vec3(0, 0, 0)},
          {Vec3(0, 0, 0), Vec3(1, 0, 0)}}},
        {"collinear corner and duplicate",
         {Vec3(0, 0, 0), Vec3(0.5, 0, 0), Vec3(0.5 + 4e-6, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0)},
         {{Vec3(0, 0, 0), Vec3(1, 0, 0)},
          {Vec3(1, 0, 0), Vec3(0, 1, 0)},
          {Vec3(0, 1, 0), Vec3(0, 0, 0)}}},
        // The step after the first side is skipped, so the next side starts 4e-6 above where
        // the first ended: the join across c0 must end where the first side did.
        {"c0 in the middle of a side, a short step after it",
         {Vec3(0.5, 0, 0), Vec3(1, 0, 0), Vec3(1, 4e-6, 0), Vec3(1, 1, 0), Vec3(0, 1, 0),
          Vec3(0, 0, 0)},
         {{Vec3(1, 4e-6, 0), Vec3(1, 1, 0)},
          {Vec3(1, 1, 0), Vec3(0, 1, 0)},
          {Vec3(0, 1, 0), Vec3(0, 0, 0)},
          {Vec3(0, 0, 0), Vec3(1, 0, 0)}}},
        {"a short step across a side",
         {Vec3(0, 0, 0), Vec3(0.5, 0, 0), Vec3(0.5, 3e-6, 0), Vec3(1, 0, 0), Vec3(0, 1, 0)},
         {{Vec3(0, 0, 0), Vec3(1, 0, 0)},
          {Vec3(1, 0, 0), Vec3(0, 1, 0)},
          {Vec3(0, 1, 0), Vec3(0, 0, 0)}}},
        {"kink of 0.1 degrees",
         bent(turn),
         {{Vec3(0, 0, 0), bent(turn)[2]},
          {bent(turn)[2], Vec3(1, 1, 0)},
          {Vec3(1, 1, 0), Vec3(0, 0, 0)}}},
        {"kink of 0.11 degrees",
         bent(1.1 * turn),
         {{Vec3(0, 0, 0), Vec3(1, 0, 0)},
          {Vec3(1, 0, 0), bent(1.1 * turn)[2]},
          {bent(1.1 * turn)[2], Vec3(1, 1, 0)},
          {Vec3(1, 1, 0), Vec3(0, 0, 0)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec3> points{Vec3(9, 9, 9), Vec3(8, 8, 8)}; // earlier contours stay
        std::vector<int> indices{7, 7};
        walkBoundaryContour(c.contour, Vec3(0, 0, 1), 0.0, 3, kTolerance, points, indices);
        ASSERT_EQ(points.size(), 2 + 2 * c.segments.size());
        EXPECT_EQ(points[0], Vec3(9, 9, 9));
        std::vector<int> expectedIndices(points.size(), 3);
        expectedIndices[0] = expectedIndices[1] = 7;
        EXPECT_EQ(indices, expectedIndices);
        for (std::size_t i = 0; i < c.segments.size(); ++i) {
            EXPECT_LT(length(points[2 + 2 * i] - c.segments[i].a), 1e-12) << i;
            EXPECT_LT(length(points[3 + 2 * i] - c.segments[i].b), 1e-12) << i;
        }
    }
}

// Small turns must not add up along a run: a fine arc keeps its shape, each segment spanning
// no more than the joining angle of it.
// The walk's turn test against the arc cosine it stands for: turns at and around the join limit,
// around the cosine of 0.99 below which it takes no arc cosine, near and full reversals, steps
// of very different lengths, and zero, tiny and huge vectors.
TEST(BoundaryWalk, TurnTestAnswersAsTheArcCosine) {
    const double limit = 1e-5 + 0.1 * std::numbers::pi / 180.0;
    std::vector<double> angles = {0.0, limit, std::acos(0.99), std::numbers::pi};
    for (double base : {limit, std::acos(0.99), 0.1, std::numbers::pi})
        for (double f : {1 - 1e-9, 1 - 1e-12, 1 + 1e-12, 1 + 1e-9, 0.5, 2.0})
            angles.push_back(base * f);
    std::mt19937 random(3);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 2000; ++i)
        angles.push_back(unit(random) * (i % 2 ? 0.2 : 4 * limit));
    int joined = 0, checked = 0;
    for (double angle : angles)
        for (double heading : {0.0, 0.7, 2.0, -2.9})
            for (double scale : {1.0, 1e-7, 3e5}) {
                const Vec3 a(std::cos(heading), std::sin(heading), 0.3);
                const Vec3 b(scale * std::cos(heading + angle), scale * std::sin(heading + angle),
                             0.3 * scale);
                for (double l : {limit, 1e-5, 0.099, 0.5}) {
                    const bool expected = std::abs(angleBetween(a, b)) <= l;
                    ASSERT_EQ(turnsAtMost(a, b, l), expected) << angle << " " << scale << " " << l;
                    joined += expected;
                    ++checked;
                }
            }
    for (const Vec3& zero : {Vec3(0, 0, 0), Vec3(1e-200, 0, 0)})
        EXPECT_EQ(turnsAtMost(zero, Vec3(1e-200, 0, 0), limit),
                  std::abs(angleBetween(zero, Vec3(1e-200, 0, 0))) <= limit);
    EXPECT_GT(joined, checked / 10);
}

TEST(BoundaryWalk, FineArcsKeepTheirShape) {
    const double radius = 0.5, span = 350.0 * std::numbers::pi / 180.0;
    const int corners = 4000;
    std::vector<Vec3> arc;
    for (int i = 0; i < corners; ++i) {
        const double a = span * i / (corners - 1);
        arc.emplace_back(radius * std::cos(a), radius * std::sin(a), 0);
    }
    std::vector<Vec3> points;
    std::vector<int> indices;
    walkBoundaryContour(arc, Vec3(0, 0, 1), 0.0, 0, kTolerance, points, indices);
    const std::vector<Segment> segments = segmentsOf(&points);
    // Steps of 0.0875 degrees: runs of two steps, and the chord closing the arc's gap.
    EXPECT_GE(segments.size(), static_cast<std::size_t>(corners / 2));
    for (const Vec3& c : arc) {
        double nearest = kNone;
        for (const Segment& s : segments)
            nearest = std::min(nearest, distanceToSegment(c, s));
        ASSERT_LT(nearest, 1e-5) << c.x << " " << c.y;
    }
    double drawn = 0.0;
    for (const Segment& s : segments)
        drawn += length2d(s.a, s.b);
    const double gap = 2 * radius * std::sin((2 * std::numbers::pi - span) / 2);
    EXPECT_NEAR(drawn, radius * span + gap, 1e-4);
}

TEST(BoundaryWalk, EdgeOnPlaneGivesDepthZero) {
    std::vector<Vec3> points;
    std::vector<int> indices;
    walkBoundaryContour({Vec3(0, 0, 5), Vec3(1, 0, 5), Vec3(0, 1, 5)}, Vec3(1, 0, 0), 0.0, 0,
                        kTolerance, points, indices);
    ASSERT_EQ(points.size(), 6u);
    for (const Vec3& p : points)
        EXPECT_EQ(p.z, 0.0);
}

TEST(SegmentsOverlap, SharesMoreThanEndPointsOnOneLine) {
    struct Case {
        std::string name;
        Vec3 a, b, p, q;
        bool overlap;
    };
    const std::vector<Case> cases = {
        {"inside", Vec3(0.2, 0, 0), Vec3(0.6, 0, 0), Vec3(0, 0, 0), Vec3(1, 0, 0), true},
        {"covers", Vec3(-1, 0, 0), Vec3(2, 0, 0), Vec3(0, 0, 0), Vec3(1, 0, 0), true},
        {"reversed partner", Vec3(0.5, 0.5, 0), Vec3(2, 2, 0), Vec3(1, 1, 0), Vec3(0, 0, 0), true},
        {"touches the start", Vec3(-1, 0, 0), Vec3(0, 0, 0), Vec3(0, 0, 0), Vec3(1, 0, 0), false},
        {"after the end", Vec3(1, 0, 0), Vec3(3, 0, 0), Vec3(0, 0, 0), Vec3(1, 0, 0), false},
        {"parallel beside", Vec3(0.2, 0.001, 0), Vec3(0.6, 0.001, 0), Vec3(0, 0, 0), Vec3(1, 0, 0),
         false},
        {"nearly vertical partner", Vec3(0, 0.2, 0), Vec3(0, 0.8, 0), Vec3(0, 0, 0),
         Vec3(1e-12, 1, 0), true},
        {"vertical, beyond", Vec3(0, 1.5, 0), Vec3(0, 2, 0), Vec3(0, 0, 0), Vec3(0, 1, 0), false},
        {"depth is ignored", Vec3(0.2, 0, 4), Vec3(0.6, 0, -3), Vec3(0, 0, 0), Vec3(1, 0, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(segmentsOverlap(c.a, c.b, c.p, c.q, kTolerance), c.overlap);
    }
}

// Rotation about x by a, then about y by b.
Matrix4 view(double a, double b) {
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    const double rowMajor[16] = {cb,  sb * sa, sb * ca, 0, 0, ca, -sa, 0,
                                 -sb, cb * sa, cb * ca, 0, 0, 0,  0,   1};
    return Matrix4(rowMajor, MatrixKind::Classify);
}

struct Drawing {
    Drawing(std::vector<Mesh> meshes, const Matrix4& second, double smoothingAngle = 30.0,
            double minLineLength = 0.0, bool penetrations = false)
        : fixture(sceneFromMeshes(std::move(meshes)), second),
          engine(fixture.bridge, fixture.shapes, nullptr, kTolerance, smoothingAngle, 0.0,
                 minLineLength, penetrations, true) {}

    std::vector<Segment> lines(int shape, EdgeKind kind) const {
        if (kind == Inner) { // kept as patch vertex ids
            const PointList points = visiblePoints(shape, kind);
            return segmentsOf(&points);
        }
        return segmentsOf(engine.edgeList(*fixture.shapes[shape], kind));
    }

    PointList visiblePoints(int shape, EdgeKind kind) const {
        PointList points;
        if (auto it = engine.visibleLines(*fixture.shapes[shape], kind))
            for (; it->hasMore(); it->advance())
                points.push_back(it->current());
        return points;
    }

    ShapeFixture fixture;
    VisibilityEngine engine;
};

// The twelve edges of a box as corner index pairs (corners numbered as in boxMesh).
const int kBoxEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                              {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

TEST(ContourMaterial, BoxInGeneralViewShowsOutlineAndFrontCorner) {
    const Mesh box = boxMesh({-0.4f, -0.3f, -0.35f}, {0.3f, 0.4f, 0.35f});
    const Matrix4 v = view(0.5, 0.7);
    std::vector<Vec3> corner;
    for (const auto& p : box.vertices)
        corner.push_back(v * Vec3(p[0], p[1], p[2]));
    int nearest = 0, farthest = 0;
    for (int i = 1; i < 8; ++i) {
        if (corner[i].z > corner[nearest].z) nearest = i;
        if (corner[i].z < corner[farthest].z) farthest = i;
    }
    std::vector<Segment> outline, frontCorner;
    for (const auto& e : kBoxEdges) {
        const Segment s{corner[e[0]], corner[e[1]]};
        if (e[0] == nearest || e[1] == nearest)
            frontCorner.push_back(s);
        else if (e[0] != farthest && e[1] != farthest)
            outline.push_back(s);
    }
    ASSERT_EQ(outline.size(), 6u);
    struct Case {
        double smoothingAngle;
        std::size_t materialEdges;
    };
    // Just below 90 degrees the faces still meet within the smoothing angle plus the tolerance.
    for (const Case& c : {Case{30.0, 3}, Case{89.0, 3}, Case{89.9997, 0}, Case{90.0, 0}}) {
        SCOPED_TRACE(c.smoothingAngle);
        const Drawing d({box}, v, c.smoothingAngle);
        expectDrawnExactly(d.lines(0, Contour), outline);
        if (c.materialEdges) {
            expectDrawnExactly(d.lines(0, Material), frontCorner);
        } else {
            EXPECT_TRUE(d.lines(0, Material).empty());
        }
        ASSERT_NE(d.engine.edgeList(*d.fixture.shapes[0], Cut), nullptr);
        EXPECT_TRUE(d.lines(0, Cut).empty());
        EXPECT_TRUE(d.lines(0, Silhouette).empty());
        for (const Segment& s : d.lines(0, Contour))
            EXPECT_EQ(s.a.z, 0.0);
    }
}

TEST(ContourMaterial, BoxBehindABoxLosesItsHiddenEdges) {
    // Seen straight along z: the front box covers the lower left quarter of the back one.
    const Mesh front = boxMesh({-0.5f, -0.5f, 0.2f}, {0.5f, 0.5f, 0.6f});
    const Mesh back = boxMesh({0, 0, -0.6f}, {1, 1, -0.2f});
    const Drawing d({front, back}, Matrix4::identity());
    auto seg = [](double x0, double y0, double x1, double y1) {
        return Segment{Vec3(x0, y0, 0), Vec3(x1, y1, 0)};
    };
    expectDrawnExactly(d.lines(0, Contour), {seg(-0.5, -0.5, 0.5, -0.5), seg(0.5, -0.5, 0.5, 0.5),
                                             seg(0.5, 0.5, -0.5, 0.5), seg(-0.5, 0.5, -0.5, -0.5)});
    // The back box's visible outline: its own sides where they show, and the border of the
    // part the front box hides, which lies on the front box's outline.
    expectDrawnExactly(d.lines(1, Contour),
                       {seg(0.5, 0, 1, 0), seg(1, 0, 1, 1), seg(1, 1, 0, 1), seg(0, 1, 0, 0.5),
                        seg(0.5, 0, 0.5, 0.5), seg(0.5, 0.5, 0, 0.5)});
    EXPECT_TRUE(d.lines(0, Material).empty());
    EXPECT_TRUE(d.lines(1, Material).empty());
}

TEST(ContourMaterial, TJunctionPartnersAndSmoothSharedEdges) {
    // One square: a large triangle on one side of the diagonal, two smaller ones on the other
    // meeting it at (0, 0), all in one plane.
    const Mesh square{
        {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, 0}},
        {{0, 1, 2}, {0, 4, 3}, {4, 2, 3}}};
    const Drawing d({square}, Matrix4::identity());
    auto seg = [](double x0, double y0, double x1, double y1) {
        return Segment{Vec3(x0, y0, 0), Vec3(x1, y1, 0)};
    };
    expectDrawnExactly(d.lines(0, Contour), {seg(-0.5, -0.5, 0.5, -0.5), seg(0.5, -0.5, 0.5, 0.5),
                                             seg(0.5, 0.5, -0.5, 0.5), seg(-0.5, 0.5, -0.5, -0.5)});
    EXPECT_TRUE(d.lines(0, Material).empty());
}

TEST(ContourMaterial, ShortLinesAreNotDrawn) {
    // A thin box seen straight on: its short sides are 0.05 long.
    const Mesh slab = boxMesh({-0.5f, -0.025f, -0.1f}, {0.5f, 0.025f, 0.1f});
    struct Case {
        double minLineLength;
        std::size_t lines;
    };
    // The long sides are exactly 1 long: a line no longer than the minimum is not drawn.
    for (const Case& c : {Case{0.0, 4}, Case{0.05 + 1e-9, 2}, Case{1.0 - 1e-9, 2}, Case{1.0, 0}}) {
        SCOPED_TRACE(c.minLineLength);
        const Drawing d({slab}, Matrix4::identity(), 30.0, c.minLineLength);
        EXPECT_EQ(d.lines(0, Contour).size(), c.lines);
    }
}

// Boundary segments carry the origin of their facet group's first polygon: the facet polygon
// a piece was cut from, never a piece.
TEST(BoundaryEdges, CarryTheOriginOfTheGroupsFirstPolygon) {
    struct Case {
        std::string name;
        std::vector<Mesh> meshes;
        bool penetrations;
    };
    const std::vector<Case> cases = {
        {"box partly behind a box",
         {boxMesh({-0.5f, -0.5f, 0.2f}, {0.5f, 0.5f, 0.6f}), boxMesh({0, 0, -0.6f}, {1, 1, -0.2f})},
         false},
        // The post's sides are split where they pierce the box: one facet, several origins.
        {"post through a box",
         {boxMesh({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}),
          boxMesh({-0.2f, -0.1f, -0.8f}, {0.3f, 0.2f, 0.8f})},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawing d(c.meshes, view(0.4, 0.3), 30.0, 0.0, c.penetrations);
        const VisibilityEngine& e = d.engine;
        // The first (smallest) polygon of each facet group, and whether a group has polygons of
        // more than one origin.
        std::map<std::pair<const ShapeEntry*, int>, int> first;
        std::map<std::pair<const ShapeEntry*, int>, std::set<int>> origins;
        for (int p : e.displayList()) {
            const auto key = std::make_pair(e.polygon(p).entry, e.polygon(p).facetIndex);
            first.try_emplace(key, p);
            first[key] = std::min(first[key], p);
            origins[key].insert(e.polygon(p).origin);
        }
        std::set<int> expected;
        bool mixed = false, cut = false;
        for (const auto& [key, p] : first) {
            expected.insert(e.polygon(p).origin);
            mixed |= origins[key].size() > 1;
            cut |= e.polygon(p).origin != p;
        }
        EXPECT_TRUE(cut); // some group's first polygon is a piece
        if (c.penetrations) {
            EXPECT_TRUE(mixed);
        }
        for (std::size_t shape = 0; shape < d.fixture.shapes.size(); ++shape) {
            const std::vector<int>* indices = e.boundaryPolygons(*d.fixture.shapes[shape]);
            ASSERT_NE(indices, nullptr);
            ASSERT_FALSE(indices->empty());
            for (int k : *indices)
                EXPECT_EQ(expected.count(k), 1u) << k;
        }
        // The boundary pass of each shape counts its groups: one per facet shown.
        std::vector<int> groups(d.fixture.shapes.size(), 0);
        for (const auto& [key, p] : first)
            ++groups[key.first->position()];
        const std::vector<std::string> progress = d.fixture.host.progressLog();
        for (std::size_t shape = 0; shape < groups.size(); ++shape) {
            const std::string message = "message:Computing boundary edges for shape " +
                                        std::to_string(shape + 1) + "/" +
                                        std::to_string(groups.size()) + " ...";
            const auto at = std::find(progress.begin(), progress.end(), message);
            ASSERT_NE(at, progress.end()) << message;
            ASSERT_NE(at + 1, progress.end());
            EXPECT_EQ(*(at + 1), "max:" + std::to_string(groups[shape])) << message;
        }
    }
}

// A needle in front of a facet cuts a slot into it: the slot's long sides lie on one line within
// the tolerance, end apart, and each finds the other as partner, from the same polygon (the
// facet's group): they stay contour.
TEST(ContourMaterial, APartnerOfTheSamePolygonLeavesAContour) {
    const Mesh facet{{{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0.5f, 0}}, {{0, 1, 2}}};
    const Mesh needle{{{-0.2f, 0, 0.1f}, {0.2f, 0, 0.1f}, {0.1999f, 5e-6f, 0.1f}}, {{0, 1, 2}}};
    const Drawing d({facet, needle}, Matrix4::identity());
    EXPECT_TRUE(d.lines(0, Material).empty());
    int slotSides = 0;
    for (const Segment& s : d.lines(0, Contour))
        slotSides += std::abs(s.a.y) < 1e-5 && std::abs(s.b.y) < 1e-5 && length2d(s.a, s.b) > 0.3;
    EXPECT_EQ(slotSides, 2);
}

// One long edge A-B of a facet, met on the other side by two shorter ones: A-M of a coplanar
// facet and M-B of one folded up by 53 degrees. The first partner in the edge map's order (the
// one through the end with the smaller point id) decides the long edge: not drawn, or material.
TEST(ContourMaterial, TheFirstPartnerInMapOrderDecides) {
    const Vec3 a(-0.5, 0, 0), b(0.5, 0, 0);
    // Corners A, C, B, M, D, E: the long edge's facet, the coplanar one, the folded one.
    const Mesh facets{{{-0.5f, 0, 0},
                       {0, -0.5f, 0},
                       {0.5f, 0, 0},
                       {0, 0, 0},
                       {-0.25f, 0.5f, 0},
                       {0.25f, 0.3f, 0.4f}},
                      {{0, 1, 2}, {0, 3, 4}, {3, 2, 5}}};
    const Drawing d({facets}, Matrix4::identity());
    const std::vector<Vec3>& points = d.engine.boundaryPoints();
    auto idOf = [&](const Vec3& p) {
        for (std::size_t i = 0; i < points.size(); ++i)
            if (length(points[i] - p) <= kTolerance) return static_cast<int>(i);
        return -1;
    };
    ASSERT_GE(idOf(a), 0);
    ASSERT_GE(idOf(b), 0);
    const bool flatFirst = idOf(a) < idOf(b);
    auto holds = [&](const std::vector<Segment>& list, const Vec3& p, const Vec3& q) {
        for (const Segment& s : list)
            if ((length2d(s.a, p) < 1e-9 && length2d(s.b, q) < 1e-9) ||
                (length2d(s.a, q) < 1e-9 && length2d(s.b, p) < 1e-9))
                return true;
        return false;
    };
    const Vec3 m(0, 0, 0);
    const std::vector<Segment> material = d.lines(0, Material), contour = d.lines(0, Contour);
    EXPECT_EQ(holds(material, a, b), !flatFirst);
    EXPECT_FALSE(holds(contour, a, b));
    // The short edges are decided by the long one: A-M smooth across it, M-B sharp.
    EXPECT_FALSE(holds(material, a, m) || holds(contour, a, m));
    EXPECT_TRUE(holds(material, m, b));
}

TEST(InnerEdges, EveryStripEdgeOnce) {
    const Mesh square{{{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}},
                      {{0, 1, 2}, {0, 2, 3}}};
    const Drawing d({square}, Matrix4::identity());
    const std::vector<Segment> inner = d.lines(0, Inner);
    ASSERT_EQ(d.engine.patchCount(), 2);
    ASSERT_EQ(inner.size(), 6u); // three per triangle; the shared diagonal comes twice
    double sum = 0.0;
    for (const Segment& s : inner)
        sum += length2d(s.a, s.b);
    EXPECT_NEAR(sum, 4.0 + 2.0 * std::sqrt(2.0), 1e-9);
}

// The inner lines, kept as ids of patch vertices, are the points the patches' strips give: for
// each patch of the shape in order, its first side, then two sides for each further corner.
// Boxes that hide parts of one another, so that cut pieces give patches, and a box hidden
// inside the others.
TEST(InnerEdges, AreThePointsOfEachShapesStrips) {
    const Drawing d({boxMesh({-0.5f, -0.5f, -0.5f}, {0.2f, 0.2f, 0.2f}),
                     boxMesh({-0.1f, -0.3f, -0.1f}, {0.5f, 0.4f, 0.5f}),
                     boxMesh({-0.45f, 0.1f, -0.2f}, {0.0f, 0.5f, 0.3f}),
                     boxMesh({-0.05f, -0.05f, -0.05f}, {0.05f, 0.05f, 0.05f})},
                    view(0.4, 0.6));
    int shapesWithLines = 0;
    for (std::size_t shape = 0; shape < d.fixture.shapes.size(); ++shape) {
        SCOPED_TRACE(shape);
        PointList expected;
        for (int i = 0; i < d.engine.patchCount(); ++i) {
            const ImagePatch& patch = d.engine.patch(i);
            if (patch.entry != d.fixture.shapes[shape].get()) continue;
            const std::vector<int>& ids = patch.vertexIds;
            auto at = [&](std::size_t k) { return d.engine.patchVertices()[ids[k]].position; };
            if (ids.size() >= 2) expected.insert(expected.end(), {at(0), at(1)});
            for (std::size_t k = 2; k < ids.size(); ++k)
                expected.insert(expected.end(), {at(k - 1), at(k), at(k), at(k - 2)});
        }
        EXPECT_EQ(d.visiblePoints(static_cast<int>(shape), Inner), expected);
        shapesWithLines += !expected.empty();
    }
    EXPECT_EQ(shapesWithLines, 3);
}

} // namespace
} // namespace hlr::occludix
