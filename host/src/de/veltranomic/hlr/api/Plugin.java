package de.veltranomic.hlr.api;

import de.veltranomic.hlr.output.HiddenEdges;
import de.veltranomic.hlr.plugin.DrawingFrame;
import de.veltranomic.hlr.plugin.PluginLibrary;
import de.veltranomic.hlr.plugin.RunResult;
import de.veltranomic.hlr.plugin.SceneReport;
import de.veltranomic.hlr.plugin.Session;
import de.veltranomic.hlr.plugin.StatusText;
import java.lang.reflect.InvocationTargetException;
import java.util.ArrayList;
import java.util.EnumMap;
import java.util.List;
import java.util.Map;
import java.util.Objects;
import java.util.concurrent.atomic.AtomicBoolean;

/**
 * A hidden-line plug-in library, loaded into this JVM from {@code java.library.path}:
 * {@code occludix} (hidden-line removal by image-space subdivision), {@code edgewalk} (by edge
 * travelling) or {@code flatproj} (every edge projected, nothing removed).
 *
 * <p><b>Threads.</b> A plug-in library runs one scene at a time in a process: while a run of a
 * plug-in is active, another run of the same plug-in, from any thread, fails at once with
 * {@link PluginBusyException}. Runs of different plug-ins may overlap on different threads, and
 * any number of runs may follow one another. A run takes place on the thread that calls
 * {@link #run}; {@link CancelHandle#cancel()} may come from any thread.
 */
public final class Plugin {
    private static final Map<PluginLibrary, Plugin> LOADED = new EnumMap<>(PluginLibrary.class);
    private static final ProgressListener SILENT = new ProgressListener() {};

    private final PluginLibrary library;
    private final AtomicBoolean running = new AtomicBoolean(false);

    private Plugin(PluginLibrary library) {
        this.library = library;
    }

    /**
     * The plug-in of a name, its library loaded on first use.
     *
     * @param name one of {@link #names()}
     * @return the plug-in; the same object for the same name
     * @throws IllegalArgumentException when no plug-in has that name
     * @throws PluginLoadException when its library is not on {@code java.library.path} or cannot
     *     be loaded
     */
    public static Plugin named(String name) throws PluginLoadException {
        PluginLibrary library = PluginLibrary.byName(name).orElseThrow(
                ()
                        -> new IllegalArgumentException("unknown plug-in '" + name + "' (expected "
                                + PluginLibrary.names() + ")"));
        return of(library);
    }

    /**
     * The names of the plug-ins, whether their libraries are there or not.
     *
     * @return the names: occludix, edgewalk, flatproj
     */
    public static List<String> names() {
        List<String> names = new ArrayList<>();
        for (PluginLibrary p : PluginLibrary.values()) names.add(p.cliName());
        return List.copyOf(names);
    }

    /**
     * The plug-in's name.
     *
     * @return the name it is known by in {@link #named}
     */
    public String name() {
        return library.cliName();
    }

    /**
     * Draws a scene with the default options, without progress or cancellation.
     *
     * @param scene what to draw
     * @param view how to look at it
     * @return the drawing
     * @throws HlrException as {@link #run(Scene, View, Options, ProgressListener, CancelHandle)}
     */
    public Drawing run(Scene scene, View view) throws HlrException {
        return run(scene, view, Options.defaults(), null, null);
    }

    /**
     * Draws a scene on the calling thread.
     *
     * @param scene what to draw
     * @param view how to look at it
     * @param options the run's options
     * @param progress told of the run's phases on this thread, or null
     * @param cancel lets another thread cancel the run, or null
     * @return the drawing
     * @throws InvalidViewException when a perspective eye would be inside the scene
     * @throws PluginBusyException when a run of this plug-in is active already (or, for hidden
     *     lines, one of flatproj)
     * @throws PluginLoadException when hidden lines are asked for and flatproj cannot be loaded
     * @throws RunCancelledException when the run was cancelled before it delivered its lines
     * @throws RunFailedException when the plug-in ended the run with an error status
     * @throws HlrException for any of these
     */
    public Drawing run(Scene scene, View view, Options options, ProgressListener progress,
            CancelHandle cancel) throws HlrException {
        Objects.requireNonNull(scene, "scene");
        Objects.requireNonNull(view, "view");
        Objects.requireNonNull(options, "options");
        ProgressListener listener = progress == null ? SILENT : progress;
        CancelHandle handle = cancel == null ? new CancelHandle() : cancel;
        double[] transformation = view.transformation(scene), projection = view.projection(scene);

        Session session = open();
        Run visible =
                execute(session, scene, transformation, projection, options, listener, handle);
        // Drawings are written in the plain projection's frame, whichever plug-in drew them; the
        // hidden lines are the parts of the shown edges that no drawn line covers.
        DrawingFrame frame =
                DrawingFrame.of(library, session.edgeEnds(), transformation, projection);
        RunResult shown = options.hiddenLines()
                ? HiddenEdges.of(session.sceneEdges(), transformation, projection,
                          options.smoothingAngle(), options.allLines())
                : null;
        de.veltranomic.hlr.output.Drawing written = de.veltranomic.hlr.output.Drawing.of(
                visible.result.inFrame(frame.inverse()), shown, options.allLines());
        return new Drawing(visible.result, shown == null ? null : shown.inFrame(frame), written,
                options, visible.sceneObjects);
    }

