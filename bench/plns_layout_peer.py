# The peer of bench_plns_layout: the grid layout of the same zone and cut
# zones with shapely (1.8, as the distribution ships it) at its fastest: the
# zone prepared, the cut zones in an STR tree so that a frame is tested only
# against the cut zones whose boxes meet it, each of those prepared. Reads
# the case file, prints the times of the rounds and the kept frames'
# candidate indexes.
import json
import sys
import time

from shapely.geometry import Polygon, box
from shapely.prepared import prep
from shapely.strtree import STRtree

case = json.load(open(sys.argv[1]))
rounds = int(sys.argv[2])
times = []
kept = []
for _ in range(rounds):
    t0 = time.perf_counter()
    zone = prep(Polygon(case["zone"]))
    cuts = [Polygon(c) for c in case["cuts"]]
    prepared = {id(c): prep(c) for c in cuts}
    tree = STRtree(cuts)
    left, bottom, right, top = case["rtot"]
    w, h, nx, ny = case["w"], case["h"], case["nx"], case["ny"]
    kept = []
    i = 0
    for r in range(ny + 1):
        t = top - r * h
        for c in range(nx + 1):
            l = left + c * w
            b = box(l, t - h, l + w, t)
            if zone.intersects(b) and not any(prepared[id(q)].intersects(b) for q in tree.query(b)):
                kept.append(i)
            i += 1
    times.append(time.perf_counter() - t0)
print(" ".join(map(str, times)))
print(" ".join(map(str, kept)))
