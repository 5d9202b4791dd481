"""The peer of bench_uattitles: loads the titles, their parcels and the
title-parcel links of a UAT (the CSV files the bench wrote) into sqlite3 and
sums them: titles whose measured links exceed, fall short of or equal their
area (equal: within 0.0001), titles no link uses, link titles the extract
does not hold, titles whose area is not the sum of their parcels, pairs of
titles with the same parcels, the titles found and the UAT's total area.
The tables are loaded and indexed before the clock, as ours is handed its
titles and links already in memory; the sums are timed over three rounds,
or with "turns" after the folder once for each line read from stdin (after
a first line "ready" once the tables are loaded), each round's time printed
on a line of its own as soon as it ends. Prints the rounds' times, then one
line in the bench's own form."""
import csv
import os
import sqlite3
import sys
import time

folder = sys.argv[1]
turns = len(sys.argv) > 2 and sys.argv[2] == "turns"


def rows(name):
    with open(os.path.join(folder, name), newline="", encoding="utf-8") as f:
        return list(csv.reader(f, delimiter=";"))


db = sqlite3.connect(":memory:")
db.execute("CREATE TABLE title (id REAL PRIMARY KEY, nr TEXT, sup REAL)")
db.execute("CREATE TABLE parcel (id REAL, tarla TEXT, parc TEXT, sup REAL)")
db.execute("CREATE TABLE link (idteren TEXT, nr TEXT, sup REAL)")
db.executemany("INSERT INTO title VALUES (?, ?, ?)", [(float(a), b, float(c)) for a, b, c in rows("titles.csv")])
db.executemany("INSERT INTO parcel VALUES (?, ?, ?, ?)", [(float(a), b, c, float(d)) for a, b, c, d in rows("parcels.csv")])
db.executemany("INSERT INTO link VALUES (?, ?, ?)", [(a, b, float(c)) for a, b, c in rows("links.csv")])
db.execute("CREATE INDEX link_nr ON link (nr)")
db.execute("CREATE INDEX parcel_id ON parcel (id)")
EPS = 0.0001


def sums():
    over = under = equal = 0
    for sup, measured in db.execute(
            "SELECT t.sup, COALESCE((SELECT SUM(l.sup) FROM link l WHERE l.nr = t.nr), 0) FROM title t"):
        if abs(measured - sup) < EPS:
            equal += 1
        elif measured > sup:
            over += 1
        else:
            under += 1
    unused = db.execute("SELECT COUNT(*) FROM title t WHERE NOT EXISTS (SELECT 1 FROM link l WHERE l.nr = t.nr)").fetchone()[0]
    missing = db.execute("SELECT COUNT(DISTINCT nr) FROM link WHERE nr NOT IN (SELECT nr FROM title)").fetchone()[0]
    used = db.execute("SELECT COUNT(DISTINCT nr) FROM link").fetchone()[0]
    difparc = sum(1 for sup, parcs in db.execute(
        "SELECT t.sup, SUM(p.sup) FROM title t JOIN parcel p ON p.id = t.id GROUP BY t.id") if abs(sup - parcs) >= EPS)
    pairs = sum(n * (n - 1) // 2 for (n,) in db.execute(
        "SELECT COUNT(*) FROM (SELECT id, GROUP_CONCAT(tarla || '/' || parc || '/' || printf('%.4f', sup), ';') k "
        "FROM (SELECT * FROM parcel ORDER BY id, tarla, parc) GROUP BY id) GROUP BY k"))
    total = db.execute("SELECT SUM(sup) FROM link").fetchone()[0]
    return over, under, equal, unused, missing, difparc, pairs, used, total


times = []
if turns:
    print("ready", flush=True)
for _ in sys.stdin if turns else range(3):
    t0 = time.perf_counter()
    over, under, equal, unused, missing, difparc, pairs, used, total = sums()
    times.append(time.perf_counter() - t0)
    if turns:
        print("%.6f" % times[-1], flush=True)
print(" ".join("%.6f" % t for t in times))
print("over=%d under=%d equal=%d unused=%d missing=%d difparc=%d pairs=%d found=%d din %d sup=%.2fmp"
      % (over, under, equal, unused, missing, difparc, pairs, used - missing, used, total))
