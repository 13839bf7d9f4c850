/*
 * Checks the table that gives, for each vertex, the patches using it against a simple reference
 * built from nested vectors. Hand-written cases and one large random case both go through a shared
 * helper, which builds the two forms from the same patches and compares them vertex by vertex,
 * order included.
 */
#include "patch_users.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <vector>

namespace hlr::occludix {
namespace {

using IdLists = std::vector<std::vector<int>>;

// The form the table replaces: one list per vertex, each patch appended on its first use of it.
IdLists listsPerVertex(std::size_t vertexCount, const IdLists& patches) {
    IdLists users(vertexCount);
    // Patches are visited in ascending order, so each vertex's list comes out ascending and the
    // comparison can be exact.
    for (int p = 0; p < static_cast<int>(patches.size()); ++p)
        for (const int v : patches[p])
            if (std::find(users[v].begin(), users[v].end(), p) == users[v].end())
                users[v].push_back(p);
    return users;
}

void expectSameAsLists(std::size_t vertexCount, const IdLists& patches) {
    const PatchUsers users(
        vertexCount, patches, [](const auto& ids) -> const auto& { return ids; });
    const IdLists expected = listsPerVertex(vertexCount, patches);
    // A failed ASSERT leaves only this helper, before the loop could ask for a vertex the table
    // lacks; the caller's remaining cases still run.
    ASSERT_EQ(users.size(), vertexCount);
    for (std::size_t v = 0; v < vertexCount; ++v) {
        const std::span<const int> got = users.of(static_cast<int>(v));
        ASSERT_EQ(std::vector<int>(got.begin(), got.end()), expected[v]) << "vertex " << v;
    }
}

TEST(PatchUsers, ListsEachVertexsPatchesAsPerVertexListsDo) {
    struct Case {
        const char* name;
        std::size_t vertices;
        IdLists patches; // vertex ids of each patch
    };
    // In "unused vertex between", vertex 0 gets patches 0, 1, 2, vertices 2 and 4 get 0, 1, and
    // vertices 1 and 3 stay empty.
    const Case cases[] = {
        {"no vertices", 0, {}},
        {"vertices no patch uses", 3, {}},
        {"one triangle", 3, {{0, 1, 2}}},
        {"shared corners", 4, {{0, 1, 2}, {0, 2, 3}}},
        {"a vertex twice in a patch", 2, {{0, 1, 1}, {1, 0, 1}}},
        {"unused vertex between", 5, {{4, 0, 2}, {2, 4, 0}, {0}}},
        {"a strip", 6, {{0, 1, 2, 3, 4, 5}, {5, 3, 1}}},
        {"empty patch", 2, {{}, {1, 0}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectSameAsLists(c.vertices, c.patches);
    }
}

// Many patches over few vertices, with repeats inside patches.
TEST(PatchUsers, ManyPatchesAsPerVertexListsDo) {
    std::mt19937 random(3);
    std::uniform_int_distribution<int> length(0, 12);
    std::uniform_int_distribution<int> vertex(0, 299);
    IdLists patches(4000);
    for (std::vector<int>& ids : patches)
        for (int k = length(random); k > 0; --k)
            ids.push_back(vertex(random));
    // The count must exceed the largest id drawn, 299, because the reference indexes its lists by
    // id unchecked.
    expectSameAsLists(300, patches);
}

TEST(PatchUsers, DefaultTableIsEmpty) {
    EXPECT_EQ(PatchUsers().size(), 0u);
}

} // namespace
} // namespace hlr::occludix
