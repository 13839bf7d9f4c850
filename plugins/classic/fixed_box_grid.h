#pragma once

#include "plane_box.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace hlr::edgewalk {

// A uniform grid over a fixed set of boxes that answers which of them may overlap a query box.
// The answer never misses a box that overlaps the query (closed intervals), so a caller that
// applies its own exact test to the candidates gets what testing every box would give. Boxes
// with NaN bounds, inverted boxes and boxes spanning many cells are candidates of every query;
// a query with NaN bounds or inverted gets every box.
class FixedBoxGrid {
public:
    explicit FixedBoxGrid(std::span<const PlaneBox> boxes);

    // The positions (in the constructor's span) of the candidate boxes, ascending, each once.
    void candidates(const PlaneBox& query, std::vector<int>& out);

    // The candidates of the point (x, y), each once, in no particular order, until visit
    // returns false: those of a query box of no extent, without collecting or sorting them
    // (a point falls into one cell, and a box is listed once per cell).
    template <class Visit> void forEachAt(double x, double y, Visit&& visit) const {
        if (std::isnan(x) || std::isnan(y)) {
            for (std::size_t i = 0; i < count_; ++i)
                if (!visit(static_cast<int>(i))) return;
            return;
        }
        const std::size_t c = static_cast<std::size_t>(y_.cellOf(y)) * x_.cells + x_.cellOf(x);
        for (int k = cellStart_[c]; k < cellStart_[c + 1]; ++k)
            if (!visit(cellItems_[k])) return;
        for (int item : everywhere_)
            if (!visit(item)) return;
    }

    std::size_t size() const { return count_; }

private:
    struct Axis {
        double origin = 0.0;
        double inverseCell = 0.0; // 0: one cell only
        int cells = 1;
        int cellOf(double v) const;
    };
    bool spansFew(const PlaneBox& box) const;
    void collect(int item, std::vector<int>& out);

    std::size_t count_ = 0;
    Axis x_, y_;
    std::vector<int> cellStart_; // items of cell c: cellItems_[cellStart_[c] .. cellStart_[c+1])
    std::vector<int> cellItems_;
    std::vector<int> everywhere_;
    std::vector<std::uint32_t> seen_; // query stamp per item
    std::uint32_t stamp_ = 0;
};

} // namespace hlr::edgewalk
