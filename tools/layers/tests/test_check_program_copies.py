"""The check that no test copies the program folder by hand, on a small tree:
a walk over BinDir() itself or over a name given it (also one declared
beside others) is named with its file and line; a walk over another folder,
one in a comment, one outside the tests and the copy of
testsupport/FreshProgramFolder.h pass."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "check_program_copies.py")

BY_NAME = ("void Make() {\n"
           "  const QString bin = plovit::test::BinDir(), prog = dir.filePath(\"prog\");\n"
           "  QDirIterator it(bin, QDir::Files, QDirIterator::Subdirectories);\n"
           "}\n")
DIRECT = "void Make() {\n  QDirIterator it(test::BinDir(), QDir::Files);\n}\n"
OTHER = ("void Walk() {\n  const QString bin = test::BinDir();\n"
         "  QDirIterator it(work + \"/Lucrari\", QDir::Files);\n}\n")
COMMENTED = "// QDirIterator it(bin, QDir::Files);\nconst QString bin = test::BinDir();\n"
FRESH = "inline bool Copy() {\n  const QString bin = BinDir();\n  QDirIterator it(bin, QDir::Files);\n  return true;\n}\n"


class ProgramCopiesCheck(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="progcopies-test-")

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def write(self, rel, text):
        path = os.path.join(self.tmp, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def run_check(self):
        return subprocess.run([sys.executable, SCRIPT, "--sources", self.tmp], capture_output=True, text=True)

    def test_hand_copies_are_named(self):
        self.write("a/tests/test_a.cpp", BY_NAME)
        self.write("b/tests/Kit.h", DIRECT)
        r = self.run_check()
        self.assertEqual(r.returncode, 1, r.stdout + r.stderr)
        self.assertIn("a/tests/test_a.cpp:3: walks the program folder (bin)", r.stderr)
        self.assertIn("b/tests/Kit.h:2: walks the program folder (test::BinDir())", r.stderr)
        self.assertIn("2 hand copy(ies)", r.stdout)

    def test_near_misses_pass(self):
        self.write("a/tests/test_a.cpp", OTHER)
        self.write("a/tests/test_b.cpp", COMMENTED)
        self.write("a/Product.cpp", BY_NAME)
        self.write("testsupport/FreshProgramFolder.h", FRESH)
        r = self.run_check()
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertIn("2 test source(s), 0 hand copy(ies)", r.stdout)


if __name__ == "__main__":
    unittest.main()
