package de.veltranomic.hlr.api;

/** A run that was cancelled through its {@link CancelHandle} before it delivered its lines. */
public final class RunCancelledException extends HlrException {
    private static final long serialVersionUID = 1L;

    RunCancelledException(String message) {
        super(message);
    }
}
