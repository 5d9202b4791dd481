#!/usr/bin/env python3
"""An independent model of the radiated-point formulas, over a measurement
file ("Plovit50"): reads the file by its layout (UTF-16 LE with a byte-order
mark, sections PARAMETERS, POINTS, STATION ... END), orients every station on
its backsights (one or more, mean with the quadrant shift) and radiates its
measurements. Prints one line per measured point: name N E Z (repr)."""
import math
import sys


def norm_grad(a):
    a = math.fmod(a, 400.0)
    if a < 0:
        a += 400.0
    return 0.0 if a >= 400.0 else a


def norm_rad(a):
    a = math.fmod(a, 2 * math.pi)
    if a < 0:
        a += 2 * math.pi
    return 0.0 if a >= 2 * math.pi else a


def main(path):
    data = open(path, 'rb').read()
    assert data[:2] == b'\xff\xfe', 'no UTF-16 LE mark'
    lines = [l.strip() for l in data[2:].decode('utf-16-le').split('\r\n')]
    assert lines[0] == 'Plovit50'
    i = lines.index('PARAMETERS') + 1
    p = lines[i:i + 11]
    opt = dict(AddPtSt=p[0] == '1', CalcZ=p[1] == '1', ColHz=float(p[2]), IdxVt=float(p[3]), RedCK=p[4] == '1',
               OptRD=int(p[5]), FactSc=float(p[6]), DstStad=p[7] == '1')
    pts = {}
    i = lines.index('POINTS') + 1
    while lines[i] != 'END':
        f = lines[i].split(',')
        pts[f[0]] = (float(f[1]), float(f[2]), float(f[3]))
        i += 1
    stations = []
    while i < len(lines):
        if lines[i] == 'STATION':
            name, hs = lines[i + 1].split(',')
            st = dict(name=name, hs=float(hs), viz=[], mas=[])
            i += 2
            while lines[i] != 'END':
                f = lines[i].split(',')
                if f[0] == 'NS':
                    st['viz'].append((f[1], float(f[3]), float(f[4])))
                elif f[0] == 'SS':
                    st['mas'].append((f[1], float(f[2]), float(f[3]), float(f[4]), float(f[5])))
                i += 1
            stations.append(st)
        i += 1
    c, idx = opt['ColHz'], opt['IdxVt']

    def reduce(hz, v):
        k = 0.0
        if abs(c) >= 1e-8:
            s = math.sin(norm_rad(v * math.pi / 200))
            if abs(s) >= 1e-10:
                k = c / s
        if 0 <= v < 200:
            return norm_grad(hz + k), norm_grad(v + idx)
        return norm_grad(hz + k + 200), norm_grad(400 - (v + idx))

    for st in stations:
        n0, e0, z0 = pts[st['name']]
        os_ = []
        for pv, hz, v in st['viz']:
            n1, e1, _ = pts[pv]
            a = norm_grad(math.atan2(e1 - e0, n1 - n0) * 200 / math.pi)
            os_.append(norm_grad(a + 400 - reduce(hz, v)[0]))
        q = [any(k * 100 <= o < (k + 1) * 100 for o in os_) for k in range(4)]
        s = 100 if q[0] and q[3] and not q[2] else (-100 if q[0] and q[2] and q[3] and not q[1] else 0)
        total = sum(norm_grad(o + s) for o in os_)
        om = norm_grad((total / len(os_) if len(os_) > 1 else total) - s)
        for pm, di, hz, v, hr in st['mas']:
            hz2, v2 = reduce(hz, v)
            t = norm_rad((om + hz2) * math.pi / 200)
            z = norm_rad(v2 * math.pi / 200)
            if opt['RedCK']:
                y = di * math.sin(z)
                dh = di * math.cos(z) + 6.8e-8 * y * y
                d = di * math.sin(z + 6.5e-7 * y) - 1.57e-7 * dh * y
            else:
                d = di * math.sin(z)
                dh = di * math.cos(z)
            if opt['DstStad']:
                d *= math.sin(z)
                dh *= math.sin(z)
            d *= opt['FactSc']
            zz = z0 + dh + st['hs'] - hr if opt['CalcZ'] else 0.0
            print(pm, repr(n0 + d * math.cos(t)), repr(e0 + d * math.sin(t)), repr(zz))


if __name__ == '__main__':
    main(sys.argv[1])
