package de.veltranomic.hlr.output;

import java.util.Locale;
import java.util.Optional;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * A sheet of paper in millimetres. The named sizes are given upright (portrait) and may be turned
 * to suit the drawing; a size given as {@code WxHmm} is taken as it is written.
 */
public record PageSize(String name, double width, double height, boolean named) {
    private static final Pattern CUSTOM =
            Pattern.compile("(\\d+(?:\\.\\d+)?)x(\\d+(?:\\.\\d+)?)mm");
    /** Larger sheets than A0 exist, but not on any printer or plotter. */
    private static final double LARGEST = 10_000;

    /** The named sizes, for messages. */
    public static final String NAMES = "a4, a3, a2, a1, a0, letter or WxHmm";

    /** The page of a command-line name; empty when it names none. */
    public static Optional<PageSize> parse(String text) {
        String t = text.strip().toLowerCase(Locale.ROOT);
        PageSize named = switch (t) {
            case "a4" -> new PageSize("A4", 210, 297, true);
            case "a3" -> new PageSize("A3", 297, 420, true);
            case "a2" -> new PageSize("A2", 420, 594, true);
            case "a1" -> new PageSize("A1", 594, 841, true);
            case "a0" -> new PageSize("A0", 841, 1189, true);
            case "letter" -> new PageSize("Letter", 215.9, 279.4, true);
            default -> null;
        };
        if (named != null) return Optional.of(named);
        Matcher m = CUSTOM.matcher(t);
        if (!m.matches()) return Optional.empty();
        double w = Double.parseDouble(m.group(1)), h = Double.parseDouble(m.group(2));
        if (!(w > 0 && h > 0 && w <= LARGEST && h <= LARGEST)) return Optional.empty();
        return Optional.of(new PageSize(t, w, h, false));
    }

    /** The same page turned so that it is landscape (wider than high) or not. */
    PageSize turned(boolean landscape) {
        return (width > height) == landscape || width == height
                ? this
                : new PageSize(name, height, width, named);
    }
}
