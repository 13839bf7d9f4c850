package de.veltranomic.hlr.output;

import de.veltranomic.hlr.util.Alongside;
import java.util.Arrays;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicIntegerArray;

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
 *
 * <p>Every segment to add is known from the start, and nearly all are drawn whole: each cell lists
 * the segments that will pass it side by side, in the order they are added, and a segment added
 * whole takes its place in the lists of its cells. Only the pieces of segments that were cut are
 * entered in cells one by one. A search meets the drawn segments of a cell latest first, whether
 * listed or entered, as if each had been entered when it was drawn.
 *
 * <p>Many segments can be checked in advance on other threads while this one adds them: one that
 * nothing before it lies on, taken as given, is drawn whole unless the piece of a cut segment lies
 * on it. Only the others are searched again in turn. The segments go in blocks; a block that no
 * other thread has checked when its turn comes is searched here in full.
 */
final class SegmentCover {
    /** Receives the pieces of segment {@code segment} that nothing drawn before it covers. */
    interface Pieces {
        void add(int segment, float x1, float y1, float x2, float y2);
    }

    /** More cells cost memory without saving time. */
    private static final int MAX_CELLS = 1 << 22;
    /**
     * How far off the line, relative to the tolerance, a covering segment's end may be to end a
     * piece.
     */
    private static final double ON_LINE = 1e-2;
    /**
     * Two segments lie on one another only where the shorter one's ends lie within the tolerance
     * of the longer one's line, so their directions differ by at most twice the tolerance over the
     * shorter length. A pair turned further apart than half as much again is passed over without
     * the full test; the margin dwarfs any rounding of the coordinates' differences.
     */
    private static final double TURNED_APART = 1.5 * 1.5 * 4;
    /** Segments a thread of the advance check takes at a time. */
    private static final int BLOCK = 1024;
    // What has become of a block of segments.
    private static final int UNCHECKED = 0, CHECKING = 1, CHECKED = 2, TAKEN = 3;

    private final double tol;
    private final double originX;
    private final double originY;
    private final double cell;
    private final int columns;
    private final int rows;
    /** The segments to add, in order, x1 y1 x2 y2 each. */
    private final float[] segments;
    private final int count;
    /**
     * The cells segment i passes: {@code cellsOf[cellsFrom[i]]} to {@code cellsOf[cellsFrom[i + 1]
     * - 1]}.
     */
    private final int[] cellsFrom;
    private int[] cellsOf;
    /**
     * The segments that pass cell c, in order, from {@code listed[listStart[c]]}; those added so
     * far end before {@code listEnd[c]}.
     */
    private final int[] listStart;
    private final int[] listEnd;
    private final int[] listed;
    /** How many threads check the segments in advance besides this one; 0 for none. */
    private final int helpers;
    /**
     * The query that last met each segment (its number), then each piece (count + its number), so
     * that each is tested once per query; -1 for a segment that was not drawn whole.
     */
    private int[] metBy;
    private int query = 0;
    // The pieces of cut segments, x1 y1 x2 y2 each, and the segment each belongs to.
    private float[] pieceEnds = new float[64];
    private int[] pieceOf = new int[16];
    private int pieces = 0;
    /**
     * The latest entry of each cell, or -1 (made with the first piece); entries chain through
     * {@link #nextEntry}.
     */
    private int[] firstEntry;
    private int[] nextEntry = new int[64];
    private int[] entryPiece = new int[64];
    private int entries = 0;

    /** The cells of the piece being entered. */
    private final Cells pieceCells = new Cells(64);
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
    /** The square of the added segment's length, as its length was taken from. */
    private double addedSquared;

