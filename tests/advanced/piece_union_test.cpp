// The union of the visible pieces of one facet, from which its outline is rebuilt: pieces that
// meet along a side must leave no crack, however the grid rounded the corners they meet at.

#include "polygon_clipper.h"

#include "clearly_apart.h"
#include "clip_outlines.h"
#include "clipper_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace hlr::occludix {
namespace {

constexpr double kStep = 1.0 / 1073741824.0; // of the clipper's grid

ClipPolygon polygonOf(std::vector<Vec3> corners) {
    return ClipPolygon{{{false, std::move(corners)}}};
}

double perimeter(const ClipPolygon& p) {
    double sum = 0.0;
    for (const ClipContour& c : p.contours)
        for (std::size_t i = 0; i < c.vertices.size(); ++i) {
            const Vec3& a = c.vertices[i];
            const Vec3& b = c.vertices[(i + 1) % c.vertices.size()];
            sum += std::hypot(b.x - a.x, b.y - a.y);
        }
    return sum;
}

// A rectangle and a triangle on its top side, whose corner on that side was rounded `off` grid
// steps above it (a T), or whose corner at the rectangle's corner was computed `off` steps away.
TEST(PieceUnion, PiecesMeetingAtATOrAtARoundedCornerLeaveNoCrack) {
    struct Case {
        std::string name;
        ClipPolygon a, b;
        double outline; // perimeter of the united pieces
        bool mended;    // false: too far apart to be one corner
    };
    const ClipPolygon rectangle =
        polygonOf({Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 0.5, 0), Vec3(0, 0.5, 0)});
    auto onTop = [](double off) {
        return polygonOf({Vec3(0.25, 0.5 + off * kStep, 0), Vec3(1, 0.5, 0), Vec3(1, 1, 0)});
    };
    // Two halves of a unit square, the second's far corner on the diagonal computed apart.
    const ClipPolygon lower = polygonOf({Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 0)});
    auto upper = [](double off) {
        return polygonOf({Vec3(0, 0, 0), Vec3(1 - off * kStep, 1 + off * kStep, 0), Vec3(0, 1, 0)});
    };
    const double tOutline = 1 + 1 + std::hypot(0.75, 0.5) + 0.25 + 0.5;
    const std::vector<Case> cases = {
        {"T, corner on the side", rectangle, onTop(0), tOutline, true},
        {"T, corner a step off", rectangle, onTop(1), tOutline, true},
        {"T, corner a step inside", rectangle, onTop(-1), tOutline, true},
        {"T, corner forty steps off", rectangle, onTop(40), tOutline, true},
        {"T, corner far off", rectangle, onTop(1000), tOutline + 2 * 0.75, false},
        {"corner computed twice", lower, upper(3), 4, true},
        {"corners apart", lower, upper(1000), 4 + 2 * std::sqrt(2.0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClipPolygon united = clipUnionOfPieces(c.a, c.b);
        ASSERT_FALSE(united.empty());
        EXPECT_NEAR(perimeter(united), c.outline, 1e-6);
        // Order does not matter: the later piece moves onto the earlier one's corners.
        EXPECT_NEAR(perimeter(clipUnionOfPieces(c.b, c.a)), c.outline, 1e-6);
        if (c.mended) {
            EXPECT_EQ(united.contours.size(), 1u);
        }
    }
}

TEST(PieceUnion, ApartPiecesStayApart) {
    const ClipPolygon left = polygonOf({Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0)});
    const ClipPolygon right = polygonOf({Vec3(2, 0, 0), Vec3(3, 0, 0), Vec3(2, 1, 0)});
    const ClipPolygon united = clipUnionOfPieces(left, right);
    EXPECT_EQ(united.contours.size(), 2u);
    EXPECT_NEAR(perimeter(united), 2 * (2 + std::sqrt(2.0)), 1e-9);
    EXPECT_EQ(clipUnionOfPieces(ClipPolygon{}, left).contours.size(), 1u);
}

// A hairline is no wider than the grid's rounding reaches, a few dozen steps.
TEST(PieceUnion, HairlinesAreSliversOfTheGridsRounding) {
    struct Case {
        std::string name;
        std::vector<Vec3> corners;
        bool hairline;
    };
    const std::vector<Case> cases = {
        {"sliver", {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0.5, 40 * kStep, 0)}, true},
        {"strip",
         {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 50 * kStep, 0), Vec3(0, 50 * kStep, 0)},
         true},
        {"wider strip",
         {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 200 * kStep, 0), Vec3(0, 200 * kStep, 0)},
         false},
        {"spike back and forth", {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 0, 0)}, true},
        {"small square",
         {Vec3(0, 0, 0), Vec3(1e-6, 0, 0), Vec3(1e-6, 1e-6, 0), Vec3(0, 1e-6, 0)},
         false},
        {"clockwise sliver", {Vec3(0, 0, 0), Vec3(0.5, 40 * kStep, 0), Vec3(1, 0, 0)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isHairline(ClipContour{false, c.corners}), c.hairline);
    }
}

// A facet seen whole is its own union, taken without the clipper when it is a clear triangle: it
// must come out exactly as the clipper gives it, corners in the same order from the same first
// one. Triangles of either turn, with level corners at the bottom or the top, slivers, lone
// holes and huge ones, and a first piece without area on the grid.
TEST(PieceUnion, LoneTriangleIsWhatTheClipperMakesOfIt) {
    std::mt19937 random(53);
    std::uniform_int_distribution<int> coordinate(-6, 6), nudge(-3, 3);
    const ClipPolygon noArea = polygonOf({Vec3(0.1, 0.1, 0), Vec3(0.2, 0.2, 0)});
    int clear = 0; // triangles the shortcut takes
    for (const double scale : {1e-7, 0.01, 1.0, 1e3, 2e9}) {
        for (int n = 0; n < 6000; ++n) {
            ClipPolygon t{{{n % 13 == 0, {}}}};
            std::vector<Vec3>& v = t.contours[0].vertices;
            for (int k = 0; k < 3; ++k)
                v.emplace_back(coordinate(random) * scale / 6, coordinate(random) * scale / 6, 0);
            if (n % 3 == 0) v[1].y = v[0].y; // level corners
            if (n % 4 == 0) v[2].y = v[n % 3 == 0 ? 1 : 0].y + nudge(random) * kStep; // slivers
            const ClipPolygon& first = n % 2 ? noArea : ClipPolygon{};
            ClipperLib::Paths paths;
            if (toGridPaths(t, paths) && clearTriangle(paths)) ++clear;
            ASSERT_TRUE(sameOutline(clipUnionOfPieces(first, t), clipUnion(ClipPolygon{}, t)))
                << scale << " " << n;
        }
    }
    EXPECT_GT(clear, 10000);
}

} // namespace
} // namespace hlr::occludix
