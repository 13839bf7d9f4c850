package de.veltranomic.hlr.api;

/**
 * A run that was refused because another run of the same plug-in library is active in this
 * process. Nothing was changed; the run may be tried again once the other one has returned.
 */
public final class PluginBusyException extends HlrException {
    private static final long serialVersionUID = 1L;

    PluginBusyException(String message) {
        super(message);
    }
}
