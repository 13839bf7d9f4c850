#include "layered_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace hlr::occludix {
namespace {

// Rectangles of sizes over six orders of magnitude, square and long and thin, many on a coarse
// lattice so that they touch exactly (touching is not apart), some of zero width, some huge,
// far away, inverted or not finite.
PlaneBox randomBox(std::mt19937& random) {
    std::uniform_int_distribution<int> corner(-12, 12), size(0, 4), scale(0, 6), kind(0, 40);
    const double x = corner(random) / 8.0, y = corner(random) / 8.0;
    const double w = size(random) / 8.0 * std::pow(10.0, -scale(random));
    const double h = size(random) / 8.0 * std::pow(10.0, -scale(random));
    switch (kind(random)) {
    case 0:
        return {}; // empty, inverted
    case 1:
        return {x, y, x - 0.25, y + h}; // inverted in x only
    case 2:
        return {std::nan(""), y, x + w, y + h};
    case 3:
        return {x, y, std::numeric_limits<double>::infinity(), y + h};
    case 4:
        return {-50.0, -50.0, 50.0, 50.0};
    case 5:
        return {x * 1e6, y * 1e6, x * 1e6 + w, y * 1e6 + h};
    case 6:
        return {x, y - 3.0, x + w, y + 3.0}; // a long thin reach
    case 7:
        return {x - 3.0, y, x + 3.0, y + h};
    default:
        return {x, y, x + w, y + h};
    }
}

bool holdsPoints(const PlaneBox& b) {
    return !(b.xmin > b.xmax || b.ymin > b.ymax);
}

bool finite(const PlaneBox& b) {
    return std::isfinite(b.xmin) && std::isfinite(b.xmax) && std::isfinite(b.ymin) &&
           std::isfinite(b.ymax);
}

// A query names no rectangle twice, no inverted one, every one that is not finite, and every
// other one not apart from it.
::testing::AssertionResult answers(const LayeredGrid& grid, const std::vector<PlaneBox>& boxes,
                                   const PlaneBox& query) {
    std::vector<int> found;
    grid.query(query, found);
    std::sort(found.begin(), found.end());
    if (std::adjacent_find(found.begin(), found.end()) != found.end())
        return ::testing::AssertionFailure() << "names a rectangle twice";
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        const PlaneBox& b = boxes[i];
        const bool named = std::binary_search(found.begin(), found.end(), i);
        if (!holdsPoints(b) && named) return ::testing::AssertionFailure() << "names empty " << i;
        if (!holdsPoints(b) || named) continue;
        if (!finite(b)) return ::testing::AssertionFailure() << "misses non-finite " << i;
        if (!b.apartFrom(query)) return ::testing::AssertionFailure() << "misses " << i;
    }
    return ::testing::AssertionSuccess();
}

TEST(LayeredGrid, NamesEveryRectangleNotApartFromTheQuery) {
    std::mt19937 random(23);
    for (int count : {0, 1, 7, 600, 3000}) {
        SCOPED_TRACE(count);
        std::vector<PlaneBox> boxes;
        for (int i = 0; i < count; ++i)
            boxes.push_back(randomBox(random));
        const LayeredGrid grid(boxes);
        for (int n = 0; n < 300; ++n)
            ASSERT_TRUE(answers(grid, boxes, randomBox(random))) << "query " << n;
        // Queries exactly on the rectangles' corners and sides.
        for (std::size_t i = 0; i < std::min<std::size_t>(boxes.size(), 200); ++i) {
            const PlaneBox& b = boxes[i];
            ASSERT_TRUE(answers(grid, boxes, {b.xmax, b.ymax, b.xmax, b.ymax})) << i;
            ASSERT_TRUE(answers(grid, boxes, {b.xmin, b.ymin, b.xmin, b.ymin})) << i;
        }
    }
}

// Areas without extent along an axis, or none at all, and a few rectangles only.
TEST(LayeredGrid, DegenerateAreas) {
    const std::vector<std::vector<PlaneBox>> sets = {
        {{0.5, 0.5, 0.5, 0.5}},
        {{0.5, 0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 0.5}},
        {{0.0, 0.5, 1.0, 0.5}, {0.25, 0.5, 2.0, 0.5}},
        {{0.5, 0.0, 0.5, 1.0}, {0.5, -1e-9, 0.5, 1e-9}},
        {{-1e300, -1e300, 1e300, 1e300}, {0.0, 0.0, 1.0, 1.0}},
        {{-1.7e308, 0.0, -1.7e308, 0.0}, {1.7e308, 0.0, 1.7e308, 0.0}}, // width overflows
    };
    const std::vector<PlaneBox> queries = {{0.5, 0.5, 0.5, 0.5},
                                           {0.0, 0.0, 0.0, 0.0},
                                           {-2.0, -2.0, 2.0, 2.0},
                                           {0.6, 0.6, 3.0, 3.0},
                                           {1.7e308, -1.0, 1.7e308, 1.0}};
    for (std::size_t s = 0; s < sets.size(); ++s) {
        const LayeredGrid grid(sets[s]);
        for (const PlaneBox& q : queries)
            EXPECT_TRUE(answers(grid, sets[s], q)) << "set " << s;
    }
}

TEST(LayeredGrid, QueriesTheCellsCannotAnswerNameEveryRectangle) {
    const std::vector<PlaneBox> boxes = {
        {0.0, 0.0, 1.0, 1.0}, {}, {5.0, 5.0, 6.0, 6.0}, {std::nan(""), 0.0, 1.0, 1.0}};
    const LayeredGrid grid(boxes);
    for (const PlaneBox& q : {PlaneBox{std::nan(""), 0.0, 0.0, 0.0}, PlaneBox{}}) {
        std::vector<int> found;
        grid.query(q, found);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, (std::vector<int>{0, 2, 3}));
    }
}

} // namespace
} // namespace hlr::occludix
