#pragma once

#include "scene_bridge.h"

#include <array>
#include <cstdint>

namespace hlr::edgewalk {

// One facet as the host holds it.
struct TriangleData {
    jobject triangle = nullptr;
    int id = 0;
    std::array<int, 3> corners{-1, -1, -1};
    std::array<int, 3> edges{-1, -1, -1}; // signed edge references
    std::int32_t moreInfo = 0;
};

// What a read takes from the host triangle: everything, or only its id and attachment (which
// name its record; corners and edges then stay -1).
enum class TriangleFields { All, Attachment };

// False when the triangle is null or cannot be read.
bool readTriangle(SceneBridge& bridge, jobject triangle, TriangleData& out,
                  TriangleFields fields = TriangleFields::All);
// The triangle after current in its object's chain; false at the end or when unreadable.
bool readNextTriangle(SceneBridge& bridge, jobject current, TriangleData& out,
                      TriangleFields fields = TriangleFields::All);

// A position in an object's facet chain that moves forward one facet at a time, never past
// the object's triangle count, and releases each reference it leaves behind unless a holder
// still needs it.
class ChainCursor {
public:
    ChainCursor(SceneBridge& bridge, std::array<jobject, 2> held, int position, int limit)
        : bridge_(bridge), held_(held), current_(held[1]), position_(position), limit_(limit) {}
    ~ChainCursor() { release(); }
    ChainCursor(const ChainCursor&) = delete;
    ChainCursor& operator=(const ChainCursor&) = delete;

    // Moves to the next facet; false at the end of the chain.
    bool advance(TriangleData& out) {
        if (position_ + 1 >= limit_ || !readNextTriangle(bridge_, current_, out)) return false;
        release();
        current_ = out.triangle;
        ++position_;
        return true;
    }

private:
    void release() {
        if (current_ != held_[0] && current_ != held_[1]) bridge_.releaseLocal(current_);
    }

    SceneBridge& bridge_;
    std::array<jobject, 2> held_; // references that belong to someone else
    jobject current_;
    int position_;
    int limit_;
};

enum class ChainStep {
    Next,        // go on; the facet's reference is no longer needed
    KeepAndNext, // go on; the caller holds on to the facet's reference
    Stop,
};

// Visits the facet chain that starts at first, at most limit facets, so that a cyclic chain
// cannot hang the host. Every reference the walk reads is released once the next one is read,
// unless the visitor keeps it (first belongs to the object cache and is never released).
// False when the visitor stopped the walk; visited, when given, counts the facets visited.
template <typename Visit>
bool walkChain(SceneBridge& bridge, jobject first, int limit, Visit&& visit,
               TriangleFields fields = TriangleFields::All, int* visited = nullptr) {
    if (visited) *visited = 0;
    TriangleData current;
    if (limit <= 0 || !readTriangle(bridge, first, current, fields)) return true;
    for (int count = 1;; ++count) {
        if (visited) *visited = count;
        const ChainStep step = visit(current);
        TriangleData next;
        const bool more = step != ChainStep::Stop && count < limit &&
                          readNextTriangle(bridge, current.triangle, next, fields);
        if (step != ChainStep::KeepAndNext && current.triangle != first)
            bridge.releaseLocal(current.triangle);
        if (step == ChainStep::Stop) return false;
        if (!more) return true;
        current = next;
    }
}

} // namespace hlr::edgewalk
