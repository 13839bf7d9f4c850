package de.veltranomic.hlr.jvmtest;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import de.veltranomic.hlr.cli.Hlr;
import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.model.ModelLoader;
import de.veltranomic.hlr.model.ModelObject;
import de.veltranomic.hlr.plugin.PluginLibrary;
import de.veltranomic.hlr.plugin.RunResult;
import de.veltranomic.hlr.plugin.Session;
import java.awt.image.BufferedImage;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import java.util.stream.Stream;
import javax.imageio.ImageIO;
import javax.xml.parsers.DocumentBuilderFactory;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import org.w3c.dom.Document;
import org.w3c.dom.Element;

/** The hlr command in this JVM: every output format, the option forms and the one-line errors. */
class HlrCommandTest {
    private static final String IDENTITY = "1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1";

    @TempDir Path dir;
    private Path boxes;
    private String err;
    private String out;

    /** Runs the command; its streams end up in {@link #out} and {@link #err}. */
    private int hlr(String... args) {
        return hlrOn(false, args);
    }

    private int hlrOn(boolean terminal, String... args) {
        ByteArrayOutputStream o = new ByteArrayOutputStream(), e = new ByteArrayOutputStream();
        int code = Hlr.run(List.of(args), new PrintStream(o, true, StandardCharsets.UTF_8),
                new PrintStream(e, true, StandardCharsets.UTF_8), terminal);
        out = o.toString(StandardCharsets.UTF_8);
        err = e.toString(StandardCharsets.UTF_8);
        return code;
    }

    @BeforeEach
    void scene() throws IOException {
        boxes = dir.resolve("boxes.obj");
        HlrRun.writeObj(Scenes.twoBoxes(), boxes);
    }

    private String render(String output, String... options) {
        // The projection plug-in's lines are known exactly, whichever plug-in is the default.
        List<String> args = new ArrayList<>(List.of("render", boxes.toString(), "-o",
                dir.resolve(output).toString(), "--plugin", "flatproj"));
        args.addAll(List.of(options));
        int code = hlr(args.toArray(new String[0]));
        assertEquals(0, code, err);
        return output;
    }

    private List<String> fileLines(String name) throws IOException {
        return Files.readAllLines(dir.resolve(name));
    }

    @Test
    void linesFileHoldsExactlyWhatThePluginDelivered() throws Exception {
        render("a.lines", "--transformation", IDENTITY, "--quiet");
        assertEquals("", err, "--quiet prints nothing");
        Session s = Scenes.sessionWith(
                PluginLibrary.FLATPROJ, ModelLoader.load(boxes), Scenes.IDENTITY);
        assertEquals(0, s.run());
        RunResult r = s.result();
        List<String> lines = fileLines("a.lines");
        assertEquals(List.of("# plugin flatproj", "# status 0", "# lines " + r.lineCount()),
                lines.subList(0, 3));
        assertEquals(3 + r.lineCount(), lines.size());
        for (int i = 0; i < r.lineCount(); i++) {
            String[] f = lines.get(3 + i).split(" ");
            assertEquals(6, f.length);
            float[] xy = {Float.parseFloat(f[0]), Float.parseFloat(f[1]), Float.parseFloat(f[2]),
                    Float.parseFloat(f[3])};
            assertArrayEquals(Arrays.copyOfRange(r.coordinates(), 4 * i, 4 * i + 4), xy);
            assertEquals(r.codes()[i], Integer.parseInt(f[4]));
            assertEquals(r.objects()[i], Integer.parseInt(f[5]));
        }
    }

    @Test
    void timingsNameEveryStepOnce() throws Exception {
        // Hidden lines come from the same run's scene: no second run.
        render("t.svg", "--quiet", "--timings", "--hidden");
        assertTrue(
                err.matches(
                        "hlr: timings: start \\S+ s, read \\S+ s, load flatproj \\S+ s, scene \\S+ s, run \\S+ s, "
                        + "write \\S+ s\\R"),
                err);
    }

