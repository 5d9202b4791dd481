// The texts of the immovables, worked out by hand: area sums and the dotted
// fall-back, locations and address parts, descriptions of the buildings,
// compositions of lots and immovables, the first individual unit, the
// urbanism request's immovable, building addresses counted across the
// immovables, coordinate tables as whole documents, and balanced fragments
// for every text of a work full of RTF's own characters.
#include <gtest/gtest.h>

#include <QLocale>

#include "../../../cadastre/vocab/tests/RegistersFixture.h"
#include "AttribInterpret.h"
#include "AttribWorkKit.h"
#include "InfoSuplLucr.h"
#include "VarMSO.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using namespace plovit::cadastre::attribtest;
using namespace plovit::cadastre;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
QString Dots14() { return QString(". ").repeated(14) + QStringLiteral("mp"); }

class AttribImmovables : public test::RegistersTest {
 protected:
  void SetUp() override {
    test::RegistersTest::SetUp();
    SetTextSeparators(QStringLiteral(","), QStringLiteral(","), U("şi"), QStringLiteral(" "), QStringLiteral("-"));
    NrZecSup = 0;
    NrZecSupConstr = 0;
  }
  void TearDown() override {
    IsSystematicMode = false;
    test::RegistersTest::TearDown();
  }
  QString At(TAtribType at, int idx = 0) const { return a->GetStrAtrib(at, {}, idx); }
  void Make(int8_t type, const TInfoSuplLucr& info = TInfoSuplLucr()) {
    imobile.FOperType = type;
    a = std::make_unique<TAttribInterpret>(TPersAut(), nullptr, nullptr, &imobile, QString(), QString(), QString(),
                                           type, 0, false, false, false, false, 2, info);
  }
  TImobile imobile;
  std::unique_ptr<TAttribInterpret> a;
};

