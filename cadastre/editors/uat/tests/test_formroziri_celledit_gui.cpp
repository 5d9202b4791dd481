// A note typed into a cell whose editor is still open when the row is moved
// down with the row button, under a real X server with a window manager: in
// the UAT editor's table and in the docked limits window's table the note
// goes down with its row and the row moved up in its place keeps its own
// text. In the limits window a note still being typed when the table's menu
// is opened with the right button is in the cell while the menu shows (its
// entries work on what the cells hold). In the editor a note still being
// typed when a command is started (find by its key, the documentation
// options, the help) is in the cell while the command's window shows.
// A limit's note still being typed is saved with the work and asked about
// when the window closes.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "CodesVUD.h"
#include "FileUAT.h"
#include "GenUATRules.h"
#include "PlovitTest.h"
#include "UATLimits.h"
#include "WindowManagerRun.h"
#include "WorkTestKit.h"

namespace plovit::cadastre {
namespace {

using namespace gui;

// Three sectors and three limits, the third of each with a note.
void WriteWork(const QString& work) {
  TMemRowStore s(kUATSectorColCount, 4);
  for (int r = 1; r <= 3; ++r) {
    s.SetCell(kUATColHandle, r, QString::number(0x20 + r, 16).toUpper());
    s.SetCell(kUATColSectNr, r, QString::number(r));
    s.SetCell(kUATColFile, r, QString("S%1.SCxml").arg(r));
    s.SetOutline(r, wftest::Square(500000 + r * 1000, 400000, 1000, "P", r * 4));
  }
  s.SetCell(kUATColObs, 3, "al treilea");
  TMemRowStore lim(kUATLimitColCount, 4);
  for (int r = 1; r <= 3; ++r) {
    lim.SetCell(kLimColHandle, r, QString("%1F").arg(r));
    lim.SetCell(kLimColKind, r, CodeText(ctLimitType, r == 1 ? 0 : 3, 0));
    lim.SetOutline(r, wftest::Square(500000 + r * 100, 400000, 50, "L", r * 4));
  }
  lim.SetCell(kLimColDesc, 3, "al treilea");
  TFileUAT u(nullptr, &lim);
  u.Sectors().TakeRows(s);
  TFileHandle h;
  ASSERT_TRUE(u.SaveToXmlFile(work, false, false, h));
}

// The probe run on the work in its own X server; its result file's text.
QString RunProbe(const QTemporaryDir& dir, const QString& work, const char* mode) {
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/roziri_celledit_probe");
  const QString res = dir.filePath("result.txt");
  const test::ProcResult r = test::RunUnderWindowManager(
      QStringLiteral("timeout 100 \"%1\" \"%2\" \"%3\" %4; echo RC=$?").arg(probe, work, res, mode),
      QStringLiteral("1600x1200x24 -ardelay 60000"),
      {"PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_BUS_DIR=" + dir.filePath("bus")});
  EXPECT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
  QFile f(res);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
  return QString::fromUtf8(f.readAll()) + "\n--- stderr:\n" + r.err;
}

TEST(RozIRICellEditRun, ANoteStillBeingTypedGoesWithItsRow) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  for (const char* mode : {"table", "limits", "commands"}) {
    SCOPED_TRACE(mode);
    QTemporaryDir dir;
    const QString work = dir.filePath("Sat.UATxml");
    WriteWork(work);
    const QString text = RunProbe(dir, work, mode);
    QStringList want = {"open 1\n", "row 3\n", "moved [de verificat]\n", "left [al treilea]\n"};
    if (QByteArray(mode) == "limits") want += {"open1 1\n", "menu [de semnat]\n"};
    if (QByteArray(mode) == "commands") {
      want.clear();
      for (const char* c : {"find", "options", "help"}) want += QString("%1 open 1 [nota %1]\n").arg(c);
    }
    for (const QString& line : want) EXPECT_TRUE(text.contains(line)) << line.toStdString() << " in\n" << text.toStdString();
  }
}

// A limit's note still being typed goes into the work when it is saved with
// the editor's button, and makes the window ask to save when it is closed.
TEST(RozIRICellEditRun, ALimitNoteStillBeingTypedIsSavedAndClosedWith) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString work = dir.filePath("Sat.UATxml");
  WriteWork(work);
  const QString text = RunProbe(dir, work, "limfile");
  EXPECT_TRUE(text.contains("open 1 1\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("asked 1\n")) << text.toStdString();
  TMemRowStore lim(kUATLimitColCount, 1);
  TFileUAT back(nullptr, &lim);
  int32_t ver = 0;
  ASSERT_TRUE(back.LoadFromXmlFile(work, ver).Ok());
  ASSERT_EQ(lim.RowCount(), 4);
  EXPECT_EQ(lim.Cell(kLimColDesc, 1), "de inchis") << text.toStdString();
  EXPECT_EQ(lim.Cell(kLimColDesc, 2), "de salvat") << text.toStdString();
  EXPECT_EQ(lim.Cell(kLimColDesc, 3), "al treilea");
}

}  // namespace
}  // namespace plovit::cadastre
