#!/usr/bin/env python3
"""Independent model of the program's number format, checked against the
lines that the C++ test writes on standard input.

Each input line: <64-bit pattern in hex> <decimals> TAB <general> TAB <fixed>.
The rule: the value is first rounded to 16 significant decimal digits (round
half to even on the exact binary value, as a correctly rounded conversion
does); the general form writes that digit string plainly from 1e-4 up to below
1e16 and in scientific form ("1E16", "-1.5E-20") outside; the fixed form rounds
the 16-digit decimal to the requested decimals with halves away from zero; a
result of zero carries no minus sign; an integer part beyond 16 digits falls
back to the general form. Prints "N passed, M failed" and exits 1 on a mismatch.
"""
import struct
import sys
from decimal import Decimal, Context, ROUND_HALF_EVEN, ROUND_HALF_UP

CTX16 = Context(prec=16, rounding=ROUND_HALF_EVEN)
WIDE = Context(prec=4000, rounding=ROUND_HALF_UP)


def round16(x):
    """(negative, digits without trailing zeros, E) with value = 0.digits * 10**E."""
    d = CTX16.plus(Decimal(x))
    sign, digits, exp = d.as_tuple()
    s = "".join(map(str, digits)).rstrip("0")
    e = len(digits) + exp
    return sign == 1, s, e, d


def general(x):
    if x != x:
        return "NAN"
    if x in (float("inf"), float("-inf")):
        return "INF" if x > 0 else "-INF"
    if x == 0:
        return "0"
    neg, s, e, _ = round16(x)
    sign = "-" if neg else ""
    if e > 16 or e < -3:
        mant = s[0] + ("." + s[1:] if len(s) > 1 else "")
        return f"{sign}{mant}E{e - 1}"
    if e <= 0:
        return f"{sign}0.{'0' * -e}{s}"
    if len(s) <= e:
        return sign + s + "0" * (e - len(s))
    return f"{sign}{s[:e]}.{s[e:]}"


def fixed(x, dec):
    if x != x or x in (float("inf"), float("-inf")):
        return general(x)
    dec = max(dec, 0)
    if x == 0:
        return "0" + ("." + "0" * dec if dec else "")
    neg, s, e, d16 = round16(x)
    if e > 16:
        return general(x)
    q = d16.quantize(Decimal(1).scaleb(-dec), context=WIDE)
    if q.is_zero():
        q = abs(q)
    return format(q, "f")


def main():
    passed = failed = 0
    shown = 0
    for line in sys.stdin:
        line = line.rstrip("\n")
        if not line:
            continue
        head, got_gen, got_fix = line.split("\t")
        bits, dec = head.split(" ")
        x = struct.unpack("<d", struct.pack("<Q", int(bits, 16)))[0]
        want_gen, want_fix = general(x), fixed(x, int(dec))
        if want_gen == got_gen and want_fix == got_fix:
            passed += 1
        else:
            failed += 1
            if shown < 20:
                shown += 1
                print(f"mismatch {bits} ({x!r}) dec={dec}: general {got_gen!r} want {want_gen!r}; "
                      f"fixed {got_fix!r} want {want_fix!r}")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed or passed == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
