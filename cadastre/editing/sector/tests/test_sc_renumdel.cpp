// Renumbering the land identifiers (a table of start texts; with the
// data sheets renamed after the new identifiers, undo renames them back so
// every link resolves), the points of the sector, and deleting each of the
// six kinds of rows with one undo bringing back rows and outlines.
#include <QDir>
#include <QFile>

#include "GenSCEditor.h"
#include "Imobil.h"
#include "SCRenumDel.h"
#include "SCTestKit.h"
#include "WorkPathsVUD.h"
#include "WorkTestKit.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {

TEST(SCRenumPlan, StartTexts) {
  const struct {
    const char* start;
    std::vector<const char*> out;
  } cases[] = {
      {"0", {"0", "1", "2"}},        {"A", {"A1", "A2", "A3"}},    {"A7", {"A7", "A8", "A9"}},
      {"12b", {"12b", "13b", "14b"}}, {"5/1", {"5/1", "5/2", "5/3"}}, {" 9 ", {"9", "10", "11"}},
      {"   ", {}},
  };
  for (const auto& c : cases) {
    const QList<TSCRenumCell> plan = PlanRenumIdTerenSC(1, 3, QString::fromUtf8(c.start), {});
    QStringList got;
    for (const TSCRenumCell& p : plan) got << p.newText;
    QStringList want;
    for (const char* w : c.out) want << QString::fromUtf8(w);
    EXPECT_EQ(got, want) << c.start;
  }
}

class SCRenumDel : public sctest::SCFixture {
 protected:
  void SetUp() override {
    SCFixture::SetUp();
    acte = Path(QStringLiteral("acte/"));
    ASSERT_TRUE(QDir().mkpath(acte));
  }
  // Rows 1..n, each with a land identifier, an outline and a description
  // whose data sheet is "FD <id>.pdf" in the deeds folder.
  void Fill(int n) {
    TMemRowStore fresh(kSectorColCount, n + 1);
    for (int r = 1; r <= n; ++r) {
      const QString id = QString::number(100 + r);
      TImobil im;
      im.FIdTeren = id;
      im.FScanFileFisaDate = QStringLiteral("FD %1.pdf").arg(id);
      QFile f(acte + im.FScanFileFisaDate);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(id.toUtf8());
      fresh.SetCell(wcIdTeren, r, id);
      fresh.SetCell(wcImobil, r, im.SaveToCsvString(u','));
      fresh.SetOutline(r, wftest::Square(500000 + 30 * r, 400000, 20, QStringLiteral("P"), 4 * r));
    }
    rows.TakeRows(fresh);
  }
  QString SheetOf(int row) {
    TImobil im;
    EXPECT_TRUE(im.LoadFromCsvString(rows.Cell(wcImobil, row), u','));
    return im.FScanFileFisaDate;
  }
  QString acte;
};

TEST_F(SCRenumDel, RenamedDataSheetsFollowUndoAndRedo) {
  Fill(3);
  Editor().SetScanFolders(acte);
  Editor().RenFilesFise = true;
  // 101, 102, 103 from "102": the first sheet's new name is the second
  // sheet's present one, so that one may not be overwritten.
  const TSCRenumRun run = RenumIdTerenSC(Editor(), 1, 3, QStringLiteral("102"));
  EXPECT_EQ(run.Cells, 3);
  EXPECT_EQ(run.Renamed, 3) << run.NotRenamed.join(u'\n').toStdString();
  QSet<QString> contents;
  for (int r = 1; r <= 3; ++r) {
    const QString sheet = ExpandModelFileName(SheetOf(r));
    ASSERT_TRUE(QFileInfo(sheet).isFile()) << sheet.toStdString();
    QFile f(sheet);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray::number(100 + r)) << "row " << r << " keeps its own scan";
    contents << sheet;
  }
  EXPECT_EQ(contents.size(), 3);
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("102"));

  ASSERT_EQ(rows.UndoStack()->Index(), 1);
  rows.UndoStack()->Undo();
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(SheetOf(r), QStringLiteral("FD %1.pdf").arg(100 + r));
    QFile f(ExpandModelFileName(SheetOf(r)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "undo left row " << r << " without its file";
    EXPECT_EQ(f.readAll(), QByteArray::number(100 + r));
  }
  rows.UndoStack()->Redo();
  for (int r = 1; r <= 3; ++r) EXPECT_TRUE(QFileInfo(ExpandModelFileName(SheetOf(r))).isFile()) << r;
}

