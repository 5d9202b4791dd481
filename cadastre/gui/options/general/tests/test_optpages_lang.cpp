// The pages 0 to 6 in both languages, from the language files the build
// writes: no caption, hint, list item or message of an English run is
// Romanian, nor the reverse (stored values are data and stay as they are).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

#include <memory>

#include "LangFile.h"
#include "PageAutorizat.h"
#include "PageGoogleEarth.h"
#include "PageGeneral.h"
#include "PageWorksRegister.h"
#include "PageSignature.h"
#include "OptPagesLang.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::cadastre::gui;
using namespace plovit::cadastre::gui;

namespace {

// The pages' lines of the source table: English and Romanian captions.
QList<std::pair<QString, QString>> PageLines() {
  QList<std::pair<QString, QString>> out;
  QFile f(test::SourceDir() + QStringLiteral("/lang/lines.tsv"));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  for (const QByteArray& raw : f.readAll().split('\n')) {
    const QStringList p = QString::fromUtf8(raw).split(u'\t');
    if (p.size() != 4) continue;
    const int line = p[0].toInt();
    if (line < 2400 || line >= 2700) continue;
    out.append({p[2].section(u';', 0, 0), p[3].section(u';', 0, 0)});
  }
  return out;
}

QStringList ShownTexts(QWidget* page) {
  QStringList t;
  QList<QWidget*> all = page->findChildren<QWidget*>();
  for (QWidget* w : all) {
    t << w->toolTip();
    if (auto* l = qobject_cast<QLabel*>(w)) t << l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) t << b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) t << g->title();
    if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable())
      for (int i = 0; i < c->count(); ++i) t << c->itemText(i);
    if (auto* b = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < b->count(); ++i) t << b->tabText(i);
    for (QAction* a : w->actions()) t << a->toolTip();
  }
  t.removeAll(QString());
  return t;
}

}  // namespace

TEST(OptPagesLang, EveryPageTextIsInTheLanguageLoaded) {
  const auto lines = PageLines();
  ASSERT_GE(lines.size(), 200);
  for (const char* file : {"Plovit-english.lng", "Plovit-romana.lng"}) {
    const bool english = QByteArray(file).contains("english");
    const QString path = test::BinDir() + QLatin1Char('/') + QLatin1String(file);
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    frame::LangFile().LoadLangFromFile(path);
    QSet<QString> foreign, own;
    for (const auto& [en, ro] : lines) {
      if (en == ro) continue;
      (english ? foreign : own).insert(ro);
      (english ? own : foreign).insert(en);
    }
    std::vector<std::unique_ptr<QWidget>> pages;
    pages.emplace_back(new TOptPageGeneral);
    pages.emplace_back(new TOptPageAutorizat);
    pages.emplace_back(new TOptPageSemnElectr);
    pages.emplace_back(new TOptPageFormatTexte);
    pages.emplace_back(new TOptPageNrPost);
    pages.emplace_back(new TOptPageDrawGE);
    pages.emplace_back(new TOptPageRegLucr);
    int seen = 0;
    for (const auto& p : pages) {
      for (const QString& t : ShownTexts(p.get())) {
        EXPECT_FALSE(foreign.contains(t)) << file << " " << p->objectName().toStdString() << ": " << t.toStdString();
        if (own.contains(t)) ++seen;
      }
    }
    EXPECT_GT(seen, 150) << file;
    // Messages too.
    const QString msg = SignErrorMessage(8, QString(), QString());
    EXPECT_TRUE(msg.startsWith(english ? QStringLiteral("No active electronic-signature certificates")
                                       : QStringLiteral("Nu au fost identificate certificate active")))
        << msg.toStdString();
    EXPECT_EQ(AreaNoticeText(901).startsWith(QStringLiteral("Warning:")), english);
  }
  frame::LangFile() = frame::TLangFile();
}
