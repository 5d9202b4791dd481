#!/usr/bin/env python3
"""Checks the include graph of the product sources for circles and for
includes from a headless folder into a widget folder.

The sources are the .h/.cpp files of the tree outside tests/, fuzz/, bench/
and the build folders. Each `#include "name"` is resolved the way the
compiler does: the including file's own folder first, then the include
directories of its target in their order (read from the build's
compile_commands.json; a header takes those of a source of its folder). A
name the build does not resolve that way is looked for by file name in the
tree (the nearest folder wins); names found nowhere (Qt, the system,
generated files) are left out.

Two graphs are drawn from the includes:
- folders: an arrow from the folder of the including file to the folder of
  the included one; a circle is a set of two or more folders that reach each
  other;
- units: a unit is a folder's Name.h with its Name.cpp; a circle is a set of
  two or more units that reach each other.
A folder is a widget folder when a target that compiles one of its sources
links Qt6::Widgets itself (the link lines of `cmake --graphviz`), and headless
when its sources are compiled into libraries only and none of them links
Qt6::Widgets itself. An include from a headless folder into a widget folder is
an arrow back up.

The allow-list (--allow) names what stands today, one line each with its
reason after " : ":
    folders A B ... : reason      (a circle of folders, any order)
    units A B ... : reason        (a circle of units, folder/Name)
    arrow FROM -> TO : reason     (a headless folder including a widget one)
Lines starting with # are comments. The check fails on a circle or arrow the
list does not hold and on a line of the list that no longer occurs (so that
the list shrinks as the circles are cut).

Exit code 0 when the graph keeps to the list, 1 when it does not, 2 on a
usage error (an unreadable build or allow-list).
"""
import argparse
import json
import os
import re
import shlex
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402  (the graph reader of the layer check)

