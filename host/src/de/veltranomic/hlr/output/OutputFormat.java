package de.veltranomic.hlr.output;

import java.io.IOException;
import java.io.OutputStream;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.Optional;

/** The output formats, chosen by the file extension. */
public enum OutputFormat {
    SVG("svg"),
    PNG("png"),
    DXF("dxf"),
    PDF("pdf"),
    HPGL("hpgl", "plt"),
    LINES("lines");

    private final List<String> extensions;

    OutputFormat(String... extensions) {
        this.extensions = List.of(extensions);
    }

    public static Optional<OutputFormat> byFileName(String file) {
        String name = Path.of(file).getFileName().toString().toLowerCase(Locale.ROOT);
        for (OutputFormat f : values())
            for (String e : f.extensions)
                if (name.endsWith("." + e)) return Optional.of(f);
        return Optional.empty();
    }

    /** The extensions of every format, for messages: ".svg, .png, ... or .lines". */
    public static String allExtensions() {
        StringBuilder s = new StringBuilder();
        List<String> all = new ArrayList<>();
        for (OutputFormat f : values())
            for (String e : f.extensions) all.add("." + e);
        for (int i = 0; i < all.size(); i++)
            s.append(i == 0 ? "" : i == all.size() - 1 ? " or " : ", ").append(all.get(i));
        return s.toString();
    }

    /** The format's usual extension, with its dot. */
    public String extension() {
        return "." + extensions.get(0);
    }

    /** Whether the format draws (else it holds the raw lines of the run). */
    public boolean draws() {
        return this != LINES;
    }

    /** Writes the drawing on its sheet in this format; the stream stays open. */
    public void write(OutputStream stream, Drawing drawing, Sheet sheet, Layout layout)
            throws IOException {
        switch (this) {
            case PNG ->
                PngWriter.write(drawing, sheet,
                        sheet.millimetres() ? Sheet.pixels(layout, this)
                                        / Math.max(sheet.width(), sheet.height())
                                            : 1,
                        stream);
            case SVG -> SvgWriter.write(drawing, sheet, stream);
            case DXF -> DxfWriter.write(drawing, sheet, layout.units(), stream);
            case PDF -> PdfWriter.write(drawing, sheet, stream);
            case HPGL -> HpglWriter.write(drawing, sheet, stream);
            case LINES ->
                throw new IllegalStateException(".lines files hold a run's lines, not a drawing");
        }
    }
}
