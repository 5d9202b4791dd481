#!/usr/bin/env python3
"""Reads a drawing saved after a level-line run with ezdxf and checks it.

Arguments: the DXF, then the JSON expectations {"index": [levels], "intermediate":
[levels], "index_colour", "intermediate_colour", "index_width", "intermediate_width",
"labels": bool, "end_labels": bool}. Model space holds one INSERT of one anonymous block; the block's
polylines carry the colour, width and elevation of their level kind, its texts
are index levels in the index colour and read from left to right.
"""
import json
import math
import sys

import ezdxf


def main():
    doc = ezdxf.readfile(sys.argv[1])
    want = json.loads(open(sys.argv[2]).read())
    bad = []
    inserts = [e for e in doc.modelspace() if e.dxftype() == "INSERT"]
    if len(inserts) != 1:
        bad.append(f"{len(inserts)} INSERTs in model space")
    else:
        block = doc.blocks.get(inserts[0].dxf.name)
        if not block.name.startswith("*U"):
            bad.append(f"block {block.name} is not anonymous")
        seen = {"index": set(), "intermediate": set()}
        texts = 0
        ends = [p for e in block if e.dxftype() == "LWPOLYLINE"
                for p in (e.get_points("xy")[0], e.get_points("xy")[-1])]
        for e in block:
            if e.dxftype() == "LWPOLYLINE":
                z = round(e.dxf.elevation, 9)
                kind = "index" if z in want["index"] else "intermediate" if z in want["intermediate"] else None
                if kind is None:
                    bad.append(f"polyline at elevation {z}")
                    continue
                seen[kind].add(z)
                if e.dxf.color != want[kind + "_colour"]:
                    bad.append(f"{kind} polyline at {z}: colour {e.dxf.color}")
                if abs(e.dxf.const_width - want[kind + "_width"]) > 1e-12:
                    bad.append(f"{kind} polyline at {z}: width {e.dxf.const_width}")
            elif e.dxftype() == "TEXT":
                texts += 1
                v = float(e.dxf.text)
                if v not in want["index"]:
                    bad.append(f"label {e.dxf.text} is not an index level")
                if e.dxf.color != want["index_colour"]:
                    bad.append(f"label {e.dxf.text}: colour {e.dxf.color}")
                if abs(e.dxf.align_point[2] - v) > 1e-9:
                    bad.append(f"label {e.dxf.text} at elevation {e.dxf.align_point[2]}")
                if want.get("end_labels"):
                    # beyond a line's end, a third of the text height from it
                    ax, ay = e.dxf.align_point[0], e.dxf.align_point[1]
                    d = min(math.hypot(ax - p[0], ay - p[1]) for p in ends)
                    if abs(d - e.dxf.height / 3) > 1e-9:
                        bad.append(f"end label {e.dxf.text} {d} from the nearest line end")
                a = math.radians(e.dxf.rotation) % (2 * math.pi)
                if math.pi / 2 + 1e-6 < a < 3 * math.pi / 2 - 1e-6:
                    bad.append(f"label {e.dxf.text} reads upside down ({e.dxf.rotation})")
            else:
                bad.append(f"{e.dxftype()} in the block")
        for kind in ("index", "intermediate"):
            if seen[kind] != set(want[kind]):
                bad.append(f"{kind} levels drawn {sorted(seen[kind])}, wanted {want[kind]}")
        if want["labels"] and texts == 0:
            bad.append("no labels")
        if not want["labels"] and texts:
            bad.append(f"{texts} labels")
    for b in bad[:30]:
        print(b)
    print(f"{len(bad)} problems")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
