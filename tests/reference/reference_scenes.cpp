/*
 * Builds the fixed and seeded solids used as input for judging drawings. Each function makes
 * meshes, turns their vertices where needed, and lets sceneFromMeshes join them; canonicalScenes()
 * pairs five of the results with the names by which tests select them.
 */
#include "reference_scenes.h"

#include "scenes.h"

#include <cmath>
#include <cstdint>

namespace reference {

using fakejni::boxMesh;

fakejni::Scene separateBoxes() {
    return fakejni::sceneFromMeshes({boxMesh({0, 0, 0}, {1, 1, 1}),
                                     boxMesh({2.5f, 0.5f, 0}, {4, 1.5f, 2}),
                                     boxMesh({-0.5f, 3, 0.25f}, {1.5f, 3.5f, 0.75f})});
}

// The slab's top is at z = 0 and the box starts at 0.2, so the two share no surface.
fakejni::Scene boxHidingBox() {
    return fakejni::sceneFromMeshes({boxMesh({-2, -1.5f, -0.3f}, {2, 2.5f, 0}),
                                     boxMesh({-0.6f, -0.4f, 0.2f}, {0.7f, 0.5f, 1.0f})});
}

fakejni::Scene spheres() {
    return fakejni::sceneFromMeshes({scenes::uvSphereMesh({0, 0, 0}, 1.0f, 24, 12),
                                     scenes::icoSphereMesh({1.4f, -1.2f, 0.3f}, 0.7f, 2),
                                     boxMesh({-1.8f, -1.6f, -0.4f}, {-1.0f, -0.8f, 0.4f})});
}

fakejni::Scene torus() {
    fakejni::Mesh ring = scenes::torusMesh({0, 0, 0}, 1.5f, 0.5f, 32, 16);
    // Tilt by 30 degrees about x.
    const float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
    // The right-hand side is complete before v changes, so both rows use the old y and z.
    for (auto& v : ring.vertices)
        v = {v[0], c * v[1] - s * v[2], s * v[1] + c * v[2]};
    return fakejni::sceneFromMeshes({ring});
}

// The beam spans x from -2 to 2 and sticks out of both sides of the box; the sphere spans z from
// 0.55 to 1.75 and so cuts the box's top at z = 1.
fakejni::Scene interpenetratingSolids() {
    fakejni::Scene scene = fakejni::sceneFromMeshes(
        {boxMesh({-1, -1, -1}, {1, 1, 1}), boxMesh({-2, -0.3f, -0.4f}, {2, 0.3f, 0.2f}),
         scenes::uvSphereMesh({0.6f, -0.7f, 1.15f}, 0.6f, 20, 10)});
    scene.checkPenetrations = true;
    return scene;
}

fakejni::Scene boxGrid(int n, unsigned seed) {
    // A small linear congruential generator: the grids must not depend on the library.
    std::uint32_t state = seed * 2654435761u + 12345u;
    // Keeps the upper 24 bits, which a float holds exactly, so the result stays below 1. A value
    // of 8388608 gives 0.5 and a height of 1.75.
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<fakejni::Mesh> boxes;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // Steps of 1.5 leave gaps of 0.5 between the boxes. Each box draws one number, so
            // changing the loop order changes the grid for a given seed.
            const float x = 1.5f * static_cast<float>(i), y = 1.5f * static_cast<float>(j);
            boxes.push_back(boxMesh({x, y, 0}, {x + 1, y + 1, 0.5f + 2.5f * next()}));
        }
    return fakejni::sceneFromMeshes(boxes);
}

fakejni::Scene blockOnPlate(double turn) {
    fakejni::Mesh block = boxMesh({-1, -0.75f, 0.5f}, {1, 0.75f, 2.0f});
    const float c = static_cast<float>(std::cos(turn)), s = static_cast<float>(std::sin(turn));
    // z is left alone, so the faces stay in contact at 0.5. The corners lie 1.25 from the axis,
    // within the plate's half-width of 2.5 at any angle.
    for (auto& v : block.vertices)
        v = {c * v[0] - s * v[1], s * v[0] + c * v[1], v[2]};
    return fakejni::sceneFromMeshes({boxMesh({-3, -2.5f, 0}, {3, 2.5f, 0.5f}), block});
}

// Near 2000 neighbouring floats are about 0.00012 apart, so these cubes carry coarser coordinates
// than the same ones at the origin.
fakejni::Scene farCubes() {
    return fakejni::sceneFromMeshes(
        {boxMesh({2000, 0, 0}, {2008, 8, 8}), boxMesh({2004, 12, 0}, {2012, 20, 8})});
}

fakejni::Scene movedAlongX(fakejni::Scene scene, float dx) {
    for (auto& v : scene.vertices)
        v[0] += dx;
    return scene;
}

// Tests compare these names as text; "interpenetrating" marks the scene that has checkPenetrations
// on.
std::vector<NamedScene> canonicalScenes() {
    return {{"separate-boxes", separateBoxes()},
            {"box-hiding-box", boxHidingBox()},
            {"spheres", spheres()},
            {"torus", torus()},
            {"interpenetrating", interpenetratingSolids()}};
}

} // namespace reference