    /**
     * @param bounds minX, minY, maxX, maxY of every segment
     * @param tolerance how far apart two lines may be and still lie on one another
     * @param segments the segments in the order they are added, x1 y1 x2 y2 each
     * @param count how many segments there are
     * @param helpers how many threads besides this one list the cells of the segments and check
     *     them in advance while this one adds them
     */
    SegmentCover(double[] bounds, double tolerance, float[] segments, int count, int helpers) {
        tol = tolerance;
        double w = bounds[2] - bounds[0] + 2 * tol, h = bounds[3] - bounds[1] + 2 * tol;
        double extent = Math.max(Math.max(w, h), Double.MIN_NORMAL);
        double size = Math.max(Math.sqrt(w * h / Math.max(1, count)), extent / 2048);
        size = Math.max(size, 4 * tol);
        while ((Math.floor(w / size) + 1) * (Math.floor(h / size) + 1) > MAX_CELLS) size *= 2;
        cell = size;
        originX = bounds[0] - tol;
        originY = bounds[1] - tol;
        columns = (int) Math.floor(w / size) + 1;
        rows = (int) Math.floor(h / size) + 1;
        this.segments = segments;
        this.count = count;
        metBy = new int[count + 16];

        cellsFrom = new int[count + 1];
        final int n = listCells(Math.max(1, Math.min(helpers + 1, count)));
        final int[] all = cellsOf;
        listStart = new int[columns * rows + 1];
        for (int k = 0; k < n; k++) listStart[all[k] + 1]++;
        for (int c = 0; c < columns * rows; c++) listStart[c + 1] += listStart[c];
        listEnd = Arrays.copyOf(listStart, columns * rows);
        listed = new int[n];
        for (int i = 0; i < count; i++)
            for (int k = cellsFrom[i]; k < cellsFrom[i + 1]; k++) listed[listEnd[all[k]]++] = i;
        System.arraycopy(listStart, 0, listEnd, 0, listEnd.length);
        this.helpers = helpers;
    }

    /** A search of its own on the lists of {@code shared}, for a thread of the advance check. */
    private SegmentCover(SegmentCover shared) {
        tol = shared.tol;
        originX = shared.originX;
        originY = shared.originY;
        cell = shared.cell;
        columns = shared.columns;
        rows = shared.rows;
        segments = shared.segments;
        count = shared.count;
        cellsFrom = shared.cellsFrom;
        cellsOf = shared.cellsOf;
        listStart = shared.listStart;
        listEnd = shared.listEnd;
        listed = shared.listed;
        helpers = 0;
    }

    /**
     * Fills {@link #cellsFrom} and {@link #cellsOf} with the cells of every segment, in contiguous
     * runs of segments on {@code parts} threads, this one among them; returns how many entries
     * there are.
     */
    private int listCells(int parts) {
        final Cells[] found = new Cells[parts];
        Alongside.run("hlr-cells", parts, part -> {
            final int first = (int) ((long) count * part / parts),
                      end = (int) ((long) count * (part + 1) / parts);
            // Most segments pass about five cells.
            final Cells cells = new Cells(64 + 5 * (end - first));
            for (int i = first; i < end; i++) {
                cellsAlong(segments[4 * i], segments[4 * i + 1], segments[4 * i + 2],
                        segments[4 * i + 3], cells);
                cellsFrom[i + 1] = cells.size;
            }
            found[part] = cells;
        });
        if (parts == 1) {
            cellsOf = found[0].cells;
            return found[0].size;
        }
        int n = 0;
        for (Cells cells : found) n += cells.size;
        cellsOf = new int[n];
        for (int part = 0, base = 0; part < parts; base += found[part++].size) {
            System.arraycopy(found[part].cells, 0, cellsOf, base, found[part].size);
            final int first = (int) ((long) count * part / parts),
                      end = (int) ((long) count * (part + 1) / parts);
            for (int i = first; i < end; i++) cellsFrom[i + 1] += base;
        }
        return n;
    }

    /** A growing list of cell numbers. */
    private static final class Cells {
        int[] cells;
        int size = 0;

        Cells(int capacity) {
            cells = new int[capacity];
        }

        void add(int from, int to, int base) {
            if (size + to - from + 1 > cells.length)
                cells = Arrays.copyOf(
                        cells, Math.max(cells.length + cells.length / 2, size + to - from + 1));
            for (int c = from; c <= to; c++) cells[size++] = base + c;
        }
    }

