#pragma once

#include "polygon_geometry.h"

#include <vector>

namespace hlr::occludix {

// A fixed set of rectangles of the drawing plane, numbered by position, of very different sizes
// and shapes. Each rectangle is kept in one cell of the layer whose cells are the narrowest at
// least as wide as it and the lowest at least as high, so that neither a large rectangle nor a
// long thin one costs more than a small one; a query looks into every layer. A query names every
// rectangle that is not apart from the query rectangle (and perhaps a few more), each once, so
// that callers apply their exact test to a short list.
class LayeredGrid {
public:
    // An inverted rectangle (xmin > xmax or ymin > ymax, such as the empty PlaneBox) holds no
    // point and is never named; one that is not finite is named by every query.
    explicit LayeredGrid(const std::vector<PlaneBox>& boxes);

    // Appends the candidates for `box` to out, in no particular order. A query rectangle that
    // is not finite, or inverted, names every rectangle that is not inverted.
    void query(const PlaneBox& box, std::vector<int>& out) const;

private:
    // Cells of one size along one axis: count cells from the origin, the last one open-ended.
    struct Axis {
        double origin = 0.0, cellSize = 1.0;
        int count = 1;
        int cellOf(double v) const;
    };
    struct Layer {
        Axis x, y;
        std::vector<int> cellStart; // ids of cell c: ids[cellStart[c] .. cellStart[c + 1])
        std::vector<int> ids;
    };
    void queryLayer(const Layer& layer, const PlaneBox& box, std::vector<int>& out) const;

    std::vector<Layer> layers_;   // those that hold a rectangle
    std::vector<int> everywhere_; // named by every query
    std::vector<int> all_;        // every rectangle that holds a point
};

} // namespace hlr::occludix