    @Test
    void svgIsFittedTo800PixelsWithYUpAndOnePolylineGroupPerKind() throws Exception {
        render("a.svg", "--transformation=" + IDENTITY);
        Document doc = SvgFile.parse(dir.resolve("a.svg"));
        Element svg = doc.getDocumentElement();
        assertEquals("svg", svg.getTagName());
        // The boxes span x and y from 0 to 3: a square of 800 pixels with a 4 % margin.
        assertEquals("800", svg.getAttribute("width"));
        assertEquals("800", svg.getAttribute("height"));
        assertEquals("0 0 800 800", svg.getAttribute("viewBox"));
        assertEquals(2, doc.getElementsByTagName("g").getLength(), "one group per object colour");
        double margin = 800 * 0.04 / 1.08, unit = 800 / 3.24;
        // The corner (0, 0) of the model is at the lower left, (3, 3) at the upper right: y is up.
        List<double[]> points = SvgFile.points(doc);
        assertTrue(points.stream().anyMatch(
                p -> Math.hypot(p[0] - margin, p[1] - (800 - margin)) < 1e-3));
        assertTrue(points.stream().anyMatch(
                p -> Math.hypot(p[0] - (margin + 3 * unit), p[1] - margin) < 1e-3));
        assertTrue(err.contains("hlr: flatproj: status 0, 36 lines"), err);
    }

    @Test
    void hiddenAddsADashedGroupUnderneathWherePartsAreHidden() throws Exception {
        for (PluginLibrary plugin : Scenes.builtPlugins().toList()) {
            assertEquals(0,
                    hlr("render", boxes.toString(), "-o", dir.resolve("h.svg").toString(),
                            "--hidden", "--quiet", "--plugin", plugin.cliName()),
                    err);
            Document doc = DocumentBuilderFactory.newInstance().newDocumentBuilder().parse(
                    dir.resolve("h.svg").toFile());
            Element first = (Element) doc.getElementsByTagName("g").item(0);
            // The projection plug-in draws every edge, so nothing is left to dash.
            assertEquals(plugin != PluginLibrary.FLATPROJ,
                    first.getAttribute("id").equals("hidden"), plugin.cliName());
            if (plugin != PluginLibrary.FLATPROJ)
                assertFalse(first.getAttribute("stroke-dasharray").isEmpty());
        }
    }

    @Test
    void offATerminalOnlyTheSummaryShowsAndVerboseAddsEachPhase() {
        assertEquals(0,
                hlr("render", boxes.toString(), "-o", dir.resolve("a.svg").toString(),
                        "--plugin=flatproj"));
        assertTrue(err.matches("hlr: flatproj: status 0, 36 lines, \\S+ s -> \\S+a\\.svg\\R"), err);

        assertEquals(0,
                hlr("render", boxes.toString(), "-o", dir.resolve("a.svg").toString(),
                        "--plugin=flatproj", "--verbose"));
        List<String> plain = err.lines().toList();
        assertEquals("Transforming vertices...", plain.get(0));
        assertEquals("Projecting volume objects to X-Y plane...", plain.get(plain.size() - 2));
        assertTrue(
                plain.get(plain.size() - 1).startsWith("hlr: flatproj: status 0, 36 lines, "), err);
        assertFalse(err.contains("\r"));
        assertEquals(2, hlr("render", boxes.toString(), "-o", "x.svg", "--quiet", "--verbose"));
    }

