package de.veltranomic.hlr.jvmtest;

import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assertions.fail;

import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.model.ModelException;
import de.veltranomic.hlr.model.ModelLoader;
import de.veltranomic.tarnwick.CallerOfHiddenLineRemovalRoutine;
import de.veltranomic.tarnwick.SceneBuilder;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.Random;
import java.util.concurrent.TimeUnit;
import java.util.stream.Stream;
import org.junit.jupiter.api.Timeout;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * Mutated model files: every loader either reads a model whose scene keeps the host's
 * conventions, or reports one ModelException; never another exception, never a hang. The run
 * length comes from -Dhlr.fuzz.seconds (a few seconds by default, longer from scripts/fuzz.sh).
 */
@Timeout(value = 4, unit = TimeUnit.HOURS)
class ModelLoaderFuzzTest {
    static final String OBJ = """
            o box
            v 0 0 0
            v 1 0 0
            v 1 1 0
            v 0 1 0
            v 0 0 1
            v 1 0 1
            vt 0.5 0.5
            vn 0 0 1
            f 1 3 2
            f 1/1 4/1 3/1
            f 5//1 6//1 2//1
            g other
            f -1 -2 -3 -4
            """;
    static final String OFF = """
            OFF
            5 3 0
            0 0 0
            1 0 0
            0 1 0
            0 0 1
            1 1 1
            3 0 2 1
            4 0 1 4 3
            3 1 2 4
            """;
    static final String STL = """
            solid s
            facet normal 0 0 1
            outer loop
            vertex 0 0 0
            vertex 1 0 0
            vertex 0 1 0
            endloop
            endfacet
            facet normal 0 0 1
            outer loop
            vertex 1 0 0
            vertex 1 1 0
            vertex 0 1 0
            endloop
            endfacet
            endsolid s
            """;
    static final String[] TOKENS = {"-1", "0", "1e309", "nan", "inf", "-0", "2147483648",
            "99999999999", "f", "v", "o", "g", "/", "//", " ", "\n", "3", "-2147483648", "1e-45",
            "facet", "endloop", "OFF", "#"};

    static byte[] binaryStl() {
        ByteBuffer b = ByteBuffer.allocate(84 + 2 * 50).order(ByteOrder.LITTLE_ENDIAN);
        b.position(80);
        b.putInt(2);
        float[][] corners = {{0, 0, 0, 1, 0, 0, 0, 1, 0}, {1, 0, 0, 1, 1, 0, 0, 1, 0}};
        for (float[] c : corners) {
            for (int i = 0; i < 3; i++) b.putFloat(0);
            for (float v : c) b.putFloat(v);
            b.putShort((short) 0);
        }
        return b.array();
    }

    record Seed(String extension, byte[] data) {
        @Override
        public String toString() {
            return extension;
        }
    }

    static Stream<Seed> seeds() {
        return Stream.of(new Seed("obj", OBJ.getBytes(StandardCharsets.UTF_8)),
                new Seed("off", OFF.getBytes(StandardCharsets.UTF_8)),
                new Seed("stl", STL.getBytes(StandardCharsets.UTF_8)),
                new Seed("stl", binaryStl()));
    }

    static byte[] mutate(byte[] seed, Random random) {
        byte[] data = seed.clone();
        int edits = 1 + random.nextInt(4);
        for (int i = 0; i < edits; i++) {
            int at = data.length == 0 ? 0 : random.nextInt(data.length);
            switch (random.nextInt(5)) {
                case 0 -> {
                    if (data.length > 0) data[at] = (byte) random.nextInt(256);
                }
                case 1 -> data = Arrays.copyOf(data, at); // truncate
                case 2 ->
                    data = splice(data, at,
                            TOKENS[random.nextInt(TOKENS.length)].getBytes(StandardCharsets.UTF_8));
                case 3 ->
                    data = splice(data, at,
                            Arrays.copyOfRange(
                                    data, at, Math.min(data.length, at + 1 + random.nextInt(40))));
                default -> {
                    if (data.length > 0) data[at] = (byte) ('0' + random.nextInt(10));
                }
            }
        }
        return data;
    }

    static byte[] splice(byte[] data, int at, byte[] insert) {
        byte[] out = new byte[data.length + insert.length];
        System.arraycopy(data, 0, out, 0, at);
        System.arraycopy(insert, 0, out, at, insert.length);
        System.arraycopy(data, at, out, at + insert.length, data.length - at);
        return out;
    }

    @ParameterizedTest
    @MethodSource("seeds")
    void mutatedFilesLoadIntoValidScenesOrFailWithOneMessage(Seed seed, @TempDir Path dir)
            throws Exception {
        long budget =
                (long) (Double.parseDouble(System.getProperty("hlr.fuzz.seconds", "3")) * 1e9);
        Random random = new Random(20261231L ^ seed.data().length);
        Path file = dir.resolve("model." + seed.extension());
        long end = System.nanoTime() + budget;
        int loaded = 0, rejected = 0;
        while (System.nanoTime() < end) {
            byte[] data = mutate(seed.data(), random);
            Files.write(file, data);
            Model model;
            try {
                model = ModelLoader.load(file);
            } catch (ModelException e) {
                assertTrue(e.getMessage().startsWith(file.toString()), e.getMessage());
                assertTrue(!e.getMessage().contains("\n"), "one line: " + e.getMessage());
                rejected++;
                continue;
            } catch (RuntimeException e) {
                Path kept = Files.write(Path.of(System.getProperty("java.io.tmpdir"),
                                                "hlr-fuzz-failure." + seed.extension()),
                        data);
                fail("loader threw " + e + " on the input kept at " + kept, e);
                return;
            }
            CallerOfHiddenLineRemovalRoutine caller = new CallerOfHiddenLineRemovalRoutine();
            SceneBuilder.build(model, caller);
            SceneBuilderTest.checkConventions(caller);
            loaded++;
        }
        System.out.printf("%s: %d loaded, %d rejected%n", seed, loaded, rejected);
        assertTrue(loaded + rejected > 0);
    }
}
