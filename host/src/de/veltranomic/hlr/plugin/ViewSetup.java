package de.veltranomic.hlr.plugin;

import de.veltranomic.hlr.model.Model;
import javax.vecmath.Matrix4d;
import javax.vecmath.Point3d;
import javax.vecmath.SingularMatrixException;

/**
 * The matrices handed to the plug-ins, all row-major. The transformation maps view coordinates to
 * scene coordinates; in view space the viewer looks along -z, so a larger z is nearer. The
 * scene's z axis is up, or its y axis for models made that way.
 */
public final class ViewSetup {
    private ViewSetup() {}

    /** The elevation of the true isometric view, atan(1 / sqrt(2)), in degrees. */
    static final double ISOMETRIC_ELEVATION = Math.toDegrees(Math.atan(1 / Math.sqrt(2)));

    /**
     * The azimuth and elevation of a named view, or null: front, back, left and right look
     * horizontally from -y, +y, -x and +x; top and bottom straight down and up (the front at the
     * bottom and at the top of the paper); iso from the front right above, with every axis
     * foreshortened alike.
     */
    public static double[] preset(String name) {
        return switch (name.strip()) {
            case "front" -> new double[] {0, 0};
            case "back" -> new double[] {180, 0};
            case "left" -> new double[] {-90, 0};
            case "right" -> new double[] {90, 0};
            case "top" -> new double[] {0, 90};
            case "bottom" -> new double[] {0, -90};
            case "iso" -> new double[] {45, ISOMETRIC_ELEVATION};
            default -> null;
        };
    }

    /**
     * The view from azimuth {@code az} and elevation {@code el} (degrees) onto the centre of the
     * model's box. Azimuth 0 looks from the front (-y) towards +y, positive azimuths move the
     * viewer round towards +x; elevation 90 looks straight down. With {@code yUp} the same view
     * is taken of a model whose y axis is up and whose front faces +z.
     */
    public static double[] orbit(double az, double el, Model model) {
        return orbit(az, el, false, model);
    }

    public static double[] orbit(double az, double el, boolean yUp, Model model) {
        double a = Math.toRadians(az), e = Math.toRadians(el);
        double[] back = {Math.cos(e) * Math.sin(a), -Math.cos(e) * Math.cos(a), Math.sin(e)};
        // Looking straight up or down, "up" on the paper is the direction away from the viewer.
        double[] up = Math.abs(Math.cos(e)) < 1e-12
                ? new double[] {-Math.sin(a) * Math.signum(e), Math.cos(a) * Math.signum(e), 0}
                : new double[] {0, 0, 1};
        double[] right = normalized(cross(up, back));
        double[] top = cross(back, right);
        if (yUp) {
            back = zUpToYUp(back);
            right = zUpToYUp(right);
            top = zUpToYUp(top);
        }
        double[] c = centre(model);
        return new double[] {right[0], top[0], back[0], c[0], right[1], top[1], back[1], c[1],
                right[2], top[2], back[2], c[2], 0, 0, 0, 1};
    }

    /** The rotation that takes z up to y up and the front (-y) to +z. */
    private static double[] zUpToYUp(double[] v) {
        return new double[] {v[0], v[2], -v[1]};
    }

    /**
     * The perspective projection with the eye at (0, 0, d) in view space; larger z stays nearer.
     */
    public static double[] perspective(double d) {
        return new double[] {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -1 / d, 1};
    }

    /**
     * The eye distance at which the model's bounding sphere fills a view angle of {@code degrees}.
     */
    public static double distanceForAngle(double degrees, double[] transformation, Model model) {
        return radiusInView(transformation, model) / Math.sin(Math.toRadians(degrees) / 2);
    }

    /** The inverse of the transformation (scene to view); null when it is singular. */
    public static Matrix4d sceneToView(double[] transformation) {
        Matrix4d m = new Matrix4d(transformation);
        try {
            m.invert();
        } catch (SingularMatrixException e) {
            return null;
        }
        for (int i = 0; i < 4; i++)
            for (int j = 0; j < 4; j++)
                if (!Double.isFinite(m.getElement(i, j))) return null;
        return m;
    }

    /** The largest view-space z of any vertex: the eye must stay beyond it. */
    public static double nearestDepth(double[] transformation, Model model) {
        Matrix4d toView = sceneToView(transformation);
        double nearest = -Double.MAX_VALUE;
        for (int v = 0; v < model.vertexCount(); v++)
            nearest = Math.max(nearest, view(toView, model, v).z);
        return nearest;
    }

    private static double radiusInView(double[] transformation, Model model) {
        Matrix4d toView = sceneToView(transformation);
        double r = 0;
        for (int v = 0; v < model.vertexCount(); v++) {
            Point3d p = view(toView, model, v);
            r = Math.max(r, Math.sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
        }
        return r > 0 ? r : 1;
    }

    private static Point3d view(Matrix4d toView, Model model, int v) {
        Point3d p =
                new Point3d(model.coordinate(v, 0), model.coordinate(v, 1), model.coordinate(v, 2));
        toView.transform(p);
        return p;
    }

    private static double[] centre(Model model) {
        double[] lo = {Double.MAX_VALUE, Double.MAX_VALUE, Double.MAX_VALUE};
        double[] hi = {-Double.MAX_VALUE, -Double.MAX_VALUE, -Double.MAX_VALUE};
        for (int v = 0; v < model.vertexCount(); v++)
            for (int k = 0; k < 3; k++) {
                lo[k] = Math.min(lo[k], model.coordinate(v, k));
                hi[k] = Math.max(hi[k], model.coordinate(v, k));
            }
        if (model.vertexCount() == 0) return new double[] {0, 0, 0};
        return new double[] {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
    }

    private static double[] cross(double[] u, double[] v) {
        return new double[] {
                u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    }

    private static double[] normalized(double[] v) {
        double n = Math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        return new double[] {v[0] / n, v[1] / n, v[2] / n};
    }
}
