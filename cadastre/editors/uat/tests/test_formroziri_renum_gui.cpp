// The UAT editor's find-all and sector renumbering under a real X server with
// a window manager, tried as a new user would: Ctrl+F, "ab" typed, "Find
// All" lists every cell and counts every text (two in one cell count twice);
// the renumbering dialog over three sectors in the unit's mode opens with
// nothing cut, Escape leaves the table and the sector files as they were
// (read back by python3's ElementTree). The pictures at scales 1 and 1.5 are kept in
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

TEST(RozIRIRenumRun, FindAllAndTheSectorRenumberingDialog) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/roziri_renum_probe");
  const test::TRunPictures pictures(QStringLiteral("uat-shots"));
  ASSERT_TRUE(pictures.isValid());
  const QString shots = pictures.path();
  for (const auto& [dpi, scale] : {std::pair{96, "1"}, std::pair{144, "1.5"}}) {
    QTemporaryDir dir;
    const QString work = dir.filePath("Sat.UATxml");
    {
      TMemRowStore s(kUATSectorColCount, 4);
      for (int r = 1; r <= 3; ++r) {
        const QString name = QString("S%1.SCxml").arg(r);
        TFileDocCad w(true);
        TMemRowStore p(kSectorColCount, 2);
        p.SetCell(wcIdTeren, 1, QString::number(100 + r));
        w.Rows().TakeRows(p);
        w.Info().SectNr = QString::number(r);
        TFileHandle h;
        ASSERT_TRUE(w.SaveToXmlFile(dir.filePath(name), false, false, h));
        s.SetCell(kUATColHandle, r, QString::number(0x20 + r, 16).toUpper());
        s.SetCell(kUATColSectNr, r, QString::number(r));
        s.SetCell(kUATColFile, r, name);
        s.SetCell(kUATColObs, r, r == 2 ? QString("ABab") : QString("nimic"));
        // Sectors side by side from west to east, numbered against their order.
        s.SetOutline(r, wftest::Square(500000 + (4 - r) * 1000, 400000, 1000, "P", r * 4));
      }
      TFileUAT u;
      u.Sectors().TakeRows(s);
      u.Info().PersAut.Nume = "Popescu";
      TFileHandle h;
      ASSERT_TRUE(u.SaveToXmlFile(work, false, false, h));
    }
    const QString find = shots + QStringLiteral("/roziri-findall-%1.png").arg(dpi);
    const QString dlg = shots + QStringLiteral("/roziri-rencad-%1.png").arg(dpi);
    const QString res = dir.filePath("result.txt");
    QFile::remove(find);
    QFile::remove(dlg);
    const test::ProcResult r = test::RunUnderWindowManager(
        QStringLiteral("timeout 80 \"%1\" \"%2\" \"%3\" \"%4\" \"%5\"; echo RC=$?").arg(probe, work, find, dlg, res),
        QStringLiteral("1600x1200x24"),
        {QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale), "PLOVIT_RUNTIME_DIR=" + dir.path(),
         "PLOVIT_BUS_DIR=" + dir.filePath("bus")});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
    QFile f(res);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QString::fromUtf8("found Număr texte găsite: 2\n"))) << text.toStdString() << r.err.toStdString();
    EXPECT_TRUE(text.contains("hits 1\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("dialog FormRenCadSC\n")) << text.toStdString() << r.err.toStdString();
    EXPECT_TRUE(text.contains("cut \n")) << text.toStdString();
    // Escape leaves the dialog without Save: the table and the files as they were.
    EXPECT_TRUE(text.contains("saved 0\n")) << text.toStdString() << r.err.toStdString();
    EXPECT_TRUE(text.contains("numbers 1,2,3\n")) << text.toStdString();
    for (int row = 1; row <= 3; ++row) {
      const test::ProcResult py = test::Run(
          "python3", {"-c",
                      "import sys,xml.etree.ElementTree as E\n"
                      "print([e.text for e in E.parse(sys.argv[1]).getroot().iter() if e.tag=='Sector'][0])",
                      dir.filePath(QString("S%1.SCxml").arg(row))});
      EXPECT_EQ(QString::fromUtf8(py.out).trimmed(), QString::number(row)) << row << py.err.toStdString();
    }
    EXPECT_TRUE(QFileInfo(find).size() > 0);
    EXPECT_TRUE(QFileInfo(dlg).size() > 0);
  }
}

}  // namespace
}  // namespace plovit::cadastre
