#!/usr/bin/env python3
"""Control digits of Romanian personal (CNP) and company (CUI) codes.

usage: persid_oracle.py < codes > verdicts
Each input line is "CNP<TAB>code" or "CUI<TAB>digits"; each output line "1"
when the control digit (the last digit) is right, "0" otherwise. CNP: the
first twelve digits times 2 7 9 1 4 6 3 5 8 2 7 9, the sum modulo 11, 10 read
as 1. CUI: the digits before the last, right-aligned under 7 5 3 2 1 7 5 3 2,
the sum times 10 modulo 11, 10 read as 0.
"""
import sys

CNP_W = [2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9]
CUI_K = [7, 5, 3, 2, 1, 7, 5, 3, 2]

for line in sys.stdin:
    kind, code = line.rstrip("\n").split("\t")
    digits = [int(c) for c in code]
    if kind == "CNP":
        c = sum(d * w for d, w in zip(digits[:12], CNP_W)) % 11
        c = 1 if c == 10 else c
    else:
        body = digits[:-1]
        key = CUI_K[len(CUI_K) - len(body):]
        c = sum(d * k for d, k in zip(body, key)) * 10 % 11
        c = 0 if c == 10 else c
    print(1 if c == digits[-1] else 0)
