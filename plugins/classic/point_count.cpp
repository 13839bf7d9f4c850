#include "classic_engine.h"

#include <cmath>
#include <cstdlib>

namespace hlr::edgewalk {
namespace {

constexpr double kEdgeOn = 0.00001;

// Front faces not seen edge-on (a NaN normal is not known to be edge-on).
bool countable(const FaceInfo& face) {
    return !(face.facing == kBackFacing || std::fabs(face.plane.z) < kEdgeOn);
}

} // namespace

int ClassicEngine::countCoveringFaces(const Vec4& point) {
    return coverAt({point.x / point.w, point.y / point.w, point.z / point.w}).certain;
}

CoverCount ClassicEngine::coverAt(const Vec3& point, int endA, int endB) {
    if (!coveringFaces_) coveringFaces_ = collectCoveringFaces();
    return coveringFaces_->count(point, endA, endB);
}

// Classification computes each face's plane and facing once and for all (unless a record was
// met twice, see faceCopy_), so the faces it keeps are those a walk over the chains would find.
void ClassicEngine::keepCoveringFace(const FaceInfo& face, const TriangleData& t,
                                     const std::array<Vec3, 3>& corners,
                                     const std::array<bool, 3>& readable) {
    if (!countable(face)) return;
    CoveringFaces::Face covering{face.plane, {}, t.corners, false};
    for (int c = 0; c < 3 && !covering.unreadable; ++c) {
        covering.unreadable = !readable[c];
        covering.corners[c] = projected(corners[c]);
    }
    classifiedFaces_.push_back(covering);
}

// The faces a ray cast can count: every front face of the scene that is not seen edge-on.
// Classification is done by now, so planes and facings no longer change.
std::unique_ptr<CoveringFaces> ClassicEngine::collectCoveringFaces() {
    if (faceCopy_ == FaceCopy::Ready) {
        faceCopy_ = FaceCopy::None;
        return std::make_unique<CoveringFaces>(std::move(classifiedFaces_), false, tolerance_);
    }
    std::vector<CoveringFaces::Face> faces;
    auto failing = [this] {
        return std::make_unique<CoveringFaces>(std::vector<CoveringFaces::Face>{}, true,
                                               tolerance_);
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
            if (!countable(*face)) return ChainStep::Next;
            CoveringFaces::Face covering{face->plane, {}, t.corners, false};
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
    return std::make_unique<CoveringFaces>(std::move(faces), false, tolerance_);
}

// A walk round a front face passes each corner; where a contour edge of the face's own object
// meets the corner, the solid may fold over the face there and the count jump without any
// crossing. The jump is measured: the ray-cast count just after the corner on the outgoing edge
// less the one just before it on the incoming edge. Elsewhere nothing passes the corner.
int ClassicEngine::computeCornerCorrections(int objectIndex, jobject first) {
    ObjectData object;
    if (!readObject(objectIndex, object)) return -1;
    const int limit = triangleLimit(object.handle);
    if (const auto copied = chainCopies_.facets(objectIndex, limit)) {
        for (std::int32_t record : *copied)
            if (correctCorners(objectIndex, copiedTriangle(record)) == ChainStep::Stop) return -1;
        return 0;
    }
    const bool complete = walkChain(bridge_, first, limit, [&](const TriangleData& t) {
        return correctCorners(objectIndex, t);
    });
    return complete ? 0 : -1;
}

// The corrections of one facet of the object's chain; Stop when one of its edges cannot be read
// or counted.
ChainStep ClassicEngine::correctCorners(int objectIndex, const TriangleData& t) {
    FaceInfo* face = faceInfo(objectIndex, t);
    if (!face || face->facing != kFrontFacing) return ChainStep::Next;
    std::array<bool, 3> folds{};
    for (int c = 0; c < 3; ++c) {
        face->cornerCorrections[c] = 0;
        folds[c] = hasOwnContour(objectIndex, t.corners[c]);
    }
    if (!folds[0] && !folds[1] && !folds[2]) return ChainStep::Next;
    std::array<EdgeData, 3> edges;
    for (int k = 0; k < 3; ++k)
        if (!validReference(t.edges[k]) || !readEdgeEnds(std::abs(t.edges[k]), edges[k]) ||
            !edges[k].info)
            return ChainStep::Stop;
    for (int c = 0; c < 3; ++c) {
        if (!folds[c]) continue;
        const int in = (c + 2) % 3;
        int before = 0, after = 0;
        if (countNearEnd(edges[in], t.edges[in], WalkEnd::Finish, before) != 0 ||
            countNearEnd(edges[c], t.edges[c], WalkEnd::Start, after) != 0)
            return ChainStep::Stop;
        face->cornerCorrections[c] = static_cast<std::int16_t>(after - before);
    }
    return ChainStep::Next;
}

// Whether a contour edge of the object ends at the vertex.
bool ClassicEngine::hasOwnContour(int objectIndex, int vertex) {
    const int marked = vertex >= 0 && vertex < static_cast<int>(contourObject_.size())
                           ? contourObject_[vertex]
                           : kNoContour;
    if (marked != kSeveralContours) return marked == objectIndex;
    for (int r = vertexEdges_->firstIncident(vertex); r != 0;) {
        const VertexEdgeTable::Incident incident = vertexEdges_->nextIncident(r);
        const EdgeInfo* info = incident.object == objectIndex ? edgeInfo(std::abs(r)) : nullptr;
        if (info && info->classCode == kContourLine) return true;
        r = incident.next;
    }
    return false;
}

} // namespace hlr::edgewalk
