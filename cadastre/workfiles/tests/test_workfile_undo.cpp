// The undo history of a work and its typed rows: every step of a sequence of
// edits undone and redone gives back the saved work byte for byte; "modified"
// follows the clean index, and a change marked without a step keeps it until
// the next save; a record written back changes only its own cells;
// random edits through records and through cells agree.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <random>

#include "Contested.h"
#include "DeedList.h"
#include "MsgSink.h"
#include "PersonList.h"
#include "WorkCols.h"
#include "WorkDocument.h"
#include "WorkRecord.h"
#include "WorkTestKit.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using namespace plovit::cadastre::wftest;

namespace {

struct TUndoSink : TMsgSink {
  void ShowErrMsg(const QString&, bool, bool, bool) override {}
};

class WorkUndo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Tmp.isValid());
    SetMsgSink(&Sink);
  }
  void TearDown() override { SetMsgSink(nullptr); }
  // The work saved, as the bytes of its file.
  QByteArray Saved(TFileDocCad& w) {
    TFileHandle h;
    const QString p = Tmp.filePath(QString("s%1.SCxml").arg(++FSaves));
    EXPECT_TRUE(w.SaveToXmlFile(p, false, false, h));
    return ReadBytes(p);
  }
  QTemporaryDir Tmp;
  TUndoSink Sink;
  TGlobalsGuard Globals;
  int FSaves = 0;
};

QString UndoLandCsv(double x, const QString& nrCad) {
  TImobil imob;
  auto land = Square(x, 600000, 10, "T");
  land->SetIsTeren(true);
  imob.Parcele.Add(land.release());
  imob.FNrCad = nrCad;
  return imob.SaveToCsvString(ChCsvGrid);
}

// The bulk replace of an editor: every cell of a column holding the text.
void UndoReplaceAll(TWorkRowStore& s, int col, const QString& from, const QString& to) {
  s.BeginUndoStep();
  for (int r = s.FixedRows(); r < s.RowCount(); ++r)
    if (s.Cell(col, r).contains(from)) s.SetCellRecorded(col, r, QString(s.Cell(col, r)).replace(from, to));
  s.EndUndoStep();
}

TEST_F(WorkUndo, EveryStepUndoneAndRedoneGivesBackTheSavedWork) {
  TFileDocCad w(true);
  FillWork(w, 5);
  TWorkRowStore& s = w.Rows();
  TWorkUndoStack& u = *s.UndoStack();
  ASSERT_EQ(u.Count(), 0) << "a load starts a new history";
  std::vector<QByteArray> states{Saved(w)};
  std::vector<std::function<void()>> steps{
      [&] { s.SetCellRecorded(wcStrada, 1, "Str. Nouă"); },
      [&] { s.SetCellRecorded(wcImobil, 2, UndoLandCsv(500100, "C2")); },
      [&] { s.InsertRowRecorded(3); },
      [&] {
        // A row made and filled in one step.
        s.BeginUndoStep();
        s.InsertRowRecorded(s.RowCount());
        s.SetCellRecorded(wcIdTeren, s.LastRow(), "2001");
        s.SetCellRecorded(wcImobil, s.LastRow(), UndoLandCsv(500300, "C9"));
        s.EndUndoStep();
      },
      [&] { UndoReplaceAll(s, wcTarla, "ăîşţ", "T-"); },
      [&] { s.SetOutlineRecorded(2, Square(500500, 600000, 5, "N")); },
      [&] { s.SetOutlineRecorded(1, nullptr); },
      [&] { s.MoveRowRecorded(1, 4); },
      [&] { s.DeleteRowRecorded(2); },
  };
  for (auto& step : steps) {
    const int before = u.Count();
    step();
    ASSERT_EQ(u.Count(), before + 1) << "each edit is one step, the bulk replace too";
    states.push_back(Saved(w));
    ASSERT_NE(states.back(), states[states.size() - 2]) << "step " << states.size() - 1 << " changed the work";
  }
  for (int i = int(steps.size()); i > 0; --i) {
    u.Undo();
    EXPECT_EQ(Saved(w), states[size_t(i - 1)]) << "after undoing step " << i;
  }
  EXPECT_FALSE(u.CanUndo());
  for (size_t i = 1; i <= steps.size(); ++i) {
    u.Redo();
    EXPECT_EQ(Saved(w), states[i]) << "after redoing step " << i;
  }
  // The row shift of the bulk replace: undone as one.
  u.Undo(), u.Undo(), u.Undo(), u.Undo(), u.Undo();
  EXPECT_EQ(Saved(w), states[4]);
}

TEST_F(WorkUndo, ModifiedFollowsTheCleanIndex) {
  TFileDocCad w(true);
  FillWork(w, 3);
  TWorkRowStore& s = w.Rows();
  TWorkUndoStack& u = *s.UndoStack();
  int seen = 0;
  const int id = u.AddObserver([&] { ++seen; });
  EXPECT_FALSE(s.Modified());
  s.SetCellRecorded(wcStrada, 1, "a");
  s.SetCellRecorded(wcStrada, 1, "b");
  EXPECT_TRUE(s.Modified());
  EXPECT_GT(seen, 0) << "observers see every change";
  Saved(w);
  EXPECT_FALSE(s.Modified()) << "saved";
  EXPECT_EQ(u.CleanIndex(), 2);
  u.Undo();
  EXPECT_TRUE(s.Modified()) << "undone past the save";
  u.Undo();
  EXPECT_TRUE(s.Modified());
  u.Redo();
  EXPECT_TRUE(s.Modified());
  u.Redo();
  EXPECT_FALSE(s.Modified()) << "redone to the save";
  // A new edit after an undo past the save: the saved state cannot come back.
  u.Undo();
  s.SetCellRecorded(wcStrada, 1, "c");
  EXPECT_EQ(u.CleanIndex(), -1);
  u.Undo();
  EXPECT_TRUE(s.Modified());
  // A direct change marked modified stays so until the next save.
  Saved(w);
  s.SetCell(wcStrada, 2, "direct");
  s.SetModified(true);
  EXPECT_TRUE(s.Modified());
  u.Redo();
  u.Undo();
  EXPECT_TRUE(s.Modified());
  Saved(w);
  EXPECT_FALSE(s.Modified());
  // A step with no edit is none; nested steps are one.
  u.Redo();
  const int n = u.Count();
  ASSERT_EQ(u.Index(), n);
  s.BeginUndoStep();
  s.SetCellRecorded(wcStrada, 1, s.Cell(wcStrada, 1));
  s.EndUndoStep();
  EXPECT_EQ(u.Count(), n);
  s.BeginUndoStep();
  s.SetCellRecorded(wcStrada, 1, "x");
  s.BeginUndoStep();
  s.SetCellRecorded(wcStrada, 2, "y");
  EXPECT_FALSE(u.CanUndo()) << "no undo while a step is open";
  s.EndUndoStep();
  s.EndUndoStep();
  EXPECT_EQ(u.Count(), n + 1);
  u.RemoveObserver(id);
}

