package de.veltranomic.hlr.jvmtest;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import de.veltranomic.hlr.plugin.PluginLibrary;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;

/** Drawings to scale, on pages and in layers, through the hlr command. */
class LayoutCommandTest {
    private static final String IDENTITY = "1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1";

    @TempDir Path dir;
    private Path boxes;

    @BeforeEach
    void scene() throws Exception {
        boxes = dir.resolve("boxes.obj");
        HlrRun.writeObj(Scenes.twoBoxes(), boxes);
    }

    /**
     * Renders the two boxes with the options, seen along z (they span 3 by 3 units) unless a view
     * is given.
     */
    private Path render(String plugin, String output, String... options) {
        List<String> args = new ArrayList<>(List.of("render", boxes.toString(), "-o",
                dir.resolve(output).toString(), "--plugin", plugin));
        if (!List.of(options).contains("--view"))
            args.addAll(List.of("--transformation", IDENTITY));
        args.addAll(List.of(options));
        HlrRun run = HlrRun.of(args);
        assertEquals(0, run.code(), run.err());
        return dir.resolve(output);
    }

    static Stream<Arguments> scales() {
        return Stream.of(
                // options, the sheet's side in mm, the model's unit in mm on paper
                Arguments.of(new String[] {"--scale", "1:1"}, 23.0, 1.0),
                Arguments.of(new String[] {"--scale", "1:2"}, 21.5, 0.5),
                Arguments.of(new String[] {"--scale=5:1", "--units", "cm"}, 170.0, 50.0),
                Arguments.of(new String[] {"--scale", "1:10", "--units=in", "--margin", "0"}, 7.62,
                        2.54));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("scales")
    void anSvgAtScaleMeasuresModelLengthsInMillimetres(String[] options, double side, double unit)
            throws Exception {
        Document doc = SvgFile.parse(render("flatproj", "s.svg", options));
        Element svg = doc.getDocumentElement();
        assertEquals(side, Double.parseDouble(svg.getAttribute("width").replace("mm", "")), 1e-3);
        assertTrue(svg.getAttribute("height").endsWith("mm"));
        assertEquals("0 0 " + svg.getAttribute("width").replace("mm", "") + " "
                        + svg.getAttribute("height").replace("mm", ""),
                svg.getAttribute("viewBox"));
        // The back box's bottom side runs 2 units along x at the drawing's lowest y.
        double margin = (side - 3 * unit) / 2, bottom = side - margin;
        boolean found = false;
        for (float[] s : SvgFile.segments(svg))
            found |= Math.abs(s[1] - bottom) < 1e-3 && Math.abs(s[3] - bottom) < 1e-3
                    && Math.abs(Math.abs(s[2] - s[0]) - 2 * unit) < 1e-3;
        assertTrue(found, "a side of " + 2 * unit + " mm at y " + bottom);
    }

    @Test
    void aDxfIsWrittenInTheChosenUnits() throws Exception {
        DxfFile inches =
                new DxfFile(render("flatproj", "i.dxf", "--units", "in", "--margin", "25.4"));
        assertEquals(List.of("1"), inches.header.get("$INSUNITS"));
        assertArrayEquals(new double[] {1, 1}, inches.headerPoint("$EXTMIN"), 1e-6);
        assertArrayEquals(new double[] {4, 4}, inches.headerPoint("$EXTMAX"), 1e-6);
        assertArrayEquals(new double[] {5, 5}, inches.headerPoint("$LIMMAX"), 1e-6);
        DxfFile half = new DxfFile(render("flatproj", "h.dxf", "--scale", "1:2", "--units", "m"));
        assertEquals(List.of("6"), half.header.get("$INSUNITS"));
        double[] lo = half.headerPoint("$EXTMIN"), hi = half.headerPoint("$EXTMAX");
        assertEquals(1.5, hi[0] - lo[0], 1e-6, "3 m at 1:2");
        assertEquals(0.01, lo[0], 1e-6, "the 10 mm margin in metres");
    }

    @Test
    void aPageHoldsTheDrawingFittedAndCentred() throws Exception {
        Element svg =
                SvgFile.parse(render("flatproj", "p.svg", "--page", "a4")).getDocumentElement();
        assertEquals("210mm", svg.getAttribute("width"), "a square drawing keeps the page upright");
        assertEquals("297mm", svg.getAttribute("height"));
        double[] box = box(SvgFile.segments(svg));
        assertEquals(10, box[0], 1e-3);
        assertEquals(200, box[2], 1e-3);
        assertEquals(297 / 2.0, (box[1] + box[3]) / 2, 1e-3);
        Element turned = SvgFile.parse(render("flatproj", "l.svg", "--page=a3", "--landscape"))
                                 .getDocumentElement();
        assertEquals("420mm", turned.getAttribute("width"));
        assertEquals(
                277, box(SvgFile.segments(turned))[3] - box(SvgFile.segments(turned))[1], 1e-3);
    }

    private static double[] box(List<float[]> segments) {
        double[] b = {Double.MAX_VALUE, Double.MAX_VALUE, -Double.MAX_VALUE, -Double.MAX_VALUE};
        for (float[] s : segments)
            for (int k = 0; k < 4; k += 2) {
                b[0] = Math.min(b[0], s[k]);
                b[1] = Math.min(b[1], s[k + 1]);
                b[2] = Math.max(b[2], s[k]);
                b[3] = Math.max(b[3], s[k + 1]);
            }
        return b;
    }

    @Test
    void everyPluginDrawsInTheSameFrame() throws Exception {
        List<double[]> extents = new ArrayList<>();
        for (PluginLibrary p : Scenes.builtPlugins().toList()) {
            List<String> args = new ArrayList<>(List.of("render", boxes.toString(), "-o",
                    dir.resolve("f.dxf").toString(), "--plugin", p.cliName(), "--view", "35,30"));
            assertEquals(0, HlrRun.of(args).code());
            DxfFile dxf = new DxfFile(dir.resolve("f.dxf"));
            double[] lo = dxf.headerPoint("$EXTMIN"), hi = dxf.headerPoint("$EXTMAX");
            extents.add(new double[] {lo[0], lo[1], hi[0], hi[1]});
        }
        for (double[] e : extents) assertArrayEquals(extents.get(0), e, 1e-4);
    }

    @Test
    void layersCarryInkscapeAttributesPerKindOrPerObject() throws Exception {
        String plugin = Scenes.builtPlugins().anyMatch(p -> p == PluginLibrary.OCCLUDIX)
                ? "occludix"
                : "flatproj";
        Document kinds = SvgFile.parse(render(plugin, "k.svg", "--hidden", "--view", "35,30"));
        List<String> labels = new ArrayList<>();
        for (Element g : topGroups(kinds)) {
            assertEquals("layer", g.getAttributeNS(SvgFile.INKSCAPE, "groupmode"));
            labels.add(g.getAttributeNS(SvgFile.INKSCAPE, "label"));
            assertTrue(!g.getAttribute("stroke").isEmpty(), "a kind's layer carries its style");
        }
        assertEquals(plugin.equals("occludix") ? List.of("HIDDEN", "MATERIAL", "CONTOUR")
                                               : List.of("COLOUR_1", "COLOUR_2"),
                labels);

        Document objects = SvgFile.parse(
                render(plugin, "o.svg", "--hidden", "--view", "35,30", "--layers", "object"));
        labels.clear();
        int kindGroups = 0;
        for (Element g : topGroups(objects)) {
            assertEquals("layer", g.getAttributeNS(SvgFile.INKSCAPE, "groupmode"));
            labels.add(g.getAttributeNS(SvgFile.INKSCAPE, "label"));
            NodeList inner = g.getElementsByTagNameNS("*", "g");
            kindGroups += inner.getLength();
            for (int i = 0; i < inner.getLength(); i++)
                assertTrue(!((Element) inner.item(i)).getAttribute("stroke").isEmpty());
        }
        assertEquals(List.of("back", "front"), labels);
        assertTrue(kindGroups >= 2);
        // The same lines, differently grouped.
        assertEquals(SvgFile.segments(kinds.getDocumentElement()).size(),
                SvgFile.segments(objects.getDocumentElement()).size());
    }

    private static List<Element> topGroups(Document doc) {
        List<Element> groups = new ArrayList<>();
        NodeList children = doc.getDocumentElement().getChildNodes();
        for (int i = 0; i < children.getLength(); i++)
            if (children.item(i) instanceof Element e && e.getLocalName().equals("g"))
                groups.add(e);
        return groups;
    }

    @Test
    void dxfLayersHaveColoursOfTheirOwnPerKindOrPerObject() throws Exception {
        String plugin = Scenes.builtPlugins().anyMatch(p -> p == PluginLibrary.OCCLUDIX)
                ? "occludix"
                : "flatproj";
        for (String layering : new String[] {"kind", "object"}) {
            DxfFile dxf = new DxfFile(render(plugin, layering + ".dxf", "--hidden", "--view",
                    "35,30", "--layers", layering));
            Set<Integer> colours = new HashSet<>();
            Set<String> used = new HashSet<>();
            for (DxfFile.Polyline p : dxf.polylines) used.add(p.layer());
            for (DxfFile.Layer l : dxf.layers)
                if (used.contains(l.name()))
                    assertTrue(colours.add(l.colour()),
                            layering + ": colour " + l.colour() + " twice");
            assertEquals(used.size(), colours.size());
            if (layering.equals("object")) {
                assertEquals(Set.of("BACK", "FRONT"), used);
                if (plugin.equals("occludix"))
                    assertTrue(dxf.polylines.stream().anyMatch(p -> "DASHED".equals(p.lineType())),
                            "hidden lines dashed");
            } else if (plugin.equals("occludix")) {
                assertEquals(Set.of("HIDDEN", "MATERIAL", "CONTOUR"), used);
                assertEquals("DASHED",
                        dxf.layers.stream()
                                .filter(l -> l.name().equals("HIDDEN"))
                                .findFirst()
                                .orElseThrow()
                                .lineType());
            }
        }
    }

    static Stream<Arguments> ignoredOptions() {
        return Stream.of(Arguments.of("x.dxf", new String[] {"--size", "300"}, "--size is ignored"),
                Arguments.of("x.svg", new String[] {"--size", "300", "--page", "a4"},
                        "--size is ignored"),
                Arguments.of("x.dxf", new String[] {"--stroke", "0.3"},
                        "--stroke is ignored: .dxf files of this kind have no line widths"),
                Arguments.of("x.svg", new String[] {"--landscape"},
                        "--landscape is ignored: it turns a page"),
                Arguments.of("x.svg", new String[] {"--units", "cm"}, "--units is ignored"),
                Arguments.of("x.png", new String[] {"--layers", "object"},
                        "--layers is ignored: there are no layers in .png files"),
                Arguments.of("x.lines", new String[] {"--scale", "1:2"},
                        "--scale is ignored: .lines files hold the lines"),
                Arguments.of("x.svg", new String[] {"--page", "a4", "--scale", "100:1"},
                        "at 100:1 the drawing (300 x 300 mm) does not fit within the margins of the A4 page"),
                Arguments.of("x.svg", new String[] {"--hidden"},
                        "flatproj draws every edge as if seen, so --hidden adds no line"));
    }

    @ParameterizedTest(name = "{0} {1}")
    @MethodSource("ignoredOptions")
    void optionsTheOutputCannotUseGetAWarning(String output, String[] options, String warning) {
        List<String> args = new ArrayList<>(
                List.of("render", boxes.toString(), "-o", dir.resolve(output).toString(),
                        "--plugin", "flatproj", "--transformation", IDENTITY));
        args.addAll(List.of(options));
        HlrRun run = HlrRun.of(args);
        assertEquals(0, run.code(), run.err());
        assertEquals(1, run.warnings().size(), run.err());
        assertTrue(run.warnings().get(0).contains(warning), run.err());
    }

    @Test
    void optionsThatApplySayNothing() throws Exception {
        HlrRun run = HlrRun.of("render", boxes.toString(), "-o", dir.resolve("q.svg").toString(),
                "--plugin", "flatproj", "--page", "a4", "--scale", "1:1", "--units", "cm",
                "--portrait", "--margin", "5", "--stroke", "0.35", "--layers", "object");
        assertEquals(0, run.code(), run.err());
        assertEquals(List.of(), run.warnings());
        // An SVG without page or scale is a picture of that many pixels.
        Element svg =
                SvgFile.parse(render("flatproj", "p.svg", "--size", "400")).getDocumentElement();
        assertEquals("400", svg.getAttribute("width"));
        // Hidden lines follow the smoothing angle whichever plug-in draws.
        if (Scenes.builtPlugins().anyMatch(p -> p == PluginLibrary.EDGEWALK)) {
            run = HlrRun.of("render", boxes.toString(), "-o", dir.resolve("e.svg").toString(),
                    "--plugin", "edgewalk", "--hidden", "--smoothing-angle", "30");
            assertEquals(List.of(), run.warnings());
            run = HlrRun.of("render", boxes.toString(), "-o", dir.resolve("e.svg").toString(),
                    "--plugin", "edgewalk", "--smoothing-angle", "30");
            assertEquals(
                    List.of("hlr: warning: edgewalk ignores --smoothing-angle (occludix reads it)"),
                    run.warnings());
        }
    }

    static Stream<Arguments> badOptions() {
        return Stream.of(
                Arguments.of(new String[] {"--scale", "1:0"}, "--scale takes a ratio such as 1:50"),
                Arguments.of(new String[] {"--scale", "50"}, "--scale takes a ratio such as 1:50"),
                Arguments.of(new String[] {"--scale", "1:50", "--perspective", "40deg"},
                        "--scale needs an orthographic view"),
                Arguments.of(new String[] {"--scale", "1:50", "--projection",
                                     "1,0,0,0,0,1,0,0,0,0,1,0,0,0,-0.1,1"},
                        "--scale needs an orthographic view"),
                Arguments.of(
                        new String[] {"--units", "ft"}, "--units takes mm, cm, m or in, not 'ft'"),
                Arguments.of(new String[] {"--page", "a5"},
                        "--page takes a4, a3, a2, a1, a0, letter or WxHmm, not 'a5'"),
                Arguments.of(new String[] {"--landscape", "--portrait"},
                        "--landscape and --portrait exclude each other"),
                Arguments.of(
                        new String[] {"--margin", "-1"}, "--margin needs 0 to 1000 millimetres"),
                Arguments.of(new String[] {"--stroke", "0"}, "--stroke needs a line width"),
                Arguments.of(new String[] {"--layers", "colour"},
                        "--layers takes kind or object, not 'colour'"));
    }

    @ParameterizedTest(name = "{1}")
    @MethodSource("badOptions")
    void badLayoutOptionsAreUsageErrors(String[] options, String message) {
        List<String> args = new ArrayList<>(
                List.of("render", boxes.toString(), "-o", dir.resolve("b.svg").toString()));
        args.addAll(List.of(options));
        HlrRun run = HlrRun.of(args);
        assertEquals(2, run.code(), run.err());
        assertTrue(run.err().contains(message), run.err());
    }
}
