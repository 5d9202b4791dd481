// The UAT editor's work panel under a real X server with a window manager,
// tried as a new user would: the panel opened by its button, the work number
// and the duplicate cadastral numbers typed with stray blanks and
// separators, a refused "*" typed into the sector folder, Escape, Ctrl+S and
// Alt+F4; the saved work file read back by python3's ElementTree holds the
// kept texts. The pictures with the panel open and the check window docked
// at the bottom, at scales 1 and 1.5, are kept in uat-shots/ for a person to
// look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "FileUAT.h"
#include "GenUATRules.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "WorkTestKit.h"
#include "RunPictures.h"

namespace plovit::cadastre {
namespace {

TEST(RozIRIPanelRun, TypedIntoThePanelAndSaved) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/roziri_panel_probe");
  const test::TRunPictures pictures(QStringLiteral("uat-shots"));
  ASSERT_TRUE(pictures.isValid());
  const QString shots = pictures.path();
  for (const auto& [dpi, scale] : {std::pair{96, "1"}, std::pair{144, "1.5"}}) {
    QTemporaryDir dir;
    const QString work = dir.filePath("Sat.UATxml");
    {
      TMemRowStore s(kUATSectorColCount, 6);
      for (int r = 1; r <= 5; ++r) {
        s.SetCell(2, r, QString::number(r));
        s.SetCell(kUATColFile, r, QString("S%1.SCxml").arg(r));
        s.SetCell(3, r, "1000000");
        s.SetOutline(r, wftest::Square(500000 + r * 1000, 400000, 1000, "P", r * 4));
      }
      TFileUAT u;
      u.Sectors().TakeRows(s);
      u.Info().PersAut.Nume = "Popescu";
      u.Info().PersAut.Prenume = "Ion";
      u.Info().PersAut.SerAut = "RO-CJ-F";
      u.Info().PersAut.NrAut = "0123";
      u.Info().Siruta = 200;
      TFileHandle h;
      ASSERT_TRUE(u.SaveToXmlFile(work, false, false, h));
    }
    const QString png = shots + QStringLiteral("/roziri-panel-%1.png").arg(dpi);
    const QString res = dir.filePath("result.txt");
    QFile::remove(png);
    // A simulated CAD on the bus for the placement buttons (at scale 1).
    const bool withCad = dpi == 96;
    const QString run =
        withCad ? QStringLiteral("rm -f \"%2/cad.out\"; \"%1/cadsim\" --log \"%2/cad.log\" --transcript \"%2/cad.txt\" --timeout 60 > \"%2/cad.out\" 2>&1 & "
                                 "cad=$!; pl_until 30 'the line HANDLE in %2/cad.out' grep -q HANDLE \"%2/cad.out\"; "
                                 "h=$(sed -n 's/^HANDLE //p' \"%2/cad.out\"); ")
                      .arg(test::BinDir(), dir.path())
                : QString();
    const test::ProcResult r = test::RunUnderWindowManager(
        run + QStringLiteral("timeout 50 \"%1\" \"%2\" \"%3\" \"%4\" %5; echo RC=$?; %6 true")
                  .arg(probe, work, png, res, withCad ? QStringLiteral("\"$h\"") : QString(),
                       withCad ? QStringLiteral("kill $cad 2>/dev/null;") : QString()),
        QStringLiteral("1600x1200x24"),
        {QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale), "PLOVIT_RUNTIME_DIR=" + dir.path(),
         "PLOVIT_BUS_DIR=" + dir.filePath("bus")});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
    QFile f(res);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("panel 1\n")) << text.toStdString() << r.err.toStdString();
    EXPECT_TRUE(text.contains("closedpanel 1\n")) << text.toStdString();
    // The hover texts of the header's sort and of an area.
    EXPECT_TRUE(text.contains(QString::fromUtf8("hoverheader Sortaţi crescător\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("hoverarea [^\n]*1000000"))) << text.toStdString();
    EXPECT_TRUE(text.contains("caption Plovit - Cadastru UAT [Sat.UATxml] - [Autorizat: Popescu Ion")) << text.toStdString();
    EXPECT_FALSE(text.contains("*\n")) << text.toStdString();  // saved
    // Alt+F4 closes the editor (checked where no CAD took the front).
    if (dpi != 96) { EXPECT_TRUE(text.contains("closed 1")) << text.toStdString() << r.err.toStdString(); }
    if (withCad) {
      // In front: the window's flag follows the button.
      EXPECT_TRUE(text.contains("ontop 1\n")) << text.toStdString() << r.err.toStdString();
      EXPECT_TRUE(text.contains("ontopoff 0\n")) << text.toStdString();
      // ... on the window the editor names, the one the screen shows.
      EXPECT_TRUE(text.contains("ontopwin above 1\n")) << text.toStdString();
      EXPECT_TRUE(text.contains("ontopoffwin normal 1\n")) << text.toStdString();
      // At the left edge of the screen (1600 x 1200), then back.
      EXPECT_TRUE(text.contains("left 0,0,")) << text.toStdString();
      EXPECT_TRUE(text.contains(QRegularExpression("left 0,0,\\d+,1200\n"))) << text.toStdString();
      EXPECT_TRUE(text.contains("leftback 1\n")) << text.toStdString();
      // The editor in the lower half, the CAD asked into the upper half; the
      // other arrangement locked meanwhile; back on release.
      EXPECT_TRUE(text.contains("updown 1 0,600,")) << text.toStdString();
      EXPECT_TRUE(text.contains("sidelocked 1\n")) << text.toStdString();
      EXPECT_TRUE(text.contains("updownback 1\n")) << text.toStdString();
      EXPECT_TRUE(text.contains("side 1 ")) << text.toStdString();
      EXPECT_TRUE(text.contains("sideback 1\n")) << text.toStdString();
      QFile log(dir.filePath("cad.txt"));
      ASSERT_TRUE(log.open(QIODevice::ReadOnly));
      const QString cadLog = QString::fromUtf8(log.readAll());
      EXPECT_TRUE(cadLog.contains("window placed at 0,0 size ")) << cadLog.toStdString();
    }
    EXPECT_GT(QFileInfo(png).size(), 0);
    const test::ProcResult py = test::Run(
        "python3",
        {"-c",
         "import sys, xml.etree.ElementTree as E\n"
         "r = E.parse(sys.argv[1]).getroot()\n"
         "t = lambda p: (r.find(p).text or '') if r.find(p) is not None else '<none>'\n"
         "print('|'.join([t('InfoLucrare/Numar'), t('InfoUAT/OmitDblNrCad'), t('InfoUAT/Siruta'), "
         "t('InfoUAT/CaleFisSC')]))\n",
         work});
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(py.out).trimmed(), "77 B|12,13|200|sect/ab/") << dpi;
  }
}

}  // namespace
}  // namespace plovit::cadastre
