package de.veltranomic.hlr.api;

import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.model.ModelException;
import de.veltranomic.hlr.model.ModelLoader;
import de.veltranomic.hlr.model.ModelObject;
import java.nio.file.Path;
import java.util.List;
import java.util.Objects;

/**
 * Faceted solids to draw: vertices, and objects made of triangles over them. The scene's z axis
 * is up (see {@link View#yUp()} for models made with y up). A scene does not change once made and
 * may be drawn by any number of runs, also on several threads.
 *
 * <p>A scene comes from model files ({@link #read(Path...)}) or from arrays ({@link #builder()}).
 * Faces with two equal corners or no area are left out when the scene is drawn, and so is an
 * object left without faces; the object indices of the drawn lines still count every object of
 * the scene.
 */
public final class Scene {
    private final Model model;

    private Scene(Model model) {
        this.model = model;
    }

    /**
     * Reads model files by their extension: Wavefront {@code .obj} (each {@code o} or {@code g}
     * starts an object), {@code .stl} (ASCII or binary; one object) and {@code .off} (one object).
     * Several files make one scene, their objects in argument order.
     *
     * @param files one or more model files
     * @return the scene of all the files' objects
     * @throws ModelFileException when a file is missing, unreadable, of an unknown format, has no
     *     faces or has a syntax error
     * @throws IllegalArgumentException when no file is given
     */
    public static Scene read(Path... files) throws ModelFileException {
        return read(List.of(files));
    }

    /**
     * Reads model files by their extension, as {@link #read(Path...)} does.
     *
     * @param files one or more model files
     * @return the scene of all the files' objects
     * @throws ModelFileException when a file is missing, unreadable, of an unknown format, has no
     *     faces or has a syntax error
     * @throws IllegalArgumentException when the list is empty
     */
    public static Scene read(List<Path> files) throws ModelFileException {
        if (files.isEmpty())
            throw new IllegalArgumentException("a scene needs at least one model file");
        try {
            return new Scene(ModelLoader.load(List.copyOf(files)));
        } catch (ModelException e) {
            throw new ModelFileException(e.getMessage());
        }
    }

    /**
     * Starts a scene made from arrays.
     *
     * @return an empty builder
     */
    public static Builder builder() {
        return new Builder();
    }

    /**
     * A scene of one object.
     *
     * @param vertices x, y and z of each vertex after each other
     * @param triangles three vertex indices (counted from 0) per triangle; the corners of a
     *     triangle run counter-clockwise seen from outside the solid
     * @return the scene
     * @throws IllegalArgumentException as {@link Builder#vertices} and {@link Builder#object} do
     */
    public static Scene of(float[] vertices, int[] triangles) {
        return builder().vertices(vertices).object("object", triangles).build();
    }

    /**
     * The number of vertices.
     *
     * @return how many vertices the scene has
     */
    public int vertexCount() {
        return model.vertexCount();
    }

    /**
     * The number of objects, each made of at least one triangle.
     *
     * @return how many objects the scene has
     */
    public int objectCount() {
        return model.objects().size();
    }

    /**
     * The name of an object: the name in the model file, or the name it was built with.
     *
     * @param object the object's index, from 0 to {@code objectCount() - 1}; the index a drawn
     *     {@link Line#object()} names
     * @return the object's name
     * @throws IndexOutOfBoundsException when there is no such object
     */
    public String objectName(int object) {
        return model.objects().get(object).name();
    }

    /**
     * The number of triangles of all objects.
     *
     * @return how many triangles the scene has
     */
    public int triangleCount() {
        return model.triangleCount();
    }

    Model model() {
        return model;
    }

    /**
     * Makes a scene from arrays: first the vertices, then the objects over them. A builder is for
     * one thread; each {@link #build()} makes an independent scene.
     */
    public static final class Builder {
        private final Model model = new Model();

        private Builder() {}

        /**
         * Adds vertices.
         *
         * @param xyz x, y and z of each vertex after each other; the first vertex added gets index
         *         0
         * @return this builder
         * @throws IllegalArgumentException when the length is not a multiple of 3 or a coordinate
         *     is not finite
         */
        public Builder vertices(float[] xyz) {
            if (xyz.length % 3 != 0)
                throw new IllegalArgumentException(
                        "vertices need three coordinates each, but " + xyz.length + " were given");
            for (int i = 0; i < xyz.length; i++)
                if (!Float.isFinite(xyz[i]))
                    throw new IllegalArgumentException("coordinate " + i % 3 + " of vertex "
                            + (model.vertexCount() + i / 3) + " is " + xyz[i]
                            + ", not a finite number");
            for (int i = 0; i < xyz.length; i += 3) model.addVertex(xyz[i], xyz[i + 1], xyz[i + 2]);
            return this;
        }

        /**
         * Adds one vertex.
         *
         * @param x the x coordinate
         * @param y the y coordinate
         * @param z the z coordinate
         * @return the vertex's index
         * @throws IllegalArgumentException when a coordinate is not finite
         */
        public int vertex(float x, float y, float z) {
            vertices(new float[] {x, y, z});
            return model.vertexCount() - 1;
        }

        /**
         * Adds an object: one solid or open surface that the plug-ins treat as a whole.
         *
         * @param name the object's name
         * @param triangles three vertex indices per triangle; the corners of a triangle run
         *     counter-clockwise seen from outside the solid
         * @return this builder
         * @throws IllegalArgumentException when there is no triangle, the length is not a
         *     multiple of 3, or an index names no vertex added so far
         */
        public Builder object(String name, int[] triangles) {
            Objects.requireNonNull(name, "name");
            if (triangles.length == 0 || triangles.length % 3 != 0)
                throw new IllegalArgumentException("object '" + name
                        + "' needs three vertex indices per triangle and"
                        + " at least one triangle, but " + triangles.length
                        + " indices were given");
            for (int i = 0; i < triangles.length; i++)
                if (triangles[i] < 0 || triangles[i] >= model.vertexCount())
                    throw new IllegalArgumentException("corner " + i % 3 + " of triangle " + i / 3
                            + " of object '" + name + "' is vertex " + triangles[i]
                            + ", but the vertices are 0 to " + (model.vertexCount() - 1));
            ModelObject object = new ModelObject(name);
            for (int i = 0; i < triangles.length; i += 3)
                object.addTriangle(triangles[i], triangles[i + 1], triangles[i + 2]);
            model.addObject(object);
            return this;
        }

        /**
         * Makes the scene of everything added so far.
         *
         * @return the scene
         * @throws IllegalStateException when no object was added
         */
        public Scene build() {
            if (model.objects().isEmpty())
                throw new IllegalStateException("a scene needs at least one object");
            return new Scene(Model.concatenate(List.of(model)));
        }
    }
}
