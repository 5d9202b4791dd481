# The oracle of the sheet layout: reads a JSON case (zone, cut zones, mode,
# covering rectangle, frame size and the frames the program kept) and checks
# with shapely that every kept frame meets the zone and no cut zone; for the
# grid and brick modes it also lays the candidates itself and requires the
# same kept set. Prints "ok" or the first disagreement and exits non-zero.
import json
import sys

from shapely.geometry import Polygon, box
from shapely.prepared import prep


def main():
    case = json.load(open(sys.argv[1]))
    zone = prep(Polygon(case["zone"]))
    cuts = [prep(Polygon(c)) for c in case["cuts"]]
    kept = [tuple(f) for f in case["kept"]]
    for f in kept:
        b = box(*f)
        if not zone.intersects(b):
            print("kept frame misses the zone:", f)
            return 1
        if any(c.intersects(b) for c in cuts):
            print("kept frame meets a cut zone:", f)
            return 1
    if case["mode"] in (0, 1):
        left, bottom, right, top = case["rtot"]
        w, h, nx, ny = case["w"], case["h"], case["nx"], case["ny"]
        expected = []
        for r in range(ny + 1):
            t = top - r * h
            shifted = case["mode"] == 1 and r % 2 == 0
            d = w / 2 if shifted else 0
            for c in range((nx + 1 if shifted else nx) + 1):
                l = left + c * w - d
                b = box(l, t - h, l + w, t)
                if zone.intersects(b) and not any(c_.intersects(b) for c_ in cuts):
                    expected.append((l, t - h, l + w, t))
        if len(expected) != len(kept):
            print("expected", len(expected), "frames, the program kept", len(kept))
            return 1
        for e, k in zip(expected, kept):
            if any(abs(a - b) > 1e-6 for a, b in zip(e, k)):
                print("frame differs:", e, k)
                return 1
    print("ok")
    return 0


sys.exit(main())
