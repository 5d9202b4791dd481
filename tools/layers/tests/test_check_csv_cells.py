"""The CSV-cell check on a small tree: it passes a parse inside the work-file
layer, a parse of a plain text and a commented one, and fails on a parse of a
cell outside the layers (also across lines, and a work file's GetCell), on a
file with more calls than its allowance and on an allowance higher than what
is left; it follows a cell's text through the variables of a function
(also copied into another one), and not into another function or back to a
parse written before the variable got the text; it follows a cell's text
handed to a function (in the same file or another one, and a lambda) into
the parse of its parameter, and not a parameter that no call hands a
cell; it fails on a cell's text handed to a parser of the model layer (but
not to the row's record, nor to a name that functions of three or more other
folders have, such as a list's Add) and on a part's CSV text written into a cell,
directly, through a variable or through a function that hands it on, outside
the work-file layer (also a text a function returns to its writer, or a
setter handed to a callback), and passes such a write in that layer, a write
of a plain text, a returned text that no one writes and one allowed by the
writes' allow-list."""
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
# A parser of the model layer and the record's own reader, each handed a cell.
NAMES = ("QString NamesOf(const QString& personsCsv, const QString& sep) {\n  TPersonList l;\n"
         "  const QString t = personsCsv.trimmed();\n  return l.LoadFromCsvString(t, u',') ? l.GetAllNames(sep) : QString();\n}\n")
# A list's Add of the model that reads a text, beside the Adds of three
# other folders: a cell handed to some Add is not taken for a parse.
ADD_TEXT = "void TContestedList::Add(const QString& text, bool avoid) { TContestedList l; l.LoadFromCsvString(text, u','); }\n"
ADD_ELSEWHERE = "void TStrList::Add(const QString& s) { FItems.append(s); }\n"
ADDS = "void Texts(const TWorkRowStore& s, TStrList& l) { l.Add(s.Cell(5, 1)); }\n"
RECORD = "void TWorkRecord::ReadPart(TPart part, const QString& text) { Persons->LoadFromCsvString(text, u','); }\n"
HANDS = ("void Owners(const TWorkRowStore& s, TWorkRecord& r) {\n  Label(NamesOf(s.Cell(11, 1), u\", \"_s));\n"
         "  r.ReadPart(TWorkRecord::rpPersons, s.Cell(11, 1));\n}\n")
# Writes of a part's CSV text: direct, through a variable, through a function
# that hands its text to a setter; and the near misses.
WRITES = ("void D(TWorkRowStore& s, const TPersonList& l) { s.SetCellRecorded(11, 1, l.SaveToCsvString(u',')); }\n"
          "void E(TWorkRowStore& s, const TDeedList& l) {\n  const QString now = l.SaveToCsvString(u',');\n"
          "  if (now != s.Cell(12, 1)) s.SetCell(12, 1, now);\n}\n"
          "static bool Put(TWorkRowStore& s, int col, int row, const QString& text) {\n"
          "  const QString t = text;\n  s.SetCellRecorded(col, row, t);\n  return true;\n}\n"
          "void F(TWorkRowStore& s, const TImobil& im) { Put(s, 10, 1, im.SaveToCsvString(u',')); }\n")
# A function that returns a part's CSV text (directly, through another such
# function, or as a member of what it returns) to a caller who writes it, a
# setter handed to a callback as a parameter of its type, and a cell read by
# a table source's GetCellSC.
RETURNS = ("QString Desc(const TWorkRowStore& s, int r) { TImobil i; return i.SaveToCsvString(u','); }\n"
           "QString Wrapped(const TWorkRowStore& s, int r) { const QString t = Desc(s, r); return t; }\n"
           "TPlan Plan(const TRegistrationList& l) { TPlan plan; plan.Regs = l.SaveToCsvString(u','); return plan; }\n"
           "void U(TWorkRowStore& s) {\n  s.SetCellRecorded(10, 1, Wrapped(s, 1));\n"
           "  const TPlan plan = Plan(Regs());\n  s.SetCell(13, 1, plan.Regs);\n}\n")
CALLBACK = ("bool Norm(TWorkRowStore& rows, const std::function<void(int, const TCellSet&)>& more) {\n"
            "  const TCellSet set = [&](int col, int row, const QString& v) { rows.SetCellRecorded(col, row, v); };\n"
            "  more(1, set);\n  return true;\n}\n")
CALLER_CB = ("void Z(TWorkRowStore& rows, const TInfoSuplLucr& is) {\n"
             "  Norm(rows, [&](int r, const TCellSet& put) { put(13, r, is.SaveToCsvString(u',', false)); });\n}\n")
