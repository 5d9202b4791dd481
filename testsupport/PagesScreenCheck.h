// The screen test of a library's option pages, shared by the page libraries:
// their probe (the options dialog's page probe) runs under a real X server
// (Xvfb) at the dialog's default size and at 144 DPI (a scale of 1.5), in
// English and in Romanian; every control of the list beside the test is
// visible, inside its page and wide enough for its text, every page fits the
// dialog's width (no sideways scrolling) and leaves its picture; when the test names the texts that stand alike in
// both languages, every other control shows a text of its own language. The pictures stay in tests/<shots>/ of the build for a
// person to look at, named pages-<language>-<scale>-page<N>.png.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>

#include "PlovitTest.h"
#include "RunPictures.h"
#include "WindowManagerRun.h"

namespace plovit::test {

struct TPagesScreenCheck {
  QString Probe;     // the probe's program name in tests/ of the build
  QString List;      // the control list, relative to the source folder
  QString Shots;     // the pictures' folder name in tests/ of the build
  QList<int> Pages;  // the pages the probe shows
  int MinListed = 1; // the list holds more controls than this
  // When set: a control (name, text) whose text may be the same in English
  // and in Romanian (units, font names, stored values); any other control
  // showing the same text in both runs is in the other language in one.
  std::function<bool(const QString& name, const QString& text)> SameInBothLanguages;
};

// Caption of each line of the language table (lang/lines.tsv): column 2
// English, 3 Romanian, the caption before the ';' of the hint.
inline QHash<int, QString> LangCaptions(int column) {
  QHash<int, QString> out;
  QFile f(SourceDir() + QStringLiteral("/lang/lines.tsv"));
  if (!f.open(QIODevice::ReadOnly)) return out;
  for (const QString& raw : QString::fromUtf8(f.readAll()).split(u'\n')) {
    const QStringList p = raw.split(u'\t');
    if (p.size() != 4 || raw.startsWith(u'#')) continue;
    out.insert(p[0].toInt(), p[column].section(u';', 0, 0).trimmed());
  }
  return out;
}

// A control of a screen test's list: "GROUP ID LINE" (its window or kind,
// its object name, the language line of its caption).
struct TListedControl {
  QString group, id;
  int line = 0;
};

inline QList<TListedControl> ListedControls(const QString& path) {
  QList<TListedControl> out;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return out;
  for (const QString& raw : QString::fromUtf8(f.readAll()).split(u'\n')) {
    const QStringList p = raw.simplified().split(u' ');
    if (p.size() != 3 || raw.startsWith(u'#')) continue;
    out.append({p[0], p[1], p[2].toInt()});
  }
  return out;
}

// The "CONTROL <name> <visible> <inside> <uncut> <text>" lines that a window
// probe printed for one run, against the listed controls of one group: each
// is shown, visible, inside its window, wide enough for its text, and shows
// its language's caption, never the other language's where the two differ.
// Returns how many controls of the group were checked.
inline int CheckListedControls(const QStringList& probeLines, const QList<TListedControl>& controls,
                               const QString& group, const QHash<int, QString>& mine,
                               const QHash<int, QString>& theirs, const QString& where) {
  int checked = 0;
  for (const TListedControl& c : controls) {
    if (c.group != group) continue;
    ++checked;
    const QString prefix = QStringLiteral("CONTROL ") + c.id + u' ';
    QString found;
    for (const QString& l : probeLines)
      if (l.startsWith(prefix)) found = l.mid(prefix.size());
    EXPECT_FALSE(found.isEmpty()) << "not shown: " << (prefix + where).toStdString();
    if (found.isEmpty()) continue;
    const QStringList f = found.split(u' ');
    const QString text = found.section(u' ', 3);
    EXPECT_EQ(f.value(0), QStringLiteral("1")) << "not visible: " << (prefix + where).toStdString();
    EXPECT_EQ(f.value(1), QStringLiteral("1")) << "outside the window: " << (prefix + where).toStdString();
    EXPECT_EQ(f.value(2), QStringLiteral("1")) << "text cut: " << (prefix + text + QStringLiteral(", ") + where).toStdString();
    EXPECT_EQ(text, mine.value(c.line)) << (prefix + where).toStdString();
    if (mine.value(c.line) != theirs.value(c.line)) {
      EXPECT_NE(text, theirs.value(c.line)) << "other language: " << (prefix + where).toStdString();
    }
  }
  return checked;
}

// Call after PLOVIT_REQUIRE_TOOL("Xvfb").
inline void CheckPagesScreens(const TPagesScreenCheck& c) {
  const QString list = SourceDir() + QLatin1Char('/') + c.List;
  QFile f(list);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << list.toStdString();
  int listed = 0;
  for (const QString& raw : QString::fromUtf8(f.readAll()).split(u'\n'))
    if (!raw.startsWith(u'#') && raw.simplified().split(u' ').size() == 2) ++listed;
  ASSERT_GT(listed, c.MinListed);
  const QString probe = QDir::cleanPath(BinDir() + QStringLiteral("/../tests/") + c.Probe);
  const TRunPictures pictures(c.Shots);  // this run's own, kept in tests/<shots>/ at the end
  const QString shots = pictures.path();
  QHash<QString, QString> texts[2];  // by scale and "page name": the English text
  for (const char* lng : {"english", "romana"}) {
    for (const char* scale : {"1", "1.5"}) {
      const QString prefix = shots + QStringLiteral("/pages-%1-%2").arg(QLatin1String(lng), QLatin1String(scale));
      const auto r = RunUnderX(QStringLiteral("-screen 0 1600x1200x24"), probe, {BinDir() + QStringLiteral("/Plovit-") + QLatin1String(lng) + QStringLiteral(".lng"), list, prefix},
                         {}, 90000,
                         {QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("QT_SCALE_FACTOR=") + QLatin1String(scale)});
      ASSERT_TRUE(r.finished) << r.err.toStdString();
      ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
      const QString where = QStringLiteral(" (%1 at scale %2)").arg(QLatin1String(lng), QLatin1String(scale));
      int seen = 0;
      for (const QString& l : QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts)) {
        if (l.startsWith(QStringLiteral("PAGE "))) {
          // Every page fits the dialog's width: it never scrolls sideways.
          const QStringList p = l.split(u' ');
          EXPECT_TRUE(p.size() >= 6 && p[2].toInt() <= p[4].toInt() && p[5] == QStringLiteral("0"))
              << "wider than the dialog: " << (l + where).toStdString();
          continue;
        }
        if (!l.startsWith(QStringLiteral("CTL "))) continue;
        ++seen;
        const QStringList p = l.split(u' ');
        EXPECT_EQ(p[3], QStringLiteral("1")) << "not visible: " << (l + where).toStdString();
        EXPECT_EQ(p[4], QStringLiteral("1")) << "outside its page: " << (l + where).toStdString();
        EXPECT_EQ(p[5], QStringLiteral("1")) << "text cut: " << (l + where).toStdString();
        if (!c.SameInBothLanguages) continue;
        const QString key = p[1] + u' ' + p[2], text = l.section(u' ', 6);
        QHash<QString, QString>& english = texts[scale == QLatin1String("1") ? 0 : 1];
        if (lng == QLatin1String("english")) {
          english.insert(key, text);
        } else if (english.value(key) == text && !text.isEmpty() && text != QStringLiteral("-")) {
          EXPECT_TRUE(c.SameInBothLanguages(p[2], text)) << "the same text in both languages: " << (l + where).toStdString();
        }
      }
      EXPECT_EQ(seen, listed) << where.toStdString();
      for (int page : c.Pages)
        EXPECT_FALSE(QImage(prefix + QStringLiteral("-page%1.png").arg(page)).isNull()) << page << where.toStdString();
    }
  }
}

}  // namespace plovit::test
