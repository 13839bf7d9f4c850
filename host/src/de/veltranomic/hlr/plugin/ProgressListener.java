package de.veltranomic.hlr.plugin;

/** Receives the progress bar calls a plug-in makes during a run, on the running thread. */
public interface ProgressListener {
    ProgressListener NONE = new ProgressListener() {};

    default void message(String text) {}

    default void maximum(int max) {}

    default void value(int value) {}
}
