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
    args = parser.parse_args(argv)
    try:
        table = read_table(args.doc)
        with tempfile.TemporaryDirectory(prefix="plovit-layers-") as tmp:
            dot = args.dot if args.dot else graph_of_build(args.build, tmp)
            targets, links = read_graph(dot)
        project = targets_of_build(args.build) if args.build else None
    except (OSError, ValueError, RuntimeError) as e:
        print(f"layers: {e}", file=sys.stderr)
        return 1
    faults = check(table, targets, links, project)
    for fault in faults:
        print(f"layers: {fault}", file=sys.stderr)
    if faults:
        return 1
    checked = sum(1 for s, d in links if s in table.layer_of and d in table.layer_of)
    print(f"layers: {checked} links between {len(table.layer_of)} listed targets keep to the table")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
