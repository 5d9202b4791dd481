#!/usr/bin/env python3
"""Checks the source table of the numbered messages on its own terms.

usage: check_tables.py DATA_DIR MAKE_VOCAB_PY

- the five families hold 555, 130, 93, 15 and 1 texts;
- no text holds a lone CR or LF: the only line break is the escape \\r\\n, and
  no raw control character stands in a text;
- placeholders are "..." only: every run of three or more full stops is three
  (a placeholder) or four (a placeholder and a full stop); the one-character
  ellipsis stands only after a blank (a button caption such as "Caută …");
- the generator refuses a number given twice in one family.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

data, make = sys.argv[1], sys.argv[2]
errors = []
counts = {}
with open(os.path.join(data, "messages.tsv"), encoding="utf-8") as f:
    for lineno, line in enumerate(f, 1):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        fam, num, text, flags = line.split("\t")
        where = "messages.tsv:%d (%s %s)" % (lineno, fam, num)
        counts[fam] = counts.get(fam, 0) + 1
        if any(ord(c) < 32 for c in text):
            errors.append(where + ": raw control character")
        rest = text.replace("\\r\\n", "")
        if "\\r" in rest or "\\n" in rest:
            errors.append(where + ": lone CR or LF")
        for m in re.finditer(r"\.{3,}", text):
            if len(m.group()) not in (3, 4):
                errors.append(where + ": run of %d full stops" % len(m.group()))
        for m in re.finditer("\u2026", text):
            if m.start() == 0 or text[m.start() - 1] != " ":
                errors.append(where + ": ellipsis character where a placeholder belongs")
want = {"E": 555, "Q": 130, "W": 93, "A": 15, "I": 1}
if counts != want:
    errors.append("family sizes %r, expected %r" % (counts, want))

# The generator refuses a duplicate number.
tmp = tempfile.mkdtemp()
try:
    for name in os.listdir(data):
        shutil.copy(os.path.join(data, name), tmp)
    with open(os.path.join(tmp, "messages.tsv"), "a", encoding="utf-8") as f:
        f.write("W\t506\tdouble\t\n")
    r = subprocess.run([sys.executable, make, tmp, os.path.join(tmp, "out.cpp")],
                       capture_output=True, text=True)
    if r.returncode == 0 or "twice" not in r.stderr:
        errors.append("the generator accepted a number given twice: %r" % r.stderr)
finally:
    shutil.rmtree(tmp)

for e in errors:
    print(e)
sys.exit(1 if errors else 0)