TEST_F(AttribImmovables, AreaSumsAndTheDottedFallBack) {
  Make(0);
  for (TAtribType at : {atS_TOT_MAS_T_IMOB_V, atS_SUM_MAS_T_IMOBILE, atS_MAS_ZONA_STUD}) EXPECT_EQ(At(at), Dots14());
  EXPECT_EQ(At(atS_MAS_T_IMOB_XX, 1), Dots14());
  TImobil* one = AttribImobil(kImobVechi, 202);
  AttribLand(one, 20, 10, {AttribSub(QStringLiteral("1"), 200, 1, QStringLiteral("CC"), {}, {})});
  one->FHasSlegTeren = true, one->FSlegTeren = 210, one->FSlegConstr = 19;
  AttribBuilding(one, 1, 5, 4);
  TImobil* two = AttribImobil(kImobVechi, 200);
  AttribLand(two, 30, 10, {AttribSub(QStringLiteral("1"), 300, 0, QStringLiteral("A"), {}, {})});
  TImobil* three = AttribImobil(kImobNou, 202);
  AttribLand(three, 25, 20, {AttribSub(QStringLiteral("1"), 500, 1, QStringLiteral("CC"), {}, {})});
  TImobil* four = AttribImobil(kImobVechi, 202);  // land without points: it does not count
  AttribLand(four, 0, 0, {AttribSub(QStringLiteral("1"), 70, 1, QStringLiteral("CC"), {}, {})});
  for (TImobil* im : {one, two, three, four}) imobile.Add(im);
  EXPECT_EQ(At(atS_TOT_MAS_T_IMOB_V), QStringLiteral("200 mp + 300 mp = 500 mp"));
  EXPECT_EQ(At(atS_TOT_MAS_T_IMOB_N), QStringLiteral("500 mp"));
  EXPECT_EQ(At(atS_TOT_MAS_T_IMOBILE), QStringLiteral("200 mp + 300 mp + 500 mp = 1000 mp"));
  EXPECT_EQ(At(atS_SUM_MAS_T_IMOB_V), QStringLiteral("500 mp"));
  EXPECT_EQ(At(atS_SUM_MAS_T_IMOBILE), QStringLiteral("1000 mp"));
  EXPECT_EQ(At(atS_MAS_T_IMOB_XX, 2), QStringLiteral("300 mp"));
  EXPECT_EQ(At(atS_MAS_T_IMOB_XX, 4), Dots14());
  EXPECT_EQ(At(atS_MAS_T_IMOB_XX, 5), Dots14());
  EXPECT_EQ(At(atS_TOT_ACTE_T_IMOB_V), QStringLiteral("210 mp"));
  EXPECT_EQ(At(atS_SUM_ACTE_T_IMOB_N), QStringLiteral("0 mp"));  // immovables, but no new one counts
  EXPECT_EQ(At(atS_TOT_ACTE_T_IMOB_N), Dots14());
  EXPECT_EQ(At(atS_MAS_C_IMOB_XX, 1), QStringLiteral("20 mp"));
  EXPECT_EQ(At(atS_ACTE_C_IMOB_XX, 1), QStringLiteral("19 mp"));
  EXPECT_EQ(At(atS_MAS_C_IMOB_XX, 2), Dots14());  // no building
  EXPECT_EQ(At(atS_SUM_MAS_C_IMOB_N), QStringLiteral("0 mp"));
  EXPECT_EQ(At(atS_SUM_MAS_C_IMOBILE), QStringLiteral("20 mp"));
  EXPECT_EQ(At(atS_MAS_ZONA_STUD), Dots14());  // not a technical reception

  // A technical reception: the study zone's area, also without immovables;
  // without a zone the land areas of all immovables.
  TInfoSuplLucr info;
  info.InfoSuplRT.HasZonaStud = true;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 10.0}, {10.0, 0.0}}) {
    TParcPoint p;
    p.X = x, p.Y = y;
    info.InfoSuplRT.LstPointZS += p;
  }
  Make(9, info);
  EXPECT_EQ(At(atS_MAS_ZONA_STUD), QStringLiteral("50 mp"));
  TAttribInterpret none(TPersAut(), nullptr, nullptr, nullptr, {}, {}, {}, 9, 0, false, false, false, false, 2, info);
  EXPECT_EQ(none.GetStrAtrib(atS_MAS_ZONA_STUD, {}, 0), QStringLiteral("50 mp"));
  info.InfoSuplRT.HasZonaStud = false;
  Make(9, info);
  EXPECT_EQ(At(atS_MAS_ZONA_STUD), QStringLiteral("200 mp + 300 mp + 500 mp = 1000 mp"));
}

// Building areas are written with the building decimals of the options, as
// the grid and the exchange file have them; land areas with the land ones.
TEST_F(AttribImmovables, BuildingAreasKeepTheirDecimals) {
  NrZecSupConstr = 1;
  Make(0);
  TImobil* one = AttribImobil(kImobVechi, 202);
  AttribLand(one, 20, 10, {AttribSub(QStringLiteral("1"), 200, 1, QStringLiteral("CC"), {}, {})});
  one->FSlegConstr = 99.4;
  AttribBuilding(one, 1, 14.2, 7);  // 99.4 m²
  TImobil* two = AttribImobil(kImobNou, 202);
  AttribLand(two, 30, 10, {AttribSub(QStringLiteral("1"), 300, 1, QStringLiteral("CC"), {}, {})});
  AttribBuilding(two, 1, 5, 4.06);  // 20.3 m²
  imobile.Add(one);
  imobile.Add(two);
  EXPECT_EQ(At(atS_MAS_C_IMOB_XX, 1), QStringLiteral("99.4 mp"));
  EXPECT_EQ(At(atS_ACTE_C_IMOB_XX, 1), QStringLiteral("99.4 mp"));
  EXPECT_EQ(At(atS_TOT_MAS_C_IMOBILE), QStringLiteral("99.4 mp + 20.3 mp = 119.7 mp"));
  EXPECT_EQ(At(atS_SUM_MAS_C_IMOB_V), QStringLiteral("99.4 mp"));
  EXPECT_EQ(At(atS_MAS_T_IMOB_XX, 1), QStringLiteral("200 mp"));
}

