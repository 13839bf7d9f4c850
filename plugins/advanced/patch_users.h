#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace hlr::occludix {

// The patches that use each patch vertex, in order of first use, as one flat table: a list per
// vertex would cost a header and a heap block each, several times the few ids it holds, for
// the rest of the run.
class PatchUsers {
public:
    PatchUsers() = default;
    // The first count lists of the table built while triangulating.
    PatchUsers(const std::vector<std::vector<int>>& lists, std::size_t count) {
        starts_.reserve(count + 1);
        std::size_t total = 0;
        for (std::size_t i = 0; i < count; ++i)
            total += lists[i].size();
        ids_.reserve(total);
        starts_.push_back(0);
        for (std::size_t i = 0; i < count; ++i) {
            ids_.insert(ids_.end(), lists[i].begin(), lists[i].end());
            starts_.push_back(static_cast<int>(ids_.size()));
        }
    }

    std::size_t size() const { return starts_.empty() ? 0 : starts_.size() - 1; }
    std::span<const int> of(int vertex) const {
        return {ids_.data() + starts_[vertex], ids_.data() + starts_[vertex + 1]};
    }

private:
    std::vector<int> starts_; // of each vertex's ids, and the end of the last
    std::vector<int> ids_;
};

} // namespace hlr::occludix
