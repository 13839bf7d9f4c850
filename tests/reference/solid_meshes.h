#pragma once

// Closed, outward-oriented triangle meshes of simple solids for generated test scenes. Every
// mesh is watertight (each edge used by exactly two triangles, once in each direction), so the
// scene built from it has two faces on every edge. Boxes come from fakejni::boxMesh.

#include "fake_host.h"

#include <array>

namespace reference {

using Point3f = std::array<float, 3>;

// Sphere of latitude rings around the z axis: `slices` around, `stacks` from pole to pole.
fakejni::Mesh uvSphereMesh(Point3f centre, float radius, int slices, int stacks);
// Icosahedron subdivided `subdivisions` times, every vertex pushed onto the sphere.
fakejni::Mesh icoSphereMesh(Point3f centre, float radius, int subdivisions);
// Torus around the z axis: ring radius `major`, tube radius `minor`.
fakejni::Mesh torusMesh(Point3f centre, float major, float minor, int ringSegments,
                        int tubeSegments);

} // namespace reference
