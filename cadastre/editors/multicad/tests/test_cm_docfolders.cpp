// The folders the documents of the rows go to: the row's own folder made
// under the works folder, the folders of its generated files and of its
// document models, each once; rows that do not load give none.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "AncpiTestKit.h"
#include "CMTestKit.h"
#include "FileDocCad.h"
#include "GenCMDocFolders.h"

namespace plovit::cadastre::gui {
namespace {

class CMDocFolders : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    CMFixture::SetUp();
    ASSERT_TRUE(cmtest::LoadKitSiruta(Path(QStringLiteral("siruta.csv"))));
  }
  void TearDown() override {
    CMFixture::TearDown();
    ResetVocabRegisters();
  }
};

TEST_F(CMDocFolders, RowFolderMadeThenTheFoldersOfItsFilesAndModels) {
  TMemRowStore fresh(kCadMultiColCount, 4);
  for (int r = 1; r <= 2; ++r) {
    ancpitest::TAncpiWork w;
    ancpitest::FillCpWork(w);
    w.imobile.FOperType = 0;
    fresh.SetCell(wcIdTeren, r, QStringLiteral("L%1").arg(r));
    fresh.SetCell(wcImobil, r, w.imobile.SaveToCsvString(u','));
    fresh.SetCell(wcPersoane, r, w.persons.SaveToCsvString(u','));
  }
  fresh.SetCell(wcIdTeren, 3, QStringLiteral("L3"));
  fresh.SetCell(wcImobil, 3, QStringLiteral("nu,este,un,imobil"));
  rows.TakeRows(fresh);
  const QString ini = Path(QStringLiteral("Plovit.ini"));
  {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[GridFilesGenProg]\r\nSave1=Da\r\nDir1=Fisiere generate\r\nSave2=Nu\r\nSave3=Da\r\nDir3=CD\r\n"
            "Save4=Nu\r\nSave5=Nu\r\nSave6=Nu\r\nSave7=Nu\r\nSave8=Nu\r\nSave9=Nu\r\n"
            "[GridFilePdfDxfPAD]\r\nSave0=Da\r\nDir0=PAD dxf\r\nFormat0=Desen NR_LUCR\r\n"
            "Save1=Da\r\nDir1=Anexe\r\nFormat1=Anexa NR_LUCR\r\n");
  }
  TCMDocFoldersIn in;
  in.caleLucr = Path(QStringLiteral("lucrari/"));
  ASSERT_TRUE(QDir().mkpath(in.caleLucr));
  in.opt.DirFormatImob = QStringLiteral("Lucrarea NR_LUCR");
  in.aut = ancpitest::AncpiSurveyor();
  in.iniFile = ini;
  in.dataLucr = 46375;
  const QStringList dirs = CollectDocFoldersCM(rows, 1, 3, in);
  const QString row1 = in.caleLucr + QStringLiteral("Lucrarea L1/"), row2 = in.caleLucr + QStringLiteral("Lucrarea L2/");
  ASSERT_FALSE(dirs.isEmpty());
  EXPECT_EQ(dirs.first(), row1);
  EXPECT_TRUE(QFileInfo(row1).isDir()) << "the row's folder is made";
  EXPECT_TRUE(dirs.contains(row1 + QStringLiteral("Fisiere generate/"))) << dirs.join(u'\n').toStdString();
  EXPECT_TRUE(dirs.contains(row1 + QStringLiteral("CD/")));
  EXPECT_TRUE(dirs.contains(row2));
  EXPECT_TRUE(dirs.contains(row1 + QStringLiteral("PAD dxf/"))) << "the PAD drawing's folder";
  EXPECT_TRUE(dirs.contains(row1 + QStringLiteral("Anexe/"))) << "the PAD annex's folder";
  EXPECT_TRUE(dirs.contains(row2 + QStringLiteral("Anexe/")));
  EXPECT_FALSE(QFileInfo::exists(in.caleLucr + QStringLiteral("Lucrarea L3"))) << "a row that does not load";
  QStringList copy = dirs;
  EXPECT_EQ(copy.removeDuplicates(), 0);
  for (const QString& d : dirs) EXPECT_TRUE(d.startsWith(in.caleLucr)) << d.toStdString();
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// A PAD output that is not saved adds no folder (and never the current folder).
TEST_F(CMDocFolders, PadOutputsNotSavedAddNoFolder) {
  TMemRowStore fresh(kCadMultiColCount, 2);
  ancpitest::TAncpiWork w;
  ancpitest::FillCpWork(w);
  w.imobile.FOperType = 0;
  fresh.SetCell(wcIdTeren, 1, QStringLiteral("L1"));
  fresh.SetCell(wcImobil, 1, w.imobile.SaveToCsvString(u','));
  fresh.SetCell(wcPersoane, 1, w.persons.SaveToCsvString(u','));
  rows.TakeRows(fresh);
  const QString ini = Path(QStringLiteral("Plovit.ini"));
  {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[GridFilesGenProg]\r\nSave1=Nu\r\nSave2=Nu\r\nSave3=Nu\r\nSave4=Nu\r\nSave5=Nu\r\nSave6=Nu\r\n"
            "Save7=Nu\r\nSave8=Nu\r\nSave9=Nu\r\n[GridFilePdfDxfPAD]\r\nSave0=Nu\r\nDir0=PAD dxf\r\nSave1=Nu\r\n"
            "Dir1=Anexe\r\n");
  }
  TCMDocFoldersIn in;
  in.caleLucr = Path(QStringLiteral("lucrari/"));
  ASSERT_TRUE(QDir().mkpath(in.caleLucr));
  in.opt.DirFormatImob = QStringLiteral("Lucrarea NR_LUCR");
  in.aut = ancpitest::AncpiSurveyor();
  in.iniFile = ini;
  in.dataLucr = 46375;
  const QStringList dirs = CollectDocFoldersCM(rows, 1, 1, in);
  ASSERT_FALSE(dirs.isEmpty());
  EXPECT_EQ(dirs.first(), in.caleLucr + QStringLiteral("Lucrarea L1/"));
  EXPECT_FALSE(dirs.contains(in.caleLucr + QStringLiteral("Lucrarea L1/PAD dxf/"))) << dirs.join(u'\n').toStdString();
  EXPECT_FALSE(dirs.contains(in.caleLucr + QStringLiteral("Lucrarea L1/Anexe/")));
  for (const QString& d : dirs) EXPECT_TRUE(d.startsWith(in.caleLucr)) << "never the current folder: " << d.toStdString();
}

}  // namespace
}  // namespace plovit::cadastre::gui
