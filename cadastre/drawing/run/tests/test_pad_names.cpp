// The PAD annex's rules without the CAD: the area-table rule by kind and
// type, the scale's fall-backs, every step of the output names and the annex
// search in a temporary folder tree.
#include "AttribInterpret.h"
#include "FileNames.h"
#include "Imobil.h"
#include "Imobile.h"
#include "MyIniFis.h"
#include "PadRun.h"
#include "PadTestKit.h"
#include "PersAutVUD.h"
#include "PlovitTest.h"
#include "VudGlobals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre;
using plovit::cadastre::TImobil;
using plovit::cadastre::TImobile;

namespace {

// One property with a land parcel of landPts vertices and, when asked, a
// building of four.
void OneProperty(TImobile& w, int8_t operType, bool building, int landPts = 5) {
  auto* im = new TImobil();
  auto* land = new cadastre::TParcela();
  land->SetIsTeren(true);
  for (int i = 0; i < landPts; ++i) land->AddPoint(500000 + 10 * std::cos(i * 6.283 / landPts), 400000 + 10 * std::sin(i * 6.283 / landPts));
  im->Parcele.Add(land);
  if (building) im->Parcele.Add(drawtestkit::Rect(500000, 400000, 3, 3, false, 1));
  w.Add(im);
  w.FOperType = operType;
  w.SetMinMaxForAll();
}

void Touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("x");
}

}  // namespace

TEST(PadNames, AreaTableByKindAndType) {
  struct Case {
    int8_t own;
    int oper;
    int kind;
    bool building;
    bool want;
    int npct;
  };
  const Case cases[] = {
      {0, 0, 1, false, true, 5},   // kind 1: the land's table
      {5, 5, 1, true, false, 0},   // kind 1 refuses a split
      {2, 2, 1, true, false, 0},   // and a merge
      {0, 0, 2, false, false, 0},  // kind 2 without buildings: none
      {0, 0, 2, true, true, 4},    // kind 2 with a building: the building's rows
      {12, 12, 2, false, true, 5}, // a rectification: the land's table
      {6, 5, 2, false, true, 5},   // a first registration drawn as a split
      {6, 6, 2, false, false, 0},  // a first registration alone, no building
      {0, 0, 0, true, false, 0},   // other kinds: none
      {0, 0, 3, true, false, 0},
  };
  for (const Case& c : cases) {
    TImobile w;
    OneProperty(w, c.own, c.building);
    int32_t n = -1;
    EXPECT_EQ(HasTabSupPAD(&w, c.oper, c.kind, n), c.want) << int(c.own) << " " << c.oper << " " << c.kind;
    EXPECT_EQ(n, c.npct) << int(c.own) << " " << c.oper << " " << c.kind;
  }
  int32_t n = -1;
  EXPECT_FALSE(HasTabSupPAD(nullptr, 0, 1, n));
  EXPECT_EQ(n, 0);
}

TEST(PadNames, ScaleFallBacks) {
  QTemporaryDir dir;
  const QString ini = dir.filePath("VUD.ini");
  cadastre::TPersAut aut;
  cadastre::TAttribInterpret ai(aut);
  ai.SetIniFileName(ini);
  const TPrnPaper a4 = padtestkit::Paper(false);
  // No immovables: the given scale, and no settings read.
  EXPECT_DOUBLE_EQ(GetScaraPAD(ai, 500, a4, false, 0, ini), 500);

  // A property that fits and takes more than 50 mm: the drawer answers 0.
  TImobile fits;
  fits.Add(new TImobil());
  fits.GetImobil(0)->Parcele.Add(drawtestkit::Rect(500000, 400000, 40, 30, true, 0));
  fits.FOperType = 0;
  fits.SetMinMaxForAll();
  ai.SetPropValues(&fits, 0);
  EXPECT_DOUBLE_EQ(GetScaraPAD(ai, 500, a4, false, 0, ini), 500);

  // A large one: a larger accepted scale.
  TImobile big;
  big.Add(new TImobil());
  big.GetImobil(0)->Parcele.Add(drawtestkit::Rect(500000, 400000, 300, 200, true, 0));
  big.FOperType = 0;
  big.SetMinMaxForAll();
  ai.SetPropValues(&big, 0);
  const double sc = GetScaraPAD(ai, 500, a4, false, 0, ini);
  EXPECT_GT(sc, 500);
  EXPECT_TRUE(cadastre::IsAcceptedScale(sc)) << sc;
}

