#pragma once

#include "polygon_geometry.h"

#include <cstdint>
#include <vector>

namespace hlr::occludix {

// A grid over rectangles of the drawing plane, numbered by the caller, in layers of ever coarser
// cells: each rectangle is kept in the finest layer whose cells are at least a quarter as wide
// and as high as it, in the few cells it meets there (five by five at most), so that a large
// rectangle costs no more than a small one however fine the finest cells are. A query looks into
// every layer. It names every rectangle that is not apart from the query rectangle (and perhaps a
// few more), each once, so that callers apply their exact test to a short list instead of to all
// rectangles.
class DynamicBoxGrid {
public:
    // A grid over `area` whose finest layer has about `cells` cells; rectangles outside it land
    // in border cells.
    DynamicBoxGrid(const PlaneBox& area, int cells);

    void insert(int id, const PlaneBox& box);
    // A removed rectangle is never named again; its cell entries go when a query meets them.
    void remove(int id);
    // Appends the candidates for `box` to out, in no particular order.
    void query(const PlaneBox& box, std::vector<int>& out);

private:
    struct Span {
        int x0, y0, x1, y1;
    };
    struct Layer {
        double cellWidth = 1.0, cellHeight = 1.0;
        int columns = 1, rows = 1;
        std::vector<std::vector<int>> cells;
        bool used = false;
    };
    Span spanOf(const Layer& layer, const PlaneBox& box) const;
    void take(int id, std::vector<int>& out);
    void takeLive(std::vector<int>& ids, std::vector<int>& out);

    double x0_ = 0.0, y0_ = 0.0;
    std::vector<Layer> layers_;   // finest first; the last has one cell
    std::vector<int> everywhere_; // candidates of every query
    std::vector<int> all_;        // every id, for a query the cells cannot answer
    std::vector<std::uint32_t> seen_;
    std::vector<unsigned char> removed_; // a byte each: read for every id a query meets
    std::uint32_t stamp_ = 0;
};

} // namespace hlr::occludix
