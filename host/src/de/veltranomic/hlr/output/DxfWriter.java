package de.veltranomic.hlr.output;

import de.veltranomic.hlr.util.Alongside;
import java.io.IOException;
import java.io.OutputStream;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Locale;
import java.util.Set;

/**
 * ASCII DXF of the plain R12 kind most CAD programs read: a header with the units and the
 * drawing's extents, a layer table with a colour of its own for each layer, and one POLYLINE per
 * chain of the drawing. Coordinates are the sheet's, in the model's units: at 1:1 they are the
 * model's lengths. Hidden lines use the DASHED line type, sized like the dashes of the other
 * formats.
 */
final class DxfWriter {
    /** Characters collected before they go to the file. */
    private static final int CHUNK = 1 << 16;
    /** AutoCAD colours: 7 is black on paper (white on screen), 8 grey. */
    private static final int HIDDEN_COLOUR = 8;
    /** Colours for layers without one of their own, told apart easily. */
    private static final int[] PALETTE = {1, 3, 5, 6, 4, 2, 30, 140, 200, 40, 90, 160, 210, 240, 20,
            110, 180, 230, 60, 130, 190, 220, 50, 100, 150};
    /** Colours close to the SVG colours of the projection plug-in's codes 0 to 15. */
    private static final int[] CODE_COLOURS = {
            7, 5, 1, 3, 6, 30, 4, 34, 221, 9, 50, 170, 82, 32, 14, 212};
    private static final int LONGEST_NAME = 31;
    /** Lines from which a group's text is formatted in parts on other cores as well. */
    private static final int FORMAT_IN_PARTS = 1 << 11;
    /** The machines have few real cores, whatever the JVM counts. */
    private static final int MAX_THREADS = 4;

    private final StringBuilder text = new StringBuilder(CHUNK + 1024);
    private final FloatTexts numbers = new FloatTexts();
    private final OutputStream out;
    private final Sheet sheet;
    /** Drawing units per sheet millimetre. */
    private final double perMm;

    private DxfWriter(OutputStream out, Sheet sheet, Units units) {
        this(out, sheet, sheet.millimetres() ? 1 / units.millimetres : 1);
    }

    /** A writer of the same sheet; with no {@code out}, it only collects its text. */
    private DxfWriter(OutputStream out, Sheet sheet, double perMm) {
        this.out = out;
        this.sheet = sheet;
        this.perMm = perMm;
    }

    static void write(Drawing drawing, Sheet sheet, Units units, OutputStream out)
            throws IOException {
        DxfWriter dxf = new DxfWriter(out, sheet, units);
        List<String> names = layerNames(drawing);
        dxf.header(drawing, units);
        dxf.tables(drawing, names);
        dxf.pair(0, "SECTION");
        dxf.pair(2, "ENTITIES");
        for (int i = 0; i < names.size(); i++)
            for (Drawing.Group g : drawing.layers().get(i).groups())
                dxf.polylines(g, names.get(i),
                        drawing.layering() == Drawing.Layering.OBJECT && g.kind().dashed());
        dxf.pair(0, "ENDSEC");
        dxf.pair(0, "EOF");
        dxf.flush();
    }

    private void header(Drawing drawing, Units units) {
        double[] b = drawing.bounds();
        pair(0, "SECTION");
        pair(2, "HEADER");
        pair(9, "$ACADVER");
        pair(1, "AC1009");
        pair(9, "$INSUNITS");
        pair(70, Integer.toString(units.dxfCode));
        point("$EXTMIN", x(b[0]), y(b[1]));
        point("$EXTMAX", x(b[2]), y(b[3]));
        point("$LIMMIN", 0, 0);
        point("$LIMMAX", sheet.width() * perMm, sheet.height() * perMm);
        pair(0, "ENDSEC");
    }

