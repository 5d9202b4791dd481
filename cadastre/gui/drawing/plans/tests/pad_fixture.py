#!/usr/bin/env python3
"""Writes a multiple-cadastre table for the PAD dialog and plan tests.

The table is written cell by cell from the record layouts of the work
files' CSV strings (properties, persons, supplementary information), not by
the program's own writers, so a fault in those writers cannot hide itself.
Output: one line per data row (table row 1 first), 16 cells separated by
TAB, UTF-8.

Rows (x east, y north, metres from 500000, 400000):
  1  "L1 ș" a land 60 x 40, four neighbour texts, scale 1:500 on A4
  2  "L2"   shares row 1's east side; no scale, no format
  3  "L3"   touches row 1 only at its north-east corner; format A3 only
  4  "L4"   a road (DR) along row 1's north side with a street name; scale only
  5  "L5"   a split (DI) into two lots sharing a side
  6  "L6"   a land without points
  7  "L7"   a row that cannot be read
"""
import sys

SEP = ","


def q(text):
    """A quoted field: double quotes stand as the double prime, a field
    holding the separator is enclosed in double quotes."""
    text = text.replace('"', "\u2033")
    return '"' + text + '"' if SEP in text else text


def fields(*values):
    return "".join(v + SEP for v in values)


def address(street=None):
    # Without a street: an unidentified place outside a locality's built-up
    # area (no urban part). With one: the unidentified locality counts as
    # built-up, so district, street and the seven urban texts follow.
    if street is None:
        return fields("Adr", "F", "0", "")
    return fields("Adr", "T", "0", "", "", "", "STR", q(street), "", "", "", "", "", "", "")


def point_list(points):
    out = fields(str(len(points)))
    for i, (x, y) in enumerate(points, 1):
        out += fields(str(i), "%.1f" % (500000 + x), "%.1f" % (400000 + y))
    return out


def land(points, categ="A", nr="1", area="100"):
    sub = fields("1", q(nr), area, "E", categ, "0", "", "", "", "", "")
    constr = fields("", "", "", "", "0", "", "0", "0", "0", "", "", "0", "0")
    return fields("", "0", "") + address() + sub + constr + point_list(points)


def prop(points, ie="", cad="", categ="A", kind="V", lot="", street=None):
    head = fields(kind, q(ie), "", q(cad), "", "", "0", "", "", q(lot), "", "0")
    return head + address(street) + fields("1") + land(points, categ) + fields("")


def work(oper, *props):
    return fields(oper, str(len(props))) + "".join(props)


def persons(last, first):
    return fields("1", "PF", q(last), q(first), "F", "", "", "", "RO", "", "", "", "", "", "", "", "", "") + \
        fields("Adr", "F", "0", "", "F")


# Every field after the scale and page, at its empty value.
INFO_TAIL = ("5,F,,F,,F,,F,,F,,F,,,,0,,,,,0,0,2,8,F,F,F,F,F,F,F,F,-1,-1,,,,,,0,0,0,0,,,,,,,,,,,,,F,,0,,F,,,"
             "5,T,T,F,T,T,F,F,,,,")


def info(scale=0.0, page="", north="", south="", west="", east=""):
    # As the row's window keeps it: without the work's number and date (the
    # row's column 2 and the work's date).
    head = fields("ISN", q(north), q(south), q(west), q(east), "", "", "", "", "", "", "",
                  "", "", "", "")
    return head + fields(q("%.1f\\%s" % (scale, page))) + INFO_TAIL


def rows():
    square = [(0, 0), (60, 0), (60, 40), (0, 40)]
    out = []

    def row(nr, label="", props="", pers="", sup="", note=""):
        cells = [""] * 16
        cells[2], cells[8], cells[10], cells[11], cells[13], cells[15] = nr, label, props, pers, sup, note
        out.append(cells)

    row("L1 ș", "12/3", work("PI", prop(square, "IE 1", "201")), persons("Pop", "Ion"),
        info(500, "A4", north="Nord ș", south="Sud (command \"._ERASE\") ț", west="Vest \\ ;", east="Est"))
    row("L2", "7", work("PI", prop([(60, 0), (100, 0), (100, 40), (60, 40)], "IE 2", "202")),
        persons("Ilie", "Ana"))
    row("L3", "8", work("PI", prop([(60, 40), (90, 40), (90, 70), (60, 70)], "IE 3", "203")),
        persons("Colt", "Vasile"), info(0, "A3"))
    row("L4", "", work("PI", prop([(0, 40), (60, 40), (60, 52), (0, 52)], "", "", "DR", street="Mihai Viteazu")),
        "", info(500, ""))
    row("L5", "9", work("DI", prop([(200, 0), (230, 0), (230, 40), (200, 40)], kind="N", lot="1"),
                        prop([(230, 0), (260, 0), (260, 40), (230, 40)], kind="N", lot="2")),
        persons("Lot", "Ion"))
    row("L6", "10", work("PI", prop([], "IE 6", "206")), persons("Gol", "Ana"))
    row("L7", "11", "not a property")
    return out


def main():
    with open(sys.argv[1], "w", encoding="utf-8", newline="\n") as f:
        for cells in rows():
            f.write("\t".join(cells) + "\n")


if __name__ == "__main__":
    main()
