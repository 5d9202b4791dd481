// The UAT editor on a screen of 1366 by 768 at scale 1.5 under a real X
// server with a window manager, tried as a new user would: the window fits
// with nothing cut (its title strip, under a long authorised person's name,
// gives way with its whole text in its hint); the table's keys run their
// commands: Ctrl+E asks for the land identifiers, Ctrl+R opens the sectors'
// renumbering, Ctrl+T renumbers the land identifiers from 500, Ctrl+I
// appends a chosen sector file as a row, Ctrl+S saves; the same from the
// focused table and from the sector-number search edit, where Ctrl+E would
// otherwise move the edit's cursor to its end.
// The saved work and the sector files are read back. The picture is kept in
// uat-shots/ for a person to look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "FileDocCad.h"
#include "FileUAT.h"
#include "GenUATRules.h"
#include "PlovitTest.h"
#include "UATRenum.h"
#include "WindowManagerRun.h"
#include "WorkTestKit.h"
#include "RunPictures.h"

namespace plovit::cadastre {
namespace {

using namespace gui;

TEST(RozIRIKeysRun, TheTableKeysRunTheirCommandsAndTheWindowFits1366AtOneAndAHalf) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/roziri_keys_probe");
  const plovit::test::TRunPictures runPictures(QStringLiteral("uat-shots"));  // this run's own
  const QString shots = runPictures.path();
  for (const char* mode : {"table", "edit"}) {
    SCOPED_TRACE(mode);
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
        s.SetCell(gui::kUATColIdFirst, r, QString::number(100 + r));
        s.SetCell(gui::kUATColIdLast, r, QString::number(100 + r));
        s.SetOutline(r, wftest::Square(500000 + r * 1000, 400000, 1000, "P", r * 4));
      }
      {
        TFileDocCad w(true);
        TMemRowStore p(kSectorColCount, 2);
        p.SetCell(wcIdTeren, 1, "900");
        w.Rows().TakeRows(p);
        w.Info().SectNr = "4";
        TFileHandle h;
        ASSERT_TRUE(w.SaveToXmlFile(dir.filePath("S4.SCxml"), false, false, h));
      }
      TFileUAT u;
      u.Sectors().TakeRows(s);
      u.Info().PersAut.Nume = QString::fromUtf8("Constantinescu-Bălănescu Alexandru-Ştefan Teodor Gheorghe");
      TFileHandle h;
      ASSERT_TRUE(u.SaveToXmlFile(work, false, false, h));
    }
    const QString shot = shots + QStringLiteral("/roziri-keys-1366-144-%1.png").arg(mode);
    const QString res = dir.filePath("result.txt");
    QFile::remove(shot);
    const test::ProcResult r = test::RunUnderWindowManager(
        QStringLiteral("timeout 100 \"%1\" \"%2\" \"%3\" \"%4\" %5; echo RC=$?").arg(probe, work, shot, res, mode),
        QStringLiteral("1366x768x24"),
        {QStringLiteral("QT_SCALE_FACTOR=1.5"), "PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_BUS_DIR=" + dir.filePath("bus")});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
    QFile f(res);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_FALSE(text.contains("problem ")) << text.toStdString();
    EXPECT_TRUE(text.contains("title-cut 1\n")) << text.toStdString() << r.err.toStdString();
    EXPECT_TRUE(text.contains("title-hint 1\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("find-asked 1\n")) << text.toStdString() << r.err.toStdString();
    EXPECT_TRUE(text.contains("rencad 1\n")) << text.toStdString() << r.err.toStdString();
    EXPECT_TRUE(text.contains("renumbered 1\n")) << text.toStdString() << r.err.toStdString();
    EXPECT_TRUE(text.contains("loaded 1\n")) << text.toStdString() << r.err.toStdString();
    EXPECT_TRUE(text.contains("saved 1\n")) << text.toStdString() << r.err.toStdString();
    EXPECT_TRUE(text.contains("focused 1\n")) << text.toStdString() << r.err.toStdString();
    // The saved work holds the new land identifiers of each row, the sector
    // files theirs.
    TFileUAT back;
    int32_t ver = 0;
    ASSERT_TRUE(back.LoadFromXmlFile(work, ver).Ok());
    for (int row = 1; row <= 3; ++row) {
      EXPECT_EQ(back.Sectors().Cell(gui::kUATColIdFirst, row), QString::number(499 + row)) << row;
      EXPECT_EQ(back.Sectors().Cell(gui::kUATColIdLast, row), QString::number(499 + row)) << row;
      TFileDocCad sect(true);
      int32_t v = 0;
      ASSERT_TRUE(sect.LoadFromXmlFile(dir.filePath(QString("S%1.SCxml").arg(row)), v).Ok()) << row;
      EXPECT_EQ(sect.Rows().Cell(wcIdTeren, 1), QString::number(499 + row)) << row;
    }
    // The loaded file is the fourth row, with its sector number.
    ASSERT_EQ(back.Sectors().RowCount(), 5);
    EXPECT_EQ(QFileInfo(back.Sectors().Cell(kUATColFile, 4)).fileName(), "S4.SCxml");
    EXPECT_EQ(back.Sectors().Cell(kUATColSectNr, 4), "4");
    EXPECT_TRUE(QFileInfo(shot).size() > 0);
  }
}

}  // namespace
}  // namespace plovit::cadastre
