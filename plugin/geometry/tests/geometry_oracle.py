#!/usr/bin/python3
"""Checks the plug-in geometry's answers written by test_geometry_oracle.

Usage: geometry_oracle.py CASES.json
Every disagreement is printed on one line; the exit status is 1 when there
was any. Formulas are replayed in Python on the same libm (math), outlines
are measured by shapely after their arcs were replaced by chords whose
segment area stays below 1e-9.
"""
import json
import math
import sys

from shapely.geometry import LineString, Point, Polygon
from shapely.ops import split

PI = math.acos(-1.0)
faults = []


def fault(*parts):
    faults.append(" ".join(str(p) for p in parts))


# ---- the formulas, replayed -------------------------------------------------

def angle_of(x1, y1, x2, y2):
    dx, dy = x2 - x1, y2 - y1
    if dy == 0:
        return PI if dx < 0 else 0.0
    if abs(dy) >= abs(dx):
        e = PI / 2 - math.atan(dx / dy)
        return PI + e if dy < 0 else e
    a = math.atan(dy / dx)
    if dx < 0:
        return PI + a
    if dy < 0:
        return 2 * PI + a
    return a


def normalize(a):
    while a >= 2 * PI:
        a -= 2 * PI
    while a < 0:
        a += 2 * PI
    return a


def sweep_between(f, t, d):
    s = normalize(t - f)
    return s if d >= 0 else s - 2 * PI


def angle_in_range(a, f, t):
    a, f, t = normalize(a), normalize(f), normalize(t)
    if f > t:
        return 1 if (a >= f or a <= t) else 0
    return 1 if f <= a <= t else 0


def mid_angle(a, b):
    a, b = normalize(a), normalize(b)
    m = (a + b) / 2 if abs(a - b) <= PI else (a + b + 2 * PI) / 2
    return normalize(m)


def round_decimals(x, n):
    y = x * math.pow(10.0, n)
    w = math.trunc(y)
    f = y - w
    if abs(f) > 0.5:
        w = w + 1 if y > 0 else w - 1
    return w / math.pow(10.0, n)


def dist(ax, ay, bx, by):
    return math.sqrt((bx - ax) ** 2 + (by - ay) ** 2)


def arc_from_bulge(px, py, qx, qy, b):
    d = dist(px, py, qx, qy) / 2
    if not d > 5e-5 or abs(b) <= 1e-10:
        return [0]
    s = abs(d * b)
    r = (s * s + d * d) / (2 * s)
    h = r - s
    inc = PI if abs(h) <= 1e-8 else normalize(2 * math.atan(d / h))
    sign = -1.0 if b < 0 else 1.0
    mx, my = (px + qx) / 2, (py + qy) / 2
    ang = angle_of(px, py, qx, qy) + PI / 2
    cx, cy = mx + h * sign * math.cos(ang), my + h * sign * math.sin(ang)
    return [1, cx, cy, angle_of(cx, cy, px, py), inc * sign, r]


def bulge_from_center(ax, ay, bx, by, cx, cy, d):
    c = dist(ax, ay, bx, by)
    r = dist(ax, ay, cx, cy)
    if c <= 1e-8 or r <= 1e-8:
        return 0.0
    t = sweep_between(angle_of(cx, cy, ax, ay), angle_of(cx, cy, bx, by), d)
    if t == 0:
        return 0.0
    v = math.sqrt(abs(r * r - (c / 2) ** 2))
    sag = v + r if abs(t) > PI else r - v
    bul = 2 * sag / c
    return -bul if d < 0 else bul


def arc_step(r, tol, fb):
    b = 2 * tol / (r * r)
    th = math.exp(math.log(6 * b) / 3)
    for _ in range(10000):
        try:
            nxt = th - (th - math.sin(th) - b) / (1 - math.cos(th))
        except ZeroDivisionError:
            return fb
        if not abs(nxt) < 3.4e38:
            return fb
        if abs(nxt - th) <= 1e-10:
            return nxt
        th = nxt
    return fb


