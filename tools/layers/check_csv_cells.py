#!/usr/bin/env python3
"""Checks that a work row's CSV cells are parsed and written only in the layers that own them.

A row of a work is read as one typed record (Record(row), SetRecordRecorded);
reading a part of it from the CSV text of its cell stays inside the work-file
layer (cadastre/workfiles/) and the model (cadastre/model/). Anywhere else a
call `LoadFromCsvString(...)` whose first argument reads a cell (`Cell(`,
`Cells(` or a work file's `GetCell(`), or names a variable of the same
function that holds a cell's text (given it by a cell or by another such
variable, before the call), or a parameter of the function (or of a lambda
given a name in it) that some call hands a cell's text or such a variable at
its position (a call of the same file or of any file of the tree, found by
the function's name; followed through further calls), is a fault, unless the file stands in the
allow-list with at least as many of them.

A cell's text handed to a parser of those layers other than the row's record
and its readers (a function whose parameter reaches a parse there, such as a
names-from-holders or a migration routine) is a parse too, counted where the
cell is handed over.

Writes: a call of the row store's cell setters (SetCell, SetCellRecorded),
or of a function or named lambda that hands its text on to one, given a
part's SaveToCsvString(...) or a variable of the same function that holds
one, is a fault outside those layers (a changed part goes back through the
row's record: TWorkRowStore::SetPartRecorded, SetPart), unless the file
stands in the writes' allow-list (--allow-writes, the same form). The rows
of benchmarks and fuzz drivers are fixtures and their writes are not
counted.

The allow-list (--allow) has one "count path" line per file still to move
(# starts a comment); it only shrinks: a file with fewer calls than its count
fails too, so that the count is lowered when a call is moved. Tests (files
under a tests/ folder) are left out.

Exit code 0 when the sources keep to the rule, 1 when they do not, 2 on a
usage error.
"""
import argparse
import os
import re
import sys

ALLOWED_FOLDERS = ("cadastre/workfiles/", "cadastre/model/")
# Folders whose rows are fixtures made as the stored text (their writes are
# not counted; their parses are).
FIXTURE_FOLDERS = ("bench/", "fuzz/")
# The row's record and the readers it reads a row's cell texts with: a cell
# handed to them is read the record's way.
RECORD_READERS = ("cadastre/workfiles/WorkRecord.cpp", "cadastre/workfiles/WorkCellText.cpp")
SKIPPED_DIRS = {".git", "build", "tests"}
CALL = re.compile(r"\bLoadFromCsvString\s*\(")
CELL = re.compile(r"\b(?:Get)?Cells?(?:SC)?\s*\(")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
STRING = re.compile(r'"(?:[^"\\\n]|\\.)*"')
IDENT = re.compile(r"[A-Za-z_]\w*")
# The variable a statement gives a value to: "x = ...", "x += ...", or a
# declaration "QString x(...)" / "auto x{...}".
ASSIGN = re.compile(r"([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)?\+?=(?!=)")
MEMBER_OF = re.compile(r"\b([A-Za-z_]\w*)\s*(?:\.|->)\s*$")
DECLARE = re.compile(r"\b(?:QString|QStringView|auto)\s*&{0,2}\s*([A-Za-z_]\w*)\s*[({]")
# What stands before a block that holds no statements of its own.
NOT_CODE = re.compile(r"(?:\b(?:namespace(?:\s+[\w:]+)?|class\s+[^;{}()]*|struct\s+[^;{}()]*|union\s+[^;{}()]*|"
                      r"enum\s+[^;{}()]*|extern\s*\"C\"[^;{}]*)|=)\s*$")
KEYWORDS = {"return", "if", "else", "for", "while", "switch", "case", "const", "auto", "QString", "bool", "int",
            "new", "delete", "this", "true", "false", "nullptr", "static", "continue", "break"}


