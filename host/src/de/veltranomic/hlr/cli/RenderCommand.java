package de.veltranomic.hlr.cli;

import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.model.ModelException;
import de.veltranomic.hlr.model.ModelLoader;
import de.veltranomic.hlr.plugin.DrawingFrame;
import de.veltranomic.hlr.plugin.PluginLibrary;
import de.veltranomic.hlr.plugin.ProgressListener;
import de.veltranomic.hlr.plugin.RunResult;
import de.veltranomic.hlr.plugin.SceneReport;
import de.veltranomic.hlr.plugin.Session;
import de.veltranomic.hlr.plugin.StatusText;
import de.veltranomic.hlr.plugin.ViewSetup;
import java.io.IOException;
import java.io.PrintStream;
import java.lang.reflect.InvocationTargetException;
import java.util.Locale;

/** {@code hlr render}: models in, one plug-in run, a drawing out. */
final class RenderCommand {
    private static final double[] IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    private final RenderArguments args;
    private final PrintStream err;
    private final boolean terminal;

    /** A failure that ends the command with one message line and an exit code. */
    static final class Failure extends Exception {
        private static final long serialVersionUID = 1L;
        final int exitCode;

        Failure(int exitCode, String message) {
            super(message);
            this.exitCode = exitCode;
        }
    }

    RenderCommand(RenderArguments args, PrintStream err, boolean terminal) {
        this.args = args;
        this.err = err;
        this.terminal = terminal;
    }

    int execute() throws UsageException, Failure {
        Timings timings = args.timings ? new Timings() : null;
        Model model;
        try {
            model = ModelLoader.load(args.models);
        } catch (ModelException e) {
            throw new Failure(ExitCode.BAD_INPUT, e.getMessage());
        }
        if (timings != null) timings.lap("read");
        double[] transformation = transformation(model);
        double[] projection = projection(transformation, model);

        Session session = open(args.plugin);
        RunResult visible = run(session, model, transformation, projection, timings);
        RunResult hidden = null;
        if (args.hidden) {
            DrawingFrame frame = DrawingFrame.of(args.plugin, session.edgeEnds(), transformation, projection);
            Session allEdges = open(PluginLibrary.FLATPROJ);
            hidden = run(allEdges, model, transformation, projection, timings).inFrame(frame);
            // Quad diagonals and other edges inside a plane are no edges of the drawn solid.
            if (!args.allLines) hidden = hidden.without(allEdges.flatEdgesInObjectOrder());
        }
        try {
            args.format.write(args.output, visible, hidden, args.allLines, args.size);
        } catch (IOException e) {
            throw new Failure(ExitCode.BAD_INPUT, "cannot write " + args.output + ": " + reason(e));
        }
        if (timings != null) {
            timings.lap("write");
            err.println("hlr: timings: " + timings);
        }
        if (!args.quiet)
            err.println(String.format(Locale.ROOT, "hlr: %s: status %d, %d lines, %.2f s -> %s", visible.plugin(),
                    visible.status(), visible.lineCount(), visible.seconds(), args.output));
        return ExitCode.OK;
    }

    private double[] transformation(Model model) throws UsageException {
        if (args.transformation == null) return ViewSetup.orbit(args.azimuth, args.elevation, args.yUp, model);
        if (ViewSetup.sceneToView(args.transformation) == null)
            throw new UsageException("--transformation is singular; it must map view to scene coordinates invertibly");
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
                    "--perspective: an eye at distance %.6g would be inside the model (it reaches to %.6g)", d, nearest));
        return ViewSetup.perspective(d);
    }

    private RunResult run(Session session, Model model, double[] transformation, double[] projection,
            Timings timings) throws Failure {
        PluginLibrary plugin = PluginLibrary.byName(session.plugin()).orElseThrow();
        if (timings != null) timings.lap("load " + plugin.cliName());
        SceneReport report = session.setScene(model, transformation, projection, args.sceneOptions());
        if (timings != null) timings.lap("scene");
        if (!args.quiet) notes(report);
        ProgressBar bar = args.quiet ? null : new ProgressBar(err, terminal);
        session.setProgressListener(bar == null ? ProgressListener.NONE : bar);
        session.init();
        RunControl.Outcome outcome = RunControl.run(session, args.timeout, err);
        if (bar != null) bar.finish();
        if (timings != null) timings.lap("run");
        if (outcome.timedOut())
            throw new Failure(ExitCode.TIMED_OUT, String.format(Locale.ROOT,
                    "timed out after %s s; the %s run was cancelled", trim(args.timeout), plugin.cliName()));
        if (outcome.status() != 0)
            throw new Failure(ExitCode.PLUGIN_FAILED, plugin.cliName() + ": " + StatusText.of(plugin, outcome.status()));
        return session.result();
    }

    private Session open(PluginLibrary plugin) throws Failure {
        if (plugin.file().isEmpty())
            throw new Failure(ExitCode.PLUGIN_FAILED, "plug-in library " + System.mapLibraryName(plugin.library())
                    + " not found in " + System.getProperty("java.library.path", "") + " (is it built?)");
        try {
            return plugin.open();
        } catch (InvocationTargetException e) {
            throw new Failure(ExitCode.PLUGIN_FAILED, "cannot load " + plugin.library() + ": " + reason(e.getCause()));
        } catch (ReflectiveOperationException | LinkageError e) {
            throw new Failure(ExitCode.PLUGIN_FAILED, "cannot load " + plugin.library() + ": " + reason(e));
        }
    }

    private void notes(SceneReport r) {
        note(r.degenerateFaces(), "degenerate face", "dropped (repeated corner or no area)");
        note(r.sameDirectionUses(), "edge use", "in the same direction as the edge's first face (inconsistent orientation)");
        note(r.nonManifoldUses(), "edge use", "beyond two faces (non-manifold edge)");
        note(r.droppedObjects(), "object", "left without faces and dropped");
    }

    private void note(int count, String what, String treatment) {
        if (count > 0) err.println("hlr: note: " + count + " " + what + (count == 1 ? " " : "s ") + treatment);
    }

    private static String trim(double seconds) {
        return seconds == Math.rint(seconds) ? Long.toString((long) seconds) : Double.toString(seconds);
    }

    private static String reason(Throwable e) {
        return e.getMessage() == null ? e.getClass().getSimpleName() : e.getMessage();
    }
}
