// The sector table's cell hints per column and the rows pasted from the
// other editors' tables brought to the sector's columns (whole rows dumped
// against the expected cells), with the accepted messages a paste carries.
#include "FileDocCad.h"
#include "Imobile.h"
#include "MsgVUD.h"
#include "PersonList.h"
#include "PersonsTestKit.h"
#include "Parcela.h"
#include "SCGridCmds.h"
#include "SCTestKit.h"
#include "WorkRowStore.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {

using perstest::U;

QStringList Dump(const TWorkRowStore& rows, int row) {
  QStringList out;
  for (int c = 1; c < rows.ColCount(); ++c) out << rows.Cell(c, row);
  return out;
}

class SCGridCmdsTest : public sctest::SCFixture {};

TEST_F(SCGridCmdsTest, HintsPerColumn) {
  TPersonList persons;
  persons.Add(perstest::MakePerson(pkFizica, U("Pop"), U("Ion"), U(perstest::kCnpOk)));
  rows.SetCell(wcHandle, 1, U("1A2"));
  rows.SetCell(wcSupMas, 1, U("500"));
  rows.SetCell(wcSupActe, 1, U("0"));
  rows.SetCell(wcStrada, 1, U("Strada Foarte Lungă a Eroilor Căzuţi"));
  rows.SetCell(wcPersoane, 1, persons.SaveToCsvString(u','));
  rows.SetCell(17, 1, U("501,540"));
  rows.SetCell(wcHandle, 2, U("1A3"));
  rows.SetOutline(2, std::make_unique<TParcela>());
  rows.SetCell(wcSupMas, 2, U("500"));
  rows.SetCell(wcSupActe, 2, U("480"));
  rows.SetCell(wcStrada, 2, U("Str. Mare"));
  rows.SetCell(wcPersoane, 2, persons.SaveToCsvString(u','));
  const auto fits = [](const QString& t) { return t.size() <= 12; };
  const QString dots = U("...");
  const struct {
    int col, row, current;
    QString hint;
  } cases[] = {
      {wcHandle, 1, 1, U("Entitatea nu are coordonate")},
      {wcHandle, 2, 1, QString()},  // the row has its outline
      {wcSupMas, 1, 1, U("Suprafaţă în posesie fără acte")},
      {wcSupMas, 2, 1, QString()},
      {wcStrada, 1, 2, U("Strada Foarte Lungă a Eroilor Căzuţi")},  // wider than its column
      {wcStrada, 2, 2, QString()},
      {wcPersoane, 1, 1, persons.GetAllNamesWithInfo()},
      {wcPersoane, 2, 1, QString()},  // not the current row
      {17, 1, 2,
       U("Mesaje de atenţionare acceptate:\r\n• ") + GetWarningVUD(501, dots, dots, dots) + U("\r\n• ") +
           GetWarningVUD(540, dots, dots, dots)},
      {17, 2, 2, QString()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SCCellHint(rows, c.col, c.row, c.current, fits), c.hint) << c.col << "/" << c.row;
  EXPECT_FALSE(persons.GetAllNamesWithInfo().isEmpty());
}

TEST_F(SCGridCmdsTest, TextBlockPastedWithinTheTableAsOneStep) {
  rows.SetColEditable(wcSupMas, false);
  int right = 0, bottom = 0;
  rows.BeginUndoStep();
  // Two rows from row 1 (one added), the second cell into the locked column,
  // the fourth cell of the first row beyond nothing (kept), a CR LF text.
  PasteTextBlockSC(rows, wcIdTeren, 1, U("L7\t99\t120\r\nL8\t\t130\r\n"), right, bottom);
  rows.EndUndoStep();
  EXPECT_EQ(right, wcSupActe);
  EXPECT_EQ(bottom, 2);
  ASSERT_EQ(rows.RowCount(), 3);
  EXPECT_EQ(rows.Cell(wcIdTeren, 2), U("L8"));
  EXPECT_EQ(rows.Cell(wcSupMas, 1), QString());  // locked
  EXPECT_EQ(rows.Cell(wcSupActe, 1), U("120"));
  EXPECT_EQ(rows.Cell(wcSupActe, 2), U("130"));
  EXPECT_EQ(rows.UndoStack()->Count(), 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.RowCount(), 2);
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QString());
  // Cells past the last column are left out; an empty text pastes nothing.
  PasteTextBlockSC(rows, 17, 1, U("a\tb\tc"), right, bottom);
  EXPECT_EQ(rows.Cell(17, 1), U("a"));
  EXPECT_EQ(right, 17);
  EXPECT_EQ(PasteTextBlockSC(rows, 2, 1, QString(), right, bottom), 0);
  EXPECT_EQ(bottom, 0);
}

