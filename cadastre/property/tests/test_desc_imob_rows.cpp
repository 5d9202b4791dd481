// A sector row's property without its window: the property built when the
// window opens (an empty description makes the land from the row's outline
// with one sub-parcel of the defaults), the bulk update from the row's cells
// (the rounding remainder on the first arable, not on a road; a mixed sector
// keeping a property's own locality) and the row texts of a saved property.
#include "DescImobRows.h"

#include <gtest/gtest.h>

#include "Imobil.h"
#include "ModelSettings.h"
#include "Parcela.h"

#include "ImobilTestKit.h"

namespace plovit::cadastre {
namespace {

TParcPoint P(const QString& n, double x, double y) {
  TParcPoint p;
  p.FNoPt = n, p.X = x, p.Y = y;
  return p;
}

// A 40 x 25 m outline (1000 m²).
TLstParcPoint Outline() {
  return {P("1", 400000, 500000), P("2", 400000, 500025), P("3", 400040, 500025), P("4", 400040, 500000)};
}

TSubParcela Sub(const QString& nr, double smas, const QString& categ) {
  TSubParcela s;
  s.Nr = nr, s.Smas = smas, s.CategFol = categ;
  return s;
}

TRowSCInput Row() {
  TRowSCInput r;
  r.DefCategFol = "CC";
  r.DefMentiuni = "curte";
  r.EntId = "2F1";
  r.SlegText = "990";
  r.Strada = QString::fromUtf8("Strada Lunii");
  r.NrPost = "7";
  r.Tarla = "T5", r.Parcela = "12", r.Titlu = "33";
  r.Siruta = 202;
  r.DestSector = 1;
  r.Outline = Outline();
  return r;
}

class DescImobRows : public imobtest::ImobilFixture {
 protected:
  void SetUp() override {
    imobtest::ImobilFixture::SetUp();
    NrZecSup = 0;
  }
};

TEST_F(DescImobRows, AnEmptyDescriptionBuildsTheLandFromTheRow) {
  TImobil im;
  TRowSCInput row = Row();
  row.IndexImprej = 1;
  EXPECT_TRUE(InitImobilFromRowSC(row, im));  // a record was made: the window opens modified
  EXPECT_EQ(im.FImobilType, kImobCadGen);
  EXPECT_EQ(im.FImobNeimprej, 1);
  ASSERT_TRUE(im.FAddress.IsValid());
  EXPECT_EQ(im.FAddress.Siruta(), 202);
  const TParcela* land = im.GetParcelaTeren();
  ASSERT_NE(land, nullptr);
  EXPECT_EQ(land->FCadHnd, "2F1");
  EXPECT_EQ(land->CountPoint(), 4);
  EXPECT_TRUE(im.FHasSlegTeren);
  EXPECT_DOUBLE_EQ(im.FSlegTeren, 990);
  ASSERT_EQ(land->SubParceleList.Count(), 1);
  const TSubParcela s = land->SubParceleList.GetSubParcela(0);
  EXPECT_EQ(s.Nr, "1");
  EXPECT_EQ(s.CategFol, "CC");
  EXPECT_EQ(s.FNrTarla, "T5");
  // Opened again from its own record: nothing changes, the window starts unmodified.
  row.Csv = im.SaveToCsvString(row.Sep);
  TImobil again;
  EXPECT_FALSE(InitImobilFromRowSC(row, again));
  // The row's own record wins over the cells: a land of its own is kept.
  TRowSCInput other = row;
  other.Outline.clear();
  other.SlegText.clear();
  TImobil kept;
  InitImobilFromRowSC(other, kept);
  EXPECT_EQ(kept.GetParcelaTeren()->CountPoint(), 4);
  EXPECT_TRUE(kept.FHasSlegTeren);
}

TEST_F(DescImobRows, TheRoundingRemainderKeepsEverySubParcelsArea) {
  // The sub-parcel that takes the rounding remainder (the first arable,
  // hayfield, orchard, vineyard, pasture or forest one, else the first) gets
  // the rounded total less the others: with areas stored at the area
  // decimals every sub-parcel keeps its area and the land its total.
  NrZecSup = 2;
  const QList<QList<TSubParcela>> cases = {
      {Sub("1", 100.41, "DR"), Sub("2", 500.33, "A"), Sub("3", 399.67, "A")},
      {Sub("1", 600.25, "CC"), Sub("2", 399.15, "P")},
      {Sub("1", 700.61, "DR"), Sub("2", 299.63, "CC")},
  };
  for (const QList<TSubParcela>& c : cases) {
    auto* land = new TParcela;
    land->SetIsTeren(true);
    land->SetLstPoint(Outline());
    for (const TSubParcela& s : c) land->SubParceleList.Add(s);
    TImobil im;
    im.Parcele.Add(land);
    TRowSCInput row = Row();
    row.DefCategFol.clear();
    row.DefMentiuni.clear();
    row.Csv = im.SaveToCsvString(row.Sep);
    TImobil out;
    SetDescImobFromRowSC(row, out);
    const TSubParceleList& subs = out.GetParcelaTeren()->SubParceleList;
    ASSERT_EQ(subs.Count(), c.size());
    for (int i = 0; i < subs.Count(); ++i) {
      EXPECT_NEAR(subs.GetSubParcela(i).Smas, c[i].Smas, 1e-9) << c[0].CategFol.toStdString() << i;
      EXPECT_EQ(subs.GetSubParcela(i).CategFol, c[i].CategFol);  // no default given: kept
    }
  }
}

TEST_F(DescImobRows, TheBulkUpdateTakesTheRowsCellsAndTheSectorsAddress) {
  // One sub-parcel: its area becomes the outline's; the defaults go on it.
  TImobil one;
  TRowSCInput row = Row();
  SetDescImobFromRowSC(row, one);
  const TParcela* land = one.GetParcelaTeren();
  ASSERT_NE(land, nullptr);
  ASSERT_EQ(land->SubParceleList.Count(), 1);
  EXPECT_DOUBLE_EQ(land->SubParceleList.GetSubParcela(0).Smas, 1000);
  EXPECT_EQ(land->SubParceleList.GetSubParcela(0).CategFol, "CC");
  EXPECT_EQ(one.FAddress.Siruta(), 202);

  // A property of another locality: an intravilan sector gives it the
  // sector's; a mixed sector lets a valid intravilan address keep its own.
  TImobil own;
  own.FAddress.SetAddressSiruta(101);
  own.FAddress.SetStreet(QString::fromUtf8("Strada Memorandumului"));
  own.FAddress.SetPostalNumber("3");
  own.FAddress.FindAndSetZipCode();
  ASSERT_TRUE(own.FAddress.IsValid());
  ASSERT_TRUE(own.FAddress.IsIntravilan());
  struct Case {
    uint8_t dest;
    int32_t siruta;
  } const cases[] = {{1, 202}, {2, 101}};
  for (const Case& c : cases) {
    TRowSCInput r = Row();
    r.DestSector = c.dest;
    r.Csv = own.SaveToCsvString(r.Sep);
    TImobil out;
    SetDescImobFromRowSC(r, out);
    EXPECT_EQ(out.FAddress.Siruta(), c.siruta) << int(c.dest);
  }

  // The row texts of the result.
  const TRowSCTexts t = RowTextsFromImobSC(one);
  EXPECT_EQ(t.Smas, "1000");
  EXPECT_EQ(t.Sleg, "990");
  EXPECT_EQ(t.Tarla, "T5");
  EXPECT_EQ(t.Parcela, "12");
  EXPECT_EQ(t.Titlu, "33");
  EXPECT_EQ(t.NrPost, "7");
}

}  // namespace
}  // namespace plovit::cadastre