def functions(text):
    """The bodies of the functions (the outermost blocks that are not a
    namespace, a class or an initializer) as (start, end) offsets."""
    out = []
    stack = []  # for each open block: whether it holds no code of its own
    start = None
    for i, ch in enumerate(text):
        if ch == "{":
            if start is None:
                before = text[max(0, i - 300):i]
                before = before[max(before.rfind(";"), before.rfind("}"), before.rfind("{")) + 1:]
                if NOT_CODE.search(before):
                    stack.append(True)
                    continue
                start = len(stack)
                out.append([i, len(text)])
            stack.append(False)
        elif ch == "}" and stack:
            stack.pop()
            if start is not None and len(stack) == start:
                out[-1][1] = i
                start = None
    return [tuple(x) for x in out]


def first_argument(text, pos):
    """The first argument of the call whose '(' ends just before pos."""
    depth = 0
    for i in range(pos, len(text)):
        ch = text[i]
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            if depth == 0:
                return text[pos:i]
            depth -= 1
        elif ch == "," and depth == 0:
            return text[pos:i]
        elif ch == ";" and depth == 0:
            break
    return text[pos:]


def statements(body, base):
    """The statements of a body as (start offset, text), split at ';', '{' and '}'."""
    start = 0
    for m in re.finditer(r"[;{}]", body):
        yield base + start, body[start:m.start()]
        start = m.end()
    yield base + start, body[start:]


def assignments(body, base, source=None):
    """The statements of a body that give a variable a value, in order: the
    offset, the variable, whether the value reads a cell (or, with source,
    holds what that pattern finds), the names in it."""
    source = source or CELL
    out = []
    for at, st in statements(body, base):
        for m in list(ASSIGN.finditer(st)) + list(DECLARE.finditer(st)):
            name = m.group(1)
            if name in KEYWORDS:
                continue
            rhs = st[m.end():]
            if not rhs.strip():
                continue
            out.append((at, name, bool(source.search(rhs)), set(IDENT.findall(rhs))))
            # "plan.Regs = ...": with a source other than a cell, the object
            # holds what its member was given (a struct handed back whole).
            if source is not CELL:
                base = MEMBER_OF.search(st[:m.start()])
                if base and base.group(1) not in KEYWORDS:
                    out.append((at, base.group(1), bool(source.search(rhs)), set(IDENT.findall(rhs))))
    return out


def cell_texts(body, base, seeds=(), assigns=None):
    """The variables of a function that hold a cell's text, each with the
    offset from which it does: given a cell (Cell(, Cells(, GetCell() or the
    value of another such variable; seeds (parameters some call hands a
    cell's text) hold it from the start. assigns: the body's assignments,
    when already found."""
    held = {name: base for name in seeds}
    if assigns is None:
        assigns = assignments(body, base)
    changed = True
    while changed:
        changed = False
        for at, name, cell, names in assigns:
            if cell or any(n in held and held[n] <= at and n != name for n in names):
                if name not in held or held[name] > at:
                    held[name] = at
                    changed = True
    return held


def leading(arg):
    """The name an argument or a value starts with ("text" of
    "text.trimmed()"); None when it starts otherwise (a call, a literal)."""
    m = re.match(r"\s*(?:std::move\s*\(\s*)?([A-Za-z_]\w*)\s*(?:$|\.|->|\[|\))", arg)
    return m.group(1) if m and m.group(1) not in KEYWORDS else None


def texts_of(body, base, param):
    """The variables of a function that hold the text of its parameter
    param, with the offset from which they do: the parameter, and a variable
    given a value that starts with one of them."""
    held = {param: base}
    changed = True
    while changed:
        changed = False
        for at, st in statements(body, base):
            for m in list(ASSIGN.finditer(st)) + list(DECLARE.finditer(st)):
                name = m.group(1)
                if name in KEYWORDS or name in held:
                    continue
                src = leading(st[m.end():])
                if src in held and held[src] <= at:
                    held[name] = at
                    changed = True
    return held


def clean(text):
    return STRING.sub('""', COMMENT.sub("", text))


def balanced(text, pos):
    """The offset just past the bracket that closes the one at pos."""
    depth = 0
    for i in range(pos, len(text)):
        if text[i] in "([{":
            depth += 1
        elif text[i] in ")]}":
            depth -= 1
            if depth == 0:
                return i + 1
    return len(text)


