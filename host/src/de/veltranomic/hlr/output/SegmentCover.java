package de.veltranomic.hlr.output;

import java.util.Arrays;

/**
 * The length a drawing has already stroked. Each new segment is cut where it lies on one drawn
 * before, so that no length is drawn twice: a pen plotter or laser cutter passes every place once.
 *
 * <p>Two segments lie on one another where the shorter lies within the tolerance of the longer
 * one's line and their stretches along that line overlap by more than the tolerance. Lines that
 * merely cross are left whole. The pieces that remain stay on the new segment's line; where a
 * piece ends at the end of a segment that covers the rest, it ends at that very point when the
 * point lies on the line (as it does where pieces of one edge meet), so the two still join
 * exactly. Pieces no longer than the tolerance are dropped. The drawn segments are found through
 * a uniform grid of cells, each listing the segments that pass near it.
 */
final class SegmentCover {
    /** Receives the pieces of a segment that nothing drawn covers. */
    interface Pieces {
        void add(float x1, float y1, float x2, float y2);
    }

    /** More cells cost memory without saving time. */
    private static final int MAX_CELLS = 1 << 22;
    /**
     * How far off the line, relative to the tolerance, a covering segment's end may be to end a
     * piece.
     */
    private static final double ON_LINE = 1e-2;

    private final double tol;
    private final double originX;
    private final double originY;
    private final double cell;
    private final int columns;
    private final int rows;
    /** The first entry of each cell, or -1; entries chain through {@link #nextEntry}. */
    private final int[] firstEntry;
    private int[] nextEntry = new int[1024];
    private int[] entrySegment = new int[1024];
    private int entries = 0;
    /** The drawn segments, x1 y1 x2 y2 each. */
    private float[] drawn = new float[1024];
    private int drawnCount = 0;
    /** The query that last met each drawn segment, so each is tested once per query. */
    private int[] metBy = new int[256];
    private int query = 0;

    private int[] cellBuffer = new int[64];
    // The covered stretches of the segment being added: parameters along it and the points where
    // they end.
    private double[] from = new double[16];
    private double[] to = new double[16];
    private float[] fromPoint = new float[32];
    private float[] toPoint = new float[32];
    private int[] order = new int[16];
    private int stretches;
    // The segment being added: its start, direction and length.
    private double startX;
    private double startY;
    private double dirX;
    private double dirY;
    private double addedLength;

    /**
     * @param bounds minX, minY, maxX, maxY of everything that will be added
     * @param tolerance how far apart two lines may be and still lie on one another
     * @param expected about how many segments will be added, to size the grid
     */
    SegmentCover(double[] bounds, double tolerance, int expected) {
        tol = tolerance;
        double w = bounds[2] - bounds[0] + 2 * tol, h = bounds[3] - bounds[1] + 2 * tol;
        double extent = Math.max(Math.max(w, h), Double.MIN_NORMAL);
        double size = Math.max(Math.sqrt(w * h / Math.max(1, expected)), extent / 2048);
        size = Math.max(size, 4 * tol);
        while ((Math.floor(w / size) + 1) * (Math.floor(h / size) + 1) > MAX_CELLS) size *= 2;
        cell = size;
        originX = bounds[0] - tol;
        originY = bounds[1] - tol;
        columns = (int) Math.floor(w / size) + 1;
        rows = (int) Math.floor(h / size) + 1;
        firstEntry = new int[columns * rows];
        Arrays.fill(firstEntry, -1);
    }

    /**
     * Hands the pieces of the segment that nothing drawn covers to {@code out} and counts them as
     * drawn.
     */
    void add(float x1, float y1, float x2, float y2, Pieces out) {
        stretches = 0;
        final double dx = (double) x2 - x1, dy = (double) y2 - y1,
                     length = Math.sqrt(dx * dx + dy * dy);
        startX = x1;
        startY = y1;
        dirX = length > 0 ? dx / length : 0;
        dirY = length > 0 ? dy / length : 0;
        addedLength = length;
        query++;
        final int cellCount = cellsAlong(x1, y1, x2, y2);
        for (int c = 0; c < cellCount; c++)
            for (int e = firstEntry[cellBuffer[c]]; e >= 0; e = nextEntry[e]) {
                final int s = entrySegment[e];
                if (metBy[s] == query) continue;
                metBy[s] = query;
                if (length <= tol) {
                    if (nearSegment(x1, y1, s) && nearSegment(x2, y2, s)) return;
                } else {
                    stretchOn(x1, y1, x2, y2, length, s);
                }
            }
        if (length <= tol) {
            keep(x1, y1, x2, y2, out);
            return;
        }
        if (stretches == 0) {
            keep(x1, y1, x2, y2, out);
            return;
        }
        for (int i = 0; i < stretches; i++) order[i] = i;
        sortByStart();
        double reached = 0;
        float px = x1, py = y1;
        for (int k = 0; k < stretches; k++) {
            final int i = order[k];
            if (from[i] - reached > tol) keep(px, py, fromPoint[2 * i], fromPoint[2 * i + 1], out);
            if (to[i] > reached) {
                reached = to[i];
                px = toPoint[2 * i];
                py = toPoint[2 * i + 1];
            }
        }
        if (length - reached > tol) keep(px, py, x2, y2, out);
    }

