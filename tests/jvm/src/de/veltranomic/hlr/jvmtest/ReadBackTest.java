package de.veltranomic.hlr.jvmtest;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.model.ModelLoader;
import de.veltranomic.hlr.output.Drawing;
import de.veltranomic.hlr.output.Layout;
import de.veltranomic.hlr.output.LinesWriter;
import de.veltranomic.hlr.output.OutputFormat;
import de.veltranomic.hlr.output.PageSize;
import de.veltranomic.hlr.output.Sheet;
import de.veltranomic.hlr.output.Units;
import de.veltranomic.hlr.plugin.DrawingFrame;
import de.veltranomic.hlr.plugin.PluginLibrary;
import de.veltranomic.hlr.plugin.RunResult;
import de.veltranomic.hlr.plugin.SceneOptions;
import de.veltranomic.hlr.plugin.Session;
import java.io.OutputStream;
import java.io.StringWriter;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.function.DoubleUnaryOperator;
import java.util.stream.Stream;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * Every format of the bracket, read back the way another program would read it, holds the lines
 * of the same run's .lines file after merging: nothing lost, doubled or moved, each on its kind's
 * layer (or pen).
 */
class ReadBackTest {
    @TempDir
    Path dir;

    static Stream<Arguments> drawings() {
        PluginLibrary plugin = Scenes.builtPlugins().anyMatch(p -> p == PluginLibrary.OCCLUDIX) ? PluginLibrary.OCCLUDIX
                : PluginLibrary.FLATPROJ;
        Layout onA3 = new Layout(Double.NaN, Units.MM, PageSize.parse("a3").orElseThrow(),
                Layout.Orientation.AUTO, Double.NaN, Double.NaN, 0);
        Layout atScale = new Layout(1.0 / 2, Units.CM, null, Layout.Orientation.AUTO, Double.NaN, Double.NaN, 0);
        List<Arguments> cases = new ArrayList<>();
        for (OutputFormat f : new OutputFormat[] {OutputFormat.SVG, OutputFormat.DXF, OutputFormat.PDF, OutputFormat.HPGL})
            for (boolean allLines : new boolean[] {false, true}) {
                cases.add(Arguments.of(f, plugin, allLines, Layout.DEFAULT, "as it comes"));
                cases.add(Arguments.of(f, plugin, allLines, allLines ? onA3 : atScale, allLines ? "on A3" : "at 1:2 in cm"));
            }
        return cases.stream();
    }

    @ParameterizedTest(name = "{0} {1} all lines {2} {4}")
    @MethodSource("drawings")
    void everyFormatHoldsTheMergedLinesOfTheSameRun(OutputFormat format, PluginLibrary plugin, boolean allLines, Layout layout,
            String what) throws Exception {
        Model bracket = ModelLoader.load(Scenes.source("examples/bracket.obj"));
        double[] view = Scenes.orbit(35, 30);
        Session s = Scenes.open(plugin);
        s.setScene(bracket, view, Scenes.IDENTITY, new SceneOptions(false, false, true, 20, 0, 0));
        assertEquals(0, s.run());
        RunResult run = s.result();
        DrawingFrame frame = DrawingFrame.of(plugin, s.edgeEnds(), view, Scenes.IDENTITY);

        // The same run, once as its .lines file and once as a drawing in the format.
        Path lines = dir.resolve("run.lines");
        StringWriter text = new StringWriter();
        LinesWriter.write(run, text);
        Files.writeString(lines, text.toString());
        Drawing drawing = Drawing.of(run.inFrame(frame.inverse()), null, allLines);
        Sheet sheet = Sheet.of(drawing, layout, format);
        Path file = dir.resolve("drawing" + format.extension());
        try (OutputStream out = Files.newOutputStream(file)) {
            format.write(out, drawing, sheet, layout);
        }

        // What the .lines file says, merged and on the sheet, by kind.
        Drawing expectedDrawing = Drawing.of(readLines(lines).inFrame(frame.inverse()), null, allLines);
        Map<String, List<float[]>> expected = new LinkedHashMap<>();
        for (Drawing.Group g : expectedDrawing.groups()) {
            List<float[]> onSheet = new ArrayList<>();
            for (int i = 0; i < g.size(); i++) {
                float[] e = g.ends();
                onSheet.add(new float[] {(float) sheet.x(e[4 * i]), (float) sheet.y(e[4 * i + 1]), (float) sheet.x(e[4 * i + 2]),
                                         (float) sheet.y(e[4 * i + 3])});
            }
            expected.put(g.kind().layer(), onSheet);
        }
        Map<String, List<float[]>> read = readBack(format, file, sheet, layout, expectedDrawing);
        assertEquals(expected.keySet(), read.keySet(), "the layers");

        double extent = Math.max(sheet.width(), sheet.height());
        // Plotter units are 0.025 mm; the other formats keep six digits or more. Within the
        // drawing's tolerance, lines count as one.
        double near = format == OutputFormat.HPGL ? 0.02 : 4e-5 * extent;
        List<float[]> everything = new ArrayList<>();
        for (String layer : expected.keySet()) {
            List<float[]> want = expected.get(layer), got = read.get(layer);
            everything.addAll(got);
            SegmentIndex wanted = new SegmentIndex(want, extent / 64), found = new SegmentIndex(got, extent / 64);
            assertNull(found.firstAway(want, near, 2 * near), layer + ": a line is lost");
            assertNull(wanted.firstAway(got, near, 2 * near), layer + ": a line is moved or added");
            double lengthWanted = SegmentIndex.length(want), lengthFound = SegmentIndex.length(got);
            assertEquals(lengthWanted, lengthFound, (format == OutputFormat.HPGL ? 2e-3 : 1e-5) * lengthWanted,
                    layer + ": the lines' length");
        }
        assertNull(new SegmentIndex(everything, extent / 64).drawnTwice(near), "a length is drawn twice");
    }