    @Test
    void onATerminalTheBarIsRedrawnInPlaceWithinTheWidthAndWipedBeforeTheSummary() {
        assertEquals(0,
                hlrOn(true, "render", boxes.toString(), "-o", dir.resolve("b.svg").toString(),
                        "--plugin=flatproj"));
        assertTrue(err.contains("\r\033[KTransforming vertices... ["
                           + "-".repeat(30) + "]   0%"),
                err);
        assertTrue(err.contains("\r\033[KProjecting volume objects to X-Y plane... ["
                           + "#".repeat(30) + "] 100%"),
                err);
        // The bar is wiped before the summary, which is the only full line.
        assertTrue(err.contains("\r\033[Khlr: flatproj: status 0, 36 lines, "), err);
        assertEquals(1, err.chars().filter(c -> c == '\n').count(), "only the summary ends a line");
        assertTrue(err.endsWith("\n"));

        for (int columns : new int[] {60, 40, 20, 8}) {
            ByteArrayOutputStream e = new ByteArrayOutputStream();
            assertEquals(0,
                    Hlr.run(List.of("render", boxes.toString(), "-o",
                                    dir.resolve("c.svg").toString(), "--plugin=flatproj"),
                            new PrintStream(OutputStream.nullOutputStream()),
                            new PrintStream(e, true, StandardCharsets.UTF_8), true, columns));
            String[] frames = e.toString(StandardCharsets.UTF_8).split("\r\033\\[K");
            for (int i = 1; i < frames.length - 1; i++) {
                assertTrue(frames[i].length() < columns, columns + " columns: '" + frames[i] + "'");
                assertTrue(frames[i].endsWith("%"), frames[i]);
            }
            // The message gives way first, then the bar; at the very last only the number stays.
            String shortened = switch (columns) {
                case 60 ->
                    "\033[KProjecting volume ... ["
                            + "#".repeat(30) + "] 100%";
                case 40 ->
                    "\033[KProjecting volume... ["
                            + "#".repeat(11) + "] 100%";
                case 20 -> "\033[KProjecting ... 100%";
                default -> "\033[KPr 100%";
            };
            assertTrue(e.toString(StandardCharsets.UTF_8).contains(shortened), columns + ": " + e);
        }
    }

    @Test
    void pngHasTheRequestedSizeAndDarkLines() throws Exception {
        render("a.png", "--size", "300", "--quiet");
        BufferedImage image = ImageIO.read(dir.resolve("a.png").toFile());
        assertEquals(300, Math.max(image.getWidth(), image.getHeight()));
        int dark = 0;
        for (int y = 0; y < image.getHeight(); y++)
            for (int x = 0; x < image.getWidth(); x++)
                if ((image.getRGB(x, y) & 0xffffff) != 0xffffff) dark++;
        assertTrue(dark > 100, "lines are drawn on white");
        assertEquals(0xffffff, image.getRGB(0, 0) & 0xffffff, "white margin");
    }

    @Test
    void dxfHoldsTheChainsAsPolylinesOnTheirKindsLayersInModelUnits() throws Exception {
        render("a.dxf", "--quiet");
        DxfFile dxf = new DxfFile(dir.resolve("a.dxf"));
        assertEquals("EOF", dxf.pairs.get(dxf.pairs.size() - 1).value());
        assertFalse(dxf.entityTypes.contains("LINE"), "chains, not loose lines");
        int segments = 0;
        for (DxfFile.Polyline p : dxf.polylines) {
            assertTrue(p.layer().startsWith("COLOUR_"), p.layer());
            segments += p.segments().size();
        }
        assertEquals(36, segments, "every edge once");
        // Seen along z, each box's top and bottom make one square of four sides and a diagonal.
        render("a.dxf", "--quiet", "--transformation", IDENTITY);
        dxf = new DxfFile(dir.resolve("a.dxf"));
        assertEquals(10, dxf.segments(null).size());
        // 1:1 in millimetres: the boxes' 3 units are 3 units of the file, within a margin of 10.
        assertEquals(List.of("4"), dxf.header.get("$INSUNITS"));
        double[] lo = dxf.headerPoint("$EXTMIN"), hi = dxf.headerPoint("$EXTMAX");
        assertEquals(3, hi[0] - lo[0], 1e-5);
        assertEquals(3, hi[1] - lo[1], 1e-5);
        assertEquals(10, lo[0], 1e-5);
    }

    @Test
    void optionValuesMayBeNegativeAndAttachedWithEquals() throws Exception {
        render("a.lines", "--view=-30,20", "--quiet");
        render("b.lines", "--view", "-30,20", "--quiet");
        assertEquals(fileLines("a.lines"), fileLines("b.lines"));
        render("c.lines", "--quiet");
        assertNotEquals(fileLines("a.lines"), fileLines("c.lines"), "the view changes the drawing");
        render("mirror.lines", "--transformation", "-1,0,0,0,0,1,0,0,0,0,-1,0,0,0,0,1", "--quiet");
        // The boxes lie at x >= 0; the mirror draws them at x <= 0.
        List<String> mirror = fileLines("mirror.lines");
        boolean left = false;
        for (String row : mirror.subList(3, mirror.size())) {
            String[] f = row.split(" ");
            assertTrue(Float.parseFloat(f[0]) <= 0 && Float.parseFloat(f[2]) <= 0, row);
            left |= Float.parseFloat(f[0]) < 0;
        }
        assertTrue(left);
    }

