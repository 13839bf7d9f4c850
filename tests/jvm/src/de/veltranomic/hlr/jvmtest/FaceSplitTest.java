package de.veltranomic.hlr.jvmtest;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.model.ModelLoader;
import de.veltranomic.hlr.model.ModelObject;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * Faces of more than three corners as the readers split them: concave faces covered exactly by
 * their triangles whatever corner comes first, convex ones as the fan they always were.
 */
class FaceSplitTest {
    @TempDir Path dir;

    /** The L of the faulty drawing: its fan from (20,3) ran outside the L. */
    private static final double[][] L = {{0, 0}, {20, 0}, {20, 3}, {3, 3}, {3, 15}, {0, 15}};
    /** A comb with three teeth: several reflex corners, and straight runs along its back. */
    private static final double[][] COMB = {{0, 0}, {5, 0}, {10, 0}, {10, 8}, {8, 8}, {8, 2},
            {6, 2}, {6, 8}, {4, 8}, {4, 2}, {2, 2}, {2, 8}, {0, 8}, {0, 4}};
    private static final double[][] ARROW = {{0, 0}, {4, 2}, {8, 0}, {4, 8}};

    /** A plane of the scene: the outline's u and v along two axes, the third from a tilt. */
    enum Plane {
        XY,
        XZ,
        TILTED,
        YZ_REVERSED;

        double[] point(double a, double b) {
            return switch (this) {
                case XY -> new double[] {a, b, 0};
                case XZ -> new double[] {a, 0, b};
                case TILTED -> new double[] {a, 0.6 * b, 0.8 * b + 0.3 * a};
                case YZ_REVERSED -> new double[] {5, b, a};
            };
        }
    }

    private Path obj(double[][] outline, Plane plane, int firstCorner, boolean facesFirst)
            throws IOException {
        StringBuilder vertices = new StringBuilder(), face = new StringBuilder("f");
        for (double[] c : outline) {
            double[] p = plane.point(c[0], c[1]);
            vertices.append(String.format(Locale.ROOT, "v %s %s %s%n", p[0], p[1], p[2]));
        }
        for (int k = 0; k < outline.length; k++)
            face.append(' ').append((firstCorner + k) % outline.length + 1);
        String text = facesFirst ? face + "\n" + vertices : vertices + face.toString() + "\n";
        Path p = dir.resolve("face.obj");
        Files.writeString(p, text, StandardCharsets.US_ASCII);
        return p;
    }

    private Path off(double[][] outline, Plane plane, int firstCorner) throws IOException {
        StringBuilder s = new StringBuilder("OFF\n" + outline.length + " 1 0\n");
        for (double[] c : outline) {
            double[] p = plane.point(c[0], c[1]);
            s.append(String.format(Locale.ROOT, "%s %s %s%n", p[0], p[1], p[2]));
        }
        s.append(outline.length);
        for (int k = 0; k < outline.length; k++)
            s.append(' ').append((firstCorner + k) % outline.length);
        Path p = dir.resolve("face.off");
        Files.writeString(p, s.append('\n'), StandardCharsets.US_ASCII);
        return p;
    }

    static Stream<Arguments> concaveFaces() {
        List<Arguments> cases = new ArrayList<>();
        for (Plane plane : Plane.values())
            for (int first = 0; first < L.length; first++)
                cases.add(Arguments.of("L", L, plane, first));
        for (int first : new int[] {0, 3, 5, 13})
            cases.add(Arguments.of("comb", COMB, Plane.TILTED, first));
        for (int first = 0; first < ARROW.length; first++)
            cases.add(Arguments.of("arrow", ARROW, Plane.XZ, first));
        return cases.stream();
    }

    @ParameterizedTest(name = "{0} in {2} from corner {3}")
    @MethodSource("concaveFaces")
    void concaveFacesAreCoveredExactlyWhateverCornerComesFirst(
            String name, double[][] outline, Plane plane, int first) throws Exception {
        for (Path file : List.of(obj(outline, plane, first, false),
                     obj(outline, plane, first, true), off(outline, plane, first))) {
            Model m = ModelLoader.load(file);
            assertCoversExactly(outline, m, file.getFileName() + " " + Files.readString(file));
            assertEquals(0, m.nonPlanarFaces() + m.selfCrossingFaces());
        }
    }