def line_line(a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y, tol, flag):
    dax, day = a2x - a1x, a2y - a1y
    dbx, dby = b2x - b1x, b2y - b1y
    det = dby * dax - dbx * day
    if abs(det) <= 1e-10:
        return [0]
    t = ((a1y - b1y) * dbx - (a1x - b1x) * dby) / det
    x, y = a1x + t * dax, a1y + t * day
    if flag != 1:
        return [1, x, y]
    u = ((a1y - b1y) * dax - (a1x - b1x) * day) / det
    la, lb = math.sqrt(dax * dax + day * day), math.sqrt(dbx * dbx + dby * dby)
    ta = tol if la == 0 else tol / la
    tb = tol if lb == 0 else tol / lb
    return [1 if (-ta < t < 1 + ta and -tb < u < 1 + tb) else 0, x, y]


def line_circle(p1x, p1y, p2x, p2y, cx, cy, r, flag):
    dx, dy = p2x - p1x, p2y - p1y
    a = dx * dx + dy * dy
    if a <= 1e-8:
        return [1 if abs(r - dist(p1x, p1y, cx, cy)) <= 1e-8 else 0, p1x, p1y]
    fx, fy = p1x - cx, p1y - cy
    b = 2 * (fx * dx + fy * dy)
    c = fx * fx + fy * fy - r * r
    disc = b * b - 4 * a * c
    if disc < -1e-8:
        return [0]
    if abs(disc) <= 1e-8:
        t = -b / (2 * a)
        return [0 if (flag == 1 and (t < 0 or t > 1)) else 1, p1x + t * dx, p1y + t * dy]
    root = math.sqrt(disc)
    t1, t2 = (root - b) / (2 * a), (-b - root) / (2 * a)
    o1 = [p1x + t1 * dx, p1y + t1 * dy]
    o2 = [p1x + t2 * dx, p1y + t2 * dy]
    if flag != 1:
        return [2] + o1 + o2
    in1, in2 = 0 <= t1 <= 1, 0 <= t2 <= 1
    if in1 and in2:
        return [2] + o1 + o2
    if in1:
        return [1] + o1
    if in2:
        return [1] + o2
    return [0]


def point_on_segment(px, py, ax, ay, bx, by, tol):
    dx, dy = bx - ax, by - ay
    wx, wy = px - ax, py - ay
    if abs(wy * dx - wx * dy) > 100 * tol:
        return 0
    length = math.sqrt(dx * dx + dy * dy)
    if length == 0:
        d, proj = abs(wy), wx
    else:
        d, proj = abs((dx * wy - dy * wx) / length), (dx * wx + dy * wy) / length
    return 1 if (d <= tol and -tol <= proj <= length + tol) else 0


REPLICA = {
    "AngleOf": lambda a: [angle_of(*a)],
    "NormalizeAngle": lambda a: [normalize(*a)],
    "SweepBetween": lambda a: [sweep_between(*a)],
    "AngleInRange": lambda a: [angle_in_range(*a)],
    "MidAngle": lambda a: [mid_angle(*a)],
    "RoundDecimals": lambda a: [round_decimals(a[0], int(a[1]))],
    "ArcFromBulge": lambda a: arc_from_bulge(*a),
    "BulgeFromCenter": lambda a: [bulge_from_center(*a)],
    "ArcStepAngle": lambda a: [arc_step(*a)],
    "LineLineIntersect": lambda a: line_line(*a),
    "LineCircleIntersect": lambda a: line_circle(*a),
    "PointOnSegment": lambda a: [point_on_segment(*a)],
}


def close(a, b, tol):
    return abs(a - b) <= tol * max(1.0, abs(a), abs(b))


def check_prim(rows):
    for row in rows:
        want = REPLICA[row["fn"]](row["args"])
        got = row["res"]
        n = len(want) if want[0] != 0 else 1
        if len(got) < n or any(not close(g, w, 1e-12) for g, w in zip(got[:n], want[:n])):
            fault("replica", row["fn"], row["args"], "got", got, "want", want)


