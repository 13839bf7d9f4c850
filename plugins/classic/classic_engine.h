#pragma once

#include "chain_copies.h"
#include "covering_faces.h"
#include "edge_geometry.h"
#include "end_covers.h"
#include "engine_records.h"
#include "exact_orientation.h"
#include "fixed_box_grid.h"
#include "id_set.h"
#include "log_file.h"
#include "matrix4.h"
#include "record_pool.h"
#include "run_status.h"
#include "scene_bridge.h"
#include "scene_tables.h"
#include "triangle_chain.h"
#include "vertex_edge_table.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace hlr::edgewalk {

// One edge as read for the engine's phases: end points, faces and record.
struct EdgeData {
    Handle handle = nullptr; // null when only the ends were read
    int index = 0;
    int point1 = -1;
    int point2 = -1;
    Vec3 a; // transformed position of point1
    Vec3 b; // of point2
    jobject face1 = nullptr;
    jobject face2 = nullptr;
    EdgeInfo* info = nullptr; // null when no record of this run is attached
};

// One facet with its record.
struct Face {
    TriangleData data;
    FaceInfo* info = nullptr;
    bool front() const { return info->facing == kFrontFacing; }
    int correction(int corner) const { return info->cornerCorrections[corner % 3]; }
};

// The hidden-line engine working on the projected edges of the whole scene: it classifies
// faces and edges, records where edges pass behind contour edges, carries an invisibility
// count along the edges of every object and delivers the pieces whose count is 0.
// Its records are attached to host objects as indices into tables it owns; the destructor
// detaches every one of them.
// Stages, in order (the run itself is edgewalk_run.cpp):
//   1. scale, transform the vertices, prefetch objects and edges: classic_engine.cpp
//   2. classify faces and edges (updateVolumeObjects): face_edge_classes.cpp
//   3. crossings of edges behind contour edges (calculateIntersections): edge_intersection.cpp
//   4. counts carried along the edges (travelEdges): edge_travel.cpp, with the ray-cast counts
//      and corner corrections of point_count.cpp
//   5. every piece's count checked by a ray cast (confirmPieces): piece_confirmation.cpp
//   6. the visible pieces delivered (outputVisibleLines): visible_lines.cpp; plot text of
//      both output passes: plot_writer.cpp
class ClassicEngine {
public:
    static constexpr int kMessageSize = 260;

    ClassicEngine(SceneBridge& bridge, LogFile& log);
    virtual ~ClassicEngine();
    ClassicEngine(const ClassicEngine&) = delete;
    ClassicEngine& operator=(const ClassicEngine&) = delete;

    // Classification, intersections and travelling: any status but Busy.
    RunStatus run();
    // The two output passes, Finished or Failed; the writers receive plot text.
    RunStatus outputVisibleLines(LogFile& writer);
    RunStatus outputAllLines(LogFile& writer);

    // Face and edge classification.
    RunStatus updateVolumeObjects();
    void classifyFaces(Handle object, jobject first, ObjectInfo& info);
    void classifyEdges(int lower, int upper, int objectIndex);

    // Edge intersections.
    RunStatus calculateIntersections();

    // Invisibility counts at points and at the corners of front faces.
    int countCoveringFaces(const Vec4& point);
    // The same, with the range of faces whose outline the point lies on; a point of an edge
    // names the edge's end vertices, so that the edge's own faces are left out.
    CoverCount coverAt(const Vec3& point, int endA = -1, int endB = -1);
    int computeCornerCorrections(int objectIndex, jobject first);

    // Edge travelling.
    RunStatus travelEdges();
    void walkEdge(EdgeInfo& info, int e, int& q, bool store);
    int repairTriangle(const Face& triangle);

    // Every piece's carried count checked by a ray cast at its middle; the ray cast decides.
    void confirmPieces();

    // Only the ends and the record, for the loops that read every edge over and over.
    bool readEdgeEnds(int e, EdgeData& out);
    // readEdgeEnds in two steps, for loops that pass over many edges without their positions:
    // whether it would succeed, with the end points' indices and the record ...
    bool readEdgeRecord(int e, EdgeData& out);
    // ... and then the positions.
    void loadEnds(EdgeData& edge) const;

