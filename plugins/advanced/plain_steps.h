#pragma once

namespace hlr::occludix {

// The engine's speed-ups (rectangles apart, clearly apart triangles, point and edge grids, lone
// triangles, runs of one shape) each give exactly what the plain step they stand for gives. A
// test build defines OCCLUDIX_PLAIN_STEPS to take the plain steps instead, so that both can be
// compared drawing for drawing; the product never does.
#ifdef OCCLUDIX_PLAIN_STEPS
inline constexpr bool kPlainSteps = true;
#else
inline constexpr bool kPlainSteps = false;
#endif

} // namespace hlr::occludix
