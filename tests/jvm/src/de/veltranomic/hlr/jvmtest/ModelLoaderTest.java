package de.veltranomic.hlr.jvmtest;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.model.ModelException;
import de.veltranomic.hlr.model.ModelLoader;
import de.veltranomic.hlr.model.ModelObject;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The model readers: good files give exactly their vertices and triangles, bad ones one clear
 * line.
 */
class ModelLoaderTest {
    @TempDir Path dir;

    private Path write(String name, String text) throws IOException {
        return write(name, text.getBytes(StandardCharsets.US_ASCII));
    }

    private Path write(String name, byte[] data) throws IOException {
        Path p = dir.resolve(name);
        Files.write(p, data);
        return p;
    }

    /** Objects as lists of triangles, each "a b c" in 0-based model vertex indices. */
    private static List<List<String>> triangles(Model m) {
        List<List<String>> all = new ArrayList<>();
        for (ModelObject o : m.objects()) {
            List<String> t = new ArrayList<>();
            for (int i = 0; i < o.triangleCount(); i++)
                t.add(o.corner(i, 0) + " " + o.corner(i, 1) + " " + o.corner(i, 2));
            all.add(t);
        }
        return all;
    }

    private static final String FOUR_VERTICES = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";

    static Stream<Arguments> goodObjFiles() {
        return Stream.of(Arguments.of("plain indices, quad fanned", FOUR_VERTICES + "f 1 2 3 4\n",
                                 List.of(List.of("0 1 2", "0 2 3"))),
                Arguments.of("vertex/texture", FOUR_VERTICES + "vt 0 0\nf 1/1 2/1 3/1\n",
                        List.of(List.of("0 1 2"))),
                Arguments.of("vertex/texture/normal",
                        FOUR_VERTICES + "vt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\n",
                        List.of(List.of("0 1 2"))),
                Arguments.of("vertex//normal", FOUR_VERTICES + "vn 0 0 1\nf 1//1 3//1 4//1\n",
                        List.of(List.of("0 2 3"))),
                Arguments.of("negative indices count back", FOUR_VERTICES + "f -4 -3 -1\n",
                        List.of(List.of("0 1 3"))),
                Arguments.of("o and g start objects",
                        FOUR_VERTICES + "o a\nf 1 2 3\ng b\nf 1 3 4\nf 4 3 2\n",
                        List.of(List.of("0 1 2"), List.of("0 2 3", "3 2 1"))),
                Arguments.of("faces before any o, comments, other statements",
                        "# a comment\nmtllib x.mtl\n" + FOUR_VERTICES
                                + "usemtl m\ns off\nf 1 2 3 # tail\nl 1 2\n",
                        List.of(List.of("0 1 2"))),
                Arguments.of("an empty group is no object",
                        FOUR_VERTICES + "g empty\ng full\nf 2 3 4\n", List.of(List.of("1 2 3"))));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("goodObjFiles")
    void readsObj(String what, String text, List<List<String>> expected) throws Exception {
        Model m = ModelLoader.load(write("m.obj", text));
        assertEquals(4, m.vertexCount());
        assertEquals(expected, triangles(m));
    }

    @Test
    void readsOffWithCountsOnTheKeywordLineOrTheNext() throws Exception {
        for (String header : List.of("OFF 4 2 0\n", "OFF\n# counts\n4 2 0\n")) {
            Model m = ModelLoader.load(write(
                    "m.off", header + "0 0 0\n1 0 0\n1 1 0\n0 1 0\n4 0 1 2 3 255 0 0\n3 3 2 1\n"));
            assertEquals(4, m.vertexCount());
            assertEquals(List.of(List.of("0 1 2", "0 2 3", "3 2 1")), triangles(m));
            assertEquals(1.0f, m.coordinate(2, 1));
        }
    }

    private static final String ASCII_STL = """
            solid two
              facet normal 0 0 1
                outer loop
                  vertex 0 0 0
                  vertex 1 0 0
                  vertex 1 1 0
                endloop
              endfacet
              facet normal 0 0 1
                outer loop
                  vertex 0 0 0
                  vertex 1 1 0
                  vertex 0 1 -0
                endloop
              endfacet
            endsolid two
            """;

    @Test
    void readsAsciiStlWeldingCornersByExactCoordinates() throws Exception {
        Model m = ModelLoader.load(write("m.stl", ASCII_STL));
        assertEquals(4, m.vertexCount());
        assertEquals(List.of(List.of("0 1 2", "0 2 3")), triangles(m));
    }

    private static byte[] binaryStl(float[][] triangles, int announced) {
        ByteBuffer b =
                ByteBuffer.allocate(84 + 50 * triangles.length).order(ByteOrder.LITTLE_ENDIAN);
        b.put("solid but binary".getBytes(
                StandardCharsets.US_ASCII)); // a binary header may start with "solid"
        b.position(80);
        b.putInt(announced);
        for (float[] t : triangles) {
            b.putFloat(0).putFloat(0).putFloat(1);
            for (float c : t) b.putFloat(c);
            b.putShort((short) 0);
        }
        return b.array();
    }

    @Test
    void readsBinaryStlWeldingCorners() throws Exception {
        float[][] t = {{0, 0, 0, 1, 0, 0, 1, 1, 0}, {0, 0, 0, 1, 1, 0, 0, 1, 0}};
        Model m = ModelLoader.load(write("m.stl", binaryStl(t, 2)));
        assertEquals(4, m.vertexCount());
        assertEquals(List.of(List.of("0 1 2", "0 2 3")), triangles(m));
    }

    @Test
    void severalFilesGiveObjectsInArgumentOrder() throws Exception {
        Path a = write("a.obj", FOUR_VERTICES + "f 1 2 3\n");
        Path b = write("b.off", "OFF\n3 1 0\n5 5 5\n6 5 5\n5 6 5\n3 0 1 2\n");
        Model m = ModelLoader.load(List.of(b, a));
        assertEquals(7, m.vertexCount());
        assertEquals(List.of(List.of("0 1 2"), List.of("3 4 5")), triangles(m));
        assertEquals(5.0f, m.coordinate(0, 0));
    }

    static Stream<Arguments> badFiles() {
        return Stream.of(Arguments.of("m.obj", FOUR_VERTICES + "f 1 2 9\n",
                                 ":5:", "vertex index 9 is out of range"),
                Arguments.of("m.obj", FOUR_VERTICES + "f 1 2\n", ":5:", "at least 3 corners"),
                Arguments.of("m.obj", "v 1 2\n", ":1:", "vertex needs 3 coordinates"),
                Arguments.of("m.obj", "v 0 0 0\nv nan 0 0\n", ":2:", "not a finite float"),
                Arguments.of("m.obj", "v 0 0 0\nv 1e39 0 0\n", ":2:", "not a finite float"),
                Arguments.of("m.obj", "v 0 0 0\nv Infinity 0 0\n", ":2:", "not a finite float"),
                Arguments.of("m.obj", "v 0 0 0\nv 0 -inf 0\n",
                        ":2:", "coordinate '-inf' is not a finite float"),
                Arguments.of("m.obj", "v x 0 0\n", ":1:", "'x' is not a number"),
                Arguments.of("m.obj", FOUR_VERTICES + "f 0 1 2\n", ":5:", "index 0 is not allowed"),
                Arguments.of("m.obj", FOUR_VERTICES + "f -5 1 2\n",
                        ":5:", "reaches before the first vertex"),
                Arguments.of(
                        "m.obj", FOUR_VERTICES + "f 1/ 2 3\n", ":5:", "malformed face corner '1/'"),
                Arguments.of(
                        "m.obj", FOUR_VERTICES + "f 1/1/1/1 2 3\n", ":5:", "malformed face corner"),
                Arguments.of("m.obj", FOUR_VERTICES + "f a 2 3\n", ":5:", "'a' is not an integer"),
                Arguments.of(
                        "m.obj", FOUR_VERTICES + "f 1/2 2 3\n", ":5:", "texture coordinate index"),
                Arguments.of("m.obj", FOUR_VERTICES, "m.obj", "the model has no faces"),
                Arguments.of("m.off", "OF\n", ":1:", "expected 'OFF'"),
                Arguments.of("m.off", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 3\n",
                        ":6:", "out of range"),
                Arguments.of("m.off", "OFF\n3 1 0\n0 0 0\n1 0 0\n",
                        ":4:", "file ends where vertex 3 of 3"),
                Arguments.of("m.off", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n4 0 1 2\n",
                        ":6:", "announces 4 corners"),
                Arguments.of("m.off", "OFF\n-3 1 0\n", ":2:", "negative"),
                Arguments.of("m.stl",
                        ASCII_STL.replace(
                                "    endloop\n  endfacet\nendsolid", "  endfacet\nendsolid"),
                        ":14:", "expected 'vertex' or 'endloop', found 'endfacet'"),
                Arguments.of("m.stl", ASCII_STL.replace("vertex 1 0 0", "vertex 1 nan 0"),
                        ":5:", "not a finite float"),
                Arguments.of("m.stl", "hello", "m.stl", "not an STL file"),
                Arguments.of("m.ply", "ply\n", "m.ply", "unknown model format '.ply'"),
                Arguments.of("model", "v 0 0 0\n", "model", "unknown model format"));
    }

    @ParameterizedTest(name = "{0}: {3}")
    @MethodSource("badFiles")
    void rejectsWithFileLineAndReason(String name, String text, String place, String reason)
            throws Exception {
        Path p = write(name, text);
        ModelException e = assertThrows(ModelException.class, () -> ModelLoader.load(p));
        assertTrue(e.getMessage().startsWith(p.toString()), e.getMessage());
        assertTrue(e.getMessage().contains(place), e.getMessage());
        assertTrue(e.getMessage().contains(reason), e.getMessage());
        assertTrue(!e.getMessage().contains("\n"), "one line");
    }

    @Test
    void rejectsTruncatedBinaryStlMissingAndUnreadableFiles() throws Exception {
        float[][] t = {{0, 0, 0, 1, 0, 0, 1, 1, 0}};
        byte[] data = binaryStl(t, 2); // announces two triangles, holds one
        data[0] = 'x';
        Path truncated = write("t.stl", data);
        assertTrue(assertThrows(ModelException.class, () -> ModelLoader.load(truncated))
                        .getMessage()
                        .contains("announces 2 triangles"));
        assertTrue(
                assertThrows(ModelException.class, () -> ModelLoader.load(dir.resolve("none.obj")))
                        .getMessage()
                        .endsWith("none.obj: no such file"));
        Path sub = Files.createDirectory(dir.resolve("d.obj"));
        assertTrue(assertThrows(ModelException.class, () -> ModelLoader.load(sub))
                        .getMessage()
                        .contains("is a directory"));
    }
}
