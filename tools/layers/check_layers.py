#!/usr/bin/env python3
"""Checks the link lines of the build against the layer table.

The layer table of docs/ARCHITECTURE.md (the table under the heading "Layer
table") gives every library target of the suite a layer; a target may link
targets of its own layer and of the layers before it, never one of a later
layer. The "Arrows:" line under the table repeats the layer names in order and
must match the table.

The links are read from the build: `cmake --graphviz` over the build folder
(or a graph written before, --dot). Every project library must stand in the
table; executables (test programs, tools) are checked only when they do.

A folder is one layer: the listed targets a source folder defines (read from
the build, or from a --folders file of "folder target" lines) must all stand
in one layer. With --sources, the includes of the sources are checked too: no
file of documents/ includes a header that lies only under cadastre/, and no
file of a headless folder includes a header that lies only under a gui/ or
editors/ folder (tests are left out; includes are bare file names, matched to
the headers of the tree by name).

Exit code 0 when every link keeps to the table, 1 when one does not or the
table is not readable, 2 on a usage error.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

TABLE_HEADING = re.compile(r"^#+\s+Layer table\s*$")
ROW = re.compile(r"^\|\s*(\d+)\s*\|\s*([^|]+?)\s*\|\s*([^|]*?)\s*\|")
NODE = re.compile(r'^\s*"(node\d+)"\s*\[\s*label\s*=\s*"([^"]+)"\s*,\s*shape\s*=\s*(\w+)\s*\];')
EDGE = re.compile(r'^\s*"(node\d+)"\s*->\s*"(node\d+)"')
LIBRARY_SHAPES = {"octagon", "doubleoctagon", "tripleoctagon", "pentagon", "hexagon"}


class LayerTable:
    def __init__(self):
        self.layers = []      # (number, name) in table order
        self.layer_of = {}    # target -> (number, name)
        self.arrows = None    # the names of the "Arrows:" line


def read_table(doc_path):
    """The layer table of the document; raises ValueError when unreadable."""
    with open(doc_path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    start = next((i for i, l in enumerate(lines) if TABLE_HEADING.match(l)), None)
    if start is None:
        raise ValueError(f"{doc_path}: no heading 'Layer table'")
    table = LayerTable()
    for line in lines[start + 1:]:
        if line.startswith("#"):
            break
        m = ROW.match(line)
        if m:
            number, name = int(m.group(1)), m.group(2)
            if table.layers and number <= table.layers[-1][0]:
                raise ValueError(f"{doc_path}: layer {number} out of order")
            table.layers.append((number, name))
            for target in re.findall(r"`([^`]+)`", m.group(3)):
                if target in table.layer_of:
                    raise ValueError(f"{doc_path}: {target} stands in two layers")
                table.layer_of[target] = (number, name)
        elif line.startswith("Arrows:"):
            table.arrows = [a.strip() for a in line[len("Arrows:"):].strip().rstrip(".").split("←")]
    if not table.layers:
        raise ValueError(f"{doc_path}: the layer table has no rows")
    return table


def read_graph(dot_path):
    """Targets (name -> shape) and links (from, to) of a cmake --graphviz file."""
    nodes, edges = {}, []
    with open(dot_path, encoding="utf-8") as f:
        for line in f:
            m = NODE.match(line)
            if m:
                nodes[m.group(1)] = (m.group(2), m.group(3))
                continue
            m = EDGE.match(line)
            if m:
                edges.append((m.group(1), m.group(2)))
    targets = {name: shape for name, shape in nodes.values()}
    links = [(nodes[a][0], nodes[b][0]) for a, b in edges if a in nodes and b in nodes]
    return targets, links


def graph_of_build(build_dir, out_dir):
    dot = os.path.join(out_dir, "links.dot")
    run = subprocess.run(["cmake", f"--graphviz={dot}", build_dir], capture_output=True, text=True)
    if run.returncode != 0 or not os.path.exists(dot):
        raise RuntimeError(f"cmake --graphviz over {build_dir} failed:\n{run.stdout}{run.stderr}")
    return dot


def targets_of_build(build_dir):
    """The names of the targets the build itself defines (not imported ones)."""
    path = os.path.join(build_dir, "CMakeFiles", "TargetDirectories.txt")
    with open(path, encoding="utf-8") as f:
        return {os.path.basename(line.strip())[:-len(".dir")] for line in f if line.strip().endswith(".dir")}


def folders_of_build(build_dir):
    """target -> source folder (relative to the source root) of the build's own targets."""
    path = os.path.join(build_dir, "CMakeFiles", "TargetDirectories.txt")
    out = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line.endswith(".dir"):
                continue
            folder = os.path.relpath(os.path.dirname(os.path.dirname(line)), build_dir)
            out[os.path.basename(line)[:-len(".dir")]] = "" if folder == "." else folder
    return out


def read_folders(path):
    out = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 2:
                out[parts[1]] = parts[0]
    return out


