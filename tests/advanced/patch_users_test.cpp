#include "patch_users.h"

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <vector>

namespace hlr::occludix {
namespace {

using Lists = std::vector<std::vector<int>>;

std::vector<int> listOf(std::span<const int> ids) {
    return {ids.begin(), ids.end()};
}

// The flat table answers as the per-vertex lists it is built from, and ignores the spare lists
// the triangulation reserves past the vertices it made.
TEST(PatchUsers, ListsEachVertexsPatchesAsTheTableItReplaces) {
    struct Case {
        const char* name;
        Lists lists;
        std::size_t count;
    };
    const Case cases[] = {
        {"no vertices", {}, 0},
        {"only spare lists", {{}, {}}, 0},
        {"one vertex", {{3}}, 1},
        {"empty lists between", {{0, 1}, {}, {2}, {}}, 4},
        {"ids not ascending", {{5, 2, 9}, {2}}, 2},
        {"spare lists after", {{0}, {0, 1}, {7}, {8}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PatchUsers users(c.lists, c.count);
        ASSERT_EQ(users.size(), c.count);
        for (std::size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(listOf(users.of(static_cast<int>(i))), c.lists[i]) << i;
    }
}

TEST(PatchUsers, ManyVerticesOfVaryingUse) {
    std::mt19937 random(3);
    std::uniform_int_distribution<int> length(0, 9);
    std::uniform_int_distribution<int> id(0, 100000);
    Lists lists(5000);
    for (std::vector<int>& list : lists)
        for (int k = length(random); k > 0; --k)
            list.push_back(id(random));
    const PatchUsers users(lists, lists.size() - 10);
    ASSERT_EQ(users.size(), lists.size() - 10);
    for (std::size_t i = 0; i < users.size(); ++i)
        ASSERT_EQ(listOf(users.of(static_cast<int>(i))), lists[i]) << i;
}

TEST(PatchUsers, DefaultTableIsEmpty) {
    EXPECT_EQ(PatchUsers().size(), 0u);
}

} // namespace
} // namespace hlr::occludix
