// The area-calculation and coordinate-inventory reports: the CSV against a
// golden file written by hand and read by python3 csv, the RTF forms through
// the office suite, and the number format after a failed report.
#include "Imobile.h"

#include "FisRtf.h"
#include "ModelSettings.h"
#include "PropRtf.h"
#include "RtfToPdf.h"
#include "VudGlobals.h"
#include "WinFct.h"

#include "ImobilTestKit.h"
#include "ModelTestKit.h"
#include "PlovitTest.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "TestDataDir.h"

namespace plovit::cadastre {
namespace {

using modeltest::Pt;
using ImobileReportsTest = imobtest::ImobilFixture;

QByteArray ReportsRead(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One old property: a land of 20 x 10 m with a building, and an empty parcel.
void ReportsWork(TImobile& l) {
  auto* im = new TImobil;
  im->FImobilType = kImobVechi;
  auto* t = new TParcela;
  t->SetIsTeren(true);
  t->AddPoint(Pt(QStringLiteral("1"), 100, 200));
  t->AddPoint(Pt(QStringLiteral("2"), 100, 220));
  t->AddPoint(Pt(QStringLiteral("3"), 110, 220));
  t->AddPoint(Pt(QStringLiteral("4"), 110, 200));
  im->Parcele.Add(t);
  auto* c = new TParcela;
  c->SetIsTeren(false);
  c->FNumar = 1;
  c->AddPoint(Pt(QStringLiteral("1"), 100, 200));
  c->AddPoint(Pt(QStringLiteral("5"), 100, 205));
  c->AddPoint(Pt(QStringLiteral("6"), 104, 205));
  im->Parcele.Add(c);
  l.Add(im);
  auto* empty = new TImobil;
  empty->FImobilType = kImobNou;
  l.Add(empty);
  TParcPoint q;
  q.FNoPt = QStringLiteral("9");
  q.X = 100;
  q.Y = 200;  // the place of point 1 under another name: a row of its own
  l.AddInvPoint(q);
}

TEST_F(ImobileReportsTest, CsvEqualsTheGoldenFileAndReadsInPython) {
  cadastre::GWorkWithPts = true;
  ChCsvRap = u';';
  NrZecCoo = 2;
  cadastre::NrZecSup = 0;
  cadastre::NrZecSupConstr = 1;  // a building's area at its own decimals
  FixDecCoo = true;
  UseThousSep = false;
  TImobile l;
  ReportsWork(l);
  QTemporaryDir dir;
  const QString csv = dir.filePath("calc.csv");
  ASSERT_TRUE(l.SaveCalcSupToCsvFile(csv, QStringLiteral("Stereo 70"), false, false, false, false));
  const QByteArray golden = ReportsRead(test::TestDataDir() + "/data/imobile_calcsup.csv");
  ASSERT_FALSE(golden.isEmpty());
  EXPECT_EQ(ReportsRead(csv), golden) << ReportsRead(csv).toStdString();
  PLOVIT_REQUIRE_TOOL("python3");
  const char* script = R"PY(
import sys, csv
with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:
    rows = list(csv.reader(f, delimiter=';'))
print(len(rows))
print(rows[0][0])
print([r[0] for r in rows if r and r[0].startswith('Suprafa')])
)PY";
  const test::ProcResult r = test::Run(QStringLiteral("/usr/bin/python3"), {"-c", QString::fromUtf8(script), csv});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(r.out),
            QStringLiteral("22\nCALCULUL SUPRAFEŢELOR\n['Suprafaţa = 200mp', 'Suprafaţa = 10.0mp']\n"));
  // An empty list writes nothing.
  TImobile none;
  EXPECT_TRUE(none.SaveCalcSupToCsvFile(dir.filePath("none.csv"), QString(), false, false, false, false));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("none.csv")));
}

TEST_F(ImobileReportsTest, NumberFormatComesBackAfterAFailedReport) {
  UseThousSep = true;
  TImobile l;
  ReportsWork(l);
  QTemporaryDir dir;
  EXPECT_FALSE(l.SaveCalcSupToCsvFile(dir.filePath("no/such/folder/calc.csv"), QString(), false, false, false, false));
  EXPECT_EQ(FormatSettings().DecimalSeparator, QChar(u'.'));
  EXPECT_EQ(FormatSettings().ThousandSeparator, QChar(0));
  UseThousSep = false;
}

TEST_F(ImobileReportsTest, RtfReportsConvertWithTheOfficeSuite) {
  PLOVIT_REQUIRE_TOOL("soffice");
  cadastre::GWorkWithPts = true;
  NrZecCoo = 2;
  cadastre::NrZecSup = 0;
  cadastre::NrZecSupConstr = 1;
  FixDecCoo = true;
  TImobile l;
  ReportsWork(l);
  QTemporaryDir dir;
  ASSERT_TRUE(cadastre::SaveCalcSupToRtfFile(l, dir.filePath("calc.rtf"), QStringLiteral("Stereo 70"), {}, true, false, false,
                                     false, false, false));
  ASSERT_TRUE(cadastre::SaveInvCooToRtfFile(l, dir.filePath("inv.rtf"), QString(), true, false, false, false, false, false));
  documents::TOfficeConverter conv;
  QString error;
  ASSERT_TRUE(conv.Convert({dir.filePath("calc.rtf"), dir.filePath("inv.rtf")}, dir.path(),
                           "txt:Text (encoded):UTF8", {}, &error))
      << error.toStdString();
  const QString calc = QString::fromUtf8(ReportsRead(dir.filePath("calc.txt")));
  for (const char* v : {"CALCULUL SUPRAFEŢELOR", "Stereo 70", "Imobil 1 - vechi", "Imobil 2 - nou", "Parcela: TEREN",
                        "Construcţia: C1", "Suprafaţa = 200mp", "Suprafaţa = 10.0mp", "Perimetrul = 60.00", "220.00"})
    EXPECT_TRUE(calc.contains(QString::fromUtf8(v))) << v << "\n" << calc.toStdString();
  const QString inv = QString::fromUtf8(ReportsRead(dir.filePath("inv.txt")));
  EXPECT_TRUE(inv.contains(QStringLiteral("INVENTAR DE COORDONATE"))) << inv.toStdString();
  // Points 1 to 6 once each, and 9 at the place of 1: seven rows.
  // The office suite writes each cell of a row on a line of its own.
  const QRegularExpression row(QStringLiteral("(?m)^[1-9]\\n\\d+\\.\\d\\d\\n\\d+\\.\\d\\d$"));
  EXPECT_EQ(inv.count(row), 7) << inv.toStdString();
  // Only the table: no title.
  documents::TRtfWriter w;
  cadastre::SaveInvCooToRtfWriter(l, QString(), true, false, false, false, false, false, true, &w);
  EXPECT_FALSE(QString::fromLatin1(w.Bytes()).contains(QStringLiteral("INVENTAR")));
  EXPECT_TRUE(QString::fromLatin1(w.Bytes()).startsWith(QStringLiteral("{\\rtf1")));
}

}  // namespace
}  // namespace plovit::cadastre
