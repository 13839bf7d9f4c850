#pragma once

namespace hlr::occludix {

// How the contour and material pass classes an edge of a shape's outline. The drawn classes
// number the pass's three result lists; the others are not drawn.
struct OutlineEdgeClass {
    enum Value : int { Dropped = -2, Undecided = -1, Contour = 0, Material = 1, Cut = 2 };
};

} // namespace hlr::occludix
