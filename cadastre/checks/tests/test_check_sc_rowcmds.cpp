// What the sector message window does to its table: warnings accepted into
// the accepted-messages column, named rows moved to the top or cleared with
// their CAD handles for the drawing's side, a carried value written with the
// property's legal area; the bus texts, the new editor's arguments and the
// summary lines of a run.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "CheckGridSC.h"
#include "CheckSCRowCmds.h"
#include "PlovitTest.h"
#include "SectorTestKit.h"

namespace plovit::cadastre::sc {
namespace {

using test::TSectorTable;
using test::U;

TMsgItem Warning(int number, int row, int col = colNrTitlu) {
  return TMsgItem(pntDateDuble, mtWarning, number, col, row, 1, row, 0, 0);
}

QStringList Column(const TWorkRowStore& t, int col) {
  QStringList out;
  for (int r = 1; r < t.RowCount(); ++r) out << t.Cell(col, r);
  return out;
}

// A property with one land parcel drawn as handle hnd and a legal area.
QString Property(const QString& hnd, double legalArea = 0) {
  TImobil im;
  auto* t = new TParcela;
  t->SetIsTeren(true);
  int k = 0;
  for (auto [x, y] : test::Square(0, 0, 10)) {
    TParcPoint pt;
    pt.SetNoPt(QStringLiteral("p") + QString::number(++k));
    pt.X = x, pt.Y = y;
    t->AddPoint(pt);
  }
  t->SetMinMaxForAllPoints();
  t->FCadHnd = hnd;
  im.Parcele.Add(t);
  im.FSlegTeren = legalArea;
  im.FHasSlegTeren = legalArea > 0;
  return im.SaveToCsvString(SepCsvData.at(0));
}

TEST(CheckSCRowCmds, AcceptedWarningsGrowInOrderWithoutDuplicatesAndOnlyAChangeModifies) {
  TSectorTable t(6);
  t.Set(2, colMsgAccept, U("515,520-522"));
  t.Rows.SetModified(false);
  const TMsgItem w531 = Warning(531, 2);
  EXPECT_EQ(AcceptWarningsSC(t.Rows, tmSC, {&w531}), 1);
  EXPECT_EQ(t.Rows.Cell(colMsgAccept, 2), U("515,520,521,522,531"));
  t.Rows.SetModified(false);
  EXPECT_EQ(AcceptWarningsSC(t.Rows, tmSC, {&w531}), 1);
  EXPECT_EQ(t.Rows.Cell(colMsgAccept, 2), U("515,520,521,522,531"));
  EXPECT_FALSE(t.Rows.Modified());

  // An error, a warning out of 500..562, a plain line and the header row are left alone.
  const TMsgItem error(pntImob, mtError, 518, colNrTitlu, 3, 1, 3, 0, 0);
  TMsgItem plain = Warning(518, 4);
  plain.OnlyTextInList = true;
  const TMsgItem high = Warning(563, 5), header = Warning(518, 0), a = Warning(540, 6), b = Warning(518, 6);
  const QStringList before = Column(t.Rows, colMsgAccept);
  EXPECT_EQ(AcceptWarningsSC(t.Rows, tmSC, {&error, &plain, &high, &header, &a, &b, &a}), 3);
  EXPECT_EQ(t.Rows.Cell(colMsgAccept, 6), U("540,518"));
  for (int r : {3, 4, 5}) EXPECT_TRUE(t.Rows.Cell(colMsgAccept, r).isEmpty()) << r;
  t.Rows.UndoStack()->Undo();
  EXPECT_EQ(Column(t.Rows, colMsgAccept), before);
}

TEST(CheckSCRowCmds, AcceptingOneWarningEverywhereIsOneStepAndAUnitTableUsesColumn12) {
  TSectorTable t(30);
  std::vector<TMsgItem> items;
  for (int r = 1; r <= 30; ++r) items.push_back(Warning(530, r)), items.push_back(Warning(531, r));
  std::vector<const TMsgItem*> all;
  for (const auto& m : items) all.push_back(&m);
  const auto named = WarningsNumbered(all, 530, t.Rows);
  ASSERT_EQ(named.size(), 30u);
  EXPECT_EQ(AcceptWarningsSC(t.Rows, tmSC, named), 30);
  for (int r = 1; r <= 30; ++r) EXPECT_EQ(t.Rows.Cell(colMsgAccept, r), U("530")) << r;
  t.Rows.UndoStack()->Undo();
  for (int r = 1; r <= 30; ++r) EXPECT_TRUE(t.Rows.Cell(colMsgAccept, r).isEmpty()) << r;

  TMemRowStore unit(colUatMsgAccept + 1, 4);
  const TMsgItem w = Warning(550, 2, colUatNrSect);
  EXPECT_EQ(AcceptWarningsSC(unit, tmUAT, {&w}), 1);
  EXPECT_EQ(unit.Cell(colUatMsgAccept, 2), U("550"));
}

TEST(CheckSCRowCmds, NamedRowsGoFirstInTableOrderInOneUndoStep) {
  // Seven properties; the messages name row 7, then row 3.
  TSectorTable t(7);
  for (int r = 1; r <= 7; ++r) t.Set(r, colIdTeren, QString::number(r));
  const QStringList before = Column(t.Rows, colIdTeren);
  const TMsgItem m7 = Warning(530, 7), m3 = Warning(530, 3);
  EXPECT_EQ(MarkMsgRowsSC(t.Rows, {&m7, &m3, &m7}), 2);
  EXPECT_EQ(MoveMarkedRowsToTopSC(t.Rows), 2);
  EXPECT_EQ(Column(t.Rows, colIdTeren), QStringList({"3", "7", "1", "2", "4", "5", "6"}));
  for (int r = 1; r <= 7; ++r) EXPECT_EQ(t.Rows.CellTag(0, r), 0) << r;
  t.Rows.UndoStack()->Undo();
  EXPECT_EQ(Column(t.Rows, colIdTeren), before);

  // Every row named: nothing moves.
  std::vector<TMsgItem> every;
  for (int r = 1; r <= 7; ++r) every.push_back(Warning(530, r));
  std::vector<const TMsgItem*> ptrs;
  for (const auto& m : every) ptrs.push_back(&m);
  EXPECT_EQ(MarkMsgRowsSC(t.Rows, ptrs), 7);
  EXPECT_EQ(MoveMarkedRowsToTopSC(t.Rows), 0);
  EXPECT_EQ(Column(t.Rows, colIdTeren), before);
}

TEST(CheckSCRowCmds, ACarriedLegalAreaWritesTheCellAndThePropertyInOneStep) {
  TSectorTable t(3);
  t.Set(1, colImobil, Property(U("A1"), 1000));
  t.Set(1, colSupActe, U("1000"));
  t.Rows.SetModified(false);
  TMsgItem m(pntImob, mtConfirmation, 351, colSupActe, 1, 1, 1, 0, 0);
  m.UseCellValue = true;
  m.CellValue = U("1250");
  const QString oldProperty = t.Rows.Cell(colImobil, 1);
  EXPECT_EQ(WriteCarriedValueSC(t.Rows, tmSC, m), crWritten);
  EXPECT_EQ(t.Rows.Cell(colSupActe, 1), U("1250"));
  TImobil im;
  ASSERT_TRUE(im.LoadFromCsvString(t.Rows.Cell(colImobil, 1), SepCsvData.at(0)));
  EXPECT_DOUBLE_EQ(im.FSlegTeren, 1250);
  EXPECT_EQ(WriteCarriedValueSC(t.Rows, tmSC, m), crUnchanged);
  t.Rows.UndoStack()->Undo();
  EXPECT_EQ(t.Rows.Cell(colSupActe, 1), U("1000"));
  EXPECT_EQ(t.Rows.Cell(colImobil, 1), oldProperty);

  // Not a number: only the cell; in a UAT table column 4 is no area at all.
  m.CellValue = U("12a");
  EXPECT_EQ(WriteCarriedValueSC(t.Rows, tmSC, m), crWritten);
  EXPECT_EQ(t.Rows.Cell(colSupActe, 1), U("12a"));
  EXPECT_EQ(t.Rows.Cell(colImobil, 1), oldProperty);

  // A locked column and a cell outside the table are not written.
  t.Rows.SetColEditable(colSupActe, false);
  m.CellValue = U("1300");
  EXPECT_EQ(WriteCarriedValueSC(t.Rows, tmSC, m), crLocked);
  EXPECT_EQ(t.Rows.Cell(colSupActe, 1), U("12a"));
  m.Row = 9;
  EXPECT_EQ(WriteCarriedValueSC(t.Rows, tmSC, m), crOutside);
}

TEST(CheckSCRowCmds, DeletingClearsTheNamedRowsAndListsTheirHandlesForTheDrawing) {
  PLOVIT_REQUIRE_TOOL("python3");
  TSectorTable t(4, false);
  for (int r = 1; r <= 4; ++r) {
    t.Set(r, colIdEnt, QStringLiteral("E%1").arg(r));
    t.Set(r, colIdTeren, QString::number(r));
    t.Set(r, colImobil, Property(QStringLiteral("P%1").arg(r)));
    t.Set(r, colStrada, U("Str. Morii"));
  }
  const TMsgItem a = Warning(530, 4), b = Warning(530, 2);
  ASSERT_EQ(MarkMsgRowsSC(t.Rows, {&a, &b}), 2);
  QStringList words{QStringLiteral("101"), QStringLiteral("202")};
  int last = -1;
  EXPECT_EQ(DeleteMarkedRowsSC(t.Rows, tmSC, &words, &last), 2);
  EXPECT_EQ(last, 4);
  EXPECT_EQ(words, QStringList({"101", "202", "E2", "P2", "E4", "P4"}));
  EXPECT_EQ(t.Rows.RowCount(), 5);
  EXPECT_TRUE(t.Rows.Cell(colIdTeren, 2).isEmpty());
  EXPECT_EQ(t.Rows.Cell(colStrada, 2), U("Str. Morii"));  // a locked column of a sector keeps its text
  EXPECT_EQ(t.Rows.Cell(colIdTeren, 3), U("3"));
  t.Rows.UndoStack()->Undo();
  EXPECT_EQ(Column(t.Rows, colIdTeren), QStringList({"1", "2", "3", "4"}));

  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("exch.txt"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(ExchangeListBytes(words + QStringList{U("ţ")}));
  f.close();
  const auto r = plovit::test::Run(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import sys;b=open(sys.argv[1],'rb').read();assert b[:2]==b'\\xff\\xfe';"
                      "sys.stdout.write('|'.join(b[2:].decode('utf-16-le').split('\\r\\n')))"),
       file},
      {}, 20000);
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(r.out), U("101|202|E2|P2|E4|P4|ţ|"));
}

