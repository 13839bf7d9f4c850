package de.veltranomic.hlr.cli;

/** A command line that cannot be followed; the message is shown with a hint to --help. */
final class UsageException extends Exception {
    private static final long serialVersionUID = 1L;

    UsageException(String message) {
        super(message);
    }
}
