#!/usr/bin/env python3
"""Writes the viewer's test files into data/: model view files with every
record code, volume view files and 3DS files (valid and damaged)."""
import os
import struct
import sys

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data")
os.makedirs(out, exist_ok=True)


def text_file(name, lines, utf16=True):
    data = "\r\n".join(lines) + "\r\n"
    with open(os.path.join(out, name), "wb") as f:
        f.write(b"\xff\xfe" + data.encode("utf-16-le") if utf16 else data.encode("cp1250"))


E = ["0", "0", "1"]  # the default extrusion
every = ["VIEWFILE",
         "TEX", "missing.png", "0"] + E + ["0", "0", "0", "10", "0", "0", "10", "10", "0", "0", "10", "0",
         "PGM", "3", "0", "0", "3", "4", "0"] + E + [str(v) for i in range(3) for j in range(4) for v in (j, i, i + j)] + ["END",
         "SRF", "4", "0", "0", "4", "4", "3"] + E + [str(v) for i in range(4) for j in range(4) for v in (j, i, 0)] + ["END",
         "PFM", "4", "2", "0"] + E + ["0", "0", "0", "1", "0", "0", "1", "1", "0", "0", "1", "0", "END",
         "1", "2", "3", "-4", "5", "1", "3", "4", "1", "6", "END",
         "SLD", "1", "0"] + E + ["0", "0", "0", "1", "0", "0", "0", "1", "0", "1", "1", "0",
         "TRC", "2", "1"] + E + ["0", "0", "0", "1", "0", "0", "0", "1", "0", "1", "1", "0",
         "PLY", "3", "0", "0"] + E + ["0", "0", "0", "0", "0", "0", "5", "0", "0", "0", "0", "0", "END",
         "SPL", "4", "3", "8", "4"] + E + ["0", "0", "0", "0", "1", "1", "1", "1"] + ["0", "0", "0", "1", "1", "0", "2", "1", "0", "3", "0", "0"] + ["END",
         "LIN", "5", "2"] + E + ["0", "0", "0", "4", "0", "0",
         "XLN", "6"] + E + ["1", "1", "0", "1", "0", "0",
         "RAY", "1"] + E + ["1", "1", "0", "0", "1", "0",
         "CRC", "2", "0"] + E + ["0", "0", "0", "5",
         "ARC", "3", "0"] + E + ["0", "0", "0", "5", "0", "1.5707963",
         "ELP", "4", "0"] + E + ["0", "0", "0", "6", "3", "0", "0", "6.2831853",
         "TXT", "7", "0", " Arial ", "c:\\fonts\\arial.ttf"] + E + ["AB", "1", "1", "0", "0", "2", "6", "0", "0",
         "IMG", "missing.png", "1"] + E + ["0", "0", "0", "2", "0", "0", "2", "2", "0", "0", "2", "0",
         "PNT", "1"] + E + ["10", "20", "30", "END",
         "PNT", "3"] + E + ["11", "21", "31",
         "3DF", "5"] + E + ["0", "0", "0", "1", "0", "0", "1", "1", "0", "0", "1", "0",
         "3DF", "5"] + E + ["0", "0", "0", "1", "0", "0", "1", "1", "0", "1", "1", "0",
         "LIN ", "1", "0", "0", "0", "1", "0", "0", "0", "1", "1", "1",
         "END"]
text_file("every_code.m3d", every)
text_file("every_code_ansi.m3d", every, utf16=False)
# A mesh that claims far more vertices than the file holds, and a polyface
# mesh whose faces name vertex 0 and a vertex beyond the list.
text_file("hostile.m3d", ["VIEWFILE", "PFM", "3", "3", "0"] + E + ["0", "0", "0", "1", "0", "0", "0", "1", "0", "END",
                          "1", "2", "3", "0", "1", "0", "2", "3", "0", "1", "1", "2", "9", "0", "1", "END",
                          "PGM", "1", "0", "0", "65536", "65536", "0"] + E + ["1", "2", "3"])


def prism(x, y, z1, z2):
    return [str(v) for k in range(3) for v in (x + [0, 1, 0][k], y + [0, 0, 1][k], z1, z2)]


