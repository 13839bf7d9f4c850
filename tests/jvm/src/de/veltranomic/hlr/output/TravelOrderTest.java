package de.veltranomic.hlr.output;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Random;
import org.junit.jupiter.api.Test;

/** A pen goes from where it is to the nearest end of a chain not drawn yet. */
class TravelOrderTest {
    /** The pen-up travel of drawing the chains in the order, starting at the origin. */
    private static double travel(double[] ends, int[] order) {
        double x = 0, y = 0, sum = 0;
        for (int c : order) {
            int chain = c >= 0 ? c : -c - 1, start = c >= 0 ? 0 : 2;
            sum += Math.hypot(ends[4 * chain + start] - x, ends[4 * chain + start + 1] - y);
            x = ends[4 * chain + 2 - start];
            y = ends[4 * chain + 3 - start];
        }
        return sum;
    }

    @Test
    void shuffledPiecesOfALineAreDrawnAlongIt() {
        List<Integer> shuffled = new ArrayList<>();
        for (int i = 0; i < 100; i++) shuffled.add(i);
        Collections.shuffle(shuffled, new Random(7));
        double[] ends = new double[400];
        for (int k = 0; k < 100; k++) {
            int i = shuffled.get(k);
            // Every other piece runs backwards.
            double a = i, b = i + 0.5;
            ends[4 * k] = i % 2 == 0 ? a : b;
            ends[4 * k + 2] = i % 2 == 0 ? b : a;
        }
        int[] order = TravelOrder.of(ends, 100, 0, 0);
        assertEquals(99 * 0.5, travel(ends, order), 1e-9, "only the gaps between the pieces");
        for (int k = 0; k < 100; k++) {
            int c = order[k] >= 0 ? order[k] : -order[k] - 1;
            assertEquals(k, shuffled.get(c));
            assertEquals(k % 2 == 0, order[k] >= 0, "drawn from the end nearer the pen");
        }
    }

    @Test
    void scatteredChainsAreEachDrawnOnceWithFarLessTravel() {
        Random r = new Random(11);
        int n = 2000;
        double[] ends = new double[4 * n];
        for (int i = 0; i < n; i++) {
            ends[4 * i] = 1000 * r.nextDouble();
            ends[4 * i + 1] = 700 * r.nextDouble();
            ends[4 * i + 2] = ends[4 * i] + 10 * r.nextGaussian();
            ends[4 * i + 3] = ends[4 * i + 1] + 10 * r.nextGaussian();
        }
        int[] order = TravelOrder.of(ends, n, 0, 0);
        boolean[] seen = new boolean[n];
        for (int c : order) {
            int chain = c >= 0 ? c : -c - 1;
            assertTrue(!seen[chain], "chain " + chain + " twice");
            seen[chain] = true;
        }
        int[] asGiven = new int[n];
        for (int i = 0; i < n; i++) asGiven[i] = i;
        double greedy = travel(ends, order), plain = travel(ends, asGiven);
        assertTrue(greedy < plain / 10, greedy + " against " + plain);
    }

    @Test
    void noChainsNoOrder() {
        assertArrayEquals(new int[0], TravelOrder.of(new double[0], 0, 0, 0));
        assertArrayEquals(new int[] {-1}, TravelOrder.of(new double[] {5, 5, 1, 1}, 1, 0, 0));
    }
}
