package de.veltranomic.hlr.cli;

import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.model.ModelException;
import de.veltranomic.hlr.model.ModelLoader;
import de.veltranomic.hlr.output.AtomicFile;
import de.veltranomic.hlr.output.Drawing;
import de.veltranomic.hlr.output.HiddenEdges;
import de.veltranomic.hlr.output.Layout;
import de.veltranomic.hlr.output.LinesWriter;
import de.veltranomic.hlr.output.Sheet;
import de.veltranomic.hlr.plugin.DrawingFrame;
import de.veltranomic.hlr.plugin.PluginLibrary;
import de.veltranomic.hlr.plugin.ProgressListener;
import de.veltranomic.hlr.plugin.RunResult;
import de.veltranomic.hlr.plugin.SceneEdges;
import de.veltranomic.hlr.plugin.SceneReport;
import de.veltranomic.hlr.plugin.Session;
import de.veltranomic.hlr.plugin.StatusText;
import de.veltranomic.hlr.plugin.ViewSetup;
import de.veltranomic.hlr.util.Alongside;
import java.io.BufferedWriter;
import java.io.IOException;
import java.io.OutputStreamWriter;
import java.io.UncheckedIOException;
import java.io.Writer;
import java.lang.reflect.InvocationTargetException;
import java.nio.charset.StandardCharsets;
import java.util.HashSet;
import java.util.List;
import java.util.Locale;
import java.util.Set;

/** {@code hlr render}: models in, one plug-in run, a drawing out. */
final class RenderCommand {
    /** The line code of an edge whose count of hiding surfaces went below zero. */
    private static final int NEGATIVE_COUNT = 10;
    private static final double[] IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    /** Heap in use above which its garbage is handed back before a run and before a drawing. */
    private static final long LARGE_HEAP = 128L << 20;
    /**
     * Scenes from which the drawing code is run once on made-up lines while the plug-in runs: a
     * smaller scene's drawing is over before compiling it would pay.
     */
    private static final int WARM_UP_EDGES = 1 << 14;
    /** The line code of the made-up lines: one that every plug-in's drawings show. */
    private static final int WARM_UP_CODE = 2;

    private final RenderArguments args;
    private final Console console;
    private PluginOutput pluginOutput;
    private volatile boolean writeInterrupted = false;

    /** A failure that ends the command with one message line and an exit code. */
    static final class Failure extends Exception {
        private static final long serialVersionUID = 1L;
        final int exitCode;

        Failure(int exitCode, String message) {
            super(message);
            this.exitCode = exitCode;
        }
    }

    RenderCommand(RenderArguments args, Console console) {
        this.args = args;
        this.console = console;
    }

    int execute() throws UsageException, Failure {
        Interruption.install(console);
        pluginOutput = PluginOutput.start(console, args.verbose);
        try {
            return render();
        } finally {
            if (pluginOutput != null) pluginOutput.stop();
            Interruption.uninstall();
        }
    }

    /** A session holding the scene, its report, and the view it was set up with. */
    private record Prepared(
            Session session, SceneReport report, double[] transformation, double[] projection) {}

    private int render() throws UsageException, Failure {
        Timings timings = args.timings ? new Timings() : null;
        Prepared prepared = prepare(timings);
        Session session = prepared.session();
        // The plug-in runs on this thread and reads the scene only: what the drawing needs of the
        // scene is gathered meanwhile on another.
        Alongside.Later<SceneForDrawing> scene = args.format.draws()
                ? Alongside.later("hlr-scene",
                          ()
                                  -> SceneForDrawing.of(session, args, prepared.transformation(),
                                          prepared.projection()))
                : null;
        // Meanwhile, on one more, the drawing's loops are compiled on a made-up drawing.
        if (args.format.draws() && prepared.report().edges() >= WARM_UP_EDGES)
            DrawingWarmUp.start(session.plugin(), WARM_UP_CODE, args.format, args.layout());
        run(session, timings);
        // The scene goes before the lines are copied out of the session, so that its room is
        // theirs: a collection meanwhile need not keep it.
        SceneForDrawing forDrawing = scene == null ? null : scene.get();
        RunResult visible = session.takeResult();
        write(visible, forDrawing);
        if (timings != null) {
            timings.lap("write");
            console.line("hlr: timings: " + timings);
        }
        if (!args.quiet) console.line(summary(visible, args.output.toString()));
        return ExitCode.OK;
    }

