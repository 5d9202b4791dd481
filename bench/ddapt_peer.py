#!/usr/bin/env python3
"""The peer of bench_ddapt at its fastest: mdb-export of only the three
tables the search needs (Parcel, Titluri_L18, Locality), only the columns it
reads, loaded into python3's sqlite3 with executemany, then the search read
from stdin. Prints the rows found as one JSON line. fold(text) (trimmed,
diacritics removed, upper case) is the Access-like comparison the search
uses."""
import csv
import io
import json
import sqlite3
import subprocess
import sys
import unicodedata


def fold(text):
    if text is None:
        return None
    text = str(text).strip()
    return "".join(c for c in unicodedata.normalize("NFD", text) if not unicodedata.combining(c)).upper()


def num(kind):
    return lambda v: None if v == "" else kind(v)


text = lambda v: None if v == "" else v
mdb = sys.argv[1]
db = sqlite3.connect(":memory:")
db.create_function("fold", 1, fold, deterministic=True)
tables = {
    "Parcel": [("parcel_number", int), ("parcel_dno", float), ("parcel_locality_id", int),
               ("parcel_tno", None), ("parcel_larea", float)],
    "Titluri_L18": [("nr_titlu", float)],
    "Locality": [("locality_id", int)],
}
for name, cols in tables.items():
    out = subprocess.run(["mdb-export", mdb, name], check=True, capture_output=True).stdout.decode("utf-8")
    reader = csv.reader(io.StringIO(out))
    header = next(reader)
    at = [header.index(c) for c, _ in cols]
    conv = [num(k) if k else text for _, k in cols]
    db.execute('CREATE TABLE "%s" (%s)' % (name, ", ".join(c for c, _ in cols)))
    db.executemany('INSERT INTO "%s" VALUES (%s)' % (name, ",".join("?" * len(cols))),
                   ([f(r[i]) for f, i in zip(conv, at)] for r in reader))
print(json.dumps([list(r) for r in db.execute(sys.stdin.readline())]))
