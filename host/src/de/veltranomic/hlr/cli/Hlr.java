package de.veltranomic.hlr.cli;

import de.veltranomic.hlr.plugin.PluginLibrary;
import java.io.PrintStream;
import java.util.Arrays;
import java.util.List;

/** The {@code hlr} command: hidden-line drawings from model files, and processor information. */
public final class Hlr {
    /**
     * The help text, made when it is shown: formatting it would cost the start of every command.
     */
    static String usage() {
        return """
            usage: hlr render MODEL... -o OUT [options]
                   hlr info
                   hlr help

            Models: .obj (each o or g starts an object), .stl (ASCII or binary), .off;
            several files are drawn together. The scene's z axis is up.
            Output by extension: .svg, .png, .dxf, .pdf, .hpgl or .plt (HP-GL for plotters),
            .lines (every delivered line, raw). The drawing is written in full or not at all:
            after a failure or Ctrl-C an earlier file of that name is left as it was. Drawings
            look the same whichever plug-in made them; lines lying on one another are drawn
            once.

            render options:
              --plugin NAME            occludix, edgewalk or flatproj (default: %s)
              --view AZ,EL|NAME        azimuth and elevation in degrees (default: %s,%s), or
                                       front, back, left, right, top, bottom or iso (the
                                       true isometric view, 45,35.264)
              --up z|y                 the model's up axis (default: z; many OBJ models use y)
              --transformation 16 numbers  view-to-scene matrix, row-major, instead of --view
              --projection 16 numbers  projection matrix, row-major (default: identity)
              --perspective D|Adeg     perspective with eye distance D or view angle A degrees
              --smoothing-angle DEG    occludix: edges between faces turning less are smooth
                                       (default: %s); with --hidden, for every plug-in's
                                       hidden lines
              --min-poly-size PCT      occludix: drop visible pieces of faces smaller than PCT
                                       percent of the model's largest side (default: 0)
              --min-line-length PCT    occludix: drop lines shorter than PCT percent of the
                                       model's largest side (default: 0)
              --check-penetrations     occludix: also draw the lines where objects pierce
                                       each other
              --no-cull-backfaces      occludix: keep the faces turned away from the viewer
                                       (for models whose faces are not all turned outwards)
              --flip-normals           turn every face the other way round (models whose
                                       faces point inwards); occludix and edgewalk
              --all-lines              keep triangulation and flat-edge lines (code 8)
              --hidden                 draw the hidden parts of outlines and sharp edges
                                       dashed and light underneath (of every edge with
                                       --all-lines)
              --scale 1:N              draw at this scale (orthographic views): a model unit
                                       is 1/N of one on paper; without it the drawing fits
                                       its sheet (.dxf: 1:1)
              --units mm|cm|m|in       what one model unit is (default: mm); .dxf files are
                                       written in it
              --page SIZE              a4, a3, a2, a1, a0, letter or WxHmm: put the drawing
                                       on a page, centred (the .svg in millimetres; .pdf
                                       and HP-GL files without a scale are on A4)
              --landscape, --portrait  turn the page (default: as suits the drawing; a WxHmm
                                       page as given)
              --margin MM              free border of the page (default: 10 mm; 4%% of the
                                       drawing for a picture without page or scale)
              --stroke MM              width of the heaviest lines (default: 0.5 mm on paper);
                                       the other kinds are thinner by their weight
              --layers kind|object     a layer per line kind (default) or per object, in
                                       .svg (Inkscape layers), .dxf and .pdf files (HP-GL
                                       has a pen per line kind)
              --size PX                longer side of a .png (default: %d), or of an .svg
                                       without page or scale (default: 800)
              --timeout SECONDS        cancel a run that takes longer
              -q, --quiet              nothing but errors: no progress, notes, warnings or
                                       summary line
              --verbose                also the plug-ins' own report lines and, off a
                                       terminal, each phase's message
              --timings                report the seconds spent reading, building the scene,
                                       running the plug-in and writing
            Options take --opt VALUE or --opt=VALUE.

            exit codes: 0 done, 1 bad model or output file, 2 bad command line,
                        3 plug-in refused or failed, 124 timed out, 130 interrupted (Ctrl-C)
            """.formatted(PluginLibrary.DEFAULT.cliName(), fmt(RenderArguments.DEFAULT_AZIMUTH),
                fmt(RenderArguments.DEFAULT_ELEVATION),
                fmt(RenderArguments.DEFAULT_SMOOTHING_ANGLE), RenderArguments.DEFAULT_SIZE);
    }

    private Hlr() {}

    public static void main(String[] args) {
        boolean terminal = Boolean.getBoolean("hlr.terminal");
        int columns = Integer.getInteger("hlr.columns", Console.DEFAULT_COLUMNS);
        System.exit(run(Arrays.asList(args), System.out, System.err, terminal, columns));
    }

    /**
     * {@link #run(List, PrintStream, PrintStream, boolean, int)} on a terminal of the usual width.
     */
    public static int run(List<String> args, PrintStream out, PrintStream err, boolean terminal) {
        return run(args, out, err, terminal, Console.DEFAULT_COLUMNS);
    }

    /**
     * Runs one command and returns its exit code; every failure is one line on {@code err}.
     *
     * @param terminal whether {@code err} is a terminal (the progress bar is redrawn in place)
     * @param columns the terminal's width, which the progress bar keeps within
     */
    public static int run(
            List<String> args, PrintStream out, PrintStream err, boolean terminal, int columns) {
        try {
            if (args.isEmpty()) throw new UsageException("no command given");
            List<String> rest = args.subList(1, args.size());
            switch (args.get(0)) {
                case "render" -> {
                    if (rest.contains("-h") || rest.contains("--help")) return help(out);
                    return new RenderCommand(
                            RenderArguments.parse(rest), new Console(err, terminal, columns))
                            .execute();
                }
                case "info" -> {
                    if (!rest.isEmpty()) throw new UsageException("info takes no arguments");
                    InfoCommand.execute(out);
                    return ExitCode.OK;
                }
                case "help", "-h", "--help" -> {
                    return help(out);
                }
                default -> throw new UsageException("unknown command '" + args.get(0) + "'");
            }
        } catch (UsageException e) {
            err.println("hlr: " + e.getMessage() + " (see hlr help)");
            return ExitCode.USAGE;
        } catch (RenderCommand.Failure e) {
            err.println("hlr: " + e.getMessage());
            return e.exitCode;
        } catch (OutOfMemoryError e) {
            err.println("hlr: out of memory; the model is too large for this JVM's heap");
            return ExitCode.BAD_INPUT;
        } catch (RuntimeException | LinkageError e) {
            err.println("hlr: unexpected failure: " + e);
            return ExitCode.PLUGIN_FAILED;
        }
    }

    private static int help(PrintStream out) {
        out.print(usage());
        return ExitCode.OK;
    }

    private static String fmt(double d) {
        return d == Math.rint(d) ? Long.toString((long) d) : Double.toString(d);
    }
}
