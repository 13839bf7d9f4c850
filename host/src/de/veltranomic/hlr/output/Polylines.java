package de.veltranomic.hlr.output;

import de.veltranomic.hlr.util.LongIntTable;
import java.util.Arrays;

/**
 * Chains segments into polylines where they meet end to end (exactly equal end points, -0 and 0
 * alike), so that strokes join cleanly and files stay small. A point where more than two segments
 * meet ends the chains that reach it in whichever order they are found; every segment is used
 * exactly once.
 *
 * <p>The order is fixed: lines start at the first unused segment in delivery order, grow at the
 * back as far as they go, then at the front; at each point the next segment is the first unused one
 * in delivery order that ends there. Drawings have hundreds of thousands of segments, so points
 * are numbered through a hash of their float bits and all bookkeeping stays in int arrays.
 */
public final class Polylines {
    /**
     * The polylines as paths through numbered points: point {@code p} lies at {@code xy[2 p]},
     * {@code xy[2 p + 1]}, and line {@code k} passes through the points {@code path[starts[k]]} to
     * {@code path[starts[k + 1] - 1]}, at least two.
     */
    public record Chained(float[] xy, int[] path, int[] starts, int lineCount) {}

    private Polylines() {}

    /** The polylines of {@code count} segments given as x1, y1, x2, y2 each in {@code ends}. */
    public static Chained chain(float[] ends, int count) {
        // End point j is the start (j even) or the end (j odd) of segment j / 2.
        int[] pointOf = new int[2 * count];
        float[] xy = new float[4 * count];
        final int points = numberPoints(ends, pointOf, xy);
        int[] first = new int[points + 1];
        for (int p : pointOf) first[p + 1]++;
        for (int p = 0; p < points; p++) first[p + 1] += first[p];
        int[] segmentsAt = new int[2 * count];
        int[] next = Arrays.copyOf(first, points);
        for (int j = 0; j < 2 * count; j++) segmentsAt[next[pointOf[j]]++] = j >> 1;
        // next[p] now moves past the used segments at p; used ones never come back.
        System.arraycopy(first, 0, next, 0, points);

        boolean[] used = new boolean[count];
        // The points of one line, growing down from the middle at the front and up at the back.
        int[] line = new int[2 * count + 2];
        int[] path = new int[2 * count];
        int[] starts = new int[count + 1];
        int lines = 0, written = 0;
        for (int i = 0; i < count; i++) {
            if (used[i]) continue;
            used[i] = true;
            int head = count, tail = count + 2;
            line[head] = pointOf[2 * i];
            line[head + 1] = pointOf[2 * i + 1];
            while (true) {
                int tip = line[tail - 1], s = nextAt(tip, first, next, segmentsAt, used);
                if (s < 0) break;
                line[tail++] = other(s, tip, pointOf);
            }
            while (true) {
                int tip = line[head], s = nextAt(tip, first, next, segmentsAt, used);
                if (s < 0) break;
                line[--head] = other(s, tip, pointOf);
            }
            starts[lines++] = written;
            System.arraycopy(line, head, path, written, tail - head);
            written += tail - head;
        }
        starts[lines] = written;
        return new Chained(xy, path, starts, lines);
    }

    /** The first unused segment at point {@code p}, now marked used, or -1. */
    private static int nextAt(int p, int[] first, int[] next, int[] segmentsAt, boolean[] used) {
        int k = next[p];
        final int end = first[p + 1];
        while (k < end && used[segmentsAt[k]]) k++;
        next[p] = k;
        if (k == end) return -1;
        used[segmentsAt[k]] = true;
        return segmentsAt[k];
    }

    /** The point of segment {@code s} away from point {@code p} (p itself when s has length 0). */
    private static int other(int s, int p, int[] pointOf) {
        return pointOf[2 * s] == p ? pointOf[2 * s + 1] : pointOf[2 * s];
    }

    /**
     * Numbers the distinct end points in order of first appearance, with -0 as 0, and enters their
     * coordinates in {@code xy}; returns how many there are.
     */
    private static int numberPoints(float[] ends, int[] pointOf, float[] xy) {
        // Most points end several segments.
        LongIntTable table = new LongIntTable(pointOf.length / 2);
        int points = 0;
        for (int j = 0; j < pointOf.length; j++) {
            final float x = ends[2 * j] + 0.0f, y = ends[2 * j + 1] + 0.0f;
            final long key =
                    (long) Float.floatToIntBits(x) << 32 | (Float.floatToIntBits(y) & 0xffffffffL);
            final int known = table.putIfAbsent(key, points);
            final int p = known < 0 ? points : known;
            if (known < 0) {
                xy[2 * p] = x;
                xy[2 * p + 1] = y;
                points++;
            }
            pointOf[j] = p;
        }
        return points;
    }
}
