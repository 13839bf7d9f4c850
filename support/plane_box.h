#pragma once

#include "bounding_box.h"

namespace hlr {

// A closed rectangle of the drawing plane; empty (min above max) as it is made.
struct PlaneBox {
    double xmin = kNone, ymin = kNone, xmax = -kNone, ymax = -kNone;

    // True when the rectangles have no point in common.
    bool apartFrom(const PlaneBox& o) const {
        return xmax < o.xmin || o.xmax < xmin || ymax < o.ymin || o.ymax < ymin;
    }
};

} // namespace hlr
