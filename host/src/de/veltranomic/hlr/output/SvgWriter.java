package de.veltranomic.hlr.output;

import de.veltranomic.hlr.util.Alongside;
import java.io.IOException;
import java.io.OutputStream;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.util.Locale;

/**
 * SVG of the sheet: width and height in millimetres (or pixels for a fitted picture) and a viewBox
 * in the same units, so that a user unit is a millimetre on paper. SVG has y down, so every y is
 * written as the sheet's height less the paper y. Every layer is an Inkscape layer; the groups in
 * it carry the stroke style of their kind.
 */
final class SvgWriter {
    /** Characters collected before they go to the file. */
    private static final int CHUNK = 1 << 16;
    /** Lines from which a group's text is formatted in parts on other cores as well. */
    private static final int FORMAT_IN_PARTS = 1 << 11;
    /** The machines have few real cores, whatever the JVM counts. */
    private static final int MAX_THREADS = 4;

    private SvgWriter() {}

    static void write(Drawing drawing, Sheet sheet, OutputStream out) throws IOException {
        StringBuilder text = new StringBuilder(CHUNK + 4096);
        String unit = sheet.millimetres() ? "mm" : "";
        String w = num(sheet.width()), h = num(sheet.height());
        text.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
        text.append("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\"")
                .append(" width=\"")
                .append(w)
                .append(unit)
                .append("\" height=\"")
                .append(h)
                .append(unit)
                .append("\" viewBox=\"0 0 ")
                .append(w)
                .append(' ')
                .append(h)
                .append("\">\n");
        text.append("<rect x=\"0\" y=\"0\" width=\"")
                .append(w)
                .append("\" height=\"")
                .append(h)
                .append("\" fill=\"white\"/>\n");
        int number = 0;
        for (Drawing.Layer layer : drawing.layers()) {
            number++;
            if (drawing.layering() == Drawing.Layering.KIND) {
                // A layer of one kind carries its style itself.
                Drawing.Group g = layer.groups().get(0);
                text.append("<g id=\"")
                        .append(g.kind().layer().toLowerCase(Locale.ROOT))
                        .append('"');
                layerAttributes(layer, text);
                style(g.kind(), sheet, text);
                text.append(">\n");
                polylines(g, sheet, text, out);
                text.append("</g>\n");
                continue;
            }
            String id = "layer-" + number;
            text.append("<g id=\"").append(id).append('"');
            layerAttributes(layer, text);
            text.append(">\n");
            for (Drawing.Group g : layer.groups()) {
                text.append("<g id=\"")
                        .append(id)
                        .append('-')
                        .append(g.kind().layer().toLowerCase(Locale.ROOT))
                        .append('"');
                style(g.kind(), sheet, text);
                text.append(">\n");
                polylines(g, sheet, text, out);
                text.append("</g>\n");
            }
            text.append("</g>\n");
        }
        text.append("</svg>\n");
        flush(text, out);
    }

    private static void layerAttributes(Drawing.Layer layer, StringBuilder text) {
        text.append(" inkscape:groupmode=\"layer\" inkscape:label=\"")
                .append(escaped(layer.name()))
                .append('"');
    }

    private static void style(LineKind k, Sheet sheet, StringBuilder text) {
        text.append(" fill=\"none\" stroke=\"")
                .append(k.hex())
                .append("\" stroke-width=\"")
                .append(num(sheet.stroke(k)))
                .append("\" stroke-linecap=\"round\" stroke-linejoin=\"round\"");
        if (k.dashed()) {
            double[] d = sheet.dashes(k);
            text.append(" stroke-dasharray=\"")
                    .append(num(d[0]))
                    .append(' ')
                    .append(num(d[1]))
                    .append('"');
        }
    }

