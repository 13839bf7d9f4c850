package de.veltranomic.hlr.api;

import de.veltranomic.hlr.plugin.Session;

/**
 * Cancels a run from another thread. Hand the handle to {@link Plugin#run} and call
 * {@link #cancel()} from any thread: the plug-in stops at its next check, and the run throws
 * {@link RunCancelledException}. Once the plug-in has begun to deliver lines, it finishes the
 * drawing instead. A handle that is already cancelled stops every run it is given before it
 * starts; use a new handle for each run that may be cancelled on its own.
 */
public final class CancelHandle {
    private boolean cancelled = false;
    private Session running = null;

    /** Makes a handle that is not cancelled. */
    public CancelHandle() {}

    /**
     * Asks the run that holds this handle to stop, and every later run given this handle not to
     * start. It returns at once and never waits for the run.
     */
    public void cancel() {
        Session session;
        synchronized (this) {
            cancelled = true;
            session = running;
        }
        if (session != null) session.cancel();
    }

    /**
     * Whether {@link #cancel()} was called.
     *
     * @return whether the handle is cancelled
     */
    public synchronized boolean isCancelled() {
        return cancelled;
    }

    /** Lets a cancel reach the session's run; false, and no run, when cancelled already. */
    synchronized boolean attach(Session session) {
        if (cancelled) return false;
        running = session;
        return true;
    }

    synchronized void detach() {
        running = null;
    }
}
