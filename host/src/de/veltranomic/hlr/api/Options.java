package de.veltranomic.hlr.api;

import de.veltranomic.hlr.plugin.SceneOptions;

/**
 * The options of a run: what the plug-in reads, and what the drawing keeps. They are the
 * {@code hlr render} command's options, with its defaults. Options do not change once made; each
 * {@code with} method returns new options.
 */
public final class Options {
    private static final Options DEFAULTS =
            new Options(false, false, true, 20, 0, 0, false, false, 1024);
    private static final int LARGEST_PNG = 16384;

    private final boolean flipNormals;
    private final boolean checkPenetrations;
    private final boolean cullBackfaces;
    private final double smoothingAngle;
    private final double minPolySize;
    private final double minLineLength;
    private final boolean allLines;
    private final boolean hiddenLines;
    private final int pngSize;

    private Options(boolean flipNormals, boolean checkPenetrations, boolean cullBackfaces,
            double smoothingAngle, double minPolySize, double minLineLength, boolean allLines,
            boolean hiddenLines, int pngSize) {
        this.flipNormals = flipNormals;
        this.checkPenetrations = checkPenetrations;
        this.cullBackfaces = cullBackfaces;
        this.smoothingAngle = smoothingAngle;
        this.minPolySize = minPolySize;
        this.minLineLength = minLineLength;
        this.allLines = allLines;
        this.hiddenLines = hiddenLines;
        this.pngSize = pngSize;
    }

    /**
     * The defaults: a smoothing angle of 20 degrees, back faces culled, everything else off, PNG
     * drawings 1024 pixels on their longer side.
     *
     * @return the default options
     */
    public static Options defaults() {
        return DEFAULTS;
    }

    /**
     * Whether the triangles' corners run clockwise seen from outside, instead of
     * counter-clockwise (read by occludix and edgewalk).
     *
     * @return whether the normals are flipped
     */
    public boolean flipNormals() {
        return flipNormals;
    }

    /**
     * Sets {@link #flipNormals()}.
     *
     * @param on whether the normals are flipped
     * @return the changed options
     */
    public Options withFlipNormals(boolean on) {
        return new Options(on, checkPenetrations, cullBackfaces, smoothingAngle, minPolySize,
                minLineLength, allLines, hiddenLines, pngSize);
    }

    /**
     * Whether solids that pierce each other are split along their intersection curves, which
     * are then drawn (read by occludix).
     *
     * @return whether penetrations are checked
     */
    public boolean checkPenetrations() {
        return checkPenetrations;
    }

    /**
     * Sets {@link #checkPenetrations()}.
     *
     * @param on whether penetrations are checked
     * @return the changed options
     */
    public Options withCheckPenetrations(boolean on) {
        return new Options(flipNormals, on, cullBackfaces, smoothingAngle, minPolySize,
                minLineLength, allLines, hiddenLines, pngSize);
    }

    /**
     * Whether faces turned away from the viewer are left out before hidden lines are removed
     * (read by occludix).
     *
     * @return whether back faces are culled
     */
    public boolean cullBackfaces() {
        return cullBackfaces;
    }

    /**
     * Sets {@link #cullBackfaces()}.
     *
     * @param on whether back faces are culled
     * @return the changed options
     */
    public Options withCullBackfaces(boolean on) {
        return new Options(flipNormals, checkPenetrations, on, smoothingAngle, minPolySize,
                minLineLength, allLines, hiddenLines, pngSize);
    }

    /**
     * The angle in degrees below which the edge between two faces counts as smooth and is not
     * drawn, so that faceted curved surfaces draw clean (read by occludix).
     *
     * @return the smoothing angle in degrees
     */
    public double smoothingAngle() {
        return smoothingAngle;
    }

    /**
     * Sets {@link #smoothingAngle()}.
     *
     * @param degrees the smoothing angle in degrees; 0 draws every edge between faces that turn
     * @return the changed options
     * @throws IllegalArgumentException when the angle is not finite
     */
    public Options withSmoothingAngle(double degrees) {
        return new Options(flipNormals, checkPenetrations, cullBackfaces,
                finite(degrees, "smoothing angle"), minPolySize, minLineLength, allLines,
                hiddenLines, pngSize);
    }

