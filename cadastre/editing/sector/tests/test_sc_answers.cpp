// The CAD's answers to the sector editor: which texts are answers, the
// handles of a table saved into the drawing ("DONE"), one outline
// ("POLY_SAVED") going to the row that asked for it, and the handles of
// deleted entities ("DELETED"); each its own undo step, and a missing or
// malformed exchange file changing nothing.
#include <QCryptographicHash>
#include <QFileInfo>

#include "FctStr.h"
#include "Imobil.h"
#include "Parcela.h"
#include "PlovitTest.h"
#include "SCCadAnswers.h"
#include "SCTestKit.h"
#include "WorkTestKit.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {

class SCAnswersTest : public sctest::SCFixture {
 protected:
  void SetUp() override {
    SCFixture::SetUp();
    TMemRowStore fresh(kSectorColCount, 5);
    for (int r = 1; r <= 4; ++r) fresh.SetCell(wcIdTeren, r, QString::number(r));
    fresh.SetCell(wcImobil, 1, sctest::ImobSubparcels(1));
    fresh.SetCell(wcHandle, 2, QStringLiteral("2A"));
    fresh.SetOutline(2, wftest::Square(500000, 400000, 20, QStringLiteral("P")));
    fresh.SetCell(wcHandle, 3, QStringLiteral("3B"));
    fresh.SetOutline(3, wftest::Square(500100, 400000, 10, QStringLiteral("Q")));
    fresh.SetCell(wcHandle, 4, QStringLiteral("4C"));
    rows.TakeRows(fresh);
    // Column 3 of the rows with an outline follows the outline, as after an open.
    Editor().CalcSupTotal();
  }
  // The exchange file as the CAD side writes it: UTF-16 with its BOM.
  void WriteExch(const QString& text) {
    QFile f(files.exchFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("\xFF\xFE");
    f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  }
  qint64 ExchSize() const { return QFileInfo(files.exchFile).size(); }
  QByteArray TableHash() const {
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (int r = 0; r < rows.RowCount(); ++r) {
      for (int c = 0; c < rows.ColCount(); ++c) h.addData(rows.Cell(c, r).toUtf8() + '\t');
      h.addData(rows.Outline(r) ? "o\n" : "-\n");
    }
    return h.result();
  }
  int Steps() const { return rows.UndoStack()->Count(); }
};

TEST_F(SCAnswersTest, AnswerTextsAreKnownWhateverTheirCode) {
  const struct {
    const char* text;
    TSCAnswer kind;
  } cases[] = {{"DONE", TSCAnswer::Done},           {"PLNS_SAVED", TSCAnswer::PlnsSaved},
               {"POLY_SAVED", TSCAnswer::PolySaved}, {"DELETED", TSCAnswer::Deleted},
               {"FILE_SAVED\r\n", TSCAnswer::FileSaved}, {"done", TSCAnswer::None},
               {"DONE2", TSCAnswer::None},           {"", TSCAnswer::None}};
  for (const auto& c : cases) EXPECT_EQ(SCAnswerOf(QString::fromLatin1(c.text)), c.kind) << c.text;
}

// A "DONE" without its exchange file is no save: nothing read, the table
// stays modified, the user is told.
TEST_F(SCAnswersTest, DoneWithoutExchangeFileKeepsModifiedState) {
  Editor().MarkModified();
  const QByteArray before = TableHash();
  const TSCDoneResult r = ReadSaveImobAnswerSC(Editor(), QStringLiteral("a.dwg"));
  EXPECT_FALSE(r.read);
  EXPECT_TRUE(Editor().Modified());
  EXPECT_EQ(TableHash(), before);
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("lipseşte")));
}

