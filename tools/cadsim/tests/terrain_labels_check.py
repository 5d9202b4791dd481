#!/usr/bin/env python3
"""Label boxes of a level-line run along the lines, read with ezdxf and shapely.

Arguments: the DXF and the text length of each label text as JSON {"12.0": 1.5, ...}.
Each centred TEXT's box (its length along the rotation, its height across)
overlaps no other label's box, and no drawn polyline piece enters it.
"""
import json
import math
import sys

import ezdxf
from shapely.geometry import LineString, Polygon


def box(t, lengths, shrink=0.0):
    cx, cy = t.dxf.align_point[0], t.dxf.align_point[1]
    a = math.radians(t.dxf.rotation)
    hl, hh = lengths[t.dxf.text] / 2 - shrink, t.dxf.height / 2 - shrink
    c, s = math.cos(a), math.sin(a)
    return Polygon([(cx + u * c - v * s, cy + u * s + v * c) for u, v in ((-hl, -hh), (hl, -hh), (hl, hh), (-hl, hh))])


def main():
    doc = ezdxf.readfile(sys.argv[1])
    lengths = json.loads(sys.argv[2])
    ins = [e for e in doc.modelspace() if e.dxftype() == "INSERT"][0]
    block = doc.blocks.get(ins.dxf.name)
    texts = [e for e in block if e.dxftype() == "TEXT"]
    pieces = [LineString([(p[0], p[1]) for p in e.get_points("xy")]) for e in block if e.dxftype() == "LWPOLYLINE"]
    bad = []
    for i, t in enumerate(texts):
        b = box(t, lengths, 1e-6)
        for u in texts[i + 1:]:
            if b.intersects(box(u, lengths, 1e-6)):
                bad.append(f"labels {t.dxf.text} and {u.dxf.text} overlap")
        for p in pieces:
            if p.intersects(b):
                bad.append(f"a piece enters label {t.dxf.text} at {t.dxf.align_point}")
    print(f"{len(texts)} labels, {len(pieces)} pieces")
    for b in bad[:20]:
        print(b)
    return 1 if bad or not texts else 0


if __name__ == "__main__":
    sys.exit(main())
