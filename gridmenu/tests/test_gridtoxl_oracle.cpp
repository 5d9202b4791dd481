// Grid export to .xlsx, read back by an independent reader (python3 with
// openpyxl).
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include "CellFormat.h"
#include "GridToXL.h"
#include "PlovitTest.h"
#include "VarMSO.h"
#include "XlsxBook.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::gridmenu;
using namespace plovit::gridmenu;
using namespace plovit::documents;

namespace {

// The system interpreter, where the distribution's openpyxl lives.
QString Python() { return QFile::exists("/usr/bin/python3") ? QString("/usr/bin/python3") : QString("python3"); }

#define REQUIRE_OPENPYXL() PLOVIT_REQUIRE_PY_MODULE("openpyxl")

// Reads the workbook and prints what the tests compare, one "key=value" a line.
const char* kReader = R"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
p = wb.properties
print("title=%s" % (p.title or ""))
print("author=%s" % (p.creator or ""))
print("sheet=%s" % ws.title)
print("maxrow=%d" % ws.max_row)
print("maxcol=%d" % ws.max_column)
print("merged=%s" % ",".join(sorted(str(r) for r in ws.merged_cells.ranges)))
print("footer_right=%s" % (ws.oddFooter.right.text or ""))
print("footer_left=%s" % (ws.oddFooter.left.text or ""))
print("fit=%s/%s/%s" % (ws.sheet_properties.pageSetUpPr.fitToPage, ws.page_setup.fitToWidth or 1, ws.page_setup.fitToHeight))
print("paper=%s orient=%s" % (ws.page_setup.paperSize, ws.page_setup.orientation))
print("margins=%.4f/%.4f/%.4f/%.4f" % (ws.page_margins.left, ws.page_margins.right, ws.page_margins.top, ws.page_margins.bottom))
for addr in sys.argv[2:]:
    c = ws[addr]
    b = c.border
    print("%s=%r|%s|%s/%s/%s/%s|%s|%s" % (addr, c.value, c.number_format, b.left.style, b.right.style,
          b.top.style, b.bottom.style, c.font.b, c.alignment.horizontal))
for col in ("A", "B", "C"):
    d = ws.column_dimensions[col]
    print("width%s=%d" % (col, int(d.width)))  # the file adds the cell padding
)PY";

QMap<QString, QString> ReadBack(const QString& file, const QStringList& cells) {
  QStringList args{"-c", kReader, file};
  args += cells;
  const test::ProcResult r = test::Run(Python(), args);
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  QMap<QString, QString> out;
  for (const QString& line : QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts)) {
    const int eq = line.indexOf('=');
    out[line.left(eq)] = line.mid(eq + 1);
  }
  return out;
}

// One fixed row (captions) and one fixed numbering column; 30 data columns:
// A real with 3 decimals, a text column, the rest without a format.
struct GridFixture {
  TXStringGrid grid;
  TCellFormat real, text;
  GridFixture(int dataRows, int dataCols) {
    grid.SetColCount(dataCols + 1);
    grid.SetRowCount(dataRows + 1);
    real.CellType = ctReal;
    real.NrZecReal = 3;
    grid.Columns(1)->Format = &real;
    grid.Columns(1)->Alignment = taRightJustify;
    grid.Columns(2)->Format = &text;
    for (int c = 1; c <= dataCols; ++c) grid.SetCells(c, 0, QString("Col %1").arg(c));
    grid.SetCells(1, 0, "X");
    for (int r = 1; r <= dataRows; ++r) {
      grid.SetCells(0, r, QString::number(r));
      grid.SetCells(1, r, r == dataRows ? "123456.789" : QString::number(r * 1.5));
      grid.SetCells(2, r, QString("pt%1").arg(r));
      for (int c = 3; c <= dataCols; ++c) grid.SetCells(c, r, QString("%1-%2").arg(c).arg(r));
    }
  }
  ~GridFixture() { for (int c = 0; c < grid.ColCount(); ++c) grid.Columns(c)->Format = nullptr; }
};

}  // namespace

struct GridToXlsx : ::testing::Test {
  void SetUp() override { ReportSettings() = TReportSettings{}; }
  void TearDown() override { ReportSettings() = TReportSettings{}; }
};

