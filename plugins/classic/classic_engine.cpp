#include "classic_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace hlr::edgewalk {
namespace {

constexpr double kDrawingSize = 2000.0;
// Float coordinates carry about 6e-8 of their size; touching faces meet within this.
constexpr double kRelativeTolerance = 1e-6;

// Largest absolute value of the box's six bounds; an empty box gives the largest double.
double largestCoordinate(const BoundingBox& box) {
    double m = -std::numeric_limits<double>::max();
    for (double v : {box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z})
        m = std::max(m, std::fabs(v));
    return m;
}

} // namespace

ClassicEngine::ClassicEngine(SceneBridge& bridge, LogFile& log) : bridge_(bridge), log_(log) {
    log_.setEnabled(true);
    objectCount_ = bridge_.getObjectCount();

    // The box, the transform and the two prefetches below read every edge and vertex; the
    // scene stays as it is meanwhile, so each is read from the host once.
    bridge_.keepSceneReads();
    // Measured on host coordinates: no vertex is transformed yet.
    BoundingBox box;
    bridge_.getSceneBox(true, &box);
    const double m = largestCoordinate(box);
    // Only small scenes are enlarged; a scene of extent 0 has nothing to scale.
    if (m < kDrawingSize && m > 0.0) scale_ = kDrawingSize / m;

    projection_ = std::make_unique<Matrix4>();
    bridge_.readProjection(*projection_);
    if (scale_ > 1.0) *projection_ = Matrix4::scaling(Vec3(scale_, scale_, scale_)) * *projection_;

    bridge_.transformVertices(nullptr, projection_.get());
    bridge_.prefetchObjects(true);
    tolerance_ = kRelativeTolerance * largestDrawingCoordinate();
    edgeCount_ = bridge_.getEdgeCount();
    bridge_.prefetchEdges(true);
    tables_ = std::make_unique<SceneTables>(bridge_, edgeCount_);

    frontFaceTotal_ = 0;
    vertexEdges_ = std::make_unique<VertexEdgeTable>(bridge_.getVertexCount(), edgeCount_);
    endCovers_ = std::make_unique<EndCovers>(edgeCount_);
    contourObject_.assign(static_cast<std::size_t>(std::max(0, bridge_.getVertexCount())),
                          kNoContour);
    bridge_.readFlipNormals(&flipNormals_);
}

ClassicEngine::~ClassicEngine() {
    vertexEdges_.reset();
    detachObjectRecords();
    detachEdgeRecords();
    projection_.reset();
}

RunStatus ClassicEngine::run() {
    errorCode_ = RunStatus::Finished;
    RunStatus status = updateVolumeObjects();
    if (status == RunStatus::Finished) status = calculateIntersections();
    if (status == RunStatus::Finished) status = travelEdges();
    if (status == RunStatus::Finished) confirmPieces();
    return status;
}

void ClassicEngine::detachObjectRecords() {
    bridge_.setProgressMessage("Destructing object-infos...");
    bridge_.setProgressMax(objectCount_);
    for (int i = 0; i < objectCount_; ++i) {
        ObjectData object;
        if (!readObject(i, object)) continue;
        if (objectInfo(i)) {
            objectRecords_.release(object.moreInfo);
            bridge_.setObjectMoreInfo(object.handle, 0);
        }
        // The id and the attachment name a facet's record; nothing else is needed here.
        walkChain(
            bridge_, object.first, triangleLimit(object.handle),
            [&](const TriangleData& t) {
                if (faceInfo(i, t)) {
                    faceRecords_.release(t.moreInfo);
                    bridge_.setTriangleMoreInfo(t.triangle, 0);
                }
                return ChainStep::Next;
            },
            TriangleFields::Attachment);
        bridge_.setProgressValue(i);
    }
}

void ClassicEngine::detachEdgeRecords() {
    // False when the edge cannot be read.
    auto detach = [&](int e) {
        std::int32_t attachment = 0;
        Handle h = bridge_.getEdgeMoreInfo(e, true, &attachment);
        if (!h) return false;
        if (ownedEdgeRecord(e, attachment)) {
            edgeRecords_.release(attachment);
            bridge_.setEdgeMoreInfo(h, 0);
        }
        return true;
    };
    // Edge 0 is no edge of any object, but a record there would still be ours to free.
    detach(0);
    bridge_.setProgressMessage("Destructing edge-infos...");
    bridge_.setProgressMax(edgeCount_);
    for (int e = 1; e < edgeCount_; ++e)
        if (detach(e)) bridge_.setProgressValue(e);
}

// Over the objects' transformed boxes; 0 when no object has one.
double ClassicEngine::largestDrawingCoordinate() {
    double m = 0.0;
    for (int i = 0; i < objectCount_; ++i) {
        ObjectData object;
        if (!readObject(i, object) || !(object.box.min.x <= object.box.max.x)) continue;
        const double v = largestCoordinate(object.box);
        if (std::isfinite(v) && v < 1e41) m = std::max(m, v);
    }
    return m;
}

std::size_t ClassicEngine::liveRecords() const {
    return edgeRecords_.liveCount() + faceRecords_.liveCount() + objectRecords_.liveCount();
}

