package de.veltranomic.hlr.output;

import java.io.IOException;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;

/**
 * ASCII DXF (the plain R12 subset most CAD programs read): a layer table with one layer per line
 * kind and one LINE entity per segment. Hidden lines use the DASHED line type.
 */
final class DxfWriter {
    /** Characters collected before they go to the file. */
    private static final int CHUNK = 1 << 16;

    private final StringBuilder text = new StringBuilder(CHUNK + 1024);
    private final FloatTexts numbers = new FloatTexts();
    private final OutputStream out;

    private DxfWriter(OutputStream out) {
        this.out = out;
    }

    static void write(Drawing drawing, OutputStream out) throws IOException {
        DxfWriter dxf = new DxfWriter(out);
        dxf.header(drawing);
        dxf.pair(0, "SECTION");
        dxf.pair(2, "ENTITIES");
        for (Drawing.Group g : drawing.groups()) dxf.lines(g);
        dxf.pair(0, "ENDSEC");
        dxf.pair(0, "EOF");
        dxf.flush();
    }

    private void header(Drawing drawing) {
        pair(0, "SECTION");
        pair(2, "TABLES");
        lineTypes();
        pair(0, "TABLE");
        pair(2, "LAYER");
        pair(70, Integer.toString(drawing.groups().size()));
        for (Drawing.Group g : drawing.groups()) {
            pair(0, "LAYER");
            pair(2, g.kind().layer());
            pair(70, "0");
            pair(62, Integer.toString(g.kind().dashed() ? 8 : 7));
            pair(6, g.kind().dashed() ? "DASHED" : "CONTINUOUS");
        }
        pair(0, "ENDTAB");
        pair(0, "ENDSEC");
    }

    private void lines(Drawing.Group g) throws IOException {
        final String layer = g.kind().layer();
        final float[] ends = g.ends();
        for (int i = 0; i < g.size(); i++) {
            pair(0, "LINE");
            pair(8, layer);
            pair(10, numbers.of(ends[4 * i]));
            pair(20, numbers.of(ends[4 * i + 1]));
            pair(30, "0.0");
            pair(11, numbers.of(ends[4 * i + 2]));
            pair(21, numbers.of(ends[4 * i + 3]));
            pair(31, "0.0");
            if (text.length() >= CHUNK) flush();
        }
    }

    private void lineTypes() {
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
        pair(40, "0.75");
        pair(49, "0.5");
        pair(49, "-0.25");
        pair(0, "ENDTAB");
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
