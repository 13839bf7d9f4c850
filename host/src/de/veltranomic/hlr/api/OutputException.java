package de.veltranomic.hlr.api;

/** A drawing that could not be written to its file or stream. */
public final class OutputException extends HlrException {
    private static final long serialVersionUID = 1L;

    OutputException(String message, Throwable cause) {
        super(message, cause);
    }
}