    private void keep(float x1, float y1, float x2, float y2, Pieces out) {
        out.add(x1, y1, x2, y2);
        enter(x1, y1, x2, y2);
    }

    /**
     * Notes the stretch of the new segment p q (length {@code length}) that drawn segment {@code s}
     * covers, if the two lie on one another.
     */
    private void stretchOn(float px, float py, float qx, float qy, double length, int s) {
        final float ax = drawn[4 * s], ay = drawn[4 * s + 1], bx = drawn[4 * s + 2],
                    by = drawn[4 * s + 3];
        final double ex = (double) bx - ax, ey = (double) by - ay,
                     drawnLength = Math.sqrt(ex * ex + ey * ey);
        if (length >= drawnLength) {
            // Along p q: where the drawn segment's ends fall.
            final double ux = (qx - (double) px) / length, uy = (qy - (double) py) / length;
            final double ta = ux * (ax - (double) px) + uy * (ay - (double) py);
            final double tb = ux * (bx - (double) px) + uy * (by - (double) py);
            if (Math.abs(ux * (ay - (double) py) - uy * (ax - (double) px)) > tol) return;
            if (Math.abs(ux * (by - (double) py) - uy * (bx - (double) px)) > tol) return;
            final boolean aFirst = ta <= tb;
            final double lo = aFirst ? ta : tb, hi = aFirst ? tb : ta;
            final double start = Math.max(lo, 0), end = Math.min(hi, length);
            if (end - start <= tol) return;
            note(start, end, lo > 0 ? (aFirst ? ax : bx) : px, lo > 0 ? (aFirst ? ay : by) : py,
                    hi < length ? (aFirst ? bx : ax) : qx, hi < length ? (aFirst ? by : ay) : qy);
        } else {
            // Along the drawn segment a b: where p and q fall.
            final double vx = (bx - (double) ax) / drawnLength,
                         vy = (by - (double) ay) / drawnLength;
            if (Math.abs(vx * (py - (double) ay) - vy * (px - (double) ax)) > tol) return;
            if (Math.abs(vx * (qy - (double) ay) - vy * (qx - (double) ax)) > tol) return;
            final double sp = vx * (px - (double) ax) + vy * (py - (double) ay);
            final double sq = vx * (qx - (double) ax) + vy * (qy - (double) ay);
            final double lo = Math.max(Math.min(sp, sq), 0),
                         hi = Math.min(Math.max(sp, sq), drawnLength);
            if (hi - lo <= tol) return;
            // Back to parameters along p q, which runs from sp to sq along a b.
            final double perUnit = length / (sq - sp);
            final double tLo = (lo - sp) * perUnit, tHi = (hi - sp) * perUnit;
            // The ends of the stretch: a or b where they lie inside p q, else p or q itself.
            final boolean forward = sq > sp;
            final boolean loInside = lo > Math.min(sp, sq), hiInside = hi < Math.max(sp, sq);
            final float loX = loInside ? ax : (forward ? px : qx),
                        loY = loInside ? ay : (forward ? py : qy);
            final float hiX = hiInside ? bx : (forward ? qx : px),
                        hiY = hiInside ? by : (forward ? qy : py);
            if (forward)
                note(Math.max(tLo, 0), Math.min(tHi, length), loX, loY, hiX, hiY);
            else
                note(Math.max(tHi, 0), Math.min(tLo, length), hiX, hiY, loX, loY);
        }
    }

    /**
     * Notes a covered stretch and the points that end it, moved onto the line unless they lie on
     * it.
     */
    private void note(double start, double end, float fromX, float fromY, float toX, float toY) {
        if (stretches == from.length) {
            from = Arrays.copyOf(from, 2 * stretches);
            to = Arrays.copyOf(to, 2 * stretches);
            fromPoint = Arrays.copyOf(fromPoint, 4 * stretches);
            toPoint = Arrays.copyOf(toPoint, 4 * stretches);
            order = new int[2 * stretches];
        }
        from[stretches] = start;
        to[stretches] = end;
        pointAt(start, fromX, fromY, fromPoint, 2 * stretches);
        pointAt(end, toX, toY, toPoint, 2 * stretches);
        stretches++;
    }

