#include "polygon_clipper.h"

#include "clearly_apart.h"
#include "clip_outlines.h"
#include "clipper_grid.h"
#include "point_in_polygon.h"
#include "vector_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace hlr::occludix {
namespace {

ClipContour rect(double x0, double y0, double x1, double y1, bool hole) {
    // Counter-clockwise whatever the flag: the flag alone must decide what is a hole.
    return {hole, {Vec3(x0, y0, 7), Vec3(x1, y0, 7), Vec3(x1, y1, 7), Vec3(x0, y1, 7)}};
}

double signedArea(const std::vector<Vec3>& v) {
    double s = 0.0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Vec3& a = v[i];
        const Vec3& b = v[(i + 1) % v.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return 0.5 * s;
}

// Area described by the hole flags: outer contours count, holes subtract.
double area(const ClipPolygon& p) {
    double a = 0.0;
    for (const ClipContour& c : p.contours)
        a += c.hole ? -std::abs(signedArea(c.vertices)) : std::abs(signedArea(c.vertices));
    return a;
}

// Square 0..4 with the hole 1..2; square 2..6 x 0..4 with the hole 3..5 x 1..3.
const ClipPolygon kA{{rect(0, 0, 4, 4, false), rect(1, 1, 2, 2, true)}};
const ClipPolygon kB{{rect(2, 0, 6, 4, false)}};
const ClipPolygon kC{{rect(2, 0, 6, 4, false), rect(3, 1, 5, 3, true)}};

TEST(PolygonClipper, BooleanOperationsOfSquaresWithHoles) {
    struct Case {
        std::string name;
        ClipPolygon result;
        double area;
    };
    const std::vector<Case> cases = {
        {"A union B", clipUnion(kA, kB), 24.0 - 1.0},
        {"A minus B", clipDifference(kA, kB), 8.0 - 1.0},
        {"B minus A", clipDifference(kB, kA), 8.0},
        {"A intersect B", clipIntersection(kA, kB), 8.0},
        {"A intersect C", clipIntersection(kA, kC), 8.0 - 2.0},
        {"A union C", clipUnion(kA, kC), 24.0 - 1.0 - 2.0},
        {"C minus A", clipDifference(kC, kA), 8.0 - 2.0},
        {"empty union A", clipUnion(ClipPolygon{}, kA), 15.0},
        {"A minus A", clipDifference(kA, kA), 0.0},
        {"A intersect empty", clipIntersection(kA, ClipPolygon{}), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(area(c.result), c.area, 1e-12);
        if (c.area == 0.0) {
            EXPECT_TRUE(c.result.empty());
        }
        for (const ClipContour& contour : c.result.contours) {
            // Outer contours come back counter-clockwise, holes clockwise; z is never derived.
            EXPECT_EQ(signedArea(contour.vertices) > 0.0, !contour.hole);
            for (const Vec3& v : contour.vertices)
                EXPECT_EQ(v.z, 0.0);
        }
    }
}

TEST(PolygonClipper, HoleFlagsComeFromTheNesting) {
    const ClipPolygon u = clipUnion(ClipPolygon{}, kA);
    ASSERT_EQ(u.contours.size(), 2u);
    EXPECT_FALSE(u.contours[0].hole);
    EXPECT_TRUE(u.contours[1].hole);
}

TEST(PolygonClipper, KeepsBetterThanNanoResolution) {
    const double x = 0.123456789012, y = -0.987654321098;
    const ClipPolygon tiny{{{false, {Vec3(x, y, 0), Vec3(x + 1e-6, y, 0), Vec3(x, y + 1e-6, 0)}}}};
    const ClipPolygon r = clipUnion(ClipPolygon{}, tiny);
    ASSERT_EQ(r.contours.size(), 1u);
    for (const Vec3& v : r.contours[0].vertices) {
        const bool nearCorner = (std::abs(v.x - x) < 1e-9 || std::abs(v.x - x - 1e-6) < 1e-9) &&
                                (std::abs(v.y - y) < 1e-9 || std::abs(v.y - y - 1e-6) < 1e-9);
        EXPECT_TRUE(nearCorner) << v.x << " " << v.y;
    }
}

TEST(PolygonClipper, UnrepresentableInputGivesEmptyResults) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ClipPolygon huge{{rect(0, 0, 1e10, 1, false)}};
    const ClipPolygon broken{{{false, {Vec3(0, 0, 0), Vec3(1, nan, 0), Vec3(0, 1, 0)}}}};
    EXPECT_TRUE(clipUnion(kA, huge).empty());
    EXPECT_TRUE(clipIntersection(broken, kA).empty());
    EXPECT_TRUE(toTriangleStrips(broken).empty());
}

constexpr double kGridSteps = 1073741824.0; // of the clipper's grid, per unit

// Grid values round as std::llround does: halves away from zero, on both sides of every power of
// two up to the largest coordinate the grid takes.
TEST(PolygonClipper, GridValuesRoundAsTheLibraryDoes) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  -0.5,
                                  1.5,
                                  -1.5,
                                  2.5,
                                  -2.5,
                                  0.49999999999999994,
                                  -0.49999999999999994,
                                  4.0e9 * kGridSteps,
                                  -4.0e9 * kGridSteps};
    for (double p = 1.0; p < 4.3e18; p *= 2.0)
        for (const double v : {p, p + 0.5, p - 0.5, std::nextafter(p, 0.0), std::nextafter(p, 1e19),
                               p + 0.25, p * 1.5 + 0.5})
            for (const double sign : {1.0, -1.0})
                values.push_back(sign * v);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int n = 0; n < 100000; ++n)
        values.push_back(unit(random) * std::pow(2.0, n % 62));
    for (const double v : values)
        ASSERT_EQ(roundToGrid(v), std::llround(v)) << v;
}

