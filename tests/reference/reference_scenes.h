#pragma once

// The generated scenes of closed solids on which hidden-line drawings are judged. Matrices are
// identity; combine with standardViews()/withView() for the views.

#include "fake_host.h"

#include <string>
#include <vector>

namespace reference {

struct NamedScene {
    std::string name;
    fakejni::Scene scene;
};

// Three boxes of different sizes, apart from each other.
fakejni::Scene separateBoxes();
// A box floating just above a large slab: from above it hides part of the slab, from below the
// slab hides part of it.
fakejni::Scene boxHidingBox();
// A UV sphere, an ico sphere and a small box, partly in front of each other.
fakejni::Scene spheres();
// One torus, tilted so that the ring hides part of itself from most views.
fakejni::Scene torus();
// A box pierced by a beam and a sphere sunk partly into it; checkPenetrations is on.
fakejni::Scene interpenetratingSolids();

// An n×n grid of unit-footprint boxes of random heights (0.5 to 3) standing apart on the ground;
// the same seed gives the same grid.
fakejni::Scene boxGrid(int n, unsigned seed);
// A block standing on a plate, its bottom face on the plate's top face, turned about the
// vertical axis by `turn` radians.
fakejni::Scene blockOnPlate(double turn);
// Two 8-unit cubes near x = 2000, the second partly behind the first from the front.
fakejni::Scene farCubes();
// The scene with every vertex moved by (dx, 0, 0).
fakejni::Scene movedAlongX(fakejni::Scene scene, float dx);

// All of the above, by name.
std::vector<NamedScene> canonicalScenes();

} // namespace reference
