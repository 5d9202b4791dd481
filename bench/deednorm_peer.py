#!/usr/bin/env python3
"""The deed normalisers as a plain script, for bench_deednorm.

usage: deednorm_peer.py DEEDS_FILE UNIT_NAME

The built-in tables are read from the sources (cadastre/model/data's
deednrfilters.tsv and deedautfilters.tsv, cadastre/vocab/data's
deedtypes.tsv) as their generators read them. DEEDS_FILE has one deed a line: number, authority and
incoming type, tab-separated, UTF-8. For each deed the authority is
normalised for the unit UNIT_NAME, then the number and type for that
authority, each pair of normalisers keeping its memory of what it answered.
Prints the best of three runs' seconds (the tables built and every deed
normalised), then one line per deed: "number|type|authority".
"""
import os
import sys
import time
import unicodedata

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.dont_write_bytecode = True  # nothing written into the sources
sys.path.insert(0, os.path.join(ROOT, "cadastre", "vocab"))
import make_vocab  # noqa: E402

DEED_NONE = -1  # 65535 as a signed 16-bit type

# ------------------------------------------------------------------ code pages
_CP1250_HIGH = []
for _b in range(0x80, 0x100):
    try:
        _CP1250_HIGH.append(ord(bytes([_b]).decode("cp1250")))
    except UnicodeDecodeError:
        _CP1250_HIGH.append(_b)  # undefined: the control character of the same code
_CP1250_BYTE = {u: 0x80 + i for i, u in enumerate(_CP1250_HIGH)}
_COMMA_BELOW = {0x0218: (0x015E, ord("S")), 0x0219: (0x015F, ord("s")),
                0x021A: (0x0162, ord("T")), 0x021B: (0x0163, ord("t"))}
_EXTRA_FOLDS = {0x0141: "L", 0x0142: "l", 0x0110: "D", 0x0111: "d", 0x00D8: "O", 0x00F8: "o", 0x0131: "i",
                0x0126: "H", 0x0127: "h", 0x0166: "T", 0x0167: "t", 0x0180: "b", 0x0197: "I", 0x0268: "i",
                0x01B5: "Z", 0x01B6: "z", 0x0187: "C", 0x0188: "c", 0x0191: "F", 0x0192: "f", 0x0193: "G",
                0x0260: "g", 0x0198: "K", 0x0199: "k", 0x01A4: "P", 0x01A5: "p", 0x01AC: "T", 0x01AD: "t",
                0x01B2: "V", 0x028B: "v", 0x0253: "b", 0x0257: "d", 0x0256: "d", 0x0181: "B", 0x018A: "D"}


def _units(text):
    """The UTF-16 code units of a text."""
    b = text.encode("utf-16-le", "surrogatepass")
    return [b[i] | (b[i + 1] << 8) for i in range(0, len(b), 2)]


def _base_letter(u):
    if u < 0x80:
        return u
    cur = u
    for _ in range(4):
        if 0xD800 <= cur <= 0xDFFF:
            break
        dec = unicodedata.decomposition(chr(cur))
        if not dec or dec.startswith("<"):
            break
        first = int(dec.split()[0], 16)
        if first == cur:
            break
        cur = first
    if cur != u:
        return cur
    return ord(_EXTRA_FOLDS[u]) if u in _EXTRA_FOLDS else u


def _is_letter(u):
    return not 0xD800 <= u <= 0xDFFF and unicodedata.category(chr(u)).startswith("L")


def _encode_unit(u, ansi):
    def exact(v):
        if v < 0x80:
            return v
        return _CP1250_BYTE.get(v, -1) if ansi else -1
    e = exact(u)
    if e >= 0:
        return e
    if u in _COMMA_BELOW:
        romanian, plain = _COMMA_BELOW[u]
        b = exact(romanian)
        return b if b >= 0 else plain
    if _is_letter(u):
        base = _base_letter(u)
        if base != u:
            b = exact(base)
            if b >= 0:
                return b
    return ord("?")


class _CodeTable(dict):
    """Each character's byte (a character beyond 16 bits is two code units,
    each a "?")."""

    def __init__(self, ansi):
        super().__init__()
        self.ansi = ansi

    def __missing__(self, u):
        b = "??" if u > 0xFFFF else chr(_encode_unit(u, self.ansi))
        self[u] = b
        return b