text_file("vol_plus.vol", ["VOLVIEW", "1", "1", "0", "12.5", "-0", "5", "0", "5.1", "0", "5.2", "0"] + prism(0, 0, 0, 2) + ["END", "END"])
text_file("vol_both.vol", ["VOLVIEW", "2", "2", "1", "12.5", "-3", "5", "1", "5.1", "1", "5.2", "1"] + prism(0, 0, 0, 2) + prism(1, 0, 0, 1) + ["END"] + prism(5, 5, 0, -1) + ["END"])
text_file("vol_none.vol", ["VOLVIEW", "1", "0", "0"] + ["0"] * 8 + ["END", "END"])
text_file("vol_short.vol", ["VOLVIEW", "1", "2000000000", "0"] + ["0"] * 8 + prism(0, 0, 0, 2))


def chunk(cid, body):
    return struct.pack("<HI", cid, 6 + len(body)) + body


def cstr(s):
    return s.encode("latin-1") + b"\0"


def rgb(r, g, b):
    return chunk(0x0011, bytes([r, g, b]))


def material(name, diffuse, tex=None):
    body = chunk(0xA000, cstr(name)) + chunk(0xA010, rgb(10, 20, 30)) + chunk(0xA020, rgb(*diffuse) + rgb(1, 2, 3))
    body += chunk(0xA030, rgb(200, 200, 200)) + chunk(0xA040, chunk(0x0030, struct.pack("<H", 50)))
    body += chunk(0xA050, chunk(0x0030, struct.pack("<H", 25)))
    if tex:
        body += chunk(0xA200, chunk(0xA300, cstr(tex)))
    return chunk(0xAFFF, body)


def mesh(name, verts, faces, mat=None, uv=False, count=None):
    v = struct.pack("<H", len(verts)) + b"".join(struct.pack("<fff", *p) for p in verts)
    f = struct.pack("<H", len(faces) if count is None else count) + b"".join(struct.pack("<HHHH", a, b, c, 0) for a, b, c in faces)
    if mat:
        f += chunk(0x4130, cstr(mat) + struct.pack("<HH", 1, 0))
    body = chunk(0x4110, v) + chunk(0x4120, f)
    if uv:
        body += chunk(0x4140, struct.pack("<H", len(verts)) + b"".join(struct.pack("<ff", p[0], p[1]) for p in verts))
    return chunk(0x4000, cstr(name) + chunk(0x4100, body))


def file3ds(version, editor, tail=b""):
    return chunk(0x4D4D, chunk(0x0002, struct.pack("<I", version)) + chunk(0x3D3D, chunk(0x3D3E, struct.pack("<I", 3)) + editor) + tail)


quad = [(0, 0, 0), (2, 0, 0), (2, 1, 0), (0, 1, 0)]
tri = [(0, 0, 1), (1, 0, 1), (0, 1, 2)]
editor = material("Red", (255, 0, 0), "brick.png") + material("red", (0, 255, 0)) + \
    mesh("Box", quad, [(0, 1, 2), (0, 2, 3)], mat="Red", uv=True) + mesh("Tri", tri, [(0, 1, 2)], mat="red")
keyframer = chunk(0xB000, chunk(0xB00A, b"\x05" * 300))
files = {
    "two_objects.3ds": file3ds(3, editor, keyframer),
    "version4.3ds": file3ds(4, editor),
    "bad_index.3ds": file3ds(3, mesh("Bad", tri, [(0, 1, 2), (0, 1, 7), (2, 1, 65535)])),
}
# Colours stored as floats (0010, and 0013 after it or alone) and percentages
# stored as floats (0031).
def fcol(cid, r, g, b):
    return chunk(cid, struct.pack("<fff", r, g, b))


def fpct(v):
    return chunk(0x0031, struct.pack("<f", v))


floats = chunk(0xAFFF, chunk(0xA000, cstr("Float")) + chunk(0xA010, fcol(0x0010, 0.2, 0.4, 0.6) + fcol(0x0013, 0.1, 0.1, 0.1))
               + chunk(0xA020, fcol(0x0013, 1.0, 0.0, 0.5)) + chunk(0xA030, fcol(0x0010, 2.0, -1.0, float("nan")))
               + chunk(0xA040, fpct(50.0)) + chunk(0xA050, fpct(25.0)) + chunk(0xA200, chunk(0xA300, cstr("tex.png"))))
files["float_colour.3ds"] = file3ds(3, floats + mesh("Tri", tri, [(0, 1, 2)], mat="Float"))
# A chunk claiming more than the file: the face list says 50 faces.
whole = file3ds(3, mesh("Short", tri, [(0, 1, 2)], count=50))
files["short_chunk.3ds"] = whole[:2] + struct.pack("<I", len(whole) + 1000) + whole[6:]
for name, data in files.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
sys.exit(0)
