// The in-memory workbook written as .xlsx and read back by python3 openpyxl.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "VarMSO.h"
#include "WinFct.h"
#include "XlsxBook.h"

using namespace plovit;
using namespace plovit::documents;
using namespace plovit::documents;

namespace {

QString Python() { return QFile::exists("/usr/bin/python3") ? QString("/usr/bin/python3") : QString("python3"); }

// Prints "sheet!cell=value|format|font|bold|halign|borders|fill" for every
// cell argument, and the sheet-wide facts.
const char* kReader = R"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print("sheets=%s" % ",".join(wb.sheetnames))
p = wb.properties
print("props=%s/%s/%s/%s" % (p.title, p.subject, p.description, p.creator))
for ws in wb.worksheets:
    print("%s!merged=%s" % (ws.title, ",".join(sorted(str(r) for r in ws.merged_cells.ranges))))
    print("%s!filter=%s" % (ws.title, ws.auto_filter.ref))
    print("%s!height3=%s" % (ws.title, ws.row_dimensions[3].height))
    print("%s!widthB=%.2f" % (ws.title, ws.column_dimensions["B"].width))
    print("%s!paper=%s/%s" % (ws.title, ws.page_setup.paperSize, ws.page_setup.orientation))
    f = ws.oddFooter.left
    print("%s!footer=%s|%s|%s" % (ws.title, f.text, f.font, f.size))
for arg in sys.argv[2:]:
    sheet, addr = arg.split("!")
    c = wb[sheet][addr]
    b = c.border
    fill = c.fill.fgColor.rgb if c.fill.fill_type == "solid" else "-"
    print("%s=%r|%s|%s %s|%s|%s|%s/%s/%s/%s|%s" % (arg, c.value, c.number_format, c.font.name, c.font.sz,
          c.font.b, c.alignment.horizontal, b.left.style, b.right.style, b.top.style, b.bottom.style, fill))
)PY";

QMap<QString, QString> ReadBack(const QString& file, const QStringList& cells) {
  const test::ProcResult r = test::Run(Python(), QStringList{"-c", kReader, file} + cells);
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  QMap<QString, QString> out;
  for (const QString& line : QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts))
    out[line.section('=', 0, 0)] = line.section('=', 1);
  return out;
}

}  // namespace

#define XLSX_REQUIRE_OPENPYXL() PLOVIT_REQUIRE_PY_MODULE("openpyxl")

