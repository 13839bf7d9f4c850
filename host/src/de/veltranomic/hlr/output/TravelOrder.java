package de.veltranomic.hlr.output;

import java.util.Arrays;

/**
 * The order in which a pen draws its chains, so that the moves with the pen up stay short: from
 * where the pen is, the chain with the nearest end comes next, drawn from that end. The ends are
 * found through a uniform grid searched in rings around the pen.
 */
final class TravelOrder {
    private TravelOrder() {}

    /**
     * @param ends the first and last point of each chain, x1 y1 x2 y2 each
     * @param count how many chains there are
     * @return the chains in drawing order: {@code c} for chain c drawn forwards, {@code -c - 1}
     *     for chain c drawn from its last point
     */
    static int[] of(double[] ends, int count, double startX, double startY) {
        int[] order = new int[count];
        if (count == 0) return order;
        double minX = Double.MAX_VALUE, minY = Double.MAX_VALUE, maxX = -Double.MAX_VALUE,
               maxY = -Double.MAX_VALUE;
        for (int j = 0; j < 2 * count; j++) {
            minX = Math.min(minX, ends[2 * j]);
            maxX = Math.max(maxX, ends[2 * j]);
            minY = Math.min(minY, ends[2 * j + 1]);
            maxY = Math.max(maxY, ends[2 * j + 1]);
        }
        final int side = (int) Math.max(1, Math.min(1024, Math.sqrt(count)));
        final double cell = Math.max(Math.max(maxX - minX, maxY - minY) / side, Double.MIN_NORMAL);
        final int columns = (int) ((maxX - minX) / cell) + 1,
                  rows = (int) ((maxY - minY) / cell) + 1;
        // End j (chain j / 2, first point when j is even) in cells as lists: first[cell] ...
        // first[cell + 1].
        int[] first = new int[columns * rows + 1];
        int[] cellOf = new int[2 * count];
        for (int j = 0; j < 2 * count; j++) {
            int cx = (int) ((ends[2 * j] - minX) / cell),
                cy = (int) ((ends[2 * j + 1] - minY) / cell);
            cellOf[j] = Math.min(cy, rows - 1) * columns + Math.min(cx, columns - 1);
            first[cellOf[j] + 1]++;
        }
        for (int c = 0; c < columns * rows; c++) first[c + 1] += first[c];
        int[] endsIn = new int[2 * count], fill = Arrays.copyOf(first, columns * rows);
        for (int j = 0; j < 2 * count; j++) endsIn[fill[cellOf[j]]++] = j;

        boolean[] drawn = new boolean[count];
        double x = startX, y = startY;
        for (int k = 0; k < count; k++) {
            int best = -1;
            double bestDistance = Double.MAX_VALUE;
            int px = (int) Math.max(0, Math.min(columns - 1, Math.floor((x - minX) / cell)));
            int py = (int) Math.max(0, Math.min(rows - 1, Math.floor((y - minY) / cell)));
            // Rings of cells around the pen; a ring lies at least (r - 1) cells away.
            for (int r = 0; r <= Math.max(columns, rows); r++) {
                if (best >= 0 && (r - 1) * cell > Math.sqrt(bestDistance)) break;
                for (int cy = py - r; cy <= py + r; cy++) {
                    if (cy < 0 || cy >= rows) continue;
                    boolean edgeRow = cy == py - r || cy == py + r;
                    for (int cx = px - r; cx <= px + r; cx += edgeRow || r == 0 ? 1 : 2 * r) {
                        if (cx < 0 || cx >= columns) continue;
                        final int c = cy * columns + cx;
                        for (int e = first[c]; e < first[c + 1]; e++) {
                            final int j = endsIn[e];
                            if (drawn[j >> 1]) continue;
                            double dx = ends[2 * j] - x, dy = ends[2 * j + 1] - y,
                                   d = dx * dx + dy * dy;
                            if (d < bestDistance || d == bestDistance && j < best) {
                                bestDistance = d;
                                best = j;
                            }
                        }
                    }
                }
            }
            final int chain = best >> 1;
            drawn[chain] = true;
            final boolean forwards = (best & 1) == 0;
            order[k] = forwards ? chain : -chain - 1;
            // The pen ends at the chain's other end.
            final int other = best ^ 1;
            x = ends[2 * other];
            y = ends[2 * other + 1];
        }
        return order;
    }
}
