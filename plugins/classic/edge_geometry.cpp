#include "edge_geometry.h"

#include <algorithm>
#include <cmath>

namespace hlr::edgewalk {
namespace {

// Twice the signed area of a, b, c, rounded.
double area2(const Vec2& a, const Vec2& b, const Vec2& c) {
    return (a.x - c.x) * (b.y - c.y) - (a.y - c.y) * (b.x - c.x);
}

// Where on a -> b the line through c and d passes, from the areas of the two triangles; for
// parallel drawings (the perturbation decided a crossing on one line) the point of a b nearest
// to `pivot`, the end about which the perturbed edges turn.
double parameterOn(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Vec2& pivot) {
    const double before = area2(c, d, a), after = area2(c, d, b);
    const double t = before / (before - after);
    if (before != after && std::isfinite(t) && t >= 0.0 && t <= 1.0) return t;
    const Vec2 ab = b - a, ap = pivot - a;
    const double squared = ab.x * ab.x + ab.y * ab.y;
    if (squared == 0.0) return 0.0;
    return std::clamp((ap.x * ab.x + ap.y * ab.y) / squared, 0.0, 1.0);
}

} // namespace

std::optional<Crossing> crossDrawings(const EdgeEnd& p1, const EdgeEnd& p2, const EdgeEnd& q1,
                                      const EdgeEnd& q2) {
    for (int pi : {p1.index, p2.index})
        if (pi == q1.index || pi == q2.index) return std::nullopt;
    const Vertex2 a = p1.flat(), b = p2.flat(), c = q1.flat(), d = q2.flat();
    if (perturbedOrientation(a, b, c) == perturbedOrientation(a, b, d)) return std::nullopt;
    const int side = perturbedOrientation(c, d, a);
    if (side == perturbedOrientation(c, d, b)) return std::nullopt;
    // On one line the perturbed edges turn about the end opposite the lowest index.
    const Vertex2* lowest = &a;
    for (const Vertex2* v : {&b, &c, &d})
        if (v->index < lowest->index) lowest = v;
    const Vec2 pivot = lowest == &a ? b.p : lowest == &b ? a.p : lowest == &c ? d.p : c.p;
    return Crossing{parameterOn(a.p, b.p, c.p, d.p, pivot), parameterOn(c.p, d.p, a.p, b.p, pivot),
                    side};
}

} // namespace hlr::edgewalk