_CODES = {False: _CodeTable(False), True: _CodeTable(True)}


def encode(text, ansi):
    return text.translate(_CODES[ansi]).encode("latin-1")


def to_ascii(text):
    return encode(text, False)


def upper_ascii_a(b):
    return b.upper()  # bytes.upper changes a-z only


def upper_ascii(text):
    return "".join(chr(ord(c) - 32) if "a" <= c <= "z" else c for c in text)


def fold(text):
    """A text folded to 7 bits and capitals, one character per code unit."""
    return upper_ascii_a(to_ascii(text)).decode("latin-1")


# ------------------------------------------------------------------ text helpers
class _FoldTable(dict):
    """Each character's simple case folding, one character for one, as the
    case-blind searches compare them."""

    def __missing__(self, u):
        c = chr(u)
        f = c.casefold()
        if len(f) != 1:
            f = c.lower()
            if len(f) != 1:
                f = c
        self[u] = f
        return f


_FOLD = _FoldTable()


def _folded(text):
    return text.translate(_FOLD)


def index_of(text, sub, start=0, ci=False):
    if not ci:
        return text.find(sub, start)
    return _folded(text).find(_folded(sub), start)


def replace(text, old, new, ci=False):
    if not ci:
        return text.replace(old, new)
    if not old:
        return text
    low, key = _folded(text), _folded(old)
    p = low.find(key)
    if p < 0:
        return text
    out, i, n = [], 0, len(old)
    while p >= 0:
        out.append(text[i:p])
        out.append(new)
        i = p + n
        p = low.find(key, i)
    out.append(text[i:])
    return "".join(out)


def starts_with(text, prefix, ci=False):
    if not ci:
        return text.startswith(prefix)
    return len(text) >= len(prefix) and index_of(text[:len(prefix)], prefix, 0, True) == 0


def trim_blanks(text):
    return text.strip(" ")


def collapse_repeat(text, c):
    t = trim_blanks(text)
    out = []
    for x in t:
        if not (x == c and out and out[-1] == c):
            out.append(x)
    return "".join(out)


def collapse_spaces(text):
    return collapse_repeat(text, " ")


def is_digit_char(c):
    return "0" <= c <= "9" or (ord(c) > 0xFF and unicodedata.category(c) == "Nd")


def insert_before_digit(sub, text, inserted):
    if not sub or not text:
        return text
    p = upper_ascii(text).find(upper_ascii(sub))
    if p < 0:
        return text
    after = p + len(sub)
    if after >= len(text) or not is_digit_char(text[after]):
        return text
    return text[:after] + inserted + text[after:]


def del_sub_str_ci(text, sub):
    if not text or not sub:
        return text
    p = upper_ascii(text).find(upper_ascii(sub))
    return text if p < 0 else text[:p] + text[p + len(sub):]


def replace_all_ansi_wide(text, twin, old_a, new):
    """Replaces in text where its 8-bit twin holds old_a; returns both again."""
    if not old_a:
        return text, twin
    p = twin.find(old_a)
    if p < 0:
        return text, twin
    rest_w, rest_a, res_w, res_a = text, twin, [], []
    new_a = encode(new, True)
    while p >= 0 and rest_w and rest_a:
        res_w.append(rest_w[:p] + new)
        res_a.append(rest_a[:p] + new_a)
        rest_w = rest_w[p + len(old_a):]
        rest_a = rest_a[p + len(old_a):]
        p = rest_a.find(old_a)
    return "".join(res_w) + rest_w, b"".join(res_a) + rest_a


