#!/usr/bin/env python3
"""A test run leaves the program folder as it was.

`snapshot` notes every file of the program folder (its size and time of
change) before the cases run; `compare`, once they have run, names each file
a case added, removed or rewrote there. The cases work in folders of their
own (a copy of the program folder where they need one)."""
import argparse
import json
import os
import sys


def state(folder):
    out = {}
    for root, _dirs, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            try:
                st = os.lstat(path)
            except OSError:
                continue
            out[os.path.relpath(path, folder)] = [st.st_size, st.st_mtime_ns]
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("mode", choices=["snapshot", "compare"])
    ap.add_argument("--bin", required=True)
    ap.add_argument("--state", required=True)
    args = ap.parse_args()
    now = state(args.bin)
    if args.mode == "snapshot":
        with open(args.state, "w", encoding="utf-8") as f:
            json.dump(now, f)
        print(f"check_program_folder: {len(now)} files noted in {args.bin}")
        return 0
    try:
        with open(args.state, encoding="utf-8") as f:
            before = json.load(f)
    except OSError as e:
        print(f"check_program_folder: no snapshot taken before the run ({e})", file=sys.stderr)
        return 1
    faults = []
    for rel in sorted(set(before) | set(now)):
        if rel not in now:
            faults.append(f"removed {rel}")
        elif rel not in before:
            faults.append(f"added {rel}")
        elif before[rel] != now[rel]:
            faults.append(f"rewrote {rel}")
    for f in faults:
        print(f"check_program_folder: the test run {f} in {args.bin}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