// The split must report and give exactly what the two operations give alone; counts the outcome
// in cases[outside][inside]. One splitter serves every split, as in a subdivision.
::testing::AssertionResult splitsAsSeparateOperations(const ClipPolygon& subject,
                                                      const ClipPolygon& clip, int cases[2][2]) {
    static ClipSplitter splitter;
    const ClipSplit split = splitter.split(subject, ClipOutline(clip));
    const ClipPolygon difference = clipDifference(subject, clip);
    const ClipPolygon intersection = clipIntersection(subject, clip);
    cases[split.outside][split.inside]++;
    if (split.outside != !difference.empty() || split.inside != !intersection.empty())
        return ::testing::AssertionFailure()
               << "outside " << split.outside << ", inside " << split.inside;
    const bool both = split.outside && split.inside;
    if (!sameOutline(split.difference, both ? difference : ClipPolygon{}) ||
        !sameOutline(split.intersection, both ? intersection : ClipPolygon{}))
        return ::testing::AssertionFailure() << "other pieces";
    return ::testing::AssertionSuccess();
}

// Random triangles against a square with a hole, touching ones and unrepresentable ones among
// them.
TEST(PolygonClipper, SplitAgreesWithTheSeparateOperations) {
    std::mt19937 random(13);
    std::uniform_int_distribution<int> coordinate(-2, 10);
    int cases[2][2] = {};
    for (int n = 0; n < 300; ++n) {
        ClipPolygon t{{{false, {}}}};
        for (int k = 0; k < 3; ++k)
            t.contours[0].vertices.emplace_back(coordinate(random) / 2.0, coordinate(random) / 2.0,
                                                0.0);
        if (n == 0) t.contours[0].vertices[0].x = std::numeric_limits<double>::infinity();
        for (const ClipPolygon* clip : {&kA, &kC})
            EXPECT_TRUE(splitsAsSeparateOperations(t, *clip, cases)) << n;
    }
    // Each outcome occurred: q outside, inside, cut in two, and without area.
    for (const auto& row : cases)
        for (int count : row)
            EXPECT_GT(count, 0);
}

// Triangle pairs as a subdivision meets them: neighbours sharing an edge or a corner, triangles
// touching along part of an edge, overlapping and disjoint ones, slivers, lone holes, and grids
// near the largest representable coordinate.
TEST(PolygonClipper, TrianglePairsSplitAsTheSeparateOperations) {
    std::mt19937 random(29);
    std::uniform_int_distribution<int> coordinate(0, 4);
    std::uniform_int_distribution<int> nudge(-3, 3);
    int cases[2][2] = {};
    for (const double scale : {1e-8, 1e-6, 0.25, 1.0, 1e9}) {
        for (int n = 0; n < 4000; ++n) {
            auto point = [&] {
                return Vec3(coordinate(random) * scale, coordinate(random) * scale, 0.0);
            };
            ClipPolygon a{{{n % 7 == 0, {point(), point(), point()}}}};
            ClipPolygon b{{{n % 5 == 0, {point(), point(), point()}}}};
            // Every other pair shares the edge a0-a1, from either side.
            if (n % 2 == 0) {
                b.contours[0].vertices[0] = a.contours[0].vertices[n % 4 == 0 ? 1 : 0];
                b.contours[0].vertices[1] = a.contours[0].vertices[n % 4 == 0 ? 0 : 1];
            }
            // Some corners a few steps of the clipper's grid off: near-touches and slivers.
            if (n % 3 == 0) b.contours[0].vertices[2].x += nudge(random) / kGridSteps;
            if (n % 3 == 1) a.contours[0].vertices[2].y += nudge(random) / kGridSteps;
            ASSERT_TRUE(splitsAsSeparateOperations(a, b, cases)) << scale << " " << n;
        }
    }
    for (const auto& row : cases)
        for (int count : row)
            EXPECT_GT(count, 0);
}

