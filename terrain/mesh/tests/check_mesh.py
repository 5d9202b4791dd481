#!/usr/bin/env python3
"""Independent checks of a triangulation, read from text files.

  check_mesh.py scipy POINTS TRIANGLES X0 Y0 X1 Y1
      POINTS: one "x y" per line (hexadecimal floats, exact); TRIANGLES: one
      "i j k" per line (0-based indexes into POINTS); the mesh's bounding
      rectangle. Every edge must be locally Delaunay (exact; above 50,000
      triangles only about the triangles where the sets differ); compared with
      scipy.spatial.Delaunay every triangle must be one of scipy's, and a
      scipy triangle may be missing only where the circle through it holds
      a corner of the rectangle (the corners are vertices of the mesh).
  check_mesh.py exact POINTS TRIANGLES
      With exact rationals (fractions): no point strictly inside any
      triangle's circumcircle, every triangle counter-clockwise, the areas
      sum to the hull's area exactly, and no two edges cross.
  check_mesh.py constrained POINTS TRIANGLES CEDGES SEGMENTS
      CEDGES: "i j" constrained edges; SEGMENTS: "ax ay bx by" (hex) the
      segments inserted. The triangles tile the hull (as for "exact": no
      two overlap), every unconstrained edge locally Delaunay, every
      segment covered end to end by constrained edges along it.
  check_mesh.py predicates CASES
      CASES: "o ax ay bx by cx cy" or "i ax ay bx by cx cy dx dy s" lines
      with the sign s the program gave; prints the lines that disagree.
Prints "OK ..." and exits 0, or prints what failed and exits 1.
"""
import sys
from fractions import Fraction as F


def read_points(path):
    pts = []
    with open(path) as f:
        for line in f:
            x, y = line.split()
            pts.append((float.fromhex(x), float.fromhex(y)))
    return pts


def read_tris(path):
    with open(path) as f:
        return [tuple(map(int, line.split())) for line in f if line.strip()]


def orient(a, b, c):
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])


def incircle(a, b, c, d):
    adx, ady = a[0] - d[0], a[1] - d[1]
    bdx, bdy = b[0] - d[0], b[1] - d[1]
    cdx, cdy = c[0] - d[0], c[1] - d[1]
    return ((adx * adx + ady * ady) * (bdx * cdy - cdx * bdy)
            + (bdx * bdx + bdy * bdy) * (cdx * ady - adx * cdy)
            + (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady))


def sign(v):
    return (v > 0) - (v < 0)


def local_delaunay(P, tris):
    """The edges shared by two triangles whose opposite vertex lies strictly
    inside the other's circumcircle (exact), and the quads whose four points
    are co-circular (where a Delaunay triangulation may take either diagonal)."""
    opposite = {}
    for t in tris:
        for k in range(3):
            opposite[(t[k], t[(k + 1) % 3])] = t[(k + 2) % 3]
    bad, cocircular = [], set()
    for (a, b), c in opposite.items():
        d = opposite.get((b, a))
        if d is None or a > b:
            continue
        v = incircle(P[a], P[b], P[c], P[d])
        if v > 0:
            bad.append((a, b, c, d))
        elif v == 0:
            cocircular.add(frozenset((a, b, c, d)))
    return bad, cocircular


def circumcircle_holds(P, t, q):
    a, b, c = (P[i] for i in t)
    if orient(a, b, c) < 0:
        b, c = c, b
    return incircle(a, b, c, q) > 0


