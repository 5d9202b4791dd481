// The code tables and the deed types: every row found again by caption, code
// and short code, the lookups' comparison rules, the deed switches and the
// shape of the deed table.
#include <gtest/gtest.h>

#include <QSet>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "CodesVUD.h"
#include "DeedTypes.h"
#include "VudGlobals.h"

using namespace plovit::cadastre;

namespace {

// Lower case for the letters A to Z only: "any case" upper-cases no other letter.
QString Lower(const QString& s) {
  QString r = s;
  for (QChar& c : r)
    if (c >= u'A' && c <= u'Z') c = QChar(char16_t(c.unicode() + 32));
  return r;
}

}  // namespace

TEST(CodesVUD, EveryRowLooksUpBackToItself) {
  struct Lookup {
    TCodeTable table;
    int column;
    std::function<uint8_t(const QString&)> find;
    bool anyCase;
    QList<int> sharedWithEarlier;  // rows whose text an earlier row holds too
  };
  const Lookup lookups[] = {
      {ctOperType, 0, GetOperTypeFromCaption, false, {}},
      {ctOperType, 1, GetOperTypeFromXmlCode, true, {}},
      {ctOperType, 2, GetOperTypeFromCode, true, {3}},
      {ctStreetType, 0, StreetTypeFromFullName, true, {}},
      {ctStreetType, 1, StreetTypeFromCode, true, {}},
      {ctStreetType, 3, GetStreetTypeIndex, true, {}},
      {ctDistrictType, 0, DistrictTypeFromName, true, {}},
      {ctDistrictType, 1, DistrictTypeFromCode, true, {}},
      {ctIdDocType, 1, IdDocTypeFromCode, true, {}},
      {ctCategFol, 1, GetCategFolIndex, false, {}},
      {ctCategFol, 1, GetCategFolIndexByCode, true, {}},
      {ctCurrency, 0, GetCurrencyIndex, true, {}},
      {ctRegType, 1, RegTypeFromCode, true, {}},
      {ctRegType, 2, RegTypeFromShort, true, {}},
      {ctAcqMode, 1, AcquisitionModeFromCode, true, {}},
      {ctAcqMode, 2, AcquisitionModeFromShort, true, {}},
      {ctQuotaType, 0, QuotaTypeFromLabel, false, {}},
      {ctQuotaType, 1, QuotaTypeFromCode, true, {}},
      {ctQuotaType, 2, QuotaTypeFromShort, true, {}},
      {ctRightType2, 1, [](const QString& t) { return RightTypeFromCode(2, t); }, true, {}},
      {ctRightType2, 2, [](const QString& t) { return RightTypeFromShort(2, t); }, true, {}},
      {ctRightType3, 1, [](const QString& t) { return RightTypeFromCode(3, t); }, true, {}},
      {ctRightType3, 2, [](const QString& t) { return RightTypeFromShort(3, t); }, true, {}},
      {ctCommonPart, 0, CommonPartFromName, true, {}},
      {ctLimitType, 0, GetLimitTypeIndex, false, {}},
      {ctLocKind, 0, LocKindFromText, false, {}},
      {ctLocKind, 2, LocKindFromLetter, false, {}},
      {ctPersType, 0, PersTypeFromCode, true, {}},
      {ctEnclosed, 0, EnclosedFromText, false, {}},
      {ctEnclosed, 1, EnclosedFromLetter, true, {}},
      {ctCoop, 0, CoopFromText, true, {}},
      {ctCoop, 1, CoopFromShort, true, {}},
  };
  for (const Lookup& l : lookups) {
    for (int v = 0; v < CodeTableSize(l.table); ++v) {
      const QString text = CodeText(l.table, v, l.column);
      SCOPED_TRACE((QString("table %1 row %2 ").arg(l.table).arg(v) + text).toStdString());
      ASSERT_FALSE(text.isEmpty());
      const int want = l.sharedWithEarlier.contains(v) ? -1 : v;
      if (want >= 0) { EXPECT_EQ(l.find(text), want); }
      if (l.anyCase && want >= 0) { EXPECT_EQ(l.find(Lower(text)), want); }
    }
    EXPECT_EQ(l.find(QString()), l.table == ctCategFol && !l.anyCase ? 0 : kCodeNone);
  }
  EXPECT_EQ(StreetTypeFromCode("calea"), 2);  // the second code
  EXPECT_EQ(StreetTypeFromCode("piata"), 10);
  for (int v = 0; v < CodeTableSize(ctStreetType); ++v) {
    const QString caps = CodeText(ctStreetType, v, 4);
    if (!caps.isEmpty()) { EXPECT_EQ(StreetTypeFromName(caps), v == 2 ? 2 : v) << caps.toStdString(); }
  }
  for (int v = 0; v < CodeTableSize(ctDestConstr); ++v) {
    const QString code = CodeText(ctDestConstr, v, 0);
    EXPECT_EQ(DestConstrCodeCheck(Lower(code)), code);
    EXPECT_EQ(DestConstrCaptionFromCode(code), CodeText(ctDestConstr, v, 2));
  }
}