    /**
     * Reads the models and hands them to a plug-in session as its scene. The model itself is no
     * longer needed once the scene holds it, so it is left behind here, before the run.
     */
    private Prepared prepare(Timings timings) throws UsageException, Failure {
        Opening opening = new Opening();
        Model model;
        try {
            model = ModelLoader.load(args.models);
        } catch (ModelException e) {
            throw new Failure(ExitCode.BAD_INPUT, e.getMessage());
        }
        if (timings != null) timings.lap("read");
        if (!args.quiet) {
            faceNotes(model);
            PluginWarnings.ignoredOptions(args.plugin, givenToPlugin()).forEach(console::line);
            DrawingWarnings.ignoredOptions(args).forEach(console::line);
            DrawingWarnings.hiddenLines(args).forEach(console::line);
        }
        double[] transformation = transformation(model);
        double[] projection = projection(transformation, model);

        Session session = opening.session();
        PluginLibrary plugin = PluginLibrary.byName(session.plugin()).orElseThrow();
        if (timings != null) timings.lap("load " + plugin.cliName());
        SceneReport report =
                session.setScene(model, transformation, projection, args.sceneOptions());
        if (timings != null) timings.lap("scene");
        if (!args.quiet) {
            notes(report);
            if (plugin == PluginLibrary.EDGEWALK && plugin == args.plugin)
                PluginWarnings.edgewalkScene(model, report).forEach(console::line);
        }
        return new Prepared(session, report, transformation, projection);
    }

    /**
     * Opens the plug-in's session on a thread of its own, so that loading the library overlaps
     * reading the models; for a large model, the scene's loops are then compiled meanwhile. Its
     * outcome counts where the command asks for the session: a failure to read the models or to set
     * up the view is still the one reported, and a plug-in that cannot be loaded is reported after
     * the notes on the models, as if it were opened there.
     */
    private final class Opening implements Runnable {
        private final Thread thread = new Thread(this, "hlr-plugin-load");
        private Session session;
        private Failure failure;
        private Throwable unexpected;

        Opening() {
            thread.setDaemon(true);
            thread.start();
        }

        @Override
        public void run() {
            try {
                session = open(args.plugin);
                SceneWarmUp.startFor(args.models, args.plugin);
            } catch (Failure e) {
                failure = e;
            } catch (RuntimeException | Error e) {
                unexpected = e;
            }
        }

        /** The session, or what opening it threw. */
        Session session() throws Failure {
            Alongside.join(thread);
            if (failure != null) throw failure;
            if (unexpected instanceof RuntimeException e) throw e;
            if (unexpected instanceof Error e) throw e;
            return session;
        }
    }

    /**
     * The plug-in options given that only the plug-in reads: the host picks the edges of hidden
     * lines by the smoothing angle, whichever plug-in draws the visible ones.
     */
    private Set<String> givenToPlugin() {
        if (!args.hidden || args.plugin == PluginLibrary.FLATPROJ) return args.given;
        Set<String> given = new HashSet<>(args.given);
        given.remove("--smoothing-angle");
        return given;
    }

    /**
     * The closing line; lines of code 10 (a hidden count below zero) are counted, as they may be
     * wrong.
     */
    static String summary(RunResult visible, String output) {
        int negative = 0;
        for (int code : visible.codes())
            if (code == NEGATIVE_COUNT) negative++;
        String lines = visible.lineCount() + " lines"
                + (negative == 0 ? "" : " (" + negative + " of code 10: hidden count below zero)");
        return "hlr: " + visible.plugin() + ": status " + visible.status() + ", " + lines + ", "
                + twoDecimals(visible.seconds()) + " s -> " + output;
    }

    /**
     * Where a value lies this far from a halfway point, in hundredths, rounding it in doubles is
     * exact.
     */
    private static final double HALFWAY_MARGIN = 1e-5;

    /**
     * {@code %.2f} of a number of seconds, as the formatter writes it, without its slow first use:
     * the hundredths, rounded half up, unless the value lies next to a halfway point or out of the
     * usual range, where the formatter's rounding of the shortest decimal form decides.
     */
    static String twoDecimals(double seconds) {
        final double hundredths = seconds * 100;
        if (seconds > 0 && hundredths < 1e9
                && Math.abs(hundredths - Math.floor(hundredths) - 0.5) > HALFWAY_MARGIN) {
            final long kept = (long) Math.floor(hundredths + 0.5);
            final long cents = kept % 100;
            return (kept / 100) + (cents < 10 ? ".0" : ".") + cents;
        }
        return String.format(Locale.ROOT, "%.2f", seconds);
    }

