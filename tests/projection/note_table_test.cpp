// The run's notes against the attachment table it replaces: the same indices for the same
// sequence of attaching, finding and releasing, including indices it never handed out, and
// the notes kept as they were attached.
#include "attachment_table.h"
#include "edge_note.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <random>

using hlr::flatproj::EdgeNote;
using hlr::flatproj::edgeNote;
using hlr::flatproj::EdgeNotes;

TEST(EdgeNotes, HandsOutTheIndicesOfTheAttachmentTable) {
    std::mt19937 rng(29);
    for (int round = 0; round < 20; ++round) {
        hlr::AttachmentTable<EdgeNote> table;
        EdgeNotes notes;
        std::map<std::int32_t, int> attached; // index -> the edge of its note
        for (int step = 0; step < 5000; ++step) {
            const int pick = static_cast<int>(rng() % 10);
            if (pick < 6) {
                const int edge = static_cast<int>(rng() % 100000);
                const std::int32_t expected =
                    table.attach(std::make_unique<EdgeNote>(edgeNote(edge)));
                ASSERT_EQ(notes.attach(edgeNote(edge)), expected);
                attached[expected] = edge;
            } else {
                // Indices of ours, released ones, 0, negative ones and ones never handed out.
                const std::int32_t index = static_cast<std::int32_t>(rng() % 1200) - 5;
                if (pick < 9) {
                    ASSERT_EQ(notes.release(index), table.release(index)) << index;
                    attached.erase(index);
                }
                ASSERT_EQ(notes.find(index) != nullptr, table.find(index) != nullptr) << index;
            }
            ASSERT_EQ(notes.liveCount(), table.liveCount());
        }
        for (const auto& [index, edge] : attached) {
            ASSERT_NE(notes.find(index), nullptr) << index;
            EXPECT_STREQ(notes.find(index)->text, edgeNote(edge).text) << index;
            EXPECT_STREQ(notes.find(index)->text, table.find(index)->text) << index;
        }
    }
}
