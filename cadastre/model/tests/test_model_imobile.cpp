// The property list of a work: list operations, the whole-work CSV string
// for every operation type, comparison and the renaming of all points.
#include "Imobile.h"

#include "FctStr.h"
#include "VudGlobals.h"

#include "ImobilTestKit.h"
#include "ModelTestKit.h"
#include "PlovitTest.h"

#include <gtest/gtest.h>

namespace plovit::cadastre {
namespace {

using modeltest::Pt;
using ImobileTest = imobtest::ImobilFixture;

TParcela* ImobileSquare(bool teren, int32_t nr, double x0, double y0, double side) {
  auto* p = new TParcela;
  p->SetIsTeren(teren);
  if (!teren) p->FNumar = nr;
  p->AddPoint(Pt(QStringLiteral("a"), x0, y0));
  p->AddPoint(Pt(QStringLiteral("b"), x0, y0 + side));
  p->AddPoint(Pt(QStringLiteral("c"), x0 + side, y0 + side));
  p->AddPoint(Pt(QStringLiteral("d"), x0 + side, y0));
  p->SetMinMaxForAllPoints();
  p->SetCentroid(false);
  return p;
}

TImobil* ImobileProperty(uint8_t kind, const QString& nrCad, double x0, bool withConstr) {
  auto* im = new TImobil;
  im->FImobilType = kind;
  im->FNrCad = nrCad;
  im->FNrCF = QStringLiteral("50");
  im->FNrLot = QStringLiteral("3");
  im->Parcele.Add(ImobileSquare(true, 0, x0, 0, 20));
  if (withConstr) im->Parcele.Add(ImobileSquare(false, 1, x0 + 2, 2, 5));
  return im;
}

TEST_F(ImobileTest, NewListAndListOperations) {
  TImobile l;
  EXPECT_EQ(l.FOperType, -1);
  EXPECT_TRUE(l.FLotIniAlip);
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.CountPoint(), 0);
  EXPECT_EQ(l.SaveToCsvString(u','), QString());

  TParcPoint p;
  p.FNoPt = QStringLiteral("P");
  p.X = 5;
  l.SetCountPoint(3);
  l.SetInvPoint(5, p);
  ASSERT_EQ(l.CountPoint(), 6);
  EXPECT_TRUE(l.GetInvPoint(3).FNoPt.isEmpty());
  EXPECT_EQ(l.GetInvPoint(5).FNoPt, QStringLiteral("P"));
  EXPECT_TRUE(l.GetInvPoint(9).FNoPt.isEmpty());
  l.SetInvPoint(-1, p);
  EXPECT_EQ(l.CountPoint(), 6);

  TImobil* a = ImobileProperty(kImobVechi, QStringLiteral("1"), 0, false);
  TImobil* b = ImobileProperty(kImobNou, QStringLiteral("2"), 20, false);
  TImobil* c = ImobileProperty(kImobNou, QStringLiteral("3"), 40, false);
  l.Add(a);
  l.Add(b);
  l.Add(c);
  l.Add(static_cast<TImobil*>(nullptr));
  EXPECT_EQ(l.Count(), 3);
  EXPECT_EQ(l.GetImobilListName(0), QStringLiteral("Imobil 1 - vechi"));
  EXPECT_EQ(l.GetImobilListName(5), QString());
  EXPECT_EQ(l.FindLast(kImobNou), c);
  EXPECT_EQ(l.GetCountVechi(), 1);
  EXPECT_EQ(l.GetCountNou(), 2);
  l.Delete(1);
  ASSERT_EQ(l.Count(), 2);
  EXPECT_EQ(l.GetImobil(1), c);
  EXPECT_EQ(l.Find(b), -1);
  l.Swap(0, 7);
  EXPECT_EQ(l.GetImobil(0), a);
  l.FFixedIndex = 7;
  EXPECT_EQ(l.GetImobilListName(1), QStringLiteral("Imobil 7 - nou"));
  EXPECT_EQ(l.GetStrNrImob(-1), QString());

  l.Clear();
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.CountPoint(), 0);
  EXPECT_EQ(l.FFixedIndex, 7);  // the display settings stay
}

