// The grid of taken-over parcels (offscreen): current numbers after empty,
// numeric and lettered rows and after a column drag, the same parcel asked
// about (380) and rewritten in place, cancelled titles, the add-all run with
// its stop as one undo step over the reports extract, every row command
// undone in one step, and the CSV file written and loaded in the design
// order after a column drag, identical rows skipped, a damaged file refused.
#include <gtest/gtest.h>

#include "DdaptDB.h"
#include "DdaptFoundRows.h"
#include "FilterDBT.h"
#include "RapReportsDbFixture.h"
#include "SGUndoRedo.h"
#include "SavedParcGrid.h"
#include "XStringGrid.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include "PlovitTest.h"
#include "XlsxBook.h"
#include "MyIniFis.h"
#include "MsgSink.h"
#include "RapTP.h"
#include <QTemporaryDir>
#include <QUrl>

using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
using plovit::TXStringGrid;

namespace {

class SavedParcGridTest : public plovit::cadastre::gui::testkit::RapReportsDbTest {};

TSavedParcSource Result(const QString& cno, double area, double id = 7) {
  TSavedParcSource s;
  s.IdTitlu = id;
  s.Cno = cno, s.Tno = QStringLiteral("T1"), s.Pno = QStringLiteral("P1"), s.NoTitlu = QStringLiteral("12");
  s.LuseCode = QStringLiteral("A"), s.StareTitlu = QStringLiteral("3");
  s.Area = area;
  return s;
}

struct TGrid {
  TXStringGrid grid;
  TSavedParcGrid saved{&grid};
  QStringList asked, hints;
  bool answer = true;
  TGrid() {
    saved.Ask = [this](int n) {
      asked << QString::number(n);
      return answer;
    };
    saved.Hint = [this](const QString& t) { hints << t; };
  }
  QStringList Col(int pos) const {
    QStringList out;
    for (const auto& r : saved.Rows()) out << r.value(pos - 1);
    return out;
  }
};

TEST(SavedParcGrid, CurrentNumbersFollowTheLastFilledRowWhereverItsColumnIs) {
  TGrid g;
  EXPECT_EQ(g.saved.AddOne(Result("1", 10), "Pop"), TSavedParcGrid::arAdded);
  EXPECT_EQ(g.Col(spcNrCrt), QStringList{"1"});
  g.grid.SetCells(g.saved.SavedColIndex(spcNrCrt), 1, "7");
  g.saved.AddOne(Result("2", 10), "Pop");
  g.saved.AddOne(Result("3", 10), "Pop");
  EXPECT_EQ(g.Col(spcNrCrt), (QStringList{"7", "8", "9"}));
  g.grid.SetCells(g.saved.SavedColIndex(spcNrCrt), 3, "A9");
  // The user drags the current-number column to the end: numbers still come
  // from and go into it.
  g.grid.MoveColumn(1, 9);
  ASSERT_EQ(g.saved.SavedColIndex(spcNrCrt), 9);
  g.saved.AddOne(Result("4", 10), "Pop");
  EXPECT_EQ(g.grid.Cells(9, 4), QStringLiteral("A10"));
  EXPECT_EQ(g.Col(spcNrCad).last(), QStringLiteral("4"));
  g.grid.SetCells(9, 4, QString());
  g.saved.AddOne(Result("5", 10), "Pop");
  EXPECT_EQ(g.grid.Cells(9, 5), QStringLiteral("5"));  // the automatic number
  EXPECT_TRUE(g.saved.Modificat);
  // No title key: nothing; a cancelled title refused with its hint.
  EXPECT_EQ(g.saved.AddOne(Result("6", 10, 0), "Pop"), TSavedParcGrid::arNoTitle);
  TSavedParcSource c = Result("6", 10);
  c.StareTitlu = " 6";
  c.NoTitlu = "40";
  EXPECT_EQ(g.saved.AddOne(c, "Pop"), TSavedParcGrid::arCancelled);
  EXPECT_EQ(g.hints.value(0), QStringLiteral("Titlul 40 nu a fost adăugat pentru că este anulat!"));
  g.saved.NoAddAnulate = false;
  EXPECT_EQ(g.saved.AddOne(c, "Pop"), TSavedParcGrid::arAdded);
  EXPECT_EQ(g.saved.DataRows(), 6);
}

TEST(SavedParcGrid, TheSameParcelIsAskedAboutAndRewrittenInPlace) {
  TGrid g;
  g.saved.AddOne(Result("1", 1000.4), "Pop Ana");
  g.saved.AddOne(Result("2", 50), "Ion");
  TSavedParcSource again = Result("1", 1000.4);
  again.Observatii = "nou<BR>";
  g.answer = false;
  EXPECT_EQ(g.saved.AddOne(again, "Pop Ana"), TSavedParcGrid::arDeclined);
  EXPECT_EQ(g.asked, QStringList{"380"});
  EXPECT_EQ(g.Col(spcObs), (QStringList{"", ""}));
  g.answer = true;
  EXPECT_EQ(g.saved.AddOne(again, "Pop Ana"), TSavedParcGrid::arUpdated);
  EXPECT_EQ(g.Col(spcObs), (QStringList{"nou", ""}));
  EXPECT_EQ(g.Col(spcNrCrt), (QStringList{"1", "2"}));  // kept its number
  EXPECT_EQ(g.grid.Row(), 1);
  // Holders in another order are another row; with the option off too.
  EXPECT_EQ(g.saved.AddOne(Result("1", 1000.4), "Ana Pop"), TSavedParcGrid::arAdded);
  g.saved.NoAddSameData = false;
  EXPECT_EQ(g.saved.AddOne(Result("1", 1000.4), "Pop Ana"), TSavedParcGrid::arAdded);
  EXPECT_EQ(g.saved.DataRows(), 4);
  EXPECT_EQ(g.asked.size(), 2);
}

TEST_F(SavedParcGridTest, AddAllIsOneUndoStepAndStopsAtTheNextCheck) {
  TDdaptFoundRows rows(nullptr);
  ASSERT_TRUE(ExecuteSearch(db_, TFilterDBT(), false, QString(), &rows));
  int withTitle = 0;
  for (int i = 0; i < rows.rowCount(); ++i)
    if (std::abs(SavedParcSourceOfRow(rows, i).IdTitlu) >= 0.001 && !SavedParcSourceOfRow(rows, i).IsCancelled())
      ++withTitle;
  ASSERT_GT(rows.rowCount(), 11);
  auto holders = [this](const TSavedParcSource& s) {
    return db_->GetAllTitleOwners(s.IdTitlu, QStringLiteral(" "), QStringLiteral(", "), false);
  };
  {
    TGrid g;
    int events = 0;
    bool stop = false;
    // The stop asked in the first let-through: the run ends right there.
    const int done = g.saved.AddAll(rows, holders, [&] { ++events, stop = true; }, &stop);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(g.saved.Running());
    EXPECT_EQ(g.saved.DataRows(), 1);
  }
  TGrid g;
  int events = 0;
  bool stop = false;
  const int before = g.saved.Undo()->UndoCount();
  EXPECT_EQ(g.saved.AddAll(rows, holders, [&] { ++events; }, &stop), rows.rowCount());
  EXPECT_EQ(events, (rows.rowCount() + 9) / 10);
  EXPECT_EQ(g.saved.Undo()->UndoCount(), before + 1);
  // Every result with a title key and not cancelled, results of the same
  // data (the two titles without a number on the same tarla) in one row.
  auto updates = [&] {
    return int(g.hints.filter(QStringLiteral("Pentru parcela de pe rândul")).size());
  };
  const int added = g.saved.DataRows();
  EXPECT_LT(added, withTitle);
  EXPECT_EQ(added + updates(), withTitle);
  EXPECT_EQ(g.hints.filter(QStringLiteral("este anulat")).size(), rows.rowCount() - withTitle);
  // The same results again: every row rewritten in place, none added.
  const int before2 = updates();
  const TSavedParcRows first = g.saved.Rows();
  EXPECT_EQ(g.saved.AddAll(rows, holders, {}, &stop), rows.rowCount());
  EXPECT_EQ(g.saved.Rows(), first);
  EXPECT_EQ(updates() - before2, withTitle);
  g.saved.DoUndo();
  g.saved.DoUndo();
  EXPECT_TRUE(g.saved.IsEmpty());
}

TEST(SavedParcGrid, EveryRowCommandIsUndoneInOneStep) {
  TGrid g;
  for (const char* cno : {"1", "2", "3"}) g.saved.AddOne(Result(cno, 10), "Pop");
  g.grid.SetRowCount(6);  // two empty rows at the end
  auto undoneWhole = [&](const char* what, const std::function<bool()>& command) {
    const TSavedParcRows before = g.saved.Rows();
    const int steps = g.saved.Undo()->UndoCount();
    ASSERT_TRUE(command()) << what;
    EXPECT_NE(g.saved.Rows(), before) << what;
    EXPECT_EQ(g.saved.Undo()->UndoCount(), steps + 1) << what;
    g.saved.DoUndo();
    EXPECT_EQ(g.saved.Rows(), before) << what;
  };
  g.grid.SetRow(1);
  undoneWhole("insert", [&] {
    g.saved.InsertRowBelow();
    return true;
  });
  g.grid.MarkSelection(1, 2, 1, 2);
  g.grid.SetRow(2);
  undoneWhole("move down", [&] { return g.saved.MoveRow(true); });
  g.grid.MarkSelection(1, 2, 1, 2);
  g.grid.SetRow(2);
  undoneWhole("move up", [&] { return g.saved.MoveRow(false); });
  g.grid.MarkSelection(1, 1, 2, 2);
  undoneWhole("delete rows", [&] { return g.saved.DeleteSelectedRows(); });
  EXPECT_EQ(g.asked.last(), QStringLiteral("3020"));
  undoneWhole("reverse", [&] {
    const bool ok = g.saved.ReverseRows();
    EXPECT_EQ(g.Col(spcNrCad), (QStringList{"3", "2", "1", "", ""}));
    return ok;
  });
  g.grid.MarkSelection(g.saved.SavedColIndex(spcNrCrt), 1, g.saved.SavedColIndex(spcNrCrt), 3);
  undoneWhole("renumber", [&] {
    const bool ok = g.saved.Renumber(QStringLiteral("A5"));
    EXPECT_EQ(g.Col(spcNrCrt).mid(0, 3), (QStringList{"A5", "A6", "A7"}));
    return ok;
  });
  undoneWhole("delete all", [&] { return g.saved.DeleteAll(); });
  EXPECT_EQ(g.asked.last(), QStringLiteral("3030"));
  // Empty rows go without a question; No keeps the rows.
  const int asked = g.asked.size();
  g.grid.MarkSelection(1, 4, 9, 5);
  EXPECT_TRUE(g.saved.DeleteSelectedRows());
  EXPECT_EQ(g.asked.size(), asked);
  g.answer = false;
  g.grid.MarkSelection(1, 1, 1, 1);
  EXPECT_FALSE(g.saved.DeleteSelectedRows());
  EXPECT_FALSE(g.saved.DeleteAll());
  EXPECT_EQ(g.Col(spcNrCad), (QStringList{"1", "2", "3"}));
  // Renumbering outside the current-number column is refused.
  g.grid.MarkSelection(3, 1, 4, 2);
  EXPECT_FALSE(g.saved.Renumber(QStringLiteral("1")));
}

TEST(SavedParcGrid, CsvKeepsTheDesignOrderAfterAColumnDrag) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("parcele.csv"));
  TGrid g;
  g.saved.AddOne(Result("1", 1000.4), "Pop Ana; Ion");
  g.saved.AddOne(Result("2", 50), "Ion \"Mic\"");
  g.grid.MoveColumn(2, 8);  // the cadastral numbers dragged to the right
  ASSERT_TRUE(g.saved.SaveCsv(file, QLatin1Char(';')).Ok());
  EXPECT_FALSE(g.saved.Modificat);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()),
            QString::fromUtf8("\xEF\xBB\xBF" "1;1;T1;P1;12;1000;A;\"Pop Ana; Ion\";\r\n2;2;T1;P1;12;50;A;Ion ″Mic″;\r\n"));
  f.close();
  // Loaded into another grid whose columns stand as designed.
  TGrid h;
  ASSERT_TRUE(h.saved.LoadCsv(file, QLatin1Char(';'), nullptr));
  EXPECT_EQ(h.Col(spcNrCad), (QStringList{"1", "2"}));
  EXPECT_EQ(h.Col(spcTitulari), (QStringList{"Pop Ana; Ion", QString::fromUtf8("Ion ″Mic″")}));
  EXPECT_FALSE(h.saved.Modificat);  // loaded into an empty table
  // Again: identical rows skipped; with the option off, added.
  ASSERT_TRUE(h.saved.LoadCsv(file, QLatin1Char(';'), nullptr));
  EXPECT_EQ(h.saved.DataRows(), 2);
  h.saved.NoAddSameData = false;
  ASSERT_TRUE(h.saved.LoadCsv(file, QLatin1Char(';'), nullptr));
  EXPECT_EQ(h.saved.DataRows(), 4);
  // A damaged file adds nothing and names its line.
  QFile bad(dir.filePath(QStringLiteral("bad.csv")));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("1;2;3;4;5;6;7;8;9\r\n1,2,3,4,5,6,7,8,9\r\n");
  bad.close();
  QString why;
  EXPECT_FALSE(h.saved.LoadCsv(bad.fileName(), QLatin1Char(';'), &why));
  EXPECT_TRUE(why.startsWith(QStringLiteral("Linia 2 a fişierului „"))) << why.toStdString();
  EXPECT_TRUE(why.contains(QStringLiteral("are 1 câmpuri"))) << why.toStdString();
  EXPECT_EQ(h.saved.DataRows(), 4);
  // A file name holding "..." is named whole, the count after it.
  const QString dotted = dir.filePath(QStringLiteral("parcele...vechi.csv"));
  ASSERT_TRUE(QFile::copy(bad.fileName(), dotted));
  EXPECT_FALSE(h.saved.LoadCsv(dotted, QLatin1Char(';'), &why));
  EXPECT_TRUE(why.contains(QStringLiteral("„") + dotted + QStringLiteral("” are 1 câmpuri"))) << why.toStdString();
  // A failed save keeps the rows marked as changed and the old file.
  h.saved.Modificat = true;
  const QString folder = dir.filePath(QStringLiteral("sub"));
  QDir().mkpath(folder);
  EXPECT_FALSE(h.saved.SaveCsv(folder, QLatin1Char(';')).Ok());  // a folder where the file should be
  EXPECT_TRUE(h.saved.Modificat);
}

