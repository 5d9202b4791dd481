// The options dialogs' lines (2000 and on) come through their own language
// object from the language files the build writes; the program's language
// object still reads lines 0 to 1188 as before and nothing past them.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "LangFile.h"
#include "OptVUDLang.h"
#include "PlovitTest.h"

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
