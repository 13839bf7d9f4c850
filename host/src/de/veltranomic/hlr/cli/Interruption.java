package de.veltranomic.hlr.cli;

/**
 * What Ctrl-C (or a termination signal) does while a command runs: the JVM starts its shutdown
 * and this one hook carries out the action of the current step, which ends the process itself.
 * Outside every step it reports and ends with exit code 130.
 */
final class Interruption {
    private static final Object LOCK = new Object();
    private static Thread hook;
    private static volatile Runnable action;

    private final Runnable previous;

    private Interruption(Runnable previous) {
        this.previous = previous;
    }

    /** Starts handling interrupts for a command; {@link #uninstall} ends it. */
    static void install(Console console) {
        synchronized (LOCK) {
            if (hook != null) return;
            Runnable report = () -> {
                console.endBar();
                console.line("");
                console.line("hlr: interrupted");
                Runtime.getRuntime().halt(ExitCode.INTERRUPTED);
            };
            action = report;
            // A step whose work is already over returns; the plain report ends the process then.
            hook = new Thread(() -> {
                action.run();
                report.run();
            }, "hlr-interrupt");
            Runtime.getRuntime().addShutdownHook(hook);
        }
    }

    static void uninstall() {
        synchronized (LOCK) {
            if (hook == null) return;
            try {
                Runtime.getRuntime().removeShutdownHook(hook);
            } catch (IllegalStateException e) {
                // the JVM is already shutting down; the hook is running
            }
            hook = null;
        }
    }

    /** Makes {@code a} the action until the returned step ends. */
    static Interruption during(Runnable a) {
        Interruption step = new Interruption(action);
        action = a;
        return step;
    }

    void end() {
        action = previous;
    }

    /** Waits for the running interrupt's step to end the process. */
    static void awaitEnd() {
        while (true) {
            try {
                Thread.sleep(Long.MAX_VALUE);
            } catch (InterruptedException e) {
                // only the process's end ends the wait
            }
        }
    }
}