// ---- reading the scene -------------------------------------------------------------------

bool ClassicEngine::readObject(int index, ObjectData& out) {
    out.handle = bridge_.getVolumeObject(index, true, &out.first, &out.lower, &out.upper, &out.box,
                                         &out.moreInfo, false);
    return out.handle != nullptr;
}

bool ClassicEngine::position(int vertex, Vec3& out) {
    return tables_->position(vertex, out);
}

bool ClassicEngine::validReference(int reference) const {
    const int e = std::abs(reference);
    return e >= 1 && e < edgeCount_;
}

bool ClassicEngine::readEdge(int e, EdgeData& out) {
    out = EdgeData();
    std::int32_t attachment = 0;
    out.handle = bridge_.getEdge(e, true, &out.point1, &out.point2, &out.face1, &out.face2,
                                 &attachment, false);
    if (!out.handle || !position(out.point1, out.a) || !position(out.point2, out.b)) {
        out.handle = nullptr;
        return false;
    }
    out.index = e;
    out.info = edgeInfo(e);
    return true;
}

bool ClassicEngine::readEdgeEnds(int e, EdgeData& out) {
    out = EdgeData();
    SceneTables::Edge edge;
    if (!tables_->edge(e, edge)) return false;
    out.point1 = edge.point1;
    out.point2 = edge.point2;
    if (!position(out.point1, out.a) || !position(out.point2, out.b)) return false;
    out.index = e;
    out.info = ownedEdgeRecord(e, edge.attachment);
    return true;
}

bool ClassicEngine::readEdgeRecord(int e, EdgeData& out) {
    out = EdgeData();
    SceneTables::Edge edge;
    if (!tables_->edge(e, edge) || !tables_->hasVertex(edge.point1) ||
        !tables_->hasVertex(edge.point2))
        return false;
    out.point1 = edge.point1;
    out.point2 = edge.point2;
    out.index = e;
    out.info = ownedEdgeRecord(e, edge.attachment);
    return true;
}

void ClassicEngine::loadEnds(EdgeData& edge) const {
    tables_->position(edge.point1, edge.a);
    tables_->position(edge.point2, edge.b);
}

void ClassicEngine::readEdgeFaces(int e, EdgeData& out) {
    out.handle = bridge_.getEdge(e, true, nullptr, nullptr, &out.face1, &out.face2, nullptr, false);
}

bool ClassicEngine::readFace(int objectIndex, jobject triangle, Face& out) {
    out = Face();
    // While the copies hold, a record's corners and edges are those of the facet it is attached
    // to: reading what finds the record is enough.
    const bool copied = chainCopies_.usable();
    if (!readTriangle(bridge_, triangle, out.data,
                      copied ? TriangleFields::Attachment : TriangleFields::All))
        return false;
    out.info = faceInfo(objectIndex, out.data);
    if (!out.info) return false;
    if (copied) {
        out.data.corners = out.info->corners;
        out.data.edges = out.info->edges;
    }
    return true;
}

bool ClassicEngine::classifiedFace(const EdgeInfo& info, int k, int objectIndex, bool& present,
                                   Face& out) {
    // Classification attached every record the run made before it found the edge's faces, and
    // while the copies hold none was attached twice: a face found then is found now.
    if (!chainCopies_.usable() || vertexEdges_->objectOf(info.edge) != objectIndex) return false;
    out = Face();
    present = info.faceRecords[k] != 0;
    if (!present) return true;
    out.data = copiedTriangle(info.faceRecords[k]);
    out.info = faceRecords_.find(info.faceRecords[k]);
    present = out.info != nullptr;
    return true;
}

TriangleData ClassicEngine::copiedTriangle(std::int32_t record) const {
    const FaceInfo* info = faceRecords_.find(record);
    TriangleData t;
    if (!info) return t;
    t.id = info->id;
    t.corners = info->corners;
    t.edges = info->edges;
    t.moreInfo = record;
    return t;
}

int ClassicEngine::triangleLimit(Handle object) {
    return std::max(0, bridge_.getTriangleCount(object));
}

// ---- records -----------------------------------------------------------------------------

EdgeInfo* ClassicEngine::ownedEdgeRecord(int e, std::int32_t attachment) const {
    EdgeInfo* info = edgeRecords_.find(attachment);
    return info && info->edge == e ? info : nullptr;
}

EdgeInfo* ClassicEngine::edgeInfo(int e) {
    return ownedEdgeRecord(e, tables_->attachment(e));
}

FaceInfo* ClassicEngine::faceInfo(int objectIndex, const TriangleData& triangle) const {
    FaceInfo* info = faceRecords_.find(triangle.moreInfo);
    return info && info->object == objectIndex && info->id == triangle.id ? info : nullptr;
}

ObjectInfo* ClassicEngine::objectInfo(int objectIndex) {
    std::int32_t attachment = 0;
    if (!bridge_.getVolumeObject(objectIndex, true, nullptr, nullptr, nullptr, nullptr, &attachment,
                                 false))
        return nullptr;
    ObjectInfo* info = objectRecords_.find(attachment);
    return info && info->object == objectIndex ? info : nullptr;
}

} // namespace hlr::edgewalk
