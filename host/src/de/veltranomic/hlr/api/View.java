package de.veltranomic.hlr.api;

import de.veltranomic.hlr.plugin.ViewSetup;
import java.util.List;
import java.util.Locale;

/**
 * Where the viewer stands and how the scene is projected. A view does not change once made; the
 * methods that adjust it return a new view.
 *
 * <p>A view from a direction ({@link #azimuthElevation}, {@link #named}) looks at the centre of the
 * scene's bounding box, orthographic unless a {@link #perspective} is asked for; it is the view
 * the {@code hlr} command takes with {@code --view} and {@code --perspective}. A view given by
 * its two matrices ({@link #matrices}) is handed to the plug-ins as it is.
 */
public final class View {
    private static final double[] IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    /** The elevation of the isometric view: the viewer sits on a diagonal of the cube. */
    private static final double ISOMETRIC_ELEVATION = Math.toDegrees(Math.atan(1 / Math.sqrt(2)));
    private static final List<String> NAMES =
            List.of("front", "back", "left", "right", "top", "bottom", "iso");

    private final double azimuth;
    private final double elevation;
    private final boolean yUp;
    /** The eye distance, or NaN. */
    private final double eyeDistance;
    /** The view angle in degrees, or NaN. */
    private final double viewAngle;
    /** Row-major; both null for a view from a direction. */
    private final double[] transformation;
    private final double[] projection;

    private View(double azimuth, double elevation, boolean yUp, double eyeDistance,
            double viewAngle, double[] transformation, double[] projection) {
        this.azimuth = azimuth;
        this.elevation = elevation;
        this.yUp = yUp;
        this.eyeDistance = eyeDistance;
        this.viewAngle = viewAngle;
        this.transformation = transformation;
        this.projection = projection;
    }

    /**
     * The view from a direction. Azimuth 0 and elevation 0 look from the front (from -y towards
     * +y, z up); a positive azimuth moves the viewer round towards +x, a positive elevation lifts
     * it, and elevation 90 looks straight down. The {@code hlr} command's default view is
     * azimuth 35, elevation 30.
     *
     * @param azimuthDegrees the angle round the up axis, in degrees
     * @param elevationDegrees the angle above the horizon, from -90 to 90 degrees
     * @return the orthographic view from that direction
     * @throws IllegalArgumentException when an angle is not finite or the elevation lies
     *     outside -90 to 90
     */
    public static View azimuthElevation(double azimuthDegrees, double elevationDegrees) {
        if (!Double.isFinite(azimuthDegrees) || !(Math.abs(elevationDegrees) <= 90))
            throw new IllegalArgumentException(String.format(Locale.ROOT,
                    "a view needs a finite azimuth and an elevation from -90 to 90 degrees, not %s and %s",
                    azimuthDegrees, elevationDegrees));
        return new View(
                azimuthDegrees, elevationDegrees, false, Double.NaN, Double.NaN, null, null);
    }

    /**
     * A standard view: {@code front}, {@code back}, {@code left}, {@code right}, {@code top},
     * {@code bottom}, or {@code iso}, the true isometric view from front right above (azimuth
     * 45°, elevation 35.264°).
     *
     * @param name one of {@link #names()}
     * @return the orthographic view of that name
     * @throws IllegalArgumentException when no view has that name
     */
    public static View named(String name) {
        return switch (name) {
            case "front" -> azimuthElevation(0, 0);
            case "back" -> azimuthElevation(180, 0);
            case "left" -> azimuthElevation(-90, 0);
            case "right" -> azimuthElevation(90, 0);
            case "top" -> azimuthElevation(0, 90);
            case "bottom" -> azimuthElevation(0, -90);
            case "iso" -> azimuthElevation(45, ISOMETRIC_ELEVATION);
            default ->
                throw new IllegalArgumentException(
                        "unknown view '" + name + "' (expected " + String.join(", ", NAMES) + ")");
        };
    }

    /**
     * The names {@link #named} knows.
     *
     * @return the view names
     */
    public static List<String> names() {
        return NAMES;
    }

    /**
     * A view given by the two matrices the plug-ins read, both row-major. The viewer looks along
     * -z of view space, and a larger z is nearer.
     *
     * @param transformation 16 numbers: the invertible matrix from view to scene coordinates
     * @param projection 16 numbers: the projection applied after it; the identity is orthographic
     * @return the view
     * @throws IllegalArgumentException when a matrix does not have 16 finite numbers or the
     *     transformation is singular
     */
    public static View matrices(double[] transformation, double[] projection) {
        double[] t = checked(transformation, "transformation"),
                 p = checked(projection, "projection");
        if (ViewSetup.sceneToView(t) == null)
            throw new IllegalArgumentException(
                    "the transformation is singular; it must map view to scene coordinates invertibly");
        return new View(Double.NaN, Double.NaN, false, Double.NaN, Double.NaN, t, p);
    }

