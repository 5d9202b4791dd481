// Unit systems, unit tables, coordinate kinds, the country table and the
// built-in name tables; the cadastral date format.
#include <gtest/gtest.h>

#include <set>

#include "CommonTestUtil.h"
#include "ConstGenNames.h"
#include "ConstState.h"
#include "ConstVUD.h"
#include "UMconst.h"
#include "VarGen.h"

using namespace plovit;

TEST(UnitSystems, ConversionsAndSizes) {
  EXPECT_DOUBLE_EQ(ConvUM(0, 1, 25.4), 1);
  EXPECT_DOUBLE_EQ(ConvUM(1, 0, 1), 25.4);
  EXPECT_EQ(ConvUM(0, 0, 0.1), 0.1);
  EXPECT_EQ(ConvUM(0, 5, 0.1), 0.1);
  EXPECT_DOUBLE_EQ(ConvUnitMF(1, 0, 1), 0.3048);
  EXPECT_EQ(UnitFactorText(1, 0), 0.8333333333333334);
  EXPECT_EQ(UnitFactorText(0, 1), 1.2);
  EXPECT_EQ(UnitDecimals(0), 2);
  EXPECT_EQ(UnitDecimals(7), 4);
  InitUnitSizes(0, 1);
  EXPECT_DOUBLE_EQ(UmPg76p2, 3);
  EXPECT_NEAR(UmMF20, 65.6168, 1e-4);
  InitUnitSizes(0, 1);  // repeated calls never accumulate
  EXPECT_DOUBLE_EQ(UmPg76p2, 3);
  InitUnitSizes(0, 0);
  EXPECT_EQ(UmPg76p2, 76.2);
  EXPECT_EQ(UmMF20, 20);
  EXPECT_EQ(UmPg1000, 1000);
  EXPECT_EQ(PageUnitNames[1], "inch");
  EXPECT_EQ(AreaUnitNames[0], "mp");
  EXPECT_EQ(DefaultPointLayers[5], "PCT,Y,0_pnt_ovelapped_texts,1,N,N");
  int n = 1;
  EXPECT_EQ(IncValue(n), 2);
}

TEST(UnitTables, LengthAndArea) {
  double f = 0;
  EXPECT_TRUE(GetPlainUnitScale(puKilometer, puMeter, f));
  EXPECT_EQ(f, 1000);
  EXPECT_FALSE(GetPlainUnitScale(puMeter, puMeter, f));
  EXPECT_EQ(f, 1);
  EXPECT_EQ(StrToPlainUnit("US-FT"), puUSSurvFoot);
  EXPECT_EQ(StrToPlainUnit("feet"), puMeter);
  EXPECT_EQ(DefaultPlainUnit(true), puIntlFoot);
  EXPECT_EQ(QString::fromUtf16(PlainUnitTable[puClarkeChain].Name), "Clarke´s Chain");
  EXPECT_EQ(PlainUnitTable[puUSSurvFoot].EPSGcode, 9003);
  EXPECT_EQ(PlainUnitTable[puUSSurvFoot].Scale, 0.30480060960121924);
  EXPECT_EQ(QString::fromUtf16(AreaUnitTable[0].id), "km²");
  EXPECT_EQ(AreaUnitTable[23].Scale, 404.67838076760535);
  std::set<QString> ids;
  for (const auto& u : PlainUnitTable) ids.insert(QString::fromUtf16(u.id).toLower());
  EXPECT_EQ(ids.size(), size_t(kPlainUnitCount));
  // The U.S. survey units follow from the survey foot 1200/3937 m.
  EXPECT_DOUBLE_EQ(PlainUnitTable[puUSSurvFoot].Scale, 1200.0 / 3937);
  EXPECT_DOUBLE_EQ(PlainUnitTable[puUSSurvStatuteMile].Scale, 5280 * 1200.0 / 3937);
}

