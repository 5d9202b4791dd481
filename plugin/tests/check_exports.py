#!/usr/bin/env python3
"""Lists the dynamic symbols each plug-in build defines and compares them
with the entry names of its host family.

usage: check_exports.py FOLDER "NAME=entry,entry;NAME=entry;..."
Exit code 0 when every build exports exactly its names, 1 otherwise."""
import os
import subprocess
import sys


def defined_symbols(path):
    out = subprocess.run(["nm", "-D", "--defined-only", path], check=True,
                         capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 3 and parts[1] in "TtDdBbRrVvWwiu":
            names.add(parts[2].split("@")[0])
    return names


def main():
    folder, build_list = sys.argv[1], sys.argv[2]
    failed = 0
    builds = [b for b in build_list.replace(",", ";").split(";") if b]
    expected = {}
    current = None
    for item in builds:
        if "=" in item:
            current, first = item.split("=", 1)
            expected[current] = {first}
        else:
            expected[current].add(item)
    if len(expected) != 18:
        print(f"expected 18 builds, the list has {len(expected)}")
        failed = 1
    for name, entries in sorted(expected.items()):
        path = os.path.join(folder, name + ".so")
        if not os.path.exists(path):
            print(f"{name}: {path} missing")
            failed = 1
            continue
        got = defined_symbols(path)
        if got != entries:
            print(f"{name}: exports {sorted(got)}, expected {sorted(entries)}")
            failed = 1
        else:
            print(f"{name}: {sorted(got)}")
    return failed


if __name__ == "__main__":
    sys.exit(main())