TEST_F(SCAnswersTest, DonePutsHandlesIntoTheirRowsInOneUndoStep) {
  WriteExch(QStringLiteral("DWG_FILE\r\nC:\\w\\b.dwg\r\nPARC_IMOB\r\n1F\r\n1\r\nENDC\r\n"
                           "PARC_IMOB\r\nAB12\r\n4\r\nENDC\r\nPARC_IMOB\r\n77\r\n99\r\nENDC\r\n"));
  Editor().MarkModified();
  const int steps = Steps();
  const QByteArray before = TableHash();
  const TSCDoneResult r = ReadSaveImobAnswerSC(Editor(), QStringLiteral("a.dwg"));
  EXPECT_TRUE(r.read);
  EXPECT_TRUE(r.changed);
  EXPECT_EQ(r.dwgFile, QStringLiteral("C:\\w\\b.dwg"));
  EXPECT_EQ(rows.Cell(wcHandle, 1), QStringLiteral("1F"));
  EXPECT_EQ(rows.Cell(wcHandle, 4), QStringLiteral("AB12"));
  EXPECT_EQ(rows.Cell(wcHandle, 2), QStringLiteral("2A"));  // no record: untouched
  EXPECT_EQ(ExchSize(), 0);
  EXPECT_TRUE(Editor().Modified());  // changed, and the table is not the drawing's
  EXPECT_EQ(Steps(), steps + 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(TableHash(), before);
}

TEST_F(SCAnswersTest, DoneOfDrawingDataClearsModifiedState) {
  WriteExch(QStringLiteral("PARC_IMOB\r\n1F\r\n1\r\n"));  // no ENDC: the record ends with the list
  Editor().FDataIsFromCAD = true;
  Editor().MarkModified();
  EXPECT_TRUE(ReadSaveImobAnswerSC(Editor(), QString()).read);
  EXPECT_EQ(rows.Cell(wcHandle, 1), QStringLiteral("1F"));
  EXPECT_FALSE(Editor().Modified());
}

// The buildings' handles go to the row's buildings in their order.
TEST_F(SCAnswersTest, DoneGivesTheBuildingsTheirHandles) {
  {
    TImobil im;
    ASSERT_TRUE(im.LoadFromCsvString(sctest::ImobSubparcels(1), u','));
    for (int i = 0; i < 2; ++i) {
      auto* c = new TParcela;
      c->SetIsTeren(false);
      im.Parcele.Add(c);
    }
    rows.SetCell(wcImobil, 1, im.SaveToCsvString(u','));
  }
  WriteExch(QStringLiteral("PARC_IMOB\r\n1F\r\n1\r\nB1\r\nB2\r\nENDC\r\n"));
  ASSERT_TRUE(ReadSaveImobAnswerSC(Editor(), QString()).read);
  TImobil im;
  ASSERT_TRUE(im.LoadFromCsvString(rows.Cell(wcImobil, 1), u','));
  QStringList constr;
  for (int p = 0; p < im.Parcele.Count(); ++p)
    if (!im.Parcele.GetParcela(p)->IsTeren()) constr << im.Parcele.GetParcela(p)->FCadHnd;
  EXPECT_EQ(constr, (QStringList{"B1", "B2"}));
}

TEST_F(SCAnswersTest, MalformedDoneAnswerIsRefusedAndChangesNothing) {
  const char* bad[] = {"PARC_IMOB\r\n1F\r\nunu\r\nENDC\r\n", "PARC_IMOB\r\n(command)\r\n1\r\nENDC\r\n",
                       "PARC_IMOB\r\n1F\r\n1\r\nZZ;\r\nENDC\r\n"};
  for (const char* b : bad) {
    sink.errors.clear();
    WriteExch(QString::fromLatin1(b));
    Editor().MarkModified();
    const QByteArray before = TableHash();
    const int steps = Steps();
    EXPECT_FALSE(ReadSaveImobAnswerSC(Editor(), QString()).read) << b;
    EXPECT_EQ(TableHash(), before) << b;
    EXPECT_EQ(Steps(), steps) << b;
    EXPECT_TRUE(Editor().Modified()) << b;
    EXPECT_GT(ExchSize(), 0) << b;  // left for a look
    EXPECT_EQ(sink.errors.size(), 1) << b;
  }
}

// The outline goes to the row that asked, not to the row under the cursor.
TEST_F(SCAnswersTest, PolySavedLandsInTheAskingRow) {
  WriteExch(QStringLiteral("ENT_POLY\r\n5D\r\n1 500000 400000\r\n2 500030 400000\r\n"
                           "3 500030 400010\r\n4 500000 400010\r\nEND\r\n"));
  const int steps = Steps();
  const QByteArray before = TableHash();
  ASSERT_TRUE(ApplyPolySavedSC(Editor(), TSCPolyRequest{4}));
  EXPECT_EQ(rows.Cell(wcHandle, 4), QStringLiteral("5D"));
  ASSERT_NE(rows.Outline(4), nullptr);
  EXPECT_EQ(StrToRealOr0(rows.Cell(wcSupMas, 4)), 300.0);
  EXPECT_EQ(rows.Cell(wcHandle, 1), QString());
  EXPECT_EQ(ExchSize(), 0);
  EXPECT_TRUE(Editor().Modified());
  EXPECT_EQ(Steps(), steps + 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(TableHash(), before);
}

TEST_F(SCAnswersTest, PolySavedWithoutOutlineOrRowChangesNothing) {
  const QByteArray before = TableHash();
  WriteExch(QStringLiteral("ENT_POLY\r\n5D\r\n1 500000 400000\r\n2 500030 400000\r\nEND\r\n"));
  EXPECT_FALSE(ApplyPolySavedSC(Editor(), TSCPolyRequest{9}));  // the row is gone
  EXPECT_GT(ExchSize(), 0);
  WriteExch(QStringLiteral("DEL_ENTS\r\n2A\r\n"));
  EXPECT_FALSE(ApplyPolySavedSC(Editor(), TSCPolyRequest{1}));  // not an outline
  EXPECT_EQ(TableHash(), before);
  EXPECT_EQ(sink.errors.size(), 2);
}

// Sheet A holds row 2's outline, B row 3's; row 4 has no land at all and
// loses the sheet it had; row 1's land has no points.
TEST_F(SCAnswersTest, PlnsSavedGivesEachRowItsSheetsInOneUndoStep) {
  rows.SetCell(wcPlansa, 4, QStringLiteral("X"));
  const auto sheet = [](const char* nr, int x0) {
    return QStringLiteral("ENT_PLNS\r\nh\r\n%1\r\nP1 %2 399990\r\nP2 %3 399990\r\nP3 %3 400050\r\n"
                          "P4 %2 400050\r\nEND\r\n")
        .arg(QString::fromLatin1(nr))
        .arg(x0)
        .arg(x0 + 60);
  };
  WriteExch(sheet("A", 499990) + sheet("B", 500080));
  const QByteArray before = TableHash();
  const int steps = Steps();
  EXPECT_EQ(ApplyPlnsSavedSC(Editor()), 3);
  EXPECT_EQ(rows.Cell(wcPlansa, 1), QString());
  EXPECT_EQ(rows.Cell(wcPlansa, 2), QStringLiteral("A"));
  EXPECT_EQ(rows.Cell(wcPlansa, 3), QStringLiteral("B"));
  EXPECT_EQ(rows.Cell(wcPlansa, 4), QString());
  EXPECT_EQ(ExchSize(), 0);
  EXPECT_EQ(Steps(), steps + 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(TableHash(), before);
  // No sheet in the file: nothing changes and no step is made.
  WriteExch(QStringLiteral("DEL_ENTS\r\n2A\r\n"));
  EXPECT_EQ(ApplyPlnsSavedSC(Editor()), 0);
  EXPECT_EQ(TableHash(), before);
  EXPECT_EQ(rows.UndoStack()->Index(), steps);
}

TEST_F(SCAnswersTest, DeletedClearsSelectedRowsInOneUndoStep) {
  // 4C lies outside the selection (rows 1..3) and 99 is in no row.
  {
    TImobil im;
    ASSERT_TRUE(im.LoadFromCsvString(sctest::ImobSubparcels(1), u','));
    im.Parcele.GetParcelaTeren()->FCadHnd = QStringLiteral("2A");
    rows.SetCell(wcImobil, 2, im.SaveToCsvString(u','));
  }
  WriteExch(QStringLiteral("DEL_ENTS\r\n2A\r\n\r\n3B\r\n4C\r\n99\r\n"));
  const int steps = Steps();
  EXPECT_EQ(ApplyDeletedSC(Editor(), 1, 3), 2);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(rows.Cell(wcHandle, 2), QString());
  EXPECT_EQ(rows.Outline(2), nullptr);
  {
    TImobil im;  // the description forgets the drawing's handle too
    ASSERT_TRUE(im.LoadFromCsvString(rows.Cell(wcImobil, 2), u','));
    EXPECT_EQ(im.Parcele.GetParcelaTeren()->FCadHnd, QString());
  }
  EXPECT_EQ(rows.Cell(wcHandle, 3), QString());
  EXPECT_EQ(rows.Outline(3), nullptr);
  EXPECT_EQ(rows.Cell(wcHandle, 4), QStringLiteral("4C"));
  EXPECT_EQ(ExchSize(), 0);
  rows.UndoStack()->Undo();  // both rows come back together
  EXPECT_EQ(rows.Cell(wcHandle, 3), QStringLiteral("3B"));
  EXPECT_NE(rows.Outline(3), nullptr);
  EXPECT_EQ(rows.Cell(wcHandle, 2), QStringLiteral("2A"));
  EXPECT_NE(rows.Outline(2), nullptr);
}

TEST_F(SCAnswersTest, DeletedWithoutItsRecordOnlyEmptiesTheFile) {
  const QByteArray before = TableHash();
  WriteExch(QStringLiteral("ENT_POLY\r\n2A\r\n"));
  EXPECT_EQ(ApplyDeletedSC(Editor(), 1, 4), 0);
  EXPECT_EQ(TableHash(), before);
  EXPECT_EQ(ExchSize(), 0);
}

}  // namespace
}  // namespace plovit::cadastre::editing

namespace plovit::cadastre::editing {
namespace {

// After "DONE" the outlines keep their label positions unless the labels
// are placed automatically: then every outline of the table forgets its
// own, those of rows the answer did not name too.
TEST_F(SCAnswersTest, DoneForgetsTheLabelPositionsWhenTheyArePlacedAutomatically) {
  for (bool autoPlace : {false, true}) {
    for (int r : {2, 3}) rows.OutlineToChange(r)->FHasXYeti = true;
    Editor().Document().WorkFile().OptSectCad().PozAutoEti = autoPlace;
    WriteExch(QStringLiteral("PARC_IMOB\r\n2A\r\n2\r\nENDC\r\n"));
    ASSERT_TRUE(ReadSaveImobAnswerSC(Editor(), QString()).read);
    for (int r : {2, 3}) EXPECT_EQ(rows.Outline(r)->FHasXYeti, !autoPlace) << autoPlace << " row " << r;
  }
}

}  // namespace
}  // namespace plovit::cadastre::editing
