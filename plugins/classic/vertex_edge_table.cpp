/*
 * Keeps for each vertex a linked list of the edges that meet there, threaded through the edge
 * entries, and a bounded queue of signed references. A walk begins with firstIncident and feeds
 * each returned next back into nextIncident until it is 0.
 */
#include "vertex_edge_table.h"

#include <algorithm>

namespace hlr::edgewalk {

VertexEdgeTable::VertexEdgeTable(int vertexCount, int edgeCount)
    : firstEdge_(static_cast<std::size_t>(std::max(vertexCount, 0)), 0),
      edges_(static_cast<std::size_t>(std::max(edgeCount, 0))),
      queueCapacity_(std::max(edgeCount, 0)) {}

bool VertexEdgeTable::registerEdge(int e, int p1, int p2, int object) {
    const int vertices = static_cast<int>(firstEdge_.size());
    // Edge 0 is refused because 0 ends a list and has no sign: a table for 10 edges takes 1 to 9.
    if (e <= 0 || e >= static_cast<int>(edges_.size())) return false;
    if (p1 < 0 || p1 >= vertices || p2 < 0 || p2 >= vertices) return false;
    EdgeEntry& entry = edges_[e];
    if (entry.object >= 0) return false;
    entry.point1 = p1;
    entry.point2 = p2;
    entry.object = object;
    // If 7 heads the list of vertex 4, registering edge 9 from 4 to 5 links 9 to 7 and makes 9 the
    // head at 4 and -9 the head at 5.
    entry.nextAtPoint1 = firstEdge_[p1];
    entry.nextAtPoint2 = firstEdge_[p2];
    firstEdge_[p1] = e;
    firstEdge_[p2] = -e;
    return true;
}

int VertexEdgeTable::firstIncident(int v) const {
    return v >= 0 && v < static_cast<int>(firstEdge_.size()) ? firstEdge_[v] : 0;
}

VertexEdgeTable::Incident VertexEdgeTable::nextIncident(int reference) const {
    const int e = reference > 0 ? reference : -reference;
    if (e <= 0 || e >= static_cast<int>(edges_.size())) return {};
    const EdgeEntry& entry = edges_[e];
    if (reference > 0) return {entry.nextAtPoint1, entry.object, entry.point2};
    return {entry.nextAtPoint2, entry.object, entry.point1};
}

bool VertexEdgeTable::enqueue(int reference) {
    // write_ counts everything queued since clearQueue, so dequeuing frees no room.
    if (write_ >= queueCapacity_) return false;
    queue_.push_back(reference);
    ++write_;
    return true;
}

bool VertexEdgeTable::dequeue(int& reference) {
    if (read_ >= write_) return false;
    reference = queue_[read_++];
    return true;
}

} // namespace hlr::edgewalk