// Every operation type, with and without buildings, both separators: the
// string read back is written again byte for byte.
TEST_F(ImobileTest, CsvRoundTripsEveryOperationType) {
  for (int t = -1; t <= 14; ++t) {
    for (QChar sep : {QChar(u','), QChar(u';')}) {
      SCOPED_TRACE(t);
      TImobile l;
      l.FOperType = int8_t(t);
      l.Add(ImobileProperty(kImobVechi, QStringLiteral("10"), 0, true));
      l.Add(ImobileProperty(kImobNou, QStringLiteral("11"), 30, false));
      l.FLotIniAlip = false;
      const QString s = l.SaveToCsvString(sep);
      TImobile r;
      r.FLotIniAlip = false;
      ASSERT_TRUE(r.LoadFromCsvString(s, sep)) << s.toStdString();
      EXPECT_EQ(r.FOperType, t);
      EXPECT_TRUE(r.FLotIniAlip);
      EXPECT_EQ(r.Count(), 2);
      EXPECT_TRUE(r.IsEqualWith(&l));
      EXPECT_EQ(r.SaveToCsvString(sep), s);
    }
  }
}

// Both unit layouts (the CSV version that changes the unit form): a building
// with units, the notes holding both separators and a quote, reads back and is
// written again byte for byte; the two layouts are different texts.
TEST_F(ImobileTest, CsvRoundTripsBothUnitLayouts) {
  auto unit = [](int32_t id, const char* ap, double su, const char* notes) {
    TIUinfo u;
    u.Identifier = id;
    u.NrAp = QString::fromUtf8(ap);
    u.Sutila = su;
    u.Sconstr = su + 10;
    u.CotaPartCom = QStringLiteral("1/2");
    u.Mentiuni = QString::fromUtf8(notes);
    u.NrCamere = 2;
    u.Sc = QStringLiteral("A");
    return u;
  };
  QString texts[2];
  int k = 0;
  for (int32_t version : {kCsvVersionCurrent, kCsvVersionOldIU}) {
    for (QChar sep : {QChar(u','), QChar(u';')}) {
      SCOPED_TRACE(version);
      CsvDataVersion = version;
      TImobile l;
      l.FOperType = int8_t(otCREATE_UI);
      TImobil* im = ImobileProperty(kImobVechi, QStringLiteral("10"), 0, true);
      TParcela* c = im->Parcele.GetParcela(1);
      ASSERT_NE(c, nullptr);
      c->EditConstrInfo().LstIUinfo = {unit(1, "1", 50.5, "ap. 1; etaj 1, \"nou\""), unit(2, "2", 45, "")};
      l.Add(im);
      l.Add(ImobileProperty(kImobNou, QStringLiteral("11"), 30, false));
      const QString s = l.SaveToCsvString(sep);
      EXPECT_TRUE(s.contains(QStringLiteral("ap. 1"))) << s.toStdString();
      TImobile r;
      ASSERT_TRUE(r.LoadFromCsvString(s, sep)) << s.toStdString();
      ASSERT_EQ(r.Count(), 2);
      const TParcela* rc = r.GetImobil(0)->Parcele.GetParcela(1);
      ASSERT_NE(rc, nullptr);
      ASSERT_EQ(rc->ConstrInfo().LstIUinfo.size(), 2);
      EXPECT_EQ(rc->ConstrInfo().LstIUinfo.at(0).Mentiuni, c->ConstrInfo().LstIUinfo.at(0).Mentiuni);
      EXPECT_EQ(r.SaveToCsvString(sep), s);
      if (sep == u',') texts[k++] = s;
    }
  }
  EXPECT_NE(texts[0], texts[1]);
}

TEST_F(ImobileTest, CsvCodesAndBadInput) {
  TImobile l;
  l.FOperType = 5;
  EXPECT_EQ(l.SaveToCsvString(u';'), QStringLiteral("DI;"));
  l.Add(ImobileProperty(kImobVechi, QStringLiteral("1"), 0, false));
  l.Add(ImobileProperty(kImobNou, QStringLiteral("2"), 0, false));
  EXPECT_TRUE(l.SaveToCsvString(u';').startsWith(QStringLiteral("DI;2;")));
  // Type 3 has a code of its own; "AD" is still type 0.
  EXPECT_EQ(ImobileOperCode(3), QStringLiteral("DU"));
  EXPECT_EQ(ImobileOperTypeFromCode(QStringLiteral("AD")), 0);
  EXPECT_EQ(ImobileOperTypeFromCode(QStringLiteral("zz")), -1);
  for (int t = 0; t <= 14; ++t)
    for (int u = 0; u < t; ++u) EXPECT_NE(ImobileOperCode(int8_t(t)), ImobileOperCode(int8_t(u)));

  // A count above the properties present: false, empty, the text untouched.
  const QString good = l.SaveToCsvString(u',');
  QString bad = good;
  bad.replace(0, 5, QStringLiteral("DI,3,"));
  const QString keep = bad;
  TImobile r;
  r.Add(ImobileProperty(kImobVechi, QStringLiteral("9"), 0, false));
  QString why;
  EXPECT_FALSE(r.LoadFromCsvString(bad, u',', &why));
  EXPECT_EQ(r.Count(), 0);
  EXPECT_EQ(r.FOperType, -1);
  EXPECT_FALSE(why.isEmpty());
  EXPECT_EQ(bad, keep);
  EXPECT_FALSE(r.LoadFromCsvString(QString(), u','));
  // A code with no count is an empty list of that type.
  EXPECT_TRUE(r.LoadFromCsvString(QStringLiteral("DI,"), u','));
  EXPECT_EQ(r.FOperType, 5);
  EXPECT_EQ(r.Count(), 0);
}

