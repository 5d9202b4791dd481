// The Deed values of the exchange XML: the number with the specific type's
// name within 50 characters, the specific type outside sector mode, the
// imported element read over a table of switches in both roots, the round
// trip, "FICTIV" and unknown types, and a read outside an import scope.
#include "Deed.h"
#include "DeedTypes.h"
#include "DeedValues.h"
#include "ModelTestKit.h"
#include "VudGlobals.h"

namespace plovit::cadastre {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
constexpr double kMar2020 = 43895;  // 05.03.2020

using DeedNormValues = modeltest::ModelTest;

TEST_F(DeedNormValues, SaveNumberPrefixesAndSpecificType) {
  struct Case {
    int16_t type;
    int nrLen;
    bool saveSpec, sector;
    const char* prefix;  // before the number; "" for the bare number
  };
  const Case cases[] = {
      {469, 5, true, false, "Titlu de proprietate nr. "},  // 20 + 5 + 5
      {469, 25, true, false, "Titlu de proprietate nr. "}, // exactly 50
      {469, 26, true, false, "T.P. "},                     // the short abbreviation
      {469, 45, true, false, "T.P. "},                     // 4 + 45 + 1 = 50
      {469, 46, true, false, ""},                          // nothing fits
      {466, 7, true, false, "Supl. C.M. "},                // 39 + 7 + 5 > 50
      {469, 5, false, false, ""},                          // the CP editor
      {5, 5, true, false, ""},                             // a group row
  };
  for (const Case& c : cases) {
    cadastre::GWorkTipActSpec = true;
    cadastre::GSaveTipActSpec = c.saveSpec;
    cadastre::IsSystematicMode = c.sector;
    TDeed d;
    d.FDeedType = c.type;
    d.Number = QString(c.nrLen, u'7');
    TDeedValues v;
    d.SaveToDeedValues(false, 3, v);
    EXPECT_EQ(v[dtDEEDNUMBER], U(c.prefix) + d.Number) << c.type << ' ' << c.nrLen;
    EXPECT_EQ(v[dtDEEDID], U("3"));
    EXPECT_EQ(v[dtFILEID], U("1"));
  }
  TDeed d;
  d.FDeedType = 469;
  d.Number = U("12");
  d.Data = kMar2020;
  d.Notes = U(" a   b ");
  d.CurrencyType = 0;
  d.CurrencyAmount = 1500.5;
  TDeedValues cp, cg;
  cadastre::IsSystematicMode = false;
  d.SaveToDeedValues(true, 1, cp);
  EXPECT_EQ(cp[dtDEEDDATE], U("2020-03-05T00:00:00Z"));
  EXPECT_EQ(cp[dtDEEDTYPE], GetDeedTypeItem(GetDeedTypeItem(469).idDT).id);
  EXPECT_EQ(cp[dtSPECIFICDEEDTYPE], U("TITLU_PROPR"));
  EXPECT_TRUE(cp[dtNOTES].isEmpty() && cp[dtVALUECURRENCY].isEmpty() && cp[dtVALUEAMOUNT].isEmpty());
  cadastre::IsSystematicMode = true;
  d.SaveToDeedValues(false, 1, cg);
  EXPECT_EQ(cg[dtDEEDDATE], U("2020-03-05T00:00:00+02:00"));
  EXPECT_EQ(cg[dtNOTES], U("a b"));
  EXPECT_FALSE(cg[dtVALUECURRENCY].isEmpty());
  EXPECT_EQ(cg[dtVALUEAMOUNT], U("1500.5"));
  EXPECT_TRUE(cg[dtSPECIFICDEEDTYPE].isEmpty());
}

TEST_F(DeedNormValues, LoadOutsideAScopeSaysWhy) {
  TDeed d;
  d.Number = U("keep");
  TDeedValues v;
  QString err;
  EXPECT_FALSE(d.LoadFromDeedValues(false, QString(), QString(), v, &err));
  EXPECT_TRUE(err.contains(U("normalisers")));
  EXPECT_EQ(d.Number, U("keep"));
  EXPECT_EQ(FiltruNrActObj(), nullptr);
}

TDeedValues DeedNormVals(const char* nr, const char* type, const char* aut, const char* date = "") {
  TDeedValues v;
  v[dtDEEDID] = U("4");
  v[dtDEEDNUMBER] = U(nr);
  v[dtDEEDTYPE] = U(type);
  v[dtAUTHORITY] = U(aut);
  v[dtDEEDDATE] = U(date);
  return v;
}

TEST_F(DeedNormValues, LoadOverSwitchesInBothRoots) {
  struct Case {
    bool cp, specific, sector, obs;
    const char* nr;
    const char* type;
    const char* aut;
    const char* outNr;
    int16_t outType;
    const char* outAut;
    const char* outNotes;
  };
  const Case cases[] = {
      // number tidying in both roots
      {false, false, true, false, "nr. 123", "ADMINISTRATIVE_1", "X", "123", 0, "X", ""},
      {true, false, true, false, "(45)", "ADMINISTRATIVE_1", "X", "45", 0, "X", ""},
      {false, false, true, false, "-/12", "ADMINISTRATIVE_1", "X", "-/12", 0, "X", ""},
      {false, false, true, false, "/", "ADMINISTRATIVE_1", "X", "-", 0, "X", ""},
      // the kind in front of the number: CGXML with specific types only
      {false, true, true, false, "TP 12345", "ADMINISTRATIVE_1", "", "12345", 469, "CJPSDPAT Cluj", ""},
      {false, false, true, false, "TP 12345", "ADMINISTRATIVE_1", "", "TP 12345", 0, "", ""},
      {true, true, false, false, "TP 12345", "ADMINISTRATIVE_1", "X", "TP 12345", 0, "X", ""},
      // the type note
      {false, false, true, true, "TP 5", "ADMINISTRATIVE_1", "", "5", 469, "CJPSDPAT Cluj", "Titlu de proprietate"},
      // the land commission makes a property title outside sector mode
      {false, false, false, false, "1", "ADMINISTRATIVE_1", "Comisia Judeţeană Cluj", "1", 0, "Comisia Judeţeană Cluj", ""},
      {false, false, true, false, "1", "ADMINISTRATIVE_1", "CJPSDPAT", "1", 0, "CJPSDPAT Cluj", ""},
      {false, false, false, false, "1", "ADMINISTRATIVE_1", "CJPSDPAT", "1", 469, "CJPSDPAT Cluj", ""},
      // FICTIV: no type, no error, notes "Fictiv" in CGXML only
      {false, false, true, false, "1", "fictiv", "X", "1", -1, "X", "Fictiv"},
      {true, false, true, false, "1", "FICTIV", "X", "1", -1, "X", ""},
  };
  for (const Case& c : cases) {
    cadastre::GWorkTipActSpec = c.specific;
    cadastre::IsSystematicMode = c.sector;
    cadastre::GAddActObsCGxml = c.obs;
    TDeedImportScope scope(nullptr);
    TDeed d;
    ASSERT_TRUE(d.LoadFromDeedValues(c.cp, U("Cluj-Napoca"), U("Cluj"), DeedNormVals(c.nr, c.type, c.aut)));
    EXPECT_EQ(d.Number, U(c.outNr)) << c.nr << ' ' << c.cp;
    EXPECT_EQ(d.FDeedType, c.outType) << c.nr << ' ' << c.cp;
    EXPECT_EQ(d.Authority, U(c.outAut)) << c.nr << ' ' << c.cp;
    EXPECT_EQ(d.Notes, U(c.outNotes)) << c.nr << ' ' << c.cp;
    EXPECT_TRUE(d.IdentErr.isEmpty());
    EXPECT_EQ(d.DeedId, 4);
  }
  TDeedImportScope scope(nullptr);
  TDeed d;
  ASSERT_TRUE(d.LoadFromDeedValues(false, QString(), QString(), DeedNormVals("1", "XYZ", "A")));
  EXPECT_EQ(d.IdentErr, U("XYZ"));
  EXPECT_EQ(d.FDeedType, -1);
  // The deed's own date leaves the number; a bare year gives 1 January.
  ASSERT_TRUE(d.LoadFromDeedValues(false, QString(), QString(),
                                   DeedNormVals("123 din 05.03.2020", "ADMINISTRATIVE_1", "A", "2020-03-05T00:00:00")));
  EXPECT_EQ(d.Number, U("123"));
  EXPECT_DOUBLE_EQ(d.Data, kMar2020);
  cadastre::GSetAnDataActCGxml = true;
  ASSERT_TRUE(d.LoadFromDeedValues(false, QString(), QString(), DeedNormVals("77/2001", "ADMINISTRATIVE_1", "A")));
  EXPECT_EQ(d.Number, U("77"));
  EXPECT_DOUBLE_EQ(d.Data, 36892);
}

TEST_F(DeedNormValues, WrittenThenReadKeepsTheDeed) {
  for (bool cp : {true, false}) {
    for (bool sector : {false, true}) {
      cadastre::IsSystematicMode = sector;
      cadastre::GWorkTipActSpec = true;
      cadastre::GSaveTipActSpec = false;
      TDeed d;
      d.FDeedType = 275;
      d.Number = U("1234/B");
      d.Data = kMar2020;
      d.Authority = U("BNP Popescu Ion");
      TDeedValues v;
      d.SaveToDeedValues(cp, 9, v);
      TDeedImportScope scope(nullptr);
      TDeed r;
      ASSERT_TRUE(r.LoadFromDeedValues(cp, QString(), QString(), v));
      EXPECT_EQ(r.Number, d.Number) << cp << sector;
      EXPECT_DOUBLE_EQ(r.Data, d.Data);
      EXPECT_EQ(r.DeedId, 9);
      if (!sector) EXPECT_EQ(r.FDeedType, d.FDeedType) << cp;
      else EXPECT_EQ(r.GetBaseDeedType(), d.GetBaseDeedType()) << cp;
      if (cp) { EXPECT_EQ(r.Authority, d.Authority); }
    }
  }
}

}  // namespace
}  // namespace plovit::cadastre