    // Records and state, for the phases and for inspection.
    EdgeInfo* edgeInfo(int e);
    FaceInfo* faceInfo(int objectIndex, const TriangleData& triangle) const;
    ObjectInfo* objectInfo(int objectIndex);
    double scale() const { return scale_; }
    RunStatus errorCode() const { return errorCode_; }
    int frontFaceTotal() const { return frontFaceTotal_; }
    const VertexEdgeTable& vertexEdges() const { return *vertexEdges_; }
    std::size_t liveRecords() const;
    // Lengths below this count as nothing: a millionth of the largest drawing coordinate.
    double tolerance() const { return tolerance_; }
    // Pieces whose count a ray cast confirmed, and those of them whose carried count it changed.
    int confirmedPieces() const { return confirmedPieces_; }
    int correctedPieces() const { return correctedPieces_; }

private:
    struct ObjectData {
        Handle handle = nullptr;
        jobject first = nullptr;
        int lower = 0;
        int upper = -1;
        BoundingBox box;
        std::int32_t moreInfo = 0;
    };
    EdgeInfo* ownedEdgeRecord(int e, std::int32_t attachment) const;
    bool readObject(int index, ObjectData& out);
    double largestDrawingCoordinate();
    // With the edge's faces and its bridge handle.
    bool readEdge(int e, EdgeData& out);
    // Adds the faces to what readEdgeEnds read.
    void readEdgeFaces(int e, EdgeData& out);
    bool readFace(int objectIndex, jobject triangle, Face& out);
    // The facet a record was made for, as classification read it (no host reference).
    TriangleData copiedTriangle(std::int32_t record) const;
    // Face k (0 face1, 1 face2) of a classified edge as a face of the object, from what
    // classification found, while the copies hold; false when only a read can tell.
    bool classifiedFace(const EdgeInfo& info, int k, int objectIndex, bool& present, Face& out);
    bool position(int vertex, Vec3& out);
    bool validReference(int reference) const;
    int triangleLimit(Handle object);

    std::unique_ptr<CoveringFaces> collectCoveringFaces();
    void reserveFaceCopies(int declared);
    void keepCoveringFace(const FaceInfo& face, const TriangleData& t,
                          const std::array<Vec3, 3>& corners, const std::array<bool, 3>& readable);

    void detachObjectRecords();
    void detachEdgeRecords();

    // Classification helpers.
    bool oppositeCorner(const Face& face, int e, int p1, int& corner);
    void classifyEdge(int e, EdgeData& edge, int objectIndex);

    // Intersection helpers.
    RunStatus intersectPair(int i, const ObjectData& crossedObject, int j,
                            const ObjectData& occluder, std::int64_t& counter, std::int64_t step,
                            int progressDivisor);
    // Ends the intersection phase with a status that errorCode also keeps.
    RunStatus failWith(RunStatus status) { return errorCode_ = status; }
    // An occluding contour edge with its ends, read once for all the edges it is tried on.
    struct Contour {
        int edge = 0;
        DrawnRange x, y;
        EdgeEnd from, to; // point1, point2
    };
    RunStatus intersectEdge(int i, int e1, const EdgeData& crossed, int j,
                            const Contour& occluding);
    struct OccluderEdges {
        bool unreadable = false;            // an edge of the range cannot be read
        std::vector<Contour> contours;      // ascending
        std::unique_ptr<FixedBoxGrid> grid; // null for a few contours
    };
    const OccluderEdges& occluderEdges(int j, const ObjectData& object);

