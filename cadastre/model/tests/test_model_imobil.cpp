// The property: stored forms and their losses, the blocking checks and the
// warning passes, the comparison, the rules of the operation types and the
// readers of bad stored data.
#include "Imobil.h"

#include "FctStr.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "UtilClipbrd.h"
#include "VudGlobals.h"

#include "ImobilTestKit.h"
#include "ModelTestKit.h"
#include "PersonsTestKit.h"
#include "PlovitTest.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace plovit::cadastre {
namespace {

using modeltest::Pt;
using modeltest::Sub;

using ImobilTest = imobtest::ImobilFixture;

TParcela* Square(bool teren, int32_t nr, double x0, double y0, double side, const QString& prefix) {
  auto* p = new TParcela;
  p->SetIsTeren(teren);
  if (!teren) p->FNumar = nr;
  p->AddPoint(Pt(prefix + u'1', x0, y0));
  p->AddPoint(Pt(prefix + u'2', x0, y0 + side));
  p->AddPoint(Pt(prefix + u'3', x0 + side, y0 + side));
  p->AddPoint(Pt(prefix + u'4', x0 + side, y0));
  p->SetMinMaxForAllPoints();
  p->SetCentroid(false);  // as a read parcel has it
  return p;
}

TAddress IntravilanAddress() {
  TAddress a;
  a.SetAddressSiruta(202);
  a.SetStreet(13, QStringLiteral("Lunii"));
  a.SetPostalNumber(QStringLiteral("5"));
  a.ZipCode = QStringLiteral("407281");
  return a;
}

TIUinfo Unit(int32_t id, const QString& cota) {
  TIUinfo u;
  u.BuidingID = 1;
  u.Identifier = id;
  u.NrAp = QString::number(id);
  u.Sutila = 40;
  u.TipCota = 0;
  u.CotaPartCom = cota;
  u.CotaTerenIndiv = cota;
  u.Mentiuni = QStringLiteral("apartament");
  return u;
}

// A valid old property: land TEREN of 400 m² (one CC sub-parcel) and the
// building C1 of 100 m² inside it, with the property's address.
std::unique_ptr<TImobil> MakeImobil(bool withUnits = false) {
  auto im = std::make_unique<TImobil>();
  im->FImobilType = kImobVechi;
  im->FNrIE = QStringLiteral("123");
  im->FNrCF = QStringLiteral("123");
  im->FNrCad = QStringLiteral("123");
  im->FNrTopo = QStringLiteral("7");
  im->FObservatii = QStringLiteral("note \"one\"\ttab\r\nline");
  im->FValImpozit = 12.5;
  im->FImobNeimprej = 0;
  im->FZonaCoop = 1;
  im->FHasSlegTeren = true;
  im->FSlegTeren = 400;
  im->FSlegConstr = 100;
  im->FAddress = IntravilanAddress();
  TParcela* t = Square(true, 0, 500000, 600000, 20, QStringLiteral("T"));
  TSubParcela s = Sub(QStringLiteral("1"), 400, 1, QStringLiteral("CC"));
  s.NrTopo = QStringLiteral("7");
  t->SubParceleList.Add(s);
  im->Parcele.Add(t);
  TParcela* c = Square(false, 1, 500005, 600005, 10, QStringLiteral("C"));
  c->EditAddress() = im->FAddress;
  c->EditConstrInfo().CodGrupDest = QStringLiteral("CL");
  c->EditConstrInfo().HasNrNiv = true;
  c->EditConstrInfo().NrNiv = 2;
  c->EditConstrInfo().HasAreActe = true;
  c->EditConstrInfo().AreActe = true;
  c->EditConstrInfo().FMentiuni = QStringLiteral("casa");
  if (withUnits) {
    c->EditConstrInfo().LstIUinfo << Unit(1, QStringLiteral("1/2")) << Unit(2, QStringLiteral("1/2"));
    TPartiComInfo pc;
    pc.TipParteCom = QStringLiteral("Pod");
    c->EditConstrInfo().LstPartiComInfo << pc;
  }
  im->Parcele.Add(c);
  return im;
}

QByteArray StreamOf(const TImobil& im) { return test::StreamBytes(im); }

bool LoadBytes(TImobil& im, const QByteArray& bytes, QString* why = nullptr) {
  return test::LoadStreamBytes(im, bytes, why);
}

// ---------------------------------------------------------------- stored forms

TEST_F(ImobilTest, StreamAndCsvRoundTripByteForByte) {
  struct Case {
    bool units, sector;
    int32_t version;
  };
  for (const Case c : {Case{false, false, kCsvVersionCurrent}, Case{true, false, kCsvVersionCurrent},
                       Case{true, true, kCsvVersionCurrent}, Case{true, false, kCsvVersionOldIU},
                       Case{true, true, kCsvVersionOldIU}}) {
    SCOPED_TRACE(testing::Message() << "units " << c.units << " sector " << c.sector << " v" << c.version);
    cadastre::IsSystematicMode = c.sector;
    CsvDataVersion = c.version;
    auto im = MakeImobil(c.units);
    im->FScanFileFisaDate = QStringLiteral("scan/fd 1.pdf");
    const QByteArray s1 = StreamOf(*im);
    TImobil a;
    QString why;
    ASSERT_TRUE(LoadBytes(a, s1, &why)) << why.toStdString();
    EXPECT_EQ(StreamOf(a), s1);
    const QString csv = im->SaveToCsvString(ChCsvGrid);
    TImobil b;
    ASSERT_TRUE(b.LoadFromCsvString(csv, ChCsvGrid, &why)) << why.toStdString();
    EXPECT_EQ(b.SaveToCsvString(ChCsvGrid), csv);
    EXPECT_EQ(b.FObservatii, im->FObservatii);  // the quote and the control characters come back
    EXPECT_TRUE(b.IsEqualWith(im.get())) << b.GetElemDifWith(im.get()).toStdString();
  }
  // What neither form stores comes back empty; a person-style address does not.
  auto im = MakeImobil();
  im->FSectCad = QStringLiteral("4"), im->FIdTeren = QStringLiteral("77"), im->FNrParcTitlu = QStringLiteral("9");
  im->FIdxTab = 3, im->FHtxteti = 2.5, im->FAddress.IsForPerson = true;
  TImobil a, b;
  ASSERT_TRUE(LoadBytes(a, StreamOf(*im)));
  ASSERT_TRUE(b.LoadFromCsvString(im->SaveToCsvString(u';'), u';'));
  for (const TImobil* r : {&a, &b}) {
    EXPECT_TRUE(r->FSectCad.isEmpty() && r->FIdTeren.isEmpty() && r->FNrParcTitlu.isEmpty());
    EXPECT_EQ(r->FIdxTab, 0);
    EXPECT_EQ(r->FHtxteti, 10.0);
    EXPECT_FALSE(r->FAddress.IsForPerson);
    EXPECT_TRUE(r->FConstrSameAdr);
  }
}

// Texts made one after another stand apart: a short one after a very long
// one holds only its own fields, the long one is not changed by the next,
// and each is stored at its length, the parcels' part the same as the list
// writes alone.
TEST_F(ImobilTest, CsvTextsInTurnStandApartAtTheirLength) {
  auto small = MakeImobil();
  auto big = MakeImobil(true);
  TParcela* land = big->Parcele.GetParcela(0);
  for (int i = 0; i < 3000; ++i) land->AddPoint(Pt(QStringLiteral("P%1").arg(i), 500000.125 + i, 600000.5 + i));
  const QString first = small->SaveToCsvString(ChCsvGrid);
  const QString longText = big->SaveToCsvString(ChCsvGrid);
  ASSERT_GT(longText.size(), 1 << 16);
  const QString longCopy(longText.constData(), longText.size());
  const QString again = small->SaveToCsvString(ChCsvGrid);
  EXPECT_EQ(again, first);
  EXPECT_EQ(longText, longCopy);
  EXPECT_EQ(big->SaveToCsvString(ChCsvGrid), longCopy);
  for (const QString* t : {&first, &again}) {
    EXPECT_LE(t->capacity(), t->size() + 8);
    EXPECT_TRUE(t->contains(small->Parcele.SaveToCsvString(ChCsvGrid)));
  }
  TImobil back;
  ASSERT_TRUE(back.LoadFromCsvString(longText, ChCsvGrid));
  EXPECT_EQ(back.Parcele.GetParcela(0)->CountPoint(), land->CountPoint());
  EXPECT_EQ(back.SaveToCsvString(ChCsvGrid), longCopy);
}

TEST_F(ImobilTest, LandValuesWriteReadWriteAndTheirLosses) {
  for (bool cp : {true, false}) {
    SCOPED_TRACE(cp ? "CPXML" : "CGXML");
    auto im = MakeImobil();
    im->FIdTeren = QStringLiteral("55");
    im->FSectCad = QStringLiteral("3");
    im->FObservatii = QStringLiteral("o notă");
    TLandValues v1{};
    im->SaveToLandValues(cp, otUPDATE_DATA_LAND, v1);
    TImobil b;
    b.LoadFromLandValues(cp, v1);
    b.Parcele.CopyFrom(&im->Parcele);  // the parcels come from their own elements
    if (!cp) b.FIdTeren = im->FIdTeren;
    TLandValues v2{};
    b.SaveToLandValues(cp, otUPDATE_DATA_LAND, v2);
    EXPECT_EQ(v1, v2);
  }
  // A new property under UPDATE_DATA_LAND: the numbers are left out of the
  // values, the property keeps them; under FIRST_REGISTRATION they are written.
  auto im = MakeImobil();
  im->FImobilType = kImobNou;
  TLandValues v{};
  im->SaveToLandValues(true, otUPDATE_DATA_LAND, v);
  EXPECT_TRUE(v[ltE2IDENTIFIER].isEmpty() && v[ltPAPERLANDBOOKNO].isEmpty() && v[ltPAPERCADNO].isEmpty() &&
              v[ltTOPONO].isEmpty());
  EXPECT_EQ(im->FNrIE, QStringLiteral("123"));
  EXPECT_EQ(im->FNrTopo, QStringLiteral("7"));
  im->SaveToLandValues(true, otFIRST_REGISTRATION, v);
  EXPECT_EQ(v[ltE2IDENTIFIER], QStringLiteral("123"));
  EXPECT_EQ(v[ltTOPONO], QStringLiteral("7"));
  // The CSV string keeps what the property holds.
  TImobil b;
  ASSERT_TRUE(b.LoadFromCsvString(im->SaveToCsvString(ChCsvGrid), ChCsvGrid));
  EXPECT_EQ(b.FNrCad, QStringLiteral("123"));
  // The land identifier rule of CGXML and its legal area of 0.
  TLandValues g{};
  g[ltLANDID] = QStringLiteral("10001");
  g[ltE2IDENTIFIER] = QStringLiteral("88");
  g[ltCADGENNO] = QStringLiteral("0");
  g[ltPARCELLEGALAREA] = QStringLiteral("0");
  g[ltENCLOSED] = QStringLiteral("tRuE");
  TImobil c;
  c.LoadFromLandValues(false, g);
  EXPECT_EQ(c.FIdTeren, QStringLiteral("88"));
  EXPECT_FALSE(c.FHasSlegTeren);
  EXPECT_EQ(c.FImobNeimprej, 0);
  g[ltCADGENNO] = QStringLiteral("123");
  c.LoadFromLandValues(false, g);
  EXPECT_EQ(c.FIdTeren, QStringLiteral("123"));
  c.LoadFromLandValues(true, g);
  EXPECT_TRUE(c.FHasSlegTeren);
  // No buildings: no legal building area.
  auto only = MakeImobil();
  delete only->Parcele.SetParcela(1, nullptr);
  only->Parcele.Delete(1);
  only->SaveToLandValues(true, otUPDATE_DATA_LAND, v);
  EXPECT_TRUE(v[ltBUILDINGLEGALAREA].isEmpty());
}

TEST_F(ImobilTest, CsvNotesLotAndCodes) {
  struct Case {
    const char* notes;
    const char* lot;
  };
  for (const Case c : {Case{"LOT:7", ""}, Case{"LOT:x", "9"}, Case{"\\LOT:y", "2"}, Case{"\\\\z", ""},
                       Case{"plain", "3"}, Case{"a, \"b\"", ""}}) {
    auto im = MakeImobil();
    im->FObservatii = QString::fromUtf8(c.notes);
    im->FNrLot = QString::fromUtf8(c.lot);
    const QString csv = im->SaveToCsvString(ChCsvGrid);
    TImobil b;
    ASSERT_TRUE(b.LoadFromCsvString(csv, ChCsvGrid));
    EXPECT_EQ(b.FObservatii, im->FObservatii) << c.notes;
    EXPECT_EQ(b.FNrLot, im->FNrLot) << c.notes;
    EXPECT_EQ(b.SaveToCsvString(ChCsvGrid), csv);
  }
  // The older form: the lot in the notes field, the lot field dropped.
  TImobil old;
  ASSERT_TRUE(old.LoadFromCsvString(QStringLiteral("v,1,2,3,4,LOT:7,0,\u00CE,co,8,,0,"), ChCsvGrid));
  EXPECT_EQ(old.FNrLot, QStringLiteral("7"));
  EXPECT_TRUE(old.FObservatii.isEmpty());
  EXPECT_EQ(old.FImobilType, kImobVechi);
  EXPECT_EQ(old.FImobNeimprej, 0);
  EXPECT_EQ(old.FZonaCoop, 0);  // "co" in capitals is "CO"
  EXPECT_EQ(old.Parcele.Count(), 0);
  // A lower-case î is not a code; an unknown kind reads as general cadastre.
  ASSERT_TRUE(old.LoadFromCsvString(QStringLiteral("X,,,,,,,\u00EE,,,,,"), ChCsvGrid));
  EXPECT_EQ(old.FImobNeimprej, 255);
  EXPECT_EQ(old.FImobilType, kImobCadGen);
  // Fence -1 writes an empty field.
  auto im = MakeImobil();
  im->FImobNeimprej = 255;
  EXPECT_TRUE(im->SaveToCsvString(ChCsvGrid).contains(QStringLiteral(",12.5,,Nco,")));
}

TEST_F(ImobilTest, BadStoredDataFailsWithAReason) {
  auto im = MakeImobil(true);
  const QByteArray bytes = StreamOf(*im);
  for (int cut = 0; cut < bytes.size(); ++cut) {
    TImobil a;
    QString why;
    ASSERT_FALSE(LoadBytes(a, bytes.left(cut), &why)) << cut;
    EXPECT_FALSE(why.isEmpty()) << cut;
    EXPECT_EQ(a.Parcele.Count(), 0);
  }
  // An oversized text count.
  QByteArray big = bytes;
  big[1] = char(0xFF), big[2] = char(0xFF), big[3] = char(0xFF), big[4] = char(0x7F);
  TImobil a;
  QString why;
  EXPECT_FALSE(LoadBytes(a, big, &why));
  EXPECT_FALSE(why.isEmpty());
  // CSV: missing fields, a broken address; the caller's text stays.
  const QString csv = im->SaveToCsvString(ChCsvGrid);
  for (const QString& bad : {QStringLiteral("V,1,2,3"), csv.left(csv.indexOf(QStringLiteral("Lunii"))),
                             QString()}) {
    QString s = bad;
    EXPECT_FALSE(a.LoadFromCsvStringVar(s, ChCsvGrid, &why)) << bad.toStdString();
    EXPECT_EQ(s, bad);
    EXPECT_FALSE(why.isEmpty());
  }
}

// A description that does not read says at which field it stops and why:
// the field is counted over the whole text, quoted separators not counting.
TEST_F(ImobilTest, AnUnreadableDescriptionNamesItsFieldAndCause) {
  const QString good = QStringLiteral(
      "V,,,123,,,0,,,,,0,Adr,F,0,,1,,0,,Adr,F,0,,0,,,,,0,,0,0,0,,,0,0,3,1,0.0,0.0,2,0.0,10.0,3,10.0,10.0,,");
  ASSERT_TRUE(TImobil().LoadFromCsvString(good, ChCsvGrid));
  QString twoParcels = good;
  twoParcels.replace(QStringLiteral(",,1,,0,,Adr"), QStringLiteral(",,2,,0,,Adr"));
  const struct {
    const char* what;
    QString text;
    bool registerLoaded;
    int field;
    QString reason;
  } cases[] = {
      {"empty", QString(), true, 1, QStringLiteral("The description is empty")},
      {"cut in the property's fields", QStringLiteral("V,,,123,,"), true, 6,
       QStringLiteral("The description ends after field 5, before the property's data")},
      {"cut in the points", good.left(good.indexOf(QStringLiteral(",2,0.0,10.0")) + 1), true, 43,
       QStringLiteral("The description ends after field 42, before the outline's points")},
      {"more parcels announced than written", twoParcels, true, 50,
       QStringLiteral("The description ends after field 49, before the parcel's data")},
      {"a quote left open", QStringLiteral("V,,,123,,\"notă, 12,0,,,,,0,"), true, 6,
       QStringLiteral("The quotes opened in field 6 are not closed")},
      {"an address with no register", QStringLiteral("V,,,123,,,0,,,,,0,Adr,F,202,,,,,,,,,,,0,,"), false, 13,
       QStringLiteral("The address in field 13 names its locality by its SIRUTA code, and the SIRUTA register "
                      "is not loaded")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.registerLoaded) ResetVocabRegisters();
    TImobil im;
    QString why;
    TCsvFault fault;
    EXPECT_FALSE(im.LoadFromCsvString(c.text, ChCsvGrid, &why, &fault));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(fault.Field, c.field);
    EXPECT_EQ(fault.Text, c.reason);
  }
}

TEST_F(ImobilTest, ClipboardCarriesStreamAndCsvAndRefusesForeignBytes) {
  perstest::TPersMemClipboard clip;  // a clipboard in memory
  SetClipboardAccess(&clip);
  auto im = MakeImobil(true);
  im->CopyToClipboard();
  ASSERT_EQ(clip.items.size(), 1);
  EXPECT_EQ(clip.text, im->SaveToCsvString(ChCsvGrid));
  TImobil a;
  ASSERT_TRUE(a.PasteFromClipboard());
  EXPECT_TRUE(a.IsEqualWith(im.get()));
  // Only the text: read from it.
  const QString text = clip.text;
  clip.items.clear();
  TImobil b;
  ASSERT_TRUE(b.PasteFromClipboard());
  EXPECT_EQ(b.SaveToCsvString(ChCsvGrid), text);
  // Foreign bytes under the private format.
  clip.items = {{RegisterClipboardFormat(kClipFormatImobil), QByteArray("\x05garbage\xFF\xFF\xFF\x7F", 12)}};
  QString why;
  EXPECT_FALSE(b.PasteFromClipboard(&why));
  EXPECT_FALSE(why.isEmpty());
  SetClipboardAccess(nullptr);
}

// Nothing to read is no property: an empty text, or a clipboard holding
// neither form, fails and leaves the property as it was.
TEST_F(ImobilTest, EmptyTextOrClipboardLeavesThePropertyAsItWas) {
  perstest::TPersMemClipboard clip;
  SetClipboardAccess(&clip);
  auto im = MakeImobil(true);
  const QString before = im->SaveToCsvString(ChCsvGrid);
  QString empty;
  EXPECT_FALSE(im->LoadFromCsvString(QString(), ChCsvGrid));
  EXPECT_FALSE(im->LoadFromCsvStringVar(empty, ChCsvGrid));
  EXPECT_FALSE(im->PasteFromClipboard());
  EXPECT_EQ(im->SaveToCsvString(ChCsvGrid), before);
  SetClipboardAccess(nullptr);
}

// ---------------------------------------------------------------- rules and queries

TEST_F(ImobilTest, OperationTypeRulesAndAreaComparisons) {
  EXPECT_TRUE(ImobHasNrLot(kImobVechi, otAMALGAMATION));
  EXPECT_FALSE(ImobHasNrLot(kImobNou, otAMALGAMATION));
  EXPECT_TRUE(ImobHasNrLot(kImobNou, otDISMEMBER));
  EXPECT_FALSE(ImobHasNrLot(kImobVechi, otDISMEMBER));
  EXPECT_FALSE(ImobHasNrLot(kImobVechi, otNone));
  for (uint8_t k : {kImobNou, uint8_t(255), kImobCadGen}) {
    EXPECT_TRUE(ImobHasNrIeCfCadTopo(k, otFIRST_REGISTRATION));
    EXPECT_TRUE(ImobHasNrIeCfCadTopo(k, otRECTIFY_BOUNDARIES));
    EXPECT_FALSE(ImobHasNrIeCfCadTopo(k, otUPDATE_DATA_LAND));
  }
  EXPECT_TRUE(ImobHasNrIeCfCadTopo(kImobVechi, otNone));
  struct Case {
    double legal, measured;
    bool smaller, bigger;
  };
  for (const Case c : {Case{1000, 950, false, false}, Case{1000, 949, true, false}, Case{1000, 1021, false, true},
                       Case{1000, 1020, false, false}, Case{0.00005, 10, false, false}}) {
    auto im = MakeImobil();
    im->FSlegTeren = c.legal;
    TSubParcela s = im->GetParcelaTeren()->GetSubParcela(0);
    s.Smas = c.measured;
    im->GetParcelaTeren()->SetSubParcela(0, s);
    EXPECT_EQ(im->SupMasIsSmallerThanSupActe(), c.smaller) << c.measured;
    EXPECT_EQ(im->SupMasIsBiggerThanSupActe(), c.bigger) << c.measured;
    if (c.legal < 1) { EXPECT_EQ(im->GetDifSup(), 0); }
  }
}

TEST_F(ImobilTest, TextsAndSearches) {
  auto im = MakeImobil();
  TImobil t;
  t.FNrTopo = QStringLiteral("7");
  EXPECT_EQ(t.GetTextProp(QStringLiteral(", ")), QStringLiteral("Num\u0103r topografic 7"));
  TSubParcela s = im->GetParcelaTeren()->GetSubParcela(0);
  s.SetNrTarla(QStringLiteral("12"));
  s.SetNrParcela(QStringLiteral("34"));
  im->GetParcelaTeren()->SetSubParcela(0, s);
  const QString d = im->GetTextDescr(QStringLiteral(", "), QString(), false, true, true, true, false, true,
                                     false, false);
  EXPECT_TRUE(d.endsWith(QStringLiteral("nr. 5 (Tarla 12, Parcela 34)"))) << d.toStdString();
  EXPECT_EQ(im->GetFirstNrTarla(), QStringLiteral("12"));
  QList<bool> f;
  im->FNrIE = QStringLiteral("51234");
  EXPECT_TRUE(im->FindNrIeCfCad(QStringLiteral("*12*"), f));
  EXPECT_EQ(f, (QList<bool>{true, true, true}));
  im->FNrCF = QStringLiteral("9"), im->FNrCad = QStringLiteral("8");
  EXPECT_TRUE(im->FindNrIeCfCad(QStringLiteral("*12*"), f));
  EXPECT_EQ(f, (QList<bool>{true, false, false}));
}

// ---------------------------------------------------------------- checks

struct CheckCase {
  const char* name;
  std::function<void(TImobil&)> edit;
  uint8_t oper;
  int err;
  int parc1;
  const char* str1;
};

TEST_F(ImobilTest, IsValidAllReachesEveryMessage) {
  auto base = MakeImobil();
  TImobErr e;
  ASSERT_TRUE(base->IsValidAll(otUPDATE_DATA_LAND, true, 0, e)) << e.ErrNo;
  auto constr = [](TImobil& im) { return im.GetParcela(1); };
  auto units = [&](TImobil& im) {
    TConstrInfo& c = constr(im)->EditConstrInfo();
    c.LstIUinfo << Unit(1, QStringLiteral("1/2")) << Unit(2, QStringLiteral("1/2"));
    TPartiComInfo pc;
    pc.TipParteCom = QStringLiteral("Pod");
    c.LstPartiComInfo << pc;
  };
  const CheckCase cases[] = {
      {"kind", [](TImobil& im) { im.FImobilType = 255; }, otUPDATE_DATA_LAND, 257, -1, ""},
      {"fence", [](TImobil& im) { cadastre::IsSystematicMode = true, im.FImobNeimprej = 255; },
       otGENERAL_CADASTRE, 28, -1, ""},
      {"coop", [](TImobil& im) { cadastre::IsSystematicMode = true, im.FZonaCoop = 255; }, otGENERAL_CADASTRE,
       29, -1, ""},
      {"IE", [](TImobil& im) { im.FNrIE = QStringLiteral("12A"); }, otUPDATE_DATA_LAND, 2900, -1, ""},
      {"address", [](TImobil& im) { im.FAddress.Clear(); }, otUPDATE_DATA_LAND, 31, -1, ""},
      {"zip", [](TImobil& im) { cadastre::IsSystematicMode = true, im.FAddress.ZipCode = QStringLiteral(" "); },
       otGENERAL_CADASTRE, 731, -1, ""},
      {"uat", [](TImobil& im) { cadastre::IsSystematicMode = true, im.FIdTeren = QStringLiteral("1"); },
       otGENERAL_CADASTRE, 59, -1, ""},
      {"IE long", [](TImobil& im) { im.FNrIE = QString(201, u'1'); }, otUPDATE_DATA_LAND, 262, -1,
       "Identificator Electronic"},
      {"CF long", [](TImobil& im) { im.FNrCF = QString(201, u'1'); }, otUPDATE_DATA_LAND, 262, -1, "Număr CF"},
      {"cad long", [](TImobil& im) { im.FNrCad = QString(201, u'1'); }, otUPDATE_DATA_LAND, 262, -1,
       "Număr cadastral"},
      {"topo long", [](TImobil& im) { im.FNrTopo = QString(201, u'1'); }, otUPDATE_DATA_LAND, 262, -1,
       "Număr topografic"},
      {"lot long", [](TImobil& im) { im.FNrLot = QString(300, u'1'); }, otAMALGAMATION, 262, -1, "Număr lot"},
      {"notes long", [](TImobil& im) { im.FObservatii = QString(2001, u'x'); }, otUPDATE_DATA_LAND, 262, -1,
       "Observaţii"},
      {"no parcel", [](TImobil& im) { im.Parcele.Clear(); }, otUPDATE_DATA_LAND, 32, -1, ""},
      {"no land", [](TImobil& im) { im.Parcele.Delete(0); }, otUPDATE_DATA_LAND, 3601, -1, ""},
      {"land not first", [](TImobil& im) { im.Parcele.Swap(0, 1); }, otUPDATE_DATA_LAND, 3601, -1, ""},
      {"no sub-parcel", [](TImobil& im) { im.GetParcela(0)->SubParceleList.Clear(); }, otUPDATE_DATA_LAND, 37, 0,
       ""},
      {"sub-parcel item",
       [](TImobil& im) {
         TSubParcela s = im.GetParcela(0)->GetSubParcela(0);
         s.CategFol.clear();
         im.GetParcela(0)->SetSubParcela(0, s);
       },
       otUPDATE_DATA_LAND, -1, 0, "1"},
      {"same sub-parcel number",
       [](TImobil& im) {
         TSubParcela s = im.GetParcela(0)->GetSubParcela(0);
         s.Smas = 200;
         im.GetParcela(0)->SetSubParcela(0, s);
         im.GetParcela(0)->SubParceleList.Add(s);
       },
       otUPDATE_DATA_LAND, 43, 0, "1"},
      {"areas differ",
       [](TImobil& im) {
         TSubParcela s = im.GetParcela(0)->GetSubParcela(0);
         s.Smas = 401;
         im.GetParcela(0)->SetSubParcela(0, s);
       },
       otUPDATE_DATA_LAND, 44, 0, ""},
      {"no legal area", [](TImobil& im) { im.FHasSlegTeren = false; }, otUPDATE_DATA_LAND, 45, -1, ""},
      {"no building", [](TImobil& im) { im.Parcele.Delete(1); }, otCREATE_UI, 250, -1, ""},
      {"building address", [&](TImobil& im) { constr(im)->EditAddress().Clear(); }, otUPDATE_DATA_LAND, 46, 1, "C1"},
      {"building locality", [&](TImobil& im) { constr(im)->EditAddress().SetAddressSiruta(201); }, otUPDATE_DATA_LAND,
       47, 1, "C1"},
      {"building zip",
       [&](TImobil& im) {
         cadastre::IsSystematicMode = true;
         im.FImobilType = kImobCadGen;
         constr(im)->EditAddress().ZipCode.clear();
       },
       otGENERAL_CADASTRE, 747, 1, "C1"},
      {"building number", [&](TImobil& im) { constr(im)->FNumar = 0; }, otUPDATE_DATA_LAND, 748, 1, "1"},
      {"one unit",
       [&](TImobil& im) {
         units(im);
         constr(im)->EditConstrInfo().LstIUinfo.removeLast();
         constr(im)->EditConstrInfo().LstIUinfo[0].CotaPartCom = QStringLiteral("1/1");
         constr(im)->EditConstrInfo().LstIUinfo[0].CotaTerenIndiv = QStringLiteral("1/1");
       },
       otUPDATE_DATA_UI, 2125, 1, "C1"},
      {"common quotas above 1",
       [&](TImobil& im) {
         units(im);
         constr(im)->EditConstrInfo().LstIUinfo[1].CotaPartCom = QStringLiteral("2/3");
       },
       otUPDATE_DATA_LAND, 2120, 1, "C1"},
      {"land quotas above 1",
       [&](TImobil& im) {
         units(im);
         constr(im)->EditConstrInfo().LstIUinfo[1].CotaTerenIndiv = QStringLiteral("2/3");
       },
       otUPDATE_DATA_LAND, 2121, 1, "C1"},
      {"common quota overflow",
       [&](TImobil& im) {
         units(im);
         constr(im)->EditConstrInfo().LstIUinfo[0].CotaPartCom = QStringLiteral("1/9223372036854775807");
         constr(im)->EditConstrInfo().LstIUinfo[1].CotaPartCom = QStringLiteral("1/9223372036854775806");
       },
       otUPDATE_DATA_LAND, 2123, 1, "C1"},
      {"land quota overflow",
       [&](TImobil& im) {
         units(im);
         constr(im)->EditConstrInfo().LstIUinfo[0].CotaTerenIndiv = QStringLiteral("1/9223372036854775807");
         constr(im)->EditConstrInfo().LstIUinfo[1].CotaTerenIndiv = QStringLiteral("1/9223372036854775806");
       },
       otUPDATE_DATA_LAND, 2124, 1, "C1"},
      // The parcel list's own unit check (its row is a building ordinal).
      {"no unit to create", [](TImobil&) {}, otCREATE_UI, 252, 0, ""},
      {"units on UPDATE_DATA_UI", [&](TImobil& im) { units(im); }, otUPDATE_DATA_UI, 255, 0, ""},
      {"group code empty", [&](TImobil& im) { constr(im)->EditConstrInfo().CodGrupDest.clear(); }, otUPDATE_DATA_LAND, 48,
       1, "C1"},
      {"group code unknown", [&](TImobil& im) { constr(im)->EditConstrInfo().CodGrupDest = QStringLiteral("ZZ"); },
       otUPDATE_DATA_LAND, 48, 1, "C1"},
      {"sector, one unit",
       [&](TImobil& im) {
         cadastre::IsSystematicMode = true;
         im.FImobilType = kImobCadGen;
         units(im);
         constr(im)->EditConstrInfo().LstIUinfo.removeLast();
         constr(im)->EditConstrInfo().HasAreActe = false;
       },
       otGENERAL_CADASTRE, 2291, 1, "C1"},
      {"registered 0", [&](TImobil& im) { units(im), constr(im)->EditConstrInfo().HasNrNiv = false; }, otRECREATE_UI,
       229, 1, "C1"},
      {"registered negative", [&](TImobil& im) { units(im), constr(im)->EditConstrInfo().NrUnitInscrise = -1; },
       otUPDATE_DATA_UI, 229, 1, "C1"},
      {"registered as units",
       [&](TImobil& im) {
         units(im);
         constr(im)->EditConstrInfo().NrUnitInscrise = 2;
         constr(im)->EditConstrInfo().HasNrNiv = false;
       },
       otRECREATE_UI, 230, 1, "C1"},
      {"levels under RECREATE_UI",
       [&](TImobil& im) {
         units(im);
         constr(im)->EditConstrInfo().NrUnitInscrise = 1;
         constr(im)->EditConstrInfo().HasNrNiv = false;
       },
       otRECREATE_UI, 49, 1, "C1"},
      {"levels", [&](TImobil& im) { constr(im)->EditConstrInfo().NrNiv = 0; }, otUPDATE_DATA_LAND, 49, 1, "C1"},
      {"deeds", [&](TImobil& im) { constr(im)->EditConstrInfo().HasAreActe = false; }, otUPDATE_DATA_LAND, 50, 1, "C1"},
      {"notes", [&](TImobil& im) { constr(im)->EditConstrInfo().FMentiuni.clear(); }, otUPDATE_DATA_LAND, 51, 1, "C1"},
      {"unit", [&](TImobil& im) { units(im), constr(im)->EditConstrInfo().LstIUinfo[1].NrAp.clear(); },
       otUPDATE_DATA_LAND, 213, 1, "C1"},
      {"unit text long", [&](TImobil& im) { units(im), constr(im)->EditConstrInfo().LstIUinfo[1].Sc = QString(51, u'S'); },
       otUPDATE_DATA_LAND, 260, 1, "Scara"},
      {"unit identifiers", [&](TImobil& im) { units(im), constr(im)->EditConstrInfo().LstIUinfo[1].Identifier = 1; },
       otUPDATE_DATA_LAND, 2311, 1, "C1"},
      {"no common parts", [&](TImobil& im) { units(im), constr(im)->EditConstrInfo().LstPartiComInfo.clear(); },
       otUPDATE_DATA_LAND, 231, 1, "C1"},
      {"common parts long",
       [&](TImobil& im) {
         units(im);
         for (int k = 0; k < 30; ++k) {
           TPartiComInfo pc;
           pc.TipParteCom = QStringLiteral("Alte spaţii comune %1").arg(k);
           constr(im)->EditConstrInfo().LstPartiComInfo << pc;
         }
       },
       otUPDATE_DATA_LAND, 2310, 1, "C1"},
      {"same building numbers",
       [&](TImobil& im) { im.Parcele.Add(Square(false, 1, 500001, 600001, 2, QStringLiteral("D"))), im.GetParcela(2)->EditAddress() = im.FAddress, im.GetParcela(2)->EditConstrInfo() = constr(im)->EditConstrInfo(); },
       otUPDATE_DATA_LAND, 52, 1, "1"},
      {"scan missing",
       [](TImobil& im) {
         cadastre::IsSystematicMode = true;
         im.FImobilType = kImobCadGen;
         im.FScanFileFisaDate = QStringLiteral("/nonexistent/fd.pdf");
       },
       otGENERAL_CADASTRE, 126, -1, "/nonexistent/fd.pdf"},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    cadastre::IsSystematicMode = false;
    auto im = MakeImobil();
    c.edit(*im);
    const QString before = im->SaveToCsvString(ChCsvGrid);
    TImobErr r;
    const bool ok = im->IsValidAll(c.oper, true, c.err == 59 ? 999 : 0, r);
    EXPECT_FALSE(ok);
    if (c.err >= 0) EXPECT_EQ(r.ErrNo, c.err);
    else EXPECT_GT(r.ErrNo, 0);
    EXPECT_EQ(r.IndexParc1, c.parc1);
    if (*c.str1) { EXPECT_EQ(r.StrErr1, QString::fromUtf8(c.str1)); }
    if (c.parc1 > 0) { EXPECT_EQ(r.IdChkSum, im->GetParcela(c.parc1)->IdChkSum()); }
    EXPECT_FALSE(GetMsgVUD(r.ErrNo).isEmpty()) << r.ErrNo;
    EXPECT_EQ(im->SaveToCsvString(ChCsvGrid), before) << "a check changed the property";
  }
  cadastre::IsSystematicMode = false;
}

TEST_F(ImobilTest, CoordinateAndPointNameChecks) {
  struct Case {
    const char* name;
    std::function<void(TImobil&)> edit;
    int err;
    int parc;
  };
  const Case cases[] = {
      {"outside land", [](TImobil& im) { im.GetParcela(1)->SetPoint(0, Pt("C1", 499990, 600005)); }, 54, 1},
      {"inside building",
       [](TImobil& im) {
         im.Parcele.Add(Square(false, 2, 500006, 600006, 2, QStringLiteral("D")));
       },
       97, 2},
      {"no point", [](TImobil& im) { im.GetParcela(1)->ClearPoints(); }, 55, 1},
      {"two points",
       [](TImobil& im) {
         im.GetParcela(1)->SetCountPoint(2);
       },
       56, 1},
      {"zero area",
       [](TImobil& im) {
         im.GetParcela(1)->SetLstPoint({Pt("C1", 500005, 600005), Pt("C2", 500005, 600010), Pt("C3", 500005, 600015)});
       },
       57, 1},
      {"crossing sides",
       [](TImobil& im) {
         TParcela* c = im.GetParcela(1);
         const TParcPoint a = c->GetPoint(1), b = c->GetPoint(2);
         c->SetPoint(1, b), c->SetPoint(2, a);
         c->SetPoint(3, Pt("C4", 500015, 600002));
         (void)a, (void)b;
         c->SetPoint(1, Pt("C2", 500005, 600015));
         c->SetPoint(2, Pt("C3", 500015, 600015));
         c->SetPoint(3, Pt("C4", 500015, 600005));
         c->AddPoint(Pt("C5", 500010, 600019));
       },
       58, 1},
      {"side goes back",
       [](TImobil& im) {
         TLstParcPoint l = im.GetParcela(1)->LstPoint();
         l.insert(2, Pt("S", 500008, 600018));
         l.insert(3, Pt("C2b", 500005, 600015));
         im.GetParcela(1)->SetLstPoint(l);
       },
       1881, 1},
      {"close points",
       [](TImobil& im) {
         TLstParcPoint l = im.GetParcela(1)->LstPoint();
         l.insert(2, Pt("C5", 500005, 600015.0005));
         im.GetParcela(1)->SetLstPoint(l);
       },
       265, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto im = MakeImobil();
    c.edit(*im);
    TImobErr r;
    EXPECT_FALSE(im->IsValidCoordParcele(otUPDATE_DATA_LAND, QStringLiteral("I1"), r));
    if (c.err > 0) { EXPECT_EQ(r.ErrNo, c.err); }
    EXPECT_EQ(r.IndexParc1, c.parc);
    EXPECT_EQ(r.IdChkSum, im->GetParcela(c.parc)->IdChkSum());
  }
  auto ok = MakeImobil();
  TImobErr r;
  EXPECT_TRUE(ok->IsValidCoordParcele(otUPDATE_DATA_LAND, QStringLiteral("I1"), r)) << r.ErrNo;
  // Point names: off leaves the outputs; on finds 1771, 1772, 1783.
  r.ErrNo = 77;
  cadastre::GWorkWithPts = false;
  ok->GetParcela(0)->SetPoint(1, Pt("T1", 500000, 600020));
  EXPECT_FALSE(ok->VerifNumeComune(QStringLiteral("I1"), r));
  EXPECT_EQ(r.ErrNo, 77);
  cadastre::GWorkWithPts = true;
  EXPECT_TRUE(ok->VerifNumeComune(QStringLiteral("I1"), r));
  EXPECT_EQ(r.ErrNo, 1771);
  ok->GetParcela(0)->SetPoint(1, Pt("T2", 500000, 600020));
  ok->GetParcela(1)->SetPoint(1, Pt("C1", 500005, 600015));
  EXPECT_TRUE(ok->VerifNumeComune(QStringLiteral("I1"), r));
  EXPECT_EQ(r.ErrNo, 1772);
  EXPECT_EQ(r.StrErr2, QStringLiteral("C1"));
  ok->GetParcela(1)->SetPoint(1, Pt("C2", 500005, 600015));
  ok->Parcele.Add(Square(false, 2, 500016, 600016, 2, QStringLiteral("C")));
  EXPECT_TRUE(ok->VerifNumeComune(QStringLiteral("I1"), r));
  EXPECT_EQ(r.ErrNo, 1783);
  EXPECT_EQ(r.IndexParc1, 1);
  EXPECT_EQ(r.IndexParc2, 2);
}

// ---------------------------------------------------------------- warnings

struct AtentSeen {
  int no, parc, p1, p2;
  int32_t chk;
  QString s1, s2;
};

TEST_F(ImobilTest, WarningPassesReportEveryFinding) {
  struct Case {
    const char* name;
    std::function<void(TImobil&)> edit;
    uint8_t oper;
    int8_t destSector;
    const char* nrTopo;
    int no;
    int parc;
    const char* s1;
  };
  const Case cases[] = {
      {"500", [](TImobil&) { cadastre::IsSystematicMode = true; }, otGENERAL_CADASTRE, 0, "", 500, -1, "Extravilan"},
      {"501", [](TImobil& im) { im.FSlegTeren = 500; }, otUPDATE_DATA_LAND, -1, "", 501, 0, "5"},
      {"502",
       [](TImobil& im) {
         im.FSlegTeren = 300;
         cadastre::ProcMajSupActe = 2.5;
       },
       otUPDATE_DATA_LAND, -1, "", 502, 0, "2.5"},
      {"503",
       [](TImobil& im) {
         TSubParcela s = im.GetParcela(0)->GetSubParcela(0);
         s.CategFol = QStringLiteral("A");
         im.GetParcela(0)->SetSubParcela(0, s);
       },
       otUPDATE_DATA_LAND, -1, "", 503, 0, ""},
      {"504",
       [](TImobil& im) {
         TSubParcela s = im.GetParcela(0)->GetSubParcela(0);
         s.Smas = 50;
         im.GetParcela(0)->SetSubParcela(0, s);
         s.CategFol = QStringLiteral("A");
         s.Nr = QStringLiteral("2");
         s.Smas = 350;
         im.GetParcela(0)->SubParceleList.Add(s);
       },
       otUPDATE_DATA_LAND, -1, "", 504, 0, ""},
      {"505",
       [](TImobil& im) {
         // A negative measured area puts the land below the built area
         // while the CC sub-parcel still holds it.
         TSubParcela s = im.GetParcela(0)->GetSubParcela(0);
         s.Smas = 100;
         im.GetParcela(0)->SetSubParcela(0, s);
         s.Nr = QStringLiteral("2"), s.CategFol = QStringLiteral("A"), s.Smas = -10;
         im.GetParcela(0)->SubParceleList.Add(s);
         im.FHasSlegTeren = false;
       },
       otNone, -1, "", 505, 0, ""},
      {"517",
       [](TImobil& im) {
         TSubParcela s = im.GetParcela(0)->GetSubParcela(0);
         s.Smas = 200;
         im.GetParcela(0)->SetSubParcela(0, s);
         s.DestTerenType = 0;
         s.Nr = QStringLiteral("2");
         im.GetParcela(0)->SubParceleList.Add(s);
       },
       otUPDATE_DATA_LAND, -1, "", 517, 2, "intravilan"},
      {"525", [](TImobil& im) { im.FHasSlegTeren = false, im.FNrCF.clear(), im.FNrIE.clear(); }, otGENERAL_CADASTRE,
       -1, "", 525, 0, ""},
      {"534", [](TImobil&) {}, otUPDATE_DATA_LAND, -1, "99", 534, 1, "99"},
      {"535", [](TImobil& im) { im.FHasSlegTeren = false; }, otUPDATE_DATA_LAND, -1, "", 535, 1, "123"},
      {"536", [](TImobil& im) { im.FHasSlegTeren = false, im.FNrCF.clear(); }, otUPDATE_DATA_LAND, -1, "", 536, 1,
       "123"},
      {"537", [](TImobil& im) { im.GetParcela(1)->EditAddress().SetPostalNumber(QStringLiteral("9")); },
       otUPDATE_DATA_LAND, -1, "", 537, 1, "C1"},
      {"541",
       [](TImobil& im) {
         TSubParcela s = im.GetParcela(0)->GetSubParcela(0);
         s.Smas = 100.2;
         im.GetParcela(0)->SetSubParcela(0, s);
         im.FHasSlegTeren = false;
         TParcela* c = im.GetParcela(1);
         c->SetPoint(2, Pt("C3", 500015, 600015.03));
       },
       otNone, -1, "", 541, 0, ""},
      {"554", [](TImobil& im) { im.GetParcela(1)->FNumar = 2; }, otUPDATE_DATA_LAND, -1, "", 554, 1, ""},
      {"557",
       [](TImobil& im) {
         cadastre::IsSystematicMode = true;
         im.GetParcela(1)->EditConstrInfo().FMentiuni.clear();
       },
       otGENERAL_CADASTRE, -1, "", 557, 1, "C1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cadastre::IsSystematicMode = false;
    cadastre::ProcMajSupActe = 2;
    auto im = MakeImobil();
    c.edit(*im);
    std::vector<AtentSeen> seen;
    const bool any = im->AtentDateParcele(c.oper, true, 7, 3, c.destSector, QString::fromUtf8(c.nrTopo),
                                          [&](int row, int imob, int parc, int no, int32_t chk, const QString& s1,
                                              const QString& s2) {
                                            EXPECT_EQ(row, 7);
                                            EXPECT_EQ(imob, 3);
                                            seen.push_back({no, parc, -1, -1, chk, s1, s2});
                                          });
    EXPECT_TRUE(any);
    EXPECT_TRUE(im->AtentDateParcele(c.oper, true, 7, 3, c.destSector, QString::fromUtf8(c.nrTopo), nullptr));
    const auto it = std::find_if(seen.begin(), seen.end(), [&](const AtentSeen& s) { return s.no == c.no; });
    ASSERT_NE(it, seen.end());
    EXPECT_EQ(it->parc, c.parc);
    if (*c.s1) { EXPECT_EQ(it->s1, QString::fromUtf8(c.s1)); }
    if (c.no == 537) { EXPECT_EQ(it->s2, QString::fromUtf16(u"numărul poştal")); }
    if (c.no >= 501 && c.no <= 505) { EXPECT_EQ(it->chk, im->GetParcela(0)->IdChkSum()); }
    EXPECT_FALSE(GetWarningVUD(c.no).isEmpty());
  }
  cadastre::IsSystematicMode = false;
  auto clean = MakeImobil();
  EXPECT_FALSE(clean->AtentDateParcele(otUPDATE_DATA_LAND, true, 0, 0, -1, QString(), nullptr));
  // A building differing only in block and apartment gives no 537.
  clean->GetParcela(1)->EditAddress().Block = QStringLiteral("B1");
  clean->GetParcela(1)->EditAddress().ApNo = QStringLiteral("4");
  EXPECT_FALSE(clean->AtentDateParcele(otUPDATE_DATA_LAND, true, 0, 0, -1, QString(), nullptr));

  // Coordinates: 506, 507, 508, 548.
  auto im = MakeImobil();
  TParcela* c = im->GetParcela(1);
  TLstParcPoint l = c->LstPoint();
  l.insert(2, Pt("C6", 500005, 600005));  // C1 again
  l.append(Pt("C5", 0, 600005));
  c->SetLstPoint(l);
  std::vector<AtentSeen> seen;
  EXPECT_TRUE(im->AtentCoordParcele(1, 2, [&](int, int, int parc, int p1, int p2, int no, int32_t chk,
                                              const QString& s1, const QString& s2) {
    seen.push_back({no, parc, p1, p2, chk, s1, s2});
  }));
  auto has = [&](int no) {
    return std::find_if(seen.begin(), seen.end(), [&](const AtentSeen& s) { return s.no == no; }) != seen.end();
  };
  EXPECT_TRUE(has(506));
  EXPECT_TRUE(has(507));
  EXPECT_TRUE(has(508));
  for (const AtentSeen& s : seen) EXPECT_EQ(s.chk, c->IdChkSum());
  // A cut-out enclave whose doubled side is not the closing one: 548 on the land.
  TLstParcPoint ring;
  for (const auto& q : {std::pair{0., 20.}, {20., 20.}, {20., 0.}, {0., 0.}, {5., 5.}, {5., 10.}, {10., 10.},
                        {10., 5.}, {5., 5.}, {0., 0.}})
    ring << Pt(QStringLiteral("E%1").arg(ring.size() + 1), 500000 + q.first, 600000 + q.second);
  im->GetParcela(0)->SetLstPoint(ring);
  seen.clear();
  im->AtentCoordParcele(1, 2, [&](int, int, int parc, int p1, int p2, int no, int32_t chk, const QString& s1,
                                  const QString& s2) { seen.push_back({no, parc, p1, p2, chk, s1, s2}); });
  EXPECT_TRUE(has(548));
  auto quiet = MakeImobil();
  EXPECT_FALSE(quiet->AtentCoordParcele(0, 0, [](int, int, int parc, int, int, int no, int32_t, const QString&,
                                                  const QString&) { ADD_FAILURE() << no << " on " << parc; }));
}

TEST_F(ImobilTest, ComparisonNamesPropertyAndParcelDifferences) {
  auto a = MakeImobil(), b = MakeImobil();
  EXPECT_TRUE(a->IsEqualWith(b.get()));
  EXPECT_TRUE(a->GetElemDifWith(b.get()).isEmpty());
  b->FNrCF = QStringLiteral("9");
  EXPECT_EQ(a->GetElemDifWith(b.get()), QString::fromUtf16(u"numărul CF"));
  b->FNrCad = QStringLiteral("9");
  b->GetParcela(1)->EditConstrInfo().NrNiv = 5;
  const QString d = a->GetElemDifWith(b.get());
  const QString want = QString::fromUtf16(u"numărul CF") + cadastre::SepEnum + QString::fromUtf16(u"numărul cadastral") +
                       cadastre::SepFinEnum + QStringLiteral("parcela C1 (");
  EXPECT_TRUE(d.startsWith(want)) << d.toStdString();
  EXPECT_FALSE(a->IsEqualWith(b.get()));
}

// A land's extent taken from its points (its own box unset, or the size
// taken from the points) is the box and centroid a parcel made of those
// points alone measures: over random outlines of 1 to 40 points, in any
// winding, and with points given twice.
TEST_F(ImobilTest, LandLimitsFromThePointsAreThoseOfAParcelOfThem) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> coord(-50, 50);
  for (int round = 0; round < 400; ++round) {
    TParcela land;
    land.SetIsTeren(true);
    const int n = 1 + round % 40;
    const double x0 = 500000 + coord(gen) * 100, y0 = 300000 + coord(gen) * 100;
    for (int i = 0; i < n; ++i) land.AddPoint(x0 + coord(gen), y0 + coord(gen));
    if (round % 7 == 0 && n > 1) land.AddPoint(land.LstPoint()[0].X, land.LstPoint()[0].Y);
    land.FUsePointsSize = round % 2 == 0;  // the own box is left at zero otherwise
    TParcela oracle;
    oracle.SetLstPoint(land.LstPoint());
    oracle.SetMinMaxForAllPoints();
    oracle.SetCentroid(false);
    const TMinMaxRec r = TImobil::LandLimits(&land);
    const double got[] = {r.Xmin, r.Ymin, r.Xmax, r.Ymax, r.Xcen, r.Ycen, r.Ocen};
    const double want[] = {oracle.FXmin, oracle.FYmin, oracle.FXmax, oracle.FYmax,
                           oracle.FXcen, oracle.FYcen, oracle.FOcen};
    for (int i = 0; i < 7; ++i) ASSERT_EQ(got[i], want[i]) << "round " << round << ", value " << i;
  }
}

}  // namespace
}  // namespace plovit::cadastre
