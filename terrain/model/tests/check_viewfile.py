#!/usr/bin/env python3
"""Reads a model view file ("VIEWFILE", UTF-16 with byte-order mark) on its
own: one polyface record, then breakline records, one value per line.

  check_viewfile.py FILE

Prints a JSON summary: the point count, the faces (four numbers and the
colour), the points, the breaklines, and every real's text that breaks the
number rule (trailing zeros, a bare point or "-0").
"""
import json
import re
import sys

REAL_OK = re.compile(r"^-?(0|[1-9][0-9]*)(\.[0-9]*[1-9])?$")


def main():
    raw = open(sys.argv[1], "rb").read()
    if not raw.startswith(b"\xff\xfe"):
        print(json.dumps({"error": "no UTF-16 LE byte-order mark"}))
        return 1
    lines = raw[2:].decode("utf-16-le").splitlines()
    it = iter(lines)
    bad = []

    def real():
        s = next(it)
        if not REAL_OK.match(s) or s in ("-0",):
            bad.append(s)
        return float(s)

    out = {"header": next(it)}
    rec = next(it)
    assert rec == "PFM", rec
    npts, nfaces = int(next(it)), int(next(it))
    flags = [next(it) for _ in range(4)]
    out["flags"] = flags
    pts = [[real(), real(), real()] for _ in range(npts)]
    assert next(it) == "END"
    faces = [[int(next(it)) for _ in range(5)] for _ in range(nfaces)]
    assert next(it) == "END"
    brk = []
    for rec in it:
        assert rec == "LIN", rec
        colour = int(next(it))
        head = [next(it) for _ in range(4)]
        coords = [real() for _ in range(6)]
        assert next(it) == "END"
        brk.append({"colour": colour, "head": head, "coords": coords})
    out.update(points=pts, faces=faces, breaklines=brk, bad_reals=bad)
    print(json.dumps(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
