#!/usr/bin/env python3
"""Prints the cells of every table row of an HTML file, one row a line, the
cells separated by TAB (whitespace inside a cell collapsed to one blank).

usage: rtf_cells.py FILE.html
"""
import sys
from html.parser import HTMLParser


class Cells(HTMLParser):
    def __init__(self):
        super().__init__()
        self.rows, self.row, self.cell = [], None, None

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.row = []
        elif tag in ("td", "th") and self.row is not None:
            self.cell = []
        elif tag == "br" and self.cell is not None:
            self.cell.append("\n")

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.cell is not None:
            text = "".join(self.cell)
            self.row.append(" | ".join(" ".join(part.split()) for part in text.split("\n")))
            self.cell = None
        elif tag == "tr" and self.row is not None:
            self.rows.append(self.row)
            self.row = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell.append(data)


with open(sys.argv[1], encoding="utf-8", errors="replace") as f:
    p = Cells()
    p.feed(f.read())
for r in p.rows:
    print("\t".join(r))
