package de.veltranomic.hlr.cli;

import de.veltranomic.hlr.output.OutputFormat;
import de.veltranomic.hlr.plugin.PluginLibrary;
import java.util.ArrayList;
import java.util.List;

/** Options of the drawing that the chosen output cannot use: each gets one warning line. */
final class DrawingWarnings {
    /** The layout options on the command line, in the order of the help. */
    static final List<String> LAYOUT_OPTIONS = List.of("--scale", "--units", "--page",
            "--landscape", "--portrait", "--margin", "--stroke", "--layers", "--size");

    private DrawingWarnings() {}

    /** One line for each given layout option that the output ignores. */
    static List<String> ignoredOptions(RenderArguments a) {
        List<String> lines = new ArrayList<>();
        OutputFormat f = a.format;
        boolean paged =
                a.page != null || !a.scaled() && (f == OutputFormat.PDF || f == OutputFormat.HPGL);
        for (String option : LAYOUT_OPTIONS) {
            if (!a.layoutGiven.contains(option)) continue;
            String why = f == OutputFormat.LINES
                    ? ".lines files hold the lines as the plug-in delivered them"
                    : switch (option) {
                          case "--size" ->
                              f == OutputFormat.PNG
                                              || f == OutputFormat.SVG&& a.page == null
                                                      && !a.scaled()
                                      ? null
                                      : "it sets the pixels of .png images and of .svg drawings without --page or --scale";
                          case "--stroke" ->
                              f == OutputFormat.DXF ? ".dxf files of this kind have no line widths"
                                      : f == OutputFormat.HPGL
                                      ? "a plotter's pens have the widths they have"
                                      : null;
                          case "--landscape", "--portrait" ->
                              paged ? null : "it turns a page, and there is none without --page";
                          case "--units" ->
                              a.scaled() || f == OutputFormat.DXF
                                      ? null
                                      : "units matter for --scale and .dxf files; a drawing fitted to its sheet has none";
                          case "--layers" ->
                              f == OutputFormat.PNG || f == OutputFormat.HPGL
                                      ? "there are no layers in " + f.extension() + " files"
                                      : null;
                          default -> null;
                      };
            if (why != null) lines.add("hlr: warning: " + option + " is ignored: " + why);
        }
        return lines;
    }

    /** A line when hidden lines are asked of a plug-in that hides nothing. */
    static List<String> hiddenLines(RenderArguments a) {
        if (!a.hidden || a.plugin != PluginLibrary.FLATPROJ || !a.format.draws()) return List.of();
        return List.of(
                "hlr: warning: flatproj draws every edge as if seen, so --hidden adds no line");
    }
}
