#include "face_edge_classes.h"

#include "classic_engine.h"
#include "inclusive_range.h"

#include <cmath>

namespace hlr::edgewalk {
namespace {

constexpr double kDegenerate = 0.00001;
constexpr double kEdgeOn = 0.00001;
constexpr double kFold = 0.00005;

} // namespace

Vec4 planeOfPolygon(std::span<const Vec3> corners) {
    Vec3 n;
    const std::size_t count = corners.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3& p = corners[i];
        const Vec3& q = corners[(i + 1) % count];
        n.x += (p.y - q.y) * (p.z + q.z);
        n.y += (p.z - q.z) * (p.x + q.x);
        n.z += (p.x - q.x) * (p.y + q.y);
    }
    // Normalised at any size: the facing and the ray casts compare the unit normal.
    n = unit(n);
    const double d = count ? -dot(n, corners[0]) : 0.0;
    return {n.x, n.y, n.z, d};
}

std::uint8_t facingOf(const Vec4& plane, bool flipNormals) {
    const bool back = flipNormals ? plane.z > kEdgeOn : plane.z < kEdgeOn;
    return back ? kBackFacing : kFrontFacing;
}

std::uint8_t convexityOf(double fold) {
    if (fold < -kFold) return kConvex; // the second face falls away behind the first one
    if (fold > kFold) return kConcave;
    return kFlat;
}

RunStatus ClassicEngine::updateVolumeObjects() {
    errorCode_ = RunStatus::Finished;
    coveringFaces_.reset(); // planes and facings are about to change
    classifiedFaces_.clear();
    classifiedTriangles_ = 0;
    faceCopy_ = FaceCopy::Collecting;
    chainCopies_.reset(objectCount_);
    bridge_.setProgressMessage("Updating volume objects...");
    bridge_.setProgressMax(objectCount_);
    for (int i = 0; i < objectCount_; ++i) {
        ObjectData object;
        if (!readObject(i, object)) return RunStatus::Failed;
        ObjectInfo* info = objectInfo(i);
        std::int32_t attachment = object.moreInfo;
        if (!info) {
            attachment = objectRecords_.attach(info);
            info->object = i;
        }
        classifyFaces(object.handle, object.first, *info);
        classifyEdges(object.lower, object.upper, i);
        bridge_.setObjectMoreInfo(object.handle, attachment);
        bridge_.setProgressValue(i);
        if (bridge_.isCancelled()) return RunStatus::Cancelled;
    }
    if (faceCopy_ == FaceCopy::Collecting) faceCopy_ = FaceCopy::Ready;
    return RunStatus::Finished;
}

void ClassicEngine::classifyFaces(Handle object, jobject first, ObjectInfo& info) {
    const int total = bridge_.getTriangleCount(object);
    // Counted as found: a chain shorter than the object declares holds only its own faces.
    int count = 0;
    bool isFirst = true;
    int place = 0;
    if (faceCopy_ == FaceCopy::Collecting) reserveFaceCopies(total);
    const int limit = std::max(0, total);
    int visited = 0;
    chainCopies_.begin(info.object);
    auto classify = [&](const TriangleData& t) {
        // A record of this run already here: the faces the ray casts count are those the
        // records end with, so they are read from the chains then, and so are the chains.
        if (faceRecords_.find(t.moreInfo)) {
            faceCopy_ = FaceCopy::None;
            chainCopies_.invalidate();
        }
        FaceInfo* face = faceInfo(info.object, t);
        std::int32_t attachment = t.moreInfo;
        if (!face) {
            attachment = faceRecords_.attach(face);
            face->object = info.object;
            face->id = t.id;
        }
        face->corners = t.corners;
        face->edges = t.edges;
        face->cornerCorrections.fill(0);
        std::array<Vec3, 3> corners;
        std::array<bool, 3> readable{};
        for (int k = 0; k < 3; ++k)
            if (!(readable[k] = position(t.corners[k], corners[k]))) corners[k] = Vec3();
        face->plane = planeOfPolygon(corners);
        face->facing = facingOf(face->plane, flipNormals_);
        if (faceCopy_ == FaceCopy::Collecting) keepCoveringFace(*face, t, corners, readable);
        if (bridge_.setTriangleMoreInfo(t.triangle, attachment))
            chainCopies_.add(attachment);
        else
            chainCopies_.invalidate();
        const int here = place++;
        ++classifiedTriangles_;
        if (face->facing == kBackFacing) return ChainStep::Next;
        ++count;
        if (!isFirst) return ChainStep::Next;
        isFirst = false;
        info.firstFrontFace = t.triangle;
        info.firstFrontPosition = here;
        return ChainStep::KeepAndNext;
    };
    walkChain(bridge_, first, limit, classify, TriangleFields::All, &visited);
    chainCopies_.finish(visited < limit);
    info.frontFaceCount = count;
    frontFaceTotal_ += count;
}

