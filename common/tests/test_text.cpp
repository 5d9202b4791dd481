// Message placeholders, one-line escapes, case, trimming, removal,
// replacement and fixed width.
#include <gtest/gtest.h>

#include "CommonTestUtil.h"
#include "FctStr.h"

using namespace plovit;

TEST(Placeholders, FillInOrder) {
  EXPECT_EQ(FillMsg(FillMsgLast("Număr fişiere existente: ... din ...", "12"), "3"),
            "Număr fişiere existente: 3 din 12");
  EXPECT_EQ(FillMsgArgs("A ... B ... C ...", {"1", "", "3"}, false), "A 1 B ... C 3");
  EXPECT_EQ(FillMsgArgs("A ... B ... C ...", {"1", "", "3"}, true), "A 1 B  C 3");
  // A "..." inside a value is the value's text: the next value takes the next placeholder.
  EXPECT_EQ(FillMsgArgs("... and ...", {"x...y", "z"}, false), "x...y and z");
  EXPECT_EQ(FillMsgArgs("„...” (...)", {"plan...dwg", "", "3"}, false), "„plan...dwg” (...)");
  EXPECT_EQ(FillMsgArgs("... / ...", {"", "a...b"}, false), "... / a...b");
  EXPECT_EQ(FillMsgArgs("a ~~~ ...", {""}, false), "a ~~~ ...");  // a "~~~" of the text stays as it is
  EXPECT_EQ(FillMsgArgs("only ...", {"1", "2"}, false), "only 1");
  EXPECT_EQ(FillMsgArgs("... ... ...", {"1"}, false), "1 ... ...");
  EXPECT_EQ(FillMsgIf("a ... b", ""), "a ... b");
  EXPECT_EQ(FillMsg("a ... b", ""), "a  b");
  EXPECT_EQ(FillMsg("no placeholder", "x"), "no placeholder");
  EXPECT_EQ(FillMsgAll("... + ...", "x"), "x + x");
  EXPECT_EQ(FillMsgSecond("... / ...", "2"), "... / 2");
  EXPECT_EQ(FillMsgSecond("only ...", "2"), "only ...");
  EXPECT_EQ(FillMsgArgs("Eliminaţi punctul ....", {"17"}, false), "Eliminaţi punctul 17.");
  EXPECT_EQ(ReplaceLast("....", "...", "X"), "X.");
  EXPECT_EQ(ReplaceAll("aaaa", "aa", "a"), "aa");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceLast("a-b-c", "-", "+"), "a-b+c");
  EXPECT_EQ(ReplaceOnce("a-b-c", "-", "+"), "a+b-c");
  EXPECT_EQ(FillMsg("…", "x"), "…");  // the ellipsis character is no placeholder
}

TEST(OneLineEscapes, RoundTripIsExact) {
  const QString texts[] = {
      "plain",
      "two\tcolumns\r\nnext line",
      "C:\\temp\\new\\readme",     // backslash before t and n
      "\\\\server\\share",         // UNC path
      "ends with \\",
      "a\\\tb",                    // backslash before a real tab
      "\\\\t\\\\\\n",              // runs of backslashes before letters
      "\\\\\n",
      "",
  };
  for (const QString& t : texts) {
    const QString e = ReplaceCtrlChars(t);
    EXPECT_FALSE(e.contains(u'\t') || e.contains(u'\n') || e.contains(u'\r')) << e.toStdString();
    EXPECT_EQ(RestoreCtrlChars(e), t);
  }
  // What older files hold reads as before.
  EXPECT_EQ(ReplaceCtrlChars("a\tb\r\n"), "a\\tb\\r\\n");
  EXPECT_EQ(RestoreCtrlChars("a\\tb\\r\\n"), "a\tb\r\n");
  EXPECT_EQ(RestoreCtrlChars("\\\\server\\share"), "\\\\server\\share");
  EXPECT_EQ(RestoreCtrlChars("C:\\temp"), "C:\temp");  // a single backslash before t is an escape
  EXPECT_EQ(ReplaceCtrlChars("C:\\temp"), "C:\\\\temp");
}

