// Coordinate tables: loading into a grid (replace, append, failure leaves the
// table), saving with refused rows reported, information lines, renumbering,
// the point-list layout of each table, encodings, the table export and the
// find-and-replace glue.
#include <gtest/gtest.h>

#include <functional>

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "../../common/tests/FakeSink.h"
#include "FctConv.h"
#include "FisCoo.h"
#include "CommonTexts.h"
#include "FrmFindReplace.h"
#include "GridCooFiles.h"
#include "HintWindows.h"
#include "ProgressBarProc.h"
#include "../../ui/tests/UiTestUtil.h"
#include "UtilStream.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::ui;

namespace {

void MakeTable(TXStringGrid& g, int cols, int rows) {
  g.SetColCount(cols);
  g.SetRowCount(rows);
  g.SetFixedCols(1);
  g.SetFixedRows(1);
}

void WriteFile(const QString& f, const QByteArray& data) {
  QFile file(f);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(data);
}

QStringList Row(const TXStringGrid& g, int r) {
  QStringList l;
  for (int c = 1; c < g.ColCount(); ++c) l << g.Cells(c, r);
  return l;
}

const QByteArray kCsv =
    "P1;4500100.25;600200.5;101.125;ST\r\n"
    "Survey of parcel 12, sheet 3\r\n"
    "P2;4500110.75;600210;99.5;BM\r\n"
    "P3;4500120;600220.125;98;\r\n";

}  // namespace

TEST(GridCooFiles, LoadReplacesOrAppendsAndAFailedLoadLeavesTheTable) {
  QTemporaryDir dir;
  test::FakeSink sink;
  const QString csv = dir.filePath("pts.csv");
  WriteFile(csv, kCsv);
  TXStringGrid g;
  MakeTable(g, 6, 51);
  for (int r = 1; r <= 50; ++r) g.SetCells(1, r, QString("old%1").arg(r));
  TCooTableOptions opt;
  QString loaded;
  ASSERT_TRUE(LoadCooFileIntoGrid(csv, true, &g, opt, false, true, &loaded));
  EXPECT_EQ(loaded, csv);
  EXPECT_EQ(g.RowCount(), 5);
  EXPECT_EQ(Row(g, 1), (QStringList{"P1", "4500100.250000", "600200.500000", "101.125000", "ST"}));
  EXPECT_EQ(Row(g, 2), (QStringList{"Survey of parcel 12, sheet 3", "", "", "", "INFO_LINE"}));
  EXPECT_EQ(g.Cells(1, 4), "P3");
  EXPECT_EQ(CooLastFolder, dir.path());

  // Appending after the last filled row.
  MakeTable(g, 6, 20);
  g.ClearAllCells(false, false, true, false);
  for (int r = 1; r <= 10; ++r) g.SetCells(1, r, QString("R%1").arg(r));
  ASSERT_TRUE(LoadCooFileIntoGrid(csv, false, &g, opt, true, false));
  EXPECT_EQ(g.RowCount(), 15);
  EXPECT_EQ(g.Cells(1, 11), "P1");
  EXPECT_EQ(g.Row(), 14);

  // A file of another kind: reported, and the table keeps its rows (also when asked to clear).
  const QString bad = dir.filePath("bad.xml");
  WriteFile(bad, "<?xml version=\"1.0\"?><other version=\"1.0\"/>");
  EXPECT_FALSE(LoadCooFileIntoGrid(bad, true, &g, opt, false, false));
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(g.RowCount(), 15);
  EXPECT_EQ(g.Cells(1, 1), "R1");
  EXPECT_EQ(g.Cells(1, 11), "P1");
}

