package de.veltranomic.hlr.cli;

import de.veltranomic.hlr.plugin.ProgressListener;
import java.io.PrintStream;

/**
 * The host's progress bar on the error stream. On a terminal one line shows the phase message, a
 * bar and the percentage, redrawn in place whenever the shown percentage changes; elsewhere each
 * phase prints its message once as a plain line.
 */
final class ProgressBar implements ProgressListener {
    private static final int WIDTH = 30;

    private final PrintStream err;
    private final boolean terminal;
    private String message = "";
    private int max = 0;
    private int shownPercent = -1;
    private boolean lineOpen = false;

    ProgressBar(PrintStream err, boolean terminal) {
        this.err = err;
        this.terminal = terminal;
    }

    @Override
    public void message(String text) {
        message = text == null ? "" : text;
        max = 0;
        shownPercent = -1;
        if (terminal)
            redraw(0);
        else
            err.println(message);
    }

    @Override
    public void maximum(int value) {
        max = value;
    }

    @Override
    public void value(int value) {
        if (!terminal || max <= 0) return;
        // The last item of a phase is max - 1, so value + 1 items are done.
        int percent = (int) Math.min(100, Math.max(0, 100L * (value + 1L) / max));
        if (percent != shownPercent) redraw(percent);
    }

    /** Removes the bar so that the next line starts clean. */
    void finish() {
        if (lineOpen) {
            err.print("\r\033[K");
            err.flush();
            lineOpen = false;
        }
    }

    private void redraw(int percent) {
        shownPercent = percent;
        int filled = percent * WIDTH / 100;
        err.print("\r\033[K" + message + " [" + "#".repeat(filled) + "-".repeat(WIDTH - filled) + "] "
                + String.format("%3d%%", percent));
        err.flush();
        lineOpen = true;
    }
}
