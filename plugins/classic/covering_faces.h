#pragma once

#include "box_grid.h"
#include "classic_vectors.h"

#include <array>
#include <memory>
#include <vector>

namespace hlr::edgewalk {

// The front faces of the scene that a ray cast can count, with a grid over their drawings, so
// that a count visits only the faces whose drawing box holds the point. It counts exactly what
// a visit of every face of the scene would count.
class CoveringFaces {
public:
    struct Face {
        Vec4 plane;
        std::array<Vec2, 3> corners; // projected; meaningless when unreadable
        bool unreadable = false;     // a corner position cannot be read
    };

    // failing: the scene walk met something it cannot read, so every count fails.
    CoveringFaces(std::vector<Face> faces, bool failing);

    // The number of faces at least 0.05 in front of the point that cover it in the drawing;
    // -1 when the scene cannot be read.
    int count(const Vec4& point);

private:
    std::vector<Face> faces_;
    bool failing_;
    std::unique_ptr<BoxGrid> grid_;
    std::vector<int> candidates_;
};

// The box of a projected triangle; NaN bounds when a coordinate is NaN.
Box2 drawingBox(const std::array<Vec2, 3>& corners);

} // namespace hlr::edgewalk
