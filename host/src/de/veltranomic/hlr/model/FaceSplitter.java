package de.veltranomic.hlr.model;

import java.util.ArrayList;
import java.util.List;

/**
 * Splits a model's faces into triangles that cover exactly the face, seen along its normal.
 * Convex faces become the fan around their first corner, as they always have; a concave face
 * is triangulated in its plane without new corners. A face whose outline crosses or touches
 * itself in that view has no such split and keeps the fan; both it and a face whose corners
 * lie off one plane are counted on the model. A face of n corners always gives n - 2
 * triangles, so that a face read before its corners can hold its place with a fan until they
 * are known.
 */
final class FaceSplitter {
    /**
     * Turns sharper than this sine the wrong way make a corner reflex; flatter ones are rounding.
     */
    private static final double REFLEX_SINE = 1e-6;
    /**
     * Corners further than this share of the face's size from the plane halfway between its
     * extremes make it non-planar.
     */
    private static final double PLANAR_SHARE = 1e-2;

    private record Later(ModelObject object, int firstTriangle, int[] corners) {}

    private final Model model;
    private final List<Later> later = new ArrayList<>();
    /** The face's corners seen along its normal, counterclockwise: u and v per corner. */
    private double[] u = new double[16], v = new double[16];

    FaceSplitter(Model model) {
        this.model = model;
    }

    /** Adds the face's triangles to the object; every corner must be a vertex of the model. */
    void split(ModelObject object, int[] corners) {
        if (corners.length == 3) {
            object.addTriangle(corners[0], corners[1], corners[2]);
            return;
        }
        int first = object.triangleCount();
        fan(object, corners);
        resplit(object, first, corners);
    }

    /** Adds a face whose corners may not be vertices yet; {@link #finish} splits it. */
    void splitLater(ModelObject object, int[] corners) {
        if (corners.length > 3) later.add(new Later(object, object.triangleCount(), corners));
        fan(object, corners);
    }

    /** Splits the faces added with {@link #splitLater}; all their corners are vertices by now. */
    void finish() {
        for (Later face : later) resplit(face.object(), face.firstTriangle(), face.corners());
        later.clear();
    }

    private static void fan(ModelObject object, int[] corners) {
        for (int k = 1; k + 1 < corners.length; k++)
            object.addTriangle(corners[0], corners[k], corners[k + 1]);
    }

    /**
     * Replaces the fan at triangles {@code first}... by the face's split in its plane, where it
     * differs.
     */
    private void resplit(ModelObject object, int first, int[] corners) {
        double[] normal = newellNormal(corners);
        if (normal == null) {
            // Parts of opposite turn cancel (a bow tie); with no area at all the scene drops the
            // fan.
            if (fanHasArea(corners)) model.selfCrossingFaces++;
            return;
        }
        if (!planar(corners, normal)) model.nonPlanarFaces++;
        project(corners, normal);
        if (convex(corners.length)) return;
        int[] triangles = OutlineTriangulation.of(u, v, corners.length);
        if (triangles == null) {
            model.selfCrossingFaces++;
            return;
        }
        if (isFan(triangles)) return; // the fan was right: keep it corner for corner
        for (int t = 0; t < corners.length - 2; t++)
            object.setTriangle(first + t, corners[triangles[3 * t]], corners[triangles[3 * t + 1]],
                    corners[triangles[3 * t + 2]]);
    }

    /** Whether the triangles (corner positions) are the fan's, in any order and rotation. */
    private static boolean isFan(int[] triangles) {
        int n = triangles.length / 3 + 2;
        boolean[] seen = new boolean[n];
        for (int t = 0; t < n - 2; t++) {
            int p = triangles[3 * t], q = triangles[3 * t + 1], r = triangles[3 * t + 2];
            // A fan triangle is 0, k, k + 1 turning as the face does.
            int k = p == 0 ? q : q == 0 ? r : r == 0 ? p : -1;
            int next = p == 0 ? r : q == 0 ? p : q;
            if (k < 1 || next != k + 1 || seen[k]) return false;
            seen[k] = true;
        }
        return true;
    }