TEST(CheckSCRowCmds, TheCellOfAnotherSectorFileAndTheNewEditorsArguments) {
  QTemporaryDir dir;
  const QString real = dir.filePath(QStringLiteral("Sector 7.SCxml"));
  QFile(real).open(QIODevice::WriteOnly);
  const QString link = dir.filePath(QStringLiteral("Legat.SCxml"));
  ASSERT_TRUE(QFile::link(real, link));
  EXPECT_EQ(CanonicalFileSC(link), CanonicalFileSC(real));
  EXPECT_EQ(CanonicalFileSC(dir.path() + QStringLiteral("/x/../Sector 7.SCxml")), CanonicalFileSC(real));
  EXPECT_NE(CanonicalFileSC(dir.filePath(QStringLiteral("sector 7.SCxml"))), CanonicalFileSC(real));

  int col = 0, row = 0;
  QString file;
  const QString odd = dir.filePath(QStringLiteral("a;b \"c\".SCxml"));
  ASSERT_TRUE(ReadCellOfFileText(CellOfFileText(10, 35, odd), col, row, file));
  EXPECT_EQ(col, 10);
  EXPECT_EQ(row, 35);
  EXPECT_EQ(file, odd);
  for (const char* bad : {"", "10;35", "x;35;f", "10;;f", "10;35;"}) EXPECT_FALSE(ReadCellOfFileText(U(bad), col, row, file)) << bad;

  EXPECT_EQ(NewSectorEditorArgs(odd, 3, 12, 4242), QStringList({"/SC", odd, "3", "12", "4242"}));

  struct {
    const char* name;
    bool desktop;
  } kinds[] = {{"scan.PDF", true}, {"foto.jpg", true}, {"plan.tif", true}, {"acte.docx", true},
               {"run.sh", false},  {"setup.exe", false}, {"x.desktop", false}, {"fara", false}};
  for (const auto& k : kinds) EXPECT_EQ(OpensWithDesktop(U(k.name)), k.desktop) << k.name;
}

