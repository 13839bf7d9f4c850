package de.veltranomic.hlr.api;

/** A view that cannot show the scene it is applied to: a perspective eye inside the model. */
public final class InvalidViewException extends HlrException {
    private static final long serialVersionUID = 1L;

    InvalidViewException(String message) {
        super(message);
    }
}
