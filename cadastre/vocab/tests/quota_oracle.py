#!/usr/bin/env python3
"""The quota conversions written with exact rational arithmetic (fractions).

usage: quota_oracle.py < cases > results
Each input line is "kind<TAB>text<TAB>toKind<TAB>total"; each output line the
converted text, or for a percentage "~" and its exact value. Percentages to fractions and area shares, area shares to
fractions and percentages, fractions to percentages and area shares, as the
conversion rules of the quota notations give them.
"""
import sys
from fractions import Fraction
from decimal import Decimal, getcontext

getcontext().prec = 50


def decimals(t):
    return len(t.split(".")[1]) if "." in t else 0


def near_int(x, tol):
    return abs(x - round(x)) < tol


def rnd(x):
    """Halves away from zero, as the program rounds."""
    import math
    x = Fraction(x)
    return math.floor(x + Fraction(1, 2)) if x >= 0 else -math.floor(-x + Fraction(1, 2))


def reduced(h, g):
    f = Fraction(h, g)
    return "%d/%d" % (f.numerator, f.denominator)


def pct_text(v):
    # the exact percentage, marked "~": compared as a number (the program
    # writes at most 15 decimals of its double result)
    return "~%.25f" % v


def convert(kind, text, to, total):
    t = text.strip()
    if kind == 1:
        e = float(t)
        if e == 0:
            return "0/100" if to == 0 else "0 din 100"
        is_int = near_int(e, 1e-10)
        d = 0 if is_int else decimals(t)
        if is_int:
            h, g = (rnd(e), 100) if total <= 0 else (rnd(e * total / 100), rnd(total))
        elif near_int(100 / e, 1e-10):
            h, g = (1, rnd(100 / e)) if total <= 0 else (rnd(total / (100 / e)), rnd(total))
        elif total > 0 and near_int(e * total / 100, 1e-4):
            h, g = rnd(e * total / 100), rnd(total)
        else:
            d = min(d, 4)
            h, g = rnd(Decimal(t) * 10 ** d), 100 * 10 ** d
        return reduced(h, g) if to == 0 else "%d din %d" % (h, g)
    if kind == 2:
        a, b = [x.strip() for x in t.split("din")]
        d = max(decimals(a), decimals(b))
        fa, fb = Fraction(Decimal(a)), Fraction(Decimal(b))
        if to == 0:
            if fa.denominator == 1 and fb.denominator == 1:
                d = 0
            return reduced(rnd(fa * 10 ** d), rnd(fb * 10 ** d))
        return pct_text(Decimal(fa.numerator * 100) / Decimal(fa.denominator) * Decimal(fb.denominator) / Decimal(fb.numerator))
    n, dd = [int(x) for x in t.split("/")]
    if to == 1:
        return pct_text(Decimal(n * 100) / Decimal(dd))
    return "%d din %d" % (n, dd)


for line in sys.stdin:
    kind, text, to, total = line.rstrip("\n").split("\t")
    print(convert(int(kind), text, int(to), float(total)))
