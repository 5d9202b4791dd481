"""The peer of bench_uatplan: the same plan layers written with osgeo.ogr
from the outlines file; prints its time, its feature counts and the counts
of the layers the program wrote (both read back by ogr)."""
import os
import sys
import time

from osgeo import ogr, osr

src, out, ours = sys.argv[1], sys.argv[2], sys.argv[3]
LAYERS = {
    "SECTOARE": [("SIRSUP", ogr.OFTInteger), ("JUDET", ogr.OFTString), ("UAT", ogr.OFTString), ("SECTOR", ogr.OFTString)],
    "IMOBILE": [("ID", ogr.OFTInteger64), ("SIRSUP", ogr.OFTInteger), ("SECTOR", ogr.OFTString)],
    "LIMITA": [("SIRSUP", ogr.OFTInteger), ("JUDET", ogr.OFTString), ("UAT", ogr.OFTString)],
}
lines = open(src, encoding="utf-8").read().splitlines()
t0 = time.perf_counter()
os.makedirs(out, exist_ok=True)
drv = ogr.GetDriverByName("ESRI Shapefile")
srs = osr.SpatialReference()
srs.ImportFromEPSG(3844)
ds = {}
for name, fields in LAYERS.items():
    path = os.path.join(out, "13347_BASCOV_" + name + ".shp")
    if os.path.exists(path):
        drv.DeleteDataSource(path)
    d = drv.CreateDataSource(path)
    lay = d.CreateLayer(name, srs, ogr.wkbPolygon, options=["ENCODING=UTF-8"])
    for f, t in fields:
        lay.CreateField(ogr.FieldDefn(f, t))
    ds[name] = (d, lay)
for line in lines:
    parts = line.split(";")
    name, attrs, coords = parts[0], parts[1:-1], parts[-1]
    d, lay = ds[name]
    ring = ogr.Geometry(ogr.wkbLinearRing)
    pts = [tuple(map(float, p.split())) for p in coords.split(",")]
    for x, y in pts + [pts[0]]:
        ring.AddPoint_2D(x, y)
    poly = ogr.Geometry(ogr.wkbPolygon)
    poly.AddGeometry(ring)
    feat = ogr.Feature(lay.GetLayerDefn())
    for (f, _), v in zip(LAYERS[name], attrs):
        feat.SetField(f, v)
    feat.SetGeometry(poly)
    lay.CreateFeature(feat)
for d, _ in ds.values():
    d.FlushCache()
ds.clear()
elapsed = time.perf_counter() - t0


def counts(folder):
    got = []
    for name in LAYERS:
        d = ogr.Open(os.path.join(folder, "13347_BASCOV_" + name + ".shp"))
        got.append("%s=%d" % (name, d.GetLayer(0).GetFeatureCount() if d else -1))
    return ",".join(got)


print("%.4f %s %s" % (elapsed, counts(out), counts(ours)))
