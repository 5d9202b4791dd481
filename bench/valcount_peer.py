"""The peer of bench_valcount: reads every sector file of a folder with
xml.etree and counts the received properties by payment category (B
identified owners, C unidentified, D at the local commission's disposal)
and land destination (1 outside, 2 inside, 3 mixed), from the record
strings of the description, holders and registrations, laid out as the
work files store them. The whole count is done ROUNDS times (3 unless
told). Prints the rounds' times, then one line of counts in the bench's own
form."""
import csv
import glob
import os
import re
import sys
import time
import unicodedata
import xml.etree.ElementTree as ET

folder, siruta_csv = sys.argv[1], sys.argv[2]
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3

# The SIRUTA register: code -> (type, superior code).
SIRUTA = {}
with open(siruta_csv, encoding="utf-8-sig") as f:
    for row in csv.DictReader(f, delimiter=";"):
        SIRUTA[int(row["SIRUTA"])] = (int(row["TIP"]), int(row["SIRSUP"]))
UAT_TYPES = {1, 2, 3, 4, 5}


def dest_of(code):
    """0 outside, 1 inside, None unknown (as the register decides)."""
    if code not in SIRUTA:
        return None
    tip, sup = SIRUTA[code]
    if tip == 40:
        return None
    if tip in UAT_TYPES:
        return 0
    if tip == 6:
        return 1
    return 1 if sup in SIRUTA else None


def fields(text):
    return next(csv.reader([text], delimiter=",", quotechar='"')) if text else []


def take_address(f, i):
    """Index after an address; its destination (None for none or unknown)."""
    if f[i] != "Adr":
        return i + 1, None
    code = int(f[i + 2] or 0)
    d = dest_of(code) if code > 0 else None
    i += 4
    if d == 1:
        i += 11  # district, street and the seven urban texts
    return i, d


def read_property(text):
    """(area, destination, sub-parcels [(area, dest)]) or None."""
    f = fields(text)
    if len(f) < 13 or f[0] not in ("V", "N", "CG"):
        return None
    i, dest = take_address(f, 12)
    nparc = int(f[i])
    i += 1
    for _ in range(nparc):
        is_land = f[i + 1] == "0"
        i, _d = take_address(f, i + 3)
        nsub = int(f[i])
        i += 1
        subs = []
        for k in range(nsub):
            s = f[i + 10 * k:i + 10 * k + 10]
            subs.append((float(s[1] or 0), 1 if s[2] == "I" else 0))
        if is_land:
            return sum(a for a, _ in subs), dest, subs
        break
    return 0.0, dest, []


def unidentified(text):
    f = fields(text)
    if not f:
        return False
    n = int(f[0])
    return any(f[1 + 3 * k] in ("NI", "PN") for k in range(n))


def fold(text):
    return unicodedata.normalize("NFKD", text).encode("ascii", "ignore").decode().upper()


PHRASES = ("REZERVA COMISIEI LOCALE DE FOND FUNCIAR", "SE NOTEAZA MENTIUNEA DE PROPRIETAR NEIDENTIFICAT",
           "SE NOTEAZA MENTIUNEA PROPRIETAR NEIDENTIFICAT")


def at_disposal(text):
    f = fields(text)
    if not f or int(f[0]) != 2:
        return False
    r1, r2 = f[1:19], f[19:37]
    return r1[1] == "IP" and r2[1] == "NT" and r2[0] == "2" and any(p in fold(r2[4]) for p in PHRASES)


def natural(s):
    return [(0, int(t), "") if t.isdigit() else (1, 0, t) for t in re.findall(r"\d+|\D+", s)]


def count():
    """One whole count over the files on disk."""
    cnt = {k: 0 for k in ("A", "B", "C", "D")}
    sub = {c + str(d): 0 for c in "BCD" for d in (1, 2, 3)}
    sup = {k: 0.0 for k in ("A", "B", "C", "D")}
    mixed = {"B": [], "C": [], "D": []}
    files = sorted(glob.glob(os.path.join(folder, "S*.SCxml")), key=lambda p: natural(os.path.basename(p)))
    for path in files:
        for im in ET.parse(path).getroot().iter("Imobil"):
            get = lambda tag: (im.findtext(tag) or "")
            p = read_property(get("Col10"))
            if p is None:
                continue
            area, dest, subs = p
            neid, disp = unidentified(get("Col11")), at_disposal(get("Col13"))
            cat = "D" if neid and disp else "B" if not neid else "C"
            cnt["A"] += 1
            sup["A"] += area
            cnt[cat] += 1
            sup[cat] += area
            if dest is not None and any(d != dest for _, d in subs):
                sub[cat + "3"] += 1
                mixed[cat].append((get("Col2"), sum(a for a, d in subs if d == 0), sum(a for a, d in subs if d == 1)))
            elif dest == 1:
                sub[cat + "2"] += 1
            else:
                sub[cat + "1"] += 1
    mixed["B"].sort(key=lambda e: natural(e[0]))
    mixed["C"].sort(key=lambda e: natural(e[0]))
    return cnt, sub, sup, mixed


times = []
for _ in range(rounds):
    t0 = time.perf_counter()
    cnt, sub, sup, mixed = count()
    times.append(time.perf_counter() - t0)

line = "A=%d B=%d C=%d D=%d" % (cnt["A"], cnt["B"], cnt["C"], cnt["D"])
for c in "BCD":
    line += " %s123=%d,%d,%d" % (c, sub[c + "1"], sub[c + "2"], sub[c + "3"])
line += " Sup=%.2f,%.2f,%.2f,%.2f " % (sup["A"], sup["B"], sup["C"], sup["D"])
for c in "BCD":
    line += "|" + "".join("%s:%.2f:%.2f;" % e for e in mixed[c][:3]) + str(len(mixed[c]))
print(" ".join("%.6f" % t for t in times))
print(line)
