#pragma once

#include "vec3.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace hlr::occludix {

// Points numbered in the order they were added. Finding the first one within the tolerance of
// a query answers what a scan in id order would answer, from a grid of cells instead of all
// points.
class PointIndex {
public:
    explicit PointIndex(double tolerance);

    // The lowest id whose point lies within the tolerance of p, or -1.
    int find(const Vec3& p) const;
    // Returns the new point's id.
    int add(const Vec3& p);
    const std::vector<Vec3>& points() const { return points_; }
    void clear();

private:
    using Cell = std::array<std::int64_t, 3>;
    struct CellHash {
        std::size_t operator()(const Cell& c) const;
    };
    Cell cellOf(const Vec3& p) const;

    double tolerance_;
    double cellSize_;
    std::vector<Vec3> points_;
    // Each cell's points as a chain: the cell holds the last one added, next_ the one before.
    std::unordered_map<Cell, int, CellHash> cells_;
    std::vector<int> next_;
};

} // namespace hlr::occludix
