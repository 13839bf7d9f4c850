package de.veltranomic.hlr.api;

/** A run that the plug-in ended with an error status. */
public final class RunFailedException extends HlrException {
    private static final long serialVersionUID = 1L;

    /** The status the plug-in returned. */
    private final int status;

    RunFailedException(String message, int status) {
        super(message);
        this.status = status;
    }

    /**
     * The status the plug-in returned.
     *
     * @return a negative status code of the plug-in
     */
    public int status() {
        return status;
    }
}