// Small triangles inside large ones, as facets behind a large front facet, at every scale: corners
// a few grid steps inside a side of the clip, on it or across it, subjects only a few steps wide,
// and clip corners level with a subject corner, where the clipper's scan lines meet.
TEST(PolygonClipper, NestedTrianglesSplitAsTheSeparateOperations) {
    std::mt19937 random(43);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> nudge(-4, 4);
    int cases[2][2] = {};
    int inside = 0; // splits the inside test decided alone
    for (const double scale : {1e-8, 1e-6, 0.01, 1.0, 1e9}) {
        for (int n = 0; n < 3000; ++n) {
            ClipPolygon clip{{{false, {}}}};
            std::vector<Vec3>& c = clip.contours[0].vertices;
            for (int k = 0; k < 3; ++k)
                c.emplace_back(scale * unit(random), scale * unit(random), 0.0);
            auto within = [&] {
                double w[3] = {unit(random), unit(random), unit(random)};
                const double sum = w[0] + w[1] + w[2];
                return (c[0] * w[0] + c[1] * w[1] + c[2] * w[2]) * (1.0 / sum);
            };
            ClipPolygon subject{{{false, {within(), within(), within()}}}};
            std::vector<Vec3>& s = subject.contours[0].vertices;
            if (n % 4 == 0) { // a corner a few steps from a side, on either side of it
                const Vec3 &a = c[n % 3], &b = c[(n + 1) % 3];
                const double t = unit(random), length = std::hypot(b.x - a.x, b.y - a.y);
                const double off = nudge(random) / kGridSteps / length;
                s[0] = a + (b - a) * t + Vec3(a.y - b.y, b.x - a.x, 0.0) * off;
            }
            if (n % 5 == 0) // a subject a few steps wide
                for (Vec3& v : s)
                    v = s[0] + Vec3(nudge(random), nudge(random), 0.0) * (1.0 / kGridSteps);
            if (n % 3 == 0) c[n % 3].y = s[n % 2].y + nudge(random) / kGridSteps;
            ClipperLib::Paths sp, cp;
            if (toGridPaths(subject, sp) && toGridPaths(clip, cp) && clearTriangle(sp) &&
                clearTriangle(cp) && clearlyInside(sp[0], cp[0]))
                ++inside;
            ASSERT_TRUE(splitsAsSeparateOperations(subject, clip, cases)) << scale << " " << n;
        }
    }
    EXPECT_GT(inside, 3000);
    EXPECT_GT(cases[0][1], inside); // also insides that the clipper had to find
    EXPECT_GT(cases[1][1], 0);
    EXPECT_GT(cases[1][0], 0);
}

// Carved polygons, as a large facet becomes after many cuts (holes, notches, many corners),
// against triangles far off, nearby, inside a hole, covering the polygon and crossing it.
TEST(PolygonClipper, CarvedPolygonsSplitAsTheSeparateOperations) {
    std::mt19937 random(31);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> nudge(-3, 3);
    auto triangle = [&](double x, double y, double size) {
        return randomTriangle(random, x, y, size);
    };
    int cases[2][2] = {};
    for (int n = 0; n < 300; ++n) {
        ClipPolygon carved{{rect(0, 0, 1, 1, false)}};
        for (int cut = 0; cut < 12; ++cut)
            carved = clipDifference(carved, triangle(unit(random), unit(random), 0.3));
        for (int k = 0; k < 20; ++k) {
            ClipPolygon t = k == 0 ? triangle(-2.0, -2.0, 8.0) // mostly covering it all
                                   : triangle(3.0 * unit(random) - 1.0, 3.0 * unit(random) - 1.0,
                                              k % 2 ? 0.05 : 0.4);
            if (k % 5 == 0) t.contours[0].vertices[0].x += nudge(random) / kGridSteps;
            ASSERT_TRUE(splitsAsSeparateOperations(carved, t, cases)) << n << " " << k;
        }
    }
    EXPECT_GT(cases[1][0], 0);
    EXPECT_GT(cases[0][1], 0);
    EXPECT_GT(cases[1][1], 0);
}

