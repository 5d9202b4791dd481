#!/usr/bin/env python3
"""Checks the colour operations' results against numpy and PIL.

Every case is two dumps in the folder given, CASE.src and CASE.out, each:
    W H BPP N
    N palette lines AARRGGBB (hex)
    H lines, the used bytes of one pixel row (hex), rows from the top
The case name before the first "-" is the operation. Prints one line per
fault and exits 1 when there is one."""
import glob
import io
import os
import sys

import numpy as np
from PIL import Image

STANDARD16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
              (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
              (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


class Dump:
    def __init__(self, path):
        lines = open(path).read().split("\n")
        self.w, self.h, self.bpp, n = (int(v) for v in lines[0].split())
        self.palette = []
        for line in lines[1:1 + n]:
            v = int(line, 16)
            self.palette.append(((v >> 16) & 255, (v >> 8) & 255, v & 255, (v >> 24) & 255))
        rows = [bytes.fromhex(line) for line in lines[1 + n:1 + n + self.h]]
        self.bytes = np.array([list(r) for r in rows], dtype=np.uint8).reshape(self.h, -1)

    def raw(self):
        """The pixel values: indices, 16-bit words or byte groups (h, w, k)."""
        b, w = self.bytes, self.w
        if self.bpp == 1:
            return np.unpackbits(b, axis=1)[:, :w]  # the first pixel in the high bit
        if self.bpp == 4:
            return np.stack([b >> 4, b & 15], axis=2).reshape(self.h, -1)[:, :w]
        if self.bpp == 8:
            return b[:, :w]
        if self.bpp == 16:
            return b[:, :2 * w].reshape(self.h, w, 2).astype(np.uint16) @ np.array([1, 256], np.uint16)
        k = self.bpp // 8
        return b[:, :k * w].reshape(self.h, w, k)

    def rgb(self):
        """The colours shown, (h, w, 3) red, green, blue."""
        raw = self.raw()
        if self.bpp <= 8:
            pal = np.array([p[:3] for p in self.palette], dtype=np.int32)
            return pal[raw]
        if self.bpp in (24, 32):
            return raw[:, :, 2::-1].astype(np.int32)
        raise ValueError("no colours for %d bits" % self.bpp)


def luma(rgb):
    """PIL's grey of the colours (ITU-R 601-2)."""
    return np.asarray(Image.fromarray(rgb.astype(np.uint8), "RGB").convert("L"), dtype=np.int32)


def jpeg_round_trip(rgb):
    """The colours after a JPEG at quality 100, decoded by PIL."""
    buf = io.BytesIO()
    Image.fromarray(rgb.astype(np.uint8), "RGB").save(buf, "JPEG", quality=100)
    return np.asarray(Image.open(io.BytesIO(buf.getvalue())).convert("RGB"), dtype=np.int32)


def check(op, src, out):
    """Faults of one case, as texts."""
    faults = []

    def expect(cond, text):
        if not cond:
            faults.append(text)

    s_rgb = src.rgb() if src.bpp in (1, 4, 8, 24, 32) else None
    if op == "invert":
        expect(out.bpp == src.bpp, "format %d" % out.bpp)
        if src.bpp <= 8:
            # The indices stay and the colours they show are inverted.
            expect(np.array_equal(out.raw(), src.raw()), "indices changed")
            want = [(255 - r, 255 - g, 255 - b, a) for r, g, b, a in src.palette]
            expect(out.palette[:len(want)] == want, "palette %s" % out.palette[:4])
        elif src.bpp == 24:
            expect(np.array_equal(out.raw(), 255 - src.raw()), "bytes not complemented")
        else:
            s, o = src.raw().astype(np.int32), out.raw().astype(np.int32)
            expect(np.array_equal(o[:, :, :3], 255 - s[:, :, :3]), "channels not complemented")
            expect(np.array_equal(o[:, :, 3], s[:, :, 3]), "alpha changed")
    elif op in ("mirror1", "mirror2"):
        flip = np.flipud if op == "mirror1" else np.fliplr
        expect(out.bpp == src.bpp, "format %d" % out.bpp)
        expect(np.array_equal(out.raw(), flip(src.raw())), "pixels not mirrored")
        expect(out.palette == src.palette, "palette changed")
    elif op == "bw":
        expect(out.bpp == 1, "format %d" % out.bpp)
        mean = s_rgb.sum(axis=2) // 3
        want = (mean >= 128).astype(np.uint8)
        bad = np.argwhere(out.raw() != want)
        expect(len(bad) == 0, "threshold wrong at %s" % bad[:3].tolist())
        expect([p[:3] for p in out.palette] == [(0, 0, 0), (255, 255, 255)], "palette %s" % out.palette)
    elif op == "rgb565":
        expect(out.bpp == 16, "format %d" % out.bpp)
        r, g, b = (s_rgb[:, :, i] for i in range(3))
        want = ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)
        bad = np.argwhere(out.raw() != want)
        expect(len(bad) == 0, "words wrong at %s" % bad[:3].tolist())
    elif op == "grey":
        expect(out.bpp == 8, "format %d" % out.bpp)
        expect(all(p[0] == p[1] == p[2] for p in out.palette), "palette not grey")
        diff = np.abs(out.rgb()[:, :, 0] - luma(s_rgb))
        expect(diff.max() <= 2, "grey off by %d" % diff.max())
    elif op == "grey16":
        # The grey option with 16 colours: 16 greys, each pixel the nearest.
        expect(out.bpp == 4, "format %d" % out.bpp)
        levels = np.arange(16) * 17
        expect([p[:3] for p in out.palette] == [(v, v, v) for v in levels], "palette %s" % out.palette[:4])
        want = levels[np.abs(luma(s_rgb)[:, :, None] - levels[None, None, :]).argmin(axis=2)]
        diff = np.abs(out.rgb()[:, :, 0] - want)
        expect(diff.max() <= 17, "grey level off by %d" % diff.max())
    elif op == "colors16":
        expect(out.bpp == 4, "format %d" % out.bpp)
        expect([p[:3] for p in out.palette] == STANDARD16, "palette %s" % out.palette[:4])
        pal = np.array(STANDARD16, dtype=np.int32)
        dist = ((s_rgb[:, :, None, :] - pal[None, None, :, :]) ** 2).sum(axis=3)
        got = ((s_rgb - out.rgb()) ** 2).sum(axis=2)
        bad = np.argwhere(got != dist.min(axis=2))
        expect(len(bad) == 0, "not the nearest colour at %s" % bad[:3].tolist())
    elif op == "colors256":
        expect(out.bpp == 8, "format %d" % out.bpp)
        expect(len(out.palette) <= 256, "%d colours" % len(out.palette))
        # A JPEG round trip and a dithered palette: near the round trip's colours.
        diff = np.abs(out.rgb() - jpeg_round_trip(s_rgb))
        expect(diff.mean() <= 6 and diff.max() <= 48, "colours off by %.1f (max %d)" % (diff.mean(), diff.max()))
    elif op == "via16":
        # 16-bit and back to 24: each channel keeps its top 5 or 6 bits.
        expect(out.bpp == 24, "format %d" % out.bpp)
        o = out.rgb()
        for c, bits in ((0, 5), (1, 6), (2, 5)):
            sh = 8 - bits
            expect(np.array_equal(o[:, :, c] >> sh, s_rgb[:, :, c] >> sh), "channel %d top bits" % c)
    else:
        faults.append("unknown operation")
    return faults


def main():
    folder = sys.argv[1]
    cases = sorted(glob.glob(os.path.join(folder, "*.src")))
    if not cases:
        print("no cases")
        return 1
    failed = 0
    for path in cases:
        name = os.path.basename(path)[:-4]
        for fault in check(name.split("-")[0], Dump(path), Dump(path[:-4] + ".out")):
            print("%s: %s" % (name, fault))
            failed += 1
    print("%d cases, %d faults" % (len(cases), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