    private void point(String variable, double x, double y) {
        pair(9, variable);
        pair(10, number(x));
        pair(20, number(y));
        if (variable.startsWith("$EXT")) pair(30, "0.0");
    }

    private void tables(Drawing drawing, List<String> names) {
        pair(0, "SECTION");
        pair(2, "TABLES");
        lineTypes(drawing);
        pair(0, "TABLE");
        pair(2, "LAYER");
        pair(70, Integer.toString(names.size() + 1));
        layer("0", 7, "CONTINUOUS");
        Set<Integer> taken = new HashSet<>();
        int next = 0;
        for (int i = 0; i < names.size(); i++) {
            Drawing.Layer layer = drawing.layers().get(i);
            int colour = drawing.layering() == Drawing.Layering.KIND
                    ? kindColour(layer.groups().get(0).kind())
                    : -1;
            if (colour < 0 || taken.contains(colour)) {
                while (taken.contains(PALETTE[next % PALETTE.length])
                        && taken.size() < PALETTE.length)
                    next++;
                colour = PALETTE[next++ % PALETTE.length];
            }
            taken.add(colour);
            boolean dashed = drawing.layering() == Drawing.Layering.KIND
                    && layer.groups().get(0).kind().dashed();
            layer(names.get(i), colour, dashed ? "DASHED" : "CONTINUOUS");
        }
        pair(0, "ENDTAB");
        pair(0, "ENDSEC");
    }

    private void layer(String name, int colour, String lineType) {
        pair(0, "LAYER");
        pair(2, name);
        pair(70, "0");
        pair(62, Integer.toString(colour));
        pair(6, lineType);
    }

    /** The colour a kind's layer gets unless another layer has it already; -1 for none. */
    private static int kindColour(LineKind kind) {
        if (kind.dashed()) return HIDDEN_COLOUR;
        String layer = kind.layer();
        if (layer.startsWith("COLOUR_"))
            return CODE_COLOURS[Math.floorMod(Integer.parseInt(layer.substring(7)), 16)];
        return switch (layer) {
            case "CONTOUR" -> 7;
            case "MATERIAL", "EDGE" -> 5;
            case "INNER", "FLAT" -> 3;
            case "BOUNDARY" -> 6;
            case "SILHOUETTE" -> 4;
            case "CUT", "NEGATIVE" -> 1;
            default -> -1;
        };
    }

    /**
     * The layer names: the kinds' names, or the objects' names as R12 allows them (at most 31 of
     * the letters, digits, $, - and _), each once.
     */
    static List<String> layerNames(Drawing drawing) {
        Set<String> used = new HashSet<>(Set.of("0"));
        List<String> names = new ArrayList<>();
        int index = 0;
        for (Drawing.Layer layer : drawing.layers()) {
            index++;
            StringBuilder s = new StringBuilder();
            for (char c : layer.name().toUpperCase(Locale.ROOT).toCharArray()) {
                if (s.length() == LONGEST_NAME) break;
                s.append(c >= 'A' && c <= 'Z' || c >= '0' && c <= '9' || c == '$' || c == '-'
                                        || c == '_'
                                ? c
                                : '_');
            }
            String base = s.length() == 0 ? "OBJECT_" + index : s.toString(), name = base;
            for (int k = 2; used.contains(name); k++) {
                String suffix = "_" + k;
                name = base.substring(0, Math.min(base.length(), LONGEST_NAME - suffix.length()))
                        + suffix;
            }
            used.add(name);
            names.add(name);
        }
        return names;
    }

    /** Each chain of the group as a POLYLINE, closed where it returns to its start. */
    private void polylines(Drawing.Group g, String layer, boolean dashed) throws IOException {
        Polylines.Chained lines = Polylines.chain(g.ends(), g.size());
        final int parts = formatThreads(lines.lineCount());
        if (parts < 2) {
            polylines(lines, 0, lines.lineCount(), layer, dashed);
            return;
        }
        flush();
        for (String part : inParts(lines, sheet, perMm, layer, dashed, parts))
            out.write(part.getBytes(StandardCharsets.UTF_8));
    }

