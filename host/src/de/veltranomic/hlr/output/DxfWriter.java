package de.veltranomic.hlr.output;

import java.io.IOException;
import java.io.Writer;

/**
 * ASCII DXF (the plain R12 subset most CAD programs read): a layer table with one layer per line
 * kind and one LINE entity per segment. Hidden lines use the DASHED line type.
 */
final class DxfWriter {
    private DxfWriter() {}

    static void write(Drawing drawing, Writer w) throws IOException {
        pair(w, 0, "SECTION");
        pair(w, 2, "TABLES");
        lineTypes(w);
        pair(w, 0, "TABLE");
        pair(w, 2, "LAYER");
        pair(w, 70, Integer.toString(drawing.groups().size()));
        for (Drawing.Group g : drawing.groups()) {
            pair(w, 0, "LAYER");
            pair(w, 2, g.kind().layer());
            pair(w, 70, "0");
            pair(w, 62, Integer.toString(g.kind().dashed() ? 8 : 7));
            pair(w, 6, g.kind().dashed() ? "DASHED" : "CONTINUOUS");
        }
        pair(w, 0, "ENDTAB");
        pair(w, 0, "ENDSEC");
        pair(w, 0, "SECTION");
        pair(w, 2, "ENTITIES");
        for (Drawing.Group g : drawing.groups())
            for (Segment s : g.segments()) {
                pair(w, 0, "LINE");
                pair(w, 8, g.kind().layer());
                pair(w, 10, num(s.x1()));
                pair(w, 20, num(s.y1()));
                pair(w, 30, "0.0");
                pair(w, 11, num(s.x2()));
                pair(w, 21, num(s.y2()));
                pair(w, 31, "0.0");
            }
        pair(w, 0, "ENDSEC");
        pair(w, 0, "EOF");
    }

    private static void lineTypes(Writer w) throws IOException {
        pair(w, 0, "TABLE");
        pair(w, 2, "LTYPE");
        pair(w, 70, "2");
        pair(w, 0, "LTYPE");
        pair(w, 2, "CONTINUOUS");
        pair(w, 70, "0");
        pair(w, 3, "Solid line");
        pair(w, 72, "65");
        pair(w, 73, "0");
        pair(w, 40, "0.0");
        pair(w, 0, "LTYPE");
        pair(w, 2, "DASHED");
        pair(w, 70, "0");
        pair(w, 3, "Dashed __ __ __");
        pair(w, 72, "65");
        pair(w, 73, "2");
        pair(w, 40, "0.75");
        pair(w, 49, "0.5");
        pair(w, 49, "-0.25");
        pair(w, 0, "ENDTAB");
    }

    private static void pair(Writer w, int code, String value) throws IOException {
        // Group codes right-aligned in three columns.
        String c = Integer.toString(code);
        w.write("   ", 0, Math.max(0, 3 - c.length()));
        w.write(c);
        w.write('\n');
        w.write(value);
        w.write('\n');
    }

    private static String num(float v) {
        return Float.toString(v);
    }
}
