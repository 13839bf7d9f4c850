#pragma once

#include "classic_vectors.h"

#include <cstdint>
#include <vector>

namespace hlr::edgewalk {

// A place where an edge (the crossed edge) passes behind a contour edge in the drawing.
// Indices are 32-bit: scenes may hold far more than 32767 edges or objects.
struct Intersection {
    std::int32_t crossedObject = 0;
    std::int32_t crossedEdge = 0;
    std::int32_t occludingObject = 0;
    std::int32_t occludingEdge = 0;
    Vec2 point;
    double t = 0.0;            // along the crossed edge, point1 (0) to point2 (1)
    std::int16_t qiChange = 0; // +1 or -1 when passing the crossing from point1 to point2
    std::int16_t qiAfter = -1; // the count just beyond the crossing, once travelled
};

// The intersections of one crossed edge in ascending t.
class IntersectionList {
public:
    using iterator = std::vector<Intersection>::iterator;
    using const_iterator = std::vector<Intersection>::const_iterator;
    using reverse_iterator = std::vector<Intersection>::reverse_iterator;

    // Stores a copy; false when memory is exhausted.
    bool insertSorted(const Intersection& record);

    std::size_t size() const { return records_.size(); }
    const Intersection& operator[](std::size_t i) const { return records_[i]; }

    iterator begin() { return records_.begin(); }
    iterator end() { return records_.end(); }
    const_iterator begin() const { return records_.begin(); }
    const_iterator end() const { return records_.end(); }
    reverse_iterator rbegin() { return records_.rbegin(); }
    reverse_iterator rend() { return records_.rend(); }

private:
    std::vector<Intersection> records_;
};

} // namespace hlr::edgewalk
