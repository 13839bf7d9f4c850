#include "covering_faces.h"

#include "point_count.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hlr::edgewalk {
namespace {

constexpr double kMinimumDistance = 0.05;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

Box2 drawingBox(const std::array<Vec2, 3>& corners) {
    Box2 b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec2& c : corners) {
        if (std::isnan(c.x) || std::isnan(c.y)) return {kNaN, kNaN, kNaN, kNaN};
        b.minX = std::min(b.minX, c.x);
        b.minY = std::min(b.minY, c.y);
        b.maxX = std::max(b.maxX, c.x);
        b.maxY = std::max(b.maxY, c.y);
    }
    return b;
}

CoveringFaces::CoveringFaces(std::vector<Face> faces, bool failing)
    : faces_(std::move(faces)), failing_(failing) {
    // A point outside a triangle's drawing box has winding 0 around it; faces that cannot be
    // read are candidates everywhere, since reaching one fails the count.
    std::vector<Box2> boxes;
    boxes.reserve(faces_.size());
    for (const Face& f : faces_)
        boxes.push_back(f.unreadable ? Box2{kNaN, kNaN, kNaN, kNaN} : drawingBox(f.corners));
    grid_ = std::make_unique<BoxGrid>(boxes);
}

int CoveringFaces::count(const Vec4& point) {
    if (failing_) return -1;
    const Vec2 p{point.x / point.w, point.y / point.w};
    grid_->candidates({p.x, p.y, p.x, p.y}, candidates_);
    int count = 0;
    for (int index : candidates_) {
        const Face& face = faces_[index];
        const Vec4& n = face.plane;
        const double s =
            -(n.x * point.x + n.y * point.y + n.z * point.z + n.w * point.w) / face.plane.z;
        if (s < kMinimumDistance) continue;
        if (face.unreadable) return -1;
        if (windingAround(face.corners, p) != 0) ++count;
    }
    return count;
}

} // namespace hlr::edgewalk
