// Coordinate files written by TCoo read by python3's csv and XML readers.
#include "FisCoo.h"

#include "PlovitTest.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plovit;

TEST(CooFileOracle, PythonReadsCsvAndXml) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  TRecCoo p;
  p.dp = QStringLiteral("Ș,1");
  p.x = 412345.678;
  p.y = 585432.1;
  p.z = 77.125;
  p.cod1 = QStringLiteral("țăruș");
  const QString csv = dir.filePath("p.csv"), xml = dir.filePath("p.xml");
  for (const auto& [file, tip] : {std::pair{csv, kTipCsv}, std::pair{xml, kTipXml}}) {
    TCoo c(file, u';', tip, 0, 3, 3, 3, 3, puMeter, false, false);
    c.SetSize(1);
    c.SetE(0, p);
    const TEncodingType utf8 = etUTF8;
    ASSERT_TRUE(c.SaveToTipFile(&utf8));
  }
  const char* script = R"(
import csv, sys, xml.etree.ElementTree as ET
rows = list(csv.reader(open(sys.argv[1], encoding='utf-8-sig'), delimiter=';'))
print('|'.join(rows[0]))
root = ET.parse(sys.argv[2]).getroot()
assert root.tag == 'points' and root.get('version') == '1.0'
print(root.get('points_contain'))
print(next(csv.reader([root.find('pnt').text])) == ['Ș,1', '412345.678', '585432.100', '77.125', 'țăruș'])
)";
  const auto r = plovit::test::Run(QStringLiteral("python3"), {"-c", script, csv, xml});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(r.out).split(u'\n').value(0), QStringLiteral("Ș,1|412345.678|585432.100|77.125|țăruș"));
  EXPECT_EQ(QString::fromUtf8(r.out).split(u'\n').value(1), QStringLiteral("name,N,E,H,code"));
  EXPECT_EQ(QString::fromUtf8(r.out).split(u'\n').value(2), QStringLiteral("True"));
}
