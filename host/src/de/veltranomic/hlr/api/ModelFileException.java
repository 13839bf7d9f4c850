package de.veltranomic.hlr.api;

/**
 * A model file that cannot be read: it is missing or unreadable, its format is unknown, it has no
 * faces, or its text is wrong at some line. The message names the file, and the line where there
 * is one.
 */
public final class ModelFileException extends HlrException {
    private static final long serialVersionUID = 1L;

    ModelFileException(String message) {
        super(message);
    }
}