TEST_F(AttribImmovables, NumberListsWithoutImmovablesGiveTheirDots) {
  TAttribInterpret none{TPersAut()};
  for (TAtribType at : {atTOT_NR_IE, atTOT_NR_CAD, atTOT_NR_CF, atTOT_NR_TOPO})
    EXPECT_EQ(none.GetStrAtrib(at, {}, 0), QString(". ").repeated(16).trimmed()) << int(at);
  EXPECT_EQ(none.GetStrAtrib(atSECT_CAD_IMOB, {}, 0), QString(QChar(0x2013)));
  EXPECT_TRUE(none.GetStrAtrib(atTOT_CF_CAD, {}, 0).isEmpty());
  EXPECT_TRUE(none.GetStrAtrib(atCOMP_PARC_IMOBILE, {}, 0).isEmpty());
  EXPECT_TRUE(none.GetStrAtrib(atRTF_TAB_INV_COO_LUCR, {}, 0).isEmpty());
}

TEST_F(AttribImmovables, LocationsAndAddressParts) {
  Make(0);
  EXPECT_EQ(At(atTOT_NR_CF), QString(". ").repeated(16).trimmed());
  EXPECT_TRUE(At(atJUD_IMOB_V).isEmpty());
  EXPECT_TRUE(At(atTOT_NUME_FIS).isEmpty());
  TImobil* one = AttribImobil(kImobVechi, 202);  // Luna de Sus, Floreşti, Cluj: built-up area
  one->FAddress.SetStreet(13, QStringLiteral("Lungă"));
  one->FAddress.SetPostalNumber(QStringLiteral("5{a}"));
  one->FAddress.Block = QStringLiteral("B1"), one->FAddress.Entry = QStringLiteral("2");
  one->FNrCF = QStringLiteral("51"), one->FNrCad = QStringLiteral("61"), one->FNrTopo = QStringLiteral("7");
  TImobil* two = AttribImobil(kImobVechi, 200);  // Floreşti, outside the built-up area
  AttribLand(two, 10, 10,
             {AttribSub(QStringLiteral("1"), 100, 0, QStringLiteral("A"), QStringLiteral("T3"), QStringLiteral("P9"))});
  two->FNrCF = QStringLiteral("52");
  TImobil* three = AttribImobil(kImobNou, 810);  // Snagov, Ilfov
  three->FAddress.Block = QStringLiteral("B9");
  TImobil* four = AttribImobil(kImobNou, 202);
  four->FAddress.Block = QStringLiteral("B1");
  for (TImobil* im : {one, two, three, four}) imobile.Add(im);

  EXPECT_EQ(At(atTOT_NR_CF), U("51 şi 52"));
  EXPECT_EQ(At(atTOT_NR_TOPO), QStringLiteral("7"));
  EXPECT_EQ(At(atTOT_LOC_IMOB), QStringLiteral("Luna de Sus"));  // repeats dropped, outside areas left out
  EXPECT_EQ(At(atTOT_BL_IMOB), QStringLiteral("B1"));
  EXPECT_EQ(At(atTOT_BLIMOB_N), QStringLiteral("B1"));  // Snagov is a UAT: not a built-up address
  EXPECT_EQ(At(atTOT_SC_IMOB), QStringLiteral("2"));
  EXPECT_EQ(At(atTOT_LOC_UAT_JUD_IMOB), U("Loc. Luna de Sus, UAT Floreşti şi Snagov, Jud. Cluj şi Ilfov"));
  // The first old and the first new immovable; county and office upper-cased.
  EXPECT_EQ(At(atJUD_IMOB_V), QStringLiteral("CLUJ"));
  EXPECT_EQ(At(atBCPI_IMOB_V), QStringLiteral("CLUJ-NAPOCA"));
  EXPECT_EQ(At(atUAT_IMOB_V), U("Floreşti"));
  EXPECT_EQ(At(atLOC_IMOB_V), QStringLiteral("Luna de Sus"));
  EXPECT_EQ(At(atBL_IMOB_V), QStringLiteral("B1"));
  EXPECT_EQ(At(atSC_IMOB_V), QStringLiteral("2"));
  EXPECT_EQ(At(atJUD_IMOB_N), QStringLiteral("ILFOV"));
  EXPECT_EQ(At(atBCPI_IMOB_N), QStringLiteral("BUFTEA"));
  EXPECT_TRUE(At(atLOC_IMOB_N).isEmpty());  // a UAT's own code: no locality
  EXPECT_TRUE(At(atBL_IMOB_N).isEmpty());
  EXPECT_EQ(At(atJUDIMOB_XX, 2), QStringLiteral("CLUJ"));
  EXPECT_EQ(At(atBLIMOB_XX, 4), QStringLiteral("B1"));
  EXPECT_TRUE(At(atBLIMOB_XX, 5).isEmpty());
  EXPECT_EQ(At(atPARCNRIMOB_XX, 1), QStringLiteral("5\\{a\\}"));
  // The file-name data: street, number, locality, the parcel numbers, the UAT outside.
  EXPECT_EQ(At(atTOT_NUME_FIS),
            U("Str. Lungă, nr. 5\\{a\\}, Luna de Sus, ") + At(atTOT_PARC_FIS) + U(", Floreşti, Snagov"));
  EXPECT_EQ(At(atPROP_IMOB_XX, 1), U("Număr de carte funciară 51, Număr cadastral 61, Număr topografic 7"));
  EXPECT_TRUE(At(atPROP_IMOB_XX, 5).isEmpty());
  EXPECT_EQ(At(atTOT_PROP_IMOB_V), At(atPROP_IMOB_XX, 1) + U(" şi ") + At(atPROP_IMOB_XX, 2));
}