    @Test
    void perspectiveKeepsTheDrawingFiniteAndChangesIt() throws Exception {
        render("o.lines", "--quiet");
        render("p.lines", "--perspective", "40deg", "--quiet");
        render("d.lines", "--perspective=12", "--quiet");
        assertNotEquals(fileLines("o.lines"), fileLines("p.lines"));
        for (String row : fileLines("p.lines").subList(3, fileLines("p.lines").size()))
            for (String f : row.split(" ")) assertTrue(Double.isFinite(Double.parseDouble(f)), row);
    }

    /**
     * An L-shaped plate of thickness 2 whose top and bottom faces start at a reflex-adjacent
     * corner.
     */
    private Path lPlate() throws IOException {
        double[][] l = {{0, 0}, {20, 0}, {20, 3}, {3, 3}, {3, 15}, {0, 15}};
        StringBuilder s = new StringBuilder();
        for (int z = 0; z <= 2; z += 2)
            for (double[] c : l)
                s.append("v ").append(c[0]).append(' ').append(c[1]).append(' ').append(z).append(
                        '\n');
        s.append("f 3 2 1 6 5 4\nf 9 10 11 12 7 8\n");
        for (int k = 0; k < 6; k++) {
            int a = k + 1, b = (k + 1) % 6 + 1;
            s.append("f ")
                    .append(a)
                    .append(' ')
                    .append(b)
                    .append(' ')
                    .append(b + 6)
                    .append(' ')
                    .append(a + 6)
                    .append('\n');
        }
        Path p = dir.resolve("l.obj");
        Files.writeString(p, s);
        return p;
    }

    @Test
    void aConcaveFaceDrawsNoLineOutsideItself() throws Exception {
        Path out = dir.resolve("l.lines");
        for (String plugin : Scenes.builtPlugins().map(PluginLibrary::cliName).toList()) {
            assertEquals(0,
                    hlr("render", lPlate().toString(), "-o", out.toString(), "--plugin", plugin,
                            "--all-lines", "--transformation", IDENTITY),
                    err);
            assertFalse(err.contains("note:"), err);
            List<String> rows = Files.readAllLines(out);
            assertTrue(rows.size() > 3 + 6, plugin + " draws the plate: " + rows);
            // Plug-ins draw in frames of their own: the drawing's box is the L's, 20 by 15.
            List<float[]> lines =
                    rows.subList(3, rows.size())
                            .stream()
                            .map(row -> {
                                String[] f = row.split(" ");
                                return new float[] {Float.parseFloat(f[0]), Float.parseFloat(f[1]),
                                        Float.parseFloat(f[2]), Float.parseFloat(f[3])};
                            })
                            .toList();
            double minX = lines.stream().mapToDouble(l -> Math.min(l[0], l[2])).min().orElseThrow();
            double maxX = lines.stream().mapToDouble(l -> Math.max(l[0], l[2])).max().orElseThrow();
            double minY = lines.stream().mapToDouble(l -> Math.min(l[1], l[3])).min().orElseThrow();
            double scale = 20 / (maxX - minX);
            for (float[] l : lines) {
                double x = ((l[0] + l[2]) / 2 - minX) * scale,
                       y = ((l[1] + l[3]) / 2 - minY) * scale;
                boolean inL = x >= -1e-3 && y >= -1e-3
                        && (x <= 3 + 1e-3 && y <= 15 + 1e-3 || x <= 20 + 1e-3 && y <= 3 + 1e-3);
                assertTrue(inL, plugin + " line outside the L: " + Arrays.toString(l));
            }
        }
    }

