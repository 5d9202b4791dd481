#!/usr/bin/env python3
"""Checks that a work row's CSV cells are parsed only in the layers that own them.

A row of a work is read as one typed record (Record(row), SetRecordRecorded);
reading a part of it from the CSV text of its cell stays inside the work-file
layer (cadastre/workfiles/) and the model (cadastre/model/). Anywhere else a
call `LoadFromCsvString(...)` whose first argument reads a cell (`Cell(`,
`Cells(` or a work file's `GetCell(`), or names a variable of the same
function that holds a cell's text (given it by a cell or by another such
variable, before the call), is a fault, unless the file stands in the
allow-list with at least as many of them.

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
STRING = re.compile(r'"(?:[^"\\\n]|\\.)*"')
IDENT = re.compile(r"[A-Za-z_]\w*")
# The variable a statement gives a value to: "x = ...", "x += ...", or a
# declaration "QString x(...)" / "auto x{...}".
ASSIGN = re.compile(r"([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)?\+?=(?!=)")
DECLARE = re.compile(r"\b(?:QString|QStringView|auto)\s*&{0,2}\s*([A-Za-z_]\w*)\s*[({]")
# What stands before a block that holds no statements of its own.
NOT_CODE = re.compile(r"(?:\b(?:namespace(?:\s+[\w:]+)?|class\s+[^;{}()]*|struct\s+[^;{}()]*|union\s+[^;{}()]*|"
                      r"enum\s+[^;{}()]*|extern\s*\"C\"[^;{}]*)|=)\s*$")
KEYWORDS = {"return", "if", "else", "for", "while", "switch", "case", "const", "auto", "QString", "bool", "int",
            "new", "delete", "this", "true", "false", "nullptr", "static", "continue", "break"}


def functions(text):
    """The bodies of the functions (the outermost blocks that are not a
    namespace, a class or an initializer) as (start, end) offsets."""
    out = []
    stack = []  # for each open block: whether it holds no code of its own
    start = None
    for i, ch in enumerate(text):
        if ch == "{":
            if start is None:
                before = text[max(0, i - 300):i]
                before = before[max(before.rfind(";"), before.rfind("}"), before.rfind("{")) + 1:]
                if NOT_CODE.search(before):
                    stack.append(True)
                    continue
                start = len(stack)
                out.append([i, len(text)])
            stack.append(False)
        elif ch == "}" and stack:
            stack.pop()
            if start is not None and len(stack) == start:
                out[-1][1] = i
                start = None
    return [tuple(x) for x in out]


def first_argument(text, pos):
    """The first argument of the call whose '(' ends just before pos."""
    depth = 0
    for i in range(pos, len(text)):
        ch = text[i]
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            if depth == 0:
                return text[pos:i]
            depth -= 1
        elif ch == "," and depth == 0:
            return text[pos:i]
        elif ch == ";" and depth == 0:
            break
    return text[pos:]


def statements(body, base):
    """The statements of a body as (start offset, text), split at ';', '{' and '}'."""
    start = 0
    for m in re.finditer(r"[;{}]", body):
        yield base + start, body[start:m.start()]
        start = m.end()
    yield base + start, body[start:]


def cell_texts(body, base):
    """The variables of a function that hold a cell's text, each with the
    offset from which it does: given a cell (Cell(, Cells(, GetCell() or the
    value of another such variable."""
    held = {}
    changed = True
    stmts = list(statements(body, base))
    while changed:
        changed = False
        for at, st in stmts:
            for m in list(ASSIGN.finditer(st)) + list(DECLARE.finditer(st)):
                name = m.group(1)
                if name in KEYWORDS:
                    continue
                rhs = st[m.end():]
                if not rhs.strip():
                    continue
                if CELL.search(rhs) or any(n in held and held[n] <= at and n != name for n in IDENT.findall(rhs)):
                    if name not in held or held[name] > at:
                        held[name] = at
                        changed = True
    return held


def count_calls(text):
    """The calls that parse a cell's text: given the cell itself or a
    variable of the same function that holds it."""
    text = STRING.sub('""', COMMENT.sub("", text))
    bodies = [(a, b, cell_texts(text[a:b], a)) for a, b in functions(text)]
    n = 0
    for m in CALL.finditer(text):
        arg = first_argument(text, m.end())
        if CELL.search(arg):
            n += 1
            continue
        held = next((h for a, b, h in bodies if a <= m.start() < b), {})
        if any(held.get(name, len(text)) <= m.start() for name in IDENT.findall(arg)):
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
