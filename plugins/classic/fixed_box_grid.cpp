/*
 * Sorts a fixed set of boxes into the cells of a uniform grid, so that a query looks only at the
 * cells it touches. The constructor sizes the grid, counts the entries of each cell, turns the
 * counts into offsets and fills one shared item array. Boxes unfit for cells go to a separate list
 * that is added to the answers. Boxes and queries are mapped by the same monotonic cellOf, so two
 * that overlap share a cell.
 */
#include "fixed_box_grid.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace hlr::edgewalk {
namespace {

constexpr int kMaxCellsPerAxis = 1024;
// A box over 8 by 8 cells is still listed in each of them; one over 8 by 9 (72) goes to
// everywhere_.
constexpr long kMaxCellsPerBox = 64;

// Inverted boxes and NaN bounds have no place in the grid.
bool placeable(const PlaneBox& b) {
    return b.xmin <= b.xmax && b.ymin <= b.ymax;
}

// An infinite bound would stretch the extent to infinity and leave that axis one cell, so only
// finite boxes size the grid.
bool finite(const PlaneBox& b) {
    return std::isfinite(b.xmin) && std::isfinite(b.ymin) && std::isfinite(b.xmax) &&
           std::isfinite(b.ymax);
}

} // namespace

// Monotonic in v, so a value inside an interval maps between the cells of its ends; values
// beyond the grid (infinities included) fall into the border cells.
int FixedBoxGrid::Axis::cellOf(double v) const {
    if (inverseCell == 0.0) return 0;
    const double c = (v - origin) * inverseCell;
    // The negated test sends NaN to cell 0 too: 0 times an infinite inverseCell (from a tiny
    // extent) gives one.
    if (!(c > 0.0)) return 0;
    // With origin 0, extent 10 and 4 cells, v = 10 gives c = 4, which belongs to cell 3. Testing
    // before the cast also keeps infinities out of the int conversion.
    if (c >= cells) return cells - 1;
    return static_cast<int>(c);
}

bool FixedBoxGrid::spansFew(const PlaneBox& b) const {
    const long wide = x_.cellOf(b.xmax) - x_.cellOf(b.xmin) + 1L;
    const long high = y_.cellOf(b.ymax) - y_.cellOf(b.ymin) + 1L;
    return wide * high <= kMaxCellsPerBox;
}

FixedBoxGrid::FixedBoxGrid(std::span<const PlaneBox> boxes) : count_(boxes.size()) {
    double lowX = std::numeric_limits<double>::infinity(), lowY = lowX;
    double highX = -lowX, highY = -lowX;
    std::size_t finiteCount = 0;
    for (const PlaneBox& b : boxes) {
        if (!placeable(b) || !finite(b)) continue;
        lowX = std::min(lowX, b.xmin);
        lowY = std::min(lowY, b.ymin);
        highX = std::max(highX, b.xmax);
        highY = std::max(highY, b.ymax);
        ++finiteCount;
    }
    // About one cell per finite box: 10 boxes give a side of 4, so 16 cells. Without finite boxes
    // the side is 1.
    const int side =
        std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(finiteCount)))), 1,
                   kMaxCellsPerAxis);
    auto axis = [side](double low, double high) {
        Axis a;
        const double extent = high - low;
        if (side > 1 && extent > 0.0 && std::isfinite(extent)) {
            a.origin = low;
            a.cells = side;
            a.inverseCell = side / extent;
        }
        return a;
    };
    x_ = axis(lowX, highX);
    y_ = axis(lowY, highY);

    const std::size_t cellCount = static_cast<std::size_t>(x_.cells) * y_.cells;
    // Counts are stored one slot late so that the running sum yields starts: counts 2, 0, 3 become
    // 0, 2, 2, 5.
    cellStart_.assign(cellCount + 1, 0);
    auto forCells = [&](const PlaneBox& b, auto&& visit) {
        const int fromX = x_.cellOf(b.xmin), toX = x_.cellOf(b.xmax);
        const int fromY = y_.cellOf(b.ymin), toY = y_.cellOf(b.ymax);
        for (int cy = fromY; cy <= toY; ++cy)
            for (int cx = fromX; cx <= toX; ++cx)
                visit(static_cast<std::size_t>(cy) * x_.cells + cx);
    };
    std::vector<bool> inGrid(boxes.size(), false);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // An inverted box must be caught first: it could pass spansFew, and forCells would then
        // visit no cell for it.
        if (!placeable(boxes[i]) || !spansFew(boxes[i])) {
            everywhere_.push_back(static_cast<int>(i));
            continue;
        }
        inGrid[i] = true;
        forCells(boxes[i], [&](std::size_t c) { ++cellStart_[c + 1]; });
    }
    for (std::size_t c = 0; c < cellCount; ++c)
        cellStart_[c + 1] += cellStart_[c];
    cellItems_.resize(cellStart_[cellCount]);
    // Write cursors, so the starts stay intact. Filling by rising i leaves each cell ascending, as
    // the merge in candidates needs.
    std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (inGrid[i])
            forCells(boxes[i], [&](std::size_t c) { cellItems_[fill[c]++] = static_cast<int>(i); });
}

void FixedBoxGrid::collect(int item, std::vector<int>& out) {
    if (seen_[item] == stamp_) return;
    seen_[item] = stamp_;
    out.push_back(item);
}

void FixedBoxGrid::candidates(const PlaneBox& query, std::vector<int>& out) {
    out.clear();
    if (!placeable(query)) {
        for (std::size_t i = 0; i < count_; ++i)
            out.push_back(static_cast<int>(i));
        return;
    }
    const int lowX = x_.cellOf(query.xmin), highX = x_.cellOf(query.xmax);
    const int lowY = y_.cellOf(query.ymin), highY = y_.cellOf(query.ymax);
    if (lowX == highX && lowY == highY) {
        // One cell lists each box once, in ascending order, as does the list of boxes
        // everywhere, and no box is in both: merged, they need no marks and no sort.
        const std::size_t c = static_cast<std::size_t>(lowY) * x_.cells + lowX;
        std::merge(cellItems_.begin() + cellStart_[c], cellItems_.begin() + cellStart_[c + 1],
                   everywhere_.begin(), everywhere_.end(), std::back_inserter(out));
        return;
    }
    seen_.resize(count_); // made for the first query that spans several cells
    if (++stamp_ == 0) {  // the stamps wrapped: start them afresh
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    for (int cy = lowY; cy <= highY; ++cy)
        for (int cx = lowX; cx <= highX; ++cx) {
            const std::size_t c = static_cast<std::size_t>(cy) * x_.cells + cx;
            for (int k = cellStart_[c]; k < cellStart_[c + 1]; ++k)
                collect(cellItems_[k], out);
        }
    for (int item : everywhere_)
        collect(item, out);
    // Cells were visited row by row, so the items are out of order here.
    std::sort(out.begin(), out.end());
}

} // namespace hlr::edgewalk