    /**
     * Hands the pieces of every segment, in order, that nothing drawn before covers to {@code
     * out}.
     */
    void addAll(Pieces out) {
        final int blocks = (count + BLOCK - 1) / BLOCK;
        if (helpers == 0) {
            addBlocks(out, null, null);
            return;
        }
        final boolean[] whole = new boolean[count];
        final AtomicIntegerArray state = new AtomicIntegerArray(blocks);
        final AtomicInteger next = new AtomicInteger();
        final AdvanceCheck[] checks = new AdvanceCheck[helpers];
        for (int t = 0; t < helpers; t++)
            checks[t] = new AdvanceCheck(new SegmentCover(this), whole, state, next);
        Alongside.run("hlr-cover", helpers + 1, part -> {
            if (part == 0)
                addBlocks(out, whole, state);
            else
                checks[part - 1].run();
        });
    }

    /**
     * Adds the segments block by block; with a {@code state}, the {@code whole} segments of a block
     * that a helper has checked are only searched for pieces that lie on them.
     */
    private void addBlocks(Pieces out, boolean[] whole, AtomicIntegerArray state) {
        for (int block = 0; block * BLOCK < count; block++) {
            final boolean checked = state != null && checked(state, block);
            for (int i = block * BLOCK; i < Math.min(count, (block + 1) * BLOCK); i++) {
                if (checked && whole[i] && !pieceLiesOn(i)) {
                    out.add(i, segments[4 * i], segments[4 * i + 1], segments[4 * i + 2],
                            segments[4 * i + 3]);
                } else {
                    add(i, out);
                }
                // A segment not drawn whole stays listed, and is passed over as metBy marks it.
                for (int k = cellsFrom[i]; k < cellsFrom[i + 1]; k++) listEnd[cellsOf[k]]++;
            }
        }
    }

    /**
     * Whether a helper has checked the block. One that none has begun is taken from them; one
     * still being checked is searched here without waiting, which costs no more than the wait.
     */
    private static boolean checked(AtomicIntegerArray state, int block) {
        return !state.compareAndSet(block, UNCHECKED, TAKEN) && state.get(block) == CHECKED;
    }

    /**
     * Whether a piece entered so far lies on segment i, which nothing before it, taken whole, lies
     * on: then, and only then, the pieces keep it from being drawn whole.
     */
    private boolean pieceLiesOn(int i) {
        if (firstEntry == null) return false;
        final float x1 = segments[4 * i], y1 = segments[4 * i + 1], x2 = segments[4 * i + 2],
                    y2 = segments[4 * i + 3];
        final double length = start(x1, y1, x2, y2);
        final int q = ++query;
        for (int k = cellsFrom[i]; k < cellsFrom[i + 1]; k++)
            for (int entry = firstEntry[cellsOf[k]]; entry >= 0; entry = nextEntry[entry]) {
                final int p = entryPiece[entry];
                if (metBy[count + p] == q) continue;
                metBy[count + p] = q;
                if (length <= tol) {
                    if (nearSegment(x1, y1, pieceEnds, 4 * p)
                            && nearSegment(x2, y2, pieceEnds, 4 * p))
                        return true;
                } else {
                    if (!turnedApart(pieceEnds, 4 * p))
                        stretchOn(x1, y1, x2, y2, length, pieceEnds, 4 * p);
                    if (stretches > 0) return true;
                }
            }
        return false;
    }

    /**
     * Checks blocks of segments, each with the search of its own cover, until none is left; a block
     * stays unchecked where the adding thread took it first. A segment a helper did not finish
     * stays false in {@code whole}.
     */
    private record AdvanceCheck(SegmentCover search, boolean[] whole, AtomicIntegerArray state,
            AtomicInteger next) implements Runnable {
        @Override
        public void run() {
            final int count = search.count;
            for (int block; (block = next.getAndIncrement()) * BLOCK < count;) {
                if (!state.compareAndSet(block, UNCHECKED, CHECKING)) continue;
                try {
                    for (int i = block * BLOCK; i < Math.min(count, (block + 1) * BLOCK); i++)
                        whole[i] = search.keepsWholeAlone(i);
                } finally {
                    state.set(block, CHECKED);
                }
            }
        }
    }

