// The cleaners of designations, street names and case, lists, the search
// caption, deed numbers with dates and the amounts in words (against an
// independent python3 writing of the Romanian cardinals).
#include <gtest/gtest.h>

#include <QDate>

#include "PlovitTest.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"
#include "TestDataDir.h"

using namespace plovit::cadastre;
using plovit::cadastre::TTextFormatType;

namespace {

QString U8(const char* s) { return QString::fromUtf8(s); }

struct Pair {
  const char* in;
  const char* out;
};

void CheckPairs(QString (*f)(const QString&), std::initializer_list<Pair> pairs) {
  for (const Pair& p : pairs) EXPECT_EQ(f(U8(p.in)), U8(p.out)) << p.in;
}

class TextNorm : public ::testing::Test {
 protected:
  void SetUp() override { plovit::cadastre::ResetVudGlobals(); }
  void TearDown() override { plovit::cadastre::ResetVudGlobals(); }
};

TEST_F(TextNorm, DesignationCleaners) {
  CheckPairs(CleanNrTarla, {{"Tarlaua: 12 , 14", "12,14"}, {"T 5", "5"}, {"TARLA", ""}, {"tarla:7", "7"},
                            {"T 12 , 13", "12,13"}, {"T.3;\r\n4", "3; 4"}, {"  ", ""}, {"Tx", "Tx"}});
  CheckPairs(CleanNrParcela, {{"PD 1/2", "1/2"}, {"A", "A"}, {"A 123", "123"}, {"AB5", "AB5"},
                              {"cc12 , 13", "12,13"}, {"V3", "3"}, {"\r\n", ""}});
  CheckPairs(CleanNrTitlu, {{"T.P. 45", "45"}, {"tp:12 , 3", "12,3"}, {"T. P.9", "9"}, {"TP", ""}});
  CheckPairs(CleanNrText, {{"Nr. 25", "25"}, {"\"12A\"", "12A"}, {"numărul  7", "7"}, {"NUMAR 8", "8"},
                           {"nr 3", "3"}});
  CheckPairs(CompactListText, {{" 1 ,, 2 ;; 3 ", "1,2;3"}});
  CheckPairs(CompactListBlanks, {{" 1  2 ,, 3 ", "1 2 , 3"}});
  CheckPairs(CleanMultilineText, {{"a\\tb\\r\\nc", "a b c"}, {"a\r\n\r\nb", "a b"}});
}

TEST_F(TextNorm, IgnoredNotes) {
  EXPECT_EQ(DropIgnoredNote("vezi planul"), "vezi planul");
  plovit::cadastre::GFiltrMentParc = U8("fără acte\r\n\r\nVEZI");
  EXPECT_EQ(DropIgnoredNote(U8("Teren FARA ACTE")), "");
  EXPECT_EQ(DropIgnoredNote("vezi planul"), "");
  EXPECT_EQ(DropIgnoredNote("imprejmuit"), "imprejmuit");
}

TEST_F(TextNorm, StreetNamesAndCase) {
  CheckPairs(FormatStreetName, {{"strada mihai viteazu", "Str. Mihai Viteazu"}, {"Bdul Unirii", "Bdul. Unirii"},
                                {"Strada", "Strada"}, {"sos. Nordului", "Şos. Nordului"},
                                {"\"aleea\" rozelor;2", "Al. Rozelor 2"}, {"", ""}, {"Libertatii", "Libertatii"}});
  CheckPairs(NormAddressNameCase, {{"dn1", "Dn1"}, {"DN1", "DN1"}, {"DJ105a", "DJ105A"}, {"G-Ral Magheru", "G-ral Magheru"},
                                   {"c-dor pal", "C-dor Pal"}});
  // A name met before takes the present case setting, not the one it was first met under.
  const TTextFormatType tft = GNumeStrTFT;
  GNumeStrTFT = tftUpcase;
  EXPECT_EQ(NormAddressNameCase("c-dor pal"), "C-DOR PAL");
  GNumeStrTFT = tft;
  EXPECT_EQ(NormAddressNameCase("c-dor pal"), "C-dor Pal");
  EXPECT_EQ(FormatStreetWithType(255, "X"), " X");
  EXPECT_EQ(FormatStreetWithType(13, "ion creanga"), "Str. Ion Creanga");
  uint8_t t = 0;
  EXPECT_EQ(SplitStreetType("Calea Victoriei", t), "Victoriei");
  EXPECT_EQ(t, 2);
  EXPECT_EQ(SplitStreetType("Victoriei", t), "Victoriei");
  EXPECT_EQ(t, 13);
  EXPECT_EQ(SplitStreetType("", t), "");
  EXPECT_EQ(t, 255);
  struct Case {
    const char* in;
    TTextFormatType kind;
    bool perWord;
    const char* out;
  };
  using namespace plovit::cadastre;
  const Case cases[] = {{"STRADA MIHAI VITEAZU", tftTitle, true, "Strada Mihai Viteazu"},
                        {"strada  XIV   mai", tftTitle, true, "Strada XIV Mai"},
                        {"XIV", tftTitle, true, "Xiv"},
                        {"XIV", tftSentence, true, "XIV"},
                        {"LOTUL XIV NORD", tftSentence, true, "Lotul XIV nord"},
                        {"LOTUL XIV", tftSentence, false, "Lotul xiv"},
                        {"ana", tftUpcase, false, "ANA"},
                        {"AnA", tftLowcase, true, "AnA"},
                        {"AnA", tftNone, true, "AnA"}};
  for (const Case& c : cases) EXPECT_EQ(FormatTextCase(c.in, c.kind, c.perWord), U8(c.out)) << c.in;
  EXPECT_EQ(BlanksToUnderscore("a b", true, false), "A_B");
  EXPECT_EQ(BlanksToUnderscore("a b", false, true), "a b");
  EXPECT_EQ(FirstLetterCaseNoDots("Teren..", true), "teren");
  EXPECT_EQ(FirstLetterCaseNoDots("-", false), "");
}

TEST_F(TextNorm, Lists) {
  plovit::TStringList list;
  SplitListToStrings("1, 2;2 3", &list, false);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Strings(0), "1");
  EXPECT_EQ(list.Strings(2), "3");
  SplitListToStrings("4", &list, true);
  EXPECT_EQ(list.Count(), 1);
  SplitListToStrings("", nullptr, true);  // nothing happens
  plovit::TStringsArray a;
  EXPECT_EQ(SplitListToArray("1,,2", a), 3);
  EXPECT_EQ(a, (QStringList{"1", "", "2"}));
  EXPECT_EQ(SplitListToArray("", a), 0);
  EXPECT_EQ(JoinLinesWithSep("Str. A\r\n \r\nnr 2 \r\n"), "Str. A nr 2");
  plovit::cadastre::SetTextSeparators(",", ",", U8("şi"), "", "-");
  EXPECT_EQ(JoinStringsWithSep({"Str. A,", ",", " nr 2", ""}), "Str. A, nr 2");
  EXPECT_EQ(JoinThreeUnlessSame("a", "a", "a", "/"), "a");
  EXPECT_EQ(JoinThreeUnlessSame("a", "", "a", "/"), "a//a");
  EXPECT_EQ(JoinThreeUnlessSame("", "", "", "/"), "");
  EXPECT_EQ(JoinWithDash("1234", "C1"), "1234-C1");
  EXPECT_EQ(JoinWithDash("", "C1"), "");
  EXPECT_EQ(JoinParcRefsShort("L1", {"L1", "", "C1"}), "T, C1");
  EXPECT_EQ(JoinParcRefs({"", "a", "b"}), "a, b");
  EXPECT_EQ(JoinParcRefsWithId("55", "L1", {"L1", "C1"}), "55, 55-C1");
}

