// The grid indexes of the engine against the plain searches they replace, on random inputs
// with ties, points exactly on box borders, NaN and infinite bounds, and empty sets.
#include "box_grid.h"
#include "covering_faces.h"
#include "face_edge_classes.h"
#include "point_count.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

using hlr::Vec3;
using namespace hlr::edgewalk;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Coordinates on a coarse lattice, so that ends and borders coincide often; now and then NaN,
// an infinity or a far value.
double lattice(std::mt19937& rng) {
    const int pick = static_cast<int>(rng() % 40);
    if (pick == 0) return kNaN;
    if (pick == 1) return (rng() % 2) ? kInf : -kInf;
    if (pick == 2) return (rng() % 2) ? 1e300 : -1e300;
    return static_cast<double>(static_cast<int>(rng() % 21) - 10) * 0.5;
}

// The range test of the intersection phase: the segments' x and y ranges are not apart.
bool rangesMeet(const Vec2& p1, const Vec2& p2, const Vec2& q1, const Vec2& q2) {
    auto apart = [](double a1, double a2, double b1, double b2) {
        return std::max(a1, a2) < std::min(b1, b2) || std::min(a1, a2) > std::max(b1, b2);
    };
    return !apart(p1.x, p2.x, q1.x, q2.x) && !apart(p1.y, p2.y, q1.y, q2.y);
}

// The drawing part of the object pair test.
bool boxesMeet(const Box2& i, const Box2& j) {
    return j.minX <= i.maxX && j.maxX >= i.minX && j.minY <= i.maxY && j.maxY >= i.minY;
}

void expectAscendingUnique(const std::vector<int>& found) {
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
    EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end());
}

TEST(BoxGrid, CandidatesHoldEverySegmentThatPassesTheRangeTest) {
    std::mt19937 rng(7);
    for (int round = 0; round < 60; ++round) {
        const int n = static_cast<int>(rng() % 300);
        std::vector<std::pair<Vec2, Vec2>> segments;
        std::vector<Box2> boxes;
        for (int k = 0; k < n; ++k) {
            const Vec2 a{lattice(rng), lattice(rng)}, b{lattice(rng), lattice(rng)};
            segments.push_back({a, b});
            boxes.push_back(drawingBox({a, b, b}));
        }
        BoxGrid grid(boxes);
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

TEST(BoxGrid, CandidatesHoldEveryObjectBoxThatMeetsTheQuery) {
    std::mt19937 rng(11);
    const double largest = std::numeric_limits<double>::max();
    const Box2 empty{largest, largest, -largest, -largest}; // an object without readable edges
    for (int round = 0; round < 60; ++round) {
        const int n = static_cast<int>(rng() % 200);
        std::vector<Box2> boxes;
        for (int k = 0; k < n; ++k) {
            if (rng() % 15 == 0) {
                boxes.push_back(empty);
                continue;
            }
            // Inverted boxes come out of the lattice too.
            boxes.push_back({lattice(rng), lattice(rng), lattice(rng), lattice(rng)});
        }
        BoxGrid grid(boxes);
        std::vector<int> found;
        for (int q = 0; q < 200; ++q) {
            const Box2 query =
                q % 10 == 0 ? empty : Box2{lattice(rng), lattice(rng), lattice(rng), lattice(rng)};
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

TEST(BoxGrid, NoBoxesGiveNoCandidates) {
    BoxGrid grid(std::vector<Box2>{});
    std::vector<int> found{3};
    grid.candidates({0, 0, 1, 1}, found);
    EXPECT_TRUE(found.empty());
    grid.candidates({kNaN, 0, 1, 1}, found);
    EXPECT_TRUE(found.empty());
}

TEST(BoxGrid, BoxesTouchingTheQueryAtABorderAreCandidates) {
    // A dense row of unit boxes; each query touches its neighbours at exactly one border.
    std::vector<Box2> boxes;
    for (int k = 0; k < 400; ++k)
        boxes.push_back({double(k), 0, double(k + 1), 1});
    BoxGrid grid(boxes);
    std::vector<int> found;
    for (int k = 1; k + 1 < 400; ++k) {
        grid.candidates({double(k), 0.5, double(k), 0.5}, found); // the point k on the border
        EXPECT_TRUE(std::binary_search(found.begin(), found.end(), k - 1));
        EXPECT_TRUE(std::binary_search(found.begin(), found.end(), k));
    }
}

// The plain ray cast over a list of faces: what the count did before it had a grid.
int plainCount(const std::vector<CoveringFaces::Face>& faces, bool failing, const Vec4& point) {
    if (failing) return -1;
    const Vec2 p{point.x / point.w, point.y / point.w};
    int count = 0;
    for (const CoveringFaces::Face& f : faces) {
        const Vec4& n = f.plane;
        const double s = -(n.x * point.x + n.y * point.y + n.z * point.z + n.w * point.w) / n.z;
        if (s < 0.05) continue;
        if (f.unreadable) return -1;
        if (windingAround(f.corners, p) != 0) ++count;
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
            CoveringFaces::Face f{plane, {}, rng() % 50 == 0};
            for (int i = 0; i < 3; ++i) {
                f.corners[i] = projected(c[i]);
                corners3.push_back(c[i]);
            }
            if (rng() % 60 == 0) f.corners[1].x = kNaN;
            faces.push_back(f);
        }
        const bool failing = rng() % 20 == 0;
        CoveringFaces index(faces, failing);
        for (int q = 0; q < 150; ++q) {
            Vec4 point{coordinate(), coordinate(), coordinate() - 3.0, 1.0};
            if (!corners3.empty() && q % 3 == 0) { // exactly at a corner, or on an edge
                const Vec3& a = corners3[rng() % corners3.size()];
                const Vec3& b = corners3[rng() % corners3.size()];
                const double t = q % 2 ? 0.0 : 0.5;
                point = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), -6.0, 1.0};
            }
            if (q == 149) point.x = kNaN;
            EXPECT_EQ(index.count(point), plainCount(faces, failing, point))
                << "round " << round << " point " << point.x << "," << point.y;
        }
    }
}

TEST(CoveringFaces, NoFacesCountNothing) {
    CoveringFaces none({}, false);
    EXPECT_EQ(none.count({1, 2, 3, 1}), 0);
    CoveringFaces failing({}, true);
    EXPECT_EQ(failing.count({1, 2, 3, 1}), -1);
}

} // namespace
