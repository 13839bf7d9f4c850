package de.veltranomic.hlr.apitest;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import de.veltranomic.hlr.api.InvalidViewException;
import de.veltranomic.hlr.api.Plugin;
import de.veltranomic.hlr.api.Scene;
import de.veltranomic.hlr.api.View;
import java.util.List;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.function.Executable;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/** Views from a direction, by name, in perspective and by their matrices. */
class ViewApiTest {
    private static final double R = 1 / Math.sqrt(3);
    /** A cube from -1 to 1 around (10, 20, 30). */
    private static final Scene CUBE;

    static {
        Scene.Builder b = Scene.builder();
        Fixtures.addBox(b, "cube", new float[] {9, 19, 29}, new float[] {11, 21, 31});
        CUBE = b.build();
    }

    static Stream<Arguments> namedViews() {
        // The direction towards the viewer and the direction that is up on the paper.
        return Stream.of(Arguments.of("front", new double[] {0, -1, 0}, new double[] {0, 0, 1}),
                Arguments.of("back", new double[] {0, 1, 0}, new double[] {0, 0, 1}),
                Arguments.of("left", new double[] {-1, 0, 0}, new double[] {0, 0, 1}),
                Arguments.of("right", new double[] {1, 0, 0}, new double[] {0, 0, 1}),
                Arguments.of("top", new double[] {0, 0, 1}, new double[] {0, 1, 0}),
                Arguments.of("bottom", new double[] {0, 0, -1}, new double[] {0, -1, 0}),
                Arguments.of("iso", new double[] {R, -R, R},
                        new double[] {-R / Math.sqrt(2), R / Math.sqrt(2), 2 * R / Math.sqrt(2)}));
    }

    @ParameterizedTest
    @MethodSource("namedViews")
    void aNamedViewLooksFromItsSideAtTheSceneCentre(
            String name, double[] towardsViewer, double[] up) throws Exception {
        double[] t = View.named(name).transformation(CUBE);
        assertArrayEquals(towardsViewer, new double[] {t[2], t[6], t[10]}, 1e-12, name);
        assertArrayEquals(up, new double[] {t[1], t[5], t[9]}, 1e-12, name);
        assertArrayEquals(
                new double[] {10, 20, 30, 1}, new double[] {t[3], t[7], t[11], t[15]}, 1e-12, name);
        assertArrayEquals(identity(), View.named(name).projection(CUBE));
    }

    @Test
    void namedViewsAreViewsFromADirection() throws Exception {
        assertEquals(
                List.of("front", "back", "left", "right", "top", "bottom", "iso"), View.names());
        assertArrayEquals(View.azimuthElevation(90, 0).transformation(CUBE),
                View.named("right").transformation(CUBE));
        // The default view of the hlr command looks from front right above.
        double[] t = View.azimuthElevation(35, 30).transformation(CUBE);
        assertEquals(Math.cos(Math.toRadians(30)) * Math.sin(Math.toRadians(35)), t[2], 1e-12);
        assertEquals(Math.sin(Math.toRadians(30)), t[10], 1e-12);
    }

    @Test
    void aYUpModelIsSeenFromItsFrontAtPlusZWithYUp() {
        double[] t = View.named("front").yUp().transformation(CUBE);
        assertArrayEquals(new double[] {0, 0, 1}, new double[] {t[2], t[6], t[10]}, 1e-12);
        assertArrayEquals(new double[] {0, 1, 0}, new double[] {t[1], t[5], t[9]}, 1e-12);
    }

    @Test
    void perspectivePutsTheEyeAtADistanceOrWhereTheSceneFillsTheAngle() throws Exception {
        double[] p = View.named("front").perspectiveDistance(8).projection(CUBE);
        double[] expected = identity();
        expected[14] = -1.0 / 8;
        assertArrayEquals(expected, p);
        // The cube's corners are sqrt(3) from its centre.
        double d = Math.sqrt(3) / Math.sin(Math.toRadians(20));
        assertEquals(-1 / d, View.named("iso").perspective(40).projection(CUBE)[14], 1e-12);
    }

    @Test
    void anEyeInsideTheSceneIsAnInvalidViewOfIt() {
        View near = View.named("front").perspectiveDistance(0.5);
        InvalidViewException e =
                assertThrows(InvalidViewException.class, () -> near.projection(CUBE));
        assertEquals(
                "an eye at distance 0.500000 would be inside the model (it reaches to 1.00000)",
                e.getMessage());
        assertThrows(InvalidViewException.class, () -> Plugin.named("flatproj").run(CUBE, near));
    }

    @Test
    void matricesAreHandedOverAsTheyAre() throws Exception {
        double[] t = {0, 0, 1, 5, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};
        double[] p = identity();
        p[14] = -0.01;
        View v = View.matrices(t, p);
        t[3] = 99; // the view keeps its own copy
        assertEquals(5, v.transformation(CUBE)[3]);
        assertEquals(-0.01, v.projection(CUBE)[14]);
    }

    static Stream<Arguments> badViews() {
        double[] singular = identity();
        singular[10] = 0;
        double[] nan = identity();
        nan[5] = Double.NaN;
        View matrices = View.matrices(identity(), identity());
        return Stream.of(
                Arguments.of((Executable) ()
                                     -> View.named("isometric"),
                        IllegalArgumentException.class,
                        "unknown view 'isometric' (expected front, back, left, right, top, bottom, iso)"),
                Arguments.of((Executable) ()
                                     -> View.azimuthElevation(0, 91),
                        IllegalArgumentException.class,
                        "a view needs a finite azimuth and an elevation from -90 to 90 degrees, not 0.0 and 91.0"),
                Arguments.of((Executable) ()
                                     -> View.azimuthElevation(Double.NaN, 0),
                        IllegalArgumentException.class,
                        "a view needs a finite azimuth and an elevation from -90 to 90 degrees, not NaN and 0.0"),
                Arguments.of((Executable) ()
                                     -> View.named("top").perspective(180),
                        IllegalArgumentException.class,
                        "the view angle must lie between 0 and 180 degrees, not 180.0"),
                Arguments.of((Executable) ()
                                     -> View.named("top").perspectiveDistance(0),
                        IllegalArgumentException.class,
                        "the eye distance must be positive, not 0.0"),
                Arguments.of((Executable) ()
                                     -> View.matrices(singular, identity()),
                        IllegalArgumentException.class,
                        "the transformation is singular; it must map view to scene coordinates invertibly"),
                Arguments.of((Executable) ()
                                     -> View.matrices(identity(), new double[15]),
                        IllegalArgumentException.class, "the projection needs 16 numbers, not 15"),
                Arguments.of((Executable) ()
                                     -> View.matrices(nan, identity()),
                        IllegalArgumentException.class,
                        "the transformation holds NaN, not a finite number"),
                Arguments.of((Executable) ()
                                     -> matrices.perspective(40),
                        IllegalStateException.class,
                        "perspective() needs a view from a direction; this view is given by its matrices"),
                Arguments.of((Executable) matrices::yUp, IllegalStateException.class,
                        "yUp() needs a view from a direction; this view is given by its matrices"));
    }

    @ParameterizedTest
    @MethodSource("badViews")
    void aBadViewIsRefusedWithOneSentence(
            Executable make, Class<? extends Throwable> type, String message) {
        assertEquals(message, assertThrows(type, make).getMessage());
    }

    private static double[] identity() {
        return new double[] {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    }
}
