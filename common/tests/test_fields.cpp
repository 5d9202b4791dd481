// Fields, separators and string arrays: quote-aware splitting, taking fields,
// joining, positional fields and point-name numbering.
#include <gtest/gtest.h>

#include "CommonTestUtil.h"
#include "FctStr.h"
#include "StrList.h"

using namespace plovit;

namespace {
TStringsArray Csv(const QString& line, QChar sep = u',') {
  TStringsArray f;
  SplitCsvLine(line, sep, f);
  return f;
}
}  // namespace

TEST(SplitCsvLine, FieldsAndQuotes) {
  const struct {
    QString line;
    TStringsArray fields;
  } cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"a,b,", {"a", "b"}},
      {",", {""}},
      {",a", {"", "a"}},
      {"a,,b", {"a", "", "b"}},
      {"a,,", {"a", ""}},                       // only the last separator ends a field
      {",,", {"", ""}},
      {"\"x,y\",z", {"x,y", "z"}},
      {"\"a\"\"b,c\"", {"a\"\"b,c"}},          // doubled quotes are no escape
      {"\",a", {"", "a"}},                      // a lone quote protects nothing and unquotes to empty
      {"\"ab,c", {"\"ab", "c"}},
      {"\"\",x", {"", "x"}},                   // empty quoted field
      {"a\"b\",\"c,d\"", {"a\"b\"", "c,d"}},   // quotes pair in order of appearance
  };
  for (const auto& c : cases) EXPECT_EQ(Csv(c.line), c.fields) << c.line.toStdString();
  TStringsArray keep{"old"};
  EXPECT_EQ(SplitCsvLine("", u',', keep), 0);
  EXPECT_EQ(keep, TStringsArray{"old"});
  TAnsiStringsArray fa;
  EXPECT_EQ(SplitCsvLineA("\"x;y\";z", ';', fa), 2);
  EXPECT_EQ(fa, (TAnsiStringsArray{"x;y", "z"}));
  EXPECT_EQ(SplitCsvLineA("a;;b;", ';', fa), 3);
  EXPECT_EQ(fa, (TAnsiStringsArray{"a", "", "b"}));
}

TEST(SplitCsvLine, SplitMarkInUserTextIsKept) {
  // The mark U+222B (∫) in data is neither a separator nor turned into one.
  const QString mark{QChar(kSplitMark)};
  EXPECT_EQ(Csv("a" + mark + "b,c"), (TStringsArray{"a" + mark + "b", "c"}));
  EXPECT_EQ(Csv("\"a" + mark + ",b\",c"), (TStringsArray{"a" + mark + ",b", "c"}));
  TStringsArray f;
  EXPECT_EQ(SplitByStr("a" + mark + "b||c", "||", f), 2);
  EXPECT_EQ(f, (TStringsArray{"a" + mark + "b", "c"}));
  EXPECT_EQ(SplitByStr("\"a||" + mark + "\"||c", "||", f), 2);
  EXPECT_EQ(f, (TStringsArray{"a||" + mark, "c"}));
  TAnsiStringsArray fa;
  EXPECT_EQ(SplitCsvLineA("a\xA6" "b,c", ',', fa), 2);
  EXPECT_EQ(fa.first(), QByteArray("a\xA6" "b"));
}

TEST(SplitByStr, SeparatorTexts) {
  TStringsArray f;
  EXPECT_EQ(SplitByStr("a || b||\"c||d\"||", "||", f), 3);
  EXPECT_EQ(f, (TStringsArray{"a ", " b", "c||d"}));
  EXPECT_EQ(SplitByStr("abc", "||", f), 1);
  EXPECT_EQ(f, TStringsArray{"abc"});
  TStringsArray keep{"x"};
  EXPECT_EQ(SplitByStr("", "||", keep), 0);
  EXPECT_EQ(keep, TStringsArray{"x"});
  TStringList list;
  list.Add("first");
  EXPECT_EQ(SplitByStrToStrings("a;b", ";", &list), 3);
  EXPECT_EQ(SplitByStrToStrings("a;b", ";", nullptr), 0);
  EXPECT_TRUE(IsInSepList("1; 2;3", ";", " 2"));
  EXPECT_FALSE(IsInSepList("1;2", ";", "12"));
  EXPECT_TRUE(IsInSepList("", ";", ""));
  EXPECT_FALSE(IsInSepList("", ";", "x"));
  AddSplitToList("A;a;;b", ";", &list, false, false);  // the list's own search ignores case
  EXPECT_EQ(list.ToStringList(), (QStringList{"first", "a", "b"}));
}

