#include "dynamic_box_grid.h"

#include "grid_cells.h"

#include <algorithm>
#include <cmath>

namespace hlr::occludix {
namespace {

// A rectangle over more cells than this is a candidate of every query instead.
constexpr long kMaxSpanCells = 4096;

bool regular(const PlaneBox& b) {
    return std::isfinite(b.xmin) && std::isfinite(b.xmax) && std::isfinite(b.ymin) &&
           std::isfinite(b.ymax) && b.xmin <= b.xmax && b.ymin <= b.ymax;
}

} // namespace

void BoxSizes::add(const PlaneBox& b) {
    if (!(b.xmin <= b.xmax && b.ymin <= b.ymax)) return;
    area.include(b.xmin, b.ymin);
    area.include(b.xmax, b.ymax);
    width += b.xmax - b.xmin;
    height += b.ymax - b.ymin;
    ++regular;
}

int BoxSizes::cells(int most) const {
    if (regular == 0) return 1;
    double side = std::sqrt(static_cast<double>(std::max(1, most)));
    if (width > 0.0) side = std::min(side, (area.xmax - area.xmin) * regular / width);
    if (height > 0.0) side = std::min(side, (area.ymax - area.ymin) * regular / height);
    if (!(side >= 1.0)) return 1;
    return static_cast<int>(side) * static_cast<int>(side);
}

DynamicBoxGrid::DynamicBoxGrid(const PlaneBox& area, int cells) {
    if (regular(area)) {
        const int side = std::max(1, static_cast<int>(std::sqrt(std::max(1, cells))));
        const double w = area.xmax - area.xmin, h = area.ymax - area.ymin;
        if (std::isfinite(w) && std::isfinite(h) && w > 0.0 && h > 0.0) {
            x0_ = area.xmin;
            y0_ = area.ymin;
            columns_ = rows_ = side;
            cellWidth_ = w / side;
            cellHeight_ = h / side;
        }
    }
    cells_.resize(static_cast<std::size_t>(columns_) * rows_);
}

int DynamicBoxGrid::column(double x) const {
    return cellIndex(x, x0_, cellWidth_, columns_);
}

int DynamicBoxGrid::row(double y) const {
    return cellIndex(y, y0_, cellHeight_, rows_);
}

// Cell numbers grow with the coordinates, so two rectangles that meet get spans that meet.
bool DynamicBoxGrid::spanOf(const PlaneBox& box, Span& span) const {
    if (!regular(box)) return false;
    span = {column(box.xmin), row(box.ymin), column(box.xmax), row(box.ymax)};
    return static_cast<long>(span.x1 - span.x0 + 1) * (span.y1 - span.y0 + 1) <= kMaxSpanCells;
}

void DynamicBoxGrid::insert(int id, const PlaneBox& box) {
    all_.push_back(id);
    if (static_cast<std::size_t>(id) >= seen_.size()) {
        seen_.resize(2 * (id + 1), 0);
        removed_.resize(seen_.size(), false);
    }
    removed_[id] = false;
    Span s;
    if (!spanOf(box, s)) {
        everywhere_.push_back(id);
        return;
    }
    for (int y = s.y0; y <= s.y1; ++y)
        for (int x = s.x0; x <= s.x1; ++x)
            cells_[static_cast<std::size_t>(y) * columns_ + x].push_back(id);
}

void DynamicBoxGrid::remove(int id) {
    if (id >= 0 && static_cast<std::size_t>(id) < removed_.size()) removed_[id] = true;
}

// Drops the removed ids from the list on the way, so that lists keep to the live rectangles.
void DynamicBoxGrid::takeLive(std::vector<int>& ids, std::vector<int>& out) {
    std::erase_if(ids, [&](int id) { return removed_[id]; });
    for (int id : ids)
        take(id, out);
}

void DynamicBoxGrid::take(int id, std::vector<int>& out) {
    if (seen_[id] == stamp_) return;
    seen_[id] = stamp_;
    out.push_back(id);
}

void DynamicBoxGrid::query(const PlaneBox& box, std::vector<int>& out) {
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    if (!regular(box)) {
        takeLive(all_, out);
        return;
    }
    takeLive(everywhere_, out);
    // A query too large for its cells still walks only the cells it covers.
    const Span s = {column(box.xmin), row(box.ymin), column(box.xmax), row(box.ymax)};
    for (int y = s.y0; y <= s.y1; ++y)
        for (int x = s.x0; x <= s.x1; ++x)
            takeLive(cells_[static_cast<std::size_t>(y) * columns_ + x], out);
}

} // namespace hlr::occludix