TEST(XlsxBook, CellsFormatsAndSheetsReadBack) {
  XLSX_REQUIRE_OPENPYXL();
  QTemporaryDir dir;
  const QString file = dir.filePath("book.xlsx");
  auto app = CreateExcelApp();
  TXlWorkbook& book = app->AddWorkbook();
  book.Title = "Register";
  book.Subject = "Parcels";
  book.Comments = "c";
  book.Author = "Plovit";
  book.NormalFontName = "Arial";
  book.NormalFontSize = 10;
  TXlWorksheet& s = book.Worksheet(1);
  s.SetName(GetValidSheetName("Parcels [2024]"));
  // Column B numeric with 2 decimals: number-looking texts become numbers,
  // others stay as typed; column A keeps "007" as text.
  TXlRange colB = s.Columns(2);
  SetExcelNumberFormat(&colB, 2, ",", ".", true);
  s.Range("A1:C1").SetValues({{"Nr", "Area", "Owner"}});
  s.Range("A2:C4").SetValues({{"007", "1234.5", QString::fromUtf8("Ștefan")}, {"8", "n/a", ""}, {"9", "-0.125", "x"}});
  TXlRange head = s.Range("A1:C1");
  SetExcelRangeFormat(head, {"Times New Roman", 12, true}, "@", xlCenter, xlCenter, true, false);
  head.SetInteriorColor(0x0000FF);  // red, stored blue-green-red
  TXlRange table = s.Range("A1:C4");
  table.SetBordersWeight(xlThin);
  table.SetBorderLineStyle(xlEdgeLeft, xlDouble);
  table.SetBorderLineStyle(xlEdgeBottom, xlDouble);
  s.Range("A6:C6").SetMergeCells(true);
  s.Cells(6, 1).SetValue(QString("merged"));
  s.Rows(3).SetRowHeight(30);
  s.Columns(2).SetColumnWidth(SetExcelColumnWidth(nullptr, 30, 3, 6, 24));
  s.Range("A1:C4").AutoFilter();
  s.PageSetup.SetPaperSize(8);
  s.PageSetup.Orientation = xlLandscape;
  s.PageSetup.LeftFooter = GetExcelHeaderText("Note", {"Arial", 8});
  EXPECT_EQ(s.Range("B2").Value(), "1234.5");

  TXlWorksheet& second = book.AddWorksheet("Holders");
  second.Cells(1, 1).SetValue(2.5);
  // Names and codes the spreadsheet refuses.
  EXPECT_THROW(second.SetName("Parcels (2024)"), TXlError);  // taken
  EXPECT_THROW(second.SetName("a:b"), TXlError);
  EXPECT_THROW(second.PageSetup.SetPaperSize(256), TXlError);
  EXPECT_THROW(second.Range("A0"), TXlError);
  EXPECT_THROW(second.Columns(1).SetValue(QString("x")), TXlError);

  book.SaveCopyAs(file);
  const auto v = ReadBack(file, {"Parcels (2024)!A1", "Parcels (2024)!A2", "Parcels (2024)!B2",
                                 "Parcels (2024)!B3", "Parcels (2024)!B4", "Parcels (2024)!C2",
                                 "Parcels (2024)!C4", "Parcels (2024)!A6", "Holders!A1"});
  EXPECT_EQ(v["sheets"], "Parcels (2024),Holders");
  EXPECT_EQ(v["props"], "Register/Parcels/c/Plovit");
  EXPECT_EQ(v["Parcels (2024)!A1"], "'Nr'|@|Times New Roman 12.0|True|center|double/thin/thin/thin|FFFF0000");
  EXPECT_EQ(v["Parcels (2024)!A2"], "'007'|General|Arial 10.0|False|None|double/thin/thin/thin|-");
  EXPECT_EQ(v["Parcels (2024)!B2"], "1234.5|#,##0.00|Arial 10.0|False|None|thin/thin/thin/thin|-");
  EXPECT_EQ(v["Parcels (2024)!B3"].section('|', 0, 1), "'n/a'|#,##0.00");
  EXPECT_EQ(v["Parcels (2024)!B4"].section('|', 0, 0), "-0.125");
  EXPECT_EQ(v["Parcels (2024)!C2"].section('|', 0, 0), QString::fromUtf8("'Ștefan'"));
  EXPECT_EQ(v["Parcels (2024)!C4"].section('|', 5, 5), "thin/thin/thin/double");
  EXPECT_EQ(v["Parcels (2024)!A6"].section('|', 0, 0), "'merged'");
  EXPECT_EQ(v["Parcels (2024)!merged"], "A6:C6");
  EXPECT_EQ(v["Parcels (2024)!filter"], "A1:C4");
  EXPECT_EQ(v["Parcels (2024)!height3"], "30.0");
  EXPECT_EQ(v["Parcels (2024)!widthB"].left(2), "24");
  EXPECT_EQ(v["Parcels (2024)!paper"], "8/landscape");
  EXPECT_EQ(v["Parcels (2024)!footer"], "Note|Arial|8");
  EXPECT_EQ(v["Holders!A1"].section('|', 0, 0), "2.5");
}

TEST(XlsxBook, AFailedSaveLeavesTheOldFile) {
  QTemporaryDir dir;
  const QString file = dir.filePath("keep.xlsx");
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  TXlWorkbook book;
  book.Worksheet(1).Cells(1, 1).SetValue(QString("new"));
  EXPECT_THROW(book.SaveCopyAs(dir.filePath("no/such/folder/x.xlsx")), TXlError);
  // A target that is a folder cannot be replaced: the error is reported.
  ASSERT_TRUE(QDir(dir.path()).mkdir("taken.xlsx"));
  EXPECT_THROW(book.SaveCopyAs(dir.filePath("taken.xlsx")), TXlError);
  book.SaveCopyAs(file);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(2) == "PK");  // replaced by the new workbook
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no leftover part file
}

