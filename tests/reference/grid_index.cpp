/*
 * Sorts items into the cells of a uniform grid so that a point query reads one cell. An item is
 * listed in every cell its rectangle reaches, so a query needs no neighbouring cells, but the
 * result holds candidates that the caller still has to test exactly.
 */
#include "grid_index.h"

#include <algorithm>
#include <cmath>

namespace reference {

GridIndex::GridIndex(const Rect& area, int itemsHint) : area_(area) {
    // A hint of 100 gives 10 by 10 cells, 0 gives a single cell, and 100000 is capped at 256 a
    // side.
    const int side = std::clamp(static_cast<int>(std::sqrt(std::max(itemsHint, 1))), 1, 256);
    columns_ = rows_ = side;
    // The tiny minimum keeps cellOf from dividing by zero when the area has no width or height.
    cellWidth_ = std::max(area.maxX - area.minX, 1e-300) / columns_;
    cellHeight_ = std::max(area.maxY - area.minY, 1e-300) / rows_;
    cells_.resize(static_cast<std::size_t>(columns_) * rows_);
}

namespace {

// Clamped before the conversion, which is undefined for values out of range.
int cellOf(double offset, double cellSize, int cells) {
    // The upper limit puts a point on the far border into the last cell. NaN would pass through
    // the clamp, so callers filter it first.
    return static_cast<int>(std::clamp(std::floor(offset / cellSize), 0.0, cells - 1.0));
}

} // namespace

int GridIndex::column(double x) const {
    return cellOf(x - area_.minX, cellWidth_, columns_);
}

int GridIndex::row(double y) const {
    return cellOf(y - area_.minY, cellHeight_, rows_);
}

void GridIndex::insert(int item, const Rect& b) {
    if (!(b.minX <= b.maxX && b.minY <= b.maxY)) return; // also NaN
    // Without this test the clamping in row and column would list outside items in the border
    // cells.
    if (b.maxX < area_.minX || b.minX > area_.maxX || b.maxY < area_.minY || b.minY > area_.maxY)
        return;
    for (int r = row(b.minY); r <= row(b.maxY); ++r)
        for (int c = column(b.minX); c <= column(b.maxX); ++c)
            cells_[static_cast<std::size_t>(r) * columns_ + c].push_back(item);
}

const std::vector<int>& GridIndex::near(double x, double y) const {
    // Written as a negation so that NaN also gets the empty list.
    if (!(x >= area_.minX && x <= area_.maxX && y >= area_.minY && y <= area_.maxY)) return none_;
    return cells_[static_cast<std::size_t>(row(y)) * columns_ + column(x)];
}

} // namespace reference
