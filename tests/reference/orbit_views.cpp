/*
 * Turns an azimuth and elevation into an orthonormal view frame centred on the scene's bounding
 * box, and optionally replaces the parallel projection with a perspective one.
 */
#include "orbit_views.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace reference {

const std::vector<Orbit>& everydayOrbits() {
    static const std::vector<Orbit> orbits = {
        {"front", 0, 0},   {"side", 90, 0},   {"iso", 45, 35.264}, {"back-left", -45, 30},
        {"low-30", 30, 0}, {"low-45", 45, 0}, {"top", 0, 90}};
    return orbits;
}

View orbitView(const fakejni::Scene& scene, const Orbit& orbit, double viewAngle) {
    const auto [lo, hi] = vertexBounds(scene);
    const Point3 centre = 0.5 * (lo + hi);
    const double a = orbit.azimuth * std::numbers::pi / 180;
    const double e = orbit.elevation * std::numbers::pi / 180;
    // Unit vector from the centre towards the viewer: azimuth 0, elevation 0 gives (0, -1, 0),
    // azimuth 90 gives (1, 0, 0). At elevation 90 it is parallel to z, so the cross product below
    // needs another up vector.
    const Point3 back = {std::cos(e) * std::sin(a), -std::cos(e) * std::cos(a), std::sin(e)};
    // Looking straight down, "up" on the paper points away from the viewer.
    const Point3 up =
        std::abs(std::cos(e)) < 1e-12 ? Point3{-std::sin(a), std::cos(a), 0} : Point3{0, 0, 1};
    const Point3 right = normalized(cross(up, back));
    const Point3 top = cross(back, right);
    View view{orbit.name, viewAxes(right, top, back, centre), orthographicProjection()};
    if (viewAngle > 0) {
        double radius = 0;
        for (const auto& v : scene.vertices)
            radius = std::max(radius, length(Point3{v[0], v[1], v[2]} - centre));
        // A sphere touches the view cone where sin(half angle) = radius / d, so 60 degrees puts
        // the eye at twice the radius. The lower bound keeps d above zero when all vertices
        // coincide.
        const double d = std::max(radius, 1e-3) / std::sin(viewAngle * std::numbers::pi / 360);
        // The eye at (0, 0, d) in view space; a larger z stays nearer.
        view.projection = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -1 / d, 1};
        view.name += "-perspective";
    }
    return view;
}

} // namespace reference
