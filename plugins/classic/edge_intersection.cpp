#include "classic_engine.h"
#include "covering_faces.h"
#include "edge_geometry.h"
#include "fixed_box_grid.h"
#include "inclusive_range.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>

namespace hlr::edgewalk {
namespace {

// Object j can reach in front of object i where their drawings overlap; touching counts.
bool mayOcclude(const BoundingBox& i, const BoundingBox& j, double tolerance) {
    return j.min.x <= i.max.x && j.max.x >= i.min.x && j.min.y <= i.max.y && j.max.y >= i.min.y &&
           j.max.z >= i.min.z - tolerance;
}

// Fewer contour edges than this are all tried against every crossed edge.
constexpr std::size_t kContoursForGrid = 16;

std::int64_t edgesIn(int lower, int upper) {
    return upper >= lower ? std::int64_t{upper} - lower + 1 : 0;
}

PlaneBox objectBox(const BoundingBox& b) {
    return {b.min.x, b.min.y, b.max.x, b.max.y};
}

PlaneBox segmentBox(const Vec2& a, const Vec2& b) {
    return drawingBox({a, b, b});
}

} // namespace

RunStatus ClassicEngine::calculateIntersections() {
    std::snprintf(message_, sizeof message_, "Calculating intersections of %ld edges in %d objects",
                  static_cast<long>(edgeCount_) - 1, objectCount_);
    const std::int64_t crossable = std::max(edgeCount_ - 1, 0);
    bridge_.setProgressMessage(message_);
    // The counter may pass the host's 32-bit range; the host then sees it scaled down.
    const std::int64_t maximum = crossable * objectCount_;
    const std::int64_t limit = std::numeric_limits<int>::max();
    const int divisor = static_cast<int>(maximum / limit + 1);
    bridge_.setProgressMax(static_cast<int>(maximum / divisor));
    const std::int64_t step = edgeCount_ / 1000 + 1;
    std::int64_t counter = 0;

    // Classification has read every object, so none fails here.
    std::vector<ObjectData> objects(static_cast<std::size_t>(objectCount_));
    std::vector<PlaneBox> boxes;
    for (int i = 0; i < objectCount_; ++i) {
        if (!readObject(i, objects[i])) return RunStatus::Failed;
        boxes.push_back(objectBox(objects[i].box));
    }
    FixedBoxGrid objectGrid(boxes);
    occluders_.clear();
    occluders_.resize(objects.size());
    std::vector<int> near;
    RunStatus status = RunStatus::Finished;
    for (int i = 0; i < objectCount_ && status == RunStatus::Finished; ++i) {
        const ObjectData& crossed = objects[i];
        // Only pairs whose boxes overlap can pass the box test; the others count their crossed
        // edges all the same, so the counter ends at the maximum.
        const std::int64_t skippedPair = edgesIn(crossed.lower, crossed.upper);
        objectGrid.candidates(boxes[i], near);
        if (!std::binary_search(near.begin(), near.end(), i))
            near.insert(std::lower_bound(near.begin(), near.end(), i), i);
        int previous = -1;
        for (int j : near) {
            if (j != i && !mayOcclude(crossed.box, objects[j].box, tolerance_)) continue;
            counter += (j - previous - 1) * skippedPair;
            previous = j;
            status = intersectPair(i, crossed, j, objects[j], counter, step, divisor);
            if (status != RunStatus::Finished) break;
        }
        counter += (objectCount_ - 1 - previous) * skippedPair;
    }
    occluders_.clear();
    return status;
}

// The contour edges of an object that can occlude, with a grid over their drawings when they
// are many: a scene of many small solids would otherwise hold a grid for a handful of edges each.
const ClassicEngine::OccluderEdges& ClassicEngine::occluderEdges(int j, const ObjectData& object) {
    std::unique_ptr<OccluderEdges>& slot = occluders_[j];
    if (slot) return *slot;
    slot = std::make_unique<OccluderEdges>();
    std::vector<PlaneBox> boxes;
    for (int e : InclusiveRange(object.lower, object.upper)) {
        EdgeData edge;
        if (!readEdgeRecord(e, edge)) {
            slot->unreadable = true; // the phase ends at this object's first use
            break;
        }
        if (edge.info && edge.info->lineCode == kContourLine) {
            loadEnds(edge);
            slot->contours.push_back({e,
                                      rangeOf(edge.a.x, edge.b.x),
                                      rangeOf(edge.a.y, edge.b.y),
                                      {edge.a, edge.point1},
                                      {edge.b, edge.point2}});
            boxes.push_back(segmentBox(projected(edge.a), projected(edge.b)));
        }
    }
    slot->contours.shrink_to_fit();
    if (slot->contours.size() >= kContoursForGrid)
        slot->grid = std::make_unique<FixedBoxGrid>(boxes);
    return *slot;
}

RunStatus ClassicEngine::intersectPair(int i, const ObjectData& crossedObject, int j,
                                       const ObjectData& occluder, std::int64_t& counter,
                                       std::int64_t step, int progressDivisor) {
    const OccluderEdges& occluding = occluderEdges(j, occluder);
    std::vector<int> near;
    for (int e1 : InclusiveRange(crossedObject.lower, crossedObject.upper)) {
        EdgeData crossed;
        if (readEdgeRecord(e1, crossed) && crossed.info) {
            ++counter;
            if (crossed.info->hidden != kHiddenForGood) {
                loadEnds(crossed);
                // Every occluder is read for each crossed edge, so one that cannot be read
                // ends the phase here.
                if (occluding.unreadable) return failWith(RunStatus::OccluderUnreadable);
                // Occluders whose drawing box misses the crossed edge's fail the range test, so
                // the grid's candidates (in ascending order, as all would be) are enough.
                const DrawnRange x = rangeOf(crossed.a.x, crossed.b.x);
                const DrawnRange y = rangeOf(crossed.a.y, crossed.b.y);
                auto cross = [&](const Contour& c) {
                    // The range test first: most candidates end there.
                    if (rangesApart(x, c.x) || rangesApart(y, c.y)) return RunStatus::Finished;
                    return intersectEdge(i, e1, crossed, j, c);
                };
                if (occluding.grid) {
                    occluding.grid->candidates(
                        segmentBox(projected(crossed.a), projected(crossed.b)), near);
                    for (int index : near)
                        if (const RunStatus status = cross(occluding.contours[index]);
                            status != RunStatus::Finished)
                            return status;
                } else {
                    for (const Contour& c : occluding.contours)
                        if (const RunStatus status = cross(c); status != RunStatus::Finished)
                            return status;
                }
                if (counter % step == 0)
                    bridge_.setProgressValue(static_cast<int>(counter / progressDivisor));
                if (bridge_.isCancelled()) return RunStatus::Cancelled;
            }
        }
    }
    return RunStatus::Finished;
}

// Records where e1 passes behind the contour edge e2, if it does; their drawings' ranges meet.
RunStatus ClassicEngine::intersectEdge(int i, int e1, const EdgeData& crossed, int j,
                                       const Contour& contour) {
    const int e2 = contour.edge;
    if (i == j && e1 == e2) return RunStatus::Finished;

    const Vec2 p1 = projected(crossed.a), p2 = projected(crossed.b);

    const std::optional<Crossing> crossing = crossDrawings(
        {crossed.a, crossed.point1}, {crossed.b, crossed.point2}, contour.from, contour.to);
    if (!crossing) return RunStatus::Finished;
    // Faces in contact hide as they are seen: only a contour clearly behind the edge is passed.
    const double z1 = depthAlong(crossed.a, crossed.b, crossing->t);
    const double z2 = depthAlong(contour.from.p, contour.to.p, crossing->u);
    if (z2 - z1 < -tolerance_) return RunStatus::Finished;

    // The contour's front face decides on which side of it the solid lies.
    EdgeData occluding;
    readEdgeFaces(e2, occluding);
    Face face;
    bool found = readFace(j, occluding.face1, face);
    if (!found || !face.front()) found = readFace(j, occluding.face2, face);
    if (!found) return RunStatus::Finished;
    const auto at = std::find_if(face.data.edges.begin(), face.data.edges.end(),
                                 [&](int r) { return std::abs(r) == e2; });
    if (at == face.data.edges.end()) return RunStatus::Finished;
    // Left of the contour as the face's corners run is the face's side.
    const int side = *at < 0 ? -crossing->sideOfP1 : crossing->sideOfP1;

    Intersection record;
    record.crossedObject = i;
    record.crossedEdge = e1;
    record.occludingObject = j;
    record.occludingEdge = e2;
    record.point = p1 + crossing->t * (p2 - p1);
    record.t = crossing->t;
    record.qiAfter = -1;
    // Before the crossing on the face's side: the edge comes out from behind the solid.
    const int change = side == 1 ? -1 : 1;
    record.qiChange = static_cast<std::int16_t>(flipNormals_ ? -change : change);

    if (!crossed.info->intersections)
        crossed.info->intersections.reset(new (std::nothrow) IntersectionList);
    if (!crossed.info->intersections || !crossed.info->intersections->insertSorted(record))
        return failWith(RunStatus::NoIntersectionMemory);
    return RunStatus::Finished;
}

} // namespace hlr::edgewalk
