// The county and UAT boxes of the work panel: the choices give the UAT's
// SIRUTA code and the land-book office text ("BCPI " before an office that
// is not a "BRP" one), and no UAT empties the office.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "GenCMAddress.h"
#include "SirutaVUD.h"

namespace plovit::cadastre::editing {
namespace {

class UATAddress : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Siruta.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF"
            "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
            "10;1;40;Cluj;12;;\n"
            "200;10;3;Floreşti;12;Cluj-Napoca;2\n"
            "201;200;22;Floreşti;12;;\n"
            "300;10;1;Dej;12;BRP Dej;1\n"
            "301;300;9;Dej;12;;\n");
    f.close();
    ResetVocabRegisters();
    ASSERT_TRUE(ObjSiruta().LoadFromFile(path));
  }
  void TearDown() override { ResetVocabRegisters(); }
  static int IndexOf(const QStringList& items, const QString& name) {
    for (int i = 0; i < items.size(); ++i)
      if (items[i].contains(name)) return i;
    return -1;
  }
  QTemporaryDir dir;
};

TEST_F(UATAddress, CountyAndUatGiveSirutaAndOffice) {
  TCMAddress a;
  const int jud = IndexOf(a.JudItems(), "Cluj");
  ASSERT_GE(jud, 0);
  a.ChooseJud(jud);
  ASSERT_TRUE(a.UatEnabled());
  struct {
    const char* Uat;
    int32_t Siruta;
    const char* Office;
  } cases[] = {{"Floreşti", 200, "BCPI Cluj-Napoca"}, {"Dej", 300, "BRP Dej"}};
  for (const auto& c : cases) {
    const int uat = IndexOf(a.UatItems(), QString::fromUtf8(c.Uat));
    ASSERT_GE(uat, 0) << c.Uat;
    a.ChooseUat(uat);
    EXPECT_EQ(a.SelSiruta(), c.Siruta) << c.Uat;
    EXPECT_EQ(a.Bcpi(), QString::fromUtf8(c.Office)) << c.Uat;
  }
  a.ChooseUat(-1);
  EXPECT_TRUE(a.Bcpi().isEmpty());
  // A stored work's code brings both boxes back.
  TCMAddress b;
  ASSERT_TRUE(b.SetAddrFromSiruta(200));
  EXPECT_EQ(b.Jud(), jud);
  EXPECT_EQ(b.SelSiruta(), 200);
}

}  // namespace
}  // namespace plovit::cadastre::editing