TEST_F(AttribImmovables, CountyAndOfficeUpperCasedWhateverTheLocale) {
  Make(0);
  imobile.Add(AttribImobil(kImobNou, 501));  // Bucureşti Sectorul 1, office "Sector 1"
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));  // "i" would become a dotted capital
  EXPECT_EQ(At(atJUD_IMOB_N), U("BUCUREŞTI"));
  EXPECT_EQ(At(atBCPIIMOB_XX, 1), QStringLiteral("SECTOR 1"));
  QLocale::setDefault(saved);
}

TEST_F(AttribImmovables, BuildingDescriptionsAndCompositions) {
  Make(0);
  TImobil* one = AttribImobil(kImobVechi, 202);
  AttribLand(one, 20, 10, {AttribSub(QStringLiteral("1"), 200, 1, QStringLiteral("CC"), {}, {})});
  AttribBuilding(one, 1, 5, 4);
  AttribBuilding(one, 2, 2, 5);
  TImobil* two = AttribImobil(kImobVechi, 202);
  AttribLand(two, 10, 10, {AttribSub(QStringLiteral("1"), 100, 1, QStringLiteral("CC"), {}, {})});
  AttribBuilding(two, 1, 3, 3);
  imobile.Add(one);
  imobile.Add(two);
  EXPECT_TRUE(At(atDESC_TOT_CONSTR_IMOB_N).isEmpty());
  const QString c1 = one->GetParcela(1)->ConstrInfo().GetText(1, true, 20);
  const QString c2 = one->GetParcela(2)->ConstrInfo().GetText(2, true, 10);
  const QString c3 = two->GetParcela(1)->ConstrInfo().GetText(1, true, 9);
  EXPECT_EQ(At(atDESC_TOT_CONSTR_IMOB_V), U("Pe teren sunt edificate construcţii ce au următoarele caracteristici: ") +
                                              c1 + "; " + c2 + U(" şi ") + c3 + u'.');
  const QString mark = QString(QChar(0x202F));
  EXPECT_EQ(At(atDESC_TOT_CONSTR_MARC_IMOB_V),
            U("Pe teren sunt edificate construcţii ce au următoarele caracteristici: \\par \\tab -") + mark + c1 +
                ";\\par \\tab -" + mark + c2 + ";\\par \\tab -" + mark + c3 + u'.');
  // Buildings of immovable 2: one building, its text without "Construcţia".
  EXPECT_EQ(At(atCOMP_CONSTR_IMOB_XX, 2),
            U("dintr-o singură construcţie: ") + two->GetParcela(1)->ConstrInfo().GetText(1, false, 9));
  EXPECT_EQ(At(atCOMP_CONSTR_IMOB_XX, 1), U("din următoarele construcţii: ") + c1 + U(" şi ") + c2);
  EXPECT_EQ(At(atCOMP_TOT_CONSTR_MARC_IMOB_V), U("din următoarele construcţii: \\par \\tab -") + mark + c1 +
                                                   ";\\par \\tab -" + mark + c2 + ";\\par \\tab -" + mark + c3);
  EXPECT_TRUE(At(atCOMP_CONSTR_IMOB_XX, 3).isEmpty());
  // Building addresses counted across the immovables: number 3 is the second immovable's.
  two->GetParcela(1)->EditAddress().SetAddressSiruta(200);
  EXPECT_EQ(At(atADR_CONSTR_XX, 3), two->GetParcela(1)->Address().GetText());
  EXPECT_TRUE(At(atADR_CONSTR_XX, 1).isEmpty());  // no valid address
  EXPECT_TRUE(At(atADR_CONSTR_XX, 4).isEmpty());
  EXPECT_EQ(At(atTOT_ADR_CONSTR), two->GetParcela(1)->Address().GetText());
}

