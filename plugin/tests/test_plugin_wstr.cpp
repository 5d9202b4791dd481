// The plug-in's 1-based text operations, by a table of cases each.
#include "EntityFiles.h"
#include "WStr.h"

#include <clocale>
#include <cstdio>

#include <gtest/gtest.h>

using namespace plovit::plugin;

TEST(PluginWStr, CopyDeletePos) {
  struct {
    const char16_t* s;
    long p, n;
    const char16_t *copy, *del;
  } rows[] = {
      {u"abc", 2, 10, u"bc", u"a"},   {u"abc", 4, 1, u"", u"abc"}, {u"abc", 0, 2, u"", u""},
      {u"abc", 1, 0, u"", u"abc"},    {u"abc", 2, 1, u"b", u"ac"}, {u"", 1, 1, u"", u""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.p);
    EXPECT_EQ(WStrCopy(r.s, r.p, r.n), r.copy);
    EXPECT_EQ(WStrDelete(r.s, r.p, r.n), r.del);
  }
  EXPECT_EQ(WStrPos(u"abcbc", u"bc"), 2);
  EXPECT_EQ(WStrPos(u"abc", u"x"), 0);
  EXPECT_EQ(WStrPos(u"abc", u""), 1);
  EXPECT_EQ(WStrPosChar(u"abc", u'c'), 3);
  EXPECT_EQ(WStrPosChar(u"abc", u'z'), 0);
}

TEST(PluginWStr, BlanksPaddingAndCentring) {
  EXPECT_EQ(WStrTrim(u"   "), u"");
  EXPECT_EQ(WStrTrim(u" \ta b "), u"\ta b");  // a tab is not a blank
  EXPECT_EQ(WStrLeadingBlanks(u"  x "), 2);
  EXPECT_EQ(WStrLeadingBlanks(u"   "), 3);
  EXPECT_EQ(WStrIndent(u"x", 3), u"   x");
  EXPECT_EQ(WStrPadLeft(u"7", 6), u"     7");
  EXPECT_EQ(WStrPadLeft(u"1234", 2), u"1234");
  EXPECT_EQ(WStrPadRight(u"ab", 4), u"ab  ");
  EXPECT_EQ(WStrCenter(u"ab", 5), u" ab  ");
  EXPECT_EQ(WStrCenter(u"ab", 6), u"  ab  ");
  EXPECT_EQ(WStrCenter(u"abcdef", 3), u"abcdef");
}

TEST(PluginWStr, ReplacingAndFields) {
  EXPECT_EQ(WStrReplace(u"aaa", u"a", u"ab", true), u"ababab");
  EXPECT_EQ(WStrReplace(u"aaa", u"a", u"ab", false), u"abaa");
  EXPECT_EQ(WStrReplace(u"xyz", u"q", u"r", true), u"xyz");
  EXPECT_EQ(WStrReplaceChar(u"a-b-c", u'-', u'_'), u"a_b_c");
  EXPECT_EQ(WStrRemoveFirst(u"a&b&c", u"&"), u"ab&c");
  EXPECT_EQ(WStrFirstField(u"a;b", u';'), u"a");
  EXPECT_EQ(WStrFirstField(u"ab", u';'), u"ab");
  struct {
    const char16_t* s;
    size_t n;
    std::vector<std::u16string> parts;
  } rows[] = {{u"a;b", 3, {u"a", u"b", u""}}, {u"a;b;c", 2, {u"a", u"b"}}, {u"", 2, {u"", u""}},
              {u";;x", 3, {u"", u"", u"x"}}};
  for (const auto& r : rows) EXPECT_EQ(WStrSplit(r.s, u';', r.n), r.parts);
}

TEST(PluginWStr, Numbers) {
  EXPECT_EQ(WIntToStr(-42), u"-42");
  EXPECT_TRUE(WStrIsNumber(u"1.5e3"));
  EXPECT_FALSE(WStrIsNumber(u"1,5"));
  EXPECT_FALSE(WStrIsNumber(u""));
  struct {
    const char16_t* s;
    double def, want;
  } rows[] = {{u"1.5e3", 0, 1500}, {u"1,5", 7, 7},     {u"", 3, 3},      {u"+2.5", 0, 2.5},
              {u"-0.25", 1, -0.25}, {u"12.5.3", 0, 12.5}, {u"3e", 0, 3}, {u"--", 9, 0}};
  for (const auto& r : rows) EXPECT_DOUBLE_EQ(WStrToRealDef(r.s, r.def), r.want);
  EXPECT_TRUE(WStrHasWideChars(u"\u0103"));
  EXPECT_FALSE(WStrHasWideChars(u"\u00e9x"));
}

TEST(PluginWStr, ReplaceToken) {
  struct {
    const char16_t *token, *repl, *name, *want;
  } rows[] = {
      {u"ENU", u"ROM", u"PLV_ENU_menu", u"PLV-ROM-menu"},
      {u"ENU", u"ROM", u"PLV ENU;x,y", u"PLV-ROM-x-y"},
      {u"ENU", u"ROM", u"PLV--ENU", u"PLV-ROM"},  // an empty token drops out
      {u"ENU", u"ROM", u"-ENU", u"-ROM"},         // an empty first token stays
      {u"ENU", u"ROM", u"ENU-ENU", u"ROM-ENU"},   // the first match only
      {u"", u"ROM", u"PLV_ENU", u"PLV_ENU"},
      {u"ENU", u"ROM", u"a-b-c-d-e-f-g-h-ENU", u"a-b-c-d-e-f-g-h"},
  };
  for (const auto& r : rows) EXPECT_EQ(WStrReplaceToken(r.token, r.repl, r.name), r.want);
}

// The records' reals are C's "%.13g" whatever the locale.
TEST(PluginWStr, RecordRealsAreCsGeneralForm) {
  std::setlocale(LC_NUMERIC, "C");
  for (double v : {0.0, -0.0, 1.0, -2.5, 1e-5, 1e-7, 123456789012345.0, 1e20, 0.1 + 0.2, 101.2, 1.0 / 3, 6.283185307179586,
                   -999.0, 5.905511811023622, 3.4e38}) {
    char want[64];
    std::snprintf(want, sizeof want, "%.13g", v);
    const std::u16string got = Real13g(v);
    EXPECT_EQ(std::string(got.begin(), got.end()), std::string(want)) << want;
  }
}
