package de.veltranomic.hlr.output;

import java.io.IOException;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.util.Locale;

/**
 * SVG with a viewBox fitted to the lines. Drawing coordinates have y up, SVG has y down, so every
 * y is written negated. One group per line kind carries its stroke style.
 */
final class SvgWriter {
    private static final double PIXELS = 800;
    /** Characters collected before they go to the file. */
    private static final int CHUNK = 1 << 16;

    private SvgWriter() {}

    static void write(Drawing drawing, OutputStream out) throws IOException {
        Frame f = Frame.around(drawing);
        double scale = PIXELS / Math.max(f.width(), f.height());
        StringBuilder text = new StringBuilder(CHUNK + 4096);
        text.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
        text.append(String.format(Locale.ROOT, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\"",
                f.width() * scale, f.height() * scale));
        text.append(" viewBox=\"").append(num(f.minX())).append(' ').append(num(-f.maxY())).append(' ')
                .append(num(f.width())).append(' ').append(num(f.height())).append("\">\n");
        text.append("<rect x=\"").append(num(f.minX())).append("\" y=\"").append(num(-f.maxY()))
                .append("\" width=\"").append(num(f.width())).append("\" height=\"").append(num(f.height()))
                .append("\" fill=\"white\"/>\n");
        for (Drawing.Group g : drawing.groups()) group(g, f, text, out);
        text.append("</svg>\n");
        flush(text, out);
    }

    /** One group of polylines with the stroke style of its kind. */
    private static void group(Drawing.Group g, Frame f, StringBuilder text, OutputStream out) throws IOException {
        LineKind k = g.kind();
        double width = k.weight().factor * f.strokeUnit();
        text.append("<g id=\"").append(k.layer().toLowerCase(Locale.ROOT)).append("\" fill=\"none\" stroke=\"")
                .append(k.hex()).append("\" stroke-width=\"").append(num(width))
                .append("\" stroke-linecap=\"round\" stroke-linejoin=\"round\"");
        if (k.dashed())
            text.append(" stroke-dasharray=\"").append(num(6 * width)).append(' ').append(num(4 * width)).append('"');
        text.append(">\n");
        Polylines.Chained lines = Polylines.chain(g.ends(), g.size());
        float[] xy = lines.xy();
        int[] path = lines.path(), starts = lines.starts();
        // A point is formatted once, however many lines pass through it.
        String[] pointTexts = new String[xy.length];
        for (int line = 0; line < lines.lineCount(); line++) {
            text.append("<polyline points=\"");
            for (int i = starts[line]; i < starts[line + 1]; i++) {
                if (i > starts[line]) text.append(' ');
                final int p = path[i];
                if (pointTexts[2 * p] == null) {
                    pointTexts[2 * p] = num(xy[2 * p]);
                    pointTexts[2 * p + 1] = num(-xy[2 * p + 1]);
                }
                text.append(pointTexts[2 * p]).append(',').append(pointTexts[2 * p + 1]);
            }
            text.append("\"/>\n");
            if (text.length() >= CHUNK) flush(text, out);
        }
        text.append("</g>\n");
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