# ------------------------------------------------------------------ tables
class Tables:
    def __init__(self):
        model, vocab = os.path.join(ROOT, "cadastre", "model", "data"), os.path.join(ROOT, "cadastre", "vocab", "data")
        self.nr = [(int(c[0]), c[1:]) for _, c in make_vocab.rows(os.path.join(model, "deednrfilters.tsv"), None)]
        self.aut = [(int(c[0]), c[1], c[2]) for _, c in make_vocab.rows(os.path.join(model, "deedautfilters.tsv"), None)]
        # index, Name, idName, nmPresc, id, idSh, nmPrescSh, group, TC
        self.types = [c for _, c in make_vocab.rows(os.path.join(vocab, "deedtypes.tsv"), 9)]
        self.by_short = {}
        for i, t in enumerate(self.types):
            self.by_short.setdefault(t[5], i)

    def code(self, short):
        key = upper_ascii(short)
        if not key:
            return DEED_NONE
        key = {"CONVOCAT": "CNV", "ORD_ADM": "ORM", "CGR": "CG"}.get(key, key)
        return self.by_short.get(key, DEED_NONE)


# ------------------------------------------------------------------ numbers
SPACING = [(" ,", ","), (" ;", ";"), (",", ", "), (";", ", "), ("-", " - "), ("+", " + "), ("/", " / "),
           ("( ", "("), (" )", ")")]
TIGHTENING = [(" - ", "-"), (" + ", "+"), (" / ", "/")]
COURT = ["JUDECAT", "TRIBUNAL", "CURTEA ", "CURTII ", "JUSTITIE", "INSTANTA", "JUD ", "JUD.", "TRIB ", "TRIB."]
NOTARY = ["NP", "BN", "SPN ", "BNS", "BIN", "BNP", "BNPA", "NOTARIAT"]


def _replace_pairs(text, pairs):
    for a, b in pairs:
        text = text.replace(a, b)
    return text


def _padded(text):
    return " " + collapse_spaces(text) + " "


def _del_nr(text):
    return text[2:] if starts_with(text, "nr", True) else text


def _lone_punct(t):
    return (len(t) == 1 and t in "/\\.,;`'\"") or (len(t) == 3 and index_of(t, "din", 0, True) == 0)


def _drop_lead_punct(t):
    if t and t[0] in "+,-./:;\\`":
        t = trim_blanks(t[1:])
    return t


def tidy_number_start(text, parens):
    if _lone_punct(text):
        return "-"
    if text.startswith("./") or text.startswith("-/"):
        return text
    t = _drop_lead_punct(text)
    if parens and len(t) >= 2 and t.startswith("(") and t.endswith(")"):
        t = trim_blanks(t[1:-1])
    return _drop_lead_punct(t)


def is_plain_number(text):
    if not text:
        return False
    return all(unicodedata.category(c) == "Nd" or c in "-./\\" for c in text)


def adjust_deed_type(old, t, aut):
    court = bool(aut) and any(w in aut for w in COURT)
    if old == 5 and t == 330:
        return 331
    if old == 5 and t == 391:
        return 390
    if old != 5 and t == 390:
        return 391
    if old == 2 and t == 340:
        return 341
    if old != 2 and t == 341:
        return 340
    if old == 7 and t != 416 and court:
        return 414
    if t == 330 and court:
        return 331
    if t == 382 and court:
        return 383
    if t == 467 and any(aut.startswith(p) for p in NOTARY):
        return 468
    if t == 127 and (aut.startswith("ONRC") or aut.startswith("ORC") or " ONRC " in aut or " ORC " in aut):
        return 152
    return t


def _abbrev(a):
    return fold(a.replace("-", " "))


