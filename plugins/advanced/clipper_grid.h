#pragma once
// The clipper's integer grid: how drawing-plane coordinates become grid points.

#include "polygon_clipper.h"

#include <polyclipping/clipper.hpp>

#include <cmath>

namespace hlr::occludix {

// Integer grid of 2^30 steps per unit: better than 1e-9 over the normalised scene, exact to
// convert, and the normalised cube stays within Clipper's fast 32-bit-product range.
inline constexpr double kGridScale = 1073741824.0;
// Largest magnitude whose grid value stays below Clipper's coordinate limit (about 4.6e18).
inline constexpr double kMaxGridCoordinate = 4.0e9;

// The grid value of a scaled coordinate of magnitude below 2^63: the nearest integer, halves
// away from zero, as std::llround gives it, without the library call. The truncated value and
// the fraction it leaves are exact in doubles.
inline long long roundToGrid(double scaled) {
    long long whole = static_cast<long long>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    if (fraction >= 0.5) ++whole;
    if (fraction <= -0.5) --whole;
    return whole;
}

// ClipperLib::Orientation of a path, found without it where the exact sign is certain.
bool gridOrientation(const ClipperLib::Path& path);

// The contour on the grid into `path` (its storage reused), oriented so that the positive fill
// rule keeps the area the hole flag describes; false when a corner lies beyond the grid.
bool toGridPath(const ClipContour& contour, ClipperLib::Path& path);
// Every contour with at least three grid points, into `paths` (its storage reused); false when
// a corner lies beyond the grid.
bool toGridPaths(const ClipPolygon& polygon, ClipperLib::Paths& paths);

} // namespace hlr::occludix
