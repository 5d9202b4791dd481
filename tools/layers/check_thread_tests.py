#!/usr/bin/env python3
"""Every test program that starts a thread runs under ThreadSanitizer.

The test programs note each thread they start, with the test file of the
case that started it (testsupport/TestMain.cpp, in the folder the test run
names in PLOVIT_THREAD_CENSUS). A program that started one in a case that
`make test-tsan` runs (the window tests, *_gui.cpp, are left out there) or
outside the cases must be in the list the sanitizer run takes
(scripts/tsan-tests). Only the programs of this run are seen: a partial run
checks what it ran."""
import argparse
import os
import sys


def read_list(path):
    names = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                names.add(line)
    return names


def starters(census):
    found = {}
    if not os.path.isdir(census):
        return found
    for entry in sorted(os.listdir(census)):
        if not entry.endswith(".txt"):
            continue
        with open(os.path.join(census, entry), encoding="utf-8", errors="replace") as f:
            files = {l.strip() for l in f if l.strip()}
        run = sorted(x for x in files if not x.endswith("_gui.cpp"))
        if run:
            found[entry[:-4]] = run
    return found


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--census", required=True)
    ap.add_argument("--list", required=True)
    args = ap.parse_args()
    listed = read_list(args.list)
    found = starters(args.census)
    missing = sorted(p for p in found if p not in listed)
    for p in missing:
        where = ", ".join(os.path.basename(x) for x in found[p][:4])
        print(f"check_thread_tests: {p} starts threads ({where}) but is not in {args.list}",
              file=sys.stderr)
    if missing:
        return 1
    print(f"check_thread_tests: {len(found)} program(s) of this run start threads, all in the list")
    return 0


if __name__ == "__main__":
    sys.exit(main())