// A text that is no list (a word, a pasted points table, an unknown code, a
// count that is no number) is refused, never read as an empty list that a
// caller would write back over the cell.
TEST_F(ImobileTest, TextThatIsNoListIsRefused) {
  const char* texts[] = {"imobil", "Pct;X;Y\n1;500000.00;300000.00", "QQ,", "QQ,1,", "DI,abc,", "DI,-2,", " "};
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    TImobile r;
    r.Add(ImobileProperty(kImobVechi, QStringLiteral("9"), 0, false));
    QString why;
    EXPECT_FALSE(r.LoadFromCsvString(QString::fromUtf8(t), u',', &why));
    EXPECT_EQ(r.Count(), 0);
    EXPECT_FALSE(why.isEmpty());
  }
}

TEST_F(ImobileTest, CompareAndCopy) {
  TImobile a, b;
  a.FOperType = 2;
  a.Add(ImobileProperty(kImobVechi, QStringLiteral("1"), 0, false));
  b.Add(ImobileProperty(kImobVechi, QStringLiteral("2"), 0, false));
  EXPECT_EQ(a.GetElemDifWith(&b), QStringLiteral("numărul cadastral"));
  b.Add(ImobileProperty(kImobNou, QStringLiteral("3"), 0, false));
  const QString two = a.GetElemDifWith(&b);
  EXPECT_TRUE(two.startsWith(QStringLiteral("numărul de imobile"))) << two.toStdString();
  EXPECT_TRUE(two.endsWith(cadastre::SepFinEnum + QStringLiteral("numărul cadastral"))) << two.toStdString();
  b.CopyFrom(&a);
  EXPECT_EQ(b.FOperType, 2);
  EXPECT_TRUE(b.IsEqualWith(&a));
  EXPECT_EQ(a.GetElemDifWith(&b), QString());
  EXPECT_NE(b.GetImobil(0), a.GetImobil(0));
}

TEST_F(ImobileTest, RenumPointsSharesCornersAndMarksEmptyInventoryChange) {
  TImobile l;
  l.Add(ImobileProperty(kImobVechi, QStringLiteral("1"), 0, false));
  l.Add(ImobileProperty(kImobNou, QStringLiteral("2"), 20, false));  // shares two corners
  ASSERT_EQ(l.CountPoint(), 0);
  EXPECT_TRUE(l.RenumPoints(QStringLiteral(" P10 ")));
  const TParcela* p1 = l.GetImobil(0)->GetParcelaTeren();
  const TParcela* p2 = l.GetImobil(1)->GetParcelaTeren();
  EXPECT_EQ(p1->GetPoint(0).FNoPt, QStringLiteral("P10"));
  EXPECT_EQ(p1->GetPoint(3).FNoPt, QStringLiteral("P13"));
  // The second square's left corners are the first one's right corners.
  EXPECT_EQ(p2->GetPoint(0).FNoPt, QStringLiteral("P13"));
  EXPECT_EQ(p2->GetPoint(1).FNoPt, QStringLiteral("P12"));
  EXPECT_EQ(p2->GetPoint(2).FNoPt, QStringLiteral("P14"));
  // An inventory point off the parcels takes the next number after the first property.
  TImobile m;
  m.Add(ImobileProperty(kImobVechi, QStringLiteral("1"), 0, false));
  TParcPoint q;
  q.X = 100;
  q.Y = 100;
  m.AddInvPoint(q);
  EXPECT_TRUE(m.RenumPoints(QStringLiteral("x")));
  EXPECT_EQ(m.GetInvPoint(0).FNoPt, QStringLiteral("x5"));
  TImobile empty;
  EXPECT_FALSE(empty.RenumPoints(QStringLiteral("1")));
}

}  // namespace
}  // namespace plovit::cadastre
