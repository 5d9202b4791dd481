#!/usr/bin/env python3
"""Checks the drawing of joined points: check_join_dxf.py DXF POINTS.

POINTS is the exchange file the job read (name;east;north;height;code). The
expected figures are built here from the fixture's codes: the circle through
the three POOL points, the K line with its arc from the first point through
the second to the fourth (the third dropped), the closed FENCE triangle and
the straight W segment. Prints "ok" or what differs."""
import math
import sys

import ezdxf

# The shared polyline writer gives bulges 8 decimals.
TOL = 5e-9


def read_points(path):
    pts = {}
    with open(path, encoding="ascii") as f:
        for line in f:
            if line.strip():
                name, e, n, _z, code = line.rstrip("\r\n").split(";")
                pts[name] = (float(e), float(n), code)
    return pts


def circumcircle(a, b, c):
    ax, ay = a
    bx, by = b
    cx, cy = c
    d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by))
    ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) + (cx * cx + cy * cy) * (ay - by)) / d
    uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) + (cx * cx + cy * cy) * (bx - ax)) / d
    return (ux, uy), math.hypot(ax - ux, ay - uy)


def bulge(s, m, e):
    # The included angle of the arc is twice (pi - the angle at the middle point).
    v1 = (s[0] - m[0], s[1] - m[1])
    v2 = (e[0] - m[0], e[1] - m[1])
    ang_m = math.acos((v1[0] * v2[0] + v1[1] * v2[1]) / (math.hypot(*v1) * math.hypot(*v2)))
    b = math.tan((math.pi - ang_m) / 2)
    cross = (m[0] - s[0]) * (e[1] - m[1]) - (m[1] - s[1]) * (e[0] - m[0])
    return b if cross > 0 else -b


def main():
    doc = ezdxf.readfile(sys.argv[1])
    p = {k: v[:2] for k, v in read_points(sys.argv[2]).items()}
    expected_lines = [
        (False, [(*p["1"], bulge(p["1"], p["2"], p["4"])), (*p["4"], 0.0), (*p["5"], 0.0)]),
        (True, [(*p["9"], 0.0), (*p["10"], 0.0), (*p["11"], 0.0)]),
        (False, [(*p["12"], 0.0), (*p["13"], 0.0)]),
    ]
    centre, radius = circumcircle(p["6"], p["7"], p["8"])
    errors = []
    ents = list(doc.modelspace())
    kinds = [e.dxftype() for e in ents]
    if kinds != ["CIRCLE", "LWPOLYLINE", "LWPOLYLINE", "LWPOLYLINE"]:
        print("entities:", kinds)
        return
    c = ents[0]
    if abs(c.dxf.center.x - centre[0]) > 1e-8 or abs(c.dxf.center.y - centre[1]) > 1e-8 or abs(c.dxf.radius - radius) > 1e-8:
        errors.append(f"circle {c.dxf.center} {c.dxf.radius} expected {centre} {radius}")
    for ent, (closed, verts) in zip(ents[1:], expected_lines):
        got = list(ent.get_points("xyb"))
        if bool(ent.closed) != closed:
            errors.append(f"closed {ent.closed} expected {closed}")
        if len(got) != len(verts):
            errors.append(f"vertices {got} expected {verts}")
            continue
        for g, v in zip(got, verts):
            if abs(g[0] - v[0]) > 1e-8 or abs(g[1] - v[1]) > 1e-8 or abs(g[2] - v[2]) > TOL:
                errors.append(f"vertex {g} expected {v}")
    print("\n".join(errors) if errors else "ok")


main()
