// Every caption, hint and item the pages show has its line in the options
// dialogs' language range (2700 to 2999), and each line of the table is one
// the pages use; with the English lines loaded, no text of the pages stays
// Romanian; the block choosers take the language file's drawing filter.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QPushButton>

#include "PagesCadMulti.h"
#include "PagesSector.h"
#include "PagesUat.h"
#include "CommonTexts.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "OptPageKit.h"
#include "WorkPageGroup.h"
#include "PlovitTest.h"

using namespace plovit::cadastre::gui;

TEST(Pages3Texts, EveryTextOfThePagesHasItsLine) {
  { TOptPagesCM cm; TOptPagesSC sc; TOptPagesUAT uat; }
  const QStringList& asked = optkit::AskedTexts();
  const QStringList& lines = optkit::LineTexts();
  QStringList missing;
  for (const QString& t : asked)
    if (!lines.contains(t)) missing << t;
  if (qEnvironmentVariableIsSet("PAGES3_DUMP_TEXTS")) {
    QFile f(qEnvironmentVariable("PAGES3_DUMP_TEXTS"));
    if (f.open(QIODevice::WriteOnly)) f.write(asked.join(u'\n').toUtf8());
  }
  EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(" | ")).toStdString();
  EXPECT_LE(lines.size(), 300);
}

// With the English language file every text of the table reads in English
// (units and figures aside), and the pages' controls show them.
TEST(Pages3Texts, EnglishLinesReplaceTheRomanianTexts) {
  const QString lng = plovit::test::BinDir() + QStringLiteral("/Plovit-english.lng");
  ASSERT_TRUE(QFile::exists(lng)) << lng.toStdString();
  plovit::frame::LangFile().LoadLangFromFile(lng);
  const QStringList same{QStringLiteral("mm"), QStringLiteral("MB"), QStringLiteral("%")};
  QStringList romanian;
  for (const QString& t : optkit::LineTexts())
    if (!same.contains(t) && optkit::U(t.toUtf8().constData()) == t) romanian << t;
  EXPECT_TRUE(romanian.isEmpty()) << romanian.join(QStringLiteral(" | ")).toStdString();
  TOptPagesCM cm;
  auto* box = cm.findChild<QCheckBox*>(QStringLiteral("CheckBoxDrawNrParcCM"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), QStringLiteral("Draw a text with the parcel number"));
  plovit::frame::LangFile().LoadLangFromFile(plovit::test::BinDir() + QStringLiteral("/Plovit-romana.lng"));
  TOptPagesCM ro;
  EXPECT_EQ(ro.findChild<QCheckBox*>(QStringLiteral("CheckBoxDrawNrParcCM"))->text(),
            QString::fromUtf8("Desenează text cu numărul parcelei"));
}

// The three block choosers of the works pages offer the drawing-file filter
// of the loaded language file (its Romanian text without one), as the
// postal-number block's chooser does.
TEST(Pages3Texts, BlockChoosersTakeTheLanguageFilesDrawingFilter) {
  const plovit::frame::TCommonTexts kept = plovit::frame::CommonTexts();
  QString asked;
  OptPageDialogs().OpenFile = [&](QWidget*, const QString&, const QString&, const QString& filter) {
    asked = filter;
    return QString();
  };
  const std::pair<const char*, QString> languages[] = {
      {nullptr, QString::fromUtf8("Fişiere desen (*.dwg)")},
      {"Plovit-english.lng", QStringLiteral("Drawing files (*.dwg)")},
      {"Plovit-romana.lng", QString::fromUtf8("Fişiere desen (*.dwg)")},
  };
  for (const auto& [file, filter] : languages) {
    if (file) {
      const QString path = plovit::test::BinDir() + QLatin1Char('/') + QLatin1String(file);
      ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
      plovit::frame::LangFile().LoadLangFromFile(path);
      plovit::frame::LoadCommonLangTexts();
    }
    TOptPagesSC sc;
    TOptPagesUAT uat;
    const std::pair<QWidget*, const char*> buttons[] = {
        {&sc, "ButtonBlkNrCrt"}, {&sc, "ButtonBlkNrSC"}, {&uat, "ButtonBlkNumeLocUAT"}};
    for (const auto& [pages, name] : buttons) {
      auto* b = pages->findChild<QPushButton*>(QLatin1String(name));
      ASSERT_NE(b, nullptr) << name;
      asked.clear();
      b->click();
      EXPECT_EQ(asked, filter) << name << " / " << (file ? file : "no language file");
    }
  }
  OptPageDialogs() = {};
  plovit::frame::LangFile() = plovit::frame::TLangFile();
  plovit::frame::CommonTexts() = kept;
}
