#!/usr/bin/env python3
"""Checks the annex sheet in a drawing saved by the simulated CAD.

Usage: pad_check.py DXF Xins Yins Wpag Hpag X1 Y1 X2 Y2 mmpl DistToDes
                    SpatiuChen MgChenStg MgChenSus Wchen Hchen SpChenToTxtV
                    HNrAnx Htitlu ALIGN PORTRAIT

The sheet is one reference of an anonymous block with the extended data
"PLOVIT" (1070 . 13), inserted at the page's upper-left corner (Xins, Yins).
Every point of the block lies on the page; everything but the page corners
lies inside the page frame; no table, text or box of layer "0" enters the
plan zone X1 Y1 X2 Y2 (on a portrait page the tables stand above and below
it, on a landscape one to its right); and the placement follows ALIGN
(0 top, 1 centred, 2 bottom, 3 shared, 4 optimal). On a portrait page the
header hangs from the frame's top and the gaps between the zone and the
tables above and below are DistToDes, at least the minimum distance. Top:
the tables stand right under the header, both gaps the minimum. Bottom: the
signature row stands SpatiuChen above the frame's bottom, both gaps the
minimum. Shared: the tables stand under the header and the free height is
shared by the two gaps (the signatures then reach the bottom). Centred: the
gaps are the minimum and the free height is shared by the room between the
header and the tables and the room under the signatures. Optimal: the gaps
take a third each (at least the minimum), the rest is shared as centred.

Prints "ok" and then one line "T:<text>" per TEXT or MTEXT of the sheet (the
\\U+XXXX escapes read back), or "ERR: ..." lines.
"""
import re
import sys

import ezdxf

EPS = 1e-4


def u(t):
    return re.sub(r'\\U\+([0-9A-Fa-f]{4})', lambda m: chr(int(m.group(1), 16)), t)


def points(e):
    t = e.dxftype()
    if t == 'LWPOLYLINE':
        return [(p[0], p[1]) for p in e.get_points('xy')]
    if t == 'LINE':
        return [(e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)]
    if t in ('TEXT', 'MTEXT'):
        return [(e.dxf.insert.x, e.dxf.insert.y)]
    if t == 'INSERT':
        return [(e.dxf.insert.x, e.dxf.insert.y)]
    return []


def main(argv):
    dxf = argv[1]
    (xins, yins, wpag, hpag, x1, y1, x2, y2, mmpl, dist, spchen, mgstg, mgsus, wchen,
     hchen, sptxt, hnranx, htitlu) = [float(v) for v in argv[2:20]]
    align, portrait = int(argv[20]), argv[21] == '1'
    doc = ezdxf.readfile(dxf)
    errors = []
    sheets = []
    for e in doc.modelspace().query('INSERT'):
        if not e.dxf.name.startswith('*U'):
            continue
        if e.has_xdata('PLOVIT') and (1070, 13) in [tuple(t) for t in e.get_xdata('PLOVIT')]:
            sheets.append(e)
    if len(sheets) != 1:
        print('ERR: %d sheet blocks' % len(sheets))
        return 1
    ins = sheets[0]
    if abs(ins.dxf.insert.x - xins) > EPS or abs(ins.dxf.insert.y - yins) > EPS:
        errors.append('sheet inserted at %.4f %.4f, not at the page corner %.4f %.4f'
                      % (ins.dxf.insert.x, ins.dxf.insert.y, xins, yins))
    blk = doc.blocks.get(ins.dxf.name)
    bx, by = blk.block.dxf.base_point.x, blk.block.dxf.base_point.y
    dx, dy = ins.dxf.insert.x - bx, ins.dxf.insert.y - by
    fx0, fy1 = xins + mgstg, yins - mgsus
    fx1, fy0 = fx0 + wchen, fy1 - hchen
    texts = []
    above, below = [], []
    for e in blk:
        pts = [(x + dx, y + dy) for x, y in points(e)]
        if e.dxftype() in ('TEXT', 'MTEXT'):
            texts.append(u(e.dxf.text if e.dxftype() == 'TEXT' else e.text))
        for x, y in pts:
            if not (xins - EPS <= x <= xins + wpag + EPS and yins - hpag - EPS <= y <= yins + EPS):
                errors.append('%s at %.3f %.3f off the page' % (e.dxftype(), x, y))
        if e.dxf.layer != '0' or not pts:
            continue
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        is_frame = (e.dxftype() == 'LWPOLYLINE' and abs(min(xs) - fx0) < EPS and abs(max(xs) - fx1) < EPS
                    and abs(max(ys) - fy1) < EPS and abs(min(ys) - fy0) < EPS)
        if is_frame:
            continue
        if min(xs) < fx0 - EPS or max(xs) > fx1 + EPS or min(ys) < fy0 - EPS or max(ys) > fy1 + EPS:
            errors.append('%s outside the page frame' % e.dxftype())
        if portrait:
            if min(ys) >= y1 - EPS:
                above.append((min(ys), max(ys), e.dxftype()))
            elif max(ys) <= y2 + EPS:
                below.append((max(ys), min(ys), e.dxftype()))
            elif max(xs) > x1 + EPS and min(xs) < x2 - EPS:
                errors.append('%s enters the plan zone' % e.dxftype())
        elif min(xs) < x2 - EPS:
            errors.append('%s enters the plan zone' % e.dxftype())
    if portrait and above and below:
        boxes_above = [(bot, top) for bot, top, t in above if t != 'TEXT' and t != 'MTEXT']
        boxes_below = [(top, bot) for top, bot, t in below if t != 'TEXT' and t != 'MTEXT']
        gap_top = min(b for b, t in boxes_above) - y1
        gap_bot = y2 - max(t for t, b in boxes_below)
        room = min(b for t, b in boxes_below) - fy0
        mind = 2.0 * mmpl
        header = (fy1 - sptxt - hnranx - htitlu) - max(t for b, t in boxes_above)
        free_sig = room - spchen

        def near(a, b):
            return abs(a - b) <= EPS

        if gap_bot < mind - EPS or gap_top < mind - EPS:
            errors.append('a gap below the minimum: %.4f %.4f' % (gap_top, gap_bot))
        if not near(gap_bot, dist):
            errors.append('the gap below is %.4f, not %.4f' % (gap_bot, dist))
        if align in (0, 1, 2) and not (near(gap_top, mind) and near(gap_bot, mind)):
            errors.append('align %d: gaps %.4f %.4f, not the minimum' % (align, gap_top, gap_bot))
        if align in (0, 3) and not near(header, 0):
            errors.append('align %d: %.4f between the header and the tables' % (align, header))
        if align == 2 and not near(free_sig, 0):
            errors.append('align 2: the signatures stand %.4f too high' % free_sig)
        if align in (3, 4) and not near(gap_top, gap_bot):
            errors.append('align %d: gaps %.4f and %.4f differ' % (align, gap_top, gap_bot))
        if align == 3 and gap_bot > mind + EPS and not near(free_sig, 0):
            errors.append('align 3: the signatures stand %.4f too high' % free_sig)
        if align in (1, 4) and not near(header, free_sig):
            errors.append('align %d: free height %.4f above the tables, %.4f under the signatures'
                          % (align, header, free_sig))
    if errors:
        for m in errors[:20]:
            print('ERR: ' + m)
        return 1
    print('ok')
    for t in texts:
        print('T:' + t)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
