#pragma once

// Views in the host's conventions. `sceneTransformation` maps view coordinates to scene
// coordinates (its inverse maps the scene into the view); in view coordinates the viewer looks
// along -z, so a larger z is nearer. `sceneProjection` follows and must keep that orientation:
// after it, x and y are drawing coordinates and a larger z is still nearer.

#include "fake_host.h"
#include "view_math.h"

#include <array>
#include <string>
#include <vector>

namespace reference {

struct View {
    std::string name;
    fakejni::Matrix transformation = fakejni::kIdentity;
    fakejni::Matrix projection = fakejni::kIdentity;
};

// The view-to-scene matrix whose view axes x, y, z are `right`, `top` and `back` (unit, in scene
// coordinates) and whose view origin is `origin`.
fakejni::Matrix viewAxes(const Point3& right, const Point3& top, const Point3& back,
                         const Point3& origin);
// The smallest and largest scene coordinates of the scene's vertices.
std::array<Point3, 2> vertexBounds(const fakejni::Scene& scene);
// The view-to-scene matrix of a viewer at `eye` looking at `target`, `up` pointing up.
fakejni::Matrix lookAt(const Point3& eye, const Point3& target, const Point3& up);
// Parallel projection: the view coordinates already are the drawing.
fakejni::Matrix orthographicProjection();
// Central projection from the view origin with focal length `focal`: x and y become
// focal·x/(-z) and focal·y/(-z); depth runs from +focal at distance `nearDistance` to -focal at
// `farDistance`, growing towards the viewer.
fakejni::Matrix perspectiveProjection(double focal, double nearDistance, double farDistance);

// A few oblique views of the scene's bounding sphere, orthographic and perspective, none along
// an axis (so the faces of axis boxes are never seen edge-on).
std::vector<View> standardViews(const fakejni::Scene& scene);

// The scene with the view's matrices.
fakejni::Scene withView(fakejni::Scene scene, const View& view);

} // namespace reference
