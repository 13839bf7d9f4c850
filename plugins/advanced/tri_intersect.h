#pragma once

#include "vec3.h"

#include <array>

namespace hlr::occludix {

using Triangle3 = std::array<Vec3, 3>;

// Where the plane of the other triangle cuts a triangle X: lone is the corner alone on its
// side, p1 lies on the edge X(lone)-X(lone+1) and p2 on X(lone)-X(lone+2) (indices mod 3).
struct TriangleCut {
    int lone = -1;
    int second = -1; // (lone + 2) mod 3
    Vec3 p1;
    Vec3 p2;
};

struct TriTriResult {
    bool intersect = false;
    bool coplanar = false;
    // Meaningful only for an intersecting, non-coplanar pair.
    Vec3 s1, s2; // the intersection segment
    TriangleCut v, u;
};

// Absolute tolerance on signed plane distances.
inline constexpr double kTriTriEpsilon = 1e-6;

// Signed distances of u's corners from the plane of v, each below the epsilon set to 0.
std::array<double, 3> planeDistances(const Triangle3& v, const Triangle3& u);

// Where a plane cuts triangle x, from the signed distances s of its corners: the lone corner and
// the points on its two edges; lone -1 when every distance is 0.
TriangleCut planeCut(const Triangle3& x, const std::array<double, 3>& s);

// Interval-overlap test of two triangles in space, with the intersection segment and the cut
// data of both triangles.
TriTriResult triTriIntersect(const Triangle3& v, const Triangle3& u);

// Signed distances of u's corners from the plane of v, in the units of the coordinates; each
// within the tolerance set to 0.
std::array<double, 3> distancesFromPlane(const Triangle3& v, const Triangle3& u, double tolerance);

// The same test on those distances: a corner counts as on the other plane when it lies within
// the tolerance of it, whatever the triangles' sizes.
TriTriResult triTriIntersectWithin(const Triangle3& v, const Triangle3& u, double tolerance);

// Overlap of two triangles that lie in one plane with normal n.
bool coplanarTriTri(const Vec3& n, const Triangle3& v, const Triangle3& u);

} // namespace hlr::occludix
