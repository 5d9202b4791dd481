// python3's csv module reads the grid's tab-separated copy text back to the
// same cells.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "PlovitTest.h"

#include "XStringGrid.h"

using namespace plovit;

TEST(GridClipboardOracle, CsvModuleReadsTheCopyTextBack) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QChar keep = GridListSeparator();
  GridListSeparator() = QLatin1Char(',');
  TXStringGrid g;
  g.SetColCount(4);
  g.SetRowCount(4);
  const QStringList texts{"P1", "say \"hi\", ok", "12,5", "",  "a b", "x,y,z",
                          "",   "last",         "\u0219osea", "3", "", "4"};
  for (int i = 0; i < texts.size(); ++i) g.SetCells(1 + i % 3, 1 + i / 3, texts[i]);
  const QString copy = g.GetTextsFromRect({1, 1, 3, 3}, false);
  GridListSeparator() = keep;
  const auto res = test::Run(
      "python3",
      {"-c",
       "import csv,io,json,sys\n"
       "t=sys.stdin.buffer.read().decode('utf-8')\n"
       "print(json.dumps(list(csv.reader(io.StringIO(t,newline=''),delimiter='\\t'))))"},
      copy.toUtf8());
  ASSERT_TRUE(res.finished);
  ASSERT_EQ(res.exitCode, 0) << res.err.toStdString();
  const QJsonArray rows = QJsonDocument::fromJson(res.out).array();
  ASSERT_EQ(rows.size(), 3);
  for (int r = 0; r < 3; ++r) {
    const QJsonArray row = rows[r].toArray();
    ASSERT_EQ(row.size(), 3) << "row " << r;
    for (int c = 0; c < 3; ++c) EXPECT_EQ(row[c].toString(), g.Cells(1 + c, 1 + r));
  }
}
