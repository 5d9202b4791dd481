#!/usr/bin/env python3
"""Writes exchange files as the CAD side does: UTF-16 LE with BOM.

write_exchange.py OUT LINE...   each LINE as given; a line starting with
"Z:" is the rest escaped, compressed with zlib and carried as a drawing text
(Windows-1250 characters, marks for 0, LF, CR and 26, then a TAB);
"ZREP:N" is N letters x compressed the same way.
"""
import codecs
import sys
import zlib

MARK = "\u0337\u0337"


def escape(s):
    return s.replace("\\", "\\\\").replace('"', '\\"').replace(";", "\\;")


def drawing_text(raw):
    out = []
    for b in raw:
        if b == 0:
            out.append(MARK + "\u01b6")
        elif b == 10:
            out.append(MARK + "\u019e")
        elif b == 13:
            out.append(MARK + "\u024c")
        elif b == 26:
            out.append(MARK + "\u01bd")
        else:
            try:
                out.append(bytes([b]).decode("cp1250"))
            except UnicodeDecodeError:
                out.append(chr(b))
    return "".join(out) + "\t"


def main():
    path, lines = sys.argv[1], sys.argv[2:]
    text = []
    for line in lines:
        if line.startswith("ZREP:"):
            raw = zlib.compress(b"x" * int(line[5:]))
            text.append(drawing_text(raw))
        elif line.startswith("Z:"):
            text.append(drawing_text(zlib.compress(escape(line[2:]).encode("cp1250"))))
        else:
            text.append(line)
    with open(path, "wb") as f:
        f.write(codecs.BOM_UTF16_LE + ("\r\n".join(text) + "\r\n").encode("utf-16-le"))


main()
