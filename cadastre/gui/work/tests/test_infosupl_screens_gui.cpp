// The supplementary-information dialog (every page) and the fee dialog under
// a real X server (Xvfb), at their default size and at 144 DPI (a scale of
// 1.5), in English and in Romanian: every control of the list beside this
// test (infosupl_controls.txt) is visible, inside the window, wide enough for
// its text, and shows its language's line, never the other language's; the
// operation-bound groups are enabled as each operation type wants. Each run
// makes its pictures in a folder of its own (two runs at once never share
// one); they are then copied to tests/infosupl_screens/ of the build for a
// person to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>

#include "InfoSuplCtl.h"
#include "PagesScreenCheck.h"
#include "PlovitTest.h"
#include "RunPictures.h"
#include "WindowManagerRun.h"
#include "TestDataDir.h"

namespace {

using Control = plovit::test::TListedControl;

struct TProbeRun {
  QStringList lines;
  QString where;
};

TProbeRun Probe(const QStringList& args, const QString& lng, const char* scale, const QString& where) {
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/infosupl_probe");
  const auto r = plovit::test::RunUnderX(
      "-screen 0 1600x1200x24", probe, QStringList{plovit::test::BinDir() + "/Plovit-" + lng + ".lng"} + args, {}, 120000, {"QT_QPA_PLATFORM=xcb", QStringLiteral("QT_SCALE_FACTOR=") + scale});
  EXPECT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  return {QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts), where};
}

void CheckControls(const TProbeRun& run, const QList<Control>& controls, const QString& window,
                   const QHash<int, QString>& mine, const QHash<int, QString>& theirs) {
  const int checked = plovit::test::CheckListedControls(run.lines, controls, window, mine, theirs, run.where);
  EXPECT_GE(checked, 6);
}

}  // namespace

TEST(InfoSuplScreens, ControlsFitInBothLanguagesAndAtBothResolutions) {
  PLOVIT_REQUIRE_TOOL("Xvfb");
  const QList<Control> controls = plovit::test::ListedControls(plovit::test::TestDataDir() + "/infosupl_controls.txt");
  ASSERT_EQ(controls.size(), 29);
  const plovit::test::TRunPictures pictures(QStringLiteral("infosupl_screens"));
  ASSERT_TRUE(pictures.isValid());
  const QString shots = pictures.path();
  for (const auto& [lng, column, other] : {std::tuple{"english", 2, 3}, std::tuple{"romana", 3, 2}}) {
    const QHash<int, QString> mine = plovit::test::LangCaptions(column), theirs = plovit::test::LangCaptions(other);
    for (const char* scale : {"1", "1.5"}) {
      const QString prefix = shots + QStringLiteral("/infosupl-%1-%2").arg(lng, scale);
      const TProbeRun info = Probe({"infosupl", "0", prefix}, lng, scale, QStringLiteral("infosupl %1 at scale %2").arg(lng, scale));
      CheckControls(info, controls, "infosupl", mine, theirs);
      for (int t = 0; t < 10; ++t) {
        const QImage img(QStringLiteral("%1-tab%2.png").arg(prefix).arg(t));
        ASSERT_FALSE(img.isNull()) << t;
        EXPECT_LE(img.width(), 1600);
        EXPECT_LE(img.height(), 1200);
      }
      const QString png = shots + QStringLiteral("/calctarif-%1-%2.png").arg(lng, scale);
      const TProbeRun fee = Probe({"calctarif", png}, lng, scale, QStringLiteral("calctarif %1 at scale %2").arg(lng, scale));
      CheckControls(fee, controls, "calctarif", mine, theirs);
      const QImage img(png);
      ASSERT_FALSE(img.isNull());
      EXPECT_LE(img.width(), 1600);
      EXPECT_LE(img.height(), 1200);
    }
  }
}

// What each operation type enables, as the real window shows it.
TEST(InfoSuplScreens, OperationTypesEnableTheirGroups) {
  PLOVIT_REQUIRE_TOOL("Xvfb");
  const plovit::test::TRunPictures pictures(QStringLiteral("infosupl_screens"));
  ASSERT_TRUE(pictures.isValid());
  const QString shots = pictures.path();
  for (int type : {0, 1, 9, 12, 255}) {
    const TProbeRun run = Probe({"infosupl", QString::number(type), shots + QStringLiteral("/type%1").arg(type)}, "romana", "1",
                          QStringLiteral("type %1").arg(type));
    const plovit::cadastre::TInfoSuplEnable e = plovit::cadastre::InfoSuplEnabling(uint8_t(type));
    const std::pair<const char*, bool> want[] = {{"verif", e.verif}, {"pv", e.pv},   {"ui", e.ui},
                                                 {"rt", e.rt},       {"inscr", e.inscr}, {"obs", e.obs},
                                                 {"act", e.act},     {"rectif", e.rectif}, {"cu", e.cu}};
    for (const auto& [group, on] : want)
      EXPECT_TRUE(run.lines.contains(QStringLiteral("ENABLED %1 %2").arg(group).arg(on ? 1 : 0)))
          << group << " type " << type;
  }
}