TEST(GridCooFiles, SaveReportsRowsThatCannotBeRead) {
  QTemporaryDir dir;
  test::FakeSink sink;
  TXStringGrid g;
  MakeTable(g, 6, 6);
  const QStringList rows[] = {{"A1", "100.5", "200.25", "10", "ST"},
                              {"Note line", "", "", "", "INFO_LINE"},
                              {"A2", "abc", "200", "", ""},
                              {"", "", "", "", ""},
                              {"A3", "101", "201", "", "X"}};
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) g.SetCells(c + 1, r + 1, rows[r][c]);
  int skipped = -1;
  const QString csv = dir.filePath("out.csv");
  EXPECT_FALSE(SaveGridToCooFileNamed(csv, &g, TCooTableOptions{}, &skipped));
  EXPECT_EQ(skipped, 1);
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains("3")) << sink.errors[0].toStdString();
  // The readable rows are written, the information line among them.
  TXStringGrid back;
  MakeTable(back, 6, 2);
  ASSERT_TRUE(LoadCooFileIntoGrid(csv, true, &back, TCooTableOptions{}, false, false));
  ASSERT_EQ(back.RowCount(), 4);
  EXPECT_EQ(back.Cells(1, 1), "A1");
  EXPECT_EQ(Row(back, 2), (QStringList{"Note line", "", "", "", "INFO_LINE"}));
  EXPECT_EQ(back.Cells(1, 3), "A3");
}

TEST(GridCooFiles, RenumberSkipsRowsWithoutCoordinates) {
  TXStringGrid g;
  MakeTable(g, 4, 6);
  for (int r = 1; r <= 5; ++r) {
    g.SetCells(1, r, "x");
    g.SetCells(2, r, "1");
    g.SetCells(3, r, r == 3 ? "" : "2");
  }
  ASSERT_TRUE(RenumberGridColumn(&g, 1, 2, 1, 5, "S1"));
  EXPECT_EQ((QStringList{g.Cells(1, 1), g.Cells(1, 2), g.Cells(1, 3), g.Cells(1, 4), g.Cells(1, 5)}),
            (QStringList{"S1", "S2", "x", "S3", "S4"}));
  ASSERT_TRUE(RenumberGridColumn(&g, 1, 0, 1, 2, "A007"));
  EXPECT_EQ(g.Cells(1, 1), "A7");
  EXPECT_EQ(g.Cells(1, 2), "A8");
  EXPECT_FALSE(RenumberGridColumn(&g, 1, 2, 1, 5, "  "));
  EXPECT_FALSE(RenumberGridColumn(&g, 0, 0, 1, 5, "S1"));  // the numbering column
  EXPECT_FALSE(RenumberGridColumn(&g, 2, 2, 1, 5, "S1"));  // checks beyond the last column
}

TEST(GridCooFiles, TablesRoundTripThroughEveryFormat) {
  QTemporaryDir dir;
  test::FakeSink sink;
  const QStringList rows[] = {{"P1", "4500100.250000", "600200.500000", "101.125000", "ST"},
                              {"Măgura nord", "", "", "", "INFO_LINE"},
                              {"P2", "4500110.750000", "600210.000000", "99.500000", "BM"}};
  TXStringGrid g;
  MakeTable(g, 6, 4);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c) g.SetCells(c + 1, r + 1, rows[r][c]);
  for (const char* name : {"a.csv", "a.txt", "a.xml", "a.pts"}) {
    const QString file = dir.filePath(name);
    ASSERT_TRUE(SaveGridToCooFileNamed(file, &g, TCooTableOptions{})) << name;
    TXStringGrid back;
    MakeTable(back, 6, 2);
    ASSERT_TRUE(LoadCooFileIntoGrid(file, true, &back, TCooTableOptions{}, false, false)) << name;
    ASSERT_EQ(back.RowCount(), 4) << name;
    for (int r = 0; r < 3; ++r) EXPECT_EQ(Row(back, r + 1), rows[r]) << name << " row " << r + 1;
  }
  EXPECT_TRUE(sink.errors.isEmpty());
}

