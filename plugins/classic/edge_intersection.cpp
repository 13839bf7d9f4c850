#include "classic_engine.h"
#include "edge_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>

namespace hlr::edgewalk {
namespace {

constexpr double kMinimumDepth = 2.0;
constexpr double kTestOffset = 0.0001;

// Object j can reach in front of object i where their drawings overlap.
bool mayOcclude(const BoundingBox& i, const BoundingBox& j) {
    return j.min.x <= i.max.x && j.max.x >= i.min.x && j.min.y <= i.max.y && j.max.y >= i.min.y &&
           j.max.z >= i.min.z;
}

bool rangesApart(double a1, double a2, double b1, double b2) {
    return std::max(a1, a2) < std::min(b1, b2) || std::min(a1, a2) > std::max(b1, b2);
}

std::int64_t edgesIn(int lower, int upper) {
    return upper >= lower ? std::int64_t{upper} - lower + 1 : 0;
}

} // namespace

int ClassicEngine::calculateIntersections() {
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

    for (int i = 0; i < objectCount_; ++i) {
        ObjectData crossed;
        if (!readObject(i, crossed)) return -1;
        for (int j = 0; j < objectCount_; ++j) {
            ObjectData occluder;
            if (!readObject(j, occluder)) return -1;
            if (j != i && !mayOcclude(crossed.box, occluder.box)) {
                // Skipped pairs still count their crossed edges, so the counter ends at the
                // maximum.
                counter += edgesIn(crossed.lower, crossed.upper);
                continue;
            }
            const int status = intersectPair(i, crossed, j, occluder, counter, step, divisor);
            if (status != 0) return status;
        }
    }
    return 0;
}

int ClassicEngine::intersectPair(int i, const ObjectData& crossedObject, int j,
                                 const ObjectData& occluder, std::int64_t& counter,
                                 std::int64_t step, int progressDivisor) {
    for (int e1 = crossedObject.lower; e1 <= crossedObject.upper; ++e1) {
        EdgeData crossed;
        if (readEdge(e1, crossed) && crossed.info) {
            ++counter;
            if (crossed.info->hidden != kHiddenForGood) {
                for (int e2 = occluder.lower; e2 <= occluder.upper; ++e2) {
                    const int status = intersectEdge(i, e1, crossed, j, e2);
                    if (status != 0) return status;
                    if (e2 == occluder.upper) break;
                }
                if (counter % step == 0) {
                    bridge_.setProgressValue(static_cast<int>(counter / progressDivisor));
                    if (bridge_.isCancelled()) return -2;
                }
            }
        }
        if (e1 == crossedObject.upper) break; // upper may be the largest int
    }
    return 0;
}

// Records where e1 passes behind e2, if it does.
int ClassicEngine::intersectEdge(int i, int e1, const EdgeData& crossed, int j, int e2) {
    EdgeData occluding;
    if (!readEdge(e2, occluding)) {
        errorCode_ = -6;
        return -6;
    }
    // An edge without a record of this run was never classified, so it is no contour.
    if (!occluding.info || occluding.info->lineCode != kContourLine || (i == j && e1 == e2))
        return 0;

    const Vec2 p1 = projected(crossed.a), p2 = projected(crossed.b);
    Vec2 q1 = projected(occluding.a), q2 = projected(occluding.b);
    if (rangesApart(p1.x, p2.x, q1.x, q2.x) || rangesApart(p1.y, p2.y, q1.y, q2.y)) return 0;

    const Line2 k = lineThrough(p1, p2);
    const Line2 line = lineThrough(q1, q2);
    const std::optional<Vec2> o = intersectLines(k, line);
    if (!o || !insideSegment(q1, q2, *o) || !insideSegment(p1, p2, *o)) return 0;
    const std::optional<double> z2 = depthAt(occluding.a, occluding.b, line, *o);
    const std::optional<double> z1 = depthAt(crossed.a, crossed.b, k, *o);
    if (!z1 || !z2 || *z2 - *z1 < kMinimumDepth) return 0;
    const Vec2 m = *o + kTestOffset * (p1 - p2);

    // The contour's front face decides on which side of it the solid lies.
    Face face;
    bool found = readFace(j, occluding.face1, face);
    if (!found || !face.front()) found = readFace(j, occluding.face2, face);
    if (!found) return 0;
    const auto at = std::find_if(face.data.edges.begin(), face.data.edges.end(),
                                 [&](int r) { return std::abs(r) == e2; });
    if (at == face.data.edges.end()) return 0;
    if (*at < 0) std::swap(q1, q2); // q1 -> q2 now runs with the face's corners

    Intersection record;
    record.crossedObject = i;
    record.crossedEdge = e1;
    record.occludingObject = j;
    record.occludingEdge = e2;
    record.point = *o;
    const bool onY = std::fabs(p2.x - p1.x) < std::fabs(p2.y - p1.y);
    record.t = onY ? (o->y - p1.y) / (p2.y - p1.y) : (o->x - p1.x) / (p2.x - p1.x);
    record.qiAfter = -1;
    const int r = orientation(q1, q2, m);
    if (r == 0) return 0;
    // Before the crossing on the face's side: the edge comes out from behind the solid.
    const int change = r == 1 ? -1 : 1;
    record.qiChange = static_cast<std::int16_t>(flipNormals_ ? -change : change);

    if (!crossed.info->intersections)
        crossed.info->intersections.reset(new (std::nothrow) IntersectionList);
    if (!crossed.info->intersections || !crossed.info->intersections->insertSorted(record)) {
        errorCode_ = -5;
        return -5;
    }
    return 0;
}

} // namespace hlr::edgewalk
