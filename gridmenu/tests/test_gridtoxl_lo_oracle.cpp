// Grid export to .xlsx, converted to CSV by the office suite's headless
// converter: every cell shows the grid's text.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "CellFormat.h"
#include "GridToXL.h"
#include "PlovitTest.h"
#include "VarMSO.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::gridmenu;
using namespace plovit::gridmenu;
using namespace plovit::documents;

namespace {

// Rows of a CSV text (comma separated, fields quoted with doubled quotes).
QList<QStringList> ParseCsv(const QString& text) {
  QList<QStringList> rows;
  QStringList row;
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') field += c, ++i;
      else if (c == u'"') quoted = false;
      else field += c;
    } else if (c == u'"') {
      quoted = true;
    } else if (c == u',') {
      row << field;
      field.clear();
    } else if (c == u'\n') {
      row << field;
      rows << row;
      row.clear();
      field.clear();
    } else if (c != u'\r') {
      field += c;
    }
  }
  if (!field.isEmpty() || !row.isEmpty()) rows << (row << field);
  return rows;
}

}  // namespace

TEST(GridToXlsxConverted, CsvShowsTheGridTexts) {
  PLOVIT_REQUIRE_TOOL("soffice");
  ReportSettings() = TReportSettings{};
  TReportSettings& s = ReportSettings();
  s.RapTitle = QString::fromUtf8("Inventar puncte ș & ț");
  s.RapSheetName = "Puncte";

  // A numbering column, a real column with 3 decimals, a text column, a
  // column without a cell format.
  TXStringGrid grid;
  TCellFormat real, text;
  real.CellType = ctReal;
  real.NrZecReal = 3;
  const QStringList captions{"", "X", "Cod", "Obs 2024"};
  const QList<QStringList> data{{"1", "1.500", "007", QString::fromUtf8("Târgu Jiu, ș")},
                                {"2", "-0.250", "a\"b", ""},
                                {"3", "123456.789", "", "1e3"},
                                {"4", "", "12", "=1+1"}};
  grid.SetColCount(4);
  grid.SetRowCount(int(data.size()) + 1);
  grid.Columns(1)->Format = &real;
  grid.Columns(2)->Format = &text;
  for (int c = 0; c < 4; ++c) grid.SetCells(c, 0, captions[c]);
  for (int r = 0; r < data.size(); ++r)
    for (int c = 0; c < 4; ++c) grid.SetCells(c, r + 1, data[r][c]);

  QTemporaryDir dir;
  const QString file = dir.filePath("points.xlsx");
  QString error;
  const bool ok = WriteGridToXlsx(&grid, {}, file, &error);
  for (int c = 0; c < 4; ++c) grid.Columns(c)->Format = nullptr;
  ASSERT_TRUE(ok) << error.toStdString();
  ReportSettings() = TReportSettings{};

  // One conversion, with a profile of its own; UTF-8, comma, quotes.
  const QString profile = QUrl::fromLocalFile(dir.filePath("profile")).toString();
  const test::ProcResult r =
      test::Run("soffice",
                {"-env:UserInstallation=" + profile, "--headless", "--convert-to",
                 "csv:Text - txt - csv (StarCalc):44,34,76,1", "--outdir", dir.path(), file},
                {}, 240000, {"LC_ALL=C.UTF-8", "LANGUAGE=en"});
  ASSERT_TRUE(r.finished) << "the converter did not finish";
  QFile csv(dir.filePath("points.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << r.err.toStdString() << r.out.toStdString();
  const QList<QStringList> rows = ParseCsv(QString::fromUtf8(csv.readAll()));

  ASSERT_EQ(rows.size(), 2 + data.size());
  EXPECT_EQ(rows[0], (QStringList{QString::fromUtf8("Inventar puncte ș & ț"), "", ""}));
  EXPECT_EQ(rows[1], captions.mid(1));
  for (int i = 0; i < data.size(); ++i) EXPECT_EQ(rows[2 + i], data[i].mid(1)) << "data row " << i + 1;
}