// Pieces beyond a side line of a clear triangle, as a subdivision meets them next to a facet:
// several contours (holes, crossing ones, one reaching into the clip), slivers a grid step thin,
// repeated and collinear corners, at gaps from across the line through touching it to far beyond
// it, at scales within and beyond the clear range. A piece far beyond the line is split by the
// difference alone; every split must give what the two separate operations give.
TEST(PolygonClipper, PiecesBeyondASideOfTheClipSplitAsTheSeparateOperations) {
    std::mt19937 random(83);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> count(3, 7);
    // Gaps from the side line, in grid steps: across it, on it, near it and clear of it.
    const double gaps[] = {-3.0, -1.0, 0.0, 0.0, 0.25, 0.5, 1.0, 2.0, 3.0, 4.0, 5.0, 8.0, 1e3, 1e6};
    int cases[2][2] = {};
    int far = 0; // subjects built at least five steps beyond the line, on the grid
    for (const double scale : {1e-6, 1.0, 2e3}) {
        for (int n = 0; n < 3000; ++n) {
            const ClipPolygon clip = randomTriangle(random, 0.0, 0.0, scale);
            const std::vector<Vec3>& c = clip.contours[0].vertices;
            const int k = n % 3;
            const Vec3 &p = c[k], &q = c[(k + 1) % 3], &o = c[(k + 2) % 3];
            const Vec3 along = q - p;
            Vec3 normal(along.y, -along.x, 0.0); // away from the opposite corner
            if (normal.x * (o.x - p.x) + normal.y * (o.y - p.y) > 0.0) normal = normal * -1.0;
            normal = normal * (1.0 / std::hypot(normal.x, normal.y));
            const double gap = gaps[static_cast<std::size_t>(n) % std::size(gaps)] / kGridSteps;
            // A step thin, or as wide as the clip.
            const double height =
                n % 4 == 0 || n % 6 == 3 ? 1.0 / kGridSteps : scale * unit(random);
            ClipPolygon subject;
            const int contours = 1 + n % 3;
            for (int m = 0; m < contours; ++m) {
                ClipContour contour{m > 0 && n % 2 == 0, {}};
                // Every sixth subject a zigzag of long edges along the line, a step or less from
                // it, whose crossings the clipper rounds to the grid, maybe across the line.
                const bool zigzag = n % 6 == 3;
                const int corners = zigzag ? 6 : count(random);
                for (int v = 0; v < corners; ++v) {
                    const double t =
                        zigzag ? (v % 2 ? 1.0 : 0.0) + 0.01 * v : 2.0 * unit(random) - 0.5;
                    // Corners on the gap's line in every other subject: touching the side line.
                    const double h = gap + (v == 0 && n % 2 ? 0.0 : height * unit(random));
                    contour.vertices.push_back(p + along * t + normal * h);
                    if (v > 0 && n % 5 == 0) // a repeated corner
                        contour.vertices.push_back(contour.vertices.back());
                    if (v > 1 && n % 7 == 0) // a collinear one
                        contour.vertices.push_back((contour.vertices[contour.vertices.size() - 2] +
                                                    contour.vertices.back()) *
                                                   0.5);
                }
                subject.contours.push_back(contour);
            }
            if (n % 11 == 0) // the last contour reaches into the clip
                subject.contours.back().vertices[0] = (c[0] + c[1] + c[2]) * (1.0 / 3.0);
            if (n % 13 == 0) // a contour beyond the grid
                subject.contours.back().vertices[0].x = 1e10;
            if (gap * kGridSteps >= 5.0 && n % 11 != 0 && n % 13 != 0 && scale < 1e3) ++far;
            ASSERT_TRUE(splitsAsSeparateOperations(subject, clip, cases)) << scale << " " << n;
        }
    }
    EXPECT_GT(far, 1000);
    EXPECT_GT(cases[1][0], far); // outside only
    EXPECT_GT(cases[1][1], 0);   // crossing ones cut in two
    EXPECT_GT(cases[0][0], 0);   // beyond the grid, or without area
}

// A subject meets many clip outlines in a subdivision and remembers what the first split found
// out about its shape: every later split must still give what the separate operations give.
// Triangles (clear ones and slivers), a square and a triangle beyond the clear range, each against
// clips around, across and inside it.
TEST(PolygonClipper, SplitsRememberingTheSubjectAgreeWithTheSeparateOperations) {
    std::mt19937 random(61);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> nudge(-3, 3);
    auto triangle = [&](double x, double y, double size) {
        return randomTriangle(random, x, y, size);
    };
    std::vector<ClipPolygon> subjects;
    for (int n = 0; n < 200; ++n) {
        subjects.push_back(triangle(0.0, 0.0, 1.0));
        if (n % 4 == 0) // a sliver a few grid steps high
            subjects.back().contours[0].vertices[2].y =
                subjects.back().contours[0].vertices[1].y + nudge(random) / kGridSteps;
    }
    subjects.push_back(kA);
    subjects.push_back(ClipPolygon{{{false, {Vec3(0, 0, 0), Vec3(2e3, 0, 0), Vec3(0, 2e3, 0)}}}});
    subjects.push_back(ClipPolygon{{{false, {Vec3(0, 0, 0), Vec3(0.5, 0.5, 0), Vec3(1, 1, 0)}}}});
    int cases[2][2] = {};
    for (const ClipPolygon& subject : subjects) {
        SubjectShape shape = SubjectShape::Unknown;
        static ClipSplitter splitter;
        for (int k = 0; k < 30; ++k) {
            const ClipPolygon clip =
                k % 3 == 0 ? triangle(-1.0, -1.0, 4.0)
                           : triangle(2.0 * unit(random) - 0.5, 2.0 * unit(random) - 0.5, 0.5);
            const ClipSplit remembered = splitter.split(subject, ClipOutline(clip), shape);
            const ClipSplit fresh = splitter.split(subject, ClipOutline(clip));
            ASSERT_EQ(remembered.outside, fresh.outside);
            ASSERT_EQ(remembered.inside, fresh.inside);
            ASSERT_TRUE(sameOutline(remembered.difference, fresh.difference));
            ASSERT_TRUE(sameOutline(remembered.intersection, fresh.intersection));
            ASSERT_TRUE(splitsAsSeparateOperations(subject, clip, cases));
        }
        EXPECT_NE(shape, SubjectShape::Unknown);
    }
    for (const auto& row : cases)
        for (int count : row)
            EXPECT_GT(count, 0);
}

