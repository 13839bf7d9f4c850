#pragma once

// Outlines for the clipping tests: an exact comparison and random triangles.

#include "polygon_clipper.h"

#include <random>

namespace hlr::occludix {

// Whether the two outlines have the same contours, holes and corners, in the same order.
inline bool sameOutline(const ClipPolygon& a, const ClipPolygon& b) {
    if (a.contours.size() != b.contours.size()) return false;
    for (std::size_t c = 0; c < a.contours.size(); ++c)
        if (a.contours[c].hole != b.contours[c].hole ||
            a.contours[c].vertices != b.contours[c].vertices)
            return false;
    return true;
}

// A triangle whose corners are drawn at random in the square of the given size at (x, y).
inline ClipPolygon randomTriangle(std::mt19937& random, double x, double y, double size) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    ClipPolygon t{{{false, {}}}};
    for (int k = 0; k < 3; ++k)
        t.contours[0].vertices.emplace_back(x + size * unit(random), y + size * unit(random), 0.0);
    return t;
}

} // namespace hlr::occludix
