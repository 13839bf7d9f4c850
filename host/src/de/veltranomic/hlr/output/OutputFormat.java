package de.veltranomic.hlr.output;

import de.veltranomic.hlr.plugin.RunResult;
import java.io.BufferedOutputStream;
import java.io.BufferedWriter;
import java.io.IOException;
import java.io.OutputStream;
import java.io.OutputStreamWriter;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Locale;
import java.util.Optional;

/** The output formats, chosen by the file extension. */
public enum OutputFormat {
    SVG, PNG, DXF, LINES;

    public static Optional<OutputFormat> byFileName(String file) {
        String name = Path.of(file).getFileName().toString().toLowerCase(Locale.ROOT);
        for (OutputFormat f : values())
            if (name.endsWith("." + f.name().toLowerCase(Locale.ROOT))) return Optional.of(f);
        return Optional.empty();
    }

    /** Writes the result (and the hidden lines, if any) in this format. */
    public void write(Path file, RunResult visible, RunResult hidden, boolean allLines, int pngSize)
            throws IOException {
        try (OutputStream stream = new BufferedOutputStream(Files.newOutputStream(file))) {
            write(stream, visible, hidden, allLines, pngSize);
        }
    }

    /** Writes the result (and the hidden lines, if any) in this format; the stream stays open. */
    public void write(OutputStream stream, RunResult visible, RunResult hidden, boolean allLines, int pngSize)
            throws IOException {
        switch (this) {
            case PNG -> PngWriter.write(Drawing.of(visible, hidden, allLines), pngSize, stream);
            case SVG -> SvgWriter.write(Drawing.of(visible, hidden, allLines), stream);
            case DXF -> DxfWriter.write(Drawing.of(visible, hidden, allLines), stream);
            default -> {
                Writer out = new BufferedWriter(new OutputStreamWriter(stream, StandardCharsets.UTF_8));
                LinesWriter.write(visible, out);
                out.flush();
            }
        }
    }
}
