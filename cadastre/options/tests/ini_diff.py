#!/usr/bin/env python3
"""Compares two settings files with python's configparser and prints, as JSON,
the keys whose values changed, the keys removed and the keys added:
    ini_diff.py BEFORE AFTER
    -> {"changed": [[section, key, old, new]], "removed": [[section, key, old]],
        "added": [[section, key, new]]}
Files are read by their byte-order mark (UTF-16 LE or UTF-8), else as cp1250."""
import configparser
import json
import sys


def load(path):
    data = open(path, "rb").read()
    if data.startswith(b"\xff\xfe"):
        text = data[2:].decode("utf-16-le")
    elif data.startswith(b"\xef\xbb\xbf"):
        text = data[3:].decode("utf-8")
    else:
        try:
            text = data.decode("utf-8")
        except UnicodeDecodeError:
            text = data.decode("cp1250")
    p = configparser.RawConfigParser(strict=False, interpolation=None, delimiters=("=",))
    p.optionxform = str
    p.read_string(text)
    return {s: dict(p.items(s)) for s in p.sections()}


def main(before, after):
    a, b = load(before), load(after)
    out = {"changed": [], "removed": [], "added": []}
    for s in a:
        for k, v in a[s].items():
            if s not in b or k not in b[s]:
                out["removed"].append([s, k, v])
            elif b[s][k] != v:
                out["changed"].append([s, k, v, b[s][k]])
    for s in b:
        for k, v in b[s].items():
            if s not in a or k not in a[s]:
                out["added"].append([s, k, v])
    json.dump(out, sys.stdout, ensure_ascii=False)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
