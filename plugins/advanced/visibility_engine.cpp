/*
 * Runs the whole visibility calculation while the engine is being constructed, then serves its
 * results per shape. Polygons are built, optionally checked for penetrations, sorted and
 * subdivided into the display list, which is triangulated before the edge passes run. The lookups
 * find a shape's lists by its entry's position and give null when there are none. Once only the
 * lines are needed, keepOnlyLines() can free the polygons and patches early; the destructor drops
 * the remaining results through dispose().
 */
#include "visibility_engine.h"

#include "console_report.h"
#include "release_storage.h"

#include <malloc.h>

#include <string>

namespace hlr::occludix {

using std::to_string;

// The pipeline runs in the body because it needs the members set up first. bridge_ is used again
// by the destructor, so it must still be usable then.
VisibilityEngine::VisibilityEngine(SceneBridge& bridge, const ShapeList& shapes, LogFile*,
                                   double tolerance, double smoothingAngle, double minPolySize,
                                   double minLineLength, bool checkPenetrations, bool cullBackfaces)
    : bridge_(bridge), shapes_(shapes), tolerance_(tolerance), smoothingAngle_(smoothingAngle),
      minPolySize_(minPolySize), minLineLength_(minLineLength),
      checkPenetrations_(checkPenetrations), cullBackfaces_(cullBackfaces),
      patchVertexIndex_(tolerance), boundaryPoints_(tolerance) {
    runPipeline();
}

VisibilityEngine::~VisibilityEngine() {
    dispose();
}

void VisibilityEngine::runPipeline() {
    if (bridge_.isCancelled()) return;
    // Set only once work starts: an engine cancelled before that leaves it false, and dispose()
    // skips the polygons.
    havePolygonArray_ = true;
    polygons_.reserve(polygonCapacity_);
    buildPolygons();
    reportLine("Building of " + to_string(polygonCount()) + " visibility calc. polygons from " +
               to_string(facetTotal_) + " facets finished!");
    if (checkPenetrations_) {
        checkPenetrations();
        reportLine("Found " + to_string(splitCount_) + " polygon penetrations!");
        reportLine("Number of visibility calc. polygons: " + to_string(polygonCount()));
    }
    // Must come before subdivideAll(), which takes polygons from the front of the pending list and
    // lets each clip the others. Cancelling there only ends its loop, so the steps below are still
    // called, on a display list that may be partial.
    sortPending();
    reportLine("Sorting of " + to_string(polygonCount()) + " visibility calc. polygons finished!");
    subdivideAll();
    reportLine("Subdivision of visibility calc. polygons finished!");
    reportLine("Number of visibility calc. polygons: " + to_string(polygonCount()));
    reportLine("Number of display list polygons: " + to_string(displayList_.size()));
    triangulate();
    reportLine("Triangulation of " + to_string(displayList_.size()) +
               " display list polygons finished!");
    reportLine("Number of image patches: " + to_string(patchCount()));
    reportLine("Copying adjacency data for patch vertices finished!");
    runEdgePasses();
}

// A transform that flips normals also swaps which winding is dropped.
VisibilityEngine::CullMode VisibilityEngine::cullMode(const ShapeEntry& entry) const {
    if (!cullBackfaces_) return NoCulling;
    return entry.transform().flipNormals ? DropCounterClockwise : DropClockwise;
}

// The caller owns the iterator. Inner edges are read together with patchVertices_, the other kinds
// from their point list alone; a kind out of range gives null.
std::unique_ptr<VisibleLineIterator> VisibilityEngine::visibleLines(const ShapeEntry& entry,
                                                                    EdgeKind kind) const {
    if (hostNumber(kind) < 0 || hostNumber(kind) >= kEdgeKindCount) return nullptr;
    if (kind == Inner) {
        const auto found = innerEdges_.find(entry.position());
        if (found == innerEdges_.end()) return nullptr;
        return std::make_unique<VisibleLineIterator>(found->second, patchVertices_);
    }
    const auto& map = edgeLists_[kind];
    const auto found = map.find(entry.position());
    if (found == map.end()) return nullptr;
    return std::make_unique<VisibleLineIterator>(found->second);
}

// Unlike visibleLines(), this does not test the range of kind, so it must be a valid index. The
// pointer leads into the map itself and lasts only as long as the shape's entry.
const PointList* VisibilityEngine::edgeList(const ShapeEntry& entry, EdgeKind kind) const {
    const auto found = edgeLists_[kind].find(entry.position());
    return found == edgeLists_[kind].end() ? nullptr : &found->second;
}

const std::vector<int>* VisibilityEngine::boundaryPolygons(const ShapeEntry& entry) const {
    const auto found = boundaryPolygons_.find(entry.position());
    return found == boundaryPolygons_.end() ? nullptr : &found->second;
}

// The emptied slots stay in both vectors, so ids keep their places but no longer lead to an
// object. patchVertices_ and innerEdges_ are left alone because visibleLines() still reads them
// for inner edges.
void VisibilityEngine::keepOnlyLines() {
    for (auto& polygon : polygons_)
        polygon.reset();
    for (auto& patch : patches_)
        patch.reset();
    patchUsers_ = PatchUsers();
    boundaryPoints_.clear();
    releaseStorage(facetGroups_);
    releaseStorage(shapePatches_);
    releaseStorage(edgeLists_[Boundary]);
    releaseStorage(boundaryPolygons_);
    // Freed blocks can stay with the process's heap; trimming after the releases lets the system
    // have them back.
    malloc_trim(0);
}

void VisibilityEngine::dispose() {
    if (havePolygonArray_) {
        bridge_.setProgressMessage("Disposing polygons...");
        bridge_.setProgressMax(polygonCount());
        for (int i = 0; i < polygonCount(); ++i) {
            polygons_[i].reset();
            bridge_.setProgressValue(i);
        }
        polygons_.clear();
    }
    if (havePatchTable_) {
        bridge_.setProgressMessage("Disposing patches...");
        bridge_.setProgressMax(patchCount());
        for (int i = 0; i < patchCount(); ++i) {
            patches_[i].reset();
            bridge_.setProgressValue(i);
        }
        patches_.clear();
    }
    bridge_.setProgressMessage("Disposing patch vertices...");
    bridge_.setProgressMax(patchVertexCapacity_);
    patchVertices_.clear();
    patchUsers_ = PatchUsers();
    patchVertexIndex_.clear();
    // Cleared in one go, so progress jumps to the value a loop over the capacity would end on.
    bridge_.setProgressValue(patchVertexCapacity_ - 1);
    bridge_.setProgressMessage("Disposing edge vertices...");
    bridge_.setProgressMax(boundaryPointCapacity_);
    boundaryPoints_.clear();
    bridge_.setProgressValue(boundaryPointCapacity_ - 1);
    bridge_.setProgressMessage("Disposing edges...");
    bridge_.setProgressMax(static_cast<int>(shapePolygons_.size()));
    int i = 0;
    // Erasing a key that a map does not hold does nothing, so shapes without edges need no test.
    for (const auto& shape : shapePolygons_) {
        for (auto& map : edgeLists_)
            map.erase(shape.first);
        innerEdges_.erase(shape.first);
        boundaryPolygons_.erase(shape.first);
        bridge_.setProgressValue(i++);
    }
}

} // namespace hlr::occludix
