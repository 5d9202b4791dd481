#!/usr/bin/env python3
"""mkmdb: writes a small Jet4 (Access 2000) database from a JSON description,
for the tests and benchmarks of the land-title extract reader.

    mkmdb.py DESCRIPTION.json OUTPUT.mdb

The description: {"tables": [{"name": ..., "columns": [{"name": ...,
"type": ..., "size": N}, ...], "rows": [[value, ...], ...]}, ...]}.
Column types: "long" (32-bit), "integer" (16-bit), "double", "text" (size in
characters, default 255, stored as UCS-2; with "compressed": true a value
whose characters all lie in U+0001..U+00FF is stored one byte a character
after the FF FE mark, as Access stores it), "memo", "date" (a day number
counted from 30 December 1899, or "YYYY-MM-DD" with an optional
" HH:MM:SS"), "bool" (Yes/No). A value null is a NULL (a Yes/No column has no
NULL: null reads as No).

The file has what a reader needs and no more: page 0 with its masked region,
the catalog (MSysObjects) at page 2, and per table one table definition page,
one page with its two usage maps and its data pages; no indexes, no long-value
pages (a memo is stored inline in its row, so a row must fit in a page).
Python's standard library only.
"""

import datetime
import json
import struct
import sys

PG = 4096
ROW_COUNT_OFFSET = 0x0C  # data pages: the number of rows, then their offsets
DATA_HEADER = ROW_COUNT_OFFSET + 2

T_BOOL, T_INT, T_LONG, T_DOUBLE, T_DATE, T_TEXT, T_OLE, T_MEMO = 0x01, 0x03, 0x04, 0x07, 0x08, 0x0A, 0x0B, 0x0C
TYPES = {"bool": T_BOOL, "integer": T_INT, "long": T_LONG, "double": T_DOUBLE, "date": T_DATE,
         "text": T_TEXT, "memo": T_MEMO, "ole": T_OLE}
FIXED_SIZE = {T_BOOL: 0, T_INT: 2, T_LONG: 4, T_DOUBLE: 8, T_DATE: 8}
FLAG_FIXED, FLAG_NULLABLE = 0x01, 0x02
SORT_GENERAL = 0x0409


class MkmdbError(Exception):
    pass


def rc4(key, data):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) & 0xFF
        s[i], s[j] = s[j], s[i]
    out = bytearray(len(data))
    i = j = 0
    for n, b in enumerate(data):
        i = (i + 1) & 0xFF
        j = (j + s[i]) & 0xFF
        s[i], s[j] = s[j], s[i]
        out[n] = b ^ s[(s[i] + s[j]) & 0xFF]
    return bytes(out)


def day_number(value):
    if isinstance(value, (int, float)):
        return float(value)
    text = str(value).strip()
    fmt = "%Y-%m-%d %H:%M:%S" if " " in text else "%Y-%m-%d"
    try:
        when = datetime.datetime.strptime(text, fmt)
    except ValueError as e:
        raise MkmdbError(f"date {value!r}: {e}")
    delta = when - datetime.datetime(1899, 12, 30)
    return delta.days + delta.seconds / 86400.0


class Column:
    def __init__(self, desc, number):
        self.name = desc["name"]
        kind = desc.get("type", "")
        if kind not in TYPES:
            raise MkmdbError(f"column {self.name}: unknown type {kind!r}")
        self.kind = kind
        self.type = TYPES[kind]
        self.number = number
        self.fixed = self.type in FIXED_SIZE
        if self.type == T_TEXT:
            chars = int(desc.get("size", 255))
            if not 1 <= chars <= 255:
                raise MkmdbError(f"column {self.name}: text size {chars} outside 1..255")
            self.size = 2 * chars
        elif self.fixed:
            self.size = FIXED_SIZE[self.type]
        else:
            self.size = 0
        self.compressed = bool(desc.get("compressed", False)) and self.type == T_TEXT
        self.fixed_offset = 0
        self.var_index = 0

    def entry(self):
        e = bytearray(25)
        e[0] = self.type
        struct.pack_into("<H", e, 5, self.number)
        struct.pack_into("<H", e, 7, self.var_index if not self.fixed else 0)
        struct.pack_into("<H", e, 9, self.number)
        if self.type in (T_TEXT, T_MEMO):
            struct.pack_into("<H", e, 11, SORT_GENERAL)
        e[15] = (FLAG_FIXED if self.fixed else 0) | FLAG_NULLABLE
        struct.pack_into("<H", e, 21, self.fixed_offset if self.fixed else 0)
        struct.pack_into("<H", e, 23, self.size)
        return bytes(e)

    def encode(self, value):
        """The stored bytes of a non-null value (fixed: exactly self.size)."""
        t = self.type
        try:
            if t == T_LONG:
                return struct.pack("<i", int(value))
            if t == T_INT:
                return struct.pack("<h", int(value))
            if t == T_DOUBLE:
                return struct.pack("<d", float(value))
            if t == T_DATE:
                return struct.pack("<d", day_number(value))
        except (ValueError, struct.error) as e:
            raise MkmdbError(f"column {self.name}: value {value!r}: {e}")
        if t == T_TEXT:
            text = str(value)
            if self.compressed and all(0 < ord(ch) < 0x100 for ch in text):
                data = b"\xff\xfe" + text.encode("latin-1")
            else:
                data = text.encode("utf-16-le")
            if len(data) > self.size:
                raise MkmdbError(f"column {self.name}: {value!r} longer than {self.size // 2} characters")
            return data
        if t == T_MEMO:
            data = str(value).encode("utf-16-le")
            return struct.pack("<III", 0x80000000 | len(data), 0, 0) + data
        if t == T_OLE:
            data = bytes.fromhex(value)
            return struct.pack("<III", 0x80000000 | len(data), 0, 0) + data
        raise MkmdbError(f"column {self.name}: no stored form")