TEST_F(TextNorm, SmallHelpers) {
  EXPECT_EQ(StrToIntAfterComma("x,17.3", 5), 17300);
  EXPECT_EQ(StrToIntAfterComma("x,0", 5), 5);
  EXPECT_EQ(StrToIntAfterComma("x", 5), 5);
  EXPECT_EQ(PrefixWithDash("a", "H"), "H - a");
  EXPECT_EQ(PrefixWithDash("H - a", "H"), "H - a");
  EXPECT_EQ(PrefixWithDash("", "H"), "H");
  EXPECT_TRUE(IsDeedCodePrivate("ISL,5"));
  EXPECT_FALSE(IsDeedCodePrivate("ISX"));
  EXPECT_TRUE(IsIdMarker("ID,3"));
  EXPECT_TRUE(IsInfoSuplMarkerExt("IST"));
  EXPECT_FALSE(IsInfoSuplMarkerExt("IST,1"));
  EXPECT_EQ(GetIndexIfSet(false, 4), -1);
  EXPECT_EQ(NonEmptyStr(""), " ");
  EXPECT_TRUE(GetHintErrAlipire(2).startsWith(U8("În cazul alipirii")));
  EXPECT_EQ(GetHintErrAlipire(3), "");
  EXPECT_TRUE(MatchTextMask(U8("Ştefan\r\ncel Mare"), "*STEFAN CEL*"));
  EXPECT_TRUE(MatchTextMask("abc", "a*"));
  EXPECT_FALSE(MatchTextMask("abc", "*x"));
  EXPECT_FALSE(MatchTextMask("", "*"));
  EXPECT_EQ(GetNumberAfterPrefixInPath("Sector", "/w/Sector5/Scan/sector12"), "12");
  EXPECT_EQ(GetNumberAfterPrefixInPath("Sector", "C:\\w\\Sector7\\x"), "7");
  EXPECT_EQ(GetNumberAfterPrefixInPath("Sector", "/w/Sector7a"), "");
  EXPECT_EQ(GetNumberAfterPrefixInPath("", "/w/7"), "");
}

