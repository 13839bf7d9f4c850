#pragma once

#include "dynamic_box_grid.h"

#include <vector>

namespace hlr::occludix {

// The pending polygons of the subdivision's top level, in order. A piece takes the place of
// the polygon it was cut from, so the order is that of a plain list in which every step
// rewrites the polygons it touches. The rectangles of the polygons and their origins let a step
// find the polygons it may touch without visiting the others.
class PendingList {
public:
    // `order` lists the polygons front to back; boxes and origins are indexed by polygon id.
    PendingList(const std::vector<int>& order, const std::vector<PlaneBox>& boxes,
                const std::vector<int>& origins);

    bool empty() const { return count_ == 0; }
    int size() const { return count_; }
    int front() const { return idAt_[first_]; }

    // In list order: every pending polygon of origin `origin` or whose rectangle is not apart
    // from `box`, and perhaps a few more. A polygon added with an empty rectangle is a candidate
    // of every query; a query with an empty rectangle names every pending polygon. The list
    // stays valid until the next query.
    const std::vector<int>& candidates(const PlaneBox& box, int origin);
    void remove(int id);
    // The piece takes the place of pending polygon id.
    void replace(int id, int piece, const PlaneBox& box, int origin);

private:
    void add(int place, int id, const PlaneBox& box, int origin);

    // Places are those of the first list; a piece takes its parent's, and a place left empty is
    // never taken again, so the first live place only moves towards the end.
    std::vector<int> idAt_;    // place -> polygon id, -1 when empty
    int first_ = 0;            // the first live place, while any is
    int count_ = 0;            // live places
    std::vector<int> placeOf_; // polygon id -> place, -1 when not pending
    // The polygons of each origin, as chains through their ids (-1 ends one): a list per
    // origin would cost an allocation for nearly every polygon.
    std::vector<int> firstOfOrigin_; // origin -> the last polygon added of it
    std::vector<int> nextOfOrigin_;  // polygon id -> the one of its origin added before it
    DynamicBoxGrid grid_;
    std::vector<int> found_; // of the last query, its storage kept for the next
};

} // namespace hlr::occludix
