#!/usr/bin/env python3
"""The reference of one drawing of TImgJoin, computed with numpy from the
images as GDAL reads them: join_reference.py SRC OUT KERNEL TLX TLY TRX TRY
BLX BLY BGR BGG BGB. Every destination pixel whose centre maps inside the
source takes the source sampled there (nearest, bilinear or cubic with
a = -0.5, the source mirrored at its edges); the others keep the background.
Prints "drawn N max M mean A" over the drawn pixels and "outside K" for the
pixels outside that differ from the background."""
import sys

import numpy as np
from osgeo import gdal

gdal.UseExceptions()


def read(path):
    ds = gdal.Open(path)
    return np.stack([ds.GetRasterBand(i + 1).ReadAsArray().astype(float) for i in range(3)], axis=-1)


src, out = read(sys.argv[1]), read(sys.argv[2])
kernel = sys.argv[3]
tlx, tly, trx, try_, blx, bly = map(float, sys.argv[4:10])
bg = np.array(list(map(float, sys.argv[10:13])))
h, w = src.shape[:2]
H, W = out.shape[:2]
ax, ay = (trx - tlx) / w, (try_ - tly) / w
bx, by = (blx - tlx) / h, (bly - tly) / h
det = ax * by - ay * bx
yy, xx = np.mgrid[0:H, 0:W]
dx, dy = xx + 0.5 - tlx, yy + 0.5 - tly
u = (dx * by - dy * bx) / det
v = (ax * dy - ay * dx) / det
inside = (u >= 0) & (u < w) & (v >= 0) & (v < h)


def mirror(i, n):
    p = 2 * n
    i = np.mod(i, p)
    return np.where(i < n, i, p - 1 - i)


def tap(ix, iy):
    return src[mirror(iy, h), mirror(ix, w)]


def cubic(t):
    a = -0.5
    t = np.abs(t)
    return np.where(t <= 1, ((a + 2) * t - (a + 3)) * t * t + 1,
                    np.where(t < 2, ((a * t - 5 * a) * t + 8 * a) * t - 4 * a, 0.0))


if kernel == "nearest":
    ref = tap(np.floor(u).astype(int), np.floor(v).astype(int))
else:
    x, y = u - 0.5, v - 0.5
    x0, y0 = np.floor(x).astype(int), np.floor(y).astype(int)
    fx, fy = (x - x0)[..., None], (y - y0)[..., None]
    if kernel == "bilinear":
        ref = (tap(x0, y0) * (1 - fx) * (1 - fy) + tap(x0 + 1, y0) * fx * (1 - fy)
               + tap(x0, y0 + 1) * (1 - fx) * fy + tap(x0 + 1, y0 + 1) * fx * fy)
    else:
        ref = np.zeros(out.shape)
        for j in range(-1, 3):
            for i in range(-1, 3):
                ref += tap(x0 + i, y0 + j) * cubic(i - fx) * cubic(j - fy)
    ref = np.clip(np.rint(ref), 0, 255)
d = np.abs(out - ref)[inside]
print("drawn", int(inside.sum()), "max", int(d.max()) if d.size else 0, "mean %.4f" % (d.mean() if d.size else 0))
print("outside", int(np.any(out[~inside] != bg, axis=-1).sum()))
