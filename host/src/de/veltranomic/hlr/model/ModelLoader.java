package de.veltranomic.hlr.model;

import java.io.IOException;
import java.nio.file.AccessDeniedException;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;

/** Reads model files by their extension: .obj, .stl or .off. */
public final class ModelLoader {
    private ModelLoader() {}

    public static Model load(List<Path> files) throws ModelException {
        List<Model> parts = new ArrayList<>();
        for (Path file : files) parts.add(load(file));
        return parts.size() == 1 ? parts.get(0) : Model.concatenate(parts);
    }

    public static Model load(Path path) throws ModelException {
        final String file = path.toString();
        final String extension = extension(file);
        if (!List.of("obj", "stl", "off").contains(extension))
            throw new ModelException(file + ": unknown model format"
                    + (extension.isEmpty() ? "" : " '." + extension + "'")
                    + " (expected .obj, .stl or .off)");
        byte[] data = readAll(path);
        Model model;
        try {
            model = switch (extension) {
                case "obj" -> ObjReader.read(data, file);
                case "off" -> OffReader.read(data, file);
                default -> StlReader.read(data, file);
            };
        } catch (IOException e) {
            throw new ModelException(file + ": cannot read: " + e.getMessage());
        }
        if (model.triangleCount() == 0) throw new ModelException(file + ": the model has no faces");
        return model;
    }

    private static byte[] readAll(Path path) throws ModelException {
        try {
            if (Files.isDirectory(path))
                throw new ModelException(path + ": is a directory, not a model file");
            return Files.readAllBytes(path);
        } catch (AccessDeniedException e) {
            throw new ModelException(path + ": cannot read: permission denied");
        } catch (NoSuchFileException e) {
            throw new ModelException(path + ": no such file");
        } catch (IOException e) {
            throw new ModelException(path + ": cannot read: " + e.getMessage());
        }
    }

    private static String extension(String file) {
        String name = Path.of(file).getFileName().toString();
        int dot = name.lastIndexOf('.');
        return dot < 0 ? "" : name.substring(dot + 1).toLowerCase(Locale.ROOT);
    }
}