class NumberNormaliser:
    def __init__(self, tables):
        self.types = tables.types
        self.add_before, self.first_word, self.word, ante = [], [], [], []
        self.dependent, self.dependent_base, self.other, self.clear_aut = [], [], [], []
        for kind, v in tables.nr:
            at = (lambda i: v[i] if i < len(v) else "")
            if kind == 1:
                self.add_before.append((at(0), at(1)))
            elif kind == 2:
                self.first_word.append((at(0), at(1)))
            elif kind == 3:
                self.word.append((at(0), at(1)))
            elif kind == 4:
                ante.append((at(0), at(1)))
            elif kind == 5:
                self.dependent.append((fold(at(0)), at(1), tables.code(at(2))))
            elif kind == 6:
                self.dependent_base.append((fold(at(0)), tables.code(at(1)), tables.code(at(2))))
            elif kind == 7:
                self.other.append((fold(at(0)), tables.code(at(1))))
            elif kind == 8:
                self.clear_aut.append(at(0))
        for t in self.types:
            name = collapse_spaces(t[2].replace(",", " ,"))
            if not name:
                continue
            ante.append((name, t[5]))
            if " DE " in name:
                ante.append((collapse_spaces(name.replace(" DE ", " ")), t[5]))
        # Longest first, then by "key=code" downwards (a stable sort).
        ante.sort(key=lambda p: p[0] + "=" + p[1], reverse=True)
        ante.sort(key=lambda p: len(_units(p[0])), reverse=True)
        self.ante = []
        for k, c in ante:
            k = trim_blanks(k)
            if k:
                self.ante.append((fold(k) + " ", tables.code(c)))
        self.abbrevs = []
        for row, t in enumerate(self.types):
            self.abbrevs.append((t[2], _abbrev(t[3]) if t[3] else _abbrev(t[6])))
        self.saved = {}

    def clean_number(self, text):
        t = text
        for w in self.clear_aut:
            t = del_sub_str_ci(t, w)
        t = trim_blanks(_del_nr(trim_blanks(t)))
        t = _del_nr(tidy_number_start(t, False))
        return collapse_spaces(_replace_pairs(t, TIGHTENING))

    def find_first_name_deed_type(self, number, authority, deed_type):
        """(type or -1, the number without its kind)."""
        trimmed = trim_blanks(number)
        if not trimmed or is_plain_number(trimmed):
            return -1, number
        aut = fold(authority)
        key = (number, deed_type, aut)
        if key not in self.saved:
            self.saved[key] = self.normalise(number, aut, deed_type)
        return self.saved[key]

    def normalise(self, number, aut, deed_type):
        new = number
        up0 = fold(trim_blanks(number))
        for row in range(len(self.types) - 1, -1, -1):
            id_name, abbrev = self.abbrevs[row]
            n = 0
            if id_name and up0.startswith(id_name):
                n = len(id_name)
            elif abbrev and up0.startswith(abbrev):
                n = len(abbrev)
            if n == 0:
                continue
            rest = self.clean_number(new[n:])
            if is_plain_number(rest):
                return adjust_deed_type(deed_type, row, aut), rest
        nr = trim_blanks(number)
        if nr.startswith("/"):
            nr = trim_blanks(nr[1:])
        nr = nr.replace("\u2013", "-")
        for c in "-,;":
            nr = trim_blanks(collapse_repeat(nr, c))
        nr = nr.replace("\t", " ")
        nr = collapse_spaces(to_ascii(nr).decode("latin-1"))
        nr = _padded(_replace_pairs(nr, SPACING))
        for a, b in self.add_before:
            nr = insert_before_digit(a, nr, b)
        nr = _padded(nr)
        for a, b in self.first_word:
            if a and starts_with(nr, a, True):
                nr = b + nr[len(a):]
        nr = " " + trim_blanks(nr) + " "
        for a, b in self.word:
            if a:
                nr = replace(nr, a, b, True)
        nr = collapse_spaces(nr)
        prefix = ""
        upc = fold(nr)
        if upc.startswith("COPIE XEROX"):
            prefix, nr = "Copie xerox ", trim_blanks(nr[11:])
        elif upc.startswith("COPIE FIDELA"):
            prefix, nr = "Copie fidel\u0103 ", trim_blanks(nr[12:])
        elif upc.startswith("COPIE"):
            prefix, nr = "Copie ", trim_blanks(nr[5:])
        nr = collapse_spaces(nr.replace(",", " ,")) + " "
        new = nr
        up = fold(nr).replace("-", " ")
        for k, t in self.ante:
            if up.startswith(k):
                new = (prefix + self.clean_number(new[len(k):])).replace(" ,", ",")
                return adjust_deed_type(deed_type, t, aut), new
        nr = nr.replace(" ,", ",")
        new = nr
        up = fold(nr).replace("-", " ")

        def take(pos, n, with_prefix):
            return (prefix if with_prefix else "") + self.clean_number(new[:pos] + new[pos + n:])
        for row in range(len(self.types) - 1, -1, -1):
            a = self.abbrevs[row][1]
            if a and up.startswith(a):
                return adjust_deed_type(deed_type, row, aut), take(0, len(a), False)
        for row in range(len(self.types) - 1, -1, -1):
            id_name = self.abbrevs[row][0]
            if id_name and up.startswith(id_name):
                return adjust_deed_type(deed_type, row, aut), take(0, len(id_name), False)
        for k, part, t in self.dependent:
            if k and up.startswith(k) and part in aut:
                return adjust_deed_type(deed_type, t, aut), take(0, len(k), True)
        for k, base, t in self.dependent_base:
            if not k or base != deed_type:
                continue
            pos = up.find(k)
            if pos >= 0:
                return adjust_deed_type(deed_type, t, aut), take(pos, len(k), True)
        for k, t in self.other:
            if k and up.startswith(k):
                return adjust_deed_type(deed_type, t, aut), take(0, len(k), True)
        return adjust_deed_type(deed_type, deed_type, aut), take(0, 0, True)


