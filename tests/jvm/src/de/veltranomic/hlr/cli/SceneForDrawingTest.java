package de.veltranomic.hlr.cli;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;

import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.model.ModelLoader;
import de.veltranomic.hlr.plugin.DrawingFrame;
import de.veltranomic.hlr.plugin.PluginLibrary;
import de.veltranomic.hlr.plugin.ProgressListener;
import de.veltranomic.hlr.plugin.RunResult;
import de.veltranomic.hlr.plugin.SceneEdges;
import de.veltranomic.hlr.plugin.Session;
import de.veltranomic.hlr.plugin.ViewSetup;
import de.veltranomic.hlr.util.Alongside;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.stream.Stream;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * What the command gathers of the scene while the plug-in runs is what it would find after the
 * run, for every plug-in and every option that asks for more of the scene; the drawing frame
 * found from the box of the edges' end points is the one found from the list of them.
 */
class SceneForDrawingTest {
    static Stream<Arguments> pluginsAndOptions() {
        List<List<String>> options = List.of(List.of(), List.of("--hidden"),
                List.of("--layers", "object", "--hidden", "--all-lines"),
                List.of("--layers", "object", "--perspective", "30deg"));
        List<Arguments> all = new ArrayList<>();
        for (String plugin : System.getProperty("hlr.plugins", "flatproj").split(","))
            for (List<String> o : options) all.add(Arguments.of(plugin, o));
        return all.stream();
    }

    @ParameterizedTest(name = "{0} {1}")
    @MethodSource("pluginsAndOptions")
    void gatheredDuringTheRunAsAfterIt(String plugin, List<String> options) throws Exception {
        Path model = Path.of(System.getProperty("hlr.source", "."), "examples", "bracket.obj");
        List<String> command = new ArrayList<>(List.of(
                model.toString(), "-o", "drawing.svg", "--plugin", plugin, "--view", "30,20"));
        command.addAll(options);
        RenderArguments args = RenderArguments.parse(command);
        Model m = ModelLoader.load(model);
        double[] transformation = ViewSetup.orbit(args.azimuth, args.elevation, args.yUp, m);
        double[] projection = args.isPerspective()
                ? ViewSetup.perspective(
                          ViewSetup.distanceForAngle(args.perspectiveAngle, transformation, m))
                : new double[] {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        Session session = PluginLibrary.byName(plugin).orElseThrow().open();
        session.setScene(m, transformation, projection, args.sceneOptions());
        session.setProgressListener(ProgressListener.NONE);

        Alongside.Later<RenderCommand.SceneForDrawing> during = Alongside.later("test-scene",
                () -> RenderCommand.SceneForDrawing.of(session, args, transformation, projection));
        session.init();
        assertEquals(0, session.run());
        RenderCommand.SceneForDrawing after =
                RenderCommand.SceneForDrawing.of(session, args, transformation, projection);
        RenderCommand.SceneForDrawing overlapped = during.get();

        assertEquals(after.toPlain(), overlapped.toPlain());
        // The box of the end points, found on the scene, against the list of them.
        assertArrayEquals(DrawingFrame.box(session.edgeEnds()), session.edgeEndBox());
        assertEquals(DrawingFrame
                             .of(PluginLibrary.byName(plugin).orElseThrow(), session.edgeEnds(),
                                     transformation, projection)
                             .inverse(),
                overlapped.toPlain());
        assertSameEdges(after.edges(), overlapped.edges());
        assertSameLines(after.hidden(), overlapped.hidden());
        session.releaseScene();
    }

    private static void assertSameEdges(SceneEdges expected, SceneEdges actual) {
        if (expected == null) {
            assertNull(actual);
            return;
        }
        assertArrayEquals(expected.vertices(), actual.vertices());
        assertArrayEquals(expected.ends(), actual.ends());
        assertArrayEquals(expected.faces(), actual.faces());
        assertArrayEquals(expected.objects(), actual.objects());
        assertEquals(expected.objectNames(), actual.objectNames());
    }

    private static void assertSameLines(RunResult expected, RunResult actual) {
        if (expected == null) {
            assertNull(actual);
            return;
        }
        assertArrayEquals(expected.coordinates(), actual.coordinates());
        assertArrayEquals(expected.codes(), actual.codes());
        assertArrayEquals(expected.objects(), actual.objects());
    }
}
