package de.veltranomic.hlr.output;

/** The drawing's bounds with a margin, and the stroke width unit that suits its size. */
record Frame(double minX, double minY, double width, double height, double strokeUnit) {
    private static final double MARGIN = 0.04;

    static Frame around(Drawing drawing) {
        double[] b = drawing.bounds();
        double extent = Math.max(b[2] - b[0], b[3] - b[1]);
        if (!(extent > 0)) extent = 1;
        double margin = MARGIN * extent;
        return new Frame(b[0] - margin, b[1] - margin, b[2] - b[0] + 2 * margin, b[3] - b[1] + 2 * margin,
                extent / 600);
    }

    double maxY() {
        return minY + height;
    }
}
