// A work shown in an editor's grid: loaded through the adapter it saves back
// identical; its outlines follow their rows when the grid sorts; renumbering
// is one step of the work's undo (not of the grid's own); a refused file
// leaves the grid as it was; the grid and another view of the work share one
// history.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "FileDocCad.h"
#include "Imobil.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "SGUndoRedo.h"
#include "VudGlobals.h"
#include "WorkGridStore.h"
#include "WorkRecord.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::documents;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

struct TWgsSink : TMsgSink {
  void ShowErrMsg(const QString&, bool, bool, bool) override {}
};

QByteArray WgsRead(const QString& p) {
  QFile f(p);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::unique_ptr<TParcela> WgsSquare(double x, const QString& prefix) {
  auto p = std::make_unique<TParcela>();
  for (auto [dx, dy] : {std::pair{0., 0.}, {10., 0.}, {10., 10.}, {0., 10.}}) {
    TParcPoint pt;
    pt.SetNoPt(prefix + QString::number(int(dx + dy)));
    pt.X = x + dx;
    pt.Y = 600000 + dy;
    p->AddPoint(pt);
  }
  return p;
}

class WorkGridStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Tmp.isValid());
    SetMsgSink(&Sink);
    pts = cadastre::GWorkWithPts;
    cadastre::GWorkWithPts = true;
    Grid.SetColCount(kSectorColCount);
    Grid.SetRowCount(2);
    Grid.SetFixedCols(1);
    Grid.SetFixedRows(1);
    Undo.SetXStringGrid(&Grid);
    Grid.SetSGUndoRedo(&Undo);
    Undo.StopRecord = false;
    // The file: three rows, identifiers 3, 1, 2, each with its outline and
    // its land in the property text.
    TFileDocCad w(true);
    TMemRowStore rows(kSectorColCount, 4);
    const int ids[] = {3, 1, 2};
    for (int r = 1; r <= 3; ++r) {
      rows.SetCell(wcIdTeren, r, QString::number(ids[r - 1]));
      rows.SetCell(wcStrada, r, "Str. " + QString::number(r));
      rows.SetOutline(r, WgsSquare(500000 + 100 * ids[r - 1], "id" + QString::number(ids[r - 1]) + "_"));
      TImobil imob;
      auto land = WgsSquare(500000 + 100 * ids[r - 1], "t");
      land->SetIsTeren(true);
      imob.Parcele.Add(land.release());
      rows.SetCell(wcImobil, r, imob.SaveToCsvString(ChCsvGrid));
    }
    w.Rows().TakeRows(rows);
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Tmp.filePath("g.SCxml"), false, false, h));
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    cadastre::GWorkWithPts = pts;
  }
  QTemporaryDir Tmp;
  TWgsSink Sink;
  TXStringGrid Grid;
  TSGUndoRedoManager Undo;
  bool pts = false;
};

