// The county office texts: from the first new immovable with a valid
// address, else the first old one; empty without immovables or address.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "../../../cadastre/vocab/tests/RegistersFixture.h"
#include "AttribInterpret.h"
#include "FisRtf.h"
#include "Imobil.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"

using namespace plovit;
using namespace plovit::documents;
using namespace plovit::cadastre;

namespace {

using AttribOffice = test::RegistersTest;

TImobil* AttribOfficeImobil(uint8_t type, int32_t siruta) {
  auto* im = new TImobil();
  im->FImobilType = type;
  if (siruta != 0) im->FAddress.SetAddressSiruta(siruta);
  return im;
}

}  // namespace

TEST_F(AttribOffice, FirstNewThenFirstOldImmovableWithAValidAddress) {
  TImobile imobile;
  TAttribInterpret a(TPersAut(), nullptr, nullptr, &imobile, {}, {}, {}, 0, 0, false, false, false, false, 2,
                     TInfoSuplLucr());
  for (TAtribType at : {atBCPI_NUME, atOCPI_NUME, atOCPI_ADR, atOCPI_WEB})
    EXPECT_TRUE(a.GetStrAtrib(at, {}, 0).isEmpty());
  imobile.Add(AttribOfficeImobil(kImobVechi, 810));  // Snagov, Ilfov: office Buftea, no county record
  imobile.Add(AttribOfficeImobil(kImobNou, 0));      // no address
  EXPECT_EQ(a.GetStrAtrib(atBCPI_NUME, {}, 0), QStringLiteral("BCPI Buftea"));
  EXPECT_EQ(a.GetStrAtrib(atOCPI_NUME, {}, 0), QStringLiteral("OCPI Ilfov"));
  EXPECT_TRUE(a.GetStrAtrib(atOCPI_ADR, {}, 0).isEmpty());
  imobile.Add(AttribOfficeImobil(kImobNou, 202));  // Luna de Sus, Cluj
  EXPECT_EQ(a.GetStrAtrib(atBCPI_NUME, {}, 0), QStringLiteral("BCPI Cluj-Napoca"));
  EXPECT_EQ(a.GetStrAtrib(atOCPI_NUME, {}, 0), QStringLiteral("OCPI Cluj"));
  EXPECT_EQ(a.GetStrAtrib(atOCPI_ADR, {}, 0), QString::fromUtf8("Str. Ţebei 1"));
  EXPECT_EQ(a.GetStrAtrib(atOCPI_TEL, {}, 0), QStringLiteral("0264-400100"));
  EXPECT_EQ(a.GetStrAtrib(atOCPI_FAX, {}, 0), QStringLiteral("0264-400101"));
  EXPECT_EQ(a.GetStrAtrib(atOCPI_EMAIL, {}, 0), QStringLiteral("cj@ancpi.ro"));
  EXPECT_EQ(a.GetStrAtrib(atOCPI_RPD_EMAIL, {}, 0), QStringLiteral("rpd.cj@ancpi.ro"));
  EXPECT_EQ(a.GetStrAtrib(atOCPI_WEB, {}, 0), QStringLiteral("www.cj.ancpi.ro"));
  // Through the works-register interface, by enumerator name.
  EXPECT_EQ(a.GetStrAtrib(QStringLiteral("atOCPI_NUME")), QStringLiteral("OCPI Cluj"));
}

