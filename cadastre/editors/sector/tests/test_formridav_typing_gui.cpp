// The sector table's text cells typed as a user types them, under a real X
// server with a window manager (the probe clicks and types with xdotool):
// F2 on the postal number cell then typing puts the keys into the editor
// F2 opened, one Return keeps it; a street typed and one Return keeps it
// and shuts the editor; both are in the file Ctrl+S saved (python3 reads it).
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "SCProbeRun.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre {
namespace {

// The street and the postal number of land identifier 101 in a saved sector file.
constexpr const char* kReadSavedPy =
    "import sys, xml.etree.ElementTree as E\n"
    "for i in E.parse(sys.argv[1]).getroot().find('Imobile'):\n"
    "  if i.findtext('Col2') == '101': print(i.findtext('Col5') + '|' + i.findtext('Col6'))\n";

TEST(RidAVTypingUse, F2ThenTypingAndOneReturn) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  sctest::ForEachProbeRun("ridav_typing_probe", [&](const QTemporaryDir&, const QString&, const char*,
                                                    const test::ProcResult& r, const QString& text) {
    for (const char* line : {"postaltyped 25A\n", "postal 25A\n", "streettyped Str. Morii\n", "street Str. Morii shut\n",
                             "closed 1"})
      EXPECT_TRUE(text.contains(QLatin1String(line))) << line << "in\n" << text.toStdString() << r.err.toStdString();
    const int at = text.indexOf(QStringLiteral("saved "));
    ASSERT_GE(at, 0) << text.toStdString();
    const QString saved = text.mid(at + 6).section(u'\n', 0, 0).trimmed();
    const test::ProcResult py = test::Run(QStringLiteral("python3"), {"-c", kReadSavedPy, saved});
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
    EXPECT_EQ(py.out.trimmed(), QStringLiteral("Str. Morii|25A")) << py.out.toStdString();
  });
}

}  // namespace
}  // namespace plovit::cadastre