    // Travelling helpers.
    RunStatus travelObject(int objectIndex, const ObjectData& object, ObjectInfo& info);
    RunStatus visit(const Face& triangle);
    RunStatus walkTriangle(const Face& triangle, int k, int n, int q, int expected);
    RunStatus freshStart(const Face& triangle);
    int countAtCorner(const Face& triangle, int corner, int& q);
    enum class WalkEnd { Start, Finish };
    int countNearEnd(const EdgeData& edge, int reference, WalkEnd end, int& q);
    bool hasOwnContour(int objectIndex, int vertex);
    void markContourVertex(int vertex, int objectIndex);
    RunStatus neighbourStart(const Face& triangle, int reference);
    int nextQueuedNeighbour(int objectIndex, Face& neighbour, int& reference);
    // Along an object's chain from a position: over the chain's copy when there is one, else
    // over the host's triangles.
    struct FacetCursor {
        std::optional<ChainCursor> host;
        std::span<const std::int32_t> copied;
        std::size_t position = 0;
    };
    bool advance(FacetCursor& cursor, TriangleData& out);
    bool nextFreshTriangle(FacetCursor& cursor, int objectIndex, Face& out);
    ChainStep correctCorners(int objectIndex, const TriangleData& t);

    // Output helpers.
    [[gnu::format(printf, 3, 4)]] void writePlotText(LogFile& writer, const char* format, ...);
    void writePlotHeader(LogFile& writer, const char* header);
    void writeVisibleHeader(LogFile& writer);
    void writePlotFooter(LogFile& writer);
    void deliverVisiblePieces(int objectIndex, const EdgeData& edge);
    void confirmEdge(const EdgeData& edge);
    // The ray-cast count at parameter t, the middle of the given piece of the edge.
    CoverCount pieceCover(const EdgeData& edge, std::size_t piece, std::size_t pieces, double t);
    // Both output passes: every edge of every object range that is not hidden for good, with
    // one progress step per edge; Failed when an object cannot be read. An empty visit only
    // makes the progress steps.
    RunStatus
    forEachShownEdge(const std::function<void(int object, int e, const EdgeData&)>& visit);

    SceneBridge& bridge_;
    LogFile& log_;
    std::unique_ptr<VertexEdgeTable> vertexEdges_;
    int objectCount_ = 0;
    int edgeCount_ = 0;
    int frontFaceTotal_ = 0;
    std::unique_ptr<Matrix4> projection_;
    double scale_ = 1.0;
    double tolerance_ = 0.0;
    bool flipNormals_ = false;
    RunStatus errorCode_ = RunStatus::Finished;
    char message_[kMessageSize] = {};

    std::unique_ptr<SceneTables> tables_;
    RecordPool<EdgeInfo> edgeRecords_;
    RecordPool<FaceInfo> faceRecords_;
    RecordPool<ObjectInfo> objectRecords_;

    // Per object, built when it first occludes in the intersection phase.
    std::vector<std::unique_ptr<OccluderEdges>> occluders_;
    // Built on the first ray cast after classification.
    std::unique_ptr<CoveringFaces> coveringFaces_;
    // The faces a ray cast counts, kept as classification reads them, so that the ray casts
    // need no walk of their own over the scene. Not used when a triangle already carried one
    // of this run's records (a chain that repeats a triangle, a second classification): the
    // ray casts then read the final records through the chains.
    enum class FaceCopy { None, Collecting, Ready };
    FaceCopy faceCopy_ = FaceCopy::None;
    std::vector<CoveringFaces::Face> classifiedFaces_;

    // Per vertex, the object whose contour edges end there; several objects are told apart by
    // the vertex's incident edges.
    static constexpr int kNoContour = -1;
    static constexpr int kSeveralContours = -2;
    std::vector<int> contourObject_;

    ChainCopies chainCopies_;

    // Triangles met by classification, over all chains.
    int classifiedTriangles_ = 0;

    // Travelling state of the current object.
    IdSet visited_;
    bool restart_ = false;
    int visitedTotal_ = 0;

    // Ray-cast counts of each edge's first and last piece, once made.
    std::unique_ptr<EndCovers> endCovers_;
    int confirmedPieces_ = 0;
    int correctedPieces_ = 0;
    // Scratch lists of the piece counts, kept to spare an allocation per edge.
    std::vector<double> pieceEnds_;
    std::vector<int> pieceCounts_;
    std::vector<char> pieceKnown_;
};

} // namespace hlr::edgewalk
