#include "dynamic_box_grid.h"

#include "grid_cells.h"

#include <algorithm>
#include <cmath>

namespace hlr::occludix {
namespace {

bool regular(const PlaneBox& b) {
    return std::isfinite(b.xmin) && std::isfinite(b.xmax) && std::isfinite(b.ymin) &&
           std::isfinite(b.ymax) && b.xmin <= b.xmax && b.ymin <= b.ymax;
}

// A rectangle stays in a layer while it spans at most this many cells across (and a few more
// where it straddles their borders): most rectangles of a mesh then share the finest layer, and
// a query of theirs walks one layer, while a large one still takes only a few cells.
constexpr double kSpanCells = 4.0;

} // namespace

DynamicBoxGrid::DynamicBoxGrid(const PlaneBox& area, int cells) {
    Layer finest;
    if (regular(area)) {
        const int side = std::max(1, static_cast<int>(std::sqrt(std::max(1, cells))));
        const double w = area.xmax - area.xmin, h = area.ymax - area.ymin;
        if (std::isfinite(w) && std::isfinite(h) && w > 0.0 && h > 0.0) {
            x0_ = area.xmin;
            y0_ = area.ymin;
            finest.columns = finest.rows = side;
            finest.cellWidth = w / side;
            finest.cellHeight = h / side;
        }
    }
    layers_.push_back(finest);
    while (layers_.back().columns > 1 || layers_.back().rows > 1) {
        const Layer& finer = layers_.back();
        Layer coarser;
        coarser.columns = (finer.columns + 1) / 2;
        coarser.rows = (finer.rows + 1) / 2;
        coarser.cellWidth = 2.0 * finer.cellWidth;
        coarser.cellHeight = 2.0 * finer.cellHeight;
        layers_.push_back(coarser);
    }
    for (Layer& layer : layers_)
        layer.cells.resize(static_cast<std::size_t>(layer.columns) * layer.rows);
}

// Cell numbers grow with the coordinates, so two rectangles that meet get spans that meet.
DynamicBoxGrid::Span DynamicBoxGrid::spanOf(const Layer& layer, const PlaneBox& box) const {
    return {cellIndex(box.xmin, x0_, layer.cellWidth, layer.columns),
            cellIndex(box.ymin, y0_, layer.cellHeight, layer.rows),
            cellIndex(box.xmax, x0_, layer.cellWidth, layer.columns),
            cellIndex(box.ymax, y0_, layer.cellHeight, layer.rows)};
}

void DynamicBoxGrid::insert(int id, const PlaneBox& box) {
    all_.push_back(id);
    if (static_cast<std::size_t>(id) >= seen_.size()) {
        seen_.resize(2 * (id + 1), 0);
        removed_.resize(seen_.size(), 0);
    }
    removed_[id] = 0;
    if (!regular(box)) {
        everywhere_.push_back(id);
        return;
    }
    std::size_t k = 0;
    while (k + 1 < layers_.size() && !(box.xmax - box.xmin <= kSpanCells * layers_[k].cellWidth &&
                                       box.ymax - box.ymin <= kSpanCells * layers_[k].cellHeight))
        ++k;
    Layer& layer = layers_[k];
    layer.used = true;
    const Span s = spanOf(layer, box);
    for (int y = s.y0; y <= s.y1; ++y)
        for (int x = s.x0; x <= s.x1; ++x)
            layer.cells[static_cast<std::size_t>(y) * layer.columns + x].push_back(id);
}

void DynamicBoxGrid::remove(int id) {
    if (id >= 0 && static_cast<std::size_t>(id) < removed_.size()) removed_[id] = 1;
}

// Drops the removed ids from the list on the way, so that lists keep to the live rectangles: in
// one pass with taking the live ones, in the list's order.
void DynamicBoxGrid::takeLive(std::vector<int>& ids, std::vector<int>& out) {
    std::size_t kept = 0;
    for (const int id : ids) {
        if (removed_[id]) continue;
        ids[kept++] = id;
        take(id, out);
    }
    ids.resize(kept);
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
    // A query too large for a layer's cells still walks only the cells it covers.
    for (Layer& layer : layers_) {
        if (!layer.used) continue;
        const Span s = spanOf(layer, box);
        for (int y = s.y0; y <= s.y1; ++y)
            for (int x = s.x0; x <= s.x1; ++x)
                takeLive(layer.cells[static_cast<std::size_t>(y) * layer.columns + x], out);
    }
}

} // namespace hlr::occludix
