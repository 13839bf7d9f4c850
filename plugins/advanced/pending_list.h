#pragma once

#include "box_grid.h"

#include <map>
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

    bool empty() const { return places_.empty(); }
    int size() const { return static_cast<int>(places_.size()); }
    int front() const { return places_.begin()->second; }

    // In list order: every pending polygon of origin `origin` or whose rectangle is not apart
    // from `box`, and perhaps a few more. A polygon added with an empty rectangle is a candidate
    // of every query; a query with an empty rectangle names every pending polygon.
    std::vector<int> candidates(const PlaneBox& box, int origin);
    void remove(int id);
    // The piece takes the place of pending polygon id.
    void replace(int id, int piece, const PlaneBox& box, int origin);

private:
    void add(int place, int id, const PlaneBox& box, int origin);

    std::map<int, int> places_; // place -> polygon id
    std::vector<int> placeOf_;  // polygon id -> place, -1 when not pending
    std::vector<std::vector<int>> byOrigin_;
    BoxGrid grid_;
};

} // namespace hlr::occludix
