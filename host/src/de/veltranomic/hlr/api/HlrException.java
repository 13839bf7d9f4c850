package de.veltranomic.hlr.api;

/**
 * A drawing that could not be made or written. The message is one sentence that says what went
 * wrong, fit to show to a user as it is; the subclass says which step failed.
 */
public abstract sealed class HlrException
        extends Exception permits ModelFileException, PluginLoadException, PluginBusyException,
                RunCancelledException, RunFailedException, InvalidViewException, OutputException {
    private static final long serialVersionUID = 1L;

    HlrException(String message) {
        super(message);
    }

    HlrException(String message, Throwable cause) {
        super(message, cause);
    }
}