# ------------------------------------------------------------------ authorities
FORMS = [
    "_AB_|_A.B.|_A._B.|_A._B_.|_A_B_.|_A_B.|_A_B_|_AB._.|_AB_.|_AB.|_AB_,|_A.B_,|_A.B_|_A_,_B.|_A,_B.|_A,B.|"
    "_AB_-|_AB-",
    "_A._B._C.|_A._B._C_.|_A._B._C_|_A.B.C.|_A.B.C_.|_A.B.C_|_A_B_C_.|_A_B_C_|_A_B_C.|_ABC_.|_ABC_|_ABC.|"
    "_ABC_-|_ABC_,|_ABC_;|_ABC-|_ABC,|_ABC;|_AB_C_.|_AB_C.|_AB_C_|_AB.C.|_A_.BC_|_A_BC_.|_A_BC_|_A_.B._C.|"
    "_A_.B._C_.|_A_.B_C.|_A._B_.C.|_A._B_.C_.|_A.B._C.|_A.B._C_|_A._B.C.|_A._B.C_|_A_B._C.|_A_B._C_.|"
    "_A_B._C_|_A_B_.C.|_A_B_.C_",
    "_A._B._C._D.|_A._B._C._D_.|_A._B._C._D_|_A.B.C._D_.|_A.B.C._D.|_A.B.C._D_|_A.B.C.D.|_A.B.C.D_.|"
    "_A.B.C.D_|_A_B_C_D_.|_A_B_C_D_|_A_B_C_D.|_ABC_D_|_ABCD_.|_ABCD_|_ABCD.|_AB.C.D.|_AB.C.D_.|_ABC._D_|"
    "_ABC._D.|_ABC.D.|_ABCD_-|_ABCD-|-ABCD_",
    "_A.B.C.D.E.|_A._B._C._D._E.|_A._B._C._D._E_.|_A._B._C._D._E_|_A_B_C_D_E_.|_A_B_C_D_E_|_A_B_C_D_E.|"
    "_A.B.C.D.E_|_ABCDE_.|_ABCDE_|_ABCDE.",
    "_A.B.C.D.E.F.|_A.B.C.D.E.F_.|_A.B.C.D.E.F_|_A._B._C._D._E._F.|_A._B._C._D._E._F_.|_A._B._C._D._E._F_|"
    "_A_B_C_D_E_F_.|_A_B_C_D_E_F_|_A_B_C_D_E_F.|_A_B_C.D._E_F_|_ABCDEF_.|_ABCDEF_|_ABCDEF.",
]
SEP_BEFORE = [(",", " , "), (";", " ; "), ("-", " - "), ("+", " + "), ("/", " / ")]
SEP_AFTER = [(" + ", "+"), (" +", "+"), ("+ ", "+"), (" - ", "-"), (" -", "-"), ("- ", "-"), (" ,", ","),
             (",,", ","), (" ;", ";"), (";;", ";"), (" / ", "/"), (" /", "/"), ("/ ", "/"), ("( ", "("),
             (" )", ")")]


def written_forms(abbrev):
    n = len(abbrev)
    if n < 2 or n > 6:
        return []
    out = []
    for f in FORMS[n - 2].split("|"):
        out.append("".join(abbrev[ord(c) - ord("A")] if "A" <= c <= "F" else " " if c == "_" else c for c in f))
    return out


