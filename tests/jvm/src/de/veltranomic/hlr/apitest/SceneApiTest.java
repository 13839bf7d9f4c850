package de.veltranomic.hlr.apitest;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import de.veltranomic.hlr.api.ModelFileException;
import de.veltranomic.hlr.api.Scene;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.function.Consumer;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/** Scenes from model files and from arrays, and what is wrong with bad ones, in one sentence. */
class SceneApiTest {
    private static final String TETRAHEDRON_OBJ =
            "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\no tip\nf 1 3 2\nf 1 2 4\nf 2 3 4\nf 3 1 4\n";

    @TempDir Path dir;

    @Test
    void everyModelFormatReadsAndSeveralFilesMakeOneSceneInOrder() throws Exception {
        Path obj = Files.writeString(dir.resolve("t.obj"), TETRAHEDRON_OBJ + "o cap\nf 1 2 3\n");
        Path off = Files.writeString(dir.resolve("t.OFF"),
                "OFF\n4 4 6\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n"
                        + "3 0 2 1\n3 0 1 3\n3 1 2 3\n3 2 0 3\n");
        Path stl = dir.resolve("t.stl");
        Files.write(stl,
                binaryStl(
                        new float[][] {{0, 0, 0, 0, 1, 0, 1, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0, 1}}));

        Scene fromObj = Scene.read(obj);
        assertEquals(List.of(4, 2, 5),
                List.of(fromObj.vertexCount(), fromObj.objectCount(), fromObj.triangleCount()));
        assertEquals(List.of("tip", "cap"), List.of(fromObj.objectName(0), fromObj.objectName(1)));
        assertEquals(4, Scene.read(off).triangleCount());
        assertEquals(2, Scene.read(stl).triangleCount());

        Scene all = Scene.read(List.of(off, obj, stl));
        assertEquals(4, all.objectCount());
        assertEquals("tip", all.objectName(1));
        assertEquals(4 + 5 + 2, all.triangleCount());
    }

    static Stream<Arguments> badFiles() {
        return Stream.of(Arguments.of("missing.obj", null, "missing.obj: no such file"),
                Arguments.of("model.ply", "ply\n",
                        "model.ply: unknown model format '.ply' (expected .obj, .stl or .off)"),
                Arguments.of(
                        "empty.obj", "v 0 0 0\nv 1 0 0\n", "empty.obj: the model has no faces"),
                Arguments.of("bad.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n", "bad.obj:4:"));
    }

    @ParameterizedTest
    @MethodSource("badFiles")
    void aBadModelFileIsOneSentenceNamingTheFile(String name, String text, String expected)
            throws IOException {
        Path file = dir.resolve(name);
        if (text != null) Files.writeString(file, text);
        ModelFileException e = assertThrows(ModelFileException.class, () -> Scene.read(file));
        assertTrue(e.getMessage().startsWith(dir.resolve(expected).toString()), e.getMessage());
        assertFalse(e.getMessage().contains("\n"), e.getMessage());
    }

    @Test
    void aSceneFromArraysKeepsItsObjectsAndNames() {
        Scene.Builder b = Scene.builder().vertices(new float[] {0, 0, 0, 1, 0, 0, 0, 1, 0});
        assertEquals(3, b.vertex(0, 0, 1));
        Scene s = b.object("tip", new int[] {0, 2, 1, 0, 1, 3, 1, 2, 3, 2, 0, 3})
                          .object("cap", new int[] {0, 1, 2})
                          .build();
        assertEquals(
                List.of(4, 2, 5), List.of(s.vertexCount(), s.objectCount(), s.triangleCount()));
        assertEquals("cap", s.objectName(1));
        // A scene does not change with its builder.
        b.object("more", new int[] {0, 1, 3});
        assertEquals(2, s.objectCount());
        assertEquals(1,
                Scene.of(new float[] {0, 0, 0, 1, 0, 0, 0, 1, 0}, new int[] {0, 1, 2})
                        .objectCount());
    }

    static Stream<Arguments> badArrays() {
        Consumer<Scene.Builder> none = b -> {};
        return Stream.of(Arguments.of((Consumer<Scene.Builder>) b
                                 -> b.vertices(new float[] {0, 0}),
                                 "vertices need three coordinates each, but 2 were given"),
                Arguments.of((Consumer<Scene.Builder>) b
                        -> b.vertex(0, Float.NaN, 0),
                        "coordinate 1 of vertex 3 is NaN, not a finite number"),
                Arguments.of((Consumer<Scene.Builder>) b
                        -> b.object("o", new int[] {0, 1, 3}),
                        "corner 2 of triangle 0 of object 'o' is vertex 3, but the vertices are 0 to 2"),
                Arguments.of((Consumer<Scene.Builder>) b
                        -> b.object("o", new int[] {0, 1, 2, -1, 0, 1}),
                        "corner 0 of triangle 1 of object 'o' is vertex -1, but the vertices are 0 to 2"),
                Arguments.of((Consumer<Scene.Builder>) b
                        -> b.object("o", new int[] {0, 1}),
                        "object 'o' needs three vertex indices per triangle and at least one triangle, but 2 indices"
                                + " were given"),
                Arguments.of((Consumer<Scene.Builder>) b
                        -> b.object("o", new int[0]),
                        "object 'o' needs three vertex indices per triangle and at least one triangle, but 0 indices"
                                + " were given"),
                Arguments.of(none, "a scene needs at least one object"));
    }

    @ParameterizedTest
    @MethodSource("badArrays")
    void badArraysAreRefusedWithOneSentence(Consumer<Scene.Builder> step, String message) {
        Scene.Builder b = Scene.builder().vertices(new float[] {0, 0, 0, 1, 0, 0, 0, 1, 0});
        RuntimeException e = assertThrows(RuntimeException.class, () -> {
            step.accept(b);
            b.build();
        });
        assertTrue(e instanceof IllegalArgumentException || e instanceof IllegalStateException,
                e.toString());
        assertEquals(message, e.getMessage());
    }

    @Test
    void readingNoFileIsAnArgumentError() {
        assertThrows(IllegalArgumentException.class, () -> Scene.read(List.of()));
    }

    private static byte[] binaryStl(float[][] triangles) {
        ByteBuffer b =
                ByteBuffer.allocate(84 + 50 * triangles.length).order(ByteOrder.LITTLE_ENDIAN);
        b.position(80);
        b.putInt(triangles.length);
        for (float[] t : triangles) {
            for (int k = 0; k < 3; k++) b.putFloat(0);
            for (float c : t) b.putFloat(c);
            b.putShort((short) 0);
        }
        return b.array();
    }
}
