#!/usr/bin/env python3
"""The ThreadSanitizer set-up of `make test-tsan` hides no race of ours.

Builds tests/tsan_lambda_race.cpp (a race in a lambda connected to a signal)
with -fsanitize=thread against the system's Qt and runs it with the
suite's suppressions file: the race must be reported, with the lambda's own
line in the report. A suppression that matches Qt's templates instantiated in
our code (the slot call of every connected lambda) would hide it.

Then tests/tsan_process_start.cpp, linked with the test programs' hand-over
hooks (testsupport/TsanQtHandOff.cpp): on a thread that has started a child
process, a hand-over through an atomic flag is seen (no report names it) and
a real race is still reported (exactly that one report)."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile


def line_of(path, text):
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            if text in line:
                return n
    raise SystemExit(f"check_tsan_setup: {path} has no line with {text!r}")


def check_process_start(args, here, flags, tmp):
    src = os.path.join(here, "tests", "tsan_process_start.cpp")
    hooks = os.path.join(args.support, "TsanQtHandOff.cpp")
    exe = os.path.join(tmp, "process-start")
    build = [args.cxx, "-std=c++20", "-g1", "-O1", "-fPIC", "-fsanitize=thread", "-I" + args.support,
             src, hooks, "-o", exe] + flags + ["-ldl"]
    r = subprocess.run(build, capture_output=True, text=True)
    if r.returncode != 0:
        print("check_tsan_setup: the process-start program does not build:\n" + r.stderr, file=sys.stderr)
        return 1
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen",
               TSAN_OPTIONS=f"halt_on_error=0:exitcode=66:history_size=7:suppressions={args.supp}")
    r = subprocess.run([exe], capture_output=True, text=True, env=env, timeout=120)
    if "FATAL: ThreadSanitizer" in r.stderr or r.returncode not in (0, 66):
        print(f"check_tsan_setup: the process-start program failed ({r.returncode}):\n{r.stderr}", file=sys.stderr)
        return 1
    reports = r.stderr.count("WARNING: ThreadSanitizer: data race")
    racy = f"tsan_process_start.cpp:{line_of(src, 'racing write of the main thread')}"
    if reports != 1 or racy not in r.stderr:
        print(f"check_tsan_setup: after a process start, {reports} race report(s), 1 expected "
              f"naming {racy} (the hand-over must not be reported, the race must):\n{r.stderr}", file=sys.stderr)
        return 1
    print("check_tsan_setup: after a process start, the hand-over is seen and the race reported")
    return 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--supp", required=True, help="the suppressions file")
    ap.add_argument("--cxx", default="g++")
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("--support", default=os.path.join(here, "..", "..", "testsupport"),
                    help="the folder of the test programs' hand-over hooks")
    args = ap.parse_args()
    src = os.path.join(here, "tests", "tsan_lambda_race.cpp")
    try:
        flags = subprocess.run(["pkg-config", "--cflags", "--libs", "Qt6Core"], check=True,
                               capture_output=True, text=True).stdout.split()
    except (OSError, subprocess.CalledProcessError) as e:
        print(f"check_tsan_setup: pkg-config cannot find Qt6Core: {e}", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory(prefix="tsan-setup-") as tmp:
        exe = os.path.join(tmp, "race")
        build = [args.cxx, "-std=c++20", "-g1", "-O1", "-fPIC", "-fsanitize=thread", src, "-o", exe] + flags
        r = subprocess.run(build, capture_output=True, text=True)
        if r.returncode != 0:
            print("check_tsan_setup: the race program does not build:\n" + r.stderr, file=sys.stderr)
            return 1
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen",
                   TSAN_OPTIONS=f"halt_on_error=0:exitcode=66:history_size=7:suppressions={args.supp}")
        r = subprocess.run([exe], capture_output=True, text=True, env=env, timeout=120)
        reports = r.stderr.count("WARNING: ThreadSanitizer: data race")
        if "FATAL: ThreadSanitizer" in r.stderr:
            print("check_tsan_setup: the sanitizer could not run here:\n" + r.stderr, file=sys.stderr)
            return 1
        if reports != 1 or "tsan_lambda_race.cpp:17" not in r.stderr:
            print(f"check_tsan_setup: {reports} race report(s) naming the lambda's line, 1 expected, "
                  f"with {args.supp}:\n{r.stderr}", file=sys.stderr)
            return 1
        print("check_tsan_setup: the race in the connected lambda is reported")
        return check_process_start(args, here, flags, tmp)


if __name__ == "__main__":
    sys.exit(main())
