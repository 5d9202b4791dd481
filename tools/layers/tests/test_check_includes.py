"""The include-graph check on a small tree with its own compile commands and
link graph: a circle of folders and one of units, an include from a headless
folder into a widget folder, each new, allowed or gone; a name found in two
folders resolved by the target's include directories; a program folder and
the tests left out; an unreadable allow-list."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "check_includes.py")

# lib/a and lib/b are compiled into `core` (one unity batch), gui/w into
# `widgets` (links Qt6::Widgets), app into the program `prog` (and one file
# of it into `core`); p/z into `zed`
# whose include directories name q/y before p/x, which both hold a Same.h.
TREE = {
    "lib/a/A.h": "#pragma once\n",
    "lib/a/A.cpp": '#include "A.h"\n#include "B.h"\n',
    "lib/b/B.h": "#pragma once\n",
    "lib/b/B.cpp": '#include "B.h"\n',
    "gui/w/W.h": "#pragma once\n#include <QWidget>\n",
    "gui/w/W.cpp": '#include "W.h"\n',
    "app/Main.cpp": '#include "W.h"\n#include "A.h"\n',
    "app/AppLib.cpp": '#include "W.h"\n',
    "p/x/Same.h": "#pragma once\n",
    "q/y/Same.h": '#pragma once\n#include "Z.h"\n',
    "p/z/Z.h": "#pragma once\n",
    "p/z/Z.cpp": '#include "Z.h"\n#include "Same.h"\n',
    "lib/a/tests/test_a.cpp": '#include "W.h"\n',
}
DOT = """digraph "P" {
"node0" [ label = "core", shape = octagon ];
"node1" [ label = "widgets", shape = octagon ];
"node2" [ label = "prog", shape = egg ];
"node3" [ label = "zed", shape = octagon ];
"node4" [ label = "Qt6::Widgets", shape = septagon ];
"node1" -> "node4"
"node1" -> "node0"
"node2" -> "node1"
}
"""
UNITS_AB = "units lib/a/A lib/b/B : a and b use each other\n"
FOLDERS_AB = "folders lib/a lib/b : a and b use each other\n"
CIRCLE_ZY = "folders p/z q/y : z and y use each other\nunits p/z/Z q/y/Same : z and y use each other\n"


class IncludeGraphCheck(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="includes-test-")
        self.src = os.path.join(self.tmp, "src")
        self.build = os.path.join(self.tmp, "build")
        for rel, text in TREE.items():
            self.write(self.src, rel, text)
        unity = self.write(self.build, "lib/CMakeFiles/core.dir/Unity/unity_0_cxx.cxx",
                           f'#include "{self.src}/lib/a/A.cpp"\n#include "{self.src}/lib/b/B.cpp"\n')

        def entry(target, file, dirs):
            flags = " ".join(f"-I{self.src}/{d}" for d in dirs)
            return {"directory": self.build, "file": file,
                    "command": f"c++ {flags} -o x/CMakeFiles/{target}.dir/f.o -c {file}"}
        commands = [
            entry("core", unity, ["lib/a", "lib/b"]),
            entry("widgets", f"{self.src}/gui/w/W.cpp", ["gui/w", "lib/a", "lib/b"]),
            entry("prog", f"{self.src}/app/Main.cpp", ["gui/w", "lib/a"]),
            # A folder with a program's source is no headless folder, also
            # when a library compiles another of its sources.
            entry("core", f"{self.src}/app/AppLib.cpp", ["gui/w"]),
            entry("zed", f"{self.src}/p/z/Z.cpp", ["p/z", "q/y", "p/x"]),
        ]
        self.write(self.build, "compile_commands.json", json.dumps(commands))
        self.dot = self.write(self.tmp, "links.dot", DOT)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def write(self, base, rel, text):
        path = os.path.join(base, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def run_check(self, allow_text):
        allow = self.write(self.tmp, "allow.txt", allow_text)
        return subprocess.run([sys.executable, SCRIPT, "--sources", self.src, "--build", self.build,
                               "--allow", allow, "--dot", self.dot], capture_output=True, text=True)

    def test_cases(self):
        base = CIRCLE_ZY
        cases = [
            # (what, files to add, allow-list, exit code, texts expected)
            ("today's tree on its list", {}, base, 0, ["2 circle(s) and arrow(s) stand"]),
            # Z.cpp's "Same.h" is q/y's (first in its include directories),
            # not p/x's, the nearer folder by name.
            ("the name resolved as the build does", {}, "", 1, ["new: folders p/z q/y", "Z.cpp:2 includes Same.h"]),
            ("a circle of folders and of units", {"lib/b/B.h": '#pragma once\n#include "A.h"\n'}, base, 1,
             ["new: folders lib/a lib/b", "new: units lib/a/A lib/b/B"]),
            ("the circles allowed", {"lib/b/B.h": '#pragma once\n#include "A.h"\n'},
             base + FOLDERS_AB + UNITS_AB, 0, ["4 circle(s)"]),
            ("an allowed circle that is cut", {}, base + UNITS_AB, 1, ["gone: units lib/a/A lib/b/B", "remove it"]),
            ("a headless folder including a widget folder", {"lib/b/B.cpp": '#include "B.h"\n#include "W.h"\n'},
             base, 1, ["new: arrow lib/b -> gui/w", "B.cpp:2 includes W.h"]),
            ("the arrow allowed", {"lib/b/B.cpp": '#include "B.h"\n#include "W.h"\n'},
             base + "arrow lib/b -> gui/w : b shows a widget\n", 0, ["3 circle(s) and arrow(s)"]),
            ("an allow-line without a reason", {}, base + "arrow lib/b -> gui/w\n", 2, ["reason"]),
        ]
        originals = dict(TREE)
        for what, files, allow, code, texts in cases:
            with self.subTest(what):
                for rel, body in files.items():
                    self.write(self.src, rel, body)
                try:
                    r = self.run_check(allow)
                finally:
                    for rel in files:
                        self.write(self.src, rel, originals[rel])
                out = r.stdout + r.stderr
                self.assertEqual(r.returncode, code, out)
                for text in texts:
                    self.assertIn(text, out)
                # The program folder and the tests are never headless sources.
                self.assertNotIn("arrow app", out)
                self.assertNotIn("tests", out)


if __name__ == "__main__":
    unittest.main()