TEST_F(GridToXlsx, TitlesHeaderDataAndPageBeyondColumnZ) {
  REQUIRE_OPENPYXL();
  QTemporaryDir dir;
  const QString file = dir.filePath("t.xlsx");
  GridFixture fx(10, 30);
  TReportSettings& p = ReportSettings();
  p.RapTitle = "Inventory of points";
  p.RapSubtitle = "Second title & more";
  p.RapAuthor = "Surveyor";
  p.RapSheetName = "Points: list";
  p.RapExcelFootNote = "Note";
  p.WriteFootNoteMSO = true;
  p.WritePagesMSO = true;
  p.AlignTabMSO = 1;
  p.FillHeaderTabMSO = true;
  p.ExcelOrientation = 2;
  QString error;
  ASSERT_TRUE(WriteGridToXlsx(&fx.grid, {}, file, &error)) << error.toStdString();
  const auto v = ReadBack(file, {"A1", "A2", "A3", "AD3", "A4", "B4", "AD13", "A13", "B13"});
  EXPECT_EQ(v["title"], "Inventory of points");
  EXPECT_EQ(v["author"], "Surveyor");
  EXPECT_EQ(v["sheet"], QString("Points") + QChar(0x0589) + " list");
  EXPECT_EQ(v["maxrow"], "13");
  EXPECT_EQ(v["maxcol"], "30");
  EXPECT_EQ(v["merged"], "A1:AD1,A2:AD2");
  EXPECT_EQ(v["A1"].section('|', 0, 0), "'Inventory of points'");
  EXPECT_EQ(v["A2"].section('|', 0, 0), "'Second title & more'");
  // Header: bold, centred, thin inside and double at the outer edges and below.
  EXPECT_EQ(v["A3"], "'X'|@|double/thin/double/double|True|center");
  EXPECT_EQ(v["AD3"], "'Col 30'|@|thin/double/double/double|True|center");
  EXPECT_EQ(v["A4"], "1.5|0.000|double/thin/thin/thin|False|right");
  EXPECT_EQ(v["B4"], "'pt1'|General|thin/thin/thin/thin|False|left");
  EXPECT_EQ(v["A13"], "123456.789|0.000|double/thin/thin/double|False|right");
  EXPECT_EQ(v["AD13"], "'30-10'|General|thin/double/thin/double|False|left");
  EXPECT_TRUE(v["footer_right"].contains("&P") && v["footer_right"].contains("&N")) << v["footer_right"].toStdString();
  EXPECT_TRUE(v["footer_left"].contains("Note"));
  EXPECT_EQ(v["fit"], "True/1/0");  // one page wide, as many tall as needed
  EXPECT_EQ(v["paper"], "9 orient=landscape");
  EXPECT_EQ(v["margins"], "0.9861/0.3889/0.5972/0.5972");  // 25, 10, 15, 15 mm in whole points
  EXPECT_EQ(v["widthA"], "12");  // "123456.789": 10 + 2
  EXPECT_EQ(v["widthB"], "7");   // "pt10": 4 + 3
}

TEST_F(GridToXlsx, HeaderOffAndThousandsSeparators) {
  REQUIRE_OPENPYXL();
  QTemporaryDir dir;
  const QString file = dir.filePath("n.xlsx");
  GridFixture fx(10, 3);
  TReportSettings& p = ReportSettings();
  p.WriteHeaderTabMSO = false;
  p.UseThousSepMSO = true;
  ASSERT_TRUE(WriteGridToXlsx(&fx.grid, {}, file, nullptr));
  const auto v = ReadBack(file, {"A1", "C1", "A10"});
  EXPECT_EQ(v["maxrow"], "10");
  EXPECT_EQ(v["merged"], "");
  EXPECT_EQ(v["A1"], "1.5|#,##0.000|double/thin/double/thin|False|right");
  EXPECT_EQ(v["C1"], "'3-1'|General|thin/double/double/thin|False|left");
  EXPECT_EQ(v["A10"], "123456.789|#,##0.000|double/thin/thin/double|False|right");
  EXPECT_EQ(v["widthA"], "13");  // "123,456.789": 11 + 2
  EXPECT_EQ(v["footer_right"], "");
}

TEST_F(GridToXlsx, MoreRowsThanTheOldSheetLimit) {
  REQUIRE_OPENPYXL();
  QTemporaryDir dir;
  const QString file = dir.filePath("big.xlsx");
  GridFixture fx(70000, 2);
  ASSERT_TRUE(WriteGridToXlsx(&fx.grid, {}, file, nullptr));
  const auto v = ReadBack(file, {"B70001"});
  EXPECT_EQ(v["maxrow"], "70001");
  EXPECT_EQ(v["B70001"].section('|', 0, 0), "'pt70000'");
}

TEST_F(GridToXlsx, NothingForAnEmptyOrMissingGrid) {
  QTemporaryDir dir;
  const QString file = dir.filePath("none.xlsx");
  TXStringGrid grid;
  grid.SetColCount(3);
  grid.SetRowCount(2);
  QString error = "x";
  EXPECT_FALSE(WriteGridToXlsx(&grid, {}, file, &error));
  EXPECT_FALSE(WriteGridToXlsx(nullptr, {}, file, &error));
  EXPECT_TRUE(error.isEmpty());
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ(XlColumnLetters(0), "A");
  EXPECT_EQ(XlColumnLetters(25), "Z");
  EXPECT_EQ(XlColumnLetters(26), "AA");
  EXPECT_EQ(XlColumnLetters(701), "ZZ");
  EXPECT_EQ(XlColumnLetters(702), "AAA");
}
