/*
 * Turns indexed triangle meshes into the linked records that the fake host serves. Each mesh is
 * appended to shared scene-wide arrays, so its local indices are shifted, while its edge lookup
 * starts afresh and no edge joins two objects. The box builder supplies closed input for this.
 */
#include "fake_host.h"

#include <map>

namespace fakejni {

Scene sceneFromMeshes(const std::vector<Mesh>& meshes) {
    Scene scene;
    scene.edges.push_back({}); // placeholder: edge references are never 0
    for (const Mesh& mesh : meshes) {
        const int vertexBase = static_cast<int>(scene.vertices.size());
        scene.vertices.insert(scene.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
        SceneObject object;
        object.lowerEdgeIdx = static_cast<int>(scene.edges.size());
        object.numTriangles = static_cast<int>(mesh.triangles.size());
        std::map<std::pair<int, int>, int> edgeOf; // unordered vertex pair -> edge index
        int previous = -1;
        for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
            // The slot this triangle will fill; edges store it before the push below, so nothing
            // else may be appended in between.
            const int index = static_cast<int>(scene.triangles.size());
            SceneTriangle tri;
            tri.id = static_cast<int>(t);
            for (int k = 0; k < 3; ++k)
                tri.points[k] = vertexBase + mesh.triangles[t][k];
            for (int k = 0; k < 3; ++k) {
                const int a = tri.points[k], b = tri.points[(k + 1) % 3];
                // Holds references to a and b, so both must remain named locals.
                const auto key = std::minmax(a, b);
                auto found = edgeOf.find(key);
                if (found == edgeOf.end()) {
                    const int e = static_cast<int>(scene.edges.size());
                    edgeOf.emplace(key, e);
                    scene.edges.push_back({a, b, index, -1, 0});
                    tri.edges[k] = e;
                    continue;
                }
                const int e = found->second;
                SceneEdge& edge = scene.edges[e];
                // For box triangles 0-2-3 and 0-3-1, edge 3 is created as 3 -> 0; the second walks
                // 0 -> 3, so it stores -3 and becomes face2.
                tri.edges[k] = edge.point1idx == a ? e : -e;
                // The triangle using the edge the other way is its second face; any further
                // user (a non-manifold or same-direction use) keeps the faces it found.
                if (edge.point1idx != a && edge.face2 < 0) edge.face2 = index;
            }
            scene.triangles.push_back(tri);
            if (previous >= 0)
                scene.triangles[previous].next = index;
            else
                object.firstTriangle = index;
            previous = index;
        }
        // Inclusive bound: a first box gets 1 to 18, a mesh without triangles an empty range with
        // upper = lower - 1.
        object.upperEdgeIdx = static_cast<int>(scene.edges.size()) - 1;
        scene.objects.push_back(object);
    }
    return scene;
}

Mesh boxMesh(std::array<float, 3> lo, std::array<float, 3> hi) {
    Mesh m;
    // Bits 0, 1 and 2 of i select hi for x, y and z: corner 5 is (hi, lo, hi).
    for (int i = 0; i < 8; ++i)
        m.vertices.push_back({i & 1 ? hi[0] : lo[0], i & 2 ? hi[1] : lo[1], i & 4 ? hi[2] : lo[2]});
    // Counter-clockwise seen from outside.
    m.triangles = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}, {0, 1, 5}, {0, 5, 4},
                   {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
    return m;
}

} // namespace fakejni
