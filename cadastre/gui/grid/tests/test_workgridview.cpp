// An editor's grid showing a work document: the grid keeps no cell of its
// own (a change of the document shows at once, a change made in the grid is
// the document's); grid-side sorts, swaps, inserts and deletes move whole
// rows of the document with their outlines, the row marks staying in place;
// commands of the document's stack and loads show in the grid, whose
// Modified follows the stack; the document saves back identical and
// outlives the grid's view.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "FileDocCad.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "VudGlobals.h"
#include "WorkDocument.h"
#include "WorkGridView.h"
#include "WorkLsp.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

struct TWgvSink : TMsgSink {
  void ShowErrMsg(const QString& text, bool, bool, bool) override { Shown << text; }
  QStringList Shown;
};

QByteArray WgvRead(const QString& p) {
  QFile f(p);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::unique_ptr<TParcela> WgvSquare(double x, const QString& prefix) {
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

class WorkGridViewTest : public ::testing::Test {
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
    Grid.SetNumberingForCol(0);
    Grid.SetCells(wcStrada, 0, "Strada");
    // The file: identifiers 3, 1, 2 with their outlines; row 2 marked.
    TFileDocCad w(true);
    TMemRowStore rows(kSectorColCount, 4);
    const int ids[] = {3, 1, 2};
    for (int r = 1; r <= 3; ++r) {
      rows.SetCell(wcIdTeren, r, QString::number(ids[r - 1]));
      rows.SetCell(wcStrada, r, "Str. " + QString::number(r));
      rows.SetOutline(r, WgvSquare(500000 + 100 * ids[r - 1], "id" + QString::number(ids[r - 1]) + "_"));
    }
    w.Rows().TakeRows(rows);
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Tmp.filePath("g.SCxml"), false, false, h));
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    cadastre::GWorkWithPts = pts;
  }
  // The identifier each row's outline was made for, "-" for none.
  QString OutlineIds(const TWorkRowStore& s) const {
    QStringList l;
    for (int r = 1; r < s.RowCount(); ++r)
      l << (s.Outline(r) ? s.Outline(r)->GetPoint(0).FNoPt.section(u'_', 0, 0).mid(2) : QStringLiteral("-"));
    return l.join(u',');
  }
  QString Column(const TWorkRowStore& s, int col) const {
    QStringList l;
    for (int r = 1; r < s.RowCount(); ++r) l << s.Cell(col, r);
    return l.join(u',');
  }
  QTemporaryDir Tmp;
  TWgvSink Sink;
  TXStringGrid Grid;
  bool pts = false;
};