    /**
     * Enters the point (x, y) if it lies on the added segment's line, else the line's point at t.
     */
    private void pointAt(double t, float x, float y, float[] points, int at) {
        final double off = dirX * (y - startY) - dirY * (x - startX);
        if (Math.abs(off) <= ON_LINE * tol) {
            points[at] = x;
            points[at + 1] = y;
        } else {
            points[at] = (float) (startX + dirX * Math.min(t, addedLength));
            points[at + 1] = (float) (startY + dirY * Math.min(t, addedLength));
        }
    }

    /** Insertion sort: a segment rarely lies on more than a few others. */
    private void sortByStart() {
        for (int k = 1; k < stretches; k++) {
            final int i = order[k];
            int j = k - 1;
            while (j >= 0 && from[order[j]] > from[i]) {
                order[j + 1] = order[j];
                j--;
            }
            order[j + 1] = i;
        }
    }

    /** Whether the point lies within the tolerance of drawn segment {@code s}. */
    private boolean nearSegment(float x, float y, int s) {
        final double ax = drawn[4 * s], ay = drawn[4 * s + 1], bx = drawn[4 * s + 2],
                     by = drawn[4 * s + 3];
        final double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
        final double t =
                l2 == 0 ? 0 : Math.max(0, Math.min(1, ((x - ax) * dx + (y - ay) * dy) / l2));
        final double ox = x - (ax + t * dx), oy = y - (ay + t * dy);
        return ox * ox + oy * oy <= tol * tol;
    }

    private void enter(float x1, float y1, float x2, float y2) {
        if (4 * drawnCount == drawn.length) drawn = Arrays.copyOf(drawn, 2 * drawn.length);
        if (drawnCount == metBy.length) metBy = Arrays.copyOf(metBy, 2 * metBy.length);
        final int s = drawnCount++;
        drawn[4 * s] = x1;
        drawn[4 * s + 1] = y1;
        drawn[4 * s + 2] = x2;
        drawn[4 * s + 3] = y2;
        final int cellCount = cellsAlong(x1, y1, x2, y2);
        if (entries + cellCount > nextEntry.length) {
            final int capacity = Math.max(2 * nextEntry.length, entries + cellCount);
            nextEntry = Arrays.copyOf(nextEntry, capacity);
            entrySegment = Arrays.copyOf(entrySegment, capacity);
        }
        for (int c = 0; c < cellCount; c++) {
            final int e = entries++;
            entrySegment[e] = s;
            nextEntry[e] = firstEntry[cellBuffer[c]];
            firstEntry[cellBuffer[c]] = e;
        }
    }

    /**
     * Fills {@link #cellBuffer} with the cells within the tolerance of the segment; returns how
     * many.
     */
    private int cellsAlong(double x1, double y1, double x2, double y2) {
        int count = 0;
        final int r0 = row(Math.min(y1, y2) - tol), r1 = row(Math.max(y1, y2) + tol);
        final double dy = y2 - y1;
        for (int r = r0; r <= r1; r++) {
            // The part of the segment within this row's band, widened by the tolerance.
            double t0 = 0, t1 = 1;
            if (dy != 0) {
                final double bandLow = originY + r * cell - tol,
                             bandHigh = bandLow + cell + 2 * tol;
                final double a = (bandLow - y1) / dy, b = (bandHigh - y1) / dy;
                t0 = Math.max(0, Math.min(a, b));
                t1 = Math.min(1, Math.max(a, b));
                if (t0 > t1) continue;
            }
            final double xa = x1 + t0 * (x2 - x1), xb = x1 + t1 * (x2 - x1);
            final int c0 = column(Math.min(xa, xb) - tol), c1 = column(Math.max(xa, xb) + tol);
            if (count + c1 - c0 + 1 > cellBuffer.length)
                cellBuffer = Arrays.copyOf(
                        cellBuffer, Math.max(2 * cellBuffer.length, count + c1 - c0 + 1));
            for (int c = c0; c <= c1; c++) cellBuffer[count++] = r * columns + c;
        }
        return count;
    }

    private int row(double y) {
        return (int) Math.max(0, Math.min(rows - 1, Math.floor((y - originY) / cell)));
    }

    private int column(double x) {
        return (int) Math.max(0, Math.min(columns - 1, Math.floor((x - originX) / cell)));
    }
}
