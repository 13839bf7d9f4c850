package de.veltranomic.hlr.cli;

import de.veltranomic.hlr.output.Drawing;
import de.veltranomic.hlr.output.Layout;
import de.veltranomic.hlr.output.OutputFormat;
import de.veltranomic.hlr.output.PageSize;
import de.veltranomic.hlr.output.Units;
import de.veltranomic.hlr.plugin.PluginLibrary;
import de.veltranomic.hlr.plugin.SceneOptions;
import de.veltranomic.hlr.plugin.ViewSetup;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

/** The options of {@code hlr render}. */
final class RenderArguments {
    static final double DEFAULT_AZIMUTH = 35;
    static final double DEFAULT_ELEVATION = 30;
    static final int DEFAULT_SIZE = 1024;
    /** Faceted curved surfaces draw clean without their facet edges; sharp edges stay. */
    static final double DEFAULT_SMOOTHING_ANGLE = 20;

    final List<Path> models = new ArrayList<>();
    Path output;
    OutputFormat format;
    PluginLibrary plugin = PluginLibrary.DEFAULT;
    double azimuth = DEFAULT_AZIMUTH;
    double elevation = DEFAULT_ELEVATION;
    boolean yUp = false;
    /** Row-major, view to scene; null means the orbit view above. */
    double[] transformation;
    /** Row-major; null means orthographic, unless a perspective is asked for. */
    double[] projection;
    /** The eye distance, or NaN. */
    double perspectiveDistance = Double.NaN;
    /** The view angle in degrees, or NaN. */
    double perspectiveAngle = Double.NaN;
    boolean flipNormals = false;
    boolean checkPenetrations = false;
    boolean cullBackfaces = true;
    double smoothingAngle = DEFAULT_SMOOTHING_ANGLE;
    double minPolySize = 0;
    double minLineLength = 0;
    /** 0 for the format's own size. */
    int size = 0;
    /** Paper length per model length, or NaN to fit. */
    double scale = Double.NaN;
    /** The scale as given, for messages. */
    String scaleText = "";
    Units units = Units.MM;
    PageSize page;
    Layout.Orientation orientation = Layout.Orientation.AUTO;
    double margin = Double.NaN;
    double stroke = Double.NaN;
    Drawing.Layering layering = Drawing.Layering.KIND;
    /** The layout options given on the command line, by name. */
    final Set<String> layoutGiven = new HashSet<>();
    boolean allLines = false;
    boolean hidden = false;
    /** The plug-in options given on the command line, by name. */
    final Set<String> given = new HashSet<>();
    boolean quiet = false;
    boolean verbose = false;
    boolean timings = false;
    /** Seconds, or 0 for no limit. */
    double timeout = 0;

    static RenderArguments parse(List<String> args) throws UsageException {
        RenderArguments r = new RenderArguments();
        ArgumentList a = new ArgumentList(args);
        boolean viewGiven = false;
        while (a.hasNext()) {
            if (!a.advance()) {
                r.models.add(path(a.current()));
                continue;
            }
            if (PluginWarnings.PLUGIN_OPTIONS.contains(a.current())) r.given.add(a.current());
            if (DrawingWarnings.LAYOUT_OPTIONS.contains(a.current()))
                r.layoutGiven.add(a.current());
            switch (a.current()) {
                case "-o", "--output" -> r.output = path(a.value());
                case "--plugin" -> {
                    String name = a.value();
                    r.plugin = PluginLibrary.byName(name).orElseThrow(
                            ()
                                    -> new UsageException("unknown plug-in '" + name
                                            + "' (expected " + PluginLibrary.names() + ")"));
                }
                case "--view" -> {
                    String view = a.value();
                    double[] v = ViewSetup.preset(view);
                    if (v == null && !view.contains(","))
                        throw new UsageException(
                                "--view takes AZ,EL or front, back, left, right, top, bottom or iso, not '"
                                + view + "'");
                    if (v == null) v = a.numbers(view, 2);
                    r.azimuth = v[0];
                    r.elevation = v[1];
                    viewGiven = true;
                }
                case "--up" -> {
                    String axis = a.value();
                    if (!axis.equals("y") && !axis.equals("z"))
                        throw new UsageException("--up takes y or z, not '" + axis + "'");
                    r.yUp = axis.equals("y");
                }
                case "--transformation" -> r.transformation = a.numbers(16);
                case "--projection" -> r.projection = a.numbers(16);
                case "--perspective" -> r.perspective(a.value());
                case "--smoothing-angle" -> r.smoothingAngle = a.number();
                case "--min-poly-size" -> r.minPolySize = a.number();
                case "--min-line-length" -> r.minLineLength = a.number();
                case "--size" -> r.size = positiveInteger(a.value(), "--size");
                case "--scale" -> {
                    r.scaleText = a.value().strip();
                    r.scale = scale(r.scaleText);
                }
                case "--units" -> {
                    String name = a.value();
                    r.units = Units.byName(name).orElseThrow(
                            ()
                                    -> new UsageException(
                                            "--units takes mm, cm, m or in, not '" + name + "'"));
                }
                case "--page" -> {
                    String name = a.value();
                    r.page = PageSize.parse(name).orElseThrow(
                            ()
                                    -> new UsageException("--page takes " + PageSize.NAMES
                                            + ", not '" + name + "'"));
                }
                case "--margin" -> r.margin = nonNegative(a, "millimetres");
                case "--stroke" -> {
                    r.stroke = a.number();
                    if (!(r.stroke > 0 && r.stroke <= 100))
                        throw new UsageException(
                                "--stroke needs a line width from above 0 to 100 mm");
                }
                case "--layers" -> {
                    String how = a.value();
                    r.layering = switch (how) {
                        case "kind" -> Drawing.Layering.KIND;
                        case "object" -> Drawing.Layering.OBJECT;
                        default ->
                            throw new UsageException(
                                    "--layers takes kind or object, not '" + how + "'");
                    };
                }
                case "--timeout" -> {
                    r.timeout = a.number();
                    if (!(r.timeout > 0))
                        throw new UsageException("--timeout needs a positive number of seconds");
                }
                default -> r.flag(a);
            }
        }
        r.check(viewGiven);
        return r;
    }

