#!/usr/bin/env python3
"""The owners of every registration of CGxml files, read independently of the
program: for each file one line per registration, "part:position quota
[last first, ...] deed-number", sorted. Persons belong to a registration by
their REGISTRATIONID; the deed by the registration's DEEDID.
Usage: cgxml_owners.py FILE..."""
import sys
import xml.etree.ElementTree as ET


def text(el, tag):
    v = el.find(tag)
    return (v.text or "").strip() if v is not None else ""


for path in sys.argv[1:]:
    root = ET.parse(path).getroot()
    # Elements are matched by local name: the files may carry a namespace.
    def all_of(name):
        return [e for e in root.iter() if e.tag.split("}")[-1] == name]
    deeds = {text(d, "DEEDID"): text(d, "DEEDNUMBER") for d in all_of("Deed")}
    owners = {}
    for p in all_of("Person"):
        owners.setdefault(text(p, "REGISTRATIONID"), []).append(
            (text(p, "LASTNAME") + " " + text(p, "FIRSTNAME")).strip())
    lines = []
    for r in all_of("Registration"):
        rid = text(r, "REGISTRATIONID")
        lines.append("%s:%s %s [%s] %s" % (text(r, "LBPARTNO"), text(r, "POSITION"), text(r, "ACTUALQUOTA"),
                                           ", ".join(sorted(owners.get(rid, []))), deeds.get(text(r, "DEEDID"), "-")))
    print(path.rsplit("/", 1)[-1] + ": " + " | ".join(sorted(lines)))
