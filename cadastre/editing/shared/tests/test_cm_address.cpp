// The place of the works over a small register: the county, unit,
// destination and locality cascade, the code and destination it gives, the
// office text, the SIRUTA search and clearing; the path edit rules.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "GenCMAddress.h"
#include "SirutaVUD.h"

namespace plovit::cadastre::editing {
namespace {

class AddressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    const QString path = tmp.filePath(QStringLiteral("Siruta.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF"
            "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
            "10;1;40;Cluj;12;;\n"
            "20;1;40;Ilfov;23;;\n"
            "100;10;1;Cluj-Napoca;12;Cluj-Napoca;1\n"
            "101;100;9;Cluj-Napoca;12;;\n"
            "200;10;3;Floreşti;12;Cluj-Napoca;2\n"
            "201;200;22;Floreşti;12;;\n"
            "202;200;23;Luna de Sus;12;;\n"
            "810;20;3;Snagov;23;BRP Buftea;3\n"
            "811;810;23;Ghermăneşti;23;;\n");
    f.close();
    ResetVocabRegisters();
    ASSERT_TRUE(ObjSiruta().LoadFromFile(path, u';'));
  }
  void TearDown() override { ResetVocabRegisters(); }
  static int IndexOf(const QStringList& l, const char* s) { return l.indexOf(QString::fromUtf8(s)); }
  QTemporaryDir tmp;
};

TEST_F(AddressTest, BoxesCascadeAndGiveTheCode) {
  TCMAddress a;
  ASSERT_EQ(a.JudItems().size(), 2);
  EXPECT_FALSE(a.UatEnabled());
  a.ChooseJud(IndexOf(a.JudItems(), "Cluj"));
  EXPECT_EQ(a.SelSiruta(), 10);
  EXPECT_EQ(a.HintJud(), QStringLiteral("SIRUTA: 10"));
  EXPECT_TRUE(a.UatEnabled());
  EXPECT_FALSE(a.DestEnabled());
  a.ChooseUat(IndexOf(a.UatItems(), "Floreşti"));
  EXPECT_EQ(a.SelSiruta(), 200);
  EXPECT_EQ(a.Bcpi(), QStringLiteral("BCPI Cluj-Napoca"));
  EXPECT_TRUE(a.DestEnabled());
  EXPECT_FALSE(a.LocEnabled());
  EXPECT_TRUE(a.UatBold());
  EXPECT_EQ(a.SelDestTeren(), 0);
  EXPECT_FALSE(a.ChooseDest(kDestExtravilan));
  EXPECT_FALSE(a.LocEnabled());
  EXPECT_TRUE(a.LocItems().isEmpty());
  a.ChooseDest(kDestIntravilan);
  EXPECT_TRUE(a.LocEnabled());
  EXPECT_EQ(a.LocItems().size(), 2);
  a.ChooseLoc(IndexOf(a.LocItems(), "Luna de Sus"));
  EXPECT_EQ(a.SelSiruta(), 202);
  EXPECT_EQ(a.SelSirsup(), 200);
  EXPECT_EQ(a.SelDestTeren(), 1);
  EXPECT_EQ(a.HintLoc(), QStringLiteral("SIRUTA: 202"));
  // "Mixt" keeps the destination at 2 whatever the register says; back to
  // "Intravilan" takes the register's again.
  EXPECT_TRUE(a.ChooseDest(kDestMixt));
  EXPECT_EQ(a.SelSiruta(), 200);
  EXPECT_EQ(a.SelDestTeren(), 2);
  EXPECT_TRUE(a.IsDestTerenMixt());
  EXPECT_FALSE(a.LocEnabled());
  a.ChooseDest(kDestIntravilan);
  EXPECT_EQ(a.SelDestTeren(), 0);  // the unit itself
  // A county clears unit, destination, locality and office.
  a.ChooseJud(IndexOf(a.JudItems(), "Ilfov"));
  EXPECT_EQ(a.Uat(), -1);
  EXPECT_EQ(a.Dest(), -1);
  EXPECT_EQ(a.Loc(), -1);
  EXPECT_TRUE(a.Bcpi().isEmpty());
  a.ChooseUat(IndexOf(a.UatItems(), "Snagov"));
  EXPECT_EQ(a.Bcpi(), QStringLiteral("BRP Buftea"));
}

TEST_F(AddressTest, CodesChooseTheBoxes) {
  TCMAddress a;
  ASSERT_TRUE(a.SetAddrFromSiruta(202));
  EXPECT_EQ(a.JudItems()[a.Jud()], QStringLiteral("Cluj"));
  EXPECT_EQ(a.UatItems()[a.Uat()], QString::fromUtf8("Floreşti"));
  EXPECT_EQ(a.Dest(), kDestIntravilan);
  EXPECT_EQ(a.LocItems()[a.Loc()], QStringLiteral("Luna de Sus"));
  EXPECT_EQ(a.SelSiruta(), 202);
  ASSERT_TRUE(a.SetAddrFromSiruta(200));
  EXPECT_EQ(a.Dest(), kDestExtravilan);
  EXPECT_EQ(a.SelSiruta(), 200);
  ASSERT_TRUE(a.SetAddrFromSirutaDest(811, kDestMixt));
  EXPECT_EQ(a.SelSiruta(), 810);
  EXPECT_EQ(a.SelDestTeren(), 2);
  EXPECT_FALSE(a.SetAddrFromSiruta(999));
  EXPECT_EQ(a.Jud(), -1);
  EXPECT_EQ(a.SelSiruta(), 0);

  const struct {
    const char* text;
    int32_t code;
    int msg;
  } cases[] = {{" 202 ", 202, 0}, {"0", 0, 168}, {"-5", 0, 168}, {"abc", 0, 168},
               {"2147483648", 0, 168}, {"12345", 0, 22}, {"100", 100, 0}};
  for (const auto& c : cases) {
    int msg = -1;
    EXPECT_EQ(a.FindSiruta(QString::fromUtf8(c.text), &msg), c.code) << c.text;
    EXPECT_EQ(msg, c.msg) << c.text;
  }
  EXPECT_EQ(a.LastFindSiruta(), 100);
  a.Clear();
  EXPECT_FALSE(a.HasChoice());
  EXPECT_EQ(a.ProposedSiruta(), 100);
}

TEST(CMPaths, AcceptedCharactersAndFolderTexts) {
  // "/" separates the folders of a path: a subfolder can be typed.
  for (QChar c : QStringLiteral(":\\/aZ ._-ăţ")) EXPECT_TRUE(CMPathCharAccepted(c)) << QString(c).toStdString();
  for (QChar c : QStringLiteral("\"*<>?|")) EXPECT_FALSE(CMPathCharAccepted(c)) << QString(c).toStdString();
  const struct {
    const char *text, *dir, *want;
  } cases[] = {{"  /w/lucr/acte ", "/w/lucr", "acte/"},
               {"/w/lucr/acte/", "/w/lucr/", "acte/"},
               {"/alt/acte", "/w/lucr", "/alt/acte/"},
               {"   ", "/w/lucr", ""},
               {"/w/lucrari/x", "/w/lucr", "/w/lucrari/x/"}};
  for (const auto& c : cases)
    EXPECT_EQ(CMFolderText(QString::fromUtf8(c.text), QString::fromUtf8(c.dir)), QString::fromUtf8(c.want))
        << c.text;
}

}  // namespace
}  // namespace plovit::cadastre::editing
