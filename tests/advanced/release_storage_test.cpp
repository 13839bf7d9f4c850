#include "release_storage.h"

#include "plane_box.h"

#include <gtest/gtest.h>

#include <vector>

namespace hlr::occludix {
namespace {

// Tables of the element types the stages drop when they are done: each must leave no capacity
// behind (assigning `{}` keeps it, tens of megabytes at a million polygons).
template <class T> void expectReleased(std::vector<T> table) {
    releaseStorage(table);
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.capacity(), 0u);
}

TEST(ReleaseStorage, LeavesNoCapacity) {
    expectReleased(std::vector<int>(1000, 3));
    expectReleased(std::vector<PlaneBox>(1000));
    expectReleased(std::vector<std::vector<int>>(300, std::vector<int>(4, 1)));
}

} // namespace
} // namespace hlr::occludix
