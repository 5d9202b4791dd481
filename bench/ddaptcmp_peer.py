"""The peer of bench_ddaptcmp: the same land-title extract answered in
python3 the fastest way a user of it would write: mdb-export reads the two
tables the question needs (Parcel and Titluri_L18), the parcels go into
dictionaries keyed by the folded tarla and parcel (and by the folded tarla
alone), the titles into a dictionary of the titles that are not cancelled;
then for every table row the parcels of its tarla and parcel (folded as the
extract's search folds them) whose area lies within the row's interval,
joined with their titles, cancelled titles left out. The answers are those
of the SQL statement the earlier form ran over every table loaded into
sqlite3 (count(*) of the parcels joined with their titles), without a scan
of the whole extract for each row. The whole run, the extract's reading
included, is done ROUNDS times (3 unless told); ROUNDS "turns": once for
each line read from stdin (after a first line "ready" once it is set up),
its time printed on a line of its own as soon as it ends, so that its
rounds take turns with those of the bench. Prints the
rounds' times and one "row:count" item per row."""
import csv
import io
import os
import subprocess
import sys
import time
from collections import defaultdict

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cadastre", "titles", "tests"))
from ddapt_oracle import fold  # noqa: E402

mdb, rows_csv, proc = sys.argv[1], sys.argv[2], float(sys.argv[3])
turns = len(sys.argv) > 4 and sys.argv[4] == "turns"
rounds = 3 if len(sys.argv) <= 4 or turns else int(sys.argv[4])
with open(rows_csv, encoding="utf-8") as f:
    rows = [(int(r), t, p, float(a)) for r, t, p, a in csv.reader(f)]


def table(name):
    """The rows of one table of the extract, as dictionaries by column."""
    out = subprocess.run(["mdb-export", mdb, name], check=True, capture_output=True).stdout.decode("utf-8")
    return csv.DictReader(io.StringIO(out))


def real(text):
    return float(text) if text != "" else None


def compare():
    """One whole run: the extract read in, every row searched."""
    # Title rows that are not cancelled, by title number (a parcel counts
    # once for each of them, as the join does).
    titles = defaultdict(int)
    for t in table("Titluri_L18"):
        nr = real(t["nr_titlu"])
        if nr is not None and t["stare_titlu"] not in ("", "6"):
            titles[nr] += 1
    both, alone = defaultdict(list), defaultdict(list)
    for p in table("Parcel"):
        area, dno = real(p["parcel_larea"]), real(p["parcel_dno"])
        if area is None or dno is None or p["parcel_tno"] == "" or titles.get(dno) is None:
            continue
        tarla = fold(p["parcel_tno"])
        item = (area, titles[dno])
        alone[tarla].append(item)
        if p["parcel_pno"] != "":
            both[(tarla, fold(p["parcel_pno"]))].append(item)
    out = []
    for r, tarla, parc, area in rows:
        lo, hi = area * (100 - proc) / 100, area * (100 + proc) / 100
        found = both.get((fold(tarla), fold(parc)), ()) if parc else alone.get(fold(tarla), ())
        out.append("%d:%d" % (r, sum(n for a, n in found if lo <= a <= hi)))
    return out


times = []
if turns:
    print("ready", flush=True)
for _ in sys.stdin if turns else range(rounds):
    t0 = time.perf_counter()
    out = compare()
    times.append(time.perf_counter() - t0)
    if turns:
        print("%.6f" % times[-1], flush=True)
print(" ".join("%.6f" % t for t in times))
print(" ".join(out))
