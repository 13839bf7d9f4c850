/*
 * Measures clipper outlines in the drawing plane from x and y alone. Areas and centroids sum cross
 * products around each contour, while extents and quadrants come from bounding boxes. Holes are
 * skipped, except in planeBoxOf, which takes in every contour.
 */
#include "polygon_geometry.h"

#include <algorithm>

namespace hlr::occludix {
namespace {

void include(PlaneBox& b, const ClipContour& contour) {
    for (const Vec3& v : contour.vertices)
        b.include(v.x, v.y);
}

PlaneBox boxOf(const ClipContour& contour) {
    PlaneBox b;
    include(b, contour);
    return b;
}

double cornerCross(const Vec3& a, const Vec3& b) {
    return a.x * b.y - b.x * a.y;
}

} // namespace

PlaneBox planeBoxOf(const ClipPolygon& outline) {
    PlaneBox b;
    for (const ClipContour& c : outline.contours)
        include(b, c);
    return b;
}

double doubledArea(std::span<const Vec3> contour) {
    double s = 0.0;
    // The modulo closes the contour from its last corner to its first; an empty contour never
    // reaches it and gives 0.
    for (std::size_t i = 0; i < contour.size(); ++i)
        s += cornerCross(contour[i], contour[(i + 1) % contour.size()]);
    return s;
}

double polygonExtent(const ClipPolygon& outline) {
    double sum = 0.0;
    for (const ClipContour& c : outline.contours) {
        // A box without vertices has min above max, so its sides must not enter the sum.
        if (c.hole || c.vertices.empty()) continue;
        const PlaneBox b = boxOf(c);
        sum += std::max(b.xmax - b.xmin, b.ymax - b.ymin);
    }
    return sum;
}

double polygonArea(const ClipPolygon& outline) {
    double sum = 0.0;
    for (const ClipContour& c : outline.contours)
        if (!c.hole) sum += 0.5 * doubledArea(c.vertices);
    return sum;
}

Vec3 polygonCentroid(const ClipPolygon& outline) {
    const double area = polygonArea(outline);
    double sx = 0.0, sy = 0.0, mx = 0.0, my = 0.0;
    int corners = 0;
    for (const ClipContour& c : outline.contours) {
        if (c.hole) continue;
        const std::size_t n = c.vertices.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vec3& a = c.vertices[i];
            const Vec3& b = c.vertices[(i + 1) % n];
            // The signed weight makes sx six times the area times the centroid's x, so a clockwise
            // outline's sign cancels in the division. The unit square from (0, 0) has weights 0,
            // 1, 1, 0, hence sx = 2 + 1 = 3 and x = 3 / 6 = 0.5.
            const double w = cornerCross(a, b);
            sx += (a.x + b.x) * w;
            sy += (a.y + b.y) * w;
            mx += a.x;
            my += a.y;
            ++corners;
        }
    }
    // A zero-area outline has no area centroid; its corners' mean stands in.
    if (area == 0.0) return corners ? Vec3(mx / corners, my / corners, 0.0) : Vec3();
    return {sx / (6.0 * area), sy / (6.0 * area), 0.0};
}

int quadrantOf(double x, double y) {
    if (y > 0.0) return x > 0.0 ? 1 : 0;
    return x > 0.0 ? 2 : 3;
}

QuadrantFlags quadrantFlags(const ClipPolygon& outline) {
    QuadrantFlags flags{};
    for (const ClipContour& c : outline.contours) {
        if (c.hole || c.vertices.empty()) continue;
        // Testing the box's corners misses no quadrant the contour enters, but may flag one it
        // stays out of.
        const PlaneBox b = boxOf(c);
        flags[quadrantOf(b.xmin, b.ymin)] = true;
        flags[quadrantOf(b.xmin, b.ymax)] = true;
        flags[quadrantOf(b.xmax, b.ymax)] = true;
        flags[quadrantOf(b.xmax, b.ymin)] = true;
    }
    return flags;
}

} // namespace hlr::occludix