TEST_F(WorkGridStoreTest, ShownInAGridSavesBackIdentical) {
  TWorkGridStore store(&Grid);
  TFileDocCad w(true, &store);
  int32_t ver = 0;
  ASSERT_TRUE(w.LoadFromXmlFile(Tmp.filePath("g.SCxml"), ver));
  EXPECT_EQ(Grid.RowCount(), 4);
  EXPECT_FALSE(Grid.Modified);
  EXPECT_EQ(Undo.UndoCount(), 0) << "a load is no undo step";
  TFileHandle h;
  ASSERT_TRUE(w.SaveToXmlFile(Tmp.filePath("g2.SCxml"), false, false, h));
  EXPECT_EQ(WgsRead(Tmp.filePath("g2.SCxml")), WgsRead(Tmp.filePath("g.SCxml")));
  // A refused file leaves the grid as it was.
  QFile bad(Tmp.filePath("bad.SCxml"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("<SectorCadastral version=\"99\"><Imobile/></SectorCadastral>");
  bad.close();
  EXPECT_EQ(w.LoadFromXmlFile(Tmp.filePath("bad.SCxml"), ver).msgNo, 2901);
  EXPECT_EQ(Grid.RowCount(), 4);
  ASSERT_TRUE(store.Outline(1));
  EXPECT_EQ(store.Outline(1)->GetPoint(0).FNoPt, "id3_0");
  // Extravilan land: the street columns are read-only.
  w.Info().DestTerenType = 0;
  w.SetDestTerenTypeToGrid();
  EXPECT_FALSE(Grid.Columns(wcStrada)->Enabled());
  w.Info().DestTerenType = 2;
  w.SetDestTerenTypeToGrid();
  EXPECT_TRUE(Grid.Columns(wcNrPostal)->Enabled());
}

TEST_F(WorkGridStoreTest, OutlinesFollowTheirRowsAndRenumberingIsOneUndoStep) {
  TWorkGridStore store(&Grid);
  TFileDocCad w(true, &store);
  int32_t ver = 0;
  ASSERT_TRUE(w.LoadFromXmlFile(Tmp.filePath("g.SCxml"), ver));
  Grid.SortTable(wcIdTeren, -1, cstNumber, cstNone, true, false);
  for (int r = 1; r <= 3; ++r) {
    ASSERT_TRUE(store.Outline(r));
    EXPECT_EQ(store.Outline(r)->GetPoint(0).FNoPt, "id" + Grid.Cells(wcIdTeren, r) + "_0")
        << "row " << r << " keeps its outline after sorting";
  }
  const QString before = Grid.Cells(wcImobil, 2);
  TWorkUndoStack& stack = *store.UndoStack();
  const int undoBefore = stack.Count(), gridBefore = Undo.UndoCount();
  ASSERT_TRUE(w.RenumPoints("P1"));
  EXPECT_EQ(stack.Count(), undoBefore + 1) << "one step for the whole renumbering";
  EXPECT_EQ(Undo.UndoCount(), gridBefore) << "the grid's own history records none of the work's edits";
  EXPECT_NE(Grid.Cells(wcImobil, 2), before);
  EXPECT_TRUE(Grid.Modified);
  stack.Undo();
  EXPECT_EQ(Grid.Cells(wcImobil, 2), before);
  EXPECT_FALSE(Grid.Modified) << "back at the state loaded";
}

// The grid and a second view (a tree over the same work) share the work's
// history: an edit from either side, a record written back and a bulk
// replace are steps both see, each undone as one from the other side.
TEST_F(WorkGridStoreTest, TheGridAndAnotherViewShareOneHistory) {
  TWorkUndoStack stack;
  TWorkGridStore store(&Grid, stack);
  TFileDocCad w(true, &store);
  int32_t ver = 0;
  ASSERT_TRUE(w.LoadFromXmlFile(Tmp.filePath("g.SCxml"), ver));
  // The tree: what it shows of the work, renewed on every change of the history.
  struct TTree {
    std::vector<QString> Streets;
    int Index = -1;
  } tree;
  auto renew = [&] {
    tree.Streets.clear();
    for (int r = 1; r < store.RowCount(); ++r) tree.Streets.push_back(store.Cell(wcStrada, r));
    tree.Index = stack.Index();
  };
  const int id = stack.AddObserver(renew);
  renew();
  const std::vector<QString> loaded = tree.Streets;

  store.SetCellRecorded(wcStrada, 1, "Str. Grid");  // the grid's edit
  EXPECT_EQ(tree.Streets[0], "Str. Grid");
  auto rec = store.RecordCopy(2);  // the record dialog
  rec->Imobil.FNrCad = "4711";
  store.SetRecordRecorded(2, *rec);
  EXPECT_EQ(store.Record(2).Imobil.FNrCad, "4711");
  store.BeginUndoStep();  // a bulk replace
  for (int r = 1; r < store.RowCount(); ++r)
    store.SetCellRecorded(wcStrada, r, store.Cell(wcStrada, r).replace("Str.", "Strada"));
  store.EndUndoStep();
  store.InsertRowRecorded(2);
  EXPECT_EQ(Grid.RowCount(), 5);
  EXPECT_EQ(tree.Index, 4);
  EXPECT_EQ(tree.Streets, (std::vector<QString>{"Strada Grid", "", "Strada 2", "Strada 3"}));
  EXPECT_TRUE(Grid.Modified);

  stack.Undo();  // from the tree
  EXPECT_EQ(Grid.RowCount(), 4);
  stack.Undo();
  EXPECT_EQ(tree.Streets, (std::vector<QString>{"Str. Grid", "Str. 2", "Str. 3"})) << "the replace is one step";
  stack.Undo();
  EXPECT_NE(store.Record(2).Imobil.FNrCad, "4711");
  stack.Undo();
  EXPECT_EQ(tree.Streets, loaded);
  EXPECT_FALSE(Grid.Modified) << "back at the clean index";
  for (int i = 0; i < 4; ++i) stack.Redo();
  EXPECT_EQ(Grid.RowCount(), 5);
  EXPECT_EQ(Grid.Cells(wcStrada, 4), "Strada 3");
  stack.RemoveObserver(id);
}

}  // namespace
