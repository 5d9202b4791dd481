#!/usr/bin/env python3
"""Prints an image as GDAL reads it: "W H BANDS" on the first line, then one
line per pixel row with the band values of each pixel joined by commas (the
colour-table entry for a paletted band, as r,g,b,a)."""
import sys

from osgeo import gdal

gdal.UseExceptions()
ds = gdal.Open(sys.argv[1])
bands = [ds.GetRasterBand(i + 1) for i in range(ds.RasterCount)]
arrays = [b.ReadAsArray() for b in bands]
ct = bands[0].GetColorTable() if len(bands) == 1 else None
print(ds.RasterXSize, ds.RasterYSize, ds.RasterCount)
for y in range(ds.RasterYSize):
    px = []
    for x in range(ds.RasterXSize):
        if ct is not None:
            px.append(",".join(str(v) for v in ct.GetColorEntry(int(arrays[0][y][x]))))
        else:
            px.append(",".join(str(int(a[y][x])) for a in arrays))
    print(" ".join(px))
