#!/usr/bin/env python3
"""Writes the JSON description of a generated land-title extract for the
benchmark: PARCELS parcels over about PARCELS/2.5 titles, with owners,
localities, land uses and cancelled titles (mkmdb.py makes the file)."""
import json
import random
import sys

n = int(sys.argv[1])
out = sys.argv[2]
rnd = random.Random(88)
T = lambda name, size=50: {"name": name, "type": "text", "size": size}
L = lambda name: {"name": name, "type": "long"}
D = lambda name: {"name": name, "type": "double"}
titles_n = max(1, int(n / 2.5))
parcels = []
for i in range(1, n + 1):
    tarla = str(rnd.randint(1, 150)) + ("/%d" % rnd.randint(1, 3) if rnd.random() < 0.1 else "")
    parcels.append([i, str(50000 + i), round(rnd.uniform(0, 8000), 2), rnd.randint(1, 10), rnd.randint(1, titles_n),
                    tarla, str(rnd.randint(1, 300)), rnd.randint(0, 1), rnd.randint(1, 40) if rnd.random() < 0.95 else None])
titles = [[i, str(i if rnd.random() < 0.97 else i - 1), rnd.randint(0, 7), 30000 + rnd.randint(0, 9000),
           rnd.uniform(0, 20000), 0.0 if rnd.random() < 0.8 else rnd.uniform(0, 2000), rnd.random() < 0.05,
           "6" if rnd.random() < 0.02 else "3"] for i in range(1, titles_n + 1)]
names = ["Popescu", "Ionescu", "Ţuţuianu", "Bălan", "Stănescu", "Dumitru", "Munteanu", "Rădulescu"]
owners = [[i, rnd.choice(["Ion", "Maria", "Ştefan", "Ana", "Gheorghe"]), rnd.choice(names) + str(i % 97),
           rnd.choice(["", "M", "I.", "C"])] for i in range(1, titles_n + 1)]
desc = {"tables": [
    {"name": "Parcel", "columns": [L("parcel_number"), T("parcel_cno"), D("parcel_larea"), L("parcel_luse_id"),
                                   D("parcel_dno"), T("parcel_tno"), T("parcel_pno"), L("parcel_ie"),
                                   L("parcel_locality_id")], "rows": parcels},
    {"name": "Titluri_L18", "columns": [D("nr_titlu"), T("no_titlu"), L("tip_titlu"), {"name": "data_titlu", "type": "date"},
                                        D("aria_reconst"), D("aria_constit"), {"name": "duplicat", "type": "bool"},
                                        T("stare_titlu", 5)], "rows": titles},
    {"name": "Owner", "columns": [L("owner_id"), T("owner_firstname"), T("owner_lastname"), T("owner_initial", 5)],
     "rows": owners},
    {"name": "townership", "columns": [D("townership_nr_titlu"), L("townership_owner_id")],
     "rows": [[i, i] for i in range(1, titles_n + 1)]},
    {"name": "Locality", "columns": [L("locality_id"), T("locality_name")],
     "rows": [[i, "Localitatea %d ă" % i] for i in range(1, 41)]},
    {"name": "Luse", "columns": [L("luse_id"), T("luse_code", 5), T("luse_desc")],
     "rows": [[i, "C%d" % i, "folosinţa %d" % i] for i in range(1, 11)]},
    {"name": "Anulari", "columns": [D("nr_titlu_anulat")], "rows": [[t[0]] for t in titles if t[7] == "6"]},
]}
with open(out, "w", encoding="utf-8") as f:
    json.dump(desc, f, ensure_ascii=False)
