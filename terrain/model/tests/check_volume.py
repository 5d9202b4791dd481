#!/usr/bin/env python3
"""Cut and fill volumes computed exactly, and the volume view file read on
its own.

  check_volume.py oracle < INPUT
  check_volume.py volview FILE

oracle: INPUT holds
    CASE <1|2|3> <plane height>
    UP <n>      then n lines "x0 y0 z0 x1 y1 z1 x2 y2 z2"
    DOWN <m>    then m lines (case 1; m may be 0 otherwise)
    LIM <k>     then k lines "x y" (k below 3: no limit)
Every number is taken as the exact rational value of its double. For every
pair of an upper and a lower triangle (or each upper triangle and the
plane) the common plan polygon is clipped exactly, then by the limit (cut
into triangles by ears), and split along the line where the two planes
cross; each piece adds its area and the integral of the height difference.
Prints one line: cut fill plan_above plan_below plan_on common, where
plan_on is the area where both surfaces coincide (cut and fill are both
taken positive; case 3 names the part below the plane first, as the
program does).

volview: prints JSON with the twelve header values as written, the number
texts that break the one-decimal rule (or write "-0"), and per part the
prism count read and the sum of the prisms' plan areas.
"""
import json
import re
import sys
from fractions import Fraction as F


def cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def ccw(poly):
    a = sum(cross((0, 0), poly[i], poly[(i + 1) % len(poly)]) for i in range(len(poly)))
    return poly if a >= 0 else poly[::-1]


def clip_halfplane(poly, f):
    """Keeps the part of a convex polygon where f(p) >= 0 (f linear)."""
    out = []
    n = len(poly)
    for i in range(n):
        p, q = poly[i], poly[(i + 1) % n]
        fp, fq = f(p), f(q)
        if fp >= 0:
            out.append(p)
        if (fp > 0 and fq < 0) or (fp < 0 and fq > 0):
            s = fp / (fp - fq)
            out.append((p[0] + s * (q[0] - p[0]), p[1] + s * (q[1] - p[1])))
    return out


def clip_convex(poly, tri):
    tri = ccw(list(tri))
    for k in range(3):
        a, b = tri[k], tri[(k + 1) % 3]
        poly = clip_halfplane(poly, lambda p, a=a, b=b: cross(a, b, p))
        if len(poly) < 3:
            return []
    return poly


def area(poly):
    return abs(sum(cross((0, 0), poly[i], poly[(i + 1) % len(poly)]) for i in range(len(poly)))) / 2


def plane(t):
    (x0, y0, z0), (x1, y1, z1), (x2, y2, z2) = t
    det = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
    a = ((z1 - z0) * (y2 - y0) - (z2 - z0) * (y1 - y0)) / det
    b = ((x1 - x0) * (z2 - z0) - (x2 - x0) * (z1 - z0)) / det
    return lambda p: z0 + a * (p[0] - x0) + b * (p[1] - y0)


def integral(poly, d):
    s = F(0)
    for k in range(1, len(poly) - 1):
        tri = [poly[0], poly[k], poly[k + 1]]
        s += area(tri) * (d(tri[0]) + d(tri[1]) + d(tri[2])) / 3
    return s


def ears(poly):
    poly = ccw(list(poly))
    out = []
    while len(poly) > 3:
        n = len(poly)
        for i in range(n):
            a, b, c = poly[i - 1], poly[i], poly[(i + 1) % n]
            if cross(a, b, c) <= 0:
                continue
            if any(cross(a, b, p) >= 0 and cross(b, c, p) >= 0 and cross(c, a, p) >= 0
                   for p in poly if p not in (a, b, c)):
                continue
            out.append((a, b, c))
            del poly[i]
            break
        else:
            raise SystemExit("limit cannot be cut into ears")
    out.append(tuple(poly))
    return out


