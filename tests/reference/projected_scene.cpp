/*
 * Projects a scene's vertices into the drawing plane, sorts its edges into classes by the way
 * their faces turn, adds the lines where triangles of different objects cut each other, and
 * answers visibility and nearest-edge queries. The constructor does all the building; the public
 * queries only read the result. Edges and occluders refer to projected points by index, and two
 * grids hold positions in the edge and occluder lists to narrow each query. Margins scale with the
 * drawing size, so results don't depend on the scene's units.
 */
#include "projected_scene.h"

#include "triangle_crossing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace reference {

const char* edgeClassName(EdgeClass c) {
    switch (c) {
    case EdgeClass::Silhouette:
        return "silhouette";
    case EdgeClass::Border:
        return "border";
    case EdgeClass::Crease:
        return "crease";
    case EdgeClass::Smooth:
        return "smooth";
    case EdgeClass::Rear:
        return "rear";
    case EdgeClass::Crossing:
        return "crossing";
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // when a new class lacks a name.
    return "?";
}

namespace {

// Twice the signed area of o, a, b in the drawing plane, ignoring depth: positive when they run
// counter-clockwise. Divided by the length of oa it is the distance of b from that line, which
// hides() relies on.
double cross2(const Point3& o, const Point3& a, const Point3& b) {
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
}

// The scene's transformation leads out of view space, so its inverse is applied; when there is no
// inverse, the vertices stay as they are.
fakejni::Matrix toView(const fakejni::Scene& scene) {
    return inverse(scene.transformation).value_or(fakejni::kIdentity);
}

std::vector<Point3> viewPoints(const fakejni::Scene& scene) {
    const fakejni::Matrix m = toView(scene);
    std::vector<Point3> out;
    for (const auto& v : scene.vertices)
        out.push_back(transformPoint(m, {v[0], v[1], v[2]}));
    return out;
}

std::vector<Point3> projectedPoints(const fakejni::Scene& scene) {
    std::vector<Point3> out = viewPoints(scene);
    for (Point3& p : out)
        p = transformPoint(scene.projection, p);
    return out;
}

// An empty list gives a zero rectangle, because the first point seeds all four sides.
Rect boundsOf(const std::vector<Point3>& points) {
    if (points.empty()) return {0, 0, 0, 0};
    Rect r{points[0][0], points[0][1], points[0][0], points[0][1]};
    for (const Point3& p : points) {
        r.minX = std::min(r.minX, p[0]);
        r.minY = std::min(r.minY, p[1]);
        r.maxX = std::max(r.maxX, p[0]);
        r.maxY = std::max(r.maxY, p[1]);
    }
    return r;
}

// The tiny floor keeps the size positive for an empty scene or one that projects to a single
// point.
double sizeOf(const Rect& r) {
    return std::max({r.maxX - r.minX, r.maxY - r.minY, 1e-300});
}

Rect padded(const Rect& r, double by) {
    return {r.minX - by, r.minY - by, r.maxX + by, r.maxY + by};
}

// Must pass before a triangle's corners are used as indices; it also accepts a negative or too
// large t, so face numbers of an edge can be tested directly.
bool validTriangle(const fakejni::Scene& scene, int t) {
    if (t < 0 || t >= static_cast<int>(scene.triangles.size())) return false;
    const int n = static_cast<int>(scene.vertices.size());
    for (int p : scene.triangles[t].points)
        if (p < 0 || p >= n) return false;
    return true;
}

// The object of every triangle, following each object's chain (bounded by its triangle count,
// so that a cyclic chain ends); -1 for a triangle of no object.
std::vector<int> objectOfTriangles(const fakejni::Scene& scene) {
    std::vector<int> out(scene.triangles.size(), -1);
    const int count = static_cast<int>(scene.triangles.size());
    for (int i = 0; i < static_cast<int>(scene.objects.size()); ++i) {
        int t = scene.objects[i].firstTriangle;
        for (int n = 0; n < scene.objects[i].numTriangles && t >= 0 && t < count; ++n) {
            // If two chains reach the same triangle, the later object keeps it.
            out[t] = i;
            t = scene.triangles[t].next;
        }
    }
    return out;
}

double depthExtent(const std::vector<Point3>& points) {
    if (points.empty()) return 0;
    auto [lo, hi] = std::minmax_element(
        points.begin(), points.end(), [](const Point3& a, const Point3& b) { return a[2] < b[2]; });
    return (*hi)[2] - (*lo)[2];
}

// Edge indices of the objects' ranges, each once.
std::set<int> objectEdges(const fakejni::Scene& scene) {
    // A set, because object ranges may overlap. Ranges are clipped to 1..n-1, as slot 0 holds no
    // edge: with 13 slots, a range of 0 to 20 yields edges 1 to 12.
    std::set<int> out;
    const int n = static_cast<int>(scene.edges.size());
    for (const auto& object : scene.objects)
        for (int e = std::max(object.lowerEdgeIdx, 1); e <= std::min(object.upperEdgeIdx, n - 1);
             ++e)
            out.insert(e);
    return out;
}

} // namespace

// The initialisers run in the order the members are declared: points, bounds, size, then the grids
// and margins that call tolerance() or read size_. Moving size_ below the grids in the class would
// make them read an unset value. The depth margin takes the larger of depth extent and drawing
// size, so a flat scene still gets a usable one.
ProjectedScene::ProjectedScene(const fakejni::Scene& scene, double smoothingAngleDeg,
                               Occluders occluders)
    : points_(projectedPoints(scene)), bounds_(boundsOf(points_)), size_(sizeOf(bounds_)),
      occluderGrid_(padded(bounds_, tolerance()), static_cast<int>(scene.triangles.size())),
      edgeGrid_(padded(bounds_, tolerance()), static_cast<int>(scene.edges.size())),
      coverMargin_(1e-7 * size_), depthEpsilon_(1e-6 * std::max(depthExtent(points_), size_)) {
    addOccluders(scene, occluders);
    // Must precede addCrossings(), which appends to points_: addEdges() takes the length of
    // points_ as the number of scene vertices when it checks indices.
    addEdges(scene, smoothingAngleDeg);
    addCrossings(scene);
}

double ProjectedScene::doubleArea(const std::array<int, 3>& c) const {
    return cross2(points_[c[0]], points_[c[1]], points_[c[2]]);
}

// The limit is an area, hence the square of the size: for a drawing 10 wide, a doubled area up to
// 1e-10 counts as a triangle seen as a line.
bool ProjectedScene::seenEdgeOn(double doubleArea) const {
    return std::abs(doubleArea) <= 1e-12 * size_ * size_;
}

// Invalid and edge-on triangles are not front-facing, whichever way flipNormals is set.
bool ProjectedScene::frontFacing(const fakejni::Scene& scene, int t) const {
    if (!validTriangle(scene, t)) return false;
    const double area2 = doubleArea(scene.triangles[t].points);
    if (seenEdgeOn(area2)) return false;
    return scene.flipNormals ? area2 < 0 : area2 > 0;
}

void ProjectedScene::addOccluders(const fakejni::Scene& scene, Occluders which) {
    for (int t = 0; t < static_cast<int>(scene.triangles.size()); ++t) {
        if (!validTriangle(scene, t)) continue;
        if (which == Occluders::FrontFaces && !frontFacing(scene, t)) continue;
        const auto& c = scene.triangles[t].points;
        const double area2 = doubleArea(c);
        if (seenEdgeOn(area2)) continue; // covers nothing
        Occluder o{t, c, std::abs(area2)};
        // Swapping two corners reverses the winding, so hides() can expect the inside on the
        // positive side of all three edges. The stored area is made positive to match.
        if (area2 < 0) std::swap(o.corners[1], o.corners[2]);
        // The grid stores the position the occluder is about to take, so the insert must come
        // before the push_back.
        occluderGrid_.insert(static_cast<int>(occluders_.size()),
                             boundsOf({points_[c[0]], points_[c[1]], points_[c[2]]}));
        occluders_.push_back(o);
    }
}

// Decides by the number of valid faces, then by how many of them face the viewer. An edge-on face
// counts as not facing, so on a cube seen straight from the front the four outline edges are
// silhouettes. Angles are measured on the view points, since a projection can distort them.
EdgeClass ProjectedScene::classify(const fakejni::Scene& scene, const fakejni::SceneEdge& edge,
                                   const std::vector<Point3>& viewPoints,
                                   double smoothingAngleDeg) const {
    std::vector<int> faces;
    for (int f : {edge.face1, edge.face2})
        if (validTriangle(scene, f)) faces.push_back(f);
    if (faces.size() == 1)
        return frontFacing(scene, faces[0]) ? EdgeClass::Border : EdgeClass::Rear;
    if (faces.size() != 2) return EdgeClass::Rear;
    const int fronts = frontFacing(scene, faces[0]) + frontFacing(scene, faces[1]);
    if (fronts == 0) return EdgeClass::Rear;
    if (fronts == 1) return EdgeClass::Silhouette;
    auto normal = [&](int t) {
        const auto& c = scene.triangles[t].points;
        const Point3 &a = viewPoints[c[0]], &b = viewPoints[c[1]], &d = viewPoints[c[2]];
        return normalized(cross(b - a, d - a));
    };
    // Rounding can push the cosine just past 1, where acos gives NaN; the clamp prevents that.
    const double cosine = std::clamp(dot(normal(faces[0]), normal(faces[1])), -1.0, 1.0);
    // The extra 1e-5 radians keeps coplanar faces smooth at a smoothing angle of 0 despite
    // rounding. At 30 degrees the limit is about 0.5236, so a box edge at 1.5708 is a crease.
    const double sharp = smoothingAngleDeg * std::numbers::pi / 180 + 1e-5;
    return std::acos(cosine) > sharp ? EdgeClass::Crease : EdgeClass::Smooth;
}

void ProjectedScene::addEdges(const fakejni::Scene& scene, double smoothingAngleDeg) {
    const std::vector<Point3> view = viewPoints(scene);
    const int vertexCount = static_cast<int>(points_.size());
    auto valid = [&](int p) { return p >= 0 && p < vertexCount; };
    for (int e : objectEdges(scene)) {
        const fakejni::SceneEdge& se = scene.edges[e];
        if (!valid(se.point1idx) || !valid(se.point2idx)) continue;
        const ProjectedEdge edge{e, se.point1idx, se.point2idx,
                                 classify(scene, se, view, smoothingAngleDeg)};
        const Rect box = boundsOf({points_[edge.a], points_[edge.b]});
        // Padded by the tolerance because edgesNear() also accepts points beside the edge, which
        // may fall outside its own box.
        edgeGrid_.insert(static_cast<int>(edges_.size()), padded(box, tolerance()));
        edges_.push_back(edge);
    }
}

// Tests pairs of triangles from different objects, in projected coordinates, and stores each cut
// as an edge with two new points. Triangles in no object's chain take no part. The work grows with
// the square of the triangle count; the box test spares most distant pairs the exact one.
void ProjectedScene::addCrossings(const fakejni::Scene& scene) {
    const std::vector<int> objectOf = objectOfTriangles(scene);
    struct Candidate {
        int triangle, object;
        Triangle3 corners;
        Point3 lo, hi;
    };
    std::vector<Candidate> candidates;
    for (int t = 0; t < static_cast<int>(scene.triangles.size()); ++t) {
        if (!validTriangle(scene, t) || objectOf[t] < 0) continue;
        const auto& c = scene.triangles[t].points;
        Candidate k{t, objectOf[t], {points_[c[0]], points_[c[1]], points_[c[2]]}, {}, {}};
        for (int i = 0; i < 3; ++i) {
            k.lo[i] = std::min({k.corners[0][i], k.corners[1][i], k.corners[2][i]});
            k.hi[i] = std::max({k.corners[0][i], k.corners[1][i], k.corners[2][i]});
        }
        candidates.push_back(k);
    }
    // Crossings are between objects: a scene of one object has none.
    if (std::all_of(candidates.begin(), candidates.end(),
                    [&](const Candidate& c) { return c.object == candidates.front().object; }))
        return;
    const double epsilon = 1e-9 * size_;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        for (std::size_t j = i + 1; j < candidates.size(); ++j) {
            const Candidate &p = candidates[i], &q = candidates[j];
            if (p.object == q.object) continue;
            bool apart = false;
            // Compares depth as well as x and y. Boxes that merely touch are not apart and go on
            // to the exact test.
            for (int k = 0; k < 3; ++k)
                apart = apart || p.hi[k] < q.lo[k] || q.hi[k] < p.lo[k];
            if (apart) continue;
            const auto cut = crossing(p.corners, q.corners, epsilon);
            if (!cut) continue;
            // Indices are kept rather than references, as the push_backs may move the points.
            const int a = static_cast<int>(points_.size());
            points_.push_back(cut->a);
            points_.push_back(cut->b);
            const ProjectedEdge edge{-1, a, a + 1, EdgeClass::Crossing, {p.triangle, q.triangle}};
            const Rect box = boundsOf({cut->a, cut->b});
            edgeGrid_.insert(static_cast<int>(edges_.size()), padded(box, tolerance()));
            edges_.push_back(edge);
        }
}

Point3 ProjectedScene::pointOn(const ProjectedEdge& edge, double t) const {
    return points_[edge.a] + t * (points_[edge.b] - points_[edge.a]);
}

double ProjectedScene::length2d(const ProjectedEdge& edge) const {
    const Point3& a = points_[edge.a];
    const Point3& b = points_[edge.b];
    return std::hypot(b[0] - a[0], b[1] - a[1]);
}

// Whether this triangle covers p and is nearer there. Each weight belongs to the corner opposite
// the tested side: for corners (0,0), (4,0), (0,4) and p at (1,1) the sides give 8, 4, 4 of 16, so
// the weights are 0.5, 0.25, 0.25. With corner depths 8, 4, 0 the depth is 5, and p is hidden if
// its own depth is below that by more than the margin.
bool ProjectedScene::hides(const Occluder& tri, const ProjectedEdge& edge, const Point3& p) const {
    const auto& c = tri.corners;
    // A crossing lies in both of its triangles, and its end points are new ones that no corner
    // list contains, so the shared-corner test below can't exempt them.
    if (tri.triangle == edge.crossed[0] || tri.triangle == edge.crossed[1]) return false;
    const bool holdsEdge =
        std::count(c.begin(), c.end(), edge.a) + std::count(c.begin(), c.end(), edge.b) == 2;
    if (holdsEdge) return false;
    double weight[3];
    for (int k = 0; k < 3; ++k) {
        const Point3& from = points_[c[(k + 1) % 3]];
        const Point3& to = points_[c[(k + 2) % 3]];
        const double side = cross2(from, to, p);
        // The cross product is distance times side length, so scaling the margin by the length
        // compares plain distances. Points on or just outside the outline are not covered.
        if (side <= coverMargin_ * std::hypot(to[0] - from[0], to[1] - from[1])) return false;
        weight[k] = side / tri.doubleArea;
    }
    const double depth =
        weight[0] * points_[c[0]][2] + weight[1] * points_[c[1]][2] + weight[2] * points_[c[2]][2];
    return depth > p[2] + depthEpsilon_;
}

bool ProjectedScene::isVisible(const ProjectedEdge& edge, double t) const {
    const Point3 p = pointOn(edge, t);
    for (int o : occluderGrid_.near(p[0], p[1]))
        if (hides(occluders_[o], edge, p)) return false;
    return true;
}

// Projects (x, y) onto each candidate and clamps to its ends; an edge seen end-on has no
// direction, so t is 0. From (0,0) to (10,0), the point (4, 0.005) gives t = 0.4 and distance
// 0.005, a hit when the drawing size is 10 and the tolerance 0.01.
std::vector<EdgeHit> ProjectedScene::edgesNear(double x, double y) const {
    std::vector<EdgeHit> hits;
    for (int i : edgeGrid_.near(x, y)) {
        const Point3& a = points_[edges_[i].a];
        const Point3& b = points_[edges_[i].b];
        const double dx = b[0] - a[0], dy = b[1] - a[1];
        const double squared = dx * dx + dy * dy;
        const double t =
            squared > 0 ? std::clamp(((x - a[0]) * dx + (y - a[1]) * dy) / squared, 0.0, 1.0) : 0.0;
        const double distance = std::hypot(a[0] + t * dx - x, a[1] + t * dy - y);
        if (distance <= tolerance()) hits.push_back({i, t, distance});
    }
    return hits;
}

} // namespace reference
