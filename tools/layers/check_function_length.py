#!/usr/bin/env python3
"""Checks that no function of the product is longer than --limit lines (150).

A function is counted from the first line of its head (the return type, the
name, the parameters and a constructor's initializer list) to the line of its
closing brace, lambdas and local classes inside it included; a function
written inside a class counts as well. The product is every .cpp and .h of
the tree outside tests/ folders and outside the folders that ship nothing
(bench/, fuzz/, testsupport/, tools/).

Data tables and readers may be longer: the allow-list (--allow) has one
"path name" line for each (# starts a comment, and each line says why the
function stands). A listed function that is no longer over the limit, or no
longer there, fails too, so that the line goes with it.

Exit code 0 when the sources keep to the rule, 1 when they do not, 2 on a
usage error.
"""
import argparse
import os
import re
import sys

SKIPPED_DIRS = {".git", "tests", "bench", "fuzz", "testsupport", "tools"}
SOURCE_EXT = (".cpp", ".h", ".hpp", ".cc")
# A comment, a character literal or a string literal (a raw string included).
LITERAL = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\((?:.|\n)*?\)\1"|"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'',
                     re.S)
# What stands before a block that holds no statements of its own: a
# namespace, a class, an enumeration, an initializer.
NOT_CODE = re.compile(r"(?:\b(?:namespace(?:\s+[\w:]+)?|class\s+[^;{}()]*|struct\s+[^;{}()]*|union\s+[^;{}()]*|"
                      r"enum\s+[^;{}()]*|extern\s*\"C\"[^;{}]*)|=|\[\]|,|\(|return)\s*$")
NAME = re.compile(r"((?:[A-Za-z_~]\w*\s*::\s*)*~?[A-Za-z_]\w*|operator\s*[^\s(]+)\s*\($")
KEYWORDS = {"if", "for", "while", "switch", "catch", "decltype", "noexcept", "requires", "alignas",
            "alignof", "sizeof", "static_assert", "Q_PROPERTY", "Q_OBJECT"}
# An access label of a class before a member's head.
ACCESS = re.compile(r"(?:\s*\b(?:public|protected|private|signals|Q_SIGNALS)\b\s*(?:\b(?:slots|Q_SLOTS)\b\s*)?:(?!:))+")
PREPROCESSOR = re.compile(r"^[ \t]*#[^\n]*(?:\\\n[^\n]*)*", re.M)


def blank(text):
    """The text with comments, literals and preprocessor lines made blank,
    its line breaks kept."""
    def keep_lines(m):
        return re.sub(r"[^\n]", " ", m.group(0))
    text = LITERAL.sub(keep_lines, text)
    return PREPROCESSOR.sub(keep_lines, text)


def matching_open(text, close):
    """The '{' that the '}' at `close` closes (-1 if none)."""
    depth = 0
    for i in range(close, -1, -1):
        if text[i] == "}":
            depth += 1
        elif text[i] == "{":
            depth -= 1
            if depth == 0:
                return i
    return -1


def head_start(text, brace):
    """Where the head of the block opened at `brace` begins: after the last
    ';', '{' or '}' before it, skipping the braces of a constructor's
    initializer list (a '}' followed by ',' or by the body)."""
    i = brace - 1
    depth = 0
    while i >= 0:
        ch = text[i]
        if ch in ")]":
            depth += 1
        elif ch in "([":
            depth -= 1
        elif depth == 0 and ch in ";{}":
            if ch == "}" and (text[i + 1:brace].strip() == "" or text[i + 1:brace].lstrip().startswith(",")):
                # a member initialized with braces: "a{1}, b{2} {" or ": a{1} {"
                j = matching_open(text, i)
                k = j - 1
                while k >= 0 and text[k] in " \t\n":
                    k -= 1
                m = k
                while m >= 0 and (text[m].isalnum() or text[m] in "_:<>"):
                    m -= 1
                n = m
                while n >= 0 and text[n] in " \t\n":
                    n -= 1
                if j > 0 and m < k and n >= 0 and text[n] in ",:" and text[n - 1:n + 1] != "::":
                    i = j - 1
                    continue
            break
        i -= 1
    return i + 1


def function_name(head):
    """The name of the function whose head is `head` ("" if none is seen):
    the name before the first parenthesis of the head that follows one (a
    constructor's initializer list comes after it)."""
    depth = 0
    for i, ch in enumerate(head):
        if ch in "<([":
            if ch == "(" and depth == 0:
                m = NAME.search(head[:i + 1])
                if m and m.group(1) not in KEYWORDS:
                    return re.sub(r"\s+", "", m.group(1))
            if ch != "<" or re.search(r"\w\s*<$", head[:i + 1]):
                depth += 1
        elif ch in ">)]" and depth > 0:
            if ch != ">" or not head[i - 1:i + 1] == "->":
                depth -= 1
    return ""


def functions(text):
    """The functions of a blanked text as (name, first line, last line)."""
    out = []
    stack = []  # for each open block: whether it holds no code of its own
    start = None
    for i, ch in enumerate(text):
        if ch == "{":
            if start is None:
                h = head_start(text, i)
                label = ACCESS.match(text, h)
                if label:
                    h = label.end()
                head = text[h:i]
                if NOT_CODE.search(head) or "(" not in head:
                    stack.append(True)
                    continue
                start = len(stack)
                out.append([function_name(head.strip()), text.count("\n", 0, h + len(head) - len(head.lstrip())), i])
            stack.append(False)
        elif ch == "}" and stack:
            stack.pop()
            if start is not None and len(stack) == start:
                out[-1][2] = text.count("\n", 0, i)
                start = None
    return [(name, first + 1, last + 1) for name, first, last in out if isinstance(last, int) and last >= first]


def sources(root):
    for top, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS and not d.startswith("build")
                         and not d.startswith("."))
        for f in sorted(files):
            if f.endswith(SOURCE_EXT):
                yield os.path.join(top, f)


def read_allow(path):
    allowed = {}
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split()
            if len(parts) != 2:
                raise ValueError(f"{path}:{n}: expected \"path name\", got {line!r}")
            allowed[(parts[0], parts[1])] = n
    return allowed


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--sources", required=True)
    ap.add_argument("--allow", required=True)
    ap.add_argument("--limit", type=int, default=150)
    args = ap.parse_args()
    try:
        allowed = read_allow(args.allow)
    except (OSError, ValueError) as e:
        print(e, file=sys.stderr)
        return 2
    long_ones = {}
    for path in sources(args.sources):
        rel = os.path.relpath(path, args.sources).replace(os.sep, "/")
        with open(path, encoding="utf-8", errors="replace") as f:
            text = blank(f.read())
        for name, first, last in functions(text):
            lines = last - first + 1
            if lines > args.limit:
                long_ones.setdefault((rel, name or f"<line {first}>"), (first, lines))
    bad = 0
    for (rel, name), (first, lines) in sorted(long_ones.items()):
        if (rel, name) not in allowed:
            print(f"{rel}:{first}: {name} is {lines} lines long (at most {args.limit})")
            bad += 1
    for (rel, name) in sorted(allowed):
        if (rel, name) not in long_ones:
            print(f"{args.allow}:{allowed[(rel, name)]}: {rel} {name} is no longer over {args.limit} lines: "
                  "take its line out")
            bad += 1
    print(f"{len(long_ones)} function(s) over {args.limit} lines, {len(allowed)} allowed")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
