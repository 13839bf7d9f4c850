package de.veltranomic.hlr.util;

import java.util.concurrent.atomic.AtomicReference;
import java.util.function.IntConsumer;
import java.util.function.Supplier;

/** Work shared with a few daemon threads, and waiting for threads that an interrupt cannot cut. */
public final class Alongside {
    private Alongside() {}

    /**
     * Runs {@code task} for parts 1 to {@code parts - 1} on daemon threads named {@code name-k}
     * and for part 0 on this thread, and returns when every part is done. What a part threw is
     * thrown here once all have ended (this thread's before a helper's), so that no failure is lost
     * with its thread.
     */
    public static void run(String name, int parts, IntConsumer task) {
        final AtomicReference<Throwable> failure = new AtomicReference<>();
        Thread[] helpers = new Thread[parts - 1];
        for (int k = 1; k < parts; k++) {
            final int part = k;
            helpers[k - 1] = new Thread(() -> {
                try {
                    task.accept(part);
                } catch (RuntimeException | Error e) {
                    failure.compareAndSet(null, e);
                }
            }, name + "-" + k);
            helpers[k - 1].setDaemon(true);
            helpers[k - 1].start();
        }
        try {
            task.accept(0);
        } finally {
            join(helpers);
        }
        final Throwable thrown = failure.get();
        if (thrown instanceof RuntimeException e) throw e;
        if (thrown instanceof Error e) throw e;
    }

    /** A value made on a daemon thread of its own while the caller goes on. */
    public static final class Later<T> {
        private final Thread thread;
        private T value;
        private Throwable failure;

        private Later(String name, Supplier<T> work) {
            thread = new Thread(() -> {
                try {
                    value = work.get();
                } catch (RuntimeException | Error e) {
                    failure = e;
                }
            }, name);
            thread.setDaemon(true);
            thread.start();
        }

        /** Waits for the value and returns it, or throws what making it threw. */
        public T get() {
            join(thread);
            if (failure instanceof RuntimeException e) throw e;
            if (failure instanceof Error e) throw e;
            return value;
        }
    }

    /** Starts making a value on a daemon thread named {@code name}. */
    public static <T> Later<T> later(String name, Supplier<T> work) {
        return new Later<>(name, work);
    }

    /**
     * Waits until every thread has ended. An interrupt meanwhile does not cut the wait short (the
     * threads' results are needed); it is kept for the caller once all have ended.
     */
    public static void join(Thread... threads) {
        boolean interrupted = false;
        for (Thread thread : threads)
            while (thread.isAlive()) {
                try {
                    thread.join();
                } catch (InterruptedException e) {
                    interrupted = true;
                }
            }
        if (interrupted) Thread.currentThread().interrupt();
    }
}
