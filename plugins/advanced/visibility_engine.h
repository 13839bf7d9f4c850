#pragma once

#include "log_file.h"
#include "outline_edge_class.h"
#include "patch_users.h"
#include "point_index.h"
#include "polygon_clipper.h"
#include "polygon_geometry.h"
#include "scene_bridge.h"
#include "shape_list.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace hlr::occludix {

class InsideList;
class PartnerEdges;
class PendingList;

// Line kinds of the plug-in, numbered as in the host's table of line codes and names.
enum class EdgeKind : int {
    Inner = 0,
    Boundary = 1,
    Silhouette = 2,
    Cut = 3,
    Contour = 4,
    Material = 5
};
using enum EdgeKind;
inline constexpr int kEdgeKindCount = 6;

// The kind's number in the host's table.
constexpr int hostNumber(EdgeKind kind) {
    return static_cast<int>(kind);
}

// Two points per line segment.
using PointList = std::vector<Vec3>;

// A projected facet polygon, or a piece cut from one, in normalised view space.
struct VisibilityPolygon {
    const ShapeEntry* entry = nullptr;
    int facetIndex = -1;
    ClipPolygon outline; // z of each vertex: depth of the facet's plane there
    Vec3 planeNormal;    // unit normal in normalised view space
    Vec3 viewNormal;     // unit normal in view space
    Vec3 centroid;       // zero for pieces
    int origin = -1;     // the facet polygon a piece was cut from; its own index for facets
    double maxDepth = -kNone;
    bool usedForBoundary = false;
};

// One triangle strip of a visible polygon, over shared patch vertices.
class ImagePatch {
public:
    ImagePatch(const ShapeEntry* owner, int facet, std::vector<int> vertices, const Vec3& normal)
        : entry(owner), facetIndex(facet), vertexIds(std::move(vertices)), viewNormal(normal) {}
    virtual ~ImagePatch() = default;

    const ShapeEntry* entry;
    int facetIndex;
    std::vector<int> vertexIds; // triangles (v[i-2], v[i-1], v[i])
    Vec3 viewNormal;
};

// A corner shared by image patches; patchUsers lists the patches that use it.
struct PatchVertex {
    Vec3 position;
};

// True when segment a-b lies on the line p-q (within tol, x and y only) and shares more than
// end points with p-q.
bool segmentsOverlap(const Vec3& a, const Vec3& b, const Vec3& p, const Vec3& q, double tol);

// Walks the segments of one classified-edge list, given as points or as ids of patch vertices;
// does not own the list.
class VisibleLineIterator {
public:
    explicit VisibleLineIterator(const PointList& points)
        : points_(&points), size_(points.size()) {}
    VisibleLineIterator(const std::vector<int>& ids, const std::vector<PatchVertex>& vertices)
        : ids_(&ids), vertices_(&vertices), size_(ids.size()) {}
    bool hasMore() const { return next_ < size_; }
    const Vec3& current() const {
        return ids_ ? (*vertices_)[(*ids_)[next_]].position : (*points_)[next_];
    }
    void advance() { ++next_; }

private:
    const PointList* points_ = nullptr;
    const std::vector<int>* ids_ = nullptr;
    const std::vector<PatchVertex>* vertices_ = nullptr;
    std::size_t size_;
    std::size_t next_ = 0;
};

// Turns the scene shapes of a run into its visible image and the classified visible lines.
// The constructor runs the whole pipeline; a cancelled run leaves partial results.
// Stages, in order (the run, driver.cpp, builds the shapes of scene_shape.cpp before and
// delivers the lines after):
//   1. facet polygons in normalised view space, culled (buildPolygons): visibility_polygons.cpp
//   2. with checkPenetrations, polygons split where they pierce each other: penetrations.cpp
//   3. depth order of the pending polygons (sortPending): visibility_polygons.cpp
//   4. subdivision into the visible pieces, the display list: subdivision.cpp
//   5. triangulation of the pieces into image patches: patches.cpp
//   6. per shape, boundary and inner edges (edge_classes.cpp), then contour, material and cut
//      edges (contour_material.cpp)
class VisibilityEngine {
public:
    // The log is part of the engine's description but receives nothing: the stage reports go
    // to standard output.
    VisibilityEngine(SceneBridge& bridge, const ShapeList& shapes, LogFile* log, double tolerance,
                     double smoothingAngle, double minPolySize, double minLineLength,
                     bool checkPenetrations, bool cullBackfaces);
    virtual ~VisibilityEngine();
    VisibilityEngine(const VisibilityEngine&) = delete;
    VisibilityEngine& operator=(const VisibilityEngine&) = delete;

