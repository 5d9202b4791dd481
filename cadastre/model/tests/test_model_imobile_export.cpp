// The outline archives and unit CSV files of a work, read back by python3
// (zipfile, ezdxf, csv) and ogrinfo.
#include "Imobile.h"

#include "StrList.h"
#include "ZipArchive.h"

#include "ImobilTestKit.h"
#include "ModelTestKit.h"
#include "PlovitTest.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plovit::cadastre {
namespace {

using modeltest::Pt;
using ImobileExportTest = imobtest::ImobilFixture;

QString ExportPython() {
  return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                               : QStringLiteral("python3");
}

TParcela* ExportRect(bool teren, int32_t nr, double x0, double y0, double w, double h) {
  auto* p = new TParcela;
  p->SetIsTeren(teren);
  if (!teren) p->FNumar = nr;
  p->AddPoint(Pt(QStringLiteral("a"), x0, y0));
  p->AddPoint(Pt(QStringLiteral("b"), x0, y0 + h));
  p->AddPoint(Pt(QStringLiteral("c"), x0 + w, y0 + h));
  p->AddPoint(Pt(QStringLiteral("d"), x0 + w, y0));
  p->SetMinMaxForAllPoints();
  return p;
}

TImobil* ExportProperty(uint8_t kind, const QString& lot, double x0, double w, bool constr) {
  auto* im = new TImobil;
  im->FImobilType = kind;
  im->FNrLot = lot;
  im->Parcele.Add(ExportRect(true, 0, x0, 0, w, 50));
  if (constr) im->Parcele.Add(ExportRect(false, 1, x0 + 2, 2, 5, 5));
  return im;
}

// A split of one old property (with a building) into three lots; one lot
// number holds a "/" and one "..".
void ExportSplit(TImobile& l) {
  l.FOperType = otDISMEMBER;
  l.Add(ExportProperty(kImobVechi, QString(), 0, 90, true));
  l.Add(ExportProperty(kImobNou, QStringLiteral("1"), 0, 30, false));
  l.Add(ExportProperty(kImobNou, QStringLiteral("2/../x"), 30, 30, false));
  l.Add(ExportProperty(kImobNou, QStringLiteral("3"), 60, 30, true));
}

QStringList ExportFiles(const QString& dir) {
  QStringList all;
  QDirIterator it(dir, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) all << QDir(dir).relativeFilePath(it.next());
  all.sort();
  return all;
}

TEST_F(ImobileExportTest, ArchivesByOperationType) {
  struct Case {
    int oper;
    QStringList files;
  } cases[] = {
      {otDISMEMBER,
       {"W - Initial.zip", "W - Lot 1.zip", "W - Lot 2 .. x.zip", "W - Lot 3.zip", "W - Loturi.zip"}},
      {otAMALGAMATION, {"W - Lot 1.zip", "W - Lot 2 .. x.zip", "W - Lot 3.zip", "W - Rezultat.zip"}},
      {otRECTIFY_BOUNDARIES, {"W - Nou 1.zip", "W - Nou 2.zip", "W - Nou 3.zip"}},
      {otFIRST_REGISTRATION, {"W.zip"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oper);
    QTemporaryDir dir;
    TImobile l;
    ExportSplit(l);
    l.FOperType = int8_t(c.oper);
    if (c.oper == otAMALGAMATION) {  // the lots old, the result new
      for (int i = 1; i < 4; ++i) l.GetImobil(i)->FImobilType = kImobVechi;
      l.GetImobil(0)->FImobilType = kImobNou;
    }
    QString why;
    ASSERT_TRUE(l.SaveToZipDxfFile(dir.filePath("W.dxf"), "TEREN", "CLADIRI", 3, 1, 500, 2, 1, &why))
        << why.toStdString();
    EXPECT_EQ(ExportFiles(dir.path()), c.files);
  }
  TImobile empty;
  QTemporaryDir dir;
  EXPECT_TRUE(empty.SaveToZipDxfFile(dir.filePath("W.dxf"), "T", "C", 3, 1, 500, 2, 1));
  EXPECT_TRUE(ExportFiles(dir.path()).isEmpty());
}

TEST_F(ImobileExportTest, CommonArchiveReadByZipfileEzdxfAndOgr) {
  PLOVIT_REQUIRE_TOOL("python3");
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  QTemporaryDir dir;
  TImobile l;
  ExportSplit(l);
  ASSERT_TRUE(l.SaveToZipDxfFile(dir.filePath("W.dxf"), "TEREN", "CLADIRI", 3, 1, 500, 2, 1));
  const char* script = R"PY(
import sys, zipfile, ezdxf, os
d = sys.argv[1]
for name in sorted(os.listdir(d)):
    z = zipfile.ZipFile(os.path.join(d, name))
    print('ZIP', name, z.namelist())
z = zipfile.ZipFile(os.path.join(d, 'W - Loturi.zip'))
assert z.getinfo('W - Loturi.dxf').compress_type == zipfile.ZIP_DEFLATED
z.extract('W - Loturi.dxf', sys.argv[2])
doc = ezdxf.readfile(os.path.join(sys.argv[2], 'W - Loturi.dxf'))
print('LAYERS', sorted(l.dxf.name for l in doc.layers if l.dxf.name != 'Defpoints'))
for e in doc.modelspace():
    print('POLY', e.dxf.layer, e.is_closed, len(list(e.vertices)))
)PY";
  const test::ProcResult r =
      test::Run(ExportPython(), {"-c", QString::fromUtf8(script), dir.path(), dir.filePath("out")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains("ZIP W - Lot 2 .. x.zip ['W - Lot 2 .. x.dxf']")) << out.toStdString();
  EXPECT_TRUE(out.contains("ZIP W - Initial.zip ['W - Initial.dxf']")) << out.toStdString();
  EXPECT_TRUE(out.contains("LAYERS ['0', 'TEREN']")) << out.toStdString();
  EXPECT_EQ(out.count("POLY TEREN True 4"), 3) << out.toStdString();
  EXPECT_EQ(out.count("POLY "), 3);
  const test::ProcResult o = test::Run(QStringLiteral("ogrinfo"),
                                       {"-ro", "-al", "-q", "/vsizip/" + dir.filePath("W - Loturi.zip") + "/W - Loturi.dxf"});
  ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
  const QString g = QString::fromUtf8(o.out);
  EXPECT_EQ(g.count("POLYGON ((") + g.count("LINESTRING ("), 3) << g.toStdString();
}

TEST_F(ImobileExportTest, FailedCommonArchiveLeavesTheOldOne) {
  QTemporaryDir dir;
  const QString zip = dir.filePath("W.zip");
  QFile f(zip);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a zip archive");
  f.close();
  TImobile l;
  ExportSplit(l);
  l.FOperType = otFIRST_REGISTRATION;
  QString why;
  EXPECT_FALSE(l.SaveToZipDxfFile(dir.filePath("W.dxf"), "T", "C", 3, 1, 500, 2, 1, &why));
  EXPECT_FALSE(why.isEmpty());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("not a zip archive"));
}

TEST_F(ImobileExportTest, UnitCsvFilesReadByPythonCsv) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  TImobile l;
  l.FOperType = otCREATE_UI;
  l.Add(ExportProperty(kImobVechi, QString(), 0, 90, true));
  TParcela* c = l.GetImobil(0)->Parcele.GetParcela(1);
  TIUinfo u1;
  u1.Sutila = 52.25;
  u1.CotaTerenIndiv = QStringLiteral("10/100");
  u1.Mentiuni = QStringLiteral("boxa; \"sud\"\\tetaj");
  u1.Sc = QStringLiteral("A");
  u1.Et = QStringLiteral("2");
  u1.NrAp = QStringLiteral("7");
  TIUinfo u2;
  u2.Sconstr = 60;
  u2.NrAp = QStringLiteral("8");
  c->EditConstrInfo().LstIUinfo << u1 << u2;
  int count = -1;
  TStringList saved;
  l.SaveAllUItoCsvFiles(dir.filePath("Unitati ....csv"), u';', count, &saved);
  ASSERT_EQ(count, 1);
  ASSERT_EQ(saved.Count(), 1);
  EXPECT_EQ(QFileInfo(saved.Strings(0)).fileName(), QStringLiteral("Unitati C1.csv"));
  const char* script = R"PY(
import sys, csv
with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:
    for row in csv.reader(f, delimiter=';'):
        print('|'.join(row))
)PY";
  const test::ProcResult r = test::Run(ExportPython(), {"-c", QString::fromUtf8(script), saved.Strings(0)});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList rows = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(rows.size(), 3) << r.out.toStdString();
  EXPECT_EQ(rows[0], "Suprafata construita|Suprafata utila|Cota Teren|Cota PUC|Observatii|Scara|Etaj|Nr. Ap.");
  EXPECT_TRUE(rows[1].startsWith(QStringLiteral("|52.")) && rows[1].contains(QStringLiteral("|10/100||boxa; ″sud″")))
      << rows[1].toStdString();
  EXPECT_TRUE(rows[1].endsWith(QStringLiteral("|A|2|7"))) << rows[1].toStdString();
  EXPECT_TRUE(rows[2].startsWith(QStringLiteral("60"))) << rows[2].toStdString();
  // Only the operations that create units write files.
  l.FOperType = otUPDATE_DATA_LAND;
  l.SaveAllUItoCsvFiles(dir.filePath("Other ....csv"), u';', count, nullptr);
  EXPECT_EQ(count, 0);
}

