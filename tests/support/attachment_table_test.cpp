/*
 * Exercises a table that owns heap objects and hands out integer indices for them. Indices start
 * at 1, a released index is given out again by the next attach, and an index that is not live
 * finds null and fails to release.
 */
#include "attachment_table.h"

#include <gtest/gtest.h>

#include <string>

using hlr::AttachmentTable;

TEST(AttachmentTable, IndicesStartAtOneAndAreReused) {
    AttachmentTable<std::string> table;
    const auto a = table.attach(std::make_unique<std::string>("a"));
    const auto b = table.attach(std::make_unique<std::string>("b"));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(*table.find(b), "b");
    EXPECT_TRUE(table.release(a));
    EXPECT_EQ(table.find(a), nullptr);
    EXPECT_EQ(table.liveCount(), 1u);
    EXPECT_EQ(table.attach(std::make_unique<std::string>("c")), a);
    EXPECT_EQ(*table.find(a), "c");
}

TEST(AttachmentTable, ForeignIndicesResolveToNothing) {
    AttachmentTable<int> table;
    table.attach(std::make_unique<int>(7));
    // Only index 1 is live here, so zero, a negative, the next unused index and both 32-bit
    // extremes must all miss.
    for (std::int32_t foreign : {0, -1, 2, 0x7fffffff, static_cast<std::int32_t>(0x80000000u)}) {
        EXPECT_EQ(table.find(foreign), nullptr) << foreign;
        EXPECT_FALSE(table.release(foreign)) << foreign;
    }
    EXPECT_TRUE(table.release(1));
    EXPECT_FALSE(table.release(1)) << "released twice";
    EXPECT_EQ(table.liveCount(), 0u);
}
