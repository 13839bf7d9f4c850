package de.veltranomic.hlr.cli;

import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.model.ModelObject;
import de.veltranomic.hlr.plugin.PluginLibrary;
import de.veltranomic.hlr.plugin.SceneOptions;
import de.veltranomic.hlr.plugin.SceneReport;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;

/**
 * Builds a small made-up scene, thrown away, in a spare session of the plug-in while the models
 * are read. A fresh JVM first interprets the loops that build a scene, and compiles them only once
 * they have run a while; each plug-in has its own copy of the classes that build it, so the spare
 * session is the plug-in's own. After this, a large model's scene finds those loops compiled. The
 * spare session is never run: the plug-in sees nothing of it.
 */
final class SceneWarmUp {
    /**
     * Model files from which the scene is built once in advance: a smaller model's scene is built
     * before compiling its loops would pay.
     */
    static final long MODEL_BYTES = 1 << 20;
    /**
     * The made-up mesh: squares per side, two triangles each. Enough to have the loops compiled,
     * and over well before a model this large is read.
     */
    static final int SIDE = 40;
    private static final double[] IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    private SceneWarmUp() {}

    /** Starts building the made-up scene in a spare session, as a daemon, for large models. */
    static void startFor(List<Path> models, PluginLibrary plugin) {
        long bytes = 0;
        for (Path model : models) {
            try {
                bytes += Files.size(model);
            } catch (IOException | RuntimeException e) {
                // Reading the model says what is wrong with it.
            }
        }
        if (bytes < MODEL_BYTES) return;
        Thread thread = new Thread(new Builder(plugin), "hlr-scene-warm-up");
        thread.setDaemon(true);
        thread.start();
    }

    /** The thread's work; a class of its own, as a lambda's first use costs a cold JVM time. */
    private record Builder(PluginLibrary plugin) implements Runnable {
        @Override
        public void run() {
            try {
                build(plugin);
            } catch (ReflectiveOperationException | RuntimeException | Error e) {
                // Only time is lost: the real scene goes its own way and says what fails there.
            }
        }
    }

    /** Builds the made-up scene in a spare session of the plug-in. */
    static SceneReport build(PluginLibrary plugin) throws ReflectiveOperationException {
        return plugin.open().setScene(mesh(), IDENTITY, IDENTITY, SceneOptions.DEFAULTS);
    }

    /** A square mesh of triangles, as one object. */
    static Model mesh() {
        Model model = new Model();
        for (int y = 0; y <= SIDE; y++)
            for (int x = 0; x <= SIDE; x++) model.addVertex(x, y, 0);
        ModelObject object = new ModelObject("warm-up");
        for (int y = 0; y < SIDE; y++)
            for (int x = 0; x < SIDE; x++) {
                final int a = y * (SIDE + 1) + x, b = a + 1, c = a + SIDE + 1, d = c + 1;
                object.addTriangle(a, b, d);
                object.addTriangle(a, d, c);
            }
        model.addObject(object);
        return model;
    }
}
