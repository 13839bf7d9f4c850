#pragma once

// The meshes and small scenes tests and benchmarks are built from. Closed solids are
// watertight and outward-oriented (each edge used by exactly two triangles, once in each
// direction), so the scene built from one has two faces on every edge. Boxes come from
// fakejni::boxMesh; scenes are made with fakejni::sceneFromMeshes.

#include "fake_host.h"

#include <array>

namespace scenes {

using fakejni::Mesh;
using Point = std::array<float, 3>;

// Sphere of latitude rings around the z axis: `slices` around, `stacks` from pole to pole.
Mesh uvSphereMesh(Point centre, float radius, int slices, int stacks);
// Icosahedron subdivided `subdivisions` times, every vertex pushed onto the sphere.
Mesh icoSphereMesh(Point centre, float radius, int subdivisions);
// Torus around the z axis: ring radius `major`, tube radius `minor`.
Mesh torusMesh(Point centre, float major, float minor, int ringSegments, int tubeSegments);
// Closed cylinder around the z axis through the origin: `segments` sides, caps fanned from
// their centres.
Mesh cylinderMesh(float radius, float halfLength, int segments);

// The box turned about x, then about y, so that three of its sides face the viewer (+z).
Mesh obliqueBox(Point centre, float half, float aboutX = 0.5f, float aboutY = 0.6f);
// A torus about the z axis, its quads split into counter-clockwise triangles, then turned
// like obliqueBox.
Mesh turnedTorus(float major, float minor, int around, int across, float aboutX, float aboutY);
Mesh triangle(Point a, Point b, Point c);
// A planar quadrilateral of two counter-clockwise triangles (diagonal 0-2).
Mesh quad(Point a, Point b, Point c, Point d);
// A front-facing triangle whose third edge runs from (5000, 3000) to (2000, 3000) at depth 0.
Mesh crossedTriangle();
// Reverses the corner order of every triangle: front and back change places.
Mesh reversed(Mesh m);

// Two unit boxes one unit apart along x.
fakejni::Scene twoUnitBoxesApart();
// A unit box and, one unit apart along x, a box twice as tall: edges 1..18 belong to object 0,
// 19..36 to object 1.
fakejni::Scene unitBoxBesideTallBox();
// Two oblique boxes of half-size 1000, the second behind the first and partly hidden by it.
// Coordinates of 2000 or more keep Edgewalk from scaling.
fakejni::Scene obliqueBoxBeforeAnother();

} // namespace scenes
