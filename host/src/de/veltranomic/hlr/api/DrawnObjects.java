package de.veltranomic.hlr.api;

import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.model.ModelObject;
import java.util.Arrays;

/**
 * The scene index of each object the plug-ins see. The scene builder leaves out the faces with a
 * repeated corner or no area, and an object left without faces; the plug-ins then count only the
 * objects that remain.
 */
final class DrawnObjects {
    private DrawnObjects() {}

    /**
     * @param leftOut how many objects the scene builder left out
     * @return for each object the plug-ins see, its index among the model's objects
     */
    static int[] of(Model model, int leftOut) {
        int count = model.objects().size();
        int[] scene = new int[count];
        int k = 0;
        for (int o = 0; o < count; o++)
            if (leftOut == 0 || hasUsableFace(model, model.objects().get(o))) scene[k++] = o;
        return Arrays.copyOf(scene, k);
    }

    private static boolean hasUsableFace(Model model, ModelObject object) {
        for (int t = 0; t < object.triangleCount(); t++)
            if (!isDegenerate(model, object.corner(t, 0), object.corner(t, 1), object.corner(t, 2)))
                return true;
        return false;
    }

    /** As the scene builder decides it: a repeated corner, or a zero cross product in doubles. */
    private static boolean isDegenerate(Model m, int p, int q, int r) {
        if (p == q || q == r || r == p) return true;
        double ux = difference(m, q, p, 0), uy = difference(m, q, p, 1),
               uz = difference(m, q, p, 2);
        double vx = difference(m, r, p, 0), vy = difference(m, r, p, 1),
               vz = difference(m, r, p, 2);
        return uy * vz - uz * vy == 0 && uz * vx - ux * vz == 0 && ux * vy - uy * vx == 0;
    }

    private static double difference(Model m, int to, int from, int axis) {
        return m.coordinate(to, axis) - (double) m.coordinate(from, axis);
    }
}
