#pragma once

#include "bounding_box.h"
#include "log_file.h"
#include "scene_bridge.h"
#include "vec3.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace hlr::occludix {

// A loop slot whose corner could not be read; consumers drop facets holding one.
inline constexpr int kMissingVertex = -1;

struct ShapeVertex {
    Vec3 position;
};

// A polygon given by loops of vertex indices; facets made from host triangles have one loop
// of three corners. An entry that was never filled has no loops.
struct ShapeFacet {
    std::vector<std::vector<int>> loops;
};

// A shape's facets, each read from one host triangle and kept as its three corners: a million
// facets as loops would take about 90 bytes each. A facet is made as loops when it is asked for,
// and returned by value: keep it, not a reference into it.
class FacetTable {
public:
    std::size_t size() const { return corners_.size(); }
    ShapeFacet operator[](std::size_t f) const {
        const std::array<int, 3>& c = corners_[f];
        return ShapeFacet{{{c[0], c[1], c[2]}}};
    }
    const std::array<int, 3>& corners(std::size_t f) const { return corners_[f]; }
    void add(const std::array<int, 3>& corners) { corners_.push_back(corners); }

private:
    std::vector<std::array<int, 3>> corners_;
};

// The plug-in's own indexed copy of one host volume object: unique corner points, each with
// the facets that use it, and the facets as loops of vertex indices.
class SceneShape {
public:
    // The edge range, box and attachment are part of the host's object description but the
    // shape does not need them; it writes no log, and merges exactly equal corners only, so
    // the tolerance has no part in it either.
    SceneShape(SceneBridge& bridge, Handle object, jobject firstTriangle, int lowerEdge,
               int upperEdge, const BoundingBox& box, std::int32_t moreInfo, LogFile* log,
               double tolerance);
    virtual ~SceneShape() = default;
    SceneShape(const SceneShape&) = delete;
    SceneShape& operator=(const SceneShape&) = delete;

    virtual BoundingBox getBoundingBox() const;

    const std::vector<ShapeVertex>& vertices() const { return vertices_; }
    const FacetTable& facets() const { return facets_; }
    // The facets that use vertex v, strictly ascending.
    std::span<const int> facetsOf(int v) const {
        return {vertexFacets_.data() + facetStart_[v], vertexFacets_.data() + facetStart_[v + 1]};
    }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int facetCount() const { return facetCount_; }

private:
    void readTriangles(SceneBridge& bridge, Handle object, jobject firstTriangle);
    void addFacet(SceneBridge& bridge, const int (&corners)[3]);
    int findOrAddVertex(const Vec3& position);
    void listFacetsOfVertices();

    std::vector<ShapeVertex> vertices_;
    FacetTable facets_;
    // The facets of vertex v: vertexFacets_[facetStart_[v] .. facetStart_[v + 1]).
    std::vector<int> facetStart_;
    std::vector<int> vertexFacets_;
    int facetCount_ = 0;
    // The vertices by position, only while building: an open-addressed table of vertex indices
    // (-1 when empty), at most half full, whose keys are the vertices' own positions. A node of
    // a standard hash map would cost an allocation per vertex.
    std::vector<int> lookup_;
    std::size_t slotOf(const Vec3& position) const;
    void growLookup();
};

} // namespace hlr::occludix
