#!/usr/bin/env python3
"""Checks the program's code-page tables against python's codecs.

Input lines from the C++ test:
  D <cp> <byte> <code unit>      the byte decoded by the program
  E <cp> <code unit> <byte>      the code unit encoded by the program
  F <code unit> <byte>           the 7-bit folding (code page 20127)
all numbers in hex. For every byte that the code page defines, the decoded code
unit must be python's, and encoding python's character must give the byte back.
The folding of U+0080..U+024F must be the canonical decomposition's base letter
when that is 7-bit (Romanian comma-below letters S s T t), "?" for non-letters,
and for letters without a decomposition either "?" or an ASCII letter.
Prints "N passed, M failed".
"""
import sys
import unicodedata

passed = failed = 0


def check(ok, msg):
    global passed, failed
    if ok:
        passed += 1
    else:
        failed += 1
        if failed <= 20:
            print("mismatch:", msg)


def base(ch):
    while True:
        d = unicodedata.decomposition(ch)
        if not d or d.startswith("<"):
            return ch
        ch = chr(int(d.split()[0], 16))


seen_d = {}
seen_e = {}
for line in sys.stdin:
    parts = line.split()
    if not parts:
        continue
    if parts[0] == "D":
        cp, b, u = parts[1], int(parts[2], 16), int(parts[3], 16)
        seen_d[(cp, b)] = u
    elif parts[0] == "E":
        cp, u, b = parts[1], int(parts[2], 16), int(parts[3], 16)
        seen_e[(cp, u)] = b
    elif parts[0] == "F":
        u, b = int(parts[1], 16), int(parts[2], 16)
        ch = chr(u)
        want = base(ch)
        if u in (0x218, 0x219, 0x21A, 0x21B):
            check(b == ord("SsTt"[u - 0x218]), f"fold U+{u:04X} -> {b:02X}")
        elif not unicodedata.category(ch).startswith("L"):
            check(b == ord("?"), f"fold non-letter U+{u:04X} -> {b:02X}")
        elif want != ch and ord(want) < 128:
            check(b == ord(want), f"fold U+{u:04X} -> {b:02X}, want {want!r}")
        else:
            check(b == ord("?") or chr(b).isalpha(), f"fold U+{u:04X} -> {b:02X}")

for cp in ("1250", "1252"):
    codec = "cp" + cp
    for b in range(0x80, 0x100):
        try:
            ch = bytes([b]).decode(codec)
        except UnicodeDecodeError:
            continue  # undefined in the code page
        check(seen_d.get((cp, b)) == ord(ch), f"{codec} byte {b:02X}: {seen_d.get((cp, b))} want U+{ord(ch):04X}")
        check(seen_e.get((cp, ord(ch))) == b, f"{codec} encode U+{ord(ch):04X}: {seen_e.get((cp, ord(ch)))} want {b:02X}")
    for b in range(0x00, 0x80):
        check(seen_d.get((cp, b)) == b, f"{codec} ASCII byte {b:02X}")

print(f"{passed} passed, {failed} failed")
sys.exit(1 if failed or passed == 0 else 0)
