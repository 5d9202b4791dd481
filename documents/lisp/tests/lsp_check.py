#!/usr/bin/env python3
"""Checks a generated AutoLISP script file as the CAD reads it.

Usage: lsp_check.py SCRIPT...   (exit 0 when every file passes)

A script passes when it holds only the bytes 0x09, 0x0A, 0x0D and 0x20-0x7E,
every line is ended by CR LF (no bare CR or LF), the last line is "(princ)",
the parentheses balance outside strings and comments and never go below
zero, every string is closed on the line it opens on or later in the file,
and every backslash inside a string starts an escape the CAD reads: \\\\ \\"
\\n \\r \\t \\e, three octal digits, or a character that stands for itself
(\\; is read as a semicolon).
"""
import sys

READ_ESCAPES = set('\\"nrte;')


def check(data):
    errors = []
    bad = sorted({b for b in data if not (b in (9, 10, 13) or 32 <= b <= 126)})
    if bad:
        errors.append('bytes outside 7-bit text: ' + ' '.join('0x%02X' % b for b in bad[:10]))
    if not data.endswith(b'\r\n'):
        errors.append('the file does not end with CR LF')
    for i, b in enumerate(data):
        if b == 10 and (i == 0 or data[i - 1] != 13):
            errors.append('a line feed without carriage return at byte %d' % i)
            break
        if b == 13 and (i + 1 >= len(data) or data[i + 1] != 10):
            errors.append('a carriage return without line feed at byte %d' % i)
            break
    lines = data.split(b'\r\n')
    if lines and lines[-1] == b'':
        lines = lines[:-1]
    if not lines or lines[-1] != b'(princ)':
        errors.append('the last line is not (princ)')
    text = data.decode('latin-1')
    depth = 0
    in_str = False
    line = 1
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if c == '\n':
            line += 1
        if in_str:
            if c == '\\':
                if i + 1 >= n:
                    errors.append('line %d: a backslash ends the file' % line)
                    break
                e = text[i + 1]
                if e in '01234567':
                    if not all(ch in '01234567' for ch in text[i + 1:i + 4]) or len(text[i + 1:i + 4]) < 3:
                        errors.append('line %d: a short octal escape' % line)
                    i += 4
                    continue
                if e not in READ_ESCAPES and not (e.isalnum() or e in '+-_. /:,()[]{}*#%&!?=<>@$^~`|\''):
                    errors.append('line %d: an escape the CAD does not read: \\%s' % (line, e))
                i += 2
                continue
            if c == '"':
                in_str = False
        else:
            if c == '"':
                in_str = True
            elif c == ';':
                while i < n and text[i] != '\n':
                    i += 1
                continue
            elif c == '(':
                depth += 1
            elif c == ')':
                depth -= 1
                if depth < 0:
                    errors.append('line %d: a closing parenthesis without its opening one' % line)
                    depth = 0
        i += 1
    if in_str:
        errors.append('a string is not closed')
    if depth != 0:
        errors.append('%d parenthes%s not closed' % (depth, 'is' if depth == 1 else 'es'))
    return errors


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    status = 0
    for path in argv[1:]:
        try:
            with open(path, 'rb') as f:
                data = f.read()
        except OSError as e:
            print('%s: %s' % (path, e), file=sys.stderr)
            status = 1
            continue
        for err in check(data):
            print('%s: %s' % (path, err))
            status = 1
    return status


if __name__ == '__main__':
    sys.exit(main(sys.argv))
