#!/usr/bin/env python3
"""Independent forms of land-book registrations for the record tests.

usage:
  regs_oracle.py stream    JSON records on stdin -> hex of their binary form, one a line
                           (registrations; {"kind": "contested", ...} for a contestation,
                           whose contestant comes as the hex of its own stream form)
  regs_oracle.py quota     "text<TAB>kind<TAB>num<TAB>den" lines -> "value<TAB>scaled<TAB>fraction"

stream: little-endian, no header; codes one byte, integers four bytes signed,
reals IEEE doubles, texts a signed 32-bit byte count and UTF-16LE bytes; the
parcel names and the (index, checksum) pairs each behind their count.

quota: the share of the text in its notation (0 fraction a/b, 1 per cent,
2 "a din b") as an exact fraction printed with 12 decimals, and the text
scaled by num/den in its own notation (fractions not reduced, per cent with
the text's decimals, areas with the larger count of decimals or none when
both products are whole), and the share of the exchange file as a reduced
fraction "n/d" (a per cent there keeps at most four decimals unless it is
one over a whole number).
"""
import json
import struct
import sys
from decimal import Decimal, ROUND_HALF_UP
from fractions import Fraction


def text(s):
    b = s.encode("utf-16-le")
    return struct.pack("<i", len(b)) + b


def stream(r):
    out = struct.pack("<BBi", r["LBPartType"], r["RegType"], r["RightIndex"])
    out += text(r["RightComment"]) + text(r["Notes"])
    out += struct.pack("<BB", r["TitleType"], r["QuotaType"]) + text(r["Quota"])
    out += struct.pack("<BBd", r["QuotaPartsType"], r["CurrencyType"], r["CurrencyAmount"])
    out += text(r["Comments"])
    out += struct.pack("<iidii", r["Position"], r["AppNo"], r["AppDate"], r["RefDeedIndex"], r["RefDeedChkSum"])
    out += struct.pack("<i", len(r["Parc"])) + b"".join(text(p) for p in r["Parc"])
    out += struct.pack("<i", len(r["Pers"])) + b"".join(struct.pack("<ii", i, c) for i, c in r["Pers"])
    return out


def oper(o):
    return (text(o["StrTipOper"]) + struct.pack("<bb", o["TipObiectOper"], o["UseObiectOper"]) +
            b"".join(text(o[k]) for k in ("StrVal", "StrVal1", "StrVal2", "StrConform")))


def contested(c):
    out = struct.pack("<idid", c["ContestNr"], c["ContestDate"], c["SolutionNr"], c["SolutionDate"])
    out += text(c["Notes"]) + struct.pack("<ii", c["RefPersIndex"], c["RefPersChkSum"])
    out += bytes.fromhex(c["AltaPers"])
    out += b"".join(text(c[k]) for k in ("ActeDepuse", "Stare", "ScanFileContest", "ScanFileSolution"))
    out += struct.pack("<i", len(c["Oper"])) + b"".join(oper(o) for o in c["Oper"])
    out += struct.pack("<i", len(c["Parc"])) + b"".join(text(p) for p in c["Parc"])
    return out


def decimals(s):
    return len(s.split(".", 1)[1]) if "." in s else 0


def fixed(x, d):
    q = Decimal(1).scaleb(-d)
    return str((Decimal(x.numerator) / Decimal(x.denominator)).quantize(q, rounding=ROUND_HALF_UP))


def quota(t, kind, num, den):
    t = t.strip()
    if kind == 0:
        a, b = (int(v) for v in t.split("/"))
        value = Fraction(a, b) if a >= 0 and b > 0 else Fraction(0)
        scaled = f"{num * a}/{den * b}" if num * a > 0 and den * b > 0 else t
    elif kind == 1:
        p = Fraction(Decimal(t))
        value = p / 100 if 0 <= p <= 100 else Fraction(0)
        scaled = fixed(p * num / den, decimals(t))
    else:
        a, b = (s.strip() for s in t.split("din"))
        fa, fb = Fraction(Decimal(a)), Fraction(Decimal(b))
        value = fa / fb if fa >= 0 and fb >= Fraction(1, 100) else Fraction(0)
        pa, pb = fa * num, fb * den
        d = max(decimals(a), decimals(b))
        if pa.denominator == 1 and pb.denominator == 1:
            d = 0
        scaled = fixed(pa, d) + " din " + fixed(pb, d)
    exchange = value
    if kind == 1 and value and (1 / value).denominator != 1:
        exchange = Fraction(Decimal(t).quantize(Decimal("0.0001"), rounding=ROUND_HALF_UP)) / 100
    return f"{float(value):.12f}\t{scaled}\t{exchange.numerator}/{exchange.denominator}"


def main():
    cmd = sys.argv[1]
    if cmd == "stream":
        for r in json.load(sys.stdin):
            print((contested(r) if r.get("kind") == "contested" else stream(r)).hex())
    elif cmd == "quota":
        for line in sys.stdin.read().splitlines():
            t, kind, num, den = line.split("\t")
            print(quota(t, int(kind), int(num), int(den)))
    else:
        sys.exit(f"unknown command {cmd}")


if __name__ == "__main__":
    main()
