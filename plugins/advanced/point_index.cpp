#include "point_index.h"

#include "plain_steps.h"
#include "vector_helpers.h"

#include <algorithm>
#include <cmath>

namespace hlr::occludix {
namespace {

// Keeps cell numbers finite for any input; far-away points simply share border cells.
std::int64_t cellNumber(double v, double size) {
    const double c = std::floor(v / size);
    if (!(c > -1e15)) return -1000000000000000LL;
    if (!(c < 1e15)) return 1000000000000000LL;
    return static_cast<std::int64_t>(c);
}

} // namespace

PointIndex::PointIndex(double tolerance) : tolerance_(tolerance), cellSize_(8.0 * tolerance) {}

std::size_t PointIndex::CellHash::operator()(const Cell& c) const {
    std::size_t h = static_cast<std::size_t>(c[0]) * 73856093u;
    h ^= static_cast<std::size_t>(c[1]) * 19349663u;
    h ^= static_cast<std::size_t>(c[2]) * 83492791u;
    return h;
}

PointIndex::Cell PointIndex::cellOf(const Vec3& p) const {
    return {cellNumber(p.x, cellSize_), cellNumber(p.y, cellSize_), cellNumber(p.z, cellSize_)};
}

// A point within the tolerance differs from the query by at most the tolerance on each axis,
// so it lies in a cell of the query's range widened by 1.5 tolerances (the half for rounding).
// The cells are wider than that range, which thus spans one or two cells per axis.
int PointIndex::find(const Vec3& p) const {
    if constexpr (kPlainSteps) {
        for (std::size_t id = 0; id < points_.size(); ++id)
            if (length(points_[id] - p) <= tolerance_) return static_cast<int>(id);
        return -1;
    }
    const double reach = 1.5 * tolerance_;
    const Cell lo = cellOf(Vec3(p.x - reach, p.y - reach, p.z - reach));
    const Cell hi = cellOf(Vec3(p.x + reach, p.y + reach, p.z + reach));
    int best = -1;
    for (std::int64_t x = lo[0]; x <= hi[0]; ++x)
        for (std::int64_t y = lo[1]; y <= hi[1]; ++y)
            for (std::int64_t z = lo[2]; z <= hi[2]; ++z) {
                const auto found = cells_.find({x, y, z});
                if (found == cells_.end()) continue;
                for (int id = found->second; id >= 0; id = next_[id])
                    if ((best < 0 || id < best) && length(points_[id] - p) <= tolerance_) best = id;
            }
    return best;
}

int PointIndex::add(const Vec3& p) {
    const int id = static_cast<int>(points_.size());
    points_.push_back(p);
    const auto [cell, added] = cells_.try_emplace(cellOf(p), id);
    next_.push_back(added ? -1 : cell->second);
    cell->second = id;
    return id;
}

void PointIndex::clear() {
    points_.clear();
    cells_.clear();
    next_.clear();
}

} // namespace hlr::occludix