    /** What one run delivered, and the scene index of each object the plug-in saw. */
    private record Run(RunResult result, int[] sceneObjects) {}

    private Run execute(Session session, Scene scene, double[] transformation, double[] projection,
            Options options, ProgressListener listener, CancelHandle handle) throws HlrException {
        if (!running.compareAndSet(false, true)) throw busy();
        try {
            SceneReport report = session.setScene(
                    scene.model(), transformation, projection, options.sceneOptions());
            Relay relay = new Relay(listener, handle, session);
            session.setProgressListener(relay);
            session.init();
            if (!handle.attach(session))
                throw new RunCancelledException(
                        "the " + name() + " run was cancelled before it started");
            int status;
            try {
                status = session.run();
            } finally {
                handle.detach();
            }
            relay.rethrowListenerFailure();
            if (status == -2)
                throw new RunCancelledException("the " + name() + " run was cancelled");
            // Edgewalk's -1 also stands for a failed run; for the others it can only be a refusal.
            if (status == -1 && library != PluginLibrary.EDGEWALK) throw busy();
            if (status != 0)
                throw new RunFailedException(
                        name() + ": " + StatusText.of(library, status), status);
            return new Run(
                    session.result(), DrawnObjects.of(scene.model(), report.droppedObjects()));
        } finally {
            running.set(false);
        }
    }

    private PluginBusyException busy() {
        return new PluginBusyException("another run of " + name()
                + " is active in this process; a plug-in runs one scene at a time");
    }

    private static Plugin of(PluginLibrary library) throws PluginLoadException {
        synchronized (LOADED) {
            Plugin plugin = LOADED.get(library);
            if (plugin == null) {
                plugin = new Plugin(library);
                plugin.open();
                LOADED.put(library, plugin);
            }
            return plugin;
        }
    }

    /** A fresh caller object on the library, which is loaded the first time. */
    private Session open() throws PluginLoadException {
        String file = System.mapLibraryName(library.library());
        try {
            return library.open();
        } catch (InvocationTargetException e) {
            Throwable cause = e.getCause();
            if (library.file().isEmpty())
                throw new PluginLoadException("the plug-in library " + file
                                + " is not in java.library.path ("
                                + System.getProperty("java.library.path", "") + ")",
                        cause);
            throw new PluginLoadException(
                    "cannot load the plug-in library " + file + ": " + cause.getMessage(), cause);
        } catch (ReflectiveOperationException | LinkageError e) {
            throw new PluginLoadException("cannot load the plug-in library " + file + ": " + e, e);
        }
    }

    /**
     * Hands the plug-in's progress calls to the listener. A cancel that came before the plug-in had
     * a run to stop is passed on at its first call; a listener that throws cancels the run.
     */
    private static final class Relay implements de.veltranomic.hlr.plugin.ProgressListener {
        private final ProgressListener listener;
        private final CancelHandle handle;
        private final Session session;
        private Throwable failure = null;
        private boolean cancelSent = false;

        Relay(ProgressListener listener, CancelHandle handle, Session session) {
            this.listener = listener;
            this.handle = handle;
            this.session = session;
        }

        @Override
        public void message(String text) {
            if (ready()) {
                try {
                    listener.message(text);
                } catch (RuntimeException | Error e) {
                    failed(e);
                }
            }
        }

        @Override
        public void maximum(int max) {
            if (ready()) {
                try {
                    listener.maximum(max);
                } catch (RuntimeException | Error e) {
                    failed(e);
                }
            }
        }

        @Override
        public void value(int value) {
            if (ready()) {
                try {
                    listener.value(value);
                } catch (RuntimeException | Error e) {
                    failed(e);
                }
            }
        }

        /** Whether the listener is still to be told; passes a pending cancel on first. */
        private boolean ready() {
            if (!cancelSent && handle.isCancelled()) {
                cancelSent = true;
                session.cancel();
            }
            return failure == null;
        }

        private void failed(Throwable e) {
            failure = e;
            if (!cancelSent) {
                cancelSent = true;
                session.cancel();
            }
        }

        void rethrowListenerFailure() {
            if (failure instanceof RuntimeException e) throw e;
            if (failure instanceof Error e) throw e;
        }
    }
}
