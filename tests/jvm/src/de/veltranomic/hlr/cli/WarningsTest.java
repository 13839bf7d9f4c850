package de.veltranomic.hlr.cli;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import de.veltranomic.hlr.plugin.PluginLibrary;
import de.veltranomic.hlr.plugin.RunResult;
import java.util.ArrayList;
import java.util.List;
import java.util.Set;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/** The command's own words: warnings for options that do nothing, the summary, the help. */
class WarningsTest {
    static Stream<Arguments> optionsAndPlugins() {
        return Stream.of(
                Arguments.of("edgewalk", List.of("--smoothing-angle", "30"),
                        List.of("hlr: warning: edgewalk ignores --smoothing-angle (occludix reads it)")),
                Arguments.of("flatproj",
                        List.of("--check-penetrations", "--flip-normals", "--min-poly-size=1"),
                        List.of("hlr: warning: flatproj ignores --min-poly-size (occludix reads it)",
                                "hlr: warning: flatproj ignores --check-penetrations (occludix reads it)",
                                "hlr: warning: flatproj ignores --flip-normals (occludix and edgewalk read it)")),
                Arguments.of("edgewalk", List.of("--flip-normals"), List.of()),
                Arguments.of("occludix",
                        List.of("--smoothing-angle", "5", "--min-line-length", "1",
                                "--no-cull-backfaces", "--check-penetrations", "--flip-normals",
                                "--min-poly-size", "2"),
                        List.of()),
                Arguments.of("edgewalk", List.of("--all-lines", "--hidden", "--view", "10,10"),
                        List.of()));
    }

    @ParameterizedTest(name = "{0} {1}")
    @MethodSource("optionsAndPlugins")
    void anOptionThePluginIgnoresGetsOneWarningLine(
            String plugin, List<String> options, List<String> warnings) throws Exception {
        List<String> args = new ArrayList<>(List.of("m.obj", "-o", "x.svg", "--plugin", plugin));
        args.addAll(options);
        RenderArguments a = RenderArguments.parse(args);
        assertEquals(warnings, PluginWarnings.ignoredOptions(a.plugin, a.given));
    }

    @Test
    void everyPluginOptionIsReadBySomePlugin() {
        for (String option : PluginWarnings.PLUGIN_OPTIONS)
            assertTrue(Stream.of(PluginLibrary.values())
                               .anyMatch(p -> PluginWarnings.readBy(p).contains(option)),
                    option);
        assertEquals(Set.copyOf(PluginWarnings.PLUGIN_OPTIONS),
                PluginWarnings.readBy(PluginLibrary.OCCLUDIX));
    }

    @Test
    void theSummaryCountsLinesOfCode10WhenThereAreAny() {
        float[] c = new float[16];
        assertEquals(
                "hlr: edgewalk: status 0, 4 lines (2 of code 10: hidden count below zero), 0.25 s -> d.svg",
                RenderCommand.summary(
                        new RunResult("edgewalk", 0, c, new int[] {1, 10, 2, 10}, new int[4], 0.25),
                        "d.svg"));
        assertEquals("hlr: edgewalk: status 0, 4 lines, 0.25 s -> d.svg",
                RenderCommand.summary(
                        new RunResult("edgewalk", 0, c, new int[] {1, 3, 2, 1}, new int[4], 0.25),
                        "d.svg"));
    }

    /** Every option the command takes has a line of the help that describes it. */
    @Test
    void theHelpDescribesEveryOption() {
        List<String> options = List.of("--plugin", "--view", "--up", "--transformation",
                "--projection", "--perspective", "--smoothing-angle", "--min-poly-size",
                "--min-line-length", "--check-penetrations", "--no-cull-backfaces",
                "--flip-normals", "--all-lines", "--hidden", "--size", "--timeout", "--quiet",
                "--verbose", "--timings");
        // An option line: two spaces, the option (with its value), two or more spaces, the
        // description.
        Pattern line = Pattern.compile("^  (?:-q, )?(--[a-z-]+)(?: \\S+(?: \\S+)?)?  +(\\S.*)$");
        List<String> described = new ArrayList<>();
        for (String text : Hlr.usage().lines().toList()) {
            Matcher m = line.matcher(text);
            if (!m.matches()) continue;
            assertFalse(m.group(2).startsWith("-"), "an option without a description: " + text);
            described.add(m.group(1));
        }
        for (String option : options)
            assertTrue(described.contains(option), option + " is described: " + described);
    }
}
