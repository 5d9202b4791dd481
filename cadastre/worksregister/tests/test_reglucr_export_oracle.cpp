// The export of register rows to a new workbook, read back by openpyxl:
// formats, alignment and widths by column kind, the bold wrapped caption row,
// the work file as a hyperlink, work numbers with leading zeros as text.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "../../vocab/tests/RecordingSink.h"
#include "PlovitTest.h"
#include "RegLucrExport.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

QStringList Work(const QString& nr, const QString& file) {
  QStringList v(27, QString());
  v[0] = nr;
  v[1] = QStringLiteral("19.12.2026");
  v[2] = QStringLiteral("Pop Ion");
  v[6] = QStringLiteral("007");
  v[15] = QStringLiteral("1500");
  v[25] = file;
  return v;
}

test::ProcResult SysPy(const QString& script, const QStringList& args) {
  const QString py = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                      : QStringLiteral("python3");
  return test::Run(py, QStringList{QStringLiteral("-c"), script} + args);
}

}  // namespace

TEST(RegLucrExport, TheWorkbookAsOpenpyxlReadsIt) {
  PLOVIT_REQUIRE_PY_MODULE("openpyxl");
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("export.xlsx"));
  vocabtest::TRecordingSink sink;
  {
    TExpRegLucrToXL exp(TOptRegLucr().RegLucrCols, false);
    exp.AddRow(Work(QStringLiteral("15"), QStringLiteral("/lucrari/L15.CPxml")));
    exp.AddRow(Work(QStringLiteral("0099"), QString()));
    exp.AddRow(Work(QStringLiteral("2024/100"), QStringLiteral("/lucrari/a b.CPxml")));
    // Fees with decimals, typed with a point or a comma; one that is no number.
    const char* fees[] = {"120.5", "7,25", "12.5 lei"};
    for (const char* fee : fees) {
      QStringList row = Work(QStringLiteral("16"), QString());
      row[15] = QString::fromUtf8(fee);
      exp.AddRow(row);
    }
    ASSERT_TRUE(exp.SaveAs(out));
  }
  const test::ProcResult r = SysPy(QStringLiteral(R"(
import sys, openpyxl, datetime
ws = openpyxl.load_workbook(sys.argv[1]).active
assert ws.max_column == 27, ws.max_column
assert ws['A1'].value == 'Număr lucrare' and ws['AA1'].value == 'Observaţii'
for c in ('A1', 'M1', 'AA1'):
    assert ws[c].font.b and ws[c].alignment.wrap_text and ws[c].alignment.horizontal == 'center', c
assert ws['A2'].value == 15 and ws['A2'].number_format == '0'
assert ws['A3'].value == '0099', repr(ws['A3'].value)
assert ws['A4'].value == '2024/100'
assert ws['B2'].value == datetime.datetime(2026, 12, 19) and ws['B2'].number_format == 'd.m.yy'
assert ws['G2'].value == '007' and ws['G2'].number_format == '@'
assert ws['P2'].value == 1500
assert ws['P5'].value == 120.5 and isinstance(ws['P5'].value, float), repr(ws['P5'].value)
assert ws['P6'].value == 7.25 and ws['P6'].number_format == '0.00', (ws['P6'].value, ws['P6'].number_format)
assert ws['P7'].value == '12.5 lei', repr(ws['P7'].value)
assert sum(c.value for c in ws['P'][1:6]) == 3 * 1500 + 127.75
assert ws['C2'].alignment.horizontal == 'left' and ws['C2'].alignment.wrap_text and ws['C2'].alignment.vertical == 'top'
assert ws['A2'].alignment.horizontal == 'center'
widths = {k: ws.column_dimensions[k].width for k in ('A', 'C', 'F', 'Z')}
assert abs(widths['A'] - 8.7) < 1 and abs(widths['C'] - 24.7) < 1 and abs(widths['F'] - 30.7) < 1, widths
assert ws['Z2'].hyperlink.target == 'file:///lucrari/L15.CPxml', ws['Z2'].hyperlink.target
assert ws['Z2'].value == '/lucrari/L15.CPxml'
assert ws['Z3'].hyperlink is None and ws['Z3'].value is None
assert ws['Z4'].hyperlink.target == 'file:///lucrari/a%20b.CPxml', ws['Z4'].hyperlink.target
)"),
                                   {out});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(sink.shown.isEmpty());
}

TEST(RegLucrExport, ColumnsNotUsedCloseUp) {
  PLOVIT_REQUIRE_PY_MODULE("openpyxl");
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("export.xlsx"));
  TRegLucrCols cols = TOptRegLucr().RegLucrCols;
  cols[1].Utilizat = false;
  {
    TExpRegLucrToXL exp(cols, false);
    exp.AddRow(Work(QStringLiteral("15"), QString()));
    ASSERT_TRUE(exp.SaveAs(out));
  }
  const test::ProcResult r = SysPy(QStringLiteral(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
assert ws.max_column == 26 and ws['B1'].value == 'Beneficiari' and ws['B2'].value == 'Pop Ion'
)"),
                                   {out});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
}

// A negative fee is a number the column's sum counts; a NUL typed into a cell
// ends neither the cell nor the work file's column (a path holding it is no
// link but the text typed).
TEST(RegLucrExport, NegativeFeesAreNumbersAndANulCutsNothing) {
  PLOVIT_REQUIRE_PY_MODULE("openpyxl");
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("export.xlsx"));
  vocabtest::TRecordingSink sink;
  {
    TExpRegLucrToXL exp(TOptRegLucr().RegLucrCols, false);
    for (const char* fee : {"-3.25", "-3", "10"}) {
      QStringList row = Work(QStringLiteral("15"), QStringLiteral("/lucrari/L15.CPxml"));
      row[15] = QString::fromUtf8(fee);
      exp.AddRow(row);
    }
    QStringList row = Work(QStringLiteral("16"), QStringLiteral("/lucrari/L") + QChar(0) + QStringLiteral("16.CPxml"));
    row[2] = QStringLiteral("Pop") + QChar(0) + QStringLiteral("Ion");
    exp.AddRow(row);
    ASSERT_TRUE(exp.SaveAs(out));
  }
  const test::ProcResult r = SysPy(QStringLiteral(R"(
import sys, openpyxl
from openpyxl.utils.escape import unescape
ws = openpyxl.load_workbook(sys.argv[1]).active
assert ws['P2'].value == -3.25 and ws['P3'].value == -3, (ws['P2'].value, ws['P3'].value)
assert sum(c.value for c in ws['P'][1:4]) == 3.75
assert unescape(ws['C5'].value) == 'Pop\x00Ion', repr(ws['C5'].value)
assert unescape(ws['Z5'].value) == '/lucrari/L\x0016.CPxml', repr(ws['Z5'].value)
assert ws['Z5'].hyperlink is None
)"),
                                   {out});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(sink.shown.isEmpty());
}