    @Test
    void oddFacesAreNotedOnce() throws Exception {
        Path odd = dir.resolve("odd.obj");
        Files.writeString(odd,
                "v 0 0 0\nv 2 2 0\nv 2 0 0\nv 0 2 0\nv 0 0 1\nv 4 0 1\nv 4 4 1\nv 2 1 3\n"
                        + "f 1 2 3 4\nf 5 6 7 8\n");
        assertEquals(0,
                hlr("render", odd.toString(), "-o", dir.resolve("odd.svg").toString(), "--plugin",
                        "flatproj"),
                err);
        assertTrue(err.contains(
                           "hlr: note: 1 self-crossing face split as a fan from the first corner"),
                err);
        assertTrue(
                err.contains("hlr: note: 1 non-planar face split as seen along the normal"), err);
    }

    /**
     * The plug-in is loaded while the models are read, yet a command that fails reports what it
     * always did: the models and the view come first, then the notes on the model, then the
     * plug-in that cannot be loaded.
     */
    @ParameterizedTest(name = "{1}")
    @MethodSource("failuresAroundTheLoad")
    void aPluginThatCannotBeLoadedIsReportedInItsPlace(
            int exit, List<String> lines, String[] template) throws Exception {
        Path odd = dir.resolve("odd.obj");
        Files.writeString(odd, "v 0 0 0\nv 2 2 0\nv 2 0 0\nv 0 2 0\nf 1 2 3 4\n");
        Path empty = Files.createDirectories(dir.resolve("no-libraries"));
        String[] args = new String[template.length];
        for (int i = 0; i < args.length; i++)
            args[i] = template[i].replace("ODD", odd.toString()).replace("DIR", dir.toString());
        String libraries = System.getProperty("java.library.path");
        System.setProperty("java.library.path", empty.toString());
        try {
            assertEquals(exit, hlr(args), err);
        } finally {
            System.setProperty("java.library.path", libraries);
        }
        List<String> expected = lines.stream().map(l -> l.replace("DIR", dir.toString())).toList();
        assertEquals(expected, err.lines().toList());
    }

    static Stream<Arguments> failuresAroundTheLoad() {
        String notFound =
                "hlr: plug-in library libFlatproj.so not found in DIR/no-libraries (is it built?)";
        String note =
                "hlr: note: 1 self-crossing face split as a fan from the first corner (the outline crosses or touches itself)";
        return Stream.of(
                Arguments.of(3, List.of(note, notFound),
                        new String[] {"render", "ODD", "-o", "DIR/x.svg", "--plugin", "flatproj"}),
                Arguments.of(3, List.of(notFound),
                        new String[] {
                                "render", "ODD", "-o", "DIR/x.svg", "--plugin", "flatproj", "-q"}),
                Arguments.of(1, List.of("hlr: DIR/missing.obj: no such file"),
                        new String[] {"render", "DIR/missing.obj", "-o", "DIR/x.svg", "--plugin",
                                "flatproj"}),
                Arguments.of(2,
                        List.of(note,
                                "hlr: --transformation is singular; it must map view to scene coordinates invertibly"
                                        + " (see hlr help)"),
                        new String[] {"render", "ODD", "-o", "DIR/x.svg", "--plugin", "flatproj",
                                "--transformation", "1,0,0,0,0,1,0,0,0,0,0,0,0,0,0,1"}));
    }

