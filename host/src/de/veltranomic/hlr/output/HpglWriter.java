package de.veltranomic.hlr.output;

import de.veltranomic.hlr.util.Alongside;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Locale;
import java.util.Set;

/**
 * HP-GL for pen plotters and cutters: plotter units of 0.025 mm from the sheet's lower left corner,
 * one pen per line kind, each kind's chains ordered so that the moves with the pen up stay short.
 * Hidden lines use the plotter's own dashes (line type 2).
 */
final class HpglWriter {
    /** Plotter units per millimetre. */
    static final int UNITS_PER_MM = 40;
    /** Points per PD command: short commands suit small plotter buffers. */
    private static final int POINTS_PER_COMMAND = 64;
    /** Pens of the usual kinds; other kinds get the lowest pens left over. */
    private static final List<List<String>> PENS = List.of(List.of("CONTOUR"),
            List.of("MATERIAL", "EDGE"), List.of("INNER", "FLAT"), List.of("BOUNDARY"),
            List.of("SILHOUETTE"), List.of("CUT"), List.of("NEGATIVE"), List.of("HIDDEN"));

    /** Chains from which a group's text is formatted in parts on other cores as well. */
    private static final int FORMAT_IN_PARTS = 1 << 11;
    /** The machines have few real cores, whatever the JVM counts. */
    private static final int MAX_THREADS = 4;

    private final StringBuilder text = new StringBuilder(1 << 16);
    private final Sheet sheet;
    private long penX = 0;
    private long penY = 0;
    /** Whether a chain was drawn, and the pen moved to its end. */
    private boolean moved = false;

    private HpglWriter(Sheet sheet) {
        this.sheet = sheet;
    }

    static void write(Drawing drawing, Sheet sheet, OutputStream out) throws IOException {
        HpglWriter w = new HpglWriter(sheet);
        long width = Math.round(sheet.width() * UNITS_PER_MM),
             height = Math.round(sheet.height() * UNITS_PER_MM);
        // P1 and P2 on the sheet's corners: line type patterns are a share of their distance.
        w.text.append("IN;\nIP0,0,").append(width).append(',').append(height).append(";\n");
        int[] pens = pens(drawing);
        for (int i = 0; i < drawing.groups().size(); i++) {
            Drawing.Group g = drawing.groups().get(i);
            w.text.append("SP").append(pens[i]).append(";\n");
            if (g.kind().dashed()) {
                double[] d = sheet.dashes(g.kind());
                double percent = 100 * (d[0] + d[1]) / Math.hypot(sheet.width(), sheet.height());
                w.text.append("LT2,")
                        .append(String.format(Locale.ROOT, "%.3f", percent))
                        .append(";\n");
            } else {
                w.text.append("LT;\n");
            }
            w.chains(g);
            out.write(w.text.toString().getBytes(StandardCharsets.US_ASCII));
            w.text.setLength(0);
        }
        w.text.append("PU;\nSP0;\n");
        out.write(w.text.toString().getBytes(StandardCharsets.US_ASCII));
    }

    /** The pen of each group. */
    static int[] pens(Drawing drawing) {
        List<Drawing.Group> groups = drawing.groups();
        int[] pens = new int[groups.size()];
        Set<Integer> taken = new HashSet<>();
        List<Integer> open = new ArrayList<>();
        for (int i = 0; i < groups.size(); i++) {
            for (int p = 0; p < PENS.size(); p++)
                if (PENS.get(p).contains(groups.get(i).kind().layer())) pens[i] = p + 1;
            if (pens[i] > 0)
                taken.add(pens[i]);
            else
                open.add(i);
        }
        int next = 1;
        for (int i : open) {
            while (taken.contains(next)) next++;
            pens[i] = next;
            taken.add(next);
        }
        return pens;
    }

