// Deeds and their lists: CSV goldens (full and identity only) and round trips,
// the plain deed number with its year, cut streams, settings sections,
// clipboard both ways, every message of the list check with its indexes,
// column and checksum, the warnings through the callback, the texts with
// their verb agreement and dotted blanks, natural-order sorts, duplicates, and
// the favourites lists of persons and deeds.
#include <QTemporaryDir>

#include "DeedList.h"
#include "Favorites.h"
#include "MyIniFis.h"
#include "PersonsTestKit.h"

namespace plovit::cadastre::perstest {
namespace {

using DeedRecord = PersonsTest;

constexpr double kMar2020 = 43895;  // 05.03.2020
constexpr double kJan2001 = 36892;  // 01.01.2001

TDeed FullDeed() {
  TDeed d = MakeDeed(0, U("1234"), kMar2020, U("Primăria \"Nord\", sector 1"));
  d.Notes = U("act\tvechi\ncu \\n în text");
  d.CurrencyType = 13;
  d.CurrencyAmount = 1500.5;
  d.ScanFile = U("acte/a 1.pdf");
  return d;
}

TEST_F(DeedRecord, CsvGoldensAndPlainNumbers) {
  const TDeed d = FullDeed();
  const QString full =
      U("\"Primăria ″Nord″, sector 1\",1234,05.03.2020,AA,act\\tvechi\\ncu \\\\n în text,RON,1500.5,acte/a 1.pdf,");
  EXPECT_EQ(d.SaveToCsvString(u',', false), full);
  EXPECT_EQ(d.SaveToCsvString(u',', true), U("\"Primăria ″Nord″, sector 1\",1234,05.03.2020,AA,"));
  QString line = full;
  TDeed back;
  ASSERT_TRUE(back.LoadFromCsvString(line, u',', false));
  EXPECT_TRUE(back.IsEqualWith(d));
  EXPECT_EQ(back.Authority, U("Primăria \"Nord\", sector 1"));
  EXPECT_EQ(back.SaveToCsvString(u',', false), full);
  EXPECT_TRUE(line.isEmpty());
  // Read with OnlyIdent the rest of the line stays for the caller.
  line = full;
  ASSERT_TRUE(back.LoadFromCsvString(line, u',', true));
  EXPECT_EQ(line, U("act\\tvechi\\ncu \\\\n în text,RON,1500.5,acte/a 1.pdf,"));
  EXPECT_EQ(TDeed().SaveToCsvString(u',', false), U(",,,,,,0,,"));

  TDeedList list;
  list.Add(MakeDeed(0, U("1234"), kMar2020, U("Primăria")), false);
  EXPECT_EQ(list.SaveToCsvString(u';'), U("1;Primăria;1234;05.03.2020;AA;;;0;;;F;;"));
  list.Add(d, false);
  list.FScanFileExtrCF = U("extras;cf.pdf");
  list.FAccNoData = true;
  const QString two = list.SaveToCsvString(u',');
  TDeedList lb;
  ASSERT_TRUE(lb.LoadFromCsvString(two, u','));
  EXPECT_TRUE(lb.IsEqualWith(list));
  EXPECT_EQ(lb.FScanFileExtrCF, U("extras;cf.pdf"));
  EXPECT_TRUE(lb.FAccNoData);
  EXPECT_EQ(lb.SaveToCsvString(u','), two);
  // Only the flag set: written, and read back with no deed.
  TDeedList flag;
  flag.FAccNoData = true;
  EXPECT_EQ(flag.SaveToCsvString(u','), U("0,,T,,"));
  TDeedList fb;
  ASSERT_TRUE(fb.LoadFromCsvString(U("0,,T,,"), u','));
  EXPECT_EQ(fb.Count(), 0);
  EXPECT_TRUE(fb.FAccNoData);
  EXPECT_EQ(TDeedList().SaveToCsvString(u','), QString());
  // A plain deed number with its year or without.
  ASSERT_TRUE(fb.LoadFromCsvString(U("123/2001"), u','));
  ASSERT_EQ(fb.Count(), 1);
  EXPECT_EQ(fb.GetDeed(0).Number, U("123"));
  EXPECT_EQ(fb.GetDeed(0).Data, kJan2001);
  ASSERT_TRUE(fb.LoadFromCsvString(U("123"), u','));
  EXPECT_EQ(fb.GetDeed(0).Number, U("123"));
  EXPECT_EQ(fb.GetDeed(0).Data, 0);
  EXPECT_FALSE(fb.LoadFromCsvString(QString(), u','));
  // Older type codes.
  line = U("A,1,,CGR,");
  back.LoadFromCsvString(line, u',', true);
  EXPECT_EQ(back.FDeedType, 4);
}

TEST_F(DeedRecord, StreamCutAtEveryOffsetAndOverFilledRecord) {
  const TDeed d = FullDeed();
  const QByteArray bytes = RecordBytes(d);
  for (const TDeed& start : {TDeed(), MakeDeed(5, U("9"), 1, U("x"))}) {
    TDeed back = start;
    back.DeedId = 77;
    ASSERT_TRUE(RecordFromBytes(back, bytes));
    EXPECT_TRUE(back.IsEqualWith(d));
    EXPECT_EQ(back.DeedId, 77);  // not in the stream: kept
  }
  for (int n = 0; n < bytes.size(); ++n) {
    TDeed t;
    EXPECT_FALSE(RecordFromBytes(t, bytes.left(n))) << n;
  }
}

TEST_F(DeedRecord, SettingsAndClipboard) {
  QTemporaryDir dir;
  TIniFis ini(dir.path() + U("/d.ini"), false);
  const TDeed d = FullDeed();
  d.WriteToIniFile(&ini, U("D1"));
  TDeed back;
  back.ReadFromIniFile(&ini, U("D1"));
  EXPECT_TRUE(back.IsEqualWith(d));
  back.WriteToIniFile(&ini, U("D2"));
  QStringList a, b;
  ini.ReadSectionValues(U("D1"), a);
  ini.ReadSectionValues(U("D2"), b);
  EXPECT_EQ(a, b);
  TDeed none;
  none.WriteToIniFile(&ini, U("D3"));
  back.ReadFromIniFile(&ini, U("D3"));
  EXPECT_EQ(back.CurrencyType, 255);
  EXPECT_EQ(back.FDeedType, -1);

  d.CopyToClipboard();
  EXPECT_EQ(clip.text, d.SaveToCsvString(u',', false));
  TDeed p;
  ASSERT_TRUE(p.PasteFromClipboard());
  EXPECT_TRUE(p.IsEqualWith(d));
  clip.items.clear();
  TDeed t;
  ASSERT_TRUE(t.PasteFromClipboard());
  EXPECT_TRUE(t.IsEqualWith(d));
  clip.text.clear();
  EXPECT_FALSE(t.LoadFromClipboard());
}

// ------------------------------------------------------------------ checks
TEST_F(DeedRecord, EveryMessageOfTheListCheck) {
  const TDeed ok = MakeDeed(0, U("1"), kMar2020, U("Primăria"));
  struct Case {
    const char* name;
    std::function<void(TDeedList&)> build;
    bool sector, checkScan;
    int32_t errNo;
    int index1, index2, col;
    QString s1, s2;
  };
  auto with = [&ok](std::function<void(TDeed&)> edit) {
    return [&ok, edit](TDeedList& l) {
      l.Add(ok, false);
      TDeed d = ok;
      d.Number = U("2");
      edit(d);
      l.Add(d, false);
    };
  };
  const std::vector<Case> cases = {
      {"valid", with([](TDeed&) {}), false, false, -1, -1, -1, 0, {}, {}},
      {"empty", [](TDeedList&) {}, false, false, 15, -1, -1, 0, {}, {}},
      {"no date", with([](TDeed& d) { d.Data = 0; }), false, false, 16, 1, -1, 2,
       U("data sau bifaţi câmpul \"Acceptă actele fără dată\" din fereastra cu lista de acte"), {}},
      {"no type", with([](TDeed& d) { d.FDeedType = -1; }), false, false, 16, 1, -1, 3, U("tipul actului"), {}},
      {"no authority", with([](TDeed& d) { d.Authority.clear(); }), false, false, 16, 1, -1, 4,
       U("autoritatea emitentă"), {}},
      {"value no currency", with([](TDeed& d) { d.CurrencyAmount = 100; }), true, false, 206, 1, -1, 5, {}, {}},
      {"currency no value", with([](TDeed& d) { d.CurrencyType = 6; }), true, false, 207, 1, -1, 6, {}, {}},
      {"scan missing", with([](TDeed& d) { d.ScanFile = U("/nowhere/a.pdf"); }), false, true, 126, 1, -1, 8,
       U("/nowhere/a.pdf"), {}},
      {"number 51", with([](TDeed& d) { d.Number = QString(51, u'1'); }), false, false, 261, 1, -1, 1,
       U("Număr act"), U("50")},
      {"authority 51", with([](TDeed& d) { d.Authority = QString(51, u'a'); }), false, false, 261, 1, -1, 4,
       U("Autoritatea emitentă a actului"), U("50")},
      {"notes 4001", with([](TDeed& d) { d.Notes = QString(4001, u'n'); }), false, false, 261, 1, -1, 7,
       U("Observaţii (Acte adiţionale)"), U("4000")},
      {"double by authority case", with([](TDeed& d) { d.Number = U("1"); d.Authority = U("PRIMĂRIA"); }), false, false,
       17, 0, 1, 0, {}, {}},
      {"same scan file", [&ok](TDeedList& l) {
         QTemporaryDir* keep = new QTemporaryDir;  // lives for the test program
         const QString f = keep->path() + U("/s.pdf");
         QFile(f).open(QIODevice::WriteOnly);
         TDeed a = ok, b = ok;
         a.ScanFile = f, b.Number = U("2"), b.ScanFile = f;
         l.Add(a, false);
         l.Add(b, false);
       }, false, true, 128, 0, 1, 0, {}, {}},
      {"extract missing", [&ok](TDeedList& l) { l.Add(ok, false); l.FScanFileExtrCF = U("/nowhere/e.pdf"); }, false, true,
       126, -1, -1, 0, U("/nowhere/e.pdf"), {}},
      {"all deeds file missing", [&ok](TDeedList& l) { l.Add(ok, false); l.FScanFileActeTot = U("/nowhere/t.pdf"); },
       false, true, 126, -1, -1, 0, U("/nowhere/t.pdf"), {}},
  };
  for (const Case& c : cases) {
    cadastre::IsSystematicMode = c.sector;
    TDeedList l;
    c.build(l);
    int i1 = 9, i2 = 9, col = 9;
    int32_t errNo = 9, chk = 9;
    QString s1 = U("x"), s2 = U("y");
    EXPECT_EQ(l.IsValidAll(0, c.checkScan, i1, i2, col, errNo, chk, s1, s2), c.errNo == -1) << c.name;
    EXPECT_EQ(errNo, c.errNo) << c.name;
    EXPECT_EQ(i1, c.index1) << c.name;
    EXPECT_EQ(i2, c.index2) << c.name;
    EXPECT_EQ(col, c.col) << c.name;
    EXPECT_EQ(s1, c.name == std::string("same scan file") ? l.GetDeed(0).ScanFile : c.s1) << c.name;
    EXPECT_EQ(s2, c.s2) << c.name;
    EXPECT_EQ(chk, c.index1 >= 0 ? l.GetDeed(c.index1).GetIdChkSum() : 0) << c.name;
  }
  cadastre::IsSystematicMode = false;
  // Exactly 50 characters pass; an empty list passes for merges and splits.
  TDeedList l;
  TDeed d = ok;
  d.Number = QString(50, u'1');
  l.Add(d, false);
  int i1, i2, col;
  int32_t errNo, chk;
  QString s1, s2;
  EXPECT_TRUE(l.IsValidAll(0, false, i1, i2, col, errNo, chk, s1, s2));
  EXPECT_TRUE(TDeedList().IsValidAll(2, false, i1, i2, col, errNo, chk, s1, s2));
  EXPECT_TRUE(TDeedList().IsValidAll(5, false, i1, i2, col, errNo, chk, s1, s2));
  // Accepting deeds without a date: valid, but a deed without a type still fails.
  TDeedList nd;
  nd.FAccNoData = true;
  nd.Add(MakeDeed(0, U("1"), 0, U("P")), false);
  EXPECT_TRUE(nd.IsValidAll(0, false, i1, i2, col, errNo, chk, s1, s2));
  nd.Add(MakeDeed(-1, U("2"), 0, U("P")), false);
  EXPECT_FALSE(nd.IsValidAll(0, false, i1, i2, col, errNo, chk, s1, s2));
  EXPECT_EQ(s1, U("tipul actului"));
}

TEST_F(DeedRecord, WarningsThroughTheCallback) {
  struct Warn {
    int no, col, row, i1, i2;
    int32_t chk;
    QString text;
  };
  std::vector<Warn> got;
  const TShowAtentMsgDate show = [&got](int no, int col, int row, int i1, int i2, int32_t chk, const QString& t) {
    got.push_back({no, col, row, i1, i2, chk, t});
  };
  TDeedList l;
  l.FAccNoData = true;
  const TDeed a = MakeDeed(5, U("7"), 0, U("Judecătoria Cluj"));
  TDeed b = a;
  b.Authority = U("Judecatoria Cluj-Napoca");
  const TDeed law = MakeDeed(1, U("18"), kJan2001, U("Parlamentul"));
  l.Add(a, false);
  l.Add(law, false);
  l.Add(b, false);
  EXPECT_TRUE(l.AtentDate(true, 4, 12, show));
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].no, 559);
  EXPECT_EQ(got[0].col, 4);
  EXPECT_EQ(got[0].row, 12);
  EXPECT_EQ(got[0].i1, 0);
  EXPECT_EQ(got[0].i2, -1);
  EXPECT_EQ(got[0].chk, a.GetIdChkSum());
  EXPECT_EQ(got[0].text, U("Hotărâre judecătorească Nr. 7 emisă de „Judecătoria Cluj”"));
  EXPECT_EQ(got[1].no, 559);
  EXPECT_EQ(got[1].i1, 2);
  EXPECT_EQ(got[2].no, 560);
  EXPECT_EQ(got[2].i1, 0);
  EXPECT_EQ(got[2].i2, 2);
  EXPECT_EQ(got[2].text, QString());
  EXPECT_EQ(got[3].no, 562);  // the law draws no scan-file warning
  EXPECT_EQ(got[3].i1, 0);
  EXPECT_EQ(got[4].i1, 2);
  // One file for all deeds: no scan-file warnings; without a callback the result stays.
  got.clear();
  l.FScanFileActeTot = U("toate.pdf");
  EXPECT_TRUE(l.AtentDate(true, 0, 0, show));
  EXPECT_EQ(got.size(), 3u);
  EXPECT_TRUE(l.AtentDate(true, 0, 0, nullptr));
  // Not accepting deeds without a date: those deeds are not valid, so no pair.
  l.FAccNoData = false;
  got.clear();
  EXPECT_FALSE(l.AtentDate(true, 0, 0, show));
  EXPECT_TRUE(got.empty());
}