def _pad(t):
    return " " + collapse_spaces(t) + " "


def _twin(t):
    return upper_ascii_a(to_ascii(t))


def _replace_first(text, key, repl, ci):
    if not key:
        return text
    p = index_of(text, key, 0, ci)
    return text if p < 0 else text[:p] + repl + text[p + len(key):]


def _replace_initials(abbrev, repl, text):
    for form in written_forms(abbrev):
        r = _replace_first(text, form, repl, True)
        if r != text:
            return _pad(r)
    return text


class AuthorityNormaliser:
    def __init__(self, tables):
        lists = {k: [] for k in range(1, 8)}
        for k, key, repl in tables.aut:
            lists[k].append((encode(key, True), repl) if k in (3, 7) else (key, repl))
        self.keep_first, self.correct, self.instit = lists[1], lists[2], lists[3]
        self.title_first, self.first, self.case_sens, self.loc = lists[4], lists[5], lists[6], lists[7]
        self.keep = [chr(0x2022 + i) * 6 for i in range(len(self.keep_first))]
        self.saved = {}

    def filter_authority(self, authority, unit):
        if not authority:
            return authority
        key = (authority, unit)
        if key not in self.saved:
            self.saved[key] = self.normalise(authority, unit)
        return self.saved[key]

    def normalise(self, authority, unit):
        t = authority.replace("\u2013", "-")
        for c in "-,;":
            t = collapse_repeat(trim_blanks(t), c)
        t = t.replace("\t", " ")
        for a, b in SEP_BEFORE:
            t = replace(t, a, b, True)
        t = _pad(t)
        for i, (a, _) in enumerate(self.keep_first):
            if len(_units(a)) < 7 and not a.startswith(" "):
                t = _replace_initials(a, " " + self.keep[i] + " ", t)
        t = _pad(t)
        for a, b in self.correct:
            if a:
                t = replace(t, a, b, True)
        t = _pad(t)
        twin = _twin(t)
        for a, w in self.instit:
            t, twin = replace_all_ansi_wide(t, twin, a, w)
        t = _pad(t)
        for a, b in self.title_first:
            if len(_units(a)) < 7 and not a.startswith(" "):
                t = _replace_initials(a, b, t)
        t = _pad(t)
        for a, b in self.first:
            t = _replace_first(t, a, b, True)
        t = _pad(t)
        for a, b in self.case_sens:
            t = _replace_first(t, a, b, False)
        t = _pad(t)
        twin = _twin(t)
        for a, w in self.loc:
            t, twin = replace_all_ansi_wide(t, twin, a, w)
        if unit:
            t = _pad(t)
            twin = _twin(t)
            for c in " .":
                w = " " + unit + c
                t, twin = replace_all_ansi_wide(t, twin, _twin(w), w)
        t = _pad(t)
        for i, k in enumerate(self.keep):
            t = t.replace(k, self.keep_first[i][1])
        t = collapse_spaces(t)
        for a, b in SEP_AFTER:
            t = t.replace(a, b)
        t = collapse_spaces(t)
        if len(_units(t)) > 50 and t.find("Consiliul Local") > 0:
            t = replace(t, "Consiliul Local", "C.L.", True)
        return t


def main():
    if len(sys.argv) != 3:
        sys.stderr.write("usage: deednorm_peer.py DEEDS_FILE UNIT_NAME\n")
        return 1
    deeds_path, unit = sys.argv[1:]
    tables = Tables()
    deeds = []
    with open(deeds_path, encoding="utf-8") as f:
        for line in f:
            number, authority, kind = line.rstrip("\n").split("\t")
            deeds.append((number, authority, int(kind)))
    times, out = [], []
    for _ in range(3):
        t0 = time.perf_counter()
        nr, aut = NumberNormaliser(tables), AuthorityNormaliser(tables)
        out = []
        for number, authority, kind in deeds:
            a = aut.filter_authority(authority, unit)
            t, n = nr.find_first_name_deed_type(number, a, kind)
            out.append("%s|%d|%s" % (n, t, a))
        times.append(time.perf_counter() - t0)
    sys.stdout.write(" ".join("%.6f" % t for t in times) + "\n")
    sys.stdout.write("\n".join(out) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
