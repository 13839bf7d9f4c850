package de.veltranomic.hlr.output;

/**
 * How the user asked for a drawing to be put on paper. NaN and null mean "not given".
 *
 * @param scale paper length per model length (1:50 is 0.02), or NaN to fit the drawing
 * @param units what one model unit measures
 * @param page the sheet, or null
 * @param orientation how a page is turned
 * @param margin millimetres kept free at each edge of a page, or NaN
 * @param stroke the width of the heaviest lines in millimetres, or NaN
 * @param size the longer side of a raster image or an unscaled SVG in pixels, or 0
 */
public record Layout(double scale, Units units, PageSize page, Orientation orientation,
        double margin, double stroke, int size) {
    /** How a page is turned. */
    public enum Orientation { AUTO, LANDSCAPE, PORTRAIT }

    /**
     * Today's picture: fitted, in pixels for SVG and PNG, at 1:1 for DXF, on A4 for PDF and HP-GL.
     */
    public static final Layout DEFAULT =
            new Layout(Double.NaN, Units.MM, null, Orientation.AUTO, Double.NaN, Double.NaN, 0);

    public boolean scaled() {
        return !Double.isNaN(scale);
    }
}
