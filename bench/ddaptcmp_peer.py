"""The peer of bench_ddaptcmp: the same land-title extract read with
mdb-export into python3's sqlite3, then for every table row the parcels of
its tarla and parcel (folded as the extract's search folds them) whose area
lies within the row's interval, cancelled titles left out. The whole run,
the extract's reading included, is done ROUNDS times (3 unless told). Prints
the rounds' times and one "row:count" item per row."""
import csv
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cadastre", "titles", "tests"))
import ddapt_oracle  # noqa: E402

mdb, rows_csv, proc = sys.argv[1], sys.argv[2], float(sys.argv[3])
rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 3
with open(rows_csv, encoding="utf-8") as f:
    rows = [(int(r), t, p, float(a)) for r, t, p, a in csv.reader(f)]


def compare():
    """One whole run: the extract read in, every row searched."""
    db = ddapt_oracle.load(mdb)
    sql_both = ("SELECT count(*) FROM Parcel p JOIN Titluri_L18 t ON t.nr_titlu = p.parcel_dno "
                "WHERE fold(p.parcel_tno) = fold(?) AND fold(p.parcel_pno) = fold(?) "
                "AND p.parcel_larea >= ? AND p.parcel_larea <= ? AND t.stare_titlu <> '6'")
    sql_tarla = ("SELECT count(*) FROM Parcel p JOIN Titluri_L18 t ON t.nr_titlu = p.parcel_dno "
                 "WHERE fold(p.parcel_tno) = fold(?) "
                 "AND p.parcel_larea >= ? AND p.parcel_larea <= ? AND t.stare_titlu <> '6'")
    out = []
    for r, tarla, parc, area in rows:
        lo, hi = area * (100 - proc) / 100, area * (100 + proc) / 100
        if parc:
            n = db.execute(sql_both, (tarla, parc, lo, hi)).fetchone()[0]
        else:
            n = db.execute(sql_tarla, (tarla, lo, hi)).fetchone()[0]
        out.append("%d:%d" % (r, n))
    return out


times = []
for _ in range(rounds):
    t0 = time.perf_counter()
    out = compare()
    times.append(time.perf_counter() - t0)
print(" ".join("%.6f" % t for t in times))
print(" ".join(out))
