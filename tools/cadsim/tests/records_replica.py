#!/usr/bin/env python3
"""A replica of the keyword records the plug-in's qqwe and qqwb write.

Reads a DXF saved by cadsim with ezdxf and writes, for every model-space
entity in order, the record the row of its kind asks for: a keyword line and
one value per line ("%.13g" reals, "%d" integers, "%u" 16-bit counts), UTF-16
LE with a byte-order mark and CR LF.

usage: records_replica.py DXF OUT entities|linework BLOCK ARGS.json
ARGS: {"header": .., "footer": .., "plain": 0|1, "skip": 0|1, "elevation": ..,
       "tolerance": .., "texture": handle or "", "found": {file: path},
       "boxes": {handle: [x1, y1, x2, y2]}}
"""
import json
import math
import re
import sys

import ezdxf

TWO_PI = 6.283185307179586476925286766559
NUM = re.compile(r'^[0-9+\-.eE]+$')
PREFIX = re.compile(r'^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?')


def real_def(text, default):
    if not text or not NUM.match(text):
        return default
    m = PREFIX.match(text)
    return float(m.group(0)) if m else 0.0


def g(v):
    return '%.13g' % v


def plan_angle(dx, dy):
    a = math.atan2(dy, dx)
    if a < 0:
        a += TWO_PI
    if a >= TWO_PI:
        a -= TWO_PI
    return a


def axes(n):
    length = math.sqrt(n[0] ** 2 + n[1] ** 2 + n[2] ** 2)
    z = [c / length for c in n]
    ref = (0, 1, 0) if abs(z[0]) < 1 / 64 and abs(z[1]) < 1 / 64 else (0, 0, 1)
    x = cross(ref, z)
    lx = math.sqrt(sum(c * c for c in x))
    x = [c / lx for c in x]
    y = cross(z, x)
    ly = math.sqrt(sum(c * c for c in y))
    return x, [c / ly for c in y], z


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def ocs_to_wcs(n, p):
    if abs(n[0]) <= 1e-10 and abs(n[1]) <= 1e-10 and abs(n[2] - 1) <= 1e-10:
        return list(p)
    x, y, z = axes(n)
    return [p[0] * x[k] + p[1] * y[k] + p[2] * z[k] for k in range(3)]


def kind_of(f):
    if f <= 1:
        return 0
    if f & 2:
        return 1
    if f & 4:
        return 7 if f & 16 else 3 if f & 8 else 2
    if f & 8:
        return 4
    if f & 48:
        return 5
    if f & 64:
        return 6
    return 0


