#pragma once

#include "outline_edge_class.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hlr::occludix {

// The edges of one shape's outline segments, as the contour and material pass sorts them in
// phase 1. An edge met once is undecided; one met again is shared by two facets: dropped when
// a later segment's polygon meets the first one's smoothly, material when all meet it sharply.
// The kept edges come in the order of a multimap from the smaller point id that took every
// edge out and in anew when it was met again: ascending smaller id, then by when each was last
// met. A hash table finds an edge met before, and one sort at the end makes that order, which
// costs far less than a map node per edge kept up to date.
class EdgeTally {
public:
    struct Edge {
        int lo, hi;                   // point ids, lo < hi
        int polygon;                  // the polygon of the edge's first segment
        OutlineEdgeClass::Value kind; // Undecided or Material
    };

    // Room for this many segments without growing.
    void reserve(std::size_t segments);

    // A segment between two different points. sharp(polygon, first) tells whether the segment's
    // polygon meets the polygon of the edge's first segment sharply; it is asked once for each
    // segment of an edge met before.
    template <class Sharp> void add(int a, int b, int polygon, Sharp sharp) {
        const int lo = a < b ? a : b, hi = a < b ? b : a;
        const int order = segments_++;
        const std::size_t slot = slotOf(lo, hi);
        if (slots_[slot] >= 0) {
            Record& r = records_[slots_[slot]];
            if (sharp(polygon, r.edge.polygon))
                r.edge.kind = OutlineEdgeClass::Material;
            else
                r.smooth = true;
            r.lastMet = order;
            return;
        }
        slots_[slot] = static_cast<int>(records_.size());
        records_.push_back({{lo, hi, polygon, OutlineEdgeClass::Undecided}, order, false});
        if (2 * records_.size() >= slots_.size()) rehash(2 * slots_.size());
    }

    // The edges not met again across a smooth crease, in the map's order.
    std::vector<Edge> kept() const;

private:
    struct Record {
        Edge edge;
        int lastMet; // the number of segments added before the edge's last one
        bool smooth;
    };

    // The slot of edge lo-hi, or the empty one where it would go.
    std::size_t slotOf(int lo, int hi) const;
    void rehash(std::size_t slots);

    std::vector<Record> records_;                       // in the order first met
    std::vector<int> slots_ = std::vector<int>(16, -1); // record numbers, -1 for empty slots
    int segments_ = 0;
};

} // namespace hlr::occludix
