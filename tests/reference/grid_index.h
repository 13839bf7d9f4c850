#pragma once

// A uniform grid over a rectangle of the drawing plane that lists, per cell, the items whose
// bounding rectangles reach into it, so that point queries look at nearby items only.

#include <vector>

namespace reference {

struct Rect {
    double minX, minY, maxX, maxY;
};

class GridIndex {
public:
    // `itemsHint` sizes the grid (about one cell per item, at most 256 × 256 cells).
    GridIndex(const Rect& area, int itemsHint);

    // Items reaching outside the area are clipped to it.
    void insert(int item, const Rect& bounds);
    // The items of the cell holding (x, y); nothing outside the area.
    const std::vector<int>& near(double x, double y) const;

private:
    int column(double x) const;
    int row(double y) const;

    Rect area_;
    int columns_, rows_;
    double cellWidth_, cellHeight_;
    std::vector<std::vector<int>> cells_;
    std::vector<int> none_;
};

} // namespace reference
