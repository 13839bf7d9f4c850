package de.veltranomic.hlr.output;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Collections;
import java.util.Deque;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Random;
import java.util.SplittableRandom;
import java.util.function.Function;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The chaining in int arrays gives the lines, their order and their point order of the plain
 * algorithm.
 */
class PolylinesTest {
    /** The plain algorithm: points as records in a hash map of segment lists, lines in a deque. */
    private static final class Reference {
        private record Point(float x, float y) {}

        static List<float[]> chain(float[] ends) {
            final int count = ends.length / 4;
            Map<Point, List<Integer>> at = new HashMap<>();
            for (int i = 0; i < count; i++) {
                at.computeIfAbsent(point(ends, 2 * i), p -> new ArrayList<>()).add(i);
                at.computeIfAbsent(point(ends, 2 * i + 1), p -> new ArrayList<>()).add(i);
            }
            boolean[] used = new boolean[count];
            List<float[]> result = new ArrayList<>();
            for (int i = 0; i < count; i++) {
                if (used[i]) continue;
                used[i] = true;
                Deque<Point> line = new ArrayDeque<>();
                line.add(point(ends, 2 * i));
                line.add(point(ends, 2 * i + 1));
                extend(line, false, ends, at, used);
                extend(line, true, ends, at, used);
                float[] xy = new float[2 * line.size()];
                int k = 0;
                for (Point p : line) {
                    xy[k++] = p.x();
                    xy[k++] = p.y();
                }
                result.add(xy);
            }
            return result;
        }

        private static void extend(Deque<Point> line, boolean atFront, float[] ends,
                Map<Point, List<Integer>> at, boolean[] used) {
            while (true) {
                Point tip = atFront ? line.peekFirst() : line.peekLast();
                Integer next = null;
                for (int candidate : at.get(tip))
                    if (!used[candidate]) {
                        next = candidate;
                        break;
                    }
                if (next == null) return;
                used[next] = true;
                Point start = point(ends, 2 * next),
                      other = start.equals(tip) ? point(ends, 2 * next + 1) : start;
                if (atFront)
                    line.addFirst(other);
                else
                    line.addLast(other);
            }
        }

        /** End point j: the start (j even) or the end (j odd) of segment j / 2. */
        private static Point point(float[] ends, int j) {
            return new Point(ends[2 * j] + 0.0f, ends[2 * j + 1] + 0.0f);
        }
    }

    private static List<float[]> lines(Polylines.Chained c) {
        List<float[]> lines = new ArrayList<>();
        for (int k = 0; k < c.lineCount(); k++) {
            float[] line = new float[2 * (c.starts()[k + 1] - c.starts()[k])];
            for (int i = 0; i < line.length / 2; i++) {
                int p = c.path()[c.starts()[k] + i];
                line[2 * i] = c.xy()[2 * p];
                line[2 * i + 1] = c.xy()[2 * p + 1];
            }
            lines.add(line);
        }
        return lines;
    }

    /**
     * Segments between random points of a set, so that many share end points and junctions abound.
     */
    private static float[] between(SplittableRandom random, float[][] points, int segments) {
        float[] ends = new float[4 * segments];
        for (int k = 0; k < 2 * segments; k++) {
            float[] p = points[random.nextInt(points.length)];
            ends[2 * k] = p[0];
            ends[2 * k + 1] = p[1];
        }
        return ends;
    }

    private static float[][] grid(int n) {
        float[][] points = new float[n * n][];
        for (int i = 0; i < n * n; i++) points[i] = new float[] {i % n, i / n};
        return points;
    }

    /**
     * Closed rings of random lengths around shared centres, each segment in random direction and
     * order.
     */
    private static float[] rings(SplittableRandom random) {
        List<float[]> segments = new ArrayList<>();
        for (int r = 0, rings = random.nextInt(1, 6); r < rings; r++) {
            int corners = random.nextInt(1, 7);
            float cx = random.nextInt(3), cy = random.nextInt(3);
            for (int c = 0; c < corners; c++) {
                // Corner 0 of every ring at its centre: rings with equal centres touch there.
                float[] a = ringCorner(cx, cy, c, r), b = ringCorner(cx, cy, (c + 1) % corners, r);
                segments.add(random.nextBoolean() ? new float[] {a[0], a[1], b[0], b[1]}
                                                  : new float[] {b[0], b[1], a[0], a[1]});
            }
        }
        Collections.shuffle(segments, new Random(random.nextLong()));
        float[] ends = new float[4 * segments.size()];
        for (int i = 0; i < segments.size(); i++)
            System.arraycopy(segments.get(i), 0, ends, 4 * i, 4);
        return ends;
    }

    private static float[] ringCorner(float cx, float cy, int corner, int ring) {
        if (corner == 0) return new float[] {cx, cy};
        return new float[] {cx + corner + 10 * ring, cy + (corner % 2) * 0.5f};
    }

    private static Arguments sets(
            String name, int count, Function<SplittableRandom, float[]> segments) {
        return Arguments.of(name, segments, count);
    }

    static Stream<Arguments> segmentSets() {
        float[][] zeros = {{0.0f, 0.0f}, {-0.0f, 0.0f}, {0.0f, -0.0f}, {-0.0f, -0.0f}, {1, -0.0f},
                {-0.0f, 1}, {1, 0}, {1, 1}};
        float[][] odd = {{Float.NaN, 0}, {Float.intBitsToFloat(0x7fc00001), 0}, {0, 0}, {1, 0},
                {Float.MIN_VALUE, 0}, {-Float.MIN_VALUE, 0}, {Float.POSITIVE_INFINITY, 2}};
        return Stream.of(sets("empty input", 1, r -> new float[0]),
                sets("a few points: long chains, junctions, zero length", 300,
                        r -> between(r, grid(2), r.nextInt(1, 12))),
                sets("grid points: junctions of three and more", 300,
                        r -> between(r, grid(5), r.nextInt(1, 80))),
                sets("large sets over few points", 5, r -> between(r, grid(30), 3000)),
                sets("closed rings, touching at shared corners", 300, PolylinesTest::rings),
                sets("-0 and 0 meet", 300, r -> between(r, zeros, r.nextInt(1, 30))),
                sets("NaN, infinity and the smallest floats", 300,
                        r -> between(r, odd, r.nextInt(1, 30))));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("segmentSets")
    void matchesThePlainAlgorithm(
            String name, Function<SplittableRandom, float[]> segments, int sets) {
        SplittableRandom random = new SplittableRandom(name.hashCode());
        for (int set = 0; set < sets; set++) {
            float[] ends = segments.apply(random);
            List<float[]> expected = Reference.chain(ends),
                          actual = lines(Polylines.chain(ends, ends.length / 4));
            assertEquals(expected.size(), actual.size(), "lines of set " + set);
            int points = 0;
            for (int k = 0; k < expected.size(); k++) {
                assertArrayEquals(expected.get(k), actual.get(k), "line " + k + " of set " + set);
                points += actual.get(k).length / 2 - 1;
            }
            assertEquals(ends.length / 4, points, "every segment once");
        }
    }

    @Test
    void onlyTheCountedSegmentsOfTheArrayAreChained() {
        List<float[]> lines =
                lines(Polylines.chain(new float[] {0, 0, 1, 0, 1, 0, 2, 0, 9, 9, 0, 0}, 2));
        assertEquals(1, lines.size());
        assertArrayEquals(new float[] {0, 0, 1, 0, 2, 0}, lines.get(0));
    }
}
