/*
 * Finds edges through an open-addressed hash table whose slots hold record numbers, while the
 * records themselves stay in a plain vector. Growing the table therefore only renumbers slots, and
 * the final order comes from sorting packed 64-bit keys.
 */
#include "edge_tally.h"

#include <algorithm>

namespace hlr::occludix {
namespace {

std::uint64_t keyOf(int lo, int hi) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(lo)) << 32 |
           static_cast<std::uint32_t>(hi);
}

} // namespace

void EdgeTally::reserve(std::size_t segments) {
    records_.reserve(segments);
    std::size_t slots = slots_.size();
    // For 100 segments, 16 slots double to 256, so adding them triggers no rehash.
    while (slots <= 2 * segments)
        slots *= 2;
    if (slots > slots_.size()) rehash(slots);
}

std::size_t EdgeTally::slotOf(int lo, int hi) const {
    const std::size_t mask = slots_.size() - 1;
    // The mask needs a power of two, which doubling from 16 keeps. The probe ends because add
    // leaves over half the slots empty.
    std::size_t i = (keyOf(lo, hi) * 0x9E3779B97F4A7C15ull) >> 32 & mask;
    for (;; i = (i + 1) & mask) {
        const int r = slots_[i];
        if (r < 0 || (records_[r].edge.lo == lo && records_[r].edge.hi == hi)) return i;
    }
}

void EdgeTally::rehash(std::size_t slots) {
    slots_.assign(slots, -1);
    for (std::size_t r = 0; r < records_.size(); ++r)
        slots_[slotOf(records_[r].edge.lo, records_[r].edge.hi)] = static_cast<int>(r);
}

std::vector<EdgeTally::Edge> EdgeTally::kept() const {
    // The smaller point id, then when the edge was last met; the record's number alongside.
    std::vector<std::pair<std::uint64_t, int>> order;
    order.reserve(records_.size());
    for (std::size_t r = 0; r < records_.size(); ++r)
        if (!records_[r].smooth)
            order.emplace_back(keyOf(records_[r].edge.lo, records_[r].lastMet),
                               static_cast<int>(r));
    // No two records share a lastMet, so keys never tie.
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Edge> edges;
    edges.reserve(order.size());
    for (const auto& entry : order)
        edges.push_back(records_[entry.second].edge);
    return edges;
}

} // namespace hlr::occludix