    /** Whether nothing before segment i, each taken as given, lies on it. */
    private boolean keepsWholeAlone(int i) {
        final float x1 = segments[4 * i], y1 = segments[4 * i + 1], x2 = segments[4 * i + 2],
                    y2 = segments[4 * i + 3];
        final double length = start(x1, y1, x2, y2);
        for (int k = cellsFrom[i]; k < cellsFrom[i + 1]; k++) {
            final int c = cellsOf[k], first = listStart[c];
            // The segments before i in the cell's list.
            for (int at = Arrays.binarySearch(listed, first, listStart[c + 1], i) - 1; at >= first;
                    at--) {
                final int e = 4 * listed[at];
                if (length <= tol) {
                    if (nearSegment(x1, y1, segments, e) && nearSegment(x2, y2, segments, e))
                        return false;
                } else {
                    if (!turnedApart(segments, e)) stretchOn(x1, y1, x2, y2, length, segments, e);
                    if (stretches > 0) return false;
                }
            }
        }
        return true;
    }

    /** Starts the search for the segment from (x1, y1) to (x2, y2); returns its length. */
    private double start(float x1, float y1, float x2, float y2) {
        stretches = 0;
        final double dx = (double) x2 - x1, dy = (double) y2 - y1, squared = dx * dx + dy * dy,
                     length = Math.sqrt(squared);
        startX = x1;
        startY = y1;
        dirX = length > 0 ? dx / length : 0;
        dirY = length > 0 ? dy / length : 0;
        addedLength = length;
        addedSquared = squared;
        return length;
    }

    private void add(int segment, Pieces out) {
        final float x1 = segments[4 * segment], y1 = segments[4 * segment + 1];
        final float x2 = segments[4 * segment + 2], y2 = segments[4 * segment + 3];
        final double length = start(x1, y1, x2, y2);
        final int q = ++query;
        final int[] met = metBy, list = listed, owner = pieceOf;
        for (int k = cellsFrom[segment]; k < cellsFrom[segment + 1]; k++) {
            final int c = cellsOf[k], first = listStart[c];
            int at = listEnd[c] - 1, entry = firstEntry == null ? -1 : firstEntry[c];
            while (true) {
                // The latest drawn of the cell: a segment drawn whole or an entered piece.
                while (at >= first && met[list[at]] < 0) at--;
                final int s;
                if (at >= first && (entry < 0 || list[at] > owner[entryPiece[entry]])) {
                    s = list[at--];
                } else if (entry >= 0) {
                    s = count + entryPiece[entry];
                    entry = nextEntry[entry];
                } else {
                    break;
                }
                if (met[s] == q) continue;
                met[s] = q;
                final float[] ends = s < count ? segments : pieceEnds;
                final int e = 4 * (s < count ? s : s - count);
                if (length <= tol) {
                    if (nearSegment(x1, y1, ends, e) && nearSegment(x2, y2, ends, e)) {
                        metBy[segment] = -1;
                        return;
                    }
                } else {
                    if (!turnedApart(ends, e)) stretchOn(x1, y1, x2, y2, length, ends, e);
                }
            }
        }
        if (length <= tol || stretches == 0) {
            out.add(segment, x1, y1, x2, y2);
            return;
        }
        metBy[segment] = -1;
        for (int i = 0; i < stretches; i++) order[i] = i;
        sortByStart();
        double reached = 0;
        float px = x1, py = y1;
        for (int k = 0; k < stretches; k++) {
            final int i = order[k];
            if (from[i] - reached > tol)
                keep(segment, px, py, fromPoint[2 * i], fromPoint[2 * i + 1], out);
            if (to[i] > reached) {
                reached = to[i];
                px = toPoint[2 * i];
                py = toPoint[2 * i + 1];
            }
        }
        if (length - reached > tol) keep(segment, px, py, x2, y2, out);
    }

    private void keep(int segment, float x1, float y1, float x2, float y2, Pieces out) {
        out.add(segment, x1, y1, x2, y2);
        enter(segment, x1, y1, x2, y2);
    }

    /**
     * Whether the drawn segment at {@code ends[e ...]} is turned too far from the added one to lie
     * on it, or the other way round: then {@link #stretchOn} would note nothing. The sine of the
     * angle between the two, times the drawn length, is held against the most it can be on either
     * way of that test; a comparison with not a number is false.
     */
    private boolean turnedApart(float[] ends, int e) {
        final double ex = (double) ends[e + 2] - ends[e], ey = (double) ends[e + 3] - ends[e + 1];
        final double across = dirX * ey - dirY * ex;
        return across * across * addedSquared
                > TURNED_APART * tol * tol * Math.max(addedSquared, ex * ex + ey * ey);
    }