    /**
     * The size below which projected polygons are left out, in percent of the scene's largest
     * extent (read by occludix).
     *
     * @return the least polygon size in percent
     */
    public double minPolySize() {
        return minPolySize;
    }

    /**
     * Sets {@link #minPolySize()}.
     *
     * @param percent the least polygon size in percent of the scene's largest extent
     * @return the changed options
     * @throws IllegalArgumentException when the size is not finite
     */
    public Options withMinPolySize(double percent) {
        return new Options(flipNormals, checkPenetrations, cullBackfaces, smoothingAngle,
                finite(percent, "polygon size"), minLineLength, allLines, hiddenLines, pngSize);
    }

    /**
     * The length below which visible lines are left out, in percent of the scene's largest
     * extent (read by occludix).
     *
     * @return the least line length in percent
     */
    public double minLineLength() {
        return minLineLength;
    }

    /**
     * Sets {@link #minLineLength()}.
     *
     * @param percent the least line length in percent of the scene's largest extent
     * @return the changed options
     * @throws IllegalArgumentException when the length is not finite
     */
    public Options withMinLineLength(double percent) {
        return new Options(flipNormals, checkPenetrations, cullBackfaces, smoothingAngle,
                minPolySize, finite(percent, "line length"), allLines, hiddenLines, pngSize);
    }

    /**
     * Whether written drawings keep the auxiliary lines: the triangulation lines of occludix and
     * the flat edges of edgewalk ({@link LineKind#isAuxiliary()}). {@link Drawing#lines()} has
     * them either way.
     *
     * @return whether auxiliary lines are drawn
     */
    public boolean allLines() {
        return allLines;
    }

    /**
     * Sets {@link #allLines()}.
     *
     * @param on whether auxiliary lines are drawn
     * @return the changed options
     */
    public Options withAllLines(boolean on) {
        return new Options(flipNormals, checkPenetrations, cullBackfaces, smoothingAngle,
                minPolySize, minLineLength, on, hiddenLines, pngSize);
    }

    /**
     * Whether the drawing also gets every edge as a hidden line, drawn dashed and light
     * underneath the visible lines ({@link Drawing#hiddenLines()}); edges inside a plane, such
     * as quad diagonals, only with {@link #allLines()}. It takes a second run, of flatproj.
     *
     * @return whether hidden lines are drawn
     */
    public boolean hiddenLines() {
        return hiddenLines;
    }

    /**
     * Sets {@link #hiddenLines()}.
     *
     * @param on whether hidden lines are drawn
     * @return the changed options
     */
    public Options withHiddenLines(boolean on) {
        return new Options(flipNormals, checkPenetrations, cullBackfaces, smoothingAngle,
                minPolySize, minLineLength, allLines, on, pngSize);
    }

    /**
     * The longer side of a PNG drawing, in pixels.
     *
     * @return the PNG size in pixels
     */
    public int pngSize() {
        return pngSize;
    }

    /**
     * Sets {@link #pngSize()}.
     *
     * @param pixels the longer side of a PNG drawing, from 1 to 16384
     * @return the changed options
     * @throws IllegalArgumentException when the size lies outside 1 to 16384
     */
    public Options withPngSize(int pixels) {
        if (pixels < 1 || pixels > LARGEST_PNG)
            throw new IllegalArgumentException(
                    "the PNG size must be from 1 to " + LARGEST_PNG + " pixels, not " + pixels);
        return new Options(flipNormals, checkPenetrations, cullBackfaces, smoothingAngle,
                minPolySize, minLineLength, allLines, hiddenLines, pixels);
    }

    SceneOptions sceneOptions() {
        return new SceneOptions(flipNormals, checkPenetrations, cullBackfaces, smoothingAngle,
                minPolySize, minLineLength);
    }

    private static double finite(double value, String what) {
        if (!Double.isFinite(value))
            throw new IllegalArgumentException(
                    "the " + what + " must be a finite number, not " + value);
        return value;
    }
}