class Replica:
    def __init__(self, doc, args, block):
        self.doc, self.args, self.block = doc, args, block.upper()
        self.out = []
        self.table = []

    def w(self, *vals):
        self.out.extend(str(v) for v in vals)

    def pt(self, p):
        self.w(g(p[0]), g(p[1]), g(p[2]))

    def layer_colour(self, name):
        try:
            c = abs(self.doc.layers.get(name).dxf.color)
        except Exception:
            return 7
        return 7 if c == 0 else c

    def colour(self, e):
        c = e.dxf.get('color', 256)
        return c if c not in (0, 256) else self.layer_colour(e.dxf.layer)

    @staticmethod
    def attr(e, name, default):
        try:
            return e.dxf.get(name, default)
        except ezdxf.lldxf.const.DXFAttributeError:
            return default

    def ext(self, e):
        return list(self.attr(e, 'extrusion', (0, 0, 1)))

    def thick(self, e):
        return self.attr(e, 'thickness', 0.0)

    def xflag(self, e):
        if not e.has_xdata('PLOVIT'):
            return False
        for code, value in e.get_xdata('PLOVIT'):
            if code == 1070:
                return value != 0
        return False

    def nearest(self, p):
        tol = self.args['tolerance'] if abs(self.args['tolerance']) > 1e-8 else 0.001
        pick, best = None, tol
        for c in self.table:
            dx, dy = c[0] - p[0], c[1] - p[1]
            if abs(dx) > tol or abs(dy) > tol:
                continue
            if pick is None:
                pick = c
            d = math.hypot(dx, dy)
            if d < best:
                best, pick = d, c
        return list(pick) if pick else list(p)

    def load_table(self):
        for e in self.doc.modelspace():
            if e.dxftype() == 'INSERT' and e.dxf.name.upper() == self.block:
                p = ocs_to_wcs(self.ext(e), list(e.dxf.insert))
                z = p[2]
                if len(e.attribs) >= 2:
                    z = real_def(e.attribs[1].dxf.text, p[2])
                self.table.append((p[0], p[1], z))

    # ---- shared rows
    def mesh(self, e, linework):
        f = e.dxf.flags
        kind = kind_of(f)
        smoothed = kind == 7
        surface = e.dxf.get('smooth_type', 0)
        m, n = e.dxf.get('m_count', 0) & 0xFFFF, e.dxf.get('n_count', 0) & 0xFFFF
        if linework and smoothed:
            m, n = e.dxf.get('m_smooth_density', 0) & 0xFFFF, e.dxf.get('n_smooth_density', 0) & 0xFFFF
        if m == 0 or n == 0 or (self.args['plain'] == 0 and self.xflag(e)):
            return
        srf = not linework and surface in (5, 6)
        self.w('SRF' if srf else 'PGM', self.colour(e), 1 if f & 1 else 0, 1 if f & 32 else 0, m, n,
               (2 if surface == 5 else 3) if srf else 0)
        self.pt(self.ext(e))
        for v in e.vertices:
            vf = v.dxf.flags
            if srf and vf != 80:
                continue
            if linework and smoothed and vf != 72:
                continue
            self.pt(v.dxf.location)
        self.w('END')

    def polyface(self, e):
        nv, nf = e.dxf.get('m_count', 0) & 0xFFFF, e.dxf.get('n_count', 0) & 0xFFFF
        if nv == 0 or nf == 0:
            return
        self.w('PFM', nv, nf, 1)
        self.pt(self.ext(e))
        for v in e.vertices:
            if v.dxf.flags == 192:
                self.pt(v.dxf.location)
        self.w('END')
        lc = self.layer_colour(e.dxf.layer)
        for v in e.vertices:
            if v.dxf.flags != 128:
                continue
            self.w(*[v.dxf.get('vtx%d' % k, 0) for k in range(4)])
            c = v.dxf.get('color', 256)
            self.w(c if c not in (0, 256) else lc)
        self.w('END')

    def common(self, e):
        t = e.dxftype()
        if t == '3DFACE':
            self.w('3DF', self.colour(e))
            self.pt(self.ext(e))
            for k in range(4):
                self.pt(e.dxf.get('vtx%d' % k))
        elif t in ('CIRCLE', 'ARC'):
            self.w('ARC' if t == 'ARC' else 'CRC', self.colour(e), g(self.thick(e)))
            self.pt(self.ext(e))
            self.pt(e.dxf.center)
            self.w(g(e.dxf.radius))
            if t == 'ARC':
                self.w(g(math.radians(e.dxf.start_angle)), g(math.radians(e.dxf.end_angle)))
        elif t == 'ELLIPSE':
            c, major = e.dxf.center, e.dxf.major_axis
            a = math.sqrt(major[0] ** 2 + major[1] ** 2 + major[2] ** 2)
            b = a * e.dxf.ratio
            s, en = e.dxf.start_param, e.dxf.end_param
            if abs(en - s - TWO_PI) > 1e-10:
                s = plan_angle(a * math.cos(s), b * math.sin(s))
                en = plan_angle(a * math.cos(en), b * math.sin(en))
            self.w('ELP', self.colour(e), g(self.thick(e)))
            self.pt(self.ext(e))
            self.pt(c)
            self.w(g(a), g(b), g(plan_angle(major[0], major[1])), g(s), g(en))

    def text_record(self, colour, thick, style, font, ext, text, ll, z, h, bh, bl, rot, flags):
        self.w('TXT', colour, g(thick), style, font)
        self.pt(ext)
        self.w(text, g(ll[0]), g(ll[1]), g(z), g(h), g(bh), g(bl), g(rot), flags)

    def ply_vertices(self, vs):
        for p, sw, ew, b in vs:
            self.pt(p)
            self.w(g(sw), g(ew), g(b))
        self.w('END')

    # ---- qqwe
    def entity(self, e, texture):
        t = e.dxftype()
        if t == 'POLYLINE':
            f = e.dxf.flags
            kind = kind_of(f)
            if kind in (5, 7):
                return self.mesh(e, False)
            if kind == 6:
                return self.polyface(e)
            elev = e.dxf.elevation[2]
            fit = kind in (2, 3)
            self.w('PLY', self.colour(e), g(self.thick(e)), 1 if f & 1 else 0)
            self.pt(self.ext(e))
            vs = []
            for v in e.vertices:
                if fit and v.dxf.flags not in (1, 8, 40):
                    continue
                p = list(v.dxf.location)
                if kind in (0, 1):
                    p[2] = elev
                vs.append((p, v.dxf.get('start_width', 0), v.dxf.get('end_width', 0), v.dxf.get('bulge', 0)))
            self.ply_vertices(vs)
        elif t == 'LWPOLYLINE':
            self.w('PLY', self.colour(e), g(self.thick(e)), 1 if e.dxf.flags & 1 else 0)
            self.pt(self.ext(e))
            el = e.dxf.get('elevation', 0)
            self.ply_vertices([([x, y, el], s, en, b) for x, y, s, en, b in e.get_points('xyseb')])
        elif t == 'POINT':
            self.w('PNT', self.colour(e), 0, 0, 1)
            self.pt(e.dxf.location)
        elif t == 'INSERT':
            if e.dxf.name.upper() != self.block:
                return
            z = real_def(e.attribs[1].dxf.text, 0.0) if len(e.attribs) >= 2 else 0.0
            if self.args['skip'] == 1 and abs(z - self.args['elevation']) <= 1e-8:
                return
            self.w('PNT', self.colour(e))
            self.pt(self.ext(e))
            self.pt([e.dxf.insert[0], e.dxf.insert[1], z])
        elif t == 'SPLINE':
            knots, cps = list(e.knots), list(e.control_points)
            if e.dxf.degree <= 0 or not knots or not cps:
                return
            self.w('SPL', self.colour(e), e.dxf.degree, len(knots), len(cps))
            self.pt(self.ext(e))
            for k in knots:
                self.w(g(k))
            for p in cps:
                self.pt(p)
            self.w('END')
        elif t == 'LINE':
            self.w('LIN', self.colour(e), g(self.thick(e)), 0, 0, 1)
            self.pt(e.dxf.start)
            self.pt(e.dxf.end)
        elif t == 'TEXT':
            x1, y1, x2, y2 = self.args['boxes'][e.dxf.handle]
            rot = math.radians(e.dxf.get('rotation', 0))
            p = e.dxf.insert
            c, s = math.cos(rot), math.sin(rot)
            corner = lambda u, v: (p[0] + u * c - v * s, p[1] + u * s + v * c)
            c0, c1, c3 = corner(x1, y1), corner(x2, y1), corner(x1, y2)
            style = e.dxf.get('style', 'Standard')
            try:
                font = self.doc.styles.get(style).dxf.font
            except Exception:
                font = style
            self.text_record(self.colour(e), self.thick(e), style, font, self.ext(e), e.dxf.text, c0, p[2],
                             e.dxf.height, math.hypot(c3[0] - c0[0], c3[1] - c0[1]),
                             math.hypot(c1[0] - c0[0], c1[1] - c0[1]), rot, e.dxf.get('text_generation_flag', 0))
        elif t == 'IMAGE':
            stored = e.image_def.dxf.filename
            found = self.args['found'].get(stored)
            if found is None and texture:
                return
            p, u, v, size = e.dxf.insert, e.dxf.u_pixel, e.dxf.v_pixel, e.dxf.image_size
            du = [c * size[0] for c in u]
            dv = [c * size[1] for c in v]
            lr = [p[k] + du[k] for k in range(3)]
            ur = [lr[k] + dv[k] for k in range(3)]
            ul = [p[k] + dv[k] for k in range(3)]
            self.w('TEX' if texture else 'IMG', found or stored, self.colour(e))
            self.pt(self.ext(e))
            for q in (p, lr, ur, ul):
                self.pt(q)
            if found is None:
                width = math.sqrt(sum(c * c for c in du))
                height = math.sqrt(sum(c * c for c in dv))
                at = [p[0] + 0.45 * dv[0] + 0.05 * du[0], p[1] + 0.45 * dv[1] + 0.05 * du[1]]
                name = re.split(r'[/\\:]', stored)[-1]
                self.text_record(self.colour(e), 0, 'Arial', 'Arial.ttf', self.ext(e), name, at, p[2], height / 10,
                                 height / 10, 0.9 * width, plan_angle(u[0], u[1]), 0)
        elif t in ('TRACE', 'SOLID'):
            self.w('TRC' if t == 'TRACE' else 'SLD', self.colour(e), g(self.thick(e)))
            self.pt(self.ext(e))
            for k in range(4):
                self.pt(e.dxf.get('vtx%d' % k))
        elif t in ('XLINE', 'RAY'):
            self.w('XLN' if t == 'XLINE' else 'RAY', self.colour(e))
            self.pt(self.ext(e))
            self.pt(e.dxf.start)
            self.pt(e.dxf.unit_vector)
        else:
            self.common(e)

    # ---- qqwb
    def linework(self, e):
        t = e.dxftype()
        if t == 'POLYLINE':
            f = e.dxf.flags
            kind = kind_of(f)
            if kind in (5, 7):
                return self.mesh(e, True)
            if kind == 6:
                return self.polyface(e)
            if kind in (2, 3):
                self.w('PLY', self.colour(e), g(self.thick(e)), 1 if f & 1 else 0)
                self.pt(self.ext(e))
                self.ply_vertices([(list(v.dxf.location), v.dxf.get('start_width', 0), v.dxf.get('end_width', 0),
                                    v.dxf.get('bulge', 0)) for v in e.vertices if v.dxf.flags in (1, 8, 40)])
                return
            two_d = kind in (0, 1)
            elev = e.dxf.elevation[2]
            n = self.ext(e)
            self.w('PLY', self.colour(e), g(self.thick(e)), 1 if f & 1 else 0, 0, 0, 1)
            vs = []
            for v in e.vertices:
                p = list(v.dxf.location)
                if two_d:
                    p[2] = elev
                p = ocs_to_wcs(n, p)
                if two_d:
                    p = self.nearest(p)
                vs.append((p, v.dxf.get('start_width', 0), v.dxf.get('end_width', 0), v.dxf.get('bulge', 0)))
            self.ply_vertices(vs)
        elif t == 'LWPOLYLINE':
            self.w('PLY', self.colour(e), g(self.thick(e)), 1 if e.dxf.flags & 1 else 0, 0, 0, 1)
            el = e.dxf.get('elevation', 0)
            n = self.ext(e)
            self.ply_vertices([(self.nearest(ocs_to_wcs(n, [x, y, el])), s, en, b)
                               for x, y, s, en, b in e.get_points('xyseb')])
        elif t == 'LINE':
            a, b = list(e.dxf.start), list(e.dxf.end)
            if abs(a[2]) <= 1e-8 and abs(b[2]) <= 1e-8:
                a, b = self.nearest(a), self.nearest(b)
            self.w('LIN', self.colour(e), g(self.thick(e)), 0, 0, 1)
            self.pt(a)
            self.pt(b)
        else:
            self.common(e)


def main():
    dxf, out, mode, block, args_file = sys.argv[1:6]
    args = json.load(open(args_file, encoding='utf-8'))
    doc = ezdxf.readfile(dxf)
    r = Replica(doc, args, block)
    if args['header']:
        r.w(args['header'])
    if mode == 'entities':
        if args['texture']:
            r.entity(doc.entitydb[args['texture']], True)
        for e in doc.modelspace():
            r.entity(e, False)
    else:
        r.load_table()
        for e in doc.modelspace():
            r.linework(e)
    if args['footer']:
        r.w(args['footer'])
    with open(out, 'wb') as f:
        f.write(b'\xff\xfe' + ''.join(line + '\r\n' for line in r.out).encode('utf-16-le'))


main()