// A subdivision splits by keyed outlines, whose grid triangles the splitter makes once per key
// and then keeps: every split must give what a split converting both outlines afresh gives.
// Outlines of one path, of several (holes), with contours too small for the grid, beyond the grid,
// beyond 32-bit grid values, empty, and keys kept and not kept; then keys are forgotten and name
// other outlines.
TEST(PolygonClipper, KeyedSplitsAgreeWithFreshSplits) {
    std::mt19937 random(71);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> nudge(-3, 3);
    auto outlines = [&] {
        std::vector<ClipPolygon> list = {
            kA,
            kB,
            kC,
            ClipPolygon{},
            ClipPolygon{{{false, {Vec3(0, 0, 0), Vec3(1, 1, 0)}}}},
            ClipPolygon{{{false, {Vec3(0, 0, 0), Vec3(1e-12, 0, 0), Vec3(0, 1e-12, 0)}},
                         rect(0.5, 0.5, 2.5, 1.5, false)}},
            ClipPolygon{{{false, {Vec3(0, 0, 0), Vec3(5e9, 0, 0), Vec3(0, 5e9, 0)}}}},
            ClipPolygon{{{false, {Vec3(0, 0, 0), Vec3(2e3, 0, 0), Vec3(0, 2e3, 0)}}}},
        };
        for (int n = 0; n < 60; ++n) {
            list.push_back(randomTriangle(random, 6.0 * unit(random) - 1.0,
                                          6.0 * unit(random) - 1.0, 0.5 + 3.0 * unit(random)));
            std::vector<Vec3>& v = list.back().contours[0].vertices;
            if (n % 5 == 0) // level with a corner to a few grid steps
                v[2].y = v[1].y + nudge(random) / kGridSteps;
            if (n % 5 == 1) // a sliver: a corner a grid step or less from the opposite side
                v[2] = (v[0] + v[1]) * 0.5 + Vec3(0.0, nudge(random) / 3 / kGridSteps, 0.0);
        }
        return list;
    };
    static ClipSplitter keyed;
    static ClipSplitter fresh;
    for (int round = 0; round < 2; ++round) {
        const std::vector<ClipPolygon> list = outlines();
        std::vector<SubjectShape> shapes(list.size(), SubjectShape::Unknown);
        auto key = [&](std::size_t i) { return static_cast<int>(i % 2 == 0 ? i : 7 * i + 100); };
        std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
        keyed.keepGrids(150);
        int cases[2][2] = {};
        for (int n = 0; n < 4000; ++n) {
            const std::size_t s = pick(random), c = pick(random);
            const ClipSplit a =
                keyed.split(list[s], key(s), ClipOutline(list[c], key(c)), shapes[s]);
            const ClipSplit b = fresh.split(list[s], ClipOutline(list[c]));
            ++cases[b.outside][b.inside];
            ASSERT_EQ(a.outside, b.outside) << s << " " << c;
            ASSERT_EQ(a.inside, b.inside) << s << " " << c;
            ASSERT_TRUE(sameOutline(a.difference, b.difference)) << s << " " << c;
            ASSERT_TRUE(sameOutline(a.intersection, b.intersection)) << s << " " << c;
        }
        for (const auto& row : cases)
            for (int count : row)
                EXPECT_GT(count, 0);
        keyed.forgetGrids();
    }
}

// Within the clear range the cross product's sign comes from doubles where they are sure of it:
// it must be the exact sign, also for corners on a line and a grid step off it, where the
// doubles' rounding is larger than the product.
TEST(ClearlyApart, CrossSignIsTheExactSign) {
    using ClipperLib::IntPoint;
    using Wide = __int128_t;
    const ClipperLib::cInt range = ClipperLib::cInt(1) << 40;
    std::mt19937_64 random(67);
    std::uniform_int_distribution<ClipperLib::cInt> coordinate(-range / 4, range / 4), step(-1, 1);
    int level = 0; // cases with a zero product
    for (int n = 0; n < 200000; ++n) {
        const IntPoint o(coordinate(random), coordinate(random));
        const IntPoint d(coordinate(random), coordinate(random));
        const IntPoint a(o.X + 3 * d.X, o.Y + 3 * d.Y);
        IntPoint b(coordinate(random), coordinate(random));
        if (n % 2 == 0) { // on the line o-a, or a step off it
            const ClipperLib::cInt m = n % 7 - 3;
            b = IntPoint(o.X + m * d.X + step(random), o.Y + m * d.Y + step(random));
        }
        const Wide exact =
            (Wide(a.X) - o.X) * (Wide(b.Y) - o.Y) - (Wide(a.Y) - o.Y) * (Wide(b.X) - o.X);
        if (exact == 0) ++level;
        ASSERT_EQ(crossSign(o, a, b), (exact > 0) - (exact < 0)) << n;
    }
    EXPECT_GT(level, 1000);
}

