package de.veltranomic.hlr.model;

/**
 * Object File Format: the keyword {@code OFF}, the counts of vertices, faces and edges (on the
 * keyword's line or the next), one vertex per line, then one face per line as a corner count and
 * 0-based vertex indices (a trailing colour is ignored). The whole file is one object.
 */
final class OffReader {
    private final String file;
    private final LineTokens t;

    private OffReader(byte[] data, String file) {
        this.t = new LineTokens(data);
        this.file = file;
    }

    static Model read(byte[] data, String file) throws ModelException {
        return new OffReader(data, file).parse();
    }

    private Model parse() throws ModelException {
        if (!nextLine()) throw endsWhere("the 'OFF' keyword");
        if (!t.is(0, "OFF"))
            throw ModelException.at(file, t.line(), "expected 'OFF', found '" + t.string(0) + "'");
        int first = 1;
        if (t.count() == 1) {
            if (!nextLine()) throw endsWhere("the vertex, face and edge counts");
            first = 0;
        }
        if (t.count() - first < 2)
            throw ModelException.at(file, t.line(), "expected the vertex, face and edge counts");
        int vertexCount = count(first, "vertex count");
        int faceCount = count(first + 1, "face count");

        Model model = new Model();
        for (int v = 0; v < vertexCount; v++) {
            if (!nextLine()) throw endsWhere("vertex " + (v + 1) + " of " + vertexCount);
            if (t.count() < 3)
                throw ModelException.at(
                        file, t.line(), "vertex needs 3 coordinates, found " + t.count());
            model.addVertex(t.coordinate(0, file), t.coordinate(1, file), t.coordinate(2, file));
        }
        ModelObject object = new ModelObject("object");
        FaceSplitter faces = new FaceSplitter(model);
        for (int f = 0; f < faceCount; f++) {
            if (!nextLine()) throw endsWhere("face " + (f + 1) + " of " + faceCount);
            faces.split(object, face(vertexCount));
        }
        model.addObject(object);
        return model;
    }

    private int[] face(int vertexCount) throws ModelException {
        int n = count(0, "corner count");
        if (n < 3)
            throw ModelException.at(
                    file, t.line(), "face has " + n + " corners, at least 3 are needed");
        if (t.count() < n + 1)
            throw ModelException.at(file, t.line(),
                    "face announces " + n + " corners but lists " + (t.count() - 1));
        int[] corners = new int[n];
        for (int k = 0; k < n; k++) {
            corners[k] = t.integer(k + 1, "vertex index", file);
            if (corners[k] < 0 || corners[k] >= vertexCount)
                throw ModelException.at(file, t.line(),
                        "vertex index " + corners[k] + " is out of range 0.." + (vertexCount - 1));
        }
        return corners;
    }

    private int count(int token, String what) throws ModelException {
        int n = t.integer(token, what, file);
        if (n < 0) throw ModelException.at(file, t.line(), what + " " + n + " is negative");
        return n;
    }

    /** Moves to the next line that is not blank or a comment; false at the end of the file. */
    private boolean nextLine() {
        while (t.next())
            if (t.count() > 0) return true;
        return false;
    }

    private ModelException endsWhere(String what) {
        return ModelException.at(file, t.line(), "file ends where " + what + " was expected");
    }
}
