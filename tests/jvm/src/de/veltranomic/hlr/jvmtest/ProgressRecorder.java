package de.veltranomic.hlr.jvmtest;

import de.veltranomic.hlr.plugin.ProgressListener;
import java.util.ArrayList;
import java.util.List;
import java.util.function.Consumer;

/** Records the progress calls of a run; optionally acts on the first message. */
final class ProgressRecorder implements ProgressListener {
    /** One phase: its message, its maximum and the values sent, in order. */
    static final class Phase {
        final String message;
        int max = Integer.MIN_VALUE;
        final List<Integer> values = new ArrayList<>();

        Phase(String message) {
            this.message = message;
        }
    }

    final List<Phase> phases = new ArrayList<>();
    /** Calls that arrived before any message (a protocol fault). */
    int stray = 0;
    private Consumer<String> onFirstMessage;

    ProgressRecorder() {}

    ProgressRecorder(Consumer<String> onFirstMessage) {
        this.onFirstMessage = onFirstMessage;
    }

    @Override
    public void message(String text) {
        phases.add(new Phase(text));
        if (onFirstMessage != null) {
            Consumer<String> action = onFirstMessage;
            onFirstMessage = null;
            action.accept(text);
        }
    }

    @Override
    public void maximum(int max) {
        if (phases.isEmpty())
            stray++;
        else
            phases.get(phases.size() - 1).max = max;
    }

    @Override
    public void value(int value) {
        if (phases.isEmpty())
            stray++;
        else
            phases.get(phases.size() - 1).values.add(value);
    }

    List<String> messages() {
        return phases.stream().map(p -> p.message).toList();
    }
}
