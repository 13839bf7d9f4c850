package de.veltranomic.hlr.cli;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.model.ModelLoader;
import de.veltranomic.hlr.plugin.PluginLibrary;
import de.veltranomic.hlr.plugin.SceneEdges;
import de.veltranomic.hlr.plugin.SceneOptions;
import de.veltranomic.hlr.plugin.SceneReport;
import de.veltranomic.hlr.plugin.Session;
import de.veltranomic.hlr.plugin.ViewSetup;
import de.veltranomic.hlr.util.Alongside;
import java.nio.file.Path;
import java.util.stream.Stream;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The made-up scene that compiles the scene's loops while the models are read goes through them
 * whole, and a real scene built while it is built is the one built without it.
 */
class SceneWarmUpTest {
    private static final double[] IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Stream<PluginLibrary> plugins() {
        return Stream.of(System.getProperty("hlr.plugins", "flatproj").split(","))
                .map(name -> PluginLibrary.byName(name).orElseThrow());
    }

    @ParameterizedTest
    @MethodSource("plugins")
    void theMadeUpSceneKeepsEveryTriangleAndEdge(PluginLibrary plugin) throws Exception {
        final int side = SceneWarmUp.SIDE;
        // Each square adds a diagonal; the rows and columns of the grid add the rest.
        assertEquals(new SceneReport((side + 1) * (side + 1), 1 + 3 * side * side + 2 * side, 1,
                             2 * side * side, 0, 0, 0, 0, 4 * side),
                SceneWarmUp.build(plugin));
    }

    @ParameterizedTest
    @MethodSource("plugins")
    void aSceneBuiltWhileWarmingUpIsTheSame(PluginLibrary plugin) throws Exception {
        Model model = ModelLoader.load(
                Path.of(System.getProperty("hlr.source", "."), "examples", "bracket.obj"));
        Session alone = plugin.open();
        SceneReport aloneReport = scene(alone, model);
        Session during = plugin.open();
        SceneReport[] duringReport = new SceneReport[1];
        Alongside.run("test-scene-warm-up", 4, part -> {
            try {
                if (part == 0)
                    duringReport[0] = scene(during, model);
                else
                    SceneWarmUp.build(plugin);
            } catch (ReflectiveOperationException e) {
                throw new IllegalStateException(e);
            }
        });
        assertEquals(aloneReport, duringReport[0]);
        assertArrayEquals(alone.edgeEnds(), during.edgeEnds());
        SceneEdges a = alone.sceneEdges(), d = during.sceneEdges();
        assertArrayEquals(a.vertices(), d.vertices());
        assertArrayEquals(a.ends(), d.ends());
        assertArrayEquals(a.faces(), d.faces());
        assertArrayEquals(a.objects(), d.objects());
        assertEquals(a.objectNames(), d.objectNames());
    }

    private static SceneReport scene(Session session, Model model) {
        return session.setScene(
                model, ViewSetup.orbit(30, 20, false, model), IDENTITY, SceneOptions.DEFAULTS);
    }
}
