package de.veltranomic.hlr.jvmtest;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import de.veltranomic.hlr.plugin.PluginLibrary;
import de.veltranomic.hlr.plugin.RunResult;
import de.veltranomic.hlr.plugin.SceneOptions;
import de.veltranomic.hlr.plugin.Session;
import java.util.Set;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.stream.IntStream;
import java.util.stream.Stream;
import org.junit.jupiter.api.Timeout;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/** What every plug-in library must do in a real JVM: run, report progress, refuse and cancel. */
@Timeout(value = 120, unit = TimeUnit.SECONDS)
class PluginContractTest {
    static Stream<PluginLibrary> plugins() {
        return Scenes.builtPlugins();
    }

    @ParameterizedTest
    @MethodSource("plugins")
    void runsTwoBoxesAndDeliversLinesOfBothObjects(PluginLibrary plugin) {
        Session s = Scenes.twoBoxesSession(plugin);
        s.init();
        assertEquals(0, s.run());
        RunResult r = s.result();
        assertTrue(r.lineCount() > 0, "no lines");
        boolean[] seen = new boolean[2];
        for (int i = 0; i < r.lineCount(); i++) {
            int object = r.objects()[i];
            assertTrue(object == 0 || object == 1, "object index " + object);
            seen[object] = true;
            for (int k = 0; k < 4; k++) assertTrue(Float.isFinite(r.coordinates()[4 * i + k]));
        }
        assertTrue(seen[0] && seen[1], "both boxes are partly visible");
    }

    /**
     * A session that let go of its scene holds nothing of it, and takes and draws a new scene as
     * before.
     */
    @ParameterizedTest
    @MethodSource("plugins")
    void aReleasedSceneLeavesNothingBehindAndTheSessionGoesOn(PluginLibrary plugin) {
        Session s = Scenes.twoBoxesSession(plugin);
        assertEquals(0, s.run());
        RunResult first = s.result();
        s.releaseScene();
        assertEquals(0, s.edgeEnds().length);
        assertNull(s.edgeEndBox());
        assertEquals(0, s.sceneEdges().ends().length);
        assertEquals(0, s.result().lineCount());
        s.setScene(Scenes.twoBoxes(), Scenes.obliqueView(), Scenes.IDENTITY, SceneOptions.DEFAULTS);
        assertEquals(0, s.run());
        RunResult second = s.result();
        assertArrayEquals(first.coordinates(), second.coordinates());
        assertArrayEquals(first.codes(), second.codes());
        assertArrayEquals(first.objects(), second.objects());
    }

    /** Taking the result lets go of the scene first, and gives the lines the session held. */
    @ParameterizedTest
    @MethodSource("plugins")
    void takingTheResultGivesTheLinesAndLeavesNothingBehind(PluginLibrary plugin) {
        Session s = Scenes.twoBoxesSession(plugin);
        assertEquals(0, s.run());
        RunResult held = s.result();
        RunResult taken = s.takeResult();
        assertEquals(held.plugin(), taken.plugin());
        assertEquals(held.status(), taken.status());
        assertEquals(held.seconds(), taken.seconds());
        assertArrayEquals(held.coordinates(), taken.coordinates());
        assertArrayEquals(held.codes(), taken.codes());
        assertArrayEquals(held.objects(), taken.objects());
        assertEquals(0, s.edgeEnds().length);
        assertNull(s.edgeEndBox());
        assertEquals(0, s.sceneEdges().ends().length);
        assertEquals(0, s.result().lineCount());
    }

    @ParameterizedTest
    @MethodSource("plugins")
    void progressPhasesAnnounceThemselvesAndTheBridgePhasesCountEveryItem(PluginLibrary plugin) {
        Session s = Scenes.twoBoxesSession(plugin);
        ProgressRecorder progress = new ProgressRecorder();
        s.setProgressListener(progress);
        assertEquals(0, s.run());
        assertEquals(0, progress.stray, "progress value or maximum before any message");
        assertEquals("Transforming vertices...", progress.phases.get(0).message);
        Set<String> bridgePhases = Set.of("Transforming vertices...", "Prefetching edges...",
                "Prefetching Volume-Objects...");
        for (ProgressRecorder.Phase p : progress.phases) {
            if (!p.values.isEmpty())
                assertTrue(p.max != Integer.MIN_VALUE, p.message + ": values before a maximum");
            if (bridgePhases.contains(p.message))
                assertEquals(IntStream.range(0, p.max).boxed().toList(), p.values, p.message);
        }
    }

    @ParameterizedTest
    @MethodSource("plugins")
    void aSecondRunWhileOneIsActiveIsRefused(PluginLibrary plugin) throws Exception {
        Session first = Scenes.twoBoxesSession(plugin);
        Session second = Scenes.twoBoxesSession(plugin);
        CountDownLatch blocked = new CountDownLatch(1), release = new CountDownLatch(1);
        first.setProgressListener(new ProgressRecorder(m -> {
            blocked.countDown();
            await(release);
        }));
        AtomicInteger firstStatus = new AtomicInteger(99);
        Thread runner = new Thread(() -> firstStatus.set(first.run()));
        runner.start();
        assertTrue(blocked.await(60, TimeUnit.SECONDS));
        ProgressRecorder secondProgress = new ProgressRecorder();
        second.setProgressListener(secondProgress);
        assertEquals(-1, second.run());
        assertEquals(0, second.result().lineCount());
        assertEquals(0, secondProgress.phases.size(), "a refused run touches nothing");
        release.countDown();
        runner.join();
        assertEquals(0, firstStatus.get(), "the active run goes on untouched");
        assertTrue(first.result().lineCount() > 0);
    }

    @ParameterizedTest
    @MethodSource("plugins")
    void cancelFromAnotherThreadDuringTheRunGivesMinusTwoAndNoLines(PluginLibrary plugin)
            throws Exception {
        Session s = Scenes.twoBoxesSession(plugin);
        s.setProgressListener(new ProgressRecorder(m -> {
            Thread canceller = new Thread(s::cancel);
            canceller.start();
            join(canceller);
        }));
        assertEquals(-2, s.run());
        assertEquals(0, s.result().lineCount());
        // The flag belonged to that run only.
        s.setProgressListener(null);
        assertEquals(0, s.run());
        assertTrue(s.result().lineCount() > 0);
    }

    @ParameterizedTest
    @MethodSource("plugins")
    void cancelBetweenRunsIsIgnored(PluginLibrary plugin) {
        Session s = Scenes.twoBoxesSession(plugin);
        s.cancel();
        s.init();
        s.cancel();
        assertEquals(0, s.run());
        assertTrue(s.result().lineCount() > 0);
    }

    @ParameterizedTest
    @MethodSource("plugins")
    void aThrowingProgressListenerNeverReachesThePlugin(PluginLibrary plugin) {
        Session s = Scenes.twoBoxesSession(plugin);
        s.setProgressListener(new ProgressRecorder(
                m -> { throw new IllegalStateException("listener broke at " + m); }));
        IllegalStateException e = assertThrows(IllegalStateException.class, s::run);
        assertEquals("listener broke at Transforming vertices...", e.getMessage());
        assertTrue(s.result().lineCount() > 0, "the run went on without the listener");
        assertEquals(0, s.result().status());
        assertEquals(0, s.run(), "the next run is unaffected");
    }

    private static void await(CountDownLatch latch) {
        try {
            latch.await(60, TimeUnit.SECONDS);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    private static void join(Thread t) {
        try {
            t.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
