package de.veltranomic.hlr.api;

/**
 * A plug-in library that is not on {@code java.library.path}, or that the JVM cannot load (a
 * missing system library, for instance).
 */
public final class PluginLoadException extends HlrException {
    private static final long serialVersionUID = 1L;

    PluginLoadException(String message, Throwable cause) {
        super(message, cause);
    }
}
