#!/usr/bin/env python3
"""Checks that a work row's CSV cells are parsed only in the layers that own them.

A row of a work is read as one typed record (Record(row), SetRecordRecorded);
reading a part of it from the CSV text of its cell stays inside the work-file
layer (cadastre/workfiles/) and the model (cadastre/model/). Anywhere else a
call `LoadFromCsvString(...)` whose statement reads a cell (`Cell(`,
`Cells(` or a work file's `GetCell(`) is a fault, unless the file stands in the allow-list with at least
as many of them.

The allow-list (--allow) has one "count path" line per file still to move
(# starts a comment); it only shrinks: a file with fewer calls than its count
fails too, so that the count is lowered when a call is moved. Tests (files
under a tests/ folder) are left out.

Exit code 0 when the sources keep to the rule, 1 when they do not, 2 on a
usage error.
"""
import argparse
import os
import re
import sys

ALLOWED_FOLDERS = ("cadastre/workfiles/", "cadastre/model/")
SKIPPED_DIRS = {".git", "build", "tests"}
CALL = re.compile(r"\bLoadFromCsvString\s*\(")
CELL = re.compile(r"\b(?:Get)?Cells?\s*\(")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)


def count_calls(text):
    """The calls whose statement (up to the next ';' or '{') reads a cell."""
    text = COMMENT.sub("", text)
    n = 0
    for m in CALL.finditer(text):
        ends = [i for i in (text.find(";", m.end()), text.find("{", m.end())) if i >= 0]
        end = min(ends) if ends else len(text)
        if CELL.search(text, m.end(), end):
            n += 1
    return n


def scan(root):
    found = {}
    for d, dirs, files in os.walk(root):
        dirs[:] = sorted(x for x in dirs if x not in SKIPPED_DIRS and not x.startswith("build"))
        for f in sorted(files):
            if not f.endswith((".cpp", ".h")):
                continue
            path = os.path.relpath(os.path.join(d, f), root).replace(os.sep, "/")
            if path.startswith(ALLOWED_FOLDERS):
                continue
            with open(os.path.join(d, f), encoding="utf-8", errors="replace") as fh:
                n = count_calls(fh.read())
            if n:
                found[path] = n
    return found


def read_allow(path):
    allow = {}
    with open(path, encoding="utf-8") as fh:
        for no, line in enumerate(fh, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split(None, 1)
            if len(parts) != 2 or not parts[0].isdigit():
                raise ValueError(f"{path}:{no}: not a \"count path\" line")
            allow[parts[1].strip()] = int(parts[0])
    return allow


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--sources", required=True)
    ap.add_argument("--allow", required=True)
    a = ap.parse_args(argv)
    try:
        allow = read_allow(a.allow)
    except (OSError, ValueError) as e:
        print(e, file=sys.stderr)
        return 2
    found = scan(a.sources)
    faults = []
    for path, n in sorted(found.items()):
        if path not in allow:
            faults.append(f"{path}: {n} cell text(s) parsed as CSV outside the work-file and model layers "
                          f"(read the row's record instead)")
        elif n > allow[path]:
            faults.append(f"{path}: {n} cell text(s) parsed as CSV, {allow[path]} allowed")
    for path, n in sorted(allow.items()):
        have = found.get(path, 0)
        if have < n:
            faults.append(f"{path}: {have} cell text(s) parsed as CSV, the allow-list says {n}: lower it")
    for f in faults:
        print(f, file=sys.stderr)
    total = sum(found.values())
    print(f"{total} call(s) left in {len(found)} file(s) outside the work-file and model layers; "
          f"{len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