def split_args(text):
    """The arguments of a list (the text between its brackets) split at the
    commas outside any bracket."""
    out, depth, start = [], 0, 0
    for i, ch in enumerate(text):
        if ch in "([{<":
            depth += 1
        elif ch in ")]}>":
            depth = max(0, depth - 1)
        elif ch == "," and depth == 0:
            out.append(text[start:i])
            start = i + 1
    if text[start:].strip():
        out.append(text[start:])
    return out


def param_names(params):
    """The names of a parameter list's parameters by position (None for one
    without a name)."""
    names = []
    for p in split_args(params):
        p = p.split("=", 1)[0]
        ids = [x for x in IDENT.findall(p) if x not in ("const", "volatile")]
        names.append(ids[-1] if len(ids) >= 2 else None)
    return names


def signature(text, brace):
    """The name and the parameters of the function whose body opens at brace:
    the first "name(" of the text that stands before it since the end of the
    last statement or block (None when there is none)."""
    depth = 0
    i = brace - 1
    while i >= 0:
        ch = text[i]
        if ch in ")]":
            depth += 1
        elif ch in "([":
            depth -= 1
        elif depth == 0 and ch in ";{}":
            break
        elif ch in "{}":
            depth += 1 if ch == "}" else -1
        i -= 1
    head = text[i + 1:brace]
    m = re.search(r"([A-Za-z_]\w*)\s*\(", head)
    while m and m.group(1) in KEYWORDS | {"decltype", "alignas", "__attribute__"}:
        m = re.compile(r"([A-Za-z_]\w*)\s*\(").search(head, balanced(head, m.end() - 1))
    if not m:
        return None
    open_at = m.end() - 1
    return m.group(1), param_names(head[open_at + 1:balanced(head, open_at) - 1])


NAMED_CALL = re.compile(r"\b([A-Za-z_]\w*)\s*\(")
# What a part's CSV writer makes, the row store's cell setters (the position
# of the text) and a pattern that finds nothing.
SAVE = re.compile(r"\bSaveToCsvString\s*\(")
SETTERS = {"SetCell": (2,), "SetCellRecorded": (2,)}
NOTHING = re.compile(r"(?!)")
LAMBDA = re.compile(r"\b([A-Za-z_]\w*)\s*=\s*\[[^\]]*\]\s*\(")


def units(text):
    """The functions of a cleaned text and the lambdas given a name inside
    them, each as a dict: name, parameter names, body (start, end) and, for
    a lambda, the index of its function."""
    out = []
    for a, b in functions(text):
        sig = signature(text, a)
        name, params = sig if sig else (None, [])
        fi = len(out)
        out.append({"name": name, "params": params, "body": (a, b), "in": None})
        for m in LAMBDA.finditer(text, a, b):
            close = balanced(text, m.end() - 1)
            brace = text.find("{", close, b)
            if brace < 0 or re.search(r"[;}]", text[close:brace]):
                continue
            out.append({"name": m.group(1), "params": param_names(text[m.end():close - 1]),
                        "body": (brace, balanced(text, brace) - 1), "in": fi})
    return out


def innermost(units_, pos):
    """The unit whose body holds pos: the lambda when one does."""
    best = None
    for u in units_:
        a, b = u["body"]
        if a <= pos < b and (best is None or a >= best["body"][0]):
            best = u
    return best


def holds_cell(arg, held, at):
    return bool(CELL.search(arg)) or any(held.get(name, at + 1) <= at for name in IDENT.findall(arg))


