// The sector table under a real X server with a window manager, tried as a
// new user would (the probe clicks and types with xdotool): the header
// sorts after its question (Enter), twice for both directions; Ctrl+F opens
// the find window and a typed identifier is found; a double click opens the
// persons window of the row; the bulk button's menu, clicked,
// opens the person replacement window over the table's person; a postal
// number typed into a cell, a handle typed into its cell (the list separator
// refused), the postal number replaced through Ctrl+H's window (the
// description following it, one Ctrl+Z taking both back, Ctrl+Y again, the
// table's menu from a right click taking them back once more), is
// in the file Ctrl+S saved (python3 reads it). The pictures at the default size at scales 1
// and 1.5 are kept for a person to look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "SCProbeRun.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre {
namespace {

// The postal number and the handle of land identifier 101 in a saved sector
// file.
constexpr const char* kReadSavedPy =
    "import sys, xml.etree.ElementTree as E\n"
    "for i in E.parse(sys.argv[1]).getroot().find('Imobile'):\n"
    "  if i.findtext('Col2') == '101': print('101', i.findtext('Col6'), i.findtext('Col1'))\n";

TEST(RidAVEditUse, HeaderSortFindAndPersonsWindow) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  sctest::ForEachProbeRun("ridav_edit_probe", [&](const QTemporaryDir&, const QString& shots, const char* suffix,
                                                  const test::ProcResult& r, const QString& text) {
    for (const char* line : {"rows 3", "order1 101,102,103,104", "order2 104,103,102,101", "found 101", "findcut none",
                             "findclosed 1", "pers 1", "perscut none", "persclosed 1", "persbtnshown 1", "persbtn 1", "persbtnclosed 1", "bulkmenu 1", "bulkpers 1",
                             "bulkitems 1 ", "bulkcut none", "bulkclosed 1", "postal 17", "handletyped 7b", "handle 7b", "replcut none",
                             "repltyped 17>23", "replaced 23 23/23", "undone 17 17/17", "redone 23 23/23", "menuundo 1 17 17/17", "redone2 23",
                             "menubtn 1", "closed 1"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
    // The first sort's question seen and answered; the second one's answer
    // shows in the order (the probe's watch of the box can miss a box that
    // comes and goes between its ticks).
    EXPECT_TRUE(text.contains(QStringLiteral("ask 1"))) << text.toStdString();
    // What was typed is in the saved file, read back by python3.
    const int at = text.indexOf(QStringLiteral("saved "));
    ASSERT_GE(at, 0) << text.toStdString();
    const QString saved = text.mid(at + 6).section(u'\n', 0, 0).trimmed();
    const test::ProcResult py = test::Run(QStringLiteral("python3"), {"-c", kReadSavedPy, saved});
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
    EXPECT_EQ(py.out.trimmed(), QStringLiteral("101 23 7b")) << py.out.toStdString();
    for (const char* png : {"ridav-sorted-", "ridav-find-", "ridav-pers-", "ridav-bulkpers-", "ridav-replace-",
                            "ridav-typed-", "ridav-right-", "ridav-gridmenu-", "ridav-cellbtn-"})
      EXPECT_GT(QFileInfo(shots + QLatin1Char('/') + png + suffix + ".png").size(), 0) << png;
  });
}

}  // namespace
}  // namespace plovit::cadastre