TEST(CoordKinds, TextsAndCaptions) {
  EXPECT_EQ(StrToCoordKind("geo"), ctGeo);
  EXPECT_EQ(StrToCoordKind("x"), ctXYZ);
  EXPECT_EQ(IsNot2DText("2d"), cd2D);
  EXPECT_EQ(IsNot2DText("2"), cd3D);
  EXPECT_EQ(CoordKindCaption(ctGeo, false, true), "(φ,λ)");
  EXPECT_EQ(CoordKindCaption(ctXYZ, false, false), "X,Y,Z");
  EXPECT_EQ(CoordKindCaption(ctNEH, true, false), "N,E,H");
  EXPECT_EQ(CoordKindCaption(3, true, true), "");
  EXPECT_EQ(QString::fromUtf16(OperationKindTexts[5]), "OwnFormulas");
  uint8_t a = 1, b = 2;
  SwapByte(a, b);
  EXPECT_EQ(a, 2);
}

TEST(Countries, Table) {
  EXPECT_EQ(CountryIndex("RO", -1), 186);
  EXPECT_EQ(CountryIndex("ro", -1), -1);
  EXPECT_EQ(CountryIndex("GB", -1), -1);
  EXPECT_EQ(CountryIndex("EL", -1), 77);
  EXPECT_EQ(CountryIndex("BQ", -1), -1);
  EXPECT_EQ(CountryIndex("PS", -1), -1);
  EXPECT_EQ(QString::fromUtf16(CountryTable[186].Nationality), "român");
  EXPECT_EQ(QString::fromUtf16(CountryTable[CountryIndex("UK", -1)].Nationality), "britanic, din Regatul Unit");
  EXPECT_EQ(QString::fromUtf16(CountryTable[CountryIndex("AI", -1)].Nationality), "din Anguilla");
  EXPECT_EQ(QString::fromUtf16(CountryTable[CountryIndex("HU", -1)].Nationality), "maghiar");
  EXPECT_EQ(QString::fromUtf16(CountryTable[CountryIndex("NL", -1)].Name), "Ţările de Jos");
  std::set<QString> codes;
  for (const auto& c : CountryTable) {
    const QString id = QString::fromUtf16(c.id);
    EXPECT_EQ(id.size(), 2);
    codes.insert(id);
    EXPECT_FALSE(QString::fromUtf16(c.Nationality).isEmpty());
    // Cedilla letters only, as the program's texts write them.
    for (const QChar ch : QString::fromUtf16(c.Name) + QString::fromUtf16(c.Nationality))
      EXPECT_TRUE(ch.unicode() < 0x0218 || ch.unicode() > 0x021B);
  }
  EXPECT_EQ(codes.size(), size_t(kCountryCount));
}

TEST(NameTables, LanguagesAndCodes) {
  EXPECT_EQ(LanguageIndex("Română"), 6);
  EXPECT_EQ(LanguageIndex(""), 255);
  EXPECT_EQ(LanguageIndex("english"), 255);
  EXPECT_EQ(LanguageIndex("Deutsch"), 0);
  EXPECT_EQ(LangCodes[LanguageIndex("Portugues") + 1], "po");
  EXPECT_EQ(PointNumberTags[LanguageIndex("Română") + 1], "DENPCT");
  EXPECT_EQ(PointElevTags[LanguageIndex("Portugues") + 1], "COTACAO");
  EXPECT_EQ(EntityCodeIndex("3DF"), 18);
  EXPECT_EQ(EntityCodeIndex("NON"), 0);
  EXPECT_EQ(EntityCodeIndex("tex"), 0);
  EXPECT_EQ(CadColorNames[6], "white");
}

TEST(CadastralFormat, DatePart) {
  const TFormatSettings& f = FmtSetVUD();
  EXPECT_EQ(f.DecimalSeparator, u'.');
  EXPECT_TRUE(f.ThousandSeparator.isNull());
  EXPECT_EQ(f.DateSeparator, u'.');
  EXPECT_EQ(f.ShortDateFormat, "dd/mm/yyyy");
  SetFormatSeparators(true);  // an office export does not touch the copy
  EXPECT_EQ(FmtSetVUD().DecimalSeparator, u'.');
  SetProgramFormat();
}
