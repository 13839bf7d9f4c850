/*
 * Keeps a list of polygons in fixed places while cuts remove them or put pieces in their stead. A
 * query joins two sources, the grid over the rectangles and the table sorted by origin, then drops
 * dead places and returns the rest in ascending order. Grid entries are numbered separately from
 * places: a replaced place gets a fresh entry, and placeOf_ leads from any entry back to its
 * place. The origin table is built once and not touched again, so liveness is judged by idAt_
 * alone.
 */
#include "inside_list.h"

#include <algorithm>

namespace hlr::occludix {
namespace {

PlaneBox areaOf(const std::vector<PlaneBox>& boxes) {
    PlaneBox area;
    // An inverted rectangle, or one with a NaN bound, fails this test and leaves the area as it
    // was.
    for (const PlaneBox& b : boxes)
        if (b.xmin <= b.xmax && b.ymin <= b.ymax) {
            area.include(b.xmin, b.ymin);
            area.include(b.xmax, b.ymax);
        }
    return area;
}

} // namespace

InsideList::InsideList(const std::vector<int>& ids, const std::vector<PlaneBox>& boxes,
                       const std::vector<int>& origins)
    : idAt_(ids), entryAt_(ids.size(), -1), count_(static_cast<int>(ids.size())),
      grid_(areaOf(boxes), static_cast<int>(ids.size())) {
    byOrigin_.reserve(ids.size());
    for (std::size_t place = 0; place < ids.size(); ++place) {
        entryAt_[place] = addEntry(static_cast<int>(place), boxes[place]);
        byOrigin_.emplace_back(origins[place], static_cast<int>(place));
    }
    std::sort(byOrigin_.begin(), byOrigin_.end());
}

int InsideList::addEntry(int place, const PlaneBox& box) {
    const int entry = static_cast<int>(placeOf_.size());
    placeOf_.push_back(place);
    grid_.insert(entry, box);
    return entry;
}

const std::vector<int>& InsideList::candidates(const PlaneBox& box, int origin) {
    std::vector<int>& entries = entries_;
    entries.clear();
    grid_.query(box, entries);
    std::vector<int>& found = found_;
    found.clear();
    for (int entry : entries)
        found.push_back(placeOf_[entry]);
    // The comparison looks at origins only, so the 0 in the key is ignored. With origins 7, 5, 7
    // the table is (5,1), (7,0), (7,2), and origin 7 yields places 0 and 2.
    const auto same =
        std::equal_range(byOrigin_.begin(), byOrigin_.end(), std::pair{origin, 0},
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto it = same.first; it != same.second; ++it)
        found.push_back(it->second);
    // Removed places stay in byOrigin_ and must be filtered out here.
    std::erase_if(found, [&](int place) { return idAt_[place] < 0; });
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

void InsideList::remove(int place) {
    // The place must be live: a second removal would lower count_ again.
    idAt_[place] = -1;
    grid_.remove(entryAt_[place]);
    --count_;
}

void InsideList::replace(int place, int piece, const PlaneBox& box) {
    idAt_[place] = piece;
    grid_.remove(entryAt_[place]);
    entryAt_[place] = addEntry(place, box);
}

std::vector<int> InsideList::ids() const {
    std::vector<int> out;
    out.reserve(count_);
    for (int id : idAt_)
        if (id >= 0) out.push_back(id);
    return out;
}

} // namespace hlr::occludix
