"""The peer of bench_uatplan: the same plan layers written with osgeo.ogr.
As ours does, it reads the properties' outlines from the sector files
themselves inside its clock (xml.etree, the land parcel's points in each
property's description); the
sectors' outlines and the UAT limit, which ours is handed in memory, come
from the outlines file read before the clock. The whole plan is written
ROUNDS times (3 unless told). Prints the rounds' times, then its feature
counts and the counts of the layers the program wrote (both read back by
ogr)."""
import glob
import os
import sys
import time
import xml.etree.ElementTree as ET

from osgeo import ogr, osr

src, out, ours, sectors, sirsup = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]
rounds = int(sys.argv[6]) if len(sys.argv) > 6 else 3
LAYERS = {
    "SECTOARE": [("SIRSUP", ogr.OFTInteger), ("JUDET", ogr.OFTString), ("UAT", ogr.OFTString), ("SECTOR", ogr.OFTString)],
    "IMOBILE": [("ID", ogr.OFTInteger64), ("SIRSUP", ogr.OFTInteger), ("SECTOR", ogr.OFTString)],
    "LIMITA": [("SIRSUP", ogr.OFTInteger), ("JUDET", ogr.OFTString), ("UAT", ogr.OFTString)],
}
lines = [l for l in open(src, encoding="utf-8").read().splitlines() if not l.startswith("IMOBILE;")]
files = sorted(glob.glob(os.path.join(sectors, "s*.SCxml")), key=lambda f: int(os.path.basename(f)[1:-6]))
ds = {}


def add(name, attrs, pts):
    d, lay = ds[name]
    ring = ogr.Geometry(ogr.wkbLinearRing)
    for x, y in pts + [pts[0]]:
        ring.AddPoint_2D(x, y)
    poly = ogr.Geometry(ogr.wkbPolygon)
    poly.AddGeometry(ring)
    feat = ogr.Feature(lay.GetLayerDefn())
    for (f, _), v in zip(LAYERS[name], attrs):
        feat.SetField(f, v)
    feat.SetGeometry(poly)
    lay.CreateFeature(feat)


def write():
    """One whole plan: the layers made, the sectors' outlines and the limit
    added, every sector file read and its properties added."""
    os.makedirs(out, exist_ok=True)
    drv = ogr.GetDriverByName("ESRI Shapefile")
    srs = osr.SpatialReference()
    srs.ImportFromEPSG(3844)
    ds.clear()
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
        add(parts[0], parts[1:-1], [tuple(map(float, p.split())) for p in parts[-1].split(",")])
    for f in files:
        root = ET.parse(f).getroot()
        sector = root.find("InfoSector").findtext("Sector")
        for im in root.iter("Imobil"):
            # The land parcel in the description: the property's fields, the
            # parcel's, its subparcels (10 fields each), its building part (13),
            # then the count of its points and their name, x, y.
            d = (im.findtext("Col10") or "").split(",")
            m = int(d[24])
            q = 25 + 10 * m + 13
            n = int(d[q])
            pts = [(float(d[q + 2 + 3 * i]), float(d[q + 3 + 3 * i])) for i in range(n)]
            if len(pts) > 2:
                add("IMOBILE", [(im.findtext("Col2") or "").strip(), sirsup, sector], pts)
    for d, _ in ds.values():
        d.FlushCache()
    ds.clear()


times = []
for _ in range(rounds):
    t0 = time.perf_counter()
    write()
    times.append(time.perf_counter() - t0)


def counts(folder):
    got = []
    for name in LAYERS:
        d = ogr.Open(os.path.join(folder, "13347_BASCOV_" + name + ".shp"))
        got.append("%s=%d" % (name, d.GetLayer(0).GetFeatureCount() if d else -1))
    return ",".join(got)


print(" ".join("%.6f" % t for t in times))
print("%s %s" % (counts(out), counts(ours)))
