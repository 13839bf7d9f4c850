#pragma once

#include "classic_vectors.h"
#include "fixed_box_grid.h"

#include <array>
#include <memory>
#include <vector>

namespace hlr::edgewalk {

// How many faces hide a point: `certain` cover it clearly, up to `possible` when the point lies
// on the outline of some of them (within the tolerance). -1 for both when the scene cannot be
// read.
struct CoverCount {
    int certain = 0;
    int possible = 0;
};

enum class Inside { No, OnOutline, Clearly };
// Where p lies relative to the drawn triangle, whichever way its corners run: clearly inside
// when farther than the tolerance from every side's line.
Inside insideTriangle(const std::array<Vec2, 3>& corners, const Vec2& p, double tolerance);

// The front faces of the scene that a ray cast can count, with a grid over their drawings, so
// that a count visits only the faces whose drawing box holds the point. It counts exactly what
// a visit of every face of the scene would count.
class CoveringFaces {
public:
    struct Face {
        Vec4 plane;
        std::array<Vec2, 3> corners; // projected; meaningless when unreadable
        std::array<int, 3> vertices; // their indices
        bool unreadable = false;     // a corner position cannot be read
        // Made by CoveringFaces, next to what a count reads with them: which way the corners
        // turn (1 counter-clockwise, -1 clockwise, 0 no area) and each side's tolerance band.
        double sense = 0.0;
        std::array<double, 3> band{};
    };

    // failing: the scene walk met something it cannot read, so every count fails.
    // tolerance: the drawing's length below which points and depths count as the same.
    CoveringFaces(std::vector<Face> faces, bool failing, double tolerance);

    // The faces nearer to the viewer than the point by more than the tolerance that cover it in
    // the drawing. A point of an edge names the edge's end vertices: the faces holding the edge
    // have it on their outline and are left out.
    CoverCount count(const Vec3& point, int endA = -1, int endB = -1) const;

private:
    Inside inside(const Face& face, const Vec2& p) const;

    std::vector<Face> faces_;
    bool failing_;
    double tolerance_;
    std::unique_ptr<FixedBoxGrid> grid_;
};

// The box of a projected triangle; NaN bounds when a coordinate is NaN.
PlaneBox drawingBox(const std::array<Vec2, 3>& corners);

} // namespace hlr::edgewalk
