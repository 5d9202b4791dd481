// Contestations and their list: CSV with and without the second part (one
// with another person as contestant), streams against an independent writer,
// cut streams and impossible counts, a settings section of twelve operations,
// the clipboard in both forms, every message of the record check, the
// operation sentences and the references to the contestant.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>

#include "Contested.h"
#include "Registration.h"
#include "MyIniFis.h"
#include "PersonList.h"
#include "PersonsTestKit.h"
#include "TestDataDir.h"

namespace plovit::cadastre::perstest {
namespace {

using Contestations = PersonsTest;

constexpr double kMar2019 = 43529;  // 05.03.2019
constexpr double kApr2019 = 43556;  // 01.04.2019

TOperContested Oper(const char* type, int8_t kind, int8_t use, const char* v, const char* v1, const char* v2,
                    const char* conform) {
  TOperContested o;
  o.StrTipOper = U(type), o.TipObiectOper = kind, o.UseObiectOper = use;
  o.StrVal = U(v), o.StrVal1 = U(v1), o.StrVal2 = U(v2), o.StrConform = U(conform);
  return o;
}

TContested Part1Only() {
  TContested c;
  c.ContestNr = 12, c.ContestDate = kMar2019, c.SolutionNr = 3, c.SolutionDate = kApr2019;
  c.Notes = U("linia 1\nlinia, 2");
  c.ScanFileContest = U("c.pdf"), c.ScanFileSolution = U("s.pdf");
  c.AddRefParc(U("TEREN")), c.AddRefParc(U("C1"));
  return c;
}

TContested Full() {
  TContested c = Part1Only();
  c.ActeDepuse = U("act 1\\nact 2");
  c.Stare = U("Admisă");
  c.LstOper = {Oper("Modificare", 5, 1, "", "100", "120", "Măsurătorile noi"), Oper("Radiere", 19, 0, "x", "", "", "")};
  c.AltaPers = MakePerson(pkFizica, U("Pop"), U("Ion"), U(kCnpOk));
  return c;
}

TEST_F(Contestations, CsvListsWithAndWithoutThePart2) {
  TContestedList l;
  EXPECT_EQ(l.SaveToCsvString(u','), QString());
  EXPECT_TRUE(l.LoadFromCsvString(QString(), u','));
  const QString p1 = U("12,05.03.2019,3,01.04.2019,\"linia 1\\nlinia, 2\",c.pdf,s.pdf,2,TEREN,C1,");
  EXPECT_EQ(Part1Only().SaveToCsvStringPart1(u','), p1);
  EXPECT_FALSE(Part1Only().HasPart2());
  l.Add(Part1Only(), false), l.Add(Part1Only(), false);
  const QString noPart2 = U("2,") + p1 + p1;
  EXPECT_EQ(l.SaveToCsvString(u','), noPart2);
  TContestedList back;
  ASSERT_TRUE(back.LoadFromCsvString(noPart2, u','));
  ASSERT_EQ(back.Count(), 2);
  EXPECT_TRUE(back.GetContested(1).IsEqualWith(Part1Only()));
  EXPECT_EQ(back.SaveToCsvString(u','), noPart2);
  ASSERT_TRUE(back.LoadFromCsvString(U("1,") + p1 + U("x"), u','));  // one character left: no part 2

  // Only the second has a state: part 2 for both; the second's contestant is
  // another person, carried whole.
  TContested second = Full();
  l.SetContested(1, second);
  const QString s = l.SaveToCsvString(u',');
  const QString emptyPart2 = U(",,0,-1,0,") + TPerson().SaveToCsvStringName(u',') + TPerson().SaveToCsvStringRest(u',');
  EXPECT_EQ(Part1Only().SaveToCsvStringPart2(u','), emptyPart2);
  EXPECT_EQ(s, U("2,") + p1 + second.SaveToCsvStringPart1(u',') + emptyPart2 + second.SaveToCsvStringPart2(u','));
  EXPECT_TRUE(second.SaveToCsvStringPart2(u',').startsWith(
      U("act 1\\nact 2,Admisă,2,Modificare,5,1,,100,120,Măsurătorile noi,Radiere,19,0,x,,,,-1,0,")));
  EXPECT_TRUE(second.SaveToCsvStringPart2(u',').contains(U(kCnpOk)));
  ASSERT_TRUE(back.LoadFromCsvString(s, u','));
  EXPECT_TRUE(back.GetContested(1).IsEqualWith(second));
  EXPECT_EQ(back.GetContested(1).AltaPers.CnpCui, U(kCnpOk));
  EXPECT_EQ(back.SaveToCsvString(u','), s);
  // A listed contestant: only the index and the checksum.
  second.RefPersIndex = 0, second.RefPersChkSum = 77;
  EXPECT_TRUE(second.SaveToCsvStringPart2(u',').endsWith(U(",0,77,")));
  // A person without a code keeps its placeholders through part 2.
  TContested z = Full();
  z.AltaPers = MakePerson(pkNeident, U("Neidentificat"), QString(), QString());
  TContestedList zl;
  zl.Add(z, false);
  TContestedList zb;
  ASSERT_TRUE(zb.LoadFromCsvString(zl.SaveToCsvString(u','), u','));
  EXPECT_TRUE(zb.GetContested(0).AltaPers.IsEqualWith(z.AltaPers));
  EXPECT_EQ(zb.SaveToCsvString(u','), zl.SaveToCsvString(u','));
}

class ContestationsOracle : public Contestations {
 protected:
  void SetUp() override {
    Contestations::SetUp();
    PLOVIT_REQUIRE_TOOL("python3");
  }
  QByteArray Oracle(const QByteArray& input) {
    const test::ProcResult res = test::Run(
        QStringLiteral("python3"), {test::TestDataDir() + U("/regs_oracle.py"), U("stream")}, input);
    EXPECT_TRUE(res.finished && res.exitCode == 0) << res.err.toStdString();
    return res.out.trimmed();
  }
};

TEST_F(ContestationsOracle, StreamBytesCutStreamsAndImpossibleCounts) {
  TContested c = Full();
  c.RefPersIndex = 1, c.RefPersChkSum = -5;
  QJsonObject o;
  o[U("kind")] = U("contested");
  o[U("ContestNr")] = c.ContestNr, o[U("ContestDate")] = c.ContestDate;
  o[U("SolutionNr")] = c.SolutionNr, o[U("SolutionDate")] = c.SolutionDate;
  o[U("Notes")] = c.Notes, o[U("RefPersIndex")] = c.RefPersIndex, o[U("RefPersChkSum")] = c.RefPersChkSum;
  o[U("AltaPers")] = QString::fromLatin1(RecordBytes(c.AltaPers).toHex());
  o[U("ActeDepuse")] = c.ActeDepuse, o[U("Stare")] = c.Stare;
  o[U("ScanFileContest")] = c.ScanFileContest, o[U("ScanFileSolution")] = c.ScanFileSolution;
  QJsonArray ops;
  for (const TOperContested& op : c.LstOper)
    ops.append(QJsonObject{{U("StrTipOper"), op.StrTipOper}, {U("TipObiectOper"), op.TipObiectOper},
                           {U("UseObiectOper"), op.UseObiectOper}, {U("StrVal"), op.StrVal},
                           {U("StrVal1"), op.StrVal1}, {U("StrVal2"), op.StrVal2}, {U("StrConform"), op.StrConform}});
  o[U("Oper")] = ops;
  o[U("Parc")] = QJsonArray::fromStringList(c.LstRefParc);
  const QByteArray bytes = RecordBytes(c);
  EXPECT_EQ(bytes.toHex(), Oracle(QJsonDocument(QJsonArray{o}).toJson()));
  TContested back;
  back.ContestId = 8;
  ASSERT_TRUE(RecordFromBytes(back, bytes));
  EXPECT_TRUE(back.IsEqualWith(c));
  EXPECT_EQ(back.ContestId, 8);
  for (int cut = 0; cut < bytes.size(); ++cut) {
    TContested t;
    EXPECT_FALSE(RecordFromBytes(t, bytes.left(cut))) << cut;
  }
  // The reference count sits before "TEREN" and "C1", the operation count
  // before the two operations.
  const int parcAt = int(bytes.size()) - (4 + (4 + 10) + (4 + 4));
  int operLen = 0;
  for (const TOperContested& op : c.LstOper) {
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    TRecWriter w(b);
    op.Write(w);
    operLen += int(b.size());
  }
  const int operAt = parcAt - operLen - 4;
  for (const int32_t n : {3, 1000, 2147483647})
    for (const int at : {operAt, parcAt}) {
      QByteArray b = bytes;
      qToLittleEndian<int32_t>(n, b.data() + at);
      TContested t;
      EXPECT_FALSE(RecordFromBytes(t, b)) << n << " at " << at;
    }
  TContested t = c;
  ASSERT_TRUE(RecordFromBytes(t, RecordBytes(TContested())));
  EXPECT_TRUE(t.LstOper.empty() && t.LstRefParc.isEmpty());
}

TEST_F(Contestations, SettingsOfTwelveOperationsAndClipboard) {
  QTemporaryDir dir;
  const QString file = dir.filePath(U("c.ini"));
  TContested c = Full();
  c.LstOper.clear();
  for (int i = 0; i < 12; ++i)
    c.LstOper.push_back(Oper("Modificare", int8_t(i), int8_t(i % 3), "v", QByteArray::number(i).constData(), "b",
                             ""));
  c.ActeDepuse.clear();  // not in the settings form
  c.WriteToIniFile(file, U("C"));
  TContested back;
  back.ReadFromIniFile(file, U("C"));
  EXPECT_TRUE(back.IsEqualWith(c)) << back.GetElemDifWith(c).toStdString();
  ASSERT_EQ(back.LstOper.size(), 12u);
  EXPECT_EQ(back.LstOper[11].StrVal1, U("11"));
  EXPECT_EQ(back.LstOper[1].StrVal1, U("1"));
  back.WriteToIniFile(file, U("D"));
  TContested third;
  third.ReadFromIniFile(file, U("D"));
  EXPECT_TRUE(third.IsEqualWith(back));

  c = Full();
  c.CopyToClipboard();
  EXPECT_EQ(clip.text, c.SaveToCsvStringPart1(u',') + c.SaveToCsvStringPart2(u','));
  TContested pasted;
  pasted.ContestId = 4;
  ASSERT_TRUE(pasted.PasteFromClipboard());
  EXPECT_TRUE(pasted.IsEqualWith(c));
  EXPECT_EQ(pasted.ContestId, 4);
  clip.items.clear();
  pasted.Clear();
  ASSERT_TRUE(pasted.PasteFromClipboard());  // the text fallback
  EXPECT_TRUE(pasted.IsEqualWith(c));

  TContestedList l;
  l.Add(c, false), l.Add(Part1Only(), false);
  l.SaveToClipboard(U("t"));
  ASSERT_EQ(clip.items.size(), 1);
  EXPECT_EQ(clip.items[0].second, RecordBytes(c) + RecordBytes(Part1Only()));
  TContestedList lp;
  lp.Add();
  ASSERT_TRUE(lp.LoadFromClipboard());
  EXPECT_EQ(lp.Count(), 3);
}

TEST_F(Contestations, EveryMessageOfTheCheck) {
  QTemporaryDir dir;
  struct Case {
    const char* what;
    std::function<void(TContested&)> change;
    bool checkScan;
    int errNo;
  };
  const Case cases[] = {
      {"complete", [](TContested&) {}, false, -1},
      {"empty", [](TContested& c) { c.Clear(); }, true, -1},
      {"no number", [](TContested& c) { c.ContestNr = 0; }, false, 232},
      {"no date", [](TContested& c) { c.ContestDate = 0; }, false, 234},
      {"no reference", [](TContested& c) { c.LstRefParc.clear(); }, false, 194},
      {"double operations",
       [](TContested& c) { c.LstOper = {Oper("M", 5, 1, "", "100", "120", "X"), Oper("M", 5, 1, "", "100", "120", "X")}; },
       false, 2360},
      {"missing scan", [](TContested& c) { c.ScanFileContest = U("/nonexistent/c.pdf"); }, true, 126},
      {"same scans", [&](TContested& c) { c.ScanFileContest = c.ScanFileSolution = dir.path(); }, true, 148},
      {"no solution", [](TContested& c) { c.SolutionNr = 0; }, false, 233},
      {"no solution date", [](TContested& c) { c.SolutionDate = 0; }, false, 235},
      {"notes of 4000", [](TContested& c) { c.Notes = QString(4000, u'x'); }, false, -1},
      {"notes of 4001", [](TContested& c) { c.Notes = QString(4001, u'x'); }, false, 261},
  };
  for (const Case& k : cases) {
    TContested c = Full();
    k.change(c);
    int no = 0;
    QString s1, s2;
    EXPECT_EQ(c.IsValidAll(k.checkScan, no, s1, s2), k.errNo == -1) << k.what;
    EXPECT_EQ(no, k.errNo) << k.what;
    if (k.errNo == 261) { EXPECT_EQ(s1 + s2, U("Observaţii4000")); }
    if (k.errNo == 126) { EXPECT_EQ(s1, U("/nonexistent/c.pdf")); }
  }
  TContested only;
  only.ContestNr = 1, only.ContestDate = kMar2019;
  int no = 0;
  QString s1, s2;
  EXPECT_FALSE(only.IsValidAll(false, no, s1, s2));
  EXPECT_EQ(no, 194);
  only.AddRefParc(U("TEREN"));
  EXPECT_FALSE(only.IsValidAll(false, no, s1, s2));
  EXPECT_EQ(no, 233);
  EXPECT_FALSE(only.IsValid());
}

TEST_F(Contestations, ExchangeValues) {
  TContested c = Full();
  TContestedValues v;
  c.SaveToContestedValues(true, 7, v);
  EXPECT_EQ(v, (TContestedValues{U("7"), U("12"), U("2019-03-05T00:00:00Z"), U("3"), U("2019-04-01T00:00:00Z")}));
  c.SolutionNr = 0, c.ContestDate = 0;
  c.SaveToContestedValues(false, 7, v);
  EXPECT_EQ(v, (TContestedValues{U("7"), U("12"), QString(), QString(), QString()}));
  v[ctCONTESTEDDATE] = U("2019-03-05T00:00:00+02:00");
  TContested back;
  back.LoadFromContestedValues(v);
  EXPECT_EQ(back.ContestId, 7);
  EXPECT_EQ(back.ContestNr, 12);
  EXPECT_DOUBLE_EQ(back.ContestDate, kMar2019);
  TContestedXEntity x;
  x.Id = 1, x.ContestId = 2, x.IuId = 9, x.Notes = U("n");
  TContestedXEntityValues xv;
  x.SaveToContestedXEntityValues(xv);
  EXPECT_EQ(xv, (TContestedXEntityValues{U("1"), U("2"), QString(), QString(), U("9"), U("n")}));
  xv[cxeNOTES] = U("  a   b ");
  TContestedXEntity xb;
  xb.LoadFromContestedXEntityValues(xv);
  EXPECT_EQ(xb.IuId, 9);
  EXPECT_EQ(xb.Notes, U("a b"));
}

TEST_F(Contestations, ListMessagesAndComparison) {
  TContestedList l;
  int i1 = 0, i2 = 0, no = 0;
  int32_t chk = 0;
  QString s1, s2;
  EXPECT_TRUE(l.IsValidAll(true, i1, i2, no, chk, s1, s2));  // an empty list
  TContested a = Part1Only(), b = Part1Only();
  b.ContestNr = 13;
  l.Add(a, false), l.Add(b, false);
  EXPECT_TRUE(l.IsValidAll(false, i1, i2, no, chk, s1, s2));
  TContested bad = b;
  bad.SolutionNr = 0;
  l.SetContested(1, bad);
  EXPECT_FALSE(l.IsValidAll(false, i1, i2, no, chk, s1, s2));
  EXPECT_EQ(no, 233);
  EXPECT_EQ(i1, 1);
  EXPECT_EQ(chk, bad.GetIdChkSum());
  b.LstRefParc = {U("C2")};
  l.SetContested(1, b);
  EXPECT_TRUE(l.IsValidAll(false, i1, i2, no, chk, s1, s2));  // no parcel names: the rule is skipped
  l.StrLstRefParc = {U("TEREN"), U("C1")};
  EXPECT_FALSE(l.IsValidAll(false, i1, i2, no, chk, s1, s2));
  EXPECT_EQ(no, 239);
  EXPECT_EQ(s1, U("C2"));
  EXPECT_EQ(i1, 1);
  TContested twin = a;
  twin.LstRefParc = {U("C1")};
  l.SetContested(1, twin);
  EXPECT_TRUE(l.IsValidAll(false, i1, i2, no, chk, s1, s2));  // other references: no double
  l.SetContested(1, a);
  EXPECT_FALSE(l.IsValidAll(false, i1, i2, no, chk, s1, s2));
  EXPECT_EQ(no, 236);
  EXPECT_EQ(i1 * 10 + i2, 1);
  EXPECT_EQ(chk, a.GetIdChkSum());
  // The same scan file on two contestations (names compared in capitals).
  QTemporaryDir dir;
  const QString f1 = dir.filePath(U("a.pdf")), f2 = dir.filePath(U("b.pdf")), f3 = dir.filePath(U("c.pdf"));
  for (const QString& f : {f1, f2, f3}) {
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  a.ScanFileContest = f1, a.ScanFileSolution = f2;
  b = a;
  b.ContestNr = 99, b.ScanFileContest = f3, b.ScanFileSolution = f1;
  l.SetContested(0, a), l.SetContested(1, b);
  l.StrLstRefParc.clear();
  EXPECT_TRUE(l.IsValidAll(false, i1, i2, no, chk, s1, s2));
  EXPECT_FALSE(l.IsValidAll(true, i1, i2, no, chk, s1, s2));
  EXPECT_EQ(no, 128);
  EXPECT_EQ(s1, f1);

  TContestedList other;
  other.Add(a, false);
  EXPECT_FALSE(l.IsEqualWith(other));
  EXPECT_EQ(l.GetElemDifWith(other), U("numărul de contestaţii şi contestaţia „99/05.03.2019” nu a fost identificată"));
  other.Add(b, false);
  EXPECT_TRUE(l.IsEqualWith(other));
  EXPECT_EQ(l.GetElemDifWith(other), QString());
  other.Add(b, true);  // an equal one is not added again
  EXPECT_EQ(other.Count(), 2);

  // Another list, or its text: each one tested against the list as it grows.
  TContested c = a;
  c.ContestNr = 100;
  TContestedList more;
  for (const TContested& x : {a, c, c}) more.Add(x, false);
  TContestedList joined = other;
  joined.Add(more, true);
  EXPECT_EQ(joined.Count(), 3);
  EXPECT_EQ(joined.GetContested(2).ContestNr, 100);
  joined.Add(more.SaveToCsvString(u','), false);
  EXPECT_EQ(joined.Count(), 6);
  joined.Add(U("x"), false);  // a text that does not read adds nothing
  joined.Add(QString(), false);
  EXPECT_EQ(joined.Count(), 6);
  joined.Add(joined, false);
  EXPECT_EQ(joined.Count(), 12);
}

TEST_F(Contestations, OperationSentencesAndTheContestant) {
  struct S {
    TOperContested op;
    const char* text;
  };
  const S sentences[] = {
      {Oper("Modificare", 5, 1, "", "100", "120", "Măsurătorile noi"),
       "Modificare suprafaţa de la 100 la 120 conform măsurătorile noi"},
      {Oper("Adăugare", 12, 0, "contract", "12", "", ""), "Adăugare act contract nr. 12"},
      {Oper("Adăugare", 12, 0, "contract", "", "2019", ""), "Adăugare act contract din 2019"},
      {Oper("Radiere", 19, 1, "x", "1", "2", ""), "Radiere deces"},
      {Oper("Setare", 1, 2, "", "5", "9", ""), "Setare ID teren între 5 şi 9"},
      {Oper("Setare", 2, 1, "", "", "9", ""), "Setare nr. IE 9"},
      {Oper("Setare", -1, 1, "", "1", "9", "ID 4"), "Setare conform ID 4"},
      {Oper("", 5, 0, "x", "", "", ""), ""},
  };
  for (const S& s : sentences) EXPECT_EQ(s.op.GetText(true), U(s.text));

  const TOperContested a1 = Oper("Modificare", 5, 0, "100", "", "", ""), a2 = Oper("Modificare", 6, 0, "7", "", "", "");
  const TOperContested b1 = Oper("Radiere", 7, 0, "3", "", "", ""), b2 = Oper("Radiere", 8, 0, "9", "", "", "");
  EXPECT_EQ(TextOfOperContestedList({}), QString());
  EXPECT_EQ(TextOfOperContestedList({a1}), U("Modificare suprafaţa 100."));
  EXPECT_EQ(TextOfOperContestedList({a1, a2}), U("Modificare suprafaţa 100 şi tarla 7."));
  EXPECT_EQ(TextOfOperContestedList({a1, a2, b1, b2}),
            U("Modificare suprafaţa 100 şi tarla 7; radiere parcela 3 şi titlu 9."));
  EXPECT_EQ(TextOfOperContestedList({a1, b1}), U("Modificare suprafaţa 100 şi radiere parcela 3."));

  TContested c = Full();
  c.LstOper = {a1, Oper("", 5, 0, "1", "", "", ""), b1};
  EXPECT_EQ(c.GetTextObiecte(U("; "), true),
            U("1.\u202FModificare suprafaţa 100; 2.\u202FRadiere parcela 3"));

  TPersonList persons;
  persons.Add(MakePerson(pkFizica, U("Pop"), U("Ion"), U(kCnpOk)));
  persons.Add(MakePerson(pkFizica, U("Ilie"), U("Ana"), U(kCnpOk2)));
  const int32_t chk = persons.GetPerson(1).GetIdChkSum();
  c.RefPersIndex = 1, c.RefPersChkSum = chk;
  EXPECT_EQ(c.GetPerson(persons).CnpCui, U(kCnpOk2));
  c.RefPersIndex = 5;
  c.CheckRefPers(persons);  // beyond the list: kept
  EXPECT_EQ(c.RefPersIndex, 5);
  EXPECT_EQ(c.GetPerson(persons).CnpCui, U(kCnpOk));  // another person then
  EXPECT_TRUE(c.SetRefPers(chk, 0));
  EXPECT_TRUE(c.GetPerson(persons).IsEmpty());  // stale checksum
  c.CheckRefPers(persons);
  EXPECT_EQ(c.RefPersIndex, -1);
  EXPECT_EQ(c.RefPersChkSum, 0);
  EXPECT_FALSE(c.SetRefPers(chk, 1));
  EXPECT_EQ(Full().GetText(true, true),
            U("Cerere de rectificare / Contestaţie nr.: 12/05.03.2019; Proces verbal de soluţionare nr.: "
              "3/01.04.2019; (TEREN, C1)"));
  EXPECT_EQ(Full().GetIdChkSum(), StrChecksum(Full().GetText(true, true)));
  EXPECT_EQ(Full().GetTextHintInfo(), U("T, C1; Contestaţie nr.: 12/05.03.2019; P.V. soluţie nr.: 3/01.04.2019"));
  EXPECT_EQ(Full().GetTextActeDepuse(U("- "), U("\n")), U("- act 1\n- act 2"));
  EXPECT_EQ(Full().GetIdEntAssoc(U("10")), U("10, 10-C1"));
  EXPECT_TRUE(Full().HasNrCerRectif(U("12")));
  EXPECT_FALSE(Full().HasNrCerRectif(U("012")));  // compared with the decimal text
  EXPECT_TRUE(Full().HasContestObs(U("*LINIA 2*")) == false && Full().HasContestObs(U("*linia, 2*")));
}

// The person references, the contestant, positional edits, the finders and
// questions with the checksum they store, the sort and the joined hint texts.
TEST_F(Contestations, ListEditsFindersAndQuestions) {
  TPersonList persons;
  persons.Add(MakePerson(pkFizica, U("Pop"), U("Ion"), U(kCnpOk)));
  persons.Add(MakePerson(pkFizica, U("Ilie"), U("Ana"), U(kCnpOk2)));
  TContestedList l;
  l.SetPersStrList(persons.SaveToCsvString(u','));
  l.SetPersStrList(QString());
  EXPECT_TRUE(l.PersonList.Count() == 0 && l.LstRefPersX.isEmpty() && l.LstRefPersChkSum.empty());
  l.SetPersStrList(persons.SaveToCsvString(u','));  // a second call replaces, never appends
  ASSERT_EQ(l.LstRefPersX.size(), 2);
  EXPECT_EQ(l.LstRefPersX[1], persons.GetPerson(1).GetTextNumeWithCnpCuiTip(true, true, U(";"), false));
  EXPECT_TRUE(l.LstRefPersX[1].contains(U(kCnpOk2)));
  EXPECT_EQ(l.LstRefPersChkSum, (std::vector<int32_t>{persons.GetPerson(0).GetIdChkSum(),
                                                      persons.GetPerson(1).GetIdChkSum()}));
  EXPECT_EQ(l.LstRefPersType, (std::vector<uint8_t>{pkFizica, pkFizica}));

  // Contestations numbered 7, 3, 7 (the second 7 without files or notes).
  TContested c7 = Part1Only(), c3 = Part1Only(), c7b = Part1Only();
  c7.ContestNr = 7, c7.ContestId = 21, c7.RefPersIndex = 1, c7.RefPersChkSum = persons.GetPerson(1).GetIdChkSum();
  c3.ContestNr = 3, c3.SolutionNr = 8, c3.Notes = U("teren ocupat"), c3.AltaPers = MakePerson(pkFizica, U("Dan"), U("Ana"), U(kCnpOk));
  c7b.ContestNr = 7, c7b.Notes.clear(), c7b.ScanFileContest.clear(), c7b.ScanFileSolution.clear();
  for (const TContested& c : {c7, c3, c7b}) l.Add(c, false);
  EXPECT_EQ(l.GetContestant(0).CnpCui, U(kCnpOk2));  // one of the property's persons
  EXPECT_EQ(l.GetTextContestant(1), c3.AltaPers.GetTextNume());  // another person
  EXPECT_TRUE(l.GetContestant(2).IsEmpty() && l.GetContestant(3).IsEmpty());
  EXPECT_EQ(l.GetTextContestant(-1), QString());

  const int32_t k7 = c7.GetIdChkSum(), k3 = c3.GetIdChkSum(), k7b = c7b.GetIdChkSum(), untouched = 4242;
  struct Find {
    const char* what;
    std::function<int(int32_t&)> find;
    int index;
    int32_t chk;
  } const finds[] = {
      {"request 7 (text)", [&](int32_t& k) { return l.FindNrCerRectif(U("7"), k); }, 0, k7},
      {"request 07", [&](int32_t& k) { return l.FindNrCerRectif(U("07"), k); }, -1, untouched},
      {"request empty", [&](int32_t& k) { return l.FindNrCerRectif(QString(), k); }, -1, untouched},
      {"request 3", [&](int32_t& k) { return l.FindNrCerRectif(3, k); }, 1, k3},
      {"solution 8", [&](int32_t& k) { return l.FindNrPVsol(8, k); }, 1, k3},
      {"solution 3 (text)", [&](int32_t& k) { return l.FindNrPVsol(U("3"), k); }, 0, k7},
      {"solution 9", [&](int32_t& k) { return l.FindNrPVsol(9, k); }, -1, untouched},
      {"notes mask", [&](int32_t& k) { return l.FindContestObs(U("*OCUPAT*"), k); }, 1, k3},
      {"notes empty mask", [&](int32_t& k) { return l.FindContestObs(QString(), k); }, -1, untouched},
      {"with notes", [&](int32_t& k) { return l.HasWithObs(k) ? 0 : -1; }, 0, k7},
      {"with request file", [&](int32_t& k) { return l.HasWithFileCR(k) ? 0 : -1; }, 0, k7},
      {"without request file", [&](int32_t& k) { return l.HasNoFileCR(k) ? 0 : -1; }, 0, k7b},
      {"with report file", [&](int32_t& k) { return l.HasWithFilePV(k) ? 0 : -1; }, 0, k7},
      {"without report file", [&](int32_t& k) { return l.HasNoFilePV(k) ? 0 : -1; }, 0, k7b},
  };
  for (const Find& f : finds) {
    int32_t k = untouched;
    EXPECT_EQ(f.find(k), f.index) << f.what;
    EXPECT_EQ(k, f.chk) << f.what;
  }
  EXPECT_EQ(l.FindContested(21), 0);
  EXPECT_EQ(l.FindContested(0), -1);
  EXPECT_EQ(l.FindContested(c7b), 2);
  EXPECT_EQ(l.FindContestedIdChkSum(k3), 1);
  EXPECT_EQ(l.FindContestedIdChkSum(0), -1);
  EXPECT_TRUE(l.HasWithContest() && !l.HasNoContest());
  TContestedList none;
  int32_t k = untouched;
  EXPECT_TRUE(none.HasNoContest() && !none.HasWithObs(k) && !none.HasNoFileCR(k) && k == untouched);

  EXPECT_EQ(l.GetAllTexts(), c7.GetTextHintInfo() + U("\r\n") + c3.GetTextHintInfo() + U("\r\n") +
                                 c7b.GetTextHintInfo());
  EXPECT_EQ(none.GetAllTexts(), QString());

  // Positional edits on the numbers 0..3: insert at Count appends, beyond
  // does nothing; a reversed range beyond the end is put in order and clamped.
  const auto numbers = [](const TContestedList& x) {
    std::vector<int32_t> v;
    for (int i = 0; i < x.Count(); ++i) v.push_back(x.GetContested(i).ContestNr);
    return v;
  };
  TContestedList e;
  for (int i = 0; i < 3; ++i) e.Insert(i, [i] { TContested c; c.ContestNr = i; return c; }());
  TContested c3x;
  c3x.ContestNr = 3;
  e.Insert(e.Count(), c3x);
  e.Insert(e.Count() + 1, c3x);
  e.Insert(-1);
  EXPECT_EQ(numbers(e), (std::vector<int32_t>{0, 1, 2, 3}));
  e.Insert(1);
  EXPECT_EQ(numbers(e), (std::vector<int32_t>{0, 0, 1, 2, 3}));
  e.Delete(1);
  e.Delete(5, 2);
  EXPECT_EQ(numbers(e), (std::vector<int32_t>{0, 1}));
  e.Delete(-3, 0);
  EXPECT_EQ(numbers(e), (std::vector<int32_t>{1}));
  e.SetNotes(0, U("n")), e.AddRefParc(0, U("C2")), e.SetNotes(3, U("x"));
  EXPECT_EQ(e.GetContested(0).Notes, U("n"));
  EXPECT_EQ(e.GetContested(0).LstRefParc, QStringList{U("C2")});

  // The sort compares the numbers: ones far apart keep their order.
  TContestedList s;
  for (const int32_t n : {2000000000, 7, -2000000000, 3}) {
    TContested c;
    c.ContestNr = n;
    s.Add(c, false);
  }
  s.SortByNumber();
  EXPECT_EQ(numbers(s), (std::vector<int32_t>{-2000000000, 3, 7, 2000000000}));
}

// A grid row's object keeps its own identifiers when a record is assigned.
TEST(GridRowObjects, AssigningCopiesTheRecordButKeepsTheRowsIds) {
  TContestedObject c;
  EXPECT_TRUE(c.Contested().IsEmpty());
  c.Contested().ContestId = 7;
  TContested other;
  other.ContestId = 99;
  other.ContestNr = 12;
  other.Notes = "n";
  c.SetContested(other);
  EXPECT_EQ(c.Contested().ContestId, 7);
  EXPECT_EQ(c.Contested().ContestNr, 12);
  EXPECT_EQ(c.Contested().Notes, "n");

  TRegistrationObject r;
  EXPECT_TRUE(r.Registration().IsEmpty());
  r.Registration().RegistId = 3, r.Registration().DeedId = 4, r.Registration().RegImpAllPers = true;
  TRegistration reg;
  reg.RegistId = 30, reg.DeedId = 40, reg.RegImpAllPers = false;
  reg.Notes = "note";
  reg.AddRefParc("TEREN");
  r.SetRegistration(reg);
  EXPECT_EQ(r.Registration().RegistId, 3);
  EXPECT_EQ(r.Registration().DeedId, 4);
  EXPECT_TRUE(r.Registration().RegImpAllPers);
  EXPECT_EQ(r.Registration().Notes, "note");
  EXPECT_EQ(r.Registration().LstRefParc, QStringList{"TEREN"});
}

}  // namespace
}  // namespace plovit::cadastre::perstest
