// The UAT editor's table under a real X server with a window manager, tried
// as a new user would: twenty sectors with their files; a sector number typed
// with stray blanks into its cell is stored trimmed, reaches its sector file
// and the saved work (both read back by python3's ElementTree); the button
// beside the last column of the current row asks for a sector editor with
// the row's file; the hover text of an identifier without outline; the
// street-names button opens its window over the sector files. The
// pictures with the hover text shown, at scales 1 and 1.5, are kept in
// uat-shots/ for a person to look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "FileDocCad.h"
#include "FileUAT.h"
#include "GenUATRules.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "WorkTestKit.h"
#include "RunPictures.h"

namespace plovit::cadastre {
namespace {

using namespace gui;

TEST(RozIRICellsRun, SectorNumberTypedRowButtonAndHoverText) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/roziri_cells_probe");
  const test::TRunPictures pictures(QStringLiteral("uat-shots"));
  ASSERT_TRUE(pictures.isValid());
  const QString shots = pictures.path();
  for (const auto& [dpi, scale] : {std::pair{96, "1"}, std::pair{144, "1.5"}}) {
    QTemporaryDir dir;
    const QString work = dir.filePath("Sat.UATxml");
    {
      TMemRowStore s(kUATSectorColCount, 21);
      for (int r = 1; r <= 20; ++r) {
        const QString name = QString("S%1.SCxml").arg(r);
        TFileDocCad w(true);
        TMemRowStore p(kSectorColCount, 2);
        p.SetCell(wcIdTeren, 1, QString::number(100 + r));
        w.Rows().TakeRows(p);
        w.Info().SectNr = QString::number(r);
        w.Info().Siruta = 200;
        TFileHandle h;
        ASSERT_TRUE(w.SaveToXmlFile(dir.filePath(name), false, false, h));
        s.SetCell(kUATColHandle, r, QString::number(0x20 + r, 16).toUpper());
        s.SetCell(kUATColSectNr, r, QString::number(r));
        s.SetCell(kUATColFile, r, name);
        s.SetCell(kUATColArea, r, "1000000");
        s.SetCell(5, r, "Popescu Ion");
        s.SetCell(8, r, "1");
        if (r != 3) s.SetOutline(r, wftest::Square(500000 + r * 1000, 400000, 1000, "P", r * 4));
        if (r % 4 == 0) s.SetCell(kUATColMsgAccept, r, "585");
      }
      TFileUAT u;
      u.Sectors().TakeRows(s);
      u.Info().PersAut.Nume = "Popescu";
      u.Info().PersAut.Prenume = "Ion";
      u.Info().Siruta = 200;
      TFileHandle h;
      ASSERT_TRUE(u.SaveToXmlFile(work, false, false, h));
    }
    const QString png = shots + QStringLiteral("/roziri-cells-%1.png").arg(dpi);
    const QString res = dir.filePath("result.txt");
    QFile::remove(png);
    const test::ProcResult r = test::RunUnderWindowManager(
        QStringLiteral("timeout 50 \"%1\" \"%2\" \"%3\" \"%4\"; echo RC=$?").arg(probe, work, png, res),
        QStringLiteral("1600x1200x24"),
        {QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale), "PLOVIT_RUNTIME_DIR=" + dir.path(),
         "PLOVIT_BUS_DIR=" + dir.filePath("bus")});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
    QFile f(res);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("sectnr 17\n")) << text.toStdString() << r.err.toStdString();
    EXPECT_TRUE(text.contains("rowbutton 1\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("started /SC|" + dir.filePath("S4.SCxml") + "|0|0|")) << text.toStdString();
    EXPECT_TRUE(text.contains("hoverid Entitatea nu are coordonate\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("caption Plovit - Cadastru UAT [Sat.UATxml]")) << text.toStdString();
    EXPECT_FALSE(text.contains("*\n")) << text.toStdString();  // saved
    EXPECT_TRUE(text.contains("closed 1")) << text.toStdString();
    // The street-names button opens its window, modal over the editor.
    EXPECT_TRUE(text.contains("strwin FormReplaceStr\n")) << text.toStdString();
    EXPECT_GT(QFileInfo(png).size(), 0);
    const test::ProcResult py = test::Run(
        "python3",
        {"-c",
         "import sys, xml.etree.ElementTree as E\n"
         "u = E.parse(sys.argv[1]).getroot().findall('Sectoare/Sector')\n"
         "s = E.parse(sys.argv[2]).getroot()\n"
         "print(len(u), repr(u[1].find('Col2').text), repr(s.find('InfoSector/Sector').text))\n",
         work, dir.filePath("S2.SCxml")});
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(py.out).trimmed(), "20 '17' '17'") << dpi;
  }
}

}  // namespace
}  // namespace plovit::cadastre
