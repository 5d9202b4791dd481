"""The layer check on a small fixture program: it passes the program's own
links and fails on a link to a higher layer, on a library missing from the
table and on an arrow line that differs from the table."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "check_layers.py")


def run(doc, dot, *extra):
    return subprocess.run([sys.executable, SCRIPT, "--doc", doc, "--dot", dot, *extra],
                          capture_output=True, text=True)


class LayerCheck(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="layers-test-")
        self.doc = os.path.join(HERE, "layers.md")

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def write(self, name, text):
        path = os.path.join(self.tmp, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def test_links_that_keep_to_the_table_pass(self):
        r = run(self.doc, os.path.join(HERE, "links-good.dot"))
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("4 links", r.stdout)  # external, unknown and test links are not counted

    def test_a_link_to_a_higher_layer_fails_and_is_named(self):
        r = run(self.doc, os.path.join(HERE, "links-wrong.dot"))
        self.assertEqual(r.returncode, 1)
        self.assertIn("kit (layer 2, kit) links frame (layer 3, frame), a higher layer", r.stderr)
        self.assertEqual(r.stderr.count("layers:"), 1, r.stderr)

    def test_a_library_missing_from_the_table_fails(self):
        with open(os.path.join(HERE, "links-good.dot"), encoding="utf-8") as f:
            dot = f.read().replace("}", '    "node9" [ label = "newlib", shape = octagon ];\n}')
        r = run(self.doc, self.write("new.dot", dot))
        self.assertEqual(r.returncode, 1)
        self.assertIn("newlib is not in the layer table", r.stderr)

    def test_the_arrow_line_must_match_the_table(self):
        with open(self.doc, encoding="utf-8") as f:
            doc = f.read().replace("base ← kit ← frame", "base ← frame ← kit")
        r = run(self.write("doc.md", doc), os.path.join(HERE, "links-good.dot"))
        self.assertEqual(r.returncode, 1)
        self.assertIn("does not match the table", r.stderr)

    def test_a_folder_whose_targets_stand_in_two_layers_fails(self):
        good = self.write("good.txt", "base base\nkit kit\napp prog\napp main\n")
        r = run(self.doc, os.path.join(HERE, "links-good.dot"), "--folders", good)
        self.assertEqual(r.returncode, 0, r.stderr)
        mixed = self.write("mixed.txt", "base base\nshared kit\nshared frame\napp prog\n")
        r = run(self.doc, os.path.join(HERE, "links-good.dot"), "--folders", mixed)
        self.assertEqual(r.returncode, 1)
        self.assertIn("folder shared holds targets of 2 layers (layer 2: kit; layer 3: frame)", r.stderr)

    def test_includes_across_the_house_rules_fail(self):
        root = os.path.join(self.tmp, "src")
        files = {
            "documents/rtf/Rtf.h": "",
            "documents/rtf/Rtf.cpp": '#include "Rtf.h"\n#include "Model.h"\n',
            "cadastre/model/Model.h": '#include "Rtf.h"\n',
            "cadastre/model/Model.cpp": '#include "Grid.h"\n',
            "cadastre/gui/grid/Grid.h": '#include "Model.h"\n',
            "cadastre/model/tests/test_model.cpp": '#include "Grid.h"\n',
        }
        for rel, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w", encoding="utf-8") as f:
                f.write(text)
        r = run(self.doc, os.path.join(HERE, "links-good.dot"), "--sources", root)
        self.assertEqual(r.returncode, 1)
        self.assertIn("documents/rtf/Rtf.cpp:2 includes Model.h of cadastre/model/", r.stderr)
        self.assertIn("cadastre/model/Model.cpp:1 includes Grid.h of cadastre/gui/grid/", r.stderr)
        self.assertEqual(r.stderr.count("layers:"), 2, r.stderr)  # tests and allowed includes pass

    def test_unreadable_tables_fail(self):
        cases = {
            "no heading": "# Nothing here\n",
            "no rows": "### Layer table\n\nArrows: a\n",
            "two layers for one target": "### Layer table\n| 1 | a | `x` |\n| 2 | b | `x` |\nArrows: a ← b\n",
            "layers out of order": "### Layer table\n| 2 | a | `x` |\n| 1 | b | `y` |\nArrows: a ← b\n",
        }
        for what, text in cases.items():
            with self.subTest(what):
                r = run(self.write("doc.md", text), os.path.join(HERE, "links-good.dot"))
                self.assertEqual(r.returncode, 1)
                self.assertTrue(r.stderr.startswith("layers: "), r.stderr)


if __name__ == "__main__":
    unittest.main()