TEST_F(WorkGridViewTest, TheGridShowsTheDocumentAndKeepsNoCell) {
  TWorkDocument doc(TWorkKind::Sector);
  TWorkGridView view(&Grid, doc.Rows());
  EXPECT_FALSE(Grid.HasOwnCells());
  EXPECT_EQ(doc.Rows().Cell(wcStrada, 0), "Strada") << "the header the window made is the document's";
  ASSERT_TRUE(doc.Open(Tmp.filePath("g.SCxml")));
  EXPECT_EQ(Grid.RowCount(), 4);
  EXPECT_EQ(Grid.Cells(wcStrada, 0), "Strada");
  EXPECT_EQ(Grid.Cells(0, 3), "3") << "the numbering follows the load";
  EXPECT_FALSE(Grid.Modified);
  ASSERT_TRUE(Grid.Objects(1, 1).AsPointer());
  EXPECT_EQ(Grid.Objects(1, 1).AsPointer(), doc.Rows().Outline(1));
  // Both ways, at once.
  doc.Rows().SetCell(wcStrada, 2, "din document");
  EXPECT_EQ(Grid.Cells(wcStrada, 2), "din document");
  Grid.SetCells(wcStrada, 3, "din grilă");
  EXPECT_EQ(doc.Rows().Cell(wcStrada, 3), "din grilă");
  Grid.SetObjects(0, 2, TCellObject::Int(1));
  EXPECT_EQ(doc.Rows().RowMark(2), 1);
  doc.Rows().SetCell(wcStrada, 2, "Str. 2");
  doc.Rows().SetCell(wcStrada, 3, "Str. 3");
  doc.Rows().SetCellTag(0, 2, 0);
  ASSERT_TRUE(doc.Save(Tmp.filePath("g2.SCxml")));
  EXPECT_EQ(WgvRead(Tmp.filePath("g2.SCxml")), WgvRead(Tmp.filePath("g.SCxml")));
  // A refused file changes neither; an empty work shows one empty row.
  QFile bad(Tmp.filePath("bad.SCxml"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("<SectorCadastral version=\"99\"><Imobile/></SectorCadastral>");
  bad.close();
  EXPECT_FALSE(doc.Open(Tmp.filePath("bad.SCxml")));
  EXPECT_EQ(Grid.RowCount(), 4);
  TMemRowStore none(kSectorColCount, 1);
  doc.Rows().TakeRows(none);
  EXPECT_EQ(Grid.RowCount(), 2);
  EXPECT_EQ(doc.Rows().RowCount(), 2);
  EXPECT_TRUE(doc.Rows().IsEmpty());
}

TEST_F(WorkGridViewTest, GridSideRowChangesMoveTheDocumentsRows) {
  TWorkDocument doc(TWorkKind::Sector);
  TWorkGridView view(&Grid, doc.Rows());
  ASSERT_TRUE(doc.Open(Tmp.filePath("g.SCxml")));
  TMemRowStore& rows = doc.Rows();
  rows.SetCellTag(0, 1, 1);  // the first row marked
  struct TCase {
    const char* what;
    std::function<void()> act;
    const char* ids;      // the identifiers column after it
    const char* outlines;  // the outlines' identifiers after it
    const char* marks;     // the row marks after it
  };
  const TCase cases[] = {
      {"sort", [&] { Grid.SortTable(wcIdTeren, -1, cstNumber, cstNone, true, false); }, "1,2,3", "1,2,3", "1,0,0"},
      {"swap", [&] { Grid.SwapRows(1, 3); }, "3,2,1", "3,2,1", "0,0,1"},
      {"move", [&] { Grid.MoveRow(3, 1); }, "1,3,2", "1,3,2", "1,0,0"},
      {"insert", [&] { Grid.Options |= goEditing, Grid.InsertRow(2); }, "1,,3,2", "1,-,3,2", "1,0,0,0"},
      {"delete", [&] { Grid.DeleteRow(3); }, "1,,2", "1,-,2", "1,0,0"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    EXPECT_EQ(Column(rows, wcIdTeren), c.ids);
    EXPECT_EQ(OutlineIds(rows), c.outlines);
    QStringList marks;
    for (int r = 1; r < rows.RowCount(); ++r) marks << QString::number(rows.RowMark(r));
    EXPECT_EQ(marks.join(u','), c.marks) << "a sort leaves the fixed column, the other moves take it along";
    EXPECT_EQ(rows.RowCount(), Grid.RowCount());
  }
  EXPECT_EQ(Column(rows, 0), "1,2,3") << "numbered afresh";
}

TEST_F(WorkGridViewTest, TheDocumentsCommandsShowInTheGrid) {
  TWorkDocument doc(TWorkKind::Sector);
  TWorkGridView view(&Grid, doc.Rows());
  ASSERT_TRUE(doc.Open(Tmp.filePath("g.SCxml")));
  TMemRowStore& rows = doc.Rows();
  rows.SetCellRecorded(wcStrada, 1, "Str. Nouă");
  EXPECT_EQ(Grid.Cells(wcStrada, 1), "Str. Nouă");
  EXPECT_TRUE(Grid.Modified);
  rows.InsertRowRecorded(2);
  EXPECT_EQ(Grid.RowCount(), 5);
  EXPECT_EQ(Grid.Cells(0, 4), "4");
  rows.DeleteRowRecorded(4);
  rows.DeleteRowRecorded(3);
  EXPECT_EQ(Grid.RowCount(), 3);
  EXPECT_EQ(OutlineIds(rows), "3,-");
  while (doc.Undo()) {}
  EXPECT_EQ(Grid.RowCount(), 4);
  EXPECT_EQ(Grid.Cells(wcStrada, 1), "Str. 1");
  EXPECT_EQ(Grid.Objects(1, 3).AsPointer(), rows.Outline(3));
  EXPECT_EQ(OutlineIds(rows), "3,1,2");
  EXPECT_FALSE(Grid.Modified) << "back at the clean index";
  // A column locked for the work is locked in the grid, and the other way.
  rows.SetColEditable(wcStrada, false);
  EXPECT_FALSE(Grid.Columns(wcStrada)->Enabled());
  Grid.Columns(wcStrada)->SetEnabled(true);
  EXPECT_TRUE(rows.ColEditable(wcStrada));
}

TEST_F(WorkGridViewTest, TheDocumentOutlivesTheView) {
  TWorkDocument doc(TWorkKind::Sector);
  ASSERT_TRUE(doc.Open(Tmp.filePath("g.SCxml")));
  {
    TWorkGridView view(&Grid, doc.Rows());
    EXPECT_EQ(Grid.RowCount(), 4);
    Grid.DeleteRow(2);
  }
  EXPECT_TRUE(Grid.HasOwnCells());
  EXPECT_TRUE(Grid.Cells(wcStrada, 1).isEmpty()) << "the grid kept no copy";
  doc.Rows().SetCellRecorded(wcStrada, 1, "după");
  EXPECT_TRUE(Grid.Cells(wcStrada, 1).isEmpty());
  EXPECT_EQ(OutlineIds(doc.Rows()), "3,2");
  EXPECT_TRUE(doc.Save(Tmp.filePath("g3.SCxml")));
}

// A drawing refused for a text of the table ("... in the selected cell"):
// the grid's current cell is that cell when the user reads the message.
TEST_F(WorkGridViewTest, ARefusedTextBecomesTheGridsCurrentCell) {
  TWorkDocument doc(TWorkKind::Sector);
  TWorkGridView view(&Grid, doc.Rows());
  ASSERT_TRUE(doc.Open(Tmp.filePath("g.SCxml")));
  doc.Rows().SetCell(wcActe, 2, "x\t");
  Grid.SetSelection(TGridRect{1, 1, 1, 1});
  TFileDocCad work(true, &doc.Rows());
  TWorkLspParams p;
  p.FileName = Tmp.filePath("e.lsp");
  p.FileTmp = Tmp.filePath("answer.txt");
  p.OldHost = 0;
  EXPECT_FALSE(SaveToLspFile(work, p));
  ASSERT_FALSE(Sink.Shown.isEmpty());
  EXPECT_TRUE(Sink.Shown.last().contains("TAB")) << Sink.Shown.last().toStdString();
  EXPECT_EQ(Grid.Col(), int(wcActe));
  EXPECT_EQ(Grid.Row(), 2);
}

}  // namespace
