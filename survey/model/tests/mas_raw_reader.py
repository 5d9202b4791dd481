#!/usr/bin/env python3
"""A small reader of the eight raw total-station layouts, written from their
column, word, label and key rules, for comparing observations with the
program's reader. Station codes {"ST"}, backsight codes {"V"}. Prints the
known points, then per station its backsights (V) and measurements (M)."""
import math
import sys

ST, VZ = ['ST'], ['V']
BIG = 1.6e306


def num(t, lo, hi, d):
    try:
        v = float(t.strip())
    except ValueError:
        return d
    return v if lo <= v <= hi and math.isfinite(v) else d


ang = lambda t, d: num(t, 0, 400 - 1e-12, d)
dist = lambda t: num(t, 0, BIG, 0)
hgt = lambda t: num(t, -BIG, BIG, 0)


def dash(c):
    c = c.strip(' ,-;_')
    for ch in ' ,;_':
        c = c.replace(ch, '-')
    return c


def holds(code, ids):
    words = dash(code).split('-')[:16]
    return any(dash(i) and dash(i) in words for i in ids)


def clean(c):
    c = c.strip()
    for ch in '\t\n\r':
        c = c.replace(ch, '')
    for ch in ';,* ':
        c = c.replace(ch, '-')
    return c


def nozeros(t):
    return t.lstrip('0 ').strip()


def reduced(hd, dh):
    v = (100 - math.atan(dh / hd) * 200 / math.pi) % 400
    return v, math.sqrt(hd * hd + dh * dh)


class Job:
    def __init__(self):
        self.pts, self.st = [], []

    def pnt(self, name, n, e, z, code):
        name = name.strip()
        try:
            n, e = float(n), float(e)
        except ValueError:
            return
        if not name or abs(n) > BIG or abs(e) > BIG:
            return
        try:
            z = float(z) if z.strip() else 0.0
        except ValueError:
            z = 0.0
        if any(p[0] == name and abs(p[1] - n) <= 1e-8 and abs(p[2] - e) <= 1e-8 and abs(p[3] - z) <= 1e-8 for p in self.pts):
            return
        self.pts.append((name, n, e, z, code.strip()))

    def station(self, name, hs=0.0):
        self.st.append([name, hs, [], []])

    def viz(self, name, hz, v):
        if self.st and name:
            self.st[-1][2].append((name, hz, v))

    def mas(self, name, di, nodist, hz, v, hr, code):
        if not self.st:
            return
        if nodist and hr != 0:
            hr = 0.0
        self.st[-1][3].append((name, 0.0 if nodist else di, hz, v, hr, clean(code)))

    def dump(self):
        f = lambda x: '%.6f' % x
        for p in self.pts:
            print('P', p[0], f(p[1]), f(p[2]), f(p[3]), p[4])
        for name, hs, vz, ms in self.st:
            print('S', name, f(hs))
            for v in vz:
                print('V', v[0], f(v[1]), f(v[2]))
            for m in ms:
                print('M', m[0], f(m[1]), f(m[2]), f(m[3]), f(m[4]), m[5])


def col(l, a, b=None):
    return (l[a - 1:b] if b else l[a - 1:]).strip()


def gsi(lines, j):
    code = ''
    for ln, line in enumerate(lines):
        line = line.ljust(255)[:255]
        longw = line.startswith('*')
        starts = [1 + 24 * i for i in range(9)] if longw else [16 * i for i in range(9)]
        w = [line[s:s + (23 if longw else 15)] for s in starts]
        idx = [int(x[:2]) if x[:2].isdigit() and 1 <= int(x[:2]) <= 99 else -1 for x in w]
        data = lambda i: nozeros(w[i][7:])

        def value(k):
            for i in range(1, 9):
                if idx[i] == k:
                    u, n = w[i][5], w[i][6:].strip()
                    try:
                        x = float(n)
                    except ValueError:
                        x = 0.0
                    if u in '0.1':
                        return x / 1000
                    if u in '28':
                        return x / 100000
                    if u == '3':
                        return x / 100000 * 200 / 180
                    if u in '67':
                        return x / 10000
                    return 0.0
            return None
        station = None
        if idx[0] == 41:
            c = data(0) or '0'
            for i in range(1, 9):
                if idx[i] == 42 and data(i):
                    c += '-' + data(i)
            c = dash(c)
            if holds(c, ST):
                words = [x for x in c.split('-')[:5] if x and x not in ST]
                station = words[0] if words else 'NewStn%d' % (len(j.st) + 1)
                code = ''
            else:
                code = c
        coords = idx[0] == 11 and idx[1:4] in ([84, 85, 86], [85, 84, 86])
        if idx[0] == 16 or coords:
            station = data(0)
        if ln == 0 and idx[0] == 11 and station is None:
            station = 'NewStn%d' % (len(j.st) + 1)
        if station:
            j.station(station, 0.0)
            if value(88) is not None:
                j.st[-1][1] = value(88)
        if idx[0] in (41, 16) or coords:
            continue
        if idx[0] != 11 or not j.st:
            continue
        if idx[1:4] in ([81, 82, 83], [82, 81, 83]):
            continue
        h = value(88) if value(88) is not None else value(86)
        if h is not None:
            if j.st[-1][1] == 0:
                j.st[-1][1] = h
            elif j.st[-1][3] and abs(h - j.st[-1][1]) >= 1e-8:
                j.station('NewStn%d' % (len(j.st) + 1), h)
        name = data(0)
        if value(21) is None or not name:
            continue
        hz = value(21)
        v = value(22) if value(22) is not None else 100.0
        di = value(31) or 0.0
        hr = value(87) or 0.0
        if holds(code, VZ):
            j.viz(name, hz, v)
            continue
        if value(31) is None and value(22) is None and value(32) and value(33) is not None:
            v, di = reduced(value(32), value(33))
        j.mas(name, di, not di > 0, hz, v, hr, code)


