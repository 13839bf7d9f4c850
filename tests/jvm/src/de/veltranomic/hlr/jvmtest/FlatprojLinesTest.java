package de.veltranomic.hlr.jvmtest;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.model.ModelObject;
import de.veltranomic.hlr.plugin.PluginLibrary;
import de.veltranomic.hlr.plugin.RunResult;
import de.veltranomic.hlr.plugin.SceneOptions;
import de.veltranomic.hlr.plugin.Session;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.stream.IntStream;
import org.junit.jupiter.api.Test;

/** The projection-only plug-in on a scene built by the host: exact lines, codes and objects. */
class FlatprojLinesTest {
    /** View to scene: the view origin sits at scene x = 10, so scene x maps to x - 10. */
    private static final double[] SHIFT = {1, 0, 0, 10, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    private static final int OBJECTS = 17;

    /** Object 0 is a quad (two triangles), objects 1 ... 16 are single triangles at x = 2i. */
    private static Model scene() {
        Model m = new Model();
        ModelObject quad = new ModelObject("quad");
        int a = m.addVertex(0, 0, 5), b = m.addVertex(1, 0, 5), c = m.addVertex(1, 1, 6),
            d = m.addVertex(0, 1, 7);
        quad.addTriangle(a, b, c);
        quad.addTriangle(a, c, d);
        m.addObject(quad);
        for (int i = 1; i < OBJECTS; i++) {
            ModelObject t = new ModelObject("t" + i);
            int p = m.addVertex(2 * i, 0, -1), q = m.addVertex(2 * i + 1, 0, -2),
                r = m.addVertex(2 * i, 3, -3);
            t.addTriangle(p, q, r);
            m.addObject(t);
        }
        return m;
    }

    private static int expectedCode(int object) {
        int c = (object + 1) % 16;
        return c == 0 || c == 2 || c == 4 || c == 8 ? 12 : c;
    }

    @Test
    void deliversEveryEdgeOnceProjectedWithTheObjectsCodeAndIndex() {
        Session s = Scenes.open(PluginLibrary.FLATPROJ);
        s.setScene(scene(), SHIFT, Scenes.IDENTITY, SceneOptions.DEFAULTS);
        assertEquals(0, s.run());
        RunResult r = s.result();

        List<float[]> expected = new ArrayList<>();
        // The quad's edges in order of first use: a-b, b-c, c-a (shared diagonal, once), c-d, d-a.
        expected.add(new float[] {-10, 0, -9, 0});
        expected.add(new float[] {-9, 0, -9, 1});
        expected.add(new float[] {-9, 1, -10, 0});
        expected.add(new float[] {-9, 1, -10, 1});
        expected.add(new float[] {-10, 1, -10, 0});
        List<Integer> codes = new ArrayList<>(List.of(1, 1, 1, 1, 1));
        List<Integer> objects = new ArrayList<>(List.of(0, 0, 0, 0, 0));
        for (int i = 1; i < OBJECTS; i++) {
            float x = 2 * i - 10;
            expected.add(new float[] {x, 0, x + 1, 0});
            expected.add(new float[] {x + 1, 0, x, 3});
            expected.add(new float[] {x, 3, x, 0});
            for (int k = 0; k < 3; k++) {
                codes.add(expectedCode(i));
                objects.add(i);
            }
        }
        assertEquals(expected.size(), r.lineCount());
        for (int i = 0; i < expected.size(); i++)
            assertArrayEquals(expected.get(i),
                    Arrays.copyOfRange(r.coordinates(), 4 * i, 4 * i + 4), "line " + i);
        assertArrayEquals(codes.stream().mapToInt(Integer::intValue).toArray(), r.codes());
        assertArrayEquals(objects.stream().mapToInt(Integer::intValue).toArray(), r.objects());
        // The code table by object index: 0 -> 1, 1 -> 12, 15 -> 12, 16 -> 1.
        assertEquals(List.of(1, 12, 12, 1),
                IntStream.of(0, 1, 15, 16).map(FlatprojLinesTest::expectedCode).boxed().toList());
    }

    @Test
    void progressPhasesArriveInOrderWithTheirMaxima() {
        Model model = scene();
        Session s = Scenes.open(PluginLibrary.FLATPROJ);
        s.setScene(model, SHIFT, Scenes.IDENTITY, SceneOptions.DEFAULTS);
        ProgressRecorder progress = new ProgressRecorder();
        s.setProgressListener(progress);
        assertEquals(0, s.run());
        assertEquals(
                List.of("Transforming vertices...", "Getting vertices...", "Prefetching edges...",
                        "Getting edges...", "Getting edges...", "Prefetching Volume-Objects...",
                        "Getting volume objects...", "Projecting volume objects to X-Y plane..."),
                progress.messages());
        int vertices = model.vertexCount(), edges = 1 + 5 + 3 * (OBJECTS - 1);
        int[] maxima = {vertices, vertices, edges, edges, edges, OBJECTS, OBJECTS, OBJECTS};
        for (int p = 0; p < maxima.length; p++) {
            ProgressRecorder.Phase phase = progress.phases.get(p);
            assertEquals(maxima[p], phase.max, phase.message);
            // The edge passes skip the placeholder edge 0; every other phase reports each item.
            int first = phase.message.equals("Getting edges...") ? 1 : 0;
            assertEquals(IntStream.range(first, maxima[p]).boxed().toList(), phase.values,
                    phase.message);
        }
    }
}
