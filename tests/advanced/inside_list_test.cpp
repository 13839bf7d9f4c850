#include "inside_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace hlr::occludix {
namespace {

PlaneBox randomBox(std::mt19937& random) {
    std::uniform_int_distribution<int> corner(-10, 10), size(0, 12), odd(0, 30);
    if (odd(random) == 0) return {}; // a candidate of every step
    const double x = corner(random) / 10.0, y = corner(random) / 10.0;
    return {x, y, x + size(random) / 10.0, y + size(random) / 10.0};
}

// Cuts as a subdivision step makes them over a plain inside list: each front's origin and
// rectangle select the polygons it may change; each of those stays, leaves, or is replaced in
// its place by a piece (whose rectangle need not lie in its parent's). The listed candidates,
// less those the plain step passes over (another origin, rectangles apart), must be the plain
// step's, in order, and the list must end as the plain one.
TEST(InsideList, FollowsThePlainListCutByCut) {
    std::mt19937 random(11);
    for (int run = 0; run < 20; ++run) {
        const int n = 1 + run * 29;
        std::vector<PlaneBox> boxes;
        std::vector<int> origins, plain;
        std::uniform_int_distribution<int> originOf(0, std::max(0, n / 4));
        for (int i = 0; i < n; ++i) {
            boxes.push_back(randomBox(random));
            origins.push_back(originOf(random));
            plain.push_back((i * 7919) % n); // some order other than the ids'
        }
        std::vector<PlaneBox> listedBoxes;
        std::vector<int> listedOrigins;
        for (int id : plain) {
            listedBoxes.push_back(boxes[id]);
            listedOrigins.push_back(origins[id]);
        }
        InsideList list(plain, listedBoxes, listedOrigins);
        std::vector<int> places(n); // of the plain list's entries
        for (int i = 0; i < n; ++i)
            places[i] = i;
        std::uniform_int_distribution<int> fate(0, 2), front(0, n - 1);
        for (int cut = 0; cut < 3 * n && !plain.empty(); ++cut) {
            ASSERT_FALSE(list.empty());
            const int f = front(random) % static_cast<int>(plain.size());
            const int o = origins[plain[f]];
            const PlaneBox clip = cut % 7 == 0 ? PlaneBox{} : boxes[plain[f]];
            const bool everyPlace = !(clip.xmin <= clip.xmax);
            std::vector<int> expected;
            for (std::size_t i = 0; i < plain.size(); ++i)
                if (everyPlace || origins[plain[i]] == o || !boxes[plain[i]].apartFrom(clip))
                    expected.push_back(static_cast<int>(i));
            std::vector<int> kept;
            for (int at : list.candidates(clip, o)) {
                const int id = list.at(at);
                if (everyPlace || origins[id] == o || !boxes[id].apartFrom(clip))
                    kept.push_back(at);
            }
            std::vector<int> expectedPlaces;
            for (int i : expected)
                expectedPlaces.push_back(places[i]);
            ASSERT_EQ(kept, expectedPlaces) << "run " << run << ", cut " << cut;
            for (int i = static_cast<int>(expected.size()) - 1; i >= 0; --i) {
                const int at = expected[i];
                const int what = fate(random);
                if (what == 0) {
                    list.remove(places[at]);
                    plain.erase(plain.begin() + at);
                    places.erase(places.begin() + at);
                } else if (what == 1) {
                    const int piece = static_cast<int>(boxes.size());
                    boxes.push_back(randomBox(random));
                    origins.push_back(origins[plain[at]]);
                    list.replace(places[at], piece, boxes[piece]);
                    plain[at] = piece;
                }
            }
            ASSERT_EQ(list.ids(), plain);
        }
        EXPECT_EQ(list.ids(), plain);
        EXPECT_EQ(list.empty(), plain.empty());
    }
}

} // namespace
} // namespace hlr::occludix
