// Subdivision of the depth-ordered polygons into the visible pieces of the display list.
#include "visibility_engine.h"

#include "console_report.h"

#include <algorithm>
#include <string>

namespace hlr::occludix {
namespace {

constexpr int kMaxSubdivisionDepth = 100;

// Depth of the plane with unit normal n and offset d at (x, y); 0 for a plane seen edge-on.
double planeDepth(const Vec3& n, double d, double x, double y) {
    return n.z != 0.0 ? (-n.x * x - n.y * y - d) / n.z : 0.0;
}

double planeOffset(const Vec3& n, const ClipPolygon& outline) {
    const Vec3& a = outline.contours.at(0).vertices.at(0);
    return -(n.x * a.x + n.y * a.y + n.z * a.z);
}

} // namespace

bool VisibilityEngine::shareQuadrant(int a, int b) const {
    for (const std::set<int>& q : quadrants_)
        if (q.count(a) && q.count(b)) return true;
    return false;
}

void VisibilityEngine::subdivideAll() {
    const int start = static_cast<int>(pending_.size());
    bridge_.setProgressMessage("Subdividing polygons...");
    bridge_.setProgressMax(start);
    std::vector<int> path;
    while (!pending_.empty()) {
        subdivisionDepth_ = 0;
        subdivide(pending_.front(), pending_, path);
        bridge_.setProgressValue(start - static_cast<int>(pending_.size()));
        if (bridge_.isCancelled()) break;
    }
    subdivisionDepth_ = 0;
    pending_.clear();
}

void VisibilityEngine::subdivide(int p, std::vector<int>& pending, std::vector<int>& path) {
    if (pending.empty()) return;
    const int o = polygons_[p]->origin;
    const VisibilityPolygon& clipper = *polygons_[o];
    const ClipPolygon& c = clipper.outline;
    std::vector<int> inside, outside;
    for (int q : pending) {
        const int oq = polygons_[q]->origin;
        if (oq == o) {
            inside.push_back(q);
            continue;
        }
        // Outlines whose boxes do not meet cannot overlap: the difference would be q itself.
        if (polygons_[q]->bounds.apartFrom(clipper.bounds) || !shareQuadrant(o, oq)) {
            outside.push_back(q);
            continue;
        }
        ClipPolygon f = clipDifference(polygons_[q]->outline, c);
        ClipPolygon g = clipIntersection(polygons_[q]->outline, c);
        if (!f.empty() && !g.empty()) {
            if (polygonExtent(f) > tolerance_) outside.push_back(addPiece(std::move(f), oq));
            if (polygonExtent(g) > tolerance_) inside.push_back(addPiece(std::move(g), oq));
        } else if (!f.empty()) {
            outside.push_back(q);
        } else if (!g.empty()) {
            inside.push_back(q);
        }
    }

    const Vec3 n = polygons_[p]->planeNormal;
    const double d = planeOffset(n, c);
    std::vector<int> hidden;
    for (int r : inside)
        if (polygons_[r]->origin != o && hiddenBehind(r, n, d)) hidden.push_back(r);
    for (int r : hidden)
        inside.erase(std::find(inside.begin(), inside.end(), r));

    const std::vector<int> fronts = inside;
    for (int r : fronts) {
        if ((!path.empty() && path.back() == r) || polygons_[r]->origin == o) continue;
        if (subdivisionDepth_ + 1 > kMaxSubdivisionDepth) {
            reportLine("exceeded max. allowed subdivision recursion depth of " +
                       std::to_string(kMaxSubdivisionDepth));
            continue;
        }
        path.push_back(p);
        ++subdivisionDepth_;
        subdivide(r, inside, path);
        --subdivisionDepth_;
        path.pop_back();
    }
    displayList_.insert(displayList_.end(), inside.begin(), inside.end());
    pending = std::move(outside);
}

// A piece lies behind the plane when none of its corners is in front of it by more than the
// tolerance.
bool VisibilityEngine::hiddenBehind(int r, const Vec3& n, double d) const {
    const ClipPolygon& outline = polygons_[r]->outline;
    if (outline.contours.empty()) return true;
    for (const Vec3& v : outline.contours[0].vertices)
        if (v.z - tolerance_ > planeDepth(n, d, v.x, v.y)) return false;
    return true;
}

int VisibilityEngine::addPiece(ClipPolygon outline, int origin) {
    const VisibilityPolygon& source = *polygons_[origin];
    auto piece = std::make_unique<VisibilityPolygon>();
    piece->entry = source.entry;
    piece->facetIndex = source.facetIndex;
    piece->planeNormal = source.planeNormal;
    piece->viewNormal = source.viewNormal;
    piece->origin = origin;
    const double d = planeOffset(source.planeNormal, source.outline);
    for (ClipContour& contour : outline.contours)
        for (Vec3& v : contour.vertices)
            v.z = planeDepth(source.planeNormal, d, v.x, v.y);
    piece->outline = std::move(outline);
    piece->bounds = planeBoxOf(piece->outline);
    if (polygonCount() == polygonCapacity_) {
        polygonCapacity_ *= 2;
        polygons_.reserve(polygonCapacity_);
    }
    polygons_.push_back(std::move(piece));
    return polygonCount() - 1;
}

} // namespace hlr::occludix