SOURCE = "void S(const TRowSourceSC& src) { TContestedList l; l.LoadFromCsvString(src.GetCellSC(14, 1), u','); }\n"
NOT_WRITTEN = ("QString Desc(const TWorkRowStore& s, int r) { TImobil i; return i.SaveToCsvString(u','); }\n"
               "void Y(TWorkRowStore& s, TImobil& i) { Log(Desc(s, 1)); s.SetCell(2, 1, Plain()); s.SetPart(1, i); }\n")
PLAIN_WRITES = ("void G(TWorkRowStore& s, const TPersonList& l) {\n  s.SetCellRecorded(2, 1, l.GetAllNames(u\",\"_s));\n"
                "  s.SetPartRecorded(1, l);\n  Log(l.SaveToCsvString(u','));\n}\n")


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

    def run_check(self, allow_text, writes_text=None):
        allow = self.write("allow.txt", allow_text)
        args = [sys.executable, SCRIPT, "--sources", self.tmp, "--allow", allow]
        if writes_text is not None:
            args += ["--allow-writes", self.write("writes.txt", writes_text)]
        return subprocess.run(args, capture_output=True, text=True)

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
            ("a cell handed to a parser of the model, and to the record",
             {"cadastre/model/Names.cpp": NAMES, "cadastre/workfiles/WorkRecord.cpp": RECORD,
              "cadastre/drawing/x/Hands.cpp": HANDS}, "", 1, "Hands.cpp: 1 cell"),
            ("a cell handed to an Add that functions of many folders have",
             {"cadastre/model/Contested.cpp": ADD_TEXT, "common/StrList.cpp": ADD_ELSEWHERE,
              "ui/List.cpp": ADD_ELSEWHERE, "geometry/List.cpp": ADD_ELSEWHERE, "cadastre/gui/x/Adds.cpp": ADDS},
             "", 0, "0 call(s) left"),
            ("parts written as CSV text", {"cadastre/editing/x/Writes.cpp": WRITES}, "", 1,
             "Writes.cpp: 3 part text(s) written"),
            ("parts written as CSV text in the work-file layer", {"cadastre/workfiles/Writes.cpp": WRITES}, "", 0,
             "0 write(s) left"),
            ("plain texts written, a part through its record", {"cadastre/editing/x/Plain.cpp": PLAIN_WRITES}, "",
             0, "0 write(s) left"),
            ("parts' CSV texts returned to a caller who writes them", {"cadastre/editing/x/Returns.cpp": RETURNS}, "",
             1, "Returns.cpp: 2 part text(s) written"),
            ("a part's CSV text written through a setter handed to a callback",
             {"cadastre/editing/shared/Norm.cpp": CALLBACK, "cadastre/editing/x/Z.cpp": CALLER_CB}, "", 1,
             "Z.cpp: 1 part text(s) written"),
            ("a table source's cell parsed", {"cadastre/editing/x/Source.cpp": SOURCE}, "", 1, "Source.cpp: 1 cell"),
            ("a returned CSV text not written", {"cadastre/editing/x/NotWritten.cpp": NOT_WRITTEN}, "", 0,
             "0 write(s) left"),
            ("allowed", {"cadastre/editors/x/One.cpp": ONE}, "1 cadastre/editors/x/One.cpp\n", 0, "1 call(s) left"),
            ("more than allowed", {"cadastre/editors/x/One.cpp": ONE + ONE.replace("H(", "K(")},
             "1 cadastre/editors/x/One.cpp\n", 1, "2 cell text(s) parsed as CSV, 1 allowed"),
            ("an allowance to lower", {"cadastre/editors/x/One.cpp": ONE}, "# left\n3 cadastre/editors/x/One.cpp\n", 1,
             "lower it"),
            ("a bad allow-list", {}, "many cadastre/editors/x/One.cpp\n", 2, "count path"),
            ("writes allowed", {"cadastre/editing/x/Writes.cpp": WRITES}, ("", "3 cadastre/editing/x/Writes.cpp\n"),
             0, "3 write(s) left"),
            ("writes fewer than allowed", {"cadastre/editing/x/Writes.cpp": WRITES},
             ("", "4 cadastre/editing/x/Writes.cpp\n"), 1, "lower it"),
        ]
        for what, files, allow, code, text in cases:
            with self.subTest(what):
                for rel, body in files.items():
                    self.write(rel, body)
                r = self.run_check(*allow) if isinstance(allow, tuple) else self.run_check(allow)
                self.assertEqual(r.returncode, code, r.stdout + r.stderr)
                self.assertIn(text, r.stdout + r.stderr)
                for rel in files:
                    os.remove(os.path.join(self.tmp, rel))


if __name__ == "__main__":
    unittest.main()