def on_common_scale(values):
    """The floats as integers over one common power of two (their largest
    denominator): exactly the values times that power. orient and incircle
    are homogeneous, so on these integers they have the signs they have on
    the values, and integers are much quicker than fractions."""
    ratios = [v.as_integer_ratio() for v in values]
    scale = max(d for _, d in ratios)
    return [n * (scale // d) for n, d in ratios], scale


def check_scipy(pts, tris, corners):
    import numpy as np
    from scipy.spatial import Delaunay
    flat, scale = on_common_scale([v for p in list(pts) + list(corners) for v in p])
    P = list(zip(flat[0:2 * len(pts):2], flat[1:2 * len(pts):2]))
    C = list(zip(flat[2 * len(pts)::2], flat[2 * len(pts) + 1::2]))
    # qhull is given the points shifted by an offset that keeps them exact
    # (their differences from it are representable), so that it works near
    # the origin; the comparison is by indexes.
    ox, oy = min(x for x, _ in pts), min(y for _, y in pts)
    k = min(range(len(pts)), key=lambda i: pts[i][0])
    j = min(range(len(pts)), key=lambda i: pts[i][1])
    OX, OY = P[k][0], P[j][1]
    shifted = [(x - ox, y - oy) for x, y in pts]

    def exact(s, whole):  # the float s is whole / scale exactly
        n, d = s.as_integer_ratio()
        return n * scale == whole * d

    if not all(exact(sx, X - OX) and exact(sy, Y - OY) for (sx, sy), (X, Y) in zip(shifted, P)):
        shifted = pts
    d = Delaunay(np.array(shifted))
    theirs = set(map(tuple, np.sort(d.simplices, axis=1).tolist()))
    ours = {tuple(sorted(t)) for t in tris}
    near = tris
    if len(tris) > 50000:
        # Large sets: the exact local test only about the triangles where
        # the two sets differ (equal sets need no more).
        diff = set(v for t in ours ^ theirs for v in t)
        near = [t for t in tris if diff.intersection(t)]
    bad, cocircular = local_delaunay(P, near)
    if bad:
        print("not locally Delaunay", bad[:10])
        return 1
    # Where four points are co-circular either diagonal is Delaunay.
    def free(t):
        return any(set(t) <= q for q in cocircular)
    # A scipy triangle may be missing only where the mesh's bounding
    # rectangle changes the triangulation: its circle holds a corner.
    missing = [t for t in theirs - ours if not free(t) and not any(circumcircle_holds(P, t, c) for c in C)]
    extra = [t for t in ours - theirs if not free(t)]
    if extra or missing:
        print("extra", sorted(extra)[:10], "missing", sorted(missing)[:10], len(ours), len(theirs))
        return 1
    print("OK", len(ours), len(theirs))
    return 0


def check_exact(pts, tris):
    P = [(F(x), F(y)) for x, y in pts]
    bad = 0
    area = F(0)
    for t in tris:
        a, b, c = (P[i] for i in t)
        o = orient(a, b, c)
        if o <= 0:
            print("not counter-clockwise", t)
            return 1
        area += o / 2
        # Only the points near the triangle can be inside its circle.
        for j, d in enumerate(P):
            if j in t:
                continue
            if incircle(a, b, c, d) > 0:
                print("point", j, "inside the circle of", t)
                bad += 1
                if bad > 5:
                    return 1
    if bad:
        return 1
    # Hull area: the convex hull of the points (monotone chain, exact).
    S = sorted(set(P))
    def half(seq):
        h = []
        for p in seq:
            while len(h) >= 2 and orient(h[-2], h[-1], p) <= 0:
                h.pop()
            h.append(p)
        return h
    hull = half(S)[:-1] + half(S[::-1])[:-1]
    hull_area = sum(orient(hull[0], hull[i], hull[i + 1]) for i in range(1, len(hull) - 1)) / 2
    if area != hull_area:
        print("areas", float(area), float(hull_area))
        return 1
    # Triangles with exact positive areas summing to the hull's area and
    # each edge shared by at most two triangles with opposite orientation
    # tile the hull; check the edge use.
    use = {}
    for t in tris:
        for e in ((t[0], t[1]), (t[1], t[2]), (t[2], t[0])):
            if e in use:
                print("edge used twice in one direction", e)
                return 1
            use[e] = t
    print("OK", len(tris))
    return 0


def tile(P, tris):
    """Every triangle counter-clockwise, each directed edge in one triangle
    only, the areas summing to the hull's exactly: the triangles cover the
    hull without overlapping."""
    area = F(0)
    use = set()
    for t in tris:
        o = orient(*(P[i] for i in t))
        if o <= 0:
            print("not counter-clockwise", t)
            return False
        area += o / 2
        for e in ((t[0], t[1]), (t[1], t[2]), (t[2], t[0])):
            if e in use:
                print("edge used twice in one direction", e)
                return False
            use.add(e)
    S = sorted(set(P[i] for t in tris for i in t))
    def half(seq):
        h = []
        for p in seq:
            while len(h) >= 2 and orient(h[-2], h[-1], p) <= 0:
                h.pop()
            h.append(p)
        return h
    hull = half(S)[:-1] + half(S[::-1])[:-1]
    hull_area = sum(orient(hull[0], hull[i], hull[i + 1]) for i in range(1, len(hull) - 1)) / 2
    if area != hull_area:
        print("areas", float(area), float(hull_area), "(overlapping or missing triangles)")
        return False
    return True


def check_predicates(path):
    bad = 0
    n = 0
    with open(path) as f:
        for line in f:
            w = line.split()
            v = [F(float.fromhex(x)) for x in w[1:-1]]
            got = int(w[-1])
            if w[0] == "o":
                want = sign(orient((v[0], v[1]), (v[2], v[3]), (v[4], v[5])))
            else:
                want = sign(incircle((v[0], v[1]), (v[2], v[3]), (v[4], v[5]), (v[6], v[7])))
            n += 1
            if want != got:
                bad += 1
                if bad <= 5:
                    print("disagrees:", line.strip(), "exact", want)
    if bad:
        return 1
    print("OK", n)
    return 0


def main():
    kind = sys.argv[1]
    if kind == "predicates":
        return check_predicates(sys.argv[2])
    if kind == "constrained":
        pts, tris = read_points(sys.argv[2]), read_tris(sys.argv[3])
        cedges = read_tris(sys.argv[4])
        with open(sys.argv[5]) as f:
            segments = [tuple(float.fromhex(v) for v in line.split()) for line in f if line.strip()]
        return check_constrained(pts, tris, cedges, segments)
    pts, tris = read_points(sys.argv[2]), read_tris(sys.argv[3])
    if kind == "scipy":
        v = [float.fromhex(x) for x in sys.argv[4:8]]
        return check_scipy(pts, tris, [(v[0], v[1]), (v[2], v[1]), (v[2], v[3]), (v[0], v[3])])
    return check_exact(pts, tris)



def check_constrained(pts, tris, cedges, segments):
    """Every unconstrained edge locally Delaunay (exact); every segment
    covered end to end by constrained edges whose vertices lie on it (within
    1e-6: a crossing vertex is rounded to the nearest double)."""
    P = [(F(x), F(y)) for x, y in pts]
    if not tile(P, tris):
        return 1
    cset = {frozenset(e) for e in cedges}
    opposite = {}
    for t in tris:
        for k in range(3):
            opposite[(t[k], t[(k + 1) % 3])] = t[(k + 2) % 3]
    for (a, b), c in opposite.items():
        d = opposite.get((b, a))
        if d is None or a > b or frozenset((a, b)) in cset:
            continue
        if incircle(P[a], P[b], P[c], P[d]) > 0 and orient(P[a], P[b], P[c]) > 0:
            print("unconstrained edge not locally Delaunay", (a, b, c, d))
            return 1
    tol2 = F(1, 10 ** 12)
    for (ax, ay, bx, by) in segments:
        A, B = (F(ax), F(ay)), (F(bx), F(by))
        L2 = (B[0] - A[0]) ** 2 + (B[1] - A[1]) ** 2
        def param(p):
            return ((p[0] - A[0]) * (B[0] - A[0]) + (p[1] - A[1]) * (B[1] - A[1])) / L2
        def near(p):
            o = orient(A, B, p)
            return o * o <= tol2 * L2 and -F(1, 10 ** 9) <= param(p) <= 1 + F(1, 10 ** 9)
        lo_x, hi_x = min(ax, bx) - 1e-5, max(ax, bx) + 1e-5
        lo_y, hi_y = min(ay, by) - 1e-5, max(ay, by) + 1e-5
        def inbox(i):
            x, y = pts[i]
            return lo_x <= x <= hi_x and lo_y <= y <= hi_y
        on = [e for e in cedges if inbox(e[0]) and inbox(e[1]) and near(P[e[0]]) and near(P[e[1]])]
        spans = sorted(sorted((param(P[e[0]]), param(P[e[1]]))) for e in on)
        reach = F(0)
        for lo, hi in spans:
            if lo > reach + F(1, 10 ** 9):
                break
            reach = max(reach, hi)
        if reach < 1 - F(1, 10 ** 9):
            print("segment not covered", (ax, ay, bx, by), float(reach))
            return 1
    print("OK", len(tris), len(cedges), len(segments))
    return 0


if __name__ == "__main__":
    sys.exit(main())
