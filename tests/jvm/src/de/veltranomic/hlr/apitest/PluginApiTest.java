package de.veltranomic.hlr.apitest;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import de.veltranomic.hlr.api.CancelHandle;
import de.veltranomic.hlr.api.Drawing;
import de.veltranomic.hlr.api.HlrException;
import de.veltranomic.hlr.api.Line;
import de.veltranomic.hlr.api.LineKind;
import de.veltranomic.hlr.api.Options;
import de.veltranomic.hlr.api.Plugin;
import de.veltranomic.hlr.api.PluginBusyException;
import de.veltranomic.hlr.api.ProgressListener;
import de.veltranomic.hlr.api.RunCancelledException;
import de.veltranomic.hlr.api.Scene;
import de.veltranomic.hlr.api.View;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeSet;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import java.util.stream.Collectors;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.Timeout;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/** Runs through the API: lines, object indices, progress, cancellation and one run at a time. */
@Timeout(value = 120, unit = TimeUnit.SECONDS)
class PluginApiTest {
    private static final View ISO = View.named("iso");
    /** The line kinds each plug-in may deliver, by line code. */
    private static final Map<String, Map<Integer, LineKind>> KINDS = Map.of("occludix",
            Map.of(2, LineKind.CONTOUR, 4, LineKind.MATERIAL, 8, LineKind.INNER, 7, LineKind.CUT),
            "edgewalk",
            Map.of(2, LineKind.CONTOUR, 4, LineKind.EDGE, 8, LineKind.FLAT, 10, LineKind.NEGATIVE));

    static List<String> plugins() {
        return Fixtures.builtPlugins();
    }

    @Test
    void pluginsAreKnownByNameAndLoadedOnce() throws Exception {
        assertEquals(List.of("occludix", "edgewalk", "flatproj"), Plugin.names());
        assertSame(Plugin.named("flatproj"), Plugin.named("flatproj"));
        assertEquals("flatproj", Plugin.named("flatproj").name());
        IllegalArgumentException e =
                assertThrows(IllegalArgumentException.class, () -> Plugin.named("hidden"));
        assertEquals(
                "unknown plug-in 'hidden' (expected occludix, edgewalk, flatproj)", e.getMessage());
    }

    @ParameterizedTest
    @MethodSource("plugins")
    void aRunDeliversLinesOfEveryObjectWithTheirKinds(String name) throws Exception {
        Options all = Options.defaults().withAllLines(true);
        Drawing d = Plugin.named(name).run(Fixtures.twoBoxes(), ISO, all, null, null);
        assertEquals(name, d.plugin());
        Set<Integer> objects = new TreeSet<>();
        for (Line line : d.lines()) {
            objects.add(line.object());
            assertTrue(Float.isFinite(line.x1()) && Float.isFinite(line.y1())
                            && Float.isFinite(line.x2()) && Float.isFinite(line.y2()),
                    line.toString());
            LineKind expected =
                    name.equals("flatproj") ? LineKind.PROJECTED : KINDS.get(name).get(line.code());
            assertEquals(expected, line.kind(), line.toString());
        }
        assertEquals(Set.of(0, 1), objects);
        assertTrue(d.lines().stream().anyMatch(
                l -> l.kind() == LineKind.CONTOUR || l.kind() == LineKind.PROJECTED));
        assertEquals(List.of(), d.hiddenLines());
    }

    @ParameterizedTest
    @MethodSource("plugins")
    void objectIndicesCountEverySceneObjectAlsoWhenOneHasNoUsableFace(String name)
            throws Exception {
        Scene.Builder b = Scene.builder();
        Fixtures.addBox(b, "first", new float[] {0, 0, 0}, new float[] {1, 1, 1});
        int v = b.vertex(5, 5, 5);
        b.vertex(6, 5, 5);
        b.object("flat", new int[] {v, v + 1, v, v, v, v + 1}); // only repeated corners
        Fixtures.addBox(b, "third", new float[] {3, 0, 0}, new float[] {4, 1, 1});
        Scene scene = b.build();
        List<Line> lines = Plugin.named(name).run(scene, ISO).lines();
        assertEquals(Set.of(0, 2), lines.stream().map(Line::object).collect(Collectors.toSet()));
        assertEquals("third", scene.objectName(2));
    }

    @ParameterizedTest
    @MethodSource("plugins")
    void progressComesInPhasesOnTheRunningThread(String name) throws Exception {
        List<String> calls = new ArrayList<>();
        Thread caller = Thread.currentThread();
        ProgressListener listener = new ProgressListener() {
            @Override
            public void message(String text) {
                assertSame(caller, Thread.currentThread());
                calls.add("message " + text);
            }

            @Override
            public void maximum(int max) {
                calls.add("maximum");
            }

            @Override
            public void value(int value) {
                calls.add("value");
            }
        };
        Plugin.named(name).run(Fixtures.twoBoxes(), ISO, Options.defaults(), listener, null);
        assertEquals("message Transforming vertices...", calls.get(0));
        assertEquals("maximum", calls.get(1));
        assertTrue(calls.contains("value"));
    }

