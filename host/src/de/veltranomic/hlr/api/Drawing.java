package de.veltranomic.hlr.api;

import de.veltranomic.hlr.output.Layout;
import de.veltranomic.hlr.output.LinesWriter;
import de.veltranomic.hlr.output.OutputFormat;
import de.veltranomic.hlr.output.Sheet;
import de.veltranomic.hlr.output.Units;
import de.veltranomic.hlr.plugin.RunResult;
import java.io.BufferedOutputStream;
import java.io.BufferedWriter;
import java.io.IOException;
import java.io.OutputStream;
import java.io.OutputStreamWriter;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import java.nio.file.AccessDeniedException;
import java.nio.file.FileSystemException;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * The result of a run: the visible lines in the order the plug-in delivered them, the hidden
 * lines when they were asked for, and the means to write them as the {@code hlr render} command
 * does. A drawing does not change once made and may be shared between threads.
 */
public final class Drawing {
    private final RunResult visible;
    /** Null unless hidden lines were asked for. */
    private final RunResult hidden;
    /** What the output formats draw, in the plain projection's frame. */
    private final de.veltranomic.hlr.output.Drawing written;
    private final Options options;
    private final List<Line> lines;
    private final List<Line> hiddenLines;

    Drawing(RunResult visible, RunResult hidden, de.veltranomic.hlr.output.Drawing written,
            Options options, int[] sceneObjects) {
        this.visible = visible;
        this.hidden = hidden;
        this.written = written;
        this.options = options;
        this.lines = lines(visible, sceneObjects, false);
        this.hiddenLines = hidden == null ? List.of() : lines(hidden, sceneObjects, true);
    }

    /**
     * The plug-in that made the drawing.
     *
     * @return its name, as {@link Plugin#name()}
     */
    public String plugin() {
        return visible.plugin();
    }

    /**
     * The visible lines, in the order the plug-in delivered them; auxiliary lines included.
     *
     * @return the lines, unmodifiable
     */
    public List<Line> lines() {
        return lines;
    }

    /**
     * The hidden lines of {@link Options#hiddenLines()}, in the visible lines' coordinates, all
     * of kind {@link LineKind#HIDDEN}; empty when they were not asked for.
     *
     * @return the hidden lines, unmodifiable
     */
    public List<Line> hiddenLines() {
        return hiddenLines;
    }

    /**
     * How long the plug-in ran for the visible lines.
     *
     * @return the run's wall-clock time in seconds
     */
    public double seconds() {
        return visible.seconds();
    }

    /**
     * Writes the drawing in the format that the file's extension names. The file is the one
     * {@code hlr render} writes for the same scene, view and options.
     *
     * @param file where to write; an existing file is replaced
     * @throws IllegalArgumentException when the extension names no {@link Format}
     * @throws OutputException when the file cannot be written
     */
    public void write(Path file) throws OutputException {
        write(file,
                Format.byFileName(file).orElseThrow(
                        ()
                                -> new IllegalArgumentException("unknown output format of '" + file
                                        + "' (expected .svg, .png, .dxf or .lines)")));
    }

    /**
     * Writes the drawing in a given format.
     *
     * @param file where to write; an existing file is replaced
     * @param format the format
     * @throws OutputException when the file cannot be written
     */
    public void write(Path file, Format format) throws OutputException {
        try (OutputStream out = new BufferedOutputStream(Files.newOutputStream(file))) {
            write(out, format);
        } catch (IOException e) {
            throw new OutputException("cannot write " + file + ": " + reason(e), e);
        }
    }

    /**
     * Writes the drawing to a stream, which stays open.
     *
     * @param out where to write
     * @param format the format
     * @throws OutputException when writing to the stream fails
     */
    public void write(OutputStream out, Format format) throws OutputException {
        try {
            OutputFormat f = OutputFormat.valueOf(format.name());
            if (f == OutputFormat.LINES) {
                Writer text =
                        new BufferedWriter(new OutputStreamWriter(out, StandardCharsets.UTF_8));
                LinesWriter.write(visible, text);
                text.flush();
            } else {
                // The command's page and frame; the size only where the format is a picture.
                Layout layout = new Layout(Double.NaN, Units.MM, null, Layout.Orientation.AUTO,
                        Double.NaN, Double.NaN, f == OutputFormat.PNG ? options.pngSize() : 0);
                f.write(out, written, Sheet.of(written, layout, f), layout);
            }
            out.flush();
        } catch (IOException e) {
            throw new OutputException("cannot write the drawing: " + reason(e), e);
        }
    }

    private static List<Line> lines(RunResult run, int[] sceneObjects, boolean hidden) {
        float[] c = run.coordinates();
        int[] codes = run.codes(), objects = run.objects();
        List<Line> all = new ArrayList<>(codes.length);
        for (int i = 0; i < codes.length; i++) {
            LineKind kind = hidden ? LineKind.HIDDEN : LineKind.of(run.plugin(), codes[i]);
            int object = objects[i] >= 0 && objects[i] < sceneObjects.length
                    ? sceneObjects[objects[i]]
                    : objects[i];
            all.add(new Line(
                    kind, codes[i], object, c[4 * i], c[4 * i + 1], c[4 * i + 2], c[4 * i + 3]));
        }
        return Collections.unmodifiableList(all);
    }

    private static String reason(IOException e) {
        if (e instanceof NoSuchFileException) return "no such folder";
        if (e instanceof AccessDeniedException) return "permission denied";
        if (e instanceof FileSystemException f && f.getReason() != null) return f.getReason();
        return e.getMessage() == null ? e.getClass().getSimpleName() : e.getMessage();
    }
}
