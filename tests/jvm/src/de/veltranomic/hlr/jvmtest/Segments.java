package de.veltranomic.hlr.jvmtest;

import java.util.List;

/** Plain geometry of 2D segments given as x1, y1, x2, y2, for judging drawings. */
final class Segments {
    private Segments() {}

    /** Distance from (px, py) to the segment s. */
    static double distance(double px, double py, float[] s) {
        double dx = s[2] - s[0], dy = s[3] - s[1], len = dx * dx + dy * dy;
        double t = len == 0 ? 0
                            : Math.max(0, Math.min(1, ((px - s[0]) * dx + (py - s[1]) * dy) / len));
        return Math.hypot(px - s[0] - t * dx, py - s[1] - t * dy);
    }

    /**
     * Whether one of the segments passes within {@code near} of p running along {@code dir}
     * (within about a degree); segments too short to have a direction count wherever they run.
     */
    static boolean along(List<float[]> segments, double[] p, double[] dir, double near) {
        double dl = Math.hypot(dir[0], dir[1]);
        for (float[] s : segments) {
            if (distance(p[0], p[1], s) > near) continue;
            double sx = s[2] - s[0], sy = s[3] - s[1], sl = Math.hypot(sx, sy);
            if (sl < 20 * near || Math.abs(sx * dir[1] - sy * dir[0]) <= 0.02 * sl * dl)
                return true;
        }
        return false;
    }
}
