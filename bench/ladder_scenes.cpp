#include "ladder_scenes.h"

#include "scenes.h"

#include <cmath>

using fakejni::Mesh;
using fakejni::Scene;

namespace {

// The view transformation maps view coordinates to the scene: a rotation by `yaw` about y and
// `pitch` about x, stored row-major.
fakejni::Matrix view(double yawDeg, double pitchDeg) {
    const double a = yawDeg * M_PI / 180, b = pitchDeg * M_PI / 180;
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    return {ca, sa * sb, sa * cb, 0, 0, cb, -sb, 0, -sa, ca * sb, ca * cb, 0, 0, 0, 0, 1};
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
        meshes.push_back(scenes::icoSphereMesh({x, 0.8f, z}, 0.9f, subdivisions));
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

Scene viewedScene(const std::vector<Mesh>& meshes) {
    Scene s = fakejni::sceneFromMeshes(meshes);
    s.transformation = view(30, 20);
    return s;
}

std::vector<LadderScene> ladderScenes(int maxTriangles) {
    std::vector<LadderScene> ladder;
    // Each rung's size is known beforehand: the largest ones are only made when asked for.
    auto add = [&](const std::string& family, int expected, auto meshes) {
        if (expected > maxTriangles) return;
        const std::vector<Mesh> m = meshes();
        const int n = triangleCount(m);
        ladder.push_back({family + "/" + std::to_string(n), n, viewedScene(m)});
    };
    auto sphereTriangles = [](int k) { return 20 << (2 * k); };
    for (int k = 3; k <= 8; ++k)
        add("icosphere", sphereTriangles(k), [&] {
            return std::vector<Mesh>{scenes::icoSphereMesh({0, 0, 0}, 1, k)};
        });
    for (int side : {9, 18, 37, 73, 147, 293})
        add("boxes", 12 * side * side, [&] { return boxGrid(side); });
    for (int k = 2; k <= 7; ++k)
        add("mixed", 4 * (sphereTriangles(k) + 12), [&] { return mixed(4, k); });
    return ladder;
}
