// The multiple-cadastre message window under a real X server (Xvfb) at its
// default size, in English and in Romanian, during a run and after it: every
// control of the list beside the test is visible, its text fits and is the
// caption of its language line. The pictures stay in tests/checktabcm-shots/
// of the build for a person to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "PagesScreenCheck.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

namespace {

TEST(CheckTabCMScreen, ControlsInBothLanguagesDuringAndAfterARun) {
  PLOVIT_REQUIRE_TOOL("Xvfb");
  const QString list = plovit::test::SourceDir() + QStringLiteral("/cadastre/gui/checks/tests/checktabcm_controls.txt");
  const QList<plovit::test::TListedControl> controls = plovit::test::ListedControls(list);
  ASSERT_GT(controls.size(), 8);
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + QStringLiteral("/../tests/checktabcm_probe"));
  const plovit::test::TRunPictures runPictures(QStringLiteral("checktabcm-shots"));  // this run's own
  const QString shots = runPictures.path();
  const struct {
    const char* Lng;
    int Column;
  } langs[] = {{"english", 2}, {"romana", 3}};
  for (const auto& lang : langs) {
    SCOPED_TRACE(lang.Lng);
    const QHash<int, QString> captions = plovit::test::LangCaptions(lang.Column);
    const QString prefix = shots + QStringLiteral("/cm-") + QLatin1String(lang.Lng);
    const auto r = plovit::test::RunUnderX(QStringLiteral("-screen 0 1600x1200x24"), probe, {plovit::test::BinDir() + QStringLiteral("/Plovit-") + QLatin1String(lang.Lng) + QStringLiteral(".lng"), list, prefix},
        {}, 90000, {QStringLiteral("QT_QPA_PLATFORM=xcb")});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    int seen = 0;
    for (const QString& l : QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts)) {
      if (!l.startsWith(QStringLiteral("CTL "))) continue;
      ++seen;
      const QStringList p = l.split(u' ');
      ASSERT_GE(p.size(), 5) << l.toStdString();
      EXPECT_EQ(p[3], QStringLiteral("1")) << "not visible: " << l.toStdString();
      EXPECT_EQ(p[4], QStringLiteral("1")) << "text cut: " << l.toStdString();
      for (const auto& c : controls)
        if (c.id == p[2] && c.line > 0) {
          // The end of a run sets the menu states: with no warning selected
          // the accept item reads in the singular.
          const int line = p[1] == QStringLiteral("after") && c.id == QStringLiteral("WarnAccepted") ? 3608 : c.line;
          EXPECT_EQ(l.section(u' ', 5), captions.value(line)) << l.toStdString();
        }
    }
    EXPECT_EQ(seen, 2 * controls.size());
    for (const char* phase : {"-during.png", "-after.png"}) {
      const QImage shot(prefix + QLatin1String(phase));
      EXPECT_FALSE(shot.isNull()) << phase;
      EXPECT_GE(shot.width(), 600) << phase;  // the default size, 636 x 309
    }
  }
}

}  // namespace
