// Subdivision of the depth-ordered polygons into the visible pieces of the display list.
#include "visibility_engine.h"

#include "console_report.h"
#include "inside_list.h"
#include "pending_list.h"
#include "plain_steps.h"
#include "release_storage.h"

#include <algorithm>
#include <optional>
#include <string>

namespace hlr::occludix {
namespace {

constexpr int kMaxSubdivisionDepth = 100;
// An inside list this long, cut by this many fronts, is cut through its grid: below that, the
// grid costs more than visiting every polygon at each cut.
constexpr std::size_t kListedInside = 64;
constexpr std::size_t kListedFronts = 8;

} // namespace

bool VisibilityEngine::shareQuadrant(int a, int b) const {
    return (quadrantMasks_[a] & quadrantMasks_[b]) != 0;
}

// Pieces are made from the clipper's own results, which have area on its grid.
OnGrid VisibilityEngine::onGridOf(int polygon) const {
    return static_cast<std::size_t>(polygon) < onGrid_.size() ? onGrid_[polygon] : OnGrid::Area;
}

void VisibilityEngine::subdivideAll() {
    const int start = static_cast<int>(pending_.size());
    bridge_.setProgressMessage("Subdividing polygons...");
    bridge_.setProgressMax(start);
    // Pieces come after the facet polygons and are never looked up: they share their origin's.
    quadrantMasks_.resize(polygonCount(), 0);
    std::vector<PlaneBox> boxes;
    for (const auto& polygon : polygons_) {
        onGrid_.push_back(onGrid(polygon->outline));
        bounds_.push_back(planeBoxOf(polygon->outline));
        origins_.push_back(polygon->origin);
        subjectShapes_.push_back(SubjectShape::Unknown);
        // Every step whose front shares a quadrant with a polygon the clipper sees without area
        // drops it, wherever its rectangle lies: it is a candidate of every step.
        boxes.push_back(onGrid_.back() == OnGrid::Area ? bounds_.back() : PlaneBox{});
    }
    PendingList pending(pending_, boxes, origins_);
    // The facet polygons are met many times each; pieces a few times at most.
    splitter_.keepGrids(polygonCount());
    spareLists_.resize(static_cast<std::size_t>(kMaxSubdivisionDepth + 1) * kSpareListKinds);
    pending_.clear();
    std::vector<int> path;
    while (!pending.empty()) {
        subdivisionDepth_ = 0;
        subdivideTop(pending.front(), pending, path);
        bridge_.setProgressValue(start - pending.size());
        if (bridge_.isCancelled()) break;
    }
    subdivisionDepth_ = 0;
    releaseStorage(onGrid_);
    releaseStorage(bounds_);
    releaseStorage(origins_);
    releaseStorage(subjectShapes_);
    releaseStorage(spareLists_);
    splitter_.forgetGrids();
}

// Where pending polygon q goes when the outline of polygon o clips it: the ids it adds to the
// outside and the inside list (-1 for none). Pieces replace q.
VisibilityEngine::Placement VisibilityEngine::place(int q, int o, const ClipOutline& clip) {
    const int oq = origins_[q];
    if (oq == o) return {-1, q};
    if (!shareQuadrant(o, oq)) return {q, -1};
    // Outlines whose rectangles do not meet cannot overlap: the clipper would give q itself as
    // the difference and no intersection, unless it cannot take q or the clip outline at all.
    if (!kPlainSteps && bounds_[q].apartFrom(bounds_[o])) {
        if (onGridOf(q) != OnGrid::Area || onGridOf(o) == OnGrid::Beyond) return {};
        return {q, -1};
    }
    ClipSplit split = splitter_.split(polygons_[q]->outline, q, clip, subjectShapes_[q]);
    if (split.outside && split.inside) {
        Placement cut;
        if (polygonExtent(split.difference) > tolerance_)
            cut.outside = addPiece(std::move(split.difference), oq);
        if (polygonExtent(split.intersection) > tolerance_)
            cut.inside = addPiece(std::move(split.intersection), oq);
        releaseOutline(q);
        return cut;
    }
    if (split.outside) return {q, -1};
    if (split.inside) return {-1, q};
    return {};
}

// A top-level step: the polygons the step cannot touch keep their places in the pending list.
void VisibilityEngine::subdivideTop(int p, PendingList& pending, std::vector<int>& path) {
    const int o = origins_[p];
    std::vector<int>& inside = spareList(SpareList::Inside);
    // An outline beyond the clipper's grid empties every split with it: each pending polygon
    // is a candidate then, as in the plain step.
    const bool everyPolygon = kPlainSteps || onGridOf(o) == OnGrid::Beyond;
    const ClipOutline clip(polygons_[o]->outline, o);
    for (int q : pending.candidates(everyPolygon ? PlaneBox{} : bounds_[o], o)) {
        const Placement placed = place(q, o, clip);
        if (placed.inside >= 0) inside.push_back(placed.inside);
        if (placed.outside < 0)
            pending.remove(q);
        else if (placed.outside != q)
            pending.replace(q, placed.outside, bounds_[placed.outside], origins_[q]);
    }
    showInside(p, inside, path);
}

void VisibilityEngine::subdivide(int p, std::vector<int>& pending, std::vector<int>& path) {
    if (pending.empty()) return;
    const int o = origins_[p];
    std::vector<int>& inside = spareList(SpareList::Inside);
    std::vector<int>& outside = spareList(SpareList::Outside);
    const ClipOutline clip(polygons_[o]->outline, o);
    for (int q : pending) {
        const Placement placed = place(q, o, clip);
        if (placed.outside >= 0) outside.push_back(placed.outside);
        if (placed.inside >= 0) inside.push_back(placed.inside);
    }
    showInside(p, inside, path);
    pending.swap(outside); // the old storage serves the next list of this depth
}

// The same step over a listed inside list: only the polygons the plain step could change are
// visited; every other one stays in its place, as the plain step leaves it.
void VisibilityEngine::subdivide(int p, InsideList& pending, std::vector<int>& path) {
    if (pending.empty()) return;
    const int o = origins_[p];
    std::vector<int>& inside = spareList(SpareList::Inside);
    const bool everyPolygon = onGridOf(o) == OnGrid::Beyond;
    const ClipOutline clip(polygons_[o]->outline, o);
    for (int at : pending.candidates(everyPolygon ? PlaneBox{} : bounds_[o], o)) {
        const int q = pending.at(at);
        const Placement placed = place(q, o, clip);
        if (placed.inside >= 0) inside.push_back(placed.inside);
        if (placed.outside < 0)
            pending.remove(at);
        else if (placed.outside != q)
            pending.replace(at, placed.outside, bounds_[placed.outside]);
    }
    showInside(p, inside, path);
}

// The inside list with the rectangles the steps find its polygons by: one the clipper sees
// without area is a candidate of every step, as in the pending list.
InsideList VisibilityEngine::listed(const std::vector<int>& inside) const {
    std::vector<PlaneBox> boxes;
    std::vector<int> origins;
    boxes.reserve(inside.size());
    origins.reserve(inside.size());
    for (const int r : inside) {
        boxes.push_back(onGridOf(r) == OnGrid::Area ? bounds_[r] : PlaneBox{});
        origins.push_back(origins_[r]);
    }
    return InsideList(inside, boxes, origins);
}

// Lists of one depth of the recursion, kept from call to call: a long list would otherwise be
// allocated anew at each step of a recursion over it.
std::vector<int>& VisibilityEngine::spareList(SpareList kind) {
    std::vector<int>& list =
        spareLists_[static_cast<std::size_t>(subdivisionDepth_) * kSpareListKinds +
                    static_cast<std::size_t>(kind)];
    list.clear();
    return list;
}

// Drops the inside polygons behind P, lets those in front of it cut the rest, and displays
// what remains.
void VisibilityEngine::showInside(int p, std::vector<int>& inside, std::vector<int>& path) {
    const int o = origins_[p];
    const Vec3 n = polygons_[p]->planeNormal;
    const double d = planeOffset(n, polygons_[o]->outline);
    // One pass in place keeps the others in order; erasing each hidden one apart would cost the
    // list's length every time.
    std::size_t kept = 0;
    for (const int r : inside) {
        if (origins_[r] != o && hiddenBehind(r, n, d))
            releaseOutline(r);
        else
            inside[kept++] = r;
    }
    inside.resize(kept);

    // The polygons that cut the rest, as inside is now; the path's top stays the same
    // throughout, since every call below leaves the path as it found it.
    std::vector<int>& fronts = spareList(SpareList::Fronts);
    for (const int r : inside)
        if ((path.empty() || path.back() != r) && origins_[r] != o) fronts.push_back(r);
    std::optional<InsideList> list;
    if (!kPlainSteps && inside.size() >= kListedInside && fronts.size() >= kListedFronts)
        list.emplace(listed(inside));
    for (const int r : fronts) {
        if (subdivisionDepth_ + 1 > kMaxSubdivisionDepth) {
            reportLine("exceeded max. allowed subdivision recursion depth of " +
                       std::to_string(kMaxSubdivisionDepth));
            continue;
        }
        path.push_back(p);
        ++subdivisionDepth_;
        if (list)
            subdivide(r, *list, path);
        else
            subdivide(r, inside, path);
        --subdivisionDepth_;
        path.pop_back();
    }
    if (list) inside = list->ids();
    displayList_.insert(displayList_.end(), inside.begin(), inside.end());
}

// A piece that was cut again, or found hidden, is in no list any more: clipping, display and
// the edge passes read only the outlines of listed pieces and of facet polygons.
void VisibilityEngine::releaseOutline(int piece) {
    if (polygons_[piece]->origin != piece) polygons_[piece]->outline = ClipPolygon{};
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
    bounds_.push_back(planeBoxOf(piece->outline));
    origins_.push_back(origin);
    subjectShapes_.push_back(SubjectShape::Unknown);
    if (polygonCount() == polygonCapacity_) {
        polygonCapacity_ *= 2;
        polygons_.reserve(polygonCapacity_);
    }
    polygons_.push_back(std::move(piece));
    return polygonCount() - 1;
}

} // namespace hlr::occludix
