// The instrument link's windows in real windows: Xvfb with a window manager
// (openbox). A reception is started by a click against the instrument
// simulator over a pty pair, stopped and saved by their keys, and the saved
// file holds the bytes that came; a transmission into a file is chosen and
// sent by the keyboard; both windows at their default size at 96 and 144 DPI
// in Romanian and English show every control whole, their texts from the
// language file. The pictures stay in tests/instr-link-shots/ of the build.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "PtyPair.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

namespace {

QString Probe() { return QDir::cleanPath(plovit::test::BinDir() + QStringLiteral("/../tests/instr_link_probe")); }
QString Lng(const char* lang) { return plovit::test::BinDir() + QStringLiteral("/Plovit-%1.lng").arg(QLatin1String(lang)); }

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(InstrLinkXvfb, AReceptionStartedByClickStoppedAndSavedByKeys) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3", "socat"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  plovit::test::PtyPair pair(dir.path());
  ASSERT_TRUE(pair.Ready()) << pair.Log().toStdString();
  const QString job = dir.filePath("job.gts");
  {
    QFile f(job);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("STN     S1,1.55,STC\r\nBS      B1\nHV      0.0,100.0\r\nSS      40,1.7,GARD\nSD      60.5,99.5,35.25\r\n");
  }
  for (const char* lang : {"romana", "english"}) {
    SCOPED_TRACE(lang);
    const QString out = dir.filePath(QStringLiteral("saved-%1.txt").arg(QLatin1String(lang)));
    const auto r = plovit::test::RunUnderWindowManager(
        QStringLiteral("\"%1\" rec \"%2\" \"%3\" \"%4\" \"%5\" \"%6\" \"%7\"")
            .arg(Probe(), Lng(lang), pair.Near(), plovit::test::SourceDir() + "/survey/model/tests/instrsim.py",
                 pair.Far(), job, out));
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    const QString said = QString::fromUtf8(r.out);
    EXPECT_TRUE(said.contains("LINES 5")) << said.toStdString() << r.err.toStdString();
    EXPECT_TRUE(said.contains("STOPPED 1")) << said.toStdString();
    ASSERT_TRUE(said.contains("SAVED")) << said.toStdString();
    EXPECT_EQ(ReadAll(out), QByteArray("STN     S1,1.55,STC\r\nBS      B1\r\nHV      0.0,100.0\r\nSS      40,1.7,GARD\r\n"
                                       "SD      60.5,99.5,35.25\r\n"));
  }
}

TEST(InstrLinkXvfb, ATransmissionIntoAFileChosenAndSentByKeys) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString exch = dir.filePath("exchange.txt");  // no "$" in the shell line
  {
    QFile f(exch);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("12 4500.5 3200.25 98.1 GARD\r\n7 1.0 2.0 3.0 V\r\n");
  }
  const QString out = dir.filePath("upload");
  const auto r = plovit::test::RunUnderWindowManager(
      QStringLiteral("\"%1\" tx \"%2\" \"%3\" \"%4\"").arg(Probe(), Lng("romana"), exch, out));
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString said = QString::fromUtf8(r.out);
  EXPECT_TRUE(said.contains("DEST 0")) << said.toStdString();
  ASSERT_TRUE(said.contains("SENT")) << said.toStdString() << r.err.toStdString();
  EXPECT_EQ(ReadAll(out + ".txt"),
            QByteArray("START\r\n12,4500.500,3200.250,98.100,GARD\r\n7,1.000,2.000,3.000,V\r\nEND\r\n"));
}

TEST(InstrLinkXvfb, EveryControlWholeAtBothScalesInBothLanguages) {
  for (const char* tool : {"Xvfb", "openbox"}) PLOVIT_REQUIRE_TOOL(tool);
  const plovit::test::TRunPictures runPictures(QStringLiteral("instr-link-shots"));  // this run's own
  const QString shots = runPictures.path();
  struct Want {
    const char* window;
    const char* romanian;
    const char* english;
    int minControls;
  } wants[] = {{"rec", "Recepţionează", "Receive", 10}, {"tx", "Transmite", "Send", 10}};
  for (const Want& w : wants)
    for (const char* lang : {"romana", "english"})
      for (const char* scale : {"1", "1.5"}) {
        SCOPED_TRACE(std::string(w.window) + " " + lang + " " + scale);
        const QString png = shots + QStringLiteral("/%1-%2-%3.png").arg(QLatin1String(w.window), QLatin1String(lang),
                                                                          QLatin1String(scale));
        const auto r = plovit::test::RunUnderWindowManager(
            QStringLiteral("\"%1\" shots %2 \"%3\" \"%4\"").arg(Probe(), QLatin1String(w.window), Lng(lang), png),
            QStringLiteral("1600x1200x24"), {QStringLiteral("QT_SCALE_FACTOR=") + QLatin1String(scale)});
        ASSERT_TRUE(r.finished) << r.err.toStdString();
        int controls = 0;
        for (const QString& l : QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts)) {
          if (!l.startsWith(u"CTL ")) continue;
          const QStringList p = l.split(u' ');
          ASSERT_GE(p.size(), 5) << l.toStdString();
          // The waiting labels show only while receiving.
          if (p[1] == "LabelWait" || p[1] == "LabelSag") continue;
          ++controls;
          EXPECT_EQ(p.mid(2, 3), (QStringList{"1", "1", "1"})) << l.toStdString();
        }
        EXPECT_GE(controls, w.minControls) << r.out.toStdString() << r.err.toStdString();
        const QString all = QString::fromUtf8(r.out).remove(u'&');
        EXPECT_TRUE(all.contains(QString::fromUtf8(QLatin1String(lang) == QLatin1String("english") ? w.english : w.romanian)))
            << all.toStdString();
        EXPECT_FALSE(all.contains("NOFRAME"));
        EXPECT_TRUE(QFile::exists(png)) << png.toStdString();
      }
}