// The spreadsheet export read by openpyxl: the columns in their display
// order, numbers as numbers in the current-number and area columns, the
// other cells texts, widths by column, the header bold and centred, the
// remarks' "<BR>" as line breaks.
TEST(SavedParcGrid, SpreadsheetInDisplayOrderWithNumbersAsNumbers) {
  PLOVIT_REQUIRE_PY_MODULE("openpyxl");
  TGrid g;
  TSavedParcSource s = Result("101", 1234.5);
  s.Observatii = "prima<BR>a doua<BR>";
  g.saved.AddOne(s, "Pop Ana, Ion Vasile");
  g.grid.MoveColumn(6, 2);  // the area dragged before the cadastral number
  plovit::documents::TXlApp app;
  ASSERT_NO_THROW(BuildSavedParcWorkbook(app, g.saved.XlColumns(), g.saved.XlRows()));
  QTemporaryDir tmp;
  const QString file = tmp.filePath(QStringLiteral("parcele.xlsx"));
  ASSERT_NO_THROW(app.Workbook(1).SaveCopyAs(file));
  const QString py = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                     : QStringLiteral("python3");
  const auto r = plovit::test::Run(
      py, {plovit::test::SourceDir() + QStringLiteral("/cadastre/titles/tests/rap_xlsx_check.py"), file});
  ASSERT_TRUE(r.finished && r.exitCode == 0) << r.err.constData();
  const QJsonObject o = QJsonDocument::fromJson(r.out).object();
  const QJsonObject cells = o["cells"].toObject();
  auto cell = [&](const char* a) { return cells[QLatin1String(a)].toObject(); };
  EXPECT_EQ(cell("A1")["v"].toString(), QStringLiteral("Număr crt."));
  EXPECT_EQ(cell("B1")["v"].toString(), QStringLiteral("Suprafaţa\n(mp)"));
  EXPECT_TRUE(cell("B1")["bold"].toBool());
  EXPECT_EQ(cell("B1")["h"].toString(), QStringLiteral("center"));
  EXPECT_EQ(cell("A2")["t"].toString(), QStringLiteral("int"));
  EXPECT_EQ(cell("B2")["v"].toDouble(), 1235);
  EXPECT_EQ(cell("B2")["fmt"].toString(), QStringLiteral("0"));
  EXPECT_EQ(cell("B2")["h"].toString(), QStringLiteral("right"));
  EXPECT_EQ(cell("C2")["t"].toString(), QStringLiteral("str"));
  EXPECT_EQ(cell("C2")["v"].toString(), QStringLiteral("101"));
  EXPECT_EQ(cell("I2")["v"].toString(), QStringLiteral("prima\na doua"));
  EXPECT_TRUE(cell("I2")["wrap"].toBool());
  const QJsonObject widths = o["widths"].toObject();
  EXPECT_NEAR(widths["A"].toDouble(), 8, 1);
  EXPECT_NEAR(widths["H"].toDouble(), 40, 1);
  EXPECT_NEAR(widths["G"].toDouble(), 12, 1);
}

