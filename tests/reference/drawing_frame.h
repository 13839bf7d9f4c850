#pragma once

// Where a plug-in's drawing sits relative to the projected scene. Every plug-in projects a
// scene point p to q = P × (T⁻¹ × p) (T = sceneTransformation, P = sceneProjection, each
// product divided by w); the drawing coordinates it hands to the host are then
// scale × (q.x − centreX, q.y − centreY) with scale > 0, so depth order is untouched.

#include "fake_host.h"

namespace reference {

struct DrawingFrame {
    double scale = 1.0;
    double centreX = 0.0;
    double centreY = 0.0;
};

// The projected drawing as it is (the projection-only plug-in).
inline DrawingFrame projectedFrame() {
    return {};
}
// The projected scene box moved to the origin and scaled to a largest side of 2, measured on
// the box of the end points of edges 1 … n-1 with its eight corners projected (the advanced
// plug-in's normalisation; a box of no size keeps scale 1 and no shift).
DrawingFrame normalisedFrame(const fakejni::Scene& scene);
// The projection enlarged so that the largest absolute host coordinate of those end points
// becomes 2000; never shrunk (the classic plug-in's scaling).
DrawingFrame enlargedFrame(const fakejni::Scene& scene);

} // namespace reference
