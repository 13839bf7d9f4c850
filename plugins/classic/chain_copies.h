#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace hlr::edgewalk {

// The record of every facet of each object's chain, in chain order, as classification walked
// it: the later passes over a chain read these instead of the host's triangles again. A facet
// record also keeps the facet's corners and edges, so a facet found through an edge needs only
// its attachment read. Both hold while every facet classification met was new to this run and
// took its record: a chain that repeats a facet or runs into another object's, an attachment
// from before the run that names a record, or one that could not be stored, leaves the host's
// chains and triangles to be read in full.
class ChainCopies {
public:
    // Usable and empty, for that many objects.
    void reset(int objects) {
        chains_.assign(static_cast<std::size_t>(std::max(0, objects)), Chain());
        records_.clear();
        usable_ = true;
    }
    void invalidate() { usable_ = false; }
    bool usable() const { return usable_; }

    // Classification of an object's chain begins; its facets follow with add.
    void begin(int object) {
        if (!valid(object) || chains_[object].begun) {
            usable_ = false;
            return;
        }
        chains_[object] = {records_.size(), 0, true, false};
        current_ = object;
    }
    void add(std::int32_t record) {
        if (current_ < 0) return;
        records_.push_back(record);
        ++chains_[current_].count;
    }
    // whole: the walk ended before its limit, at the end of the chain or at a facet it could
    // not read.
    void finish(bool whole) {
        if (current_ >= 0) chains_[current_].whole = whole;
        current_ = -1;
    }

    // The records of the first `limit` facets of the object's chain (fewer where the chain
    // ends); nothing when the copy cannot tell.
    std::optional<std::span<const std::int32_t>> facets(int object, int limit) const {
        if (!usable_ || !valid(object) || !chains_[object].begun || current_ == object)
            return std::nullopt;
        const Chain& c = chains_[object];
        const std::size_t wanted = static_cast<std::size_t>(std::max(0, limit));
        if (wanted > c.count && !c.whole) return std::nullopt;
        return std::span<const std::int32_t>(records_.data() + c.offset, std::min(wanted, c.count));
    }

private:
    struct Chain {
        std::size_t offset = 0;
        std::size_t count = 0;
        bool begun = false;
        bool whole = false;
    };
    bool valid(int object) const {
        return object >= 0 && static_cast<std::size_t>(object) < chains_.size();
    }

    std::vector<Chain> chains_;
    std::vector<std::int32_t> records_;
    int current_ = -1;
    bool usable_ = false;
};

} // namespace hlr::edgewalk