    /** The group's chains in travel order, each a PU to its start and PD through its points. */
    private void chains(Drawing.Group g) {
        Polylines.Chained lines = Polylines.chain(g.ends(), g.size());
        final float[] xy = lines.xy();
        final int[] path = lines.path(), starts = lines.starts();
        final int count = lines.lineCount();
        double[] ends = new double[4 * count];
        for (int c = 0; c < count; c++) {
            int a = path[starts[c]], b = path[starts[c + 1] - 1];
            ends[4 * c] = units(sheet.x(xy[2 * a]));
            ends[4 * c + 1] = units(sheet.y(xy[2 * a + 1]));
            ends[4 * c + 2] = units(sheet.x(xy[2 * b]));
            ends[4 * c + 3] = units(sheet.y(xy[2 * b + 1]));
        }
        final int[] order = TravelOrder.of(ends, count, penX, penY);
        final int parts = order.length < FORMAT_IN_PARTS
                ? 1
                : Math.min(MAX_THREADS, Runtime.getRuntime().availableProcessors());
        if (parts < 2)
            chains(lines, order, 0, order.length);
        else
            append(inParts(lines, order, sheet, parts));
    }

    /**
     * A writer holding the text of the chains in {@code order}, formatted in {@code parts}
     * contiguous runs on as many threads, this one among them, and the pen where the last drawn
     * chain ended.
     */
    static HpglWriter inParts(Polylines.Chained lines, int[] order, Sheet sheet, int parts) {
        final HpglWriter[] writers = new HpglWriter[parts];
        final int n = order.length;
        Alongside.run("hlr-hpgl", parts, part -> {
            writers[part] = new HpglWriter(sheet);
            writers[part].chains(lines, order, (int) ((long) n * part / parts),
                    (int) ((long) n * (part + 1) / parts));
        });
        HpglWriter joined = new HpglWriter(sheet);
        for (HpglWriter w : writers) joined.append(w);
        return joined;
    }

    /** Takes on the text of a part and, if it drew a chain, the pen where it ended. */
    private void append(HpglWriter part) {
        text.append(part.text);
        if (!part.moved) return;
        penX = part.penX;
        penY = part.penY;
        moved = true;
    }

    /**
     * The chains {@code order[from]} to {@code order[to - 1]}, each a chain's number, or -1 less
     * it for one drawn from its end.
     */
    private void chains(Polylines.Chained lines, int[] order, int from, int to) {
        final float[] xy = lines.xy();
        final int[] path = lines.path(), starts = lines.starts();
        for (int at = from; at < to; at++) {
            final int c = order[at];
            final int chain = c >= 0 ? c : -c - 1;
            final int first = starts[chain], end = starts[chain + 1];
            long[] points = new long[2 * (end - first)];
            int n = 0;
            for (int k = 0; k < end - first; k++) {
                int p = path[c >= 0 ? first + k : end - 1 - k];
                long x = Math.round(units(sheet.x(xy[2 * p]))),
                     y = Math.round(units(sheet.y(xy[2 * p + 1])));
                // Points closer than a plotter unit are one point.
                if (n > 0 && points[2 * n - 2] == x && points[2 * n - 1] == y) continue;
                points[2 * n] = x;
                points[2 * n + 1] = y;
                n++;
            }
            if (n < 2) continue;
            text.append("PU").append(points[0]).append(',').append(points[1]).append(";\n");
            for (int k = 1; k < n; k += POINTS_PER_COMMAND) {
                text.append("PD");
                for (int q = k; q < Math.min(n, k + POINTS_PER_COMMAND); q++)
                    text.append(q == k ? "" : ",")
                            .append(points[2 * q])
                            .append(',')
                            .append(points[2 * q + 1]);
                text.append(";\n");
            }
            penX = points[2 * n - 2];
            penY = points[2 * n - 1];
            moved = true;
        }
    }

    /** The text so far, and where the pen ended if it drew. */
    @Override
    public String toString() {
        return text + (moved ? "pen at " + penX + "," + penY : "pen not moved");
    }

    private static double units(double millimetres) {
        return millimetres * UNITS_PER_MM;
    }
}
