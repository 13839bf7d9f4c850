package de.veltranomic.hlr.model;

/** A model file that cannot be used; the message is one line naming the file and the place. */
public class ModelException extends Exception {
    private static final long serialVersionUID = 1L;

    public ModelException(String message) {
        super(message);
    }

    public static ModelException at(String file, int line, String what) {
        return new ModelException(file + ":" + line + ": " + what);
    }
}
