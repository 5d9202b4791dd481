#!/usr/bin/env python3
"""Compares two sector work files (plain XML, or zipped with one "doc.xml").

usage: sector_xml_diff.py BEFORE AFTER OLD NEW

Exit 0 when the documents are equal element for element (tags, attributes,
order and texts) except that in the street fields -- the property's street
"Col5", the property record "Col10" and the persons record "Col11" -- the
after text may hold NEW where the before text holds OLD. Anything else that
differs is printed and the exit code is 1.
"""
import sys
import zipfile
import xml.etree.ElementTree as ET

STREET_FIELDS = {"Col5", "Col10", "Col11"}
# The file's list of its localities and streets, written in sorted order.
STREET_LISTS = {"Străzi"}


def load(path):
    if zipfile.is_zipfile(path):
        with zipfile.ZipFile(path) as z:
            return ET.fromstring(z.read("doc.xml"))
    return ET.parse(path).getroot()


def compare(a, b, old, new, where, faults):
    if a.tag != b.tag or a.attrib != b.attrib:
        faults.append(f"{where}: {a.tag}{a.attrib} != {b.tag}{b.attrib}")
        return
    ta, tb = (a.text or "").strip(), (b.text or "").strip()
    if ta != tb:
        if not (a.tag in STREET_FIELDS and tb.replace(new, old) == ta):
            faults.append(f"{where}/{a.tag}: {ta[:80]!r} != {tb[:80]!r}")
    ca, cb = list(a), list(b)
    if a.tag in STREET_LISTS:
        ta = sorted((x.text or "").strip() for x in ca)
        tb = sorted(set((x.text or "").strip().replace(new, old) for x in cb))
        if sorted(set(ta)) != tb:
            faults.append(f"{where}/{a.tag}: {ta} != {tb}")
        return
    if len(ca) != len(cb):
        faults.append(f"{where}/{a.tag}: {len(ca)} children != {len(cb)}")
        return
    for i, (x, y) in enumerate(zip(ca, cb)):
        compare(x, y, old, new, f"{where}/{a.tag}[{i}]", faults)


def main():
    before, after, old, new = sys.argv[1:5]
    faults = []
    compare(load(before), load(after), old, new, "", faults)
    for f in faults[:20]:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