TEST_F(TextNorm, SearchCaption) {
  EXPECT_EQ(GetTextFindCriteria("101", "1;2", "3", "", 20, 20, " mp", 0),
            U8("Număr cadastral: „101”, Tarla(le): „1; 2”, Parcela(e): „3”, Număr titlu(ri): „”, "
               "Suprafaţa: 20 mp"));
  EXPECT_TRUE(GetTextFindCriteria("", "", "", "", 10, 20, " mp", 0)
                  .endsWith(U8("Suprafaţa din intervalul: [10 mp, 20 mp]")));
}

TEST_F(TextNorm, DeedNumberAndDate) {
  auto days = [](int y, int m, int d) { return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); };
  struct Case {
    const char* in;
    bool found;
    const char* nr;
    double date;
  };
  const Case cases[] = {{"123 din 2005", true, "123", days(2005, 1, 1)},
                        {"45/12.03.2010", true, "45", days(2010, 3, 12)},
                        {"7\\1999", true, "7", days(1999, 1, 1)},
                        {"12 DIN 3.4.2001", true, "12", days(2001, 4, 3)},
                        {"ADIN 5", false, "old", -1},
                        {"/2005", false, "old", -1},
                        {"5 din 1800", false, "old", -1},
                        {"", false, "old", -1}};
  for (const Case& c : cases) {
    // Nothing found leaves the outputs as they were, except that an empty
    // text sets found to false.
    QString nr = "old";
    double date = -1;
    bool found = !*c.in;
    SplitNrAndDate(U8(c.in), nr, date, found);
    SCOPED_TRACE(c.in);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(nr, U8(c.nr));
    EXPECT_EQ(date, c.date);
  }
}

TEST_F(TextNorm, AmountsInWordsAgreeWithTheOracle) {
  EXPECT_EQ(IntToWordsRo(2, false, false), U8("două"));
  EXPECT_EQ(IntToWordsRo(12, false, false), "doisprezece");
  EXPECT_EQ(IntToWordsRo(21, true, false), U8("douăzeci si unu"));
  EXPECT_EQ(IntToWordsRo(1000, true, true), "o mie (1000)");
  EXPECT_EQ(IntToWordsRo(200, true, true), U8("două sute (200)"));
  EXPECT_EQ(IntToWordsRo(1001, true, false), "1001");
  EXPECT_EQ(IntToWordsRo(-1, true, false), "-1");
  PLOVIT_REQUIRE_TOOL("python3");
  const auto r = plovit::test::Run(
      "python3", {plovit::test::TestDataDir() + "/words_ro.py"});
  ASSERT_TRUE(r.finished);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1001);
  for (const QString& line : lines) {
    const QStringList f = line.split('\t');
    const int n = f[0].toInt();
    EXPECT_EQ(IntToWordsRo(n, true, false), f[1]) << n;
    EXPECT_EQ(IntToWordsRo(n, false, false), f[2]) << n;
  }
}

}  // namespace