// ------------------------------------------------------------------- texts
TEST_F(DeedRecord, TextsVerbsAndBlanks) {
  struct Case {
    int16_t type;
    bool sector;
    const char* text;
  };
  const Case cases[] = {
      {0, false, "Act administrativ Nr. 1234 din 05.03.2020 emis de „Primăria”"},
      {400, false, "Lege Nr. 1234 din 05.03.2020 emisă de „Primăria”"},
      {381, false, "Instrucţiuni Nr. 1234 din 05.03.2020 emise de „Primăria”"},
      {5, true, "Hotărâre judecătorească Nr. 1234 din 05.03.2020 emisă de „Primăria”"},
      {400, true, "Act normativ Nr. 1234 din 05.03.2020 emis de „Primăria”"},
      {12, true, "Act notarial Nr. 1234 din 05.03.2020 emis de „Primăria”"},
  };
  for (const Case& c : cases) {
    cadastre::IsSystematicMode = c.sector;
    EXPECT_EQ(MakeDeed(c.type, U("1234"), kMar2020, U("Primăria")).GetText(true, false, false, false), U(c.text));
  }
  cadastre::IsSystematicMode = false;
  const TDeed noNr = MakeDeed(0, {}, kMar2020, U("Primăria"));
  EXPECT_EQ(noNr.GetText(true, false, false, false), U("Act administrativ emis de „Primăria”"));
  EXPECT_EQ(noNr.GetTextNrDataOrg(U("/"), false), U("– / 05.03.2020"));
  EXPECT_EQ(MakeDeed(0, {}, 0, {}).GetTextNrDataOrg(U("/"), false), QString());
  EXPECT_EQ(MakeDeed(0, {}, 0, {}).GetTextNrDataOrg(U("/"), true),
            U(". . . . . . . . . . . . / . . . . . . . . . . . ."));
  EXPECT_EQ(MakeDeed(0, U("1234"), kMar2020, {}).GetTextNrDataOrg(U("/"), false), U("1234 / 05.03.2020"));
  const TDeed tp = MakeDeed(0, U("12345"), kMar2020, U("CJPSDPAT Cluj"));
  EXPECT_TRUE(tp.IsTP());
  EXPECT_EQ(tp.GetTextDescPresc(), U("T.P. 12345/05.03.2020"));
  EXPECT_EQ(tp.GetTextDescExt(), U("Titlu de proprietate 12345/05.03.2020"));
  TDeed v = FullDeed();
  EXPECT_EQ(v.GetText(false, true, true, true),
            U("Act administrativ Nr. 1234 din 05.03.2020 Valoare 1500.5 RON Observaţii: act vechi cu în text "
              "Fişier: acte/a 1.pdf"));
  EXPECT_EQ(MakeDeed(41, U("9"), 0, {}).GetTextNrDataExt(U(" "), false), U("Act de dezlipire nr. 9"));
  // Validity: a cadastral register of properties needs nothing; the number is never required.
  EXPECT_TRUE(MakeDeed(9, {}, 0, {}).IsValid(false, false));
  EXPECT_TRUE(MakeDeed(0, {}, kMar2020, U("P")).IsValid(false, false));
  EXPECT_FALSE(MakeDeed(0, U("1"), 0, U("P")).IsValid(false, false));
  EXPECT_TRUE(MakeDeed(0, U("1"), 0, U("P")).IsValid(false, true));
  TDeed val = MakeDeed(0, U("1"), kMar2020, U("P"));
  val.CurrencyAmount = 100;
  EXPECT_TRUE(val.IsValid(false, false));  // the CP editor does not look at values
  cadastre::IsSystematicMode = true;
  EXPECT_FALSE(val.IsValid(false, false));
  val.CurrencyType = 6;
  EXPECT_TRUE(val.IsValid(false, false));
  cadastre::IsSystematicMode = false;
  TDeed e;
  EXPECT_TRUE(e.IsEmpty(true));
  EXPECT_TRUE(e.IsEmpty(false));
  e.Notes = U("n");
  EXPECT_TRUE(e.IsEmpty(true));
  EXPECT_FALSE(e.IsEmpty(false));
  TDeed x = MakeDeed(0, U("1"), kMar2020, U("A"));
  EXPECT_EQ(x.GetElemDifWith(MakeDeed(5, U("2"), 1, U("A"))), U("număr, data şi tipul"));
}

