#include "shape_runs.h"

#include <gtest/gtest.h>

#include <random>

namespace hlr::occludix {
namespace {

std::vector<int> runEndsByScan(const std::vector<int>& keys) {
    std::vector<int> ends(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::size_t j = i + 1;
        while (j < keys.size() && keys[j] == keys[i])
            ++j;
        ends[i] = static_cast<int>(j);
    }
    return ends;
}

// Edits like the penetration check's splits: from some position on, keys are replaced,
// inserted or moved, and the list grows; the updated ends must match a fresh scan.
TEST(ShapeRuns, UpdatesAfterChangesFromAPositionOn) {
    std::mt19937 random(21);
    std::uniform_int_distribution<int> key(0, 3);
    std::vector<int> keys;
    std::vector<int> ends;
    auto keyAt = [&](int i) { return keys[i]; };
    updateRunEnds(ends, 0, 0, keyAt); // empty
    EXPECT_TRUE(ends.empty());
    for (int i = 0; i < 200; ++i)
        keys.push_back(i / 20); // runs of 20
    updateRunEnds(ends, static_cast<int>(keys.size()), 0, keyAt);
    ASSERT_EQ(ends, runEndsByScan(keys));
    for (int edit = 0; edit < 500; ++edit) {
        const int n = static_cast<int>(keys.size());
        const int at = std::uniform_int_distribution<int>(0, n - 1)(random);
        for (int k = 0; k < 3; ++k)
            keys.push_back(key(random) == 0 ? keys[at] : key(random));
        for (int i = at; i < static_cast<int>(keys.size()); i += 1 + key(random))
            if (key(random) == 0) keys[i] = key(random);
        updateRunEnds(ends, static_cast<int>(keys.size()), at, keyAt);
        ASSERT_EQ(ends, runEndsByScan(keys)) << edit;
    }
}

} // namespace
} // namespace hlr::occludix