    // The visible segments of one kind for one shape, or null when it has none.
    std::unique_ptr<VisibleLineIterator> visibleLines(const ShapeEntry& entry, EdgeKind kind) const;

    // Frees what delivering the lines does not read (the polygons with their outlines, the
    // patches, the facet groups, the boundary edges and points) and gives the memory back to
    // the system: the host's table of lines grows while they are delivered. Only visibleLines
    // for the delivered kinds and the disposal, which reports just what it did before, may
    // follow.
    void keepOnlyLines();

    // Which facets a shape loses to back-face culling, by their outline's turn in the drawing.
    // Unscoped: addPolygon also takes the mode as its number.
    enum CullMode : int { NoCulling = 0, DropCounterClockwise = 1, DropClockwise = 2 };

    // Polygon table operations.
    bool addPolygon(const ShapeEntry* entry, int facetIndex, const std::vector<Vec3>& vertices,
                    const std::vector<int>& contourSizes, const Vec3& planeNormal,
                    const Vec3& viewNormal, double maxDepth, int cullMode);
    void removePolygonAt(int i);
    void swapPolygonRanges(int a, int b, int n);
    void rebuildQuadrantSets();

    int polygonCount() const { return static_cast<int>(polygons_.size()); }
    const VisibilityPolygon& polygon(int i) const { return *polygons_[i]; }
    std::set<int> quadrantSet(int q) const;
    int splitCount() const { return splitCount_; }
    const std::vector<int>& displayList() const { return displayList_; }
    int patchCount() const { return static_cast<int>(patches_.size()); }
    const ImagePatch& patch(int i) const { return *patches_[i]; }
    const std::vector<PatchVertex>& patchVertices() const { return patchVertices_; }
    const PatchUsers& patchUsers() const { return patchUsers_; }
    // Per-shape results of the edge passes (null when the shape has none). Inner lines are
    // kept as patch vertex ids: visibleLines gives them.
    const PointList* edgeList(const ShapeEntry& entry, EdgeKind kind) const;
    const std::vector<int>* boundaryPolygons(const ShapeEntry& entry) const;
    const std::vector<Vec3>& boundaryPoints() const { return boundaryPoints_.points(); }

    CullMode cullMode(const ShapeEntry& entry) const;

private:
    // The per-shape lists of each line kind.
    class KindLists {
    public:
        std::map<int, PointList>& operator[](EdgeKind kind) { return lists_[hostNumber(kind)]; }
        const std::map<int, PointList>& operator[](EdgeKind kind) const {
            return lists_[hostNumber(kind)];
        }
        auto begin() { return lists_.begin(); }
        auto end() { return lists_.end(); }

    private:
        std::array<std::map<int, PointList>, kEdgeKindCount> lists_;
    };