# ---- shapely ---------------------------------------------------------------

def check_segments(rows):
    for row in rows:
        a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y = row["args"]
        sa, sb = LineString([(a1x, a1y), (a2x, a2y)]), LineString([(b1x, b1y), (b2x, b2y)])
        hit = sa.intersection(sb)
        if hit.is_empty:
            if row["res"][0] == 1 and min(sa.distance(Point(row["res"][1], row["res"][2])),
                                          sb.distance(Point(row["res"][1], row["res"][2]))) > 1e-6:
                fault("segments", row["args"], "crossing where shapely has none", row["res"])
            continue
        if hit.geom_type != "Point":
            continue
        ends = [Point(p) for p in [(a1x, a1y), (a2x, a2y), (b1x, b1y), (b2x, b2y)]]
        if min(hit.distance(e) for e in ends) < 1e-6:
            continue  # at an end: the tolerance decides
        if row["res"][0] != 1 or dist(hit.x, hit.y, row["res"][1], row["res"][2]) > 1e-9:
            fault("segments", row["args"], "got", row["res"], "shapely", hit.wkt)


def check_on_segment(rows):
    for row in rows:
        px, py, ax, ay, bx, by, tol = row["args"]
        d = LineString([(ax, ay), (bx, by)]).distance(Point(px, py))
        want = 1 if d <= tol else 0
        if row["res"][0] != want:
            fault("on-segment", row["args"], "got", row["res"][0], "shapely distance", d)


def densify(verts, closed=True):
    """The outline's points with each arc replaced by chords leaving below
    1e-9 of area each, and the signed area those chords leave out (to add to
    the chord polygon's area; the sign is for a counter-clockwise ring).
    Chord ends lie on a grid of angles fixed per circle, so one arc split in
    two is densified to the same points."""
    pts = []
    left_out = 0.0
    n = len(verts)
    for i, (x, y, b) in enumerate(verts):
        pts.append((x, y))
        if abs(b) <= 1e-10 or (not closed and i == n - 1):
            continue
        qx, qy = verts[(i + 1) % n][0], verts[(i + 1) % n][1]
        theta = 4 * math.atan(b)  # signed included angle
        c = dist(x, y, qx, qy)
        r = c / (2 * math.sin(abs(theta) / 2))
        # centre: left of the chord for a positive bulge (up to a half turn)
        mx, my = (x + qx) / 2, (y + qy) / 2
        h = r * math.cos(abs(theta) / 2)  # negative beyond a half turn
        ux, uy = (qx - x) / c, (qy - y) / c
        side = 1 if b > 0 else -1
        cx, cy = mx - side * h * uy, my + side * h * ux
        step = (12e-9 / (r * r)) ** (1 / 3)
        step = 2 * PI / math.ceil(2 * PI / step)  # the grid repeats every turn
        a0 = math.atan2(y - cy, x - cx)
        a1 = a0 + theta
        if theta > 0:
            grid = [m * step for m in range(math.floor(a0 / step) + 1, math.ceil(a1 / step))]
        else:
            grid = [m * step for m in range(math.ceil(a0 / step) - 1, math.floor(a1 / step), -1)]
        angles = [a0] + grid + [a1]
        for a in grid:
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        for a, bnext in zip(angles, angles[1:]):
            phi = abs(bnext - a)
            # a counter-clockwise arc bulges to the right of its chord
            left_out += (r * r * (phi - math.sin(phi)) / 2) * (1 if b > 0 else -1)
    return pts, left_out


def exact_area(verts):
    pts, left_out = densify(verts)
    ring = Polygon(pts)
    signed = 0.0
    for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]):
        signed += ax * by - bx * ay
    ccw = signed > 0
    return abs(ring.area + (left_out if ccw else -left_out))


