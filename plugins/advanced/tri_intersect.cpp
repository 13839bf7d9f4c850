/*
 * Decides whether two triangles in space meet, and along which segment. The corners of each are
 * measured against the other's plane, with small distances set to exactly 0, and the signs tell
 * whether contact is ruled out, a triangle lies in the other's plane, or the plane cuts two of its
 * edges. Cut edges give each triangle an interval on the line shared by both planes, so the test
 * becomes an overlap of two intervals on one coordinate. Pairs in one plane are tested in 2D
 * instead.
 */
#include "tri_intersect.h"

#include "vector_helpers.h"

#include <cmath>
#include <utility>

namespace hlr::occludix {
namespace {

double component(const Vec3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

struct Interval {
    bool coplanar = false;
    double e1 = 0.0, e2 = 0.0;
    TriangleCut cut;
};

// Corner alone on its side of the plane, from the signed distances s; -1 when the triangle
// lies in the plane.
int loneCorner(const std::array<double, 3>& s) {
    // Two corners strictly on one side leave the third alone even when it is on the plane: (1, 1,
    // 0) gives 2, and both cut points fall on that corner.
    if (s[0] * s[1] > 0.0) return 2;
    if (s[0] * s[2] > 0.0) return 1;
    // With no such pair left, the corner chosen is off the plane, so s[k] - s[a] and s[k] - s[b]
    // cannot be 0: (1, 0, -1) gives 0, with cuts at 1 and 0.5 of its edges.
    if (s[1] * s[2] > 0.0 || s[0] != 0.0) return 0;
    if (s[1] != 0.0) return 1;
    if (s[2] != 0.0) return 2;
    return -1;
}

// The interval a triangle covers on the line where the planes meet, measured by its
// coordinates p on the interval axis, and where the plane cuts its two edges at the lone corner.
Interval intersectEdges(const Triangle3& x, const std::array<double, 3>& p,
                        const std::array<double, 3>& s) {
    Interval r;
    const int k = loneCorner(s);
    if (k < 0) {
        r.coplanar = true;
        return r;
    }
    const int a = (k + 1) % 3, b = (k + 2) % 3;
    const double t1 = s[k] / (s[k] - s[a]);
    const double t2 = s[k] / (s[k] - s[b]);
    r.e1 = p[k] + (p[a] - p[k]) * t1;
    r.e2 = p[k] + (p[b] - p[k]) * t2;
    r.cut = planeCut(x, s);
    return r;
}

Vec3 planeNormal(const Triangle3& t) {
    return cross(t[1] - t[0], t[2] - t[0]);
}

// A distance of 0 makes its product 0, so a triangle that merely touches the plane is not ruled
// out.
bool allOnOneSide(const std::array<double, 3>& d) {
    return d[0] * d[1] > 0.0 && d[0] * d[2] > 0.0;
}

// Takes the largest component of the line's direction, where points on the line are spread widest.
// Only their order matters, so one coordinate is enough.
int intervalAxis(const Vec3& d) {
    const double ax = std::abs(d.x), ay = std::abs(d.y), az = std::abs(d.z);
    int axis = 0;
    double best = ax;
    if (ay > best) {
        axis = 1;
        best = ay;
    }
    if (az > best) axis = 2;
    return axis;
}

std::array<double, 3> onAxis(const Triangle3& t, int axis) {
    return {component(t[0], axis), component(t[1], axis), component(t[2], axis)};
}

// 2D helpers on the projection axes (i0, i1) of a coplanar pair.
struct Flat {
    double x, y;
};

Flat project(const Vec3& v, int i0, int i1) {
    return {component(v, i0), component(v, i1)};
}

// Solves v0 + t*a = u0 + w*(u1 - u0) with t = d / f and w = e / f, comparing against f instead of
// dividing. For v0 (0, 0), a (2, 0), u0 (1, -1), u1 (1, 1), f is 4 and d and e are 2: both edges
// are met halfway. Parallel edges have f 0 and give false.
bool edgeAgainstEdge(Flat v0, Flat a, Flat u0, Flat u1) {
    const Flat b{u0.x - u1.x, u0.y - u1.y};
    const Flat c{v0.x - u0.x, v0.y - u0.y};
    const double f = a.y * b.x - a.x * b.y;
    const double d = b.y * c.x - b.x * c.y;
    if (!((f > 0.0 && d >= 0.0 && d <= f) || (f < 0.0 && d <= 0.0 && d >= f))) return false;
    const double e = a.x * c.y - a.y * c.x;
    return f > 0.0 ? (e >= 0.0 && e <= f) : (e <= 0.0 && e >= f);
}

bool edgeAgainstTriangle(Flat v0, Flat v1, const std::array<Flat, 3>& u) {
    const Flat a{v1.x - v0.x, v1.y - v0.y};
    for (int j = 0; j < 3; ++j)
        if (edgeAgainstEdge(v0, a, u[j], u[(j + 1) % 3])) return true;
    return false;
}

// The three line values must share a sign, which works for either winding; a point on an edge
// gives 0 and counts as outside.
bool pointInTriangle(Flat p, const std::array<Flat, 3>& u) {
    double d[3];
    for (int j = 0; j < 3; ++j) {
        const Flat& s = u[j];
        const Flat& e = u[(j + 1) % 3];
        const double a = e.y - s.y, b = -(e.x - s.x), c = -a * s.x - b * s.y;
        d[j] = a * p.x + b * p.y + c;
    }
    return d[0] * d[1] > 0.0 && d[0] * d[2] > 0.0;
}

} // namespace

// The distances must not all be on one side: equal ones would make the divisor 0.
// intersectByDistances() rules that out first.
TriangleCut planeCut(const Triangle3& x, const std::array<double, 3>& s) {
    TriangleCut cut;
    const int k = loneCorner(s);
    if (k < 0) return cut;
    const int a = (k + 1) % 3, b = (k + 2) % 3;
    cut.lone = k;
    cut.second = b;
    cut.p1 = x[k] + (x[a] - x[k]) * (s[k] / (s[k] - s[a]));
    cut.p2 = x[k] + (x[b] - x[k]) * (s[k] / (s[k] - s[b]));
    return cut;
}

// The normal is not scaled to unit length, so these values are distances times twice v's area, and
// the epsilon applies to that product. The ratios taken in planeCut() are unaffected.
std::array<double, 3> planeDistances(const Triangle3& v, const Triangle3& u) {
    const Vec3 n = planeNormal(v);
    const double d = -dot(n, v[0]);
    std::array<double, 3> out;
    for (int i = 0; i < 3; ++i) {
        out[i] = dot(n, u[i]) + d;
        if (std::abs(out[i]) < kTriTriEpsilon) out[i] = 0.0;
    }
    return out;
}

namespace {

// The test proper, from the signed distances du of u's corners from v's plane and dv of v's
// from u's, in which a corner on the other plane has distance 0.
TriTriResult intersectByDistances(const Triangle3& v, const Triangle3& u,
                                  const std::array<double, 3>& du,
                                  const std::array<double, 3>& dv) {
    TriTriResult r;
    if (allOnOneSide(du) || allOnOneSide(dv)) return r;

    const Vec3 n1 = planeNormal(v), n2 = planeNormal(u);
    const int axis = intervalAxis(cross(n1, n2));

    Interval first = intersectEdges(v, onAxis(v, axis), dv);
    if (first.coplanar) {
        r.coplanar = true;
        r.intersect = coplanarTriTri(n1, v, u);
        return r;
    }
    Interval second = intersectEdges(u, onAxis(u, axis), du);
    if (second.coplanar) {
        r.coplanar = true;
        r.intersect = coplanarTriTri(n2, u, v);
        return r;
    }
    r.v = first.cut;
    r.u = second.cut;

    const bool swapped1 = first.e1 > first.e2;
    if (swapped1) std::swap(first.e1, first.e2);
    const bool swapped2 = second.e1 > second.e2;
    if (swapped2) std::swap(second.e1, second.e2);
    if (first.e2 < second.e1 || second.e2 < first.e1) return r;

    const Vec3& a1 = first.cut.p1;
    const Vec3& a2 = first.cut.p2;
    const Vec3& b1 = second.cut.p1;
    const Vec3& b2 = second.cut.p2;
    // The segment runs from the higher of the two starts to the lower of the two ends: [1, 4] and
    // [2, 6] give 2 to 4. After a swap the low end belongs to p2 and the high end to p1, hence the
    // choices by swapped1 and swapped2.
    if (second.e1 < first.e1) {
        r.s1 = swapped1 ? a2 : a1;
        r.s2 = second.e2 < first.e2 ? (swapped2 ? b1 : b2) : (swapped1 ? a1 : a2);
    } else {
        r.s1 = swapped2 ? b2 : b1;
        r.s2 = second.e2 > first.e2 ? (swapped1 ? a1 : a2) : (swapped2 ? b1 : b2);
    }
    r.intersect = true;
    return r;
}

} // namespace

TriTriResult triTriIntersect(const Triangle3& v, const Triangle3& u) {
    const std::array<double, 3> du = planeDistances(v, u);
    if (allOnOneSide(du)) return {};
    return intersectByDistances(v, u, du, planeDistances(u, v));
}

TriTriResult triTriIntersectWithin(const Triangle3& v, const Triangle3& u, double tolerance) {
    return intersectByDistances(v, u, distancesFromPlane(v, u, tolerance),
                                distancesFromPlane(u, v, tolerance));
}

std::array<double, 3> distancesFromPlane(const Triangle3& v, const Triangle3& u, double tolerance) {
    Vec3 n = planeNormal(v);
    normalize(n);
    std::array<double, 3> d;
    for (int i = 0; i < 3; ++i) {
        d[i] = dot(n, u[i] - v[0]);
        if (std::abs(d[i]) <= tolerance) d[i] = 0.0;
    }
    return d;
}

// Drops the axis where the normal is largest, which keeps the projected triangles from collapsing
// to a line: normal (1, 3, 2) keeps x and z.
bool coplanarTriTri(const Vec3& n, const Triangle3& v, const Triangle3& u) {
    const double ax = std::abs(n.x), ay = std::abs(n.y), az = std::abs(n.z);
    int i0, i1;
    if (ax > ay) {
        if (ax > az) {
            i0 = 1;
            i1 = 2;
        } else {
            i0 = 0;
            i1 = 1;
        }
    } else if (az > ay) {
        i0 = 0;
        i1 = 1;
    } else {
        i0 = 0;
        i1 = 2;
    }
    const std::array<Flat, 3> fv{project(v[0], i0, i1), project(v[1], i0, i1),
                                 project(v[2], i0, i1)};
    const std::array<Flat, 3> fu{project(u[0], i0, i1), project(u[1], i0, i1),
                                 project(u[2], i0, i1)};
    for (int i = 0; i < 3; ++i)
        if (edgeAgainstTriangle(fv[i], fv[(i + 1) % 3], fu)) return true;
    // With no edges crossing, one triangle can only contain the other whole, so one corner of each
    // settles it.
    return pointInTriangle(fv[0], fu) || pointInTriangle(fu[0], fv);
}

} // namespace hlr::occludix
