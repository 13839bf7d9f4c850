#pragma once

#include <cmath>

namespace hlr::occludix {

// The cell of v along an axis of count cells of the given size from origin; values before the
// first cell, beyond the last one or NaN fall into the border cells.
inline int cellIndex(double v, double origin, double size, int count) {
    const double c = std::floor((v - origin) / size);
    if (!(c >= 0.0)) return 0;
    if (!(c < count - 1)) return count - 1;
    return static_cast<int>(c);
}

} // namespace hlr::occludix
