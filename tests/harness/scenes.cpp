/*
 * Builds test geometry as indexed triangle meshes and packs some of it into ready scenes. Curved
 * solids are computed in double precision around their centre, narrowed to float vertices and
 * joined by index arithmetic in which the last segment wraps to the first. Spheres and the upright
 * torus then pass through orientOutward, which settles the winding; the cylinder and the turned
 * torus depend on the order in which their triangles are written. Shared vertices are stored once,
 * which is what makes the solids watertight.
 */
#include "scenes.h"

#include "view_math.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <utility>

namespace scenes {

using reference::cross;
using reference::dot;
using reference::normalized;
using reference::Point3;
using reference::operator+;
using reference::operator-;
using reference::operator*;

namespace {

Point3 widened(const Point& p) {
    return {p[0], p[1], p[2]};
}

Point narrowed(const Point3& p) {
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

// Turns every triangle counter-clockwise seen from outside; `inwards` gives, for a point on
// the surface, a direction pointing into the solid.
void orientOutward(Mesh& mesh, const std::function<Point3(const Point3&)>& inwards) {
    for (auto& tri : mesh.triangles) {
        const Point3 a = widened(mesh.vertices[tri[0]]);
        const Point3 b = widened(mesh.vertices[tri[1]]);
        const Point3 c = widened(mesh.vertices[tri[2]]);
        const Point3 centroid = (1.0 / 3.0) * (a + b + c);
        // The cross product is the normal of the side from which a, b, c run counter-clockwise. If
        // it points into the solid, swapping two corners turns it round; the test uses the
        // centroid because the inward direction can differ from point to point.
        if (dot(cross(b - a, c - a), inwards(centroid)) > 0) std::swap(tri[1], tri[2]);
    }
}

// Suits only solids whose centre lies behind every face, such as spheres. The centre is captured
// by value because the returned function outlives this call.
std::function<Point3(const Point3&)> towards(const Point3& centre) {
    return [centre](const Point3& p) { return centre - p; };
}

// The torus's vertex grid, ring angle outer, tube angle inner; `place` puts a point given about
// the origin where the mesh wants it. Each quad becomes two triangles.
Mesh torusGrid(float major, float minor, int ringSegments, int tubeSegments,
               const std::function<Point(const Point3&)>& place) {
    Mesh m;
    const double pi = std::numbers::pi;
    for (int i = 0; i < ringSegments; ++i) {
        const double u = 2 * pi * i / ringSegments;
        for (int j = 0; j < tubeSegments; ++j) {
            const double v = 2 * pi * j / tubeSegments;
            // Distance from the ring's axis: with major 3 and minor 1 it is 4 on the outer side (v
            // = 0) and 2 on the inner side (v = pi).
            const double r = major + minor * std::cos(v);
            m.vertices.push_back(place({r * std::cos(u), r * std::sin(u), minor * std::sin(v)}));
        }
    }
    // The remainders close the grid in both directions: with 4 ring and 3 tube segments, at(3, 2)
    // is 11 and at(4, 3) is 0 again, so no vertex is duplicated along the seams.
    auto at = [&](int i, int j) { return (i % ringSegments) * tubeSegments + (j % tubeSegments); };
    for (int i = 0; i < ringSegments; ++i)
        for (int j = 0; j < tubeSegments; ++j) {
            // Both triangles run counter-clockwise seen from outside: at u = v = 0 the ring step
            // goes along +y and the tube step along +z, whose cross product is +x, away from the
            // tube. turnedTorus relies on this order.
            m.triangles.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
            m.triangles.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    return m;
}

} // namespace

Mesh uvSphereMesh(Point centre, float radius, int slices, int stacks) {
    Mesh m;
    const Point3 c = widened(centre);
    const double pi = std::numbers::pi;
    // The north pole is vertex 0, then come stacks - 1 rings, then the south pole. Each pole is a
    // single vertex, so the caps are fans and not rows of collapsed quads.
    m.vertices.push_back(narrowed(c + Point3{0, 0, radius}));
    for (int i = 1; i < stacks; ++i) {
        const double theta = pi * i / stacks;
        for (int j = 0; j < slices; ++j) {
            const double phi = 2 * pi * j / slices;
            const Point3 d = {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                              std::cos(theta)};
            m.vertices.push_back(narrowed(c + static_cast<double>(radius) * d));
        }
    }
    m.vertices.push_back(narrowed(c + Point3{0, 0, -radius}));
    const int south = static_cast<int>(m.vertices.size()) - 1;
    // Rings count from 1 because vertex 0 is the pole. With 8 slices ring(1, 0) is 1, ring(2, 0)
    // is 9, and ring(1, 8) wraps to 1.
    auto ring = [slices](int i, int j) { return 1 + (i - 1) * slices + (j % slices); };
    for (int j = 0; j < slices; ++j) {
        m.triangles.push_back({0, ring(1, j), ring(1, j + 1)});
        m.triangles.push_back({south, ring(stacks - 1, j + 1), ring(stacks - 1, j)});
    }
    // Bands between neighbouring rings. With 2 stacks there is one ring and no band: the two fans
    // meet on it.
    for (int i = 1; i + 1 < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            m.triangles.push_back({ring(i, j), ring(i + 1, j), ring(i + 1, j + 1)});
            m.triangles.push_back({ring(i, j), ring(i + 1, j + 1), ring(i, j + 1)});
        }
    orientOutward(m, towards(c));
    return m;
}

Mesh icoSphereMesh(Point centre, float radius, int subdivisions) {
    // With the golden ratio t, the twelve points made of 0, 1 and t with changing signs are the
    // corners of a regular icosahedron. They are scaled to length 1 here and to the radius only at
    // the end.
    const double t = (1 + std::sqrt(5.0)) / 2;
    std::vector<Point3> unit = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (Point3& p : unit)
        p = normalized(p);
    std::vector<std::array<int, 3>> faces = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    // Each round replaces a face by four: 20, 80, 320 faces, with 12, 42, 162 vertices.
    for (int s = 0; s < subdivisions; ++s) {
        std::map<std::pair<int, int>, int> midpoints;
        auto midpoint = [&](int a, int b) {
            // The two faces on an edge name its ends in opposite order. Ordering the pair gives
            // them the same key, hence the same midpoint vertex; two separate ones would leave the
            // edge without its second triangle.
            const auto key = std::minmax(a, b);
            if (auto found = midpoints.find(key); found != midpoints.end()) return found->second;
            // Normalizing the sum pushes the midpoint onto the unit sphere, so halving it first is
            // unnecessary.
            unit.push_back(normalized(unit[a] + unit[b]));
            return midpoints[key] = static_cast<int>(unit.size()) - 1;
        };
        std::vector<std::array<int, 3>> finer;
        for (const auto& f : faces) {
            const int ab = midpoint(f[0], f[1]), bc = midpoint(f[1], f[2]),
                      ca = midpoint(f[2], f[0]);
            // Three corner triangles and the middle one, each listed in the winding direction of
            // the face they replace.
            finer.insert(finer.end(),
                         {{f[0], ab, ca}, {f[1], bc, ab}, {f[2], ca, bc}, {ab, bc, ca}});
        }
        faces = std::move(finer);
    }
    Mesh m;
    const Point3 c = widened(centre);
    for (const Point3& p : unit)
        m.vertices.push_back(narrowed(c + static_cast<double>(radius) * p));
    m.triangles = std::move(faces);
    orientOutward(m, towards(c));
    return m;
}

Mesh torusMesh(Point centre, float major, float minor, int ringSegments, int tubeSegments) {
    const Point3 c = widened(centre);
    Mesh m = torusGrid(major, minor, ringSegments, tubeSegments,
                       [&](const Point3& p) { return narrowed(c + p); });
    // Inwards is towards the tube's core circle.
    orientOutward(m, [c, major](const Point3& p) {
        // The torus's centre would not do as the inward target: on the inner side of the tube it
        // lies outside the solid. The target is the nearest point of the core circle: with major 3
        // and d = (4, 0, 0) it is (3, 0, 0) from the centre, so inwards is -x. A point on the axis
        // has no such target, as radial would be 0.
        const Point3 d = p - c;
        const double radial = std::hypot(d[0], d[1]);
        const Point3 core = c + Point3{major * d[0] / radial, major * d[1] / radial, 0};
        return core - p;
    });
    return m;
}

Mesh cylinderMesh(float radius, float halfLength, int segments) {
    Mesh m;
    // Bottom and top vertices alternate: side j has them at 2j and 2j + 1. The cap centres follow,
    // for 6 segments at 12 and 13.
    for (int j = 0; j < segments; ++j) {
        const double a = 2.0 * std::numbers::pi * j / segments;
        const float x = static_cast<float>(radius * std::cos(a));
        const float y = static_cast<float>(radius * std::sin(a));
        m.vertices.push_back({x, y, -halfLength});
        m.vertices.push_back({x, y, halfLength});
    }
    const int bottom = static_cast<int>(m.vertices.size());
    m.vertices.push_back({0, 0, -halfLength});
    m.vertices.push_back({0, 0, halfLength});
    const int top = bottom + 1;
    for (int j = 0; j < segments; ++j) {
        // The last side joins back to vertex pair 0, which closes the shell.
        const int k = (j + 1) % segments;
        const int b0 = 2 * j, t0 = 2 * j + 1, b1 = 2 * k, t1 = 2 * k + 1;
        // Counter-clockwise seen from outside.
        m.triangles.push_back({b0, b1, t1});
        m.triangles.push_back({b0, t1, t0});
        m.triangles.push_back({bottom, b1, b0});
        m.triangles.push_back({top, t0, t1});
    }
    return m;
}

Mesh obliqueBox(Point centre, float half, float aboutX, float aboutY) {
    // The box is made around the origin so that it turns about its own centre; the shift to
    // `centre` comes last.
    Mesh m = fakejni::boxMesh({-half, -half, -half}, {half, half, half});
    const double cx = std::cos(aboutX), sx = std::sin(aboutX);
    const double cy = std::cos(aboutY), sy = std::sin(aboutY);
    for (auto& v : m.vertices) {
        // The turn about x comes first, and the turn about y uses its z. The results go to locals
        // because v[0], v[1] and v[2] are still needed until all three are known. Rotation keeps
        // the winding, so outward faces stay outward.
        const double y = v[1] * cx - v[2] * sx, z = v[1] * sx + v[2] * cx;
        const double x = v[0] * cy + z * sy, z2 = -v[0] * sy + z * cy;
        v = {static_cast<float>(x + centre[0]), static_cast<float>(y + centre[1]),
             static_cast<float>(z2 + centre[2])};
    }
    return m;
}

Mesh turnedTorus(float major, float minor, int around, int across, float aboutX, float aboutY) {
    const double cx = std::cos(aboutX), sx = std::sin(aboutX);
    const double cy = std::cos(aboutY), sy = std::sin(aboutY);
    // Turning inside the placement rounds each vertex to float only once.
    return torusGrid(major, minor, around, across, [&](const Point3& p) {
        const double y = p[1] * cx - p[2] * sx, z = p[1] * sx + p[2] * cx;
        return Point{static_cast<float>(p[0] * cy + z * sy), static_cast<float>(y),
                     static_cast<float>(-p[0] * sy + z * cy)};
    });
}

Mesh triangle(Point a, Point b, Point c) {
    return {{a, b, c}, {{0, 1, 2}}};
}

// The triangles take over the order of the corners, so they are counter-clockwise only if a, b, c,
// d are.
Mesh quad(Point a, Point b, Point c, Point d) {
    return {{a, b, c, d}, {{0, 1, 2}, {0, 2, 3}}};
}

Mesh crossedTriangle() {
    // The normal's z is 1500 * 0 - (-1000) * 3000 = 3000000, positive, so the triangle faces the
    // viewer at +z.
    return triangle({2000, 3000, 0}, {3500, 2000, 0}, {5000, 3000, 0});
}

Mesh reversed(Mesh m) {
    for (auto& t : m.triangles)
        std::swap(t[1], t[2]);
    return m;
}

fakejni::Scene twoUnitBoxesApart() {
    return fakejni::sceneFromMeshes(
        {fakejni::boxMesh({0, 0, 0}, {1, 1, 1}), fakejni::boxMesh({2, 0, 0}, {3, 1, 1})});
}

fakejni::Scene unitBoxBesideTallBox() {
    return fakejni::sceneFromMeshes(
        {fakejni::boxMesh({0, 0, 0}, {1, 1, 1}), fakejni::boxMesh({2, 0, 0}, {3, 2, 1})});
}

fakejni::Scene obliqueBoxBeforeAnother() {
    // The centres lie 500 apart in x and y, less than the half-size of 1000, so the boxes overlap
    // in the view.
    return fakejni::sceneFromMeshes(
        {obliqueBox({3000, 3000, 0}, 1000), obliqueBox({3500, 3500, -3000}, 1000)});
}

} // namespace scenes
