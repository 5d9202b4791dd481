// JNP, TDS and RPL in real windows: Xvfb with a window manager (openbox).
// Rows typed into the detachments table by xdotool reach the result file
// and "(SetMDetas)"; a new text typed into the replacement table reaches the
// exchange file and "(SetReplTxt)"; Escape closes each window with nothing
// written and no closing call (JNP: the join stopped while it runs); each
// window at its default size at 96 and 144 DPI in Romanian and English
// shows every control of cad_tables_controls.txt whole, in its language.
// The pictures stay in tests/cad-tables-shots/ of the build.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "PagesScreenCheck.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

namespace {

QString Probe() { return QDir::cleanPath(plovit::test::BinDir() + QStringLiteral("/../tests/cad_tables_probe")); }
QString Lng(const char* lang) { return plovit::test::BinDir() + QStringLiteral("/Plovit-%1.lng").arg(QLatin1String(lang)); }

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray Utf16(const char* text) {
  QByteArray b("\xff\xfe", 2);
  const QString s = QString::fromUtf8(text);
  b.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
  return b;
}

// Enough coded points that the join still runs when a key reaches it.
QByteArray ManyCodedPoints() {
  QByteArray b;
  for (int i = 0; i < 200000; ++i)
    b += QByteArray::number(i + 1) + ';' + QByteArray::number(i % 1000) + ';' + QByteArray::number(i / 1000) +
         ";0;L" + QByteArray::number(i / 4) + (i % 4 == 0 ? " START" : "") + "\r\n";
  return b;
}

QString RunProbe(const QString& args, const QString& scale = QStringLiteral("1")) {
  const auto r = plovit::test::RunUnderWindowManager(QStringLiteral("\"%1\" %2").arg(Probe(), args),
                                                     QStringLiteral("1600x1200x24"),
                                                     {QStringLiteral("QT_SCALE_FACTOR=") + scale});
  EXPECT_TRUE(r.finished) << r.err.toStdString();
  return QString::fromUtf8(r.out) + QString::fromUtf8(r.err);
}

}  // namespace

TEST(CadTablesXvfb, RowsTypedIntoTheDetachmentsTableReachTheResultFile) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString said = RunProbe(QStringLiteral("tds \"%1\" \"%2\"").arg(Lng("romana"), dir.path()));
  EXPECT_TRUE(said.contains("REST -0.02 1")) << said.toStdString();
  EXPECT_TRUE(said.contains("ASK 517")) << said.toStdString();
  EXPECT_TRUE(said.contains("CLOSED (SetMDetas)")) << said.toStdString();
  EXPECT_EQ(ReadAll(dir.filePath("Plovit.det")),
            Utf16("12A\tPop, Ana\t600.0\t12.0\r\n7\tIon\t400.02\t0.0\r\n"));
}

TEST(CadTablesXvfb, ANewTextTypedIntoTheReplacementTableReachesTheCad) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  Write(dir.filePath("Plovit.$$$"), "1A\r\nVechi\r\n2B\r\nlot\r\n");
  const QString said = RunProbe(QStringLiteral("rpl \"%1\" \"%2\"").arg(Lng("romana"), dir.path()));
  EXPECT_TRUE(said.contains("REPLACE 1")) << said.toStdString();
  EXPECT_TRUE(said.contains("CLOSED (SetReplTxt)")) << said.toStdString();
  EXPECT_EQ(ReadAll(dir.filePath("Plovit.$$$")), QByteArray("1A\r\nNou\r\n"));
}

