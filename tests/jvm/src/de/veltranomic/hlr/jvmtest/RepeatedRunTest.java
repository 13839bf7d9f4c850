package de.veltranomic.hlr.jvmtest;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import de.veltranomic.hlr.plugin.PluginLibrary;
import de.veltranomic.hlr.plugin.RunResult;
import de.veltranomic.hlr.plugin.Session;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.concurrent.TimeUnit;
import java.util.stream.Stream;
import org.junit.jupiter.api.Timeout;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * Fifty runs of each plug-in in one JVM: the same drawing every time, no attachment left on the
 * host's objects, and resident memory flat once the JVM has warmed up. The heap is fixed and
 * touched up front (see the test's JVM options), so growth can only come from native memory.
 */
@Timeout(value = 300, unit = TimeUnit.SECONDS)
class RepeatedRunTest {
    static final int RUNS = 50;
    static final int WARM_UP = 10;
    static final long ALLOWED_GROWTH_KB = 24 * 1024;

    static Stream<PluginLibrary> plugins() {
        return Scenes.builtPlugins();
    }

    @ParameterizedTest
    @MethodSource("plugins")
    void fiftyRunsGiveOneDrawingAndLeaveNothingBehind(PluginLibrary plugin) throws IOException {
        Session s = Scenes.sessionWith(plugin, Scenes.boxGrid(16), Scenes.obliqueView());
        RunResult first = null;
        long warmKb = 0;
        for (int run = 0; run < RUNS; run++) {
            assertEquals(0, s.run(), "run " + run);
            assertEquals(0, s.attachedElements(), "attachments left after run " + run);
            RunResult r = s.result();
            if (first == null) first = r;
            assertArrayEquals(first.coordinates(), r.coordinates(), "run " + run);
            assertArrayEquals(first.codes(), r.codes(), "run " + run);
            if (run == WARM_UP) warmKb = residentKb();
        }
        assertTrue(first.lineCount() > 0);
        if (Boolean.getBoolean("hlr.sanitized"))
            return; // the sanitizer's quarantine keeps freed memory
        long growth = residentKb() - warmKb;
        System.out.printf("%s: resident memory %+d kB over %d runs%n", plugin.cliName(), growth,
                RUNS - WARM_UP);
        assertTrue(growth < ALLOWED_GROWTH_KB,
                "resident memory grew by " + growth + " kB over " + (RUNS - WARM_UP) + " runs");
    }

    static long residentKb() throws IOException {
        for (String line : Files.readAllLines(Path.of("/proc/self/status")))
            if (line.startsWith("VmRSS:")) return Long.parseLong(line.replaceAll("[^0-9]", ""));
        throw new IOException("no VmRSS in /proc/self/status");
    }
}
