#!/usr/bin/env python3
"""Walks a RIFF AVI file on its own: every chunk inside its parent, the
headers' counts, and each idx1 entry pointing at a chunk of its id and size.
Prints "codec width height rate frames" and exits 1 with the fault otherwise."""
import struct
import sys


def fail(msg):
    print(msg, file=sys.stderr)
    sys.exit(1)


def main(path):
    data = open(path, 'rb').read()
    if data[0:4] != b'RIFF' or data[8:12] != b'AVI ':
        fail('not a RIFF AVI file')
    riff = struct.unpack('<I', data[4:8])[0]
    if riff + 8 != len(data):
        fail('RIFF size %d does not match the file (%d)' % (riff + 8, len(data)))
    found = {}
    movi_at = None
    chunks = {}

    def walk(start, end, depth):
        nonlocal movi_at
        pos = start
        while pos < end:
            if pos + 8 > end:
                fail('chunk header past its parent at %d' % pos)
            tag = data[pos:pos + 4]
            size = struct.unpack('<I', data[pos + 4:pos + 8])[0]
            body = pos + 8
            if body + size > end:
                fail('chunk %r at %d runs past its parent' % (tag, pos))
            if tag == b'LIST':
                kind = data[body:body + 4]
                if kind == b'movi':
                    movi_at = body
                    for p, s, t in walk_flat(body + 4, body + size):
                        chunks[p] = (t, s)
                else:
                    walk(body + 4, body + size, depth + 1)
            else:
                found.setdefault(tag, []).append((body, size))
            pos = body + size + (size & 1)

    def walk_flat(start, end):
        out = []
        pos = start
        while pos < end:
            tag = data[pos:pos + 4]
            size = struct.unpack('<I', data[pos + 4:pos + 8])[0]
            if pos + 8 + size > end:
                fail('frame chunk at %d runs past movi' % pos)
            out.append((pos, size, tag))
            pos += 8 + size + (size & 1)
        return out

    walk(12, len(data), 0)
    for need in (b'avih', b'strh', b'strf', b'idx1'):
        if need not in found:
            fail('no %r chunk' % need)
    if movi_at is None:
        fail('no movi list')
    avih = data[found[b'avih'][0][0]:]
    total, = struct.unpack('<I', avih[16:20])
    width, height = struct.unpack('<II', avih[32:40])
    strh = data[found[b'strh'][0][0]:]
    handler = strh[4:8].decode('latin-1')
    scale, rate = struct.unpack('<II', strh[20:28])
    length, = struct.unpack('<I', strh[32:36])
    strf = data[found[b'strf'][0][0]:]
    bw, bh = struct.unpack('<ii', strf[4:12])
    if (bw, bh) != (width, height):
        fail('strf size %dx%d differs from avih %dx%d' % (bw, bh, width, height))
    idx_at, idx_size = found[b'idx1'][0]
    if idx_size % 16:
        fail('idx1 size %d not a multiple of 16' % idx_size)
    entries = idx_size // 16
    for i in range(entries):
        ck, flags, off, size = struct.unpack('<4sIII', data[idx_at + 16 * i:idx_at + 16 * i + 16])
        at = movi_at + off  # offsets count from the 'movi' tag
        if at not in chunks:
            fail('idx1 entry %d points at %d, no chunk there' % (i, at))
        tag, s = chunks[at]
        if tag != ck or s != size:
            fail('idx1 entry %d: %r/%d, chunk %r/%d' % (i, ck, size, tag, s))
        if not flags & 0x10:
            fail('idx1 entry %d not a key frame' % i)
    if not (total == length == entries == len(chunks)):
        fail('counts differ: avih %d strh %d idx1 %d chunks %d' % (total, length, entries, len(chunks)))
    print(handler, width, height, rate // max(scale, 1), total)


if __name__ == '__main__':
    main(sys.argv[1])
