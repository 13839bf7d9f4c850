#include "pending_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace hlr::occludix {
namespace {

// What a subdivision step sees in a plain pending list: every polygon of the clipper's origin
// and every one whose rectangle meets the clipper's, in list order.
std::vector<int> plainCandidates(const std::vector<int>& plain, const std::vector<PlaneBox>& boxes,
                                 const std::vector<int>& origins, const PlaneBox& box, int origin) {
    std::vector<int> out;
    for (int id : plain)
        if (origins[id] == origin || !boxes[id].apartFrom(box)) out.push_back(id);
    return out;
}

PlaneBox randomBox(std::mt19937& random) {
    std::uniform_int_distribution<int> corner(-10, 10), size(0, 5), odd(0, 30);
    if (odd(random) == 0) return {}; // a polygon without vertices
    const double x = corner(random) / 10.0, y = corner(random) / 10.0;
    return {x, y, x + size(random) / 10.0, y + size(random) / 10.0};
}

// Steps as the subdivision takes them: the front polygon's origin and rectangle select the
// candidates; each candidate stays, leaves, or is replaced by a piece (whose rectangle need not
// lie in its parent's). The list must keep the plain list's order and answers throughout.
TEST(PendingList, FollowsThePlainListStepByStep) {
    std::mt19937 random(5);
    for (int run = 0; run < 20; ++run) {
        const int n = 1 + run * 37;
        std::vector<PlaneBox> boxes;
        std::vector<int> origins, plain;
        std::uniform_int_distribution<int> originOf(0, std::max(0, n / 3));
        for (int i = 0; i < n; ++i) {
            boxes.push_back(randomBox(random));
            origins.push_back(originOf(random));
        }
        plain.resize(n);
        for (int i = 0; i < n; ++i)
            plain[i] = (i * 7919) % n; // some order other than the ids'
        std::vector<int> order = plain;
        PendingList pending(order, boxes, origins);
        std::uniform_int_distribution<int> fate(0, 3);
        while (!plain.empty()) {
            ASSERT_FALSE(pending.empty());
            ASSERT_EQ(pending.size(), static_cast<int>(plain.size()));
            ASSERT_EQ(pending.front(), plain.front());
            const int o = origins[plain.front()];
            const PlaneBox clip = boxes[o];
            const std::vector<int> expected = plainCandidates(plain, boxes, origins, clip, o);
            std::vector<int> got = pending.candidates(clip, o);
            std::erase_if(got,
                          [&](int id) { return origins[id] != o && boxes[id].apartFrom(clip); });
            ASSERT_EQ(got, expected);
            // The front polygon leaves or is replaced by a piece; others also may stay.
            const int front = plain.front();
            for (int id : expected) {
                const int f = id == front ? fate(random) % 2 : fate(random);
                const auto at = std::find(plain.begin(), plain.end(), id);
                if (f == 0) {
                    plain.erase(at);
                    pending.remove(id);
                } else if (f == 1) {
                    const int piece = static_cast<int>(boxes.size());
                    boxes.push_back(randomBox(random));
                    origins.push_back(origins[id]);
                    *at = piece;
                    pending.replace(id, piece, boxes[piece], origins[piece]);
                }
            }
        }
        EXPECT_TRUE(pending.empty());
        EXPECT_TRUE(pending.candidates({-1, -1, 1, 1}, 0).empty());
    }
}

} // namespace
} // namespace hlr::occludix