class Table:
    def __init__(self, desc, system=False):
        self.name = desc["name"]
        self.system = system
        described = desc.get("columns", [])
        if not described:
            raise MkmdbError(f"table {self.name}: no columns")
        self.columns = [Column(c, i) for i, c in enumerate(described)]
        names = [c.name.lower() for c in self.columns]
        if len(set(names)) != len(names):
            raise MkmdbError(f"table {self.name}: a column name repeats")
        offset = 0
        var = 0
        for c in self.columns:
            if c.fixed:
                c.fixed_offset = offset
                offset += c.size
            else:
                c.var_index = var
                var += 1
        self.num_var = var
        self.rows = [self.pack_row(r) for r in desc.get("rows", [])]
        self.tdef_pg = 0
        self.map_pg = 0
        self.data_pages = []

    def pack_row(self, values):
        cols = self.columns
        if len(values) != len(cols):
            raise MkmdbError(f"table {self.name}: a row has {len(values)} values for {len(cols)} columns")
        n = len(cols)
        mask = bytearray((n + 7) // 8)
        row = bytearray(struct.pack("<H", n))
        fixed_area = bytearray(sum(c.size for c in cols if c.fixed))
        for c, v in zip(cols, values):
            if not c.fixed:
                continue
            if c.type == T_BOOL:
                if v:
                    mask[c.number // 8] |= 1 << (c.number % 8)
                continue
            if v is None:
                continue
            fixed_area[c.fixed_offset:c.fixed_offset + c.size] = c.encode(v)
            mask[c.number // 8] |= 1 << (c.number % 8)
        row += fixed_area
        if self.num_var:
            offsets = []
            for c, v in zip(cols, values):
                if c.fixed:
                    continue
                offsets.append(len(row))
                if v is None:
                    continue
                data = c.encode(v)
                if data:
                    row += data
                    mask[c.number // 8] |= 1 << (c.number % 8)
            row += struct.pack("<H", len(row))  # end of the variable data
            for off in reversed(offsets):
                row += struct.pack("<H", off)
            row += struct.pack("<H", self.num_var)
        row += mask
        if len(row) > PG - DATA_HEADER - 2:
            raise MkmdbError(f"table {self.name}: a row of {len(row)} bytes does not fit in a page")
        return bytes(row)

    def pages_needed(self):
        """Splits the rows over data pages; returns their row lists."""
        pages, current, used = [], [], 0
        for r in self.rows:
            need = len(r) + 2
            if current and (DATA_HEADER + used + need > PG or len(current) >= 255):
                pages.append(current)
                current, used = [], 0
            current.append(r)
            used += need
        if current:
            pages.append(current)
        return pages

    def tdef(self):
        cols = self.columns
        body = bytearray()
        for c in cols:
            body += c.entry()
        for c in cols:
            name = c.name.encode("utf-16-le")
            body += struct.pack("<H", len(name)) + name
        body += struct.pack("<H", 0xFFFF)
        page = bytearray(PG)
        page[0], page[1] = 0x02, 0x01
        head = bytearray(63 - 8)
        length = 63 + len(body)
        if length > PG:
            raise MkmdbError(f"table {self.name}: its definition does not fit in a page")
        struct.pack_into("<I", head, 0, length)
        struct.pack_into("<I", head, 8, len(self.rows))
        head[40 - 8] = 0x53 if self.system else 0x4E
        struct.pack_into("<H", head, 41 - 8, len(cols))
        struct.pack_into("<H", head, 43 - 8, self.num_var)
        struct.pack_into("<H", head, 45 - 8, len(cols))
        struct.pack_into("<I", head, 47 - 8, 0)
        struct.pack_into("<I", head, 51 - 8, 0)
        struct.pack_into("<I", head, 55 - 8, (self.map_pg << 8) | 0)
        struct.pack_into("<I", head, 59 - 8, (self.map_pg << 8) | 1)
        struct.pack_into("<H", page, 2, PG - length - 8)
        page[8:63] = head
        page[63:63 + len(body)] = body
        return bytes(page)

    def usage_maps(self):
        """The map page: row 0 the pages the table owns, row 1 those with free room."""
        if self.data_pages:
            first = self.data_pages[0]
            bits = bytearray((self.data_pages[-1] - first) // 8 + 1)
            for p in self.data_pages:
                bits[(p - first) // 8] |= 1 << ((p - first) % 8)
        else:
            first, bits = 0, bytearray(1)
        used = bytes([0]) + struct.pack("<I", first) + bytes(bits)
        free = bytes([0]) + struct.pack("<I", first) + bytes(len(bits))
        return data_page(0, [used, free])


def data_page(tdef_pg, rows):
    page = bytearray(PG)
    page[0], page[1] = 0x01, 0x01
    struct.pack_into("<I", page, 4, tdef_pg)
    struct.pack_into("<H", page, ROW_COUNT_OFFSET, len(rows))
    end = PG
    for i, r in enumerate(rows):
        start = end - len(r)
        page[start:end] = r
        struct.pack_into("<H", page, DATA_HEADER + 2 * i, start)
        end = start
    free = end - (DATA_HEADER + 2 * len(rows))
    if free < 0:
        raise MkmdbError("rows overflow a data page")
    struct.pack_into("<H", page, 2, free)
    return bytes(page)


def header_page():
    page = bytearray(PG)
    page[0], page[1] = 0x00, 0x01
    page[4:4 + 16] = b"Standard Jet DB\x00"
    struct.pack_into("<I", page, 0x14, 1)  # Jet4
    masked = bytearray(128)  # 0x18..0x97 as stored before masking
    struct.pack_into("<H", masked, 0x3C - 0x18, 1252)  # code page
    struct.pack_into("<I", masked, 0x3E - 0x18, 0)  # database key 0: pages are not encoded
    struct.pack_into("<I", masked, 0x6E - 0x18, SORT_GENERAL)
    struct.pack_into("<d", masked, 0x72 - 0x18, day_number("2026-01-01"))
    page[0x18:0x18 + 128] = rc4(struct.pack("<I", 0x6B39DAC7), bytes(masked))
    return bytes(page)


def build(desc):
    described = desc.get("tables")
    if not isinstance(described, list) or not described:
        raise MkmdbError("the description has no tables")
    user = [Table(t) for t in described]
    lowered = [t.name.lower() for t in user]
    if len(set(lowered)) != len(lowered) or "msysobjects" in lowered:
        raise MkmdbError("a table name repeats or is reserved")
    catalog_cols = [{"name": "Id", "type": "long"}, {"name": "ParentId", "type": "long"},
                    {"name": "Name", "type": "text", "size": 255}, {"name": "Type", "type": "integer"},
                    {"name": "Flags", "type": "long"}, {"name": "LvProp", "type": "ole"}]

    # Pages: 0 header, 1 global usage map, 2 catalog definition, then the
    # catalog's map and data pages, then each table's definition, map, data.
    user_pages = [t.pages_needed() for t in user]
    n_catalog_rows = len(user) + 1
    catalog_probe = Table({"name": "MSysObjects", "columns": catalog_cols,
                           "rows": [[0, 0, t.name, 1, 0, None] for t in user] + [[2, 0, "MSysObjects", 1, 0, None]]},
                          system=True)
    n_catalog_pages = len(catalog_probe.pages_needed())
    next_pg = 3
    cat_map_pg = next_pg
    next_pg += 1
    cat_data = list(range(next_pg, next_pg + n_catalog_pages))
    next_pg += n_catalog_pages
    for t, pages in zip(user, user_pages):
        t.tdef_pg = next_pg
        t.map_pg = next_pg + 1
        t.data_pages = list(range(next_pg + 2, next_pg + 2 + len(pages)))
        next_pg += 2 + len(pages)
    catalog = Table({"name": "MSysObjects", "columns": catalog_cols,
                     "rows": [[2, 0, "MSysObjects", 1, 0x80000002 - (1 << 32), None]] +
                             [[t.tdef_pg, 0, t.name, 1, 0, None] for t in user]}, system=True)
    assert n_catalog_rows == len(catalog.rows)
    catalog.tdef_pg, catalog.map_pg, catalog.data_pages = 2, cat_map_pg, cat_data

    pages = [None] * next_pg
    pages[0] = header_page()
    usage = bytearray(PG)
    usage[0], usage[1] = 0x05, 0x01
    pages[1] = bytes(usage)
    for t, row_pages in [(catalog, catalog.pages_needed())] + list(zip(user, user_pages)):
        pages[t.tdef_pg] = t.tdef()
        pages[t.map_pg] = t.usage_maps()
        for pg, rows in zip(t.data_pages, row_pages):
            pages[pg] = data_page(t.tdef_pg, rows)
    return b"".join(pages)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: mkmdb.py DESCRIPTION.json OUTPUT.mdb\n")
        return 2
    try:
        with open(argv[1], encoding="utf-8") as f:
            desc = json.load(f)
        data = build(desc)
    except (OSError, ValueError, KeyError, TypeError, MkmdbError) as e:
        sys.stderr.write(f"mkmdb: {e}\n")
        return 1
    with open(argv[2], "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