class Tree:
    """The sources of a tree read once: for each file its cleaned text and
    units, and the parameters that some call hands a cell's text, found by
    the callee's name (a function anywhere in the tree, a lambda inside its
    own function)."""

    def __init__(self, texts):
        self.files = {}
        for path, text in texts.items():
            t = clean(text)
            self.files[path] = (t, units(t))
        for path, (text, us) in self.files.items():
            for ui, u in enumerate(us):
                u["idx"] = ui
                a, b = u["body"]
                u["calls"] = [(m.start(), m.group(1), m.end()) for m in NAMED_CALL.finditer(text, a, b)]
        self.tainted = self._taint()
        self.layer_parsers = self._layer_parsers()
        self.sinks = self._sinks()
        self.save = self._save_pattern()
        self.sink_types = self._sink_types()

    def _key(self, path, u):
        return (path, id(u)) if u["in"] is not None else u["name"]

    def _assigns(self, text, u):
        if "assigns" not in u:
            a, b = u["body"]
            u["assigns"] = assignments(text[a:b], a)
        return u["assigns"]

    def _held(self, path, text, us, u, tainted):
        """A unit's variables that hold a cell's text (for a lambda, its own
        and its function's); kept while its tainted parameters stay the same."""
        a, b = u["body"]
        seeds = tuple(n for i, n in enumerate(u["params"]) if n and i in tainted.get(self._key(path, u), ()))
        outer = self._held(path, text, us, us[u["in"]], tainted) if u["in"] is not None else None
        memo = (seeds, id(outer) if outer is not None else None)
        if u.get("held_key") == memo and (outer is None or u.get("held_outer") is outer):
            return u["held"]
        held = cell_texts(text[a:b], a, seeds, self._assigns(text, u))
        if outer is not None:
            for n, at in outer.items():
                held.setdefault(n, at)
        u["held_key"], u["held_outer"], u["held"] = memo, outer, held
        return held

    def _units(self):
        for path, (text, us) in self.files.items():
            for u in us:
                if u["name"]:
                    yield path, text, us, u

    def _flows(self):
        """The parameters whose text may reach a parse, by unit: used as a
        parse's first argument, directly or through the unit's variables, or
        handed to a call at a position that does so (a function's parameters
        reach the parses of its lambdas too)."""
        flows = {}
        derived = {}

        def derive(text, u):
            if id(u) not in derived:
                a, b = u["body"]
                derived[id(u)] = [(i, cell_texts(text[a:b], a, [n], self._assigns(text, u)))
                                  for i, n in enumerate(u["params"]) if n]
            return derived[id(u)]

        parses = {}
        for path, text, us, u in self._units():
            a, b = u["body"]
            parses[id(u)] = [first_argument(text, m.end()) for m in CALL.finditer(text, a, b)]
        changed = True
        while changed:
            changed = False
            for path, text, us, u in self._units():
                if not any(u["params"]):
                    continue
                key = self._key(path, u)
                a, b = u["body"]
                reaching = list(parses[id(u)])
                own = {v["name"]: v for v in us if v["in"] is not None and v["in"] == u["idx"]} \
                    if u["in"] is None else {}
                for _, name, end in u["calls"]:
                    k = self._key(path, own[name]) if name in own else name
                    if k not in flows:
                        continue
                    close = balanced(text, end - 1)
                    args = split_args(text[end:close - 1])
                    reaching.extend(args[i] for i in flows[k] if i < len(args))
                if not reaching:
                    continue
                for i, held in derive(text, u):
                    if i in flows.get(key, ()):
                        continue
                    if any(held.get(n, b) <= b for arg in reaching for n in IDENT.findall(arg)):
                        flows.setdefault(key, set()).add(i)
                        changed = True
        return flows

    def _taint(self):
        flows = self._flows_cache = self._flows()
        names = {k for k in flows if isinstance(k, str)}
        tainted = {}
        changed = True
        while changed:
            changed = False
            for path, (text, us) in self.files.items():
                for ui, u in enumerate(us):
                    if u["in"] is not None:
                        continue
                    own = {v["name"]: v for v in us if v["in"] == ui and self._key(path, v) in flows}
                    a, b = u["body"]
                    helds = {}
                    for start, name, end in u["calls"]:
                        if name not in names and name not in own:
                            continue
                        inner = innermost(us, start)
                        if name in own and own[name] is inner:
                            continue
                        key = self._key(path, own[name]) if name in own else name
                        if key not in flows:
                            continue
                        if id(inner) not in helds:
                            helds[id(inner)] = self._held(path, text, us, inner, tainted)
                        held = helds[id(inner)]
                        close = balanced(text, end - 1)
                        args = split_args(text[end:close - 1])
                        for i in flows[key]:
                            if i < len(args) and i not in tainted.get(key, ()) and holds_cell(args[i], held, start):
                                tainted.setdefault(key, set()).add(i)
                                changed = True
                                helds.clear()
        return tainted

    def _layer_parsers(self):
        """The functions of the work-file and model layers that parse a text
        handed to them (a parameter that goes, as it is or through the
        function's variables and calls, into a parse's text): by name, the
        positions of those parameters."""
        # A name that functions of three or more folders outside the layers
        # have too ("Add", "Insert", "Read") is no one parser: a call of it
        # is not followed (an overload of a list's Add that reads a text would
        # make every Add of the tree one).
        folders_of = {}
        for path, (text, us) in self.files.items():
            if path.startswith(ALLOWED_FOLDERS):
                continue
            for u in us:
                if u["in"] is None:
                    folders_of.setdefault(u["name"], set()).add("/".join(path.split("/")[:2]))
        generic = {name for name, where in folders_of.items() if len(where) >= 3}
        flows = self._derive({"LoadFromCsvString": {0}}, ALLOWED_FOLDERS, generic)
        out = {}
        for path, (text, us) in self.files.items():
            if not path.startswith(ALLOWED_FOLDERS) or path in RECORD_READERS:
                continue
            for u in us:
                if u["in"] is None and u["name"] in flows and u["name"] != "LoadFromCsvString":
                    out.setdefault(u["name"], set()).update(flows[u["name"]])
        # The record's own readers are the road, not a way around it.
        for path in RECORD_READERS:
            for u in self.files.get(path, ("", []))[1]:
                out.pop(u["name"], None)
        return out

    def _sinks(self):
        """The functions that write a text into a row's cell, by name, with
        the positions of the text: the row store's own setters, and every
        function (or lambda given a name) that hands a parameter on to one."""
        return self._derive(SETTERS)

    def _derive(self, base, folders=None, exclude=frozenset()):
        """base (names, with the positions of the text they take) and every
        function or named lambda (of folders, when given) that hands a
        parameter of its own on to one of them at such a position: the
        parameter itself, a text made from it ("text.trimmed()"), or a
        variable given one of those."""
        sinks = {name: set(pos) for name, pos in base.items()}
        derived = {}
        # A name that several files define is no one function: it is left out.
        files_of = {}
        for path, text, us, u in self._units():
            files_of.setdefault(u["name"], set()).add(path)
        changed = True
        while changed:
            changed = False
            for path, text, us, u in self._units():
                if not any(u["params"]) or (folders and not path.startswith(folders)):
                    continue
                if u["name"] in base or u["name"] in exclude:
                    continue
                # A name that several files define is known by its file.
                key = u["name"] if folders or len(files_of[u["name"]]) == 1 else (path, u["name"])
                a, b = u["body"]
                if id(u) not in derived:
                    derived[id(u)] = [(i, texts_of(text[a:b], a, n)) for i, n in enumerate(u["params"]) if n]
                for start, name, end in u["calls"]:
                    callee = name if name in sinks else (path, name)
                    if callee not in sinks or name == u["name"]:
                        continue
                    args = split_args(text[end:balanced(text, end - 1) - 1])
                    for i, held in derived[id(u)]:
                        if i in sinks.get(key, ()):
                            continue
                        if any(k < len(args) and held.get(leading(args[k]), b) <= start for k in sinks[callee]):
                            sinks.setdefault(key, set()).add(i)
                            changed = True
        return sinks

    def _save_pattern(self):
        """What makes a part's CSV text: its writer SaveToCsvString(...), and
        a call of a function (named by one file only, outside the row's
        record) that returns such a text, directly, through a variable (or a
        member of one) or from another such function."""
        files_of = {}
        for path, text, us, u in self._units():
            if u["in"] is None:
                files_of.setdefault(u["name"], set()).add(path)
        savers = set()
        pattern = SAVE
        changed = True
        while changed:
            changed = False
            for path, text, us, u in self._units():
                name = u["name"]
                if u["in"] is not None or name in savers or len(files_of.get(name, ())) != 1:
                    continue
                if path in RECORD_READERS:
                    continue
                a, b = u["body"]
                held = cell_texts(text[a:b], a, (), assignments(text[a:b], a, pattern))
                for at, st in statements(text[a:b], a):
                    m = re.match(r"\s*return\b", st)
                    if not m:
                        continue
                    value = st[m.end():]
                    if pattern.search(value) or any(held.get(x, at + 1) <= at for x in IDENT.findall(value)):
                        savers.add(name)
                        changed = True
                        break
            if changed:
                names = "|".join(sorted(re.escape(n) for n in savers))
                pattern = re.compile(r"\b(?:SaveToCsvString|" + names + r")\s*\(")
        return pattern

    def _sink_types(self):
        """The types of the setters given a name as lambdas ("const TCellSet
        set = [&](...) {...}" handing its text to a setter), with the
        positions of their text: a parameter of such a type, called, writes
        into a cell too."""
        out = {}
        decl = re.compile(r"\b([A-Z]\w*)\s+([A-Za-z_]\w*)\s*=\s*\[")
        for path, (text, us) in self.files.items():
            for m in decl.finditer(text):
                key = (path, m.group(2)) if (path, m.group(2)) in self.sinks else m.group(2)
                if key in self.sinks and m.group(1) not in KEYWORDS:
                    out.setdefault(m.group(1), set()).update(self.sinks[key])
        return out

    def _typed_sinks(self, text):
        """The names of a text's parameters whose type is a setter's
        (_sink_types), with the positions of their text."""
        out = {}
        for t, pos in self.sink_types.items():
            for m in re.finditer(r"\b" + re.escape(t) + r"\s*&{0,2}\s*([A-Za-z_]\w*)\s*[,)]", text):
                out.setdefault(m.group(1), set()).update(pos)
        return out

    def _saved(self, path, text, us, u):
        """The variables of a unit (for a lambda, its own and its function's)
        that hold a text a part's CSV writer made."""
        if "saved" not in u:
            a, b = u["body"]
            held = cell_texts(text[a:b], a, (), assignments(text[a:b], a, self.save))
            if u["in"] is not None:
                for n, at in self._saved(path, text, us, us[u["in"]]).items():
                    held.setdefault(n, at)
            u["saved"] = held
        return u["saved"]

    def count_writes(self, path):
        """The calls of a file that write a part's CSV text into a row's cell:
        a setter (or a function that hands its text on to one) given a
        SaveToCsvString(...) or a variable of the same function that holds
        one."""
        text, us = self.files[path]
        own = {u["name"] for u in us}
        typed = self._typed_sinks(text)
        n = 0
        for m in NAMED_CALL.finditer(text):
            name = m.group(1)
            if name in own and (path, name) in self.sinks:
                name = (path, name)
            if name in self.sinks:
                positions = self.sinks[name]
            elif name in typed:
                positions = typed[name]
            else:
                continue
            u = innermost(us, m.start())
            if u is None or m.start() < u["body"][0]:
                continue
            args = split_args(text[m.end():balanced(text, m.end() - 1) - 1])
            saved = self._saved(path, text, us, u)
            if any(k < len(args) and (self.save.search(args[k]) or
                                      any(saved.get(x, m.start() + 1) <= m.start() for x in IDENT.findall(args[k])))
                   for k in positions):
                n += 1
        return n

    def count_calls(self, path):
        """The calls of a file that parse a cell's text: given the cell
        itself, a variable of the same function that holds it, or a parameter
        that some call hands it."""
        text, us = self.files[path]
        helds = {}
        n = 0
        for m in CALL.finditer(text):
            arg = first_argument(text, m.end())
            if CELL.search(arg):
                n += 1
                continue
            u = innermost(us, m.start())
            if u is None:
                continue
            if id(u) not in helds:
                helds[id(u)] = self._held(path, text, us, u, self.tainted)
            if holds_cell(arg, helds[id(u)], m.start()):
                n += 1
        # A cell's text handed to a parser of the work-file or model layers.
        own = {u["name"] for u in us}
        for m in NAMED_CALL.finditer(text):
            name = m.group(1)
            if name not in self.layer_parsers or name in own:
                continue
            u = innermost(us, m.start())
            if u is None:
                continue
            if id(u) not in helds:
                helds[id(u)] = self._held(path, text, us, u, self.tainted)
            args = split_args(text[m.end():balanced(text, m.end() - 1) - 1])
            if any(i < len(args) and holds_cell(args[i], helds[id(u)], m.start()) for i in self.layer_parsers[name]):
                n += 1
        return n


