package de.veltranomic.hlr.api;

/**
 * Follows a run as a progress bar would. A run goes through phases; each announces itself with
 * {@link #message}, then gives its number of items with {@link #maximum}, then reports each
 * finished item with {@link #value}. The calls come on the thread that called {@link Plugin#run},
 * while the plug-in waits for them to return, so they should be quick.
 *
 * <p>A listener that throws cancels the run; {@link Plugin#run} then throws the listener's
 * exception once the plug-in has returned.
 */
public interface ProgressListener {
    /**
     * A new phase begins.
     *
     * @param text what the phase does, such as "Transforming vertices..."
     */
    default void message(String text) {}

    /**
     * The number of items of the current phase.
     *
     * @param max the number of items
     */
    default void maximum(int max) {}

    /**
     * An item of the current phase is done.
     *
     * @param value the item's index, from 0 to the maximum less one
     */
    default void value(int value) {}
}
