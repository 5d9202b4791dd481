#!/usr/bin/env python3
"""Independent edges of wide polylines of one width, through GEOS (shapely),
with mitre joins.

Reads blocks from standard input, one per case:
    C <name> open|closed <half width>
    P <n>  then n lines "x y"   the polyline's points
    L <n>  then n lines "x y"   the program's left edge (corner after corner)
    R <n>  then n lines "x y"   the program's right edge
and prints one line per case: "<name> ok" or "<name> FAIL <reason>".

open: each edge equals the offset curve of the line by the half width on its
side, vertex for vertex, in the line's direction.
closed: the ring's two edges are the exteriors of the polygon grown and
shrunk by the half width (left is inside for a counter-clockwise ring),
compared as rings (any start, either direction).
"""
import sys
from shapely.geometry import LineString, Polygon

TOL = 1e-7
MITRE = 4.0  # a mitre reaching farther than 4 half widths is not joined


def block(lines, pos):
    n = int(lines[pos].split()[1])
    pts = [tuple(float(v) for v in lines[pos + 1 + k].split()) for k in range(n)]
    return pts, pos + 1 + n


def close(a, b):
    return abs(a[0] - b[0]) <= TOL and abs(a[1] - b[1]) <= TOL


def same_chain(got, want):
    if len(got) != len(want):
        return "%d corners, GEOS has %d" % (len(got), len(want))
    for k, (g, w) in enumerate(zip(got, want)):
        if not close(g, w):
            return "corner %d at %r, GEOS %r" % (k, g, w)
    return None


def same_ring(got, want):
    if want and close(want[0], want[-1]):
        want = want[:-1]
    if len(got) != len(want):
        return "%d corners, GEOS has %d" % (len(got), len(want))
    for cand in (want, want[::-1]):
        for s in range(len(cand)):
            rot = cand[s:] + cand[:s]
            if all(close(g, w) for g, w in zip(got, rot)):
                return None
    return "corners %r, GEOS %r" % (got, want)


def check(kind, hw, pts, left, right):
    if kind == "open":
        line = LineString(pts)
        for side, got in (("left", left), ("right", right)):
            off = line.parallel_offset(hw, side, join_style=2, mitre_limit=MITRE)
            want = list(off.coords)
            if want and not close(want[0], pts[0]) and len(want) > 1:
                # GEOS may return the right side running backwards.
                d0 = (want[0][0] - pts[0][0]) ** 2 + (want[0][1] - pts[0][1]) ** 2
                d1 = (want[-1][0] - pts[0][0]) ** 2 + (want[-1][1] - pts[0][1]) ** 2
                if d1 < d0:
                    want = want[::-1]
            err = same_chain(got, want)
            if err:
                return side + ": " + err
        return None
    poly = Polygon(pts)
    ccw = poly.exterior.is_ccw
    inner = list(poly.buffer(-hw, join_style=2, mitre_limit=MITRE).exterior.coords)
    outer = list(poly.buffer(hw, join_style=2, mitre_limit=MITRE).exterior.coords)
    for side, got, want in (("left", left, inner if ccw else outer), ("right", right, outer if ccw else inner)):
        err = same_ring(got, want)
        if err:
            return side + ": " + err
    return None


def main():
    lines = [l for l in sys.stdin.read().splitlines() if l.strip()]
    pos = 0
    while pos < len(lines):
        _, name, kind, hw = lines[pos].split()
        pts, pos = block(lines, pos + 1)
        left, pos = block(lines, pos)
        right, pos = block(lines, pos)
        err = check(kind, float(hw), pts, left, right)
        print(name, "ok" if err is None else "FAIL " + err)


main()