// A column's caption as a message names it, and the place of a UAT message
// in Google Earth: only a UAT message with four non-zero coordinates has one;
// a point gives a 20 x 20 box around it, two corners their box in any order.
TEST(CheckSCRowCmds, CaptionOnOneLineAndTheGoogleEarthBoxOfAMessage) {
  const struct {
    const char* in;
    const char* out;
  } captions[] = {{"DESCRIEREA\r\nIMOBILULUI", "DESCRIEREA IMOBILULUI"},
                  {"SUPRA-\r\nFAŢA\r\nDIN  ACTE ", "SUPRAFAŢA DIN ACTE"},
                  {"Nr.-\nsector\rcadastral", "Nr.sector cadastral"},
                  {"Mesaje\r\nacceptate", "Mesaje acceptate"},
                  {"TARLA - PARCELA", "TARLA - PARCELA"}};
  for (const auto& c : captions) EXPECT_EQ(ColCaptionOneLineSC(U(c.in)), U(c.out)) << c.in;

  TMsgItem m(pntImob, mtError, 161, 2, 3, 1, 3, 0, 0);
  m.PX1 = 500100, m.PY1 = 400200, m.PX2 = 500040, m.PY2 = 400260;
  EXPECT_TRUE(HasExtentSC(tmUAT, m));
  EXPECT_FALSE(HasExtentSC(tmSC, m));
  const TMinMaxRec box = GEZoomBoxSC(m);
  EXPECT_EQ(std::make_tuple(box.Xmin, box.Ymin, box.Xmax, box.Ymax), std::make_tuple(500040., 400200., 500100., 400260.));
  m.PX2 = m.PX1, m.PY2 = m.PY1;
  const TMinMaxRec point = GEZoomBoxSC(m);
  EXPECT_EQ(std::make_tuple(point.Xmin, point.Ymin, point.Xmax, point.Ymax), std::make_tuple(500090., 400190., 500110., 400210.));
  for (double TMsgItem::*f : {&TMsgItem::PX1, &TMsgItem::PY1, &TMsgItem::PX2, &TMsgItem::PY2}) {
    TMsgItem z = m;
    z.*f = 0;
    EXPECT_FALSE(HasExtentSC(tmUAT, z));
  }
  EXPECT_EQ(GEZoomFolderSC(), U("Ultimul imobil căutat"));
}

