// The option pages 13 to 37 under a real X server (Xvfb), at the dialog's
// default size and at 144 DPI (a scale of 1.5), in English and in Romanian:
// every control of the list beside this test (pages3_controls.txt) is
// visible, inside its page and wide enough for its text. The pictures stay
// in tests/pages3_screens/ of the build for a person to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "PlovitTest.h"

TEST(Pages3Screen, PageControlsFitInBothLanguagesAndAtBothResolutions) {
  PLOVIT_REQUIRE_TOOL("xvfb-run");
  const QString list = plovit::test::SourceDir() + "/documents/options/pages3/tests/pages3_controls.txt";
  QFile f(list);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  int listed = 0;
  for (const QString& raw : QString::fromUtf8(f.readAll()).split('\n'))
    if (!raw.startsWith('#') && raw.simplified().split(' ').size() == 2) ++listed;
  ASSERT_GT(listed, 300);
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/pages3_probe");
  const QString shots = QDir::cleanPath(plovit::test::BinDir() + "/../tests/pages3_screens");
  QDir().mkpath(shots);
  for (const char* lng : {"english", "romana"}) {
    for (const char* scale : {"1", "1.5"}) {
      const QString prefix = shots + QStringLiteral("/pages-%1-%2").arg(lng, scale);
      const auto r = plovit::test::Run(
          "xvfb-run", {"-a", "-s", "-screen 0 1600x1200x24", probe,
                       plovit::test::BinDir() + "/Plovit-" + lng + ".lng", list, prefix},
          {}, 90000, {"QT_QPA_PLATFORM=xcb", QStringLiteral("QT_SCALE_FACTOR=") + scale});
      ASSERT_TRUE(r.finished) << r.err.toStdString();
      ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
      const QString where = QStringLiteral(" (%1 at scale %2)").arg(lng, scale);
      int seen = 0;
      for (const QString& l : QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts)) {
        if (!l.startsWith("CTL ")) continue;
        ++seen;
        const QStringList p = l.split(' ');
        EXPECT_EQ(p[3], "1") << "not visible: " << (l + where).toStdString();
        EXPECT_EQ(p[4], "1") << "outside its page: " << (l + where).toStdString();
        EXPECT_EQ(p[5], "1") << "text cut: " << (l + where).toStdString();
      }
      EXPECT_EQ(seen, listed) << where.toStdString();
      for (int page = 13; page <= 37; ++page)
        if (page != 28) EXPECT_FALSE(QImage(prefix + QStringLiteral("-page%1.png").arg(page)).isNull()) << page;
    }
  }
}
