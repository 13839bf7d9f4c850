/*
 * Works out, from the scene alone, the shift and scale that a plug-in's drawing carries relative
 * to the projected scene. Both functions start from the host-space box around the edges' end
 * points: one projects that box and centres the result, the other uses only its largest absolute
 * coordinate. A scene that gives no usable measure gets the default frame.
 */
#include "drawing_frame.h"

#include "view_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace reference {

namespace {

struct Box {
    // Starts inside out, so the first point sets both corners and valid() stays false until then.
    // A NaN coordinate loses both comparisons and leaves the box unchanged.
    Point3 lo = {1e300, 1e300, 1e300};
    Point3 hi = {-1e300, -1e300, -1e300};
    bool valid() const { return lo[0] <= hi[0] && lo[1] <= hi[1] && lo[2] <= hi[2]; }
    void include(const Point3& p) {
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], p[i]);
            hi[i] = std::max(hi[i], p[i]);
        }
    }
};

// Host coordinates of the end points of edges 1 … n-1 (edge 0 is never an edge).
Box edgeEndBox(const fakejni::Scene& scene) {
    Box box;
    const int vertexCount = static_cast<int>(scene.vertices.size());
    for (std::size_t e = 1; e < scene.edges.size(); ++e)
        for (int p : {scene.edges[e].point1idx, scene.edges[e].point2idx})
            if (p >= 0 && p < vertexCount) {
                const auto& v = scene.vertices[p];
                box.include({v[0], v[1], v[2]});
            }
    return box;
}

} // namespace

DrawingFrame normalisedFrame(const fakejni::Scene& scene) {
    const Box hostBox = edgeEndBox(scene);
    if (!hostBox.valid()) return {};
    const fakejni::Matrix toView = inverse(scene.transformation).value_or(fakejni::kIdentity);
    const fakejni::Matrix projection = multiply(scene.projection, toView);
    Box box;
    // Bits 4, 2 and 1 of corner pick hi or lo for x, y and z, so 5 means hi, lo, hi.
    for (int corner = 0; corner < 8; ++corner)
        box.include(transformPoint(projection, {corner & 4 ? hostBox.hi[0] : hostBox.lo[0],
                                                corner & 2 ? hostBox.hi[1] : hostBox.lo[1],
                                                corner & 1 ? hostBox.hi[2] : hostBox.lo[2]}));
    const Point3 extent = box.hi - box.lo;
    const double m = std::max({extent[0], extent[1], extent[2]});
    // The negated comparison also rejects NaN.
    if (!(m > 0) || !std::isfinite(m)) return {};
    return {2.0 / m, 0.5 * (box.lo[0] + box.hi[0]), 0.5 * (box.lo[1] + box.hi[1])};
}

DrawingFrame enlargedFrame(const fakejni::Scene& scene) {
    const Box box = edgeEndBox(scene);
    if (!box.valid()) return {};
    double m = 0;
    for (int i = 0; i < 3; ++i)
        m = std::max({m, std::abs(box.lo[i]), std::abs(box.hi[i])});
    // From 2000 upwards the factor would be 1 or less; 500 gives 4.
    if (m >= 2000 || m == 0) return {};
    return {2000 / m, 0, 0};
}

} // namespace reference