    /** Twice the face's vector area (Newell's method), or null when it is zero. */
    private double[] newellNormal(int[] corners) {
        double x = 0, y = 0, z = 0;
        for (int i = 0, j = corners.length - 1; i < corners.length; j = i++) {
            int a = corners[j], b = corners[i];
            double ax = model.coordinate(a, 0), ay = model.coordinate(a, 1),
                   az = model.coordinate(a, 2);
            double bx = model.coordinate(b, 0), by = model.coordinate(b, 1),
                   bz = model.coordinate(b, 2);
            x += (ay - by) * (az + bz);
            y += (az - bz) * (ax + bx);
            z += (ax - bx) * (ay + by);
        }
        return x == 0 && y == 0 && z == 0 ? null : new double[] {x, y, z};
    }

    private boolean fanHasArea(int[] corners) {
        for (int k = 1; k + 1 < corners.length; k++) {
            double[] a = new double[3], b = new double[3];
            for (int axis = 0; axis < 3; axis++) {
                a[axis] = (double) model.coordinate(corners[k], axis)
                        - model.coordinate(corners[0], axis);
                b[axis] = (double) model.coordinate(corners[k + 1], axis)
                        - model.coordinate(corners[0], axis);
            }
            if (a[1] * b[2] != a[2] * b[1] || a[2] * b[0] != a[0] * b[2]
                    || a[0] * b[1] != a[1] * b[0])
                return true;
        }
        return false;
    }

    private boolean planar(int[] corners, double[] normal) {
        double length =
                Math.sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
        double nx = normal[0] / length, ny = normal[1] / length, nz = normal[2] / length;
        double loX = Double.MAX_VALUE, loY = Double.MAX_VALUE, loZ = Double.MAX_VALUE;
        double hiX = -Double.MAX_VALUE, hiY = -Double.MAX_VALUE, hiZ = -Double.MAX_VALUE;
        double lowest = Double.MAX_VALUE, highest = -Double.MAX_VALUE;
        for (int c : corners) {
            double x = model.coordinate(c, 0), y = model.coordinate(c, 1),
                   z = model.coordinate(c, 2);
            loX = Math.min(loX, x);
            loY = Math.min(loY, y);
            loZ = Math.min(loZ, z);
            hiX = Math.max(hiX, x);
            hiY = Math.max(hiY, y);
            hiZ = Math.max(hiZ, z);
            double height = x * nx + y * ny + z * nz;
            lowest = Math.min(lowest, height);
            highest = Math.max(highest, height);
        }
        // The mean plane lies between the corners' extreme heights along the normal.
        double size = Math.sqrt(square(hiX - loX) + square(hiY - loY) + square(hiZ - loZ));
        return (highest - lowest) / 2 <= PLANAR_SHARE * size;
    }

    /**
     * Fills {@link #u}, {@link #v}: the corners seen along the normal's largest axis,
     * counterclockwise.
     */
    private void project(int[] corners, double[] normal) {
        int drop = 0;
        for (int k = 1; k < 3; k++)
            if (Math.abs(normal[k]) > Math.abs(normal[drop])) drop = k;
        int a = (drop + 1) % 3, b = (drop + 2) % 3;
        if (normal[drop] < 0) {
            int swap = a;
            a = b;
            b = swap;
        }
        if (u.length < corners.length) {
            u = new double[2 * corners.length];
            v = new double[2 * corners.length];
        }
        for (int i = 0; i < corners.length; i++) {
            u[i] = model.coordinate(corners[i], a);
            v[i] = model.coordinate(corners[i], b);
        }
    }

    /**
     * Whether the projected outline turns left (or runs straight) at every corner and winds once.
     */
    private boolean convex(int n) {
        double turning = 0;
        for (int i = 0; i < n; i++) {
            int prev = i == 0 ? n - 1 : i - 1, next = i == n - 1 ? 0 : i + 1;
            double ax = u[i] - u[prev], ay = v[i] - v[prev], bx = u[next] - u[i],
                   by = v[next] - v[i];
            double cross = ax * by - ay * bx;
            if (cross < 0
                    && cross * cross
                            > REFLEX_SINE * REFLEX_SINE * (ax * ax + ay * ay) * (bx * bx + by * by))
                return false;
            // Four corners that all turn left wind once; five may wind twice (a star).
            if (n > 4 && (cross != 0 || ax * bx + ay * by != 0))
                turning += Math.atan2(cross, ax * bx + ay * by);
        }
        return n <= 4 || turning < 3 * Math.PI;
    }

    private static double square(double x) {
        return x * x;
    }
}
