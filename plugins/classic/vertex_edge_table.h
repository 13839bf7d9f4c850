#pragma once

#include <cstdint>
#include <vector>

namespace hlr::edgewalk {

enum class WalkState : std::uint8_t { NotWalked = 0, Walked = 1, Inconsistent = 255 };

// Which edges meet at each vertex, per-edge walk marks, and the queue of signed edge
// references the travelling phase works through. A reference +e at a vertex stands for
// edge e with that vertex as its point1, -e for edge e with it as its point2.
class VertexEdgeTable {
public:
    VertexEdgeTable(int vertexCount, int edgeCount);

    // False (and nothing stored) when e or an end point is out of range, or e is already
    // registered: a second registration would close a cycle in the incidence lists.
    bool registerEdge(int e, int p1, int p2, int object);

    // The newest edge registered at v, 0 for none.
    int firstIncident(int v) const;

    struct Incident {
        int next = 0;    // the following reference at the same vertex, 0 at the end
        int object = -1; // object of the edge of the given reference
        int otherEnd = -1;
    };
    Incident nextIncident(int reference) const;
    // The object edge e is registered with, -1 for none.
    int objectOf(int e) const {
        return e > 0 && e < static_cast<int>(edges_.size()) ? edges_[e].object : -1;
    }

    WalkState walkState(int e) const { return edges_[e].walkState; }
    void setWalkState(int e, WalkState state) { edges_[e].walkState = state; }

    // First-in first-out; emptied at the start of every object.
    void clearQueue() {
        read_ = write_ = 0;
        queue_.clear();
    }
    bool enqueue(int reference); // false when full
    bool dequeue(int& reference);
    int queuedCount() const { return write_; }
    bool hasQueued() const { return read_ < write_; }

private:
    struct EdgeEntry {
        int point1 = -1;
        int point2 = -1;
        int nextAtPoint1 = 0;
        int nextAtPoint2 = 0;
        int object = -1; // -1: not registered
        WalkState walkState = WalkState::NotWalked;
    };
    std::vector<int> firstEdge_;
    std::vector<EdgeEntry> edges_;
    std::vector<int> queue_; // grows as it is filled: most objects queue few edges
    int queueCapacity_ = 0;
    int read_ = 0;
    int write_ = 0;
};

} // namespace hlr::edgewalk
