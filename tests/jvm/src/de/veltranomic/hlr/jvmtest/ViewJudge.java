package de.veltranomic.hlr.jvmtest;

import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.model.ModelObject;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Decides by ray casting which points of a model's edges a viewer sees, in a view given as a
 * view-to-scene rotation and a projection: projected x and y are the drawing's, a larger z is
 * nearer. A perspective projection keeps lines straight and takes the rays through the eye to
 * parallel ones, so in projected space every view is judged as an orthographic one. A point is
 * hidden when a face covers it nearer to the viewer, seen when none comes near, and unclear when
 * a face's border or plane passes within the margin, as at the end of a visible piece.
 */
final class ViewJudge {
    enum Sight { SEEN, HIDDEN, UNCLEAR }

    /** An edge of the model with its faces' corners, in view space. */
    record Edge(double[] a, double[] b, List<double[][]> faces) {
        double[] at(double t) {
            return new double[] {
                    a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])};
        }
    }

    private final List<double[][]> triangles = new ArrayList<>();
    private final List<Edge> edges = new ArrayList<>();
    final double size;
    private final double margin;

    ViewJudge(Model model, double[] viewToScene, double[] projection) {
        double[] v = new double[3 * model.vertexCount()];
        double lo = Double.MAX_VALUE, hi = -Double.MAX_VALUE;
        for (int i = 0; i < model.vertexCount(); i++) {
            // The inverse of a rotation is its transpose.
            double[] view = new double[4];
            for (int r = 0; r < 3; r++)
                for (int k = 0; k < 3; k++)
                    view[r] += viewToScene[4 * k + r]
                            * (model.coordinate(i, k) - viewToScene[4 * k + 3]);
            view[3] = 1;
            double[] p = new double[4];
            for (int r = 0; r < 4; r++)
                for (int k = 0; k < 4; k++) p[r] += projection[4 * r + k] * view[k];
            for (int r = 0; r < 3; r++) {
                v[3 * i + r] = p[r] / p[3];
                lo = Math.min(lo, v[3 * i + r]);
                hi = Math.max(hi, v[3 * i + r]);
            }
        }
        size = hi - lo;
        margin = 1e-3 * size;
        Map<Long, List<double[][]>> facesOf = new HashMap<>();
        Map<Long, int[]> endsOf = new HashMap<>();
        List<Long> order = new ArrayList<>();
        for (ModelObject o : model.objects())
            for (int t = 0; t < o.triangleCount(); t++) {
                double[][] tri = new double[3][];
                for (int k = 0; k < 3; k++)
                    tri[k] = new double[] {v[3 * o.corner(t, k)], v[3 * o.corner(t, k) + 1],
                            v[3 * o.corner(t, k) + 2]};
                triangles.add(tri);
                for (int k = 0; k < 3; k++) {
                    int p = o.corner(t, k), q = o.corner(t, (k + 1) % 3);
                    long key = (long) Math.min(p, q) << 32 | Math.max(p, q);
                    if (!facesOf.containsKey(key)) {
                        order.add(key);
                        endsOf.put(key, new int[] {p, q});
                    }
                    facesOf.computeIfAbsent(key, x -> new ArrayList<>()).add(tri);
                }
            }
        for (long key : order) {
            int[] pq = endsOf.get(key);
            edges.add(new Edge(new double[] {v[3 * pq[0]], v[3 * pq[0] + 1], v[3 * pq[0] + 2]},
                    new double[] {v[3 * pq[1]], v[3 * pq[1] + 1], v[3 * pq[1] + 2]},
                    facesOf.get(key)));
        }
    }

    /**
     * The edges a drawing shows hidden parts of: borders, outlines of this view and creases
     * sharper than the angle.
     */
    List<Edge> shownEdges(double smoothingDegrees) {
        List<Edge> shown = new ArrayList<>();
        for (Edge e : edges) {
            if (e.faces().size() != 2) {
                shown.add(e);
                continue;
            }
            double[] n = normal(e.faces().get(0)), m = normal(e.faces().get(1));
            boolean outline = (n[2] > 0) != (m[2] > 0);
            double cos =
                    (n[0] * m[0] + n[1] * m[1] + n[2] * m[2]) / Math.sqrt(dot(n, n) * dot(m, m));
            if (outline
                    || Math.acos(Math.max(-1, Math.min(1, cos)))
                            > Math.toRadians(smoothingDegrees) + 1e-3)
                shown.add(e);
        }
        return shown;
    }

    /** Whether the viewer sees the point of edge e at parameter t (0 at a, 1 at b). */
    Sight sight(Edge e, double at) {
        double[] p = e.at(at);
        boolean unclear = false;
        for (double[][] t : triangles) {
            if (e.faces().contains(t)) continue;
            double inside = inside(t, p[0], p[1]);
            if (inside < -margin) continue;
            double depth = depthAt(t, p[0], p[1]) - p[2];
            if (Double.isNaN(depth)) continue;
            if (inside > margin && depth > margin) return Sight.HIDDEN;
            if (depth > -margin) unclear = true;
        }
        return unclear ? Sight.UNCLEAR : Sight.SEEN;
    }

    /** How far (x, y) lies inside the projected triangle: negative outside. */
    private static double inside(double[][] t, double x, double y) {
        double area = cross(t[0], t[1], t[2]);
        if (area == 0) return -Double.MAX_VALUE;
        double best = Double.MAX_VALUE;
        for (int k = 0; k < 3; k++) {
            double[] a = t[k], b = t[(k + 1) % 3];
            double len = Math.hypot(b[0] - a[0], b[1] - a[1]);
            double side = ((b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0])) / len;
            best = Math.min(best, area > 0 ? side : -side);
        }
        return best;
    }

    /** The z of the triangle's plane at (x, y); NaN for a triangle seen edge-on. */
    private static double depthAt(double[][] t, double x, double y) {
        double[] n = normal(t);
        if (Math.abs(n[2]) < 1e-12 * Math.sqrt(dot(n, n))) return Double.NaN;
        return t[0][2] - (n[0] * (x - t[0][0]) + n[1] * (y - t[0][1])) / n[2];
    }

    private static double cross(double[] a, double[] b, double[] c) {
        return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
    }

    private static double[] normal(double[][] t) {
        double[] u = {t[1][0] - t[0][0], t[1][1] - t[0][1], t[1][2] - t[0][2]};
        double[] w = {t[2][0] - t[0][0], t[2][1] - t[0][1], t[2][2] - t[0][2]};
        return new double[] {
                u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    }

    private static double dot(double[] a, double[] b) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    }
}
