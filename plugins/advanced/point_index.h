#pragma once

#include "vec3.h"

#include <array>
#include <cstdint>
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
    // Forgets every point and gives the storage back.
    void clear();

private:
    using Cell = std::array<std::int64_t, 3>;
    Cell cellOf(const Vec3& p) const;
    // The slot of cell c, or the empty slot where it would go.
    std::size_t slotOf(const Cell& c, std::uint64_t hash) const;
    void grow();
    int search(const Vec3& p) const;

    double tolerance_;
    double cellSize_;
    std::vector<Vec3> points_;
    // Each cell's points as a chain: the cell holds the last one added, next_ the one before.
    std::vector<int> next_;
    // The occupied cells in an open-addressed table: a slot holds its cell's last point (-1 when
    // empty) and bits of the cell's hash; the cell itself is that of the point. Some 16 bytes a
    // cell, where a node of a standard hash map takes 70.
    std::vector<int> slots_;
    std::vector<std::uint32_t> tags_;
    std::size_t cellCount_ = 0;
    // The last query and its answer, kept up to date by add: a segment mostly starts at the
    // very point where the one before ended.
    mutable bool haveLast_ = false;
    mutable Vec3 lastQuery_;
    mutable int lastAnswer_ = -1;
};

} // namespace hlr::occludix
