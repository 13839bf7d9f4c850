package de.veltranomic.hlr.jvmtest;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import de.veltranomic.hlr.plugin.PluginLibrary;
import java.awt.image.BufferedImage;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;
import javax.imageio.ImageIO;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;

/**
 * The bracket with hidden lines in each format, opened by other readers: ezdxf audits the DXF,
 * poppler renders the PDF, PDFBox and an XML parser read the rest, and the HP-GL commands are
 * checked one by one.
 */
class FormatFilesTest {
    /** Debian's own Python, which has python3-ezdxf; a Python of the user's may not. */
    private static final String PYTHON = "/usr/bin/python3";

    @TempDir static Path dir;
    private static String plugin;

    @BeforeAll
    static void plugin() {
        plugin = Scenes.builtPlugins().anyMatch(p -> p == PluginLibrary.OCCLUDIX)  ? "occludix"
                : Scenes.builtPlugins().anyMatch(p -> p == PluginLibrary.EDGEWALK) ? "edgewalk"
                                                                                   : "flatproj";
    }

    private static Path render(String output, String... options) {
        List<String> args = new ArrayList<>(
                List.of("render", Scenes.source("examples/bracket.obj").toString(), "-o",
                        dir.resolve(output).toString(), "--plugin", plugin, "--hidden", "-q"));
        args.addAll(List.of(options));
        HlrRun run = HlrRun.of(args);
        assertEquals(0, run.code(), run.err());
        return dir.resolve(output);
    }

    /** Runs a program; returns its standard output and error, failing unless it exits with 0. */
    private static String run(String... command) throws Exception {
        Process p = new ProcessBuilder(command).redirectErrorStream(true).start();
        String out = new String(p.getInputStream().readAllBytes());
        assertTrue(p.waitFor(120, TimeUnit.SECONDS));
        assertEquals(0, p.exitValue(), String.join(" ", command) + ":\n" + out);
        return out;
    }

    @Test
    void ezdxfReadsAndAuditsTheDxfWithoutAFault() throws Exception {
        for (String layering : new String[] {"kind", "object"}) {
            Path file = render("bracket-" + layering + ".dxf", "--layers", layering, "--scale",
                    "1:2", "--units", "cm");
            String script = """
                    import sys, ezdxf
                    from ezdxf import recover
                    doc, auditor = recover.readfile(sys.argv[1])
                    audit = doc.audit()
                    print('faults', len(auditor.errors) + len(auditor.fixes) + len(audit.errors) + len(audit.fixes))
                    print('version', doc.dxfversion)
                    print('units', doc.header.get('$INSUNITS'))
                    print('types', sorted(set(e.dxftype() for e in doc.modelspace())))
                    print('polylines', len(doc.modelspace().query('POLYLINE')))
                    print('layers', sorted(set(e.dxf.layer for e in doc.modelspace())))
                    """;
            List<String> report = run(PYTHON, "-c", script, file.toString()).lines().toList();
            DxfFile ours = new DxfFile(file);
            List<String> layers = new ArrayList<>(ours.polylines.stream()
                            .map(DxfFile.Polyline::layer)
                            .distinct()
                            .sorted()
                            .toList());
            assertEquals(List.of("faults 0", "version AC1009", "units 5", "types ['POLYLINE']",
                                 "polylines " + ours.polylines.size(),
                                 "layers " + layers.stream().map(l -> "'" + l + "'").toList()),
                    report);
        }
    }

