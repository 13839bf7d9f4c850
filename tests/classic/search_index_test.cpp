// The grid indexes of the engine against the plain searches they replace, on random inputs
// with ties, points exactly on box borders, NaN and infinite bounds, and empty sets.
#include "covering_faces.h"
#include "face_edge_classes.h"
#include "fixed_box_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

using hlr::PlaneBox;
using hlr::Vec3;
using namespace hlr::edgewalk;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Coordinates on a coarse lattice, so that ends and borders coincide often; now and then NaN,
// an infinity or a far value.
double lattice(std::mt19937& rng) {
    // About 37 in 40 draws land on one of 21 values from -5 to 5. The remainder becomes an int
    // before 10 is subtracted, since the generator's unsigned result would wrap below zero: a
    // remainder of 3 gives -3.5.
    const int pick = static_cast<int>(rng() % 40);
    if (pick == 0) return kNaN;
    if (pick == 1) return (rng() % 2) ? kInf : -kInf;
    if (pick == 2) return (rng() % 2) ? 1e300 : -1e300;
    return static_cast<double>(static_cast<int>(rng() % 21) - 10) * 0.5;
}

// The range test of the intersection phase: the segments' x and y ranges are not apart.
bool rangesMeet(const Vec2& p1, const Vec2& p2, const Vec2& q1, const Vec2& q2) {
    auto apart = [](double a1, double a2, double b1, double b2) {
        // Strict comparisons let ranges that only touch meet. std::max and std::min return their
        // first argument when comparing with NaN, so a NaN first end makes both tests false and
        // the ranges meet, while a NaN second end is ignored.
        return std::max(a1, a2) < std::min(b1, b2) || std::min(a1, a2) > std::max(b1, b2);
    };
    return !apart(p1.x, p2.x, q1.x, q2.x) && !apart(p1.y, p2.y, q1.y, q2.y);
}

// The drawing part of the object pair test.
bool boxesMeet(const PlaneBox& i, const PlaneBox& j) {
    // Bounds are compared as they stand: a NaN in any of them means no meeting, yet an inverted
    // box can meet a query that reaches far enough, as the empty box below meets one from
    // -infinity to +infinity in x and y.
    return j.xmin <= i.xmax && j.xmax >= i.xmin && j.ymin <= i.ymax && j.ymax >= i.ymin;
}

void expectAscendingUnique(const std::vector<int>& found) {
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
    EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end());
}

// Checks one direction only: a segment that passes the range test must be a candidate, while extra
// candidates go unreported.
TEST(FixedBoxGrid, CandidatesHoldEverySegmentThatPassesTheRangeTest) {
    std::mt19937 rng(7);
    for (int round = 0; round < 60; ++round) {
        const int n = static_cast<int>(rng() % 300);
        std::vector<std::pair<Vec2, Vec2>> segments;
        std::vector<PlaneBox> boxes;
        for (int k = 0; k < n; ++k) {
            const Vec2 a{lattice(rng), lattice(rng)}, b{lattice(rng), lattice(rng)};
            segments.push_back({a, b});
            boxes.push_back(drawingBox({a, b, b}));
        }
        FixedBoxGrid grid(boxes);
        std::vector<int> found;
        for (int q = 0; q < 200; ++q) {
            const Vec2 a{lattice(rng), lattice(rng)};
            const Vec2 b = q % 3 == 0 ? a : Vec2{lattice(rng), lattice(rng)}; // points too
            grid.candidates(drawingBox({a, b, b}), found);
            expectAscendingUnique(found);
            for (int k = 0; k < n; ++k) {
                if (rangesMeet(a, b, segments[k].first, segments[k].second)) {
                    EXPECT_TRUE(std::binary_search(found.begin(), found.end(), k))
                        << "round " << round << " query " << q << " misses " << k;
                }
            }
        }
    }
}

TEST(FixedBoxGrid, CandidatesHoldEveryObjectBoxThatMeetsTheQuery) {
    std::mt19937 rng(11);
    const double largest = std::numeric_limits<double>::max();
    const PlaneBox empty{largest, largest, -largest, -largest}; // an object without readable edges
    for (int round = 0; round < 60; ++round) {
        const int n = static_cast<int>(rng() % 200);
        std::vector<PlaneBox> boxes;
        for (int k = 0; k < n; ++k) {
            if (rng() % 15 == 0) {
                boxes.push_back(empty);
                continue;
            }
            // Inverted boxes come out of the lattice too.
            boxes.push_back({lattice(rng), lattice(rng), lattice(rng), lattice(rng)});
        }
        FixedBoxGrid grid(boxes);
        std::vector<int> found;
        for (int q = 0; q < 200; ++q) {
            const PlaneBox query =
                q % 10 == 0 ? empty
                            : PlaneBox{lattice(rng), lattice(rng), lattice(rng), lattice(rng)};
            grid.candidates(query, found);
            expectAscendingUnique(found);
            for (int k = 0; k < n; ++k) {
                if (boxesMeet(query, boxes[k])) {
                    EXPECT_TRUE(std::binary_search(found.begin(), found.end(), k))
                        << "round " << round << " query " << q << " misses " << k;
                }
            }
        }
    }
}

