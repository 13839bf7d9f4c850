#pragma once

#include "layered_grid.h"
#include "outline_edge_class.h"
#include "vec3.h"

#include <memory>
#include <vector>

namespace hlr::occludix {

// The kind an undecided edge a-b takes from the first partner edge p-q that overlaps it in the
// partner's plane: dropped when the two are one edge within the tolerance (`identical` then
// tells so); contour when the partner comes from the same polygon, or when both polygons'
// centres lie on one side of the line through a and b; across the line, material where the
// facets meet sharply and dropped where they meet smoothly.
OutlineEdgeClass::Value kindFromPartner(const Vec3& a, const Vec3& b, const Vec3& p, const Vec3& q,
                                        bool samePolygon, const Vec3& ownCentre,
                                        const Vec3& partnerCentre, bool sharp, double tolerance,
                                        bool& identical);

// The edges of one shape's contour and material pass, in the order of its edge map, with a
// grid over them: the edges that may lie on one line with a segment and overlap it
// (`segmentsOverlap`) are found among a few candidates instead of all edges. A short edge takes
// partners from far off its line (the on-line test bounds an area), so the grid has layers for
// the sizes of those reaches.
class PartnerEdges {
public:
    struct Edge {
        int lo, hi;  // point ids
        int polygon; // the edge record's polygon
    };

    PartnerEdges(std::vector<Edge> edges, const std::vector<Vec3>& points, double tolerance);

    // Positions, each once and in no particular order, of every edge p-q for which
    // segmentsOverlap(a, b, p, q) may hold, and perhaps of a few more; valid until the next
    // call, whose list takes its place.
    const std::vector<int>& candidates(const Vec3& a, const Vec3& b);
    const Edge& edge(int position) const { return edges_[position]; }

private:
    std::vector<Edge> edges_;
    bool scanAll_ = false; // coordinates beyond what the grid's margins cover: found_ lists all
    std::unique_ptr<LayeredGrid> grid_;
    std::vector<int> found_; // the last call's candidates: one buffer for all calls
};

} // namespace hlr::occludix
