package de.veltranomic.hlr.output;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.SplittableRandom;
import java.util.stream.Stream;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The cover that lists every segment in its cells before any is added, and checks on other threads
 * which segments nothing lies on while it adds them, cuts exactly as the plain cover that enters
 * each segment or piece in its cells when it is drawn: the same pieces, bit for bit, in the same
 * order.
 */
class SegmentCoverTest {
    /** The plain cover, as it was before the segments were listed in advance. */
    private static final class Plain {
        /** Receives the pieces of a segment that nothing drawn covers. */
        interface Pieces {
            void add(float x1, float y1, float x2, float y2);
        }

        /** More cells cost memory without saving time. */
        private static final int MAX_CELLS = 1 << 22;
        /**
         * How far off the line, relative to the tolerance, a covering segment's end may be to end
         * a piece.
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
        // The covered stretches of the segment being added: parameters along it and the points
        // where they end.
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
        Plain(double[] bounds, double tolerance, int expected) {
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
         * Hands the pieces of the segment that nothing drawn covers to {@code out} and counts them
         * as drawn.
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
                if (from[i] - reached > tol)
                    keep(px, py, fromPoint[2 * i], fromPoint[2 * i + 1], out);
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
         * Notes the stretch of the new segment p q (length {@code length}) that drawn segment
         * {@code s} covers, if the two lie on one another.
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
                        hi < length ? (aFirst ? bx : ax) : qx,
                        hi < length ? (aFirst ? by : ay) : qy);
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
         * Notes a covered stretch and the points that end it, moved onto the line unless they lie
         * on it.
         */
        private void note(
                double start, double end, float fromX, float fromY, float toX, float toY) {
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
         * Enters the point (x, y) if it lies on the added segment's line, else the line's point at
         * t.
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
         * Fills {@link #cellBuffer} with the cells within the tolerance of the segment; returns
         * how many.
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

    /**
     * What is kept of each segment, in order: its number and the exact bits of the piece's ends.
     */
    private static List<String> plain(float[] segments, double tolerance) {
        final int count = segments.length / 4;
        Plain cover = new Plain(bounds(segments), tolerance, count);
        List<String> kept = new ArrayList<>();
        for (int i = 0; i < count; i++) {
            final int segment = i;
            cover.add(segments[4 * i], segments[4 * i + 1], segments[4 * i + 2],
                    segments[4 * i + 3],
                    (x1, y1, x2, y2) -> kept.add(piece(segment, x1, y1, x2, y2)));
        }
        return kept;
    }

    private static List<String> listed(float[] segments, double tolerance, int helpers) {
        List<String> kept = new ArrayList<>();
        new SegmentCover(bounds(segments), tolerance, segments, segments.length / 4, helpers)
                .addAll((segment, x1, y1, x2, y2) -> kept.add(piece(segment, x1, y1, x2, y2)));
        return kept;
    }

    private static String piece(int segment, float x1, float y1, float x2, float y2) {
        return segment + ": " + x1 + " " + y1 + " " + x2 + " " + y2 + " ["
                + Integer.toHexString(Float.floatToRawIntBits(x1)) + " "
                + Integer.toHexString(Float.floatToRawIntBits(y1)) + " "
                + Integer.toHexString(Float.floatToRawIntBits(x2)) + " "
                + Integer.toHexString(Float.floatToRawIntBits(y2)) + "]";
    }

    /** minX, minY, maxX, maxY, as the drawing finds them. */
    private static double[] bounds(float[] s) {
        double[] b = {Double.MAX_VALUE, Double.MAX_VALUE, -Double.MAX_VALUE, -Double.MAX_VALUE};
        for (int k = 0; k < s.length; k += 2) {
            b[0] = Math.min(b[0], s[k]);
            b[1] = Math.min(b[1], s[k + 1]);
            b[2] = Math.max(b[2], s[k]);
            b[3] = Math.max(b[3], s[k + 1]);
        }
        return s.length == 0 ? new double[] {0, 0, 1, 1} : b;
    }

    private static float[] segments(double... xy) {
        float[] s = new float[xy.length];
        for (int k = 0; k < xy.length; k++) s[k] = (float) xy[k];
        return s;
    }

    static Stream<Arguments> cases() {
        return Stream.of(Arguments.of("nothing", segments(), 0.01, false),
                Arguments.of("a repeated segment", segments(0, 0, 2, 0, 0, 0, 2, 0), 0.01, true),
                Arguments.of("a reversed copy", segments(0, 0, 2, 0, 2, 0, 0, 0), 0.01, true),
                Arguments.of("partial overlaps along one line, either way round",
                        segments(0, 0, 2, 0, 1, 0, 3, 0, 4, 0, 2.5, 0, 0.5, 0, 3.5, 0), 0.01, true),
                Arguments.of("a long one over short ones, then over its own pieces",
                        segments(1, 0, 2, 0, 3, 0, 4, 0, 0, 0, 5, 0, 5, 0, 0, 0, -1, 0, 6, 0), 0.01,
                        true),
                // The last line lies on no whole line before it, only on the piece left of the
                // third.
                Arguments.of("a line that only the piece of a cut line lies on",
                        segments(-0.5, 0, 2, 0, 2.3, 0, 10.5, 0, 0, 0, 10, 0, 2, 0, 4, 0.05), 0.01,
                        true),
                Arguments.of("touching end to end and crossing",
                        segments(0, 0, 2, 0, 2, 0, 4, 0, 0, -1, 4, 1, 2, -2, 2, 2), 0.01, false),
                Arguments.of("stretches from the same point on either side of the line",
                        segments(3, 5e-5, 5, 5e-5, 3, -5e-5, 4, -5e-5, 0, 0, 10, 0, 4, 5e-5, 3,
                                -5e-5),
                        0.01, true),
                // The last line's first piece ends where the segment met first starts: the whole
                // one drawn last, just off the line, or the piece of one drawn before, farther off.
                Arguments.of(
                        "a listed segment and a piece starting at the same point, met latest first",
                        segments(4.5, -0.00995, 8, -0.00995, 3, -0.00995, 9, -0.00995, 3, 9e-5, 5,
                                9e-5, 0, 0, 10, 0),
                        0.01, true),
                Arguments.of(
                        "ends just off the line, within and beyond the part that joins exactly",
                        segments(0, 0, 4, 0, 1, 9e-5, 6, 9e-5, 2, 1.1e-4, 7, 1.1e-4, -1, 0.009, 8,
                                -0.009),
                        0.01, true),
                Arguments.of("segments no longer than the tolerance, on others and alone",
                        segments(0, 0, 4, 0, 1, 0.004, 1.005, -0.004, 9, 9, 9.004, 9.004, 9, 9,
                                9.004, 9.004, 2, 0, 2, 0),
                        0.01, true),
                Arguments.of("a tilted copy and a slightly longer one",
                        segments(0, 0, 40, 0, 0, 0.008, 40, -0.008, -0.005, 0, 40.005, 0), 0.01,
                        true),
                Arguments.of("a far model with coarse floats",
                        segments(1e6, 1e6, 1e6 + 3, 1e6, 1e6 + 1, 1e6, 1e6 + 5, 1e6, 1e6 + 2,
                                1e6 - 1, 1e6 + 2, 1e6 + 1),
                        1e-3, true),
                Arguments.of("lattice lines lying on one another",
                        lattice(new SplittableRandom(1), 3000, 12), 0.01, true),
                Arguments.of("lattice lines, coarse cells",
                        lattice(new SplittableRandom(2), 400, 3), 0.05, true),
                Arguments.of("the edges of a mesh, each twice in either direction",
                        mesh(new SplittableRandom(3), 30), 1e-3, true),
                Arguments.of("lines with ends jittered within the tolerance",
                        jittered(new SplittableRandom(4), 2000), 0.01, true),
                Arguments.of("random lines of every length",
                        scattered(new SplittableRandom(5), 3000), 0.002, true),
                // Around the angle beyond which two segments are passed over without the full
                // test: turned by up to twice the tolerance over the shorter one they still lie
                // on one another.
                Arguments.of("pairs turned by about the tolerance over the shorter length",
                        turned(new SplittableRandom(8), 3000, 0.01), 0.01, true),
                // Dozens of blocks of segments, so that the adding thread meets blocks checked,
                // being checked and not begun, with pieces of cut lines all over the drawing.
                Arguments.of("lattice lines in many blocks",
                        lattice(new SplittableRandom(6), 40000, 150), 0.01, true),
                Arguments.of("jittered lines in many blocks",
                        jittered(new SplittableRandom(7), 30000), 0.01, true));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("cases")
    void cutsAsThePlainCover(String name, float[] segments, double tolerance, boolean cuts) {
        List<String> expected = plain(segments, tolerance);
        // Without the advance check; with it on one other thread; on three.
        for (int helpers : new int[] {0, 1, 3})
            assertEquals(expected, listed(segments, tolerance, helpers), helpers + " helpers");
        List<String> whole = new ArrayList<>();
        for (int i = 0; i < segments.length / 4; i++)
            whole.add(piece(i, segments[4 * i], segments[4 * i + 1], segments[4 * i + 2],
                    segments[4 * i + 3]));
        assertEquals(cuts, !expected.equals(whole), "whether the case cuts or drops any segment");
    }

    /** Horizontal, vertical and diagonal lines between the points of a small lattice. */
    private static float[] lattice(SplittableRandom r, int count, int side) {
        float[] s = new float[4 * count];
        for (int i = 0; i < count; i++) {
            int x = r.nextInt(side), y = r.nextInt(side), n = 1 + r.nextInt(side);
            int dx = r.nextInt(3) - 1, dy = r.nextInt(3) - 1;
            if (dx == 0 && dy == 0) dx = 1;
            boolean back = r.nextBoolean();
            float[] l = {x, y, x + n * dx, y + n * dy};
            s[4 * i] = l[back ? 2 : 0];
            s[4 * i + 1] = l[back ? 3 : 1];
            s[4 * i + 2] = l[back ? 0 : 2];
            s[4 * i + 3] = l[back ? 1 : 3];
        }
        return s;
    }

    /**
     * The edges of a jittered triangle grid, in triangle order, so that each inner edge comes
     * twice.
     */
    private static float[] mesh(SplittableRandom r, int side) {
        float[] p = new float[2 * (side + 1) * (side + 1)];
        for (int k = 0; k < p.length; k++)
            p[k] = (float) ((k % 2 == 0 ? (k / 2) % (side + 1) : (k / 2) / (side + 1))
                    + 0.3 * r.nextDouble());
        List<Float> s = new ArrayList<>();
        for (int y = 0; y < side; y++)
            for (int x = 0; x < side; x++) {
                int a = y * (side + 1) + x, b = a + 1, c = a + side + 1, d = c + 1;
                for (int[] t : new int[][] {{a, b, d}, {a, d, c}})
                    for (int e = 0; e < 3; e++) {
                        int u = t[e], v = t[(e + 1) % 3];
                        s.addAll(List.of(p[2 * u], p[2 * u + 1], p[2 * v], p[2 * v + 1]));
                    }
            }
        float[] out = new float[s.size()];
        for (int k = 0; k < out.length; k++) out[k] = s.get(k);
        return out;
    }

    /** Lines along a few directions whose ends are moved by up to the tolerance. */
    private static float[] jittered(SplittableRandom r, int count) {
        float[] s = new float[4 * count];
        for (int i = 0; i < count; i++) {
            double angle = r.nextInt(6) * Math.PI / 6, offset = r.nextInt(20) * 0.5;
            double t0 = 10 * r.nextDouble(),
                   t1 = t0 + (r.nextBoolean() ? 1 : -1) * (0.005 + 3 * r.nextDouble());
            double cx = -Math.sin(angle) * offset, cy = Math.cos(angle) * offset;
            s[4 * i] = (float) (cx + Math.cos(angle) * t0 + 0.01 * (r.nextDouble() - 0.5));
            s[4 * i + 1] = (float) (cy + Math.sin(angle) * t0 + 0.01 * (r.nextDouble() - 0.5));
            s[4 * i + 2] = (float) (cx + Math.cos(angle) * t1 + 0.01 * (r.nextDouble() - 0.5));
            s[4 * i + 3] = (float) (cy + Math.sin(angle) * t1 + 0.01 * (r.nextDouble() - 0.5));
        }
        return s;
    }

    /**
     * Pairs of segments, the second turned about a point of the first by 0 to 3.5 times the
     * tolerance over the shorter length, which is the first or the second, either way round.
     */
    private static float[] turned(SplittableRandom r, int pairs, double tolerance) {
        float[] s = new float[8 * pairs];
        for (int i = 0; i < pairs; i++) {
            double x = 10 * r.nextDouble(), y = 10 * r.nextDouble();
            double angle = 2 * Math.PI * r.nextDouble();
            double first = 0.05 + 2 * r.nextDouble(), second = 0.05 + 2 * r.nextDouble();
            double sine = Math.min(1, 3.5 * r.nextDouble() * tolerance / Math.min(first, second));
            double turn = (r.nextBoolean() ? 1 : -1) * Math.asin(sine);
            // The pivot: the middle of the shorter one, on the first one's line.
            double along = first < second ? 0 : (r.nextDouble() - 0.5) * (first - second);
            double px = x + along * Math.cos(angle), py = y + along * Math.sin(angle);
            int k = 8 * i;
            s[k] = (float) (x - first / 2 * Math.cos(angle));
            s[k + 1] = (float) (y - first / 2 * Math.sin(angle));
            s[k + 2] = (float) (x + first / 2 * Math.cos(angle));
            s[k + 3] = (float) (y + first / 2 * Math.sin(angle));
            boolean back = r.nextBoolean();
            double ux = Math.cos(angle + turn) * (back ? -1 : 1),
                   uy = Math.sin(angle + turn) * (back ? -1 : 1);
            s[k + 4] = (float) (px - second / 2 * ux);
            s[k + 5] = (float) (py - second / 2 * uy);
            s[k + 6] = (float) (px + second / 2 * ux);
            s[k + 7] = (float) (py + second / 2 * uy);
        }
        return s;
    }

    /** Lines anywhere, from shorter than the tolerance to across the whole drawing. */
    private static float[] scattered(SplittableRandom r, int count) {
        float[] s = new float[4 * count];
        for (int i = 0; i < count; i++) {
            double x = 10 * r.nextDouble(), y = 10 * r.nextDouble(),
                   length = Math.pow(10, -3.5 + 4.5 * r.nextDouble());
            double angle = 2 * Math.PI * r.nextDouble();
            s[4 * i] = (float) x;
            s[4 * i + 1] = (float) y;
            s[4 * i + 2] = (float) (x + length * Math.cos(angle));
            s[4 * i + 3] = (float) (y + length * Math.sin(angle));
        }
        return s;
    }
}