TEST_F(AttribImmovables, LotsOnlyForTheirOperationAndImmovableCompositions) {
  TImobil* lot1 = AttribImobil(kImobVechi, 202);
  lot1->FNrLot = QStringLiteral("1");
  AttribLand(lot1, 10, 10, {AttribSub(QStringLiteral("1"), 100, 1, QStringLiteral("CC"), {}, {})});
  TImobil* lot2 = AttribImobil(kImobVechi, 202);
  lot2->FNrLot = QStringLiteral("2");
  AttribLand(lot2, 10, 20,
             {AttribSub(QStringLiteral("1"), 120, 1, QStringLiteral("CC"), {}, {}),
              AttribSub(QStringLiteral("2"), 80, 1, QStringLiteral("A"), {}, {})});
  TImobil* whole = AttribImobil(kImobNou, 202);
  AttribLand(whole, 0, 0, {});
  for (TImobil* im : {lot1, lot2, whole}) imobile.Add(im);
  const QString k1 = lot1->GetParcelaTeren()->SubParceleList.GetTextCompunereParc(false);
  const QString k2 = lot2->GetParcelaTeren()->SubParceleList.GetTextCompunereParc(false);
  for (int8_t type : {0, 5}) {
    Make(type);
    EXPECT_TRUE(At(atCOMP_PARC_LOTURI_ALIP).isEmpty()) << int(type);  // not a merge: no dotted fall-back either
    EXPECT_TRUE(At(atCOMP_PARC_MARC_LOTURI_ALIP).isEmpty()) << int(type);
  }
  Make(2);
  EXPECT_EQ(At(atCOMP_PARC_LOTURI_ALIP),
            U("Pentru operaţiunea cadastrală de alipire au fost utilizate 2 (două) loturi ce au următoarea componenţă: "
              "Lotul nr. 1 compus ") +
                k1 + U(" şi Lotul nr. 2 compus ") + k2 + u'.');
  EXPECT_TRUE(At(atCOMP_PARC_LOTURI_DEZM).isEmpty());
  const QString marked = At(atCOMP_PARC_MARC_LOTURI_ALIP);
  EXPECT_TRUE(marked.contains(U("componenţă: \\par 1.") + QChar(0x202F) + U("Lotul nr. 1 compus ")))
      << marked.toStdString();
  EXPECT_TRUE(marked.contains(U(";\\par 2.") + QChar(0x202F) + U("Lotul nr. 2 compus "))) << marked.toStdString();
  // Every immovable with sub-parcels, by number; by land identifier in sector mode.
  EXPECT_EQ(At(atCOMP_PARC_IMOBILE), U("Imobilul nr. 1 compus ") + k1 + U(" şi Imobilul nr. 2 compus ") + k2 + u'.');
  lot2->FIdTeren = QStringLiteral("4521");
  IsSystematicMode = true;
  EXPECT_TRUE(At(atCOMP_PARC_IMOBILE).contains(U("Imobilul cu ID teren 4521 compus ")));
  EXPECT_TRUE(At(atCOMP_PARC_MARC_IMOBILE).startsWith(U("\\par 1.") + QChar(0x202F) + U("Imobilul nr. 1 compus ")));
  // The compositions of the new immovables: none has sub-parcels, so no text
  // (and no lone "." for the immovable compositions without any).
  EXPECT_TRUE(At(atCOMP_TOT_PARC_IMOB_N).isEmpty());
  EXPECT_EQ(At(atCOMP_TOT_PARC_IMOB_V), k1 + U(" şi ") + k2);
  imobile.Delete(1);
  imobile.Delete(0);
  EXPECT_TRUE(At(atCOMP_PARC_IMOBILE).isEmpty());
  EXPECT_TRUE(At(atCOMP_PARC_MARC_IMOBILE).isEmpty());
}

