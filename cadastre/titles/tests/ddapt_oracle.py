#!/usr/bin/env python3
"""The independent side of the land-title query tests: dumps every table of an
Access file with mdb-export (types from mdb-schema), loads the CSV into
python3's sqlite3 and answers the SQL statements read from stdin, one per
line, with one JSON line each: the rows, or {"error": ...}. The function
fold(text) (trimmed, diacritics removed, upper case) is there for the
statements that ignore case and diacritics as Access does."""

import csv
import io
import json
import re
import sqlite3
import subprocess
import sys
import unicodedata


def fold(text):
    if text is None:
        return None
    text = str(text).strip()
    plain = "".join(c for c in unicodedata.normalize("NFD", text) if not unicodedata.combining(c))
    return plain.upper()


def load(path):
    """Every table of the Access file in an in-memory sqlite3 database."""
    schema = subprocess.run(["mdb-schema", path, "access"], check=True, capture_output=True).stdout.decode()
    db = sqlite3.connect(":memory:")
    db.create_function("fold", 1, fold)
    for name, body in re.findall(r"CREATE TABLE \[(.*?)\]\s*\((.*?)\);", schema, re.S):
        cols = []
        for line in body.splitlines():
            m = re.match(r"\s*\[(.*?)\]\s+(\w+)", line)
            if m:
                cols.append((m.group(1), m.group(2)))
        kinds = {"Long": "INTEGER", "Integer": "INTEGER", "Double": "REAL", "Boolean": "INTEGER",
                 "Text": "TEXT", "Memo": "TEXT", "DateTime": "TEXT"}
        db.execute('CREATE TABLE "%s" (%s)' % (name, ", ".join('"%s" %s' % (c, kinds.get(t, "TEXT")) for c, t in cols)))
        out = subprocess.run(["mdb-export", "-T", "%Y-%m-%d %H:%M:%S", path, name], check=True,
                             capture_output=True).stdout.decode("utf-8")
        rows = list(csv.reader(io.StringIO(out)))[1:]
        for r in rows:
            vals = []
            for (c, t), v in zip(cols, r):
                if v == "":
                    vals.append(None)
                elif kinds.get(t) == "INTEGER":
                    vals.append(int(v))
                elif kinds.get(t) == "REAL":
                    vals.append(float(v))
                else:
                    vals.append(v)
            db.execute('INSERT INTO "%s" VALUES (%s)' % (name, ",".join("?" * len(cols))), vals)
    return db


def main():
    db = load(sys.argv[1])
    for line in sys.stdin:
        sql = line.strip()
        if not sql:
            continue
        try:
            print(json.dumps([list(r) for r in db.execute(sql)], ensure_ascii=False))
        except sqlite3.Error as e:
            print(json.dumps({"error": str(e)}))
    return 0


if __name__ == "__main__":
    sys.exit(main())
