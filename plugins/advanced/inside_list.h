#pragma once

#include "dynamic_box_grid.h"

#include <utility>
#include <vector>

namespace hlr::occludix {

// The inside list of one subdivision step while the polygons in front cut it one after the
// other: polygons in order, each in a place of its own that a piece cut from it takes over. A
// grid over their rectangles lets each cut find the places it may touch without visiting the
// others, so a long list cut by many fronts costs its candidates instead of its length each
// time. Places and grid entries are numbered within the list, so that a short-lived list costs
// its own size only, however many polygons the engine holds.
class InsideList {
public:
    // The polygons in order, with the rectangle each is found by (an empty one makes it a
    // candidate of every query) and its origin; the three lists are of one length.
    InsideList(const std::vector<int>& ids, const std::vector<PlaneBox>& boxes,
               const std::vector<int>& origins);

    bool empty() const { return count_ == 0; }
    int at(int place) const { return idAt_[place]; }

    // The live places, ascending, of every polygon of origin `origin` and of every one whose
    // rectangle is not apart from `box`, and perhaps a few more; an empty `box` names every
    // live place. The list stays valid until the next query.
    const std::vector<int>& candidates(const PlaneBox& box, int origin);
    void remove(int place);
    // The piece takes over the place; it keeps the origin of the polygon it was cut from.
    void replace(int place, int piece, const PlaneBox& box);
    // The polygons still listed, in order.
    std::vector<int> ids() const;

private:
    int addEntry(int place, const PlaneBox& box);

    std::vector<int> idAt_;                     // place -> polygon id, -1 when removed
    std::vector<int> entryAt_;                  // place -> its live grid entry
    std::vector<int> placeOf_;                  // grid entry -> place
    std::vector<std::pair<int, int>> byOrigin_; // (origin, place), ascending
    int count_ = 0;
    DynamicBoxGrid grid_;
    std::vector<int> entries_, found_; // of the last query, their storage kept for the next
};

} // namespace hlr::occludix
