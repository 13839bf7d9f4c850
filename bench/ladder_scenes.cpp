#include "ladder_scenes.h"

#include <cmath>
#include <map>

using fakejni::Mesh;
using fakejni::Scene;

namespace {

using Vertex = std::array<float, 3>;

Vertex unit(Vertex v) {
    const float n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / n, v[1] / n, v[2] / n};
}

// The view transformation maps view coordinates to the scene: a rotation by `yaw` about y and
// `pitch` about x, stored row-major.
fakejni::Matrix view(double yawDeg, double pitchDeg) {
    const double a = yawDeg * M_PI / 180, b = pitchDeg * M_PI / 180;
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    return {ca, sa * sb, sa * cb, 0, 0, cb, -sb, 0, -sa, ca * sb, ca * cb, 0, 0, 0, 0, 1};
}

Scene viewed(const std::vector<Mesh>& meshes) {
    Scene s = fakejni::sceneFromMeshes(meshes);
    s.transformation = view(30, 20);
    return s;
}

std::vector<Mesh> boxGrid(int side) {
    std::vector<Mesh> boxes;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            const float x = 1.5f * static_cast<float>(i), z = 1.5f * static_cast<float>(j);
            boxes.push_back(fakejni::boxMesh({x, 0, z}, {x + 1, 1, z + 1}));
        }
    return boxes;
}

// Spheres sunk into a row of slabs, each partly hidden by its neighbours.
std::vector<Mesh> mixed(int spheres, int subdivisions) {
    std::vector<Mesh> meshes;
    for (int i = 0; i < spheres; ++i) {
        const float x = 1.2f * static_cast<float>(i % 8), z = 1.2f * static_cast<float>(i / 8);
        meshes.push_back(icosphere(subdivisions, {x, 0.8f, z}, 0.9f));
        meshes.push_back(fakejni::boxMesh({x - 1, 0, z - 0.2f}, {x + 1, 1, z + 0.2f}));
    }
    return meshes;
}

int triangleCount(const std::vector<Mesh>& meshes) {
    int n = 0;
    for (const Mesh& m : meshes)
        n += static_cast<int>(m.triangles.size());
    return n;
}

} // namespace

Mesh icosphere(int subdivisions, Vertex centre, float radius) {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<Vertex> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                             {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                             {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (Vertex& p : v)
        p = unit(p);
    std::vector<std::array<int, 3>> f = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (int s = 0; s < subdivisions; ++s) {
        std::map<std::pair<int, int>, int> middle;
        auto mid = [&](int a, int b) {
            const auto key = std::minmax(a, b);
            auto [it, fresh] = middle.emplace(key, static_cast<int>(v.size()));
            if (fresh) v.push_back(unit({v[a][0] + v[b][0], v[a][1] + v[b][1], v[a][2] + v[b][2]}));
            return it->second;
        };
        std::vector<std::array<int, 3>> next;
        for (const auto& [a, b, c] : f) {
            const int ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
            next.insert(next.end(), {{a, ab, ca}, {b, bc, ab}, {c, ca, bc}, {ab, bc, ca}});
        }
        f = std::move(next);
    }
    Mesh m;
    for (const Vertex& p : v)
        m.vertices.push_back(
            {centre[0] + radius * p[0], centre[1] + radius * p[1], centre[2] + radius * p[2]});
    m.triangles = std::move(f);
    return m;
}

std::vector<LadderScene> ladderScenes() {
    std::vector<LadderScene> ladder;
    auto add = [&](const std::string& family, const std::vector<Mesh>& meshes) {
        const int n = triangleCount(meshes);
        ladder.push_back({family + "/" + std::to_string(n), n, viewed(meshes)});
    };
    for (int k = 3; k <= 7; ++k)
        add("icosphere", {icosphere(k, {0, 0, 0}, 1)});
    for (int side : {9, 18, 37, 73, 147})
        add("boxes", boxGrid(side));
    for (int k = 2; k <= 6; ++k)
        add("mixed", mixed(4, k));
    return ladder;
}
