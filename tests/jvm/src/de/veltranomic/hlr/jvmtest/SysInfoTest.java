package de.veltranomic.hlr.jvmtest;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeTrue;

import de.veltranomic.SysInfo.SysInfo;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashMap;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/** Cpuprobe through the host class, compared with what the kernel reports. */
class SysInfoTest {
    private static final Map<String, String> cpu = new HashMap<>();
    private static SysInfo info;

    @BeforeAll
    static void load() throws IOException {
        System.loadLibrary("Cpuprobe");
        info = new SysInfo();
        for (String line : Files.readAllLines(Path.of("/proc/cpuinfo"))) {
            if (line.isBlank()) break; // the first processor is enough
            int colon = line.indexOf(':');
            if (colon > 0)
                cpu.put(line.substring(0, colon).strip(), line.substring(colon + 1).strip());
        }
    }

    @Test
    void vendorIsTheTwelveCharacterIdentification() {
        assumeTrue(cpu.containsKey("vendor_id"));
        assertEquals(cpu.get("vendor_id"), info.getCPUType());
    }

    @Test
    void signatureFieldsAreTheBaseFields() {
        assumeTrue(cpu.containsKey("cpu family") && cpu.containsKey("model")
                && cpu.containsKey("stepping"));
        // The kernel adds the extended family (base 15) and extended model; the library does not.
        assertEquals(Math.min(Integer.parseInt(cpu.get("cpu family")), 15), info.getCPUFamily());
        assertEquals(Integer.parseInt(cpu.get("model")) & 0xF, info.getCPUModel());
        assertEquals(Integer.parseInt(cpu.get("stepping")), info.getCPUStepping());
    }

    @Test
    void speedIsWithinAFifthOfTheNominalClock() {
        Matcher marked = Pattern.compile("@\\s*([0-9.]+)\\s*GHz")
                                 .matcher(cpu.getOrDefault("model name", ""));
        double nominal = marked.find() ? 1000 * Double.parseDouble(marked.group(1))
                                       : Double.parseDouble(cpu.getOrDefault("cpu MHz", "0"));
        assumeTrue(nominal > 0, "the kernel reports no clock rate");
        int measured = info.getCPUSpeed();
        assertTrue(Math.abs(measured - nominal) <= 0.2 * nominal,
                "measured " + measured + " MHz, nominal " + nominal);
    }
}
