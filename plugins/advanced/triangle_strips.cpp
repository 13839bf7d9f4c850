// Conversion of a clipper polygon into triangle strips, over the GLU tessellator.
#include "plain_steps.h"
#include "polygon_clipper.h"
#include "polygon_geometry.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>

namespace hlr::occludix {
namespace {

// The tessellator refuses coordinates beyond this magnitude.
constexpr double kMaxCoordinate = GLU_TESS_MAX_COORD;
// Twice the area over the squared longest side, below which a triangle counts as too thin to
// make its strip without the tessellator: far below any triangle that shows, far above rounding.
constexpr double kThinTriangle = 1e-10;

struct Tessellation {
    std::deque<Vec3> vertices; // stable addresses for the tessellator, combined points included
    std::vector<TriangleStrip> strips;
    TriangleStrip pending;
    bool failed = false;
};

void GLAPIENTRY onBegin(GLenum) {}

// Asking for edge flags makes the tessellator emit separate triangles only.
void GLAPIENTRY onEdgeFlag(GLboolean) {}

void GLAPIENTRY onVertex(void* vertex, void* data) {
    auto& t = *static_cast<Tessellation*>(data);
    const Vec3& v = *static_cast<const Vec3*>(vertex);
    t.pending.emplace_back(v.x, v.y, 0.0);
    if (t.pending.size() < 3) return;
    // Collinear corners give triangles without area; they would only add stray inner edges.
    if (doubledArea(t.pending) != 0.0) t.strips.push_back(t.pending);
    t.pending.clear();
}

void GLAPIENTRY onCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* data) {
    auto& t = *static_cast<Tessellation*>(data);
    t.vertices.emplace_back(coords[0], coords[1], 0.0);
    *out = &t.vertices.back();
}

void GLAPIENTRY onError(GLenum, void* data) {
    static_cast<Tessellation*>(data)->failed = true;
}

template <typename F> _GLUfuncptr callback(F* f) {
    return reinterpret_cast<_GLUfuncptr>(f);
}

bool finite(const ClipPolygon& polygon) {
    for (const ClipContour& c : polygon.contours)
        for (const Vec3& v : c.vertices)
            if (!(std::abs(v.x) <= kMaxCoordinate && std::abs(v.y) <= kMaxCoordinate)) return false;
    return true;
}

struct TessDeleter {
    void operator()(GLUtesselator* tess) const { gluDeleteTess(tess); }
};

void feed(GLUtesselator* tess, Tessellation& t, const ClipPolygon& polygon) {
    gluTessBeginPolygon(tess, &t);
    for (const ClipContour& contour : polygon.contours) {
        if (contour.vertices.size() < 3) continue;
        // Orientation carries the hole flag, so the positive winding rule excludes holes.
        const bool counterClockwise = doubledArea(contour.vertices) >= 0.0;
        const bool reverse = counterClockwise == contour.hole;
        gluTessBeginContour(tess);
        const std::size_t n = contour.vertices.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vec3& v = contour.vertices[reverse ? n - 1 - i : i];
            t.vertices.emplace_back(v.x, v.y, 0.0);
            GLdouble coords[3] = {v.x, v.y, 0.0};
            gluTessVertex(tess, coords, &t.vertices.back());
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
}

// The tessellator hands a lone outer triangle back as fed, counter-clockwise, starting at the
// corner of largest x (of largest y among equal x). Most polygons of a display list are
// untouched facets, and making that one triangle is far cheaper than a tessellation.
bool loneTriangle(const ClipPolygon& polygon, std::vector<TriangleStrip>& strips) {
    if (polygon.contours.size() != 1 || polygon.contours[0].vertices.size() != 3) return false;
    const ClipContour& contour = polygon.contours[0];
    TriangleStrip fed;
    fed.reserve(3);
    const bool counterClockwise = doubledArea(contour.vertices) >= 0.0;
    const bool reverse = counterClockwise == contour.hole;
    for (int i = 0; i < 3; ++i) {
        const Vec3& v = contour.vertices[reverse ? 2 - i : i];
        fed.emplace_back(v.x, v.y, 0.0);
    }
    // A hole, or a triangle so thin that rounding decides whether the tessellator still finds
    // its area (corners a few units of the last place off one line): the tessellator decides.
    double longest = 0.0;
    for (int i = 0; i < 3; ++i) {
        const Vec3& a = fed[i];
        const Vec3& b = fed[(i + 1) % 3];
        longest = std::max(longest, (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
    }
    if (!(doubledArea(fed) > kThinTriangle * longest)) return false;
    int start = 0;
    for (int i = 1; i < 3; ++i)
        if (fed[i].x > fed[start].x || (fed[i].x == fed[start].x && fed[i].y > fed[start].y))
            start = i;
    // The strip is the fed triangle turned to start there, made in place.
    std::rotate(fed.begin(), fed.begin() + start, fed.end());
    if (doubledArea(fed) != 0.0) strips.push_back(std::move(fed));
    return true;
}

} // namespace

std::vector<TriangleStrip> tessellatedStrips(const ClipPolygon& polygon) {
    if (polygon.empty() || !finite(polygon)) return {};
    std::unique_ptr<GLUtesselator, TessDeleter> tess(gluNewTess());
    if (!tess) return {};
    gluTessCallback(tess.get(), GLU_TESS_BEGIN, callback(onBegin));
    gluTessCallback(tess.get(), GLU_TESS_EDGE_FLAG, callback(onEdgeFlag));
    gluTessCallback(tess.get(), GLU_TESS_VERTEX_DATA, callback(onVertex));
    gluTessCallback(tess.get(), GLU_TESS_COMBINE_DATA, callback(onCombine));
    gluTessCallback(tess.get(), GLU_TESS_ERROR_DATA, callback(onError));
    gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_POSITIVE);
    gluTessNormal(tess.get(), 0.0, 0.0, 1.0);
    Tessellation t;
    feed(tess.get(), t, polygon);
    if (t.failed) return {};
    return std::move(t.strips);
}

std::vector<TriangleStrip> toTriangleStrips(const ClipPolygon& polygon) {
    std::vector<TriangleStrip> strips;
    if (!kPlainSteps && finite(polygon) && loneTriangle(polygon, strips)) return strips;
    return tessellatedStrips(polygon);
}

} // namespace hlr::occludix
