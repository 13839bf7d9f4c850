#include "point_index.h"

#include "plain_steps.h"
#include "release_storage.h"
#include "vector_helpers.h"

#include <algorithm>
#include <cmath>

namespace hlr::occludix {
namespace {

// The floor of v / size, kept finite for any input: far-away points simply share border cells.
// Rounded down by hand, since std::floor is a library call here and this runs for every cell a
// query touches.
std::int64_t cellNumber(double v, double size) {
    const double q = v / size;
    if (!(q > -1e15)) return -1000000000000000LL;
    if (!(q < 1e15)) return 1000000000000000LL;
    const auto towardZero = static_cast<std::int64_t>(q);
    return towardZero - (q < static_cast<double>(towardZero) ? 1 : 0);
}

std::uint64_t hashOf(const std::array<std::int64_t, 3>& c) {
    std::uint64_t h = static_cast<std::uint64_t>(c[0]) * 0x9e3779b97f4a7c15ULL;
    h ^= static_cast<std::uint64_t>(c[1]) * 0xc2b2ae3d27d4eb4fULL;
    h ^= static_cast<std::uint64_t>(c[2]) * 0x165667b19e3779f9ULL;
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ULL;
    return h ^ (h >> 32);
}

std::uint32_t tagOf(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash >> 32);
}

} // namespace

// Cells of 32 tolerances: a query's range of 3 tolerances mostly lies in one cell, and points of
// a drawing are far more apart than that.
PointIndex::PointIndex(double tolerance) : tolerance_(tolerance), cellSize_(32.0 * tolerance) {}

inline PointIndex::Cell PointIndex::cellOf(const Vec3& p) const {
    return {cellNumber(p.x, cellSize_), cellNumber(p.y, cellSize_), cellNumber(p.z, cellSize_)};
}

inline std::size_t PointIndex::slotOf(const Cell& c, std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    const std::uint32_t tag = tagOf(hash);
    for (std::size_t i = hash & mask;; i = (i + 1) & mask)
        if (slots_[i] < 0 || (tags_[i] == tag && cellOf(points_[slots_[i]]) == c)) return i;
}

void PointIndex::grow() {
    std::vector<int> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(16, 2 * old.size()), -1);
    tags_.assign(slots_.size(), 0);
    for (int head : old) {
        if (head < 0) continue;
        const Cell c = cellOf(points_[head]);
        const std::uint64_t hash = hashOf(c);
        const std::size_t i = slotOf(c, hash);
        slots_[i] = head;
        tags_[i] = tagOf(hash);
    }
}

// A point within the tolerance differs from the query by at most the tolerance on each axis,
// so it lies in a cell of the query's range widened by 1.5 tolerances (the half for rounding).
// The cells are wider than that range, which thus spans one or two cells per axis.
int PointIndex::search(const Vec3& p) const {
    if (slots_.empty()) return -1;
    const double reach = 1.5 * tolerance_;
    const Cell lo = cellOf(Vec3(p.x - reach, p.y - reach, p.z - reach));
    const Cell hi = cellOf(Vec3(p.x + reach, p.y + reach, p.z + reach));
    int best = -1;
    for (std::int64_t x = lo[0]; x <= hi[0]; ++x)
        for (std::int64_t y = lo[1]; y <= hi[1]; ++y)
            for (std::int64_t z = lo[2]; z <= hi[2]; ++z) {
                const Cell c = {x, y, z};
                for (int id = slots_[slotOf(c, hashOf(c))]; id >= 0; id = next_[id])
                    if ((best < 0 || id < best) && length(points_[id] - p) <= tolerance_) best = id;
            }
    return best;
}

// Equal queries have equal answers while no point is added: -0 and 0, which are equal, lie at
// the same distances from every point and in the same cells.
int PointIndex::find(const Vec3& p) const {
    if constexpr (kPlainSteps) {
        for (std::size_t id = 0; id < points_.size(); ++id)
            if (length(points_[id] - p) <= tolerance_) return static_cast<int>(id);
        return -1;
    }
    if (haveLast_ && p == lastQuery_) return lastAnswer_;
    lastAnswer_ = search(p);
    lastQuery_ = p;
    haveLast_ = true;
    return lastAnswer_;
}

// A new point has the highest id, so it answers the last query only if nothing did before.
int PointIndex::add(const Vec3& p) {
    const int id = static_cast<int>(points_.size());
    if (haveLast_ && lastAnswer_ < 0 && length(p - lastQuery_) <= tolerance_) lastAnswer_ = id;
    points_.push_back(p);
    if (2 * (cellCount_ + 1) > slots_.size()) grow();
    const Cell c = cellOf(p);
    const std::uint64_t hash = hashOf(c);
    const std::size_t i = slotOf(c, hash);
    if (slots_[i] < 0) ++cellCount_;
    next_.push_back(slots_[i]);
    slots_[i] = id;
    tags_[i] = tagOf(hash);
    return id;
}

void PointIndex::clear() {
    releaseStorage(points_);
    releaseStorage(next_);
    releaseStorage(slots_);
    releaseStorage(tags_);
    cellCount_ = 0;
    haveLast_ = false;
}

} // namespace hlr::occludix
