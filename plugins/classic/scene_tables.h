#pragma once

#include "scene_bridge.h"

#include <array>
#include <cstdint>
#include <vector>

namespace hlr::edgewalk {

// The transformed positions and every edge's end points and attachment, copied once from the
// bridge's caches: the engine's phases read them over and over, and during a run nothing but
// the engine's own attachments changes them (set through here, so the copy follows). Each read
// answers what the same read through the bridge would.
class SceneTables {
public:
    // After the bridge has transformed the vertices and prefetched the edges.
    SceneTables(SceneBridge& bridge, int edgeCount);

    // The transformed position as the bridge hands it out (narrowed to float); false when the
    // vertex is out of range.
    bool position(int vertex, Vec3& out) const {
        if (!hasVertex(vertex)) return false;
        const std::array<float, 3>& p = positions_[vertex];
        out = Vec3(p[0], p[1], p[2]);
        return true;
    }

    std::size_t vertexCount() const { return positions_.size(); }
    // Whether position() answers for the vertex.
    bool hasVertex(int vertex) const {
        return vertex >= 0 && vertex < static_cast<int>(positions_.size());
    }

    struct Edge {
        int point1 = -1;
        int point2 = -1;
        std::int32_t attachment = 0;
        bool readable = false;
    };
    // False when the edge cannot be read (neutral values then, as the bridge gives).
    bool edge(int e, Edge& out) const {
        if (e < 0 || e >= static_cast<int>(edges_.size()) || !edges_[e].readable) {
            out = Edge();
            return false;
        }
        out = edges_[e];
        return true;
    }
    // 0 when the edge cannot be read.
    std::int32_t attachment(int e) const {
        return e >= 0 && e < static_cast<int>(edges_.size()) ? edges_[e].attachment : 0;
    }
    // Stores the attachment in the bridge and here; handle is the edge's, as the bridge gave it.
    void setAttachment(SceneBridge& bridge, Handle handle, int e, std::int32_t attachment);

private:
    std::vector<std::array<float, 3>> positions_;
    std::vector<Edge> edges_;
};

} // namespace hlr::edgewalk
