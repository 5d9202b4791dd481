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

Definitions (in a whole script, one that carries the prologue's ErrHanX): a
routine of the scripts' LISP library (cadlink/lisp) that a top-level form
calls, directly or through a routine defined earlier, must be defined by a
line before it. Single statements checked alone are not whole scripts.
"""
import os
import re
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


LIB_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'cadlink', 'lisp')


def library_names():
    names = set()
    for fn in sorted(os.listdir(LIB_DIR)):
        if fn.endswith('.lsp'):
            with open(os.path.join(LIB_DIR, fn), encoding='utf-8') as f:
                names.update(m.upper() for m in re.findall(r'^\(defun\s+([^\s()]+)', f.read(), re.M))
    return names


def lsp_tokens(text):
    """(kind, value, line) of the code: '(' ')' and symbols; strings and comments skipped."""
    i, n, line = 0, len(text), 1
    while i < n:
        c = text[i]
        if c == '\n':
            line += 1
            i += 1
        elif c == '"':
            i += 1
            while i < n and text[i] != '"':
                if text[i] == '\\':
                    i += 1
                elif text[i] == '\n':
                    line += 1
                i += 1
            i += 1
        elif c == ';':
            while i < n and text[i] != '\n':
                i += 1
        elif c in '()':
            yield (c, c, line)
            i += 1
        elif c.isspace() or c == "'":
            i += 1
        else:
            j = i
            while j < n and not text[j].isspace() and text[j] not in '()";':
                j += 1
            yield ('sym', text[i:j].upper(), line)
            i = j


def check_definitions(data, names):
    """Library routines called before their definition (directly or through a defined one)."""
    errors = []
    defined = {}  # name -> library routines its body calls
    toks = list(lsp_tokens(data.decode('latin-1')))
    depth = 0
    fn = None  # (name, depth of its form, calls)
    prev = None
    for kind, val, line in toks:
        if kind == '(':
            depth += 1
        elif kind == ')':
            if fn and depth == fn[1]:
                defined[fn[0]] = fn[2]
                fn = None
            depth -= 1
        elif prev and prev[0] == '(' and val in names:
            if fn:
                fn[2].add(val)
            else:
                seen, todo = set(), [val]
                while todo:
                    x = todo.pop()
                    if x in seen:
                        continue
                    seen.add(x)
                    if x not in defined:
                        errors.append('line %d: %s is called before its definition' % (line, x))
                        break
                    todo.extend(defined[x])
        elif prev and prev[0] == 'sym' and prev[1] == 'DEFUN' and fn is None:
            fn = (val, depth, set())
        prev = (kind, val)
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
        errs = check(data)
        if b'(defun ErrHanX' in data:
            errs += check_definitions(data, library_names())
        for err in errs:
            print('%s: %s' % (path, err))
            status = 1
    return status


if __name__ == '__main__':
    sys.exit(main(sys.argv))