// A lone triangle's view on the grid, found from its rounded corners, is what the clipper makes
// of it: random triangles, slivers a step or two wide, collinear ones, holes and huge ones.
TEST(PolygonClipper, OnGridOfATriangleIsWhatTheClipperKeeps) {
    std::mt19937 random(41);
    std::uniform_int_distribution<int> coordinate(-4, 4), nudge(-2, 2), kind(0, 4);
    int seen[3] = {};
    for (int n = 0; n < 20000; ++n) {
        ClipPolygon t{{{n % 11 == 0, {}}}};
        const int k = kind(random);
        for (int c = 0; c < 3; ++c) {
            double x = coordinate(random) / 4.0, y = coordinate(random) / 4.0;
            if (k == 1) y = c == 2 ? nudge(random) / kGridSteps : 0.0; // a sliver along y = 0
            if (k == 2) x = y;                                         // on one line
            if (k == 3) y += nudge(random) / kGridSteps / 3.0;         // rounding decides
            if (k == 4 && c == 0) x += 1e10;                           // beyond the grid
            t.contours[0].vertices.emplace_back(x, y, 0.0);
        }
        const OnGrid expected =
            k == 4 ? OnGrid::Beyond
                   : (clipUnion(ClipPolygon{}, t).empty() ? OnGrid::NoArea : OnGrid::Area);
        ASSERT_EQ(onGrid(t), expected) << n;
        seen[static_cast<int>(expected)]++;
    }
    for (int count : seen)
        EXPECT_GT(count, 0);
}

