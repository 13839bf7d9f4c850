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
    // From the patches in index order; idsOf(patch) gives the vertex ids a patch uses, a vertex
    // possibly more than once. Patch indices only grow, so each vertex's list is ascending.
    template <class Patches, class IdsOf>
    PatchUsers(std::size_t vertexCount, const Patches& patches, IdsOf idsOf)
        : starts_(vertexCount + 1, 0) {
        // The last patch that counted each vertex, so that a patch counts it once.
        std::vector<int> mark(vertexCount, -1);
        const int patchCount = static_cast<int>(patches.size());
        for (int p = 0; p < patchCount; ++p)
            for (const int v : idsOf(patches[p]))
                if (mark[v] != p) {
                    mark[v] = p;
                    ++starts_[v];
                }
        // Each vertex's count becomes the end of its run; filling from the last patch back moves
        // it to the run's start.
        int total = 0;
        for (std::size_t v = 0; v < vertexCount; ++v) {
            total += starts_[v];
            starts_[v] = total;
        }
        starts_[vertexCount] = total;
        ids_.resize(total);
        for (int p = patchCount - 1; p >= 0; --p)
            for (const int v : idsOf(patches[p]))
                if (mark[v] != -2 - p) {
                    mark[v] = -2 - p;
                    ids_[--starts_[v]] = p;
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
