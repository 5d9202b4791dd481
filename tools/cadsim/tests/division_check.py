#!/usr/bin/python3
"""Checks a drawing divided by the plug-in's qqdc, read with ezdxf.

Usage: division_check.py FILE.dxf REQUEST.json
REQUEST: {"outline": [[x, y, bulge], ...], "areas": [...], "tolerance": t,
       "parts": n, "source": handle, "source_kept": bool, "remainder": bool}
Prints one line per part ("part HANDLE AREA LAYOUT") and every fault; the
exit status is 1 when there was a fault. Outlines with arcs are measured
by the plane-geometry oracle's chords (segment area below 1e-9).
"""
import json
import math
import os
import sys

import ezdxf

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "plugin",
                                "geometry", "tests"))
import geometry_oracle as geo  # noqa: E402

faults = []


def fault(*parts):
    faults.append(" ".join(str(p) for p in parts))


def xdata(e):
    try:
        return e.get_xdata("PLOVIT")
    except ezdxf.DXFValueError:
        return None


def main():
    doc = ezdxf.readfile(sys.argv[1])
    with open(sys.argv[2]) as f:
        req = json.load(f)
    msp = doc.modelspace()
    handles = {e.dxf.handle: e for e in msp}
    outline = geo.polygon_of(req["outline"])
    parts, remainders = [], []
    for e in msp.query("LWPOLYLINE"):
        if e.dxf.handle == req["source"]:
            continue
        xd = xdata(e)
        verts = [list(p) for p in e.get_points("xyb")]
        if xd and any(code == 1070 for code, _ in xd):
            continue  # a name frame
        (parts if xd else remainders).append((e, verts, xd))
    if (req["source"] in handles) != req["source_kept"]:
        fault("source kept" if req["source"] in handles else "source deleted", "against the request")
    if len(parts) != req["parts"]:
        fault("parts", len(parts), "want", req["parts"])
    if bool(remainders) != req["remainder"]:
        fault("remainder drawn:", len(remainders))
    pieces = []
    wanted = [a for a in req["areas"] if a > 0]
    for k, (e, verts, xd) in enumerate(parts):
        if not e.closed:
            fault("part", e.dxf.handle, "not closed")
        area = geo.exact_area(verts)
        if k < len(wanted) and abs(area - wanted[k]) > req["tolerance"] + 1e-9 and not req.get("whole"):
            fault("part", e.dxf.handle, "area", area, "want", wanted[k])
        links = [v for code, v in xd if code == 1005]
        if len(links) != 4:
            fault("part", e.dxf.handle, "links", links)
            continue
        texts = {}
        for slot, h in zip(("area", "second", "name", "frame"), links):
            if h == "":
                continue  # not drawn
            if h not in handles:
                fault("part", e.dxf.handle, slot, "names a missing entity", h)
                continue
            t = handles[h]
            want_type = "LWPOLYLINE" if slot == "frame" else "TEXT"
            if t.dxftype() != want_type:
                fault("part", e.dxf.handle, slot, "is a", t.dxftype())
            texts[slot] = t
        if "name" in texts and req.get("frame", True) and "frame" not in texts:
            fault("part", e.dxf.handle, "has a name but no frame")
        layout = "single"
        if "area" not in texts:
            fault("part", e.dxf.handle, "without its area text")
        elif len(texts.keys() - {"frame"}) > 1:
            a = texts["area"]
            other = texts.get("second") or texts.get("name")
            dx = other.dxf.align_point[0] - a.dxf.align_point[0]
            dy = other.dxf.align_point[1] - a.dxf.align_point[1]
            rot = math.radians(a.dxf.rotation)
            along = abs(dx * math.cos(rot) + dy * math.sin(rot))
            across = abs(-dx * math.sin(rot) + dy * math.cos(rot))
            if along < 1e-6 and across > 1e-6:
                layout = "stacked"
            elif across < 1e-6 and along > 1e-6:
                layout = "side"
            else:
                fault("part", e.dxf.handle, "texts neither stacked nor side by side", along, across)
        print("part", e.dxf.handle, round(area, 6), layout,
              " ".join("%s=%s" % (k, v.dxf.text) for k, v in texts.items() if k != "frame"))
        pieces.append(geo.polygon_of(verts))
    for e, verts, _ in remainders:
        pieces.append(geo.polygon_of(verts))
    if pieces and not req["source_kept"]:  # a kept source still covers the outline itself
        union = pieces[0]
        for p in pieces[1:]:
            union = union.union(p)
        if union.symmetric_difference(outline).area > 1e-6:
            fault("parts and remainder do not cover the outline:", union.symmetric_difference(outline).area)
        for i in range(len(pieces)):
            for j in range(i + 1, len(pieces)):
                if pieces[i].intersection(pieces[j]).area > 1e-6:
                    fault("pieces", i, j, "overlap", pieces[i].intersection(pieces[j]).area)
    for line in faults:
        print("FAULT", line)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
