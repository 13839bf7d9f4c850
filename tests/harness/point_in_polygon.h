#pragma once

#include <cstddef>
#include <vector>

// Point-in-polygon tests by crossing parity, for any vertex type with x and y members.

// Whether (x, y) lies inside the closed contour through `v`.
template <class Vertex> bool insideContour(double x, double y, const std::vector<Vertex>& v) {
    bool in = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++)
        if ((v[i].y > y) != (v[j].y > y) &&
            x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            in = !in;
    return in;
}

// Whether (x, y) lies inside one of the polygon's outer contours and inside none of its holes
// (contours flagged `hole`).
template <class Polygon> bool insidePolygon(double x, double y, const Polygon& p) {
    bool inOuter = false, inHole = false;
    for (const auto& c : p.contours)
        (c.hole ? inHole : inOuter) |= insideContour(x, y, c.vertices);
    return inOuter && !inHole;
}
