#!/usr/bin/env python3
"""Line-pair check of a text DXF file, for the tests of every DXF writer.

usage: dxf_check.py FILE...

Each file must be made of code/value line pairs: every code line an integer,
the values of integer codes integers and of real codes reals (by the DXF
group-code ranges); SECTION/ENDSEC, TABLE/ENDTAB and BLOCK/ENDBLK balanced
and not nested where they cannot be; 0/EOF the last pair. Prints one line per
fault and exits 1 when there is any, else prints "ok FILE" and exits 0.
"""
import sys

INT_RANGES = [(60, 79), (90, 99), (170, 179), (270, 289), (370, 389), (400, 409),
              (1060, 1071), (280, 289), (290, 299)]
REAL_RANGES = [(10, 59), (110, 149), (210, 239), (460, 469), (1010, 1059)]


def kind(code):
    for lo, hi in INT_RANGES:
        if lo <= code <= hi:
            return "int"
    for lo, hi in REAL_RANGES:
        if lo <= code <= hi:
            return "real"
    return "text"


def check(path):
    faults = []
    with open(path, "rb") as f:
        data = f.read()
    lines = data.split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    lines = [l[:-1] if l.endswith(b"\r") else l for l in lines]
    if len(lines) % 2:
        faults.append("odd number of lines: the last code has no value")
    pairs = []
    for i in range(0, len(lines) - 1, 2):
        code_line, value = lines[i], lines[i + 1]
        try:
            code = int(code_line.strip())
        except ValueError:
            faults.append("line %d: code %r is not an integer" % (i + 1, code_line[:40]))
            continue
        k = kind(code)
        text = value.strip()
        try:
            if k == "int":
                int(text)
            elif k == "real":
                float(text)
        except ValueError:
            faults.append("line %d: group %d wants a%s value, not %r" % (i + 2, code, "n integer" if k == "int" else " real", text[:40]))
        pairs.append((i + 1, code, value))
    stack = []
    opens = {b"SECTION": b"ENDSEC", b"TABLE": b"ENDTAB", b"BLOCK": b"ENDBLK"}
    closes = {v: k for k, v in opens.items()}
    for line, code, value in pairs:
        if code != 0:
            continue
        v = value.strip()
        if v in opens:
            if v == b"SECTION" and stack:
                faults.append("line %d: SECTION inside %s" % (line, stack[-1][0].decode()))
            if v == b"TABLE" and (not stack or stack[-1][0] != b"SECTION"):
                faults.append("line %d: TABLE outside a section" % line)
            if v == b"BLOCK" and stack and stack[-1][0] == b"BLOCK":
                faults.append("line %d: BLOCK inside a BLOCK" % line)
            stack.append((v, line))
        elif v in closes:
            if not stack or stack[-1][0] != closes[v]:
                faults.append("line %d: %s without its %s" % (line, v.decode(), closes[v].decode()))
            else:
                stack.pop()
    for v, line in stack:
        faults.append("line %d: %s is not closed" % (line, v.decode()))
    if not pairs or pairs[-1][1] != 0 or pairs[-1][2].strip() != b"EOF":
        faults.append("the last pair is not 0/EOF")
    elif any(code == 0 and value.strip() == b"EOF" for _, code, value in pairs[:-1]):
        faults.append("0/EOF before the end")
    return faults


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    bad = False
    for path in argv[1:]:
        faults = check(path)
        for f in faults:
            print("%s: %s" % (path, f))
        if faults:
            bad = True
        else:
            print("ok %s" % path)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
