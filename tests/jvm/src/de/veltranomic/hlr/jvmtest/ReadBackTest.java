package de.veltranomic.hlr.jvmtest;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assumptions.assumeTrue;

import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.model.ModelLoader;
import de.veltranomic.hlr.output.Drawing;
import de.veltranomic.hlr.output.HiddenEdges;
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
import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.function.DoubleUnaryOperator;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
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
    @TempDir Path dir;

    static Stream<Arguments> drawings() {
        PluginLibrary plugin = Scenes.builtPlugins().anyMatch(p -> p == PluginLibrary.OCCLUDIX)
                ? PluginLibrary.OCCLUDIX
                : PluginLibrary.FLATPROJ;
        Layout onA3 = new Layout(Double.NaN, Units.MM, PageSize.parse("a3").orElseThrow(),
                Layout.Orientation.AUTO, Double.NaN, Double.NaN, 0);
        Layout atScale = new Layout(
                1.0 / 2, Units.CM, null, Layout.Orientation.AUTO, Double.NaN, Double.NaN, 0);
        List<Arguments> cases = new ArrayList<>();
        for (OutputFormat f : new OutputFormat[] {
                     OutputFormat.SVG, OutputFormat.DXF, OutputFormat.PDF, OutputFormat.HPGL})
            for (boolean allLines : new boolean[] {false, true}) {
                cases.add(Arguments.of(f, plugin, allLines, Layout.DEFAULT, "as it comes"));
                cases.add(Arguments.of(f, plugin, allLines, allLines ? onA3 : atScale,
                        allLines ? "on A3" : "at 1:2 in cm"));
            }
        return cases.stream();
    }

    @ParameterizedTest(name = "{0} {1} all lines {2} {4}")
    @MethodSource("drawings")
    void everyFormatHoldsTheMergedLinesOfTheSameRun(OutputFormat format, PluginLibrary plugin,
            boolean allLines, Layout layout, String what) throws Exception {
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
        Drawing expectedDrawing =
                Drawing.of(readLines(lines).inFrame(frame.inverse()), null, allLines);
        Map<String, List<float[]>> expected = new LinkedHashMap<>();
        for (Drawing.Group g : expectedDrawing.groups()) {
            List<float[]> onSheet = new ArrayList<>();
            for (int i = 0; i < g.size(); i++) {
                float[] e = g.ends();
                onSheet.add(new float[] {(float) sheet.x(e[4 * i]), (float) sheet.y(e[4 * i + 1]),
                        (float) sheet.x(e[4 * i + 2]), (float) sheet.y(e[4 * i + 3])});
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
            SegmentIndex wanted = new SegmentIndex(want, extent / 64),
                         found = new SegmentIndex(got, extent / 64);
            assertNull(found.firstAway(want, near, 2 * near), layer + ": a line is lost");
            assertNull(wanted.firstAway(got, near, 2 * near), layer + ": a line is moved or added");
            double lengthWanted = SegmentIndex.length(want), lengthFound = SegmentIndex.length(got);
            assertEquals(lengthWanted, lengthFound,
                    (format == OutputFormat.HPGL ? 2e-3 : 1e-5) * lengthWanted,
                    layer + ": the lines' length");
        }
        assertNull(new SegmentIndex(everything, extent / 64).drawnTwice(near),
                "a length is drawn twice");
    }

    @Test
    void theCurvesWherePiercingSolidsMeetComeFromBothAndAreDrawnOnce() {
        assumeTrue(Scenes.builtPlugins().anyMatch(p -> p == PluginLibrary.OCCLUDIX));
        Model piercing = new Model();
        Scenes.addBox(piercing, "plate", new float[] {0, 0, 0}, new float[] {4, 4, 1});
        Scenes.addBox(piercing, "pin", new float[] {1, 1, -1}, new float[] {2, 2, 2});
        double[] view = Scenes.obliqueView();
        Session s = Scenes.open(PluginLibrary.OCCLUDIX);
        s.setScene(piercing, view, Scenes.IDENTITY, new SceneOptions(false, true, true, 20, 0, 0));
        assertEquals(0, s.run());
        RunResult plain = s.result().inFrame(
                DrawingFrame.of(PluginLibrary.OCCLUDIX, s.edgeEnds(), view, Scenes.IDENTITY)
                        .inverse());
        List<float[]> delivered = new ArrayList<>(), drawn = new ArrayList<>();
        for (int i = 0; i < plain.lineCount(); i++)
            if (plain.codes()[i] != 8)
                delivered.add(Arrays.copyOfRange(plain.coordinates(), 4 * i, 4 * i + 4));
        Drawing d = Drawing.of(
                plain, HiddenEdges.of(s.sceneEdges(), view, Scenes.IDENTITY, 20, false), false);
        for (Drawing.Group g : d.groups())
            for (int i = 0; i < g.size(); i++)
                drawn.add(Arrays.copyOfRange(g.ends(), 4 * i, 4 * i + 4));
        double near = 1e-5 * 6;
        assertNotNull(new SegmentIndex(delivered, 0.5).drawnTwice(near),
                "both solids deliver the curves");
        assertNull(new SegmentIndex(drawn, 0.5).drawnTwice(near), "the drawing has each once");
        assertEquals(SegmentIndex.length(delivered) - overlap(delivered, near),
                SegmentIndex.length(drawn) - hiddenLength(d), 1e-3,
                "the length is the delivered lines' once over");
    }

    /** The length of the groups' dashed lines. */
    private static double hiddenLength(Drawing d) {
        double sum = 0;
        for (Drawing.Group g : d.groups())
            if (g.kind().dashed())
                for (int i = 0; i < g.size(); i++)
                    sum += Math.hypot(g.ends()[4 * i + 2] - g.ends()[4 * i],
                            g.ends()[4 * i + 3] - g.ends()[4 * i + 1]);
        return sum;
    }

    /**
     * The length of the segments that lies on earlier ones, measured independently of the
     * drawing's own merge: the union along each line is taken stretch by stretch.
     */
    private static double overlap(List<float[]> segments, double near) {
        double doubled = 0;
        for (int i = 0; i < segments.size(); i++) {
            float[] s = segments.get(i);
            double len = Math.hypot(s[2] - s[0], s[3] - s[1]), ux = (s[2] - s[0]) / len,
                   uy = (s[3] - s[1]) / len;
            List<double[]> covered = new ArrayList<>();
            for (int j = 0; j < i; j++) {
                float[] o = segments.get(j);
                double da = ux * (o[1] - s[1]) - uy * (o[0] - s[0]),
                       db = ux * (o[3] - s[1]) - uy * (o[2] - s[0]);
                if (Math.abs(da) > near || Math.abs(db) > near) continue;
                double ta = ux * (o[0] - s[0]) + uy * (o[1] - s[1]),
                       tb = ux * (o[2] - s[0]) + uy * (o[3] - s[1]);
                double lo = Math.max(0, Math.min(ta, tb)), hi = Math.min(len, Math.max(ta, tb));
                if (hi > lo) covered.add(new double[] {lo, hi});
            }
            covered.sort((a, b) -> Double.compare(a[0], b[0]));
            double reached = 0;
            for (double[] c : covered) {
                doubled += Math.max(0, c[1] - Math.max(c[0], reached));
                reached = Math.max(reached, c[1]);
            }
        }
        return doubled;
    }

    /** The segments of the file by layer, in sheet coordinates (y up from the lower left). */
    private static Map<String, List<float[]>> readBack(OutputFormat format, Path file, Sheet sheet,
            Layout layout, Drawing drawing) throws Exception {
        Map<String, List<float[]>> read = new LinkedHashMap<>();
        switch (format) {
            case SVG -> {
                for (var layer : SvgFile.layers(SvgFile.parse(file)).entrySet())
                    read.put(layer.getKey(),
                            moved(layer.getValue(), x -> x, y -> sheet.height() - y));
            }
            case DXF -> {
                DxfFile dxf = new DxfFile(file);
                double mm = layout.units().millimetres;
                for (DxfFile.Polyline p : dxf.polylines)
                    read.computeIfAbsent(p.layer(), k -> new ArrayList<>())
                            .addAll(moved(p.segments(), x -> x * mm, y -> y * mm));
            }
            case PDF -> {
                PdfFile pdf = new PdfFile(file);
                for (var layer : pdf.segments.entrySet())
                    read.put(layer.getKey(),
                            moved(layer.getValue(), x -> x * 25.4 / 72, y -> y * 25.4 / 72));
            }
            case HPGL -> {
                HpglFile hpgl = new HpglFile(file);
                Map<Integer, String> kinds =
                        Map.of(1, "CONTOUR", 2, "MATERIAL", 3, "INNER", 4, "BOUNDARY", 8, "HIDDEN");
                for (var pen : hpgl.segments.entrySet())
                    read.put(kinds.getOrDefault(pen.getKey(), "pen " + pen.getKey()),
                            moved(pen.getValue(), x -> x / 40, y -> y / 40));
            }
            default -> throw new AssertionError(format);
        }
        // Kinds keep the painting order in every format; read back, they come in file order.
        Map<String, List<float[]>> ordered = new LinkedHashMap<>();
        for (Drawing.Group g : drawing.groups())
            if (read.containsKey(g.kind().layer()))
                ordered.put(g.kind().layer(), read.get(g.kind().layer()));
        read.forEach(ordered::putIfAbsent);
        return ordered;
    }

    private static List<float[]> moved(
            List<float[]> segments, DoubleUnaryOperator x, DoubleUnaryOperator y) {
        List<float[]> out = new ArrayList<>();
        for (float[] s : segments)
            out.add(new float[] {(float) x.applyAsDouble(s[0]), (float) y.applyAsDouble(s[1]),
                    (float) x.applyAsDouble(s[2]), (float) y.applyAsDouble(s[3])});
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
