// The general information of sector, multiple-cadastre and UAT works: the
// cleared record, emptiness, the 35 texts kept in the drawing, the mixed
// land destination and the folders resolved against the work file.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "InfoLucr.h"
#include "RegistersFixture.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

TEST(InfoLucr, ClearedAndEmpty) {
  TInfo i;
  i.LucrNr = "7", i.Siruta = 5, i.FixNrZecCoo = 3;
  i.Clear();
  EXPECT_TRUE(i.IsEmpty());
  EXPECT_EQ(i.DestTerenType, 255);
  EXPECT_EQ(i.OperType, 255);
  EXPECT_EQ(i.FixNrZecCoo, -1);
  EXPECT_TRUE(i.PersAut.IsEmpty());
  // Any one field set makes it non-empty.
  const std::function<void(TInfo&)> setters[] = {
      [](TInfo& r) { r.OperType = 0; },        [](TInfo& r) { r.DestTerenType = 1; },
      [](TInfo& r) { r.Siruta = 1; },          [](TInfo& r) { r.AcceptGoluri = true; },
      [](TInfo& r) { r.FixNrZecCoo = 0; },     [](TInfo& r) { r.BazaDwgPIT = "b"; },
      [](TInfo& r) { r.OmitDblNrCF = "c"; },   [](TInfo& r) { r.PersAut.Nume = "N"; },
      [](TInfo& r) { r.ZonaCoop = "z"; },      [](TInfo& r) { r.CsvFile = "f"; }};
  for (const auto& set : setters) {
    TInfo r;
    set(r);
    EXPECT_FALSE(r.IsEmpty());
  }
  TInfoUAT u;
  EXPECT_TRUE(u.IsEmpty());
  u.HasValidGeom = true;
  EXPECT_TRUE(u.IsEmpty()) << "the geometry flag does not count";
  u.AcceptIzolate = true;
  EXPECT_FALSE(u.IsEmpty());
  u.Clear();
  EXPECT_FALSE(u.HasValidGeom);
  u.CaleFisSC = "x";
  EXPECT_FALSE(u.IsEmpty());
}

TEST(InfoLucr, ListOfTheDrawingPositionByPosition) {
  TInfo i;
  EXPECT_EQ(i.GetLstStr("17.3").size(), kInfoLstStrCount);
  EXPECT_EQ(i.GetLstStr("17.3")[13], "-1");
  EXPECT_EQ(i.GetLstStr("17.3")[26], "-1");
  i.PersAut.TipPers = cadastre::tpaJuridica;
  i.PersAut.Nume = "Topo", i.PersAut.Prenume = "Ion", i.PersAut.CnpCui = "123", i.PersAut.SerAut = "RO";
  i.PersAut.NrAut = "45", i.PersAut.CatClsIdx = 2, i.PersAut.CatCls = "B", i.PersAut.FisSemn = "s.png";
  i.PersAut.ResFis = 600;
  i.LucrNr = "L1", i.LucrData = "05.03.2021", i.SectNr = "12", i.Siruta = 202, i.DestTerenType = 1;
  i.OperType = 3, i.ImobImprej = "Im", i.ZonaCoop = "Zc", i.CategFol = "A", i.MentTeren = "M";
  i.OmitDblNrIE = "ie", i.OmitDblNrCad = "cad", i.OmitDblNrCF = "cf", i.AcceptGoluri = true, i.FixNrZecCoo = 2;
  i.CaleActe = "acte", i.CaleDocs = "docs", i.MdbFile = "m.mdb", i.CsvFile = "c.csv", i.DwgFile = "d.dwg";
  i.XmlFile = "w.SCxml", i.BazaDwgPIT = "pit.dwg";
  const QStringList want = {"17.3", "PJA", "Topo", "Ion", "123", "RO", "45", "2", "B", "L1", "05.03.2021", "12",
                            "202", "1", "Im", "Zc", "A", "M", "w.SCxml", "acte", "docs", "s.png", "600", "m.mdb",
                            "c.csv", "T", "2", "cad", "cf", "ie", "pit.dwg", "", "", "", ""};
  EXPECT_EQ(i.GetLstStr("17.3"), want);

  TInfoUAT u;
  u.PersAut = i.PersAut;
  u.PersAut.TipPers = cadastre::tpaFizica;
  u.LucrNr = "U1", u.LucrData = "01.01.2020", u.Siruta = 200, u.OmitDblNrIE = "ie", u.OmitDblNrCad = "cad";
  u.OmitDblNrCF = "cf", u.AcceptIzolate = true, u.AcceptGoluri = false, u.FixNrZecCoo = -1;
  u.CaleFisSC = "sc", u.CaleDocs = "docs", u.MdbFile = "m.mdb", u.DwgFile = "d", u.XmlFile = "u.UATxml";
  u.HasValidGeom = true;
  const QStringList wantU = {"17.3", "PFA", "Topo", "Ion", "123", "RO", "45", "2", "B", "U1", "01.01.2020",
                             "Floresti", "200", "-1", "-1", "-1", "", "", "u.UATxml", "sc", "docs", "s.png", "600",
                             "m.mdb", "", "T", "-1", "cad", "T", "F", "cf", "ie", "", "", ""};
  EXPECT_EQ(u.GetLstStr("17.3", "Floresti"), wantU);
}