    /** The segments of the file by layer, in sheet coordinates (y up from the lower left). */
    private static Map<String, List<float[]>> readBack(OutputFormat format, Path file, Sheet sheet, Layout layout,
            Drawing drawing) throws Exception {
        Map<String, List<float[]>> read = new LinkedHashMap<>();
        switch (format) {
            case SVG -> {
                for (var layer : SvgFile.layers(SvgFile.parse(file)).entrySet())
                    read.put(layer.getKey(), moved(layer.getValue(), x -> x, y -> sheet.height() - y));
            }
            case DXF -> {
                DxfFile dxf = new DxfFile(file);
                double mm = layout.units().millimetres;
                for (DxfFile.Polyline p : dxf.polylines)
                    read.computeIfAbsent(p.layer(), k -> new ArrayList<>()).addAll(moved(p.segments(), x -> x * mm, y -> y * mm));
            }
            case PDF -> {
                PdfFile pdf = new PdfFile(file);
                for (var layer : pdf.segments.entrySet())
                    read.put(layer.getKey(), moved(layer.getValue(), x -> x * 25.4 / 72, y -> y * 25.4 / 72));
            }
            case HPGL -> {
                HpglFile hpgl = new HpglFile(file);
                Map<Integer, String> kinds = Map.of(1, "CONTOUR", 2, "MATERIAL", 3, "INNER", 4, "BOUNDARY", 8, "HIDDEN");
                for (var pen : hpgl.segments.entrySet())
                    read.put(kinds.getOrDefault(pen.getKey(), "pen " + pen.getKey()), moved(pen.getValue(), x -> x / 40, y -> y / 40));
            }
            default -> throw new AssertionError(format);
        }
        // Kinds keep the painting order in every format; read back, they come in file order.
        Map<String, List<float[]>> ordered = new LinkedHashMap<>();
        for (Drawing.Group g : drawing.groups())
            if (read.containsKey(g.kind().layer())) ordered.put(g.kind().layer(), read.get(g.kind().layer()));
        read.forEach(ordered::putIfAbsent);
        return ordered;
    }

    private static List<float[]> moved(List<float[]> segments, DoubleUnaryOperator x, DoubleUnaryOperator y) {
        List<float[]> out = new ArrayList<>();
        for (float[] s : segments)
            out.add(new float[] {(float) x.applyAsDouble(s[0]), (float) y.applyAsDouble(s[1]), (float) x.applyAsDouble(s[2]),
                                 (float) y.applyAsDouble(s[3])});
        return out;
    }

    /** A .lines file read back into the run it holds. */
    static RunResult readLines(Path file) throws Exception {
        List<String> rows = Files.readAllLines(file);
        String plugin = rows.get(0).substring("# plugin ".length());
        int status = Integer.parseInt(rows.get(1).substring("# status ".length()));
        int count = Integer.parseInt(rows.get(2).substring("# lines ".length()));
        float[] c = new float[4 * count];
        int[] codes = new int[count], objects = new int[count];
        for (int i = 0; i < count; i++) {
            String[] f = rows.get(3 + i).split(" ");
            for (int k = 0; k < 4; k++) c[4 * i + k] = Float.parseFloat(f[k]);
            codes[i] = Integer.parseInt(f[4]);
            objects[i] = Integer.parseInt(f[5]);
        }
        return new RunResult(plugin, status, c, codes, objects, 0);
    }
}