def count_calls(text):
    """The calls of one text that parse a cell's text (the callers searched
    in that text alone)."""
    return Tree({"": text}).count_calls("")


def scan(root):
    texts = {}
    for d, dirs, files in os.walk(root):
        dirs[:] = sorted(x for x in dirs if x not in SKIPPED_DIRS and not x.startswith("build"))
        for f in sorted(files):
            if not f.endswith((".cpp", ".h")):
                continue
            path = os.path.relpath(os.path.join(d, f), root).replace(os.sep, "/")
            with open(os.path.join(d, f), encoding="utf-8", errors="replace") as fh:
                texts[path] = fh.read()
    tree = Tree(texts)
    found, writes = {}, {}
    for path in sorted(texts):
        if path.startswith(ALLOWED_FOLDERS):
            continue
        n = tree.count_calls(path)
        if n:
            found[path] = n
        n = 0 if path.startswith(FIXTURE_FOLDERS) else tree.count_writes(path)
        if n:
            writes[path] = n
    return found, writes


def read_allow(path):
    allow = {}
    with open(path, encoding="utf-8") as fh:
        for no, line in enumerate(fh, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split(None, 1)
            if len(parts) != 2 or not parts[0].isdigit():
                raise ValueError(f"{path}:{no}: not a \"count path\" line")
            allow[parts[1].strip()] = int(parts[0])
    return allow


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--sources", required=True)
    ap.add_argument("--allow", required=True)
    ap.add_argument("--allow-writes", help="the allow-list of the writes (none allowed without it)")
    a = ap.parse_args(argv)
    try:
        allow = read_allow(a.allow)
        allow_writes = read_allow(a.allow_writes) if a.allow_writes else {}
    except (OSError, ValueError) as e:
        print(e, file=sys.stderr)
        return 2
    found, writes = scan(a.sources)
    faults = []
    for path, n in sorted(writes.items()):
        if path not in allow_writes:
            faults.append(f"{path}: {n} part text(s) written into a cell as CSV outside the work-file and model "
                          f"layers (write the part through the row's record: SetPartRecorded, SetPart)")
        elif n > allow_writes[path]:
            faults.append(f"{path}: {n} part text(s) written into a cell as CSV, {allow_writes[path]} allowed")
    for path, n in sorted(allow_writes.items()):
        if writes.get(path, 0) < n:
            faults.append(f"{path}: {writes.get(path, 0)} part text(s) written into a cell as CSV, "
                          f"the allow-list says {n}: lower it")
    for path, n in sorted(found.items()):
        if path not in allow:
            faults.append(f"{path}: {n} cell text(s) parsed as CSV outside the work-file and model layers "
                          f"(read the row's record instead)")
        elif n > allow[path]:
            faults.append(f"{path}: {n} cell text(s) parsed as CSV, {allow[path]} allowed")
    for path, n in sorted(allow.items()):
        have = found.get(path, 0)
        if have < n:
            faults.append(f"{path}: {have} cell text(s) parsed as CSV, the allow-list says {n}: lower it")
    for f in faults:
        print(f, file=sys.stderr)
    total = sum(found.values())
    print(f"{total} call(s) left in {len(found)} file(s) outside the work-file and model layers; "
          f"{sum(writes.values())} write(s) left in {len(writes)} file(s); {len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