TEST(PadNames, OutputNamesStepByStep) {
  QTemporaryDir dir;
  const QString work = QDir(dir.path()).filePath("lucrare") + "/";
  QDir().mkpath(work);
  cadastre::TPersAut aut;
  cadastre::TAttribInterpret ai(aut);
  const QString iniName = dir.filePath("VUD.ini");
  TImobile w;
  OneProperty(w, 5, false);
  ai.SetPropValues(&w, 5);
  const QString defaultDxfName = cadastre::GetFilteredFileName(ai, QString(), DefaultFilePdfDxfPAD()[0].Format);
  ASSERT_FALSE(defaultDxfName.isEmpty());

  struct Case {
    const char* save;    // Save0 ("" keeps the default "Da")
    const char* dir;     // Dir0 ("-" keeps the default "CD")
    const char* format;  // Format0 ("-" keeps the default)
    const char* workFile;
    int lot;
    bool force, create, suffix;
    QString want;        // relative to the work folder; "" for none
  };
  const Case cases[] = {
      {"", "-", "-", "", 0, false, true, false, "CD/" + defaultDxfName + ".dxf"},
      {"da", "-", "-", "", 0, false, true, false, ""},            // only "Da" exactly
      {"Nu", "-", "-", "", 0, false, true, false, ""},
      {"Nu", "-", "-", "", 0, true, true, false, "CD/" + defaultDxfName + ".dxf"},  // forced
      {"", "", "PAD fix", "", 0, false, true, false, "PAD fix.dxf"},              // empty Dir: the work folder
      {"", "sub", "", "/w/Lucrarea mea.CMxml", 0, false, true, false, "sub/Lucrarea mea.dxf"},
      {"", "sub", "", "", 0, false, true, false, "sub/Desen PAD.dxf"},
      {"", "", "PAD fix", "", 3, false, true, true, "PAD fix - (Lot 3).dxf"},     // a lot: no proposal suffix
      {"", "", "PAD fix", "", 0, false, true, true, "PAD fix - Propunere dezlipire.dxf"},
      {"", "nou", "PAD fix", "", 0, false, false, false, "nou/PAD fix.dxf"},      // joined, not made
  };
  for (const Case& c : cases) {
    QFile::remove(iniName);
    {
      TIniFis ini(iniName, false);
      if (*c.save) ini.WriteString("GridFilePdfDxfPAD", "Save0", c.save);
      if (QString(c.dir) != "-") ini.WriteString("GridFilePdfDxfPAD", "Dir0", c.dir);
      if (QString(c.format) != "-") ini.WriteString("GridFilePdfDxfPAD", "Format0", c.format);
    }
    const QString got = GetPadOutputFileNameIni(iniName, 0, ".dxf", "Desen PAD", work, c.workFile, ai, c.lot, c.force,
                                                c.create, c.suffix);
    EXPECT_EQ(got, c.want.isEmpty() ? QString() : work + c.want) << c.save << "|" << c.dir << "|" << c.format;
    const QString folder = QFileInfo(got).path();
    if (!got.isEmpty()) { EXPECT_EQ(QDir(folder).exists(), c.create) << qPrintable(got); }
  }
  // A merge gets its own suffix; Save1 decides IsPadPdfSaveOn.
  ai.SetPropValues(&w, 2);
  EXPECT_EQ(GetPadOutputFileNameIni(iniName, 1, ".pdf", "Anexa PAD", work, "", ai, 0, true, true, true),
            work + cadastre::GetFilteredFileName(ai, QString(), DefaultFilePdfDxfPAD()[1].Format) +
                " - Propunere alipire.pdf");
  {
    TIniFis ini(iniName, false);
    EXPECT_TRUE(IsPadPdfSaveOn(ini));
    ini.WriteString("GridFilePdfDxfPAD", "Save1", "DA");
    EXPECT_FALSE(IsPadPdfSaveOn(ini));
  }
}

TEST(PadNames, AnnexSearchInAFolderTree) {
  QTemporaryDir dir(QDir::tempPath() + "/annexXXXXXX");  // no "pad" in the path
  const QString root = dir.path() + "/";
  const QString iniName = dir.filePath("VUD.ini");
  {
    TIniFis ini(iniName, false);
    ini.WriteString("GridFilePdfDxfPAD", "Format1", "Anexa 16 PAD");
  }
  cadastre::TPersAut aut;
  cadastre::TAttribInterpret ai(aut);
  TImobile w;
  OneProperty(w, 0, false);

  // Mode 0: the name the PDF row gives, when it exists.
  Touch(root + "Anexa 16 PAD.pdf");
  Touch(root + "a/b/Alt PAD.pdf");
  EXPECT_EQ(FindPadAnnexFile(0, ai, &w, root, ".pdf", "PAD", "", 0, iniName), root + "Anexa 16 PAD.pdf");
  EXPECT_EQ(ai.Imobile(), &w);
  QFile::remove(root + "Anexa 16 PAD.pdf");
  // Then the search in the sub-folders: letter case kept in mode 0 only.
  EXPECT_EQ(FindPadAnnexFile(0, ai, &w, root, ".pdf", "PAD", "", 0, iniName), root + "a/b/Alt PAD.pdf");
  EXPECT_EQ(FindPadAnnexFile(0, ai, &w, root, ".pdf", "pad", "", 0, iniName), QString());
  EXPECT_EQ(FindPadAnnexFile(1, ai, &w, root, ".pdf", "pad", "", 0, iniName), root + "a/b/Alt PAD.pdf");

  // The exclusion text: the lots' drawings are dropped while another remains.
  QTemporaryDir d2(QDir::tempPath() + "/annexXXXXXX");
  const QString r2 = d2.path() + "/";
  Touch(r2 + "x/PAD LOT 1.dwg");
  Touch(r2 + "y/PAD imobil.dwg");
  EXPECT_EQ(FindPadAnnexFile(1, ai, &w, r2, ".dwg", "PAD", "LOT ", 0, iniName), r2 + "y/PAD imobil.dwg");
  // No name holds the part: the first file without the exclusion.
  EXPECT_EQ(FindPadAnnexFile(1, ai, &w, r2, ".dwg", "RELEVEU", "LOT ", 0, iniName), r2 + "y/PAD imobil.dwg");
  EXPECT_EQ(FindPadAnnexFile(1, ai, &w, r2, ".dwg", "RELEVEU", "", 0, iniName), QString());

  // One property: found through a temporary work, and the interpreter gets
  // its own work back.
  TImobile other;
  OneProperty(other, 6, false);
  ai.SetPropValues(&other, 6);
  EXPECT_EQ(FindPadAnnexFileOfProperty(1, ai, w.GetImobil(0), 5, r2, ".dwg", "PAD", "LOT ", 0, iniName),
            r2 + "y/PAD imobil.dwg");
  EXPECT_EQ(ai.Imobile(), &other);
  EXPECT_EQ(ai.CadOperType(), 6);
}