    void runPipeline();
    void buildPolygons();
    void buildFacetPolygon(const ShapeEntry& entry, int facet);
    void buildTrianglePolygon(const ShapeEntry& entry, const std::array<int, 3>& corners,
                              int facet);
    bool addPolygon(const ShapeEntry* entry, int facetIndex, ClipPolygon outline,
                    const Vec3& planeNormal, const Vec3& viewNormal, double maxDepth);
    void checkPenetrations();
    int splitPolygon(int k, int l);
    void sortPending();
    void subdivideAll();
    // The ids one pending polygon adds to the outside and the inside list; -1 for none.
    struct Placement {
        int outside = -1;
        int inside = -1;
    };
    Placement place(int q, int o, const ClipOutline& clip);
    void subdivideTop(int p, PendingList& pending, std::vector<int>& path);
    void subdivide(int p, std::vector<int>& pending, std::vector<int>& path);
    void subdivide(int p, InsideList& pending, std::vector<int>& path);
    InsideList listed(const std::vector<int>& inside) const;
    void showInside(int p, std::vector<int>& inside, std::vector<int>& path);
    enum class SpareList { Inside, Outside, Fronts };
    static constexpr int kSpareListKinds = 3;
    std::vector<int>& spareList(SpareList kind);
    bool hiddenBehind(int r, const Vec3& normal, double d) const;
    void releaseOutline(int piece);
    bool shareQuadrant(int a, int b) const;
    OnGrid onGridOf(int polygon) const;
    int addPiece(ClipPolygon outline, int origin);
    void triangulate();
    void triangulatePolygon(int p);
    int findPatchVertex(const Vec3& point) const;
    int findOrAddPatchVertex(const Vec3& point);
    void runEdgePasses();
    void boundaryEdgePass(int key, int n, int total);
    void innerEdgePass(int key, int n, int total);
    void contourMaterialPass(bool first, int key, int n, int total);

    int findPoint(const Vec3& p) const;
    int findOrAddPoint(const Vec3& p);
    OutlineEdgeClass::Value edgeSharedPartially(PartnerEdges& edges, int i, int h,
                                                int polygon) const;
    bool sharp(int polygonA, int polygonB) const;
    void dispose();
    void insertIntoQuadrants(int index, const ClipPolygon& outline);

    SceneBridge& bridge_;
    const ShapeList& shapes_;
    double tolerance_;
    double smoothingAngle_;
    double minPolySize_;
    double minLineLength_;
    bool checkPenetrations_;
    bool cullBackfaces_;

    bool havePolygonArray_ = false;
    int polygonCapacity_ = 1000;
    std::vector<std::unique_ptr<VisibilityPolygon>> polygons_;
    int facetTotal_ = 0;
    int splitCount_ = 0;
    // The quadrant sets as one bit per set for each index inserted: an index is in set q when
    // bit q of its mask is set.
    std::vector<unsigned char> quadrantMasks_;
    std::vector<OnGrid> onGrid_; // of the polygons built, while subdividing
    ClipSplitter splitter_;
    // Of each polygon and piece, while subdividing: dense, so that the many polygons a step
    // rejects by origin, quadrant or rectangle are rejected without visiting their records.
    std::vector<PlaneBox> bounds_;
    std::vector<int> origins_;
    std::vector<SubjectShape> subjectShapes_;
    std::vector<std::vector<int>> spareLists_; // per depth of the recursion and kind
    std::vector<int> pending_;
    std::vector<int> displayList_;
    int subdivisionDepth_ = 0;

    bool havePatchTable_ = false;
    int patchCapacity_ = 0;
    std::vector<std::unique_ptr<ImagePatch>> patches_;
    int patchVertexCapacity_ = 0;
    std::vector<PatchVertex> patchVertices_;
    PatchUsers patchUsers_;       // of each patch vertex
    PointIndex patchVertexIndex_; // their positions, for merging

    int boundaryPointCapacity_ = 0;
    PointIndex boundaryPoints_; // the boundary point table

    // Per-shape maps, keyed by the entry's position in the shape list. Flat lists rather than
    // sets: a million facets would otherwise take about 200 bytes each in tree nodes.
    // The facet groups: (facet, polygon) pairs, ascending, so each facet's polygons are a run.
    using FacetGroups = std::vector<std::pair<int, int>>;
    std::map<int, FacetGroups> facetGroups_;
    std::map<int, int> shapePolygons_;             // number of display list polygons
    std::map<int, std::vector<int>> shapePatches_; // ascending
    KindLists edgeLists_;
    // The inner lines, two patch vertex ids per segment: a sixth of the points' size.
    std::map<int, std::vector<int>> innerEdges_;
    std::map<int, std::vector<int>> boundaryPolygons_;
};

} // namespace hlr::occludix