// Formulas only through SetFormula, with their result; dates under a date
// format; numbers with the separators of the format in force; rows as high as
// their wrapped texts.
TEST(XlsxBook, FormulasDatesLocaleNumbersAndGrownRows) {
  XLSX_REQUIRE_OPENPYXL();
  QTemporaryDir dir;
  const QString file = dir.filePath("calc.xlsx");
  TXlWorkbook book;
  book.NormalFontName = "Times New Roman";
  book.NormalFontSize = 9;
  TXlWorksheet& s = book.Worksheet(1);
  s.Columns(1).SetNumberFormat("0.00");
  s.Columns(2).SetNumberFormat("dd.mm.yyyy");
  s.Columns(3).SetColumnWidth(10);
  s.Columns(3).SetWrapText(true);
  // The user locale's separators while an export uses them.
  FormatSettings().DecimalSeparator = u',';
  FormatSettings().ThousandSeparator = u'.';
  s.Range("A1:B4").SetValues({{"1.234,5", "05.03.2024"}, {"12.5", "31.02.2024"}, {"=2+2", "5.3.24"}, {"0012", "1.1.2000"}});
  SetProgramFormat();
  s.Cells(5, 1).SetFormula("=SUM(A1:A4)", 1258.5);
  EXPECT_THROW(s.Cells(6, 1).SetFormula("SUM(A1:A4)", 0), TXlError);
  EXPECT_EQ(s.Cells(5, 1).Value(), "1258.5");
  const QString longText = "Popescu Ion, Popescu Maria, Ionescu Vasile, Ionescu Ana, Gheorghiu Stefan";
  s.Cells(6, 3).SetValue(longText);
  s.Cells(7, 3).SetValue(longText);
  s.Range("C7:D7").SetMergeCells(true);  // merged cells do not grow their rows
  const double line = XlLineHeight("Times New Roman", 9, false, false);
  EXPECT_TRUE(s.RowGrows(5));
  EXPECT_FALSE(s.RowGrows(6));
  EXPECT_GT(s.Rows(6).RowHeight(), 3 * line);
  EXPECT_DOUBLE_EQ(s.Rows(7).RowHeight(), line);
  int lines = 0;
  const double h96 = CellTextHeight("Times New Roman", 9, false, false, 0, longText, line, 25, 0, lines, 96);
  EXPECT_DOUBLE_EQ(h96, lines * line);
  EXPECT_GT(lines, 2);
  book.SaveCopyAs(file);

  const auto v = ReadBack(file, {"Sheet1!A1", "Sheet1!A2", "Sheet1!A3", "Sheet1!A4", "Sheet1!A5", "Sheet1!B1",
                                 "Sheet1!B2", "Sheet1!B3", "Sheet1!B4"});
  EXPECT_EQ(v["Sheet1!A1"].section('|', 0, 1), "1234.5|0.00");
  EXPECT_EQ(v["Sheet1!A2"].section('|', 0, 0), "12.5");
  EXPECT_EQ(v["Sheet1!A3"].section('|', 0, 0), "'=2+2'");
  EXPECT_EQ(v["Sheet1!A4"].section('|', 0, 0), "12");
  EXPECT_EQ(v["Sheet1!A5"].section('|', 0, 0), "'=SUM(A1:A4)'");
  EXPECT_EQ(v["Sheet1!B1"].section('|', 0, 1), "datetime.datetime(2024, 3, 5, 0, 0)|dd.mm.yyyy");
  EXPECT_EQ(v["Sheet1!B2"].section('|', 0, 0), "'31.02.2024'");
  EXPECT_EQ(v["Sheet1!B3"].section('|', 0, 0), "'5.3.24'");
  EXPECT_EQ(v["Sheet1!B4"].section('|', 0, 0), "datetime.datetime(2000, 1, 1, 0, 0)");
  // The formula's cell holds its result; the grown row its height, the row
  // of the merged text none.
  const test::ProcResult x = test::Run(Python(), {"-c", R"PY(
import sys, zipfile, re
s = zipfile.ZipFile(sys.argv[1]).read("xl/worksheets/sheet1.xml").decode()
print(re.search(r'<c r="A5"[^>]*><f>([^<]*)</f><v>([^<]*)</v>', s).groups())
print(re.search(r'<row r="6"[^>]*\sht="([0-9.]+)"', s).group(1))
print(bool(re.search(r'<row r="7"[^>]*\sht=', s)))
)PY", file});
  ASSERT_EQ(x.exitCode, 0) << x.err.toStdString();
  const QStringList out = QString::fromUtf8(x.out).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(out.size(), 3);
  EXPECT_EQ(out[0], "('SUM(A1:A4)', '1258.5')");
  EXPECT_DOUBLE_EQ(out[1].toDouble(), s.Rows(6).RowHeight());
  EXPECT_EQ(out[2], "False");
}
