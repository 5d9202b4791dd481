#!/usr/bin/env python3
"""Unity batches of one folder's test files, none holding two files that
declare the same name at namespace scope.

A test file keeps its helpers file-local (anonymous namespaces, statics,
macros), and two files of a folder often name theirs alike (a U() for UTF-8
literals, a Fixture, a kProgramMode). Compiled as one translation unit such
names would clash or, worse, one file's overload would quietly serve the
other's calls; so the files are put into batches of at most SIZE whose
namespace-scope names (functions, classes, variables, aliases, macros) do not
meet.

  test_unity_groups.py OUT.cmake SIZE FILE...   write set_source_files_properties()
                                                 calls giving each file its UNITY_GROUP,
                                                 and OUT.cmake.inputs: the arguments and
                                                 the files read
  test_unity_groups.py --check FILE...          list names that two files give
                                                 external linkage (one program holds
                                                 both files, so the linker would merge
                                                 them or refuse)
"""
import functools
import os
import re
import sys

TEST_HEAD = re.compile(r'^\s*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P|TYPED_TEST_SUITE|'
                       r'INSTANTIATE_TEST_SUITE_P|INSTANTIATE_TYPED_TEST_SUITE_P|REGISTER_TYPED_TEST_SUITE_P|'
                       r'TYPED_TEST_SUITE_P)\s*\(')
MATCHER_HEAD = re.compile(r'^\s*(MATCHER|MATCHER_P\d?|ACTION|ACTION_P\d?)\s*\(\s*(\w+)')
CLASS_HEAD = re.compile(r'\b(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)')
MACRO_CALL = re.compile(r'^\s*[A-Z][A-Z0-9_]*\s*\([^()]*\)\s*')
DEFINE = re.compile(r'^\s*#\s*define\s+(\w+)', re.M)


def strip_code(text):
    """The text without comments, string and character literals, and
    preprocessor lines (kept apart: the macros they define are returned)."""
    macros = set(DEFINE.findall(text))
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == '#':
            # A preprocessor line, with its continuations.
            while i < n and text[i] != '\n':
                if text[i] == '\\' and i + 1 < n and text[i + 1] == '\n':
                    i += 1
                i += 1
            continue
        if c == '/' and text.startswith('//', i):
            while i < n and text[i] != '\n':
                i += 1
            continue
        if c == '/' and text.startswith('/*', i):
            j = text.find('*/', i + 2)
            i = n if j < 0 else j + 2
            out.append(' ')
            continue
        m = re.match(r'(?:u8|u|U|L)?R"([^(\s]*)\(', text[i:i + 40]) if c in 'uULR' else None
        if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            end = text.find(')' + m.group(1) + '"', i + m.end())
            i = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""')
            continue
        if c == '"' or (c == "'" and not (i > 0 and text[i - 1].isdigit())):
            q = c
            i += 1
            while i < n and text[i] != q:
                if text[i] == '\\':
                    i += 1
                elif text[i] == '\n':
                    break
                i += 1
            i += 1
            out.append('""')
            continue
        out.append(c)
        if c == '\n':
            line_start = True
        elif not c.isspace():
            line_start = False
        i += 1
    return ''.join(out), macros


def depth_split(head, ch):
    """Index of the first ch in head outside (), <> and []."""
    d = 0
    for k, c in enumerate(head):
        if c in '([<':
            d += 1
        elif c in ')]>':
            d -= 1
        elif c == ch and d == 0:
            if ch == '=' and (head[k + 1:k + 2] == '=' or head[k - 1:k] in '!<>='):
                continue
            return k
    return -1


def split_top(head, ch):
    """head cut at each ch outside brackets of any kind."""
    parts, d, last = [], 0, 0
    for k, c in enumerate(head):
        if c in '([<{':
            d += 1
        elif c in ')]>}':
            d -= 1
        elif c == ch and d == 0:
            parts.append(head[last:k])
            last = k + 1
    parts.append(head[last:])
    return parts