TEST(GridCooFiles, GeographicTablesAndTheRowLimit) {
  QTemporaryDir dir;
  test::FakeSink sink;
  TCooTableOptions geo;
  geo.CoordType = ctGeo;
  geo.UseAngInDec = true;
  TXStringGrid g;
  MakeTable(g, 5, 3);
  const QStringList rows[] = {{"G1", "45.5", "25.25", "T"}, {"G2", "-12.125", "-70.5", ""}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) g.SetCells(c + 1, r + 1, rows[r][c]);
  const QString txt = dir.filePath("geo.txt");
  ASSERT_TRUE(SaveGridToCooFileNamed(txt, &g, geo));
  QFile f(txt);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains('\t'));  // TXT files separate by tabs
  TXStringGrid back;
  MakeTable(back, 5, 2);
  ASSERT_TRUE(LoadCooFileIntoGrid(txt, true, &back, geo, false, false));
  ASSERT_EQ(back.RowCount(), 3);
  EXPECT_EQ(back.Cells(1, 2), "G2");
  int er = 0;
  EXPECT_DOUBLE_EQ(AngleFromText(back.Cells(2, 2), 0, er), -12.125) << back.Cells(2, 2).toStdString();
  EXPECT_DOUBLE_EQ(AngleFromText(back.Cells(3, 2), 0, er), -70.5) << back.Cells(3, 2).toStdString();
  EXPECT_EQ(back.Cells(4, 1), "T");

  // A table limited to 4 rows with one filled takes only the first two points.
  TXStringGrid small;
  MakeTable(small, 5, 2);
  small.SetMaxRowCount(4);
  small.SetCells(1, 1, "X");
  ASSERT_TRUE(LoadCooFileIntoGrid(txt, false, &small, geo, false, false));
  EXPECT_EQ(small.RowCount(), 4);
  EXPECT_EQ(small.Cells(1, 2), "G1");
  // A latitude out of range is not saved and is reported.
  g.SetCells(2, 2, "95");
  int skipped = 0;
  EXPECT_FALSE(SaveGridToCooFileNamed(txt, &g, geo, &skipped));
  EXPECT_EQ(skipped, 1);

}

TEST(GridCooFiles, RepeatedNamesSwappedColumnsAndRowCount) {
  QTemporaryDir dir;
  test::FakeSink sink;
  const QString csv = dir.filePath("twice.csv");
  WriteFile(csv, "A;1;2;0;\r\nB;1;2;0;\r\nA;3;4;0;\r\nB;5;6;0;\r\nA;7;8;0;\r\n");
  TCooTableOptions opt;
  opt.TestDblPts = true;
  TXStringGrid g;
  MakeTable(g, 6, 2);
  // The first repeat is answered Yes without the box, the second Yes with it: no third warning.
  sink.answers = {mrYes, mrYes};
  sink.checks = {false, true};
  ASSERT_TRUE(LoadCooFileIntoGrid(csv, true, &g, opt, false, false));
  EXPECT_EQ(g.RowCount(), 6);
  ASSERT_EQ(sink.questions.size(), 2);
  EXPECT_EQ(sink.questions[0], "Point: A there again in table!");
  EXPECT_EQ(sink.questions[1], "Point: B there again in table!");
  frame::CommonTexts().SwitchColumns = "Switch columns ... from table?";

  g.SetCells(2, 0, "N");
  g.SetCells(3, 0, "E");
  sink.questions.clear();
  sink.answers = {mrNo, mrYes};
  EXPECT_FALSE(AskSwapGridColumns(&g, 2, 3));
  EXPECT_TRUE(AskSwapGridColumns(&g, 2, 3));
  EXPECT_EQ(sink.questions[0], QString::fromUtf8("Switch columns N ⇄ E from table?"));
  EXPECT_EQ(g.Cells(2, 0), "N");  // headers stay
  EXPECT_EQ(g.Cells(3, 1).toDouble(), 1.0);
  EXPECT_EQ(g.Cells(2, 3).toDouble(), 4.0);

  sink.answers = {mrNo, mrYes};
  EXPECT_FALSE(SetGridRowCountChecked(&g, 2));  // rows with data: No keeps them
  EXPECT_EQ(g.RowCount(), 6);
  EXPECT_TRUE(SetGridRowCountChecked(&g, 2));
  EXPECT_EQ(g.RowCount(), 3);
  EXPECT_TRUE(SetGridRowCountChecked(&g, 10));  // growing asks nothing
  EXPECT_EQ(g.RowCount(), 11);
  EXPECT_EQ(sink.questions.size(), 4);
}

