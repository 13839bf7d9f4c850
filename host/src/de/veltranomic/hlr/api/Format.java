package de.veltranomic.hlr.api;

import java.nio.file.Path;
import java.util.Locale;
import java.util.Optional;

/** The file formats a drawing is written in; they are those of the {@code hlr render} command. */
public enum Format {
    /** Scalable vector graphics: one group of paths per line kind, contours heaviest. */
    SVG,
    /** A picture, {@link Options#pngSize()} pixels on its longer side. */
    PNG,
    /** The drawing exchange format of CAD programs: one layer per line kind. */
    DXF,
    /**
     * Text: a few {@code #} comment lines, then every delivered line as {@code x1 y1 x2 y2 code
     * object}, where object counts the objects drawn (the scene's index unless an object without
     * usable faces was left out).
     */
    LINES;

    /**
     * The file name extension, without the dot.
     *
     * @return {@code svg}, {@code png}, {@code dxf} or {@code lines}
     */
    public String extension() {
        return name().toLowerCase(Locale.ROOT);
    }

    /**
     * The format a file name's extension names, in any case.
     *
     * @param file a file name or path
     * @return the format, or empty when the extension names none
     */
    public static Optional<Format> byFileName(Path file) {
        Path name = file.getFileName();
        if (name == null) return Optional.empty();
        String lower = name.toString().toLowerCase(Locale.ROOT);
        for (Format f : values())
            if (lower.endsWith("." + f.extension())) return Optional.of(f);
        return Optional.empty();
    }
}
