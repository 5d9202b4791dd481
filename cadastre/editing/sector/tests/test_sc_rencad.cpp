// The renumbering dialog's model over a sector table: what is loaded (a
// description's land, else the row's outline, else nothing), the table left
// byte-identical until Save, the start number and the search, and Save with
// the data sheets following their land identifiers, one undo putting every
// file and description back.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "GenCMRows.h"
#include "Imobil.h"
#include "Imobile.h"
#include "RenCadSC.h"
#include "SCTestKit.h"
#include "WorkPathsVUD.h"
#include "WorkTestKit.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {

QByteArray TableHash(const TWorkRowStore& rows) {
  QCryptographicHash h(QCryptographicHash::Sha256);
  for (int r = 0; r < rows.RowCount(); ++r) {
    for (int c = 0; c < kSectorColCount; ++c) h.addData(rows.Cell(c, r).toUtf8() + '\x1f');
    if (const TParcela* p = rows.Outline(r))
      for (const TParcPoint& pt : p->LstPoint()) h.addData(QByteArray::number(pt.X, 'g', 17) + QByteArray::number(pt.Y, 'g', 17));
    h.addData("\x1e");
  }
  return h.result();
}

class SCRenCad : public sctest::SCFixture {
 protected:
  void SetUp() override {
    SCFixture::SetUp();
    acte = Path(QStringLiteral("acte/"));
    ASSERT_TRUE(QDir().mkpath(acte));
    Editor().SetScanFolders(acte);
    TMemRowStore fresh(kSectorColCount, 5);
    // Row 1: the land of its description, sheet "FD 12.pdf".
    fresh.SetCell(wcIdTeren, 1, QStringLiteral("12"));
    fresh.SetCell(wcImobil, 1, Desc(QStringLiteral("12"), 0, 100, "row1"));
    // Row 2: no description, only the outline.
    fresh.SetCell(wcIdTeren, 2, QStringLiteral("a7"));
    fresh.SetOutline(2, wftest::Square(20, 100, 10, QStringLiteral("Q")));
    // Row 3: neither: never loaded, never renumbered.
    fresh.SetCell(wcIdTeren, 3, QStringLiteral("X"));
    // Row 4: sheet "FD 11.pdf", its outline with a label position.
    fresh.SetCell(wcIdTeren, 4, QStringLiteral("11"));
    fresh.SetCell(wcImobil, 4, Desc(QStringLiteral("11"), 40, 100, "row4"));
    auto outline = wftest::Square(40, 100, 10, QStringLiteral("R"));
    outline->FHasXYeti = true;
    outline->FXeti = 44;
    outline->FYeti = 101;
    fresh.SetOutline(4, std::move(outline));
    rows.TakeRows(fresh);
    Editor().RenFilesFise = true;
  }
  // A description whose land is a square at (x, y) and whose data sheet
  // "FD <id>.pdf" holds content.
  QString Desc(const QString& id, double x, double y, const QByteArray& content) {
    TImobil im;
    im.FIdTeren = id;
    im.FScanFileFisaDate = QStringLiteral("FD %1.pdf").arg(id);
    QFile f(acte + im.FScanFileFisaDate);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    auto land = wftest::Square(x, y, 10, QStringLiteral("P"));
    land->SetIsTeren(true);
    im.Parcele.Add(land.release());
    return im.SaveToCsvString(u',');
  }
  QString SheetOf(int row) {
    TImobil im;
    EXPECT_TRUE(im.LoadFromCsvString(rows.Cell(wcImobil, row), u','));
    return im.FScanFileFisaDate;
  }
  QByteArray Content(const QString& name) {
    QFile f(acte + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QStringList Folder() { return QDir(acte).entryList(QDir::Files, QDir::Name); }
  QString acte;
};

TEST_F(SCRenCad, LoadsDrawableRowsCentredAndLeavesTheTableAlone) {
  const QByteArray before = TableHash(rows);
  TRenCadSCModel m(tmSC);
  ASSERT_EQ(m.Load(rows), 3);
  QList<int> loaded;
  for (int i = 0; i < m.Count(); ++i) loaded << m.WorkingCopy().GetImobil(i)->FIdxTab;
  EXPECT_EQ(loaded, QList<int>({1, 2, 4}));
  // The extent 0..50 by 100..110 is centred on the origin.
  const TBandExtent e = BandCommonExtent(m.WorkingCopy());
  EXPECT_DOUBLE_EQ(e.Xmin, -25);
  EXPECT_DOUBLE_EQ(e.Ymax, 5);
  // The outline's label position came along and moved with it.
  const TParcela* t4 = m.WorkingCopy().GetImobil(2)->GetParcelaTeren();
  EXPECT_TRUE(t4->FHasXYeti);
  EXPECT_DOUBLE_EQ(t4->FXeti, 44 - 25);
  EXPECT_EQ(t4->FColor, kRenCadOutlineColor);

  m.Params.Width = 1000;
  m.BuildBands();
  m.SetRotation(30);
  m.SetRotation(0);
  ASSERT_EQ(m.Renumber(QStringLiteral("5")).Numbered, 3);
  EXPECT_TRUE(m.HasNumbered());
  EXPECT_EQ(TableHash(rows), before) << "the caller's table changed before Save";

  // In the UAT mode the descriptions are not read: only the outlines.
  TRenCadSCModel u(tmUAT);
  EXPECT_EQ(u.Load(rows), 2);
}

TEST_F(SCRenCad, StartNumberAndFind) {
  TRenCadSCModel m(tmSC);
  m.Load(rows);
  m.BuildBands();
  for (const char* bad : {"0", "-2", "abc", "1.5", "9223372036854775808", "  "}) {
    const TRenCadRun r = m.Renumber(QString::fromLatin1(bad));
    EXPECT_EQ(r.Message, 168) << bad;
    EXPECT_EQ(r.Numbered, 0) << bad;
    EXPECT_TRUE(m.LastStartNr().isEmpty()) << bad;
  }
  EXPECT_FALSE(m.HasNumbered());
  EXPECT_EQ(m.Renumber(QStringLiteral(" 30 ")).Message, 0);
  EXPECT_EQ(m.LastStartNr(), QStringLiteral("30"));

  TRenCadSCModel f(tmSC);
  f.Load(rows);
  EXPECT_EQ(f.Find(QStringLiteral("A7")), QList<int>({1}));
  EXPECT_EQ(f.Find(QStringLiteral("a7")), QList<int>({1}));
  EXPECT_TRUE(f.Find(QStringLiteral("X")).isEmpty()) << "row 3 has no outline";
  EXPECT_TRUE(f.Find(QString()).isEmpty());
  EXPECT_EQ(f.NotFoundMessage(), 3019);
  EXPECT_EQ(TRenCadSCModel(tmUAT).NotFoundMessage(), 3020);
  // The label position is the target, the width at most what is shown.
  double x = 0, y = 0, w = 0;
  f.FindTarget(2, 5, x, y, w);
  EXPECT_DOUBLE_EQ(x, 44 - 25);
  EXPECT_DOUBLE_EQ(w, 5);
  f.FindTarget(2, 1000, x, y, w);
  EXPECT_NEAR(w, std::hypot(10, 10), 1e-9);
}

TEST_F(SCRenCad, SaveRenamesTheSheetsAndOneUndoPutsEverythingBack) {
  const QStringList folderBefore = Folder();
  TRenCadSCModel m(tmSC);
  m.Load(rows);
  m.Params.Width = 1000;
  m.BuildBands();
  // One band, left to right: rows 1, 2, 4 get 11, 12, 13; row 1 takes the
  // name row 4's sheet bears until it moves.
  ASSERT_EQ(m.Renumber(QStringLiteral("11")).Numbered, 3);
  const QList<TRenCadSave> plan = m.SavePlan();
  ASSERT_EQ(plan.size(), 3);
  EXPECT_EQ(plan[0].oldId, QStringLiteral("12"));
  EXPECT_EQ(plan[0].newId, QStringLiteral("11"));
  TRenCadApply done;
  {
    TCMUndoStep step(rows);
    done = ApplyRenCadSave(rows, wcIdTeren, plan, true, tmSC, [&](int r) { Editor().UpdateDescFromRow(r); });
  }
  EXPECT_EQ(done.Cells, 3);
  EXPECT_EQ(done.Renamed, 2) << done.NotRenamed.join(u'\n').toStdString();
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("11"));
  EXPECT_EQ(rows.Cell(wcIdTeren, 2), QStringLiteral("12"));
  EXPECT_EQ(rows.Cell(wcIdTeren, 3), QStringLiteral("X"));
  EXPECT_EQ(rows.Cell(wcIdTeren, 4), QStringLiteral("13"));
  EXPECT_EQ(SheetOf(1), QStringLiteral("FD 11.pdf"));
  EXPECT_EQ(SheetOf(4), QStringLiteral("FD 13.pdf"));
  EXPECT_EQ(Content(QStringLiteral("FD 11.pdf")), "row1");
  EXPECT_EQ(Content(QStringLiteral("FD 13.pdf")), "row4");
  EXPECT_EQ(Folder(), QStringList({QStringLiteral("FD 11.pdf"), QStringLiteral("FD 13.pdf")}));

  ASSERT_TRUE(rows.UndoStack()->CanUndo());
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("12"));
  EXPECT_EQ(rows.Cell(wcIdTeren, 4), QStringLiteral("11"));
  EXPECT_EQ(SheetOf(1), QStringLiteral("FD 12.pdf"));
  EXPECT_EQ(SheetOf(4), QStringLiteral("FD 11.pdf"));
  EXPECT_EQ(Content(QStringLiteral("FD 12.pdf")), "row1");
  EXPECT_EQ(Content(QStringLiteral("FD 11.pdf")), "row4");
  EXPECT_EQ(Folder(), folderBefore);