def zeiss(lines, j):
    hr = 0.0
    for l in lines:
        A, B, C = col(l, 4, 7), col(l, 9, 21), col(l, 22, 35)
        T1, T2, T3 = col(l, 37, 38), col(l, 52, 53), col(l, 68, 69)
        V1, V2, V3 = col(l, 39, 50), col(l, 54, 66), col(l, 70, 78)
        if not (T1 or T2 or T3):
            t = dash(B + '-' + C)
            if holds(t, ST):
                words = [x for x in t.split('-')[:5] if x and x not in ST]
                if words:
                    j.station(words[0])
            continue
        if T2 == 'th' and T3 == 'ih':
            hr = hgt(V2)
            if j.st and j.st[-1][1] == 0 and not j.st[-1][2] and not j.st[-1][3]:
                j.st[-1][1] = num(V3, 0, BIG, 0)
            continue
        if not j.st:
            continue
        if T2 == 'Hz' and T3 == 'V1':
            b = B.replace('-', ';').replace('_', ';')
            head, _, rest = b.partition(';')
            if holds(C, VZ) or (head and head in VZ):
                j.viz(C if C else rest.strip(), ang(V2, 0), ang(V3, 100))
                continue
        if T1 in ('D', 'SD', '') and T2 == 'Hz' and T3 == 'V1' and B:
            j.mas(B, dist(V1 if T1 else '0.0'), not V1 or not T1, ang(V2, 0), ang(V3, 100), hr, C)
        elif T1 == 'E' and T2 == 'Hz' and T3 == 'h' and B and float(V1):
            v, d = reduced(float(V1), float(V3))
            j.mas(B, d, False, ang(V2, 0), v, hr, C)


def gdm(lines, j):
    p = {}

    def store():
        if j.st and p.get('name') and 'H' in p:
            v, d, viz = p.get('V', 100.0), p.get('D', 0.0), p.get('viz', False)
            if p.get('HD', 0) > 0 and 'V' not in p and 'VD' in p:
                v, d = reduced(p['HD'], p['VD'])
                p['V'] = v
            if 'V' not in p:
                viz = True
            if viz:
                j.viz(p['name'], p['H'], v)
            else:
                j.mas(p['name'], d, not d > 0, p['H'], v, p.get('hr', 0.0), p.get('code', ''))
        p.clear()
    for l in lines:
        lab, _, val = l.strip().partition('=')
        val = val.split('=')[0].strip()
        if not lab.strip().isdigit():
            continue
        lab = int(lab)
        if lab == 2:
            store()
            j.station(val)
        elif lab in (3, 1):
            if j.st and j.st[-1][1] == 0 and not j.st[-1][2] and not j.st[-1][3]:
                j.st[-1][1] = num(val, 0, BIG, 0)
        elif lab in (5, 62, 97):
            store()
            p['name'], p['viz'] = val, lab != 5
        elif lab == 4:
            p['code'] = dash(val)
            p['viz'] = holds(p['code'], VZ)
        elif lab == 6:
            p['hr'] = hgt(val)
        elif lab == 7:
            p['H'] = ang(val, 0)
        elif lab == 8:
            p['V'] = ang(val, 100)
        elif lab == 9:
            p['D'] = dist(val)
        elif lab == 10:
            p['VD'] = hgt(val)
        elif lab == 11:
            p['HD'] = num(val, 0, BIG, 0)
    store()


