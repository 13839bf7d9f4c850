/*
 * Holds polygons in places fixed by the initial order, with lookups from id to place and back.
 * Polygon ids serve directly as grid entries, and each origin's polygons are chained through their
 * ids. Removing or replacing a polygon clears its place and grid entry but leaves it in its chain;
 * the next query for that origin unlinks it. Queries merge grid hits and chain, then sort by place
 * to restore list order.
 */
#include "pending_list.h"

#include <algorithm>

namespace hlr::occludix {
namespace {

PlaneBox areaOf(const std::vector<int>& order, const std::vector<PlaneBox>& boxes) {
    PlaneBox area;
    for (int id : order) {
        const PlaneBox& b = boxes[id];
        // Written as a negation so that a NaN bound is skipped as well as an inverted rectangle.
        if (!(b.xmin <= b.xmax && b.ymin <= b.ymax)) continue;
        area.xmin = std::min(area.xmin, b.xmin);
        area.ymin = std::min(area.ymin, b.ymin);
        area.xmax = std::max(area.xmax, b.xmax);
        area.ymax = std::max(area.ymax, b.ymax);
    }
    return area;
}

} // namespace

PendingList::PendingList(const std::vector<int>& order, const std::vector<PlaneBox>& boxes,
                         const std::vector<int>& origins)
    : idAt_(order.size(), -1), grid_(areaOf(order, boxes), static_cast<int>(order.size())) {
    for (std::size_t place = 0; place < order.size(); ++place)
        add(static_cast<int>(place), order[place], boxes[order[place]], origins[order[place]]);
}

void PendingList::add(int place, int id, const PlaneBox& box, int origin) {
    idAt_[place] = id;
    ++count_;
    // Growing to twice the need keeps rising ids from resizing each time: id 5 gives 12 slots, the
    // unused ones marked -1.
    if (static_cast<std::size_t>(id) >= placeOf_.size()) placeOf_.resize(2 * (id + 1), -1);
    placeOf_[id] = place;
    if (static_cast<std::size_t>(origin) >= firstOfOrigin_.size())
        firstOfOrigin_.resize(2 * (origin + 1), -1);
    if (static_cast<std::size_t>(id) >= nextOfOrigin_.size())
        nextOfOrigin_.resize(2 * (id + 1), -1);
    // The new polygon becomes the head of its chain. Adding 3 and then 8 to one origin gives 8, 3,
    // -1.
    nextOfOrigin_[id] = firstOfOrigin_[origin];
    firstOfOrigin_[origin] = id;
    grid_.insert(id, box);
}

const std::vector<int>& PendingList::candidates(const PlaneBox& box, int origin) {
    std::vector<int>& found = found_;
    found.clear();
    grid_.query(box, found);
    // The chain of the origin's polygons, unlinking those no longer pending on the way.
    if (origin >= 0 && static_cast<std::size_t>(origin) < firstOfOrigin_.size()) {
        // The pointer refers to the slot that holds the current id, so head and inner links are
        // unlinked alike. If 5 is gone from 8, 5, 3, the slot of 8 receives 3.
        int* link = &firstOfOrigin_[origin];
        while (*link >= 0) {
            const int id = *link;
            if (placeOf_[id] < 0) {
                *link = nextOfOrigin_[id];
                continue;
            }
            found.push_back(id);
            link = &nextOfOrigin_[id];
        }
    }
    std::erase_if(found, [&](int id) { return placeOf_[id] < 0; });
    // Pending polygons have distinct places, so only repeats of one id compare equal and end up
    // adjacent for unique.
    std::sort(found.begin(), found.end(), [&](int a, int b) { return placeOf_[a] < placeOf_[b]; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

void PendingList::remove(int id) {
    idAt_[placeOf_[id]] = -1;
    placeOf_[id] = -1;
    --count_;
    grid_.remove(id);
    // The count check stops the scan from running off the end once the list is empty.
    while (count_ > 0 && idAt_[first_] < 0)
        ++first_;
}

// The place stays live throughout, so the first live place stays where it is.
void PendingList::replace(int id, int piece, const PlaneBox& box, int origin) {
    // The place must be read before the id's entry is cleared; add then fills it with the piece
    // and restores the count.
    const int place = placeOf_[id];
    placeOf_[id] = -1;
    --count_;
    grid_.remove(id);
    add(place, piece, box, origin);
}

} // namespace hlr::occludix