TEST(CheckSCRowCmds, SummaryLinesOfValidInvalidAndStoppedRuns) {
  SetTextsReaderSC({});
  const QString sep = QString(60, QLatin1Char('_'));
  TRunSummarySC valid;
  valid.AllDone = true;
  valid.CountMsgAtent = 3;
  valid.ElapsedMs = 3723004;
  auto lines = RunSummaryLinesSC(valid);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].Text, sep);
  EXPECT_EQ(lines[1].Text, U("Date valide"));
  EXPECT_TRUE(lines[1].Bold);
  EXPECT_EQ(lines[2].Text, U("     Număr mesaje de atenţionare: 3"));
  EXPECT_EQ(lines[3].Text, U("Timp scurs: 01:02:03.004"));
  EXPECT_TRUE(lines[4].Text.isEmpty());

  TRunSummarySC invalid = valid;
  invalid.HasMessagesErr = true;
  invalid.CountMsgErr = 2, invalid.CountMsgErrAccept = 1, invalid.CountMsgConfirm = 4, invalid.CountMsgAtentAccept = 5;
  lines = RunSummaryLinesSC(invalid);
  QStringList texts;
  for (const auto& l : lines) texts << l.Text;
  EXPECT_EQ(texts.mid(1, 6), QStringList({U("Date invalide"), U("     Număr mesaje de eroare: 2"),
                                          U("     Număr mesaje de eroare acceptate: 1"),
                                          U("     Număr mesaje de confirmare: 4"),
                                          U("     Număr mesaje de atenţionare: 3"),
                                          U("     Număr mesaje de atenţionare acceptate: 5")}));

  TRunSummarySC stopped = invalid;
  stopped.AllDone = false;
  lines = RunSummaryLinesSC(stopped);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].Text, U("Oprire forţată. Aşteptaţi ..."));
  EXPECT_TRUE(lines[1].Bold);
  stopped.StopAtFirstError = true;
  EXPECT_EQ(RunSummaryLinesSC(stopped)[1].Text, U("Date invalide"));

  // The window's language block replaces a text; an empty line keeps the built-in one.
  SetTextsReaderSC([](int line) { return line == kTextsSCLangFirst + tscValid ? U("Valid data") : QString(); });
  EXPECT_EQ(RunSummaryLinesSC(valid)[1].Text, U("Valid data"));
  EXPECT_EQ(RunSummaryLinesSC(valid)[3].Text, U("Timp scurs: 01:02:03.004"));
  SetTextsReaderSC({});
}

}  // namespace
}  // namespace plovit::cadastre::sc

