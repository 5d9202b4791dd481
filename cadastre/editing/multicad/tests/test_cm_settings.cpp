// The window's settings as python3's configparser reads them, scaled to the
// window's resolution, and written in a bounded number of tries; the two
// start roads and the exchange file.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "CMTestKit.h"
#include "PlovitTest.h"

namespace plovit::cadastre::editing {
namespace {

using SettingsTest = cmtest::CMFixture;

TEST_F(SettingsTest, LayoutRoundTripsAndScales) {
  PLOVIT_REQUIRE_TOOL("python3");
  TCMEditor& ed = Editor();
  TCMLayout l;
  l.dpi = 96;
  l.left = 10, l.top = 20, l.right = 1210, l.bottom = 820;
  l.windowState = 2;
  l.visibleFormChk = false;
  l.dockingIndexChk = 0;
  l.dockingWidthChk = 400;
  l.dockingHeightChk = 200;
  l.visibleFormPdf = true;
  l.dockingWidthPdf = 300;
  l.gridParc = {24, 80, 60};
  l.viewTP = true;
  l.lastFindSiruta = 54975;
  l.lastOpenFile = QStringLiteral("/w/Lucrare ăţ.CMxml");
  l.cmInitialDir = QStringLiteral("/w");
  l.cmLastSaveFilterIdx = 2;
  l.dbInitialDir = QStringLiteral("/w/ddapt");
  l.fontCaleCad = Path(QStringLiteral("fonturi"));
  ASSERT_TRUE(QDir().mkpath(l.fontCaleCad));
  ASSERT_TRUE(ed.WriteLayout(l));
  // The CAD font folder, in the configuration dialog's section.
  EXPECT_TRUE(test::PyIniSection(files.iniFile, QStringLiteral("FormCfgPlov setting"))
                  .contains(QStringLiteral("FontCaleCad=") + l.fontCaleCad));
  // The last land-title database folder, in the options dialog's section.
  EXPECT_TRUE(test::PyIniSection(files.iniFile, QStringLiteral("FormOptVUD setting")).contains(QStringLiteral("DBInitialDir=/w/ddapt")));
  const QString section = test::PyIniSection(files.iniFile, QString::fromUtf16(kFormGenCMSection));
  for (const char* kv : {"VisibleFormChk=0", "DockingIndexChk=0", "DockingWidthChk=400", "ViewTP=1",
                         "LastFindSiruta=54975", "LastOpenFile=/w/Lucrare ăţ.CMxml", "CMLastSaveFilterIdx=2",
                         "VisibleFormPdf=1", "AutoSortParc=1"})
    EXPECT_TRUE(section.contains(QString::fromUtf8(kv))) << kv << "\n" << section.toStdString();
  const TCMLayout same = ed.ReadLayout(96);
  EXPECT_EQ(same.right, 1210);
  EXPECT_EQ(same.windowState, 2);
  ASSERT_EQ(same.gridParc.size(), kCadMultiColCount);
  EXPECT_EQ(same.gridParc.mid(0, 4), (QList<int32_t>{24, 80, 60, 62}));  // the rest as designed
  EXPECT_EQ(same.lastOpenFile, l.lastOpenFile);
  EXPECT_EQ(same.dbInitialDir, l.dbInitialDir);
  EXPECT_EQ(same.fontCaleCad, l.fontCaleCad);
  EXPECT_FALSE(same.visibleFormChk);
  // No catalogue loaded, or a folder gone: the folder kept stays as it was.
  for (const QString& none : {QString(), Path(QStringLiteral("gone"))}) {
    TCMLayout n = l;
    n.fontCaleCad = none;
    ASSERT_TRUE(ed.WriteLayout(n));
    EXPECT_EQ(ed.ReadLayout(96).fontCaleCad, l.fontCaleCad) << none.toStdString();
  }
  // Read at 144 dpi the sizes grow by half.
  const TCMLayout big = ed.ReadLayout(144);
  EXPECT_EQ(big.dockingWidthChk, 600);
  EXPECT_EQ(big.dockingHeightChk, 300);
  EXPECT_EQ(big.gridParc.mid(0, 3), (QList<int32_t>{36, 120, 90}));
  // No section: the defaults, nothing saved.
  QFile::remove(files.iniFile);
  const TCMLayout def = ed.ReadLayout(96);
  EXPECT_FALSE(def.HasBounds());
  EXPECT_TRUE(def.visibleFormChk);
  EXPECT_EQ(def.dockingIndexChk, 2);
  EXPECT_EQ(def.gridParc.value(10), 120);
  EXPECT_EQ(ed.ReadLayout(144).gridParc.value(10), 180);
}

TEST_F(SettingsTest, AnUnwritableSettingsFileIsGivenUpAfterTheTries) {
  files.iniFile = Path(QStringLiteral("nu/exista/Plovit.ini"));
  int sleeps = 0;
  struct TCountingSink : cmtest::TCMSink {
    int* n;
    void Sleep(int) override { ++*n; }
  } counting;
  counting.n = &sleeps;
  SetMsgSink(&counting);
  TCMEditor& ed = Editor();
  EXPECT_FALSE(ed.WriteLayout(TCMLayout{}, 4));
  EXPECT_EQ(sleeps, 3);
  EXPECT_FALSE(ed.LastError().isEmpty());
  SetMsgSink(&sink);
}

TEST_F(SettingsTest, OnlyTheCadStartReadsTheExchangeFile) {
  QFile f(files.exchFile);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("ENT_POLY\r\n1A2\r\n");
  f.close();
  TCMEditor& ed = Editor();
  // "/CM" with a missing file or a file of another kind opens nothing and
  // leaves the exchange file alone.
  // The missing one is said in the window too.
  {
    QFile other(Path(QStringLiteral("Plovit.ini")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  }
  for (const char* name : {"lipsa.CMxml", "Plovit.ini"}) {
    EXPECT_FALSE(ed.StartFromFile(Path(QString::fromUtf8(name))));
    EXPECT_FALSE(ed.LastError().isEmpty());
    EXPECT_EQ(QFileInfo(files.exchFile).size(), 15);
  }
  ASSERT_EQ(sink.errors.size(), 1) << sink.errors.join(u'|').toStdString();
  EXPECT_EQ(sink.errors[0],
            QString::fromUtf8("Fişierul „%1” nu există!").arg(QDir::toNativeSeparators(Path("lipsa.CMxml"))));
  EXPECT_FALSE(ed.HasOpenFN());
  // "GCM" takes the lines and empties the file, which stays.
  EXPECT_EQ(ed.TakeExchangeLines(), (QStringList{"ENT_POLY", "1A2"}));
  EXPECT_TRUE(QFileInfo::exists(files.exchFile));
  EXPECT_EQ(QFileInfo(files.exchFile).size(), 0);
  EXPECT_TRUE(ed.TakeExchangeLines().isEmpty());
}

}  // namespace
}  // namespace plovit::cadastre::editing
