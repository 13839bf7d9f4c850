package de.veltranomic.hlr.output;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import de.veltranomic.hlr.plugin.RunResult;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/** Where drawings go on paper: at scale in the model's units, fitted to a page, or as a picture. */
class SheetTest {
    /** A drawing of one rectangle from (-50, 20) to (50, 70) model units: 100 wide, 50 high. */
    private static final Drawing RECTANGLE =
            Drawing.of(new RunResult("occludix", 0,
                               new float[] {-50, 20, 50, 20, 50, 20, 50, 70, 50, 70, -50, 70, -50,
                                       70, -50, 20},
                               new int[] {2, 2, 2, 2}, new int[4], 0),
                    null, false);

    private static Layout layout(double scale, Units units, String page, Layout.Orientation o) {
        return new Layout(scale, units, page == null ? null : PageSize.parse(page).orElseThrow(), o,
                Double.NaN, Double.NaN, 0);
    }

    static Stream<Arguments> sheets() {
        Layout.Orientation auto = Layout.Orientation.AUTO;
        return Stream.of(
                // name, format, layout, sheet width and height, millimetres per model unit
                Arguments.of("1:1 in mm: the drawing and a 10 mm margin", OutputFormat.SVG,
                        layout(1, Units.MM, null, auto), 120, 70, 1),
                Arguments.of("1:50 in metres", OutputFormat.PDF,
                        layout(1.0 / 50, Units.M, null, auto), 2020, 1020, 20),
                Arguments.of("2:1 in centimetres", OutputFormat.SVG,
                        layout(2, Units.CM, null, auto), 2020, 1020, 20),
                Arguments.of("1:1 in inches", OutputFormat.HPGL, layout(1, Units.IN, null, auto),
                        2560, 1290, 25.4),
                Arguments.of("a .dxf is 1:1 unless told otherwise", OutputFormat.DXF,
                        Layout.DEFAULT, 120, 70, 1),
                Arguments.of("A4 turns to suit a wide drawing", OutputFormat.SVG,
                        layout(Double.NaN, Units.MM, "a4", auto), 297, 210, 2.77),
                Arguments.of("A4 upright when asked", OutputFormat.SVG,
                        layout(Double.NaN, Units.MM, "A4", Layout.Orientation.PORTRAIT), 210, 297,
                        1.9),
                Arguments.of("PDF and HP-GL fit A4 by themselves", OutputFormat.PDF, Layout.DEFAULT,
                        297, 210, 2.77),
                Arguments.of("HP-GL likewise", OutputFormat.HPGL, Layout.DEFAULT, 297, 210, 2.77),
                Arguments.of("a page given in millimetres stays as written", OutputFormat.SVG,
                        layout(Double.NaN, Units.MM, "100x300mm", auto), 100, 300, 0.8),
                Arguments.of("and turns when asked", OutputFormat.PDF,
                        layout(Double.NaN, Units.MM, "100x300mm", Layout.Orientation.LANDSCAPE),
                        300, 100, 1.6),
                Arguments.of("A3 at 1:2", OutputFormat.DXF, layout(0.5, Units.MM, "a3", auto), 420,
                        297, 0.5),
                Arguments.of("letter", OutputFormat.SVG,
                        layout(Double.NaN, Units.MM, "letter", auto), 279.4, 215.9,
                        (279.4 - 20) / 100));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("sheets")
    void paperSheetsPutTheDrawingCentredAtItsScale(String name, OutputFormat format, Layout layout,
            double width, double height, double perUnit) {
        Sheet s = Sheet.of(RECTANGLE, layout, format);
        assertTrue(s.millimetres());
        assertEquals(width, s.width(), 1e-9 * width);
        assertEquals(height, s.height(), 1e-9 * height);
        assertEquals(perUnit, s.scale(), 1e-9 * perUnit);
        // Centred: the rectangle's middle (0, 45) is the sheet's.
        assertEquals(width / 2, s.x(0), 1e-9 * width);
        assertEquals(height / 2, s.y(45), 1e-9 * height);
        assertEquals(0.5, s.heavyStroke());
    }

    @Test
    void aPictureWithoutPageOrScaleIsTodaysFittedOne() {
        Sheet svg = Sheet.of(RECTANGLE, Layout.DEFAULT, OutputFormat.SVG);
        assertFalse(svg.millimetres());
        // The longer side is 800 pixels, with a margin of 4 % of the drawing on each side.
        assertEquals(800, svg.width(), 1e-9);
        assertEquals(800 * 58 / 108.0, svg.height(), 1e-9);
        assertEquals(800 * 4 / 108.0, svg.x(-50), 1e-9);
        // Heavy lines are a 300th of the drawing's larger side.
        assertEquals(100 * svg.scale() / 300, svg.heavyStroke(), 1e-9);
        Sheet png = Sheet.of(RECTANGLE, Layout.DEFAULT, OutputFormat.PNG);
        assertEquals(1024, png.width(), 1e-9);
        assertEquals(2 * 1024 / 900.0, png.heavyStroke(), 1e-9);
        // --size and --margin (millimetres at 96 pixels to the inch) and --stroke apply too.
        Sheet sized = Sheet.of(RECTANGLE,
                new Layout(Double.NaN, Units.MM, null, Layout.Orientation.AUTO, 10, 1, 400),
                OutputFormat.SVG);
        assertEquals(400, sized.width(), 1e-9);
        assertEquals(10 * 96 / 25.4, sized.x(-50), 1e-9);
        assertEquals(96 / 25.4, sized.heavyStroke(), 1e-9);
    }

    @Test
    void lighterKindsAreThinnerByTheirWeightAndDashedInProportion() {
        Sheet s = Sheet.of(RECTANGLE,
                new Layout(1, Units.MM, null, Layout.Orientation.AUTO, 5, 0.7, 0),
                OutputFormat.SVG);
        assertEquals(110, s.width(), 1e-9, "a 5 mm margin");
        assertEquals(0.7, s.stroke(LineKind.of("occludix", 2)), 1e-12);
        assertEquals(0.7 * 1.3 / 2, s.stroke(LineKind.of("occludix", 4)), 1e-12);
        assertEquals(0.7 * 0.7 / 2, s.stroke(LineKind.HIDDEN), 1e-12);
        assertEquals(6 * 0.245, s.dashes(LineKind.HIDDEN)[0], 1e-12);
        assertEquals(4 * 0.245, s.dashes(LineKind.HIDDEN)[1], 1e-12);
    }

    @Test
    void aDrawingAtScaleMayOverrunItsPage() {
        Layout big = layout(3, Units.MM, "a4", Layout.Orientation.AUTO);
        assertFalse(Sheet.fits(RECTANGLE, Sheet.of(RECTANGLE, big, OutputFormat.SVG), big),
                "300 mm on 297 mm");
        Layout small = layout(2, Units.MM, "a4", Layout.Orientation.AUTO);
        assertTrue(Sheet.fits(RECTANGLE, Sheet.of(RECTANGLE, small, OutputFormat.SVG), small));
    }

    @Test
    void pageNamesAndSizes() {
        assertEquals(new PageSize("A0", 841, 1189, true), PageSize.parse(" A0 ").orElseThrow());
        assertEquals(new PageSize("420x297mm", 420, 297, false),
                PageSize.parse("420x297mm").orElseThrow());
        assertEquals(
                new PageSize("12.5x7mm", 12.5, 7, false), PageSize.parse("12.5X7MM").orElseThrow());
        for (String bad :
                new String[] {"a5", "420x297", "0x10mm", "-1x10mm", "1e9x10mm", "x10mm", ""})
            assertTrue(PageSize.parse(bad).isEmpty(), bad);
    }
}
