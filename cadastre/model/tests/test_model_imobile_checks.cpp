// The checks between the properties of a work: one table of works, each
// reaching one message number, and the property index each one reports.
#include "Imobile.h"

#include "VudGlobals.h"

#include "ImobilTestKit.h"
#include "ModelTestKit.h"
#include "PlovitTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace plovit::cadastre {
namespace {

using modeltest::Pt;
using modeltest::Sub;
using ImobileChecksTest = imobtest::ImobilFixture;

TAddress ChecksAddress(int32_t siruta) {
  TAddress a;
  a.SetAddressSiruta(siruta);
  a.SetStreet(13, QStringLiteral("Lunii"));
  a.SetPostalNumber(QStringLiteral("5"));
  a.ZipCode = QStringLiteral("407281");
  return a;
}

TParcela* ChecksSquare(bool teren, double x0, double side, const QString& prefix, double smas,
                       const QString& cat) {
  auto* p = new TParcela;
  p->SetIsTeren(teren);
  if (!teren) p->FNumar = 1;
  p->AddPoint(Pt(prefix + u'1', x0, 0));
  p->AddPoint(Pt(prefix + u'2', x0, side));
  p->AddPoint(Pt(prefix + u'3', x0 + side, side));
  p->AddPoint(Pt(prefix + u'4', x0 + side, 0));
  p->SetMinMaxForAllPoints();
  p->SetCentroid(false);
  if (teren && smas > 0) p->SubParceleList.Add(Sub(QStringLiteral("1"), smas, 1, cat));
  return p;
}

TImobil* ChecksProperty(uint8_t kind, const QString& nrCad, const QString& lot, double x0, double smas = 0,
                        const QString& cat = QStringLiteral("A")) {
  auto* im = new TImobil;
  im->FImobilType = kind;
  im->FNrCad = nrCad;
  im->FNrCF = nrCad;
  im->FNrLot = lot;
  im->FAddress = ChecksAddress(202);
  im->Parcele.Add(ChecksSquare(true, x0, 10, QStringLiteral("p") + QString::number(int(x0)), smas, cat));
  return im;
}

struct ChecksCase {
  const char* name;
  std::function<void(TImobile&)> build;
  // 0 IsValidAll, 1 IsValidSupSubparc, 2 VerifNumeComune
  int check;
  int errNo;
  int imob1, imob2;
  QString str1 = {}, str2 = {};
};

TEST_F(ImobileChecksTest, EveryMessageNumberWithItsProperties) {
  using L = TImobile;
  const ChecksCase cases[] = {
      {"address", [](L& l) {
         l.FOperType = otUPDATE_DATA_LAND;
         l.Add(ChecksProperty(kImobVechi, "1", "", 0));
         l.Add(ChecksProperty(kImobVechi, "2", "", 20));
         l.GetImobil(1)->FAddress = TAddress();
       }, 0, 31, 1, -1},
      {"no parcels", [](L& l) {
         l.FOperType = otUPDATE_DATA_LAND;
         l.Add(ChecksProperty(kImobVechi, "1", "", 0));
         l.GetImobil(0)->Parcele.Clear();
       }, 0, 32, 0, -1},
      {"old without cadastral number", [](L& l) {
         l.FOperType = otUPDATE_DATA_LAND;
         l.Add(ChecksProperty(kImobVechi, "", "", 0));
       }, 0, 33, 0, -1},
      {"lot without number", [](L& l) {
         l.FOperType = otDISMEMBER;
         l.Add(ChecksProperty(kImobVechi, "1", "", 0));
         l.Add(ChecksProperty(kImobNou, "", "", 20));
       }, 0, 3301, 1, -1},
      {"same cadastral number", [](L& l) {
         l.FOperType = otAMALGAMATION;
         l.Add(ChecksProperty(kImobVechi, "7", "1", 0));
         l.Add(ChecksProperty(kImobVechi, "7", "2", 20));
         l.Add(ChecksProperty(kImobNou, "7", "", 40));  // a new one is not compared
       }, 0, 34, 0, 1},
      {"different units", [](L& l) {
         l.FOperType = otAMALGAMATION;
         l.Add(ChecksProperty(kImobVechi, "7", "1", 0));
         l.Add(ChecksProperty(kImobVechi, "8", "2", 20));
         l.GetImobil(1)->FAddress = ChecksAddress(201);
       }, 0, 35, 0, 1},
      {"same lot", [](L& l) {
         l.FOperType = otDISMEMBER;
         l.Add(ChecksProperty(kImobVechi, "1", "", 0));
         l.Add(ChecksProperty(kImobNou, "", "4", 20));
         l.Add(ChecksProperty(kImobNou, "", "4", 40));
       }, 0, 3401, 1, 2},
      {"split areas", [](L& l) {
         l.FOperType = otDISMEMBER;
         l.Add(ChecksProperty(kImobVechi, "1", "", 0, 1000));
         l.Add(ChecksProperty(kImobNou, "", "1", 20, 600));
         l.Add(ChecksProperty(kImobNou, "", "2", 40, 398));
       }, 1, 3402, -1, -1, "A", "2"},
      {"merge areas", [](L& l) {
         l.FOperType = otAMALGAMATION;
         l.Add(ChecksProperty(kImobVechi, "1", "1", 0, 500, "CC"));
         l.Add(ChecksProperty(kImobNou, "", "", 40, 505, "CC"));
       }, 1, 3403, -1, -1, "CC", "5"},
      {"land point names", [](L& l) {
         l.Add(ChecksProperty(kImobVechi, "1", "", 0));
         l.Add(ChecksProperty(kImobVechi, "2", "", 20));
         TParcela* t = l.GetImobil(1)->GetParcelaTeren();
         TParcPoint p = t->GetPoint(2);
         p.FNoPt = QStringLiteral("p01");
         t->SetPoint(2, p);
       }, 2, 1782, 0, 1, "1", "2"},
      {"building point names", [](L& l) {
         l.Add(ChecksProperty(kImobVechi, "1", "", 0));
         l.Add(ChecksProperty(kImobVechi, "2", "", 20));
         l.GetImobil(0)->Parcele.Add(ChecksSquare(false, 2, 2, QStringLiteral("c"), 0, {}));
         l.GetImobil(1)->Parcele.Add(ChecksSquare(false, 22, 2, QStringLiteral("c"), 0, {}));
       }, 2, 1784, 0, 1, "1", "2"},
  };
  cadastre::GWorkWithPts = true;
  for (const ChecksCase& c : cases) {
    SCOPED_TRACE(c.name);
    TImobile l;
    c.build(l);
    TImobileErr e;
    switch (c.check) {
      case 0: EXPECT_FALSE(l.IsValidAll(e)); break;
      case 1: EXPECT_FALSE(l.IsValidSupSubparc(e)); break;
      default: EXPECT_TRUE(l.VerifNumeComune(e)); break;
    }
    EXPECT_EQ(e.ErrNo, c.errNo);
    EXPECT_EQ(e.IndexImob1, c.imob1);
    EXPECT_EQ(e.IndexImob2, c.imob2);
    if (!c.str1.isEmpty()) { EXPECT_EQ(e.StrErr1, c.str1); }
    if (!c.str2.isEmpty()) { EXPECT_TRUE(e.StrErr2.startsWith(c.str2)) << e.StrErr2.toStdString(); }
  }
}

TEST_F(ImobileChecksTest, PassingWorksAndQuietCases) {
  TImobile l;
  l.FOperType = otDISMEMBER;
  l.Add(ChecksProperty(kImobVechi, "1", "", 0, 1000));
  l.Add(ChecksProperty(kImobNou, "", "1", 20, 600));
  l.Add(ChecksProperty(kImobNou, "", "2", 40, 399));  // 1 m² apart: accepted
  TImobileErr e;
  EXPECT_TRUE(l.IsValidAll(e)) << e.ErrNo;
  EXPECT_TRUE(l.IsValidSupSubparc(e));
  // An extravilan sub-parcel in a split skips the check of administrative units.
  l.GetImobil(2)->FAddress = ChecksAddress(201);
  l.GetImobil(1)->GetParcelaTeren()->SubParceleList.Add(Sub(QStringLiteral("2"), 1, 0, QStringLiteral("A")));
  int i1 = 5, i2 = 5;
  EXPECT_FALSE(l.VerifDifTeritAdm(i1, i2));
  EXPECT_EQ(i1, -1);
  // Point names off: false and the outputs left alone.
  cadastre::GWorkWithPts = false;
  e.ErrNo = 77;
  EXPECT_FALSE(l.VerifNumeComune(e));
  EXPECT_EQ(e.ErrNo, 77);
  TImobile empty;
  EXPECT_FALSE(empty.IsValidCoordParcele(e));
  EXPECT_EQ(e.ErrNo, 0);
  EXPECT_TRUE(l.IsValidCoordParcele(e)) << e.ErrNo;
  // The warning passes report the property index.
  QList<int> seen;
  l.GetImobil(1)->FNrLot.clear();
  l.AtentCoordParcele(3, [&](int row, int imob, int, int, int, int, int32_t, const QString&, const QString&) {
    EXPECT_EQ(row, 3);
    seen << imob;
  });
  l.AtentDateParcele(-1, -1, [&](int, int imob, int, int, int32_t, const QString&, const QString&) { seen << imob; });
  for (int i : seen) EXPECT_TRUE(i >= 0 && i < 3);
}

}  // namespace
}  // namespace plovit::cadastre
