#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace hlr::edgewalk {

// A set of triangle ids, as a hash set holds them, made for the travelling phase: hosts number
// their triangles from 0, so ids below the dense size are marked in a table (a clear is one
// increment), and any other id goes to a hash set beside it.
class IdSet {
public:
    explicit IdSet(std::size_t denseSize = 0) : stamps_(denseSize, 0) {}

    // False when the id was already in.
    bool insert(int id) {
        if (dense(id)) {
            std::uint32_t& s = stamps_[static_cast<std::size_t>(id)];
            if (s == stamp_) return false;
            s = stamp_;
        } else if (!others_.insert(id).second) {
            return false;
        }
        ++size_;
        return true;
    }

    bool contains(int id) const {
        return dense(id) ? stamps_[static_cast<std::size_t>(id)] == stamp_ : others_.count(id) != 0;
    }

    std::size_t size() const { return size_; }

    void clear() {
        size_ = 0;
        others_.clear();
        if (++stamp_ == 0) { // the stamps wrapped: start them afresh
            std::fill(stamps_.begin(), stamps_.end(), 0);
            stamp_ = 1;
        }
    }

private:
    bool dense(int id) const { return id >= 0 && static_cast<std::size_t>(id) < stamps_.size(); }

    std::vector<std::uint32_t> stamps_;
    std::uint32_t stamp_ = 1;
    std::unordered_set<int> others_;
    std::size_t size_ = 0;
};

} // namespace hlr::edgewalk
