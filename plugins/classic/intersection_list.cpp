#include "intersection_list.h"

#include <new>

namespace hlr::edgewalk {
namespace {

// Where the insertion walk puts a record of parameter t: after the first record whose
// successor is not below t, after the last one when t is above it, otherwise in front.
std::size_t insertionPoint(const std::vector<Intersection>& records, double t) {
    for (std::size_t i = 0; i + 1 < records.size(); ++i)
        if (records[i].t <= t && t <= records[i + 1].t) return i + 1;
    return t > records.back().t ? records.size() : 0;
}

} // namespace

bool IntersectionList::insertSorted(const Intersection& record) {
    try {
        const std::size_t at = records_.empty() ? 0 : insertionPoint(records_, record.t);
        records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(at), record);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace hlr::edgewalk
