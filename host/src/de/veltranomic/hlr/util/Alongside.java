package de.veltranomic.hlr.util;

import java.util.concurrent.atomic.AtomicReference;
import java.util.function.IntConsumer;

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
