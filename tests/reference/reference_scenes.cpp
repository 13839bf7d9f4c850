#include "reference_scenes.h"

#include "solid_meshes.h"

#include <cmath>

namespace reference {

using fakejni::boxMesh;

fakejni::Scene separateBoxes() {
    return fakejni::sceneFromMeshes({boxMesh({0, 0, 0}, {1, 1, 1}),
                                     boxMesh({2.5f, 0.5f, 0}, {4, 1.5f, 2}),
                                     boxMesh({-0.5f, 3, 0.25f}, {1.5f, 3.5f, 0.75f})});
}

fakejni::Scene boxHidingBox() {
    return fakejni::sceneFromMeshes({boxMesh({-2, -1.5f, -0.3f}, {2, 2.5f, 0}),
                                     boxMesh({-0.6f, -0.4f, 0.2f}, {0.7f, 0.5f, 1.0f})});
}

fakejni::Scene spheres() {
    return fakejni::sceneFromMeshes({uvSphereMesh({0, 0, 0}, 1.0f, 24, 12),
                                     icoSphereMesh({1.4f, -1.2f, 0.3f}, 0.7f, 2),
                                     boxMesh({-1.8f, -1.6f, -0.4f}, {-1.0f, -0.8f, 0.4f})});
}

fakejni::Scene torus() {
    fakejni::Mesh ring = torusMesh({0, 0, 0}, 1.5f, 0.5f, 32, 16);
    // Tilt by 30 degrees about x.
    const float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
    for (auto& v : ring.vertices)
        v = {v[0], c * v[1] - s * v[2], s * v[1] + c * v[2]};
    return fakejni::sceneFromMeshes({ring});
}

fakejni::Scene interpenetratingSolids() {
    fakejni::Scene scene = fakejni::sceneFromMeshes(
        {boxMesh({-1, -1, -1}, {1, 1, 1}), boxMesh({-2, -0.3f, -0.4f}, {2, 0.3f, 0.2f}),
         uvSphereMesh({0.6f, -0.7f, 1.15f}, 0.6f, 20, 10)});
    scene.checkPenetrations = true;
    return scene;
}

std::vector<NamedScene> canonicalScenes() {
    return {{"separate-boxes", separateBoxes()},
            {"box-hiding-box", boxHidingBox()},
            {"spheres", spheres()},
            {"torus", torus()},
            {"interpenetrating", interpenetratingSolids()}};
}

} // namespace reference