    @Test
    void popplerRendersThePdfAndPdfboxFindsItsPageLayersAndStrokes() throws Exception {
        Path file = render("bracket.pdf", "--page", "a3", "--stroke", "0.7");
        PdfFile pdf = new PdfFile(file);
        assertEquals(1, pdf.pages);
        // A3 turned to suit the wide drawing, in points.
        assertEquals(420 * 72 / 25.4, pdf.width, 0.01);
        assertEquals(297 * 72 / 25.4, pdf.height, 0.01);
        List<String> expected = plugin.equals("flatproj")
                ? List.of("COLOUR_1", "COLOUR_2", "COLOUR_3")
                : List.of("HIDDEN", plugin.equals("occludix") ? "MATERIAL" : "EDGE", "CONTOUR");
        assertEquals(expected, pdf.groupNames);
        assertEquals(expected, List.copyOf(pdf.segments.keySet()));
        float mm = 72 / 25.4f;
        PdfFile.Style contour = pdf.styles.get("CONTOUR").get(0);
        assertEquals(0.7 * mm, contour.width(), 1e-4);
        assertEquals(List.of(), contour.dashes());
        if (!plugin.equals("flatproj")) {
            PdfFile.Style hidden = pdf.styles.get("HIDDEN").get(0);
            assertEquals(0.7 * 0.35 * mm, hidden.width(), 1e-4);
            assertEquals(2, hidden.dashes().size());
            assertEquals(6 * hidden.width(), hidden.dashes().get(0), 1e-3);
            assertEquals(4 * hidden.width(), hidden.dashes().get(1), 1e-3);
        }
        run("pdftoppm", "-png", "-r", "30", "-singlefile", file.toString(),
                dir.resolve("page").toString());
        BufferedImage page = ImageIO.read(dir.resolve("page.png").toFile());
        assertEquals(Math.round(420 / 25.4 * 30), page.getWidth(), 1);
        int dark = 0;
        for (int y = 0; y < page.getHeight(); y++)
            for (int x = 0; x < page.getWidth(); x++)
                if ((page.getRGB(x, y) & 0xff) < 128) dark++;
        assertTrue(dark > 500, "lines on the page: " + dark);
        assertEquals(0xffffff, page.getRGB(2, 2) & 0xffffff, "a white margin");
    }

    @Test
    void theSvgStrokesEachKindAtItsWidthInMillimetres() throws Exception {
        Element svg = SvgFile.parse(render("bracket.svg", "--page", "a4", "--stroke", "0.5"))
                              .getDocumentElement();
        assertEquals("297mm", svg.getAttribute("width"));
        NodeList groups = svg.getElementsByTagNameNS("*", "g");
        for (int i = 0; i < groups.getLength(); i++) {
            Element g = (Element) groups.item(i);
            double width = Double.parseDouble(g.getAttribute("stroke-width"));
            switch (g.getAttribute("id")) {
                case "contour" -> assertEquals(0.5, width, 1e-9);
                case "material", "edge" -> assertEquals(0.325, width, 1e-9);
                case "hidden" -> {
                    assertEquals(0.175, width, 1e-9);
                    assertEquals("1.05 0.7", g.getAttribute("stroke-dasharray"));
                }
                default -> assertTrue(plugin.equals("flatproj"), g.getAttribute("id"));
            }
        }
    }

    @Test
    void theHpglTakesAPenPerKindAndMovesLittleWithThePenUp() throws Exception {
        Path file = render("bracket.plt", "--page", "a4");
        HpglFile hpgl = new HpglFile(file);
        List<String> names = hpgl.commands.stream().map(HpglFile.Command::name).toList();
        assertEquals(List.of("IN", "IP"), names.subList(0, 2));
        assertEquals(List.of(0L, 0L, 297L * 40, 210L * 40), hpgl.commands.get(1).numbers());
        assertEquals(List.of("PU", "SP"), names.subList(names.size() - 2, names.size()));
        assertEquals(
                List.of(0L), hpgl.commands.get(names.size() - 1).numbers(), "the pen is put away");
        List<Integer> pens = new ArrayList<>(hpgl.segments.keySet());
        assertEquals(plugin.equals("flatproj") ? List.of(1, 2, 3) : List.of(8, 2, 1), pens,
                "hidden, then medium, then heavy");
        if (!plugin.equals("flatproj"))
            assertTrue(hpgl.lineTypes.get(8).startsWith("LT2,"), hpgl.lineTypes.toString());
        assertEquals("LT", hpgl.lineTypes.get(1));
        for (List<float[]> segments : hpgl.segments.values())
            for (float[] s : segments)
                for (int k = 0; k < 4; k += 2)
                    assertTrue(s[k] >= 399 && s[k] <= 297 * 40 - 399 && s[k + 1] >= 399
                            && s[k + 1] <= 210 * 40 - 399);
        // The same chains in the order they were made would take the pen much further.
        double drawn = 0;
        for (List<float[]> segments : hpgl.segments.values())
            drawn += SegmentIndex.length(segments);
        assertTrue(hpgl.travel < drawn,
                "pen-up travel " + hpgl.travel + " against " + drawn + " drawn");
    }
}
