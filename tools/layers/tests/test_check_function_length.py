"""The function-length check on a small tree: it counts a function from its
head to its closing brace (a constructor's initializer list with braced
members, a member written in its class and a lambda inside included), leaves
out data tables, a brace in a comment or a string, and tests; it fails on a
long function outside the allow-list and on an allow-list line whose function
is no longer long, and passes a listed one."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "check_function_length.py")


def body(n):
    return "".join(f"  x += {i};\n" for i in range(n))


# Each of these is 12 lines from its head to its closing brace: over a limit
# of 11, within a limit of 12.
LONG = "int Long(int x) {\n" + body(10) + "}\n"
CTOR = "TForm::TForm(QWidget* o)\n    : QDialog(o), FA{1}, FB{2} {\n" + body(9) + "}\n"
MEMBER = "class TBox {\n public:\n  int Size(int x) const {\n" + body(10) + "  }\n};\n"
LAMBDA = "void Outer() {\n  auto f = [](int x) {\n" + body(8) + "  };\n}\n"
# Near misses: a table of 20 lines, braces in a comment and a string of a
# short function, a long one in a test.
TABLE = "static const int kTable[] = {\n" + "".join(f"  {i},\n" for i in range(20)) + "};\n"
TRICKY = "int Short() {\n  // }\n  const char* s = \"{{{\";\n  char c = '}';\n  return 1;\n}\n" + LONG.replace("Long", "After")


class FunctionLengthCheck(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="funclen-test-")

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def write(self, rel, text):
        path = os.path.join(self.tmp, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def run_check(self, allow_text, limit):
        allow = self.write("allow.txt", allow_text)
        return subprocess.run([sys.executable, SCRIPT, "--sources", self.tmp, "--allow", allow, "--limit", str(limit)],
                              capture_output=True, text=True)

    def test_cases(self):
        self.write("a/Table.cpp", TABLE)
        self.write("a/tests/test_a.cpp", LONG)
        cases = [
            # (what, file, its text, allow-list, limit, exit code, text expected)
            ("a long function", "a/Long.cpp", LONG, "", 11, 1, "a/Long.cpp:1: Long is 12 lines long"),
            ("the same within the limit", "a/Long.cpp", LONG, "", 12, 0, "0 function(s)"),
            ("a constructor with braced members", "a/Form.cpp", CTOR, "", 11, 1, "a/Form.cpp:1: TForm::TForm is 12"),
            ("a member in its class", "a/Box.h", MEMBER, "", 11, 1, "a/Box.h:3: Size is 12"),
            ("a member in its class, within", "a/Box.h", MEMBER, "", 12, 0, "0 function(s)"),
            ("a lambda counted with its function", "a/Outer.cpp", LAMBDA, "", 11, 1, "a/Outer.cpp:1: Outer is 12"),
            ("braces in comments and strings", "a/Tricky.cpp", TRICKY, "", 11, 1, "a/Tricky.cpp:7: After is 12"),
            ("a listed function", "a/Long.cpp", LONG, "a/Long.cpp Long  # reader\n", 11, 0, "1 allowed"),
            ("a listed function no longer long", "a/Long.cpp", LONG, "a/Long.cpp Long  # reader\n", 12, 1,
             "no longer over 12 lines"),
            ("a listed function gone", "a/Long.cpp", LONG, "a/Gone.cpp Gone\n", 11, 1, "a/Gone.cpp Gone is no longer"),
        ]
        for what, rel, text, allow, limit, code, expected in cases:
            with self.subTest(what):
                path = self.write(rel, text)
                try:
                    res = self.run_check(allow, limit)
                finally:
                    os.remove(path)
                self.assertEqual(res.returncode, code, res.stdout + res.stderr)
                self.assertIn(expected, res.stdout)
                if code == 1 and "no longer" not in expected:
                    self.assertEqual(res.stdout.count(" lines long"), 1, res.stdout)

    def test_bad_allow_line(self):
        res = self.run_check("a/Long.cpp\n", 150)
        self.assertEqual(res.returncode, 2)


if __name__ == "__main__":
    unittest.main()