TEST(TakeField, QuoteAwareAndPlain) {
  QString line = "\"ab\",cd";
  EXPECT_EQ(TakeFieldChar(line, u',', true, false), "\"ab\"");
  EXPECT_EQ(line, "cd");
  line = "\"ab\",cd";
  EXPECT_EQ(TakeFieldChar(line, u',', true, true), "ab");
  EXPECT_EQ(line, "cd");
  line = "\"ab,cd";
  EXPECT_EQ(TakeFieldChar(line, u',', true, false), "\"ab\"");
  EXPECT_EQ(line, "cd");
  line = "a″b,c";
  EXPECT_EQ(TakeFieldChar(line, u',', false, true), "a\"b");
  EXPECT_EQ(TakeFieldChar(line, u',', false, true), "c");
  EXPECT_EQ(line, "");
  line = "x||y";
  EXPECT_EQ(TakeField(line, "||", false, false), "x");
  EXPECT_EQ(line, "y");
}

TEST(Quoting, JoinAndSplitBack) {
  EXPECT_EQ(QuoteCsvField("say \"hi\"", u','), "say ″hi″");
  EXPECT_EQ(QuoteCsvField("a,b", u','), "\"a,b\"");
  EXPECT_EQ(QuoteCsvField("a;b", u','), "a;b");
  EXPECT_EQ(QuoteCsvField("a\"b", u'"'), "a″b");  // a quote as separator: replaced, not quoted
  const TStringsArray fields{"plain", "with,comma", "quote\"d", ""};
  const QString line = JoinCsvFields(u',', fields);
  EXPECT_EQ(line, "plain,\"with,comma\",quote″d,");
  EXPECT_EQ(Csv(line), (TStringsArray{"plain", "with,comma", "quote″d"}));  // the trailing empty is lost
  EXPECT_EQ(JoinCsvFieldsOpenArray(u';', {"a", "b;c"}), "a;\"b;c\"");
  EXPECT_EQ(JoinStrArray(u',', {"a", "b"}, true), "a,b");
  EXPECT_EQ(JoinStrArray(u',', {"a", "b"}, false), "a,b,");
  EXPECT_EQ(Unquote("\""), "");
  EXPECT_EQ(Unquote("\"a"), "\"a");
  QChar sep;
  EXPECT_TRUE(DetectSeparator("a;b,c", u'\t', sep));
  EXPECT_EQ(sep, u';');
  EXPECT_FALSE(DetectSeparator("abc", u'\t', sep));
  EXPECT_EQ(sep, u'\t');
  EXPECT_EQ(UniqueSepList(" b,a,\"b\", ,a\t,c", u','), "b,a,c");
  EXPECT_EQ(UniqueSepList("", u','), "");
}

