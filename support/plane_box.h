#pragma once

#include "bounding_box.h"

#include <algorithm>

namespace hlr {

// A closed rectangle of the drawing plane; empty (min above max) as it is made.
struct PlaneBox {
    double xmin = kNone, ymin = kNone, xmax = -kNone, ymax = -kNone;

    // Grows the rectangle to hold (x, y); a NaN coordinate changes nothing.
    void include(double x, double y) {
        xmin = std::min(xmin, x);
        ymin = std::min(ymin, y);
        xmax = std::max(xmax, x);
        ymax = std::max(ymax, y);
    }

    // True when the rectangles have no point in common.
    bool apartFrom(const PlaneBox& o) const {
        return xmax < o.xmin || o.xmax < xmin || ymax < o.ymin || o.ymax < ymin;
    }
};

} // namespace hlr
