package de.veltranomic.hlr.jvmtest;

import java.util.ArrayList;
import java.util.List;

/**
 * Segments in a uniform grid, to ask which pass near a point. Judges drawings independently of
 * the host's own merging: where lines are, how long they are, and whether a place is drawn twice.
 */
final class SegmentIndex {
    private final List<float[]> segments;
    private final double minX;
    private final double minY;
    private final double cell;
    private final int columns;
    private final int rows;
    private final List<List<Integer>> cells = new ArrayList<>();

    SegmentIndex(List<float[]> segments, double cell) {
        this.segments = segments;
        double x0 = Double.MAX_VALUE, y0 = Double.MAX_VALUE, x1 = -Double.MAX_VALUE,
               y1 = -Double.MAX_VALUE;
        for (float[] s : segments) {
            x0 = Math.min(x0, Math.min(s[0], s[2]));
            y0 = Math.min(y0, Math.min(s[1], s[3]));
            x1 = Math.max(x1, Math.max(s[0], s[2]));
            y1 = Math.max(y1, Math.max(s[1], s[3]));
        }
        if (segments.isEmpty()) x0 = y0 = x1 = y1 = 0;
        minX = x0;
        minY = y0;
        this.cell = cell;
        columns = (int) ((x1 - x0) / cell) + 1;
        rows = (int) ((y1 - y0) / cell) + 1;
        for (int i = 0; i < columns * rows; i++) cells.add(new ArrayList<>());
        for (int i = 0; i < segments.size(); i++) {
            float[] s = segments.get(i);
            for (int r = row(Math.min(s[1], s[3])); r <= row(Math.max(s[1], s[3])); r++)
                for (int c = column(Math.min(s[0], s[2])); c <= column(Math.max(s[0], s[2])); c++)
                    cells.get(r * columns + c).add(i);
        }
    }

    private int row(double y) {
        return (int) Math.max(0, Math.min(rows - 1, Math.floor((y - minY) / cell)));
    }

    private int column(double x) {
        return (int) Math.max(0, Math.min(columns - 1, Math.floor((x - minX) / cell)));
    }

    /** The segments within {@code near} (at most a cell) of the point, each once. */
    List<float[]> near(double x, double y, double near) {
        List<float[]> found = new ArrayList<>();
        List<Integer> seen = new ArrayList<>();
        for (int r = row(y - near); r <= row(y + near); r++)
            for (int c = column(x - near); c <= column(x + near); c++)
                for (int i : cells.get(r * columns + c))
                    if (!seen.contains(i) && Segments.distance(x, y, segments.get(i)) <= near) {
                        seen.add(i);
                        found.add(segments.get(i));
                    }
        return found;
    }

    static double length(List<float[]> segments) {
        double sum = 0;
        for (float[] s : segments) sum += Math.hypot(s[2] - s[0], s[3] - s[1]);
        return sum;
    }

    /**
     * The first sample point of {@code from} (five along each segment longer than {@code skip})
     * that lies farther than {@code near} from every segment of this index, or null.
     */
    double[] firstAway(List<float[]> from, double near, double skip) {
        for (float[] s : from) {
            if (Math.hypot(s[2] - s[0], s[3] - s[1]) <= skip) continue;
            for (double t : new double[] {0.1, 0.3, 0.5, 0.7, 0.9}) {
                double x = s[0] + t * (s[2] - s[0]), y = s[1] + t * (s[3] - s[1]);
                if (near(x, y, near).isEmpty()) return new double[] {x, y};
            }
        }
        return null;
    }

    /**
     * A point inside one of the segments where another lies on it (on its line within
     * {@code near} over a stretch longer than {@code 2 near}): a length drawn twice. Lines that
     * cross or fan out from a common point do not count.
     */
    double[] drawnTwice(double near) {
        for (float[] s : segments) {
            double len = Math.hypot(s[2] - s[0], s[3] - s[1]);
            if (len <= 8 * near) continue;
            double ux = (s[2] - s[0]) / len, uy = (s[3] - s[1]) / len;
            for (double t : new double[] {0.25, 0.5, 0.75}) {
                double x = s[0] + t * (s[2] - s[0]), y = s[1] + t * (s[3] - s[1]);
                for (float[] o : near(x, y, near)) {
                    if (o == s) continue;
                    // o's stretch along s, and how far off s's line o runs at its two ends.
                    double ta = ux * (o[0] - s[0]) + uy * (o[1] - s[1]),
                           tb = ux * (o[2] - s[0]) + uy * (o[3] - s[1]);
                    double da = ux * (o[1] - s[1]) - uy * (o[0] - s[0]),
                           db = ux * (o[3] - s[1]) - uy * (o[2] - s[0]);
                    double lo = Math.max(0, Math.min(ta, tb)), hi = Math.min(len, Math.max(ta, tb));
                    if (hi - lo <= 2 * near || ta == tb) continue;
                    double offLo = da + (db - da) * (lo - ta) / (tb - ta),
                           offHi = da + (db - da) * (hi - ta) / (tb - ta);
                    if (Math.abs(offLo) <= near && Math.abs(offHi) <= near)
                        return new double[] {x, y};
                }
            }
        }
        return null;
    }
}
