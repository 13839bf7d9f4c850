#include "dynamic_box_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace hlr::occludix {
namespace {

// Rectangles on a coarse lattice, so that many touch exactly (a tie: touching is not apart),
// some of zero width, some beyond the grid's area, some huge, and a few the cells cannot hold.
PlaneBox randomBox(std::mt19937& random) {
    std::uniform_int_distribution<int> corner(-12, 12), size(0, 4), kind(0, 40);
    const double x = corner(random) / 8.0, y = corner(random) / 8.0;
    const double w = size(random) / 8.0, h = size(random) / 8.0;
    switch (kind(random)) {
    case 0:
        return {}; // empty, inverted
    case 1:
        return {std::nan(""), y, x + w, y + h}; // not finite
    case 2:
        return {x, y, std::numeric_limits<double>::infinity(), y + h}; // unbounded
    case 3:
        return {-50.0, -50.0, 50.0, 50.0}; // covers all
    case 4:
        return {x * 1e6, y * 1e6, x * 1e6 + w, y * 1e6 + h}; // far away
    default:
        return {x, y, x + w, y + h};
    }
}

// A query names no rectangle twice, no removed one, and every live one not apart from it.
::testing::AssertionResult answers(DynamicBoxGrid& grid, const std::vector<PlaneBox>& boxes,
                                   const std::vector<bool>& live, const PlaneBox& query) {
    std::vector<int> found;
    grid.query(query, found);
    std::sort(found.begin(), found.end());
    if (std::adjacent_find(found.begin(), found.end()) != found.end())
        return ::testing::AssertionFailure() << "names a rectangle twice";
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        const bool named = std::binary_search(found.begin(), found.end(), i);
        if (!live[i] && named) return ::testing::AssertionFailure() << "names removed " << i;
        if (live[i] && !named && !boxes[i].apartFrom(query))
            return ::testing::AssertionFailure() << "misses " << i;
    }
    return ::testing::AssertionSuccess();
}

TEST(DynamicBoxGrid, NamesEveryRectangleNotApartFromTheQuery) {
    std::mt19937 random(11);
    for (int cells : {1, 16, 400, 10000}) {
        SCOPED_TRACE(cells);
        DynamicBoxGrid grid({-1.0, -1.0, 1.0, 1.0}, cells);
        std::vector<PlaneBox> boxes;
        for (int i = 0; i < 600; ++i) {
            boxes.push_back(randomBox(random));
            grid.insert(i, boxes.back());
        }
        const std::vector<bool> live(boxes.size(), true);
        for (int n = 0; n < 300; ++n)
            ASSERT_TRUE(answers(grid, boxes, live, randomBox(random))) << "query " << n;
    }
}

// Removing rectangles between queries, as the subdivision does with every polygon it cuts: a
// removed one is never named again, every live one still is, however often cells are walked.
TEST(DynamicBoxGrid, ForgetsRemovedRectanglesOnly) {
    std::mt19937 random(17);
    std::uniform_int_distribution<int> pick(0, 799);
    for (int cells : {1, 16, 400, 10000}) {
        SCOPED_TRACE(cells);
        DynamicBoxGrid grid({-1.0, -1.0, 1.0, 1.0}, cells);
        std::vector<PlaneBox> boxes;
        std::vector<bool> live;
        for (int n = 0; n < 2000; ++n) {
            if (n % 3 == 0 || boxes.empty()) {
                boxes.push_back(randomBox(random));
                live.push_back(true);
                grid.insert(static_cast<int>(boxes.size()) - 1, boxes.back());
            } else {
                const int id = pick(random) % static_cast<int>(boxes.size());
                grid.remove(id);
                live[id] = false;
            }
            ASSERT_TRUE(answers(grid, boxes, live, randomBox(random))) << "step " << n;
        }
    }
}

TEST(DynamicBoxGrid, EmptyGridsAndDegenerateAreas) {
    for (const PlaneBox& area :
         {PlaneBox{}, PlaneBox{0.5, 0.5, 0.5, 0.5}, PlaneBox{std::nan(""), 0.0, 1.0, 1.0}}) {
        DynamicBoxGrid grid(area, 100);
        std::vector<int> found;
        grid.query({-1.0, -1.0, 1.0, 1.0}, found);
        EXPECT_TRUE(found.empty());
        grid.insert(0, {0.5, 0.5, 0.5, 0.5});
        grid.insert(1, {3.0, 3.0, 4.0, 4.0});
        grid.query({0.5, 0.5, 0.5, 0.5}, found);
        EXPECT_NE(std::find(found.begin(), found.end(), 0), found.end());
        found.clear();
        grid.query({std::nan(""), 0.0, 0.0, 0.0}, found); // a query the cells cannot answer
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, (std::vector<int>{0, 1}));
    }
}

} // namespace
} // namespace hlr::occludix
