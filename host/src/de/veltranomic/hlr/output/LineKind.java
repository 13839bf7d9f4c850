package de.veltranomic.hlr.output;

/** How a line of one plug-in and line code is drawn: its weight, colour and layer name. */
public record LineKind(String layer, Weight weight, int rgb, boolean dashed) {
    /** Stroke weights of a technical drawing. */
    public enum Weight {
        HEAVY(2.0),
        MEDIUM(1.3),
        LIGHT(0.7);

        /** Relative stroke width; light lines are about a third of heavy ones. */
        public final double factor;

        Weight(double factor) {
            this.factor = factor;
        }
    }

    private static final int BLACK = 0x000000;
    private static final int GREY = 0x8c8c8c;
    public static final LineKind HIDDEN = new LineKind("HIDDEN", Weight.LIGHT, GREY, true);

    // One colour per projection code (the codes are object colours 1 ... 15).
    private static final int[] PALETTE = {0x000000, 0x1f77b4, 0xd62728, 0x2ca02c, 0x9467bd,
            0xff7f0e, 0x17becf, 0x8c564b, 0xe377c2, 0x7f7f7f, 0xbcbd22, 0x393b79, 0x637939,
            0x8c6d31, 0x843c39, 0x7b4173};

    /** The kind of a line delivered by {@code plugin} (command-line name) with {@code code}. */
    public static LineKind of(String plugin, int code) {
        return switch (plugin) {
            case "occludix" ->
                switch (code) {
                    case 2 -> solid("CONTOUR", Weight.HEAVY);
                    case 4 -> solid("MATERIAL", Weight.MEDIUM);
                    case 8 -> solid("INNER", Weight.LIGHT);
                    case 5 -> solid("BOUNDARY", Weight.LIGHT);
                    case 1 -> solid("SILHOUETTE", Weight.LIGHT);
                    case 7 -> solid("CUT", Weight.LIGHT);
                    default -> other(code);
                };
            case "edgewalk" ->
                switch (code) {
                    case 2 -> solid("CONTOUR", Weight.HEAVY);
                    case 4 -> solid("EDGE", Weight.MEDIUM);
                    case 8 -> solid("FLAT", Weight.LIGHT);
                    case 10 -> solid("NEGATIVE", Weight.LIGHT);
                    default -> other(code);
                };
            default ->
                new LineKind(
                        "COLOUR_" + code, Weight.LIGHT, PALETTE[Math.floorMod(code, 16)], false);
        };
    }

    /**
     * Whether drawings leave the line out unless all lines are asked for: the triangulation lines
     * of the advanced plug-in and the flat edges of the classic one (both code 8).
     */
    public static boolean isAuxiliary(String plugin, int code) {
        return code == 8 && (plugin.equals("occludix") || plugin.equals("edgewalk"));
    }

    /** The colour as an SVG hex triple. */
    public String hex() {
        return hex(rgb);
    }

    /** {@code #%06x} of {@code rgb}, without the formatter's slow first use in a fresh JVM. */
    static String hex(int rgb) {
        String digits = Integer.toHexString(rgb);
        return "#"
                + "000000".substring(Math.min(6, digits.length())) + digits;
    }

    private static LineKind solid(String layer, Weight weight) {
        return new LineKind(layer, weight, BLACK, false);
    }

    private static LineKind other(int code) {
        return solid("CODE_" + code, Weight.LIGHT);
    }
}