// A row as the multiple-cadastre table copies it: a work description of two
// properties, supplementary information, file information, work notes and
// accepted messages in its columns 10, 13-16.
class SCPasteTest : public sctest::SCFixture {
 protected:
  void SetUp() override {
    SCFixture::SetUp();
    rows.SetRowCount(3);
    Fill();
  }
  void Fill() {
    TImobile list;
    auto* a = new TImobil;
    a->FNrIE = U("111");
    auto* b = new TImobil;
    b->FNrIE = U("222");
    list.Add(a), list.Add(b);
    cmDesc = list.SaveToCsvString(u',');
    for (int r : {1, 2}) {
      rows.SetCell(wcIdTeren, r, U("L%1").arg(r));
      rows.SetCell(wcImobil, r, cmDesc);
      rows.SetCell(13, r, U("IS,2,aux"));
      rows.SetCell(14, r, U("dosar 12"));
      rows.SetCell(15, r, U("observaţie"));
      rows.SetCell(16, r, U("501,600"));
      rows.SetCell(17, r, QString());
    }
    rows.SetCell(13, 2, U("TEREN,alt"));  // no supplementary-information marker
  }
  QString cmDesc;
};

TEST_F(SCPasteTest, MultipleCadastreRowsTakeTheSectorColumns) {
  rows.BeginUndoStep();
  const int n = AdaptPastedRowsSC(rows, cmtCM, 1, 1, 17, 2);
  FilterAcceptedMsgsSC(rows, 1, 2);
  rows.EndUndoStep();
  EXPECT_GT(n, 0);
  const QString sc = Dump(rows, 1)[wcImobil - 1];
  ASSERT_TRUE(sc.startsWith(U("CG,"))) << sc.toStdString();
  QStringList want = {QString(), U("L1"), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                      sc,        QString(), QString(), QString(), QString(), QString(), U("observaţie"), U("501")};
  EXPECT_EQ(Dump(rows, 1), want);
  want[1] = U("L2");
  want[12] = U("TEREN,alt");
  EXPECT_EQ(Dump(rows, 2), want);
  // One undo step brings the pasted cells back as they came.
  EXPECT_EQ(rows.UndoStack()->Count(), 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(wcImobil, 1), cmDesc);
  EXPECT_EQ(rows.Cell(16, 1), U("501,600"));
}

TEST_F(SCPasteTest, RulesFollowTheColumnsTheBlockSpans) {
  const struct {
    TClipMemType kind;
    int left, right;
    QStringList c10to17;  // columns 13 to 17 after the paste
  } cases[] = {
      {cmtCM, 13, 13, {QString(), U("dosar 12"), U("observaţie"), U("501,600"), QString()}},
      {cmtCM, 15, 15, {U("IS,2,aux"), U("dosar 12"), QString(), U("observaţie"), QString()}},
      // Column 16 first: the accepted messages reach 17 before the notes take 16.
      {cmtCM, 15, 16, {U("IS,2,aux"), U("dosar 12"), QString(), U("observaţie"), U("501,600")}},
      {cmtSC, 1, 17, {U("IS,2,aux"), U("dosar 12"), U("observaţie"), U("501,600"), QString()}},
      {cmtLim, 1, 17, {U("IS,2,aux"), U("dosar 12"), U("observaţie"), U("501,600"), QString()}},
  };
  for (const auto& c : cases) {
    Fill();
    AdaptPastedRowsSC(rows, c.kind, c.left, 1, c.right, 1);
    EXPECT_EQ(Dump(rows, 1).mid(12), c.c10to17) << int(c.kind) << " " << c.left << "-" << c.right;
    EXPECT_EQ(rows.Cell(wcImobil, 1), cmDesc);  // column 10 outside every block but the whole row
  }
  // A UAT row: its work notes (column 11) become the sector's.
  rows.SetCell(11, 1, U("notă UAT"));
  AdaptPastedRowsSC(rows, cmtUAT, 1, 1, 11, 1);
  EXPECT_EQ(rows.Cell(11, 1), QString());
  EXPECT_EQ(rows.Cell(16, 1), U("notă UAT"));
}

TEST_F(SCPasteTest, AcceptedMessagesKeepTheSectorRange) {
  const struct {
    const char *in, *out;
  } cases[] = {{"501,540", "501,540"}, {"499,500,562,563", "500,562"}, {"600", ""}, {"x", ""}};
  for (const auto& c : cases) {
    rows.SetCell(17, 1, U(c.in));
    FilterAcceptedMsgsSC(rows, 1, 1);
    EXPECT_EQ(rows.Cell(17, 1), U(c.out)) << c.in;
  }
}

}  // namespace
}  // namespace plovit::cadastre::editing
