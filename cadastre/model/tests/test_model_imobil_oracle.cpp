// The property's files read by other programs: the DXF inside its ZIP archive
// (python3 zipfile and ezdxf, ogrinfo), the save faults of the archive, the
// RTF row of the table of areas (LibreOffice) and the data-sheet rename.
#include "Imobil.h"

#include "FctStr.h"
#include "PropRtf.h"
#include "RtfToPdf.h"
#include "StrList.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"
#include "ZipArchive.h"

#include "ImobilTestKit.h"
#include "ModelTestKit.h"
#include "PlovitTest.h"
#include "SaveFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plovit::cadastre {
namespace {

using modeltest::Pt;

using ImobilOracle = imobtest::ImobilFixture;

// The system's python (the one with the Debian modules).
QString SystemPython() {
  return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                               : QStringLiteral("python3");
}

TParcela* Outline(bool teren, int32_t nr, const QList<QPointF>& pts) {
  auto* p = new TParcela;
  p->SetIsTeren(teren);
  if (!teren) p->FNumar = nr;
  int k = 0;
  for (const QPointF& q : pts) p->AddPoint(Pt(QStringLiteral("P%1").arg(++k), q.x(), q.y()));
  p->SetMinMaxForAllPoints();
  return p;
}

std::unique_ptr<TImobil> TwoBuildings() {
  auto im = std::make_unique<TImobil>();
  im->Parcele.Add(Outline(true, 0, {{1000, 2000}, {1000, 2050}, {1040, 2050}, {1040, 2000}, {1020, 1990}}));
  im->Parcele.Add(Outline(false, 1, {{1005, 2005}, {1005, 2015}, {1015, 2015}, {1015, 2005}}));
  im->Parcele.Add(Outline(false, 2, {{1020, 2020}, {1020, 2030}, {1030, 2030}}));
  im->Parcele.Add(Outline(false, 3, {}));  // no points: not exported
  return im;
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(ImobilOracle, ZippedDxfReadByZipfileEzdxfAndOgr) {
  PLOVIT_REQUIRE_TOOL("python3");
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  QTemporaryDir dir;
  const QString zip = dir.filePath("Imobil 7.zip");
  // An archive that already holds another entry (and an older export).
  ASSERT_TRUE(ZipAddStream("keep me", QStringLiteral("notes.txt"), zip));
  ASSERT_TRUE(ZipAddToArchive("old", QStringLiteral("Imobil 7.dxf"), zip));
  auto im = TwoBuildings();
  QString why;
  ASSERT_TRUE(im->SaveToZipDxfFile(dir.filePath("Imobil 7.dxf"), QStringLiteral("TEREN_ŞĂ"),
                                   QStringLiteral("CLADIRI"), 3, 1, 500, 2, 1, true, &why))
      << why.toStdString();
  EXPECT_EQ(ZipEntryNames(zip), (QStringList{"notes.txt", "Imobil 7.dxf"}));
  const char* script = R"PY(
import sys, zipfile, ezdxf
z = zipfile.ZipFile(sys.argv[1])
assert z.read('notes.txt') == b'keep me'
info = z.getinfo('Imobil 7.dxf')
assert info.compress_type == zipfile.ZIP_DEFLATED, info.compress_type
z.extract('Imobil 7.dxf', sys.argv[2])
doc = ezdxf.readfile(sys.argv[2] + '/Imobil 7.dxf')
layers = {l.dxf.name: l.dxf.color for l in doc.layers if l.dxf.name != 'Defpoints'}  # ezdxf adds it
print('LAYERS', sorted(layers.items()))
for e in doc.modelspace():
    pts = [(round(v.dxf.location.x, 3), round(v.dxf.location.y, 3)) for v in e.vertices]
    print('POLY', e.dxf.layer, e.is_closed, pts)
)PY";
  const test::ProcResult r = test::Run(SystemPython(), {"-c", QString::fromUtf8(script), zip, dir.filePath("out")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains(QStringLiteral("LAYERS [('0', 7), ('CLADIRI', 1), ('TEREN_ŞĂ', 3)]"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral(
      "POLY TEREN_ŞĂ True [(1000.0, 2000.0), (1000.0, 2050.0), (1040.0, 2050.0), (1040.0, 2000.0), (1020.0, 1990.0)]")))
      << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral(
      "POLY CLADIRI True [(1005.0, 2005.0), (1005.0, 2015.0), (1015.0, 2015.0), (1015.0, 2005.0)]")));
  EXPECT_TRUE(out.contains(QStringLiteral("POLY CLADIRI True [(1020.0, 2020.0), (1020.0, 2030.0), (1030.0, 2030.0)]")));
  EXPECT_EQ(out.count(QStringLiteral("POLY ")), 3);
  // GDAL reads the entry inside the archive: three closed outlines.
  const test::ProcResult o =
      test::Run(QStringLiteral("ogrinfo"), {"-ro", "-al", "-q", "/vsizip/" + zip + "/Imobil 7.dxf"});
  ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
  const QString g = QString::fromUtf8(o.out);
  EXPECT_EQ(g.count(QStringLiteral("POLYGON ((")) + g.count(QStringLiteral("LINESTRING (")), 3) << g.toStdString();
  EXPECT_TRUE(g.contains(QStringLiteral("Layer (String) = CLADIRI")));
}

TEST_F(ImobilOracle, DxfLayersFallBackToZeroAndPointlessPropertyHasNoEntity) {
  auto im = TwoBuildings();
  struct Case {
    const char* land;
    const char* build;
    int layers;
  };
  for (const Case c : {Case{"0", "CLADIRI", 2}, Case{"", "", 1}, Case{"L", "L", 2}, Case{"L", "B", 3}}) {
    const QString dxf = QString::fromLatin1(im->MakeDxfBytes(QString::fromLatin1(c.land),
                                                             QString::fromLatin1(c.build), 3, 1, 500, 2, 1, true));
    const int at = dxf.indexOf(QStringLiteral("LAYER\r\n 70\r\n"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(dxf.mid(at + 12, 6).trimmed().toInt(), c.layers) << c.land << "/" << c.build;
  }
  TImobil empty;
  const QString dxf = QString::fromLatin1(empty.MakeDxfBytes("T", "C", 3, 1, 500, 2, 1, true));
  EXPECT_FALSE(dxf.contains(QStringLiteral("POLYLINE")));
  EXPECT_TRUE(dxf.endsWith(QStringLiteral("EOF\r\n")));
  // Without buildings asked for, only the land.
  EXPECT_EQ(QString::fromLatin1(im->MakeDxfBytes("T", "C", 3, 1, 500, 2, 1, false)).count("POLYLINE"), 1);
}

// The drawing's extent is the common box of the parcels: a land parcel that
// keeps the study zone of its exchange file (its box not from its points)
// widens it to that zone; read back by ezdxf.
TEST_F(ImobilOracle, DxfExtentTakesTheStoredStudyZone) {
  PLOVIT_REQUIRE_TOOL("python3");
  struct Case {
    bool studyZone;
    const char* extent;
  };
  for (const Case c : {Case{false, "EXT 1000.0 1990.0 1040.0 2050.0"}, Case{true, "EXT 900.0 1900.0 1200.0 2200.0"}}) {
    auto im = TwoBuildings();
    if (c.studyZone) {
      TParcela* t = im->Parcele.GetParcela(0);
      t->FUsePointsSize = false;
      t->FXmin = 900, t->FYmin = 1900, t->FXmax = 1200, t->FYmax = 2200;
    }
    QTemporaryDir dir;
    const QString file = dir.filePath("im.dxf");
    ASSERT_TRUE(WriteBytes(file, im->MakeDxfBytes("T", "C", 3, 1, 500, 2, 1, true)));
    const char* script = R"PY(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
a, b = doc.header['$EXTMIN'], doc.header['$EXTMAX']
print('EXT', round(a[0], 3), round(a[1], 3), round(b[0], 3), round(b[1], 3))
)PY";
    const test::ProcResult r = test::Run(SystemPython(), {"-c", QString::fromUtf8(script), file});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(r.out).trimmed(), QString::fromLatin1(c.extent)) << c.studyZone;
  }
}

TEST_F(ImobilOracle, FailedExportLeavesTheOldArchive) {
  QTemporaryDir ref;
  const QString refZip = ref.filePath("imobil.zip");
  ASSERT_TRUE(ZipAddStream("keep me", QStringLiteral("notes.txt"), refZip));
  auto im = TwoBuildings();
  const test::TWriterUnderTest w{"imobil.zip", ReadBytes(refZip), [&im](const QString& path, QString* why) {
                                   return im->SaveToZipDxfFile(path, "T", "C", 3, 1, 500, 2, 1, true, why);
                                 }};
  test::ExpectReadOnlyFileKept(w);
  test::ExpectMountFaultsHandled(w);
  // A file of that name that is no archive stays as it was.
  QTemporaryDir dir;
  const QString bad = dir.filePath("imobil.zip");
  ASSERT_TRUE(WriteBytes(bad, "not a zip"));
  QString why;
  EXPECT_FALSE(im->SaveToZipDxfFile(bad, "T", "C", 3, 1, 500, 2, 1, true, &why));
  EXPECT_FALSE(why.isEmpty());
  EXPECT_EQ(ReadBytes(bad), QByteArray("not a zip"));
}

TEST_F(ImobilOracle, RtfRowConvertsWithTheOfficeSuite) {
  PLOVIT_REQUIRE_TOOL("soffice");
  TImobil im;
  im.FIdTeren = QStringLiteral("17");
  im.FNrCF = QStringLiteral("CF {5}");
  TParcela* t = Outline(true, 0, {{0, 0}, {0, 20}, {20, 20}, {20, 0}});
  TSubParcela s = modeltest::Sub(QStringLiteral("1"), 400, 1, QStringLiteral("CC"));
  s.SetTitluProp(QStringLiteral("45\\B"));
  s.SetNrTarla(QStringLiteral("T}3"));
  s.SetNrParcela(QStringLiteral("P{4"));
  t->SubParceleList.Add(s);
  TSubParcela s2 = modeltest::Sub(QStringLiteral("2"), 0, 1, QStringLiteral("A"));
  s2.SetNrTarla(QStringLiteral("Ţ8"));
  t->SubParceleList.Add(s2);
  im.Parcele.Add(t);
  TStringList tp;
  const QString row = cadastre::GetRtfRowTabDestCat(im, &tp);
  ASSERT_FALSE(row.isEmpty());
  EXPECT_EQ(cadastre::GetRtfRowTabDestCat(TImobil(), &tp), QString());
  QTemporaryDir dir;
  const QString doc = dir.filePath("row.rtf");
  ASSERT_TRUE(WriteBytes(doc, ("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Arial;}}\n" + row +
                               QStringLiteral("\\par }"))
                                  .toLatin1()));
  documents::TOfficeConverter conv;
  QString error;
  ASSERT_TRUE(conv.Convert({doc}, dir.path(), "txt:Text (encoded):UTF8", {}, &error)) << error.toStdString();
  const QString txt = QString::fromUtf8(ReadBytes(dir.filePath("row.txt")));
  for (const QString& v : {QStringLiteral("17"), QStringLiteral("CF {5}"), QStringLiteral("45\\B"),
                           QStringLiteral("400"), QStringLiteral("T}3"), QStringLiteral("P{4"),
                           QStringLiteral("Ţ8")})
    EXPECT_TRUE(txt.contains(v)) << v.toStdString() << "\n" << txt.toStdString();
}

TEST_F(ImobilOracle, DataSheetRenameFreeTakenSame) {
  QTemporaryDir dir;
  GWorkFileCM = dir.filePath("lucrare.cgxml");
  const QString scan = dir.filePath("scan.pdf");
  ASSERT_TRUE(WriteBytes(scan, "pdf"));
  TImobil a;
  a.FScanFileFisaDate = QStringLiteral("scan.pdf");
  QString why;
  ASSERT_TRUE(a.SetNewNameToScanFileFisaDate(QStringLiteral("12/3"), &why)) << why.toStdString();
  EXPECT_EQ(a.FScanFileFisaDate, QStringLiteral("FD 12_3.pdf"));
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("FD 12_3.pdf")));
  // Already bears its name: nothing changes.
  EXPECT_FALSE(a.SetNewNameToScanFileFisaDate(QStringLiteral("12/3")));
  EXPECT_EQ(a.FScanFileFisaDate, QStringLiteral("FD 12_3.pdf"));
  // A second property with the same identifier gets the "FD_" name.
  ASSERT_TRUE(WriteBytes(dir.filePath("scan2.pdf"), "pdf2"));
  TImobil b;
  b.FScanFileFisaDate = QStringLiteral("scan2.pdf");
  ASSERT_TRUE(b.SetNewNameToScanFileFisaDate(QStringLiteral("12/3")));
  EXPECT_EQ(b.FScanFileFisaDate, QStringLiteral("FD_12_3.pdf"));
  // Missing file or identifier: false, the name unchanged.
  TImobil c;
  c.FScanFileFisaDate = QStringLiteral("none.pdf");
  EXPECT_FALSE(c.SetNewNameToScanFileFisaDate(QStringLiteral("9"), &why));
  EXPECT_EQ(c.FScanFileFisaDate, QStringLiteral("none.pdf"));
  EXPECT_FALSE(c.SetNewNameToScanFileFisaDate(QString()));
  // The CSV form: renamed and written again; unchanged when the step fails.
  ASSERT_TRUE(WriteBytes(dir.filePath("scan3.pdf"), "pdf3"));
  TImobil d;
  d.FAddress.SetAddressSiruta(202);
  d.FScanFileFisaDate = QStringLiteral("scan3.pdf");
  const QString csv = d.SaveToCsvString(ChCsvGrid);
  const QString renamed = SetScanFileNameInImobilCsv(csv, QStringLiteral("44"));
  EXPECT_TRUE(renamed.endsWith(QStringLiteral("FD 44.pdf,"))) << renamed.toStdString();
  EXPECT_EQ(SetScanFileNameInImobilCsv(csv, QStringLiteral("45")), csv);  // scan3.pdf is gone now
}

}  // namespace
}  // namespace plovit::cadastre
