package de.veltranomic.hlr.cli;

import java.lang.management.ManagementFactory;
import java.util.Locale;

/** The seconds spent in each step of a command, for {@code --timings}. */
final class Timings {
    private final StringBuilder report = new StringBuilder();
    private long last;

    /** Starts counting now; the time since the JVM started is the first step. */
    Timings() {
        step("start", ManagementFactory.getRuntimeMXBean().getUptime() / 1e3);
        last = System.nanoTime();
    }

    /**
     * Ends the step running since the last call. The report's own formatting, slow on a cold JVM,
     * counts in no step.
     */
    void lap(String name) {
        step(name, (System.nanoTime() - last) / 1e9);
        last = System.nanoTime();
    }

    private void step(String name, double seconds) {
        report.append(report.length() == 0 ? "" : ", ")
                .append(String.format(Locale.ROOT, "%s %.3f s", name, seconds));
    }

    @Override
    public String toString() {
        return report.toString();
    }
}
