// The UAT editor's configuration and documentation-options buttons under a
// real X server with a window manager, tried as a new user would: the
// configuration dialog opened by its button, pictured at its default size
// with nothing cut, a plan scale of 2000 typed and OK clicked: the
// configuration file holds it; the documentation options dialog opened by
// its button, pictured with nothing cut, Escape leaves the options file as
// it was; with the find dialog shown the first click on "Ieşire" closes the
// dialog only, the second the editor. The pictures at scales 1 and 1.5 are
// kept in uat-shots/.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "FileUAT.h"
#include "GenUATRules.h"
#include "PlovCfgFile.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "WorkTestKit.h"
#include "RunPictures.h"

namespace plovit::cadastre {
namespace {

using namespace gui;

TEST(RozIRIOptsRun, TheConfigurationAndOptionsDialogsFromTheirButtons) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/roziri_opts_probe");
  const test::TRunPictures pictures(QStringLiteral("uat-shots"));
  ASSERT_TRUE(pictures.isValid());
  const QString shots = pictures.path();
  for (const auto& [dpi, scale] : {std::pair{96, "1"}, std::pair{144, "1.5"}}) {
    QTemporaryDir dir;
    const QString prog = dir.filePath("prog");
    QDir().mkpath(prog);
    // The blocks the configuration names, where it looks for them; no code,
    // line or shape definition files.
    for (const char* name : {"Pnt.dwg", "CartEx.dwg", "Plovit.lay"}) test::Touch(prog + u'/' + QLatin1String(name));
    QDir(prog).mkdir(QStringLiteral("Symb1000"));
    {
      frame::TPlovCfgFile cfg(prog + u'/');
      cfg.dfCod.clear(), cfg.dfLin.clear(), cfg.dfShp.clear();
      ASSERT_TRUE(cfg.WriteCfgToFile(prog + "/Plovit.cfg"));
    }
    ASSERT_TRUE(wftest::WriteBytes(prog + "/VUD.ini", "[ShowMsg]\r\nShowMsgAtentChgSectNrUAT=0\r\n"));
    const QString work = dir.filePath("Sat.UATxml");
    {
      TMemRowStore s(kUATSectorColCount, 2);
      s.SetCell(kUATColSectNr, 1, QStringLiteral("1"));
      TFileUAT u;
      u.Sectors().TakeRows(s);
      u.Info().PersAut.Nume = "Popescu";
      u.Info().PersAut.Prenume = "Ion";
      TFileHandle h;
      ASSERT_TRUE(u.SaveToXmlFile(work, false, false, h));
    }
    const QString cfgShot = shots + QStringLiteral("/roziri-cfg-%1.png").arg(dpi);
    const QString optShot = shots + QStringLiteral("/roziri-optvud-%1.png").arg(dpi);
    const QString res = dir.filePath("result.txt");
    QFile::remove(cfgShot);
    QFile::remove(optShot);
    const test::ProcResult r = test::RunUnderWindowManager(
        QStringLiteral("timeout 100 \"%1\" \"%2\" \"%3\" \"%4\" \"%5\" \"%6\" \"%7\"; echo RC=$?")
            .arg(probe, prog, work, cfgShot, optShot, res, test::BinDir() + QStringLiteral("/Plovit-romana.lng")),
        // No key repeats: a Ctrl+F left down on a loaded machine opened the
        // find dialog again after the exit button had closed it.
        QStringLiteral("1600x1200x24 -ardelay 60000"),
        {QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale), "PLOVIT_RUNTIME_DIR=" + dir.path(),
         "PLOVIT_BUS_DIR=" + dir.filePath("bus")});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
    QFile f(res);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("cfg FormCfgPlov\n")) << text.toStdString() << r.err.toStdString();
    EXPECT_TRUE(text.contains("cfgcut \n")) << text.toStdString();
    EXPECT_TRUE(text.contains("cfgok 1\n")) << text.toStdString() << r.err.toStdString();
    EXPECT_TRUE(text.contains("opt FormOptVUD\n")) << text.toStdString() << r.err.toStdString();
    EXPECT_TRUE(text.contains("optcut \n")) << text.toStdString();
    // "Ieşire" with the find dialog shown closes the dialog, then the editor.
    EXPECT_TRUE(text.contains("exit 1111\n")) << text.toStdString() << r.err.toStdString();
    EXPECT_EQ(frame::ReadCfgPlanScale(prog + "/Plovit.cfg"), 2000) << r.err.toStdString();
    {
      // The editor keeps its own switches there; Escape writes no option record.
      const QByteArray b = wftest::ReadBytes(prog + "/VUD.ini");
      const QString t = b.startsWith("\xFF\xFE") ? QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2),
                                                                      (b.size() - 2) / 2)
                                                  : QString::fromUtf8(b);
      EXPECT_FALSE(t.contains("[VUD options]")) << t.toStdString();
    }
    EXPECT_TRUE(QFileInfo(cfgShot).size() > 0);
    EXPECT_TRUE(QFileInfo(optShot).size() > 0);
  }
}

}  // namespace
}  // namespace plovit::cadastre
