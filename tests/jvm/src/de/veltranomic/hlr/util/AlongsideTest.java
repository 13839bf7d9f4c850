package de.veltranomic.hlr.util;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.concurrent.atomic.AtomicIntegerArray;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/** Parts run once each, failures reach the caller, and an interrupt does not cut the wait. */
class AlongsideTest {
    @ParameterizedTest
    @ValueSource(ints = {1, 2, 4})
    void runsEveryPartOnceAndPartZeroHere(int parts) {
        AtomicIntegerArray runs = new AtomicIntegerArray(parts);
        Thread caller = Thread.currentThread();
        Alongside.run("test", parts, part -> {
            runs.incrementAndGet(part);
            assertEquals(part == 0, Thread.currentThread() == caller);
        });
        for (int part = 0; part < parts; part++) assertEquals(1, runs.get(part), "part " + part);
    }

    @Test
    void aHelpersFailureIsThrownOnceEveryPartHasEnded() {
        IllegalStateException thrown = new IllegalStateException("part 2");
        AtomicIntegerArray ended = new AtomicIntegerArray(3);
        IllegalStateException caught =
                assertThrows(IllegalStateException.class, () -> Alongside.run("test", 3, part -> {
                    if (part == 2) throw thrown;
                    sleep(50);
                    ended.set(part, 1);
                }));
        assertSame(thrown, caught);
        assertEquals(1, ended.get(0));
        assertEquals(1, ended.get(1));
    }

    @Test
    void anInterruptWhileWaitingIsKeptForTheCaller() {
        Thread caller = Thread.currentThread();
        AtomicIntegerArray ended = new AtomicIntegerArray(2);
        Alongside.run("test", 2, part -> {
            if (part == 1) {
                caller.interrupt();
                sleep(50);
                ended.set(1, 1);
            }
        });
        assertEquals(1, ended.get(1));
        assertTrue(Thread.interrupted());
    }

    @Test
    void aLaterValueIsMadeOnItsOwnThreadAndWaitedFor() {
        Thread caller = Thread.currentThread();
        Alongside.Later<Thread> later = Alongside.later("test-later", () -> {
            sleep(50);
            return Thread.currentThread();
        });
        Thread maker = later.get();
        assertTrue(maker != caller);
        assertEquals("test-later", maker.getName());
        assertTrue(maker.isDaemon());
        assertSame(maker, later.get(), "asked again, the same value");
    }

    @Test
    void whatMakingALaterValueThrewIsThrownByGet() {
        IllegalStateException thrown = new IllegalStateException("later");
        Alongside.Later<Object> later = Alongside.later("test-later", () -> { throw thrown; });
        assertSame(thrown, assertThrows(IllegalStateException.class, later::get));
        OutOfMemoryError error = new OutOfMemoryError("later");
        assertSame(error, assertThrows(OutOfMemoryError.class, Alongside.later("test-later", () -> {
            throw error;
        })::get));
    }

    private static void sleep(long millis) {
        try {
            Thread.sleep(millis);
        } catch (InterruptedException e) {
            throw new AssertionError(e);
        }
    }
}
