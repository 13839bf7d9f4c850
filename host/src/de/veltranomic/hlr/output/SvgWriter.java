package de.veltranomic.hlr.output;

import java.io.IOException;
import java.io.Writer;
import java.util.Locale;

/**
 * SVG with a viewBox fitted to the lines. Drawing coordinates have y up, SVG has y down, so every
 * y is written negated. One group per line kind carries its stroke style.
 */
final class SvgWriter {
    private static final double PIXELS = 800;

    private SvgWriter() {}

    static void write(Drawing drawing, Writer out) throws IOException {
        Frame f = Frame.around(drawing);
        double scale = PIXELS / Math.max(f.width(), f.height());
        out.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
        out.write(String.format(Locale.ROOT,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" viewBox=\"%s %s %s %s\">\n",
                f.width() * scale, f.height() * scale, num(f.minX()), num(-f.maxY()), num(f.width()), num(f.height())));
        out.write("<rect x=\"" + num(f.minX()) + "\" y=\"" + num(-f.maxY()) + "\" width=\"" + num(f.width())
                + "\" height=\"" + num(f.height()) + "\" fill=\"white\"/>\n");
        for (Drawing.Group g : drawing.groups()) {
            LineKind k = g.kind();
            double width = k.weight().factor * f.strokeUnit();
            out.write("<g id=\"" + k.layer().toLowerCase(Locale.ROOT) + "\" fill=\"none\" stroke=\"" + k.hex()
                    + "\" stroke-width=\"" + num(width) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"");
            if (k.dashed()) out.write(" stroke-dasharray=\"" + num(6 * width) + " " + num(4 * width) + "\"");
            out.write(">\n");
            for (float[] line : Polylines.chain(g.segments())) {
                out.write("<polyline points=\"");
                for (int i = 0; i < line.length; i += 2) {
                    if (i > 0) out.write(' ');
                    out.write(num(line[i]) + "," + num(-line[i + 1]));
                }
                out.write("\"/>\n");
            }
            out.write("</g>\n");
        }
        out.write("</svg>\n");
    }

    private static String num(double v) {
        return SvgNumber.of(v);
    }
}