TEST(CodesVUD, ComparisonRulesOfTheLookups) {
  EXPECT_EQ(GetOperTypeFromCode("ad"), 0);
  EXPECT_EQ(GetOperTypeFromXmlCode("amalgamation"), 2);
  EXPECT_FALSE(LotIniAlipFromOperCode("amalgamation"));
  EXPECT_TRUE(LotIniAlipFromOperCode("AMALGAMATION"));
  EXPECT_EQ(GetOperTypeFromCaption("alipire imobile"), kCodeNone);
  EXPECT_EQ(GetStreetTypeIndex("Str."), 13);
  EXPECT_EQ(GetStreetTypeIndex("STR."), 13);
  EXPECT_EQ(GetStreetTypeIndex("Sos."), 11);  // folded to ASCII
  EXPECT_EQ(StreetTypeFromName("ZONA"), 0);   // unknown capitals give "Aleea"
  EXPECT_EQ(StreetTypeFromName(""), kCodeNone);
  EXPECT_EQ(IdDocTypeFromCode("pass"), 2);
  EXPECT_EQ(IdDocTypeFromCode("ci "), kCodeNone);
  EXPECT_EQ(GetCategFolIndex("pd"), 0);
  EXPECT_EQ(GetCategFolIndexByCode("pd"), 11);
  EXPECT_EQ(CategFolCaptionFromCode("cc"), QString::fromUtf8("curţi construcţii"));
  EXPECT_EQ(CategFolCaptionFromCode("X"), "");
  EXPECT_EQ(AcquisitionModeFromCode("Partaj"), 3);
  EXPECT_EQ(AcquisitionModeFromCode("cump_bun_comun"), 3);
  EXPECT_EQ(AcquisitionModeFromCode("HOTARARE JUDECATOREASCA"), 5);
  EXPECT_EQ(AcquisitionModeFromCode("reconstituire"), 11);
  EXPECT_EQ(RightTypeFromCode(2, "uzufruct"), kCodeNone);
  EXPECT_EQ(RightTypeFromCode(3, "uzufruct"), 13);
  EXPECT_EQ(RightTypeFromCode(4, "UZ"), kCodeNone);
  EXPECT_EQ(GetRightTypeItem(3, 13).idSh, "UF");
  EXPECT_EQ(GetRightTypeItem(1, 0).Name, "");
  EXPECT_EQ(NormCommonPartName(QString::fromUtf8("CASA SCĂRII"), true), QString::fromUtf8("casa scării"));
  EXPECT_EQ(NormCommonPartName("casa scarii", false), QString::fromUtf8("Casa scării"));
  EXPECT_EQ(NormCommonPartName("Garaj", true), "Garaj");
  EXPECT_EQ(GetLimitTypeIndex(QString::fromUtf8("Limită intavilan")), 1);
  EXPECT_EQ(GetLimitTypeIndex(""), kCodeNone);
  // The capitalised form of the caption and the caption itself both match.
  EXPECT_EQ(CoopFromText(QString::fromUtf8("Cooperativizată")), 0);
  EXPECT_EQ(CoopFromText(QString::fromUtf8("COOPERATIVIZATă")), 0);
  // Any case of the Romanian letters too, and "ş" with a comma or a cedilla.
  EXPECT_EQ(CoopFromText(QString::fromUtf8("COOPERATIVIZATĂ")), 0);
  EXPECT_EQ(CoopFromText(QString::fromUtf8("NECOOPERATIVIZATĂ")), 1);
  EXPECT_EQ(CoopFromShort(QString::fromUtf8("NCO")), 1);
  const uint8_t sos = StreetTypeFromFullName(QString::fromUtf8("Şoseaua"));
  ASSERT_NE(sos, kCodeNone);
  EXPECT_EQ(StreetTypeFromFullName(QString::fromUtf8("ȘOSEAUA")), sos);
  EXPECT_EQ(StreetTypeFromFullName(QString::fromUtf8("şoseaua")), sos);
  EXPECT_EQ(EnclosedFromText(QString::fromUtf8("împrejmuit")), kCodeNone);
  EXPECT_EQ(EnclosedFromLetter("n"), 1);
  EXPECT_EQ(AlignmentFromText(QString::fromUtf8("Stânga")), taLeftJustify);
  EXPECT_EQ(AlignmentFromText("Dreapta"), taRightJustify);
  EXPECT_EQ(AlignmentFromText("Centrat"), taCenter);
  EXPECT_TRUE(IsCategFolNeedsParcelNo(11));
  EXPECT_FALSE(IsCategFolNeedsParcelNo(1));
}

