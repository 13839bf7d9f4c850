#include "point_count.h"

#include "classic_engine.h"
#include "edge_geometry.h"

#include <cmath>
#include <cstdlib>

namespace hlr::edgewalk {
namespace {

constexpr double kEdgeOn = 0.00001;
constexpr double kCornerOffset = 0.0001;

struct Candidate {
    bool matched = false;
    int value = 0;
};

// How the count jumps at a corner whose incoming edge has convexity u and outgoing edge o.
Candidate cornerCandidate(const EdgeInfo& incoming, const EdgeInfo& outgoing) {
    const int u = incoming.convexity, o = outgoing.convexity;
    if ((u == kConvex || u == kFlat) && o == kConcave && outgoing.lineCode == kContourLine)
        return {true, +1};
    if ((u == kConcave || u == kFlat) && o == kConvex && incoming.lineCode == kContourLine)
        return {true, -1};
    if (u == kConvex && o == kFlat) return {true, +1};
    if ((u == kConcave && o == kFlat) || (u == kFlat && o == kConvex)) return {true, -1};
    return {};
}

} // namespace

int quadrant(const Vec2& b, const Vec2& p) {
    if (b.x >= p.x) return b.y >= p.y ? 0 : 3;
    return b.y >= p.y ? 1 : 2;
}

int windingAround(std::span<const Vec2> corners, const Vec2& p) {
    if (corners.empty()) return 0;
    Vec2 a = corners.back();
    int v = quadrant(a, p);
    int w = 0;
    for (const Vec2& b : corners) {
        const int x = quadrant(b, p);
        if (x != v) {
            if (x == (v + 1) % 4) {
                ++w;
            } else if (v == (x + 1) % 4) {
                --w;
            } else { // across two quadrants: the side of p decides the direction
                const double dx = a.x - b.x, dy = a.y - b.y;
                w += p.y * dx < a.y * dx + dy * (p.x - a.x) ? 2 : -2;
            }
            v = x;
        }
        a = b;
    }
    return w;
}

int pointInPolygon(std::span<const Vec2> corners, const Vec2& m) {
    const std::size_t n = corners.size();
    if (n == 0) return -1;
    const int s0 = orientation(m, corners[0], corners[1 % n]);
    if (s0 == 0) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        const int s = orientation(m, corners[i], corners[(i + 1) % n]);
        if (s == 0) return 0;
        if (s == -s0) return -1;
    }
    return 1;
}

int ClassicEngine::countCoveringFaces(const Vec4& point) {
    if (!coveringFaces_) coveringFaces_ = collectCoveringFaces();
    return coveringFaces_->count(point);
}

// The faces a ray cast can count: every front face of the scene that is not seen edge-on.
// Classification is done by now, so planes and facings no longer change.
std::unique_ptr<CoveringFaces> ClassicEngine::collectCoveringFaces() {
    std::vector<CoveringFaces::Face> faces;
    auto failing = [] {
        return std::make_unique<CoveringFaces>(std::vector<CoveringFaces::Face>{}, true);
    };
    for (int i = 0; i < objectCount_; ++i) {
        ObjectData object;
        if (!readObject(i, object)) return failing();
        bool failed = false;
        walkChain(bridge_, object.first, triangleLimit(object.handle), [&](const TriangleData& t) {
            const FaceInfo* face = faceInfo(i, t);
            if (!face) {
                failed = true;
                return ChainStep::Stop;
            }
            if (face->facing == kBackFacing || std::fabs(face->plane.z) < kEdgeOn)
                return ChainStep::Next;
            CoveringFaces::Face covering{face->plane, {}, false};
            for (int c = 0; c < 3 && !covering.unreadable; ++c) {
                Vec3 v;
                covering.unreadable = !position(t.corners[c], v);
                covering.corners[c] = projected(v);
            }
            faces.push_back(covering);
            return ChainStep::Next;
        });
        if (failed) return failing();
    }
    return std::make_unique<CoveringFaces>(std::move(faces), false);
}

int ClassicEngine::computeCornerCorrections(int objectIndex, jobject first) {
    ObjectData object;
    if (!readObject(objectIndex, object)) return -1;
    const bool complete =
        walkChain(bridge_, first, triangleLimit(object.handle), [&](const TriangleData& t) {
            FaceInfo* face = faceInfo(objectIndex, t);
            if (!face || face->facing != kFrontFacing) return ChainStep::Next;
            std::array<EdgeInfo*, 3> edges{};
            std::array<Vec2, 3> corners;
            for (int k = 0; k < 3; ++k) {
                Vec3 v;
                if (!validReference(t.edges[k]) || !(edges[k] = edgeInfo(std::abs(t.edges[k]))) ||
                    !position(t.corners[k], v))
                    return ChainStep::Stop;
                corners[k] = projected(v);
            }
            for (int idx = 1; idx <= 3; ++idx) {
                const int c = idx % 3;
                face->cornerCorrections[c] = 0;
                const Candidate candidate = cornerCandidate(*edges[idx - 1], *edges[c]);
                if (candidate.matched && cornerCorrectionApplies(objectIndex, t.corners[c], corners,
                                                                 t.edges[idx - 1], t.edges[c]))
                    face->cornerCorrections[c] = static_cast<std::int16_t>(candidate.value);
            }
            return ChainStep::Next;
        });
    return complete ? 0 : -1;
}

bool ClassicEngine::cornerCorrectionApplies(int key, int vertex, const std::array<Vec2, 3>& corners,
                                            int incoming, int outgoing) {
    for (int r = vertexEdges_->firstIncident(vertex); r != 0;) {
        const VertexEdgeTable::Incident incident = vertexEdges_->nextIncident(r);
        const int e = std::abs(r);
        const int current = r;
        r = incident.next;
        if (e == std::abs(incoming) || e == std::abs(outgoing) || incident.object != key) continue;
        EdgeData edge;
        if (!readEdge(e, edge) || !edge.info) return false;
        if (edge.info->lineCode != kContourLine || edge.info->convexity != kConvex) continue;
        if (edge.info->intersections) {
            int sum = 0;
            for (const Intersection& record : *edge.info->intersections)
                if (record.occludingObject == key) sum += record.qiChange;
            // Taken towards the vertex: walking from point2 back to point1 undoes the changes.
            if (current > 0) sum = -sum;
            if (sum > 0) continue;
        }
        const Vec3 m = current > 0 ? edge.a + kCornerOffset * (edge.b - edge.a)
                                   : edge.b + kCornerOffset * (edge.a - edge.b);
        if (pointInPolygon(corners, projected(m)) == 1) return true;
    }
    return false;
}

} // namespace hlr::edgewalk