TEST(Case, PerCodeUnit) {
  EXPECT_EQ(UpperStr("ştefăneşti straße"), "ŞTEFĂNEŞTI STRAßE");  // ß keeps the length
  EXPECT_EQ(LowerStr("ŢARĂ"), "ţară");
  EXPECT_EQ(ProperCase("ion-vasile 2a o'neil.x;y"), "Ion-Vasile 2A O'neil.X;Y");
  // A text already in the case, one that differs only past its start, a
  // first letter only, Romanian letters and no text.
  for (const auto& [in, out] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Ionescu43", "Ionescu43"}, {"Pop Ion-Vasile", "Pop Ion-Vasile"}, {"Pop ION", "Pop Ion"},
           {"x", "X"}, {"ŞTEFAN ţARA,ăŞ", "Ştefan Ţara,Ăş"}, {"", ""}})
    EXPECT_EQ(ProperCase(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
  EXPECT_EQ(SentenceCase("aBC dEF"), "Abc def");
  EXPECT_EQ(UpperFirst("ăbc"), "Ăbc");
  EXPECT_EQ(LowerFirstUnless("ABC", ""), "aBC");
  EXPECT_EQ(LowerFirstUnless("ABC", "AB"), "ABC");
  EXPECT_TRUE(FirstCharIs(u'ş', "Ştefan", true));
  EXPECT_FALSE(FirstCharIs(u'ş', "Ştefan", false));
  EXPECT_TRUE(LastCharIs(u'x', "abX", true));
  EXPECT_FALSE(FirstCharIs(u'a', "", true));
  const QString surrogates = QString::fromUtf8("a\xF0\x9D\x90\x80z");  // a 𝐀 z
  EXPECT_EQ(UpperStr(surrogates).size(), surrogates.size());
}

// Every code unit: the case of a character is the Unicode tables' (ASCII
// as well as the rest), and half of a surrogate pair keeps its code.
TEST(Case, EveryCodeUnitAsTheUnicodeTables) {
  for (char32_t u = 0; u <= 0xFFFF; ++u) {
    const QChar c16{char16_t(u)};
    if (c16.isSurrogate()) {
      ASSERT_EQ(UpperChar(c16), c16) << unsigned(u);
      ASSERT_EQ(LowerChar(c16), c16) << unsigned(u);
      continue;
    }
    ASSERT_EQ(UpperChar(c16), c16.toUpper()) << unsigned(u);
    ASSERT_EQ(LowerChar(c16), c16.toLower()) << unsigned(u);
  }
}

TEST(Characters, DigitsAndCounts) {
  EXPECT_TRUE(IsDigitChar(u'7'));
  EXPECT_TRUE(IsDigitChar(QChar(0x0663)));   // Arabic-Indic three
  EXPECT_FALSE(IsDigitChar(QChar(0x00B2)));  // superscript two is no decimal digit
  EXPECT_FALSE(IsAllDigits(""));
  EXPECT_FALSE(IsAllDigits("12a4"));
  EXPECT_TRUE(IsAllDigits("0012"));
  EXPECT_EQ(CountChar("a,b,,c", u','), 3);
  EXPECT_EQ(LastChar("", u'?'), u'?');
  EXPECT_TRUE(CharInArray(u';', {u',', u';'}));
}

TEST(Trimming, BlanksOnly) {
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");
  EXPECT_EQ(TrimBlanks("\ta "), "\ta");
  EXPECT_EQ(TrimBlanks("    "), "");
  EXPECT_EQ(TrimBlanks(QString::fromUtf8("\xC2\xA0x")), QString::fromUtf8("\xC2\xA0x"));
  EXPECT_EQ(DelCtrlCharsAll("a\tb\nc\x01"), "abc");
  EXPECT_EQ(DelDigits("a1b22"), "ab");
  EXPECT_EQ(KeepDigits("a1b22"), "122");
  EXPECT_EQ(DelTrailingChars("abxxx", u'x'), "ab");
  EXPECT_EQ(DelFirstCharIf("xab", u'x'), "ab");
  EXPECT_EQ(DelLastCharIf("abx", u'y'), "abx");
}

TEST(Removal, WithOptions) {
  EXPECT_EQ(DelPrefix("Ştefan", "ş", true, false), "Ştefan");
  EXPECT_EQ(DelPrefix("Ştefan", "ş", true, true), "tefan");
  EXPECT_EQ(DelPrefixAny("TARLA 5", {"T", "TARLA"}, false, false), "ARLA 5");
  EXPECT_EQ(DelSubStr("Comuna Ţăndărei", "tandarei", true, true), "Comuna ");
  EXPECT_EQ(ReplacePrefix("str. Mare", "STR.", "Strada", true, false), "Strada Mare");
  EXPECT_EQ(ReplacePrefix("Mare", "STR.", "Strada", true, false), "Mare");
  EXPECT_EQ(CutAtSubNoCase("BUCURESTI SECTORUL 2", "sectorul"), "BUCURESTI");
  EXPECT_EQ(CutAtSubNoCase("SECTOR 2", "SECTOR"), "");
  EXPECT_EQ(DelSuffixAll("1000", "0", false), "1");
  EXPECT_EQ(DelSuffixAll("000", "0", false), "");
  EXPECT_EQ(DelSuffix("file.TXT", ".txt", true), "file");
  EXPECT_EQ(DelSubNoCase(" a SECTOR b ", "sector"), "a  b");
  EXPECT_EQ(CollapseRepeats(" a;;;b ", ";"), "a;b");
  EXPECT_EQ(CollapseRepeats(" a;;b ", ""), "a;;b");
  EXPECT_EQ(CollapseSpaces("  a   b  "), "a b");
  EXPECT_EQ(JoinLines("a\r\nb\nc\rd", false), "a b c d");
  EXPECT_EQ(JoinLines("a \r\n b", true), "a b");
  const QString sixty(60, u'x');
  EXPECT_EQ(EllipsisCut(sixty, 50), QString(49, u'x') + QChar(0x2026));
  EXPECT_EQ(EllipsisCut("short", 50), "short");
}

TEST(Replacement, CharactersAndInsertion) {
  EXPECT_EQ(ReplaceCharsByStrs("a\\b\"c;d", u'\\', u'"', u';', "\\\\", "\\\"", "\\;"),
            "a\\\\b\\\"c\\;d");
  EXPECT_EQ(ReplaceChar("abc", u'x', u'y'), "abc");
  EXPECT_EQ(ReplaceCharByStr("", u'a', "xyz"), "");
  EXPECT_EQ(ReplaceCharAt("abc", 2, u'b', u'X'), "aXc");
  EXPECT_EQ(ReplaceCharAt("abc", 4, u'b', u'X'), "abc");
  EXPECT_EQ(FillCharRange("abcdef", 2, 4, u'-'), "a---ef");
  EXPECT_EQ(FillCharRange("abc", 2, 5, u'-'), "abc");
  EXPECT_EQ(OverwriteAt("ab", "XY", 5), "ab  XY");
  EXPECT_EQ(OverwriteAt("abcdef", "XY", 2), "aXYdef");
  EXPECT_EQ(InsertBeforeDigit("NR", "NR5 NR7", ".", false), "NR.5 NR7");
  EXPECT_EQ(InsertBeforeDigit("NR", "NR A NR7", ".", false), "NR A NR7");
  EXPECT_EQ(SpaceBeforeChar("(a)(b)", u'('), "(a) (b)");
  EXPECT_EQ(SpaceAfterChar("a,b, c,.d,", u','), "a, b, c,.d,");
  EXPECT_EQ(TidyCharSpacing("a ,b", u','), "a, b");
  EXPECT_EQ(TidyCharSpacing("a , , b", u','), "a,, b");
  EXPECT_EQ(ReplaceSeparators(" a/b\\c_d,e;f.g ", " ", true), "a b c d e f g");
  EXPECT_EQ(ReplaceSeparators("a.b", " ", false), "a.b");
  EXPECT_EQ(ReplaceSeparatorsA("\t a//b. ", " ", true), "a b");
  EXPECT_EQ(MakeDashName(" gard; viu*\tx "), "gard--viu-x");
  EXPECT_EQ(DoubleAmpersands("A&B"), "A&&B");
  EXPECT_EQ(ReverseStr("abc"), "cba");
  QByteArray twin = "SCOALA SCOALA";
  EXPECT_EQ(ReplaceAllAnsiWide("Şcoala şcoala", twin, "SCOALA", "X"), "X X");
  EXPECT_EQ(twin, "X X");
}

TEST(FixedWidth, PaddingAndLines) {
  EXPECT_EQ(AppendChar("", u'/', false), "");
  EXPECT_EQ(AppendChar("a/", u'/', true), "a/");
  EXPECT_EQ(AppendChar("a/", u'/', false), "a//");
  EXPECT_EQ(AlignRightFix("abcdef", 3), "abc");
  EXPECT_EQ(AlignRightFix("ab", 4), "  ab");
  EXPECT_EQ(AlignLeftFix("ab", 4), "ab  ");
  EXPECT_EQ(AlignLeftFix("ab", 0), "");
  EXPECT_EQ(CharStr(u'x', -1), "");
  EXPECT_EQ(RepeatStr("ab", 3), "ababab");
  EXPECT_EQ(PadLeftCh("7", u'0', 3), "007");
  QString a, b;
  SplitInTwoLines("abcdef", a, b);
  EXPECT_EQ(a, "abcdef");
  EXPECT_EQ(b, "");
  SplitInTwoLines("ab  cd", a, b);
  EXPECT_EQ(a, "ab");
  EXPECT_EQ(b, " cd");
  SplitInTwoLines("Punct de staţie nou", a, b);
  EXPECT_EQ(a, "Punct de");
  EXPECT_EQ(b, "staţie nou");
  char16_t buf[4] = {u'x', u'x', u'x', u'x'};
  StrToBuffer(buf, u"abcdef", 3);
  EXPECT_EQ(QString::fromUtf16(buf), "abc");
}
