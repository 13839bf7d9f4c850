#pragma once

#include "fake_host.h"

#include <array>
#include <cmath>
#include <vector>

// Scenes whose answer is known by hand. Coordinates of 2000 or more keep the engine from
// scaling, so the drawing coordinates are the host coordinates.
namespace scenes {

using fakejni::Mesh;
using Point = std::array<float, 3>;

// The box turned about x, then about y, so that three of its sides face the viewer (+z).
inline Mesh obliqueBox(Point centre, float half, float aboutX = 0.5f, float aboutY = 0.6f) {
    Mesh m = fakejni::boxMesh({-half, -half, -half}, {half, half, half});
    const double cx = std::cos(aboutX), sx = std::sin(aboutX);
    const double cy = std::cos(aboutY), sy = std::sin(aboutY);
    for (auto& v : m.vertices) {
        const double y = v[1] * cx - v[2] * sx, z = v[1] * sx + v[2] * cx;
        const double x = v[0] * cy + z * sy, z2 = -v[0] * sy + z * cy;
        v = {static_cast<float>(x + centre[0]), static_cast<float>(y + centre[1]),
             static_cast<float>(z2 + centre[2])};
    }
    return m;
}

inline Mesh triangle(Point a, Point b, Point c) {
    return {{a, b, c}, {{0, 1, 2}}};
}

// A planar quadrilateral of two counter-clockwise triangles (diagonal 0-2).
inline Mesh quad(Point a, Point b, Point c, Point d) {
    return {{a, b, c, d}, {{0, 1, 2}, {0, 2, 3}}};
}

// A torus about the z axis, its quads split into counter-clockwise triangles, then turned
// like obliqueBox.
inline Mesh torus(float major, float minor, int around, int across, float aboutX, float aboutY) {
    Mesh m;
    const double pi = std::acos(-1.0);
    const double cx = std::cos(aboutX), sx = std::sin(aboutX);
    const double cy = std::cos(aboutY), sy = std::sin(aboutY);
    for (int i = 0; i < around; ++i)
        for (int j = 0; j < across; ++j) {
            const double u = 2 * pi * i / around, v = 2 * pi * j / across;
            const double r = major + minor * std::cos(v);
            const double x0 = r * std::cos(u), y0 = r * std::sin(u), z0 = minor * std::sin(v);
            const double y = y0 * cx - z0 * sx, z = y0 * sx + z0 * cx;
            m.vertices.push_back({static_cast<float>(x0 * cy + z * sy), static_cast<float>(y),
                                  static_cast<float>(-x0 * sy + z * cy)});
        }
    auto at = [&](int i, int j) { return (i % around) * across + j % across; };
    for (int i = 0; i < around; ++i)
        for (int j = 0; j < across; ++j) {
            m.triangles.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
            m.triangles.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    return m;
}

// Reverses the corner order of every triangle: front and back change places.
inline Mesh reversed(Mesh m) {
    for (auto& t : m.triangles)
        std::swap(t[1], t[2]);
    return m;
}

} // namespace scenes