// The header sort buttons: tarlas with their parcels in natural order
// ("12/3" after "12/2", before "12/10"), ascending then descending, the
// question answered No and silenced (written into the options file), an
// empty column not sorted, each sort one undo step.
TEST(SavedParcGrid, HeaderSortsByKindWithTheDependentColumn) {
  TGrid g;
  const struct {
    const char *tarla, *parcela;
  } rows[] = {{"12/10", "1"}, {"12/3", "2"}, {"12/2", "9"}, {"12/2", "10"}, {"5", "1"}};
  int n = 0;
  for (const auto& r : rows) {
    TSavedParcSource s = Result(QString::number(++n), 10);
    s.Tno = QString::fromLatin1(r.tarla), s.Pno = QString::fromLatin1(r.parcela);
    g.saved.AddOne(s, "Pop");
  }
  QTemporaryDir tmp;
  g.saved.OptionsFile = tmp.filePath(QStringLiteral("VUD.ini"));
  QStringList asked;
  int answer = plovit::mrNo;
  bool silence = false;
  g.saved.SortAsk = [&](int nr, const QString& title, bool& s) {
    asked << QStringLiteral("%1 %2").arg(nr).arg(title);
    s = silence;
    return answer;
  };
  const int tarla = g.saved.SavedColIndex(spcTarla);
  ShowMsgSort = true;
  const TSavedParcRows before = g.saved.Rows();
  EXPECT_FALSE(g.saved.SortByColumn(tarla));
  EXPECT_EQ(asked, QStringList{"532 Tarla"});
  EXPECT_EQ(g.saved.Rows(), before);
  answer = plovit::mrYes;
  const int steps = g.saved.Undo()->UndoCount();
  ASSERT_TRUE(g.saved.SortByColumn(tarla));
  EXPECT_EQ(g.saved.Undo()->UndoCount(), steps + 1);
  EXPECT_EQ(g.Col(spcTarla), (QStringList{"5", "12/2", "12/2", "12/3", "12/10"}));
  EXPECT_EQ(g.Col(spcParcela), (QStringList{"1", "9", "10", "2", "1"}));
  EXPECT_TRUE(g.saved.SortMark(tarla));
  EXPECT_EQ(g.saved.SortImageName(tarla), QStringLiteral("ItemSortZA"));
  silence = true;
  ASSERT_TRUE(g.saved.SortByColumn(tarla));
  EXPECT_EQ(asked.last(), QStringLiteral("533 Tarla"));
  EXPECT_EQ(g.Col(spcTarla).first(), QStringLiteral("12/10"));
  EXPECT_FALSE(ShowMsgSort);
  EXPECT_FALSE(plovit::IniReadValue(g.saved.OptionsFile, "ShowMsg", "ShowMsgSort", true).toBool());
  // Silent now, with the hint; the area column sorts as numbers.
  const int area = g.saved.SavedColIndex(spcSup);
  g.grid.SetCells(area, 1, "100");
  ASSERT_TRUE(g.saved.SortByColumn(area));
  EXPECT_EQ(asked.size(), 3);
  EXPECT_EQ(g.hints.last(), QStringLiteral("Tabelul a fost sortat crescător după coloana „Suprafaţa (mp)”"));
  EXPECT_EQ(g.Col(spcSup).last(), QStringLiteral("100"));
  EXPECT_FALSE(g.saved.SortMark(tarla));  // one mark at a time
  EXPECT_EQ(g.saved.SortImageName(area), QStringLiteral("ItemSort90"));
  // An empty column is not sorted; undo gives the rows back.
  EXPECT_FALSE(g.saved.SortByColumn(g.saved.SavedColIndex(spcObs)));
  g.saved.DoUndo();
  g.saved.DoUndo();
  g.saved.DoUndo();
  EXPECT_EQ(g.saved.Rows(), before);
  ShowMsgSort = true;
}

