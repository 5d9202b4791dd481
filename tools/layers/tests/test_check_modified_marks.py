"""The check of the modified marks on a small tree: it fails on a mark made in
a step guard's scope, on a function that marks called between BeginUndoStep
and EndUndoStep (followed through a caller that marks by calling it), and on
a work's history cleared outside the document, a test's fixture too; it
passes a mark after the step, a change told as one no step keeps, a mark in
a comment or a string, a name some other body defines without marking, a
test's mark inside a step, the document's own clear and its layer's tests';
an allow-list entry lets one mark or one test's clear through and a stale
one fails."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "check_modified_marks.py")

GUARD = """
class TStepGuard {
 public:
  explicit TStepGuard(TWorkRowStore& r) : R(r) { R.BeginUndoStep(); }
  ~TStepGuard() { R.EndUndoStep(); }
  TWorkRowStore& R;
};
"""

EDITOR = GUARD + """
void TEd::DescOfRow(int row) {
  FRows.SetCellRecorded(1, row, "x");
  MarkModified();
}

void TEd::Refresh() { DescOfRow(1); }

void TEd::Count() { return; }

void TEd::Typed(int row) {
  {
    TStepGuard step(FRows);
    FRows.SetCellRecorded(2, row, "a");
    MarkModified();
  }
  MarkModified();  // after the step: judged at once
}

void TEd::Replaced() {
  FRows.BeginUndoStep();
  Refresh();
  Count();
  MarkChangedWithoutStep();
  // MarkModified(); in a comment
  const char* s = "MarkModified()";
  FRows.EndUndoStep();
  DescOfRow(2);
}

void TEd::Opened() {
  FDoc.UndoStack().Clear();
  TWorkUndoStack* u = FRows.UndoStack();
  u->ResetClean();
  FList.Clear();
}
"""

OTHER = """
void TOther::Count() { MarkModified(); }
"""

DOCUMENT = """
void TWorkDocument::StartHistory() { FRows.UndoStack()->Clear(); }
"""

TEST = """
void Case() { TStepGuard g(rows); MarkModified(); }

TEST_F(EdTest, AFixtureStartsAfresh) {
  rows.UndoStack()->Clear();
}
"""

OWNER_TEST = """
TEST(UndoStack, ClearEmptiesIt) { TWorkUndoStack u; u.Clear(); }
"""


class ModifiedMarksCheck(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="marks-test-")
        for rel, text in {
            "cadastre/editing/ed/Ed.cpp": EDITOR,
            "cadastre/editing/ed/Other.cpp": OTHER,
            "cadastre/workfiles/WorkDocument.cpp": DOCUMENT,
            "cadastre/editing/ed/tests/test_ed.cpp": TEST,
            "cadastre/workfiles/tests/test_undo.cpp": OWNER_TEST,
            "app/Main.cpp": "int main() { return 0; }\n",
            "survey/S.cpp": "\n",
        }.items():
            p = os.path.join(self.tmp, rel)
            os.makedirs(os.path.dirname(p), exist_ok=True)
            with open(p, "w", encoding="utf-8") as fh:
                fh.write(text)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def run_check(self, allow=None):
        args = [sys.executable, SCRIPT, "--sources", self.tmp]
        if allow is not None:
            p = os.path.join(self.tmp, "allow.txt")
            with open(p, "w", encoding="utf-8") as fh:
                fh.write(allow)
            args += ["--allow", p]
        return subprocess.run(args, capture_output=True, text=True)

    def test_faults_are_found_and_only_they(self):
        r = self.run_check()
        self.assertEqual(r.returncode, 1, r.stdout + r.stderr)
        faults = [l for l in r.stderr.splitlines() if l.startswith("cadastre/")]
        self.assertEqual(len(faults), 5, r.stderr)
        ed = "cadastre/editing/ed/Ed.cpp:"
        self.assertTrue(any(l.startswith(ed) and "(MarkModified in Typed)" in l for l in faults), faults)
        self.assertTrue(any("(Refresh in Replaced)" in l for l in faults), faults)
        self.assertTrue(any("UndoStack().Clear()" in l for l in faults), faults)
        self.assertTrue(any("u->ResetClean()" in l for l in faults), faults)
        test = [l for l in faults if "tests/" in l]
        self.assertEqual(len(test), 1, faults)
        self.assertTrue(test[0].startswith("cadastre/editing/ed/tests/test_ed.cpp:") and "UndoStack()->Clear()" in test[0],
                        test)
        self.assertFalse(any("(Count in" in l or l.startswith("cadastre/workfiles") for l in faults), faults)

    def test_the_allow_list_lets_a_mark_through_and_only_shrinks(self):
        r = self.run_check("cadastre/editing/ed/Ed.cpp Replaced Refresh  # rereads\n")
        self.assertEqual(r.returncode, 1)
        self.assertNotIn("(Refresh in Replaced)", r.stderr)
        r = self.run_check("cadastre/editing/ed/Ed.cpp Replaced Refresh\ncadastre/editing/ed/Ed.cpp Typed DescOfRow\n")
        self.assertIn("\"DescOfRow in Typed\" is made no more", r.stderr)
        r = self.run_check("cadastre/editing/ed/tests/test_ed.cpp AFixtureStartsAfresh Clear\n")
        self.assertNotIn("tests/test_ed.cpp:", r.stderr)
        r = self.run_check("cadastre/editing/ed/tests/test_ed.cpp Case Clear\n")
        self.assertIn("tests/test_ed.cpp:", r.stderr)
        self.assertIn("\"Clear in Case\" is made no more", r.stderr)

    def test_a_clean_tree_passes(self):
        os.remove(os.path.join(self.tmp, "cadastre/editing/ed/Ed.cpp"))
        os.remove(os.path.join(self.tmp, "cadastre/editing/ed/tests/test_ed.cpp"))
        r = self.run_check()
        self.assertEqual(r.returncode, 0, r.stderr)


if __name__ == "__main__":
    unittest.main()