    /**
     * Writes the drawing in full or leaves an earlier file of its name as it was. Drawings are made
     * in the plain projection's frame, whichever plug-in drew them; hidden lines are the parts of
     * the shown edges that no drawn line covers.
     */
    private void write(RunResult visible, SceneForDrawing scene) throws Failure {
        Drawing drawing = null;
        Sheet sheet = null;
        Layout layout = args.layout();
        if (args.format.draws()) {
            RunResult plain = visible.inFrame(scene.toPlain());
            SceneEdges edges = scene.edges();
            RunResult hidden = scene.hidden();
            // The scene is gone: its room goes to the drawing.
            giveBackGarbage();
            drawing = Drawing.of(plain, hidden, args.allLines, args.layering,
                    edges == null ? List.of() : edges.objectNames());
            sheet = Sheet.of(drawing, layout, args.format);
            if (!args.quiet && !Sheet.fits(drawing, sheet, layout))
                console.line(String.format(Locale.ROOT,
                        "hlr: warning: at %s the drawing (%.0f x %.0f mm) does not fit within the"
                                + " margins of the %s page",
                        args.scaleText, width(drawing, sheet, 0), width(drawing, sheet, 1),
                        args.page.name()));
        }
        try (AtomicFile file = new AtomicFile(args.output)) {
            Interruption step = Interruption.during(() -> interruptWrite(file));
            try {
                file.open();
                if (drawing == null) {
                    Writer out = new BufferedWriter(
                            new OutputStreamWriter(file.stream(), StandardCharsets.UTF_8));
                    LinesWriter.write(visible, out);
                    out.flush();
                } else {
                    args.format.write(file.stream(), drawing, sheet, layout);
                }
                file.commit();
            } finally {
                step.end();
            }
        } catch (IOException | UncheckedIOException e) {
            // An interrupt took the file from under the writer: the interrupt's step says so and
            // ends the process, and nothing more may be said after it.
            if (writeInterrupted) Interruption.awaitEnd();
            throw new Failure(ExitCode.BAD_INPUT, "cannot write " + args.output + ": " + reason(e));
        }
    }

    /**
     * What a drawing needs of the scene besides the run's lines: the frame that takes them back to
     * the plain projection, the scene's edges where hidden lines or layers per object need them,
     * and the edges whose hidden parts are drawn.
     */
    record SceneForDrawing(DrawingFrame toPlain, SceneEdges edges, RunResult hidden) {
        static SceneForDrawing of(Session session, RenderArguments args, double[] transformation,
                double[] projection) {
            // The box of the edges' end points, without a list of them that the run's memory
            // would have to hold besides its own.
            DrawingFrame frame =
                    DrawingFrame
                            .ofBox(args.plugin, session.edgeEndBox(), transformation, projection)
                            .inverse();
            SceneEdges edges = args.hidden || args.layering == Drawing.Layering.OBJECT
                    ? session.sceneEdges()
                    : null;
            RunResult hidden = args.hidden ? HiddenEdges.of(edges, transformation, projection,
                                                     args.smoothingAngle, args.allLines)
                                           : null;
            return new SceneForDrawing(frame, edges, hidden);
        }
    }

    /** The drawing's width (axis 0) or height (axis 1) on the sheet. */
    private static double width(Drawing drawing, Sheet sheet, int axis) {
        double[] b = drawing.bounds();
        return sheet.scale() * (b[axis + 2] - b[axis]);
    }

    private void interruptWrite(AtomicFile file) {
        writeInterrupted = true;
        boolean written = file.abort();
        console.endBar();
        console.line("");
        console.line("hlr: interrupted; "
                + (written ? args.output + " was written in full"
                           : "nothing was written to " + args.output));
        Runtime.getRuntime().halt(ExitCode.INTERRUPTED);
    }

    private double[] transformation(Model model) throws UsageException {
        if (args.transformation == null)
            return ViewSetup.orbit(args.azimuth, args.elevation, args.yUp, model);
        if (ViewSetup.sceneToView(args.transformation) == null)
            throw new UsageException(
                    "--transformation is singular; it must map view to scene coordinates invertibly");
        return args.transformation;
    }

