// The calculation options dialog in a real window: Xvfb with a window
// manager (openbox). Keys typed by xdotool reach "CalcRad setting" (read by
// python3's configparser); the dialog at its default size at 96 and 144 DPI
// in Romanian and English shows every control whole, its texts from the
// language file; the pictures stay in tests/calc-rad-opt-shots/ of the build.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

namespace {

plovit::test::ProcResult UnderWindowManager(const QString& script, const QStringList& env) {
  const QString full = QStringLiteral("pl_openbox || exit 1; ") + script +
                       QStringLiteral("; rc=$?; kill $wm 2>/dev/null; exit $rc");
  QStringList e = env;
  e << QStringLiteral("QT_QPA_PLATFORM=xcb");
  return plovit::test::RunScriptUnderX(QStringLiteral("-screen 0 1600x1200x24"), full,
                           {}, 120000, e);
}

QString Probe() { return QDir::cleanPath(plovit::test::BinDir() + QStringLiteral("/../tests/calc_rad_opt_probe")); }

}  // namespace

TEST(CalcRadOptXvfb, TypedOptionsReachTheSettingsFile) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString ini = dir.filePath("Plovit.ini");
  const auto r = UnderWindowManager(QStringLiteral("\"%1\" type \"%2\"").arg(Probe(), ini), {});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  ASSERT_TRUE(r.out.contains("SAVED")) << r.out.toStdString() << r.err.toStdString();
  const QString s = plovit::test::PyIniSection(ini, QStringLiteral("CalcRad setting"));
  EXPECT_TRUE(s.contains("CodSt=PS")) << s.toStdString();
  EXPECT_TRUE(s.contains("IncRad=5")) << s.toStdString();
  EXPECT_TRUE(s.contains("OptRD=1")) << s.toStdString();
  EXPECT_TRUE(s.contains("FactSc=1.0001")) << s.toStdString();
  EXPECT_TRUE(s.contains("TolHz=0.03")) << s.toStdString();
}

TEST(CalcRadOptXvfb, EveryControlWholeAtBothScalesInBothLanguages) {
  for (const char* tool : {"Xvfb", "openbox"}) PLOVIT_REQUIRE_TOOL(tool);
  const plovit::test::TRunPictures runPictures(QStringLiteral("calc-rad-opt-shots"));  // this run's own
  const QString shots = runPictures.path();
  for (const char* lang : {"romana", "english"})
    for (const char* scale : {"1", "1.5"}) {
      const QString lng = plovit::test::BinDir() + QStringLiteral("/Plovit-%1.lng").arg(QLatin1String(lang));
      const QString png = shots + QStringLiteral("/opt-%1-%2.png").arg(QLatin1String(lang), QLatin1String(scale));
      const auto r = UnderWindowManager(QStringLiteral("\"%1\" shots \"%2\" \"%3\"").arg(Probe(), lng, png),
                                        {QStringLiteral("QT_SCALE_FACTOR=") + QLatin1String(scale)});
      ASSERT_TRUE(r.finished) << r.err.toStdString();
      const QStringList lines = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
      int controls = 0;
      for (const QString& l : lines) {
        if (!l.startsWith(u"CTL ")) continue;
        ++controls;
        const QStringList p = l.split(u' ');
        ASSERT_GE(p.size(), 5) << l.toStdString();
        EXPECT_EQ(p.mid(2, 3), (QStringList{"1", "1", "1"})) << lang << " " << scale << ": " << l.toStdString();
      }
      EXPECT_FALSE(QString::fromUtf8(r.out).contains("OVERLAP")) << lang << " " << scale << "\n" << r.out.toStdString();
      EXPECT_GT(controls, 40) << r.out.toStdString() << r.err.toStdString();
      const QString all = QString::fromUtf8(r.out);
      if (QLatin1String(lang) == QLatin1String("english"))
        EXPECT_TRUE(all.contains("Load the default values")) << lang;
      else
        EXPECT_TRUE(all.contains(QString::fromUtf8("Încărcaţi valorile implicite"))) << lang;
      EXPECT_TRUE(QFile::exists(png)) << png.toStdString();
    }
}