TEST_F(DeedRecord, NaturalSortsDuplicatesAndDifferences) {
  TDeedList l;
  for (const char* n : {"10/2001", "2/2001", "1A"}) l.Add(MakeDeed(0, U(n), 0, U("x")), false);
  l.SortByNumber(true);
  EXPECT_EQ(l.GetDeed(0).Number, U("1A"));
  EXPECT_EQ(l.GetDeed(1).Number, U("2/2001"));
  EXPECT_EQ(l.GetDeed(2).Number, U("10/2001"));
  l.SortByNumber(false);
  EXPECT_EQ(l.GetDeed(0).Number, U("10/2001"));
  TDeedList au;
  for (const char* a : {"Primaria 10", "primaria 9", "Notar"}) au.Add(MakeDeed(0, U("1"), 0, U(a)), false);
  au.SortByAuthority(true);
  EXPECT_EQ(au.GetDeed(0).Authority, U("Notar"));
  EXPECT_EQ(au.GetDeed(1).Authority, U("primaria 9"));
  // [A, B, A', C, A''] where the copies differ in the authority's case.
  const TDeed a = MakeDeed(2, U("5"), kMar2020, U("Notar Pop"));
  TDeedList d;
  d.Add(a, false);
  d.Add(MakeDeed(2, U("6"), kMar2020, U("Notar Pop")), false);
  TDeed a1 = a;
  a1.Authority = U("NOTAR POP");
  d.Add(a1, false);
  d.Add(MakeDeed(2, U("7"), kMar2020, U("Notar Pop")), false);
  a1.Authority = U("notar pop");
  d.Add(a1, false);
  d.ClearDuplicate();
  ASSERT_EQ(d.Count(), 3);
  EXPECT_EQ(d.GetDeed(1).Number, U("6"));
  EXPECT_EQ(d.GetDeed(2).Number, U("7"));
  EXPECT_EQ(d.GetElemDifWith(d), QString());
  TDeedList other;
  other.Add(MakeDeed(2, U("5"), 1, U("Notar Pop")), false);
  EXPECT_EQ(d.GetElemDifWith(other),
            U("numărul de acte, actul „5 / 05.03.2020” a fost omis deoarece există diferenţe pentru: data, "
              "actul „6 / 05.03.2020” nu a fost identificat şi actul „7 / 05.03.2020” nu a fost identificat"));
  // Out-of-range access reads a cleared deed and writes nothing.
  EXPECT_EQ(d.GetDeed(-1).FDeedType, -1);
  d.SetDeed(3, a);
  EXPECT_EQ(d.Count(), 3);
  d.Delete(5, 1);
  EXPECT_EQ(d.Count(), 1);
}

