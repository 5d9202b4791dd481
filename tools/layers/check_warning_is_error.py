#!/usr/bin/env python3
"""A warning fails the CI build.

Compiles two small files with the build's own command lines (those of a
product library's source and of a test program's source, read from
compile_commands.json): one that the warning level must let through without
a word, and the same with an unused variable, which -Wall warns of. The
warning must be printed; in a build configured with PLOVIT_WERROR it must
stop the compile. Under CI=true the build must be such a build (scripts/bootstrap
configures it so), or a new warning would land unseen.

   check_warning_is_error.py --build BUILD

Exit code 0 when the build's flags behave so, 1 when they do not, 2 on a
usage error.
"""
import argparse
import json
import os
import shlex
import subprocess
import sys
import tempfile

CLEAN = "int PlovitWarningCheck(int a) { return a + 1; }\n"
WARNED = "int PlovitWarningCheck(int a) {\n  int unusedValue = a;\n  return a + 1;\n}\n"


def cache_value(build, name):
    try:
        with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
            for line in f:
                if line.startswith(name + ":"):
                    return line.split("=", 1)[1].strip()
    except OSError:
        pass
    return None


def commands(build):
    """A product source's and a test source's compile command, as argument lists."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    product = test = None
    for e in entries:
        argv = shlex.split(e["command"]) if "command" in e else list(e["arguments"])
        f = e["file"].replace("\\", "/")
        if "/autogen/" in f or "_autogen/" in f:
            continue
        if test is None and "_tests.dir/" in " ".join(argv):
            test = (argv, e["directory"])
        elif product is None and "CMakeFiles/plovit_common.dir/" in " ".join(argv):
            product = (argv, e["directory"])
        if product and test:
            break
    return product, test


def compile_text(command, text, folder):
    """Compiles text with the command's flags (syntax only, without its own
    source, output and precompiled header): (exit code, output)."""
    argv, directory = command
    out = []
    skip = False
    for i, x in enumerate(argv):
        if skip:
            skip = False
            continue
        if x in ("-o", "-MF", "-MT", "-MQ", "-include"):
            skip = True
            continue
        if x in ("-c", "-MD", "-MMD", "-Winvalid-pch") or (i > 0 and not x.startswith("-") and
                                                          x.endswith((".cpp", ".cxx", ".cc"))):
            continue
        out.append(x)
    path = os.path.join(folder, "warning_check.cpp")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    r = subprocess.run(out + ["-fsyntax-only", "-x", "c++", path], cwd=directory, capture_output=True, text=True)
    return r.returncode, r.stdout + r.stderr


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    a = ap.parse_args()
    build = os.path.abspath(a.build)
    if not os.path.isfile(os.path.join(build, "compile_commands.json")):
        print("check_warning_is_error: no compile_commands.json in " + build, file=sys.stderr)
        return 2
    werror = (cache_value(build, "PLOVIT_WERROR") or "OFF").upper() in ("ON", "TRUE", "1", "YES")
    product, test = commands(build)
    faults = []
    if not product or not test:
        faults.append("no compile command of plovit_common or of a test program in compile_commands.json")
    with tempfile.TemporaryDirectory() as tmp:
        for name, command in (("product", product), ("test", test)):
            if not command:
                continue
            rc, out = compile_text(command, CLEAN, tmp)
            if rc != 0 or "warning:" in out or "error:" in out:
                faults.append(f"the {name} flags do not take a clean file:\n{out}")
                continue
            rc, out = compile_text(command, WARNED, tmp)
            if "unused-variable" not in out:
                faults.append(f"the {name} flags do not warn of an unused variable (-Wall is gone?):\n{out}")
            elif werror and (rc == 0 or "-Werror=unused-variable" not in out):
                faults.append(f"PLOVIT_WERROR is on, yet the {name} flags let a warning through:\n{out}")
            elif not werror and rc != 0:
                faults.append(f"the {name} flags stop at the warning, yet PLOVIT_WERROR is off:\n{out}")
    if not werror and os.environ.get("CI") == "true":
        faults.append("CI builds with PLOVIT_WERROR=ON (scripts/bootstrap sets it under CI=true); "
                      "this build has it off, so a new warning would land")
    for f in faults:
        print("check_warning_is_error: " + f, file=sys.stderr)
    if faults:
        return 1
    print("check_warning_is_error: a warning %s" % ("stops the build" if werror else
                                                    "is printed (a developer's build: PLOVIT_WERROR is off)"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