TEST(TriangleStrips, CoverTheAreaExactlyWithoutTheHoles) {
    const ClipPolygon concave{{{false,
                                {Vec3(0, 0, 0), Vec3(3, 0, 0), Vec3(3, 1, 0), Vec3(1, 1, 0),
                                 Vec3(1, 3, 0), Vec3(0, 3, 0)}}}};
    const ClipPolygon clockwiseOuter{{{false, {Vec3(0, 0, 0), Vec3(0, 2, 0), Vec3(2, 0, 0)}}}};
    struct Case {
        std::string name;
        ClipPolygon polygon;
        double area;
    };
    const std::vector<Case> cases = {
        {"square with hole", kA, 15.0},
        {"two squares with holes", clipUnion(kA, kC), 21.0},
        {"L shape", concave, 5.0},
        {"clockwise outline", clockwiseOuter, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TriangleStrip> strips = toTriangleStrips(c.polygon);
        ASSERT_FALSE(strips.empty());
        double covered = 0.0;
        for (const TriangleStrip& s : strips) {
            ASSERT_GE(s.size(), 3u);
            for (std::size_t i = 2; i < s.size(); ++i) {
                const std::vector<Vec3> t{s[i - 2], s[i - 1], s[i]};
                covered += std::abs(signedArea(t));
                // Every triangle lies inside the outline and outside the holes, so a total
                // equal to the area leaves no gap and no overlap.
                const double cx = (t[0].x + t[1].x + t[2].x) / 3.0;
                const double cy = (t[0].y + t[1].y + t[2].y) / 3.0;
                EXPECT_TRUE(insidePolygon(cx, cy, c.polygon)) << cx << " " << cy;
            }
        }
        EXPECT_NEAR(covered, c.area, 1e-12);
    }
}

// Lone triangles skip the tessellator; the strip must be the one it makes, corner for corner:
// both orientations, hole flags, ties in x and y, collinear corners, slivers and tiny ones, and
// triangles a few units of the last place wide.
TEST(TriangleStrips, LoneTrianglesAsTheTessellatorMakesThem) {
    std::mt19937 random(37);
    std::uniform_int_distribution<int> grid(-4, 4);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    int made = 0;
    for (int n = 0; n < 20000; ++n) {
        ClipPolygon t{{{n % 9 == 0, {}}}};
        for (int k = 0; k < 3; ++k) {
            switch (n % 5) {
            case 0:
                t.contours[0].vertices.emplace_back(grid(random) / 4.0, grid(random) / 4.0, 0.5);
                break;
            case 1:
                t.contours[0].vertices.emplace_back(unit(random), unit(random), 0.0);
                break;
            case 2:
                t.contours[0].vertices.emplace_back(0.3 + 1e-7 * unit(random), 1e-7 * unit(random),
                                                    0.0);
                break;
            case 3:
                t.contours[0].vertices.emplace_back(unit(random),
                                                    k == 2 ? 1e-9 : 1e-12 * unit(random), 0.0);
                break;
            default: {
                // Seen edge-on from a view along an axis: corners a few units of the last place
                // off one vertical line.
                const double x = std::nextafter(1.0 / 3.0, 0.0);
                t.contours[0].vertices.emplace_back(k == 0 ? x
                                                           : std::nextafter(x, k == 1 ? 0.0 : 1.0),
                                                    k == 2 ? -0.5 : grid(random) / 8.0, 0.0);
            }
            }
        }
        const std::vector<TriangleStrip> fast = toTriangleStrips(t);
        ASSERT_EQ(fast, tessellatedStrips(t)) << n;
        made += static_cast<int>(fast.size());
    }
    EXPECT_GT(made, 10000);
}

// The orientation of a grid path, found from the exact sign where it is certain, must be the
// clipper's own: triangles at every magnitude up to the grid's limit, collinear ones, ones a grid
// step off a line (where the products' rounding is larger than the area), repeated corners, and
// longer paths.
TEST(ClipperGrid, OrientationIsTheClippersOwn) {
    using ClipperLib::cInt;
    using ClipperLib::IntPoint;
    std::mt19937_64 random(73);
    std::uniform_int_distribution<int> step(-1, 1), kind(0, 5);
    int flat = 0; // paths whose area is zero
    for (const cInt range : {cInt(4), cInt(1) << 20, (cInt(1) << 40) - 8, cInt(1) << 40,
                             cInt(1) << 41, cInt(1) << 61}) {
        std::uniform_int_distribution<cInt> coordinate(-range, range);
        for (int n = 0; n < 30000; ++n) {
            ClipperLib::Path path;
            for (int k = 0; k < 3; ++k)
                path.emplace_back(coordinate(random), coordinate(random));
            const IntPoint o = path[0];
            const IntPoint d((path[1].X - o.X) / 4, (path[1].Y - o.Y) / 4);
            switch (kind(random)) {
            case 0: // on the line through two corners
                path[2] = IntPoint(o.X + 3 * d.X, o.Y + 3 * d.Y);
                break;
            case 1: // a step off it
                path[2] = IntPoint(o.X - 2 * d.X + step(random), o.Y - 2 * d.Y + step(random));
                break;
            case 2:
                path[1] = path[n % 2 ? 0 : 2];
                break;
            case 3: // a longer path
                path.emplace_back(coordinate(random), coordinate(random));
                break;
            default:
                break;
            }
            if (ClipperLib::Area(path) == 0.0) ++flat;
            ASSERT_EQ(gridOrientation(path), ClipperLib::Orientation(path)) << range << " " << n;
        }
    }
    EXPECT_GT(flat, 10000);
}

// The plain test of two clear triangles lying clearly apart: separated by an edge line of
// either (touching it only at that edge's ends), and every corner of each that is not a corner
// of the other more than the clearance of two grid steps from every edge of the other.
bool plainlyApart(const ClipperLib::Path& s, const ClipperLib::Path& c) {
    using ClipperLib::IntPoint;
    using Wide = __int128_t;
    auto side = [](const IntPoint& o, const IntPoint& a, const IntPoint& b) {
        const Wide x =
            (Wide(a.X) - o.X) * (Wide(b.Y) - o.Y) - (Wide(a.Y) - o.Y) * (Wide(b.X) - o.X);
        return (x > 0) - (x < 0);
    };
    auto separated = [&](const ClipperLib::Path& t, const ClipperLib::Path& u) {
        for (int k = 0; k < 3; ++k) {
            bool apart = true;
            for (const IntPoint& v : u) {
                const int w = side(t[k], t[(k + 1) % 3], v);
                if (w > 0 || (w == 0 && v != t[k] && v != t[(k + 1) % 3])) apart = false;
            }
            if (apart) return true;
        }
        return false;
    };
    auto near = [](const IntPoint& v, const IntPoint& p, const IntPoint& q) {
        const double ex = static_cast<double>(q.X - p.X), ey = static_cast<double>(q.Y - p.Y);
        const double vx = static_cast<double>(v.X - p.X), vy = static_cast<double>(v.Y - p.Y);
        const double length = ex * ex + ey * ey;
        const double t = length > 0.0 ? std::clamp((vx * ex + vy * ey) / length, 0.0, 1.0) : 0.0;
        const double dx = vx - t * ex, dy = vy - t * ey;
        return dx * dx + dy * dy < 4.0;
    };
    auto clearOf = [&](const ClipperLib::Path& t, const ClipperLib::Path& u) {
        for (const IntPoint& v : u)
            for (int k = 0; k < 3; ++k)
                if (v != t[k] && v != t[(k + 1) % 3] && near(v, t[k], t[(k + 1) % 3])) return false;
        return true;
    };
    return (separated(s, c) || separated(c, s)) && clearOf(s, c) && clearOf(c, s);
}

// A clear triangle, as the plain test finds it: counter-clockwise, within 2^40 grid steps of the
// origin, and every corner more than the clearance from each edge it is not an end of. Random
// triangles and slivers a few grid steps high, at every scale of the clear range and beyond it.
TEST(ClearlyApart, ClearTrianglesAreThoseOfThePlainTest) {
    using ClipperLib::cInt;
    using ClipperLib::IntPoint;
    std::mt19937_64 random(83);
    std::uniform_int_distribution<int> small(0, 6), nudge(-4, 4);
    int clear[2] = {};
    for (const cInt scale : {cInt(1), cInt(2), cInt(1) << 20, cInt(1) << 37, cInt(1) << 39}) {
        for (int n = 0; n < 20000; ++n) {
            auto point = [&] { return IntPoint(small(random) * scale, small(random) * scale); };
            ClipperLib::Path t{point(), point(), point()};
            if (n % 3 == 0) // a sliver: the third corner a few steps off the first side's middle
                t[2] = IntPoint((t[0].X + t[1].X) / 2 + nudge(random),
                                (t[0].Y + t[1].Y) / 2 + nudge(random));
            const IntPoint o = t[0];
            const __int128_t area = (__int128_t(t[1].X) - o.X) * (__int128_t(t[2].Y) - o.Y) -
                                    (__int128_t(t[1].Y) - o.Y) * (__int128_t(t[2].X) - o.X);
            // Within the clear range, and the plain distance of each corner from every edge it
            // is not an end of.
            bool plain = area > 0;
            for (const IntPoint& v : t)
                if (std::abs(v.X) > (cInt(1) << 40) || std::abs(v.Y) > (cInt(1) << 40))
                    plain = false;
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k) {
                    const IntPoint &v = t[j], &p = t[k], &q = t[(k + 1) % 3];
                    if (v == p || v == q) continue;
                    const double ex = static_cast<double>(q.X - p.X);
                    const double ey = static_cast<double>(q.Y - p.Y);
                    const double vx = static_cast<double>(v.X - p.X);
                    const double vy = static_cast<double>(v.Y - p.Y);
                    const double length = ex * ex + ey * ey;
                    const double s =
                        length > 0.0 ? std::clamp((vx * ex + vy * ey) / length, 0.0, 1.0) : 0.0;
                    const double dx = vx - s * ex, dy = vy - s * ey;
                    if (dx * dx + dy * dy < 4.0) plain = false;
                }
            ASSERT_EQ(clearTriangle({t}), plain) << scale << " " << n;
            ++clear[plain];
        }
    }
    EXPECT_GT(clear[0], 10000);
    EXPECT_GT(clear[1], 10000);
}

