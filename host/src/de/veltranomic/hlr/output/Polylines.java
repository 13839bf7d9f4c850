package de.veltranomic.hlr.output;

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
     * All polylines in one array of x, y pairs: line {@code k} has the points {@code starts[k]} to
     * {@code starts[k + 1] - 1} of {@code xy}, at least two.
     */
    public record Chained(float[] xy, int[] starts, int lineCount) {}

    private Polylines() {}

    /** The polylines of {@code count} segments given as x1, y1, x2, y2 each in {@code ends}. */
    public static Chained chain(float[] ends, int count) {
        // End point j is the start (j even) or the end (j odd) of segment j / 2.
        int[] pointOf = new int[2 * count];
        final int points = numberPoints(ends, pointOf);
        int[] first = new int[points + 1];
        for (int p : pointOf) first[p + 1]++;
        for (int p = 0; p < points; p++) first[p + 1] += first[p];
        int[] segmentsAt = new int[2 * count];
        int[] next = Arrays.copyOf(first, points);
        for (int j = 0; j < 2 * count; j++) segmentsAt[next[pointOf[j]]++] = j >> 1;
        // next[p] now moves past the used segments at p; used ones never come back.
        System.arraycopy(first, 0, next, 0, points);

        boolean[] used = new boolean[count];
        // A line of end point numbers, growing down from the middle at the front and up at the back.
        int[] line = new int[2 * count + 2];
        float[] xy = new float[4 * count];
        int[] starts = new int[count + 1];
        int lines = 0, written = 0;
        for (int i = 0; i < count; i++) {
            if (used[i]) continue;
            used[i] = true;
            int head = count, tail = count + 2;
            line[head] = 2 * i;
            line[head + 1] = 2 * i + 1;
            while (true) {
                int tip = pointOf[line[tail - 1]], s = nextAt(tip, first, next, segmentsAt, used);
                if (s < 0) break;
                line[tail++] = other(s, tip, pointOf);
            }
            while (true) {
                int tip = pointOf[line[head]], s = nextAt(tip, first, next, segmentsAt, used);
                if (s < 0) break;
                line[--head] = other(s, tip, pointOf);
            }
            starts[lines++] = written;
            for (int k = head; k < tail; k++, written++) {
                xy[2 * written] = ends[2 * line[k]] + 0.0f;
                xy[2 * written + 1] = ends[2 * line[k] + 1] + 0.0f;
            }
        }
        starts[lines] = written;
        return new Chained(xy, starts, lines);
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

    /** The end point of segment {@code s} away from point {@code p} (its end when both are p). */
    private static int other(int s, int p, int[] pointOf) {
        return pointOf[2 * s] == p ? 2 * s + 1 : 2 * s;
    }

    /** Numbers the distinct points of the end points in order of first appearance; returns how many. */
    private static int numberPoints(float[] ends, int[] pointOf) {
        int capacity = Integer.highestOneBit(Math.max(1, 2 * pointOf.length)) << 1;
        final int shift = 64 - Integer.numberOfTrailingZeros(capacity);
        long[] keys = new long[capacity];
        int[] numbers = new int[capacity]; // point number + 1; 0 is a free slot
        int points = 0;
        for (int j = 0; j < pointOf.length; j++) {
            long key = (long) Float.floatToIntBits(ends[2 * j] + 0.0f) << 32
                    | (Float.floatToIntBits(ends[2 * j + 1] + 0.0f) & 0xffffffffL);
            int slot = (int) ((key * 0x9E3779B97F4A7C15L) >>> shift);
            while (numbers[slot] != 0 && keys[slot] != key) slot = (slot + 1) & (capacity - 1);
            if (numbers[slot] == 0) {
                keys[slot] = key;
                numbers[slot] = ++points;
            }
            pointOf[j] = numbers[slot] - 1;
        }
        return points;
    }
}
