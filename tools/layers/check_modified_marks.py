#!/usr/bin/env python3
"""The modified state of a work is the document's: this check of the tree
fails on

  - a modified mark made while an undo step is open: a call of MarkModified,
    or of a function that marks (one whose body calls MarkModified, found
    over the whole tree and followed through its callers), between a
    BeginUndoStep / BeginMacro and its end, or in the scope of a step guard
    (a class whose constructor begins a step, as TCMUndoStep). The step is
    the mark of the edits it records; a change that truly has no step says
    so through MarkChangedWithoutStep, which is not looked at;
  - a history cleared, or its clean index moved, outside the document: a
    Clear, SetClean or ResetClean called on a work's undo stack (a receiver
    reached through UndoStack() or a variable declared a TWorkUndoStack)
    anywhere but in the work-file layer that owns the history, its tests
    included. The other tests are read for this too: a fixture starts its
    history through the document (StartHistory), as the program does.

The sources are read (the marks inside a step in the product's alone):
comments and string literals are blanked first, then each function body is
walked.

A shrinking allow-list names the faults not yet taken out: lines "file
function callee" (a history cleared: the callee Clear, SetClean or
ResetClean; in a test case, the function is the case's name), a reason
after "#"; an entry that matches nothing any more is a fault too, so that
the list only shrinks.

  check_modified_marks.py --sources DIR [--allow FILE] [--root SUBDIR ...]
"""
import argparse
import os
import re
import sys

# The work-file layer owns the history: the document, its rows (a table
# replaced whole starts its own history) and the stack itself.
OWNERS = {
    "cadastre/workfiles/WorkDocument.cpp",
    "cadastre/workfiles/WorkRowStore.cpp",
    "cadastre/workfiles/WorkUndo.cpp",
}
# The tests of that layer try the history itself.
OWNER_TESTS = "cadastre/workfiles/tests/"
TEST_MACROS = {"TEST", "TEST_F", "TEST_P"}
DEFAULT_ROOTS = ["cadastre", "app", "survey"]
BASE_MARK = "MarkModified"
BEGIN = re.compile(r"\b(BeginUndoStep|BeginMacro)\s*\(\s*\)")
END = re.compile(r"\b(EndUndoStep|EndMacro)\s*\(\s*\)")
CALL = re.compile(r"\b([A-Za-z_]\w*)\s*\(")
KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "catch", "decltype", "static_cast",
            "dynamic_cast", "reinterpret_cast", "const_cast", "alignof", "noexcept", "defined"}