// A change that makes no step of the history (a direct change of a cell)
// marked modified, by the rows or by the document: no undo leads back to the
// saved state until the next save, after which an edit undone back to the
// save is clean again.
TEST_F(WorkUndo, AChangeMarkedWithoutAStepStaysModifiedThroughUndoUntilSaved) {
  for (const bool byDocument : {false, true}) {
    SCOPED_TRACE(byDocument ? "marked by the document" : "marked by the rows");
    TWorkDocument doc(TWorkKind::Sector);
    TMemRowStore& s = doc.Rows();
    s.SetRowCount(3);
    s.SetCell(wcIdTeren, 1, "101");
    s.SetCell(wcIdTeren, 2, "102");
    const QString file = Tmp.filePath(QStringLiteral("marked%1.SCxml").arg(int(byDocument)));
    ASSERT_TRUE(doc.Save(file));
    ASSERT_FALSE(doc.Modified());
    s.SetCellRecorded(wcStrada, 1, "a");
    ASSERT_TRUE(doc.Modified());
    s.SetCell(wcStrada, 2, "direct");
    if (byDocument)
      doc.MarkModified();
    else
      s.SetModified(true);
    ASSERT_TRUE(doc.Undo());
    EXPECT_TRUE(doc.Modified()) << "back at the saved step, the direct change is still unsaved";
    EXPECT_EQ(s.Cell(wcStrada, 2), "direct");
    ASSERT_TRUE(doc.Redo());
    ASSERT_TRUE(doc.Undo());
    EXPECT_TRUE(doc.Modified());
    ASSERT_TRUE(doc.Save(file));
    EXPECT_FALSE(doc.Modified()) << "saved";
    // The usual road: an edit, marked or not, undone back to the save is clean.
    s.SetCellRecorded(wcStrada, 1, "b");
    EXPECT_TRUE(doc.Modified());
    ASSERT_TRUE(doc.Undo());
    EXPECT_FALSE(doc.Modified());
    ASSERT_TRUE(doc.Redo());
    // The document's mark after a step only is the step's; the rows' own
    // mark is for a change no step keeps, even while the work is modified.
    if (byDocument)
      doc.MarkModified();
    else
      s.SetModified(true);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Modified(), !byDocument) << "the mark followed the step";
    ASSERT_TRUE(doc.Save(file));
    // Marked at the saved state: modified.
    if (byDocument)
      doc.MarkModified();
    else
      s.SetModified(true);
    EXPECT_TRUE(doc.Modified());
  }
  // A documentation's content is none of the rows': its mark is for a change
  // no step keeps, even right after a step.
  struct TNoteCmd : TWorkCommand {
    void Redo() override {}
    void Undo() override {}
  };
  TWorkDocument cp(TWorkKind::Documentation);
  cp.SetClean();
  cp.UndoStack().Push(std::make_unique<TNoteCmd>());
  cp.MarkModified();
  ASSERT_TRUE(cp.Undo());
  EXPECT_TRUE(cp.Modified());
  cp.SetClean();
  EXPECT_FALSE(cp.Modified());
  // A change outside the rows told while the work is already modified: the
  // saved step is gone all the same.
  TWorkDocument sc(TWorkKind::Sector);
  sc.Rows().SetRowCount(2);
  sc.SetClean();
  sc.Rows().SetCellRecorded(wcStrada, 1, "a");
  sc.MarkChangedWithoutStep();
  bool allUndone = true;
  ASSERT_TRUE(sc.Undo(&allUndone));
  EXPECT_TRUE(sc.Modified());
  EXPECT_FALSE(allUndone);
}

// A change no step keeps, made between the steps since the save and marked
// only after a later step: undone back to the saved step, the work is still
// modified. A direct change before the save (or the load) is not.
TEST_F(WorkUndo, AChangeNoStepKeepsIsSeenThroughTheStepsAfterIt) {
  struct TCase {
    const char* name;
    std::function<void(TMemRowStore&)> beforeSave, betweenSteps;
    bool modifiedAtSave;
  };
  const auto directCell = [](TMemRowStore& s) { s.SetCell(wcStrada, 2, "direct"); };
  const std::vector<TCase> cases{
      {"a cell changed directly", {}, directCell, true},
      {"an outline changed in place", {}, [](TMemRowStore& s) { s.OutlineToChange(1)->AddPoint(5, 5); }, true},
      {"a row added directly", {}, [](TMemRowStore& s) { s.InsertRow(s.RowCount()); }, true},
      {"a row mark set directly", {}, [](TMemRowStore& s) { s.SetCellTag(0, 2, 1); }, true},
      {"steps only", {}, {}, false},
      {"a direct change before the save", directCell, {}, false},
  };
  int n = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TWorkDocument doc(TWorkKind::Sector);
    TMemRowStore& s = doc.Rows();
    s.SetRowCount(3);
    s.SetCell(wcIdTeren, 1, "101");
    s.SetCell(wcIdTeren, 2, "102");
    s.SetOutline(1, Square(500000, 600000, 10, "P"));
    if (c.beforeSave) c.beforeSave(s);
    const QString file = Tmp.filePath(QStringLiteral("between%1.SCxml").arg(++n));
    ASSERT_TRUE(doc.Save(file));
    s.SetCellRecorded(wcStrada, 1, "a");
    if (c.betweenSteps) c.betweenSteps(s);
    s.SetCellRecorded(wcTarla, 1, "b");
    doc.MarkModified();
    while (doc.Undo()) {
    }
    EXPECT_EQ(doc.Modified(), c.modifiedAtSave);
    // Saved, the change is the saved state's: an edit undone back is clean.
    ASSERT_TRUE(doc.Save(file));
    ASSERT_TRUE(doc.Redo());
    doc.MarkModified();
    ASSERT_TRUE(doc.Undo());
    EXPECT_FALSE(doc.Modified()) << "the save took the change in";
  }
}

