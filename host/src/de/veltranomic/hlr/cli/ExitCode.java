package de.veltranomic.hlr.cli;

/** Exit codes of the command. */
final class ExitCode {
    static final int OK = 0;
    /** A model or output file that cannot be read or written. */
    static final int BAD_INPUT = 1;
    static final int USAGE = 2;
    /** The plug-in refused or failed the run. */
    static final int PLUGIN_FAILED = 3;
    /** --timeout ran out and the run was cancelled (as timeout(1) does). */
    static final int TIMED_OUT = 124;
    /** Ctrl-C cancelled the run (128 + SIGINT, as shells report it). */
    static final int INTERRUPTED = 130;

    private ExitCode() {}
}
