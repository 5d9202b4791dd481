#!/usr/bin/env python3
"""Reads the title-check workbook with openpyxl and prints what the test
compares as JSON: sheet name, cells with their types and number formats,
column widths, merges, formulas, filter, page set-up and footers."""
import json
import sys

import openpyxl

wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
out = {"sheets": wb.sheetnames, "title": ws.title, "max_row": ws.max_row, "max_col": ws.max_column}
cells = {}
for row in ws.iter_rows():
    for c in row:
        if c.value is None:
            continue
        cells[c.coordinate] = {"v": c.value if not hasattr(c.value, "isoformat") else c.value.isoformat(),
                               "t": type(c.value).__name__, "fmt": c.number_format,
                               "h": c.alignment.horizontal, "vert": c.alignment.vertical,
                               "wrap": bool(c.alignment.wrap_text), "indent": c.alignment.indent,
                               "bold": bool(c.font.b),
                               "border": [bool(c.border.left.style), bool(c.border.right.style),
                                          bool(c.border.top.style), bool(c.border.bottom.style)]}
out["cells"] = cells
out["widths"] = {k: v.width for k, v in ws.column_dimensions.items() if v.width}
out["merges"] = sorted(str(m) for m in ws.merged_cells.ranges)
out["filter"] = ws.auto_filter.ref
ps = ws.page_setup
out["page"] = {"paper": ps.paperSize, "orientation": ps.orientation, "fitw": ps.fitToWidth,
               "fith": ps.fitToHeight, "fit": ws.sheet_properties.pageSetUpPr.fitToPage
               if ws.sheet_properties.pageSetUpPr else None}
m = ws.page_margins
out["margins"] = [m.left, m.right, m.top, m.bottom, m.header, m.footer]
out["footer"] = [ws.oddFooter.left.text, ws.oddFooter.left.font, ws.oddFooter.left.size,
                 ws.oddFooter.right.text, ws.oddFooter.right.font, ws.oddFooter.right.size]
print(json.dumps(out, ensure_ascii=False))
