// The sector window edited as a user edits it, each change taken back with
// Ctrl+Z (ridav_undo_probe, under a real X server with a window manager):
// typed cells whose edit rebuilds the property's description, Del (the
// keypad's, with Shift and with Ctrl too), Ctrl+X, Ctrl+V, Del and Ctrl+X
// while the cell's editor is still shown, a replace of every cell and a row
// added with Down. Undone, the title has no mark, the document says
// unchanged, the notice "Toate modificările au fost anulate" comes, closing
// asks nothing and the description is the one before; redone (Ctrl+Shift+Z
// or Ctrl+Y), the change and the mark are back.
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "SCProbeRun.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre {
namespace {

TEST(RidAVUndoUse, EveryEditUndoneLeavesTheWorkUnchangedAndRedoneMarksItAgain) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  sctest::ForEachProbeRun("ridav_undo_probe", [&](const QTemporaryDir&, const QString&, const char*,
                                                  const test::ProcResult& r, const QString& text) {
    const struct {
      const char* step;
      const char* changed;
      const char* before;
    } steps[] = {{"street", "Str.", "none"},        {"tarla", "12", "none"},         {"legalarea", "250", "none"},
                 {"delete", "none", "101"},         {"kpdelete", "none", "101"},     {"shiftdelete", "none", "101"},
                 {"ctrldelete", "none", "101"},     {"cut", "none", "101"},          {"paste", "102", "101"},
                 {"editordelete", "none", "101"},   {"editorcut", "none", "101"},    {"replace", "707", "101"},
                 {"down", "rows3", "rows2"}};
    for (const auto& s : steps) {
      SCOPED_TRACE(s.step);
      const QString name = QString::fromLatin1(s.step);
      for (const QString& line :
           {name + QStringLiteral(" cell=%1 m=1 title=1\n").arg(QLatin1String(s.changed)),
            name + QStringLiteral("-undo cell=%1 m=0 title=0 notice=1 asked=0 desc=back\n").arg(QLatin1String(s.before)),
            name + QStringLiteral("-redo cell=%1 m=1 title=1\n").arg(QLatin1String(s.changed))})
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "in\n" << text.toStdString() << r.err.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("closed 1"))) << text.toStdString();
  });
}

}  // namespace
}  // namespace plovit::cadastre
