// The UAT window edited as a user edits it, each change taken back with
// Ctrl+Z (roziri_undo_probe, under a real X server with a window manager): a
// note, a sector number and an entity handle typed, Del (the keypad's, with
// Shift and with Ctrl too), Ctrl+X, Ctrl+V, a replace of every cell, the
// points renumbered and a row added with Down. Undone, the title has no mark, the document says
// unchanged, the notice "Toate modificările au fost anulate" comes and
// closing asks nothing, also once the focus has left the table; redone with
// Ctrl+Shift+Z, the change and the mark are back; the sector's file follows
// its number both ways.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FileDocCad.h"
#include "FileUAT.h"
#include "GenUATRules.h"
#include "PlovitTest.h"
#include "RunPictures.h"
#include "UATRenum.h"
#include "WindowManagerRun.h"
#include "WorkTestKit.h"

namespace plovit::cadastre {
namespace {

using namespace plovit::cadastre::editing;

TEST(RozIRIUndoRun, EveryEditUndoneLeavesTheWorkUnchangedAndRedoneMarksItAgain) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/roziri_undo_probe");
  const test::TRunPictures pictures(QStringLiteral("uat-shots"));
  QTemporaryDir dir;
  const QString work = dir.filePath("Sat.UATxml");
  {
    TMemRowStore s(kUATSectorColCount, 3);
    for (int r = 1; r <= 2; ++r) {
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
      s.SetCell(kUATColObs, r, QString("nota%1").arg(r));
      s.SetOutline(r, wftest::Square(500000 + r * 1000, 400000, 1000, "P", r * 4));
    }
    TFileUAT u;
    u.Sectors().TakeRows(s);
    u.Info().SetDataLucr(QDate(2026, 5, 10));
    TFileHandle h;
    ASSERT_TRUE(u.SaveToXmlFile(work, false, false, h));
  }
  const QString shot = pictures.path() + QStringLiteral("/roziri-undo.png");
  const QString res = dir.filePath("result.txt");
  const test::ProcResult r = test::RunUnderWindowManager(
      QStringLiteral("timeout 170 \"%1\" \"%2\" \"%3\" \"%4\"; echo RC=$?").arg(probe, work, shot, res),
      QStringLiteral("1600x1000x24"), {"PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_BUS_DIR=" + dir.filePath("bus")});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
  QFile f(res);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
  const QString text = QString::fromUtf8(f.readAll());
  // Each step: what it changed from and to (a cell's text, or the count
  // of data rows).
  const struct {
    const char *step, *before, *changed;
  } steps[] = {{"typed", "nota1", "gata"},      {"delete", "nota1", "none"},      {"kpdelete", "nota1", "none"},
               {"shiftdelete", "nota1", "none"}, {"ctrldelete", "nota1", "none"}, {"cut", "nota1", "none"},
               {"paste", "nota1", "nota2"},      {"replace", "nota1", "gata"},    {"sectnr", "1/1", "7/7"},
               {"handle", "21", "3F"},           {"renumpoints", "1", "100"},    {"down", "rows2", "rows3"},
               {"date", "10.05.2026", "11.05.2026"}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    const QString name = QString::fromLatin1(s.step);
    for (const QString& line :
         {name + QStringLiteral(" cell=%1 m=1 title=1\n").arg(QLatin1String(s.changed)),
          name + QStringLiteral("-undo cell=%1 m=0 title=0 notice=1 asked=0\n").arg(QLatin1String(s.before)),
          name + QStringLiteral("-redo cell=%1 m=1 title=1\n").arg(QLatin1String(s.changed))})
      EXPECT_TRUE(text.contains(line)) << line.toStdString() << "in\n" << text.toStdString() << r.err.toStdString();
  }
  EXPECT_TRUE(text.contains(QStringLiteral("final cell=nota1 m=0 title=0"))) << text.toStdString();
}

}  // namespace
}  // namespace plovit::cadastre
