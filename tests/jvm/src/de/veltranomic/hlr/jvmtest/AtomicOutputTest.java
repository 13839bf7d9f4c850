package de.veltranomic.hlr.jvmtest;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import de.veltranomic.hlr.cli.Hlr;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.attribute.PosixFilePermissions;
import java.util.List;
import java.util.concurrent.TimeUnit;
import java.util.stream.Stream;
import org.junit.jupiter.api.Assumptions;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * A drawing is written in full or not at all; an earlier file of its name survives every failure.
 */
class AtomicOutputTest {
    @TempDir Path dir;
    private Path small;
    private Path large;
    private String err;

    @BeforeEach
    void models() throws IOException {
        small = dir.resolve("small.obj");
        HlrRun.writeObj(Scenes.twoBoxes(), small);
        large = dir.resolve("large.obj");
        HlrRun.writeObj(Scenes.boxGrid(30), large);
    }

    /**
     * Runs hlr; also catches anything printed past its own error stream (a library's stack trace).
     */
    private int hlr(String... args) {
        ByteArrayOutputStream e = new ByteArrayOutputStream(), stray = new ByteArrayOutputStream();
        PrintStream systemErr = System.err;
        System.setErr(new PrintStream(stray, true, StandardCharsets.UTF_8));
        try {
            int code = Hlr.run(List.of(args), new PrintStream(OutputStream.nullOutputStream()),
                    new PrintStream(e, true, StandardCharsets.UTF_8), false);
            err = e.toString(StandardCharsets.UTF_8) + stray.toString(StandardCharsets.UTF_8);
            return code;
        } finally {
            System.setErr(systemErr);
        }
    }

    private int render(Path model, Path out) {
        return hlr("render", model.toString(), "-o", out.toString(), "--plugin", "flatproj",
                "--quiet");
    }

    private static List<String> names(Path folder) throws IOException {
        try (Stream<Path> files = Files.list(folder)) {
            return files.map(p -> p.getFileName().toString()).sorted().toList();
        }
    }

    private static int run(String... command) throws Exception {
        Process p = new ProcessBuilder(command).redirectErrorStream(true).start();
        p.getInputStream().readAllBytes();
        assertTrue(p.waitFor(60, TimeUnit.SECONDS));
        return p.exitValue();
    }

    @ParameterizedTest(name = ".{0}")
    @ValueSource(strings = {"svg", "png", "dxf", "lines"})
    void aFullDiskKeepsTheEarlierDrawingAndLeavesNoTemporaryFile(String extension)
            throws Exception {
        Assumptions.assumeTrue("root".equals(System.getProperty("user.name")),
                "skipped: a small file system of its own needs root to mount");
        Path disk = Files.createDirectory(dir.resolve("disk"));
        Assumptions.assumeTrue(
                run("mount", "-t", "tmpfs", "-o", "size=256k", "tmpfs", disk.toString()) == 0,
                "skipped: cannot mount a tmpfs here");
        try {
            Path out = disk.resolve("drawing." + extension);
            assertEquals(0, render(small, out), err);
            byte[] earlier = Files.readAllBytes(out);
            // Fill what is left, then draw something larger than the earlier file.
            try (OutputStream filler = Files.newOutputStream(disk.resolve("filler"))) {
                byte[] block = new byte[4096];
                while (true) filler.write(block);
            } catch (IOException full) {
                // the disk is full now
            }
            assertEquals(1, render(large, out), err);
            assertEquals("hlr: cannot write " + out + ": No space left on device\n", err);
            assertArrayEquals(earlier, Files.readAllBytes(out), "the earlier drawing is untouched");
            assertEquals(List.of("drawing." + extension, "filler"), names(disk));
        } finally {
            run("umount", disk.toString());
        }
    }

    @Test
    void aDrawingReplacesTheEarlierFileWithItsPermissionsAndWritesThroughALink() throws Exception {
        Path out = dir.resolve("d.svg");
        Files.writeString(out, "earlier");
        Files.setPosixFilePermissions(out, PosixFilePermissions.fromString("rw-------"));
        Path link = dir.resolve("link.svg");
        Files.createSymbolicLink(link, out.getFileName());
        assertEquals(0, render(small, link), err);
        assertTrue(Files.isSymbolicLink(link));
        assertTrue(Files.readString(out).startsWith("<?xml"));
        assertEquals(
                "rw-------", PosixFilePermissions.toString(Files.getPosixFilePermissions(out)));
        assertEquals(List.of("d.svg", "large.obj", "link.svg", "small.obj"), names(dir));
    }

    @Test
    void anOutputThatIsAFolderOrInNoFolderIsOneClearLine() throws Exception {
        Files.createDirectory(dir.resolve("taken.svg"));
        assertEquals(1, render(small, dir.resolve("taken.svg")));
        assertEquals("hlr: cannot write " + dir.resolve("taken.svg") + ": is a directory\n", err);
        assertEquals(1, render(small, dir.resolve("none/x.svg")));
        assertEquals("hlr: cannot write " + dir.resolve("none/x.svg") + ": no such folder\n", err);
        assertFalse(err.contains("Exception"));
        assertEquals(List.of("large.obj", "small.obj", "taken.svg"), names(dir));
        assertEquals(List.of(), names(dir.resolve("taken.svg")));
    }
}
