#!/usr/bin/env python3
"""Writes the seed corpora of the works-register drivers:
corpus/regsqlite (SQLite registers as users hold them) and corpus/regreadonly
(the first byte 0: Access databases written by tools/mkmdb; 1: the xlsx
workbooks LibreOffice makes of .xls registers).

    fuzz/make_register_seeds.py      (needs python3, LibreOffice for the .xls)
"""
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
COLS = ["Număr lucrare", "Dată lucrare", "Beneficiari", "Contract de servicii", "UAT", "Adresă imobil", "Tarla",
        "Parcela", "Acte lucrare", "OCPI/BCPI", "Nr. cerere OCPI", "Cod lucrare", "Obiect", "Dată cerere",
        "Dată soluţionare", "Taxe plătite", "Stare", "Soluţie", "Inspector", "Asistent registrator", "Registrator",
        "Deponent", "Mod comunicare", "Nr.IE/ Nr.cad./ Nr.CF", "Executant", "Fişier lucrare", "Observaţii"]
TABLE = "Registru_lucrari"


def q(name):
    return '"' + name.replace('"', '""') + '"'


def sqlite_seed(name, script, params=()):
    path = os.path.join(HERE, "corpus", "regsqlite", name)
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute("PRAGMA page_size = 1024")
    for sql, p in script:
        db.execute(sql, p)
    db.commit()
    db.execute("VACUUM")
    db.close()


def full_table(table=TABLE, suffix=""):
    defs = ", ".join(q(c) + (" float" if i == 15 else " timestamp" if i in (1, 13, 14) else " varchar(128)")
                     for i, c in enumerate(COLS))
    return ("CREATE TABLE %s (%s)%s" % (q(table), defs, suffix), ())


def insert(values, table=TABLE, cols=COLS):
    return ("INSERT INTO %s (%s) VALUES (%s)" % (q(table), ", ".join(q(c) for c in cols[:len(values)]),
                                                 ", ".join("?" * len(values))), tuple(values))


def sqlite_seeds():
    sqlite_seed("new.sqlite", [full_table(), insert(["1"])])
    sqlite_seed("rows.sqlite", [full_table(), insert(["2024/098", "2024-12-01", 'Pop "Ion"; Maria']),
                                insert(["2024/099", None, "Ionescu", "C 7"]), insert([None, None, "fără număr"]),
                                insert(["7/2024"] + ["x"] * 26)])
    three = COLS[:3]
    sqlite_seed("upper-dollar.sqlite",
                [("CREATE TABLE %s (%s)" % (q("REGISTRU_LUCRARI$"), ", ".join(q(c) + " text" for c in three)), ()),
                 insert(["0999", "", ""], "REGISTRU_LUCRARI$", three)])
    sqlite_seed("other-table.sqlite", [("CREATE TABLE alt (a, b)", ()), ("INSERT INTO alt VALUES (1, 2)", ())])
    sqlite_seed("without-rowid.sqlite",
                [("CREATE TABLE %s (%s text PRIMARY KEY, b text) WITHOUT ROWID" % (q(TABLE), q(COLS[0])), ()),
                 ("INSERT INTO %s VALUES ('5', 'x')" % q(TABLE), ())])
    sqlite_seed("integer-number.sqlite",
                [("CREATE TABLE %s (%s INTEGER PRIMARY KEY, b text)" % (q(TABLE), q(COLS[0])), ()),
                 ("INSERT INTO %s VALUES (12, 'x')" % q(TABLE), ())])
    sqlite_seed("trigger.sqlite", [full_table(), insert(["3"]),
                                   ("CREATE TRIGGER t AFTER INSERT ON %s BEGIN DELETE FROM %s; END" % (q(TABLE), q(TABLE)),
                                    ())])
    sqlite_seed("view.sqlite", [("CREATE TABLE base (n)", ()), ("INSERT INTO base VALUES ('4')", ()),
                                ("CREATE VIEW %s AS SELECT n FROM base" % q(TABLE), ())])


def readonly_seed(name, kind, data):
    with open(os.path.join(HERE, "corpus", "regreadonly", name), "wb") as f:
        f.write(bytes([kind]) + data)


def mdb_seed(name, tables, tmp):
    desc = os.path.join(tmp, name + ".json")
    out = os.path.join(tmp, name + ".mdb")
    with open(desc, "w", encoding="utf-8") as f:
        json.dump({"tables": tables}, f, ensure_ascii=False)
    subprocess.run([sys.executable, os.path.join(ROOT, "tools", "mkmdb", "mkmdb.py"), desc, out], check=True)
    with open(out, "rb") as f:
        readonly_seed(name, 0, f.read())


def xls_seed(name, rows, tmp):
    # A CSV made into .xls by LibreOffice and the .xls into the xlsx the
    # register reads (its sheet named after the file).
    src = os.path.join(tmp, TABLE + ".csv")
    with open(src, "w", encoding="utf-8") as f:
        for r in rows:
            f.write(",".join('"' + v.replace('"', '""') + '"' for v in r) + "\n")
    xls_dir, xlsx_dir = os.path.join(tmp, "xls"), os.path.join(tmp, "xlsx")
    subprocess.run(["soffice", "--headless", "--convert-to", "xls", "--outdir", xls_dir, src], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["soffice", "--headless", "--convert-to", "xlsx", "--outdir", xlsx_dir,
                    os.path.join(xls_dir, TABLE + ".xls")], check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(xlsx_dir, TABLE + ".xlsx"), "rb") as f:
        readonly_seed(name, 1, f.read())


def readonly_seeds():
    with tempfile.TemporaryDirectory() as tmp:
        mdb_seed("access-three", [{"name": TABLE, "columns": [
            {"name": COLS[0], "type": "text", "size": 10}, {"name": COLS[1], "type": "date"},
            {"name": COLS[2], "type": "text", "size": 128}],
            "rows": [["2024/098", "2024-12-01", 'Pop "Ion"; Maria'], ["2024/099", None, "Ionescu"],
                     [None, None, "fără număr"]]}], tmp)
        mdb_seed("access-types", [{"name": "REGISTRU_LUCRARI", "columns": [
            {"name": COLS[0], "type": "long"}, {"name": COLS[1], "type": "date"}, {"name": COLS[2], "type": "memo"},
            {"name": COLS[3], "type": "double"}, {"name": COLS[4], "type": "bool"},
            {"name": COLS[5], "type": "integer"}],
            "rows": [[7, "2024-01-02 10:20:30", "memo ţ", 1.5, True, -3], [None, None, None, None, None, None]]},
            {"name": "Alt", "columns": [{"name": "a", "type": "text", "size": 5}], "rows": [["x"]]}], tmp)
        mdb_seed("access-no-table", [{"name": "Alt", "columns": [{"name": "a", "type": "text", "size": 5}],
                                      "rows": [["x"]]}], tmp)
        if shutil.which("soffice"):
            xls_seed("xls-rows", [COLS[:4], ["2024/098", "01.12.2024", "Pop", "C 1"], ["2024/099", "", "Ion", ""],
                                  ["", "", "fără număr", ""]], tmp)
            xls_seed("xls-start", [COLS, ["1"] + [""] * 26], tmp)
        else:
            print("make_register_seeds: no LibreOffice, the .xls seeds were not made", file=sys.stderr)


if __name__ == "__main__":
    sqlite_seeds()
    readonly_seeds()
