#include "layered_grid.h"

#include "grid_cells.h"

#include <algorithm>
#include <cmath>

namespace hlr::occludix {
namespace {

bool finite(const PlaneBox& b) {
    return std::isfinite(b.xmin) && std::isfinite(b.xmax) && std::isfinite(b.ymin) &&
           std::isfinite(b.ymax);
}

bool inverted(const PlaneBox& b) {
    return b.xmin > b.xmax || b.ymin > b.ymax;
}

// The finest cells: about one rectangle's worth of the area each, and no more than about n
// along either side, so that the finest layer has at most about 3n + 1 cells.
double finestCell(double width, double height, std::size_t n) {
    const double count = static_cast<double>(std::max<std::size_t>(n, 1));
    const double side = std::max(width, height) / count;
    const double even = std::sqrt(width) * std::sqrt(height / count);
    const double size = std::max(side, even);
    return size > 0.0 && std::isfinite(size) ? size : 1.0;
}

} // namespace

int LayeredGrid::Axis::cellOf(double v) const {
    return cellIndex(v, origin, cellSize, count);
}

namespace {

// Cells doubling in size from `finest` up to one cell over the whole extent.
template <typename Axis> std::vector<Axis> axesOver(double origin, double extent, double finest) {
    std::vector<Axis> axes;
    for (double size = finest;; size *= 2.0) {
        axes.push_back(Axis{origin, size, static_cast<int>(std::min(extent / size, 1e9)) + 1});
        if (axes.back().count == 1) return axes;
    }
}

// The first axis whose cells are at least `extent` long; the last takes any.
template <typename Axis> std::size_t axisFor(const std::vector<Axis>& axes, double extent) {
    std::size_t i = 0;
    while (i + 1 < axes.size() && axes[i].cellSize < extent)
        ++i;
    return i;
}

} // namespace

LayeredGrid::LayeredGrid(const std::vector<PlaneBox>& boxes) {
    PlaneBox centres;
    std::vector<int> placed;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const PlaneBox& b = boxes[i];
        const int id = static_cast<int>(i);
        if (!finite(b)) {
            everywhere_.push_back(id);
            all_.push_back(id);
            continue;
        }
        if (inverted(b)) continue;
        all_.push_back(id);
        placed.push_back(id);
        // The cells cover the rectangles' centres: a few huge rectangles must not make the
        // cells of all others coarse. A rectangle beyond them lands in a border cell.
        centres.include(b.xmin / 2 + b.xmax / 2, b.ymin / 2 + b.ymax / 2);
    }
    if (placed.empty()) return;
    const double width = centres.xmax - centres.xmin, height = centres.ymax - centres.ymin;
    if (!std::isfinite(width) || !std::isfinite(height)) {
        everywhere_ = all_;
        return;
    }
    const double finest = finestCell(width, height, placed.size());
    const std::vector<Axis> xs = axesOver<Axis>(centres.xmin, width, finest);
    const std::vector<Axis> ys = axesOver<Axis>(centres.ymin, height, finest);
    // Each rectangle goes into the cell of its lower left corner.
    std::vector<int> layerOf(xs.size() * ys.size(), -1);
    std::vector<std::pair<int, int>> where(placed.size()); // layer, cell
    for (std::size_t k = 0; k < placed.size(); ++k) {
        const PlaneBox& b = boxes[placed[k]];
        const std::size_t i = axisFor(xs, b.xmax - b.xmin), j = axisFor(ys, b.ymax - b.ymin);
        int& l = layerOf[i * ys.size() + j];
        if (l < 0) {
            l = static_cast<int>(layers_.size());
            layers_.push_back(Layer{xs[i], ys[j], {}, {}});
        }
        const Layer& layer = layers_[l];
        where[k] = {l, layer.y.cellOf(b.ymin) * layer.x.count + layer.x.cellOf(b.xmin)};
    }
    for (Layer& layer : layers_)
        layer.cellStart.assign(static_cast<std::size_t>(layer.x.count) * layer.y.count + 1, 0);
    for (const auto& [l, cell] : where)
        ++layers_[l].cellStart[cell + 1];
    for (Layer& layer : layers_) {
        std::vector<int>& start = layer.cellStart;
        for (std::size_t c = 1; c < start.size(); ++c)
            start[c] += start[c - 1];
        layer.ids.resize(start.back());
    }
    // Filling moves each cell's start to its end, the next cell's start; shifting back
    // restores them.
    for (std::size_t k = 0; k < placed.size(); ++k) {
        Layer& layer = layers_[where[k].first];
        layer.ids[layer.cellStart[where[k].second]++] = placed[k];
    }
    for (Layer& layer : layers_) {
        std::vector<int>& start = layer.cellStart;
        for (std::size_t c = start.size() - 1; c > 0; --c)
            start[c] = start[c - 1];
        start[0] = 0;
    }
}

// A rectangle of this layer that meets the query is no wider than a cell, so its lower left
// corner lies at most one cell width left of the query's; the range starts two widths off,
// which rounding cannot bring past such a corner. Cell numbers grow with the coordinates, so
// the corner's cell lies in the range walked. The same holds for heights.
void LayeredGrid::queryLayer(const Layer& layer, const PlaneBox& box, std::vector<int>& out) const {
    const int c0 = layer.x.cellOf(box.xmin - 2.0 * layer.x.cellSize);
    const int c1 = layer.x.cellOf(box.xmax);
    const int r0 = layer.y.cellOf(box.ymin - 2.0 * layer.y.cellSize);
    const int r1 = layer.y.cellOf(box.ymax);
    for (int r = r0; r <= r1; ++r) {
        const std::size_t row = static_cast<std::size_t>(r) * layer.x.count;
        const auto from = layer.ids.begin() + layer.cellStart[row + c0];
        const auto to = layer.ids.begin() + layer.cellStart[row + c1 + 1];
        out.insert(out.end(), from, to);
    }
}

void LayeredGrid::query(const PlaneBox& box, std::vector<int>& out) const {
    if (!finite(box) || inverted(box)) {
        out.insert(out.end(), all_.begin(), all_.end());
        return;
    }
    out.insert(out.end(), everywhere_.begin(), everywhere_.end());
    for (const Layer& layer : layers_)
        queryLayer(layer, box, out);
}

} // namespace hlr::occludix
