package de.veltranomic.hlr.cli;

import de.veltranomic.hlr.plugin.Session;
import java.util.Timer;
import java.util.TimerTask;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * Runs a plug-in on the calling thread while Ctrl-C and an optional time limit may cancel it from
 * other threads. Ctrl-C starts the JVM's shutdown; the {@link Interruption} step of the run cancels
 * it, waits for the plug-in to return, reports and ends the process with its own exit code.
 */
final class RunControl {
    /** How long Ctrl-C waits for the plug-in to notice the cancellation before giving up. */
    private static final long STOP_WAIT_SECONDS = 60;

    private static final int RUNNING = 0, DONE = 1, INTERRUPTED = 2;

    /** The outcome of a run that was not interrupted. */
    record Outcome(int status, boolean timedOut) {}

    private final Session session;
    private final Console console;
    private final AtomicInteger state = new AtomicInteger(RUNNING);
    private final CountDownLatch returned = new CountDownLatch(1);
    private volatile boolean timedOut = false;

    private RunControl(Session session, Console console) {
        this.session = session;
        this.console = console;
    }

    /** Runs the session; a Ctrl-C during the run ends the process and never returns here. */
    static Outcome run(Session session, double timeoutSeconds, Console console) {
        return new RunControl(session, console).run(timeoutSeconds);
    }

    private Outcome run(double timeoutSeconds) {
        Timer timer = timeoutSeconds > 0 ? startTimer(timeoutSeconds) : null;
        Interruption step = Interruption.during(this::interrupt);
        try {
            return new Outcome(session.run(), timedOut);
        } finally {
            step.end();
            if (timer != null) timer.cancel();
            returned.countDown();
            if (!state.compareAndSet(RUNNING, DONE)) waitForHalt();
        }
    }

    private Timer startTimer(double seconds) {
        Timer timer = new Timer("hlr-timeout", true);
        timer.schedule(new TimerTask() {
            @Override
            public void run() {
                timedOut = true;
                session.cancel();
            }
        }, Math.max(1, Math.round(seconds * 1000)));
        return timer;
    }

    /** Ctrl-C: only acts while the plug-in is running. */
    private void interrupt() {
        if (!state.compareAndSet(RUNNING, INTERRUPTED)) return;
        session.cancel();
        boolean stopped;
        try {
            stopped = returned.await(STOP_WAIT_SECONDS, TimeUnit.SECONDS);
        } catch (InterruptedException e) {
            stopped = false;
        }
        console.endBar();
        console.line("");
        console.line(stopped ? "hlr: interrupted; the " + session.plugin() + " run was cancelled"
                             : "hlr: interrupted; the " + session.plugin()
                                + " run did not stop within " + STOP_WAIT_SECONDS + " s");
        Runtime.getRuntime().halt(ExitCode.INTERRUPTED);
    }

    /** The interrupt owns the process now and will halt it. */
    private static void waitForHalt() {
        while (true) {
            try {
                Thread.sleep(1000);
            } catch (InterruptedException e) {
                // keep waiting: the hook ends the process
            }
        }
    }
}
