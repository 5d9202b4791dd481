"""The CSV-cell check on a small tree: it passes a parse inside the work-file
layer, a parse of a plain text and a commented one, and fails on a parse of a
cell outside the layers (also across lines, and a work file's GetCell), on a
file with more calls than its allowance and on an allowance higher than what
is left; it follows a cell's text through the variables of a function
(also copied into another one), and not into another function or back to a
parse written before the variable got the text; it follows a cell's text
handed to a function (in the same file or another one, and a lambda) into
the parse of its parameter, and not a parameter that no call hands a
cell."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "check_csv_cells.py")

INSIDE = "void F(TWorkRowStore& s) { TImobil i; i.LoadFromCsvString(s.Cell(10, 1), u','); }\n"
PLAIN = ("void G(const QString& t) {\n  TImobil i;\n  i.LoadFromCsvString(t, u',');\n"
         "  // i.LoadFromCsvString(s.Cell(10, 1), u',');\n}\n")
ONE = "void H(TXStringGrid* g) {\n  TDeedList l;\n  l.LoadFromCsvString(\n      g->Cells(12, 1), u',');\n}\n"
VIA = ("void V(const TWorkRowStore& s) {\n  TPersonList l;\n  if (const QString old = s.Cell(11, 1); !old.isEmpty()) {\n"
       "    QString t;\n    t = old.trimmed();\n    l.LoadFromCsvString(t, u',');\n  }\n}\n")
APART = ("void A(const TWorkRowStore& s) { const QString t = s.Cell(11, 1); Use(t); }\n"
         "void B(const QString& t) { TPersonList l; l.LoadFromCsvString(t, u','); }\n"
         "void C(const TWorkRowStore& s) {\n  QString u = Plain();\n  TPersonList l;\n"
         "  l.LoadFromCsvString(u, u',');\n  u = s.Cell(11, 1);\n}\n")
# cell -> call -> parameter -> parse: a function of the same file, one of
# another file (found by its name), through a variable of the callee, and a
# lambda.
PARAM = ("static bool Desc(int col, const QString& text) { TImobil i; const QString t = text.trimmed();\n"
         "  return i.LoadFromCsvString(t, u','); }\n"
         "void P(const TWorkRowStore& s) { const QString d = s.Cell(10, 1); Desc(10, d); }\n"
         "void L(const TWorkRowStore& s) {\n  TPersonList p;\n"
         "  const auto reads = [](const QString& x, auto& l) { return l.LoadFromCsvString(x, u','); };\n"
         "  reads(s.Cell(11, 1), p);\n}\n")
CALLEE = "bool ReadHolders(TPersonList& l, const QString& text) { return l.LoadFromCsvString(text, u','); }\n"
CALLER = "void Q(const TWorkRowStore& s, TPersonList& l) { ReadHolders(l, s.Cell(11, 2)); }\n"
# Near miss: the parameters parsed are handed plain texts only, and a cell
# goes to another position.
NEVER = ("static bool Desc(const QString& text, const QString& name) { TImobil i; return i.LoadFromCsvString(text, u','); }\n"
         "void N(const TWorkRowStore& s) { Desc(Plain(), s.Cell(10, 1)); const QString t = u\"x\"_s; Desc(t, t); }\n"
         "void M(const TWorkRowStore& s) {\n  TPersonList p;\n"
         "  const auto reads = [](const QString& x, auto& l) { return l.LoadFromCsvString(x, u','); };\n"
         "  reads(Plain(), p);\n  Use(s.Cell(11, 1));\n}\n")
FILE = "void W(const TFileDocCad& w) { TImobil i; i.LoadFromCsvString(w.GetCell(10, 1), u','); }\n"


class CsvCellCheck(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="csvcells-test-")

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def write(self, rel, text):
        path = os.path.join(self.tmp, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def run_check(self, allow_text):
        allow = self.write("allow.txt", allow_text)
        return subprocess.run([sys.executable, SCRIPT, "--sources", self.tmp, "--allow", allow],
                              capture_output=True, text=True)

    def test_cases(self):
        self.write("cadastre/workfiles/Rows.cpp", INSIDE)
        self.write("cadastre/editors/x/Plain.cpp", PLAIN)
        self.write("cadastre/editors/x/tests/test_x.cpp", INSIDE)
        cases = [
            # (what, files to add, allow-list, exit code, text expected)
            ("clean tree", {}, "", 0, "0 call(s) left"),
            ("a cell parsed in an editor", {"cadastre/editors/x/One.cpp": ONE}, "", 1, "One.cpp: 1 cell"),
            ("a work file's cell parsed", {"cadastre/deliverables/W.cpp": FILE}, "", 1, "W.cpp: 1 cell"),
            ("a cell's text parsed through variables", {"cadastre/editors/x/Via.cpp": VIA}, "", 1,
             "Via.cpp: 1 cell"),
            ("a variable of another function, a parse before the cell", {"cadastre/editors/x/Apart.cpp": APART}, "",
             0, "0 call(s) left"),
            ("a cell's text parsed as a parameter", {"cadastre/editors/x/Param.cpp": PARAM}, "", 1,
             "Param.cpp: 2 cell"),
            ("a cell's text parsed in a function of another file",
             {"cadastre/records/Callee.cpp": CALLEE, "cadastre/editors/x/Caller.cpp": CALLER}, "", 1,
             "Callee.cpp: 1 cell"),
            ("parameters no call hands a cell", {"cadastre/editors/x/Never.cpp": NEVER}, "", 0, "0 call(s) left"),
            ("allowed", {"cadastre/editors/x/One.cpp": ONE}, "1 cadastre/editors/x/One.cpp\n", 0, "1 call(s) left"),
            ("more than allowed", {"cadastre/editors/x/One.cpp": ONE + ONE.replace("H(", "K(")},
             "1 cadastre/editors/x/One.cpp\n", 1, "2 cell text(s) parsed as CSV, 1 allowed"),
            ("an allowance to lower", {"cadastre/editors/x/One.cpp": ONE}, "# left\n3 cadastre/editors/x/One.cpp\n", 1,
             "lower it"),
            ("a bad allow-list", {}, "many cadastre/editors/x/One.cpp\n", 2, "count path"),
        ]
        for what, files, allow, code, text in cases:
            with self.subTest(what):
                for rel, body in files.items():
                    self.write(rel, body)
                r = self.run_check(allow)
                self.assertEqual(r.returncode, code, r.stdout + r.stderr)
                self.assertIn(text, r.stdout + r.stderr)
                for rel in files:
                    os.remove(os.path.join(self.tmp, rel))


if __name__ == "__main__":
    unittest.main()
