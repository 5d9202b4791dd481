// Land-book registrations, their list and the file information: CSV goldens
// and round trips (the quota quoted like a text), streams against an
// independent writer, cut streams and impossible counts, settings templates,
// the clipboard in both forms, every rule of the record check, quota values
// and scaling against exact fractions, the list's references, its order and
// its stored forms.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <numeric>

#include "CodesVUD.h"
#include "FctStr.h"
#include "RecordTexts.h"
#include "WinFct.h"
#include "Favorites.h"
#include "InfoDosar.h"
#include "MyIniFis.h"
#include "PersonList.h"
#include "PersonsTestKit.h"
#include "QuotaVUD.h"
#include "RegistrationList.h"
#include "TestDataDir.h"

namespace plovit::cadastre::perstest {
namespace {

using Registrations = PersonsTest;

constexpr double kMar2019 = 43529;  // 05.03.2019

// An intabulation of ownership in part II, complete and valid.
TRegistration FullRegistration() {
  TRegistration r;
  r.LBPartType = 2, r.RegType = kRegIntab, r.RightIndex = 3;
  r.RightComment = U("drept \"vechi\", din 1990\nfără sarcini");
  r.Notes = U("nota\t1");
  r.TitleType = 3, r.QuotaType = 0, r.Quota = U("1/2");
  r.QuotaPartsType = 1;
  r.CurrencyType = 13, r.CurrencyAmount = 1500.5;
  r.Comments = U("căsătorit");
  r.Position = 4, r.AppNo = 123, r.AppDate = kMar2019;
  r.AddRefParc(U("TEREN")), r.AddRefParc(U("C1"));
  r.RefDeedIndex = 0, r.RefDeedChkSum = -12345;
  r.AddRefPers(0, 111), r.AddRefPers(1, -222);
  r.RegistId = 7, r.DeedId = 9;
  return r;
}

TEST_F(Registrations, CsvGoldensRoundTripsAndWhatTheFormLeavesOut) {
  const QString cleared = U("-1,,,,,,,,,0,,0,0,,-1,0,0,0,");
  EXPECT_EQ(TRegistration().SaveToCsvString(u','), cleared);
  const TRegistration r = FullRegistration();
  const QString full = U(
      "2,IT,PR,\"drept ″vechi″, din 1990\\nfără sarcini\",nota\\t1,CV,FQ,1/2,RON,1500.5,căsătorit,4,123,05.03.2019,"
      "0,-12345,2,TEREN,C1,2,0,111,1,-222,");
  EXPECT_EQ(r.SaveToCsvString(u','), full);
  for (const QString& s : {cleared, full}) {
    QString rest = s + U("next,");
    TRegistration back;
    back.QuotaPartsType = 0, back.RegistId = 5;
    ASSERT_TRUE(back.LoadFromCsvString(rest, u','));
    EXPECT_EQ(rest, U("next,"));
    EXPECT_EQ(back.SaveToCsvString(u','), s);
    // Not in the CSV form: the parts kind, the exchange identifiers.
    EXPECT_EQ(back.QuotaPartsType, kRegNone);
    EXPECT_EQ(back.RegistId, 0);
    EXPECT_EQ(back.DeedId, 0);
  }
  TRegistration back;
  ASSERT_TRUE(back.LoadFromCsvStringConst(full, u','));
  EXPECT_TRUE(back.IsEqualWith(r));
  EXPECT_EQ(back.RightComment, r.RightComment);
  EXPECT_FALSE(back.LoadFromCsvStringConst(QString(), u','));
  // A string cut after the notes: the rest reads as none, 0 and empty.
  ASSERT_TRUE(back.LoadFromCsvStringConst(U("3,NT,,,nota,"), u','));
  EXPECT_EQ(back.LBPartType, 3);
  EXPECT_EQ(back.RegType, kRegNotare);
  EXPECT_EQ(back.RefDeedIndex, 0);
  EXPECT_EQ(back.TitleType, kRegNone);
  EXPECT_TRUE(back.LstRefParc.isEmpty());
  // Part III rights by their own table; codes in any case.
  ASSERT_TRUE(back.LoadFromCsvStringConst(U("3,it,ip,,,,,,eur,10,,0,0,,-1,0,0,0,"), u','));
  EXPECT_EQ(back.RightIndex, 6);
  EXPECT_EQ(back.CurrencyType, 6);
  // A count far beyond the fields reads what is there and no more.
  ASSERT_TRUE(back.LoadFromCsvStringConst(U("-1,,,,,,,,,0,,0,0,,-1,0,2147483647,TEREN,"), u','));
  EXPECT_EQ(back.LstRefParc, QStringList{U("TEREN")});
}

// Codes read again and again (the reader remembers each short text): a
// right's short code names its own part's right, whatever was read before,
// in any case; the other codes as their tables give them.
TEST_F(Registrations, CodesReadRepeatedlyKeepTheirPartAndCase) {
  struct TCase {
    int part;
    const char* reg;
    const char* right;
    const char* title;
    const char* quota;
    const char* currency;
  };
  const TCase cases[] = {
      {3, "it", "ip", "cv", "fq", "eur"}, {2, "IT", "IP", "CV", "FQ", "EUR"}, {3, "IT", "IP", "cv", "fq", "ron"},
      {2, "it", "pr", "xx", "", "zz"},    {3, "nt", "pr", "", "FQ", ""},      {2, "Nt", "Pr", "Cv", "Fq", "Ron"},
  };
  for (int pass = 0; pass < 2; ++pass)
    for (const TCase& c : cases) {
      SCOPED_TRACE(QStringLiteral("pass %1: part %2, right %3").arg(pass).arg(c.part).arg(c.right).toStdString());
      const QString text = QStringLiteral("%1,%2,%3,,,%4,%5,,%6,0,,0,0,,-1,0,0,0,")
                               .arg(c.part)
                               .arg(U(c.reg), U(c.right), U(c.title), U(c.quota), U(c.currency));
      TRegistration back;
      ASSERT_TRUE(back.LoadFromCsvStringConst(text, u','));
      EXPECT_EQ(back.RegType, RegTypeFromShort(U(c.reg).toUpper()));
      const uint8_t right = RightTypeFromShort(c.part, U(c.right).toUpper());
      EXPECT_EQ(back.RightIndex, right == kRegNone ? -1 : int(right));
      EXPECT_EQ(back.TitleType, AcquisitionModeFromShort(U(c.title).toUpper()));
      EXPECT_EQ(back.QuotaType, QuotaTypeFromShort(U(c.quota).toUpper()));
      EXPECT_EQ(back.CurrencyType, GetCurrencyIndex(U(c.currency).toUpper()));
    }
  // The same right's short code in both parts names different rights.
  EXPECT_NE(RightTypeFromShort(2, U("PR")), RightTypeFromShort(3, U("PR")));
}

// The registration's reading as it was made by cutting each field off the
// front of the text: the reference the reader at a moving place answers to.
bool CutReading(TRegistration& r, QString& str, QChar sep) {
  r.Clear();
  if (str.isEmpty()) return false;
  const auto code = [](const QString& t, uint8_t (*find)(const QString&)) { return find(t.toUpper()); };
  auto plain = [&]() { return TakeFieldChar(str, sep, false, false); };
  auto text = [&]() { return RestoreCtrlChars(TakeCsvTextField(str, sep)); };
  r.LBPartType = uint8_t(TakeIntFieldOr0(str, sep));
  r.RegType = code(plain(), RegTypeFromShort);
  const QString right = plain();
  r.RightIndex = r.LBPartType == 2 || r.LBPartType == 3 ? RightTypeFromShort(r.LBPartType, right.toUpper()) : kRegNone;
  if (r.RightIndex == kRegNone) r.RightIndex = -1;
  r.RightComment = text();
  r.Notes = text();
  r.TitleType = code(plain(), AcquisitionModeFromShort);
  r.QuotaType = code(plain(), QuotaTypeFromShort);
  r.Quota = TakeCsvTextField(str, sep);
  r.CurrencyType = code(plain(), GetCurrencyIndex);
  r.CurrencyAmount = TakeRealFieldOr0(str, sep);
  r.Comments = text();
  r.Position = TakeIntFieldOr0(str, sep);
  r.AppNo = TakeIntFieldOr0(str, sep);
  r.AppDate = StrToDateOr0(plain(), FormatSettings());
  r.RefDeedIndex = TakeIntFieldOr0(str, sep);
  r.RefDeedChkSum = int32_t(TakeInt64FieldOr0(str, sep));
  const int32_t n = TakeIntFieldOr0(str, sep);
  for (int32_t i = 0; i < n && !str.isEmpty(); ++i) r.LstRefParc.append(TakeCsvTextField(str, sep));
  const int32_t m = TakeIntFieldOr0(str, sep);
  for (int32_t i = 0; i < m && !str.isEmpty(); ++i) {
    const int32_t idx = TakeIntFieldOr0(str, sep);
    r.AddRefPers(idx, int32_t(TakeInt64FieldOr0(str, sep)));
  }
  return true;
}

// Every field a reading gives, and what it left of the text.
QString ReadingState(bool ok, const TRegistration& r, const QString& rest) {
  QStringList pers;
  for (size_t i = 0; i < r.LstRefPersIndex.size(); ++i)
    pers << QStringLiteral("%1/%2").arg(r.LstRefPersIndex[i]).arg(r.RefPersChkSum(i));
  return QStringList{QString::number(ok), QString::number(r.LBPartType), QString::number(r.RegType),
                     QString::number(r.RightIndex), r.RightComment, r.Notes, QString::number(r.TitleType),
                     QString::number(r.QuotaType), r.Quota, QString::number(r.CurrencyType),
                     QString::number(r.CurrencyAmount, 'g', 17), r.Comments, QString::number(r.Position),
                     QString::number(r.AppNo), QString::number(r.AppDate, 'g', 17), QString::number(r.RefDeedIndex),
                     QString::number(r.RefDeedChkSum), r.LstRefParc.join(u'|'), pers.join(u' '), rest}
      .join(u'\x1f');
}

// The reader at a moving place reads every text as the cutting reading did:
// empty fields, quotes (closed, unclosed, doubled primes, the separator
// inside), missing fields and counts beyond the text, other separators,
// letters beyond ASCII, the next record after it.
TEST_F(Registrations, CsvReadingAtAMovingPlaceIsTheCuttingOne) {
  const QString full = FullRegistration().SaveToCsvString(u',');
  const char* const texts[] = {
      "", ",", ",,,,,,,,,,,,,,,,,,,,,,,,", "2", "2,IT", "2,IT,PR,", "2,IT,PR,\"unclosed, the rest",
      "2,IT,PR,\"a,b\",\"c\"d,CV,FQ,\"1,2\",RON,1e3,x,4,5,05.03.2019,1,2,3,\"C,1\",TEREN,\"\",2,0,7,1,-8,next,",
      "3,nt,ip,\"\",\"\"\"\",cv,fq,,eur,-0.5,\xe2\x80\xb3q\xe2\x80\xb3,-4,x,31.02.2019,-1,99999999999,0,0,",
      "2,IT,PR,,,,,,,,,,,,,,5,A,B", "2,IT,PR,,,,,,,,,,,,,,1,A,3,0,1,2", "2,IT,PR,,,,,,,,,,,,,,0,2147483647,1,2,",
      "2,IT,PR,,,CV,FQ,\"1,2\",RON,7,,1,2,,0,0,1,\"C,1\",1,0,5,", "2,IT,PR,\"x\"", "2,IT,PR,\"", "\"2\",\"IT\",PR,,,,,,,,,,,,,,,,", "2;IT;PR;a;b;;;;;;;;;;;;;;",
      "1,IT,PR,\xc8\x98tefan \xc8\x9b" "ar\xc4\x83\\n,\\t,,,,,,,,,,,,,,",
  };
  QStringList cases;
  for (const char* t : texts) cases << U(t);
  cases << full << full + U("next,record,") << full.left(full.size() - 1) << full.left(full.size() / 2);
  for (const QChar sep : {QChar(u','), QChar(u';')})
    for (const QString& text : cases) {
      SCOPED_TRACE(text.toStdString());
      QString a = text, b = text;
      TRegistration cut, moving;
      const bool okCut = CutReading(cut, a, sep);
      const bool okMoving = moving.LoadFromCsvString(b, sep);
      EXPECT_EQ(ReadingState(okMoving, moving, b), ReadingState(okCut, cut, a));
    }
}

TEST_F(Registrations, QuotaHoldingTheSeparatorKeepsTheReferencesInPlace) {
  TRegistration r = FullRegistration();
  r.QuotaType = 2, r.Quota = U("1,5 din 100");
  const QString s = r.SaveToCsvString(u',');
  EXPECT_TRUE(s.contains(U(",\"1,5 din 100\",")));
  TRegistration back;
  ASSERT_TRUE(back.LoadFromCsvStringConst(s, u','));
  EXPECT_EQ(back.Quota, r.Quota);
  EXPECT_EQ(back.RefDeedChkSum, r.RefDeedChkSum);
  EXPECT_EQ(back.LstRefPersChkSum, r.LstRefPersChkSum);
  // Without the separator the quota stands as it is.
  r.Quota = U("12.50 din 270.45");
  EXPECT_TRUE(r.SaveToCsvString(u',').contains(U(",12.50 din 270.45,")));
}

// A registration whose person checksums fall short of its indexes (built
// in memory): written whole, the missing checksum as 0, and still found.
TEST_F(Registrations, PersonReferencesWithoutTheirChecksumsAreWrittenNotCrashedOn) {
  TRegistration r = FullRegistration();
  r.LstRefPersIndex = {0, 3};
  r.LstRefPersChkSum = {1234};
  const QString s = r.SaveToCsvString(u',');
  EXPECT_TRUE(s.endsWith(U(",2,0,1234,3,0,"))) << s.toStdString();
  TRegistration back;
  ASSERT_TRUE(back.LoadFromCsvStringConst(s, u','));
  EXPECT_EQ(back.LstRefPersIndex, (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(back.LstRefPersChkSum, (std::vector<int32_t>{1234, 0}));
  EXPECT_EQ(r.FindRefPers(3, 0), 1);
  EXPECT_TRUE(r.IsEqualWith(back));
}

class RegistrationsOracle : public Registrations {
 protected:
  void SetUp() override {
    Registrations::SetUp();
    PLOVIT_REQUIRE_TOOL("python3");
  }
  QByteArray Oracle(const QString& cmd, const QByteArray& input) {
    const test::ProcResult res = test::Run(
        QStringLiteral("python3"), {test::TestDataDir() + U("/regs_oracle.py"), cmd}, input);
    EXPECT_TRUE(res.finished && res.exitCode == 0) << res.err.toStdString();
    return res.out.trimmed();
  }
  static QJsonObject Json(const TRegistration& r) {
    QJsonObject o;
    o[U("LBPartType")] = r.LBPartType, o[U("RegType")] = r.RegType, o[U("RightIndex")] = r.RightIndex;
    o[U("RightComment")] = r.RightComment, o[U("Notes")] = r.Notes, o[U("TitleType")] = r.TitleType;
    o[U("QuotaType")] = r.QuotaType, o[U("Quota")] = r.Quota, o[U("QuotaPartsType")] = r.QuotaPartsType;
    o[U("CurrencyType")] = r.CurrencyType, o[U("CurrencyAmount")] = r.CurrencyAmount, o[U("Comments")] = r.Comments;
    o[U("Position")] = r.Position, o[U("AppNo")] = r.AppNo, o[U("AppDate")] = r.AppDate;
    o[U("RefDeedIndex")] = r.RefDeedIndex, o[U("RefDeedChkSum")] = r.RefDeedChkSum;
    o[U("Parc")] = QJsonArray::fromStringList(r.LstRefParc);
    QJsonArray pers;
    for (size_t i = 0; i < r.LstRefPersIndex.size(); ++i)
      pers.append(QJsonArray{r.LstRefPersIndex[i], r.LstRefPersChkSum[i]});
    o[U("Pers")] = pers;
    return o;
  }
};

TEST_F(RegistrationsOracle, StreamBytesCutStreamsAndImpossibleCounts) {
  const TRegistration r = FullRegistration();
  const QList<QByteArray> hex =
      Oracle(U("stream"), QJsonDocument(QJsonArray{Json(TRegistration()), Json(r)}).toJson()).split('\n');
  ASSERT_EQ(hex.size(), 2);
  EXPECT_EQ(RecordBytes(TRegistration()).toHex(), hex[0]);
  const QByteArray bytes = RecordBytes(r);
  EXPECT_EQ(bytes.toHex(), hex[1]);
  TRegistration back;
  back.RegistId = 3;
  ASSERT_TRUE(RecordFromBytes(back, bytes));
  EXPECT_TRUE(back.IsEgualWith(r, false));
  EXPECT_EQ(back.RegistId, 3);  // not in the stream: kept
  for (int cut = 0; cut < bytes.size(); ++cut) {
    TRegistration t;
    EXPECT_FALSE(RecordFromBytes(t, bytes.left(cut))) << cut;
  }
  // The counts sit right after the deed checksum: patch them.
  const int persAt = int(bytes.size()) - (4 + 2 * 8);
  const int parcAt = persAt - (4 + (4 + 10) + (4 + 4));  // "TEREN", "C1"
  for (const int32_t n : {3, 1000, 2147483647}) {
    for (const int at : {parcAt, persAt}) {
      QByteArray b = bytes;
      qToLittleEndian<int32_t>(n, b.data() + at);
      TRegistration t;
      EXPECT_FALSE(RecordFromBytes(t, b)) << n << " at " << at;
    }
  }
  // A count of 0 empties what the record held.
  TRegistration noRefs;
  TRegistration t = r;
  ASSERT_TRUE(RecordFromBytes(t, RecordBytes(noRefs)));
  EXPECT_TRUE(t.LstRefParc.isEmpty());
  EXPECT_TRUE(t.LstRefPersIndex.empty());
}

TEST_F(RegistrationsOracle, QuotaValuesAndScalingAgreeWithExactFractions) {
  struct Q {
    const char* text;
    uint8_t kind;
    int64_t num, den;
  };
  const Q table[] = {{"1/3", 0, 1, 2},         {"2/5", 0, 3, 7},          {"1/1", 0, 1, 1},
                     {"50", 1, 1, 2},          {"33.33", 1, 1, 3},        {"0.00001", 1, 1, 1},
                     {"99.99999", 1, 2, 3},    {"100 din 400", 2, 1, 2},  {"12.50 din 270.45", 2, 2, 1},
                     {"0.01 din 0.01", 2, 1, 1}, {"1.5 din 3", 2, 2, 1}, {"7 din 13", 2, 3, 5}};
  QByteArray input;
  for (const Q& q : table)
    input += QByteArray(q.text) + '\t' + QByteArray::number(q.kind) + '\t' + QByteArray::number(q.num) + '\t' +
             QByteArray::number(q.den) + '\n';
  const QList<QByteArray> lines = Oracle(U("quota"), input).split('\n');
  ASSERT_EQ(lines.size(), int(std::size(table)));
  for (size_t i = 0; i < std::size(table); ++i) {
    TRegistration r;
    r.QuotaType = table[i].kind, r.Quota = U(table[i].text);
    const QList<QByteArray> f = lines[int(i)].split('\t');
    EXPECT_NEAR(r.GetQuotaValue(), f[0].toDouble(), 1e-11) << table[i].text;
    EXPECT_EQ(r.MultipyQuota(table[i].num, table[i].den), QString::fromUtf8(f[1])) << table[i].text;
  }
  // The exchange values carry per-cent and area quotas as fractions.
  for (size_t i = 0; i < std::size(table); ++i) {
    TRegistration r;
    r.RegType = kRegIntab, r.QuotaType = table[i].kind, r.Quota = U(table[i].text);
    TRegistrationValues v;
    r.SaveToRegistrationValues(true, 1, v);
    EXPECT_EQ(v[rgQUOTATYPE], U("FRACTION_QUOTA"));
    int64_t n = 0, d = 0;
    ASSERT_TRUE(ParseFractionInt(v[rgACTUALQUOTA], n, d)) << table[i].text;
    const int64_t g = std::gcd(n, d);
    EXPECT_EQ(QString::number(n / g) + u'/' + QString::number(d / g), QString::fromUtf8(lines[int(i)].split('\t')[2]))
        << table[i].text;
  }
  TRegistration r;
  r.QuotaType = 0, r.Quota = U("0/1");
  EXPECT_EQ(r.MultipyQuota(1, 2), U("0/1"));
  r.Quota = U("1/3");
  EXPECT_EQ(r.MultipyQuota(0, 2), U("1/3"));
  r.Quota = U("2/3");
  EXPECT_EQ(r.MultipyQuota(INT64_MAX, 1), U("2/3"));  // no overflowed product
}

TEST_F(Registrations, SettingsTemplateAndClipboard) {
  QTemporaryDir dir;
  const QString file = dir.filePath(U("fav.ini"));
  const TRegistration r = FullRegistration();
  r.WriteToIniFile(file, U("Reg"));
  TRegistration back;
  back.ReadFromIniFile(file, U("Reg"));
  EXPECT_EQ(back.QuotaPartsType, 1);
  EXPECT_EQ(back.RightComment, r.RightComment);
  EXPECT_EQ(back.RefDeedIndex, -1);  // a template: no deed, no holders
  EXPECT_TRUE(back.LstRefPersIndex.empty());
  EXPECT_EQ(back.LstRefParc, r.LstRefParc);
  TRegistration again = back;
  again.WriteToIniFile(file, U("Reg2"));
  TRegistration third;
  third.ReadFromIniFile(file, U("Reg2"));
  EXPECT_TRUE(third.IsEgualWith(back, false));
  // None is written -1 and read back as 255.
  TRegistration none;
  none.WriteToIniFile(file, U("None"));
  {
    const TIniFis ini(file, true);
    EXPECT_EQ(ini.ReadInteger(U("None"), U("RegType"), 0), -1);
  }
  TRegistration t;
  t.ReadFromIniFile(file, U("None"));
  EXPECT_EQ(t.RegType, kRegNone);

  // The favourites list: one item section each, the old ones erased.
  {
    TIniFis ini(file, false);
    TRegistration second = r;
    second.Position = 8;
    SaveRegistrationsFavorites(&ini, {r, second, r});
    SaveRegistrationsFavorites(&ini, {second});
    EXPECT_EQ(ini.ReadInteger(U("Registrations favorites"), U("Count"), 0), 1);
    EXPECT_FALSE(ini.SectionExists(U("RegistrationFav1")));
    TRegistration fav;
    fav.ReadFromIniFile(&ini, U("RegistrationFav0"));
    EXPECT_EQ(fav.Position, 8);
    EXPECT_EQ(IndexOfRegistrationFav(fav, {back, fav}), 1);
    EXPECT_EQ(IndexOfRegistrationFav(fav, {}), -1);
  }

  r.CopyToClipboard();
  EXPECT_EQ(clip.text, r.SaveToCsvString(u','));
  TRegistration pasted;
  pasted.RegistId = 44;
  ASSERT_TRUE(pasted.PasteFromClipboard());
  EXPECT_EQ(pasted.RegistId, 44);
  EXPECT_EQ(pasted.QuotaPartsType, 1);  // the stream carries it
  clip.items.clear();
  ASSERT_TRUE(pasted.PasteFromClipboard());  // the text fallback
  EXPECT_EQ(pasted.RegistId, 0);
  EXPECT_TRUE(pasted.IsEqualWith(r));
}

TEST_F(Registrations, EveryRuleOfTheRecordCheck) {
  struct Case {
    const char* what;
    std::function<void(TRegistration&)> change;
    int errNo;
    const char* s1;
    const char* s2;
  };
  auto mortgage = [](TRegistration& r) {
    r.LBPartType = 3, r.RightIndex = 6, r.TitleType = kRegNone, r.QuotaType = kRegNone, r.Quota.clear();
    r.CurrencyType = 6, r.CurrencyAmount = 1000;
  };
  const Case cases[] = {
      {"complete", [](TRegistration&) {}, -1, "", ""},
      {"empty", [](TRegistration& r) { r.Clear(); }, 199, "", ""},
      {"no deed", [](TRegistration& r) { r.RefDeedIndex = -1; }, 192, "", ""},
      {"no parcel", [](TRegistration& r) { r.LstRefParc.clear(); }, 194, "", ""},
      {"no part", [](TRegistration& r) { r.LBPartType = kRegNone; }, 195, "", ""},
      {"no kind", [](TRegistration& r) { r.RegType = kRegNone; }, 196, "", ""},
      {"no right", [](TRegistration& r) { r.RightIndex = -1; }, 197, "", ""},
      {"no title", [](TRegistration& r) { r.TitleType = kRegNone; }, 198, "", ""},
      {"no quota kind", [](TRegistration& r) { r.QuotaType = kRegNone; }, 201, "", ""},
      {"empty quota", [](TRegistration& r) { r.Quota.clear(), r.QuotaPartsType = kRegNone; }, 200, "", ""},
      {"empty quota, equal parts", [](TRegistration& r) { r.Quota.clear(), r.QuotaPartsType = 1; }, -1, "", ""},
      {"fraction without slash", [](TRegistration& r) { r.Quota = U("12"), r.QuotaPartsType = kRegNone; }, 203, "", ""},
      {"bad numerator", [](TRegistration& r) { r.Quota = U("x/2"), r.QuotaPartsType = kRegNone; }, 204, "", ""},
      {"zero denominator", [](TRegistration& r) { r.Quota = U("1/0"), r.QuotaPartsType = kRegNone; }, 205, "", ""},
      {"fraction above one", [](TRegistration& r) { r.Quota = U("3/2"), r.QuotaPartsType = kRegNone; }, 212, "", ""},
      {"per cent above 100",
       [](TRegistration& r) { r.QuotaType = 1, r.Quota = U("120"), r.QuotaPartsType = kRegNone; }, 212, "", ""},
      {"per cent not a number",
       [](TRegistration& r) { r.QuotaType = 1, r.Quota = U("abc"), r.QuotaPartsType = kRegNone; }, 2122, "", ""},
      {"area without din",
       [](TRegistration& r) { r.QuotaType = 2, r.Quota = U("12"), r.QuotaPartsType = kRegNone; }, 2030, "", ""},
      {"area bad part",
       [](TRegistration& r) { r.QuotaType = 2, r.Quota = U("x din 5"), r.QuotaPartsType = kRegNone; }, 2040, "", ""},
      {"area whole too small",
       [](TRegistration& r) { r.QuotaType = 2, r.Quota = U("0 din 0.001"), r.QuotaPartsType = kRegNone; }, 2041, "",
       ""},
      {"mortgage", mortgage, -1, "", ""},
      {"mortgage, no currency", [&](TRegistration& r) { mortgage(r), r.CurrencyType = kRegNone; }, 206, "", ""},
      {"mortgage, tiny value", [&](TRegistration& r) { mortgage(r), r.CurrencyAmount = 0.00005; }, 207, "", ""},
      {"usufruct, no quota kind", [&](TRegistration& r) { mortgage(r), r.RightIndex = 13; }, 201, "", ""},
      {"lease, value without currency",
       [&](TRegistration& r) { mortgage(r), r.RightIndex = 5, r.CurrencyType = kRegNone; }, 206, "", ""},
      {"notation without note", [](TRegistration& r) { r.RegType = kRegNotare, r.Notes = U("  "); }, 208, "", ""},
      {"notation needs no persons", [](TRegistration& r) { r.RegType = kRegNotare, r.ClearRefPers(); }, -1, "", ""},
      {"easement part II", [](TRegistration& r) { r.RightIndex = 4, r.ClearRefPers(); }, -1, "", ""},
      {"easement part III",
       [&](TRegistration& r) { mortgage(r), r.RightIndex = 10, r.CurrencyAmount = 0, r.ClearRefPers(); }, -1, "", ""},
      {"unit and building", [](TRegistration& r) { r.LstRefParc = {U("C1-U2"), U("C1")}; }, 1940, "", ""},
      {"unit and land", [](TRegistration& r) { r.LstRefParc = {U("C1-U2"), U("TEREN")}; }, 1940, "", ""},
      {"two units", [](TRegistration& r) { r.LstRefParc = {U("C1-U2"), U("C1-U3")}; }, -1, "", ""},
      {"possession notation, unit and land",
       [](TRegistration& r) {
         r.RegType = kRegNotare, r.Notes = U("se noteaza posesia faptica"), r.LstRefParc = {U("C1-U2"), U("TEREN")};
       },
       1940, "", ""},
      {"possession notation needs no persons",
       [](TRegistration& r) { r.RegType = kRegNotare, r.Notes = U("Se notează posesia faptică"), r.ClearRefPers(); },
       -1, "", ""},
      {"no persons", [](TRegistration& r) { r.ClearRefPers(); }, 210, "", ""},
      {"same person twice", [](TRegistration& r) { r.AddRefPers(1, 5); }, 211, "", ""},
      {"long quota", [](TRegistration& r) { r.Quota = QString(256, u'1'), r.QuotaPartsType = 1; }, 261, "Cota", "255"},
      {"long details", [](TRegistration& r) { r.RightComment = QString(2001, u'x'); }, 261, "Detalii drept", "2000"},
      {"long note", [](TRegistration& r) { r.Notes = QString(4001, u'x'); }, 261, "Nota", "4000"},
      {"long comments", [](TRegistration& r) { r.Comments = QString(2001, u'x'); }, 261, "Observaţii", "2000"},
  };
  for (const Case& c : cases) {
    TRegistration r = FullRegistration();
    c.change(r);
    int no = 0;
    QString s1 = U("x"), s2 = U("y");
    EXPECT_EQ(r.IsValidAll(no, s1, s2), c.errNo == -1) << c.what;
    EXPECT_EQ(no, c.errNo) << c.what;
    EXPECT_EQ(s1, U(c.s1)) << c.what;
    EXPECT_EQ(s2, U(c.s2)) << c.what;
  }
}

TEST_F(Registrations, EmptinessComparisonsAndTexts) {
  TRegistration r;
  EXPECT_TRUE(r.IsEmpty());
  r.QuotaPartsType = 1, r.RefDeedChkSum = 5;
  EXPECT_TRUE(r.IsEmpty());
  r.Position = 1;
  EXPECT_FALSE(r.IsEmpty());

  TRegistration a = FullRegistration(), b = a;
  std::swap(b.LstRefParc[0], b.LstRefParc[1]);
  b.RefDeedChkSum = 1, b.QuotaPartsType = 0, b.RegistId = 99;
  EXPECT_TRUE(a.IsEqualWith(b));        // order, deed checksum and parts kind do not count
  EXPECT_FALSE(a.IsEgualWith(b, true));  // the parcel order does
  b.Position = 9, b.Quota = U("1/3"), b.RightIndex = 5;
  EXPECT_EQ(a.GetElemDifWith(b, {}), U("tipul dreptului, cota şi poziţia"));

  r = FullRegistration();
  EXPECT_EQ(r.GetTextRefParcSh(), U("T, C1"));
  EXPECT_EQ(r.GetIdEntAssoc(U("10")), U("10, 10-C1"));
  EXPECT_EQ(r.GetTextIdentif(U("x")), U("Cerere nr. 123/05.03.2019"));
  EXPECT_TRUE(r.GetText().startsWith(U("Nr. cerere: 123/05.03.2019; Referinţe imobile: T, C1; CF Partea a 2-a; "
                                       "Tip înscriere: Intabulare;")));
  EXPECT_EQ(r.GetIdChkSum(), StrChecksum(r.GetText()));
  EXPECT_TRUE(r.HasRightsPart2({kRegIntab}, {3}));
  EXPECT_FALSE(r.HasRightsPart2({kRegIntab}, {4}));
  EXPECT_FALSE(r.HasRefToUI(QString()));
  r.AddRefParc(U("C1-U3"));
  EXPECT_TRUE(r.HasRefToUI(QString()) && r.HasRefToUI(U("C1")) && !r.HasRefToUI(U("C2")));
  r.DelRefPers(0);
  EXPECT_EQ(r.FindRefPers(1, -222), 0);
  r.DelRefPers(5);
  EXPECT_EQ(r.CountRefPers(), 1);
  EXPECT_TRUE(r.SetRefPers(-222, 4));
  EXPECT_TRUE(r.PersExist(4, -222));
}

TEST_F(Registrations, SearchesObservationsAndListTexts) {
  TRegistration r;
  r.AddObsJuridic(U("sotie"), 2);
  EXPECT_EQ(r.Comments, U("soti"));
  r.Comments = U("Defunct;");
  r.AddObsJuridic(U("casatorit cu, "), 2);
  EXPECT_EQ(r.Comments, U("Defunct, casatoriti"));
  r.Comments = U("a");
  r.AddObsJuridic(QString(), 2);
  EXPECT_EQ(r.Comments, U("a"));
  r.AddObsJuridic(U("(Soţ)"), 1);
  EXPECT_EQ(r.Comments, U("a, (Soţ)"));

  r = FullRegistration();
  EXPECT_TRUE(r.HasDetaliiDrept(U("*VECHI*")));
  EXPECT_TRUE(r.HasDetaliiDrept(U("drept*")));
  EXPECT_TRUE(r.HasRegObs(U("casatorit")));  // diacritics folded
  EXPECT_FALSE(r.HasRegNota(QString()));
  EXPECT_TRUE(r.HasTextRightPartInside(U("fara sarcini"), QString()));
  EXPECT_FALSE(r.HasTextNotesPartInside(U("nota"), U("divortat")));
  EXPECT_EQ(r.GetTextHintInfo(), U("T, C1; CF Partea a 2-a; Intabulare; drept ″vechi″, din 1990 fără sarcini; "
                                   "Proprietate; Convenţie; Cota: 1/2; Nota: nota 1")
                                     .replace(U("″"), U("\"")));

  TRegistrationList l;
  TRegistration noNote = FullRegistration();
  noNote.Notes.clear();
  l.Add(noNote), l.Add(FullRegistration());
  int32_t chk = 0;
  EXPECT_EQ(l.FindRegNota(U("*"), chk), 0);
  EXPECT_EQ(chk, noNote.GetIdChkSum());
  EXPECT_EQ(l.FindRegNota(U("nota*"), chk), 1);
  EXPECT_EQ(l.FindRegObs(QString(), chk), -1);
  EXPECT_TRUE(l.HasRegWith([](const TRegistration& x) { return !x.Notes.isEmpty(); }, chk));
  EXPECT_EQ(chk, FullRegistration().GetIdChkSum());
  EXPECT_EQ(l.GetAllTexts(), noNote.GetTextHintInfo() + U("\r\n") + FullRegistration().GetTextHintInfo());

  l.LstRefPersReg = {U("POP ION;1800101221144"), U("ILIE ANA;2950315400123")};
  l.LstRefPersChkSum = {111, 7};  // the second entry's checksum is stale for the registrations
  EXPECT_EQ(noNote.GetTextAllPers(l.LstRefPersReg, l.LstRefPersChkSum), U("POP ION"));
  TRegistrationList other;
  TRegistration changed = noNote;
  changed.Quota = U("1/3");
  other.Add(changed);
  EXPECT_EQ(l.GetElemDifWith(other), U("numărul de înscrieri, Cerere nr. 123/05.03.2019 (cota) şi "
                                       "Cerere nr. 123/05.03.2019 (nota şi cota)"));
}

TEST_F(Registrations, ListFormsOrderAndReferences) {
  TRegistrationList l;
  EXPECT_EQ(l.SaveToCsvString(u','), QString());
  EXPECT_FALSE(l.LoadFromCsvString(QString(), u','));
  const QString cleared = TRegistration().SaveToCsvString(u',');
  TRegistration a = FullRegistration();
  l.Add(a), l.Add(TRegistration());
  l.AccExcCota = true;
  const QString s = l.SaveToCsvString(u',');
  EXPECT_EQ(s, U("2,") + a.SaveToCsvString(u',') + cleared + U("T,"));
  TRegistrationList back;
  ASSERT_TRUE(back.LoadFromCsvString(s, u','));
  EXPECT_TRUE(back.AccExcCota);
  EXPECT_EQ(back.SaveToCsvString(u','), s);
  ASSERT_TRUE(back.LoadFromCsvString(U("0,T,"), u','));
  EXPECT_EQ(back.Count(), 0);
  EXPECT_TRUE(back.AccExcCota);
  // More records announced than written: false, and nothing sized by the count.
  EXPECT_FALSE(back.LoadFromCsvString(U("2147483647,") + cleared, u','));
  EXPECT_EQ(back.Count(), 0);

  // Clipboard: the records' streams and one AccExcCota byte; pasting appends.
  l.SaveToClipboard(U("text"));
  EXPECT_EQ(clip.text, U("text"));
  ASSERT_EQ(clip.items.size(), 1);
  EXPECT_EQ(clip.items[0].second, RecordBytes(a) + RecordBytes(TRegistration()) + QByteArray(1, '\1'));
  TRegistrationList pasted;
  pasted.Add();
  ASSERT_TRUE(pasted.LoadFromClipboard());
  EXPECT_EQ(pasted.Count(), 3);
  EXPECT_TRUE(pasted.AccExcCota);

  // Order: the part, then the position, also from position 1000 on.
  TRegistrationList o;
  const std::pair<uint8_t, int32_t> keys[] = {{3, 1}, {2, 1500}, {2, 2}, {3, 0}};
  for (const auto& [part, pos] : keys) {
    TRegistration r;
    r.LBPartType = part, r.Position = pos;
    o.Add(r);
  }
  o.SortByPosition();
  const std::pair<uint8_t, int32_t> sorted[] = {{2, 2}, {2, 1500}, {3, 0}, {3, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(o.GetRegistration(i).LBPartType, sorted[i].first) << i;
    EXPECT_EQ(o.GetRegistration(i).Position, sorted[i].second) << i;
  }
  EXPECT_EQ(o.GetLastPosition(2), 1500);
  EXPECT_EQ(o.GetCountPart3(), 2);
  o.Delete(1, 2);
  o.RenumPosition();
  EXPECT_EQ(o.Count(), 2);
  EXPECT_EQ(o.GetAllPosition(), U("1 şi 1"));
  EXPECT_EQ(o.FindRegistration(0), -1);
  EXPECT_TRUE(o.GetRegistration(9).IsEmpty());

  // References from the row's persons and deeds strings.
  TPersonList persons;
  persons.Add(MakePerson(pkFizica, U("Pop"), U("Ion"), U(kCnpOk)));
  persons.Add(MakePerson(pkFizica, U("Ilie"), U("Ana"), U(kCnpOk2)));
  TDeedList deeds;
  deeds.Add(MakeDeed(0, U("12"), kMar2019, U("Notar")), false);
  l.SetAllStrList(QString(), persons.SaveToCsvString(u','), deeds.SaveToCsvString(u','));
  ASSERT_EQ(l.LstRefPersReg.size(), 2);
  EXPECT_TRUE(l.LstRefPersReg.at(0).startsWith(U("POP")) || l.LstRefPersReg.at(0).startsWith(U("Pop")));
  const int32_t chk1 = persons.GetPerson(1).GetIdChkSum();
  EXPECT_EQ(l.IndexOfPerson(1, chk1), 1);
  EXPECT_EQ(l.IndexOfPerson(1, chk1 + 1), -1);
  const TDeed d = deeds.GetDeed(0);
  EXPECT_EQ(l.IndexOfDeed(0, d.GetIdChkSum()), 0);
  l.SetRefDeed(1, 0, d.GetText(true, false, false, false));
  EXPECT_EQ(l.GetRegistration(1).RefDeedChkSum, d.GetIdChkSum());
  EXPECT_EQ(l.GetDeedsCount(0, d.GetIdChkSum()), 1);
  // The setters never touch the registrations' own references.
  EXPECT_EQ(l.GetRegistration(0).LstRefPersChkSum, a.LstRefPersChkSum);
}

TEST_F(Registrations, ExchangeValues) {
  TRegistration r = FullRegistration();
  r.QuotaType = 1, r.Quota = U("50");
  r.CurrencyType = kRegNone, r.CurrencyAmount = 1500;
  r.RightComment = U("  drept   vechi ");
  TRegistrationValues v;
  r.SaveToRegistrationValues(true, 31, v);
  const TRegistrationValues want = {U("31"), U("INTAB"), U("PROPRIETATE"), U("drept vechi"), QString(), U("9"),
                                    U("CONVENTIE"), U("FRACTION_QUOTA"), U("1/2"), U("LEI"), U("1500"),
                                    U("căsătorit"), U("2"), U("4"), U("123"), U("2019-03-05T00:00:00Z")};
  EXPECT_EQ(v, want);
  r.SaveToRegistrationValues(false, 31, v);
  EXPECT_EQ(v[rgAPPDATE], U("2019-03-05T00:00:00+02:00"));
  TRegistration back;
  back.LoadFromRegistrationValues(v);
  EXPECT_EQ(back.RegistId, 31);
  EXPECT_EQ(back.DeedId, 9);
  EXPECT_EQ(back.RightIndex, 3);
  EXPECT_EQ(back.TitleType, 3);
  EXPECT_EQ(back.QuotaType, 0);
  EXPECT_EQ(back.Quota, U("1/2"));
  EXPECT_EQ(back.CurrencyType, 11);  // LEI
  EXPECT_DOUBLE_EQ(back.AppDate, kMar2019);
  // A notation carries its note only; older title codes are still read.
  TRegistration n = FullRegistration();
  n.RegType = kRegNotare, n.Notes = U("se  noteaza");
  n.SaveToRegistrationValues(true, 1, v);
  EXPECT_EQ(v[rgNOTES], U("se noteaza"));
  EXPECT_TRUE(v[rgRIGHTTYPE].isEmpty() && v[rgTITLE].isEmpty() && v[rgQUOTATYPE].isEmpty() && v[rgVALUEAMOUNT].isEmpty());
  v[rgREGISTRATIONTYPE] = U("posesion_registation"), v[rgTITLE] = U("PARTAJ"), v[rgLBPARTNO] = U("-1");
  back.LoadFromRegistrationValues(v);
  EXPECT_EQ(back.RegType, kRegPosesie);
  EXPECT_EQ(back.TitleType, 3);
  EXPECT_EQ(back.LBPartType, kRegNone);
  EXPECT_EQ(back.RightIndex, -1);

  TRegistrationXEntity x;
  x.Id = 1, x.RegistrationId = 2, x.BuildingId = 5;
  TRegistrationXEntityValues xv;
  x.SaveToRegistrationXEntityValues(xv);
  EXPECT_EQ(xv, (TRegistrationXEntityValues{U("1"), U("2"), QString(), U("5"), QString()}));
  TRegistrationXEntity xb;
  xb.LoadFromRegistrationXEntityValues(xv);
  EXPECT_EQ(xb.BuildingId, 5);
  EXPECT_EQ(xb.LandId, 0);
}

TEST_F(Registrations, FileInformation) {
  TInfoDosar i;
  EXPECT_TRUE(i.IsEmpty());
  EXPECT_EQ(i.SaveToCsvString(u','), QString());
  i.DataIncIntab = kMar2019;
  EXPECT_FALSE(i.IsEmpty());
  EXPECT_EQ(i.SaveToCsvString(u','), U("ID,,,,,,,,,,,05.03.2019,"));
  TInfoDosar f;
  f.NrDosDep = U("12,3"), f.DataDosDep = kMar2019, f.NrIncResp = U("a\"b"), f.NrIE = U("100"), f.NrCF = U("100");
  f.NrCad = U("100"), f.NrIncIntab = U("7");
  const QString s = f.SaveToCsvString(u',');
  EXPECT_EQ(s, U("ID,\"12,3\",05.03.2019,a″b,,,,100,100,100,7,,"));
  TInfoDosar back;
  ASSERT_TRUE(back.LoadFromCsvString(s, u','));
  EXPECT_TRUE(back.IsEqualWith(f));
  EXPECT_EQ(back.SaveToCsvString(u','), s);
  ASSERT_TRUE(back.LoadFromCsvString(U("12345/05.03.2019"), u','));
  EXPECT_EQ(back.NrDosDep, U("12345"));
  EXPECT_DOUBLE_EQ(back.DataDosDep, kMar2019);
  ASSERT_TRUE(back.LoadFromCsvString(U("12345"), u','));
  EXPECT_EQ(back.DataDosDep, 0);
  EXPECT_FALSE(back.LoadFromCsvString(U("12345,x"), u','));
  EXPECT_TRUE(back.IsEmpty());
  EXPECT_FALSE(back.LoadFromCsvString(QString(), u','));

  EXPECT_EQ(f.GetTextNrIEcadCF(U("/")), U("100"));
  TInfoDosar g;
  g.NrIE = U("100");
  EXPECT_EQ(g.GetTextNrIEcadCF(U("/")), U("100//"));
  EXPECT_EQ(TInfoDosar().GetTextNrIEcadCF(U("/")), QString());
  g.NrDosDep = U("ab12cd");
  EXPECT_TRUE(g.FindNrDosDep(U("*12*")));
  g.NrDosDep = U("AB7");
  EXPECT_TRUE(g.FindNrDosDep(U("ab*")));
  EXPECT_FALSE(TInfoDosar().FindNrDosDep(U("*")));
  g.NrCF = U("Abc");
  EXPECT_TRUE(g.FindNrIeCfCad(U("Ab*")));
  EXPECT_FALSE(g.FindNrIeCfCad(U("ab*")));
  TInfoDosar h = g;
  EXPECT_EQ(h.GetElemDifWith(g), QString());
  h.NrDosDep = U("x"), h.DataIncIntab = 1;
  EXPECT_EQ(h.GetElemDifWith(g),
            U("numărul dosarului depus în eTerra şi data încheierii de intabulare al dosarului final"));
}

// The named tests of the list: the first registration that meets each one,
// with its checksum; none leaves the checksum as it was.
TEST_F(Registrations, NamedListTests) {
  TRegistration r0 = FullRegistration(), r1 = FullRegistration(), r2 = FullRegistration();
  r0.LstRefParc = {U("TEREN")}, r0.Comments.clear(), r0.CurrencyAmount = 0.00009;
  r1.AppNo = 0, r1.TitleType = 5, r1.LstRefParc = {U("c1"), U("C2")}, r1.LstRefPersIndex.clear();
  r1.LstRefPersChkSum.clear(), r1.RightComment.clear(), r1.Comments.clear(), r1.Quota = U("1/1");
  r1.CurrencyAmount = -0.0001;
  r2.LBPartType = 3, r2.RegType = kRegProvizorie, r2.Quota.clear(), r2.Comments = U("x");
  TRegistrationList l;
  l.Add(r0), l.Add(r1), l.Add(r2);
  using Test = bool (TRegistrationList::*)(int32_t&) const;
  struct Row {
    const char* name;
    std::function<bool(const TRegistrationList&, int32_t&)> test;
    int index;
  };
  const auto named = [](Test t) {
    return [t](const TRegistrationList& x, int32_t& k) { return (x.*t)(k); };
  };
  const Row rows[] = {
      {"type intabulation", [](const TRegistrationList& x, int32_t& k) { return x.HasRegWithType(kRegIntab, k); }, 0},
      {"type provisional",
       [](const TRegistrationList& x, int32_t& k) { return x.HasRegWithType(kRegProvizorie, k); }, 2},
      {"title 5", [](const TRegistrationList& x, int32_t& k) { return x.HasRegWithTitleType(5, k); }, 1},
      {"title 99", [](const TRegistrationList& x, int32_t& k) { return x.HasRegWithTitleType(99, k); }, -1},
      {"request number", named(&TRegistrationList::HasRegWithNrCer), 0},
      {"no request number", named(&TRegistrationList::HasRegWithNoNrCer), 1},
      {"land", named(&TRegistrationList::HasRegWithRefTeren), 0},
      {"building (capital C only)", named(&TRegistrationList::HasRegWithRefConstr), 1},
      {"persons", named(&TRegistrationList::HasRegWithRefPers), 0},
      {"no persons", named(&TRegistrationList::HasRegNoRefPers), 1},
      {"right details", named(&TRegistrationList::HasRegWithDetaliiDrept), 0},
      {"observations", named(&TRegistrationList::HasRegWithObs), 2},
      {"quota 1/1", named(&TRegistrationList::HasRegWithCota1), 1},
      {"other quota", named(&TRegistrationList::HasRegWithNoCota1), 0},
      {"value (|-0.0001| counts)", named(&TRegistrationList::HasRegWithVal), 1},
      {"no value (0.00009)", named(&TRegistrationList::HasRegWithNoVal), 0},
      {"part II", named(&TRegistrationList::HasRegInCfPart2), 0},
      {"part III", named(&TRegistrationList::HasRegInCfPart3), 2},
  };
  const TRegistrationList empty;
  for (const Row& row : rows) {
    int32_t k = 4242;
    EXPECT_EQ(row.test(l, k), row.index >= 0) << row.name;
    EXPECT_EQ(k, row.index >= 0 ? l.GetRegistration(row.index).GetIdChkSum() : 4242) << row.name;
    k = 4242;
    EXPECT_FALSE(row.test(empty, k)) << row.name;
    EXPECT_EQ(k, 4242) << row.name;
  }
  EXPECT_NE(r1.GetIdChkSum(), r2.GetIdChkSum());
}

}  // namespace
}  // namespace plovit::cadastre::perstest