// The clearly-apart test spares most corners their distances to the other triangle's edges: it
// must still decide every pair of clear triangles as the plain test does. Neighbours sharing an
// edge or a corner, corners a few grid steps off a shared edge or across it, and triangles apart
// by a few steps, at every scale of the clear range.
TEST(ClearlyApart, DecidesAsThePlainTest) {
    using ClipperLib::cInt;
    using ClipperLib::IntPoint;
    std::mt19937_64 random(79);
    std::uniform_int_distribution<int> small(0, 6), nudge(-5, 5), kind(0, 4);
    int decided[2] = {};
    for (const cInt scale : {cInt(1), cInt(3), cInt(1) << 20, cInt(1) << 37}) {
        for (int n = 0; n < 40000; ++n) {
            auto point = [&] { return IntPoint(small(random) * scale, small(random) * scale); };
            ClipperLib::Path a{point(), point(), point()}, b{point(), point(), point()};
            switch (kind(random)) {
            case 0: // a neighbour across the edge a0-a1
                b[0] = a[1], b[1] = a[0];
                break;
            case 1: // a neighbour at the corner a0
                b[0] = a[0];
                break;
            case 2: // across the edge, its third corner a few steps off the edge's line
                b[0] = a[1], b[1] = a[0];
                b[2] = IntPoint((a[0].X + a[1].X) / 2 + nudge(random),
                                (a[0].Y + a[1].Y) / 2 + nudge(random));
                break;
            case 3: // a corner a few steps off a corner of the other
                b[0] = IntPoint(a[0].X + nudge(random), a[0].Y + nudge(random));
                break;
            default:
                break;
            }
            if (ClipperLib::Area(a) < 0) ClipperLib::ReversePath(a);
            if (ClipperLib::Area(b) < 0) ClipperLib::ReversePath(b);
            if (!clearTriangle({a}) || !clearTriangle({b})) continue;
            const bool plain = plainlyApart(a, b);
            ASSERT_EQ(clearlyApart(a, b), plain) << scale << " " << n;
            ASSERT_EQ(clearlyApart(b, a), plain) << scale << " " << n;
            ++decided[plain];
        }
    }
    EXPECT_GT(decided[0], 10000);
    EXPECT_GT(decided[1], 10000);
}

TEST(TriangleStrips, EmptyPolygonGivesNoStrips) {
    EXPECT_TRUE(toTriangleStrips(ClipPolygon{}).empty());
}

} // namespace
} // namespace hlr::occludix
