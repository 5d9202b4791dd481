#!/usr/bin/env python3
"""Independent reading of two-polygon outlines through GEOS (shapely).

Reads blocks from standard input, one per case:
    C <name> <kind>            kind: outer | cross
    A <n>  then n lines "x y"  the first polygon
    B <n>  then n lines "x y"  the second polygon
    R <n>  then n lines "x y"  the program's result (outer: one ring;
                               cross: the first polygon after the insertion,
    S <n>  then n lines "x y"   then S: the second one)
and prints one line per case: "<name> ok" or "<name> FAIL <reason>".

outer: the result is the exterior of the union of A and B (symmetric
difference below 1e-9 of the area) and has no vertex on the line of its
neighbours; for two polygons apart, the union has two parts and the result
must be one of them, for two meeting at a corner a ring holding both.
cross: every point where the boundaries of A and B meet is a vertex of
both results, and each result covers its source exactly.
"""
import sys
from shapely.geometry import Polygon, MultiPolygon, Point
from shapely.ops import unary_union


def ring(lines, pos):
    n = int(lines[pos].split()[1])
    pts = [tuple(float(v) for v in lines[pos + 1 + k].split()) for k in range(n)]
    return pts, pos + 1 + n


def collinear_vertex(pts):
    n = len(pts)
    for i in range(n):
        (ax, ay), (bx, by), (cx, cy) = pts[i - 1], pts[i], pts[(i + 1) % n]
        cross = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax)
        length = ((cx - ax) ** 2 + (cy - ay) ** 2) ** 0.5
        if length > 0 and abs(cross) / length < 1e-8:
            return pts[i]
    return None


def same(p, q, eps):
    return p.symmetric_difference(q).area <= eps * max(p.area, q.area, 1e-30)


def has_vertex(pts, x, y):
    return any(abs(px - x) <= 1e-7 and abs(py - y) <= 1e-7 for px, py in pts)


def main():
    lines = [l for l in sys.stdin.read().splitlines() if l.strip()]
    pos = 0
    while pos < len(lines):
        _, name, kind = lines[pos].split()
        a, pos = ring(lines, pos + 1)
        b, pos = ring(lines, pos)
        r, pos = ring(lines, pos)
        pa, pb = Polygon(a), Polygon(b)
        if kind == "outer":
            u = unary_union([pa.buffer(0), pb.buffer(0)])
            if len(r) < 3:
                print(name, "FAIL empty result")
                continue
            pr = Polygon(r)
            if isinstance(u, MultiPolygon):
                # parts apart: one of them; parts meeting at a corner: a
                # ring through that corner twice, holding both
                ok = any(same(pr, Polygon(g.exterior), 1e-9) for g in u.geoms) or same(
                    pr.buffer(0), MultiPolygon([Polygon(g.exterior) for g in u.geoms]), 1e-9)
            else:
                ok = same(pr, Polygon(u.exterior), 1e-9)
            c = collinear_vertex(r)
            if not ok:
                print(name, "FAIL not the union's exterior", pr.area, u.area, pr.symmetric_difference(Polygon(u.exterior) if not isinstance(u, MultiPolygon) else pr).area, list(pr.exterior.coords), list(u.exterior.coords) if not isinstance(u, MultiPolygon) else "")
            elif c is not None:
                print(name, "FAIL collinear vertex", c)
            else:
                print(name, "ok")
        else:
            s, pos = ring(lines, pos)
            meet = pa.exterior.intersection(pb.exterior)
            pts = []
            for g in getattr(meet, "geoms", [meet]):
                if g.is_empty:
                    continue
                if g.geom_type == "Point":
                    pts.append((g.x, g.y))
                else:
                    pts.extend(g.coords)
            missing = [p for p in pts if not (has_vertex(r, *p) and has_vertex(s, *p))]
            if missing:
                print(name, "FAIL crossing not a vertex of both", missing[0])
            elif not same(Polygon(r), pa, 1e-10) or not same(Polygon(s), pb, 1e-10):
                print(name, "FAIL shape changed")
            elif len(set(r)) != len(r) or len(set(s)) != len(s):
                print(name, "FAIL repeated vertex")
            else:
                print(name, "ok")


main()