    /**
     * The same view of a model whose y axis is up and whose front faces +z, as many OBJ files
     * are made.
     *
     * @return the view for a y-up model
     * @throws IllegalStateException for a view given by its matrices
     */
    public View yUp() {
        requireDirection("yUp");
        return new View(azimuth, elevation, true, eyeDistance, viewAngle, null, null);
    }

    /**
     * The same view in perspective, with the eye as far away as makes the scene's bounding sphere
     * fill the view angle.
     *
     * @param viewAngleDegrees the full view angle, between 0 and 180 degrees
     * @return the perspective view
     * @throws IllegalArgumentException when the angle lies outside 0 to 180
     * @throws IllegalStateException for a view given by its matrices
     */
    public View perspective(double viewAngleDegrees) {
        requireDirection("perspective");
        if (!(viewAngleDegrees > 0 && viewAngleDegrees < 180))
            throw new IllegalArgumentException(
                    "the view angle must lie between 0 and 180 degrees, not " + viewAngleDegrees);
        return new View(azimuth, elevation, yUp, Double.NaN, viewAngleDegrees, null, null);
    }

    /**
     * The same view in perspective, with the eye at a given distance from the centre of the
     * scene's bounding box.
     *
     * @param eyeDistance the distance in scene units, positive
     * @return the perspective view
     * @throws IllegalArgumentException when the distance is not positive
     * @throws IllegalStateException for a view given by its matrices
     */
    public View perspectiveDistance(double eyeDistance) {
        requireDirection("perspectiveDistance");
        if (!(eyeDistance > 0 && eyeDistance < Double.POSITIVE_INFINITY))
            throw new IllegalArgumentException(
                    "the eye distance must be positive, not " + eyeDistance);
        return new View(azimuth, elevation, yUp, eyeDistance, Double.NaN, null, null);
    }

    /**
     * The transformation this view hands to the plug-ins for a scene.
     *
     * @param scene the scene to be drawn
     * @return 16 numbers, row-major: the matrix from view to scene coordinates
     */
    public double[] transformation(Scene scene) {
        if (transformation != null) return transformation.clone();
        return ViewSetup.orbit(azimuth, elevation, yUp, scene.model());
    }

    /**
     * The projection this view hands to the plug-ins for a scene.
     *
     * @param scene the scene to be drawn
     * @return 16 numbers, row-major: the identity for an orthographic view
     * @throws InvalidViewException when a perspective eye would be inside the scene
     */
    public double[] projection(Scene scene) throws InvalidViewException {
        if (projection != null) return projection.clone();
        if (Double.isNaN(eyeDistance) && Double.isNaN(viewAngle)) return IDENTITY.clone();
        double[] t = transformation(scene);
        double d = Double.isNaN(eyeDistance)
                ? ViewSetup.distanceForAngle(viewAngle, t, scene.model())
                : eyeDistance;
        double nearest = ViewSetup.nearestDepth(t, scene.model());
        if (!(d > nearest))
            throw new InvalidViewException(String.format(Locale.ROOT,
                    "an eye at distance %.6g would be inside the model (it reaches to %.6g)", d,
                    nearest));
        return ViewSetup.perspective(d);
    }

    /**
     * Describes the view.
     *
     * @return the direction and projection, or that the view is given by its matrices
     */
    @Override
    public String toString() {
        if (transformation != null) return "View.matrices";
        String view = String.format(Locale.ROOT, "View.azimuthElevation(%s, %s)%s", azimuth,
                elevation, yUp ? ".yUp()" : "");
        if (!Double.isNaN(viewAngle)) return view + ".perspective(" + viewAngle + ")";
        if (!Double.isNaN(eyeDistance)) return view + ".perspectiveDistance(" + eyeDistance + ")";
        return view;
    }

    private void requireDirection(String method) {
        if (transformation != null)
            throw new IllegalStateException(method
                    + "() needs a view from a direction; this view is given by its matrices");
    }

    private static double[] checked(double[] m, String what) {
        if (m.length != 16)
            throw new IllegalArgumentException(
                    "the " + what + " needs 16 numbers, not " + m.length);
        for (double v : m)
            if (!Double.isFinite(v))
                throw new IllegalArgumentException(
                        "the " + what + " holds " + v + ", not a finite number");
        return m.clone();
    }
}
