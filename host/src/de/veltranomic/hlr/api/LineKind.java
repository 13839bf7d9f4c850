package de.veltranomic.hlr.api;

/**
 * What a drawn line is. Each plug-in delivers its own kinds: occludix contour, material, inner
 * and cut lines; edgewalk contour, edge, flat and negative lines; flatproj projected edges.
 */
public enum LineKind {
    /** An outline: the edge of a solid against what lies behind it (occludix, edgewalk). */
    CONTOUR,
    /** An edge where two faces meet at more than the smoothing angle (occludix). */
    MATERIAL,
    /** An edge of the triangles into which occludix cut the visible faces; auxiliary. */
    INNER,
    /** The outline of one face (occludix's line code 5, which its runs do not deliver). */
    BOUNDARY,
    /** A silhouette line (occludix's line code 1, which its runs do not deliver). */
    SILHOUETTE,
    /** A curve along which solids pierce each other (occludix, with penetrations checked). */
    CUT,
    /** An edge between two faces that turn against each other (edgewalk). */
    EDGE,
    /** An edge between two faces in one plane, such as a quad's diagonal (edgewalk); auxiliary. */
    FLAT,
    /**
     * An edge along which edgewalk's count of hiding faces went below zero: a sign of a scene it
     * cannot draw right, such as solids that pierce each other.
     */
    NEGATIVE,
    /**
     * An edge projected without removing anything (flatproj); its line code is the object's
     * colour.
     */
    PROJECTED,
    /** An edge drawn dashed underneath the visible lines ({@link Options#hiddenLines()}). */
    HIDDEN,
    /** A line code that none of the other kinds stands for. */
    OTHER;

    /**
     * Whether written drawings leave lines of this kind out unless {@link Options#allLines()} is
     * set: the inner lines of occludix and the flat edges of edgewalk.
     *
     * @return whether the kind is auxiliary
     */
    public boolean isAuxiliary() {
        return this == INNER || this == FLAT;
    }

    /**
     * The kind of a line that {@code plugin} delivered with {@code code}, as the writers name its
     * layer.
     */
    static LineKind of(String plugin, int code) {
        String layer = de.veltranomic.hlr.output.LineKind.of(plugin, code).layer();
        if (layer.startsWith("COLOUR_")) return PROJECTED;
        if (layer.startsWith("CODE_")) return OTHER;
        return valueOf(layer);
    }
}