TEST_F(AttribOffice, IdentifiersOfTheImmovables) {
  SetTextSeparators(QStringLiteral(","), QStringLiteral(","), QString::fromUtf8("şi"), QStringLiteral(" "),
                    QStringLiteral("-"));
  TImobile imobile;
  imobile.FOperType = 0;
  TAttribInterpret a(TPersAut(), nullptr, nullptr, &imobile, {}, {}, {}, 0, 0, false, false, false, false, 2,
                     TInfoSuplLucr());
  EXPECT_EQ(a.GetStrAtrib(atSECT_CAD_IMOB, {}, 0), QString(QChar(0x2013)));
  EXPECT_EQ(a.GetStrAtrib(atTOT_NR_CAD, {}, 0), QString(". ").repeated(16).trimmed());
  EXPECT_EQ(a.GetStrAtrib(atN_IMOB_V, {}, 0), QStringLiteral("0 (zero)"));
  TImobil* one = AttribOfficeImobil(kImobVechi, 202);
  one->FNrCF = QStringLiteral("100"), one->FNrCad = QStringLiteral("200"), one->FSectCad = QStringLiteral("7");
  one->FNrIE = QStringLiteral("55{");
  TImobil* two = AttribOfficeImobil(kImobVechi, 202);
  two->FNrCad = QStringLiteral("200"), two->FSectCad = QStringLiteral("7");
  imobile.Add(one);
  imobile.Add(two);
  ASSERT_TRUE(one->HasNrIeCfCadTopo(0));
  EXPECT_EQ(a.GetStrAtrib(atTOT_CF_CAD, {}, 0), QString::fromUtf8("100/200 şi 200"));  // repeats kept
  EXPECT_EQ(a.GetStrAtrib(atTOT_NR_CAD, {}, 0), QString::fromUtf8("200 şi 200"));
  EXPECT_EQ(a.GetStrAtrib(atSECT_CAD_IMOB, {}, 0), QStringLiteral("7"));  // repeats dropped
  EXPECT_EQ(a.GetStrAtrib(atTOT_NR_IE, {}, 0), QStringLiteral("55\\{"));
  EXPECT_EQ(a.GetStrAtrib(atNR_CF_IMOB_XX, {}, 1), QStringLiteral("100"));
  EXPECT_EQ(a.GetStrAtrib(atNR_CAD_IMOB_XX, {}, 2), QStringLiteral("200"));
  // The works register asks by name and writes plain cells: the number as typed.
  EXPECT_EQ(a.GetStrAtrib(QStringLiteral("atTOT_NR_IE")), QStringLiteral("55{"));
  EXPECT_TRUE(a.GetStrAtrib(atNR_CAD_IMOB_XX, {}, 3).isEmpty());
  EXPECT_TRUE(a.GetStrAtrib(atNR_CAD_IMOB_XX, {}, 0).isEmpty());
  EXPECT_TRUE(a.GetStrAtrib(atNR_TARLA_IMOB_XX, {}, 1).isEmpty());  // no land parcel
  EXPECT_EQ(a.GetStrAtrib(atN_IMOB_V, {}, 0), QString::fromUtf8("2 (două)"));
  EXPECT_EQ(a.GetStrAtrib(atN_IMOB_N, {}, 0), QStringLiteral("0 (zero)"));
}

TEST_F(AttribOffice, UrbanismPurposeTakesTheNumberOfLots) {
  SetTextSeparators(QStringLiteral(","), QStringLiteral(","), QString::fromUtf8("şi"), QStringLiteral(" "),
                    QStringLiteral("-"));
  TImobile imobile;
  imobile.Add(AttribOfficeImobil(kImobVechi, 202));
  for (int i = 0; i < 3; ++i) imobile.Add(AttribOfficeImobil(kImobNou, 202));
  TInfoSuplLucr info;
  info.ObiectCU.ComplCerCU = true;
  info.ObiectCU.FScopSol = QStringLiteral("dezlipire in ... loturi\\nC:\\x {a}");
  for (int type : {5, 6}) {
    TAttribInterpret a(TPersAut(), nullptr, nullptr, &imobile, {}, {}, {}, int8_t(type), 0, false, false, false, false,
                       2, info);
    // In a group of its own: the Unicode fall-back count it sets ends with it.
    EXPECT_EQ(a.GetStrAtrib(atSCOP_EMITERE_CU, {}, 0),
              u'{' +
                  TextToRtfParagraphsEx(QString::fromUtf8(type == 5 ? "dezlipire in 3 loturi şi C:\\x {a}"
                                                                    : "dezlipire in ... loturi şi C:\\x {a}"),
                                        false) +
                  u'}');
  }
  TAttribInterpret none(TPersAut(), nullptr, nullptr, &imobile, {}, {}, {}, 5, 0, false, false, false, false, 2,
                        TInfoSuplLucr());
  EXPECT_EQ(none.GetStrAtrib(atSCOP_EMITERE_CU, {}, 0), QString(". ").repeated(120).trimmed());
}

TEST_F(AttribOffice, OfficeNamedBrpStandsAlone) {
  // The register with one more unit whose land-registry office begins with "BRP".
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString name = dir.filePath(QString::fromUtf16(kSirutaFileName));
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(test::RegistersFixtureBytes(QStringLiteral("utf8/") + QString::fromUtf16(kSirutaFileName)).trimmed() +
          "\n900;10;3;Valea Mare;12;BRP Valea Mare;4288999\n");
  f.close();
  ResetVocabRegisters();
  ASSERT_TRUE(ObjSiruta().LoadFromFile(name, u';'));
  TImobile imobile;
  imobile.Add(AttribOfficeImobil(kImobNou, 900));
  TAttribInterpret a(TPersAut(), nullptr, nullptr, &imobile, {}, {}, {}, 0, 0, false, false, false, false, 2,
                     TInfoSuplLucr());
  EXPECT_EQ(a.GetStrAtrib(atBCPI_NUME, {}, 0), QStringLiteral("BRP Valea Mare"));
  EXPECT_EQ(a.GetStrAtrib(atBCPIIMOB_XX, {}, 1), QStringLiteral("BRP VALEA MARE"));
}
