package de.veltranomic.hlr.apitest;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import de.veltranomic.hlr.api.Drawing;
import de.veltranomic.hlr.api.Format;
import de.veltranomic.hlr.api.Line;
import de.veltranomic.hlr.api.LineKind;
import de.veltranomic.hlr.api.Options;
import de.veltranomic.hlr.api.OutputException;
import de.veltranomic.hlr.api.Plugin;
import de.veltranomic.hlr.api.Scene;
import de.veltranomic.hlr.api.View;
import java.io.ByteArrayOutputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Optional;
import java.util.function.UnaryOperator;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/** Drawings written through the API are the hlr command's files, byte for byte. */
class DrawingApiTest {
    private static final String TURNED = "0,0,1,0,1,0,0,0,0,1,0,0,0,0,0,1";
    private static final String PROJECTION = "1,0,0,0,0,1,0,0,0,0,1,0,0,0,-0.001,1";
    private static final String ISOMETRIC = "45," + Math.toDegrees(Math.atan(1 / Math.sqrt(2)));
    private static Scene bracket;

    @TempDir Path dir;

    @BeforeAll
    static void readBracket() throws Exception {
        bracket = Scene.read(Fixtures.bracket());
    }

    /** One case: the command's options and the same drawing asked of the API. */
    private record Case(
            String file, List<String> commandOptions, View view, UnaryOperator<Options> options) {
        @Override
        public String toString() {
            return file + " " + String.join(" ", commandOptions);
        }
    }

    private static final List<Case> CASES = List.of(
            new Case("plain.svg", List.of(), View.azimuthElevation(35, 30), o -> o),
            new Case("plain.png", List.of(), View.azimuthElevation(35, 30), o -> o),
            new Case("plain.dxf", List.of(), View.azimuthElevation(35, 30), o -> o),
            new Case("plain.lines", List.of(), View.azimuthElevation(35, 30), o -> o),
            new Case("hidden.svg", List.of("--hidden"), View.azimuthElevation(35, 30),
                    o -> o.withHiddenLines(true)),
            new Case("all.dxf", List.of("--all-lines", "--hidden"), View.azimuthElevation(35, 30),
                    o -> o.withAllLines(true).withHiddenLines(true)),
            new Case("top.lines", List.of("--view", "0,90"), View.named("top"), o -> o),
            new Case("iso.svg", List.of("--view", ISOMETRIC), View.named("iso"), o -> o),
            new Case("yup.lines", List.of("--up", "y", "--view", "-20,10"),
                    View.azimuthElevation(-20, 10).yUp(), o -> o),
            new Case("angle.svg", List.of("--perspective", "40deg"),
                    View.azimuthElevation(35, 30).perspective(40), o -> o),
            new Case("eye.lines", List.of("--perspective", "300", "--view", "10,20"),
                    View.azimuthElevation(10, 20).perspectiveDistance(300), o -> o),
            new Case("matrices.lines",
                    List.of("--transformation", TURNED, "--projection", PROJECTION),
                    View.matrices(numbers(TURNED), numbers(PROJECTION)), o -> o),
            new Case("options.lines",
                    List.of("--smoothing-angle", "0", "--check-penetrations", "--no-cull-backfaces",
                            "--flip-normals", "--min-poly-size", "0.5", "--min-line-length", "0.2"),
                    View.azimuthElevation(35, 30),
                    o
                    -> o.withSmoothingAngle(0)
                            .withCheckPenetrations(true)
                            .withCullBackfaces(false)
                            .withFlipNormals(true)
                            .withMinPolySize(0.5)
                            .withMinLineLength(0.2)),
            new Case("small.png", List.of("--size", "300"), View.azimuthElevation(35, 30),
                    o -> o.withPngSize(300)));

    static Stream<Arguments> cases() {
        List<Arguments> all = new ArrayList<>();
        for (String plugin : Fixtures.builtPlugins())
            for (Case c : CASES) all.add(Arguments.of(plugin, c));
        return all.stream();
    }

    @ParameterizedTest(name = "{0} {1}")
    @MethodSource("cases")
    void theApiWritesWhatTheCommandWrites(String plugin, Case c) throws Exception {
        Path byCommand = dir.resolve("command-" + c.file()), byApi = dir.resolve("api-" + c.file());
        List<String> args = new ArrayList<>(List.of("render", Fixtures.bracket().toString(), "-o",
                byCommand.toString(), "--plugin", plugin, "--quiet"));
        args.addAll(c.commandOptions());
        Fixtures.command(args.toArray(new String[0]));
        Plugin.named(plugin)
                .run(bracket, c.view(), c.options().apply(Options.defaults()), null, null)
                .write(byApi);
        assertArrayEquals(Files.readAllBytes(byCommand), Files.readAllBytes(byApi));
    }

    @Test
    void theLinesAreTheRowsOfTheLinesFileAndHiddenLinesComeOnRequest() throws Exception {
        String plugin = Fixtures.builtPlugins().get(0);
        Options hidden = Options.defaults().withHiddenLines(true);
        Drawing d = Plugin.named(plugin).run(bracket, View.named("iso"), hidden, null, null);
        Path file = dir.resolve("d.lines");
        d.write(file);
        List<String> rows = Files.readAllLines(file);
        assertEquals("# lines " + d.lines().size(), rows.get(2));
        for (int i = 0; i < d.lines().size(); i++) {
            Line l = d.lines().get(i);
            String row = l.x1() + " " + l.y1() + " " + l.x2() + " " + l.y2() + " " + l.code() + " "
                    + l.object();
            assertEquals(row, rows.get(3 + i));
        }
        assertFalse(d.hiddenLines().isEmpty());
        assertTrue(d.hiddenLines().stream().allMatch(l -> l.kind() == LineKind.HIDDEN));
        assertTrue(d.seconds() >= 0);
    }

    @Test
    void aStreamGetsTheFileAndTheFormatComesFromTheExtension() throws Exception {
        Drawing d = Plugin.named("flatproj").run(bracket, View.named("front"));
        for (Format f : Format.values()) {
            Path file = dir.resolve("d." + f.extension().toUpperCase());
            assertEquals(Optional.of(f), Format.byFileName(file));
            d.write(file);
            ByteArrayOutputStream stream = new ByteArrayOutputStream();
            d.write(stream, f);
            assertArrayEquals(Files.readAllBytes(file), stream.toByteArray(), f.name());
        }
        assertEquals(Optional.empty(), Format.byFileName(Path.of("d.pdf")));
        IllegalArgumentException e =
                assertThrows(IllegalArgumentException.class, () -> d.write(dir.resolve("d.pdf")));
        assertEquals("unknown output format of '" + dir.resolve("d.pdf")
                        + "' (expected .svg, .png, .dxf or .lines)",
                e.getMessage());
    }

    @Test
    void aFileThatCannotBeWrittenIsOneSentence() throws Exception {
        Drawing d = Plugin.named("flatproj").run(bracket, View.named("front"));
        Path noFolder = dir.resolve("none/d.svg");
        assertEquals("cannot write " + noFolder + ": no such folder",
                assertThrows(OutputException.class, () -> d.write(noFolder)).getMessage());
        Path folder = Files.createDirectory(dir.resolve("d.svg"));
        assertEquals("cannot write " + folder + ": Is a directory",
                assertThrows(OutputException.class, () -> d.write(folder)).getMessage());
    }

    private static double[] numbers(String list) {
        String[] parts = list.split(",");
        double[] values = new double[parts.length];
        for (int i = 0; i < parts.length; i++) values[i] = Double.parseDouble(parts[i]);
        return values;
    }
}