  rows.UndoStack()->Redo();
  EXPECT_EQ(Content(QString(SheetOf(1))), "row1");
  EXPECT_EQ(Content(QString(SheetOf(4))), "row4");
  EXPECT_EQ(SheetOf(4), QStringLiteral("FD 13.pdf"));
}

TEST_F(SCRenCad, AFailedRenameKeepsFileAndDescriptionAndIsReported) {
  ASSERT_TRUE(QFile::remove(acte + QStringLiteral("FD 11.pdf")));
  const QString desc4 = rows.Cell(wcImobil, 4);
  TRenCadSCModel m(tmSC);
  m.Load(rows);
  m.Params.Width = 1000;
  m.BuildBands();
  m.Renumber(QStringLiteral("11"));
  TRenCadApply done;
  {
    TCMUndoStep step(rows);
    done = ApplyRenCadSave(rows, wcIdTeren, m.SavePlan(), true);
  }
  ASSERT_EQ(done.NotRenamed.size(), 1);
  EXPECT_TRUE(done.NotRenamed[0].startsWith(QStringLiteral("4: "))) << done.NotRenamed[0].toStdString();
  EXPECT_EQ(rows.Cell(wcImobil, 4), desc4);
  EXPECT_EQ(rows.Cell(wcIdTeren, 4), QStringLiteral("13"));
  EXPECT_EQ(Content(QStringLiteral("FD 11.pdf")), "row1") << "row 1's sheet took the free name";

  // Without the option nothing on disk moves.
  rows.UndoStack()->Undo();
  const QStringList folder = Folder();
  {
    TCMUndoStep step(rows);
    EXPECT_EQ(ApplyRenCadSave(rows, wcIdTeren, m.SavePlan(), false).Renamed, 0);
  }
  EXPECT_EQ(Folder(), folder);
}

TEST(RenCadColors, TextColourAveragesWithWhite) {
  // Blue over a white background: the inverse background is black.
  EXPECT_EQ(RenCadTextColor(kRenCadOutlineColor, 0x00FFFFFF), 0x00BF7F7F);
  // Over black: (0 + 255) / 2 = 127 for red and green, 255 for blue.
  EXPECT_EQ(RenCadTextColor(kRenCadOutlineColor, 0), 0x00FFBFBF);
}

}  // namespace
}  // namespace plovit::cadastre::editing