// A mark told while a step is being built is judged against the whole step
// once it is kept: the step's own edits keep the saved step reachable (undone,
// the work is clean and the notice comes), a direct change made inside the
// step does not. The UAT's limits history is a step of its own.
TEST_F(WorkUndo, AMarkInsideAnOpenStepIsJudgedWhenTheStepEnds) {
  struct TCase {
    const char* name;
    TWorkKind kind;
    bool limits;
    std::function<void(TWorkDocument&)> inside;
    bool modifiedUndone;
  };
  const auto recorded = [](TWorkDocument& d) { d.Rows().SetCellRecorded(1, 1, "a"); };
  const std::vector<TCase> cases{
      {"a recorded edit, marked inside its step", TWorkKind::Sector, false, recorded, false},
      {"marked twice inside a nested step", TWorkKind::MultiCad, false,
       [&](TWorkDocument& d) {
         d.MarkModified();
         d.Rows().BeginUndoStep();
         recorded(d);
         d.MarkModified();
         d.Rows().EndUndoStep();
       },
       false},
      {"a direct change inside the step", TWorkKind::Sector, false,
       [&](TWorkDocument& d) {
         recorded(d);
         d.Rows().SetCell(2, 1, "direct");
       },
       true},
      {"a UAT limit edited inside the limits' step", TWorkKind::UAT, true,
       [](TWorkDocument& d) { d.Limits().SetCellRecorded(1, 1, "L"); }, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TWorkDocument doc(c.kind);
    TMemRowStore& s = c.limits ? doc.Limits() : doc.Rows();
    doc.Rows().SetRowCount(2);
    doc.Limits().SetRowCount(std::max(doc.Limits().RowCount(), 2));
    doc.SetClean();
    s.BeginUndoStep();
    c.inside(doc);
    doc.MarkModified();
    EXPECT_TRUE(s.UndoStack()->MacroOpen());
    s.EndUndoStep();
    EXPECT_TRUE(doc.Modified());
    bool allUndone = false;
    ASSERT_TRUE(doc.Undo(&allUndone, c.limits));
    EXPECT_EQ(doc.Modified(), c.modifiedUndone);
    EXPECT_EQ(allUndone, !c.modifiedUndone) << "the notice that every change was undone";
    ASSERT_TRUE(doc.Redo(c.limits));
    EXPECT_TRUE(doc.Modified()) << "redone, the mark is back";
  }
  // A step that kept nothing: the mark is a change no step keeps.
  TWorkDocument doc(TWorkKind::Sector);
  doc.Rows().SetRowCount(2);
  doc.SetClean();
  doc.Rows().BeginUndoStep();
  doc.MarkModified();
  EXPECT_FALSE(doc.Modified()) << "not judged while the step is open";
  doc.Rows().EndUndoStep();
  EXPECT_TRUE(doc.Modified());
}

// The history starts afresh only through the document, which is told what the
// work then is: clean (closing does not ask) or modified (closing asks, and no
// undo finds a saved step); a mark waiting for an open step goes with the
// history.
TEST_F(WorkUndo, TheHistoryStartsAfreshCleanOrModifiedAsTheDocumentIsTold) {
  for (const TWorkKind kind : {TWorkKind::Sector, TWorkKind::UAT, TWorkKind::Documentation}) {
    SCOPED_TRACE(int(kind));
    for (const TWorkHistoryStart state : {TWorkHistoryStart::Clean, TWorkHistoryStart::Modified}) {
      TWorkDocument doc(kind);
      doc.Rows().SetColCount(std::max(doc.Rows().ColCount(), 3));
      doc.Rows().SetRowCount(2);
      doc.Rows().SetCellRecorded(1, 1, "a");
      doc.Rows().SetCell(2, 1, "direct");
      doc.Rows().BeginUndoStep();
      doc.MarkModified();
      doc.StartHistory(state);
      const bool modified = state == TWorkHistoryStart::Modified;
      EXPECT_EQ(doc.Modified(), modified);
      EXPECT_FALSE(doc.CanUndo());
      EXPECT_FALSE(doc.UndoStack().MacroOpen());
      doc.Rows().SetCellRecorded(1, 1, "b");
      EXPECT_TRUE(doc.Modified());
      bool allUndone = false;
      ASSERT_TRUE(doc.Undo(&allUndone));
      EXPECT_EQ(doc.Modified(), modified);
      EXPECT_EQ(allUndone, !modified);
    }
  }
}

// A cell written directly and put back to its saved text is no change the
// history misses; a store changed directly otherwise stays changed whatever
// its cells do until it is saved, and after the save its cells are followed
// afresh.
TEST_F(WorkUndo, ACellPutBackIsNoChangeUnlessTheStoreChangedOtherwise) {
  struct TCase {
    const char* name;
    std::function<void(TMemRowStore&)> edit;
    bool changed;
  };
  const auto cell = [](const char* text) { return [=](TMemRowStore& s) { s.SetCell(wcStrada, 1, text); }; };
  const auto outline = [](TMemRowStore& s) { s.SetOutline(2, Square(500000, 600000, 10, "P")); };
  const auto save = [](TMemRowStore& s) { s.SetModified(false); };
  const auto seq = [](std::vector<std::function<void(TMemRowStore&)>> steps) {
    return [=](TMemRowStore& s) {
      for (const auto& f : steps) f(s);
    };
  };
  const std::vector<TCase> cases{
      {"a cell changed", cell("x"), true},
      {"a cell changed and put back", seq({cell("x"), cell("a")}), false},
      {"two cells changed, one put back", seq({cell("x"), [](TMemRowStore& s) { s.SetCell(wcTarla, 1, "t"); },
                                               cell("a")}),
       true},
      {"an outline set, a cell changed and put back", seq({outline, cell("x"), cell("a")}), true},
      {"a cell changed, an outline set, the cell put back", seq({cell("x"), outline, cell("a")}), true},
      {"changed, saved, changed again", seq({outline, cell("x"), save, cell("y")}), true},
      {"changed, saved, changed and put back to the saved text",
       seq({outline, cell("x"), save, cell("y"), cell("x")}), false},
      {"changed, saved, put back to the text before the save",
       seq({outline, cell("x"), save, cell("a")}), true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMemRowStore s(kSectorColCount, 3);
    s.SetCell(wcStrada, 1, "a");
    s.SetModified(false);
    ASSERT_FALSE(s.ChangedOutsideHistory());
    c.edit(s);
    // A step after the edits: what the history does not keep is told apart.
    s.SetCellRecorded(wcIdTeren, 2, "102");
    EXPECT_EQ(s.ChangedOutsideHistory(), c.changed);
  }
}

// The UAT's points renumbered: one step of the work's history (the limits'
// a step of theirs), undone to the old names and the saved work, redone to
// the new names; renumbered again the same way, nothing changes.
TEST_F(WorkUndo, PointsRenumberingIsOneStepOfEachHistory) {
  TWorkDocument doc(TWorkKind::UAT);
  TMemRowStore fresh(kUATSectorColCount, 3);
  fresh.SetOutline(1, Square(0, 0, 10, "a"));
  fresh.SetOutline(2, Square(10, 0, 10, "b"));
  doc.Rows().TakeRows(fresh);
  doc.Limits().SetRowCount(2);
  doc.Limits().SetOutline(1, Square(100, 100, 10, "l"));
  doc.SetClean();
  ASSERT_FALSE(doc.Modified());
  ASSERT_TRUE(doc.WorkUAT()->RenumPoints("P10"));
  EXPECT_EQ(doc.Rows().Outline(1)->GetPoint(0).FNoPt, "P10");
  EXPECT_EQ(doc.Limits().Outline(1)->GetPoint(0).FNoPt, "P16");
  EXPECT_TRUE(doc.Modified());
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(doc.Rows().Outline(1)->GetPoint(0).FNoPt, "a1");
  EXPECT_EQ(doc.Rows().Outline(2)->GetPoint(0).FNoPt, "b1");
  EXPECT_TRUE(doc.Modified()) << "the limits' step is still done";
  bool allUndone = false;
  ASSERT_TRUE(doc.Undo(&allUndone, true));
  EXPECT_EQ(doc.Limits().Outline(1)->GetPoint(0).FNoPt, "l1");
  EXPECT_TRUE(allUndone);
  EXPECT_FALSE(doc.Modified()) << "back at the saved work";
  ASSERT_TRUE(doc.Redo());
  EXPECT_EQ(doc.Rows().Outline(1)->GetPoint(0).FNoPt, "P10");
  EXPECT_TRUE(doc.Modified());
  ASSERT_TRUE(doc.Redo(true));
  doc.SetClean();
  EXPECT_FALSE(doc.WorkUAT()->RenumPoints("P10")) << "the same names again";
  EXPECT_FALSE(doc.Modified());
}

// The work information and the supplementary information changed in place
// through the work object: modified whatever is undone, until saved or put
// back as it was saved; a reload forgets the change. The panel's own taking
// of the information again (SetInfoDerived) leaves an unmodified work
// unmodified.
TEST_F(WorkUndo, TheWorkInformationChangedInPlaceIsSeenUntilSaved) {
  struct TCase {
    const char* name;
    std::function<void(TFileDocCad&)> change, back;
  };
  const std::vector<TCase> cases{
      {"the drawing file", [](TFileDocCad& w) { w.Info().DwgFile = "/plans/other.dwg"; },
       [](TFileDocCad& w) { w.Info().DwgFile = "/plans/s7.dwg"; }},
      {"the unit", [](TFileDocCad& w) { w.Info().Siruta = 203; }, [](TFileDocCad& w) { w.Info().Siruta = 202; }},
      {"the coordinates' decimals", [](TFileDocCad& w) { w.Info().FixNrZecCoo = 3; },
       [](TFileDocCad& w) { w.Info().FixNrZecCoo = -1; }},
      {"the authorised person", [](TFileDocCad& w) { w.Info().PersAut.Nume = "Popa"; },
       [](TFileDocCad& w) { w.Info().PersAut.Nume.clear(); }},
      {"a neighbour of the plan", [](TFileDocCad& w) { w.InfoSuplLucrPP().VecNord = "drum"; },
       [](TFileDocCad& w) { w.InfoSuplLucrPP().VecNord.clear(); }},
      {"the plan's scale", [](TFileDocCad& w) { w.InfoSuplLucrPP().ScaraPAD = 1000; },
       [](TFileDocCad& w) { w.InfoSuplLucrPP().ScaraPAD = 500; }},
  };
  int n = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TWorkDocument doc(TWorkKind::Sector);
    doc.Rows().SetRowCount(2);
    doc.Rows().SetCell(wcIdTeren, 1, "101");
    doc.WorkFile().Info().Siruta = 202;
    doc.WorkFile().Info().DwgFile = "/plans/s7.dwg";
    doc.WorkFile().InfoSuplLucrPP().ScaraPAD = 500;
    const QString file = Tmp.filePath(QStringLiteral("info%1.SCxml").arg(++n));
    ASSERT_TRUE(doc.Save(file));
    ASSERT_FALSE(doc.Modified());
    doc.Rows().SetCellRecorded(wcStrada, 1, "a");
    c.change(doc.WorkFile());
    EXPECT_TRUE(doc.Modified());
    ASSERT_TRUE(doc.Undo());
    EXPECT_TRUE(doc.Modified()) << "no step keeps the change: undone, it is still unsaved";
    c.back(doc.WorkFile());
    EXPECT_FALSE(doc.Modified()) << "put back as saved";
    c.change(doc.WorkFile());
    ASSERT_TRUE(doc.Open(file));
    EXPECT_FALSE(doc.Modified()) << "read again";
    c.change(doc.WorkFile());
    ASSERT_TRUE(doc.Save(file));
    EXPECT_FALSE(doc.Modified()) << "saved";
    ASSERT_TRUE(doc.Open(file));
    EXPECT_FALSE(doc.Modified());
    c.back(doc.WorkFile());
    EXPECT_TRUE(doc.Modified()) << "the saved change is the work's now";
  }
  // The panel's taking: clean stays clean, a change in place stays one.
  TWorkDocument doc(TWorkKind::Sector);
  doc.WorkFile().Info().LucrNr = "12";
  doc.SetClean();
  TInfo fromPanel = doc.WorkFile().Info();
  fromPanel.DwgFile = "/plans/start.dwg";
  fromPanel.LucrData = "01.01.2027";
  doc.SetInfoDerived(fromPanel);
  EXPECT_FALSE(doc.Modified());
  EXPECT_EQ(doc.WorkFile().Info().DwgFile, "/plans/start.dwg");
  doc.WorkFile().Info().OperType = 2;
  EXPECT_TRUE(doc.Modified()) << "a change in place after the taking";
  doc.SetClean();
  EXPECT_FALSE(doc.Modified());
}

TEST_F(WorkUndo, TypedRowReadOnceAndWrittenBackChangesOnlyItsCells) {
  TFileDocCad w(true);
  FillWork(w, 3);
  TWorkRowStore& s = w.Rows();
  s.SetCell(wcImobil, 1, UndoLandCsv(500000, "C1"));
  TPersonList pl;
  TPerson p;
  p.SetLastName("Ionescu");
  p.SetFirstName("Maria");
  pl.Add(p);
  s.SetCell(wcPersoane, 1, pl.SaveToCsvString(ChCsvGrid));
  const TWorkRecord& rec = s.Record(1);
  EXPECT_EQ(&s.Record(1), &rec) << "read once, then kept";
  EXPECT_EQ(rec.Imobil.FNrCad, "C1");
  ASSERT_EQ(rec.Persons->Count(), 1);
  EXPECT_TRUE(rec.HasRegistrations);

  const QByteArray before = RowsState(s);
  std::vector<QString> cells;
  for (int c = 0; c < s.ColCount(); ++c) cells.push_back(s.Cell(c, 1));
  auto edit = s.RecordCopy(1);
  TPerson q = edit->Persons->GetPerson(0);
  q.SetFirstName("Elena");
  edit->Persons->SetPerson(0, q);
  const int n = s.UndoStack()->Count();
  s.SetRecordRecorded(1, *edit);
  EXPECT_EQ(s.UndoStack()->Count(), n + 1) << "one command";
  for (int c = 0; c < s.ColCount(); ++c)
    if (c != wcPersoane) { EXPECT_EQ(s.Cell(c, 1), cells[size_t(c)]) << "column " << c << " untouched"; }
  EXPECT_EQ(s.Record(1).Persons->GetPerson(0).FirstName(), "Elena") << "the cell command renewed the record";
  // A record written back unchanged is no command, also with cells its
  // readers refuse (the fixture's texts).
  s.SetRecordRecorded(1, *s.RecordCopy(1));
  s.SetRecordRecorded(2, *s.RecordCopy(2));
  EXPECT_EQ(s.UndoStack()->Count(), n + 1);
  s.UndoStack()->Undo();
  EXPECT_EQ(RowsState(s), before);
  EXPECT_EQ(s.Record(1).Persons->GetPerson(0).FirstName(), "Maria");
  // A change made directly is found by the cell's text.
  s.SetCell(wcImobil, 1, UndoLandCsv(500000, "C7"));
  EXPECT_EQ(s.Record(1).Imobil.FNrCad, "C7");
}

// A changed part goes back through the record's writer into the column its
// kind names, as one command that undo takes back; a part that writes as
// the row holds it is no command; SetPart writes directly, no undo step.
TEST_F(WorkUndo, APartIsWrittenIntoItsKindsColumnAsOneCommand) {
  TFileDocCad w(true);
  FillWork(w, 3);
  TWorkRowStore& s = w.Rows();
  s.SetCell(wcImobil, 1, UndoLandCsv(500000, "C1"));
  TPerson p;
  p.SetLastName("Ionescu");
  TPersonList holders;
  holders.Add(p);
  TDeed d;
  d.Number = "12";
  TDeedList deeds;
  deeds.Add(d, false);
  TContested c;
  c.ContestNr = 4;
  TContestedList contests;
  contests.Add(c, true);
  TImobil imob;
  ASSERT_TRUE(s.ReadProperty(1, imob));
  imob.FNrCad = "C2";
  const struct {
    const char* what;
    int col;
    std::function<bool()> write;
    QString text;
  } cases[] = {
      {"holders", wcPersoane, [&] { return s.SetPartRecorded(1, holders); }, TWorkRecord::Text(holders)},
      {"deeds", wcActe, [&] { return s.SetPartRecorded(1, deeds); }, TWorkRecord::Text(deeds)},
      {"contestations", wcContestatii, [&] { return s.SetPartRecorded(1, contests); }, TWorkRecord::Text(contests)},
      {"property", wcImobil, [&] { return s.SetPartRecorded(1, imob); }, TWorkRecord::Text(imob)},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    const QByteArray before = RowsState(s);
    std::vector<QString> cells;
    for (int col = 0; col < s.ColCount(); ++col) cells.push_back(s.Cell(col, 1));
    const int n = s.UndoStack()->Count();
    ASSERT_TRUE(k.write());
    EXPECT_EQ(s.UndoStack()->Count(), n + 1);
    EXPECT_EQ(s.Cell(k.col, 1), k.text);
    for (int col = 0; col < s.ColCount(); ++col)
      if (col != k.col) { EXPECT_EQ(s.Cell(col, 1), cells[size_t(col)]) << "column " << col; }
    EXPECT_FALSE(k.write()) << "the same part again";
    EXPECT_EQ(s.UndoStack()->Count(), n + 1);
    s.UndoStack()->Undo();
    EXPECT_EQ(RowsState(s), before);
    s.UndoStack()->Redo();
  }
  const int n = s.UndoStack()->Count();
  holders.Add(p);
  EXPECT_TRUE(s.SetPart(2, holders));
  EXPECT_EQ(s.Cell(wcPersoane, 2), TWorkRecord::Text(holders));
  EXPECT_EQ(s.UndoStack()->Count(), n) << "a direct change";
}

// Holders and deeds get storage only from a text: an empty cell reads as
// the empty list and writes the empty list's text; a part read before and
// then found empty is emptied, in the store's kept record too.
TEST_F(WorkUndo, HoldersAndDeedsAreStoredOnlyWhenTheirCellHoldsText) {
  TPersonList pl;
  TPerson p;
  p.SetLastName("Ionescu");
  pl.Add(p);
  const QString persons = pl.SaveToCsvString(ChCsvGrid);
  TWorkRecord rec;
  rec.HasRegistrations = true;
  rec.ReadPart(TWorkRecord::rpPersons, QString());
  rec.ReadPart(TWorkRecord::rpDeeds, QString());
  EXPECT_FALSE(rec.Persons.Made());
  EXPECT_FALSE(rec.Deeds.Made());
  EXPECT_FALSE(rec.Unread[TWorkRecord::rpPersons] || rec.Unread[TWorkRecord::rpDeeds]);
  EXPECT_EQ(rec.PartText(TWorkRecord::rpPersons), TPersonList().SaveToCsvString(ChCsvGrid));
  EXPECT_EQ(rec.PartText(TWorkRecord::rpDeeds), TDeedList().SaveToCsvString(ChCsvGrid));
  rec.ReadPart(TWorkRecord::rpPersons, persons);
  ASSERT_TRUE(rec.Persons.Made());
  EXPECT_EQ(rec.Persons->Count(), 1);
  rec.ReadPart(TWorkRecord::rpPersons, QString());
  EXPECT_EQ(rec.Persons->Count(), 0);

  TFileDocCad w(true);
  FillWork(w, 2);
  TWorkRowStore& s = w.Rows();
  s.SetCell(wcPersoane, 1, persons);
  s.SetCell(wcActe, 1, QString());
  EXPECT_EQ(s.Record(1).Persons->Count(), 1);
  EXPECT_FALSE(s.Record(1).Deeds.Made());
  s.SetCell(wcPersoane, 1, QString());
  EXPECT_EQ(s.Record(1).Persons->Count(), 0) << "the kept reading is renewed from the emptied cell";
  // A copy's part set whole is written back through its writer.
  auto edit = s.RecordCopy(1);
  edit->Persons = pl;
  s.SetRecordRecorded(1, *edit);
  EXPECT_EQ(s.Cell(wcPersoane, 1), persons);
}

// A multiple-cadastre row's column 10 is the work's property list: the record
// reads it as the list's own reader does (its answer kept, false for an empty
// cell, the refusal's reason kept), follows a direct change of the cell, and
// a sector row does not read it as a list.
TEST_F(WorkUndo, MultipleCadastreRowsRecordTheirPropertyList) {
  TImobile list;
  list.FOperType = 5;
  for (const char* nr : {"C1", "C2"}) {
    TImobil one;
    one.LoadFromCsvString(UndoLandCsv(500000, nr), ChCsvGrid);
    list.AddNew(&one);
  }
  const QString text = list.SaveToCsvString(ChCsvGrid);
  TMemRowStore cm(kCadMultiColCount, 4);
  const struct {
    QString cell;
    bool read;
    int count;
  } cases[] = {{text, true, 2}, {QString(), false, 0}, {QStringLiteral("CM,2,x"), false, 0}};
  for (int r = 1; r <= 3; ++r) cm.SetCell(wcImobil, r, cases[r - 1].cell);
  for (int r = 1; r <= 3; ++r) {
    const auto& c = cases[r - 1];
    TImobile fresh;
    QString why;
    const bool ok = fresh.LoadFromCsvString(c.cell, ChCsvGrid, &why);
    const TWorkRecord& rec = cm.Record(r);
    EXPECT_FALSE(rec.HasRegistrations);
    EXPECT_EQ(rec.ImobileRead, ok) << r;
    EXPECT_EQ(rec.ImobileRead, c.read) << r;
    EXPECT_EQ(rec.Imobile->Count(), c.count) << r;
    EXPECT_EQ(rec.ImobileWhy, why) << r;
    EXPECT_EQ(rec.Imobile->SaveToCsvString(ChCsvGrid), fresh.SaveToCsvString(ChCsvGrid)) << r;
    EXPECT_EQ(rec.Imobile->FOperType, fresh.FOperType) << r;
  }
  EXPECT_EQ(cm.Record(1).Imobile->GetImobil(1)->FNrCad, "C2");
  cm.SetCell(wcImobil, 1, QString());
  EXPECT_FALSE(cm.Record(1).ImobileRead) << "a direct change is found by the cell's text";
  TMemRowStore sector(kSectorColCount, 2);
  sector.SetCell(wcImobil, 1, text);
  EXPECT_FALSE(sector.Record(1).ImobileRead);
  EXPECT_EQ(sector.Record(1).Imobile->Count(), 0);
}

// A caller that changes the property it reads gets a fresh reading of column
// 10: the same answer, reason and content as the record's, its own to change
// (the record and the next reading stay as the cell says).
TEST_F(WorkUndo, FreshReadingsOfThePropertyAreTheCallersOwn) {
  TImobile list;
  list.FOperType = 5;
  TImobil one;
  one.LoadFromCsvString(UndoLandCsv(500000, "C1"), ChCsvGrid);
  list.AddNew(&one);
  const QString listText = list.SaveToCsvString(ChCsvGrid), oneText = UndoLandCsv(500000, "C1");
  const QString cells[] = {listText, QString(), QStringLiteral("CM,2,x")};
  TMemRowStore cm(kCadMultiColCount, 4), sector(kSectorColCount, 4);
  for (int r = 1; r <= 3; ++r) {
    cm.SetCell(wcImobil, r, cells[r - 1]);
    sector.SetCell(wcImobil, r, r == 1 ? oneText : cells[r - 1]);
  }
  for (int r = 1; r <= 3; ++r) {
    TImobile fresh;
    QString why;
    const TWorkRecord& rec = cm.Record(r);
    EXPECT_EQ(cm.ReadPropertyList(r, fresh, &why), rec.ImobileRead) << r;
    EXPECT_EQ(why, rec.ImobileWhy) << r;
    EXPECT_EQ(fresh.SaveToCsvString(ChCsvGrid), rec.Imobile->SaveToCsvString(ChCsvGrid)) << r;
    TImobil prop;
    QString propWhy;
    const TWorkRecord& srec = sector.Record(r);
    EXPECT_EQ(sector.ReadProperty(r, prop, &propWhy), r == 1) << r;
    EXPECT_EQ(prop.SaveToCsvString(ChCsvGrid), srec.Imobil.SaveToCsvString(ChCsvGrid)) << r;
    EXPECT_EQ(propWhy.isEmpty(), r == 1) << "a refused or empty text says why: " << r;
  }
  TImobile mine;
  ASSERT_TRUE(cm.ReadPropertyList(1, mine));
  mine.GetImobil(0)->FNrCad = "C9";
  EXPECT_EQ(cm.Record(1).Imobile->GetImobil(0)->FNrCad, "C1");
  TImobile again;
  ASSERT_TRUE(cm.ReadPropertyList(1, again));
  EXPECT_EQ(again.GetImobil(0)->FNrCad, "C1");
  EXPECT_EQ(cm.Cell(wcImobil, 1), listText);
}
// A multiple-cadastre row's column 13 (the work's extra information, kept
// without its number and date, as its window writes it) and column 14 (the
// case file) are read into the record as their own readers read them,
// cleared for an empty cell, found again after a direct change, kept in a
// record's copy; a sector row's columns 13 and 14 are other data and are not
// read so.
TEST_F(WorkUndo, MultipleCadastreRowsRecordTheirWorkInformationAndCaseFile) {
  TInfoSuplLucr info;
  info.NrLucr = "12";
  info.VecNord = "Pop Ion";
  info.NrContrServ = "C-7";
  TInfoDosar dosar;
  dosar.NrDosDep = "4512";
  dosar.NrIE = "100200";
  const QString infoText = info.SaveToCsvString(ChCsvGrid, false), dosarText = dosar.SaveToCsvString(ChCsvGrid);
  TMemRowStore cm(kCadMultiColCount, 4);
  const struct {
    QString info, dosar;
  } cases[] = {{infoText, dosarText}, {QString(), QString()}, {QStringLiteral("XX,1"), QStringLiteral("no file")}};
  for (int r = 1; r <= 3; ++r) {
    cm.SetCell(wcInscrieri, r, cases[r - 1].info);
    cm.SetCell(wcContestatii, r, cases[r - 1].dosar);
  }
  for (int r = 1; r <= 3; ++r) {
    const auto& c = cases[r - 1];
    TInfoSuplLucr freshInfo;
    if (!c.info.isEmpty()) freshInfo.LoadFromCsvString(c.info, ChCsvGrid, false);
    TInfoDosar freshDosar;
    if (!c.dosar.isEmpty()) freshDosar.LoadFromCsvString(c.dosar, ChCsvGrid);
    const TWorkRecord& rec = cm.Record(r);
    EXPECT_EQ(rec.InfoSupl->SaveToCsvString(ChCsvGrid, true), freshInfo.SaveToCsvString(ChCsvGrid, true)) << r;
    EXPECT_TRUE(rec.Dosar->IsEqualWith(freshDosar)) << r;
    EXPECT_EQ(rec.InfoSuplRead, r == 1) << "the reader's answer, false for an empty cell: " << r;
    const auto copy = cm.RecordCopy(r);
    EXPECT_EQ(copy->InfoSupl->SaveToCsvString(ChCsvGrid, true), freshInfo.SaveToCsvString(ChCsvGrid, true)) << r;
    EXPECT_TRUE(copy->Dosar->IsEqualWith(freshDosar)) << r;
  }
  EXPECT_EQ(cm.Record(1).InfoSupl->VecNord, "Pop Ion");
  EXPECT_EQ(cm.Record(1).InfoSupl->NrContrServ, "C-7");
  EXPECT_TRUE(cm.Record(1).InfoSupl->NrLucr.isEmpty()) << "the cell holds no work number";
  EXPECT_EQ(cm.Record(1).Dosar->NrDosDep, "4512");
  cm.SetCell(wcContestatii, 1, QString());
  EXPECT_TRUE(cm.Record(1).Dosar->IsEmpty()) << "a direct change is found by the cell's text";
  EXPECT_EQ(cm.Record(1).InfoSupl->VecNord, "Pop Ion");
  TMemRowStore sector(kSectorColCount, 2);
  sector.SetCell(wcInscrieri, 1, infoText);
  sector.SetCell(wcContestatii, 1, dosarText);
  EXPECT_TRUE(sector.Record(1).InfoSupl->VecNord.isEmpty());
  EXPECT_TRUE(sector.Record(1).Dosar->IsEmpty());
}

// Random edits, each made on one store through a record and on the other
// through the cells' own texts, and now and then through a cell on both:
// the stores hold the same cells and the same records at every step, and
// undoing everything gives the start back.
TEST_F(WorkUndo, RandomEditsThroughRecordsAndThroughCellsAgree) {
  std::mt19937 rnd(20261219);
  auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
  const int rows = 12;
  TMemRowStore a(kSectorColCount, rows + 1), b(kSectorColCount, rows + 1);
  for (int r = 1; r <= rows; ++r) {
    const QString land = UndoLandCsv(500000 + 20 * r, "C" + QString::number(r));
    a.SetCell(wcImobil, r, land), b.SetCell(wcImobil, r, land);
    a.SetCell(wcStrada, r, "S"), b.SetCell(wcStrada, r, "S");
  }
  const QByteArray start = RowsState(a);
  const QStringList names{"Pop", "Ionescu", "Dumitrescu, A", "Ştefan", "O\"Neil", "<x&y>"};
  for (int i = 0; i < 1000; ++i) {
    const int r = 1 + pick(rows);
    const int kind = pick(5);
    if (kind == 4) {
      // A plain cell edit on both.
      const QString t = names[pick(int(names.size()))] + QString::number(i);
      a.SetCellRecorded(wcStrada, r, t), b.SetCellRecorded(wcStrada, r, t);
    } else {
      auto rec = a.RecordCopy(r);
      // The same change made on a model read from b's cell.
      TWorkRecord other;
      other.HasRegistrations = true;
      const auto part = kind == 0 || kind == 3 ? TWorkRecord::rpImobil : kind == 1 ? TWorkRecord::rpPersons : TWorkRecord::rpDeeds;
      other.ReadPart(part, b.Cell(TWorkRecord::Column(part), r));
      const QString text = names[pick(int(names.size()))] + QString::number(pick(100));
      if (kind == 0) {
        rec->Imobil.FNrCad = other.Imobil.FNrCad = text;
      } else if (kind == 3) {
        rec->Imobil.FObservatii = other.Imobil.FObservatii = text + "\tnote";
      } else if (kind == 1) {
        TPerson p;
        p.SetLastName(text);
        p.SetFirstName(QString::number(i));
        if (rec->Persons->Count() > 2 && pick(2)) {
          rec->Persons->Delete(0), other.Persons->Delete(0);
        } else {
          rec->Persons->Add(p), other.Persons->Add(p);
        }
      } else {
        TDeed d;
        d.Number = text;
        d.Authority = "BCPI";
        rec->Deeds->Add(d, false), other.Deeds->Add(d, false);
      }
      a.SetRecordRecorded(r, *rec);
      b.SetCellRecorded(TWorkRecord::Column(part), r, other.PartText(part));
    }
    ASSERT_EQ(RowsState(a), RowsState(b)) << "edit " << i;
    const int c = 1 + pick(rows);
    for (int p = 0; p < TWorkRecord::rpCount; ++p)
      ASSERT_EQ(a.Record(c).PartText(TWorkRecord::TPart(p)), b.Record(c).PartText(TWorkRecord::TPart(p)))
          << "edit " << i << ", row " << c << ", part " << p;
  }
  while (a.UndoStack()->CanUndo()) a.UndoStack()->Undo();
  EXPECT_EQ(RowsState(a), start);
  EXPECT_FALSE(a.Modified());
}

// ---- the memory limit of the history

constexpr uint64_t kUndoMB = 1048576;

// Appends one value to the work and takes it back; tells the size given.
class TSizedAppendCmd : public TWorkCommand {
 public:
  TSizedAppendCmd(std::vector<int>& work, int value, uint64_t size) : FWork(work), FValue(value), FSize(size) {}
  void Redo() override { FWork.push_back(FValue); }
  void Undo() override {
    ASSERT_FALSE(FWork.empty());
    ASSERT_EQ(FWork.back(), FValue) << "undone out of order";
    FWork.pop_back();
  }
  uint64_t GetMemSize() const override { return FSize; }

 private:
  std::vector<int>& FWork;
  int FValue;
  uint64_t FSize;
};

// A command that does not tell its size.
class TUntoldSizeCmd : public TWorkCommand {
 public:
  void Redo() override {}
  void Undo() override {}
};

// Steps of the given sizes, each one value (a macro of three commands when
// the size is negative: three thirds of it).
void PushSizedSteps(TWorkUndoStack& u, std::vector<int>& work, const std::vector<int64_t>& kb) {
  for (int64_t k : kb) {
    const int v = int(work.size()) + 1;
    if (k >= 0) {
      u.Push(std::make_unique<TSizedAppendCmd>(work, v, uint64_t(k) * 1024));
      continue;
    }
    u.BeginMacro();
    for (int i = 0; i < 3; ++i) u.Push(std::make_unique<TSizedAppendCmd>(work, v * 100 + i, uint64_t(-k) * 1024 / 3));
    u.EndMacro();
  }
}

TEST(WorkUndoMemory, OldestWholeStepsDroppedOverTheLimit) {
  struct TCase {
    const char* Name;
    uint64_t LimitMB;
    std::vector<int64_t> StepsKB;  // negative: a macro of three commands
    int Kept;                      // steps kept, the newest ones
    uint64_t MemKB;
  };
  const TCase cases[] = {
      {"under the limit", 1, {300, 300, 300}, 3, 900},
      {"exactly the limit is kept", 1, {512, 512}, 2, 1024},
      {"one over drops the oldest", 1, {400, 400, 400}, 2, 800},
      {"several dropped for a big step", 1, {200, 200, 200, 900}, 1, 900},
      {"a step over the limit is kept alone", 1, {100, 100, 3000}, 1, 3000},
      {"the next step drops the big one", 1, {3000, 10}, 1, 10},
      {"a macro is dropped whole", 1, {-900, 300}, 1, 300},
      {"a macro makes room as one step", 2, {600, -1500, 300}, 2, 1800},
      {"the megabyte rule", 3, {1024, 1024, 1024, 1}, 3, 2049},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TWorkUndoStack u;
    u.SetMaxMemSizeInMB(c.LimitMB);
    ASSERT_EQ(u.MaxMemSize(), c.LimitMB * kUndoMB);
    std::vector<int> work;
    PushSizedSteps(u, work, c.StepsKB);
    EXPECT_EQ(u.Count(), c.Kept);
    EXPECT_EQ(u.Index(), c.Kept);
    EXPECT_EQ(u.MemSize(), c.MemKB * 1024);
    // Undo everything kept: the work goes back to the state after the
    // dropped steps, never further; redo gives the end state again.
    const std::vector<int> end = work;
    while (u.CanUndo()) u.Undo();
    const bool dropped = u.Count() < int(c.StepsKB.size());
    EXPECT_EQ(work.empty(), !dropped) << "back to the state after the dropped steps";
    EXPECT_EQ(u.Index(), 0);
    EXPECT_EQ(u.IsClean(), !dropped) << "the state before a dropped step is not the saved one";
    EXPECT_EQ(u.LostSteps(), dropped);
    while (u.CanRedo()) u.Redo();
    EXPECT_EQ(work, end);
    EXPECT_EQ(u.MemSize(), c.MemKB * 1024) << "undo and redo do not change the count";
  }
}

TEST(WorkUndoMemory, CleanIndexMovesWithTheDroppedSteps) {
  TWorkUndoStack u;
  u.SetMaxMemSizeInMB(1);
  std::vector<int> work;
  PushSizedSteps(u, work, {300, 300, 300});
  u.SetClean();  // saved after three steps
  ASSERT_EQ(u.CleanIndex(), 3);
  PushSizedSteps(u, work, {300});
  EXPECT_EQ(u.Count(), 3);
  EXPECT_EQ(u.CleanIndex(), 2) << "the saved state moves down with the steps";
  EXPECT_FALSE(u.IsClean());
  u.Undo();
  EXPECT_TRUE(u.IsClean());
  EXPECT_EQ(work, (std::vector<int>{1, 2, 3}));
  u.Redo();
  // Further drops: the saved state stays reachable until its own step goes.
  PushSizedSteps(u, work, {300, 300});
  EXPECT_EQ(u.CleanIndex(), 0);
  PushSizedSteps(u, work, {300});
  EXPECT_EQ(u.CleanIndex(), -1) << "the steps back to the save are gone";
  while (u.CanUndo()) u.Undo();
  EXPECT_FALSE(u.IsClean());

  // Steps undone and replaced free their memory before older steps are
  // dropped.
  TWorkUndoStack r;
  r.SetMaxMemSizeInMB(1);
  std::vector<int> w2;
  PushSizedSteps(r, w2, {400, 400});
  r.Undo();
  PushSizedSteps(r, w2, {400});
  EXPECT_EQ(r.Count(), 2);
  EXPECT_EQ(r.MemSize(), 800u * 1024);
  EXPECT_EQ(w2, (std::vector<int>{1, 2}));
  r.Undo(), r.Undo();
  EXPECT_TRUE(w2.empty()) << "the first step was kept";
  EXPECT_TRUE(r.IsClean());
}

TEST(WorkUndoMemory, ZeroClearsAndSwitchesTheHistoryOff) {
  for (bool savedFirst : {false, true}) {
    SCOPED_TRACE(savedFirst ? "saved before" : "modified before");
    TWorkUndoStack u;
    int changes = 0;
    u.AddObserver([&] { ++changes; });
    std::vector<int> work;
    PushSizedSteps(u, work, {10, 10, -30});
    if (savedFirst) u.SetClean();
    const int before = changes;
    u.SetMaxMemSizeInMB(0);
    EXPECT_GT(changes, before) << "observers hear of the cleared history";
    EXPECT_EQ(u.Count(), 0);
    EXPECT_EQ(u.MemSize(), 0u);
    EXPECT_FALSE(u.CanUndo());
    EXPECT_EQ(u.IsClean(), savedFirst) << "clearing the history keeps the modified state";
    EXPECT_FALSE(u.Recording());
    EXPECT_TRUE(u.LostSteps());
    // Off: commands run and are not kept; the work is modified.
    PushSizedSteps(u, work, {10, -30});
    EXPECT_EQ(work.size(), 5u + 4);
    EXPECT_EQ(u.Count(), 0);
    EXPECT_EQ(u.MemSize(), 0u);
    EXPECT_FALSE(u.IsClean());
    u.SetClean();
    EXPECT_TRUE(u.IsClean()) << "a save is the clean state";
    // On again: recording starts from here.
    u.SetMaxMemSizeInMB(1);
    PushSizedSteps(u, work, {10});
    EXPECT_EQ(u.Count(), 1);
    u.Undo();
    EXPECT_TRUE(u.IsClean());
    u.Clear();
    EXPECT_FALSE(u.LostSteps()) << "a new history";
  }
}

TEST(WorkUndoMemory, CommandsTellWhatTheyKeep) {
  TWorkUndoStack u;
  u.Push(std::make_unique<TUntoldSizeCmd>());
  EXPECT_EQ(u.MemSize(), TWorkCommand::kDefaultMemSize) << "a command that does not tell";
  EXPECT_EQ(u.MaxMemSizeInMB(), TWorkUndoStack::kDefaultMaxMemSizeInMB);

  // The row store's edits: the texts set and the rows taken out count.
  TMemRowStore s(2, 3);
  TWorkUndoStack& su = *s.UndoStack();
  const QString big(100000, QChar(u'ş'));
  s.SetCellRecorded(1, 1, big);
  const uint64_t afterSet = su.MemSize();
  EXPECT_GE(afterSet, uint64_t(big.size()) * 2);
  EXPECT_LT(afterSet, uint64_t(big.size()) * 2 + 4096);
  s.DeleteRowRecorded(1);
  EXPECT_GE(su.MemSize() - afterSet, uint64_t(big.size()) * 2) << "the deleted row's texts";
  ASSERT_EQ(s.RowCount(), 2);
  s.SetOutlineRecorded(1, Square(500000, 600000, 10, "T"));
  const uint64_t beforeOutline = su.MemSize();
  s.SetOutlineRecorded(1, nullptr);
  EXPECT_GT(su.MemSize() - beforeOutline, sizeof(TParcela)) << "the outline taken away";
}

// The steps of a join become one: undone as one, the ones undone meanwhile
// left to redo, a command's macro not taken in, the saved state kept exactly
// when it is still a state of the history.
TEST(WorkUndoJoin, StepsKeptInAJoinAreOneStep) {
  struct TCase {
    const char* Name;
    std::function<void(TWorkUndoStack&, std::vector<int>&)> Run;
    int Count, Index;
    std::vector<int> AfterOneUndo;
  };
  const auto push = [](TWorkUndoStack& u, std::vector<int>& w, int v) {
    u.Push(std::make_unique<TSizedAppendCmd>(w, v, 1024));
  };
  const TCase cases[] = {
      {"three joined after one before",
       [&](TWorkUndoStack& u, std::vector<int>& w) {
         push(u, w, 1);
         u.BeginJoin();
         push(u, w, 2), push(u, w, 3), push(u, w, 4);
         u.EndJoin();
       },
       2, 2, {1}},
      {"an empty join and a join of one change nothing",
       [&](TWorkUndoStack& u, std::vector<int>& w) {
         push(u, w, 1);
         u.BeginJoin(), u.EndJoin();
         u.BeginJoin();
         push(u, w, 2);
         u.EndJoin();
       },
       2, 2, {1}},
      {"a step undone in the join and replaced",
       [&](TWorkUndoStack& u, std::vector<int>& w) {
         push(u, w, 1);
         u.BeginJoin();
         push(u, w, 2), push(u, w, 3);
         u.Undo(), u.Undo();
         push(u, w, 5), push(u, w, 6);
         u.EndJoin();
       },
       2, 2, {1}},
      {"a step before the join undone and replaced in it",
       [&](TWorkUndoStack& u, std::vector<int>& w) {
         push(u, w, 1);
         u.BeginJoin();
         u.Undo();
         push(u, w, 7), push(u, w, 8);
         u.EndJoin();
       },
       1, 1, {}},
      {"joined steps undone stay steps to redo",
       [&](TWorkUndoStack& u, std::vector<int>& w) {
         u.BeginJoin();
         push(u, w, 1), push(u, w, 2), push(u, w, 3);
         u.Undo();
         u.EndJoin();
       },
       2, 1, {}},
      {"a macro ends the join",
       [&](TWorkUndoStack& u, std::vector<int>& w) {
         u.BeginJoin();
         push(u, w, 1), push(u, w, 2);
         u.BeginMacro();
         push(u, w, 3), push(u, w, 4);
         u.EndMacro();
         push(u, w, 5);
         u.EndJoin();
       },
       3, 3, {1, 2, 3, 4}},
      {"a join begun inside a macro joins nothing",
       [&](TWorkUndoStack& u, std::vector<int>& w) {
         u.BeginMacro();
         push(u, w, 1);
         u.BeginJoin();
         push(u, w, 2);
         u.EndMacro();
         push(u, w, 3);
         u.EndJoin();
       },
       2, 2, {1, 2}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TWorkUndoStack u;
    std::vector<int> work;
    c.Run(u, work);
    EXPECT_FALSE(u.JoinOpen());
    EXPECT_EQ(u.Count(), c.Count);
    EXPECT_EQ(u.Index(), c.Index);
    const std::vector<int> end = work;
    if (u.CanUndo()) u.Undo();
    EXPECT_EQ(work, c.AfterOneUndo);
    while (u.CanUndo()) u.Undo();
    EXPECT_TRUE(work.empty());
    EXPECT_TRUE(u.IsClean());
    while (u.CanRedo()) u.Redo();
    EXPECT_GE(work.size(), end.size()) << "redo gives back at least the end state";
    EXPECT_TRUE(std::equal(end.begin(), end.end(), work.begin()));
  }

  // The saved state: between joined steps it is gone, after them it is the
  // joined step's end, before them it stays.
  for (int savedAfter : {0, 1, 2, 3}) {
    SCOPED_TRACE(savedAfter);
    TWorkUndoStack u;
    std::vector<int> w;
    u.BeginJoin();
    for (int v = 1; v <= 3; ++v) {
      if (savedAfter == v - 1) u.SetClean();
      push(u, w, v);
    }
    if (savedAfter == 3) u.SetClean();
    u.EndJoin();
    EXPECT_EQ(u.CleanIndex(), savedAfter == 0 ? 0 : savedAfter == 3 ? 1 : -1);
    EXPECT_EQ(u.IsClean(), savedAfter == 3);
  }

  // The first joined step dropped by the history's limit: the rest is one.
  TWorkUndoStack m;
  m.SetMaxMemSizeInMB(1);
  std::vector<int> w;
  m.BeginJoin();
  PushSizedSteps(m, w, {400, 400, 400, 100});
  m.EndJoin();
  EXPECT_EQ(m.Count(), 1);
  EXPECT_EQ(m.MemSize(), 900u * 1024);
  m.Undo();
  EXPECT_EQ(w, (std::vector<int>{1}));
}

// A cell typed into: the cell's text set, merged with the next text of the
// same cell.
class TTypedCellCmd : public TWorkCommand {
 public:
  TTypedCellCmd(std::vector<QString>& cells, int cell, QString text)
      : FCells(cells), FCell(cell), FAfter(std::move(text)) {}
  void Redo() override {
    FBefore = FFirst ? FCells[size_t(FCell)] : FBefore;
    FFirst = false;
    FCells[size_t(FCell)] = FAfter;
  }
  void Undo() override { FCells[size_t(FCell)] = FBefore; }
  uint64_t GetMemSize() const override { return uint64_t(FAfter.size()) * 2 + 64; }
  bool MergeWith(const TWorkCommand& next) override {
    const auto* n = dynamic_cast<const TTypedCellCmd*>(&next);
    if (!n || n->FCell != FCell) return false;
    FAfter = n->FAfter;
    return true;
  }

 private:
  std::vector<QString>& FCells;
  int FCell;
  QString FBefore, FAfter;
  bool FFirst = true;
};

// Typing merged into the top step: the same cell only, never into a step
// undone, a macro or the saved state; the merged step undone and redone whole.
TEST(WorkUndoMerge, TheTopStepTakesInTheNextEditOfItsCell) {
  struct TCase {
    const char* Name;
    std::function<void(TWorkUndoStack&, const std::function<void(int, const char*)>&)> Run;
    int Count;
    std::vector<const char*> AfterOneUndo;
  };
  const TCase cases[] = {
      {"one cell typed", [](TWorkUndoStack&, const auto& type) { type(0, "a"), type(0, "ab"), type(0, "abc"); }, 1,
       {"", ""}},
      {"another cell between",
       [](TWorkUndoStack&, const auto& type) { type(0, "a"), type(1, "x"), type(0, "ab"); }, 3, {"a", "x"}},
      {"a save between",
       [](TWorkUndoStack& u, const auto& type) {
         type(0, "a");
         u.SetClean();
         type(0, "ab");
       },
       2, {"a", ""}},
      {"an undo between",
       [](TWorkUndoStack& u, const auto& type) {
         type(0, "a"), type(1, "x");
         u.Undo();
         type(0, "ab");
       },
       2, {"a", ""}},
      {"inside a macro",
       [](TWorkUndoStack& u, const auto& type) {
         type(0, "a");
         u.BeginMacro();
         type(0, "ab"), type(0, "abc");
         u.EndMacro();
         type(0, "abcd");
       },
       3, {"abc", ""}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TWorkUndoStack u;
    std::vector<QString> cells(2);
    int told = 0;
    u.AddObserver([&] { ++told; });
    const auto type = [&](int cell, const char* text) {
      u.Push(std::make_unique<TTypedCellCmd>(cells, cell, QString::fromLatin1(text)));
    };
    c.Run(u, type);
    EXPECT_EQ(u.Count(), c.Count);
    EXPECT_EQ(u.Index(), u.Count());
    EXPECT_GT(told, 0);
    const std::vector<QString> end = cells;
    u.Undo();
    EXPECT_EQ(cells, (std::vector<QString>{QString::fromLatin1(c.AfterOneUndo[0]), QString::fromLatin1(c.AfterOneUndo[1])}));
    u.Redo();
    EXPECT_EQ(cells, end);
    EXPECT_GE(u.MemSize(), uint64_t(end[0].size()) * 2) << "the merged step counts what it now keeps";
  }
}

}  // namespace