TEST_F(SCRenumDel, AnIdentifierTypedInTheCellRenamesTheSheetUndoably) {
  Fill(1);
  Editor().SetScanFolders(acte);
  Editor().RenFilesFise = true;
  Editor().CellExit(wcIdTeren, 1, true, QStringLiteral("205"), false);
  EXPECT_EQ(SheetOf(1), QStringLiteral("FD 205.pdf"));
  EXPECT_TRUE(QFileInfo::exists(acte + QStringLiteral("FD 205.pdf")));
  ASSERT_TRUE(rows.UndoStack()->CanUndo());
  rows.UndoStack()->Undo();
  EXPECT_EQ(SheetOf(1), QStringLiteral("FD 101.pdf"));
  EXPECT_TRUE(QFileInfo::exists(acte + QStringLiteral("FD 101.pdf"))) << "undo left the link without its file";
}

TEST_F(SCRenumDel, WithoutTheOptionNoFileIsTouched) {
  Fill(2);
  Editor().SetScanFolders(acte);
  Editor().RenFilesFise = false;
  EXPECT_EQ(RenumIdTerenSC(Editor(), 1, 2, QStringLiteral("A")).Cells, 2);
  EXPECT_EQ(rows.Cell(wcIdTeren, 2), QStringLiteral("A2"));
  EXPECT_EQ(SheetOf(1), QStringLiteral("FD 101.pdf"));
  EXPECT_TRUE(QFileInfo::exists(acte + QStringLiteral("FD 101.pdf")));
}

TEST_F(SCRenumDel, PointsAreRenumberedOverTheSector) {
  TMemRowStore bare(kSectorColCount, 2);
  bare.SetCell(wcIdTeren, 1, QStringLiteral("1"));
  rows.TakeRows(bare);
  EXPECT_FALSE(RenumPointsSC(Editor(), QStringLiteral("1")));
  ASSERT_FALSE(sink.errors.isEmpty());
  EXPECT_TRUE(sink.errors.last().contains(QStringLiteral("nu conţine puncte"))) << sink.errors.last().toStdString();

  Fill(2);
  ASSERT_TRUE(RenumPointsSC(Editor(), QStringLiteral("T10")));
  QStringList names;
  for (int r = 1; r <= 2; ++r)
    for (const TParcPoint& p : rows.Outline(r)->LstPoint()) names << p.FNoPt;
  EXPECT_EQ(names.first(), QStringLiteral("T10"));
  EXPECT_EQ(names.last(), QStringLiteral("T17"));
}

TEST_F(SCRenumDel, EachKindDeletedAndOneUndoBringsRowsAndOutlinesBack) {
  // Row 1 with an outline, row 2 without and in the built-up area, rows 3
  // and 4 equal to row 5, row 6 empty; none outside the built-up area.
  const auto build = [&] {
    TMemRowStore fresh(kSectorColCount, 7);
    fresh.SetCell(wcIdTeren, 1, QStringLiteral("1"));
    fresh.SetCell(wcSupMas, 1, QStringLiteral("400"));
    fresh.SetOutline(1, wftest::Square(500000, 400000, 20, QStringLiteral("P")));
    TImobil im;  // in a village of the register: built-up area
    im.FAddress.SetAddressSiruta(201);
    auto* land = new TParcela;
    land->SetIsTeren(true);
    im.Parcele.Add(land);
    fresh.SetCell(wcIdTeren, 2, QStringLiteral("2"));
    fresh.SetCell(wcImobil, 2, im.SaveToCsvString(u','));
    for (int r : {3, 4, 5}) fresh.SetCell(wcIdTeren, r, QStringLiteral("9"));
    rows.TakeRows(fresh);
  };
  build();
  const struct {
    int kind;
    int deleted;
  } cases[] = {{0, 5}, {1, 1}, {2, 1}, {3, 0}, {4, 2}, {5, 1}};
  for (const auto& c : cases) {
    build();
    const QByteArray before = wftest::RowsState(rows);
    const int steps = rows.UndoStack()->Index();
    sink.answers = {mrYes};
    sink.errors.clear();
    EXPECT_EQ(DelImobByKind(Editor(), c.kind), c.deleted) << c.kind;
    if (c.deleted == 0) {
      EXPECT_EQ(sink.errors.size(), 1) << "the none message of kind " << c.kind;
      EXPECT_EQ(wftest::RowsState(rows), before);
      continue;
    }
    ASSERT_FALSE(sink.questions.isEmpty());
    EXPECT_TRUE(sink.questions.last().contains(QString::number(c.deleted))) << sink.questions.last().toStdString();
    ASSERT_EQ(rows.UndoStack()->Index(), steps + 1) << c.kind;
    rows.UndoStack()->Undo();
    EXPECT_EQ(wftest::RowsState(rows).toStdString(), before.toStdString()) << c.kind;
  }
  // No answers No: nothing deleted.
  build();
  const QByteArray before = wftest::RowsState(rows);
  sink.answers = {mrNo};
  EXPECT_EQ(DelImobByKind(Editor(), 0), 0);
  EXPECT_EQ(wftest::RowsState(rows), before);
}

}  // namespace
}  // namespace plovit::cadastre::editing
