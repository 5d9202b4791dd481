#!/usr/bin/env python3
"""An independent reader and writer of the binary CP documentation file,
written from the format's description with python's struct module alone.

  cp_struct.py read FILE         prints the file as JSON (texts decoded from
                                 cp1250), exits 1 on a file it cannot parse
  cp_struct.py write JSON FILE   writes the JSON object (same shape) as a file

Layout: the mark b"CP" (2 raw bytes); strings are a little-endian uint16 byte
count and the bytes; then Version, CadastralNo, CadastralOpType, int32
SIRUTA, uint8 IE, 12 address strings, uint16 IsAp, four uint16 counts, nine
strings, the owners, parcels (uint16 No + 6 strings), buildings (5 strings)
and points (2 strings + two little-endian doubles).
"""
import json
import struct
import sys

ADDRESS = ["StreetType", "StreetName", "StreetNo", "BuildNo", "EntranceNo", "TarlaNo",
           "ParcelNo", "FloorNo", "ApartmentNo", "DistrictType", "DistrictName",
           "AddressDescription"]
TOTALS = ["TotalParcelsLarea", "TotalParcelsMarea", "TotalBuildingsLarea",
          "TotalBuildingsMarea", "SurveyorName", "SurveyorLicense", "Status",
          "Comment1", "Comment2"]
PARCEL = ["LandUse", "LandDestination", "MeasuredArea", "QualityClass", "LocalityZone",
          "Comments"]
BUILDING = ["No", "Description", "MeasuredArea", "BuildDestination", "Comments"]


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, fmt):
        size = struct.calcsize(fmt)
        if self.pos + size > len(self.data):
            raise ValueError("truncated at %d" % self.pos)
        value = struct.unpack_from(fmt, self.data, self.pos)[0]
        self.pos += size
        return value

    def string(self):
        n = self.take("<H")
        if self.pos + n > len(self.data):
            raise ValueError("string of %d bytes truncated at %d" % (n, self.pos))
        s = self.data[self.pos:self.pos + n]
        self.pos += n
        return s.decode("cp1250")


def read(data):
    if data[:2] != b"CP":
        raise ValueError("no CP mark")
    r = Reader(data)
    r.pos = 2
    d = {"Version": r.string()}
    if d["Version"] != "1.0":
        raise ValueError("version " + d["Version"])
    d["CadastralNo"] = r.string()
    d["CadastralOpType"] = r.string()
    d["SIRUTA"] = r.take("<i")
    d["IE"] = r.take("<B")
    for k in ADDRESS:
        d[k] = r.string()
    d["IsAp"] = r.take("<H")
    counts = [r.take("<H") for _ in range(4)]
    d["Counts"] = counts
    for k in TOTALS:
        d[k] = r.string()
    d["Owners"] = [{"LastName": r.string(), "FirstName": r.string()} for _ in range(counts[0])]
    parcels = []
    for _ in range(counts[1]):
        p = {"No": r.take("<H")}
        for k in PARCEL:
            p[k] = r.string()
        parcels.append(p)
    d["Parcels"] = parcels
    d["Buildings"] = [{k: r.string() for k in BUILDING} for _ in range(counts[2])]
    points = []
    for _ in range(counts[3]):
        no, name = r.string(), r.string()
        x, y = r.take("<d"), r.take("<d")
        points.append({"NoPt": no, "Name": name, "X": x, "Y": y})
    d["Points"] = points
    d["Trailing"] = len(data) - r.pos
    return d


def string(s):
    b = s.encode("cp1250")
    return struct.pack("<H", len(b)) + b


def write(d):
    out = [b"CP", string(d.get("Version", "1.0")), string(d.get("CadastralNo", "")),
           string(d.get("CadastralOpType", "")), struct.pack("<iB", d.get("SIRUTA", 0), d.get("IE", 0))]
    out += [string(d.get(k, "")) for k in ADDRESS]
    owners, parcels = d.get("Owners", []), d.get("Parcels", [])
    buildings, points = d.get("Buildings", []), d.get("Points", [])
    out.append(struct.pack("<5H", d.get("IsAp", 0), len(owners), len(parcels), len(buildings), len(points)))
    out += [string(d.get(k, "")) for k in TOTALS]
    for o in owners:
        out += [string(o["LastName"]), string(o["FirstName"])]
    for p in parcels:
        out.append(struct.pack("<H", p["No"]))
        out += [string(p.get(k, "")) for k in PARCEL]
    for b in buildings:
        out += [string(b.get(k, "")) for k in BUILDING]
    for p in points:
        out += [string(p["NoPt"]), string(p["Name"]), struct.pack("<dd", p["X"], p["Y"])]
    return b"".join(out)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "read":
        with open(sys.argv[2], "rb") as f:
            data = f.read()
        try:
            print(json.dumps(read(data), ensure_ascii=False))
        except ValueError as e:
            print(e, file=sys.stderr)
            return 1
        return 0
    if len(sys.argv) == 4 and sys.argv[1] == "write":
        with open(sys.argv[2], encoding="utf-8") as f:
            d = json.load(f)
        with open(sys.argv[3], "wb") as f:
            f.write(write(d))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
