// The engine's compact stores against the plain ones they replace: the pool of records against
// the attachment table (the same indices for the same sequence of attaching, finding and
// releasing, fresh records, records that stay where they are), the kept end-piece counts
// against a map of full-width counts, the set of visited triangle ids against a hash set.
#include "attachment_table.h"
#include "end_covers.h"
#include "engine_records.h"
#include "id_set.h"
#include "record_pool.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <unordered_set>

using namespace hlr::edgewalk;
using hlr::RecordPool;

namespace {

TEST(RecordPool, HandsOutTheIndicesOfTheAttachmentTable) {
    std::mt19937 rng(17);
    for (int round = 0; round < 20; ++round) {
        hlr::AttachmentTable<EdgeInfo> table;
        RecordPool<EdgeInfo> pool;
        std::map<std::int32_t, EdgeInfo*> attached; // index -> the pool's record
        for (int step = 0; step < 5000; ++step) {
            const int pick = static_cast<int>(rng() % 10);
            if (pick < 6) {
                const std::int32_t expected = table.attach(std::make_unique<EdgeInfo>());
                EdgeInfo* record = nullptr;
                ASSERT_EQ(pool.attach(record), expected);
                ASSERT_NE(record, nullptr);
                // Fresh, whatever the slot held before.
                EXPECT_EQ(record->qiStart, -1);
                EXPECT_EQ(record->intersections, nullptr);
                record->edge = expected;
                record->intersections = std::make_unique<IntersectionList>();
                attached[expected] = record;
            } else {
                // Indices of ours, released ones, 0, negative ones and ones never handed out.
                const std::int32_t index = static_cast<std::int32_t>(rng() % 1200) - 5;
                if (pick < 9) {
                    ASSERT_EQ(pool.release(index), table.release(index)) << index;
                    attached.erase(index);
                }
                ASSERT_EQ(pool.find(index) != nullptr, table.find(index) != nullptr) << index;
            }
            ASSERT_EQ(pool.liveCount(), table.liveCount());
        }
        for (const auto& [index, record] : attached) {
            ASSERT_EQ(pool.find(index), record) << index; // never moved
            EXPECT_EQ(record->edge, index);
        }
    }
}

TEST(EndCovers, KeepWhatAMapOfFullCountsKeeps) {
    std::mt19937 rng(23);
    const int edges = 300;
    EndCovers covers(edges);
    std::map<std::pair<int, int>, CoverCount> plain;
    EXPECT_FALSE(covers.holds(-1));
    EXPECT_FALSE(covers.holds(edges));
    EXPECT_TRUE(covers.holds(0));
    // Small counts, the failed count, and counts at and beyond the 16-bit limits.
    const int values[] = {-1, 0, 1, 2, 7, 32766, 32767, 32768, 65536, 1 << 20};
    for (int step = 0; step < 20000; ++step) {
        const int e = static_cast<int>(rng() % edges), end = static_cast<int>(rng() % 2);
        const auto found = covers.find(e, end);
        const auto expected = plain.find({e, end});
        ASSERT_EQ(found.has_value(), expected != plain.end()) << e << " " << end;
        if (found) {
            EXPECT_EQ(found->certain, expected->second.certain);
            EXPECT_EQ(found->possible, expected->second.possible);
        }
        if (rng() % 3 == 0) {
            const int certain = values[rng() % 10];
            const CoverCount c{certain, certain < 0 ? -1 : certain + values[1 + rng() % 9]};
            covers.keep(e, end, c);
            plain[{e, end}] = c;
        }
    }
}

TEST(IdSet, HoldsWhatAHashSetHolds) {
    std::mt19937 rng(29);
    // No dense part, a small one and one larger than every id drawn.
    for (const std::size_t dense : {std::size_t{0}, std::size_t{40}, std::size_t{5000}}) {
        IdSet ids(dense);
        std::unordered_set<int> plain;
        for (int step = 0; step < 20000; ++step) {
            // Ids in and beyond the dense part, negative ones and the extremes.
            const int pick = static_cast<int>(rng() % 100);
            const int id = pick < 70   ? static_cast<int>(rng() % 120) - 10
                           : pick < 90 ? static_cast<int>(rng() % 3000)
                           : pick < 95 ? INT32_MIN + static_cast<int>(rng() % 3)
                                       : INT32_MAX - static_cast<int>(rng() % 3);
            if (rng() % 500 == 0) {
                ids.clear();
                plain.clear();
            }
            if (rng() % 2 == 0) {
                ASSERT_EQ(ids.insert(id), plain.insert(id).second) << dense << " " << id;
            }
            ASSERT_EQ(ids.contains(id), plain.count(id) == 1) << dense << " " << id;
            ASSERT_EQ(ids.size(), plain.size()) << dense;
        }
    }
}

} // namespace