// Several immovables each with a building "C1": every one keeps its own
// file, the repeated names carrying the cadastral number.
TEST_F(ImobileExportTest, UnitCsvFilesOfSameBuildingNameKeptApart) {
  QTemporaryDir dir;
  TImobile l;
  l.FOperType = otCREATE_UI;
  const QStringList nrCad{QStringLiteral("100"), QStringLiteral("12/3"), QStringLiteral("12/3"),
                          QString()};
  for (int i = 0; i < nrCad.size(); ++i) {
    l.Add(ExportProperty(kImobVechi, QString(), 100.0 * i, 90, true));
    l.GetImobil(i)->FNrCad = nrCad[i];
    TIUinfo u;
    u.NrAp = QString::number(i + 1);
    l.GetImobil(i)->Parcele.GetParcela(1)->EditConstrInfo().LstIUinfo << u;
  }
  int count = -1;
  TStringList saved;
  l.SaveAllUItoCsvFiles(dir.filePath("U ....csv"), u';', count, &saved);
  ASSERT_EQ(count, 4);
  ASSERT_EQ(saved.Count(), 4);
  const QStringList want{"U C1.csv", "U C1_12_3.csv", "U C1_12_3_2.csv", "U C1_2.csv"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(QFileInfo(saved.Strings(i)).fileName(), want[i]);
    QFile f(saved.Strings(i));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << want[i].toStdString();
    // Each file holds its own immovable's unit (apartment number i + 1).
    const QStringList rows = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 2) << want[i].toStdString();
    EXPECT_TRUE(rows[1].trimmed().endsWith(u';' + QString::number(i + 1))) << rows[1].toStdString();
  }
  EXPECT_EQ(ExportFiles(dir.path()), want);
}

}  // namespace
}  // namespace plovit::cadastre