// Stricter than the tests above: the visits at a point must be exactly the candidates of the box
// without width or height there, neither more nor fewer.
TEST(FixedBoxGrid, PointVisitsAreTheCandidatesOfThePoint) {
    std::mt19937 rng(5);
    for (int round = 0; round < 60; ++round) {
        const int n = static_cast<int>(rng() % 300);
        std::vector<PlaneBox> boxes;
        for (int k = 0; k < n; ++k) {
            const Vec2 a{lattice(rng), lattice(rng)}, b{lattice(rng), lattice(rng)};
            // Points, boxes on the lattice, wide ones that go everywhere, NaN and inverted.
            boxes.push_back(k % 4 == 0 ? PlaneBox{a.x, a.y, b.x, b.y} : drawingBox({a, b, b}));
        }
        FixedBoxGrid grid(boxes);
        std::vector<int> expected;
        for (int q = 0; q < 200; ++q) {
            const Vec2 p{lattice(rng), lattice(rng)};
            grid.candidates({p.x, p.y, p.x, p.y}, expected);
            std::vector<int> visited;
            grid.forEachAt(p.x, p.y, [&](int item) {
                visited.push_back(item);
                return true;
            });
            // The visits may come in any order, but an item visited twice would survive the sort
            // and break the equality.
            std::sort(visited.begin(), visited.end());
            EXPECT_EQ(visited, expected) << "round " << round << " at " << p.x << "," << p.y;
            if (expected.size() < 2) continue;
            int calls = 0; // a visit that returns false ends the walk
            // The first call returns 1 < 2 and goes on, the second 2 < 2 and stops. A walk that
            // ignored the result would show a third call wherever three items are present.
            grid.forEachAt(p.x, p.y, [&](int) { return ++calls < 2; });
            EXPECT_EQ(calls, 2);
        }
    }
}

TEST(FixedBoxGrid, NoBoxesGiveNoCandidates) {
    FixedBoxGrid grid(std::vector<PlaneBox>{});
    // Starts with a stale entry, so that an early return on an empty grid without clearing the
    // vector would fail.
    std::vector<int> found{3};
    grid.candidates({0, 0, 1, 1}, found);
    EXPECT_TRUE(found.empty());
    grid.candidates({kNaN, 0, 1, 1}, found);
    EXPECT_TRUE(found.empty());
}

TEST(FixedBoxGrid, BoxesTouchingTheQueryAtABorderAreCandidates) {
    // A dense row of unit boxes; each query touches its neighbours at exactly one border.
    std::vector<PlaneBox> boxes;
    for (int k = 0; k < 400; ++k)
        boxes.push_back({double(k), 0, double(k + 1), 1});
    FixedBoxGrid grid(boxes);
    std::vector<int> found;
    // k runs from 1 to 398, so both neighbours exist. For k = 7, box 6 ends at 7 and box 7 begins
    // there; a half-open test would lose one of them.
    for (int k = 1; k + 1 < 400; ++k) {
        grid.candidates({double(k), 0.5, double(k), 0.5}, found); // the point k on the border
        EXPECT_TRUE(std::binary_search(found.begin(), found.end(), k - 1));
        EXPECT_TRUE(std::binary_search(found.begin(), found.end(), k));
    }
}

constexpr double kTolerance = 1e-3;

// The plain ray cast over a list of faces: what the count does without its grid.
CoverCount plainCount(const std::vector<CoveringFaces::Face>& faces, bool failing,
                      const Vec3& point, int endA, int endB) {
    if (failing) return {-1, -1};
    const Vec2 p = projected(point);
    CoverCount count;
    for (const CoveringFaces::Face& f : faces) {
        const auto& v = f.vertices;
        // Counts how often the two ends occur among the corners: corners 6, 7, 8 with ends 6 and 7
        // give 1 + 1. The check of endA below matters when no ends are named, as two ends of -1
        // would count a single corner of -1 twice.
        const bool holdsEdge =
            std::count(v.begin(), v.end(), endA) + std::count(v.begin(), v.end(), endB) == 2;
        if (endA >= 0 && holdsEdge) continue;
        const Vec4& n = f.plane;
        // The distance along z from the point to the face's plane: for the plane z = 5, held as
        // (0, 0, 1, -5), and a point at z = 2 it is -(2 - 5) / 1 = 3. Faces with plane.z near zero
        // must stay out of the list because of the division.
        const double s = -(n.x * point.x + n.y * point.y + n.z * point.z + n.w) / n.z;
        // Written as a negation so that a NaN distance skips the face too.
        if (!(s > kTolerance)) continue;
        // Stands after the depth test and before the outline test: an unreadable face behind the
        // point does no harm, but one in front fails the count wherever its outline lies, so the
        // grid must not lose it.
        if (f.unreadable) return {-1, -1};
        const Inside inside = insideTriangle(f.corners, p, kTolerance);
        // A clear hit raises both numbers and one on the outline only possible, so certain never
        // exceeds possible.
        count.certain += inside == Inside::Clearly;
        count.possible += inside != Inside::No;
    }
    return count;
}

