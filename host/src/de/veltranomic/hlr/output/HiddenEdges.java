package de.veltranomic.hlr.output;

import de.veltranomic.hlr.plugin.RunResult;
import de.veltranomic.hlr.plugin.SceneEdges;
import java.util.Arrays;
import javax.vecmath.Matrix4d;
import javax.vecmath.SingularMatrixException;

/**
 * The edges whose hidden parts a drawing shows, projected as the projection-only plug-in projects
 * them (P × inverse(T), then the division by w): outlines (borders of open surfaces, and edges
 * between a face turned to the viewer and one turned away) and edges where faces meet at more than
 * the smoothing angle. The tessellation edges of smooth surfaces and the edges inside a plane are
 * left out, unless all lines are asked for. {@link Drawing} keeps of them what no visible line
 * covers.
 */
public final class HiddenEdges {
    /**
     * Faces meeting within this of the smoothing angle (radians) count as smooth, as in the
     * advanced plug-in.
     */
    private static final double ANGLE_TOLERANCE = 1e-5;

    private HiddenEdges() {}

    /**
     * @param transformation view to scene, row-major
     * @param projection row-major
     * @param smoothingAngle degrees
     * @param allLines whether every edge counts
     * @return the edges as the lines of a run named "hidden", each with its object and code 0
     */
    public static RunResult of(SceneEdges scene, double[] transformation, double[] projection,
            double smoothingAngle, boolean allLines) {
        final float[] v = scene.vertices();
        final double[] xy = projected(v, transformation, projection);
        final double limit = Math.toRadians(smoothingAngle) + ANGLE_TOLERANCE;
        final int[] ends = scene.ends(), faces = scene.faces();
        final int edges = scene.edgeCount();
        float[] coordinates = new float[4 * edges];
        int[] objects = new int[edges];
        int count = 0;
        for (int e = 0; e < edges; e++) {
            if (!allLines && !isShown(v, xy, faces, 6 * e, limit)) continue;
            final int a = ends[2 * e], b = ends[2 * e + 1];
            coordinates[4 * count] = (float) xy[2 * a];
            coordinates[4 * count + 1] = (float) xy[2 * a + 1];
            coordinates[4 * count + 2] = (float) xy[2 * b];
            coordinates[4 * count + 3] = (float) xy[2 * b + 1];
            objects[count++] = scene.objects()[e];
        }
        return new RunResult("hidden", 0, Arrays.copyOf(coordinates, 4 * count), new int[count],
                Arrays.copyOf(objects, count), 0);
    }

    /**
     * Whether an edge with the faces at {@code faces[at ...]} is an outline or sharp: its faces
     * meet at an angle above {@code limit} radians.
     */
    private static boolean isShown(float[] v, double[] xy, int[] faces, int at, double limit) {
        if (faces[at] < 0 || faces[at + 3] < 0) return true;
        if (facesViewer(xy, faces, at) != facesViewer(xy, faces, at + 3)) return true;
        if (limit < 0) return true;
        if (limit >= Math.PI) return false;
        final int p = 3 * faces[at], q = 3 * faces[at + 1], r = 3 * faces[at + 2];
        final int a = 3 * faces[at + 3], b = 3 * faces[at + 4], c = 3 * faces[at + 5];
        final double nx = normal(v, p, q, r, 1, 2), ny = normal(v, p, q, r, 2, 0),
                     nz = normal(v, p, q, r, 0, 1);
        final double mx = normal(v, a, b, c, 1, 2), my = normal(v, a, b, c, 2, 0),
                     mz = normal(v, a, b, c, 0, 1);
        // The angle between the normals exceeds the limit where their cosine falls below its
        // cosine.
        final double dot = nx * mx + ny * my + nz * mz;
        return dot < Math.cos(limit)
                * Math.sqrt((nx * nx + ny * ny + nz * nz) * (mx * mx + my * my + mz * mz));
    }

    /** Whether the projected triangle runs counter-clockwise: its front is turned to the viewer. */
    private static boolean facesViewer(double[] xy, int[] faces, int at) {
        final int p = faces[at], q = faces[at + 1], r = faces[at + 2];
        final double ux = xy[2 * q] - xy[2 * p], uy = xy[2 * q + 1] - xy[2 * p + 1];
        final double wx = xy[2 * r] - xy[2 * p], wy = xy[2 * r + 1] - xy[2 * p + 1];
        return ux * wy - uy * wx > 0;
    }

    /**
     * One component of the normal of the triangle with corners at {@code v[p]}, {@code v[q]} and
     * {@code v[r]}: the cross product's component along the axis other than {@code i} and {@code
     * j}.
     */
    private static double normal(float[] v, int p, int q, int r, int i, int j) {
        return (v[q + i] - (double) v[p + i]) * (v[r + j] - (double) v[p + j])
                - (v[q + j] - (double) v[p + j]) * (v[r + i] - (double) v[p + i]);
    }

    /**
     * x and y of every vertex after P × inverse(T) and the division by w (the origin where w is
     * 0).
     */
    private static double[] projected(float[] v, double[] transformation, double[] projection) {
        Matrix4d view = new Matrix4d(transformation);
        try {
            view.invert();
        } catch (SingularMatrixException e) {
            view.setIdentity(); // as the plug-ins do when the inversion fails
        }
        Matrix4d m = new Matrix4d(projection);
        m.mul(view);
        double[] xy = new double[2 * (v.length / 3)];
        for (int i = 0; i < v.length / 3; i++) {
            final double x = v[3 * i], y = v[3 * i + 1], z = v[3 * i + 2];
            final double w = m.m30 * x + m.m31 * y + m.m32 * z + m.m33;
            if (w == 0) continue;
            xy[2 * i] = (m.m00 * x + m.m01 * y + m.m02 * z + m.m03) / w;
            xy[2 * i + 1] = (m.m10 * x + m.m11 * y + m.m12 * z + m.m13) / w;
        }
        return xy;
    }
}
