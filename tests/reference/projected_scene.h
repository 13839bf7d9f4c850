#pragma once

// The scene as the plug-ins see it after the view and the projection: projected vertices
// (x, y in the drawing plane, z depth, larger is nearer), triangles facing the viewer or not,
// edges classified by their faces, and a ray-cast visibility test for any point of an edge.

#include "fake_host.h"
#include "grid_index.h"
#include "view_math.h"

#include <array>
#include <vector>

namespace reference {

// Which edges a hidden-line drawing should show. An edge is classified by its adjacent faces
// (front-facing: counter-clockwise in the drawing, clockwise with flipNormals):
enum class EdgeClass {
    Silhouette, // one face front-facing, the other back-facing
    Border,     // a single face, front-facing
    Crease,     // two front faces whose normals differ by more than the smoothing angle
    Smooth,     // two front faces within the smoothing angle (coplanar ones included)
    Rear,       // no front face: two back faces, the border of a back face, or no face
    // Not a scene edge: where triangles of two different objects cross (interpenetrating
    // solids); a hidden-line drawing shows its visible parts too.
    Crossing,
};
inline constexpr int kEdgeClassCount = 6;
const char* edgeClassName(EdgeClass c);

struct ProjectedEdge {
    int index; // into Scene::edges; -1 for a crossing
    int a, b;  // indices of point1 and point2 (past the scene's vertices for a crossing)
    EdgeClass edgeClass;
    std::array<int, 2> crossed{-1, -1}; // the two triangles whose crossing it is
};

struct EdgeHit {
    int edge;        // position in ProjectedScene::edges()
    double t;        // nearest point of the edge, 0 at point1, 1 at point2
    double distance; // in the drawing plane
};

// Which triangles can hide an edge. Open meshes are judged with front faces only where the
// method under test cannot see through their openings.
enum class Occluders { AllTriangles, FrontFaces };

class ProjectedScene {
public:
    // Edges: those in the objects' edge ranges and the crossings of triangles of different
    // objects (found through their objects' triangle chains); occluders: every triangle of the
    // scene, or its front faces only.
    ProjectedScene(const fakejni::Scene& scene, double smoothingAngleDeg,
                   Occluders occluders = Occluders::AllTriangles);

    const std::vector<ProjectedEdge>& edges() const { return edges_; }
    // Exact, since a projective map keeps lines straight: a point of the edge in projected
    // coordinates is the interpolation of its projected end points.
    Point3 pointOn(const ProjectedEdge& edge, double t) const;
    double length2d(const ProjectedEdge& edge) const;
    // The largest side of the drawing's bounding rectangle (at least a tiny positive value).
    double drawingSize() const { return size_; }
    Rect bounds() const { return bounds_; }
    // How near a drawn point must lie to an edge to be on it: 1e-3 of the drawing size.
    double tolerance() const { return 1e-3 * size_; }

    // Hidden when a triangle that does not hold the edge covers the point in the drawing, by
    // more than a small margin, and lies nearer to the viewer there by more than a small
    // fraction of the scene's depth; visible otherwise.
    bool isVisible(const ProjectedEdge& edge, double t) const;
    // The edges passing within tolerance() of (x, y).
    std::vector<EdgeHit> edgesNear(double x, double y) const;

private:
    struct Occluder {
        int triangle;               // index into Scene::triangles
        std::array<int, 3> corners; // counter-clockwise in the drawing
        double doubleArea;
    };

    double doubleArea(const std::array<int, 3>& corners) const; // counter-clockwise positive
    bool seenEdgeOn(double doubleArea) const;
    bool frontFacing(const fakejni::Scene& scene, int triangle) const;
    EdgeClass classify(const fakejni::Scene& scene, const fakejni::SceneEdge& edge,
                       const std::vector<Point3>& viewPoints, double smoothingAngleDeg) const;
    void addOccluders(const fakejni::Scene& scene, Occluders which);
    void addEdges(const fakejni::Scene& scene, double smoothingAngleDeg);
    void addCrossings(const fakejni::Scene& scene);
    bool hides(const Occluder& tri, const ProjectedEdge& edge, const Point3& p) const;

    std::vector<Point3> points_; // projected vertices
    Rect bounds_;
    double size_;
    GridIndex occluderGrid_;
    GridIndex edgeGrid_;
    std::vector<ProjectedEdge> edges_;
    std::vector<Occluder> occluders_;
    double coverMargin_;
    double depthEpsilon_;
};

} // namespace reference
