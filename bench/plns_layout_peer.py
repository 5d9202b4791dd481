# The peer of bench_plns_layout: the grid layout of the same zone and cut
# zones with shapely (prepared zone, box tests). Reads the case file, prints
# the best time of the rounds and the kept frames' candidate indexes.
import json
import sys
import time

from shapely.geometry import Polygon, box
from shapely.prepared import prep

case = json.load(open(sys.argv[1]))
rounds = int(sys.argv[2])
best = 1e300
kept = []
for _ in range(rounds):
    t0 = time.perf_counter()
    zone = prep(Polygon(case["zone"]))
    cuts = [prep(Polygon(c)) for c in case["cuts"]]
    left, bottom, right, top = case["rtot"]
    w, h, nx, ny = case["w"], case["h"], case["nx"], case["ny"]
    kept = []
    i = 0
    for r in range(ny + 1):
        t = top - r * h
        for c in range(nx + 1):
            l = left + c * w
            b = box(l, t - h, l + w, t)
            if zone.intersects(b) and not any(q.intersects(b) for q in cuts):
                kept.append(i)
            i += 1
    best = min(best, time.perf_counter() - t0)
print(best)
print(" ".join(map(str, kept)))
