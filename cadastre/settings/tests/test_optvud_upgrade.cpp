// The set-up's upgrade of the options file and of the settings file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "MyIniFis.h"
#include "OptVUDUpgrade.h"

using namespace plovit::cadastre;
using plovit::TIniFis;

namespace {

void Write(const QString& path, const QString& text) {
  QString t = text;
  t.replace("\n", "\r\n");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("\xFF\xFE", 2);
  f.write(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
}

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kDot = QString(QChar(0x2022));

}  // namespace

TEST(OptVUDUpgrade, ObsoleteEntriesGoAndTheFilterSectionIsConverted) {
  QTemporaryDir dir;
  const QString opt = dir.filePath("VUD.ini"), ini = dir.filePath("Plovit.ini");
  Write(opt, "[VUD options]\nVersion=1\nNoDecArea=2\nNoZecArea=2\nFootnoteGDPR=x\nFootnoteGDPR2=y\nCulCarPAD=3\n"
             "[GridFileModels0]\na=1\n[GridFileModels1]\na=1\n[GridFileModels3]\na=1\n[GridUI]\na=1\n"
             "[VUD RL options]\na=1\n[VUD NP options]\nTipPoz=1\nTipPozNrPost=2\n"
             "[FormDeleteDeed setting]\nSortAut=1\nLeft=5\n"
             "[GridFilesGenProg]\nTitluLin10=a\nTitluLin113=b\nTitluLin114=c\nNrAnexa14=d\n"
             "[GridFilterAutAct]\nRow1=old\n"
             "[GridFiltruAutAct]\nCount=3\nCount1=4\nCount8=1\n"
             "Row1=OCPI Cluj" + kDot + "OCPI" + kDot + "2\nRow2=fara tip" + kDot + "x\nRow3=a" + kDot + "b" + kDot + "c\n");
  Write(ini, "[InstallIsRomanian]\nv=1\n[FormLstContest setting]\nLeft=1\n"
             "[FormCfgPlov setting]\nGroupBoxDescription=1\nTop=3\n[FormLstRegX setting]\nLeft=4\n");
  UpgradeOptVUDFile(opt, ini, 2107);
  const QByteArray first = Read(opt);
  {
    const TIniFis o(opt, true);
    EXPECT_EQ(o.ReadInteger("VUD options", "Version", 0), 2107);
    EXPECT_FALSE(o.ValueExists("VUD options", "NoDecArea"));
    EXPECT_EQ(o.ReadInteger("VUD options", "NoZecArea", 0), 2);
    EXPECT_FALSE(o.ValueExists("VUD options", "FootnoteGDPR"));
    EXPECT_EQ(o.ReadString("VUD options", "FootnoteGDPR2", ""), "y");
    EXPECT_FALSE(o.ValueExists("VUD options", "CulCarPAD"));
    EXPECT_FALSE(o.SectionExists("GridFileModels0") || o.SectionExists("GridFileModels1"));
    EXPECT_TRUE(o.SectionExists("GridFileModels3"));
    EXPECT_FALSE(o.SectionExists("GridUI") || o.SectionExists("VUD RL options"));
    EXPECT_FALSE(o.ValueExists("VUD NP options", "TipPoz"));
    EXPECT_TRUE(o.ValueExists("VUD NP options", "TipPozNrPost"));
    EXPECT_FALSE(o.ValueExists("FormDeleteDeed setting", "SortAut"));
    EXPECT_TRUE(o.ValueExists("FormDeleteDeed setting", "Left"));
    EXPECT_FALSE(o.ValueExists("GridFilesGenProg", "TitluLin10") || o.ValueExists("GridFilesGenProg", "TitluLin113"));
    EXPECT_TRUE(o.ValueExists("GridFilesGenProg", "TitluLin114") && o.ValueExists("GridFilesGenProg", "NrAnexa14"));
    // The older filter section becomes the new one: fields reordered and
    // quoted, rows without an integer third field dropped, counts copied.
    EXPECT_FALSE(o.SectionExists("GridFiltruAutAct"));
    EXPECT_EQ(o.ReadString("GridFilterAutAct", "Row1", ""), "\"2" + kDot + "OCPI Cluj" + kDot + "OCPI\"");
    EXPECT_FALSE(o.ValueExists("GridFilterAutAct", "Row2"));
    EXPECT_FALSE(o.ValueExists("GridFilterAutAct", "Row3"));
    EXPECT_EQ(o.ReadInteger("GridFilterAutAct", "Count", 0), 3);
    EXPECT_EQ(o.ReadInteger("GridFilterAutAct", "Count1", 0), 4);
    EXPECT_EQ(o.ReadInteger("GridFilterAutAct", "Count8", 0), 1);
    const TIniFis s(ini, true);
    EXPECT_FALSE(s.SectionExists("InstallIsRomanian") || s.SectionExists("FormLstContest setting"));
    EXPECT_FALSE(s.ValueExists("FormCfgPlov setting", "GroupBoxDescription"));
    EXPECT_EQ(s.ReadInteger("FormCfgPlov setting", "Top", 0), 3);
    EXPECT_TRUE(s.SectionExists("FormLstRegX setting"));
  }
  // A second run changes nothing but the version.
  UpgradeOptVUDFile(opt, ini, 2107);
  EXPECT_EQ(Read(opt), first);
  UpgradeOptVUDFile(opt, ini, 2201);
  EXPECT_EQ(TIniFis(opt, true).ReadInteger("VUD options", "Version", 0), 2201);
}

TEST(OptVUDUpgrade, WithoutAnOptionsFileTheSettingsFileIsStillCleaned) {
  QTemporaryDir dir;
  const QString opt = dir.filePath("VUD.ini"), ini = dir.filePath("Plovit.ini");
  Write(ini, "[FormIntDeed setting]\nLeft=1\n[Other]\nk=1\n");
  UpgradeOptVUDFile(opt, ini, 2107);
  EXPECT_FALSE(QFile::exists(opt));
  const TIniFis s(ini, true);
  EXPECT_FALSE(s.SectionExists("FormIntDeed setting"));
  EXPECT_TRUE(s.SectionExists("Other"));
}
