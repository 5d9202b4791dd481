// The work panel's values: a UAT work's information shown in the panel and
// gathered back unchanged (the UAT chosen by its code, a Windows-made sector
// folder in this system's form, the drawing shown relative to the UAT file's
// folder, a work file that is gone dropped), an empty record changing
// nothing, an unknown code leaving both boxes empty, and the title strip.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "SirutaVUD.h"
#include "UATPanel.h"

namespace plovit::cadastre::editing {
namespace {

class UATPanelTest : public ::testing::Test {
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
            "201;200;22;Floreşti;12;;\n");
    f.close();
    ResetVocabRegisters();
    ASSERT_TRUE(ObjSiruta().LoadFromFile(path));
    uatFile = dir.filePath("Lucrare.UATxml");
    QFile u(uatFile);
    ASSERT_TRUE(u.open(QIODevice::WriteOnly));
  }
  void TearDown() override { ResetVocabRegisters(); }
  QTemporaryDir dir;
  QString uatFile;
};

TEST_F(UATPanelTest, InformationShownAndGatheredBack) {
  TInfoUAT in;
  in.PersAut.Nume = "Pop";
  in.PersAut.Prenume = "Ion";
  in.LucrNr = "12 A";
  in.LucrData = "03.02.2025";
  in.Siruta = 200;
  in.OmitDblNrCad = "5,7";
  in.OmitDblNrCF = "9";
  in.OmitDblNrIE = "1";
  in.AcceptIzolate = true;
  in.CaleFisSC = "C:\\Lucrari\\Sect";  // made on Windows
  in.CaleDocs = "Docs/";
  in.MdbFile = "baza.mdb";
  in.DwgFile = QDir(dir.path()).absoluteFilePath("plan.dwg");
  in.XmlFile = dir.filePath("gone.UATxml");
  in.HasValidGeom = true;
  TUATPanel p;
  TCMAddress a;
  ASSERT_TRUE(SetInfoUATToPanel(in, uatFile, p, a));
  EXPECT_EQ(a.SelSiruta(), 200);
  EXPECT_EQ(UATChosenName(a), QString::fromUtf8("Floreşti"));
  EXPECT_TRUE(UATChosenCounty(a).contains("Cluj"));
  EXPECT_EQ(p.CaleFisSC, "Lucrari/Sect/");
  EXPECT_EQ(p.DwgFile, "plan.dwg");
  EXPECT_TRUE(p.XmlFromXrec.isEmpty());
  EXPECT_EQ(p.DataLucr, QDate(2025, 2, 3));

  TInfoUAT out;
  GetInfoUATFromPanel(p, a, uatFile, 3, out);
  EXPECT_EQ(out.PersAut.Nume, "Pop");
  EXPECT_EQ(out.LucrNr, "12 A");
  EXPECT_EQ(out.LucrData, "03.02.2025");
  EXPECT_EQ(out.Siruta, 200);
  EXPECT_EQ(out.OmitDblNrCad, "5,7");
  EXPECT_EQ(out.OmitDblNrCF, "9");
  EXPECT_EQ(out.OmitDblNrIE, "1");
  EXPECT_TRUE(out.AcceptIzolate);
  EXPECT_FALSE(out.AcceptGoluri);
  EXPECT_EQ(out.FixNrZecCoo, 3);
  EXPECT_EQ(out.CaleFisSC, "Lucrari/Sect/");
  EXPECT_EQ(out.CaleDocs, "Docs/");
  EXPECT_EQ(out.MdbFile, "baza.mdb");
  EXPECT_EQ(out.DwgFile, "plan.dwg");
  EXPECT_EQ(out.XmlFile, uatFile);  // the open file, which exists
  EXPECT_TRUE(out.HasValidGeom);

  // Without an open UAT file the drawing keeps its folder, and the work file
  // is the one the data came from.
  TUATPanel p2;
  p2.DwgFile = "/w/plan.dwg";
  p2.XmlFromXrec = "/w/x.UATxml";
  GetInfoUATFromPanel(p2, a, QString(), -1, out);
  EXPECT_EQ(out.DwgFile, "/w/plan.dwg");
  EXPECT_EQ(out.XmlFile, "/w/x.UATxml");
  EXPECT_EQ(out.FixNrZecCoo, -1);
}

TEST_F(UATPanelTest, EmptyRecordAndUnknownCode) {
  TUATPanel p;
  p.NrLucr = "kept";
  TCMAddress a;
  EXPECT_FALSE(SetInfoUATToPanel(TInfoUAT(), uatFile, p, a));
  EXPECT_EQ(p.NrLucr, "kept");

  a.SetAddrFromSiruta(200);
  TInfoUAT in;
  in.LucrNr = "1";
  in.Siruta = 999999;
  ASSERT_TRUE(SetInfoUATToPanel(in, uatFile, p, a));
  EXPECT_EQ(a.Jud(), -1);
  EXPECT_EQ(a.Uat(), -1);
  EXPECT_EQ(a.SelSiruta(), 0);
  EXPECT_TRUE(UATChosenName(a).isEmpty());
}

// A sector file holds its locality's code: the UAT chosen from it is the
// locality's UAT, and the code chosen (the one the UAT check compares) is
// the UAT's, not the village's, however the code came (the first sector
// file, the work file, an undone step).
TEST_F(UATPanelTest, ALocalitysCodeChoosesItsUAT) {
  TCMAddress a;
  ASSERT_TRUE(UATChooseOfCode(a, 201));
  EXPECT_EQ(a.SelSiruta(), 200);
  EXPECT_EQ(a.SelSirsup(), 200);
  EXPECT_EQ(UATChosenName(a), QString::fromUtf8("Floreşti"));
  EXPECT_EQ(a.Loc(), -1);
  ASSERT_TRUE(UATChooseOfCode(a, 200));
  EXPECT_EQ(a.SelSiruta(), 200);
  EXPECT_FALSE(UATChooseOfCode(a, 999999));
  EXPECT_EQ(a.SelSiruta(), 0);
  EXPECT_EQ(a.Uat(), -1);

  TInfoUAT in;
  in.LucrNr = "1";
  in.Siruta = 201;  // a work written with the village's code
  TUATPanel p;
  ASSERT_TRUE(SetInfoUATToPanel(in, uatFile, p, a));
  EXPECT_EQ(a.SelSiruta(), 200);
  EXPECT_EQ(UATChosenName(a), QString::fromUtf8("Floreşti"));
  TInfoUAT out;
  GetInfoUATFromPanel(p, a, uatFile, -1, out);
  EXPECT_EQ(out.Siruta, 200);
}

TEST(UATTitle, DotsKeptForWhatIsNotKnown) {
  struct {
    const char *Aut, *Uat, *Want;
  } cases[] = {
      {"", "", "¤   Autorizat: ...   ¤   UAT ...   ¤"},
      {"Pop Ion", "", "¤   Autorizat: Pop Ion   ¤   UAT ...   ¤"},
      {"", "Dej", "¤   Autorizat: ...   ¤   UAT Dej   ¤"},
      {"Pop Ion", "Dej", "¤   Autorizat: Pop Ion   ¤   UAT Dej   ¤"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UATTitleText(QString::fromUtf8(c.Aut), QString::fromUtf8(c.Uat)), QString::fromUtf8(c.Want)) << c.Aut;
}

}  // namespace
}  // namespace plovit::cadastre::editing
