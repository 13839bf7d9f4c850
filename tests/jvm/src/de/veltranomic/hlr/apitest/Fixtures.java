package de.veltranomic.hlr.apitest;

import static org.junit.jupiter.api.Assertions.assertEquals;

import de.veltranomic.hlr.api.Scene;
import de.veltranomic.hlr.cli.Hlr;
import java.io.ByteArrayOutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.List;

/** Scenes made through the API, the bundled example and the hlr command, for the API tests. */
final class Fixtures {
    /**
     * The corners of each face of a box whose vertex i has x, y, z from bits 0, 1, 2 of i;
     * outward.
     */
    private static final int[] BOX_FACES = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4, 2,
            6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};

    private Fixtures() {}

    static Path bracket() {
        return Path.of(System.getProperty("hlr.source", ".")).resolve("examples/bracket.obj");
    }

    /** The plug-ins this build has. */
    static List<String> builtPlugins() {
        return Arrays.asList(System.getProperty("hlr.plugins", "flatproj").split(","));
    }

    /** Adds an axis-parallel box as one object. */
    static Scene.Builder addBox(Scene.Builder scene, String name, float[] lo, float[] hi) {
        float[] xyz = new float[24];
        for (int i = 0; i < 8; i++) {
            xyz[3 * i] = (i & 1) != 0 ? hi[0] : lo[0];
            xyz[3 * i + 1] = (i & 2) != 0 ? hi[1] : lo[1];
            xyz[3 * i + 2] = (i & 4) != 0 ? hi[2] : lo[2];
        }
        int base = scene.vertex(xyz[0], xyz[1], xyz[2]);
        scene.vertices(Arrays.copyOfRange(xyz, 3, 24));
        int[] triangles = BOX_FACES.clone();
        for (int k = 0; k < triangles.length; k++) triangles[k] += base;
        return scene.object(name, triangles);
    }

    /** Two boxes, the second in front of the first's upper right corner as seen from the front. */
    static Scene twoBoxes() {
        Scene.Builder b = Scene.builder();
        addBox(b, "back", new float[] {0, 0, 0}, new float[] {2, 2, 2});
        addBox(b, "front", new float[] {1, -3, 1}, new float[] {3, -1, 3});
        return b.build();
    }

    /** A grid of n x n boxes: a scene large enough that a run takes a while. */
    static Scene boxGrid(int n) {
        Scene.Builder b = Scene.builder();
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++)
                addBox(b, "b", new float[] {3 * i, 3 * j, 0},
                        new float[] {3 * i + 2, 3 * j + 2, 2});
        return b.build();
    }

    /** Runs the hlr command in this JVM, quietly, and insists that it succeeds. */
    static void command(String... args) {
        ByteArrayOutputStream out = new ByteArrayOutputStream(), err = new ByteArrayOutputStream();
        int code = Hlr.run(List.of(args), new PrintStream(out, true, StandardCharsets.UTF_8),
                new PrintStream(err, true, StandardCharsets.UTF_8), false);
        assertEquals(0, code, err.toString(StandardCharsets.UTF_8));
    }
}
