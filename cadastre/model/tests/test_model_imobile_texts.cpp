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
  const QString L = documents::SepEnum, F = documents::SepFinEnum;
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
    c->FAddress.Block = "B4";
    TIUinfo u;
    u.NrAp = "12";
    u.NrCadVechi = "77";
    u.NrCfVeche = "88";
    c->ConstrInfo.LstIUinfo << u;
    l.GetImobil(0)->Parcele.Add(c);
    EXPECT_EQ(l.GetNrBlocApart(), "B4-12");
    EXPECT_EQ(l.GetTextNrIEcadCF(" / "), " / 77 / 88");  // no IE number
  }
  TImobile empty;
  EXPECT_TRUE(empty.GetTextNrIEcadCF(" / ").isEmpty());
  EXPECT_TRUE(empty.GetStrTotNrIE().isEmpty());
}

}  // namespace
}  // namespace plovit::cadastre
