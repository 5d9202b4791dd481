#!/usr/bin/env python3
"""The language files are written safely: a read-only file is replaced only as
the build replaces its own output (the folder decides), a full disk and a
read-only folder leave the old files byte for byte and fail with the reason.
The folder faults run in a private mount namespace (unshare -rm) on a small
tmpfs; where the kernel forbids it the check is skipped (a failure under CI)."""
import os, shutil, subprocess, sys, tempfile

gen, table = sys.argv[1:3]
failures = 0

def check(cond, what):
    global failures
    if not cond:
        failures += 1
        print("FAILED:", what)

OLD = b"old language file"
script = r'''
set -e
mount -t tmpfs -o size=64k tmpfs "$1"
printf '%s' "{old}" > "$1/Plovit-english.lng"
printf '%s' "{old}" > "$1/Plovit-romana.lng"
case "$2" in
  full) dd if=/dev/zero of="$1/.filler" bs=1k count=1000 2>/dev/null || true ;;
  ro) mount -o remount,ro "$1" ;;
esac
set +e
"{py}" "{gen}" "{table}" "$1" 2> "$3/err"
echo $? > "$3/rc"
cat "$1/Plovit-english.lng" > "$3/english"
ls -A "$1" > "$3/left"
'''.format(old=OLD.decode(), py=sys.executable, gen=gen, table=table)

for fault in ("full", "ro"):
    with tempfile.TemporaryDirectory() as d:
        mnt = os.path.join(d, "mnt"); os.mkdir(mnt)
        out = os.path.join(d, "out"); os.mkdir(out)
        r = subprocess.run(["unshare", "-rm", "sh", "-c", script, "sh", mnt, fault, out],
                           capture_output=True, text=True)
        if r.returncode != 0 or not os.path.exists(os.path.join(out, "rc")):
            if os.environ.get("CI") == "true":
                check(False, f"{fault}: private mount namespace refused: {r.stderr.strip()}")
            else:
                print(f"SKIPPED {fault}: private mount namespace refused here: {r.stderr.strip()}")
            continue
        rc = int(open(os.path.join(out, "rc")).read())
        err = open(os.path.join(out, "err")).read()
        check(rc != 0, f"{fault}: the failure is reported by the exit code")
        check("cannot write" in err, f"{fault}: the reason is said: {err!r}")
        check(open(os.path.join(out, "english"), "rb").read() == OLD, f"{fault}: the old file is kept")
        left = open(os.path.join(out, "left")).read().split()
        check(sorted(x for x in left if x != ".filler") == ["Plovit-english.lng", "Plovit-romana.lng"],
              f"{fault}: no new file is left: {left}")

print("check_lang_saves:", "ok" if not failures else f"{failures} failure(s)")
sys.exit(1 if failures else 0)
