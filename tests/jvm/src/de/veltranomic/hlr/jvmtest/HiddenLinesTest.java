package de.veltranomic.hlr.jvmtest;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.model.ModelLoader;
import de.veltranomic.hlr.output.Drawing;
import de.veltranomic.hlr.output.HiddenEdges;
import de.veltranomic.hlr.output.LineKind;
import de.veltranomic.hlr.plugin.DrawingFrame;
import de.veltranomic.hlr.plugin.PluginLibrary;
import de.veltranomic.hlr.plugin.RunResult;
import de.veltranomic.hlr.plugin.SceneOptions;
import de.veltranomic.hlr.plugin.Session;
import java.util.ArrayList;
import java.util.List;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * Hidden lines are the parts of the shown edges that the viewer does not see, judged by ray
 * casting: every sharp or outline edge of the bracket is drawn where it is seen and dashed where
 * it is hidden, never both, and nothing is dashed along the tessellation of its curved faces.
 */
class HiddenLinesTest {
    private static final double SMOOTHING = 20;
    private static final SceneOptions OPTIONS =
            new SceneOptions(false, false, true, SMOOTHING, 0, 0);

    static Stream<Arguments> views() {
        // Azimuth, elevation and the eye's distance (0 for none); the bracket reaches about 60 from
        // the origin.
        double[][] views = {{35, 30, 0}, {0, 0, 0}, {90, 0, 0}, {45, 35.264389682754654, 0},
                {0, 90, 0}, {-130, -25, 0}, {35, 30, 250}, {-70, 15, 150}};
        List<Arguments> cases = new ArrayList<>();
        // The plug-ins that deliver the visible pieces of edges.
        Scenes.builtPlugins().filter(p -> p != PluginLibrary.FLATPROJ).forEach(p -> {
            for (double[] v : views) cases.add(Arguments.of(p, v[0], v[1], v[2]));
        });
        return cases.stream();
    }

    /** The orthographic projection, or the perspective one with the eye at view z = d. */
    private static double[] projection(double eye) {
        return eye == 0 ? Scenes.IDENTITY
                        : new double[] {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -1 / eye, 1};
    }

    /**
     * The drawing a plug-in makes of a model in a view, hidden lines included, in the plain frame.
     */
    static Drawing drawing(PluginLibrary plugin, Model model, double[] view, double[] projection,
            boolean allLines) {
        Session s = Scenes.open(plugin);
        s.setScene(model, view, projection, OPTIONS);
        assertEquals(0, s.run());
        RunResult plain = s.result().inFrame(
                DrawingFrame.of(plugin, s.edgeEnds(), view, projection).inverse());
        RunResult hidden = HiddenEdges.of(s.sceneEdges(), view, projection, SMOOTHING, allLines);
        return Drawing.of(plain, hidden, allLines);
    }

    @ParameterizedTest(name = "{0} at {1},{2} eye {3}")
    @MethodSource("views")
    void everyShownEdgeIsDrawnOnceSolidWhereSeenAndDashedWhereHidden(
            PluginLibrary plugin, double az, double el, double eye) throws Exception {
        Model bracket = ModelLoader.load(Scenes.source("examples/bracket.obj"));
        double[] view = Scenes.orbit(az, el);
        Drawing d = drawing(plugin, bracket, view, projection(eye), false);
        List<float[]> solid = new ArrayList<>(), dashed = new ArrayList<>();
        for (Drawing.Group g : d.groups())
            for (int i = 0; i < g.size(); i++) {
                float[] s = {g.ends()[4 * i], g.ends()[4 * i + 1], g.ends()[4 * i + 2],
                        g.ends()[4 * i + 3]};
                (g.kind().equals(LineKind.HIDDEN) ? dashed : solid).add(s);
            }
        ViewJudge judge = new ViewJudge(bracket, view, projection(eye));
        double near = 1e-4 * judge.size;
        List<ViewJudge.Edge> shown = judge.shownEdges(SMOOTHING);
        int seen = 0, hidden = 0;
        for (ViewJudge.Edge e : shown) {
            double[] dir = {e.b()[0] - e.a()[0], e.b()[1] - e.a()[1]};
            if (Math.hypot(dir[0], dir[1]) < 1e-3 * judge.size) continue; // seen end on
            for (int k = 1; k < 16; k++) {
                ViewJudge.Sight sight = judge.sight(e, k / 16.0);
                if (sight == ViewJudge.Sight.UNCLEAR) continue;
                double[] p = e.at(k / 16.0);
                boolean onSolid = Segments.along(solid, p, dir, near),
                        onDashed = Segments.along(dashed, p, dir, near);
                String where = String.format("%s edge (%.3f %.3f)-(%.3f %.3f) at %d/16", sight,
                        e.a()[0], e.a()[1], e.b()[0], e.b()[1], k);
                if (sight == ViewJudge.Sight.SEEN) {
                    seen++;
                    assertTrue(onSolid, where + ": not drawn");
                    assertTrue(!onDashed, where + ": dashed under the visible line");
                } else {
                    hidden++;
                    // Hidden behind another edge's visible line, it needs no dash of its own.
                    assertTrue(onSolid != onDashed,
                            where + (onSolid ? ": dashed under a visible line" : ": not drawn"));
                }
            }
        }
        assertTrue(seen > 100 && hidden > 20, seen + " seen and " + hidden + " hidden points");
        // Every dashed line lies on a shown edge: none along the bores' tessellation.
        for (float[] s : dashed)
            for (double t : new double[] {0.25, 0.5, 0.75}) {
                double[] p = {s[0] + t * (s[2] - s[0]), s[1] + t * (s[3] - s[1])};
                double[] dir = {s[2] - s[0], s[3] - s[1]};
                boolean onEdge = false;
                for (ViewJudge.Edge e : shown)
                    onEdge |=
                            Segments.along(List.of(new float[] {(float) e.a()[0], (float) e.a()[1],
                                                   (float) e.b()[0], (float) e.b()[1]}),
                                    p, dir, near);
                assertTrue(onEdge, "a dashed line on no shown edge at " + p[0] + " " + p[1]);
            }
    }

    @Test
    void theProjectionPluginHidesNothingSoNothingIsDashed() throws Exception {
        Model bracket = ModelLoader.load(Scenes.source("examples/bracket.obj"));
        Drawing d = drawing(
                PluginLibrary.FLATPROJ, bracket, Scenes.obliqueView(), Scenes.IDENTITY, true);
        assertTrue(d.groups().stream().noneMatch(
                g -> g.kind().equals(LineKind.HIDDEN) && g.size() > 0));
    }

    @Test
    void withAllLinesEveryEdgeCountsAndWithoutThemOnlyOutlinesAndCreases() {
        // A box: 18 edges, of which 6 are face diagonals; seen from a corner, all 12 others are
        // creases.
        Session s = Scenes.twoBoxesSession(PluginLibrary.FLATPROJ);
        assertEquals(36,
                HiddenEdges
                        .of(s.sceneEdges(), Scenes.obliqueView(), Scenes.IDENTITY, SMOOTHING, true)
                        .lineCount());
        assertEquals(24,
                HiddenEdges
                        .of(s.sceneEdges(), Scenes.obliqueView(), Scenes.IDENTITY, SMOOTHING, false)
                        .lineCount());
        // A smoothing angle of 90 degrees makes the creases smooth; only the outline of each box
        // stays.
        assertEquals(12,
                HiddenEdges.of(s.sceneEdges(), Scenes.obliqueView(), Scenes.IDENTITY, 90, false)
                        .lineCount());
    }
}
