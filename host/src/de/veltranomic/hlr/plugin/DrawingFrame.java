package de.veltranomic.hlr.plugin;

import javax.vecmath.Matrix4d;
import javax.vecmath.SingularMatrixException;

/**
 * Where a plug-in puts its drawing relative to the plain projection P × inverse(T) that the
 * projection-only plug-in delivers: x' = scale · x + offsetX, y' = scale · y + offsetY. The
 * advanced plug-in centres the projected scene box and scales its largest side to 2; the classic
 * plug-in enlarges scenes whose largest host coordinate is below 2000 to that size. Both measure
 * the end points of edges 1 and up, as given here.
 */
public record DrawingFrame(double scale, double offsetX, double offsetY) {
    public static final DrawingFrame PLAIN = new DrawingFrame(1, 0, 0);

    private static final double CLASSIC_SIZE = 2000;

    /**
     * @param edgeEnds the host coordinates of the end points of edges 1 and up, x y z after each
     *         other
     * @param transformation view to scene, row-major
     * @param projection row-major
     */
    public static DrawingFrame of(
            PluginLibrary plugin, float[] edgeEnds, double[] transformation, double[] projection) {
        return ofBox(plugin, box(edgeEnds), transformation, projection);
    }

    /**
     * {@link #of} from the box of the end points alone, which a scene can give without listing
     * them.
     *
     * @param box the lowest x, y and z of the end points of edges 1 and up, then the highest; null
     *         for no edge
     */
    public static DrawingFrame ofBox(
            PluginLibrary plugin, float[] box, double[] transformation, double[] projection) {
        return switch (plugin) {
            case OCCLUDIX -> normalised(box, transformation, projection);
            case EDGEWALK -> enlarged(box);
            case FLATPROJ -> PLAIN;
        };
    }

    /**
     * The lowest x, y and z of the points, then the highest, as {@link Math#min} and {@link
     * Math#max} find them; null for no point.
     */
    public static float[] box(float[] xyz) {
        if (xyz.length == 0) return null;
        float[] box = {Float.MAX_VALUE, Float.MAX_VALUE, Float.MAX_VALUE, -Float.MAX_VALUE,
                -Float.MAX_VALUE, -Float.MAX_VALUE};
        for (int i = 0; i < xyz.length; i += 3)
            for (int k = 0; k < 3; k++) {
                box[k] = Math.min(box[k], xyz[i + k]);
                box[k + 3] = Math.max(box[k + 3], xyz[i + k]);
            }
        return box;
    }

    /** The frame that takes this one's drawing back to the plain projection. */
    public DrawingFrame inverse() {
        return new DrawingFrame(1 / scale, -offsetX / scale, -offsetY / scale);
    }

    public float x(float x) {
        return (float) (scale * x + offsetX);
    }

    public float y(float y) {
        return (float) (scale * y + offsetY);
    }

    private static DrawingFrame normalised(
            float[] box, double[] transformation, double[] projection) {
        if (box == null) return PLAIN;
        double[] lo = {box[0], box[1], box[2]};
        double[] hi = {box[3], box[4], box[5]};
        Matrix4d view = new Matrix4d(transformation);
        try {
            view.invert();
        } catch (SingularMatrixException e) {
            view.setIdentity(); // as the plug-ins do when the inversion fails
        }
        Matrix4d v = new Matrix4d(projection);
        v.mul(view);
        // The box of the eight transformed corners of the scene box.
        double[] a = {Double.MAX_VALUE, Double.MAX_VALUE, Double.MAX_VALUE};
        double[] b = {-Double.MAX_VALUE, -Double.MAX_VALUE, -Double.MAX_VALUE};
        for (int c = 0; c < 8; c++) {
            double[] p = transformed(v, (c & 4) != 0 ? hi[0] : lo[0], (c & 2) != 0 ? hi[1] : lo[1],
                    (c & 1) != 0 ? hi[2] : lo[2]);
            for (int k = 0; k < 3; k++) {
                a[k] = Math.min(a[k], p[k]);
                b[k] = Math.max(b[k], p[k]);
            }
        }
        double m = Math.max(b[0] - a[0], Math.max(b[1] - a[1], b[2] - a[2]));
        if (!(m > 0) || !Double.isFinite(m)) return PLAIN;
        double s = 2.0 / m;
        return new DrawingFrame(s, -s * (a[0] + b[0]) / 2, -s * (a[1] + b[1]) / 2);
    }

    /** The largest |coordinate| of the end points is the larger of the box's at each side. */
    private static DrawingFrame enlarged(float[] box) {
        double m = 0;
        if (box != null)
            for (float c : box) m = Math.max(m, Math.abs(c));
        return m > 0 && m < CLASSIC_SIZE ? new DrawingFrame(CLASSIC_SIZE / m, 0, 0) : PLAIN;
    }

    /** The point transformation with homogeneous division; w = 0 gives the origin. */
    private static double[] transformed(Matrix4d m, double x, double y, double z) {
        double w = m.m30 * x + m.m31 * y + m.m32 * z + m.m33;
        if (w == 0) return new double[] {0, 0, 0};
        return new double[] {(m.m00 * x + m.m01 * y + m.m02 * z + m.m03) / w,
                (m.m10 * x + m.m11 * y + m.m12 * z + m.m13) / w,
                (m.m20 * x + m.m21 * y + m.m22 * z + m.m23) / w};
    }
}