TEST(CadTablesXvfb, EscapeClosesEachWindowWithNothingSent) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  {
    QTemporaryDir dir;
    const QString said = RunProbe(QStringLiteral("esc tds \"%1\" \"%2\"").arg(Lng("english"), dir.path()));
    EXPECT_TRUE(said.contains("CLOSED 1 \n") || said.contains("CLOSED 1 \r") || said.trimmed().endsWith("CLOSED 1"))
        << said.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("Plovit.det")));
  }
  {
    QTemporaryDir dir;
    Write(dir.filePath("Plovit.$$$"), "1A\r\nVechi\r\n");
    const QString said = RunProbe(QStringLiteral("esc rpl \"%1\" \"%2\"").arg(Lng("english"), dir.path()));
    EXPECT_TRUE(said.contains(QRegularExpression("CLOSED 1 *\n"))) << said.toStdString();
    EXPECT_EQ(ReadAll(dir.filePath("Plovit.$$$")), QByteArray());
  }
  {
    QTemporaryDir dir;
    Write(dir.filePath("Plovit.$$$"), ManyCodedPoints());
    const QString said = RunProbe(QStringLiteral("esc jnp \"%1\" \"%2\"").arg(Lng("english"), dir.path()));
    EXPECT_TRUE(said.contains("RUNNING 1")) << said.toStdString();
    EXPECT_TRUE(said.contains("CLOSED 1")) << said.toStdString();
    EXPECT_EQ(ReadAll(dir.filePath("Plovit.$$$")), QByteArray());  // emptied, not deleted
  }
}

TEST(CadTablesXvfb, EveryControlWholeAtBothScalesInBothLanguages) {
  for (const char* tool : {"Xvfb", "openbox"}) PLOVIT_REQUIRE_TOOL(tool);
  const auto controls = plovit::test::ListedControls(plovit::test::SourceDir() +
                                                     "/survey/gui/tests/cad_tables_controls.txt");
  ASSERT_GT(controls.size(), 20);
  const plovit::test::TRunPictures runPictures(QStringLiteral("cad-tables-shots"));  // this run's own
  const QString shots = runPictures.path();
  const QHash<int, QString> en = plovit::test::LangCaptions(2), ro = plovit::test::LangCaptions(3);
  for (const char* window : {"tds", "rpl", "jnp"})
    for (const char* lang : {"romana", "english"})
      for (const char* scale : {"1", "1.5"}) {
        SCOPED_TRACE(std::string(window) + " " + lang + " " + scale);
        QTemporaryDir dir;
        Write(dir.filePath("Plovit.$$$"), QLatin1String(window) == QLatin1String("jnp")
                                              ? ManyCodedPoints()
                                              : QByteArray("1A\r\nStrada Mare\r\n2B\r\nlot 5\r\n3C\r\nNr. 12\r\n"));
        const QString png = shots + QStringLiteral("/%1-%2-%3.png").arg(QLatin1String(window), QLatin1String(lang),
                                                                          QLatin1String(scale));
        const QString said = RunProbe(QStringLiteral("shots %1 \"%2\" \"%3\" \"%4\"")
                                     .arg(QLatin1String(window), Lng(lang), png, dir.path()),
                                 QLatin1String(scale));
        const bool english = QLatin1String(lang) == QLatin1String("english");
        const QHash<int, QString>& mine = english ? en : ro;
        const QHash<int, QString>& theirs = english ? ro : en;
        int checked = 0;
        for (const auto& c : controls) {
          if (c.group != QLatin1String(window)) continue;
          QString found;
          for (const QString& l : said.split(u'\n'))
            if (l.startsWith(QStringLiteral("CTL ") + c.id + u' ')) found = l.section(u' ', 2);
          ASSERT_FALSE(found.isEmpty()) << "not shown: " << c.id.toStdString();
          ++checked;
          EXPECT_EQ(found.section(u' ', 0, 2), "1 1 1") << c.id.toStdString() << ": " << found.toStdString();
          if (c.line <= 0) continue;
          const QString text = found.section(u' ', 3).remove(u'&');
          EXPECT_EQ(text, QString(mine.value(c.line)).remove(u'&')) << c.id.toStdString();
          if (mine.value(c.line) != theirs.value(c.line)) { EXPECT_NE(text, QString(theirs.value(c.line)).remove(u'&')); }
        }
        EXPECT_GT(checked, 1) << said.toStdString();
        EXPECT_FALSE(said.contains("NOFRAME"));
        EXPECT_TRUE(QFile::exists(png)) << png.toStdString();
      }
}
