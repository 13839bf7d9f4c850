package de.veltranomic.hlr.cli;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.output.OutputFormat;
import de.veltranomic.hlr.plugin.PluginLibrary;
import de.veltranomic.hlr.plugin.SceneOptions;
import de.veltranomic.hlr.plugin.ViewSetup;
import java.nio.file.Path;
import java.util.List;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/** The render command line becomes the options and matrices handed to the plug-ins. */
class RenderArgumentsTest {
    @Test
    void defaultsAreTheCallersDefaultsWithASmoothingAngleAndTheDefaultPlugin() throws Exception {
        RenderArguments a = RenderArguments.parse(List.of("m.obj", "-o", "x.SVG"));
        SceneOptions d = SceneOptions.DEFAULTS;
        assertEquals(new SceneOptions(d.flipNormals(), d.checkPenetrations(), d.cullBackfaces(),
                             RenderArguments.DEFAULT_SMOOTHING_ANGLE, d.minPolySize(),
                             d.minLineLength()),
                a.sceneOptions());
        assertEquals(PluginLibrary.DEFAULT, a.plugin);
        assertEquals(OutputFormat.SVG, a.format);
        assertEquals(List.of(Path.of("m.obj")), a.models);
        assertTrue(a.transformation == null && a.projection == null && !a.isPerspective());
    }

    @Test
    void theExtensionNamesTheFormat() throws Exception {
        String[][] cases = {{"a.svg", "SVG"}, {"a.PNG", "PNG"}, {"a.dxf", "DXF"}, {"a.pdf", "PDF"},
                {"a.hpgl", "HPGL"}, {"a.Plt", "HPGL"}, {"a.lines", "LINES"}};
        for (String[] c : cases)
            assertEquals(OutputFormat.valueOf(c[1]),
                    RenderArguments.parse(List.of("m.obj", "-o", c[0])).format, c[0]);
        UsageException e = assertThrows(
                UsageException.class, () -> RenderArguments.parse(List.of("m.obj", "-o", "a.eps")));
        assertTrue(
                e.getMessage().endsWith("(expected .svg, .png, .dxf, .pdf, .hpgl, .plt or .lines)"),
                e.getMessage());
    }

    @Test
    void theUpAxisIsYOrZ() throws Exception {
        assertTrue(RenderArguments.parse(List.of("m.obj", "-o", "x.svg", "--up", "y")).yUp);
        assertTrue(!RenderArguments.parse(List.of("m.obj", "-o", "x.svg", "--up=z")).yUp);
        assertThrows(UsageException.class,
                () -> RenderArguments.parse(List.of("m.obj", "-o", "x.svg", "--up", "x")));
    }

    @Test
    void everyOptionReachesTheCaller() throws Exception {
        RenderArguments a = RenderArguments.parse(List.of("a.obj", "--flip-normals", "b.stl",
                "--check-penetrations", "--no-cull-backfaces", "--smoothing-angle", "12.5",
                "--min-poly-size=0.5", "--min-line-length", "-1", "--output=d.dxf",
                "--plugin=edgewalk", "--projection", "2,0,0,0,0,2,0,0,0,0,2,0,0,0,-0.1,1"));
        assertEquals(new SceneOptions(true, true, false, 12.5, 0.5, -1), a.sceneOptions());
        assertEquals(List.of(Path.of("a.obj"), Path.of("b.stl")), a.models);
        assertEquals(PluginLibrary.EDGEWALK, a.plugin);
        assertEquals(OutputFormat.DXF, a.format);
        assertArrayEquals(
                new double[] {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, -0.1, 1}, a.projection);
    }

    @Test
    void theOrbitViewLooksAlongMinusZAndShowsThreeSidesOfABox() {
        Model box = new Model();
        box.addVertex(-1, -1, -1);
        box.addVertex(1, 1, 1);
        double[] t = ViewSetup.orbit(
                RenderArguments.DEFAULT_AZIMUTH, RenderArguments.DEFAULT_ELEVATION, box);
        // Column 2 of view-to-scene is the direction towards the viewer: front (-y), right (+x) and
        // top (+z).
        assertTrue(t[2] > 0 && t[6] < 0 && t[10] > 0, "the viewer sits front right above");
        // Front view: x to the right, z up, the viewer at -y.
        assertArrayEquals(new double[] {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1},
                round(ViewSetup.orbit(0, 0, box)));
        // A y-up model seen from the front: x to the right, y up, the viewer at +z.
        assertArrayEquals(new double[] {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
                round(ViewSetup.orbit(0, 0, true, box)));
        // The perspective eye sits at view z = d and keeps larger z nearer: w falls as z grows.
        double[] p = ViewSetup.perspective(10);
        assertEquals(-0.1, p[14]);
    }

    static Stream<Arguments> presets() {
        double r2 = Math.sqrt(2), r3 = Math.sqrt(3), r6 = Math.sqrt(6);
        return Stream.of(
                // name, then the paper's right, the paper's up and the direction to the viewer, in
                // the scene
                Arguments.of("front", new double[] {1, 0, 0}, new double[] {0, 0, 1},
                        new double[] {0, -1, 0}),
                Arguments.of("back", new double[] {-1, 0, 0}, new double[] {0, 0, 1},
                        new double[] {0, 1, 0}),
                Arguments.of("left", new double[] {0, -1, 0}, new double[] {0, 0, 1},
                        new double[] {-1, 0, 0}),
                Arguments.of("right", new double[] {0, 1, 0}, new double[] {0, 0, 1},
                        new double[] {1, 0, 0}),
                Arguments.of("top", new double[] {1, 0, 0}, new double[] {0, 1, 0},
                        new double[] {0, 0, 1}),
                Arguments.of("bottom", new double[] {1, 0, 0}, new double[] {0, -1, 0},
                        new double[] {0, 0, -1}),
                Arguments.of("iso", new double[] {1 / r2, 1 / r2, 0},
                        new double[] {-1 / r6, 1 / r6, 2 / r6},
                        new double[] {1 / r3, -1 / r3, 1 / r3}));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("presets")
    void namedViewsLookAlongTheAxesOrIsometrically(
            String name, double[] right, double[] up, double[] viewer) throws Exception {
        RenderArguments a = RenderArguments.parse(List.of("m.obj", "-o", "x.svg", "--view", name));
        Model box = new Model();
        box.addVertex(-1, -1, -1);
        box.addVertex(1, 1, 1);
        double[] t = ViewSetup.orbit(a.azimuth, a.elevation, box);
        for (int k = 0; k < 3; k++) {
            assertEquals(right[k], t[4 * k], 1e-12, name + " right");
            assertEquals(up[k], t[4 * k + 1], 1e-12, name + " up");
            assertEquals(viewer[k], t[4 * k + 2], 1e-12, name + " viewer");
        }
    }

    @Test
    void aViewIsANameOrTwoNumbers() {
        UsageException e = assertThrows(UsageException.class,
                () -> RenderArguments.parse(List.of("m.obj", "-o", "x.svg", "--view", "fron")));
        assertEquals(
                "--view takes AZ,EL or front, back, left, right, top, bottom or iso, not 'fron'",
                e.getMessage());
        assertThrows(UsageException.class,
                () -> RenderArguments.parse(List.of("m.obj", "-o", "x.svg", "--view", "1,2,3")));
    }

    private static double[] round(double[] m) {
        double[] r = new double[m.length];
        for (int i = 0; i < m.length; i++) r[i] = Math.round(m[i] * 1e12) / 1e12 + 0.0;
        return r;
    }
}
