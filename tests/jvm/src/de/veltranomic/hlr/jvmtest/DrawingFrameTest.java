package de.veltranomic.hlr.jvmtest;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import de.veltranomic.hlr.plugin.DrawingFrame;
import de.veltranomic.hlr.plugin.PluginLibrary;
import de.veltranomic.hlr.plugin.RunResult;
import de.veltranomic.hlr.plugin.Session;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/** Hidden lines drawn under a plug-in's lines must land in that plug-in's drawing frame. */
class DrawingFrameTest {
    private static float[] ends(float... xyz) {
        return xyz;
    }

    @Test
    void theAdvancedFrameCentresTheProjectedBoxAndScalesItsLargestSideToTwo() {
        // The box from (0,0,0) to (4,2,1): centre (2,1,0.5), scale 0.5.
        DrawingFrame f = DrawingFrame.of(
                PluginLibrary.OCCLUDIX, ends(0, 0, 0, 4, 2, 1), Scenes.IDENTITY, Scenes.IDENTITY);
        assertEquals(new DrawingFrame(0.5, -1, -0.5), f);
        assertEquals(1.0f, f.x(4));
        assertEquals(-0.5f, f.y(0));
    }

    @Test
    void theClassicFrameEnlargesSmallScenesOnly() {
        assertEquals(4,
                DrawingFrame
                        .of(PluginLibrary.EDGEWALK, ends(0, -500, 3, 1, 1, 1), Scenes.IDENTITY,
                                Scenes.IDENTITY)
                        .scale());
        assertEquals(1,
                DrawingFrame
                        .of(PluginLibrary.EDGEWALK, ends(2000, 0, 0, 1, 1, 1), Scenes.IDENTITY,
                                Scenes.IDENTITY)
                        .scale());
        assertEquals(DrawingFrame.PLAIN,
                DrawingFrame.of(PluginLibrary.EDGEWALK, ends(), Scenes.IDENTITY, Scenes.IDENTITY));
        assertEquals(DrawingFrame.PLAIN,
                DrawingFrame.of(PluginLibrary.FLATPROJ, ends(0, 0, 0, 4, 2, 1), Scenes.IDENTITY,
                        Scenes.IDENTITY));
    }

    static Stream<PluginLibrary> plugins() {
        return Scenes.builtPlugins();
    }

    /** Distance from (px, py) to the segment from (ax, ay) to (bx, by). */
    private static double distance(
            double px, double py, double ax, double ay, double bx, double by) {
        double dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy;
        double t = len == 0 ? 0 : Math.max(0, Math.min(1, ((px - ax) * dx + (py - ay) * dy) / len));
        return Math.hypot(px - ax - t * dx, py - ay - t * dy);
    }

    @ParameterizedTest
    @MethodSource("plugins")
    void visibleEdgeLinesLieOnTheMovedProjectionLines(PluginLibrary plugin) {
        Session s = Scenes.twoBoxesSession(plugin);
        assertEquals(0, s.run());
        RunResult visible = s.result();
        Session all = Scenes.twoBoxesSession(PluginLibrary.FLATPROJ);
        assertEquals(0, all.run());
        RunResult hidden = all.result().inFrame(
                DrawingFrame.of(plugin, s.edgeEnds(), Scenes.obliqueView(), Scenes.IDENTITY));
        float[] h = hidden.coordinates(), v = visible.coordinates();
        double size = 0;
        for (float c : h) size = Math.max(size, Math.abs(c));
        int checked = 0;
        for (int i = 0; i < visible.lineCount(); i++) {
            // The advanced plug-in's inner lines run across faces; every other kind lies on edges.
            if (plugin == PluginLibrary.OCCLUDIX && visible.codes()[i] == 8) continue;
            for (int end = 0; end < 2; end++) {
                double px = v[4 * i + 2 * end], py = v[4 * i + 2 * end + 1],
                       best = Double.MAX_VALUE;
                for (int j = 0; j < hidden.lineCount(); j++)
                    best = Math.min(best,
                            distance(px, py, h[4 * j], h[4 * j + 1], h[4 * j + 2], h[4 * j + 3]));
                assertTrue(best <= 1e-4 * size,
                        "line " + i + " end " + end + " is " + best + " off every edge");
                checked++;
            }
        }
        assertTrue(checked > 0);
    }
}