SOURCE_EXT = (".h", ".hpp", ".cpp", ".cc", ".c")
SKIPPED_DIRS = {".git", "tests", "fuzz", "bench"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
UNITY_LINE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TARGET_DIR = re.compile(r"CMakeFiles/([^/]+)\.dir/")


def product_files(root):
    """Relative paths of the product sources of the tree."""
    out = []
    for d, dirs, files in os.walk(root):
        dirs[:] = sorted(x for x in dirs if x not in SKIPPED_DIRS and not x.startswith("build"))
        for f in sorted(files):
            if f.endswith(SOURCE_EXT):
                out.append(os.path.relpath(os.path.join(d, f), root).replace(os.sep, "/"))
    return out


def folder_of(path):
    return os.path.dirname(path)


def unit_of(path):
    return os.path.splitext(path)[0]


class Build:
    """What the build says of each compiled source: its target, its include
    directories and whether the target links Qt Widgets."""

    def __init__(self):
        self.includes_of = {}   # rel path -> [rel include dir]
        self.targets_of = {}    # rel path -> {target}
        self.widgets = set()    # targets that link Qt6::Widgets themselves
        self.libraries = set()  # library targets


def read_links(build, dot):
    targets, links = check_layers.read_graph(dot)
    build.libraries = {t for t, shape in targets.items() if shape in check_layers.LIBRARY_SHAPES}
    build.widgets = {src for src, dst in links if dst == "Qt6::Widgets"}


def read_build(build_dir, root):
    path = os.path.join(build_dir, "compile_commands.json")
    with open(path, encoding="utf-8") as f:
        entries = json.load(f)
    root = os.path.realpath(root)
    build = Build()

    def rel(p):
        p = os.path.realpath(p)
        return os.path.relpath(p, root).replace(os.sep, "/") if p.startswith(root + os.sep) else None

    for e in entries:
        args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
        dirs, target = [], None
        for i, a in enumerate(args):
            if a == "-I" and i + 1 < len(args):
                dirs.append(args[i + 1])
            elif a.startswith("-I"):
                dirs.append(a[2:])
            elif a == "-o" and i + 1 < len(args):
                m = TARGET_DIR.search(args[i + 1])
                target = m.group(1) if m else None
        if target is None:
            m = TARGET_DIR.search(e.get("output", "") or "")
            target = m.group(1) if m else None
        if target is None:
            continue
        work_dir = e.get("directory", build_dir)
        rel_dirs = [r for r in (rel(os.path.join(work_dir, d)) for d in dirs) if r is not None]
        file = os.path.join(work_dir, e["file"])
        sources = [file]
        if "/Unity/" in file.replace(os.sep, "/"):
            # A unity batch names the sources it compiles, one include each.
            sources = []
            with open(file, encoding="utf-8", errors="replace") as u:
                for line in u:
                    m = UNITY_LINE.match(line)
                    if m:
                        sources.append(os.path.join(os.path.dirname(file), m.group(1)))
        for s in sources:
            r = rel(s)
            if r is None:
                continue
            build.includes_of.setdefault(r, rel_dirs)
            build.targets_of.setdefault(r, set()).add(target)
    return build


class Graph:
    def __init__(self):
        self.edges = {}      # rel path -> {(rel path, line number, include text)}
        self.unresolved = 0


def nearest(candidates, folder):
    """The candidate whose folder shares the longest path with `folder`."""
    def shared(c):
        a, b = folder_of(c).split("/"), folder.split("/")
        n = 0
        while n < min(len(a), len(b)) and a[n] == b[n]:
            n += 1
        return (n, -len(a), c)
    return max(candidates, key=shared)


def read_graph(root, files, build):
    present = set(files)
    by_name = {}
    for p in files:
        by_name.setdefault(os.path.basename(p), []).append(p)
    # A header takes the include directories of a compiled source of its folder.
    folder_dirs = {}
    for p in files:
        if p in build.includes_of:
            folder_dirs.setdefault(folder_of(p), build.includes_of[p])
    graph = Graph()
    for p in files:
        dirs = build.includes_of.get(p) or folder_dirs.get(folder_of(p), [])
        with open(os.path.join(root, p), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                name = m.group(1)
                hit = None
                for d in [folder_of(p)] + dirs:
                    c = os.path.normpath(os.path.join(d, name)).replace(os.sep, "/")
                    if c in present:
                        hit = c
                        break
                if hit is None:
                    cands = by_name.get(os.path.basename(name), [])
                    cands = [c for c in cands if c.endswith("/" + name) or c == name]
                    hit = nearest(cands, folder_of(p)) if cands else None
                if hit is None:
                    graph.unresolved += 1
                    continue
                if hit != p:
                    graph.edges.setdefault(p, set()).add((hit, number, name))
    return graph


def circles(nodes, succ):
    """The strongly connected sets of two or more nodes (Tarjan, iterative)."""
    index, low, on, stack, out = {}, {}, set(), [], []
    counter = [0]
    for start in sorted(nodes):
        if start in index:
            continue
        work = [(start, iter(sorted(succ.get(start, ()))))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on.add(start)
        while work:
            v, it = work[-1]
            w = next(it, None)
            if w is not None:
                if w not in index:
                    index[w] = low[w] = counter[0]
                    counter[0] += 1
                    stack.append(w)
                    on.add(w)
                    work.append((w, iter(sorted(succ.get(w, ())))))
                elif w in on:
                    low[v] = min(low[v], index[w])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[v])
            if low[v] == index[v]:
                comp = []
                while True:
                    w = stack.pop()
                    on.discard(w)
                    comp.append(w)
                    if w == v:
                        break
                if len(comp) > 1:
                    out.append(tuple(sorted(comp)))
    return sorted(out)


def classify(files, build):
    """folder -> "widget" / "headless" for the folders with compiled sources."""
    kinds = {}
    for p in files:
        targets = build.targets_of.get(p)
        if not targets:
            continue
        f = folder_of(p)
        if any(t in build.widgets for t in targets):
            kinds[f] = "widget"
        elif not all(t in build.libraries for t in targets):
            if kinds.get(f) != "widget":
                kinds[f] = "program"
        else:
            kinds.setdefault(f, "headless")
    return kinds


def findings(root, build):
    """The circles and arrows of the tree: {key: example text}."""
    files = product_files(root)
    graph = read_graph(root, files, build)
    found = {}
    folder_succ, unit_succ = {}, {}
    for src, hits in graph.edges.items():
        for dst, _, _ in hits:
            if folder_of(src) != folder_of(dst):
                folder_succ.setdefault(folder_of(src), set()).add(folder_of(dst))
            if unit_of(src) != unit_of(dst):
                unit_succ.setdefault(unit_of(src), set()).add(unit_of(dst))
    folders = {folder_of(p) for p in files}
    units = {unit_of(p) for p in files}

    def example(members, key):
        inside = set(members)
        for src in sorted(graph.edges):
            for dst, number, name in sorted(graph.edges[src]):
                a, b = key(src), key(dst)
                if a != b and a in inside and b in inside:
                    return f"{src}:{number} includes {name}"
        return ""

    for c in circles(folders, folder_succ):
        found[("folders",) + c] = example(c, folder_of)
    for c in circles(units, unit_succ):
        found[("units",) + c] = example(c, unit_of)
    kinds = classify(files, build)
    for src in sorted(graph.edges):
        for dst, number, name in sorted(graph.edges[src]):
            a, b = folder_of(src), folder_of(dst)
            if kinds.get(a) == "headless" and kinds.get(b) == "widget":
                found.setdefault(("arrow", a, b), f"{src}:{number} includes {name}")
    return found, graph, kinds


def read_allow(path):
    allow = {}
    with open(path, encoding="utf-8") as f:
        for no, line in enumerate(f, 1):
            text = line.strip()
            if not text or text.startswith("#"):
                continue
            body, sep, reason = text.partition(" : ")
            words = body.split()
            if not sep or not reason.strip() or not words:
                raise ValueError(f"{path}:{no}: not a \"kind names : reason\" line")
            kind = words[0]
            if kind in ("folders", "units") and len(words) >= 3:
                key = (kind,) + tuple(sorted(words[1:]))
            elif kind == "arrow" and len(words) == 4 and words[2] == "->":
                key = ("arrow", words[1], words[3])
            else:
                raise ValueError(f"{path}:{no}: not a \"folders …\", \"units …\" or \"arrow A -> B\" line")
            if key in allow:
                raise ValueError(f"{path}:{no}: stands twice")
            allow[key] = no
    return allow


def describe(key):
    if key[0] == "arrow":
        return f"arrow {key[1]} -> {key[2]}"
    return " ".join(key)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--sources", required=True, help="the source root")
    ap.add_argument("--build", required=True, help="a configured build folder (compile_commands.json)")
    ap.add_argument("--allow", required=True, help="the allow-list")
    ap.add_argument("--dot", help="a graph written by cmake --graphviz (else made from --build)")
    a = ap.parse_args(argv)
    try:
        allow = read_allow(a.allow)
        build = read_build(a.build, a.sources)
        with tempfile.TemporaryDirectory(prefix="plovit-includes-") as tmp:
            read_links(build, a.dot if a.dot else check_layers.graph_of_build(a.build, tmp))
    except (OSError, ValueError, KeyError, RuntimeError) as e:
        print(f"includes: {e}", file=sys.stderr)
        return 2
    if not build.includes_of:
        print(f"includes: {a.build}/compile_commands.json names no source of {a.sources}", file=sys.stderr)
        return 2
    found, graph, kinds = findings(a.sources, build)
    faults = []
    for key, where in sorted(found.items()):
        if key not in allow:
            what = "a headless folder includes a widget folder" if key[0] == "arrow" else "a circle"
            faults.append(f"new: {describe(key)} ({what}; {where})")
    for key in sorted(allow):
        if key not in found:
            faults.append(f"gone: {describe(key)} (line {allow[key]} of the allow-list no longer occurs: "
                          "remove it)")
    for f in faults:
        print(f"includes: {f}", file=sys.stderr)
    n_edges = sum(len(v) for v in graph.edges.values())
    print(f"includes: {n_edges} includes, {sum(1 for k in kinds.values() if k == 'headless')} headless and "
          f"{sum(1 for k in kinds.values() if k == 'widget')} widget folders; {len(found)} circle(s) and "
          f"arrow(s) stand, all on the allow-list" if not faults else
          f"includes: {len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