// Room for the faces of a chain of `declared` triangles, so that the copies are not moved again
// and again as they grow. The host's count is no size: the room stays within what the scene's
// vertices can make (a closed surface has about two triangles per vertex).
void ClassicEngine::reserveFaceCopies(int declared) {
    const std::size_t bound = 2 * tables_->vertexCount() + 8;
    const std::size_t wanted =
        classifiedFaces_.size() + std::min(static_cast<std::size_t>(std::max(0, declared)), bound);
    if (wanted > classifiedFaces_.capacity())
        classifiedFaces_.reserve(std::max(wanted, 2 * classifiedFaces_.capacity()));
}

void ClassicEngine::markContourVertex(int vertex, int objectIndex) {
    if (vertex < 0 || vertex >= static_cast<int>(contourObject_.size())) return;
    int& marked = contourObject_[vertex];
    marked = marked == kNoContour || marked == objectIndex ? objectIndex : kSeveralContours;
}

// The corner of the face that is not on edge e, found from the edge's place in the face.
bool ClassicEngine::oppositeCorner(const Face& face, int e, int p1, int& corner) {
    const int n = face.info->cornerCount;
    for (int i = 0; i < 3; ++i) {
        const int reference = face.data.edges[i];
        if (std::abs(reference) != e) continue;
        int index = reference > 0 ? (i + n - 1) % n : (i + 1) % n;
        if (face.data.corners[index] == p1) index = (index + 1) % n;
        corner = face.data.corners[index];
        return true;
    }
    return false;
}

void ClassicEngine::classifyEdges(int lower, int upper, int objectIndex) {
    errorCode_ = RunStatus::Finished;
    for (int e : InclusiveRange(lower, upper)) {
        EdgeData edge;
        if (readEdge(e, edge)) classifyEdge(e, edge, objectIndex);
    }
}

void ClassicEngine::classifyEdge(int e, EdgeData& edge, int objectIndex) {
    // An edge in a second object's range keeps what the first object made of it.
    if (!vertexEdges_->registerEdge(e, edge.point1, edge.point2, objectIndex)) return;
    std::int32_t attachment = tables_->attachment(e);
    EdgeInfo* info = edge.info;
    if (!info) {
        attachment = edgeRecords_.attach(info);
        info->edge = e;
    }

    Face faces[2];
    bool present[2] = {readFace(objectIndex, edge.face1, faces[0]),
                       readFace(objectIndex, edge.face2, faces[1])};
    for (int k = 0; k < 2; ++k)
        info->faceRecords[k] = present[k] ? faces[k].data.moreInfo : 0;
    if (!present[0] && present[1]) { // a border edge of face2
        faces[0] = faces[1];
        present[0] = true;
        present[1] = false;
    }

    double fold = 0.0;
    int opposite[2] = {-1, -1};
    Vec3 a, b;
    if (present[0] && present[1] && oppositeCorner(faces[0], e, edge.point1, opposite[0]) &&
        oppositeCorner(faces[1], e, edge.point1, opposite[1]) && position(opposite[0], a) &&
        position(opposite[1], b)) {
        const Vec3 c = unit(a - edge.a) + unit(b - edge.a);
        double f = dot(c, normalOf(faces[0].info->plane));
        if (flipNormals_) f = -f;
        fold = length(c) > kDegenerate ? f / length(c) : f;
    }
    info->convexity = convexityOf(fold);
    if (info->convexity == kFlat) info->lineCode = kFlatLine;

    if (!present[0]) {
        info->hidden = kHiddenForGood; // no face shows it
    } else if (present[1]) {
        const bool front0 = faces[0].front(), front1 = faces[1].front();
        if (!front0 && !front1)
            info->hidden = kHiddenForGood;
        else if (front0 != front1)
            info->lineCode = kContourLine;
    } else if (faces[0].front()) {
        info->lineCode = kContourLine;
    } else {
        info->hidden = kHiddenForGood;
    }
    info->classCode = info->lineCode;
    if (info->lineCode == kContourLine && !info->hidden)
        for (int v : {edge.point1, edge.point2})
            markContourVertex(v, objectIndex);
    tables_->setAttachment(bridge_, edge.handle, e, attachment);
}

} // namespace hlr::edgewalk
