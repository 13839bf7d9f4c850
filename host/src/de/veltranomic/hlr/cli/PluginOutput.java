package de.veltranomic.hlr.cli;

import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.Charset;
import java.util.Arrays;

/**
 * The plug-ins' own console lines. The launcher connects the process's standard output, where
 * the native code prints them, to a pipe that this class empties: with {@code show} each line
 * goes to the console, otherwise it is dropped. Reads never block, so that the plug-in never
 * waits on a full pipe and {@link #drain} knows when every line printed so far is through.
 */
final class PluginOutput {
    /** What the launcher sets when standard output is the pipe this class reads. */
    static final String PROPERTY = "hlr.pluginOutput";
    private static final long POLL_MILLIS = 50;

    private final Console console;
    private final boolean show;
    private final InputStream in;
    private final Charset charset;
    private final byte[] buffer = new byte[1 << 14];
    private byte[] partial = new byte[256];
    private int partialLength = 0;
    private volatile boolean stopped = false;

    private PluginOutput(Console console, boolean show, InputStream in) {
        this.console = console;
        this.show = show;
        this.in = in;
        this.charset = Charset.defaultCharset();
    }

    /** Starts emptying the pipe, if the launcher made one; null otherwise. */
    static PluginOutput start(Console console, boolean show) {
        if (!"pipe".equals(System.getProperty(PROPERTY))) return null;
        PluginOutput output =
                new PluginOutput(console, show, new FileInputStream(FileDescriptor.out));
        Thread reader = new Thread(output::pollUntilStopped, "hlr-plugin-output");
        reader.setDaemon(true);
        reader.start();
        return output;
    }

    /** Handles every line printed so far, and a last line without its end. */
    synchronized void drain() {
        poll();
        if (partialLength > 0) emit(partial, 0, partialLength);
        partialLength = 0;
    }

    void stop() {
        stopped = true;
        drain();
    }

    private void pollUntilStopped() {
        while (!stopped) {
            synchronized (this) {
                poll();
            }
            try {
                Thread.sleep(POLL_MILLIS);
            } catch (InterruptedException e) {
                return;
            }
        }
    }

    /** Reads what the pipe holds now, without waiting for more. */
    private void poll() {
        try {
            int n;
            while ((n = Math.min(in.available(), buffer.length)) > 0) {
                n = in.read(buffer, 0, n);
                if (n <= 0) return;
                split(n);
            }
        } catch (IOException e) {
            stopped = true;
        }
    }

    private void split(int n) {
        int start = 0;
        for (int i = 0; i < n; i++) {
            if (buffer[i] != '\n') continue;
            if (partialLength > 0) {
                append(buffer, start, i);
                emit(partial, 0, partialLength);
                partialLength = 0;
            } else {
                emit(buffer, start, i);
            }
            start = i + 1;
        }
        append(buffer, start, n);
    }

    private void append(byte[] bytes, int from, int to) {
        int length = to - from;
        if (partialLength + length > partial.length)
            partial = Arrays.copyOf(partial, 2 * (partialLength + length));
        System.arraycopy(bytes, from, partial, partialLength, length);
        partialLength += length;
    }

    private void emit(byte[] bytes, int from, int to) {
        // Lines may end in CR LF (the profiler's do).
        int end = to > from && bytes[to - 1] == '\r' ? to - 1 : to;
        if (show) console.line(new String(bytes, from, end - from, charset));
    }
}
