// The options dialogs' lines (2000 and on) come through their own language
// object from the language files the build writes; the program's language
// object still reads lines 0 to 1188 as before and nothing past them.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "LangFile.h"
#include "OptVUDLang.h"
#include "PlovitTest.h"

#include <tuple>

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

TEST(OptVUDLang, OptionsRangeIsReadBesideTheProgramsLines) {
  for (const auto& [file, caption, node28, last] :
       {std::tuple{"Plovit-romana.lng", "Opţiuni generare documente cadastrale", "Plan parcelar",
                   "Număr fişiere semnate electronic: ... din ..."},
        std::tuple{"Plovit-english.lng", "Cadastral documentation options", "Parcel plan",
                   "Files signed electronically: ... of ..."}}) {
    const QString path = test::BinDir() + QLatin1Char('/') + QLatin1String(file);
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    frame::TLangFile program;
    program.LoadLangFromFile(path);
    EXPECT_EQ(program.LineCount(), frame::kLangFileLines);
    EXPECT_EQ(program.GetLangCapt(1188), QString::fromUtf8(last));
    EXPECT_EQ(program.GetLangCapt(kOptLangFirst), QString());

    frame::LangFile().LoadLangFromFile(path);
    EXPECT_EQ(OptCapt(olCaption), QString::fromUtf8(caption));
    EXPECT_EQ(OptCapt(olNode0 + 28), QString::fromUtf8(node28));
    EXPECT_EQ(OptVUDLang().GetLangCapt(1188), QString::fromUtf8(last));
    EXPECT_FALSE(OptHint(olSaveCfg).isEmpty());
  }
}

// A window's line: the file's caption or hint, else the window's own Romanian
// text (an "X" or blank part, a line past the file's end); no text at all
// gives an empty one.
TEST(OptVUDLang, LineOrRomanianFallsBackPartByPart) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("Plovit-test.lng"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("first\r\nCaption one;Hint one\r\nX;Only hint\r\nCaption three\r\n  ;  \r\n");
  f.close();
  frame::LangFile().LoadLangFromFile(path);
  ASSERT_EQ(frame::LangFile().FileName(), path);
  const char* const ro = "Ţară";
  const QString roText = QString::fromUtf8(ro);
  for (const auto& [line, caption, hint] : {std::tuple{1, QStringLiteral("Caption one"), QStringLiteral("Hint one")},
                                            std::tuple{2, roText, QStringLiteral("Only hint")},
                                            std::tuple{3, QStringLiteral("Caption three"), roText},
                                            std::tuple{4, roText, roText},
                                            std::tuple{5000, roText, roText}}) {
    EXPECT_EQ(LangLineOr(line, ro), caption) << line;
    EXPECT_EQ(LangHintOr(line, ro), hint) << line;
  }
  EXPECT_TRUE(LangLineOr(4, nullptr).isEmpty());
  EXPECT_TRUE(LangHintOr(5000, nullptr).isEmpty());
}