TEST(CodesVUD, OperationTypePredicates) {
  struct Pred {
    bool (*f)(uint8_t);
    QList<int> trueFor;
    bool otherwise;
  };
  const Pred preds[] = {{IsOperTypeImob, {0, 2, 5, 6, 11, 12, 13, 14}, true},
                        {IsOperTypeAlipDezm, {2, 5}, false},
                        {IsOperTypeOnUI, {1, 3, 7}, false},
                        {IsOperTypeOneImob, {0, 6, 11, 12, 13}, false},
                        {IsOperTypeKeepImob, {0, 1, 6, 7, 11, 12}, false},
                        {IsOperTypeKeepImobOrPAD, {0, 1, 6, 7, 11, 12, 13}, false}};
  for (const Pred& p : preds) {
    for (int v = 0; v < 15; ++v) EXPECT_EQ(p.f(uint8_t(v)), p.trueFor.contains(v)) << v;
    EXPECT_EQ(p.f(255), p.otherwise);
  }
}

TEST(DeedTypes, TableShapeAndRoundTrips) {
  using plovit::cadastre::GWorkTipActSpec;
  using plovit::cadastre::IsSystematicMode;
  int groups[12] = {};
  for (int i = 0; i < kDeedTypeCount; ++i) {
    const TItemDeedShRec r = GetDeedTypeItem(i);
    SCOPED_TRACE((QString::number(i) + " " + r.Name).toStdString());
    ASSERT_FALSE(r.Name.isEmpty());
    ASSERT_LT(r.idDT, 12);
    if (i < kDeedGroupCount) EXPECT_EQ(r.idDT, i);
    else ++groups[r.idDT];
    EXPECT_EQ(GetDeedTypeIndex(r.Name), i);
    EXPECT_EQ(GetDeedTypeIndexByCode(r.idSh.toLower()), i);
    for (bool sys : {false, true})
      for (bool specific : {false, true}) {
        IsSystematicMode = sys, GWorkTipActSpec = specific;
        EXPECT_EQ(DeedTypeFromXmlCode(r.id.toLower()), i);
      }
  }
  IsSystematicMode = false, GWorkTipActSpec = false;
  EXPECT_EQ((QList<int>(groups, groups + 12)), (QList<int>{94, 7, 275, 0, 0, 20, 61, 1, 0, 0, 1, 0}));
  EXPECT_EQ(GetDeedTypeItem(-1).idDT, kDeedNone);
  EXPECT_EQ(GetDeedTypeItem(471).Name, "");
  EXPECT_EQ(OldDeedCodeCount(), 129);
  EXPECT_EQ(GetDeedTypeItem(275).idName, "CONTRACT DE VANZARE CUMPARARE");
  EXPECT_EQ(GetDeedTypeItem(275).nmPrescSh, "C.V.C.");
  EXPECT_EQ(DeedConjText(GetDeedTypeItem(108).TC), QString::fromUtf8("emisă de "));
  EXPECT_EQ(DeedConjText(GetDeedTypeItem(381).TC), "emise de ");
  QList<int> special;
  for (int i = -1; i <= 471; ++i)
    if (IsDeedTypeInSpecialSet(i)) special << i;
  EXPECT_EQ(special, (QList<int>{19, 41, 45, 66, 108, 154, 275, 395, 438, 462, 466, 469}));
}

