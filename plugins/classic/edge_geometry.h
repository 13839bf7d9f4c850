#pragma once

#include "exact_orientation.h"

#include <algorithm>
#include <optional>

namespace hlr::edgewalk {

// A projected edge end: position in the drawing (z is depth) and vertex index.
struct EdgeEnd {
    Vec3 p;
    int index = 0;
    Vertex2 flat() const { return {projected(p), index}; }
};

// Where the drawing of edge p1 p2 crosses that of edge q1 q2.
struct Crossing {
    double t = 0.0;   // along p1 -> p2, 0 to 1
    double u = 0.0;   // along q1 -> q2, 0 to 1
    int sideOfP1 = 0; // 1 when p1 lies left of q1 -> q2, -1 right of it
};

// The crossing of two edges in the drawing, decided by exact orientations with ties broken by
// the vertices' fixed perturbation: a chain of edges through a point of the other edge crosses
// it exactly once when it passes, and zero or two times when it touches and turns back. Edges
// sharing a vertex do not cross.
std::optional<Crossing> crossDrawings(const EdgeEnd& p1, const EdgeEnd& p2, const EdgeEnd& q1,
                                      const EdgeEnd& q2);

// The x or y range of an edge's drawing. Positions are floats, so are the bounds.
struct DrawnRange {
    float low = 0.0f, high = 0.0f;
};

inline DrawnRange rangeOf(double a1, double a2) {
    return {static_cast<float>(std::min(a1, a2)), static_cast<float>(std::max(a1, a2))};
}

// The range test of two edges' drawings, on one axis.
inline bool rangesApart(const DrawnRange& a, const DrawnRange& b) {
    return a.high < b.low || a.low > b.high;
}

// Depth along the edge a b at parameter t; projective maps keep lines straight, so depth is
// linear along the drawing of an edge.
inline double depthAlong(const Vec3& a, const Vec3& b, double t) {
    return a.z + t * (b.z - a.z);
}

} // namespace hlr::edgewalk