TEST(CoveringFaces, CountsWhatThePlainRayCastCounts) {
    std::mt19937 rng(3);
    auto coordinate = [&] { return static_cast<double>(static_cast<int>(rng() % 41) - 20) * 0.25; };
    for (int round = 0; round < 80; ++round) {
        const int n = static_cast<int>(rng() % 250);
        std::vector<CoveringFaces::Face> faces;
        std::vector<Vec3> corners3;
        for (int k = 0; k < n; ++k) {
            std::array<Vec3, 3> c;
            for (Vec3& v : c)
                v = Vec3(coordinate(), coordinate(), coordinate());
            const Vec4 plane = planeOfPolygon(c);
            if (std::fabs(plane.z) < 0.00001) continue; // never in the list
            CoveringFaces::Face f{plane, {}, {3 * k, 3 * k + 1, 3 * k + 2}, rng() % 50 == 0};
            for (int i = 0; i < 3; ++i) {
                f.corners[i] = projected(c[i]);
                corners3.push_back(c[i]);
            }
            if (rng() % 60 == 0) f.corners[1].x = kNaN;
            faces.push_back(f);
        }
        const bool failing = rng() % 20 == 0;
        CoveringFaces index(faces, failing, kTolerance);
        for (int q = 0; q < 150; ++q) {
            Vec3 point(coordinate(), coordinate(), coordinate() - 3.0);
            int endA = -1, endB = -1;
            if (!corners3.empty() && q % 3 == 0) { // exactly at a corner, or on an edge
                const int ia = static_cast<int>(rng() % corners3.size());
                // An odd q takes the corner itself, an even one the next corner of the same face:
                // ia = 7 gives 6 + 2 = 8, and ia = 8 wraps to 6 + 0 = 6. This relies on corners3
                // growing by three for each kept face.
                const int ib = q % 2 ? ia : ia - ia % 3 + (ia + 1) % 3;
                const Vec3& a = corners3[ia];
                const Vec3& b = corners3[ib];
                // Corner coordinates reach down to -5, so a point at -6 lies below every corner.
                point = Vec3(0.5 * (a.x + b.x), 0.5 * (a.y + b.y), -6.0);
                if (ia != ib) endA = ia, endB = ib; // the middle of a face's edge
            }
            if (q == 149) point.x = kNaN;
            const CoverCount grid = index.count(point, endA, endB);
            const CoverCount plain = plainCount(faces, failing, point, endA, endB);
            EXPECT_EQ(grid.certain, plain.certain) << "round " << round << " point " << point.x;
            EXPECT_EQ(grid.possible, plain.possible) << "round " << round << " point " << point.x;
        }
    }
}

TEST(CoveringFaces, NoFacesCountNothing) {
    CoveringFaces none({}, false, kTolerance);
    EXPECT_EQ(none.count({1, 2, 3}).certain, 0);
    CoveringFaces failing({}, true, kTolerance);
    EXPECT_EQ(failing.count({1, 2, 3}).certain, -1);
}

TEST(CoveringFaces, PointOnAnOutlineMayOrMayNotBeCovered) {
    const std::array<Vec2, 3> corners = {Vec2{0, 0}, Vec2{4, 0}, Vec2{0, 4}};
    // With a tolerance of 0.001, the point 0.0005 outside the side y = 0 is still on the outline
    // and the one 0.002 outside is not; (2, 2) lies exactly on the sloped side.
    const struct {
        Vec2 p;
        Inside inside;
    } cases[] = {{{1, 1}, Inside::Clearly},   {{2, 0}, Inside::OnOutline},
                 {{2, 2}, Inside::OnOutline}, {{2, -0.0005}, Inside::OnOutline},
                 {{2, -0.002}, Inside::No},   {{5, 5}, Inside::No}};
    for (const auto& c : cases) {
        EXPECT_EQ(insideTriangle(corners, c.p, kTolerance), c.inside) << c.p.x << "," << c.p.y;
        const std::array<Vec2, 3> clockwise = {corners[0], corners[2], corners[1]};
        EXPECT_EQ(insideTriangle(clockwise, c.p, kTolerance), c.inside) << c.p.x << "," << c.p.y;
    }
}

} // namespace