def check_folders(table, folder_of):
    """A fault for each folder whose listed targets stand in more than one layer."""
    layers = {}
    for target, folder in folder_of.items():
        if target in table.layer_of:
            layers.setdefault(folder, {}).setdefault(table.layer_of[target][0], []).append(target)
    faults = []
    for folder, by_layer in sorted(layers.items()):
        if len(by_layer) > 1:
            parts = "; ".join(f"layer {n}: {', '.join(sorted(t))}" for n, t in sorted(by_layer.items()))
            faults.append(f"folder {folder or '.'} holds targets of {len(by_layer)} layers ({parts})")
    return faults


INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# The widget folders of the house (common/gui is Qt Gui's clipboard and
# images, no widgets, and stays below the cadastral folders).
WIDGET_FOLDER = re.compile(r"^(cadastre/(gui|editors)|(survey|terrain|imagery|viewer3d|config)/gui)(/|$)")


def check_includes(source_dir):
    """Includes from documents/ into cadastre/ and from headless folders into widget folders."""
    skip = {"build", ".git", "tests", "fuzz", "bench"}
    headers = {}
    sources = []
    for root, dirs, files in os.walk(source_dir):
        rel = os.path.relpath(root, source_dir)
        dirs[:] = [d for d in dirs if d not in skip and not d.startswith("build")]
        for name in files:
            folder = "" if rel == "." else rel
            if name.endswith(".h"):
                headers.setdefault(name, set()).add(folder)
            if name.endswith((".h", ".cpp")):
                sources.append((folder, name))
    faults = []
    for folder, name in sorted(sources):
        in_documents = folder == "documents" or folder.startswith("documents/")
        headless = (folder.startswith(("cadastre/", "survey/", "terrain/", "imagery/", "viewer3d/", "config/"))
                    and not WIDGET_FOLDER.search(folder))
        if not (in_documents or headless):
            continue
        with open(os.path.join(source_dir, folder, name), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                where = headers.get(os.path.basename(m.group(1)))
                if not where or folder in where:
                    continue
                if in_documents and all(w.startswith("cadastre/") for w in where):
                    faults.append(f"{folder}/{name}:{number} includes {m.group(1)} of {sorted(where)[0]}/ "
                                  "(documents/ knows no cadastral code)")
                elif headless and all(WIDGET_FOLDER.search(w) for w in where):
                    faults.append(f"{folder}/{name}:{number} includes {m.group(1)} of {sorted(where)[0]}/ "
                                  "(a headless folder includes no widget folder)")
    return faults


def is_project_target(name, shape, project):
    # Without the build's own list: imported targets carry a namespace, plain
    # library names are septagons.
    if project is not None:
        return name in project
    return "::" not in name and shape != "septagon"


def check(table, targets, links, project=None):
    """The list of faults (empty when the links keep to the table)."""
    faults = []
    names = [name for _, name in table.layers]
    if table.arrows is None:
        faults.append("the layer table has no 'Arrows:' line")
    elif table.arrows != names:
        faults.append(f"the 'Arrows:' line ({' ← '.join(table.arrows)}) does not match the table "
                      f"({' ← '.join(names)})")
    for name, shape in sorted(targets.items()):
        if is_project_target(name, shape, project) and shape in LIBRARY_SHAPES and name not in table.layer_of:
            faults.append(f"{name} is not in the layer table of docs/ARCHITECTURE.md")
    for src, dst in links:
        if src not in table.layer_of or dst not in table.layer_of:
            continue
        (sn, sname), (dn, dname) = table.layer_of[src], table.layer_of[dst]
        if dn > sn:
            faults.append(f"{src} (layer {sn}, {sname}) links {dst} (layer {dn}, {dname}), a higher layer")
    return faults


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--doc", required=True, help="the document holding the layer table")
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--build", help="a configured build folder")
    source.add_argument("--dot", help="a graph written by cmake --graphviz")
    parser.add_argument("--folders", help='"folder target" lines (with --dot; --build reads them from the build)')
    parser.add_argument("--sources", help="the source root, to check the includes too")
    args = parser.parse_args(argv)
    try:
        table = read_table(args.doc)
        with tempfile.TemporaryDirectory(prefix="plovit-layers-") as tmp:
            dot = args.dot if args.dot else graph_of_build(args.build, tmp)
            targets, links = read_graph(dot)
        project = targets_of_build(args.build) if args.build else None
        folder_of = folders_of_build(args.build) if args.build else (
            read_folders(args.folders) if args.folders else {})
        include_faults = check_includes(args.sources) if args.sources else []
    except (OSError, ValueError, RuntimeError) as e:
        print(f"layers: {e}", file=sys.stderr)
        return 1
    faults = check(table, targets, links, project) + check_folders(table, folder_of) + include_faults
    for fault in faults:
        print(f"layers: {fault}", file=sys.stderr)
    if faults:
        return 1
    checked = sum(1 for s, d in links if s in table.layer_of and d in table.layer_of)
    print(f"layers: {checked} links between {len(table.layer_of)} listed targets keep to the table")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
