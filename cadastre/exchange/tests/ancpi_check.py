#!/usr/bin/env python3
"""Checks an exchange file (CPXML or CGXML) for what its schema cannot say:
python3 ancpi_check.py FILE. Prints each fault and exits 1 when there is one.

- the declaration: version "1.0", standalone "yes", no encoding, no
  byte-order mark; LF line ends; no document type declaration;
- the lands are numbered 1..n in order;
- every point belongs to a land, a building or the coordinate inventory (1000);
- every RegistrationXEntity and ContestedxEntity has exactly one target, and
  that target exists;
- a unit's IUID is its IDENTIFIER; in CGXML, where links name a unit by
  IUID alone, no two units share an IUID (a unit whose number an earlier
  unit holds gets one above every unit number of the file)."""
import sys
import xml.etree.ElementTree as ET

DECL = b'<?xml version="1.0" standalone="yes"?>\n'


def text(e, name):
    c = e.find(name)
    return "" if c is None or c.text is None else c.text


def check(path):
    faults = []
    raw = open(path, "rb").read()
    if raw.startswith(b"\xef\xbb\xbf"):
        faults.append("byte-order mark")
    if not raw.startswith(DECL):
        faults.append("declaration is not %r" % DECL)
    if b"\r" in raw:
        faults.append("a raw carriage return")
    if b"<!DOCTYPE" in raw:
        faults.append("a document type declaration")
    root = ET.fromstring(raw)
    if root.tag not in ("CPXML", "CGXML"):
        faults.append("root %s" % root.tag)
    lands = [text(e, "LANDID") for e in root.findall("Land")]
    if lands != [str(i + 1) for i in range(len(lands))]:
        faults.append("LANDID not 1..n: %s" % lands)
    buildings = {text(e, "BUILDINGID") for e in root.findall("Building")}
    units = {text(e, "IUID") for e in root.findall("IU")}
    seen = set()
    numbers = [int(text(e, "IDENTIFIER") or 0) for e in root.findall("IU")]
    for e in root.findall("IU"):
        iuid, number = text(e, "IUID"), text(e, "IDENTIFIER")
        if root.tag == "CGXML" and iuid in seen:
            faults.append("IUID %s given twice" % iuid)
        renumbered = root.tag == "CGXML" and (number in seen or int(number or 0) < 1) \
            and int(iuid or 0) > max(numbers)
        if iuid != number and not renumbered:
            faults.append("IU %s with IDENTIFIER %s" % (iuid, number))
        seen.add(iuid)
    for e in root.findall("Points"):
        land, building = text(e, "IMMOVABLEID"), text(e, "BUILDINGID")
        if not (building == "1000" or land in lands or building in buildings):
            faults.append("point %s belongs to nothing" % text(e, "POINTID"))
    for kind, idname in (("RegistrationXEntity", "REGISTRATIONXENTITYID"), ("ContestedxEntity", "CONTESTEDXENTITYID")):
        for e in root.findall(kind):
            targets = [(n, text(e, n)) for n in ("LANDID", "BUILDINGID", "IUID") if text(e, n)]
            if len(targets) != 1:
                faults.append("%s %s has %d targets" % (kind, text(e, idname), len(targets)))
                continue
            n, v = targets[0]
            known = {"LANDID": set(lands), "BUILDINGID": buildings, "IUID": units}[n]
            if v not in known:
                faults.append("%s %s: %s %s not found" % (kind, text(e, idname), n, v))
    return faults


if __name__ == "__main__":
    found = check(sys.argv[1])
    for f in found:
        print(f)
    sys.exit(1 if found else 0)
