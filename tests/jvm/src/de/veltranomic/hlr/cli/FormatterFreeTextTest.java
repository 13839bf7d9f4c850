package de.veltranomic.hlr.cli;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.util.Locale;
import java.util.SplittableRandom;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * The texts that every command writes without the formatter are the formatter's, character for
 * character.
 */
class FormatterFreeTextTest {
    @ParameterizedTest
    @ValueSource(doubles = {0, -0.0, -1, 1e-9, 0.001, 0.004999, 0.005, 0.00500001, 0.015, 0.025,
                         0.045, 0.125, 0.995, 0.9949999, 1.005, 1.015, 2.675, 9.995, 10, 99.995,
                         123.456, 1e6 + 0.005, 9999999.995, 1e7, 1e12, 5e-324, Double.MAX_VALUE,
                         Double.NaN, Double.POSITIVE_INFINITY, Double.NEGATIVE_INFINITY})
    void secondsAsTheFormatterRoundsThem(double seconds) {
        assertEquals(
                String.format(Locale.ROOT, "%.2f", seconds), RenderCommand.twoDecimals(seconds));
    }

    @Test
    void secondsOfEveryMagnitude() {
        SplittableRandom r = new SplittableRandom(17);
        for (int i = 0; i < 200_000; i++) {
            // Random times, and times next to a halfway point of the hundredths.
            double seconds = i % 2 == 0
                    ? Math.pow(10, -4 + 11 * r.nextDouble())
                    : (r.nextInt(100_000) + 0.5) / 100 + (r.nextDouble() - 0.5) * 1e-12;
            assertEquals(String.format(Locale.ROOT, "%.2f", seconds),
                    RenderCommand.twoDecimals(seconds), () -> Double.toString(seconds));
        }
    }

    @ParameterizedTest
    @ValueSource(ints = {0, 5, 42, 99, 100, 999, 1000, -1, -42, -100, Integer.MIN_VALUE})
    void percentAsTheFormatterPadsIt(int percent) {
        assertEquals(String.format(Locale.ROOT, "%3d%%", percent), ProgressBar.percent(percent));
    }
}
