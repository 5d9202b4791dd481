#!/usr/bin/env python3
"""A drawing after draping, read with ezdxf and checked with shapely and numpy.

Arguments: the DXF, then JSON {"vertices": [[x,y,z]...], "faces": [[a,b,c,d]...],
"layers": {layer: {"kind": "line"|"curve", "pieces": n, "closed": bool,
"start", "first", "last": [x,y] (optional), "source": [x,y,z] (a 3D source's first vertex), "on": {"segment": [[x,y],[x,y]]} | {"circle": [cx,cy,r]}}},
"decimals": n, "points": [layer...], "blocks": [layer...], "untouched": {layer: text}}.

Each 3D POLYLINE (flag 8) on a draped layer: every vertex lies on a triangle
of the model (a quadrilateral split along b-d) at its barycentric height,
every segment's midpoint too (a segment lies within one face), its plan
vertices lie on the source line or circle; the layer holds the expected
number of polylines, closed or open, a closed one starting at "start".
POINTs on the "points" layers and point-block INSERTs on the "blocks" layers
take the model's height; a block's second attribute and its linked elevation
TEXT (layer + "_Z") read the height with the decimals. TEXTs named in
"untouched" keep their text.
"""
import json
import math
import sys

import ezdxf
import numpy as np
from shapely.geometry import Point, Polygon


def triangles(d):
    v = np.array(d["vertices"], dtype=float)
    out = []
    for a, b, c, dd in d["faces"]:
        for t in ([(a, b, c)] if c == dd else [(a, b, dd), (b, c, dd)]):
            out.append(v[list(t)])
    return out


def height(tris, x, y):
    for t in tris:
        poly = Polygon(t[:, :2])
        if poly.area < 1e-12 or poly.distance(Point(x, y)) > 1e-9:
            continue
        (x1, y1, z1), (x2, y2, z2), (x3, y3, z3) = t
        det = (y2 - y3) * (x1 - x3) + (x3 - x2) * (y1 - y3)
        l1 = ((y2 - y3) * (x - x3) + (x3 - x2) * (y - y3)) / det
        l2 = ((y3 - y1) * (x - x3) + (x1 - x3) * (y - y3)) / det
        yield l1 * z1 + l2 * z2 + (1 - l1 - l2) * z3


def on_model(tris, p):
    return any(abs(z - p[2]) <= 1e-7 for z in height(tris, p[0], p[1]))


def first_height(tris, x, y):
    return next(height(tris, x, y), None)