def oracle():
    lines = [l.split() for l in sys.stdin.read().splitlines() if l.strip()]
    pos = 0
    case, zplan = int(lines[0][1]), F(float(lines[0][2]))
    pos = 1

    def tris(tag):
        nonlocal pos
        assert lines[pos][0] == tag, lines[pos]
        n = int(lines[pos][1])
        out = []
        for k in range(n):
            v = [F(float(s)) for s in lines[pos + 1 + k]]
            out.append(((v[0], v[1], v[2]), (v[3], v[4], v[5]), (v[6], v[7], v[8])))
        pos += 1 + n
        return out

    up, down = tris("UP"), tris("DOWN")
    assert lines[pos][0] == "LIM"
    k = int(lines[pos][1])
    lim = [(F(float(a)), F(float(b))) for a, b in lines[pos + 1:pos + 1 + k]]
    lim_tris = ears(lim) if k >= 3 else None

    def box(t):
        xs, ys = [p[0] for p in t], [p[1] for p in t]
        return min(xs), min(ys), max(xs), max(ys)

    cut = fill = above = below = on = common = F(0)
    dboxes = [box(u) for u in down]
    for t in up:
        pt = plane(t)
        tb = box(t)
        t2 = ccw([(p[0], p[1]) for p in t])
        pairs = []
        if case == 1:
            for u, ub in zip(down, dboxes):
                if ub[0] > tb[2] or ub[2] < tb[0] or ub[1] > tb[3] or ub[3] < tb[1]:
                    continue
                poly = clip_convex(t2, [(p[0], p[1]) for p in u])
                if len(poly) >= 3:
                    pairs.append((poly, plane(u)))
        else:
            pairs.append((t2, lambda p: zplan))
        for poly, pu in pairs:
            pieces = [poly] if lim_tris is None else [q for e in lim_tris for q in [clip_convex(poly, e)] if len(q) >= 3]
            for piece in pieces:
                d = lambda p: pt(p) - pu(p)
                a = area(piece)
                common += a
                if all(d(p) == 0 for p in piece):
                    on += a
                    continue
                pp = clip_halfplane(piece, d)
                if len(pp) >= 3:
                    cut += integral(pp, d)
                    above += area(pp)
                nn = clip_halfplane(piece, lambda p: -d(p))
                if len(nn) >= 3:
                    fill -= integral(nn, d)
                    below += area(nn)
    if case == 3:
        cut, fill, above, below = fill, cut, below, above
    print(" ".join(repr(float(v)) for v in (cut, fill, above, below, on, common)))


REAL_OK = re.compile(r"^-?(0|[1-9][0-9]*)\.([0-9]*[1-9]|0)$")


def volview(path):
    raw = open(path, "rb").read()
    if not raw.startswith(b"\xff\xfe"):
        print(json.dumps({"error": "no UTF-16 LE byte-order mark"}))
        return
    lines = raw[2:].decode("utf-16-le").split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    out = {"header": lines[:12], "bad": [], "parts": []}
    for s in lines[4:12]:
        if not REAL_OK.match(s) or s == "-0.0":
            out["bad"].append(s)
    pos = 12
    for part in range(2):
        if pos >= len(lines):
            break
        count, plan = 0, 0.0
        while lines[pos] != "END":
            vals = []
            for k in range(12):
                s = lines[pos + k]
                if not REAL_OK.match(s) or s == "-0.0":
                    out["bad"].append(s)
                vals.append(float(s))
            xs, ys = vals[0::4], vals[1::4]
            plan += abs((xs[1] - xs[0]) * (ys[2] - ys[0]) - (xs[2] - xs[0]) * (ys[1] - ys[0])) / 2
            count += 1
            pos += 12
        pos += 1
        out["parts"].append({"count": count, "plan": plan})
    out["rest"] = len(lines) - pos
    print(json.dumps(out))


if __name__ == "__main__":
    if sys.argv[1] == "oracle":
        oracle()
    else:
        volview(sys.argv[2])
