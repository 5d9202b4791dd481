#!/usr/bin/env python3
"""Smoothed level lines read back with ezdxf and checked with scipy and shapely.

Arguments: the DXF, then JSON {"levels": [...], "index": [...], "index_colour",
"intermediate_colour", "index_width", "intermediate_width", "degree",
"whole": bool (no label cut the curves), "labels": bool, "lengths": {text: length}}.

Model space holds one INSERT of one anonymous block. Each SPLINE: degree,
flags 8 (open) or 11 (closed), len(knots) = len(control points) + degree + 1,
clamped, control points at the level's elevation, the level kind's colour;
a closed one starts and ends at one point (scipy BSpline). Each POLYLINE:
spline-fit (flag 4, curve type 6 for a cubic), the kind's width, vertices
flagged 16 (first frame point), then 8 (samples), then 16 (the other frame
points); with "whole", the samples lie on the clamped uniform B-spline of the
frame points. With labels: no two label boxes overlap and no drawn curve
(sampled densely) enters one.
"""
import json
import math
import sys

import ezdxf
import numpy as np
from scipy.interpolate import BSpline
from shapely.geometry import LineString, Polygon


def clamped_uniform(n, k):
    t = np.zeros(n + k + 1)
    t[n:] = 1.0
    t[k + 1:n] = np.arange(1, n - k) / (n - k)
    return t


def box(t, lengths, shrink):
    cx, cy = t.dxf.align_point[0], t.dxf.align_point[1]
    a = math.radians(t.dxf.rotation)
    length, hh = lengths[t.dxf.text], t.dxf.height / 2 - shrink
    # left, centred or right of the alignment point
    lo = {0: 0.0, 1: -length / 2, 2: -length}[t.dxf.get("halign", 0)] + shrink
    hi = lo + length - 2 * shrink
    c, s = math.cos(a), math.sin(a)
    return Polygon([(cx + u * c - v * s, cy + u * s + v * c) for u, v in ((lo, -hh), (hi, -hh), (hi, hh), (lo, hh))])


def main():
    doc = ezdxf.readfile(sys.argv[1])
    want = json.loads(open(sys.argv[2]).read())
    k = want["degree"]
    bad = []
    inserts = [e for e in doc.modelspace() if e.dxftype() == "INSERT"]
    if len(inserts) != 1:
        print(f"{len(inserts)} INSERTs in model space")
        return 1
    block = doc.blocks.get(inserts[0].dxf.name)
    curves, texts, counts = [], [], {"SPLINE": 0, "POLYLINE": 0}
    for e in block:
        kind = e.dxftype()
        if kind == "TEXT":
            texts.append(e)
            continue
        if kind not in counts:
            bad.append(f"{kind} in the block")
            continue
        counts[kind] += 1
        if kind == "SPLINE":
            ctrl = np.array(e.control_points)
            knots = np.array(e.knots)
            z = round(float(ctrl[0][2]), 9)
            if e.dxf.degree != k:
                bad.append(f"SPLINE degree {e.dxf.degree}")
            if e.dxf.flags not in (8, 11):
                bad.append(f"SPLINE flags {e.dxf.flags}")
            if len(knots) != len(ctrl) + k + 1:
                bad.append(f"SPLINE {len(knots)} knots for {len(ctrl)} control points")
                continue
            if np.any(np.diff(knots) < 0) or np.ptp(knots[:k + 1]) or np.ptp(knots[-k - 1:]):
                bad.append(f"SPLINE knots not clamped {knots.tolist()}")
            if np.ptp(ctrl[:, 2]) > 1e-9:
                bad.append("SPLINE control points at several elevations")
            b = BSpline(knots, ctrl[:, :2], k)
            u = np.linspace(knots[0], knots[-1], 200)
            pts = b(u)
            if e.dxf.flags == 11 and np.hypot(*(pts[0] - pts[-1])) > 1e-9:
                bad.append(f"closed SPLINE ends apart: {pts[0]} {pts[-1]}")
            width = 0.0
        else:
            vs = list(e.vertices)
            flags = [v.dxf.flags for v in vs]
            z = round(float(e.dxf.elevation[2]), 9)
            if not e.dxf.flags & 4 or (k == 3 and e.dxf.smooth_type != 6):
                bad.append(f"POLYLINE flags {e.dxf.flags} curve type {e.dxf.smooth_type}")
            n8 = flags.count(8)
            if flags[0] != 16 or flags[1:1 + n8] != [8] * n8 or any(f != 16 for f in flags[1 + n8:]):
                bad.append(f"POLYLINE vertex flags {flags}")
                continue
            frame = np.array([[v.dxf.location[0], v.dxf.location[1]] for v in vs if v.dxf.flags == 16])
            pts = np.array([[v.dxf.location[0], v.dxf.location[1]] for v in vs if v.dxf.flags == 8])
            width = e.dxf.default_start_width
            if any(abs(v.dxf.start_width - width) > 1e-12 or abs(v.dxf.end_width - width) > 1e-12 for v in vs):
                bad.append("POLYLINE vertex widths differ from its own")
            if want["whole"]:
                theirs = BSpline(clamped_uniform(len(frame), k), frame, k)(np.linspace(0, 1, len(pts)))
                if np.max(np.abs(theirs - pts)) > 1e-9:
                    bad.append(f"POLYLINE samples off the frame's B-spline by {np.max(np.abs(theirs - pts))}")
        index = z in want["index"]
        if z not in want["levels"]:
            bad.append(f"{kind} at elevation {z}")
        colour = want["index_colour" if index else "intermediate_colour"]
        if e.dxf.color != colour:
            bad.append(f"{kind} at {z}: colour {e.dxf.color}, want {colour}")
        w = want["index_width" if index else "intermediate_width"]
        if abs(width - w) > 1e-12:
            bad.append(f"{kind} at {z}: width {width}, want {w}")
        curves.append(LineString([(p[0], p[1]) for p in pts]))
    if want["labels"]:
        if not texts:
            bad.append("no labels")
        lengths = want["lengths"]
        for i, t in enumerate(texts):
            b = box(t, lengths, 1e-6)
            for u in texts[i + 1:]:
                if b.intersects(box(u, lengths, 1e-6)):
                    bad.append(f"labels {t.dxf.text} and {u.dxf.text} overlap")
            for c in curves:
                if c.intersects(b):
                    bad.append(f"a curve enters label {t.dxf.text} at {tuple(t.dxf.align_point)}")
    elif texts:
        bad.append(f"{len(texts)} labels")
    print(f"{counts['SPLINE']} SPLINEs, {counts['POLYLINE']} POLYLINEs, {len(texts)} labels")
    for b in bad[:30]:
        print(b)
    return 1 if bad or not curves else 0


if __name__ == "__main__":
    sys.exit(main())