TEST(BeforeAfter, SeparatorsAndTags) {
  EXPECT_EQ(StrBefore("a=b=c", "="), "a");
  EXPECT_EQ(StrBefore("abc", "="), "abc");
  EXPECT_EQ(StrAfter("a=b=c", "="), "b=c");
  EXPECT_EQ(StrAfter("abc", "="), "");
  EXPECT_EQ(StrBeforeChar(" a = b", u'='), "a");
  EXPECT_EQ(StrAfterChar(" a = b", u'='), "b");
  EXPECT_EQ(StrBetweenChars("one two three", u' '), " two");
  EXPECT_EQ(StrBetweenChars("one two", u' '), "");
  EXPECT_EQ(StrBetweenChars("one", u' '), "one");
  EXPECT_EQ(StrBeforeLastChar("abc", u'/'), "");
  EXPECT_EQ(StrAfterLastChar("abc", u'/'), "abc");
  EXPECT_EQ(StrAfterLastChar("a/b/c", u'/'), "c");
  int32_t kp, kl, vp, vl;
  ASSERT_TRUE(FindTaggedValue("STR X, JUDETUL:CLUJ, ROMANIA", "JUDETUL:", u',', kp, kl, vp, vl));
  EXPECT_EQ(kp, 8);
  EXPECT_EQ(kl, 8);
  EXPECT_EQ(vp, 16);
  EXPECT_EQ(vl, 4);
  ASSERT_TRUE(FindTaggedValue("K=,x", "K=", u',', kp, kl, vp, vl));  // the first value character is never the separator
  EXPECT_EQ(vl, 2);
  EXPECT_FALSE(FindTaggedValue("abc", "K=", u',', kp, kl, vp, vl));
  EXPECT_EQ(kp + kl + vp + vl, 0);
  EXPECT_FALSE(FindTaggedValue("xK=", "K=", u',', kp, kl, vp, vl));  // nothing after the key
}

TEST(SplitFields, Positional) {
  QString a, b, c, d;
  SplitFields3("a,b", u',', a, b, c);
  EXPECT_EQ((QStringList{a, b, c}), (QStringList{"a", "b", ""}));
  SplitFields3(" a , b ,c,d", u',', a, b, c);
  EXPECT_EQ((QStringList{a, b, c}), (QStringList{"a", "b", "c"}));
  SplitFields3("a  b", u' ', a, b, c);
  EXPECT_EQ((QStringList{a, b, c}), (QStringList{"a", "", "b"}));
  SplitFields4("\"a,b\",c", u',', a, b, c, d);
  EXPECT_EQ(a, "\"a");  // quotes have no meaning here
}

TEST(StrArrays, SmallRoutines) {
  TStringsArray arr;
  InitStrArray(arr, 3, "x");
  EXPECT_EQ(arr, (TStringsArray{"x", "x", "x"}));
  GrowStrArray(arr, "y", 4);
  EXPECT_EQ(arr.last(), "y");
  DeleteFromStrArray(4, arr);
  DeleteFromStrArray(-1, arr);
  EXPECT_EQ(arr.size(), 4);
  DeleteFromStrArray(0, arr);
  EXPECT_EQ(arr, (TStringsArray{"x", "x", "y"}));
  EXPECT_EQ(IndexInStrArray("y", arr), 2);
  EXPECT_EQ(IndexInStrArray("Y", arr), -1);
  ClearStrArray(arr);
  EXPECT_TRUE(IsStrArrayEmpty(arr));
  EXPECT_EQ(arr.size(), 3);
  InitStrArray(arr, 0, "x");
  EXPECT_TRUE(arr.isEmpty());
  TGenBoolArray bools{true};
  InitBoolArray(bools, -1, false);
  EXPECT_EQ(bools.size(), 1);
  InitBoolArray(bools, 3, true);
  EXPECT_EQ(bools, (TGenBoolArray{true, true, true}));
}

TEST(PointNames, Numbering) {
  const struct {
    const char* name;
    const char* next;
  } cases[] = {
      {"P007", "P8"}, {"A1B2C", "A1B3C"}, {"12 bis", "13 bis"}, {"ABC", "ABC"},
      {" 41 ", "42"}, {"P99999999999", "P1"},
  };
  for (const auto& c : cases) EXPECT_EQ(IncNameNumber(c.name, 1), QString(c.next)) << c.name;
  QString p, n, s;
  SplitNameNumber("St 12 bis", p, n, s);
  EXPECT_EQ((QStringList{p, n, s}), (QStringList{"St", "12", " bis"}));
  SplitNameNumber("bis", p, n, s);
  EXPECT_EQ((QStringList{p, n, s}), (QStringList{"bis", "", ""}));
}
