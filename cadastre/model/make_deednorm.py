#!/usr/bin/env python3
"""Writes the built-in tables of the deed-number and deed-authority normalisers.

usage: make_deednorm.py DATA_DIR OUT_CPP

Reads deednrfilters.tsv (kind 1-8 and its values) and deedautfilters.tsv
(filter 1-7, key, replacement, origin "=" or "+") of DATA_DIR (tab-separated,
UTF-8, "#" starts a comment line) and writes one C++ source file. Refuses (exit
1, reason on stderr) a row with the wrong number of columns for its kind, an
unknown kind or filter, kinds or filters out of order and an unknown origin.
The rows are read and the literals written by the vocabulary's generator
(make_vocab.py).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "vocab"))
import make_vocab  # noqa: E402

NR_COLUMNS = {1: 2, 2: 2, 3: 2, 4: 2, 5: 3, 6: 3, 7: 2, 8: 1}


def fail(msg):
    sys.stderr.write("make_deednorm.py: " + msg + "\n")
    sys.exit(1)


def main():
    if len(sys.argv) != 3:
        fail("usage: make_deednorm.py DATA_DIR OUT_CPP")
    data, out_path = sys.argv[1], sys.argv[2]
    nr_path = os.path.join(data, "deednrfilters.tsv")
    aut_path = os.path.join(data, "deedautfilters.tsv")
    lines = ["// Written by make_deednorm.py from data/deednrfilters.tsv and",
             "// data/deedautfilters.tsv; do not edit.",
             '#include "DeedNormData.h"', "",
             "namespace plovit::cadastre::deednormdata {", "",
             "const TNrDefRow kNrDefRows[] = {"]
    last, count = 0, 0
    for lineno, cells in make_vocab.rows(nr_path, None):
        try:
            kind = int(cells[0])
        except ValueError:
            fail("%s:%d: kind %r is not a number" % (nr_path, lineno, cells[0]))
        if kind not in NR_COLUMNS:
            fail("%s:%d: unknown kind %d" % (nr_path, lineno, kind))
        if kind < last:
            fail("%s:%d: kind %d after kind %d" % (nr_path, lineno, kind, last))
        if len(cells) != NR_COLUMNS[kind] + 1:
            fail("%s:%d: %d columns, %d expected" % (nr_path, lineno, len(cells), NR_COLUMNS[kind] + 1))
        vals = cells[1:] + [""] * (3 - NR_COLUMNS[kind])
        lines.append("    {%d, %s, %s, %s}," % (kind, make_vocab.cpp(vals[0]), make_vocab.cpp(vals[1]),
                                               make_vocab.cpp(vals[2])))
        last, count = kind, count + 1
    lines += ["};", "const int kNrDefRowCount = %d;" % count, "", "const TAutDefRow kAutDefRows[] = {"]
    last, count = 0, 0
    for lineno, cells in make_vocab.rows(aut_path, None):
        if len(cells) != 4:
            fail("%s:%d: %d columns, 4 expected" % (aut_path, lineno, len(cells)))
        try:
            flt = int(cells[0])
        except ValueError:
            fail("%s:%d: filter %r is not a number" % (aut_path, lineno, cells[0]))
        if not 1 <= flt <= 7:
            fail("%s:%d: unknown filter %d" % (aut_path, lineno, flt))
        if flt < last:
            fail("%s:%d: filter %d after filter %d" % (aut_path, lineno, flt, last))
        if cells[3] not in ("=", "+"):
            fail("%s:%d: origin %r is neither = nor +" % (aut_path, lineno, cells[3]))
        lines.append("    {%d, %s, %s, %s}," % (flt, make_vocab.cpp(cells[1]), make_vocab.cpp(cells[2]),
                                               "true" if cells[3] == "+" else "false"))
        last, count = flt, count + 1
    lines += ["};", "const int kAutDefRowCount = %d;" % count, "", "}  // namespace plovit::cadastre::deednormdata", ""]
    tmp = out_path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    os.replace(tmp, out_path)


if __name__ == "__main__":
    main()