TEST(DeedTypes, LookupsUnderBothSwitches) {
  using plovit::cadastre::GWorkTipActSpec;
  using plovit::cadastre::IsSystematicMode;
  EXPECT_EQ(GetDeedTypeIndex(QString::fromUtf8("contract de vânzare-cumpărare")), kDeedNone);
  EXPECT_EQ(GetDeedTypeIndex(QString::fromUtf8("Contract de vânzare-cumpărare")), 275);
  EXPECT_EQ(GetDeedTypeIndexByCode("cgr"), 4);
  EXPECT_EQ(GetDeedTypeIndexByCode("Convocat"), 329);
  EXPECT_EQ(GetDeedTypeIndexByCode("ord_adm"), 412);
  EXPECT_EQ(GetDeedTypeIndexByCode(""), kDeedNone);
  EXPECT_EQ(DeedTypeFromXmlCode(""), kDeedNone);
  EXPECT_EQ(DeedTypeFromXmlCode("contr_vanz_cump"), 275);
  struct Case {
    bool sys, specific;
    int want;
  };
  for (const Case& c : {Case{false, false, 275}, Case{false, true, 275}, Case{true, false, 2}, Case{true, true, 275}}) {
    IsSystematicMode = c.sys, GWorkTipActSpec = c.specific;
    EXPECT_EQ(DeedTypeFromXmlCode("CONTRACT_DE_VANZARE_CUMPARARE_NR_5"), c.want) << c.sys << c.specific;
    // The older codes always give the specific row.
    EXPECT_EQ(DeedTypeFromOldCode("CONTRACT_DE_VANZARE_CUMPARARE_NR_5"), 275);
  }
  IsSystematicMode = false, GWorkTipActSpec = false;
  EXPECT_EQ(DeedTypeFromXmlCode("ACTX"), 2);  // the last older code "ACT"
  EXPECT_EQ(DeedTypeFromXmlCode("sechestru_5"), kDeedNone);
  EXPECT_EQ(DeedTypeFromOldCode("act_x"), kDeedNone);  // as given: case-sensitive
  EXPECT_EQ(DeedTypeFromXmlCode("ZZZ"), kDeedNone);
  // Each older code finds its own entry: no longer code hides a shorter one's
  // prefix when listed after it.
  for (int i = 0; i < OldDeedCodeCount(); ++i) {
    const TItemOldDeedRec o = GetOldDeedCode(i);
    EXPECT_EQ(DeedTypeFromOldCode(o.Name), o.idSDT) << o.Name.toStdString();
  }
}

// Lookups asked in turn from one thread (the same text of another table,
// column or comparison rule in between, each asked again) answer as each
// asked alone on a fresh thread; a text whose characters change after it was
// asked is looked up by what it holds now.
TEST(CodesVUD, LookupsAskedInTurnAnswerAsAskedAlone) {
  using TFind = uint8_t (*)(const QString&);
  const TFind finds[] = {GetCategFolIndex, GetCategFolIndexByCode, PersTypeFromCode, CoopFromShort,
                         EnclosedFromLetter, StreetTypeFromCode, GetOperTypeFromCode, IdDocTypeFromCode};
  QStringList texts = {"pd", "PD", "F", "f", "J", "ad", "calea", "A", "CI", "x", "PASS",
                       "a text longer than any code"};
  for (int v = 0; v < 3; ++v) texts << CodeText(ctCategFol, v, 1) << CodeText(ctPersType, v, 0);
  const size_t nf = std::size(finds), nt = size_t(texts.size());
  std::vector<uint8_t> alone(nf * nt);
  for (size_t i = 0; i < nf; ++i)
    for (size_t j = 0; j < nt; ++j) std::thread([&] { alone[i * nt + j] = finds[i](texts[qsizetype(j)]); }).join();
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < nf; ++i)
      for (size_t j = 0; j < nt; ++j) {
        const QString& t = texts[qsizetype(j)];
        const size_t next = (i + 1) % nf;
        SCOPED_TRACE(t.toStdString() + " lookup " + std::to_string(i));
        EXPECT_EQ(finds[i](t), alone[i * nt + j]);
        // The same text through the next lookup between two askings.
        EXPECT_EQ(finds[next](t), alone[next * nt + j]);
        EXPECT_EQ(finds[i](t), alone[i * nt + j]);
      }
  // A raw text over a buffer that is written again after the lookup.
  const QString a = CodeText(ctPersType, 0, 0), b = CodeText(ctPersType, 1, 0);
  ASSERT_FALSE(a.isEmpty());
  std::u16string buffer = a.toStdU16String();
  const QString raw = QString::fromRawData(reinterpret_cast<const QChar*>(buffer.data()), a.size());
  EXPECT_EQ(PersTypeFromCode(raw), 0);
  for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = i < size_t(b.size()) ? b.at(qsizetype(i)).unicode() : u'?';
  const QString now = QString::fromStdU16String(buffer);
  uint8_t want = 0;
  std::thread([&] { want = PersTypeFromCode(now); }).join();
  ASSERT_NE(want, 0);
  EXPECT_EQ(PersTypeFromCode(raw), want);
}