    static Stream<Arguments> edgewalkScenes() {
        Model open = new Model();
        Scenes.addBox(open, "box", new float[] {0, 0, 0}, new float[] {2, 2, 2});
        ModelObject lid = open.objects().get(0);
        Model opened = new Model();
        for (int v = 0; v < open.vertexCount(); v++)
            opened.addVertex(open.coordinate(v, 0), open.coordinate(v, 1), open.coordinate(v, 2));
        ModelObject box = new ModelObject("box");
        // The two triangles on z = 2 (corners 4 to 7) are left out.
        for (int t = 0; t < lid.triangleCount(); t++)
            if (lid.corner(t, 0) < 4 || lid.corner(t, 1) < 4 || lid.corner(t, 2) < 4)
                box.addTriangle(lid.corner(t, 0), lid.corner(t, 1), lid.corner(t, 2));
        opened.addObject(box);
        Model piercing = new Model();
        Scenes.addBox(piercing, "plate", new float[] {0, 0, 0}, new float[] {4, 4, 1});
        Scenes.addBox(piercing, "pin", new float[] {1, 1, -1}, new float[] {2, 2, 2});
        Model standing = new Model();
        Scenes.addBox(standing, "plate", new float[] {0, 0, 0}, new float[] {4, 4, 1});
        Scenes.addBox(standing, "block", new float[] {1, 1, 1}, new float[] {2, 2, 2});
        return Stream.of(
                Arguments.of("open box", opened,
                        "hlr: warning: edgewalk: the surface has openings (4 border edges); "
                                + "hidden lines may show through them"),
                Arguments.of("pin through a plate", piercing,
                        "hlr: warning: edgewalk: objects 'plate' and 'pin' overlap in space;"
                                + " where objects pierce each other, hidden lines may show (occludix --check-penetrations draws such scenes)"),
                Arguments.of("block standing on a plate", standing, null),
                Arguments.of("boxes apart", Scenes.twoBoxes(), null));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("edgewalkScenes")
    void edgewalkWarnsOnceOfScenesItDrawsPoorly(String name, Model model, String warning)
            throws Exception {
        Path file = dir.resolve("scene.obj");
        HlrRun.writeObj(model, file);
        for (String plugin : List.of("edgewalk", "occludix", "flatproj")) {
            if (Scenes.builtPlugins().noneMatch(p -> p.cliName().equals(plugin))) continue;
            assertEquals(0,
                    hlr("render", file.toString(), "-o", dir.resolve("s.svg").toString(),
                            "--plugin", plugin),
                    err);
            List<String> warnings = err.lines().filter(l -> l.startsWith("hlr: warning:")).toList();
            assertEquals(
                    warning == null || !plugin.equals("edgewalk") ? List.of() : List.of(warning),
                    warnings, plugin);
        }
    }

    static Stream<Arguments> badCommands() {
        return Stream.of(Arguments.of(2, "no command given", new String[] {}),
                Arguments.of(2, "unknown command 'draw'", new String[] {"draw"}),
                Arguments.of(2, "needs at least one model", new String[] {"render", "-o", "x.svg"}),
                Arguments.of(2, "needs an output file", new String[] {"render", "BOXES"}),
                Arguments.of(2, "unknown output format",
                        new String[] {"render", "BOXES", "-o", "x.eps"}),
                Arguments.of(2, "unknown plug-in 'hidden'",
                        new String[] {"render", "BOXES", "-o", "x.svg", "--plugin", "hidden"}),
                Arguments.of(2, "unknown option '--fast'",
                        new String[] {"render", "BOXES", "-o", "x.svg", "--fast"}),
                Arguments.of(2, "--transformation needs 16 comma-separated numbers, got 15",
                        new String[] {"render", "BOXES", "-o", "x.svg", "--transformation",
                                "1,0,0,0,0,1,0,0,0,0,1,0,0,0,0"}),
                Arguments.of(2, "'x' is not a finite number",
                        new String[] {"render", "BOXES", "-o", "x.svg", "--projection",
                                "1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,x"}),
                Arguments.of(2, "--transformation is singular",
                        new String[] {"render", "BOXES", "-o", "x.svg", "--transformation",
                                "1,0,0,0,0,1,0,0,0,0,0,0,0,0,0,1"}),
                Arguments.of(2, "--view and --transformation exclude each other",
                        new String[] {"render", "BOXES", "-o", "x.svg", "--view", "1,2",
                                "--transformation", IDENTITY}),
                Arguments.of(2, "would be inside the model",
                        new String[] {"render", "BOXES", "-o", "x.svg", "--perspective", "1"}),
                Arguments.of(2, "--view needs a value",
                        new String[] {"render", "BOXES", "-o", "x.svg", "--view"}),
                Arguments.of(2, "--hidden takes no value",
                        new String[] {"render", "BOXES", "-o", "x.svg", "--hidden=yes"}),
                Arguments.of(1, "missing.obj: no such file",
                        new String[] {"render", "DIR/missing.obj", "-o", "x.svg"}),
                Arguments.of(1, "unknown model format '.txt'",
                        new String[] {"render", "DIR/model.txt", "-o", "x.svg"}),
                Arguments.of(1, "bad.obj:2: vertex index 7 is out of range",
                        new String[] {"render", "DIR/bad.obj", "-o", "x.svg"}),
                Arguments.of(1, "nan.obj:1: coordinate 'NaN' is not a finite float",
                        new String[] {"render", "DIR/nan.obj", "-o", "x.svg"}),
                Arguments.of(1, "empty.off: the model has no faces",
                        new String[] {"render", "DIR/empty.off", "-o", "x.svg"}),
                Arguments.of(1, "cannot write",
                        new String[] {
                                "render", "BOXES", "-o", "DIR/no/such/dir/x.svg", "--quiet"}));
    }

    @ParameterizedTest(name = "{1}")
    @MethodSource("badCommands")
    void badInputGetsOneClearLineAndItsExitCode(int exit, String message, String[] template)
            throws Exception {
        Files.writeString(dir.resolve("model.txt"), "v 0 0 0\n");
        Files.writeString(dir.resolve("bad.obj"), "v 0 0 0\nf 1 1 7\n");
        Files.writeString(dir.resolve("nan.obj"), "v NaN 0 0\n");
        Files.writeString(dir.resolve("empty.off"), "OFF\n0 0 0\n");
        String[] args = new String[template.length];
        for (int i = 0; i < args.length; i++)
            args[i] = template[i].replace("BOXES", boxes.toString()).replace("DIR", dir.toString());
        assertEquals(exit, hlr(args), err);
        assertTrue(err.startsWith("hlr: ") && err.contains(message), err);
        assertEquals(1, err.strip().lines().count(), "one line: " + err);
        assertFalse(err.contains("Exception") || err.contains("\tat "), err);
    }

    @Test
    void aTimeoutCancelsTheRunWithItsOwnExitCode() throws Exception {
        Path grid = dir.resolve("grid.obj");
        HlrRun.writeObj(Scenes.boxGrid(40), grid);
        int code = hlr("render", grid.toString(), "-o", dir.resolve("g.svg").toString(),
                "--timeout", "0.001", "--plugin", "flatproj");
        assertEquals(124, code, err);
        assertTrue(err.strip().endsWith(
                           "hlr: timed out after 0.001 s; the flatproj run was cancelled"),
                err);
        assertFalse(Files.exists(dir.resolve("g.svg")), "no drawing from a cancelled run");
    }

    @Test
    void aRefusedRunIsAClearFailure() throws Exception {
        // Plug-in libraries are loaded once per JVM, so a blocked session here is active for the
        // command too.
        Session active =
                Scenes.sessionWith(PluginLibrary.FLATPROJ, Scenes.twoBoxes(), Scenes.IDENTITY);
        CountDownLatch blocked = new CountDownLatch(1), release = new CountDownLatch(1);
        active.setProgressListener(new ProgressRecorder(m -> {
            blocked.countDown();
            try {
                release.await(60, TimeUnit.SECONDS);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }));
        Thread runner = new Thread(active::run);
        runner.start();
        try {
            assertTrue(blocked.await(60, TimeUnit.SECONDS));
            assertEquals(3,
                    hlr("render", boxes.toString(), "-o", dir.resolve("x.svg").toString(),
                            "--plugin", "flatproj"),
                    err);
            assertTrue(
                    err.strip().endsWith(
                            "hlr: flatproj: the run was refused: another run of this plug-in is active (status -1)"),
                    err);
            assertFalse(Files.exists(dir.resolve("x.svg")));
        } finally {
            release.countDown();
            runner.join();
        }
    }

    @Test
    void infoNamesTheProcessor() {
        assertEquals(0, hlr("info"), err);
        List<String> lines = out.lines().toList();
        assertEquals(5, lines.size(), out);
        assertTrue(lines.get(0).startsWith("vendor:") && lines.get(4).endsWith(" MHz"), out);
    }

    @Test
    void helpListsTheCommands() {
        assertEquals(0, hlr("help"));
        assertTrue(
                out.contains("hlr render MODEL... -o OUT") && out.contains("--plugin NAME"), out);
    }
}