TEST_F(AttribImmovables, FirstUnitOnlyForUnitOperations) {
  TImobil* im = AttribImobil(kImobVechi, 202);
  AttribLand(im, 20, 20, {AttribSub(QStringLiteral("1"), 400, 1, QStringLiteral("CC"), {}, {})});
  TParcela* bloc = AttribBuilding(im, 1, 10, 10);
  bloc->EditAddress().SetAddressSiruta(202);
  bloc->EditAddress().Block = QStringLiteral("B7");
  imobile.Add(im);
  TInfoSuplLucr info;
  info.InfoSuplUI1.NrBalc = 2, info.InfoSuplUI1.SupBalc = 6.5, info.InfoSuplUI1.AreDepend = true;
  Make(1, info);
  EXPECT_TRUE(At(atNR_AP_UI1).isEmpty());  // the building has no unit
  TIUinfo u;
  u.NrCadVechi = QStringLiteral("300-C1-U4"), u.Sc = QStringLiteral("A"), u.Et = QStringLiteral("2");
  u.NrAp = QStringLiteral("14"), u.Sutila = 52.25, u.Sconstr = 61, u.NrCamere = 3;
  u.CotaPartCom = QStringLiteral("12/100");
  bloc->EditConstrInfo().LstIUinfo += u;
  for (int8_t type : {0, 6, 9}) {
    Make(type, info);
    EXPECT_TRUE(At(atNR_AP_UI1).isEmpty()) << int(type);
    EXPECT_TRUE(At(atDESCR_UI1).isEmpty()) << int(type);
  }
  NrZecSupUI = 2;
  for (int8_t type : {1, 3, 7}) {
    Make(type, info);
    EXPECT_EQ(At(atNR_CAD_VECHI_UI1), QStringLiteral("300-C1-U4")) << int(type);
    EXPECT_EQ(At(atNR_BLOC_UI1), QStringLiteral("B7"));
    EXPECT_EQ(At(atSC_UI1), QStringLiteral("A"));
    EXPECT_EQ(At(atNR_AP_UI1), QStringLiteral("14"));
    EXPECT_EQ(At(atSUP_UTIL_UI1), QStringLiteral("52.25 mp"));
    EXPECT_EQ(At(atSUP_CONSTR_UI1), QStringLiteral("61.00 mp"));
    EXPECT_EQ(At(atNR_CAM_UI1), QStringLiteral("3 (trei)"));
    EXPECT_EQ(At(atCOTA_TI_UI1), QStringLiteral("-"));
    EXPECT_EQ(At(atCOTA_PC_UI1), u.GetTextCotaPartCom(QStringLiteral("-")));
    EXPECT_EQ(At(atDESCR_UI1), U("Apartamentul este compus din 3 (trei) camere, are 2 (două) balcoane cu suprafaţa "
                                 "totală de 6.50 mp şi alte dependinţe. Cota indiviză pentru părţile comune este de ") +
                                   u.GetTextCotaPartCom(QStringLiteral("-")) + u'.');
    TAddress adr = bloc->Address();
    adr.Entry = QStringLiteral("A"), adr.Floor = QStringLiteral("2"), adr.ApNo = QStringLiteral("14");
    EXPECT_EQ(At(atADR_UI1), adr.GetText());
    EXPECT_EQ(At(atADR_TOT_IMOB), adr.GetText());  // the unit's address for a unit operation
  }
  Make(0, info);
  EXPECT_NE(At(atADR_TOT_IMOB), At(atADR_UI1));
}

