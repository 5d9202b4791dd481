#!/usr/bin/env python3
"""Writes the program's language files from the one source table.

The table (lines.tsv) has one row per language-file line:
    line <TAB> key <TAB> English "caption;hint" <TAB> Romanian "caption;hint"
`key` names what the line means (the dialog or message that reads it). A line may
appear more than once only with the same key and texts. Lines that no row claims
are written empty. Output: UTF-16 LE with byte-order mark, CR LF line ends.

    make_lng.py TABLE OUTDIR        write Plovit-english.lng and Plovit-romana.lng
    make_lng.py --check TABLE       only check the table
"""
import os
import sys
import tempfile

LINE_LIMIT = 1189  # lines 0 .. 1188 are read by the program's language object
# The options dialogs have a range of their own, read by a second language
# object without the line limit (cadastre/options, OptVUDLang); the
# lines between the two ranges stay empty. Lines 3000-3080 are the
# reference lists' and import filter editors' (cadastre/gui/filters); from
# 3100 on, the editors' and tools' windows have a hundred lines each or
# more (the configuration dialog 3700-3997; from 4000 on the editors').
OPTIONS_RANGE = (2000, 10000)
FILES = (("Plovit-english.lng", 2, "Plovit language file: English"),
         ("Plovit-romana.lng", 3, "Plovit language file: Romanian"))


def read_table(path):
    rows = {}
    errors = []
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            raw = raw.rstrip("\n").rstrip("\r")
            if not raw.strip() or raw.startswith("#"):
                continue
            parts = raw.split("\t")
            if len(parts) != 4:
                errors.append(f"{path}:{n}: expected 4 tab-separated fields, got {len(parts)}")
                continue
            try:
                line = int(parts[0])
            except ValueError:
                errors.append(f"{path}:{n}: line number '{parts[0]}' is not an integer")
                continue
            if not (1 <= line < LINE_LIMIT or OPTIONS_RANGE[0] <= line < OPTIONS_RANGE[1]):
                errors.append(f"{path}:{n}: line {line} outside 1..{LINE_LIMIT - 1} "
                              f"and {OPTIONS_RANGE[0]}..{OPTIONS_RANGE[1] - 1}")
                continue
            for text in parts[2:]:
                if text.count(";") > 2 or "\r" in text:
                    errors.append(f"{path}:{n}: text holds more than caption;hint;remark")
            row = tuple(parts[1:])
            if line in rows and rows[line] != row:
                errors.append(f"{path}:{n}: line {line} claimed twice: {rows[line][0]!r} and {row[0]!r}")
                continue
            rows[line] = row
    return rows, errors


def save_safely(path, data):
    """Writes a new file beside path, flushed to the disk, then renames it over
    path: a failure leaves the old file as it was and is raised."""
    folder = os.path.dirname(os.path.abspath(path))
    fd, tmp = tempfile.mkstemp(prefix="." + os.path.basename(path) + ".", dir=folder)
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
            f.flush()
            os.fsync(f.fileno())
        os.chmod(tmp, 0o644)
        os.replace(tmp, path)
    except BaseException:
        try:
            os.unlink(tmp)
        except OSError:
            pass
        raise


def main(argv):
    if len(argv) == 3 and argv[1] == "--check":
        _, errors = read_table(argv[2])
        for e in errors:
            print(e, file=sys.stderr)
        return 1 if errors else 0
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    rows, errors = read_table(argv[1])
    if errors:
        for e in errors:
            print(e, file=sys.stderr)
        return 1
    last = max(rows) if rows else 0
    for name, column, header in FILES:
        lines = [header]
        for i in range(1, last + 1):
            lines.append(rows[i][column - 1] if i in rows else "")
        data = ("\r\n".join(lines) + "\r\n").encode("utf-16-le")
        try:
            save_safely(f"{argv[2]}/{name}", b"\xff\xfe" + data)
        except OSError as e:
            print(f"make_lng.py: cannot write {argv[2]}/{name}: {e}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
