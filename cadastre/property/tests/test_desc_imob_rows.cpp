// A sector row's property without its window: the property built when the
// window opens (an empty description makes the land from the row's outline
// with one sub-parcel of the defaults), the bulk update from the row's cells
// (the rounding remainder on the first arable, not on a road; a mixed sector
// keeping a property's own locality) and the row texts of a saved property.
#include "DescImobRows.h"

#include <gtest/gtest.h>

#include "Imobil.h"
#include "Imobile.h"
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
  // Stored with one decimal, updated with none: a road, then two arable; the
  // total 1000.8 rounds to 1001 and the first arable one takes the rest.
  NrZecSup = 1;
  auto* land = new TParcela;
  land->SetIsTeren(true);
  for (const TSubParcela& s : {Sub("1", 100.4, "DR"), Sub("2", 500.2, "A"), Sub("3", 400.2, "A")})
    land->SubParceleList.Add(s);
  TImobil im;
  im.Parcele.Add(land);
  TRowSCInput row = Row();
  row.Outline.clear();
  row.Csv = im.SaveToCsvString(row.Sep);
  NrZecSup = 0;
  TImobil out;
  SetDescImobFromRowSC(row, out);
  const TSubParceleList& subs = out.GetParcelaTeren()->SubParceleList;
  ASSERT_EQ(subs.Count(), 3);
  EXPECT_NEAR(subs.GetSubParcela(0).Smas, 100.4, 1e-9);  // the road keeps its area
  EXPECT_NEAR(subs.GetSubParcela(1).Smas, 500, 1e-9);    // 1001 - 100.4 - 400.2 = 500.4, rounded
  EXPECT_NEAR(subs.GetSubParcela(2).Smas, 400.2, 1e-9);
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


TEST_F(DescImobRows, AMultipleCadastreRebuildRoundsTheTotalOntoTheArableSubParcel) {
  // A description saved with one area decimal, rebuilt with none: the total
  // 500.8 rounds to 501, the arable sub-parcel after the yard takes 301.
  NrZecSup = 1;
  TImobile saved;
  auto* im = new TImobil;
  auto* land = new TParcela;
  land->SetIsTeren(true);
  land->SubParceleList.Add(Sub("1", 200.4, "CC"));
  land->SubParceleList.Add(Sub("2", 300.4, "A"));
  im->Parcele.Add(land);
  saved.Add(im);
  saved.FOperType = 5;
  TRowSCInput row = Row();
  row.Outline.clear();
  row.DefCategFol.clear();
  row.DefMentiuni.clear();
  row.Csv = saved.SaveToCsvString(row.Sep);
  NrZecSup = 0;
  TImobile out;
  SetDescImobFromRowCM(row, 255, kImobNou, out);
  ASSERT_EQ(out.Count(), 1);
  EXPECT_EQ(out.FOperType, 5);  // 255 keeps the description's type
  EXPECT_EQ(out.GetImobil(0)->FImobilType, kImobNou);
  const TSubParceleList& subs = out.GetImobil(0)->GetParcelaTeren()->SubParceleList;
  ASSERT_EQ(subs.Count(), 2);
  EXPECT_NEAR(subs.GetSubParcela(0).Smas, 200.4, 1e-9);
  EXPECT_NEAR(subs.GetSubParcela(1).Smas, 301, 1e-9);
  EXPECT_EQ(out.GetImobil(0)->FAddress.Siruta(), 202);
  SetDescImobFromRowCM(row, 9, kImobNou, out);
  EXPECT_EQ(out.FOperType, 9);
}

TEST_F(DescImobRows, CompletingAMultipleCadastreRowFillsOnlyWhatIsMissing) {
  // No description: one property of the editor's type with the row's land;
  // the record is new, so the window opens unmodified only when it had none.
  TRowSCInput row = Row();
  TImobile work;
  EXPECT_TRUE(CompleteDescImobFromRowCM(row, kImobNou, work));
  ASSERT_EQ(work.Count(), 1);
  EXPECT_EQ(work.GetImobil(0)->FImobilType, kImobNou);
  const TParcela* land = work.GetImobil(0)->GetParcelaTeren();
  ASSERT_NE(land, nullptr);
  EXPECT_EQ(land->CountPoint(), 4);
  ASSERT_EQ(land->SubParceleList.Count(), 1);
  EXPECT_EQ(land->SubParceleList.GetSubParcela(0).Nr, "1");
  EXPECT_EQ(land->SubParceleList.GetSubParcela(0).Smas, 0);
  // A description with its own land and address: nothing changes.
  row.Csv = work.SaveToCsvString(row.Sep);
  TRowSCInput other = row;
  other.Outline.clear();
  other.Siruta = 101;
  TImobile again;
  EXPECT_FALSE(CompleteDescImobFromRowCM(other, kImobVechi, again));
  EXPECT_EQ(again.GetImobil(0)->GetParcelaTeren()->CountPoint(), 4);
  EXPECT_EQ(again.GetImobil(0)->FAddress.Siruta(), 202);
}

}  // namespace
}  // namespace plovit::cadastre
