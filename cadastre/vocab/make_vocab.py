#!/usr/bin/env python3
"""Writes the C++ tables of the cadastral vocabulary from its source tables.

usage: make_vocab.py DATA_DIR OUT_CPP

Reads messages.tsv, codetables.tsv, deedtypes.tsv, olddeedcodes.tsv and servrgi.tsv of
DATA_DIR (tab-separated, UTF-8, "#" starts a comment line) and writes one C++
source file. Refuses (exit 1, reason on stderr) a message number given twice in
one family, a family other than E Q W A I, a deed or service index out of order,
a fee or per cent that is not a number, a row with
the wrong number of columns and a lone CR or LF escape in a message.
"""
import sys
import os

FAMILIES = "EQWAI"


def fail(msg):
    sys.stderr.write("make_vocab.py: " + msg + "\n")
    sys.exit(1)


def rows(path, ncols):
    out = []
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if ncols is not None and len(cells) != ncols:
                fail("%s:%d: %d columns, %d expected" % (path, lineno, len(cells), ncols))
            out.append((lineno, cells))
    return out


def cpp(text):
    """A UTF-16 C++ literal; every code unit outside printable ASCII as an escape."""
    s = ['u"']
    for ch in text:
        o = ord(ch)
        if ch in '"\\':
            s.append("\\" + ch)
        elif 32 <= o < 127:
            s.append(ch)
        elif o == 13:
            s.append("\\r")
        elif o == 10:
            s.append("\\n")
        elif o > 0xFFFF:
            fail("character beyond the 16-bit range: %r" % ch)
        else:
            s.append("\\u%04X" % o)
    s.append('"')
    return "".join(s)


def message_text(raw, where):
    # "\r\n" is the only escape; a lone "\r" or "\n" is refused.
    text = raw.replace("\\r\\n", "\r\n")
    if "\\r" in text or "\\n" in text:
        fail(where + ": lone CR or LF escape")
    return text


def main():
    if len(sys.argv) != 3:
        fail("usage: make_vocab.py DATA_DIR OUT_CPP")
    data, out_path = sys.argv[1], sys.argv[2]
    o = ['// Written by make_vocab.py from the source tables of cadastre/vocab/data. Do not edit.',
         '#include "VocabData.h"', '', 'namespace plovit::cadastre::vocabdata {', '']

    # ---- messages
    seen = set()
    msgs = []
    path = os.path.join(data, "messages.tsv")
    for lineno, c in rows(path, 4):
        fam, num, text, flags = c
        where = "%s:%d" % (path, lineno)
        if len(fam) != 1 or fam not in FAMILIES:
            fail(where + ": unknown family " + fam)
        if not num.isdigit():
            fail(where + ": number " + num)
        if (fam, int(num)) in seen:
            fail(where + ": number %s given twice in family %s" % (num, fam))
        seen.add((fam, int(num)))
        if flags not in ("", "maroon"):
            fail(where + ": unknown flag " + flags)
        msgs.append((FAMILIES.index(fam), int(num), message_text(text, where), flags == "maroon"))
    msgs.sort(key=lambda m: (m[0], m[1]))
    o.append("const TMsgRow kMessages[] = {")
    for fam, num, text, maroon in msgs:
        o.append("  {%d, %d, %s, %s}," % (fam, num, cpp(text), "true" if maroon else "false"))
    o.append("};")
    o.append("const int kMessageCount = %d;" % len(msgs))
    o.append("")

    # ---- code tables
    path = os.path.join(data, "codetables.tsv")
    tables = {}
    for lineno, c in rows(path, None):
        if len(c) < 3 or len(c) > 7:
            fail("%s:%d: wrong column count" % (path, lineno))
        name, value = c[0], int(c[1])
        t = tables.setdefault(name, [])
        if value != len(t):
            fail("%s:%d: value %d out of order" % (path, lineno, value))
        t.append(c[2:])
    o.append("const TCodeRow kCodeRows[] = {")
    index = []
    n = 0
    for name in sorted(tables):
        index.append((name, n, len(tables[name])))
        for r in tables[name]:
            cells = (r + [""] * 5)[:5]
            o.append("  {{%s}}," % ", ".join(cpp(x) for x in cells))
            n += 1
    o.append("};")
    o.append("const TCodeTableRef kCodeTables[] = {")
    for name, first, count in index:
        o.append('  {"%s", %d, %d},' % (name, first, count))
    o.append("};")
    o.append("const int kCodeTableCount = %d;" % len(index))
    o.append("")

    # ---- deed types
    path = os.path.join(data, "deedtypes.tsv")
    o.append("const TDeedRow kDeedRows[] = {")
    count = 0
    for lineno, c in rows(path, 9):
        idx, name, idname, presc, id_, idsh, prescsh, grp, tc = c
        if int(idx) != count:
            fail("%s:%d: index %s out of order" % (path, lineno, idx))
        if tc not in ("m", "f", "p"):
            fail("%s:%d: agreement %s" % (path, lineno, tc))
        o.append("  {%s, %s, %s, %s, %s, %s, %d, %d}," % (
            cpp(name), cpp(idname), cpp(presc), cpp(id_), cpp(idsh), cpp(prescsh), int(grp),
            "mfp".index(tc)))
        count += 1
    o.append("};")
    o.append("const int kDeedCount = %d;" % count)
    o.append("")
    path = os.path.join(data, "olddeedcodes.tsv")
    o.append("const TOldDeedRow kOldDeedRows[] = {")
    count = 0
    for lineno, c in rows(path, 3):
        o.append("  {%s, %d, %d}," % (cpp(c[0]), int(c[1]), int(c[2])))
        count += 1
    o.append("};")
    o.append("const int kOldDeedCount = %d;" % count)
    o.append("")

    # ---- registry services of the fee calculation
    path = os.path.join(data, "servrgi.tsv")
    o.append("const TServRgiRow kServRgiRows[] = {")
    count = 0
    for lineno, c in rows(path, 9):
        idx, cod, codsh, nume, tarif, tipcant, proc, tipproc, servsec = c
        if not idx.isdigit() or int(idx) != count:
            fail("%s:%d: index %s out of order" % (path, lineno, idx))
        try:
            tarif_v, proc_v = float(tarif), float(proc)
        except ValueError:
            fail("%s:%d: fee or per cent not a number" % (path, lineno))
        if not codsh:
            fail("%s:%d: no short code" % (path, lineno))
        o.append("  {%s, %s, %s, %r, %s, %r, %s, %s}," % (
            cpp(cod), cpp(codsh), cpp(nume), tarif_v, cpp(tipcant), proc_v, cpp(tipproc), cpp(servsec)))
        count += 1
    o.append("};")
    o.append("const int kServRgiCount = %d;" % count)
    o.append("")
    o.append("}  // namespace plovit::cadastre::vocabdata")
    tmp = out_path + ".tmp"
    with open(tmp, "w", encoding="ascii") as f:
        f.write("\n".join(o) + "\n")
    os.replace(tmp, out_path)


if __name__ == "__main__":
    main()
