// The image windows under a real X server with a window manager, at
// their default size at 96 and 144 DPI (a scale of 1.5), in Romanian and in
// English: every named control visible, inside its window and wide enough
// for its text, none covering another; at scale 1 the keys: Down and Space
// in the image list, Return starting the transform and stopping it (the
// original stays under its name, byte for byte, with no backup and no
// record), Escape closing; the folder typed into the choice of images, Tab
// building the list, Return drawing; in the resize window the width typed
// in per cent and Return resizing; in the format window the mirror clicked
// on and Return rewriting the image. The pictures stay in tests/img-shots/
// of the build.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

namespace {

void CheckWindows(const char* lang) {
  const plovit::test::TRunPictures runPictures(QStringLiteral("img-shots"));  // this run's own
  const QString shots = runPictures.path();
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + QStringLiteral("/../tests/img_probe"));
  {
    for (const char* scale : {"1", "1.5"}) {
      SCOPED_TRACE(std::string(lang) + " " + scale);
      const bool keys = QLatin1String(scale) == QLatin1String("1");
      QTemporaryDir work;
      const QString lng = plovit::test::BinDir() + QStringLiteral("/Plovit-%1.lng").arg(QLatin1String(lang));
      const QString prefix = shots + QStringLiteral("/%1-%2").arg(QLatin1String(lang), QLatin1String(scale));
      const auto r = plovit::test::RunUnderWindowManager(
          QStringLiteral("\"%1\" \"%2\" \"%3\" \"%4\" %5").arg(probe, lng, prefix, work.path(), keys ? "keys" : ""),
          QStringLiteral("1600x1200x24"), {QStringLiteral("QT_SCALE_FACTOR=") + scale});
      ASSERT_TRUE(r.finished) << r.err.toStdString();
      EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
      const QString out = QString::fromUtf8(r.out);
      QHash<QString, int> controls;
      for (const QString& l : out.split(u'\n', Qt::SkipEmptyParts)) {
        if (!l.startsWith(u"CTL ")) continue;
        ++controls[l.section(u' ', 1, 1)];
        EXPECT_EQ(l.split(u' ').mid(3, 3), (QStringList{"1", "1", "1"})) << l.toStdString();
        // No English unit among the Romanian texts.
        if (QLatin1String(lang) == QLatin1String("romana")) {
          for (const char* english : {"bytes", "Black and White"}) EXPECT_FALSE(l.contains(english)) << l.toStdString();
        }
      }
      EXPECT_GT(controls.value("tran"), 30) << out.toStdString();
      EXPECT_GT(controls.value("sel"), 20) << out.toStdString();
      EXPECT_GT(controls.value("rsz"), 12) << out.toStdString();
      EXPECT_GT(controls.value("ch"), 15) << out.toStdString();
      EXPECT_GT(controls.value("trim"), 20) << out.toStdString();
      EXPECT_GT(controls.value("join"), 30) << out.toStdString();
      EXPECT_FALSE(out.contains("OVERLAP")) << out.toStdString();
      EXPECT_FALSE(out.contains("NOFRAME")) << out.toStdString();
      const bool en = QLatin1String(lang) == QLatin1String("english");
      EXPECT_TRUE(out.contains(QString::fromUtf8("PREVIEW join shown=1 ") +
                               (en ? QString::fromUtf8("Image size (W x H): 300 × 150")
                                   : QString::fromUtf8("Dimensiune imagine (L x H): 300 × 150"))))
          << out.toStdString();
      EXPECT_TRUE(out.contains(QString::fromUtf8("PREVIEW trim shown=1 ") +
                               (en ? QString::fromUtf8("Image size (W x H): 200 × 150") : QString::fromUtf8("Dimensiune imagine (L x H): 200 × 150"))))
          << out.toStdString();
      EXPECT_TRUE(out.contains(en ? QStringLiteral("&Transform") : QString::fromUtf8("&Transformă")));
      EXPECT_TRUE(out.contains(en ? QStringLiteral("Clip the images") : QString::fromUtf8("Decupează imaginile")));
      EXPECT_TRUE(QFile::exists(prefix + "-tran.png"));
      EXPECT_TRUE(QFile::exists(prefix + "-sel.png"));
      EXPECT_TRUE(QFile::exists(prefix + "-rsz.png"));
      EXPECT_TRUE(QFile::exists(prefix + "-ch.png"));
      EXPECT_TRUE(QFile::exists(prefix + "-trim.png"));
      EXPECT_TRUE(QFile::exists(prefix + "-join.png"));
      EXPECT_TRUE(out.contains("KEYS listed 3 checked 1")) << out.toStdString();
      if (!keys) continue;
      EXPECT_TRUE(out.contains("KEYS down 1")) << out.toStdString();
      EXPECT_TRUE(out.contains("KEYS space 0")) << out.toStdString();
      EXPECT_TRUE(out.contains("RUN running=1 caption=" + QString::fromUtf8(en ? "&Stop" : "&Opreşte") + " cancel=0"))
          << out.toStdString();
      EXPECT_TRUE(out.contains("STOPPED running=0 caption=" + QString::fromUtf8(en ? "&Transform" : "&Transformă") +
                               " original=1 backup=0 record=0"))
          << out.toStdString();
      EXPECT_TRUE(out.contains("CLOSED tran 1 (SetImgTransform)")) << out.toStdString();
      EXPECT_TRUE(out.contains("DRAWN 1 closed=1 (SetChangeImg)")) << out.toStdString();
      EXPECT_TRUE(out.contains("KEYS rsz 200 150")) << out.toStdString();
      EXPECT_TRUE(out.contains("RESIZED closed=1 lines=13 size=200x150 backup=1")) << out.toStdString();
      EXPECT_TRUE(out.contains("KEYS ch mirror=1 radios=1")) << out.toStdString();
      EXPECT_TRUE(out.contains("CHANGED closed=1 backup=1")) << out.toStdString();
      EXPECT_TRUE(out.contains("KEYS trim drawlim=1")) << out.toStdString();
      EXPECT_TRUE(out.contains("TRIMMED closed=1 lines=11 size=200x150 backup=1")) << out.toStdString();
      EXPECT_TRUE(out.contains("KEYS join row=1 out=1")) << out.toStdString();
      EXPECT_TRUE(out.contains("JOINED closed=1 lines=21 size=300x150 delete=T backup=1")) << out.toStdString();
    }
  }
}

}  // namespace

TEST(ImgWindows, RomanianWholeAtBothScalesAndKeysWork) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  CheckWindows("romana");
}

TEST(ImgWindows, EnglishWholeAtBothScalesAndKeysWork) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  CheckWindows("english");
}
