package de.veltranomic.hlr.plugin;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;

import java.io.IOException;
import java.io.InputStream;
import java.net.URL;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/** Each plug-in's copy of the host classes is made of the very class files the class path holds. */
class HostClassFileTest {
    private static byte[] read(URL url) throws IOException {
        try (InputStream in = url.openStream()) {
            return in.readAllBytes();
        }
    }

    @ParameterizedTest
    @ValueSource(strings = {"PluginSession", "CallerOfHiddenLineRemovalRoutine", "Edge", "Triangle",
                         "VolumeObject", "VisibleLine2DArray", "SceneBuilder"})
    void theClassFileIsTheOneTheClassPathGives(String name) throws IOException {
        String path = "de/veltranomic/tarnwick/" + name + ".class";
        URL direct = PluginLibrary.hostClassFile(path);
        assertNotNull(direct, path);
        assertArrayEquals(
                read(Session.class.getClassLoader().getResource(path)), read(direct), path);
    }

    @Test
    void aClassFileThatIsNowhereIsNotFound() {
        assertNull(PluginLibrary.hostClassFile("de/veltranomic/tarnwick/NoSuchClass.class"));
    }
}
