package de.veltranomic.tarnwick;

/** One solid: a chain of triangles and a contiguous range of scene edges. */
public class VolumeObject {
    public Triangle triangles;
    public long moreInfoPtr;
    int lowerEdgeIdx;
    int upperEdgeIdx = -1;
    int numTriangles;

    public VolumeObject() {}

    public VolumeObject(Triangle first, int lowerEdgeIdx, int upperEdgeIdx, int numTriangles) {
        this.triangles = first;
        this.lowerEdgeIdx = lowerEdgeIdx;
        this.upperEdgeIdx = upperEdgeIdx;
        this.numTriangles = numTriangles;
    }

    public int getLowerEdgeIdx() {
        return lowerEdgeIdx;
    }

    public int getUpperEdgeIdx() {
        return upperEdgeIdx;
    }

    public int getNumTriangles() {
        return numTriangles;
    }
}
