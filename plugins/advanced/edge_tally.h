#pragma once

#include "outline_edge_class.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace hlr::occludix {

// The edges of one shape's outline segments, as the contour and material pass sorts them in
// phase 1. An edge met once is undecided; one met again is shared by two facets: dropped when
// any later segment's polygon meets the first one's smoothly, material when all meet it
// sharply. The kept edges come in the order of a multimap from the smaller point id that took
// every edge anew when it was met again: ascending smaller id, then by when each was last met.
// Segments are only listed while they come and sorted once, which costs far less than keeping
// such a map, a node per edge, up to date.
class EdgeTally {
public:
    struct Edge {
        int lo, hi;                   // point ids, lo < hi
        int polygon;                  // the polygon of the edge's first segment
        OutlineEdgeClass::Value kind; // Undecided or Material
    };

    void reserve(std::size_t segments) { met_.reserve(segments); }
    // A segment between two different points.
    void add(int a, int b, int polygon) {
        met_.push_back({std::min(a, b), std::max(a, b), polygon, static_cast<int>(met_.size())});
    }

    // Once, after the last segment. sharp(later, first) tells whether the polygon of a later
    // segment meets the polygon of the edge's first segment sharply; it is asked once per later
    // segment.
    template <class Sharp> std::vector<Edge> kept(Sharp sharp) {
        std::sort(met_.begin(), met_.end(), [](const Segment& s, const Segment& t) {
            return std::tie(s.lo, s.hi, s.order) < std::tie(t.lo, t.hi, t.order);
        });
        std::vector<Ranked> ranked;
        for (std::size_t i = 0; i < met_.size();) {
            const Segment& first = met_[i];
            OutlineEdgeClass::Value kind = OutlineEdgeClass::Undecided;
            bool smooth = false;
            std::size_t j = i + 1;
            for (; j < met_.size() && met_[j].lo == first.lo && met_[j].hi == first.hi; ++j) {
                if (sharp(met_[j].polygon, first.polygon))
                    kind = OutlineEdgeClass::Material;
                else
                    smooth = true;
            }
            if (!smooth)
                ranked.push_back({{first.lo, first.hi, first.polygon, kind}, met_[j - 1].order});
            i = j;
        }
        std::sort(ranked.begin(), ranked.end(), [](const Ranked& r, const Ranked& s) {
            return std::tie(r.edge.lo, r.lastMet) < std::tie(s.edge.lo, s.lastMet);
        });
        std::vector<Edge> edges;
        edges.reserve(ranked.size());
        for (const Ranked& r : ranked)
            edges.push_back(r.edge);
        return edges;
    }

private:
    struct Segment {
        int lo, hi, polygon;
        int order; // when it was met
    };
    struct Ranked {
        Edge edge;
        int lastMet;
    };
    std::vector<Segment> met_;
};

} // namespace hlr::occludix
