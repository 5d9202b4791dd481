#!/usr/bin/env python3
"""Writes the terrain request fixtures of test_request.cpp (requests/*.req)
and the seeds of the request fuzz driver (fuzz/corpus/terrain_request/):
exchange files as the CAD side writes them, UTF-16 LE with byte-order mark,
CR LF line ends, one value per line.

Run from anywhere: python3 make_requests.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "requests")
SEEDS = os.path.normpath(os.path.join(HERE, "..", "..", "..", "fuzz", "corpus", "terrain_request"))

UP = ("0", "0", "1")


def num(v):
    return repr(float(v)) if isinstance(v, float) else str(v)


def pnt(x, y, z, ext=UP):
    return ["PNT", "7", *ext, num(x), num(y), num(z)]


def lin(p, q, col=3, ext=UP):
    return ["LIN", str(col), "0", *ext, *map(num, p), *map(num, q)]


def ply(verts, closed=False, col=2, ext=UP):
    out = ["PLY", str(col), "0", "1" if closed else "0", *ext]
    for v in verts:
        x, y, z = v[:3]
        bul = v[3] if len(v) > 3 else 0
        out += [num(x), num(y), num(z), "0", "0", num(bul)]
    return out + ["END"]


def crc(c, r, col=4, ext=UP):
    return ["CRC", str(col), "0", *ext, *map(num, c), num(r)]


def arc(c, r, a0, a1, col=4, ext=UP):
    return ["ARC", str(col), "0", *ext, *map(num, c), num(r), num(a0), num(a1)]


def elp(c, a, b, rot, a0, a1, col=4, ext=UP):
    return ["ELP", str(col), "0", *ext, *map(num, c), num(a), num(b), num(rot), num(a0), num(a1)]


def f3d(c1, c2, c3, c4, col=5, ext=UP):
    return ["3DF", str(col), *ext, *map(num, c1), *map(num, c2), *map(num, c3), *map(num, c4)]


def pgm(m, n, verts, closed_m=False, closed_n=False, col=6, kind="PGM", ext=UP):
    out = [kind, str(col), "1" if closed_m else "0", "1" if closed_n else "0", str(m), str(n), "0", *ext]
    for v in verts:
        out += list(map(num, v))
    return out + ["SEQEND"]


def pfm(points, faces, npts=None, nfaces=None, ext=UP):
    out = ["PFM", str(len(points) if npts is None else npts), str(len(faces) if nfaces is None else nfaces), "0", *ext]
    for p in points:
        out += list(map(num, p))
    out.append("SEQEND")
    for f in faces:
        out += [str(i) for i in f[:4]] + [str(f[4] if len(f) > 4 else 8)]
    return out + ["SEQEND"]


def grid(m, n, x0=0.0, y0=0.0):
    # N index fastest: vertex (i, j) at x = j, y = i.
    return [(x0 + j, y0 + i, float(i + j)) for i in range(m) for j in range(n)]


def block(word, end, *records):
    out = [word]
    for r in records:
        out += r
    return out + [end]


SQUARE = [(0, 0, 1), (10, 0, 2), (10, 10, 3), (0, 10, 4)]
FACE4 = f3d((0, 0, 1), (10, 0, 2), (10, 10, 3), (0, 10, 4))
MODEL = block("ENT_M3D", "END_M3D", FACE4)

FIXTURES = {
    "build_points": ["MAKEFILE", *block("ENT_PNT", "END_PNT", pnt(1, 2, 3), pnt(4, 5, 6), pnt(7, 8, 9)), "END"],
    # Disjoint records, so that no crossing splits a segment.
    "build_breaklines": ["MAKEFILE", *block(
        "ENT_BRK", "END_BRK",
        lin((0, 0, 0), (1, 0, 0)),
        ply([(0, 10, 1), (5, 10, 2), (5, 15, 3)]),
        ply([(20, 0, 0), (25, 0, 0), (25, 5, 0)], closed=True),
        f3d((40, 0, 0), (45, 0, 0), (45, 5, 0), (40, 0, 0)),
        f3d((60, 0, 0), (65, 0, 0), (65, 5, 0), (60, 5, 0))), "END"],
    "build_extrusion": ["MAKEFILE", *block("ENT_PNT", "END_PNT", pnt(2, 3, 4, ext=("0", "0", "-1"))), "END"],
    "build_polyface_breaklines": ["MAKEFILE", *block(
        "ENT_BRK", "END_BRK", pfm([(0, 0, 0), (1, 0, 0), (0, 1, 0)], [(1, 2, 3, 0)])), "END"],
    "trim_limit": ["TRIMFILE", "5", "6", *block("ENT_LIM", "END_LIM", ply(SQUARE, closed=False)), *MODEL, "END"],
    "trim_two_limits": ["TRIMFILE", "5", "6",
                        *block("ENT_LIM", "END_LIM", ply(SQUARE)),
                        *block("ENT_LIM", "END_LIM", ply([(20, 0, 0), (30, 0, 0), (30, 10, 0), (20, 10, 0)])),
                        *MODEL, "END"],
    "trim_limit_two_vertices": ["TRIMFILE", "5", "6", "ENT_LIM", *ply(SQUARE[:2]), "END_LIM", *MODEL, "END"],
    "trim_limit_circle": ["TRIMFILE", "0", "0", "ENT_LIM", *crc((0, 0, 0), 1.0), "END_LIM", *MODEL, "END"],
    "model_pgm_open": ["TRIMFILE", "0", "0", "ENT_LIM", *ply(SQUARE), *block("ENT_M3D", "END_M3D", pgm(3, 3, grid(3, 3)))],
    "model_pgm_closed_m": ["JOINFILE", *block("SRF_UP", "END_SRF", pgm(3, 3, grid(3, 3), closed_m=True)),
                           *block("SRF_DOWN", "END_SRF", FACE4)],
    "model_pfm_faces": ["JOINFILE", *block("SRF_UP", "END_SRF", pfm(
        [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)],
        [(1, 2, 3, 0), (1, 2, 3, 1), (1, 2, 3, 4), (-1, 2, -3, 0), (0, 2, 3, 4), (1, 2, 9, 4), (1, 2, 3, -4), (1, 2, 3, 9)])),
        *block("SRF_DOWN", "END_SRF", FACE4)],
    "model_3df": ["JOINFILE",
                  *block("SRF_UP", "END_SRF", FACE4, f3d((20, 0, 0), (30, 0, 0), (30, 10, 0), (20, 0, 0))),
                  *block("SRF_DOWN", "END_SRF", FACE4)],
    # A second block into the same model indexes its own points.
    "model_two_blocks": ["CHANGEFILE", *MODEL,
                         *block("SRF_UP", "END_SRF", f3d((100, 0, 7), (110, 0, 7), (110, 10, 7), (100, 0, 7))),
                         *block("ENT_BRK", "END_BRK", lin((1, 1, 0), (2, 2, 0)))],
    "model_srf_kinds": ["JOINFILE", *block("ENT_M3D", "END_M3D", pgm(2, 2, grid(2, 2), kind="SRF"), FACE4),
                        *block("SRF_UP", "END_SRF", pgm(2, 2, grid(2, 2, 50, 50), kind="SRF")),
                        *block("SRF_DOWN", "END_SRF", FACE4)],
    # Two grid models whose outlines cross.
    "join_crossing": ["JOINFILE", *block("SRF_UP", "END_SRF", pgm(4, 4, grid(4, 4))),
                      *block("SRF_DOWN", "END_SRF", pgm(4, 4, grid(4, 4, 2.5, 1.5)))],
    "volumes_two_surfaces": ["VOLFILE", "1", "12.5", *block("SRF_UP", "END_SRF", FACE4),
                             "END", *block("SRF_DOWN", "END_SRF", FACE4), "END"],
    "volumes_plane": ["VOLFILE", "2", "100", *block("SRF_UP", "END_SRF", FACE4), *block("SRF_DOWN", "END_SRF", FACE4)],
    "volumes_case_out_of_range": ["VOLFILE", "7", "x", *block("SRF_UP", "END_SRF", FACE4),
                                  *block("SRF_DOWN", "END_SRF", FACE4)],
    # Failures.
    "fail_header": ["MAKEFIL", *block("ENT_PNT", "END_PNT", pnt(1, 2, 3))],
    "fail_need_build": ["MAKEFILE", "END"],
    "fail_need_volumes": ["VOLFILE", "1", "0", *block("SRF_DOWN", "END_SRF", FACE4)],
    "fail_need_volumes2": ["VOLFILE", "1", "0", *block("SRF_UP", "END_SRF", FACE4)],
    "fail_need_trim": ["TRIMFILE", "0", "0", *MODEL],
    "fail_need_join": ["JOINFILE", *MODEL],
    "fail_need_change": ["CHANGEFILE", *MODEL],
    "fail_mesh_zero": ["JOINFILE", *block("SRF_UP", "END_SRF", pgm(0, 3, []))],
    "fail_pfm_zero_faces": ["JOINFILE", *block("SRF_UP", "END_SRF", pfm([(0, 0, 0)], [], nfaces=0))],
    "fail_count_too_large": ["JOINFILE", *block("SRF_UP", "END_SRF", pfm([(0, 0, 0)], [(1, 1, 1, 1)], npts=2000000000))],
    "fail_pgm_too_large": ["JOINFILE", *block("SRF_UP", "END_SRF", pgm(2000000000, 2000000000, grid(2, 2)))],
    "fail_record_cut": ["MAKEFILE", "ENT_BRK", "LIN", "3", "0", "0", "0", "1", "5"],
    "fail_ply_no_end": ["MAKEFILE", "ENT_BRK", *ply([(0, 0, 0), (1, 1, 1)])[:-1]],
    # A bulge out of measure: a side of 5 m as an arc of a radius of millions of metres.
    "fail_bulge_huge": ["MAKEFILE", *block("ENT_BRK", "END_BRK", ply([(0, 0, 0, -2147483648), (5, 0, 0), (5, 5, 0)], closed=True))],
}

# Circles and arcs as breaklines, one record a file.
for r in (1, 100, 1000):
    FIXTURES[f"arc_circle_r{r}"] = ["MAKEFILE", *block("ENT_BRK", "END_BRK", crc((0, 0, 5), float(r)))]
FIXTURES["arc_quarter_r1000"] = ["MAKEFILE", *block("ENT_BRK", "END_BRK", arc((0, 0, 5), 1000.0, 0.0, 1.5707963267948966))]
FIXTURES["arc_quarter_r1"] = ["MAKEFILE", *block("ENT_BRK", "END_BRK", arc((0, 0, 5), 1.0, 0.0, 1.5707963267948966))]
FIXTURES["arc_ellipse"] = ["MAKEFILE", *block("ENT_BRK", "END_BRK", elp((0, 0, 5), 200.0, 50.0, 0.5, 0.0, 6.283185307179586))]
FIXTURES["arc_radius_zero"] = ["MAKEFILE", *block("ENT_BRK", "END_BRK", crc((0, 0, 5), 0.0), lin((0, 0, 0), (1, 0, 0)))]

# The fuzz driver's seeds are the fixtures, but for the long arcs: every
# breakline of a request is tried against every other, so a seed of a
# thousand chords makes each of its mutations slow. Shorter arcs of the same
# kinds (more chords than the least of 120) take their place.
SEEDS_LEFT_OUT = {"arc_circle_r1000", "arc_quarter_r1000", "arc_ellipse", "join_crossing"}
SEEDS_ONLY = {
    "arc_quarter_r200": ["MAKEFILE", *block("ENT_BRK", "END_BRK", arc((0, 0, 5), 200.0, 0.0, 1.5707963267948966))],
    "arc_ellipse_small": ["MAKEFILE", *block("ENT_BRK", "END_BRK", elp((0, 0, 5), 40.0, 10.0, 0.5, 0.0, 6.283185307179586))],
}


def write(path, lines):
    data = ("\r\n".join(lines) + "\r\n").encode("utf-16-le")
    with open(path, "wb") as f:
        f.write(b"\xff\xfe" + data)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, lines in FIXTURES.items():
        write(os.path.join(OUT, name + ".req"), lines)
    if "--seeds" in sys.argv:
        os.makedirs(SEEDS, exist_ok=True)
        seeds = {n: l for n, l in FIXTURES.items() if n not in SEEDS_LEFT_OUT} | SEEDS_ONLY
        for name, lines in seeds.items():
            write(os.path.join(SEEDS, name), lines)


if __name__ == "__main__":
    main()