    private double[] projection(double[] transformation, Model model) throws UsageException {
        if (args.projection != null) return args.projection;
        if (!args.isPerspective()) return IDENTITY;
        double d = Double.isNaN(args.perspectiveDistance)
                ? ViewSetup.distanceForAngle(args.perspectiveAngle, transformation, model)
                : args.perspectiveDistance;
        double nearest = ViewSetup.nearestDepth(transformation, model);
        if (!(d > nearest))
            throw new UsageException(String.format(Locale.ROOT,
                    "--perspective: an eye at distance %.6g would be inside the model (it reaches to %.6g)",
                    d, nearest));
        return ViewSetup.perspective(d);
    }

    /** Runs the plug-in on the session's scene; its result stays in the session. */
    private void run(Session session, Timings timings) throws Failure {
        PluginLibrary plugin = PluginLibrary.byName(session.plugin()).orElseThrow();
        ProgressBar bar = args.quiet ? null : new ProgressBar(console, args.verbose);
        session.setProgressListener(bar == null ? ProgressListener.NONE : bar);
        giveBackGarbage();
        session.init();
        RunControl.Outcome outcome = RunControl.run(session, args.timeout, console);
        // The run's own lines come before the bar goes and anything else is said.
        if (pluginOutput != null) pluginOutput.drain();
        if (bar != null) bar.finish();
        if (timings != null) timings.lap("run");
        if (outcome.timedOut())
            throw new Failure(ExitCode.TIMED_OUT,
                    String.format(Locale.ROOT, "timed out after %s s; the %s run was cancelled",
                            trim(args.timeout), plugin.cliName()));
        if (outcome.status() != 0)
            throw new Failure(ExitCode.PLUGIN_FAILED,
                    plugin.cliName() + ": " + StatusText.of(plugin, outcome.status()));
    }

    /**
     * Hands a large heap's garbage back to the system (the launcher keeps the JVM from holding much
     * free heap after a full collection): before the run, all that reading and building the scene
     * needed, so that the plug-in's own memory does not come on top of it; once the drawing has
     * what it needs of the scene, the scene itself, so that the drawing's memory does not. A small
     * heap is not worth the pause.
     */
    private static void giveBackGarbage() {
        Runtime heap = Runtime.getRuntime();
        if (heap.totalMemory() - heap.freeMemory() > LARGE_HEAP) System.gc();
    }

    private Session open(PluginLibrary plugin) throws Failure {
        if (plugin.file().isEmpty())
            throw new Failure(ExitCode.PLUGIN_FAILED,
                    "plug-in library " + System.mapLibraryName(plugin.library()) + " not found in "
                            + System.getProperty("java.library.path", "") + " (is it built?)");
        try {
            return plugin.open();
        } catch (InvocationTargetException e) {
            throw new Failure(ExitCode.PLUGIN_FAILED,
                    "cannot load " + plugin.library() + ": " + reason(e.getCause()));
        } catch (ReflectiveOperationException | LinkageError e) {
            throw new Failure(
                    ExitCode.PLUGIN_FAILED, "cannot load " + plugin.library() + ": " + reason(e));
        }
    }

    private void faceNotes(Model m) {
        note(m.nonPlanarFaces(), "non-planar face",
                "split as seen along the normal (corners off the mean plane by over 1% of the face's size)");
        note(m.selfCrossingFaces(), "self-crossing face",
                "split as a fan from the first corner (the outline crosses or touches itself)");
    }

    private void notes(SceneReport r) {
        note(r.degenerateFaces(), "degenerate face", "dropped (repeated corner or no area)");
        note(r.sameDirectionUses(), "edge use",
                "in the same direction as the edge's first face (inconsistent orientation)");
        note(r.nonManifoldUses(), "edge use", "beyond two faces (non-manifold edge)");
        note(r.droppedObjects(), "object", "left without faces and dropped");
    }

    private void note(int count, String what, String treatment) {
        if (count > 0)
            console.line(
                    "hlr: note: " + count + " " + what + (count == 1 ? " " : "s ") + treatment);
    }

    private static String trim(double seconds) {
        return seconds == Math.rint(seconds) ? Long.toString((long) seconds)
                                             : Double.toString(seconds);
    }

    private static String reason(Throwable e) {
        return e.getMessage() == null ? e.getClass().getSimpleName() : e.getMessage();
    }
}