def sdr(lines, j):
    hr = 0.0
    for l in lines:
        r = l[:4]
        here = bool(j.st) and nozeros(l[4:8]) == j.st[-1][0]
        z = lambda t: t if t else '0.0'
        if r == '08KI':
            j.pnt(nozeros(l[4:8]), z(col(l, 9, 18)), z(col(l, 19, 28)), z(col(l, 29, 38)), col(l, 39, 48) + col(l, 49))
        elif r == '02TP':
            j.station(nozeros(l[4:8]), num(col(l, 39, 48), 0, BIG, 0))
        elif r == '03NM':
            hr = hgt(col(l, 5, 14))
        elif r == '07TP' and here:
            j.viz(nozeros(l[8:12]), ang(col(l, 23, 32), 0), 100.0)
        elif r in ('09F1', '09F2', '09MC') and here:
            name, code, d = nozeros(l[8:12]), col(l, 43), col(l, 13, 22)
            v, hz = ang(col(l, 23, 32), 100), ang(col(l, 33, 42), 0)
            if holds(code, ST) or holds(code, VZ):
                j.viz(name, hz, v)
            elif name:
                j.mas(name, dist(z(d)), not d, hz, v, hr, code)
        elif r == '11TP' and here:
            name, code = nozeros(l[8:12]), col(l, 43)
            hd, dh = float(col(l, 23, 32) or 0), hgt(col(l, 33, 42))
            if hd:
                v, d = reduced(hd, dh)
                if holds(code, ST) or holds(code, VZ):
                    j.viz(name, ang(col(l, 13, 22), 0), v)
                elif name:
                    j.mas(name, d, False, ang(col(l, 13, 22), 0), v, j.st[-1][1], code)


def gts(lines, j):
    i = 0
    while i < len(lines):
        l = lines[i]
        if len(l) <= 8:
            i += 1
            continue
        key, f = l[:8].strip(), [x.strip() for x in l[8:].split(',')] + ['', '', '']
        nxt = lines[i + 1] if i + 1 < len(lines) else ''
        nk, nf = nxt[:8].strip(), [x.strip() for x in nxt[8:].split(',')] + ['', '', '']
        if key not in ('STN', 'BKB', 'BS', 'FS', 'SS'):
            i += 1
            continue
        i += 2
        if key == 'STN':
            j.station(f[0], num(f[1], 0, BIG, 0))
            if nk == 'XYZ':
                j.pnt(f[0], nf[0], nf[1], nf[2], f[2])
        elif not j.st:
            pass
        elif key in ('BS', 'FS') and nk in ('HV', 'SD'):
            j.viz(f[0], ang(nf[0], 0), ang(nf[1], 100))
        elif key == 'SS':
            if nk in ('SD', 'HV'):
                d = nf[2] if nk == 'SD' else ''
                j.mas(f[0], dist(d), not d, ang(nf[0], 0), ang(nf[1], 100), hgt(f[1]), f[2])
            elif nk == 'HD' and float(nf[1] or 0):
                v, d = reduced(float(nf[1]), hgt(nf[2]))
                j.mas(f[0], d, False, ang(nf[0], 0), v, hgt(f[1]), f[2])


def nikon(lines, j):
    for l in lines:
        f = [x.strip() for x in l.strip().split(',')] + [''] * 9
        if f[0] in ('UP', 'MP', 'CC', 'RE'):
            j.pnt(f[1], f[3], f[4], f[5], f[6])
        elif f[0] == 'ST':
            j.station(f[1], num(f[5], 0, BIG, 0))
        elif f[0] in ('SS', 'CP') and j.st:
            if f[0] == 'CP':
                f = f[:2] + f[3:9] + ['']
            if holds(f[7], VZ):
                j.viz(f[1], ang(f[4], 0), ang(f[5], 100))
            else:
                j.mas(f[1], dist(f[3] or '0.0'), not f[3], ang(f[4], 0), ang(f[5], 100), hgt(f[2]), f[7])


def dc1(lines, j):
    st, p = None, {}

    def close():
        nonlocal st
        if st is not None:
            j.station(st[0], st[1])
            st = None
        if j.st and 'RTH' in p and 'RTV' in p:
            if p.get('viz'):
                j.viz(p.get('PPD', ''), p['RTH'], p['RTV'])
            elif p.get('PPD'):
                d = p.get('RTD', 0.0)
                j.mas(p['PPD'], d, not d > 0, p['RTH'], p['RTV'], p.get('PPH', 0.0), p.get('PPC', ''))
        p.clear()
    inh = 0.0
    for n, l in enumerate(lines):
        k, _, v = l.strip().partition(':')
        k, v = k.strip(), v.split(':')[0].strip()
        if k in ('STA', 'PPT'):
            close()
        elif k == 'STS':
            st = [v, inh]
        elif k == 'INH':
            inh = num(v, 0, BIG, 0)
            if st is not None:
                st[1] = inh
        elif k == 'PPD':
            p['PPD'] = v
        elif k == 'PPC':
            p['PPC'], p['viz'] = v, holds(dash(v), VZ)
        elif k == 'PPH':
            p['PPH'] = hgt(v)
        elif k == 'RTH':
            p['RTH'] = ang(v, 0)
        elif k == 'RTV':
            p['RTV'] = ang(v, 100)
        elif k == 'RTD':
            p['RTD'] = dist(v)
        if n == len(lines) - 1:
            close()


READERS = {'gsi': gsi, 'dat': zeiss, 'gdm': gdm, 'sdr': sdr, 'gts': gts, 'raw': nikon, 'dc1': dc1}

if __name__ == '__main__':
    kind, path = sys.argv[1].rsplit('.', 1)[1], sys.argv[2]
    lines = open(path, encoding='latin-1', newline='').read().split('\r\n')
    if lines and lines[-1] == '':
        lines.pop()
    j = Job()
    READERS[kind](lines, j)
    j.dump()
