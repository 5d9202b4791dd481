"""The peer of bench_uatstreets: reads every sector file of a folder with
xml.etree, takes each property's locality code from its description and its
street and postal number from the plain cells of columns 5 and 6, groups
them by locality, street and number in an sqlite3 table, writes the listing
the report shows (each locality's streets in natural order, each with its
postal numbers in natural order) and checks each locality's street names
against each other as the report does (the same name but for its
diacritics, names one letter apart, the same words in another order). The
whole work is done ROUNDS times (3 unless told), each round from the files
on disk. It prints the rounds' times, then the number of streets listed, then
one line per number used more than once on a street of a locality:
"locality|street|number|count".
Street names written with the comma-below letters are the same street as
with the cedilla letters."""
import csv
import glob
import os
import re
import sqlite3
import sys
import time
import xml.etree.ElementTree as ET

folder, no_text = sys.argv[1], sys.argv[2]
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
CEDILLA = str.maketrans({"\u0218": "\u015e", "\u0219": "\u015f", "\u021a": "\u0162", "\u021b": "\u0163"})


def fields(text):
    return next(csv.reader([text], delimiter=",", quotechar='"')) if text else []


def locality(desc):
    f = fields(desc)
    if len(f) < 15 or f[12] != "Adr":
        return 0
    return int(f[14] or 0)


def natural(s):
    return [(0, int(t), "") if t.isdigit() else (1, 0, t) for t in re.findall(r"\d+|\D+", s)]


def report():
    """One whole run: the files read, the listing written and checked; the
    number of streets listed and the repeated numbers."""
    db = sqlite3.connect(":memory:")
    db.execute("CREATE TABLE addr (siruta INTEGER, street TEXT, nr TEXT)")
    files = sorted(glob.glob(os.path.join(folder, "S*.SCxml")), key=lambda p: natural(os.path.basename(p)))
    for path in files:
        rows = []
        for im in ET.parse(path).getroot().iter("Imobil"):
            code = locality(im.findtext("Col10") or "")
            if not code:
                continue
            street = (im.findtext("Col5") or "").translate(CEDILLA)
            rows.append((code, "Str. " + street if street else "Fără stradă", im.findtext("Col6") or no_text))
        db.executemany("INSERT INTO addr VALUES (?, ?, ?)", rows)
    # The listing, locality by locality, and the checks of its street names.
    listing = []
    streets_listed = 0
    plain = str.maketrans("ĂÂÎŞŢăâîşţ", "AAISTaaist")
    for (code,) in db.execute("SELECT DISTINCT siruta FROM addr ORDER BY siruta").fetchall():
        listing.append(str(code))
        by_street = {}
        for street, nr in db.execute("SELECT street, nr FROM addr WHERE siruta = ?", (code,)):
            by_street.setdefault(street, []).append(nr)
        names = sorted(by_street, key=lambda n: natural(n.upper()))
        for street in names:
            if street != "Fără stradă":
                streets_listed += 1
            listing.append("  " + street)
            listing.extend("    " + nr for nr in sorted(by_street[street], key=natural))
        keys = [n.upper() for n in names if n != "Fără stradă"]
        folded = [k.translate(plain) for k in keys]
        words = [" ".join(sorted(k.split())) for k in keys]
        for i in range(len(keys)):
            for j in range(i + 1, len(keys)):
                a, b = keys[i], keys[j]
                if folded[i] == folded[j] and a != b:
                    listing.append("  same but for diacritics: %s / %s" % (a, b))
                elif len(a) == len(b) and sum(x != y for x, y in zip(a, b)) == 1:
                    listing.append("  one letter apart: %s / %s" % (a, b))
                elif words[i] == words[j] and a != b:
                    listing.append("  same words: %s / %s" % (a, b))
    found = db.execute(
        "SELECT siruta, street, nr, COUNT(*) FROM addr WHERE nr <> ? GROUP BY siruta, street, nr HAVING COUNT(*) > 1",
        (no_text,)).fetchall()
    return streets_listed, found


times = []
results = []
for _ in range(rounds):
    t0 = time.perf_counter()
    results.append(report())
    times.append(time.perf_counter() - t0)
if any(r != results[0] for r in results):
    sys.exit("the rounds gave different results")
streets_listed, found = results[0]
print(" ".join("%.6f" % t for t in times))
print(streets_listed)
for code, street, nr, n in found:
    print("%d|%s|%s|%d" % (code, street, nr, n))