// The CSV file as the spreadsheet program reads it: every field of both
// rows in its column, the separator inside a text, the diacritics and the
// area as a number.
TEST(SavedParcGrid, CsvOpensInTheSpreadsheetProgramFieldByField) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_PY_MODULE("openpyxl");
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("parcele.csv"));
  TGrid g;
  TSavedParcSource a = Result("1", 1000.4);
  a.Observatii = QStringLiteral("Ştefan; Ţăran");
  g.saved.AddOne(a, QStringLiteral("Pop Ana; Ion"));
  g.saved.AddOne(Result("2", 50), QStringLiteral("Ţuţea Ion"));
  ASSERT_TRUE(g.saved.SaveCsv(file, QLatin1Char(';')).Ok());
  const QString profile = QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString();
  const auto r = plovit::test::Run(
      QStringLiteral("soffice"),
      {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
       QStringLiteral("--infilter=CSV:59,34,76,1"), QStringLiteral("--convert-to"), QStringLiteral("xlsx"),
       QStringLiteral("--outdir"), dir.filePath(QStringLiteral("out")), file},
      {}, 240000, {QStringLiteral("LC_ALL=C.UTF-8")});
  ASSERT_TRUE(r.finished) << "the converter did not finish";
  // The system interpreter, where the distribution's openpyxl lives.
  const auto py = plovit::test::Run(
      QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import sys, openpyxl\n"
                      "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                      "for row in ws.iter_rows(values_only=True):\n"
                      "    print('|'.join('' if v is None else repr(v) for v in row))\n"),
       dir.filePath(QStringLiteral("out/parcele.xlsx"))});
  ASSERT_EQ(py.exitCode, 0) << py.err.constData() << r.err.constData();
  const QStringList lines = QString::fromUtf8(py.out).trimmed().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 2) << py.out.constData();
  EXPECT_EQ(lines[0], QString::fromUtf8("1|1|'T1'|'P1'|12|1000|'A'|'Pop Ana; Ion'|'Ştefan; Ţăran'")) << lines[0].toStdString();
  EXPECT_EQ(lines[1], QString::fromUtf8("2|2|'T1'|'P1'|12|50|'A'|'Ţuţea Ion'|")) << lines[1].toStdString();
}

}  // namespace
