// The limits and parcel views opened from the limits window under a real X
// server with a window manager, on a 1366x768 screen at scales 1 and 1.5, as
// a user works them: zoomed in with the tool and a click, shown whole again,
// shut with Escape; the parcel view zoomed out and its outline saved into
// the tarla row. python3's ElementTree reads the saved limits. Pictures are
// kept in uat-shots/ for a person to look at.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "RunPictures.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre {
namespace {

TEST(ViewLimRun, BothViewsZoomAndTheParcelViewSavesTheOutlineUnderAWindowManager) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/viewlim_probe");
  const test::TRunPictures pictures(QStringLiteral("uat-shots"));
  ASSERT_TRUE(pictures.isValid());
  for (const char* scale : {"1", "1.5"}) {
    QTemporaryDir dir;
    const QString prefix = pictures.path() + QStringLiteral("/viewlim-%1").arg(QLatin1String(scale));
    const QString res = dir.filePath("result.txt");
    const test::ProcResult r = test::RunUnderWindowManager(
        QStringLiteral("timeout 150 \"%1\" \"%2\" \"%3\" \"%4\"; echo RC=$?").arg(probe, dir.path(), prefix, res),
        QStringLiteral("1366x768x24 -ardelay 60000"),
        {QStringLiteral("QT_SCALE_FACTOR=%1").arg(QLatin1String(scale)), "PLOVIT_RUNTIME_DIR=" + dir.path(),
         "PLOVIT_BUS_DIR=" + dir.filePath("bus")});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << scale << r.out.toStdString() << r.err.toStdString();
    QFile f(res);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const auto value = [&lines](const QString& key) {
      for (const QString& l : lines)
        if (l == key || l.startsWith(key + u' ')) return l.mid(key.size() + 1);
      return QStringLiteral("(none)");
    };
    const std::string all = (lines.join(u'\n') + u'\n' + r.err).toStdString();
    EXPECT_EQ(value("view"), "1") << all;
    EXPECT_EQ(value("viewtitle"), QString::fromUtf8("Vizualizare limite UAT - Sat")) << all;
    EXPECT_EQ(value("viewexit"), QString::fromUtf8("Ieşire")) << all;
    // One click of "Măriţi" halves the width shown; "Arată tot desenul" brings it back.
    EXPECT_NEAR(value("zoomin").toDouble(), 0.5, 0.01) << all;
    EXPECT_NEAR(value("zoomall").toDouble(), 1.0, 0.01) << all;
    EXPECT_EQ(value("viewclosed"), "1") << all;
    EXPECT_EQ(value("parc"), "1") << all;
    EXPECT_EQ(value("parctitle"), QString::fromUtf8("Confirmare limită")) << all;
    EXPECT_EQ(value("buttons"), QString::fromUtf8("Salvaţi limita|Ieşire|1")) << all;
    EXPECT_EQ(value("selecthidden"), "1") << all;
    EXPECT_NEAR(value("zoomout").toDouble(), 2.0, 0.02) << all;
    EXPECT_EQ(value("saved"), "1") << all;
    for (const QString& l : lines)
      if (l.startsWith(QLatin1String("cut"))) { EXPECT_EQ(l.trimmed(), "cut") << "controls cut at scale " << scale << all; }
    // The tarla row holds the outline of the two parcels joined: no drawing
    // entity yet, 80 x 40.
    const test::ProcResult py = test::Run(
        "python3",
        {"-c",
         "import sys, xml.etree.ElementTree as E\n"
         "u = E.parse(sys.argv[1]).getroot().findall('Limite/Limita')\n"
         "print(len(u), u[1].find('Col1').text, u[1].find('Col3').text)\n",
         dir.filePath("Sat.UATxml")});
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString() << all;
    EXPECT_EQ(QString::fromUtf8(py.out).trimmed(), "2 0 3200") << all;
  }
}

}  // namespace
}  // namespace plovit::cadastre