namespace plovit::cadastre::sc {
namespace {

// Rows 1..5 hold the land identifiers A..E; the table is then reordered as
// a sort would leave it (E, D, C, B, A) and the property C deleted.
struct SortedTable {
  TSectorTable t{5};
  SortedTable() {
    for (int r = 1; r <= 5; ++r) t.Set(r, colIdTeren, QString(QChar(u'A' + r - 1)));
  }
  void Reverse() {
    for (int k = 1; k < 5; ++k) t.Rows.MoveRow(5, k);
  }
  int RowOf(const QString& id) const {
    for (int r = 1; r < t.Rows.RowCount(); ++r)
      if (t.Rows.Cell(colIdTeren, r) == id) return r;
    return -1;
  }
};

TEST(CheckSCRowCmds, MessagesFindTheirPropertyAfterTheTableWasSorted) {
  SortedTable s;
  TMsgItem onB = Warning(530, 2), onD = Warning(531, 4), noId = Warning(532, 3);
  TMsgItem pair(pntDateDuble, mtWarning, 533, colIdTeren, 1, 1, 5, colIdTeren, 0);  // A and E
  for (TMsgItem* m : {&onB, &onD, &pair}) StampMsgRowIdsSC(*m, s.t.Rows);
  EXPECT_EQ(onB.RowIdTeren, U("B"));
  EXPECT_EQ(pair.RowNextIdTeren, U("E"));
  s.Reverse();
  ASSERT_EQ(s.RowOf("B"), 4);
  EXPECT_EQ(MsgRowSC(s.t.Rows, onB), 4);
  EXPECT_EQ(MsgRowSC(s.t.Rows, onD), 2);
  EXPECT_EQ(MsgRowSC(s.t.Rows, pair), 5);
  EXPECT_EQ(MsgRowNextSC(s.t.Rows, pair), 1);
  EXPECT_EQ(MsgRowSC(s.t.Rows, noId), 3) << "a message without an identifier keeps its index";

  // Accepting, marking and a carried value reach the moved rows.
  EXPECT_EQ(AcceptWarningsSC(s.t.Rows, tmSC, {&onB, &onD}), 2);
  EXPECT_EQ(s.t.Rows.Cell(colMsgAccept, 4), U("530"));
  EXPECT_EQ(s.t.Rows.Cell(colMsgAccept, 2), U("531"));
  EXPECT_EQ(MarkMsgRowsSC(s.t.Rows, {&onB}), 1);
  EXPECT_EQ(s.t.Rows.CellTag(0, 4), 1);
  TMsgItem carry(pntImob, mtConfirmation, 351, colTarla, 2, 1, 2, 0, 0);
  carry.UseCellValue = true;
  carry.CellValue = U("T7");
  StampMsgRowIdsSC(carry, [](int) { return U("B"); });
  EXPECT_EQ(WriteCarriedValueSC(s.t.Rows, tmSC, carry), crWritten);
  EXPECT_EQ(s.t.Rows.Cell(colTarla, 4), U("T7"));
  EXPECT_TRUE(s.t.Rows.Cell(colTarla, 2).isEmpty());

  // The property deleted: its message names no row and changes nothing.
  s.t.Set(4, colIdTeren, QString());
  EXPECT_EQ(MsgRowSC(s.t.Rows, onB), -1);
  EXPECT_FALSE(IsAcceptableWarningSC(onB, s.t.Rows));
  EXPECT_EQ(ResolvedMsgSC(s.t.Rows, onB).Row, -1);
  EXPECT_EQ(WriteCarriedValueSC(s.t.Rows, tmSC, carry), crOutside);
}

TEST(CheckSCRowCmds, ADoubledIdentifierStaysTwoRowsAfterASort) {
  SortedTable s;
  s.t.Set(4, colIdTeren, U("B"));  // rows 2 and 4 hold B
  TMsgItem dbl(pntDateDuble, mtWarning, 520, colIdTeren, 2, 1, 4, colIdTeren, 0);
  StampMsgRowIdsSC(dbl, s.t.Rows);
  s.t.Rows.MoveRow(1, 5);  // B, C, B, E, A
  const TMsgItem r = ResolvedMsgSC(s.t.Rows, dbl);
  EXPECT_EQ(s.t.Rows.Cell(colIdTeren, r.Row), U("B"));
  EXPECT_EQ(s.t.Rows.Cell(colIdTeren, r.RowNext), U("B"));
  EXPECT_NE(r.Row, r.RowNext);
}

TEST(CheckSCRowCmds, TheCheckersMessagesRecordTheLandIdentifiersOfTheirRows) {
  TSectorTable t(3);
  for (int r = 1; r <= 3; ++r) {
    t.Set(r, colIdTeren, QStringLiteral("L%1").arg(r));
    t.Set(r, colImobil, r == 2 ? U("not a property") : Property(QStringLiteral("H%1").arg(r)));
  }
  TCheckGridSC c(tmSC);
  ASSERT_GE(test::RunSC(c, t.Rows), 1);
  int named = 0;
  for (const auto& e : c.ListItems())
    if (const auto* m = dynamic_cast<const TMsgItem*>(e.Item.get()); m && m->Row > 0) {
      ++named;
      EXPECT_EQ(m->RowIdTeren, t.Rows.Cell(colIdTeren, m->Row)) << m->MsgNumber;
      if (m->RowNext > 0) { EXPECT_EQ(m->RowNextIdTeren, t.Rows.Cell(colIdTeren, m->RowNext)) << m->MsgNumber; }
    }
  EXPECT_GT(named, 0) << "the unreadable description gives a message on its row";
}

}  // namespace
}  // namespace plovit::cadastre::sc
