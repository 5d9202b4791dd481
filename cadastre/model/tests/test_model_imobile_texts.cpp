// The identification texts of a work: one table of works by operation type.
#include "Imobile.h"

#include "VudGlobals.h"

#include "ImobilTestKit.h"
#include "ModelTestKit.h"
#include "PlovitTest.h"

#include <gtest/gtest.h>

namespace plovit::cadastre {
namespace {

using modeltest::Pt;
using modeltest::Sub;
using ImobileTextsTest = imobtest::ImobilFixture;

TImobil* TextsProperty(uint8_t kind, const QString& nrCad, const QString& tarla, const QString& parc) {
  auto* im = new TImobil;
  im->FImobilType = kind;
  im->FNrCad = nrCad;
  im->FNrCF = nrCad.isEmpty() ? QString() : QStringLiteral("CF") + nrCad;
  im->FNrIE = nrCad;
  auto* t = new TParcela;
  t->SetIsTeren(true);
  t->AddPoint(Pt(QStringLiteral("1"), 0, 0));
  t->AddPoint(Pt(QStringLiteral("2"), 0, 10));
  t->AddPoint(Pt(QStringLiteral("3"), 10, 10));
  TSubParcela s = Sub(QStringLiteral("1"), 50, 0, QStringLiteral("A"));
  s.FNrTarla = tarla;
  s.FNrParcela = parc;
  t->SubParceleList.Add(s);
  im->Parcele.Add(t);
  return im;
}

TEST_F(ImobileTextsTest, TextsOfWorksByOperationFamily) {
  const QString L = cadastre::SepEnum, F = cadastre::SepFinEnum;
  {  // a split into five lots
    TImobile l;
    l.FOperType = otDISMEMBER;
    l.Add(TextsProperty(kImobVechi, "10", "12", "100"));
    for (int i = 1; i <= 5; ++i) l.Add(TextsProperty(kImobNou, "", i == 5 ? "15" : "12", QString::number(100 + i)));
    EXPECT_EQ(l.GetStrNrTotTarla(true), "T12" + F + "T15");
    EXPECT_EQ(l.GetStrNrTotParc(true, false), "101..105");
    EXPECT_EQ(l.GetStrNrTotParc(false, true).left(5), "A 100");
    EXPECT_EQ(l.GetNrCadAll(), "10");
    EXPECT_EQ(l.GetTextNrIEcadCF(" / "), "10 / 10 / CF10");  // only the old property
    EXPECT_EQ(l.GetSmasAllStr(kImobNou).count(L), 4);
    EXPECT_NEAR(l.GetCalcSmasAll(kImobNou), 5 * 50, 1e-9);
  }
  {  // a merge of three old properties, one without a cadastral number
    TImobile l;
    l.FOperType = otAMALGAMATION;
    l.Add(TextsProperty(kImobVechi, "10", "1", "7"));
    l.Add(TextsProperty(kImobVechi, "", "1", "7"));
    l.Add(TextsProperty(kImobVechi, "12", "1", "9"));
    l.Add(TextsProperty(kImobNou, "", "1", "7"));
    EXPECT_EQ(l.GetNrCadAll(), "10" + L.trimmed() + " 12");
    EXPECT_EQ(l.GetNrCFAll(), "CF10" + L + "CF12");
    EXPECT_EQ(l.GetStrTotNrIE(), "10" + F + "12");
    EXPECT_EQ(l.GetStrNrTotParc(true, false), "7..9");
  }
  {  // an update of one old property whose three numbers are the same
    TImobile l;
    l.FOperType = otUPDATE_DATA_LAND;
    l.Add(TextsProperty(kImobVechi, "500", "", ""));
    l.GetImobil(0)->FNrCF = "500";
    EXPECT_EQ(l.GetTextNrIEcadCF(" / "), "500");
    EXPECT_TRUE(l.GetNrBlocApart().isEmpty());
    EXPECT_TRUE(l.GetJudet().isEmpty());
  }
  {  // units: the old numbers of the first unit
    TImobile l;
    l.FOperType = otUPDATE_DATA_UI;
    l.Add(TextsProperty(kImobVechi, "5", "", ""));
    auto* c = new TParcela;
    c->SetIsTeren(false);
    c->FNumar = 1;
    c->EditAddress().Block = "B4";
    TIUinfo u;
    u.NrAp = "12";
    u.NrCadVechi = "77";
    u.NrCfVeche = "88";
    c->EditConstrInfo().LstIUinfo << u;
    l.GetImobil(0)->Parcele.Add(c);
    EXPECT_EQ(l.GetNrBlocApart(), "B4-12");
    EXPECT_EQ(l.GetTextNrIEcadCF(" / "), " / 77 / 88");  // no IE number
  }
  TImobile empty;
  EXPECT_TRUE(empty.GetTextNrIEcadCF(" / ").isEmpty());
  EXPECT_TRUE(empty.GetStrTotNrIE().isEmpty());
}

TAddress TextsAddress(const QString& street, const QString& nr) {
  TAddress a;
  a.SetAddressSiruta(202);
  a.SetStreet(13, street);
  a.SetPostalNumber(nr);
  a.ZipCode = QStringLiteral("407281");
  return a;
}

TEST_F(ImobileTextsTest, JointAddressAndIdentificationByOperationFamily) {
  const QString L = cadastre::SepEnum, F = cadastre::SepFinEnum;
  TImobile l;
  l.FOperType = otAMALGAMATION;
  l.Add(TextsProperty(kImobVechi, "10", "", ""));
  l.Add(TextsProperty(kImobVechi, "11", "", ""));
  l.Add(TextsProperty(kImobNou, "", "", ""));
  l.GetImobil(0)->FAddress = TextsAddress("Lunii", "3");
  l.GetImobil(1)->FAddress = TextsAddress("Lunii", "5");
  l.GetImobil(2)->FAddress = TextsAddress("Lunii", "3");
  const QString street = l.GetImobil(0)->FAddress.GetTextStrada();
  ASSERT_FALSE(street.isEmpty());
  EXPECT_EQ(l.GetAdresaAll(kImobVechi, false, false, false, false, false, false, false),
            street + L + "nr. 3" + F + "5");
  l.GetImobil(1)->FAddress = TextsAddress("Soarelui", "5");
  EXPECT_EQ(l.GetAdresaAll(kImobVechi, false, false, false, false, false, false, false),
            street + L + l.GetImobil(0)->FAddress.GetTextNrPostal() + L + l.GetImobil(1)->FAddress.GetTextStrada() + L +
                l.GetImobil(1)->FAddress.GetTextNrPostal());
  // A property on the second street with no postal number adds its street
  // alone: no empty element between two separators.
  l.GetImobil(1)->FAddress = TextsAddress("Soarelui", "");
  EXPECT_EQ(l.GetAdresaAll(kImobVechi, false, false, false, false, false, false, false),
            street + L + "nr. 3" + L + l.GetImobil(1)->FAddress.GetTextStrada());
  struct Case {
    int oper;
    const char* nrCad;
    const char* nrCF;
  } cases[] = {{otAMALGAMATION, "10, 11", "CF10, CF11"},   // the old ones together
               {otUPDATE_DATA_LAND, "10", "CF10"},          // the first old one
               {otFIRST_REGISTRATION, "", ""},              // the first new one
               {otRECTIFY_BOUNDARIES, "10, 11", "CF10, CF11"},
               {otGENERAL_CADASTRE, "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oper);
    l.FOperType = int8_t(c.oper);
    QString nrCad = "x", nrCF = "x", smas = "x", adr = "x", uat = "x";
    l.GetPropIdent(nrCad, nrCF, smas, adr, uat, false, false, false, false, false, true, true, false);
    EXPECT_EQ(nrCad, QString(c.nrCad).replace(", ", L));
    EXPECT_EQ(nrCF, QString(c.nrCF).replace(", ", L));
    if (c.oper == otGENERAL_CADASTRE) {
      EXPECT_TRUE(smas.isEmpty() && adr.isEmpty() && uat.isEmpty());
    } else {
      EXPECT_FALSE(smas.isEmpty());
      EXPECT_FALSE(uat.isEmpty());
    }
  }
}

}  // namespace
}  // namespace plovit::cadastre