def blank(text):
    """Comments and string and character literals become spaces; the lines stay."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            close = ")" + m.group(1) + '"'
            j = text.find(close, i + m.end())
            j = n if j < 0 else j + len(close)
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # a digit separator
                out.append(c)
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * (j - i - 2) + (c if j - i >= 2 else ""))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def match_brace(text, i):
    """The index just after the brace that closes the one at i."""
    depth = 0
    for j in range(i, len(text)):
        if text[j] == "{":
            depth += 1
        elif text[j] == "}":
            depth -= 1
            if depth == 0:
                return j + 1
    return len(text)


FUNC_HEAD = re.compile(r"([A-Za-z_]\w*)\s*\(([^;{}()]|\([^;{}()]*\))*\)\s*"
                       r"(const\s*)?(noexcept\s*)?(override\s*)?(final\s*)?(->\s*[\w:<>&*\s]+)?"
                       r"(:\s*[^;{}]*?)?\{")


def functions(text):
    """(name, body start, body end) of every function body outside another one."""
    out = []
    pos = 0
    while True:
        m = FUNC_HEAD.search(text, pos)
        if not m:
            return out
        name = m.group(1)
        start = m.end() - 1
        end = match_brace(text, start)
        if name in KEYWORDS:
            pos = m.end()
            continue
        # A constructor's initialiser list names its members: the function
        # is the one before the colon.
        init = m.group(8)
        if init:
            head = text[m.start():m.start() + (m.end() - m.start()) - len(init) - 1]
            hm = re.match(r"([A-Za-z_]\w*)", head)
            name = hm.group(1) if hm else name
        out.append((name, start, end))
        pos = end


def guard_classes(texts):
    """The classes whose constructor begins a step (their scope is a step)."""
    guards = set()
    pat = re.compile(r"\b([A-Za-z_]\w*)\s*\(([^;{}()]|\([^;{}()]*\))*\)\s*(:\s*[^;{}]*)?\{[^{}]*\b(BeginUndoStep|BeginMacro)\s*\(\s*\)")
    for text in texts.values():
        for m in pat.finditer(text):
            guards.add(m.group(1))
    guards.discard("BeginUndoStep")
    guards.discard("BeginMacro")
    return guards


def step_regions(body, offset, guards):
    """The spans of a body (absolute offsets) in which a step is open."""
    regions = []
    # Explicit begin and end, counted in the order they stand.
    depth, start = 0, None
    for m in sorted(list(BEGIN.finditer(body)) + list(END.finditer(body)), key=lambda x: x.start()):
        if m.group(1) in ("BeginUndoStep", "BeginMacro"):
            if depth == 0:
                start = m.end()
            depth += 1
        elif depth > 0:
            depth -= 1
            if depth == 0:
                regions.append((offset + start, offset + m.start()))
    if depth > 0:
        regions.append((offset + start, offset + len(body)))
    # A guard's scope: from its declaration to the end of its block.
    if guards:
        gpat = re.compile(r"\b(" + "|".join(sorted(guards)) + r")\s+[A-Za-z_]\w*\s*[({]")
        for m in gpat.finditer(body):
            depth = 0
            end = len(body)
            for j in range(m.end(), len(body)):
                if body[j] == "{":
                    depth += 1
                elif body[j] == "}":
                    if depth == 0:
                        end = j
                        break
                    depth -= 1
            regions.append((offset + m.end(), offset + end))
    return regions


def line_of(text, pos):
    return text.count("\n", 0, pos) + 1


def is_test(rel):
    return "/tests/" in "/" + rel


def read_sources(root, roots, tests=False):
    texts = {}
    for r in roots:
        base = os.path.join(root, r)
        for d, dirs, files in os.walk(base):
            dirs[:] = [x for x in dirs if (tests or x != "tests") and x != "build" and not x.startswith(".")]
            for f in files:
                if f.endswith((".cpp", ".h")):
                    p = os.path.join(d, f)
                    rel = os.path.relpath(p, root).replace(os.sep, "/")
                    with open(p, encoding="utf-8", errors="replace") as fh:
                        texts[rel] = blank(fh.read())
    return texts


def marking_functions(texts):
    """The names of the functions that mark, followed through their callers:
    a name marks when every body of that name in the tree calls one that
    marks (a name that some body defines without marking, as Cell or Count,
    is not followed)."""
    bodies = {}
    for rel, text in texts.items():
        for name, s, e in functions(text):
            bodies.setdefault(name, []).append(set(CALL.findall(text[s:e])) - {name})
    marks = {BASE_MARK}
    changed = True
    while changed:
        changed = False
        for name, calls in bodies.items():
            if name not in marks and all(c & marks for c in calls):
                marks.add(name)
                changed = True
    return marks


def product_roots(root):
    """Every folder of the product's sources (the names of functions are
    looked up over all of them: a name some other layer defines is no
    mark)."""
    skip = {"build", "tools", "fuzz", "bench", "scripts", "docs", "data", "lang", "cmake"}
    return sorted(d for d in os.listdir(root)
                  if os.path.isdir(os.path.join(root, d)) and not d.startswith(".") and not d.startswith("build")
                  and d not in skip)


def read_allow(path):
    allowed = set()
    if not path:
        return allowed
    with open(path, encoding="utf-8") as fh:
        for line in fh:
            line = line.split("#", 1)[0].strip()
            if line:
                parts = line.split()
                if len(parts) != 3:
                    raise SystemExit(f"check_modified_marks: \"{line}\" is not \"file function callee\"")
                allowed.add(tuple(parts))
    return allowed


def enclosing(text, pos):
    """The name of the function whose body holds pos (a test case: its
    name), or "-"."""
    for name, s, e in functions(text):
        if s <= pos < e:
            if name in TEST_MACROS:
                m = re.match(r"[A-Za-z_]\w*\s*\(\s*[A-Za-z_]\w*\s*,\s*([A-Za-z_]\w*)", text[text.rfind(name, 0, s):s])
                return m.group(1) if m else name
            return name
    return "-"


def check(root, roots, allowed=frozenset()):
    everything = read_sources(root, product_roots(root))
    texts = {rel: t for rel, t in read_sources(root, roots, tests=True).items()
             if any(rel.startswith(r.rstrip("/") + "/") for r in roots)}
    guards = guard_classes(everything)
    marks = marking_functions(everything)
    faults = []
    used = set()
    clear_pat = re.compile(r"(UndoStack\s*\(\s*\)|\b[A-Za-z_]\w*)\s*(->|\.)\s*(Clear|SetClean|ResetClean)\s*\(\s*\)")
    for rel in sorted(texts):
        text = texts[rel]
        stacks = set(re.findall(r"\bTWorkUndoStack\s*[&*]\s*(?:const\s+)?([A-Za-z_]\w*)", text))
        stacks |= set(re.findall(r"\bTWorkUndoStack\s+([A-Za-z_]\w*)\s*[;{(]", text))
        if rel not in OWNERS and not rel.startswith(OWNER_TESTS):
            for m in clear_pat.finditer(text):
                recv = m.group(1)
                if recv.startswith("UndoStack") or recv in stacks:
                    entry = (rel, enclosing(text, m.start()), m.group(3))
                    if entry in allowed:
                        used.add(entry)
                        continue
                    faults.append(f"{rel}:{line_of(text, m.start())}: the history cleared outside the document "
                                  f"({recv.strip()}{m.group(2)}{m.group(3)}()); use TWorkDocument::StartHistory")
        if is_test(rel):
            continue
        for name, s, e in functions(text):
            body = text[s:e]
            for a, b in step_regions(body, s, guards):
                for m in CALL.finditer(text, a, b):
                    callee = m.group(1)
                    if callee not in marks:
                        continue
                    if (rel, name, callee) in allowed:
                        used.add((rel, name, callee))
                        continue
                    faults.append(f"{rel}:{line_of(text, m.start())}: a modified mark inside an open undo step "
                                  f"({callee} in {name}); the step is the mark")
    for entry in sorted(allowed - used):
        faults.append(f"{entry[0]}: the allowed mark \"{entry[2]} in {entry[1]}\" is made no more; take it off the list")
    return sorted(set(faults))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--sources", required=True)
    ap.add_argument("--allow", help="the allow-list of marks inside a step not yet taken out")
    ap.add_argument("--root", action="append", help="a folder of the tree read (default: cadastre, app, survey)")
    a = ap.parse_args()
    roots = a.root or DEFAULT_ROOTS
    if not all(os.path.isdir(os.path.join(a.sources, r)) for r in roots):
        print("check_modified_marks: a folder to read is missing under " + a.sources, file=sys.stderr)
        return 2
    faults = check(a.sources, roots, read_allow(a.allow))
    for f in faults:
        print(f, file=sys.stderr)
    if faults:
        print(f"check_modified_marks: {len(faults)} fault(s)", file=sys.stderr)
        return 1
    print("check_modified_marks: no mark inside an open step, no history cleared outside the document")
    return 0


if __name__ == "__main__":
    sys.exit(main())
