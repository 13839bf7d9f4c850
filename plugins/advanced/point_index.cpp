#include "point_index.h"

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

PointIndex::PointIndex(double tolerance) : tolerance_(tolerance), cellSize_(2.0 * tolerance) {}

std::size_t PointIndex::CellHash::operator()(const Cell& c) const {
    std::size_t h = static_cast<std::size_t>(c[0]) * 73856093u;
    h ^= static_cast<std::size_t>(c[1]) * 19349663u;
    h ^= static_cast<std::size_t>(c[2]) * 83492791u;
    return h;
}

PointIndex::Cell PointIndex::cellOf(const Vec3& p) const {
    return {cellNumber(p.x, cellSize_), cellNumber(p.y, cellSize_), cellNumber(p.z, cellSize_)};
}

// A point within the tolerance lies in the query's cell or one of its neighbours, since the
// cells are wider than the tolerance.
int PointIndex::find(const Vec3& p) const {
    const Cell c = cellOf(p);
    int best = -1;
    for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy)
            for (std::int64_t dz = -1; dz <= 1; ++dz) {
                const auto found = cells_.find({c[0] + dx, c[1] + dy, c[2] + dz});
                if (found == cells_.end()) continue;
                for (int id : found->second)
                    if ((best < 0 || id < best) && length(points_[id] - p) <= tolerance_) best = id;
            }
    return best;
}

int PointIndex::add(const Vec3& p) {
    const int id = static_cast<int>(points_.size());
    points_.push_back(p);
    cells_[cellOf(p)].push_back(id);
    return id;
}

void PointIndex::clear() {
    points_.clear();
    cells_.clear();
}

} // namespace hlr::occludix
