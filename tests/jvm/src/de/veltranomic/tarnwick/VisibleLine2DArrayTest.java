package de.veltranomic.tarnwick;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * The delivered lines come back in delivery order, whole, across the borders of the storage
 * blocks.
 */
class VisibleLine2DArrayTest {
    private static final int B = VisibleLine2DArray.BLOCK;

    /**
     * Adds lines 0 … n-1, each made of numbers that tell it apart, and checks them against plain
     * arrays.
     */
    private static void addAndCheck(VisibleLine2DArray lines, int n, int salt) {
        float[] coords = new float[4 * n];
        int[] codes = new int[n], objects = new int[n];
        for (int i = 0; i < n; i++) {
            for (int k = 0; k < 4; k++) coords[4 * i + k] = i + k / 4f + salt;
            codes[i] = (i * 7 + salt) % 11;
            objects[i] = i ^ salt;
            lines.addLine(coords[4 * i], coords[4 * i + 1], coords[4 * i + 2], coords[4 * i + 3],
                    codes[i], objects[i]);
        }
        assertEquals(n, lines.getNumLines());
        assertArrayEquals(coords, lines.coordinates());
        assertArrayEquals(codes, lines.lineCodes());
        assertArrayEquals(objects, lines.objectIndices());
    }

    @ParameterizedTest(name = "{0} lines")
    @ValueSource(ints = {0, 1, B - 1, B, B + 1, 3 * B + 5})
    void linesComeBackInOrder(int n) {
        VisibleLine2DArray lines = new VisibleLine2DArray();
        addAndCheck(lines, n, 0);
        // A cleared array holds the next run's lines only, however many the last one had.
        lines.clear();
        addAndCheck(lines, n / 2, 3);
        lines.clear();
        addAndCheck(lines, n + B, 5);
    }
}