TEST_F(AttribImmovables, UrbanismRequestImmovable) {
  TImobil* old1 = AttribImobil(kImobVechi, 202);
  AttribLand(old1, 20, 10, {AttribSub(QStringLiteral("1"), 200, 1, QStringLiteral("CC"), {}, {})});
  TImobil* nou = AttribImobil(kImobNou, 200);
  AttribLand(nou, 30, 10, {AttribSub(QStringLiteral("1"), 300, 0, QStringLiteral("A"), {}, {})});
  TImobil* old2 = AttribImobil(kImobVechi, 202);
  AttribLand(old2, 10, 10, {AttribSub(QStringLiteral("1"), 100, 1, QStringLiteral("CC"), {}, {})});
  for (TImobil* im : {old1, nou, old2}) imobile.Add(im);
  const auto descr = [](const TImobil* im) {
    return im->GetTextDescr(SepEnum, QStringLiteral(" "), false, false, false, false, false, true, true, true);
  };
  Make(0);
  EXPECT_EQ(At(atDESCR_IMOB_CU), descr(old1));
  EXPECT_EQ(At(atS_MAS_T_IMOB_CU), QStringLiteral("200 mp"));
  Make(2);  // a merge: the first new one
  EXPECT_EQ(At(atDESCR_IMOB_CU), descr(nou));
  EXPECT_EQ(At(atS_MAS_T_IMOB_CU), QStringLiteral("300 mp"));
  Make(11);  // a boundary rectification: the old ones from the second position on added
  EXPECT_EQ(At(atDESCR_IMOB_CU), descr(nou) + U(" şi ") + descr(old2));
  EXPECT_EQ(At(atS_MAS_T_IMOB_CU), QStringLiteral("300 mp + 100 mp"));
  imobile.Clear();
  Make(0);
  EXPECT_EQ(At(atDESCR_IMOB_CU), QString(". ").repeated(120).trimmed());
  EXPECT_EQ(At(atS_MAS_T_IMOB_CU), QString(". ").repeated(10).trimmed() + QStringLiteral(" mp"));
}

