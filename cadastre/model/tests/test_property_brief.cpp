// The brief of a property read from its text against the property read
// whole: the same texts refused (every cut of several sound texts, quotes
// left open), and of a text read the same address, land categories, land
// outline and extent.
#include "PropertyBrief.h"

#include "Imobil.h"

#include "ImobilTestKit.h"
#include "ModelTestKit.h"

#include <gtest/gtest.h>

#include <memory>

namespace plovit::cadastre {
namespace {

using modeltest::Pt;
using modeltest::Sub;

using PropertyBrief = imobtest::ImobilFixture;

std::unique_ptr<TParcela> Square(bool land, int32_t nr, double x0, double y0, double side) {
  auto p = std::make_unique<TParcela>();
  p->SetIsTeren(land);
  if (!land) p->FNumar = nr;
  p->AddPoint(Pt(QStringLiteral("1"), x0, y0));
  p->AddPoint(Pt(QStringLiteral("2"), x0, y0 + side));
  p->AddPoint(Pt(QStringLiteral("3"), x0 + side, y0 + side));
  p->AddPoint(Pt(QStringLiteral("4"), x0 + side, y0));
  p->SetMinMaxForAllPoints();
  return p;
}

TAddress Address(int32_t siruta, const QString& street, const QString& number) {
  TAddress a;
  a.SetAddressSiruta(siruta);
  if (!street.isEmpty()) a.SetStreet(13, street);
  a.PostalNumber = number;
  return a;
}

// The sound texts: a building before the land (with units and common
// parts), a land of two uses with a stored box, a property of a building
// alone, one of a land without points, one without address or parcels.
std::vector<QString> SoundTexts() {
  std::vector<QString> out;
  {
    TImobil im;
    im.FNrCad = QStringLiteral("12\"3");
    im.FObservatii = QStringLiteral("note, \"quoted\"");
    im.FAddress = Address(202, QStringLiteral("Lunii"), QStringLiteral("5A"));
    auto c = Square(false, 1, 500005, 600005, 10);
    c->EditConstrInfo().CodGrupDest = QStringLiteral("CL");
    c->EditConstrInfo().FMentiuni = QStringLiteral("casa, etaj");
    TIUinfo u;
    u.NrAp = QStringLiteral("1");
    u.CotaPartCom = QStringLiteral("1/2");
    c->EditConstrInfo().LstIUinfo << u << u;
    TPartiComInfo pc;
    pc.TipParteCom = QStringLiteral("Pod");
    c->EditConstrInfo().LstPartiComInfo << pc;
    im.Parcele.Add(c.release());
    auto t = Square(true, 0, 500000, 600000, 20);
    t->SubParceleList.Add(Sub(QStringLiteral("1"), 400, 1, QStringLiteral("CC")));
    im.Parcele.Add(t.release());
    out.push_back(im.SaveToCsvString(ChCsvGrid));
  }
  {
    TImobil im;
    im.FAddress = Address(202, QString(), QStringLiteral("7"));
    auto t = Square(true, 0, 100, 200, 30);
    t->FUsePointsSize = false;
    t->FXmin = 90, t->FYmin = 190, t->FXmax = 140, t->FYmax = 240;
    t->SubParceleList.Add(Sub(QStringLiteral("1"), 300, 1, QStringLiteral("A")));
    t->SubParceleList.Add(Sub(QStringLiteral("2"), 600, 1, QStringLiteral("CC")));
    im.Parcele.Add(t.release());
    out.push_back(im.SaveToCsvString(ChCsvGrid));
  }
  {
    TImobil im;
    im.FAddress = Address(201, QString(), QString());
    auto c = Square(false, 2, 0, 0, 5);
    c->EditConstrInfo().CodGrupDest = QStringLiteral("CL");
    im.Parcele.Add(c.release());
    out.push_back(im.SaveToCsvString(ChCsvGrid));
  }
  {
    TImobil im;
    auto t = std::make_unique<TParcela>();
    t->SetIsTeren(true);
    t->SubParceleList.Add(Sub(QStringLiteral("1"), 50, 0, QStringLiteral("DR")));
    im.Parcele.Add(t.release());
    out.push_back(im.SaveToCsvString(ChCsvGrid));
  }
  out.push_back(QStringLiteral("V,1,2,3,4,note,0,,,,,"));
  return out;
}

// Every cut of every sound text, and each with a quote left open at the
// start of one of its fields.
std::vector<QString> Cases() {
  std::vector<QString> out;
  for (const QString& text : SoundTexts()) {
    for (qsizetype n = 0; n <= text.size(); ++n) out.push_back(text.left(n));
    for (qsizetype at = 0; at < text.size(); ++at)
      if (at == 0 || text.at(at - 1) == ChCsvGrid) out.push_back(text.left(at) + u'"' + text.mid(at));
  }
  return out;
}

TEST_F(PropertyBrief, RefusesWhatTheFullReadingRefusesAndReadsTheSame) {
  int read = 0, refused = 0;
  for (const QString& text : Cases()) {
    SCOPED_TRACE(text.toStdString());
    TImobil im;
    const bool whole = im.LoadFromCsvString(text, ChCsvGrid);
    TPropertyBrief b;
    TPoly2D poly;
    TMinMaxRec lim;
    const bool brief = ReadPropertyBrief(text, ChCsvGrid, b, &poly, &lim);
    ASSERT_EQ(brief, whole);
    if (!whole) {
      ++refused;
      continue;
    }
    ++read;
    const TPropertyBrief want = PropertyBriefOf(im);
    EXPECT_EQ(b.Address.Empty, im.FAddress.IsEmpty());
    EXPECT_EQ(b.Address.Siruta, im.FAddress.Siruta());
    EXPECT_EQ(b.Address.StreetType, im.FAddress.StreetType);
    EXPECT_EQ(b.Address.DestTerenType, im.FAddress.DestTerenType());
    EXPECT_EQ(b.Address.StreetName, im.FAddress.StreetName());
    EXPECT_EQ(b.Address.PostalNumber, im.FAddress.PostalNumber);
    EXPECT_EQ(b.HasLand, im.GetParcelaTeren() != nullptr);
    EXPECT_TRUE(b.LandCategs == want.LandCategs);
    for (uint8_t c = 0; c < 16; ++c) EXPECT_EQ(b.HasCategFol(c), im.HasCategFol(c)) << int(c);
    const TMinMaxRec w = im.GetLimImob();
    const double got[] = {lim.Xmin, lim.Ymin, lim.Xmax, lim.Ymax, lim.Xcen, lim.Ycen, lim.Ocen};
    const double whole7[] = {w.Xmin, w.Ymin, w.Xmax, w.Ymax, w.Xcen, w.Ycen, w.Ocen};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(got[i], whole7[i]) << i;
    TPoly2D landPoly;
    if (const TParcela* land = im.GetParcelaTeren()) land->SaveToPoly2D(&landPoly);
    ASSERT_EQ(poly.Count(), landPoly.Count());
    for (int i = 0; i < poly.Count(); ++i) {
      EXPECT_EQ(poly.GetPoint(i).X, landPoly.GetPoint(i).X);
      EXPECT_EQ(poly.GetPoint(i).Y, landPoly.GetPoint(i).Y);
    }
    EXPECT_EQ(poly.Color(), landPoly.Color());
    EXPECT_EQ(poly.Closed(), landPoly.Closed());
  }
  // Both kinds are many: the cuts inside the parcels are refused, those
  // after the address's last field before the parcels are not.
  EXPECT_GT(read, 20);
  EXPECT_GT(refused, 200);
}

TEST_F(PropertyBrief, ARefusedTextLeavesTheBriefAsItWas) {
  TPropertyBrief b;
  TPoly2D poly;
  TMinMaxRec lim;
  const QString sound = SoundTexts().front();
  ASSERT_TRUE(ReadPropertyBrief(sound, ChCsvGrid, b, &poly, &lim));
  const TPropertyBrief kept = b;
  const int points = poly.Count();
  EXPECT_FALSE(ReadPropertyBrief(sound.left(sound.size() - 12), ChCsvGrid, b, &poly, &lim));
  EXPECT_EQ(b.Address.StreetName, kept.Address.StreetName);
  EXPECT_TRUE(b.LandCategs == kept.LandCategs);
  EXPECT_EQ(poly.Count(), points);
  EXPECT_EQ(lim.Xmax, 500020);
}

}  // namespace
}  // namespace plovit::cadastre
