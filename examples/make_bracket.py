#!/usr/bin/env python3
"""Writes bracket.obj: a base plate with two bored holes, an upright with a bore, and a boss.

Every object is a closed, consistently oriented surface without T-junctions: each hole sits in a
square cell whose border points are where the rays through the hole's corners meet the square,
and the neighbouring faces share exactly those border points.
"""
import math
import sys

SEGMENTS = 32  # corners per hole; a multiple of 8 puts a ray through every cell corner


class Mesh:
    def __init__(self):
        self.vertices = []
        self.index = {}
        self.faces = []

    def vertex(self, p):
        key = tuple(round(c, 9) + 0.0 for c in p)
        if key not in self.index:
            self.index[key] = len(self.vertices)
            self.vertices.append(key)
        return self.index[key]

    def face(self, points):
        self.faces.append([self.vertex(p) for p in points])

    def check_closed(self, name):
        directed = {}
        for f in self.faces:
            for a, b in zip(f, f[1:] + f[:1]):
                if (a, b) in directed:
                    sys.exit(f"{name}: edge {a}-{b} used twice in one direction")
                directed[(a, b)] = True
        for a, b in directed:
            if (b, a) not in directed:
                sys.exit(f"{name}: edge {a}-{b} has no opposite use")

    def orient_outwards(self):
        volume = 0.0
        for f in self.faces:
            p0 = self.vertices[f[0]]
            for i in range(1, len(f) - 1):
                p1, p2 = self.vertices[f[i]], self.vertices[f[i + 1]]
                volume += (p0[0] * (p1[1] * p2[2] - p1[2] * p2[1]) - p0[1] * (p1[0] * p2[2] - p1[2] * p2[0])
                           + p0[2] * (p1[0] * p2[1] - p1[1] * p2[0]))
        if volume < 0:
            self.faces = [list(reversed(f)) for f in self.faces]


def cell_border(side):
    """Points on a square of the given side (centred at 0) along the rays of the hole corners."""
    h = side / 2
    points = []
    for k in range(SEGMENTS):
        a = 2 * math.pi * k / SEGMENTS
        c, s = math.cos(a), math.sin(a)
        t = h / max(abs(c), abs(s))
        points.append((t * c, t * s))
    return points


def holed_slab(mesh, u_breaks, holes, width, thickness, radius, place):
    """A slab over u in [u_breaks[0], u_breaks[-1]], v in [-width/2, width/2], w in [0, thickness].

    holes: centres (in u) of square cells of side `width`; every other stretch between
    u_breaks is plain. place(u, v, w) maps slab coordinates into the scene.
    """
    h = width / 2
    border = cell_border(width)
    side_vs = sorted({round(v, 9) for (u, v) in border if abs(u - h) < 1e-9})
    for w in (0.0, thickness):
        up = w > 0
        for centre in holes:
            ring = [(centre + radius * math.cos(2 * math.pi * k / SEGMENTS), radius * math.sin(2 * math.pi * k / SEGMENTS))
                    for k in range(SEGMENTS)]
            square = [(centre + u, v) for (u, v) in border]
            for k in range(SEGMENTS):
                n = (k + 1) % SEGMENTS
                quad = [ring[k], square[k], square[n], ring[n]]
                mesh.face([place(u, v, w) for (u, v) in (quad if up else quad[::-1])])
        # plain stretches: quads between the cell side subdivisions
        cells = [(c - h, c + h) for c in holes]
        for a, b in zip(u_breaks, u_breaks[1:]):
            if (a, b) in cells:
                continue
            for v0, v1 in zip(side_vs, side_vs[1:]):
                quad = [(a, v0), (b, v0), (b, v1), (a, v1)]
                mesh.face([place(u, v, w) for (u, v) in (quad if up else quad[::-1])])
    # outer walls at v = -h and v = +h: every u where a top face has a corner on that side
    us = set(u_breaks)
    for c in holes:
        us |= {round(c + u, 9) for (u, v) in border if abs(abs(v) - h) < 1e-9}
    top_us = sorted(us)
    for u0, u1 in zip(top_us, top_us[1:]):
        mesh.face([place(u0, -h, 0), place(u1, -h, 0), place(u1, -h, thickness), place(u0, -h, thickness)])
        mesh.face([place(u1, h, 0), place(u0, h, 0), place(u0, h, thickness), place(u1, h, thickness)])
    # end walls at both ends of u
    for v0, v1 in zip(side_vs, side_vs[1:]):
        u = u_breaks[0]
        mesh.face([place(u, v1, 0), place(u, v0, 0), place(u, v0, thickness), place(u, v1, thickness)])
        u = u_breaks[-1]
        mesh.face([place(u, v0, 0), place(u, v1, 0), place(u, v1, thickness), place(u, v0, thickness)])
    # bores
    for centre in holes:
        for k in range(SEGMENTS):
            a0, a1 = 2 * math.pi * k / SEGMENTS, 2 * math.pi * (k + 1) / SEGMENTS
            p0 = (centre + radius * math.cos(a0), radius * math.sin(a0))
            p1 = (centre + radius * math.cos(a1), radius * math.sin(a1))
            mesh.face([place(p0[0], p0[1], 0), place(p0[0], p0[1], thickness),
                       place(p1[0], p1[1], thickness), place(p1[0], p1[1], 0)])


def cylinder(mesh, cx, cy, z0, z1, radius):
    ring = [(cx + radius * math.cos(2 * math.pi * k / SEGMENTS), cy + radius * math.sin(2 * math.pi * k / SEGMENTS))
            for k in range(SEGMENTS)]
    mesh.face([(x, y, z1) for (x, y) in ring])
    mesh.face([(x, y, z0) for (x, y) in reversed(ring)])
    for k in range(SEGMENTS):
        (x0, y0), (x1, y1) = ring[k], ring[(k + 1) % SEGMENTS]
        mesh.face([(x0, y0, z0), (x1, y1, z0), (x1, y1, z1), (x0, y0, z1)])


def main():
    objects = []
    base = Mesh()
    holed_slab(base, [-60, -50, -10, 10, 50, 60], [-30, 30], 40, 10, 7,
               lambda u, v, w: (u, v, w))
    objects.append(("base", base))
    upright = Mesh()
    # u runs along x, v along z (centred at z = 30), w along y from 10 to 20
    holed_slab(upright, [-20, 20], [0], 40, 10, 9, lambda u, v, w: (u, 10 + w, 30 + v))
    objects.append(("upright", upright))
    boss = Mesh()
    cylinder(boss, 0, -8, 10, 22, 7)
    objects.append(("boss", boss))

    out = ["# A bracket: base plate with two bores, an upright with a bore, and a boss.",
           "# Written by make_bracket.py; units are millimetres, z is up."]
    offset = 0
    for name, mesh in objects:
        mesh.orient_outwards()
        mesh.check_closed(name)
        out.append(f"o {name}")
        out += ["v %s %s %s" % tuple(fmt(c) for c in p) for p in mesh.vertices]
        out += ["f " + " ".join(str(offset + i + 1) for i in f) for f in mesh.faces]
        offset += len(mesh.vertices)
    with open(sys.argv[1] if len(sys.argv) > 1 else "bracket.obj", "w") as f:
        f.write("\n".join(out) + "\n")


def fmt(c):
    text = f"{c:.6f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


if __name__ == "__main__":
    main()
