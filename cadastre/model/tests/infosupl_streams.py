#!/usr/bin/env python3
"""Writes the binary forms of the work-information supplements from a JSON
description on standard input and prints them as hexadecimal: little-endian,
texts as a 32-bit byte count and UTF-16LE bytes, integers 32-bit, reals
8-byte doubles, flags one byte."""
import json
import struct
import sys


def text(t):
    b = t.encode('utf-16-le')
    return struct.pack('<i', len(b)) + b


def i32(n):
    return struct.pack('<i', n)


def rt(r):
    out = b''.join(text(t) for t in r['texts'])
    out += struct.pack('<B', 1 if r['zone'] else 0) + text(r['descr']) + i32(len(r['points']))
    if r['zone']:
        for name, idx, x, y in r['points']:
            out += text(name) + i32(idx) + struct.pack('<dd', x, y)
    return out


def ui1(r):
    out = b''.join(text(t) for t in r['texts'])
    out += i32(r['ints'][0]) + i32(r['ints'][1]) + struct.pack('<d', r['sup'])
    return out + struct.pack('<B', 1 if r['dep'] else 0) + text(r['obs'])


def pv(r):
    out = i32(len(r['pers']))
    for p in r['pers']:
        out += b''.join(text(t) for t in p)
    out += i32(len(r['lats']))
    for a, b, fel, idx, ident, obs in r['lats']:
        out += i32(a) + i32(b) + text(fel) + i32(len(idx)) + b''.join(i32(i) for i in idx)
        out += text(ident) + text(obs)
    return out + i32(r['pag'])


def dm(r):
    return i32(len(r['pts'])) + b''.join(text(t) for t in r['pts']) + b''.join(text(t) for t in r['texts'])


def vl(r):
    out = i32(len(r['names'])) + b''.join(text(t) for t in r['names']) + i32(len(r['sides']))
    for a, b, c in r['sides']:
        out += i32(a) + i32(b) + i32(c)
    return out + struct.pack('<i', r['chk'])


KINDS = {'RT': rt, 'UI1': ui1, 'PV': pv, 'DM': dm, 'VL': vl}

for rec in json.load(sys.stdin):
    print(KINDS[rec['kind']](rec).hex())
