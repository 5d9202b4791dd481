#!/usr/bin/env python3
"""The ThreadSanitizer set-up of `make test-tsan` hides no race of ours.

Builds tests/tsan_lambda_race.cpp (a race in a lambda connected to a signal)
with -fsanitize=thread against the system's Qt and runs it with the
suite's suppressions file: the race must be reported, with the lambda's own
line in the report. A suppression that matches Qt's templates instantiated in
our code (the slot call of every connected lambda) would hide it."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--supp", required=True, help="the suppressions file")
    ap.add_argument("--cxx", default="g++")
    args = ap.parse_args()
    here = os.path.dirname(os.path.abspath(__file__))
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
        return 0


if __name__ == "__main__":
    sys.exit(main())