    /**
     * Notes the stretch of the new segment p q (length {@code length}) that the drawn segment at
     * {@code ends[e ...]} covers, if the two lie on one another.
     */
    private void stretchOn(
            float px, float py, float qx, float qy, double length, float[] ends, int e) {
        final float ax = ends[e], ay = ends[e + 1], bx = ends[e + 2], by = ends[e + 3];
        final double ex = (double) bx - ax, ey = (double) by - ay,
                     drawnLength = Math.sqrt(ex * ex + ey * ey);
        if (length >= drawnLength) {
            // Along p q: where the drawn segment's ends fall. The direction is the added segment's.
            final double ux = dirX, uy = dirY;
            if (Math.abs(ux * (ay - (double) py) - uy * (ax - (double) px)) > tol) return;
            if (Math.abs(ux * (by - (double) py) - uy * (bx - (double) px)) > tol) return;
            final double ta = ux * (ax - (double) px) + uy * (ay - (double) py);
            final double tb = ux * (bx - (double) px) + uy * (by - (double) py);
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

    /** Whether the point lies within the tolerance of the drawn segment at {@code ends[e ...]}. */
    private boolean nearSegment(float x, float y, float[] ends, int e) {
        final double ax = ends[e], ay = ends[e + 1], bx = ends[e + 2], by = ends[e + 3];
        final double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
        final double t =
                l2 == 0 ? 0 : Math.max(0, Math.min(1, ((x - ax) * dx + (y - ay) * dy) / l2));
        final double ox = x - (ax + t * dx), oy = y - (ay + t * dy);
        return ox * ox + oy * oy <= tol * tol;
    }

    /** Enters a piece of {@code segment} in the cells it passes. */
    private void enter(int segment, float x1, float y1, float x2, float y2) {
        if (firstEntry == null) {
            firstEntry = new int[columns * rows];
            Arrays.fill(firstEntry, -1);
        }
        if (4 * pieces == pieceEnds.length)
            pieceEnds = Arrays.copyOf(pieceEnds, 2 * pieceEnds.length);
        if (pieces == pieceOf.length) pieceOf = Arrays.copyOf(pieceOf, 2 * pieceOf.length);
        if (count + pieces == metBy.length) metBy = Arrays.copyOf(metBy, count + 2 * pieces);
        final int p = pieces++;
        pieceEnds[4 * p] = x1;
        pieceEnds[4 * p + 1] = y1;
        pieceEnds[4 * p + 2] = x2;
        pieceEnds[4 * p + 3] = y2;
        pieceOf[p] = segment;
        pieceCells.size = 0;
        cellsAlong(x1, y1, x2, y2, pieceCells);
        final int cellCount = pieceCells.size;
        final int[] cellBuffer = pieceCells.cells;
        if (entries + cellCount > nextEntry.length) {
            final int capacity = Math.max(2 * nextEntry.length, entries + cellCount);
            nextEntry = Arrays.copyOf(nextEntry, capacity);
            entryPiece = Arrays.copyOf(entryPiece, capacity);
        }
        for (int c = 0; c < cellCount; c++) {
            final int e = entries++;
            entryPiece[e] = p;
            nextEntry[e] = firstEntry[cellBuffer[c]];
            firstEntry[cellBuffer[c]] = e;
        }
    }

    /** Adds the cells within the tolerance of the segment to {@code cells}. */
    private void cellsAlong(double x1, double y1, double x2, double y2, Cells cells) {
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
            cells.add(column(Math.min(xa, xb) - tol), column(Math.max(xa, xb) + tol), r * columns);
        }
    }

    private int row(double y) {
        return index((y - originY) / cell, rows);
    }

    private int column(double x) {
        return index((x - originX) / cell, columns);
    }

    /**
     * {@code v} rounded down and clamped to 0 ... {@code size - 1}, 0 for not a number: truncation
     * is rounding down where it counts, and the compiler of a short run would call out for {@code
     * floor}.
     */
    private static int index(double v, int size) {
        return v >= size - 1 ? size - 1 : v > 0 ? (int) v : 0;
    }
}
