/*
 * Copies vertex positions and edge records out of the bridge in one pass, then passes attachment
 * changes on to the bridge and mirrors the accepted ones.
 */
#include "scene_tables.h"

#include <algorithm>

namespace hlr::edgewalk {

SceneTables::SceneTables(SceneBridge& bridge, int edgeCount) {
    // A negative count would become a huge size in the cast.
    const int vertices = std::max(0, bridge.getVertexCount());
    positions_.resize(static_cast<std::size_t>(vertices));
    for (int v = 0; v < vertices; ++v) {
        std::array<float, 3>& p = positions_[v];
        bridge.getVertexCoordinates(v, true, &p[0], &p[1], &p[2]);
    }
    edges_.resize(static_cast<std::size_t>(std::max(0, edgeCount)));
    for (int e = 0; e < edgeCount; ++e) {
        Edge& slot = edges_[e];
        slot.readable = bridge.getEdge(e, true, &slot.point1, &slot.point2, nullptr, nullptr,
                                       &slot.attachment, false) != nullptr;
    }
}

void SceneTables::setAttachment(SceneBridge& bridge, Handle handle, int e,
                                std::int32_t attachment) {
    // An index outside the table still reaches the bridge; only the copy is skipped.
    if (bridge.setEdgeMoreInfo(handle, attachment) && e >= 0 && e < static_cast<int>(edges_.size()))
        edges_[e].attachment = attachment;
}

} // namespace hlr::edgewalk
