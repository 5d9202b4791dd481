#!/usr/bin/env python3
"""Checks the language table and the files the build wrote from it:
the table claims no line twice with different meanings, a table that does is
refused, the Romanian texts spell s and t with the cedilla, and both written files are UTF-16 LE with the same number of lines."""
import os, subprocess, sys, tempfile

gen, table, bindir = sys.argv[1:4]
failures = 0

def check(cond, what):
    global failures
    if not cond:
        failures += 1
        print("FAILED:", what)

r = subprocess.run([sys.executable, gen, "--check", table], capture_output=True, text=True)
check(r.returncode == 0, "table check: " + r.stderr)

with tempfile.TemporaryDirectory() as d:
    bad = os.path.join(d, "bad.tsv")
    with open(bad, "w", encoding="utf-8") as f:
        f.write("5\tbutton.a\tA;x\tA;x\n5\tdialog.b\tB;x\tB;x\n")
    r = subprocess.run([sys.executable, gen, "--check", bad], capture_output=True, text=True)
    check(r.returncode != 0 and "claimed twice" in r.stderr, "a line claimed twice is refused")
    same = os.path.join(d, "same.tsv")
    with open(same, "w", encoding="utf-8") as f:
        f.write("5\tbutton.a\tA;x\tA;x\n5\tbutton.a\tA;x\tA;x\n")
    r = subprocess.run([sys.executable, gen, "--check", same], capture_output=True, text=True)
    check(r.returncode == 0, "the same claim twice is accepted")

# One spelling of s and t with the mark below in the Romanian texts: the
# cedilla letters. Only a text the program quotes as its source writes it
# keeps a comma-below letter (line 1064).
QUOTED_AS_WRITTEN = {1064}
comma = [l for l in open(table, encoding="utf-8") if l[:1].isdigit()
         and int(l.split("\t")[0]) not in QUOTED_AS_WRITTEN
         and any(c in l.split("\t")[3] for c in "\u0219\u021b\u0218\u021a")]
check(not comma, "Romanian texts with comma-below letters: " + "".join(comma[:5]))

counts = []
for name in ("Plovit-english.lng", "Plovit-romana.lng"):
    data = open(os.path.join(bindir, name), "rb").read()
    check(data[:2] == b"\xff\xfe", name + " starts with the UTF-16 LE mark")
    text = data[2:].decode("utf-16-le")
    counts.append(text.count("\r\n"))
check(counts[0] == counts[1], "both files have the same lines")

print(f"{0 if failures else 1} passed, {failures} failed")
sys.exit(1 if failures else 0)