TEST_F(AttribImmovables, CoordinateTablesAreWholeDocuments) {
  Make(0);
  EXPECT_TRUE(At(atRTF_TOT_TAB_SUP_T_IMOB_V).isEmpty());
  TImobil* one = AttribImobil(kImobVechi, 202);
  AttribLand(one, 20, 10, {AttribSub(QStringLiteral("1"), 200, 1, QStringLiteral("CC"), {}, {})});
  AttribBuilding(one, 1, 5, 4);
  TImobil* two = AttribImobil(kImobVechi, 202);
  AttribLand(two, 30, 10, {AttribSub(QStringLiteral("1"), 300, 1, QStringLiteral("CC"), {}, {})});
  TImobil* three = AttribImobil(kImobNou, 202);
  AttribLand(three, 0, 0, {});  // no points: no table
  for (TImobil* im : {one, two, three}) imobile.Add(im);
  const QString land = At(atRTF_TOT_TAB_SUP_T_IMOB_V);
  ASSERT_TRUE(land.startsWith(QStringLiteral("{\\rtf1"))) << land.left(80).toStdString();
  EXPECT_TRUE(AttribBalanced(land));
  EXPECT_TRUE(land.trimmed().endsWith(u'}'));
  const qsizetype t1 = land.indexOf(QStringLiteral("Imobil 1"));
  const qsizetype t2 = land.indexOf(QStringLiteral("Imobil 2"));
  ASSERT_GT(t1, 0);
  ASSERT_GT(t2, t1);
  // One empty title line between the two tables, none before the first.
  const QString emptyLine = QStringLiteral("{\\f3\\cgrid0 \\par }");
  EXPECT_EQ(land.count(emptyLine), 1);
  EXPECT_GT(land.indexOf(emptyLine), t1);
  EXPECT_LT(land.indexOf(emptyLine), t2);
  EXPECT_EQ(land.count(QStringLiteral("\\row")), 2 * (2 + 4 + 1));  // two header rows, four vertices, the area
  EXPECT_FALSE(land.contains(QStringLiteral("C1")));                // land only
  EXPECT_TRUE(At(atRTF_TOT_TAB_SUP_IMOB_V).contains(QStringLiteral("C1")));
  EXPECT_TRUE(At(atRTF_TOT_TAB_SUP_T_IMOB_N).startsWith(QStringLiteral("{\\rtf1")));  // a header, no table
  EXPECT_FALSE(At(atRTF_TOT_TAB_SUP_T_IMOB_N).contains(QStringLiteral("Imobil")));
  EXPECT_TRUE(AttribBalanced(At(atRTF_TAB_SUP_T_IMOB_XX, 2)));
  EXPECT_TRUE(At(atRTF_TAB_SUP_T_IMOB_XX, 3).isEmpty());
  EXPECT_TRUE(At(atRTF_TAB_SUP_T_IMOB_XX, 4).isEmpty());
  EXPECT_TRUE(AttribBalanced(At(atRTF_TAB_INV_COO_LUCR)));
  EXPECT_TRUE(At(atRTF_TAB_SUP_ZONA_STUD).isEmpty());  // not a technical reception
  // In sector mode an immovable is named by its land identifier.
  two->FIdTeren = QStringLiteral("4521");
  IsSystematicMode = true;
  EXPECT_TRUE(At(atRTF_TOT_TAB_SUP_T_IMOB_V).contains(QStringLiteral("Imobil 4521")));
}

TEST_F(AttribImmovables, EveryTextIsABalancedFragmentAndLeavesTheWorkAsItWas) {
  TImobil* one = AttribImobil(kImobVechi, 202);
  one->FAddress.SetStreet(13, QStringLiteral("{Lungă}\\"));
  one->FAddress.SetPostalNumber(QStringLiteral("5}"));
  one->FNrCF = QStringLiteral("{1"), one->FNrCad = QStringLiteral("2}\\"), one->FNrLot = QStringLiteral("{");
  one->FIdTeren = QStringLiteral("\\par");
  AttribLand(
      one, 20, 10,
      {AttribSub(QStringLiteral("{1"), 200, 1, QStringLiteral("CC"), QStringLiteral("T{"), QStringLiteral("P}\\"))});
  TParcela* c = AttribBuilding(one, 1, 5, 4);
  c->EditConstrInfo().FMentiuni = QStringLiteral("casa {veche}\\");
  TIUinfo u;
  u.NrAp = QStringLiteral("{3"), u.CotaPartCom = QStringLiteral("}");
  c->EditConstrInfo().LstIUinfo += u;
  TImobil* two = AttribImobil(kImobNou, 200);
  AttribLand(two, 10, 10, {AttribSub(QStringLiteral("1"), 100, 0, QStringLiteral("A"), {}, QStringLiteral("{"))});
  two->FNrLot = QStringLiteral("}{");
  imobile.Add(one);
  imobile.Add(two);
  TInfoSuplLucr info;
  info.InfoSuplRT.HasZonaStud = true;
  info.InfoSuplRT.LstPointZS = one->GetParcelaTeren()->LstPoint();
  for (int8_t type : {0, 1, 2, 5, 9, 11}) {
    Make(type, info);
    const QString before = imobile.SaveToCsvString(u',');
    for (int i = 0; i < kAtribCount; ++i)
      for (int idx : {0, 1, 2, 3}) EXPECT_TRUE(AttribBalanced(At(TAtribType(i), idx))) << int(type) << " " << i;
    EXPECT_EQ(imobile.SaveToCsvString(u','), before);
  }
}

}  // namespace
