// Coordinate tables saved as CSV, TXT and point-list XML, read back by python3.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../../common/tests/FakeSink.h"
#include "GridCooFiles.h"
#include "PlovitTest.h"
#include "UtilStream.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::coordtables;
using namespace plovit::coordtables;

namespace {
const char* kReader = R"(
import sys, csv, xml.etree.ElementTree as ET
f = sys.argv[1]
raw = open(f, 'rb').read()
enc = 'utf-16' if raw[:2] in (b'\xff\xfe', b'\xfe\xff') else 'utf-8-sig'
text = raw.decode(enc)
if f.endswith('.xml'):
    root = ET.fromstring(raw)
    assert root.tag == 'points' and root.get('version') == '1.0', root.tag
    for p in root.iter():
        if len(p) == 0 and p.text and p.text.strip():
            print(p.tag + '=' + p.text.strip())
else:
    sep = ';' if f.endswith('.csv') else '\t'
    for row in csv.reader(text.splitlines(), delimiter=sep):
        print('|'.join(c.strip() for c in row))
)";

void Fill(TXStringGrid& g) {
  g.SetColCount(6);
  g.SetRowCount(4);
  g.SetFixedCols(1);
  g.SetFixedRows(1);
  g.AllocIdxEnc = etUnicode;  // UTF-16 for TXT, UTF-8 for CSV
  const QStringList rows[] = {{"P1", "4500100.25", "600200.5", "101.125", "ST"},
                              {"Măgura; nord", "", "", "", "INFO_LINE"},
                              {"P2", "4500110.75", "600210", "99.5", "BM"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c) g.SetCells(c + 1, r + 1, rows[r][c]);
}
}  // namespace

TEST(GridCooFilesOracle, PythonReadsSavedTables) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  test::FakeSink sink;
  TXStringGrid g;
  Fill(g);
  for (const char* name : {"pts.csv", "pts.txt", "pts.xml"}) {
    const QString file = dir.filePath(name);
    ASSERT_TRUE(SaveGridToCooFileNamed(file, &g, TCooTableOptions{})) << name;
    const auto r = test::Run("python3", {"-c", kReader, file});
    ASSERT_EQ(r.exitCode, 0) << name << r.err.constData();
    const QString out = QString::fromUtf8(r.out);
    SCOPED_TRACE(out.toStdString());
    // The information line is carried as it stands (a CSV reader splits it at its ";").
    EXPECT_TRUE(out.contains(QString::fromUtf8(QString(name).endsWith(".csv") ? "Măgura|nord" : "Măgura; nord"))) << name;
    EXPECT_TRUE(out.contains("4500100.25")) << name;
    EXPECT_TRUE(out.contains("99.5")) << name;  // heights written for a 6-column table
    if (QString(name).endsWith(".csv")) {
      EXPECT_TRUE(out.contains("P1|4500100.25")) << name;
    }
    if (QString(name).endsWith(".txt")) {
      EXPECT_TRUE(out.contains("P2|4500110.75")) << name;
    }
  }
}