def declared_name(head):
    """The name a namespace-scope declaration or definition introduces."""
    head = head.strip()
    while True:
        m = MACRO_CALL.match(head)
        if not m or TEST_HEAD.match(head) or MATCHER_HEAD.match(head):
            break
        head = head[m.end():]
    if not head or TEST_HEAD.match(head):
        return None
    m = MATCHER_HEAD.match(head)
    if m:
        return m.group(2)
    head = re.sub(r'^template\s*<.*?>\s*(?=[A-Za-z_])', '', head, flags=re.S)
    if re.match(r'(using\s+namespace|namespace|extern\s+"|static_assert|friend)\b', head):
        return None
    m = re.match(r'using\s+(\w+)\s*=', head)
    if m:
        return m.group(1)
    if head.startswith('using '):
        return None
    m = re.match(r'typedef\b.*?(\w+)\s*(?:\[[^\]]*\])?$', head, re.S)
    if m:
        return m.group(1)
    eq = depth_split(head, '=')
    par = head.find('(')
    if eq >= 0 and (par < 0 or eq < par):
        # "const double kA = 1, kB = 2": every declarator's name.
        names = []
        for k, part in enumerate(split_top(head, ',')):
            e = depth_split(part, '=')
            m = re.search(r'(\w+)\s*(?:\[[^\]]*\])?\s*$', part if e < 0 else part[:e])
            if m and (k == 0 or re.fullmatch(r'\s*[*&]*\s*\w+\s*(?:\[[^\]]*\])?\s*', part if e < 0 else part[:e])):
                names.append(m.group(1))
        return names or None
    m = CLASS_HEAD.match(head) or (CLASS_HEAD.search(head) if par < 0 else None)
    if m:
        return m.group(1)
    if par >= 0:
        m = re.search(r'(operator\s*[^\s(]+|\w+)\s*$', head[:par])
        return re.sub(r'\s+', '', m.group(1)) if m else None
    m = re.search(r'(\w+)\s*(?:\[[^\]]*\])?\s*$', head)
    return m.group(1) if m else None


def as_list(name):
    return [] if not name else name if isinstance(name, list) else [name]


USING_NS = re.compile(r'^\s*using\s+namespace\s+([\w:]+)\s*;', re.M)


READ = set()


@functools.lru_cache(maxsize=None)
def read(path):
    READ.add(os.path.abspath(path))
    with open(path, encoding='utf-8', errors='replace') as f:
        return f.read()


@functools.lru_cache(maxsize=None)
def file_names(path):
    """(names, external): every name declared at namespace scope (with the
    macros), and those of them with external linkage."""
    code, macros = strip_code(read(path))
    names, external = set(macros), set()
    stack = []  # per open brace: ('ns', anonymous?) or ('other', None)
    head = []
    skip_depth = None
    pending_static = False
    for c in code:
        if skip_depth is not None:
            if c == '{':
                stack.append(('other', None))
            elif c == '}':
                stack.pop()
                if len(stack) == skip_depth:
                    skip_depth = None
                    head = []
            continue
        if c == '{':
            h = ''.join(head).strip()
            m = re.match(r'^(?:inline\s+)?namespace\s*([\w:]*)\s*$', h) or re.match(r'^extern\s+""\s*$', h)
            if m:
                anonymous = h.startswith('extern') is False and not m.group(1)
                stack.append(('ns', anonymous))
                head = []
                continue
            for name in as_list(declared_name(h)):
                names.add(name)
                if not any(a for _, a in stack) and not re.match(r'^\s*(static|constexpr|const)\b', h):
                    external.add(name)
            depth = len(stack)
            stack.append(('other', None))
            skip_depth = depth
            # A class's body ends with "};", a function's with "}": the
            # declaration after the class (its ";") is read as an empty head.
            continue
        if c == '}':
            if stack:
                stack.pop()
            head = []
            continue
        if c == ';':
            h = ''.join(head).strip()
            for name in as_list(declared_name(h) if h else None):
                names.add(name)
                if (not any(a for _, a in stack) and not re.match(r'^\s*(static|constexpr|const|extern)\b', h)
                        and not re.match(r'^\s*(struct|class|union|enum)\b[^({]*$', h)):
                    external.add(name)
            head = []
            continue
        head.append(c)
    return names, external


INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
_test_headers = None


def test_header(name, here):
    """The test folder's header that an #include "name" in here reaches, or
    None for a product header."""
    global _test_headers
    direct = os.path.abspath(os.path.join(os.path.dirname(here), name))
    if os.path.exists(direct):
        return direct if os.sep + 'tests' + os.sep in direct else None
    if _test_headers is None:
        root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        _test_headers = {}
        for top, dirs, files in os.walk(root):
            dirs[:] = [d for d in dirs if not d.startswith('build') and not d.startswith('.')]
            if os.path.basename(top) == 'tests' or os.sep + 'tests' + os.sep in top + os.sep:
                for f in files:
                    if f.endswith('.h'):
                        _test_headers.setdefault(f, os.path.join(top, f))
    return _test_headers.get(os.path.basename(name))


def all_names(path, seen=None):
    """The names of file_names() as (name, where declared), with those of the
    test headers the file includes: a header's helpers meet the other files'
    in the batch too, though not those of the same header."""
    seen = set() if seen is None else seen
    seen.add(path)
    names = {(n, path) for n in file_names(path)[0]}
    includes = INCLUDE.findall(read(path))
    for inc in includes:
        header = test_header(inc, path)
        if header and header not in seen:
            names |= all_names(header, seen)
    return names