// -------------------------------------------------------------- favourites
TEST_F(DeedRecord, FavouritesKeepExactlyTheSavedItems) {
  QTemporaryDir dir;
  TIniFis ini(dir.path() + U("/fav.ini"), false);
  std::vector<TPerson> five;
  for (int i = 0; i < 5; ++i) five.push_back(MakePerson(pkFizica, U("Pop") + QString::number(i), U("Ion"), U(kCnpOk)));
  ini.WriteString(U("PersonFav7"), U("Name"), U("beyond the old count"));
  SavePersonsFavorites(&ini, five);
  EXPECT_EQ(ini.ReadInteger(U("Persons favorites"), U("Count"), 0), 5);
  SavePersonsFavorites(&ini, {five[3], five[1]});
  QStringList sections;
  ini.ReadSections(sections);
  QStringList fav = sections.filter(U("PersonFav"));
  fav.sort();
  EXPECT_EQ(fav, QStringList({U("PersonFav0"), U("PersonFav1"), U("PersonFav7")}));  // never looked at
  EXPECT_EQ(ini.ReadInteger(U("Persons favorites"), U("Count"), 0), 2);
  TPerson back;
  back.ReadFromIniFile(&ini, U("PersonFav0"));
  EXPECT_EQ(IndexOfPersonFav(back, five), 3);
  EXPECT_EQ(IndexOfPersonFav(back, {}), -1);

  std::vector<TDeed> deeds = {FullDeed(), MakeDeed(5, U("1"), kMar2020, U("J"))};
  SaveDocumentsFavorites(&ini, deeds);
  TDeed d;
  d.ReadFromIniFile(&ini, U("DocumentsFav1"));
  EXPECT_EQ(IndexOfDeedFav(d, deeds), 1);
  // A hand-edited huge count erases what is there, quickly.
  ini.WriteInteger(U("Documents favorites"), U("Count"), 2147483647);
  SaveDocumentsFavorites(&ini, {});
  EXPECT_FALSE(ini.SectionExists(U("Documents favorites")));
  EXPECT_FALSE(ini.SectionExists(U("DocumentsFav0")));
  EXPECT_FALSE(ini.SectionExists(U("DocumentsFav1")));
}

}  // namespace
}  // namespace plovit::cadastre::perstest
