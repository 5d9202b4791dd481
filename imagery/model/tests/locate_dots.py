#!/usr/bin/env python3
"""Finds coloured dots in an image as GDAL reads it. Arguments: the image,
then one "R,G,B" per dot. Prints "W H" and then, per dot, the mean column, the
mean row (pixel centres at whole numbers) and the number of its pixels."""
import sys

import numpy as np
from osgeo import gdal

gdal.UseExceptions()
ds = gdal.Open(sys.argv[1])
a = ds.ReadAsArray().astype(np.int32)  # bands, rows, columns
print(ds.RasterXSize, ds.RasterYSize)
for colour in sys.argv[2:]:
    r, g, b = (int(v) for v in colour.split(","))
    mask = (a[0] == r) & (a[1] == g) & (a[2] == b)
    rows, cols = np.nonzero(mask)
    if len(rows) == 0:
        print("nan nan 0")
    else:
        print(f"{cols.mean():.4f} {rows.mean():.4f} {len(rows)}")