def usings(path, seen=None):
    """The namespaces a file (or a test header it includes) opens with a
    using-directive outside functions: they reach the later files of the
    unit as well."""
    seen = set() if seen is None else seen
    seen.add(path)
    text = read(path)
    found = set(USING_NS.findall(text))
    for inc in INCLUDE.findall(text):
        header = test_header(inc, path)
        if header and header not in seen:
            found |= usings(header, seen)
    return found


# Headers that declare a flat C interface at global scope (the coordinate
# library's): their names (TProgressProc, ...) meet the product's namespaces
# that another file of the batch may have opened with a using-directive, in
# the header itself, out of the test file's reach. A file that includes one
# is compiled alone.
ALONE_HEADERS = {'coordix.h', 'CoordixLib.h'}


def needs_own_unit(path, seen=None):
    seen = set() if seen is None else seen
    seen.add(path)
    for inc in INCLUDE.findall(read(path)):
        if os.path.basename(inc) in ALONE_HEADERS:
            return True
        header = test_header(inc, path)
        if header and header not in seen and needs_own_unit(header, seen):
            return True
    return False


NS_OPEN = re.compile(r'\bnamespace\s+([A-Za-z_][\w:]*)\s*\{')
QUALIFIER = re.compile(r'(?<![\w:])([A-Za-z_]\w*)\s*::')


def nested_namespaces(path, seen=None):
    """(declared, used): the names of the inner namespaces a file (or a test
    header it includes) opens, and the names it qualifies others with. An
    inner namespace "test" of one file hides, for the later files of the unit
    that write "test::X" meaning another namespace, the one they mean."""
    seen = set() if seen is None else seen
    seen.add(path)
    code, _ = strip_code(read(path))
    declared, used = set(), set(QUALIFIER.findall(code))
    for full in NS_OPEN.findall(code):
        parts = [p for p in full.split('::') if p]
        declared.update(p for p in parts if p != 'plovit')
    for inc in INCLUDE.findall(read(path)):
        header = test_header(inc, path)
        if header and header not in seen:
            d, u = nested_namespaces(header, seen)
            declared |= d
            used |= u
    return declared, used


def hides(a, b):
    """Whether an inner namespace of one file could hide what the other's
    qualified names mean."""
    return bool(((a[0] - b[0]) & b[1]) or ((b[0] - a[0]) & a[1]))


def groups(files, size):
    """Batches in which no two files declare one name, and in which a file
    meets only the using-directives it makes itself (another file's could
    make its names ambiguous or turn its calls to other overloads)."""
    batches = []  # ({name: where declared}, using-directives, members, alone?, namespaces)
    for path in files:
        if needs_own_unit(path):
            batches.append(({}, set(), [path], True, []))
            continue
        names = all_names(path)
        opened = usings(path)
        spaces = nested_namespaces(path)
        for batch in batches:
            if (not batch[3] and len(batch[2]) < size and batch[1] <= opened
                    and all(batch[0].get(n, w) == w for n, w in names)
                    and not any(hides(spaces, other) for other in batch[4])):
                batch[0].update(names)
                batch[1].update(opened)
                batch[2].append(path)
                batch[4].append(spaces)
                break
        else:
            batches.append((dict(names), set(opened), [path], False, [spaces]))
    return [batch[2] for batch in batches]


def main(argv):
    if argv[1] == '--check':
        seen = {}
        for path in argv[2:]:
            for name in file_names(path)[1]:
                seen.setdefault(name, []).append(os.path.basename(path))
        clashes = {k: v for k, v in seen.items() if len(v) > 1}
        for name, where in sorted(clashes.items()):
            print(f'{name}: {" ".join(where)}')
        return 1 if clashes else 0
    out, size, given = argv[1], int(argv[2]), argv[3:]
    files = sorted(os.path.abspath(f) for f in given)
    lines = []
    for k, members in enumerate(groups(files, size)):
        quoted = ' '.join(f'"{m}"' for m in members)
        lines.append(f'set_source_files_properties({quoted} PROPERTIES UNITY_GROUP batch{k})\n')
    text = ''.join(lines)
    if not os.path.exists(out) or open(out).read() != text:
        with open(out, 'w') as f:
            f.write(text)
    # What the batches were made of, for CMake to tell whether they must be
    # made again: the arguments, then every file read.
    with open(out + '.inputs', 'w') as f:
        f.write('|'.join([str(size)] + given) + '\n')
        f.write(''.join(p + '\n' for p in sorted(READ)))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