    /**
     * Every sample point inside the outline lies in exactly one triangle, every one outside in
     * none; each triangle turns as the face does and uses its corners only.
     */
    private static void assertCoversExactly(double[][] outline, Model m, String what) {
        assertEquals(1, m.objects().size(), what);
        ModelObject o = m.objects().get(0);
        assertEquals(outline.length - 2, o.triangleCount(), what);
        double[] lo = {Double.MAX_VALUE, Double.MAX_VALUE},
                 hi = {-Double.MAX_VALUE, -Double.MAX_VALUE};
        for (double[] c : outline)
            for (int k = 0; k < 2; k++) {
                lo[k] = Math.min(lo[k], c[k]);
                hi[k] = Math.max(hi[k], c[k]);
            }
        // The model's vertices are the outline's corners in order, so the triangles index the
        // outline.
        for (int t = 0; t < o.triangleCount(); t++)
            assertTrue(
                    area(outline[o.corner(t, 0)], outline[o.corner(t, 1)], outline[o.corner(t, 2)])
                            > 0,
                    "triangle " + t + " turns as the face does: " + what);
        for (int i = 0; i < 97; i++)
            for (int j = 0; j < 89; j++) {
                double[] p = {lo[0] + (hi[0] - lo[0]) * (i + 0.37) / 97,
                        lo[1] + (hi[1] - lo[1]) * (j + 0.61) / 89};
                int covering = 0;
                for (int t = 0; t < o.triangleCount(); t++)
                    if (inTriangle(p, outline[o.corner(t, 0)], outline[o.corner(t, 1)],
                                outline[o.corner(t, 2)]))
                        covering++;
                assertEquals(inside(p, outline) ? 1 : 0, covering,
                        "point " + p[0] + "," + p[1] + ": " + what);
            }
    }

    private static double area(double[] a, double[] b, double[] c) {
        return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
    }

    private static boolean inTriangle(double[] p, double[] a, double[] b, double[] c) {
        return area(a, b, p) > 0 && area(b, c, p) > 0 && area(c, a, p) > 0;
    }

    /** Even-odd ray test. */
    private static boolean inside(double[] p, double[][] outline) {
        boolean in = false;
        for (int i = 0, j = outline.length - 1; i < outline.length; j = i++) {
            double[] a = outline[i], b = outline[j];
            if ((a[1] > p[1]) != (b[1] > p[1])
                    && p[0] < a[0] + (p[1] - a[1]) * (b[0] - a[0]) / (b[1] - a[1]))
                in = !in;
        }
        return in;
    }

    private static List<String> triangles(Model m) {
        List<String> all = new ArrayList<>();
        ModelObject o = m.objects().get(0);
        for (int t = 0; t < o.triangleCount(); t++)
            all.add(o.corner(t, 0) + " " + o.corner(t, 1) + " " + o.corner(t, 2));
        return all;
    }

    static Stream<Arguments> convexFaces() {
        return Stream.of(Arguments.of("square", new double[][] {{0, 0}, {1, 0}, {1, 1}, {0, 1}}),
                Arguments.of(
                        "hexagon", new double[][] {{2, 0}, {4, 1}, {4, 3}, {2, 4}, {0, 3}, {0, 1}}),
                Arguments.of("straight corner",
                        new double[][] {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("convexFaces")
    void convexFacesKeepTheFanAroundTheirFirstCorner(String name, double[][] outline)
            throws Exception {
        for (Plane plane : Plane.values())
            for (int first = 0; first < outline.length; first++) {
                List<String> fan = new ArrayList<>();
                for (int k = 1; k + 1 < outline.length; k++)
                    fan.add(first + " " + (first + k) % outline.length + " "
                            + (first + k + 1) % outline.length);
                assertEquals(fan, triangles(ModelLoader.load(obj(outline, plane, first, false))),
                        name + " " + plane);
                assertEquals(fan, triangles(ModelLoader.load(off(outline, plane, first))),
                        name + " " + plane);
            }
    }

    @Test
    void aSelfCrossingFaceKeepsItsFanAndIsCounted() throws Exception {
        double[][] bowTie = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
        Model m = ModelLoader.load(obj(bowTie, Plane.XY, 0, false));
        assertEquals(List.of("0 1 2", "0 2 3"), triangles(m));
        assertEquals(1, m.selfCrossingFaces());
        assertEquals(0, m.nonPlanarFaces());
    }

    @Test
    void aNonPlanarConcaveFaceIsSplitAsSeenAlongItsNormalAndCounted() throws Exception {
        Path file = dir.resolve("warped.obj");
        StringBuilder s = new StringBuilder();
        for (int k = 0; k < L.length; k++)
            s.append(String.format(
                    Locale.ROOT, "v %s %s %s%n", L[k][0], L[k][1], k == 4 ? 2.0 : 0.0));
        Files.writeString(file, s + "f 3 4 5 6 1 2\n");
        Model m = ModelLoader.load(file);
        assertCoversExactly(L, m, "warped L");
        assertEquals(1, m.nonPlanarFaces());
        assertEquals(0, m.selfCrossingFaces());
    }

    @Test
    void aRepeatedCornerOfAConcaveFaceGivesATriangleOfNoArea() throws Exception {
        Path file = dir.resolve("repeated.obj");
        StringBuilder s = new StringBuilder();
        for (double[] c : L) s.append(String.format(Locale.ROOT, "v %s %s 0%n", c[0], c[1]));
        Files.writeString(file, s + "f 3 4 4 5 6 1 2\n");
        List<String> t = triangles(ModelLoader.load(file));
        assertEquals(5, t.size());
        assertEquals(1,
                t.stream()
                        .filter(tri
                                -> tri.split(" ")[0].equals(tri.split(" ")[1])
                                        || tri.split(" ")[1].equals(tri.split(" ")[2])
                                        || tri.split(" ")[0].equals(tri.split(" ")[2]))
                        .count(),
                t.toString());
    }
}
