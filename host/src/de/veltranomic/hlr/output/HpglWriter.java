package de.veltranomic.hlr.output;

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

    private final StringBuilder text = new StringBuilder(1 << 16);
    private final Sheet sheet;
    private long penX = 0;
    private long penY = 0;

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
        for (int c : TravelOrder.of(ends, count, penX, penY)) {
            final int chain = c >= 0 ? c : -c - 1;
            final int from = starts[chain], to = starts[chain + 1];
            long[] points = new long[2 * (to - from)];
            int n = 0;
            for (int k = 0; k < to - from; k++) {
                int p = path[c >= 0 ? from + k : to - 1 - k];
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
        }
    }

    private static double units(double millimetres) {
        return millimetres * UNITS_PER_MM;
    }
}
