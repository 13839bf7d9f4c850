/*
 * Builds 4x4 matrices, stored row by row, and pairs them into views of a scene. standardViews
 * takes the box from vertexBounds, uses lookAt to set an eye four radii from its centre for each
 * direction, and adds an orthographic or perspective projection. withView puts such a pair into a
 * copy of a scene, so the caller's scene stays unchanged.
 */
#include "standard_views.h"

#include <algorithm>
#include <cmath>

namespace reference {

fakejni::Matrix viewAxes(const Point3& right, const Point3& top, const Point3& back,
                         const Point3& origin) {
    fakejni::Matrix m = fakejni::kIdentity;
    for (int r = 0; r < 3; ++r) {
        m[4 * r + 0] = right[r];
        m[4 * r + 1] = top[r];
        m[4 * r + 2] = back[r];
        m[4 * r + 3] = origin[r];
    }
    return m;
}

std::array<Point3, 2> vertexBounds(const fakejni::Scene& scene) {
    Point3 lo = {1e300, 1e300, 1e300}, hi = {-1e300, -1e300, -1e300};
    for (const auto& v : scene.vertices)
        for (int i = 0; i < 3; ++i) {
            // The running bound is the first argument, so a NaN coordinate fails the comparison
            // and leaves the bound as it was.
            lo[i] = std::min(lo[i], static_cast<double>(v[i]));
            hi[i] = std::max(hi[i], static_cast<double>(v[i]));
        }
    return {lo, hi};
}

fakejni::Matrix lookAt(const Point3& eye, const Point3& target, const Point3& up) {
    const Point3 back = normalized(eye - target); // the view's +z
    // up must not be parallel to back: their cross product would be zero, with no direction to
    // normalize.
    const Point3 right = normalized(cross(up, back));
    return viewAxes(right, cross(back, right), back, eye);
}

fakejni::Matrix orthographicProjection() {
    return fakejni::kIdentity;
}

fakejni::Matrix perspectiveProjection(double focal, double nearDistance, double farDistance) {
    const double span = farDistance - nearDistance;
    const double a = (farDistance + nearDistance) / span;
    const double b = 2 * farDistance * nearDistance / span;
    // The last row sets w to -z, and dividing by it gives the depth focal * (a * z + b) / (-z).
    return {focal, 0, 0, 0, 0, focal, 0, 0, 0, 0, focal * a, focal * b, 0, 0, -1, 0};
}

std::vector<View> standardViews(const fakejni::Scene& scene) {
    const auto [lo, hi] = vertexBounds(scene);
    const Point3 centre = 0.5 * (lo + hi);
    // The floor keeps the distance and the near-far span above zero when all vertices coincide.
    const double radius = std::max(0.5 * length(hi - lo), 1e-3);
    const double distance = 4 * radius;
    const Point3 up = {0, 0, 1};
    auto from = [&](const Point3& direction) {
        return lookAt(centre + distance * normalized(direction), centre, up);
    };
    // The bounding sphere lies 3 to 5 radii from the eye, strictly between the planes at 2 and 6.
    const fakejni::Matrix perspective =
        perspectiveProjection(distance, distance - 2 * radius, distance + 2 * radius);
    return {
        {"front-right-above", from({1.0, -1.6, 0.9}), orthographicProjection()},
        {"left-behind-above", from({-1.3, 0.7, 1.1}), orthographicProjection()},
        {"low-right", from({1.7, 0.4, -0.35}), orthographicProjection()},
        {"perspective-front-left", from({-0.8, -1.5, 0.6}), perspective},
        {"perspective-right-below", from({1.4, 1.1, -0.7}), perspective},
    };
}

fakejni::Scene withView(fakejni::Scene scene, const View& view) {
    scene.transformation = view.transformation;
    scene.projection = view.projection;
    return scene;
}

} // namespace reference
