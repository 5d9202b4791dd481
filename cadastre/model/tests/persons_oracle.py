#!/usr/bin/env python3
"""Independent forms of persons and deeds for the record tests.

usage:
  persons_oracle.py codes          valid personal (CNP) and company (CUI) codes
  persons_oracle.py stream         JSON records on stdin -> hex of their binary form
  persons_oracle.py csv            CSV lines on stdin -> JSON list of their fields

codes: the control digit from the published weights: CNP, the first twelve
digits times 2 7 9 1 4 6 3 5 8 2 7 9, the sum modulo 11, 10 read as 1; CUI, the
digits right-aligned under 7 5 3 2 1 7 5 3 2, the sum times 10 modulo 11, 10
read as 0. One "CNP<TAB>code" or "CUI<TAB>code" a line.

stream: a JSON list of records, each {"kind": "person"|"deed", ...}; texts are
a signed 32-bit little-endian byte count and UTF-16LE bytes, dates IEEE
doubles, codes one byte (the deed type two bytes, signed). A person's address
comes as the hex of its own stream form ("address") and is put in place.
"""
import csv
import io
import json
import struct
import sys

CNP_W = [2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9]
CUI_K = [7, 5, 3, 2, 1, 7, 5, 3, 2]


def cnp(body):
    c = sum(int(d) * w for d, w in zip(body, CNP_W)) % 11
    return body + str(1 if c == 10 else c)


def cui(body):
    key = CUI_K[len(CUI_K) - len(body):]
    c = sum(int(d) * k for d, k in zip(body, key)) * 10 % 11
    return body + str(0 if c == 10 else c)


def text(s):
    b = s.encode("utf-16-le")
    return struct.pack("<i", len(b)) + b


def person(p):
    lp = p.get("legal", {})
    out = struct.pack("<BB", p.get("type", 255), 1 if p.get("defunct") else 0)
    for k in ("last", "first", "father", "prev", "code", "country"):
        out += text(p.get(k, ""))
    out += struct.pack("<B", p.get("doc", 255))
    for k in ("series", "number", "issued"):
        out += text(p.get(k, ""))
    out += struct.pack("<d", p.get("date", 0.0))
    for k in ("phone", "email", "obs", "scan"):
        out += text(p.get(k, ""))
    out += bytes.fromhex(p["address"])
    out += text(lp.get("last", "")) + text(lp.get("first", ""))
    out += struct.pack("<B", lp.get("doc", 255))
    for k in ("series", "number", "issued"):
        out += text(lp.get(k, ""))
    out += struct.pack("<d", lp.get("date", 0.0))
    out += text(lp.get("cnp", "")) + text(lp.get("quality", ""))
    return out


def deed(d):
    out = text(d.get("authority", "")) + text(d.get("number", ""))
    out += struct.pack("<dh", d.get("date", 0.0), d.get("type", -1))
    out += text(d.get("notes", ""))
    out += struct.pack("<Bd", d.get("currency", 255), d.get("amount", 0.0))
    out += text(d.get("scan", ""))
    return out


def main():
    cmd = sys.argv[1]
    if cmd == "codes":
        for b in ("180010122114", "295031540012", "503122704561", "612063112345"):
            print("CNP\t" + cnp(b))
        for b in ("1837845", "1590082", "14186770", "360597"):
            print("CUI\t" + cui(b))
    elif cmd == "stream":
        recs = json.load(sys.stdin)
        out = b"".join(person(r) if r["kind"] == "person" else deed(r) for r in recs)
        print(out.hex())
    elif cmd == "csv":
        rows = [row for row in csv.reader(io.StringIO(sys.stdin.read()), delimiter=",", quotechar='"')]
        print(json.dumps(rows))


main()
