package de.veltranomic.hlr.output;

import java.io.BufferedOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.file.AccessDeniedException;
import java.nio.file.FileAlreadyExistsException;
import java.nio.file.FileSystemException;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.util.concurrent.ThreadLocalRandom;

/**
 * A file written in full or not at all: the text goes to a temporary file in the same folder,
 * which replaces the file in one rename once it is complete. Until then an earlier file of that
 * name stays as it was; {@link #abort} (from any thread) removes the temporary file instead.
 */
public final class AtomicFile implements AutoCloseable {
    private final Path file;
    private Path target;
    private Path temporary;
    private OutputStream stream;
    private boolean committed = false;
    private boolean aborted = false;

    /** A file of that name, not begun yet: {@link #abort} may come at any time from now on. */
    public AtomicFile(Path file) {
        this.file = file;
    }

    /** Starts the file; a symbolic link is written through to the file it names. */
    public synchronized void open() throws IOException {
        if (aborted) throw new IOException("interrupted");
        target = Files.isSymbolicLink(file) && Files.exists(file) ? file.toRealPath() : file;
        if (Files.isDirectory(target)) throw new IOException("is a directory");
        Path folder = target.toAbsolutePath().getParent();
        if (!Files.isDirectory(folder)) throw new IOException("no such folder");
        String hidden = "." + target.getFileName() + ".";
        for (int attempt = 0;; attempt++) {
            Path candidate = folder.resolve(hidden
                    + Long.toString(ThreadLocalRandom.current().nextLong() >>> 1, 36) + ".tmp");
            try {
                OutputStream out = Files.newOutputStream(
                        candidate, StandardOpenOption.CREATE_NEW, StandardOpenOption.WRITE);
                temporary = candidate;
                stream = new BufferedOutputStream(out, 1 << 16);
                return;
            } catch (FileAlreadyExistsException e) {
                if (attempt == 100)
                    throw new IOException("cannot make a temporary file in " + folder);
            } catch (IOException e) {
                throw plain(e);
            }
        }
    }

    public OutputStream stream() {
        return stream;
    }

    /**
     * Closes the file and puts it in place, with the earlier file's permissions if there was one.
     */
    public void commit() throws IOException {
        try {
            stream.close();
            if (Files.exists(target))
                Files.setPosixFilePermissions(temporary, Files.getPosixFilePermissions(target));
        } catch (IOException e) {
            abort();
            throw plain(e);
        }
        synchronized (this) {
            if (aborted) throw new IOException("interrupted");
            try {
                Files.move(temporary, target, StandardCopyOption.ATOMIC_MOVE);
            } catch (IOException e) {
                abort();
                throw plain(e);
            }
            committed = true;
        }
    }

    /** Removes the temporary file unless the file was put in place; returns whether it was. */
    public synchronized boolean abort() {
        if (committed) return true;
        aborted = true;
        if (temporary == null) return false;
        try {
            stream.close();
        } catch (IOException e) {
            // the file goes anyway
        }
        try {
            Files.deleteIfExists(temporary);
        } catch (IOException e) {
            // nothing more can be done; the name shows what it is
        }
        return false;
    }

    /** Removes the temporary file unless {@link #commit} put it in place. */
    @Override
    public void close() {
        abort();
    }

    /** The failure in words, without the temporary file's name. */
    private static IOException plain(IOException e) {
        if (e instanceof NoSuchFileException) return new IOException("no such folder");
        if (e instanceof AccessDeniedException) return new IOException("permission denied");
        if (e instanceof FileSystemException f && f.getReason() != null)
            return new IOException(f.getReason());
        return e;
    }
}