def main():
    doc = ezdxf.readfile(sys.argv[1])
    d = json.loads(open(sys.argv[2]).read())
    tris = triangles(d)
    msp = doc.modelspace()
    bad = []
    for layer, want in d["layers"].items():
        # a 3D polyline that is itself a source is named by its first vertex
        lines = [e for e in msp.query(f'POLYLINE[layer=="{layer}"]') if e.dxf.flags & 8 and
                 list(next(iter(e.vertices)).dxf.location) != want.get("source")]
        if len(lines) != want["pieces"]:
            bad.append(f"{layer}: {len(lines)} 3D polylines, want {want['pieces']}")
        for e in lines:
            pts = [tuple(v.dxf.location) for v in e.vertices]
            if any(v.dxf.flags != 32 for v in e.vertices):
                bad.append(f"{layer}: vertex flags {[v.dxf.flags for v in e.vertices]}")
            if bool(e.dxf.flags & 1) != want["closed"]:
                bad.append(f"{layer}: closed flag {e.dxf.flags & 1}")
            if "start" in want and math.dist(pts[0][:2], want["start"]) > 1e-9:
                bad.append(f"{layer}: starts at {pts[0]}, want {want['start']}")
            for key, at in (("first", pts[0]), ("last", pts[-1])):
                if key in want and math.dist(at[:2], want[key]) > 1e-9:
                    bad.append(f"{layer}: {key} vertex {at}, want {want[key]}")
            ring = pts + [pts[0]] if e.dxf.flags & 1 else pts
            for p in pts:
                if not on_model(tris, p):
                    bad.append(f"{layer}: vertex {p} off the model {list(height(tris, p[0], p[1]))}")
                    break
            for p, q in zip(ring, ring[1:]):
                m = [(a + b) / 2 for a, b in zip(p, q)]
                if not on_model(tris, m):
                    bad.append(f"{layer}: segment {p} {q} leaves the faces")
                    break
            on = want["on"]
            for p in pts:
                if "segment" in on:
                    (ax, ay), (bx, by) = on["segment"]
                    dist = abs((bx - ax) * (p[1] - ay) - (by - ay) * (p[0] - ax)) / math.hypot(bx - ax, by - ay)
                    if dist > 1e-9:
                        bad.append(f"{layer}: vertex {p} {dist} off its line")
                        break
                elif "circle" in on:
                    cx, cy, r = on["circle"]
                    if abs(math.hypot(p[0] - cx, p[1] - cy) - r) > on.get("tol", 0.05):
                        bad.append(f"{layer}: vertex {p} off its circle")
                        break
                    if "angles" in on:
                        lo, hi = on["angles"]
                        a = math.atan2(p[1] - cy, p[0] - cx) % (2 * math.pi)
                        if not lo - 1e-9 <= a <= hi + 1e-9:
                            bad.append(f"{layer}: vertex {p} at {a} outside its arc {lo} .. {hi}")
                            break
                elif "ellipse" in on:
                    # centre, major axis vector, ratio, parameter range
                    cx, cy, ux, uy, ratio, t0, t1 = on["ellipse"]
                    a = math.hypot(ux, uy)
                    b = a * ratio
                    rot = math.atan2(uy, ux)
                    dx, dy = p[0] - cx, p[1] - cy
                    x = dx * math.cos(rot) + dy * math.sin(rot)
                    y = -dx * math.sin(rot) + dy * math.cos(rot)
                    if abs((x / a) ** 2 + (y / b) ** 2 - 1) > 0.01:
                        bad.append(f"{layer}: vertex {p} off its ellipse")
                        break
                    t = math.atan2(y / b, x / a) % (2 * math.pi)
                    if not t0 - 1e-6 <= t <= t1 + 1e-6:
                        bad.append(f"{layer}: vertex {p} at parameter {t} outside {t0} .. {t1}")
                        break
    fmt = "{:.%df}" % d["decimals"]
    for layer in d["points"]:
        for e in msp.query(f'POINT[layer=="{layer}"]'):
            x, y, z = e.dxf.location
            want = first_height(tris, x, y)
            if want is None or abs(z - want) > 1e-9:
                bad.append(f"POINT {layer} at {z}, want {want}")
    for layer in d["blocks"]:
        for e in msp.query(f'INSERT[layer=="{layer}"]'):
            x, y, z = e.dxf.insert
            want = first_height(tris, x, y)
            if want is None or abs(z - want) > 1e-9:
                bad.append(f"INSERT {layer} at {z}, want {want}")
                continue
            texts = [a.dxf.text for a in e.attribs]
            if len(texts) < 2 or texts[1] != fmt.format(want):
                bad.append(f"INSERT {layer} attributes {texts}, want {fmt.format(want)}")
            linked = [t.dxf.text for t in msp.query(f'TEXT[layer=="{layer}_Z"]')]
            if linked != [fmt.format(want)]:
                bad.append(f"linked elevation texts {linked}, want {fmt.format(want)}")
    for layer, text in d["untouched"].items():
        got = [t.dxf.text for t in msp.query(f'TEXT[layer=="{layer}"]')] + \
              [a.dxf.text for e in msp.query(f'INSERT[layer=="{layer}"]') for a in e.attribs]
        if any(g != text for g in got) or not got:
            bad.append(f"{layer}: texts {got}, want {text}")
    for b in bad[:40]:
        print(b)
    print(f"{len(bad)} problems")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
