package de.veltranomic.hlr.cli;

import de.veltranomic.hlr.plugin.ProgressListener;

/**
 * The host's progress bar. On a terminal one line shows the phase message, a bar and the
 * percentage, redrawn whenever the shown percentage changes and never wider than the terminal:
 * a long message is shortened first, then the bar. Elsewhere there is no bar; with {@code
 * verbose} each phase prints its message once as a plain line.
 */
final class ProgressBar implements ProgressListener {
    private static final int WIDTH = 30;
    /** The narrowest bar drawn before the message must go. */
    private static final int MIN_WIDTH = 10;
    /** The message room kept before the bar is narrowed. */
    private static final int MIN_MESSAGE = 20;
    private static final String ELLIPSIS = "...";

    private final Console console;
    private final boolean verbose;
    private String message = "";
    private int max = 0;
    private int shownPercent = -1;

    ProgressBar(Console console, boolean verbose) {
        this.console = console;
        this.verbose = verbose;
    }

    @Override
    public void message(String text) {
        message = text == null ? "" : text;
        max = 0;
        shownPercent = -1;
        if (console.terminal())
            redraw(0);
        else if (verbose)
            console.line(message);
    }

    @Override
    public void maximum(int value) {
        max = value;
    }

    @Override
    public void value(int value) {
        if (!console.terminal() || max <= 0) return;
        // The last item of a phase is max - 1, so value + 1 items are done.
        int percent = (int) Math.min(100, Math.max(0, 100L * (value + 1L) / max));
        if (percent != shownPercent) redraw(percent);
    }

    /** Removes the bar so that the next line starts clean. */
    void finish() {
        console.endBar();
    }

    private void redraw(int percent) {
        shownPercent = percent;
        console.bar(text(message, percent, console.columns()));
    }

    /** {@code %3d%%} of {@code percent}, without the formatter's slow first use in a fresh JVM. */
    static String percent(int percent) {
        String digits = Integer.toString(percent);
        return "   ".substring(Math.min(3, digits.length())) + digits + "%";
    }

    /**
     * The bar's line for a terminal of {@code columns}: at most {@code columns - 1} characters,
     * so that the cursor never reaches the last column and the line cannot wrap.
     */
    static String text(String message, int percent, int columns) {
        String number = percent(percent);
        int room = columns - 1;
        int wanted = Math.min(message.length(), MIN_MESSAGE);
        // The bar's frame " [", "] " and the number take 8 columns.
        int width = Math.min(WIDTH, room - 8 - wanted);
        String tail = width >= MIN_WIDTH ? " ["
                        + "#".repeat(percent * width / 100)
                        + "-".repeat(width - percent * width / 100) + "] " + number
                                         : " " + number;
        if (tail.length() > room)
            return number.strip().substring(
                    0, Math.max(0, Math.min(room, number.strip().length())));
        return shortened(message, room - tail.length()) + tail;
    }

    private static String shortened(String message, int room) {
        if (message.length() <= room) return message;
        if (room <= ELLIPSIS.length()) return message.substring(0, Math.max(0, room));
        return message.substring(0, room - ELLIPSIS.length()) + ELLIPSIS;
    }
}