def arc_length(verts, closed=True):
    total = 0.0
    n = len(verts)
    segs = n if closed else n - 1
    for i in range(segs):
        x, y, b = verts[i]
        qx, qy = verts[(i + 1) % n][0], verts[(i + 1) % n][1]
        c = dist(x, y, qx, qy)
        if abs(b) <= 1e-10:
            total += c
        else:
            theta = 4 * math.atan(abs(b))
            total += c / (2 * math.sin(theta / 2)) * theta
    return total


def polygon_of(verts):
    return Polygon(densify(verts)[0])


def check_outlines(rows):
    for row in rows:
        verts = row["vertices"]
        poly = polygon_of(verts)
        if not poly.is_valid:
            continue
        area = exact_area(verts)
        if abs(row["area"] - area) > 1e-6:
            fault("area", row["seed"], row["area"], area)
        if abs(row["length"] - arc_length(verts)) > 1e-9 * max(1, row["length"]):
            fault("length", row["seed"], row["length"], arc_length(verts))
        bx = poly.bounds
        if any(abs(g - w) > 1e-6 for g, w in zip(row["extents"], bx)):
            fault("extents", row["seed"], row["extents"], bx)
        for name, other in row.get("same_shape", {}).items():
            q = polygon_of(other)
            if not q.is_valid or q.symmetric_difference(poly).area > 1e-6:
                fault("shape changed by", name, row["seed"], q.symmetric_difference(poly).area)


def check_inside(rows):
    for row in rows:
        poly = Polygon([(x, y) for x, y, _ in row["vertices"]])
        if not poly.is_valid:
            continue
        for (px, py, got) in row["points"]:
            p = Point(px, py)
            if poly.exterior.distance(p) < 1e-6:
                continue
            want = 1 if poly.contains(p) else -1
            if got != want:
                fault("inside", row["seed"], (px, py), "got", got, "shapely", want)
        for (px, py, got) in row["on"]:
            p = Point(px, py)
            if poly.exterior.distance(p) < 1e-12 and got != 0:
                fault("boundary", row["seed"], (px, py), "got", got)


def vertex_set(coords):
    return sorted((round(x, 7), round(y, 7)) for x, y in coords)


def same_vertices(a, b):
    sa, sb = vertex_set(a), vertex_set(b)
    for pts, others in ((sa, sb), (sb, sa)):
        for p in pts:
            if min(dist(p[0], p[1], q[0], q[1]) for q in others) > 1e-7:
                return False
    return True


def check_cuts(rows):
    for row in rows:
        poly = Polygon([(x, y) for x, y, _ in row["vertices"]])
        cutter = LineString([tuple(p) for p in row["cutter"]])
        pieces = list(split(poly, cutter).geoms)
        if len(pieces) != 2:
            continue
        v0 = Point(row["vertices"][0][0], row["vertices"][0][1])
        if row["res"] != [1, 1]:
            fault("cut", row["kind"], row["seed"], "failed", row["res"])
            continue
        for part, keep in ((row["kept"], 1), (row["other"], 0)):
            ring = [(x, y) for x, y, _ in part]
            got = Polygon(ring)
            match = [pc for pc in pieces if abs(pc.area - got.area) <= 1e-9 * max(1, pc.area)
                     and same_vertices(list(pc.exterior.coords)[:-1], ring)]
            if not match:
                fault("cut", row["kind"], row["seed"], "keep", keep, "area", got.area,
                      "pieces", [pc.area for pc in pieces])
                continue
            touches_start = match[0].exterior.distance(v0) < 1e-9
            if keep == 1 and not touches_start:
                fault("cut", row["kind"], row["seed"], "kept part does not hold vertex 0")


def main():
    with open(sys.argv[1]) as f:
        cases = json.load(f)
    check_prim(cases.get("prim", []))
    check_segments(cases.get("segments", []))
    check_on_segment(cases.get("on_segment", []))
    check_outlines(cases.get("outlines", []))
    check_inside(cases.get("inside", []))
    check_cuts(cases.get("cuts", []))
    for line in faults[:50]:
        print(line)
    if faults:
        print(len(faults), "disagreements")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
