#!/usr/bin/env python3
"""Independent areas and label points of polygons with arcs.

Reads blocks from standard input:
    P <n> <has_arcs>
    <x> <y> <bulge>          (n lines)
    L <label x> <label y>    (the label point the program found)
and prints, per block, one line:
    <area> <label x or -> <label y or -> <inside 0/1>

The straight part of the area is exact (fractions of the given doubles); each
arc adds or removes its circular segment, R^2 (t - sin t) / 2 with
t = 4 atan|bulge|, by the side of the chord it lies on. The label point of a
straight polygon is recomputed exactly: the two probe lines through the
centre of the extents, their crossings with the sides (a crossing at a
side's end belongs to the side that starts there), the middle pair of the
sorted crossings, and the candidate nearer to the centre. For every polygon
the program's label point is tested for lying inside the true outline, arcs
included.
"""
import math
import sys
from fractions import Fraction as F


def seg_area(r, t):
    if t < 1e-2:
        t2 = t * t
        d = t * t2 / 6 * (1 - t2 / 20 * (1 - t2 / 42 * (1 - t2 / 72)))
    else:
        d = t - math.sin(t)
    return r * r * d / 2


def arc_of(p, q, b):
    dx, dy = q[0] - p[0], q[1] - p[1]
    chord = math.sqrt(float(dx * dx + dy * dy))
    t = 4 * math.atan(abs(b))
    r = chord / (2 * math.sin(t / 2))
    d = r * math.cos(t / 2)  # centre to chord, minor arcs only
    s = 1 if b > 0 else -1
    mx, my = float((p[0] + q[0]) / 2), float((p[1] + q[1]) / 2)
    nx, ny = -float(dy) / chord, float(dx) / chord  # left normal
    return (mx + nx * d * s, my + ny * d * s), r, t


def area(pts):
    n = len(pts)
    s = F(0)
    for i in range(n):
        x0, y0 = pts[i][0], pts[i][1]
        x1, y1 = pts[(i + 1) % n][0], pts[(i + 1) % n][1]
        s += x0 * y1 - x1 * y0
    total = float(s / 2)  # positive counter-clockwise
    for i in range(n):
        b = pts[i][2]
        if abs(b) < 1e-10:
            continue
        _, r, t = arc_of(pts[i], pts[(i + 1) % n], b)
        # a positive bulge's arc lies right of the chord: outside a
        # counter-clockwise ring
        total += seg_area(r, t) if b > 0 else -seg_area(r, t)
    return abs(total)


def label(pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    n = len(pts)
    xl, yl = [], []
    for i in range(n):
        a, b = pts[i - 1], pts[i]  # closing side first
        ax, ay, bx, by = a[0], a[1], b[0], b[1]
        if min(ax, bx) <= cx <= max(ax, bx) and ax != bx and bx != cx:
            yl.append(ay + (by - ay) * (cx - ax) / (bx - ax))
        if min(ay, by) <= cy <= max(ay, by) and ay != by and by != cy:
            xl.append(ax + (bx - ax) * (cy - ay) / (by - ay))

    def mid(lst):
        if not lst or len(lst) % 2:
            return None
        lst.sort()
        k = len(lst) // 2
        m = (k - 1) // 2
        return (lst[2 * m] + lst[2 * m + 1]) / 2

    h, v = mid(xl), mid(yl)
    if h is not None and v is not None:
        return (cx, v) if abs(h - cx) > abs(v - cy) else (h, cy)
    if h is not None:
        return (h, cy)
    if v is not None:
        return (cx, v)
    return (cx, cy)


def inside(pts, x, y):
    n = len(pts)
    fx, fy = F(x), F(y)
    ins = False
    for i in range(n):
        a, b = pts[i - 1], pts[i]
        if (a[1] > fy) != (b[1] > fy):
            xc = a[0] + (b[0] - a[0]) * (fy - a[1]) / (b[1] - a[1])
            if xc > fx:
                ins = not ins
    for i in range(n):
        p, q, bul = pts[i], pts[(i + 1) % n], pts[i][2]
        if abs(bul) < 1e-10:
            continue
        (ccx, ccy), r, _ = arc_of(p, q, bul)
        if math.hypot(x - ccx, y - ccy) >= r:
            continue
        cross = float((q[0] - p[0]) * (fy - p[1]) - (q[1] - p[1]) * (fx - p[0]))
        if (bul > 0 and cross < 0) or (bul < 0 and cross > 0):
            ins = not ins
    return ins


def main():
    lines = sys.stdin.read().split("\n")
    i = 0
    out = []
    while i < len(lines):
        parts = lines[i].split()
        i += 1
        if not parts or parts[0] != "P":
            continue
        n, arcs = int(parts[1]), parts[2] == "1"
        pts = []
        for _ in range(n):
            x, y, b = lines[i].split()
            i += 1
            pts.append((F(float(x)), F(float(y)), float(b)))
        _, lx, ly = lines[i].split()
        i += 1
        a = area(pts)
        if arcs:
            out.append("%.17g - - %d" % (a, inside(pts, float(lx), float(ly))))
        else:
            px, py = label(pts)
            out.append("%.17g %.17g %.17g %d" % (a, float(px), float(py),
                                                 inside(pts, float(lx), float(ly))))
    print("\n".join(out))


main()
