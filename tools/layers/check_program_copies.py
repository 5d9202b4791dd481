#!/usr/bin/env python3
"""No test copies the build's program folder by hand.

A test starts from what the build ships: testsupport/FreshProgramFolder.h
copies the programs, their libraries and language files and the shipped data,
nothing a run left in the folder (a settings file, an exchange file). A test
source that walks the program folder itself (a QDirIterator over BinDir(), or
over a name given BinDir()) would carry whatever is there into its run; this
check names each such place. The sources looked at are those of the tests
(a folder named tests) and of testsupport/, but FreshProgramFolder.h."""
import argparse
import os
import re
import sys

SUFFIXES = (".cpp", ".h")
SKIP_DIRS = {".git", "build", "build-asan", "build-tsan", "build-fuzz"}
# A name given the program folder: `bin = plovit::test::BinDir()`, also the
# first of several declared together.
BIN_NAME = re.compile(r"\b(\w+)\s*=\s*(?:[\w:]*::)?BinDir\(\)")
# A directory walk and its first argument (calls in it one level deep).
WALK = re.compile(r"\bQDirIterator\s+\w+\s*[({]\s*((?:[^,(){}]|\([^()]*\))+)")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)


def test_sources(root):
    for top, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if d not in SKIP_DIRS and not d.startswith("build")]
        rel_top = os.path.relpath(top, root)
        parts = rel_top.split(os.sep)
        if "tests" not in parts and parts[0] != "testsupport":
            continue
        for name in files:
            if name.endswith(SUFFIXES) and not (parts[0] == "testsupport" and name == "FreshProgramFolder.h"):
                yield os.path.join(top, name)


def hand_copies(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = COMMENT.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), f.read())
    names = set(BIN_NAME.findall(text))
    for m in WALK.finditer(text):
        arg = m.group(1)
        if "BinDir()" in arg or any(re.search(rf"\b{re.escape(n)}\b", arg) for n in names):
            yield text.count("\n", 0, m.start()) + 1, arg.strip()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sources", required=True)
    args = ap.parse_args()
    faults = 0
    looked = 0
    for path in sorted(test_sources(args.sources)):
        looked += 1
        for line, arg in hand_copies(path):
            faults += 1
            rel = os.path.relpath(path, args.sources)
            print(f"{rel}:{line}: walks the program folder ({arg}) by hand; "
                  "copy it with plovit::test::CopyFreshProgramFolder (testsupport/FreshProgramFolder.h)",
                  file=sys.stderr)
    print(f"check_program_copies: {looked} test source(s), {faults} hand copy(ies) of the program folder")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
