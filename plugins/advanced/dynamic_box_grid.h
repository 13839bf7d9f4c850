#pragma once

#include "polygon_geometry.h"

#include <cstdint>
#include <vector>

namespace hlr::occludix {

// The area and mean size of the rectangles a grid is made for.
struct BoxSizes {
    PlaneBox area;
    double width = 0.0, height = 0.0; // summed over the regular rectangles
    int regular = 0;

    // An inverted rectangle (the empty PlaneBox) or one with NaN adds nothing.
    void add(const PlaneBox& b);
    // At most `most` cells over the area (and at least 1), but none narrower or lower than the
    // rectangles are on average: rectangles that overlap a lot would each take an entry in
    // many cells of a finer grid.
    int cells(int most) const;
};

// A uniform grid over rectangles of the drawing plane, numbered by the caller. A query names
// every rectangle that is not apart from the query rectangle (and perhaps a few more), each
// once, so that callers apply their exact test to a short list instead of to all rectangles.
class DynamicBoxGrid {
public:
    // A grid over `area` with about `cells` cells; rectangles outside it land in border cells.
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
    // False for a rectangle the cells cannot hold: not finite, inverted, or too large.
    bool spanOf(const PlaneBox& box, Span& span) const;
    int column(double x) const;
    int row(double y) const;
    void take(int id, std::vector<int>& out);
    void takeLive(std::vector<int>& ids, std::vector<int>& out);

    double x0_ = 0.0, y0_ = 0.0, cellWidth_ = 1.0, cellHeight_ = 1.0;
    int columns_ = 1, rows_ = 1;
    std::vector<std::vector<int>> cells_;
    std::vector<int> everywhere_; // candidates of every query
    std::vector<int> all_;        // every id, for a query the cells cannot answer
    std::vector<std::uint32_t> seen_;
    std::vector<bool> removed_;
    std::uint32_t stamp_ = 0;
};

} // namespace hlr::occludix