TEST(InfoLucr, DatesYearsAndTheMixedDestination) {
  TInfo i;
  EXPECT_EQ(i.GetAnLucr(), QString::number(QDate::currentDate().year()));
  i.SetDataLucr(QDate(2021, 3, 5));
  EXPECT_EQ(i.LucrData, "05.03.2021");
  EXPECT_EQ(i.GetDataLucr(), QDate(2021, 3, 5));
  EXPECT_EQ(i.GetAnLucr(), "2021");
  i.SetDataLucr(QStringLiteral("nu e o dat\u0103"));
  EXPECT_EQ(i.LucrData, QStringLiteral("nu e o dat\u0103"));
  EXPECT_EQ(i.GetDataLucr(), QDate::currentDate()) << "not a date reads as today";
  i.SetDataLucr(QStringLiteral("31.02.2020"));
  EXPECT_EQ(i.GetDataLucr(), QDate::currentDate());
  TInfoUAT u;
  u.SetDataLucr(QDate(1999, 12, 31));
  EXPECT_EQ(u.GetAnLucr(), "1999");

  PLOVIT_REQUIRE_TOOL("python3");
  ASSERT_TRUE(plovit::test::LoadRegistersFixture());
  TInfo m;
  m.Siruta = 202, m.DestTerenType = 1;  // a locality of the unit 200
  m.SetDestTerenMixt();
  EXPECT_EQ(m.Siruta, 200);
  EXPECT_EQ(m.DestTerenType, 2);
  for (uint8_t kind : {uint8_t(0), uint8_t(255)}) {
    TInfo k;
    k.Siruta = 202, k.DestTerenType = kind;
    k.SetDestTerenMixt();
    EXPECT_EQ(k.Siruta, 202);
    EXPECT_EQ(k.DestTerenType, 2);
  }
  ResetVocabRegisters();
}

TEST(InfoLucr, FoldersFollowTheWorkFile) {
  // A work moved with its folders into another tree.
  QTemporaryDir tmp;
  const QString oldActe = tmp.filePath("old/acte"), newWork = tmp.filePath("new/lucrare.SCxml");
  ASSERT_TRUE(QDir().mkpath(oldActe));
  ASSERT_TRUE(QDir().mkpath(tmp.filePath("new/acte")));
  ASSERT_TRUE(QDir().mkpath(tmp.filePath("new/docs/")));
  TInfo i;
  i.CaleActe = oldActe, i.CaleDocs = tmp.filePath("old/docs");
  i.SetCaleActe(newWork, "acte");
  EXPECT_EQ(i.CaleActe, tmp.filePath("new/acte"));
  i.SetCaleDocs(newWork, "docs/");
  EXPECT_EQ(i.CaleDocs, tmp.filePath("new/docs/"));
  i.SetCaleActe(newWork, "lipsa");
  EXPECT_EQ(i.CaleActe, tmp.filePath("new/acte")) << "a missing folder keeps the old one";
  i.SetCaleActe(newWork, "");
  EXPECT_EQ(i.CaleActe, tmp.filePath("new/acte"));
  TInfo e;
  e.SetCaleActe(newWork, "acte");
  EXPECT_EQ(e.CaleActe, "") << "no folder of its own: nothing to follow";
  TInfoUAT u;
  u.CaleFisSC = "/nowhere/sc";
  ASSERT_TRUE(QDir().mkpath(tmp.filePath("new/SC")));
  u.SetCaleFisSC(newWork, "SC");
  EXPECT_EQ(u.CaleFisSC, tmp.filePath("new/SC"));
  u.CaleDocs = "/nowhere";
  u.SetCaleDocs(newWork, "docs");
  EXPECT_EQ(u.CaleDocs, tmp.filePath("new/docs"));
}
