package de.veltranomic.hlr.cli;

import java.io.PrintStream;

/**
 * The command's error stream, shared by its messages, the plug-ins' lines and the progress bar.
 * On a terminal the bar is one line redrawn in place and cut to the terminal's width; every
 * other line first wipes it and then draws it again below, so that nothing runs into the bar.
 */
final class Console {
    /** Columns assumed when the terminal's width is not known. */
    static final int DEFAULT_COLUMNS = 80;

    private final PrintStream err;
    private final boolean terminal;
    private final int columns;
    /** The bar as drawn, or null when no bar shows. */
    private String bar;

    Console(PrintStream err, boolean terminal, int columns) {
        this.err = err;
        this.terminal = terminal;
        this.columns = columns > 0 ? columns : DEFAULT_COLUMNS;
    }

    boolean terminal() {
        return terminal;
    }

    int columns() {
        return columns;
    }

    /** Prints one whole line. */
    synchronized void line(String text) {
        if (bar != null) err.print("\r\033[K");
        err.println(text);
        if (bar != null) err.print(bar);
        err.flush();
    }

    /** Shows {@code text} as the bar, in place of the one before (terminals only). */
    synchronized void bar(String text) {
        if (!terminal) return;
        bar = text;
        err.print("\r\033[K" + text);
        err.flush();
    }

    /** Wipes the bar, so that the next line starts clean. */
    synchronized void endBar() {
        if (bar == null) return;
        err.print("\r\033[K");
        err.flush();
        bar = null;
    }
}
