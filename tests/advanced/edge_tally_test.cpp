#include "edge_tally.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace hlr::occludix {
namespace {

struct Segment {
    int a, b, polygon;
};

// Whether two polygons meet sharply: made up, and not symmetric, so that a swap of the
// arguments shows.
bool madeUpSharp(int later, int first) {
    return (later * 7 + first * 3) % 5 < 2;
}

// The edge map the tally stands for: from the smaller point id to the larger one and the
// edge's record; an edge met again is taken out and put back behind its key's other edges.
struct MapRecord {
    int polygon;
    OutlineEdgeClass::Value kind;
    int shareCount;
};
using EdgeMap = std::multimap<int, std::pair<int, MapRecord>>;

void addToMap(EdgeMap& edges, int a, int b, int polygon, int& asked) {
    const int lo = std::min(a, b), hi = std::max(a, b);
    const auto [from, to] = edges.equal_range(lo);
    for (auto it = from; it != to; ++it) {
        if (it->second.first != hi) continue;
        MapRecord e = it->second.second;
        edges.erase(it);
        ++asked;
        if (madeUpSharp(polygon, e.polygon))
            e.kind = OutlineEdgeClass::Material;
        else
            ++e.shareCount;
        edges.emplace(lo, std::make_pair(hi, e));
        return;
    }
    edges.emplace(lo, std::make_pair(hi, MapRecord{polygon, OutlineEdgeClass::Undecided, 0}));
}

std::vector<EdgeTally::Edge> keptByMap(const std::vector<Segment>& segments, int& asked) {
    EdgeMap edges;
    for (const Segment& s : segments)
        addToMap(edges, s.a, s.b, s.polygon, asked);
    std::erase_if(edges, [](const auto& e) { return e.second.second.shareCount > 0; });
    std::vector<EdgeTally::Edge> kept;
    for (const auto& [lo, entry] : edges)
        kept.push_back({lo, entry.first, entry.second.polygon, entry.second.kind});
    return kept;
}

// Without room reserved the tally grows its table on the way, which must not change anything.
std::vector<EdgeTally::Edge> keptByTally(const std::vector<Segment>& segments, bool reserve,
                                         int& asked) {
    EdgeTally tally;
    if (reserve) tally.reserve(segments.size());
    for (const Segment& s : segments)
        tally.add(s.a, s.b, s.polygon, [&asked](int polygon, int first) {
            ++asked;
            return madeUpSharp(polygon, first);
        });
    return tally.kept();
}

void expectLikeTheMap(const std::vector<Segment>& segments) {
    int askedByMap = 0;
    const std::vector<EdgeTally::Edge> expected = keptByMap(segments, askedByMap);
    for (bool reserve : {false, true}) {
        SCOPED_TRACE(reserve ? "reserved" : "growing");
        int askedByTally = 0;
        const std::vector<EdgeTally::Edge> got = keptByTally(segments, reserve, askedByTally);
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].lo, expected[i].lo) << i;
            EXPECT_EQ(got[i].hi, expected[i].hi) << i;
            EXPECT_EQ(got[i].polygon, expected[i].polygon) << i;
            EXPECT_EQ(got[i].kind, expected[i].kind) << i;
        }
        EXPECT_EQ(askedByTally, askedByMap);
    }
}

// Segments among few points, so that edges come again (in both directions, up to many times)
// and share their smaller point with many others, whose order the map keeps; the points also
// numbered from far up, as after many shapes.
TEST(EdgeTally, KeepsWhatTheEdgeMapKeepsInItsOrder) {
    std::mt19937 random(11);
    for (int points : {2, 3, 6, 20, 200, -50}) {
        for (int count : {1, 2, 5, 40, 400, 3000}) {
            SCOPED_TRACE(testing::Message() << points << " points, " << count << " segments");
            const int low = points < 0 ? 2000000000 : 0, high = low + std::abs(points) - 1;
            std::uniform_int_distribution<int> point(low, high), polygon(0, 30);
            std::vector<Segment> segments;
            while (static_cast<int>(segments.size()) < count) {
                const int a = point(random), b = point(random);
                if (a != b) segments.push_back({a, b, polygon(random)});
            }
            expectLikeTheMap(segments);
        }
    }
}

// Hand-made cases: nothing; one edge; an edge met again across a sharp crease (material, and
// moved behind the later edges of its smaller point), across a smooth one (dropped), sharp
// then smooth and smooth then sharp (dropped); a fan from one point; and a closed strip whose
// inner edges each come twice from opposite directions.
TEST(EdgeTally, HandMadeCasesLikeTheMap) {
    // madeUpSharp: (3, 0) and (1, 0) are sharp, (2, 0) and (4, 0) smooth.
    const std::vector<std::vector<Segment>> cases = {
        {},
        {{4, 1, 0}},
        {{0, 1, 0}, {0, 2, 0}, {1, 0, 3}, {0, 3, 0}},
        {{0, 1, 0}, {1, 0, 2}},
        {{0, 1, 0}, {0, 1, 3}, {1, 0, 2}},
        {{0, 1, 0}, {0, 1, 2}, {1, 0, 3}},
        {{0, 1, 0}, {0, 1, 3}, {0, 1, 1}, {0, 2, 0}, {0, 1, 3}},
        {{0, 5, 0}, {0, 4, 1}, {3, 0, 2}, {0, 2, 3}, {1, 0, 4}, {0, 4, 3}, {5, 0, 1}},
        {{0, 1, 0},
         {1, 2, 0},
         {2, 0, 0},
         {2, 1, 1},
         {1, 3, 1},
         {3, 2, 1},
         {3, 1, 2},
         {0, 3, 2},
         {1, 0, 2}},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        expectLikeTheMap(cases[c]);
    }
}

} // namespace
} // namespace hlr::occludix
