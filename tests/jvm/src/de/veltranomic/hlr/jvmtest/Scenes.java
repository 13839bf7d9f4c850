package de.veltranomic.hlr.jvmtest;

import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.model.ModelObject;
import de.veltranomic.hlr.plugin.PluginLibrary;
import de.veltranomic.hlr.plugin.SceneOptions;
import de.veltranomic.hlr.plugin.Session;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.List;
import java.util.stream.Stream;

/** Small scenes, matrices and access to the build for the JVM tests. */
final class Scenes {
    static final double[] IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    private Scenes() {}

    /** The plug-ins this build has, by command-line name. */
    static Stream<PluginLibrary> builtPlugins() {
        return Arrays.stream(System.getProperty("hlr.plugins", "flatproj").split(","))
                .map(name -> PluginLibrary.byName(name).orElseThrow());
    }

    static Path source(String relative) {
        return Path.of(System.getProperty("hlr.source", ".")).resolve(relative);
    }

    static Session open(PluginLibrary plugin) {
        try {
            return plugin.open();
        } catch (ReflectiveOperationException e) {
            throw new AssertionError("cannot open " + plugin.library(), e);
        }
    }

    /** An axis-parallel box as one object, outward-facing triangles. */
    static void addBox(Model model, String name, float[] lo, float[] hi) {
        int base = model.vertexCount();
        for (int i = 0; i < 8; i++)
            model.addVertex((i & 1) != 0 ? hi[0] : lo[0], (i & 2) != 0 ? hi[1] : lo[1],
                    (i & 4) != 0 ? hi[2] : lo[2]);
        ModelObject o = new ModelObject(name);
        int[][] faces = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}, {0, 1, 5}, {0, 5, 4},
                {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
        for (int[] f : faces) o.addTriangle(base + f[0], base + f[1], base + f[2]);
        model.addObject(o);
    }

    /** Two boxes, the second partly in front of the first when seen along -z. */
    static Model twoBoxes() {
        Model m = new Model();
        addBox(m, "back", new float[] {0, 0, 0}, new float[] {2, 2, 2});
        addBox(m, "front", new float[] {1, 1, 3}, new float[] {3, 3, 4});
        return m;
    }

    /** A grid of n x n boxes: a scene large enough that a run takes a while. */
    static Model boxGrid(int n) {
        Model m = new Model();
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++)
                addBox(m, "b", new float[] {3 * i, 3 * j, 0},
                        new float[] {3 * i + 2, 3 * j + 2, 2});
        return m;
    }

    /** A view from above a corner: three sides of every box are visible. */
    static double[] obliqueView() {
        return orbit(35, 30);
    }

    /**
     * The view-to-scene rotation of a viewer at azimuth {@code az} and elevation {@code el}
     * (degrees) round the origin, z up: azimuth 0 looks from the front (-y), positive azimuths move
     * round towards +x. Looking straight down, +y is up on the paper.
     */
    static double[] orbit(double az, double el) {
        double a = Math.toRadians(az), e = Math.toRadians(el);
        double[] back = {Math.cos(e) * Math.sin(a), -Math.cos(e) * Math.cos(a), Math.sin(e)};
        double[] right = {Math.cos(a), Math.sin(a), 0};
        double[] top = {back[1] * right[2] - back[2] * right[1],
                back[2] * right[0] - back[0] * right[2], back[0] * right[1] - back[1] * right[0]};
        return new double[] {right[0], top[0], back[0], 0, right[1], top[1], back[1], 0, right[2],
                top[2], back[2], 0, 0, 0, 0, 1};
    }

    static Session sessionWith(PluginLibrary plugin, Model model, double[] transformation) {
        Session s = open(plugin);
        s.setScene(model, transformation, IDENTITY, SceneOptions.DEFAULTS);
        return s;
    }

    /** The session most tests draw with: the two boxes in the oblique view. */
    static Session twoBoxesSession(PluginLibrary plugin) {
        return sessionWith(plugin, twoBoxes(), obliqueView());
    }

    static List<String> lines(String text) {
        return List.of(text.split("\n", -1));
    }
}