    @ParameterizedTest
    @MethodSource("plugins")
    void aCancelledHandleStopsTheRunBeforeItStarts(String name) {
        CancelHandle cancel = new CancelHandle();
        cancel.cancel();
        List<String> messages = new ArrayList<>();
        ProgressListener listener = new ProgressListener() {
            @Override
            public void message(String text) {
                messages.add(text);
            }
        };
        RunCancelledException e = assertThrows(RunCancelledException.class,
                ()
                        -> Plugin.named(name).run(
                                Fixtures.twoBoxes(), ISO, Options.defaults(), listener, cancel));
        assertEquals("the " + name + " run was cancelled before it started", e.getMessage());
        assertEquals(List.of(), messages);
        assertTrue(cancel.isCancelled());
    }

    /** Cancels from this thread, or from another while the run waits, during the first phase. */
    @ParameterizedTest
    @MethodSource("plugins")
    void aCancelDuringTheRunStopsIt(String name) throws Exception {
        for (boolean fromAnotherThread : new boolean[] {false, true}) {
            CancelHandle cancel = new CancelHandle();
            ProgressListener listener = new ProgressListener() {
                @Override
                public void message(String text) {
                    if (cancel.isCancelled()) return;
                    if (!fromAnotherThread) {
                        cancel.cancel();
                        return;
                    }
                    Thread canceller = new Thread(cancel::cancel);
                    canceller.start();
                    try {
                        canceller.join();
                    } catch (InterruptedException e) {
                        throw new AssertionError(e);
                    }
                }
            };
            RunCancelledException e = assertThrows(RunCancelledException.class,
                    ()
                            -> Plugin.named(name).run(Fixtures.boxGrid(20), ISO, Options.defaults(),
                                    listener, cancel));
            assertEquals("the " + name + " run was cancelled", e.getMessage());
        }
        // The next run is not affected.
        assertFalse(Plugin.named(name).run(Fixtures.twoBoxes(), ISO).lines().isEmpty());
    }

    @ParameterizedTest
    @MethodSource("plugins")
    void aListenerThatThrowsCancelsTheRunAndItsExceptionComesOut(String name) throws Exception {
        IllegalStateException failure = new IllegalStateException("listener failed");
        List<Integer> valuesAfter = new ArrayList<>();
        ProgressListener listener = new ProgressListener() {
            private boolean thrown = false;

            @Override
            public void value(int value) {
                if (thrown) valuesAfter.add(value);
                thrown = true;
                throw failure;
            }
        };
        IllegalStateException e = assertThrows(IllegalStateException.class,
                ()
                        -> Plugin.named(name).run(
                                Fixtures.boxGrid(20), ISO, Options.defaults(), listener, null));
        assertSame(failure, e);
        assertEquals(List.of(), valuesAfter, "the listener is not called again");
        assertFalse(Plugin.named(name).run(Fixtures.twoBoxes(), ISO).lines().isEmpty());
    }

    @ParameterizedTest
    @MethodSource("plugins")
    void aSecondRunOfTheSamePluginIsRefusedWhileOtherPluginsMayRun(String name) throws Exception {
        Plugin plugin = Plugin.named(name);
        CountDownLatch inside = new CountDownLatch(1), release = new CountDownLatch(1);
        ProgressListener blocking = new ProgressListener() {
            @Override
            public void message(String text) {
                inside.countDown();
                try {
                    assertTrue(release.await(60, TimeUnit.SECONDS));
                } catch (InterruptedException e) {
                    throw new AssertionError(e);
                }
            }
        };
        CompletableFuture<Drawing> first = CompletableFuture.supplyAsync(() -> {
            try {
                return plugin.run(Fixtures.twoBoxes(), ISO, Options.defaults(), blocking, null);
            } catch (HlrException e) {
                throw new AssertionError(e);
            }
        });
        try {
            assertTrue(inside.await(60, TimeUnit.SECONDS));
            PluginBusyException e = assertThrows(
                    PluginBusyException.class, () -> plugin.run(Fixtures.twoBoxes(), ISO));
            assertEquals("another run of " + name
                            + " is active in this process; a plug-in runs one scene at a time",
                    e.getMessage());
            for (String other : plugins())
                if (!other.equals(name))
                    assertFalse(Plugin.named(other).run(Fixtures.twoBoxes(), ISO).lines().isEmpty(),
                            other);
        } finally {
            release.countDown();
        }
        List<Line> lines = first.get(60, TimeUnit.SECONDS).lines();
        // Sequential runs of the same scene give the same drawing.
        for (int i = 0; i < 5; i++)
            assertEquals(lines, plugin.run(Fixtures.twoBoxes(), ISO).lines());
    }
}
