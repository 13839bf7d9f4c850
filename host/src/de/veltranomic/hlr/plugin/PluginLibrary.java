package de.veltranomic.hlr.plugin;

import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.net.URL;
import java.nio.file.Files;
import java.nio.file.Path;
import java.security.CodeSource;
import java.util.HashMap;
import java.util.Locale;
import java.util.Map;
import java.util.Optional;

/**
 * The hidden-line plug-ins by their command-line names, found on {@code java.library.path}.
 *
 * <p>The JVM binds a class's native methods to the first library that provides them, and a
 * library can belong to only one class loader. Each plug-in therefore gets a class loader of its
 * own that defines a private copy of the host classes, so several plug-ins can run in one process.
 */
public enum PluginLibrary {
    OCCLUDIX("Occludix"),
    EDGEWALK("Edgewalk"),
    FLATPROJ("Flatproj");

    private static final String HOST_PACKAGE = "de.veltranomic.tarnwick.";
    private static final Map<PluginLibrary, ClassLoader> LOADERS = new HashMap<>();

    private final String library;

    PluginLibrary(String library) {
        this.library = library;
    }

    /** The name given to System.loadLibrary. */
    public String library() {
        return library;
    }

    /** The name used on the command line. */
    public String cliName() {
        return name().toLowerCase(Locale.ROOT);
    }

    public static Optional<PluginLibrary> byName(String name) {
        for (PluginLibrary p : values())
            if (p.cliName().equals(name)) return Optional.of(p);
        return Optional.empty();
    }

    /** The plug-in used when none is named. */
    public static final PluginLibrary DEFAULT = OCCLUDIX;

    /** The command-line names, for messages. */
    public static String names() {
        StringBuilder all = new StringBuilder();
        for (PluginLibrary p : values())
            all.append(all.length() == 0 ? "" : ", ").append(p.cliName());
        return all.toString();
    }

    /** The library file on {@code java.library.path}, if it is there. */
    public Optional<Path> file() {
        String fileName = System.mapLibraryName(library);
        for (String dir : System.getProperty("java.library.path", "").split(File.pathSeparator)) {
            if (dir.isEmpty()) continue;
            Path candidate = Path.of(dir, fileName);
            if (Files.isRegularFile(candidate)) return Optional.of(candidate);
        }
        return Optional.empty();
    }

    /** Loads the library into its own class loader (once) and opens a fresh session on it. */
    public synchronized Session open() throws ReflectiveOperationException {
        // No lambda: the first one a cold JVM links costs milliseconds of every command.
        ClassLoader loader = LOADERS.get(this);
        if (loader == null) {
            loader = new HostClassLoader(Session.class.getClassLoader());
            LOADERS.put(this, loader);
        }
        Object session = loader.loadClass(HOST_PACKAGE + "PluginSession")
                                 .getMethod("open", String.class, String.class)
                                 .invoke(null, library, cliName());
        return (Session) session;
    }

    /**
     * The class file {@code path} where the host's classes come from. Asking the class loaders
     * instead would first have the JDK's own modules searched, which costs a cold JVM its image
     * reader (some ten milliseconds); a location that cannot be read that way is asked as before.
     */
    static URL hostClassFile(String path) {
        CodeSource source = Session.class.getProtectionDomain().getCodeSource();
        URL location = source == null ? null : source.getLocation();
        if (location != null && "file".equals(location.getProtocol())) {
            try {
                URL file = location.getPath().endsWith("/")
                        ? new URL(location, path)
                        : new URL("jar:" + location + "!/" + path);
                file.openConnection().getInputStream().close();
                return file;
            } catch (IOException e) {
                // Not there: the class loaders decide.
            }
        }
        return Session.class.getClassLoader().getResource(path);
    }

    /** Defines the host package itself and leaves every other class to its parent. */
    private static final class HostClassLoader extends ClassLoader {
        static {
            registerAsParallelCapable();
        }

        HostClassLoader(ClassLoader parent) {
            super(parent);
        }

        @Override
        protected Class<?> loadClass(String name, boolean resolve) throws ClassNotFoundException {
            if (!name.startsWith(HOST_PACKAGE)) return super.loadClass(name, resolve);
            synchronized (getClassLoadingLock(name)) {
                Class<?> c = findLoadedClass(name);
                if (c == null) c = define(name);
                if (resolve) resolveClass(c);
                return c;
            }
        }

        private Class<?> define(String name) throws ClassNotFoundException {
            URL resource = hostClassFile(name.replace('.', '/') + ".class");
            if (resource == null) throw new ClassNotFoundException(name);
            try (InputStream in = resource.openStream()) {
                byte[] bytes = in.readAllBytes();
                return defineClass(name, bytes, 0, bytes.length);
            } catch (IOException e) {
                throw new ClassNotFoundException(name, e);
            }
        }
    }
}
