package de.veltranomic.hlr.output;

/**
 * Where a drawing goes on its sheet, in the sheet's units (millimetres, or pixels for a picture
 * fitted to a size): paper x = scale · x + offsetX, paper y = scale · y + offsetY, with y up
 * from the sheet's lower left corner. The same for every plug-in, as drawings come in the plain
 * projection's frame.
 *
 * @param width the sheet's width
 * @param height the sheet's height
 * @param millimetres whether the units are millimetres (else pixels)
 * @param heavyStroke the width of heavy lines; the others are thinner by their weight
 */
public record Sheet(double width, double height, boolean millimetres, double scale, double offsetX,
        double offsetY, double heavyStroke) {
    /** The margin of a fitted picture, relative to the drawing's larger side. */
    private static final double PICTURE_MARGIN = 0.04;
    private static final int SVG_PIXELS = 800;
    private static final int PNG_PIXELS = 1024;
    private static final double PAGE_MARGIN = 10;
    private static final double HEAVY_STROKE = 0.5;
    /** CSS pixels per millimetre. */
    public static final double PIXELS_PER_MM = 96 / 25.4;
    private static final PageSize PRINTED_PAGE = PageSize.parse("a4").orElseThrow();

    /** The sheet of a drawing in a format. */
    public static Sheet of(Drawing drawing, Layout layout, OutputFormat format) {
        double[] b = drawing.bounds();
        boolean picture = format == OutputFormat.SVG || format == OutputFormat.PNG;
        if (picture && layout.page() == null && !layout.scaled()) return picture(b, layout, format);
        return paper(b, layout, format);
    }

    /** The longer side of a picture or raster image in pixels. */
    static int pixels(Layout layout, OutputFormat format) {
        return layout.size() > 0             ? layout.size()
                : format == OutputFormat.SVG ? SVG_PIXELS
                                             : PNG_PIXELS;
    }

    /** The drawing fitted to a number of pixels, as on a screen. */
    private static Sheet picture(double[] b, Layout layout, OutputFormat format) {
        int size = pixels(layout, format);
        double w = b[2] - b[0], h = b[3] - b[1], extent = Math.max(w, h);
        if (!(extent > 0)) extent = 1;
        double scale, margin;
        if (Double.isNaN(layout.margin())) {
            scale = size / (extent * (1 + 2 * PICTURE_MARGIN));
            margin = PICTURE_MARGIN * extent * scale;
        } else {
            margin = layout.margin() * PIXELS_PER_MM;
            scale = Math.max(size - 2 * margin, 1) / extent;
        }
        double stroke;
        if (!Double.isNaN(layout.stroke()))
            stroke = layout.stroke() * PIXELS_PER_MM;
        else
            stroke = 2
                    * (format == OutputFormat.SVG ? extent * scale / 600
                                                  : Math.max(0.6, size / 900.0));
        return new Sheet(w * scale + 2 * margin, h * scale + 2 * margin, false, scale,
                margin - b[0] * scale, margin - b[1] * scale, stroke);
    }

    /** The drawing on paper, in millimetres: at scale, or fitted to the page. */
    private static Sheet paper(double[] b, Layout layout, OutputFormat format) {
        double margin = Double.isNaN(layout.margin()) ? PAGE_MARGIN : layout.margin();
        double w = b[2] - b[0], h = b[3] - b[1];
        double scale = Double.NaN;
        if (layout.scaled())
            scale = layout.scale() * layout.units().millimetres;
        else if (format == OutputFormat.DXF && layout.page() == null)
            scale = layout.units().millimetres; // a CAD drawing at 1:1
        PageSize page = layout.page();
        if (page == null && Double.isNaN(scale)) page = PRINTED_PAGE;
        double width, height;
        if (page == null) {
            width = w * scale + 2 * margin;
            height = h * scale + 2 * margin;
        } else {
            page = switch (layout.orientation()) {
                case LANDSCAPE -> page.turned(true);
                case PORTRAIT -> page.turned(false);
                case AUTO -> page.named() ? page.turned(w > h) : page;
            };
            width = page.width();
            height = page.height();
        }
        if (Double.isNaN(scale)) {
            double free = Math.max(width - 2 * margin, 1e-3),
                   high = Math.max(height - 2 * margin, 1e-3);
            scale = Math.min(
                    w > 0 ? free / w : Double.MAX_VALUE, h > 0 ? high / h : Double.MAX_VALUE);
            if (scale == Double.MAX_VALUE) scale = 1;
        }
        double stroke = Double.isNaN(layout.stroke()) ? HEAVY_STROKE : layout.stroke();
        // Centred on the sheet.
        return new Sheet(width, height, true, scale, width / 2 - scale * (b[0] + b[2]) / 2,
                height / 2 - scale * (b[1] + b[3]) / 2, stroke);
    }

    public double x(double x) {
        return scale * x + offsetX;
    }

    public double y(double y) {
        return scale * y + offsetY;
    }

    /** The line width of a kind. */
    public double stroke(LineKind kind) {
        return heavyStroke * kind.weight().factor / LineKind.Weight.HEAVY.factor;
    }

    /** The dash and gap lengths of a dashed kind. */
    public double[] dashes(LineKind kind) {
        double w = stroke(kind);
        return new double[] {6 * w, 4 * w};
    }

    /**
     * Whether the drawing stays within the page's margins; one at scale on a given page may not.
     */
    public static boolean fits(Drawing drawing, Sheet sheet, Layout layout) {
        if (layout.page() == null || !layout.scaled()) return true;
        double[] b = drawing.bounds();
        double m = (Double.isNaN(layout.margin()) ? PAGE_MARGIN : layout.margin()) - 1e-6;
        return sheet.x(b[0]) >= m && sheet.y(b[1]) >= m && sheet.x(b[2]) <= sheet.width - m
                && sheet.y(b[3]) <= sheet.height - m;
    }
}