namespace {
QByteArray ReadAll(const QString& f) {
  QFile file(f);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

TEST(GridCooFiles, XmlFollowsTheLayoutOfEachTable) {
  QTemporaryDir dir;
  test::FakeSink sink;
  TCooTableOptions geo;
  geo.CoordType = ctGeo;
  geo.UseAngInDec = true;
  geo.StrCoordSysName = "ETRS89";
  TXStringGrid g;
  MakeTable(g, 5, 3);
  const QStringList rows[] = {{"G1", "45.5", "25.25", "T"}, {"Note, first", "", "", "INFO_LINE"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) g.SetCells(c + 1, r + 1, rows[r][c]);
  const QString xml = dir.filePath("geo.xml");
  ASSERT_TRUE(SaveGridToCooFileNamed(xml, &g, geo));
  EXPECT_EQ(g.AllocFileName, xml);
  const QByteArray bytes = ReadAll(xml);
  EXPECT_TRUE(bytes.contains(QString::fromUtf8("points_contain=\"name,φ,λ,code\"").toUtf8())) << bytes.constData();
  EXPECT_TRUE(bytes.contains("system_name=\"ETRS89\""));

  // A projected table refuses the geographic list and keeps its rows.
  TCooTableOptions neh;
  TXStringGrid p;
  MakeTable(p, 6, 2);
  p.SetCells(1, 1, "keep");
  EXPECT_FALSE(LoadCooFileIntoGrid(xml, true, &p, neh, false, false));
  EXPECT_EQ(p.Cells(1, 1), "keep");
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(sink.errors[0], frame::CommonTexts().GridNoPoints);

  // A geographic table takes it; the values come back.
  TXStringGrid back;
  MakeTable(back, 5, 2);
  ASSERT_TRUE(LoadCooFileIntoGrid(xml, true, &back, geo, false, false));
  ASSERT_EQ(back.RowCount(), 3);
  int er = 0;
  EXPECT_EQ(back.Cells(1, 1), "G1");
  EXPECT_DOUBLE_EQ(AngleFromText(back.Cells(2, 1), 0, er), 45.5);
  EXPECT_DOUBLE_EQ(AngleFromText(back.Cells(3, 1), 0, er), 25.25);
  EXPECT_EQ(back.Cells(4, 1), "T");
  EXPECT_EQ(Row(back, 2), (QStringList{"Note, first", "", "", "INFO_LINE"}));

  // Layouts by column count: a 4-column projected table, a 6-column one.
  struct {
    int cols;
    TCoordType type;
    const char* contains;
  } cases[] = {{4, ctNEH, "name,N,E,code"}, {6, ctNEH, "name,N,E,H,code"}, {5, ctXYZ, "name,X,Y,Z,code"}};
  for (const auto& c : cases) {
    TXStringGrid t;
    MakeTable(t, c.cols, 2);
    for (int k = 1; k < c.cols; ++k) t.SetCells(k, 1, k == 1 ? "A" : "1.5");
    TCooTableOptions o;
    o.CoordType = c.type;
    const QString f = dir.filePath(QString("t%1%2.xml").arg(c.cols).arg(int(c.type)));
    ASSERT_TRUE(SaveGridToCooFileNamed(f, &t, o)) << c.contains;
    EXPECT_TRUE(ReadAll(f).contains(QByteArray("points_contain=\"") + c.contains + '"')) << c.contains;
  }
}

TEST(GridCooFiles, TextFilesTakeTheTableEncodingAndDocumentsGoToTheExport) {
  QTemporaryDir dir;
  test::FakeSink sink;
  TXStringGrid g;
  MakeTable(g, 4, 2);
  g.SetCells(1, 1, QString::fromUtf8("Șura"));
  g.SetCells(2, 1, "10");
  g.SetCells(3, 1, "20");
  const QByteArray utf8Name = QString::fromUtf8("Șura").toUtf8();
  g.AllocIdxEnc = etUnicode;
  const QString csv = dir.filePath("a.csv"), txt = dir.filePath("a.txt");
  ASSERT_TRUE(SaveGridToCooFileNamed(csv, &g, TCooTableOptions{}));
  EXPECT_TRUE(ReadAll(csv).contains(utf8Name));  // UTF-8 in place of UTF-16 for CSV
  ASSERT_TRUE(SaveGridToCooFileNamed(txt, &g, TCooTableOptions{}));
  EXPECT_TRUE(ReadAll(txt).startsWith("\xFF\xFE"));
  g.AllocIdxEnc = etUTF8;
  ASSERT_TRUE(SaveGridToCooFileNamed(txt, &g, TCooTableOptions{}));
  EXPECT_TRUE(ReadAll(txt).contains(utf8Name));
  EXPECT_EQ(g.AllocFileName, txt);

  // The document writer makes the RTF table; the grid keeps its file name.
  const QString rtf = dir.filePath("t.rtf");
  EXPECT_FALSE(SaveGridToCooFileNamed(rtf, &g, TCooTableOptions{}));
  EXPECT_TRUE(sink.errors.isEmpty());
  const QByteArray doc = ReadAll(rtf);
  EXPECT_TRUE(doc.startsWith("{\\rtf"));
  EXPECT_TRUE(doc.contains("\\u536")) << doc.right(400).constData();  // the name's first letter
  EXPECT_EQ(g.AllocFileName, txt);
  // No export installed: reported, nothing written.
  const TGridTableExport keep = GridTableExport;
  GridTableExport = nullptr;
  const QString rtf2 = dir.filePath("t2.rtf");
  EXPECT_FALSE(SaveGridToCooFileNamed(rtf2, &g, TCooTableOptions{}));
  EXPECT_EQ(sink.errors.size(), 1);
  EXPECT_FALSE(QFile::exists(rtf2));
  // With one: the export writes, the result stays false and the grid keeps its file.
  QStringList exported;
  GridTableExport = [&](const QString& f, const TXStringGrid& t, const TCooTableOptions&) {
    exported << f + ":" + t.Cells(1, 1);
    return true;
  };
  const QString pdf = dir.filePath("t.PDF");
  EXPECT_FALSE(SaveGridToCooFileNamed(pdf, &g, TCooTableOptions{}));
  GridTableExport = keep;
  EXPECT_EQ(exported, QStringList{pdf + QString::fromUtf8(":Șura")});
  EXPECT_EQ(g.AllocFileName, txt);
  EXPECT_EQ(sink.errors.size(), 1);
}

TEST(GridCooFiles, FindGlueSearchesRestartsReportsAndReplaces) {
  test::FakeSink sink;
  QWidget form;
  TXStringGrid g(&form);
  MakeTable(g, 4, 5);
  const char* names[] = {"P1", "S2", "P3", "X4"};
  for (int r = 1; r <= 4; ++r) {
    g.SetCells(1, r, names[r - 1]);
    g.SetCells(2, r, "1");
    g.SetCells(3, r, "2");
  }
  CreateColorHintWindow(&form);
  FindReplaceLast() = {};
  FindReplaceLast().TextToFind = "P";
  FindReplaceLast().CaseSensitive = true;
  g.SetCol(1);
  g.SetRow(1);
  GridFindNext(&g);
  EXPECT_EQ(FindGrid(), &g);
  EXPECT_EQ(g.Row(), 3);  // onward from the current cell
  // Only before the current cell: asked whether to start again; No stays, Yes finds P1.
  sink.answers = {mrNo, mrYes};
  GridFindNext(&g);
  EXPECT_EQ(g.Row(), 3);
  GridFindNext(&g);
  EXPECT_EQ(g.Row(), 1);
  ASSERT_EQ(sink.questions.size(), 2);
  EXPECT_EQ(sink.questions[0], frame::CommonTexts().RestartSearch);

  // A text found nowhere is reported by name.
  frame::CommonTexts().NotFound = QString::fromUtf8("Search string \u201E...\u201D was not found in the table.");
  QString shown;
  uitest::OnNextModal([&](QWidget* w) {
    for (QLabel* l : w->findChildren<QLabel*>()) shown += l->text();
  });
  bool has = true, found = true;
  GridFindEvent("Q9", true, true, false, false, true, false, has, found);
  EXPECT_FALSE(has);
  EXPECT_FALSE(found);
  EXPECT_TRUE(shown.contains(QString::fromUtf8("\u201EQ9\u201D"))) << shown.toStdString();

  // Replace everywhere: the count goes beside the grid.
  g.SelectAllCells();
  GridReplaceAll("P", "T", true, false);
  EXPECT_EQ(g.Cells(1, 1), "T1");
  EXPECT_EQ(g.Cells(1, 3), "T3");
  ASSERT_NE(ColorHintWindow(), nullptr);
  EXPECT_TRUE(ColorHintWindow()->Text().contains("Number of texts replaced: 2"));
  HideColorHint();
  FreeColorHintWindow();
}

TEST(GridCooFiles, LongLoadsAndSavesStepTheProgressBar) {
  QTemporaryDir dir;
  test::FakeSink sink;
  QByteArray data;
  for (int i = 1; i <= 150; ++i) data += QByteArray("N") + QByteArray::number(i) + ";" + QByteArray::number(i) + ";5;0;\r\n";
  const QString csv = dir.filePath("many.csv");
  WriteFile(csv, data);
  TProgressBarProc bar;
  int steps = 0;
  bar.OnStepIt = [&](TProgressBarProc*) { ++steps; };
  TXStringGrid g;
  MakeTable(g, 6, 2);
  ASSERT_TRUE(LoadCooFileIntoGrid(csv, true, &g, TCooTableOptions{}, false, false, nullptr, &bar));
  EXPECT_EQ(g.RowCount(), 151);
  EXPECT_GT(steps, 0);
  EXPECT_TRUE(bar.isHidden());
  steps = 0;
  ASSERT_TRUE(SaveGridToCooFileNamed(dir.filePath("back.csv"), &g, TCooTableOptions{}, nullptr, &bar));
  EXPECT_GT(steps, 0);
  EXPECT_TRUE(bar.isHidden());
  // The point-list XML and a column swap step it too.
  for (auto job : {std::function<bool()>([&] {
                     return SaveGridToCooFileNamed(dir.filePath("back.xml"), &g, TCooTableOptions{}, nullptr, &bar);
                   }),
                   std::function<bool()>([&] {
                     sink.answers = {mrYes};
                     return AskSwapGridColumns(&g, 2, 3, &bar);
                   })}) {
    steps = 0;
    ASSERT_TRUE(job());
    EXPECT_GT(steps, 0);
    EXPECT_TRUE(bar.isHidden());
  }
  // A short table shows no bar.
  MakeTable(g, 6, 3);
  steps = 0;
  ASSERT_TRUE(SaveGridToCooFileNamed(dir.filePath("short.csv"), &g, TCooTableOptions{}, nullptr, &bar));
  EXPECT_EQ(steps, 0);
}