    private static int formatThreads(int lines) {
        final int cores = Math.min(MAX_THREADS, Runtime.getRuntime().availableProcessors());
        return lines < FORMAT_IN_PARTS ? 1 : cores;
    }

    /**
     * The text of all lines, formatted in {@code parts} contiguous runs of lines on as many
     * threads, this one among them, in the order of the lines.
     */
    static String[] inParts(Polylines.Chained lines, Sheet sheet, double perMm, String layer,
            boolean dashed, int parts) {
        final String[] texts = new String[parts];
        final int n = lines.lineCount();
        Alongside.run("hlr-dxf", parts, part -> {
            DxfWriter writer = new DxfWriter(null, sheet, perMm);
            try {
                writer.polylines(lines, (int) ((long) n * part / parts),
                        (int) ((long) n * (part + 1) / parts), layer, dashed);
            } catch (IOException e) {
                throw new UncheckedIOException(e); // cannot happen: nothing is written
            }
            texts[part] = writer.text.toString();
        });
        return texts;
    }

    /** Lines {@code from} to {@code to} (exclusive); written whenever a chunk is full. */
    private void polylines(Polylines.Chained lines, int from, int to, String layer, boolean dashed)
            throws IOException {
        final float[] xy = lines.xy();
        final int[] path = lines.path(), starts = lines.starts();
        for (int line = from; line < to; line++) {
            int first = starts[line], end = starts[line + 1];
            boolean closed = end - first > 3 && path[first] == path[end - 1];
            if (closed) end--;
            pair(0, "POLYLINE");
            pair(8, layer);
            if (dashed) pair(6, "DASHED");
            pair(66, "1");
            pair(10, "0.0");
            pair(20, "0.0");
            pair(30, "0.0");
            pair(70, closed ? "1" : "0");
            for (int i = first; i < end; i++) {
                pair(0, "VERTEX");
                pair(8, layer);
                pair(10, number(x(xy[2 * path[i]])));
                pair(20, number(y(xy[2 * path[i] + 1])));
                pair(30, "0.0");
            }
            pair(0, "SEQEND");
            pair(8, layer);
            if (out != null && text.length() >= CHUNK) flush();
        }
    }

    private void lineTypes(Drawing drawing) {
        double[] dashes = {1, 0.5};
        for (Drawing.Group g : drawing.groups())
            if (g.kind().dashed()) dashes = sheet.dashes(g.kind());
        double dash = dashes[0] * perMm, gap = dashes[1] * perMm;
        pair(0, "TABLE");
        pair(2, "LTYPE");
        pair(70, "2");
        pair(0, "LTYPE");
        pair(2, "CONTINUOUS");
        pair(70, "0");
        pair(3, "Solid line");
        pair(72, "65");
        pair(73, "0");
        pair(40, "0.0");
        pair(0, "LTYPE");
        pair(2, "DASHED");
        pair(70, "0");
        pair(3, "Dashed __ __ __");
        pair(72, "65");
        pair(73, "2");
        pair(40, number(dash + gap));
        pair(49, number(dash));
        pair(49, number(-gap));
        pair(0, "ENDTAB");
    }

    private double x(double x) {
        return sheet.x(x) * perMm;
    }

    private double y(double y) {
        return sheet.y(y) * perMm;
    }

    private String number(double v) {
        return numbers.of((float) v);
    }

    private void pair(int code, String value) {
        // Group codes right-aligned in three columns.
        if (code < 100) text.append(' ');
        if (code < 10) text.append(' ');
        text.append(code).append('\n').append(value).append('\n');
    }

    /** Writes the text so far in UTF-8 and empties it. */
    private void flush() throws IOException {
        out.write(text.toString().getBytes(StandardCharsets.UTF_8));
        text.setLength(0);
    }
}
