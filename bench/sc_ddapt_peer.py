#!/usr/bin/env python3
"""The peer of the sector identification benchmark: the Parcel and
Titluri_L18 tables as mdb-export dumps them, loaded into python3's sqlite3,
and per row of the rows file (tarla TAB parcel TAB area) the parcels the
identification's question finds: the same tarla and parcel, a title that is
not cancelled, the area within +-50 %. Prints per row the cadastral numbers
found, sorted, joined with ";"."""
import csv
import io
import sqlite3
import subprocess
import sys

mdb, rows_file = sys.argv[1], sys.argv[2]
db = sqlite3.connect(":memory:")


def load(table, cols):
    out = subprocess.run(["mdb-export", mdb, table], check=True, capture_output=True, text=True).stdout
    r = csv.DictReader(io.StringIO(out))
    db.execute("CREATE TABLE %s (%s)" % (table, ", ".join(cols)))
    names = [c.split()[0] for c in cols]
    db.executemany("INSERT INTO %s VALUES (%s)" % (table, ", ".join("?" * len(cols))),
                   ([rec[c] for c in names] for rec in r))


load("Parcel", ["parcel_number", "parcel_cno", "parcel_larea REAL", "parcel_dno REAL", "parcel_tno", "parcel_pno"])
load("Titluri_L18", ["nr_titlu REAL", "stare_titlu"])
db.execute("CREATE INDEX pt ON Parcel (parcel_tno, parcel_pno)")
db.execute("CREATE INDEX tt ON Titluri_L18 (nr_titlu)")
q = ("SELECT p.parcel_cno FROM Parcel p JOIN Titluri_L18 t ON t.nr_titlu = p.parcel_dno "
     "WHERE p.parcel_tno = ? AND p.parcel_pno = ? AND trim(t.stare_titlu) <> '6' "
     "AND p.parcel_larea >= ? AND p.parcel_larea <= ?")
out = []
with open(rows_file, encoding="utf-8") as f:
    for line in f:
        tarla, parc, area = line.rstrip("\n").split("\t")
        a = float(area)
        found = sorted(r[0].strip() for r in db.execute(q, (tarla, parc, a * 0.5, a * 1.5)))
        out.append(";".join(found))
sys.stdout.write("\n".join(out) + "\n")