    Layout layout() {
        return new Layout(scale, units, page, orientation, margin, stroke, size);
    }

    SceneOptions sceneOptions() {
        return new SceneOptions(flipNormals, checkPenetrations, cullBackfaces, smoothingAngle,
                minPolySize, minLineLength);
    }

    private void flag(ArgumentList a) throws UsageException {
        String name = a.current();
        a.noValue();
        switch (name) {
            case "--check-penetrations" -> checkPenetrations = true;
            case "--no-cull-backfaces" -> cullBackfaces = false;
            case "--flip-normals" -> flipNormals = true;
            case "--all-lines" -> allLines = true;
            case "--hidden" -> hidden = true;
            case "--landscape", "--portrait" -> {
                Layout.Orientation o = name.equals("--landscape") ? Layout.Orientation.LANDSCAPE
                                                                  : Layout.Orientation.PORTRAIT;
                if (orientation != Layout.Orientation.AUTO && orientation != o)
                    throw new UsageException("--landscape and --portrait exclude each other");
                orientation = o;
            }
            case "-q", "--quiet" -> quiet = true;
            case "--verbose" -> verbose = true;
            case "--timings" -> timings = true;
            default -> throw new UsageException("unknown option '" + name + "'");
        }
    }

    /** A plain number is the eye distance, a number followed by "deg" the view angle. */
    private void perspective(String value) throws UsageException {
        String v = value.strip();
        if (v.endsWith("deg")) {
            perspectiveAngle = ArgumentList.parse(v.substring(0, v.length() - 3), "--perspective");
            if (!(perspectiveAngle > 0 && perspectiveAngle < 180))
                throw new UsageException(
                        "--perspective: the view angle must lie between 0 and 180 degrees");
        } else {
            perspectiveDistance = ArgumentList.parse(v, "--perspective");
            if (!(perspectiveDistance > 0))
                throw new UsageException("--perspective: the eye distance must be positive");
        }
    }

    private void check(boolean viewGiven) throws UsageException {
        if (models.isEmpty()) throw new UsageException("render needs at least one model file");
        if (output == null)
            throw new UsageException(
                    "render needs an output file: -o FILE (" + OutputFormat.allExtensions() + ")");
        format = OutputFormat.byFileName(output.toString())
                         .orElseThrow(()
                                              -> new UsageException("unknown output format of '"
                                                      + output + "' (expected "
                                                      + OutputFormat.allExtensions() + ")"));
        if (quiet && verbose) throw new UsageException("--quiet and --verbose exclude each other");
        if (viewGiven && transformation != null)
            throw new UsageException("--view and --transformation exclude each other");
        if (projection != null && isPerspective())
            throw new UsageException("--perspective and --projection exclude each other");
        boolean perspectiveMatrix = projection != null
                && (projection[12] != 0 || projection[13] != 0 || projection[14] != 0
                        || projection[15] != 1);
        if (!Double.isNaN(scale) && (isPerspective() || perspectiveMatrix))
            throw new UsageException(
                    "--scale needs an orthographic view: a perspective has no single scale");
    }

    boolean scaled() {
        return !Double.isNaN(scale);
    }

    boolean isPerspective() {
        return !Double.isNaN(perspectiveDistance) || !Double.isNaN(perspectiveAngle);
    }

    private static Path path(String name) throws UsageException {
        try {
            return Path.of(name);
        } catch (InvalidPathException e) {
            throw new UsageException(
                    "the file name '" + name + "' cannot be used: " + e.getReason());
        }
    }

    /**
     * A scale written as {@code 1:N} (or {@code N:1} and the like): paper length per model length.
     */
    private static double scale(String v) throws UsageException {
        String[] parts = v.strip().split(":", -1);
        if (parts.length == 2) {
            try {
                double paper = Double.parseDouble(parts[0].strip()),
                       model = Double.parseDouble(parts[1].strip());
                if (paper > 0 && model > 0 && Double.isFinite(paper) && Double.isFinite(model)
                        && paper / model > 0 && Double.isFinite(paper / model))
                    return paper / model;
            } catch (NumberFormatException e) {
                // reported below
            }
        }
        throw new UsageException("--scale takes a ratio such as 1:50 or 2:1, not '" + v + "'");
    }

    private static double nonNegative(ArgumentList a, String what) throws UsageException {
        String option = a.current();
        double v = a.number();
        if (!(v >= 0 && v <= 1000)) throw new UsageException(option + " needs 0 to 1000 " + what);
        return v;
    }

    private static int positiveInteger(String v, String what) throws UsageException {
        try {
            int n = Integer.parseInt(v.strip());
            if (n > 0 && n <= 16384) return n;
        } catch (NumberFormatException e) {
            // reported below
        }
        throw new UsageException(what + ": '" + v + "' is not a whole number from 1 to 16384");
    }
}
