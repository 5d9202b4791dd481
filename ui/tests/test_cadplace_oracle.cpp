// Under a real X server (Xvfb), a dialog placed over a simulated CAD window
// lands on its centre; positions as the X server reports them (xwininfo).
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"

namespace {

QList<int> Numbers(const QString& out, const QString& key) {
  QRegularExpression re(QStringLiteral("^") + key + QStringLiteral(" (.*)$"), QRegularExpression::MultilineOption);
  auto m = re.match(out);
  QList<int> v;
  if (!m.hasMatch()) return v;
  for (const QString& s : m.captured(1).split(' ', Qt::SkipEmptyParts)) v << s.toInt();
  return v;
}

}  // namespace

TEST(CadPlacement, DialogLandsOnTheCadWindowCentreUnderXvfb) {
  PLOVIT_REQUIRE_TOOL("Xvfb");
  PLOVIT_REQUIRE_TOOL("xwininfo");
  QTemporaryDir bus;
  const QString probe = QDir(plovit::test::BinDir()).filePath("../tests/ui_cad_place_probe");
  const QString script = QStringLiteral("o=$(mktemp); \"%1\" cad 310 170 1100 720 > \"$o\" & c=$!; "
                                        "pl_until 60 'the simulated CAD on the bus' grep -q CADUP \"$o\"; "
                                        "\"%1\" dialog; kill $c 2>/dev/null; cat \"$o\"; rm -f \"$o\"; true")
                             .arg(QDir::cleanPath(probe));
  auto r = plovit::test::RunScriptUnderX("-screen 0 1920x1080x24", script, {}, 60000,
                             {"QT_QPA_PLATFORM=xcb", "PLOVIT_BUS_DIR=" + bus.path()});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  auto centre = Numbers(out, "CENTRE"), cad = Numbers(out, "CAD"), dlg = Numbers(out, "DIALOG");
  ASSERT_EQ(cad.size(), 4) << out.toStdString() << r.err.toStdString();
  ASSERT_EQ(dlg.size(), 4) << out.toStdString();
  // The CAD window where it asked to be, and the dialog's centre on the CAD window's centre.
  EXPECT_EQ(cad, QList<int>({310, 170, 1100, 720}));
  EXPECT_EQ(centre, QList<int>({310 + 550, 170 + 360}));
  EXPECT_EQ(dlg[2], 400);
  EXPECT_EQ(dlg[3], 300);
  EXPECT_NEAR(dlg[0] + dlg[2] / 2, cad[0] + cad[2] / 2, 1);
  EXPECT_NEAR(dlg[1] + dlg[3] / 2, cad[1] + cad[3] / 2, 1);
}