    /** The group's lines, chained into polylines. */
    private static void polylines(
            Drawing.Group g, Sheet sheet, StringBuilder text, OutputStream out) throws IOException {
        Polylines.Chained lines = Polylines.chain(g.ends(), g.size());
        flush(text, out);
        final int threads = formatThreads(lines.lineCount());
        if (threads < 2) {
            polylines(lines, 0, lines.lineCount(), sheet, new AsciiText(CHUNK + 4096), out);
            return;
        }
        for (AsciiText part : inParts(lines, sheet, threads)) part.writeTo(out);
    }

    private static int formatThreads(int lines) {
        final int cores = Math.min(MAX_THREADS, Runtime.getRuntime().availableProcessors());
        return lines < FORMAT_IN_PARTS ? 1 : cores;
    }

    /**
     * The text of all lines, formatted in {@code parts} contiguous runs of lines on as many
     * threads, this one among them, in the order of the lines.
     */
    static AsciiText[] inParts(Polylines.Chained lines, Sheet sheet, int parts) {
        final AsciiText[] texts = new AsciiText[parts];
        final int n = lines.lineCount();
        Alongside.run("hlr-svg", parts, part -> texts[part] = part(lines, sheet, n, part, parts));
        return texts;
    }

    private static AsciiText part(
            Polylines.Chained lines, Sheet sheet, int n, int part, int parts) {
        final int from = (int) ((long) n * part / parts),
                  to = (int) ((long) n * (part + 1) / parts);
        // Room for two numbers of about 12 bytes and two separators a point, and the tags a line.
        final long points = lines.starts()[to] - lines.starts()[from];
        AsciiText text = new AsciiText((int) Math.min(1 << 30, 26 * points + 24L * (to - from)));
        try {
            polylines(lines, from, to, sheet, text, null);
        } catch (IOException e) {
            throw new UncheckedIOException(e); // cannot happen: nothing is written
        }
        return text;
    }

    /**
     * Lines {@code from} to {@code to} (exclusive) as polyline elements; with an {@code out},
     * written there whenever a chunk is full.
     */
    static void polylines(Polylines.Chained lines, int from, int to, Sheet sheet, AsciiText text,
            OutputStream out) throws IOException {
        float[] xy = lines.xy();
        int[] path = lines.path(), starts = lines.starts();
        // A point is formatted once, however many lines pass through it: its "x,y" is kept in
        // pointTexts, found by its start there shifted left by a byte and its length.
        AsciiText pointTexts = new AsciiText(1 << 12);
        long[] pointText = new long[xy.length / 2];
        for (int line = from; line < to; line++) {
            text.append("<polyline points=\"");
            for (int i = starts[line]; i < starts[line + 1]; i++) {
                if (i > starts[line]) text.append(' ');
                final int p = path[i];
                long known = pointText[p];
                if (known == 0) {
                    final int start = pointTexts.length();
                    pointTexts.number(sheet.x(xy[2 * p]));
                    pointTexts.append(',');
                    pointTexts.number(sheet.height() - sheet.y(xy[2 * p + 1]));
                    known = (long) start << 8 | (pointTexts.length() - start);
                    pointText[p] = known;
                }
                text.append(pointTexts, (int) (known >>> 8), (int) (known & 0xff));
            }
            text.append("\"/>\n");
            if (out != null && text.length() >= CHUNK) text.writeTo(out);
        }
        if (out != null) text.writeTo(out);
    }

    /** Text fit for an attribute value. */
    static String escaped(String s) {
        StringBuilder e = new StringBuilder(s.length());
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            switch (c) {
                case '&' -> e.append("&amp;");
                case '<' -> e.append("&lt;");
                case '>' -> e.append("&gt;");
                case '"' -> e.append("&quot;");
                default -> {
                    // XML 1.0 allows no other control characters.
                    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                        e.append('?');
                    else
                        e.append(c);
                }
            }
        }
        return e.toString();
    }

    /** Writes {@code text} in UTF-8 and empties it. */
    private static void flush(StringBuilder text, OutputStream out) throws IOException {
        out.write(text.toString().getBytes(StandardCharsets.UTF_8));
        text.setLength(0);
    }

    private static String num(double v) {
        return SvgNumber.of(v);
    }
}
