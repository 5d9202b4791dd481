#!/usr/bin/env python3
"""Checks mkmdb.py with the libmdb command-line tools: a description with every
column type, NULLs, Romanian letters, quotes and a table without rows and one
with fixed columns only is written, then mdb-ver must say JET4, mdb-schema must
list the tables with their columns and types in order, and mdb-export must give
every row exactly. Several pages of rows are checked with a generated table.
Exits 77 (skipped) when the tools are missing, unless CI=true."""

import csv
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
MKMDB = os.path.join(HERE, "..", "mkmdb.py")
SCHEMA_TYPE = {"long": "Long Integer", "integer": "Integer", "double": "Double", "text": "Text",
               "memo": "Memo/Hyperlink", "date": "DateTime", "bool": "Boolean"}


def run(*args):
    return subprocess.run(args, check=True, capture_output=True).stdout.decode("utf-8")


def expected_cell(kind, value):
    if kind == "bool":
        return "1" if value else "0"
    if value is None:
        return ""
    if kind == "date":
        if isinstance(value, str):
            return value if " " in value else value + " 00:00:00"
        import datetime
        d = datetime.datetime(1899, 12, 30) + datetime.timedelta(days=value)
        return d.strftime("%Y-%m-%d %H:%M:%S")
    if kind == "double":
        return "%.16g" % value
    return str(value)


def check(desc, path, failures):
    subprocess.run([sys.executable, MKMDB, desc_path(desc), path], check=True)
    ver = run("mdb-ver", path).strip()
    if ver != "JET4":
        failures.append(f"mdb-ver: {ver!r}")
    tables = [t for t in run("mdb-tables", "-1", path).splitlines() if t]
    if tables != [t["name"] for t in desc["tables"]]:
        failures.append(f"mdb-tables: {tables}")
    schema = run("mdb-schema", path, "access")
    for t in desc["tables"]:
        m = re.search(r"CREATE TABLE \[" + re.escape(t["name"]) + r"\]\s*\((.*?)\);", schema, re.S)
        if not m:
            failures.append(f"mdb-schema: no table {t['name']}")
            continue
        got = [re.match(r"\s*\[(.*?)\]\s+(.*?)(?: NOT NULL)?,?\s*$", l).groups()
               for l in m.group(1).splitlines() if l.strip()]
        want = []
        for c in t["columns"]:
            kind = SCHEMA_TYPE[c["type"]]
            if c["type"] == "text":
                kind += " (%d)" % c.get("size", 255)
            if c["type"] == "memo":
                kind += " (255)"
            want.append((c["name"], kind))
        if got != want:
            failures.append(f"mdb-schema {t['name']}: {got} != {want}")
        out = run("mdb-export", "-T", "%Y-%m-%d %H:%M:%S", path, t["name"])
        rows = list(csv.reader(io.StringIO(out)))
        if rows[0] != [c["name"] for c in t["columns"]]:
            failures.append(f"mdb-export {t['name']} header: {rows[0]}")
        want_rows = [[expected_cell(c["type"], v) for c, v in zip(t["columns"], r)] for r in t["rows"]]
        if rows[1:] != want_rows:
            failures.append(f"mdb-export {t['name']}: {rows[1:]} != {want_rows}")


_paths = {}


def desc_path(desc):
    return _paths[id(desc)]


def main():
    tools = ["mdb-ver", "mdb-tables", "mdb-schema", "mdb-export"]
    if not all(shutil.which(t) for t in tools):
        if os.environ.get("CI") == "true":
            print("mdbtools missing under CI")
            return 1
        print("mdbtools not installed: skipped")
        return 77
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        with open(os.path.join(HERE, "every_type.json"), encoding="utf-8") as f:
            every = json.load(f)
        _paths[id(every)] = os.path.join(HERE, "every_type.json")
        check(every, os.path.join(tmp, "every.mdb"), failures)
        # Rows over many data pages, and a table after it.
        big = {"tables": [
            {"name": "Many", "columns": [{"name": "n", "type": "long"}, {"name": "t", "type": "text", "size": 60}],
             "rows": [[i, "rând %d ăîşţ" % i * (1 + i % 3)] for i in range(3000)]},
            {"name": "After", "columns": [{"name": "n", "type": "long"}], "rows": [[42]]}]}
        big_json = os.path.join(tmp, "big.json")
        with open(big_json, "w", encoding="utf-8") as f:
            json.dump(big, f, ensure_ascii=False)
        _paths[id(big)] = big_json
        check(big, os.path.join(tmp, "big.mdb"), failures)
        # A description it cannot write is refused with a reason.
        bad = os.path.join(tmp, "bad.json")
        with open(bad, "w") as f:
            json.dump({"tables": [{"name": "T", "columns": [{"name": "a", "type": "text", "size": 2}],
                                   "rows": [["too long"]]}]}, f)
        r = subprocess.run([sys.executable, MKMDB, bad, os.path.join(tmp, "bad.mdb")], capture_output=True)
        if r.returncode == 0 or b"longer than" not in r.stderr:
            failures.append(f"an overlong text was not refused: {r.returncode} {r.stderr!r}")
    for f in failures:
        print("FAIL:", f)
    print("ok" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
