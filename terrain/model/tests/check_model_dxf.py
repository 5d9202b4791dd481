#!/usr/bin/env python3
"""Reads the terrain model a drawing script drew (the DXF cadsim saved) with
ezdxf and compares it with the faces the test expects.

  check_model_dxf.py DRAWING.dxf EXPECTED.json

EXPECTED holds "faces": a list of faces, each a list of [x, y, z] corners
(order free), optionally "limit": [[x, y], ...] whose area (shapely) the
plan area of the faces must equal, "kind": "polyface" or "3dface", and
"colours": the expected colour of each face in the same order.
Faces are compared as sets of corner sets, never in order. Prints "ok" or
the differences and exits 1.
"""
import json
import sys

import ezdxf
from shapely.geometry import Polygon


def r(v):
    # the script writes 9 decimals: both sides rounded there first, then compared at 6
    return round(round(v, 9), 6)


def key(corners):
    return frozenset((r(x), r(y), r(z)) for x, y, z in corners)


def plan_area(corners):
    pts = [(c[0], c[1]) for c in corners]
    a = 0.0
    for i in range(len(pts)):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % len(pts)]
        a += x1 * y2 - x2 * y1
    return abs(a) / 2


def main():
    doc = ezdxf.readfile(sys.argv[1])
    want = json.load(open(sys.argv[2]))
    msp = doc.modelspace()
    got = []  # (corners, colour)
    kinds = set()
    for e in msp:
        if e.dxftype() == "POLYLINE" and e.is_poly_face_mesh:
            kinds.add("polyface")
            vx = [v for v in e.vertices if v.is_poly_face_mesh_vertex]
            for f in e.vertices:
                if not f.is_face_record:
                    continue
                idx = [abs(f.dxf.get(n, 0)) for n in ("vtx0", "vtx1", "vtx2", "vtx3")]
                pts = []
                for i in idx:
                    if i == 0:
                        continue
                    p = vx[i - 1].dxf.location
                    t = (p.x, p.y, p.z)
                    if t not in pts:
                        pts.append(t)
                got.append((pts, f.dxf.get("color", 256)))
        elif e.dxftype() == "3DFACE":
            kinds.add("3dface")
            pts = []
            for p in (e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3):
                t = (p.x, p.y, p.z)
                if t not in pts:
                    pts.append(t)
            got.append((pts, e.dxf.get("color", 256)))
    errors = []
    if "kind" in want and kinds != {want["kind"]}:
        errors.append("kinds %s, want %s" % (sorted(kinds), want["kind"]))
    gk = {}
    for pts, col in got:
        gk.setdefault(key(pts), []).append(col)
    wk = {}
    for i, f in enumerate(want["faces"]):
        wk.setdefault(key(f), []).append(want["colours"][i] if "colours" in want else None)
    if set(gk) != set(wk):
        errors.append("faces differ: %d drawn, %d expected, %d drawn not expected, %d expected not drawn" % (
            len(got), len(want["faces"]), len(set(gk) - set(wk)), len(set(wk) - set(gk))))
    elif "colours" in want:
        for k in wk:
            if sorted(wk[k]) != sorted(gk[k]):
                errors.append("colour of a face %s, want %s" % (gk[k], wk[k]))
                break
    if "limit" in want:
        area = sum(plan_area(p) for p, _ in got)
        lim = Polygon(want["limit"]).area
        if abs(area - lim) > 1e-6 * max(1.0, lim):
            errors.append("plan area %.9f, limit %.9f" % (area, lim))
    if "count" in want and len(got) != want["count"]:
        errors.append("%d faces, want %d" % (len(got), want["count"]))
    print("\n".join(errors) if errors else "ok")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
