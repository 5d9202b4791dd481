#!/usr/bin/env python3
"""Independent checks of the terrain model's heights and level lines.

heights IN.json: {"vertices": [[x,y,z]...], "faces": [[a,b,c,d]...], "points": [[x,y]...],
  "found": [bool...], "z": [...]}: each point's height by barycentric
  interpolation on the first triangle holding it (a quadrilateral as a-b-d then b-c-d).
levels IN.json: {"vertices", "triangles": [[a,b,c]...], "levels": {level: [[[x,y]...], ...]}}:
  every traced line lies on matplotlib tricontour's paths at that level, with as
  many pieces, closed rings closed.
Prints problems and exits 1 when there are any.
"""
import json
import sys

import numpy as np


def bary_z(tri, p):
    (x1, y1, z1), (x2, y2, z2), (x3, y3, z3) = tri
    det = (y2 - y3) * (x1 - x3) + (x3 - x2) * (y1 - y3)
    if abs(det) < 1e-12:
        return None
    l1 = ((y2 - y3) * (p[0] - x3) + (x3 - x2) * (p[1] - y3)) / det
    l2 = ((y3 - y1) * (p[0] - x3) + (x1 - x3) * (p[1] - y3)) / det
    l3 = 1 - l1 - l2
    if min(l1, l2, l3) < -1e-12:
        return None
    return l1 * z1 + l2 * z2 + l3 * z3


def heights(d):
    v = np.array(d["vertices"], dtype=float)
    bad = []
    for i, (p, found, z) in enumerate(zip(d["points"], d["found"], d["z"])):
        want = None
        for a, b, c, dd in d["faces"]:
            tris = [(a, b, c)] if c == dd else [(a, b, dd), (b, c, dd)]
            for t in tris:
                want = bary_z(v[list(t)], p)
                if want is not None:
                    break
            if want is not None:
                break
        if (want is None) != (not found):
            bad.append(f"point {i} {p}: found {found}, oracle {want}")
        elif want is not None and abs(want - z) > 1e-9:
            bad.append(f"point {i} {p}: z {z} oracle {want}")
    return bad


def seg_dist(p, a, b):
    ab = b - a
    l2 = ab.dot(ab)
    t = 0.0 if l2 == 0 else max(0.0, min(1.0, (p - a).dot(ab) / l2))
    return float(np.linalg.norm(p - (a + t * ab)))


def levels(d):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.tri as mtri
    v = np.array(d["vertices"], dtype=float)
    tri = mtri.Triangulation(v[:, 0], v[:, 1], d["triangles"])
    from matplotlib import _tri
    gen = _tri.TriContourGenerator(tri.get_cpp_triangulation(), v[:, 2])
    bad = []
    for key, lines in d["levels"].items():
        level = float(key)
        found, codes = gen.create_contour(level)
        paths = [np.array(p) for p in found]
        if len(paths) != len(lines):
            bad.append(f"level {level}: {len(lines)} lines, tricontour {len(paths)}")
        segs = [(p[i], p[(i + 1) % len(p)]) for p, c in zip(paths, codes) for i in range(len(p) - (0 if c[-1] == 79 else 1))]
        for k, line in enumerate(lines):
            line = np.array(line)
            for q in line:
                dist = min(seg_dist(q, a, b) for a, b in segs) if segs else 1e300
                if dist > 1e-9:
                    bad.append(f"level {level} line {k}: vertex {q} {dist} off the paths")
                    break
        closed_mine = sorted(bool(np.allclose(l[0], l[-1], atol=1e-9)) for l in map(np.array, lines))
        closed_theirs = sorted(bool(c[-1] == 79 or np.allclose(p[0], p[-1], atol=1e-9)) for p, c in zip(paths, codes))
        if closed_mine != closed_theirs:
            bad.append(f"level {level}: closed {closed_mine} tricontour {closed_theirs}")
    return bad


def main():
    with open(sys.argv[2]) as f:
        d = json.load(f)
    bad = heights(d) if sys.argv[1] == "heights" else levels(d)
    for b in bad[:40]:
        print(b)
    print(f"{len(bad)} problems")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
