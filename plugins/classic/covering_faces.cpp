#include "covering_faces.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hlr::edgewalk {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

namespace {

double turnOf(const std::array<Vec2, 3>& c) {
    const double turn =
        (c[1].x - c[0].x) * (c[2].y - c[0].y) - (c[1].y - c[0].y) * (c[2].x - c[0].x);
    return turn > 0 ? 1.0 : turn < 0 ? -1.0 : 0.0;
}

// Twice the area of the triangle of side k and p, positive on the inner side; `band` is the
// tolerance times the side's length.
template <class Band>
Inside insideWith(const std::array<Vec2, 3>& c, double sense, const Vec2& p, Band&& band) {
    if (sense == 0.0) return Inside::No;
    bool clearly = true;
    for (int k = 0; k < 3; ++k) {
        const Vec2& from = c[k];
        const Vec2& to = c[k == 2 ? 0 : k + 1];
        const double side =
            sense * ((to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x));
        const double b = band(k);
        if (side < -b) return Inside::No;
        if (side <= b) clearly = false;
    }
    return clearly ? Inside::Clearly : Inside::OnOutline;
}

bool holds(const std::array<int, 3>& vertices, int v) {
    return vertices[0] == v || vertices[1] == v || vertices[2] == v;
}

double sideLength(const std::array<Vec2, 3>& c, int k) {
    const Vec2 d = c[(k + 1) % 3] - c[k];
    return std::sqrt(d.x * d.x + d.y * d.y);
}

} // namespace

Inside insideTriangle(const std::array<Vec2, 3>& c, const Vec2& p, double tolerance) {
    return insideWith(c, turnOf(c), p, [&](int k) { return tolerance * sideLength(c, k); });
}

Inside CoveringFaces::inside(const Face& face, const Vec2& p) const {
    return insideWith(face.corners, face.sense, p, [&](int k) { return face.band[k]; });
}

PlaneBox drawingBox(const std::array<Vec2, 3>& corners) {
    PlaneBox b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec2& c : corners) {
        if (std::isnan(c.x) || std::isnan(c.y)) return {kNaN, kNaN, kNaN, kNaN};
        b.include(c.x, c.y);
    }
    return b;
}

CoveringFaces::CoveringFaces(std::vector<Face> faces, bool failing, double tolerance)
    : faces_(std::move(faces)), failing_(failing), tolerance_(tolerance) {
    // A point outside a triangle's drawing box is not covered by it; faces that cannot be
    // read are candidates everywhere, since reaching one fails the count.
    std::vector<PlaneBox> boxes;
    boxes.reserve(faces_.size());
    for (Face& f : faces_) {
        f.sense = turnOf(f.corners);
        for (int k = 0; k < 3; ++k)
            f.band[k] = tolerance_ * sideLength(f.corners, k);
        PlaneBox b = f.unreadable ? PlaneBox{kNaN, kNaN, kNaN, kNaN} : drawingBox(f.corners);
        b = {b.xmin - tolerance_, b.ymin - tolerance_, b.xmax + tolerance_, b.ymax + tolerance_};
        boxes.push_back(b);
    }
    grid_ = std::make_unique<FixedBoxGrid>(boxes);
}

CoverCount CoveringFaces::count(const Vec3& point, int endA, int endB) const {
    if (failing_) return {-1, -1};
    const Vec2 p = projected(point);
    CoverCount count;
    bool failed = false;
    // The order of the faces does not matter: any unreadable one that counts fails the count.
    grid_->forEachAt(p.x, p.y, [&](int index) {
        const Face& face = faces_[index];
        if (endA >= 0 && holds(face.vertices, endA) && holds(face.vertices, endB)) return true;
        const Vec4& n = face.plane;
        const double s = -(n.x * point.x + n.y * point.y + n.z * point.z + n.w) / n.z;
        if (!(s > tolerance_)) return true;
        if (face.unreadable) {
            failed = true;
            return false;
        }
        const Inside where = inside(face, p);
        if (where == Inside::Clearly) ++count.certain;
        if (where != Inside::No) ++count.possible;
        return true;
    });
    if (failed) return {-1, -1};
    return count;
}

} // namespace hlr::edgewalk