// The points report window on both pages at 96 and 144 DPI in both
// languages: every control of the list beside the test (rap_pct_controls.txt)
// visible, inside the window and whole; the draw key reaches the button.
TEST(InstrLinkXvfb, ThePointsReportWindowWholeOnBothPages) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QFile list(plovit::test::SourceDir() + "/survey/gui/tests/rap_pct_controls.txt");
  ASSERT_TRUE(list.open(QIODevice::ReadOnly));
  QList<std::pair<QString, QString>> wanted;
  for (const QString& l : QString::fromUtf8(list.readAll()).split('\n', Qt::SkipEmptyParts))
    if (!l.startsWith('#')) wanted << std::make_pair(l.section(' ', 0, 0), l.section(' ', 1, 1));
  const plovit::test::TRunPictures runPictures(QStringLiteral("instr-link-shots"));  // this run's own
  const QString shots = runPictures.path();
  for (const char* page : {"0", "1"})
    for (const char* lang : {"romana", "english"})
      for (const char* scale : {"1", "1.5"}) {
        SCOPED_TRACE(std::string("page ") + page + " " + lang + " " + scale);
        const QString png = shots + QStringLiteral("/rap%1-%2-%3.png").arg(QLatin1String(page), QLatin1String(lang),
                                                                           QLatin1String(scale));
        const auto r = plovit::test::RunUnderWindowManager(
            QStringLiteral("\"%1\" shots rap%2 \"%3\" \"%4\"").arg(Probe(), QLatin1String(page), Lng(lang), png),
            QStringLiteral("1600x1200x24"), {QStringLiteral("QT_SCALE_FACTOR=") + QLatin1String(scale)});
        ASSERT_TRUE(r.finished) << r.err.toStdString();
        QHash<QString, QStringList> seen;
        for (const QString& l : QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts))
          if (l.startsWith(u"CTL ")) seen.insert(l.section(' ', 1, 1), l.split(' ').mid(2, 3));
        for (const auto& [p, name] : wanted) {
          if (p != "*" && p != QLatin1String(page)) continue;
          ASSERT_TRUE(seen.contains(name)) << name.toStdString();
          EXPECT_EQ(seen[name], (QStringList{"1", "1", "1"})) << name.toStdString();
        }
        EXPECT_FALSE(r.out.contains("NOFRAME"));
        EXPECT_TRUE(QFile::exists(png));
      }
  // The draw key over an empty grid gives the message of no point (118).
  for (const auto& [lang, key] : {std::make_pair("romana", "alt+e"), std::make_pair("english", "alt+w")}) {
    const auto r = plovit::test::RunUnderWindowManager(
        QStringLiteral("\"%1\" rapkeys \"%2\" %3").arg(Probe(), Lng(lang), QLatin1String(key)));
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("ERROR 118")) << lang << " " << r.out.toStdString() << r.err.toStdString();
  }
}

// The points report window as it first opens on a 1366×768 screen at scale
// 1.5 (and 1), in both languages: its frame on the screen and every control
// whole and inside its panel (the client scrolls, its buttons stay in
// sight). The pictures stay in tests/instr-link-shots/ of the build.
TEST(InstrLinkXvfb, ThePointsReportWindowOpensWholeOnASmallScreen) {
  for (const char* tool : {"Xvfb", "openbox"}) PLOVIT_REQUIRE_TOOL(tool);
  const plovit::test::TRunPictures runPictures(QStringLiteral("instr-link-shots"));  // this run's own
  const QString shots = runPictures.path();
  for (const char* c : {"romana 1.5", "english 1.5", "romana 1"}) {
    const QString lang = QString::fromLatin1(c).section(' ', 0, 0), scale = QString::fromLatin1(c).section(' ', 1, 1);
    SCOPED_TRACE(c);
    const QString png = shots + QStringLiteral("/rap-screen1366-%1-%2.png").arg(lang, scale);
    const auto r = plovit::test::RunUnderWindowManager(
        QStringLiteral("\"%1\" screen \"%2\" \"%3\"").arg(Probe(), Lng(qPrintable(lang)), png), QStringLiteral("1366x768x24"),
        {QStringLiteral("QT_SCALE_FACTOR=") + scale});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    const QString out = QString::fromUtf8(r.out);
    ASSERT_TRUE(out.contains("DONE")) << out.toStdString() << r.err.toStdString();
    QStringList problems;
    for (const QString& l : out.split(u'\n', Qt::SkipEmptyParts))
      if (l != u"DONE") problems << l;
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
  }
}
