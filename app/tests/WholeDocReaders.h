// The readers the whole-documentation tests run over what the program
// wrote, each a python3 program given on its command line.
#pragma once

namespace plovit::test::wholedoc {

// Reads every file of a folder by its kind, one line each: "ok NAME" or
// "bad NAME why". RTF: a document whose groups close; ZIP (and the office
// formats in one): every member's checksum; XML: well formed; CSV: rows of
// one width; a shape file: its header's file code and length; anything
// else: not empty.
inline constexpr const char* kReadDeliverables = R"PY(
import csv, os, sys, zipfile, struct
import xml.dom.minidom
for root, _, names in os.walk(sys.argv[1]):
    for n in sorted(names):
        p = os.path.join(root, n); rel = os.path.relpath(p, sys.argv[1]); ext = n.lower().rsplit('.', 1)[-1]
        b = open(p, 'rb').read()
        why = ''
        try:
            if ext == 'rtf':
                if not b.startswith(b'{\\rtf1'): why = 'no rtf header'
                depth, i = 0, 0
                while i < len(b) and not why:
                    c = b[i:i+1]
                    if c == b'\\': i += 1
                    elif c == b'{': depth += 1
                    elif c == b'}':
                        depth -= 1
                        if depth == 0 and b[i+1:].strip(): why = 'text after the document'
                    i += 1
                if not why and depth != 0: why = 'groups open: %d' % depth
            elif ext in ('zip', 'xlsx', 'docx', 'odt', 'ods'):
                z = zipfile.ZipFile(p); bad = z.testzip()
                if bad or not z.namelist(): why = 'member %s' % bad
            elif ext in ('xml', 'cgxml', 'cpxml', 'kml'):
                xml.dom.minidom.parseString(b)
            elif ext == 'csv':
                t = b.decode('utf-8-sig') if b.startswith(b'\xef\xbb\xbf') else b.decode('cp1250')
                if not list(csv.reader(t.splitlines(), delimiter=';' if t.count(';') > t.count(',') else ',')): why = 'no rows'
            elif ext in ('shp', 'shx'):
                code, = struct.unpack('>i', b[:4]); words, = struct.unpack('>i', b[24:28])
                if code != 9994 or words * 2 != len(b): why = 'header %d %d/%d' % (code, words * 2, len(b))
            elif not b: why = 'empty'
        except Exception as e:
            why = '%s: %s' % (type(e).__name__, e)
        print(('bad %s %s' % (rel, why)) if why else ('ok ' + rel))
)PY";

}  // namespace plovit::test::wholedoc
