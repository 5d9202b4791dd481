// Searches and word tests, word lists, message blocks, CAD text widths and
// small arrays.
#include <gtest/gtest.h>

#include "CommonTestUtil.h"
#include "FctStr.h"
#include "WinFct.h"

using namespace plovit;

TEST(Search, PositionsAndOptions) {
  EXPECT_EQ(PosOpt("b", "abc", false, false), 2);
  EXPECT_EQ(PosOpt("B", "abc", true, false), 2);
  EXPECT_EQ(PosOpt("tara", "Ţara Ţării", true, true), 1);
  int32_t pos = -1;
  EXPECT_FALSE(FindStrEx("", "abc", false, false, pos));
  EXPECT_EQ(pos, 0);
  EXPECT_TRUE(FindStrEx("C", "abc", true, false, pos));
  EXPECT_EQ(pos, 3);
  EXPECT_TRUE(ContainsNoCase("ŞCOALĂ", "noua şcoală"));
  EXPECT_FALSE(ContainsStrEx("ŞCOALĂ", "noua şcoală", true, false));
  EXPECT_FALSE(ContainsNoCase("", "abc"));
  EXPECT_TRUE(ContainsAny({"", "x", "b"}, "abc", false, false));
  EXPECT_FALSE(ContainsAny({}, "abc", false, false));
  EXPECT_FALSE(SameTextEx("ă", "Ă", true, false));
  EXPECT_TRUE(SameTextEx("Bistriţa-Năsăud", "BISTRITA-NASAUD", true, true));
  EXPECT_TRUE(SameTextEx("", "", true, true));
  EXPECT_FALSE(SameTextEx("", "a", true, true));
  EXPECT_FALSE(BeginsWith("", "abc", false));
  EXPECT_TRUE(EndsWith("", "abc", false));
  EXPECT_TRUE(BeginsWith("AB", "abc", true));
  EXPECT_FALSE(BeginsWith("abcd", "abc", false));
  EXPECT_TRUE(BeginsWithAny({"x", "A"}, "abc", true));
  EXPECT_FALSE(MatchTextPrefix("T5", "", "5", false));
}

TEST(Words, HasWordAndMatches) {
  EXPECT_TRUE(HasWord("Tarla 12 parcela 4", "12", false, false, false));
  EXPECT_FALSE(HasWord("Tarla 123", "12", false, false, false));
  EXPECT_FALSE(HasWord("Tarla 12A", "12", false, false, false));
  EXPECT_TRUE(HasWord("T 12/3", "12", false, false, true));
  EXPECT_TRUE(HasWord("Satul Nou", "tul n", true, false, false));  // a phrase has no word limits
  EXPECT_FALSE(HasWord("Asociaţia \"Valea Mare\" x", "Valea", false, false, false));
  EXPECT_TRUE(HasWord("Asociaţia \"Valea Mare\" x", "Valea Mare", false, false, false));
  EXPECT_TRUE(HasWord("comuna Ţigăneşti", "TIGANESTI", true, true, false));
  EXPECT_TRUE(ContainsAllWords("ar 12", "Tarla 123", false, false));
  EXPECT_FALSE(ContainsAllWords("a  b", "a b", false, false));  // the empty word is never found
  EXPECT_TRUE(MatchText("Tarla 5", "", "5", true));
  EXPECT_FALSE(MatchText("Tarla 5 parcela 7", "", "5", true));
  EXPECT_TRUE(MatchText("Tarla 5 parcela 7", "", "5", false));
  EXPECT_TRUE(MatchText("T2 parcela 7", "T2", "7", true));
  EXPECT_FALSE(MatchText("t2 parcela 7", "T2", "7", true));  // the prefix is removed only in its case
  EXPECT_TRUE(MatchTextAll("Strada Mare nr 5", {"mare", "5"}, true, false, false));
  EXPECT_FALSE(MatchTextAll("Strada Mare nr 5", {}, true, false, false));
  QByteArray mask;
  EXPECT_TRUE(MarkWordPositionsA({"MARE", "NR"}, "str. mare nr. 5", true, true, mask));
  EXPECT_EQ(mask, "MARE NR");
  EXPECT_FALSE(MarkWordPositionsA({"MARE", "X"}, "str mare", true, false, mask));
  EXPECT_EQ(mask, "        ");
  int32_t pos, len;
  FindCharRun("PPPP NNNN EEE", u'N', pos, len);
  EXPECT_EQ(pos, 6);
  EXPECT_EQ(len, 4);
  FindCharRun("PP NN PP", u'P', pos, len);
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(len, 4);
}

TEST(WordLists, Enumerations) {
  ClearJoinList();
  for (const char* w : {"C1", "C2", "C3"}) AddToJoinList(w, false, false);
  EXPECT_EQ(GetJoinListText(", ", " and "), "C1, C2 and C3");
  ClearJoinList();
  AddToJoinList("C1", false, false);
  AddToJoinList("C1", false, false);
  AddToJoinList("c1", false, false);
  AddToJoinList("", false, false);
  EXPECT_EQ(GetJoinListText(", ", " and "), "C1 and c1");
  ClearJoinList();
  EXPECT_EQ(GetJoinListText(", ", " and "), "");
  ClearJoinList2();
  AddToJoinList2("solo", true, false);
  EXPECT_EQ(GetJoinList2Text(", ", " and "), "solo");
}

TEST(MessageBlocks, Layout) {
  EXPECT_EQ(MsgBlock1("  Fişierul ... lipseşte  ", "a.txt", "ignored"), "\r\n    Fişierul a.txt lipseşte    \r\n");
  EXPECT_EQ(MsgBlock1("x ... y ...", "", "2"), "\r\n    x ... y ...    \r\n");
  const QString b = MsgBlock2(QString(20, u'a'), QString(12, u'b'), "", "");
  const QStringList lines = b.split("\r\n");
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines.at(1), QString(20, u' ') + QString(20, u'a') + QString(20, u' '));
  EXPECT_EQ(lines.at(2).size(), 60);
  TStringsArray l{QString(55, u'x')}, v{""};
  const QString wide = MsgBlockN(l, v);
  EXPECT_EQ(l.first().size(), 69);
  EXPECT_TRUE(l.first().startsWith(QString(7, u' ') + u'x'));
  EXPECT_EQ(wide, "\r\n" + l.first() + "\r\n");
  TStringsArray l2{"a"}, v2{"1", "2"};
  EXPECT_EQ(MsgBlockN(l2, v2), "");
  TStringsArray e1, e2;
  EXPECT_EQ(MsgBlockN(e1, e2), "");
}

TEST(TextWidths, FontKindsAndFactors) {
  EXPECT_EQ(CadFontKind("romans"), 4);
  EXPECT_EQ(CadFontKind("ROMANS"), 1);
  EXPECT_EQ(CadFontKind("MYTXT"), 0);
  EXPECT_DOUBLE_EQ(TextWidthFactor(0, "ab"), 0.9666666666666 * 2);
  EXPECT_DOUBLE_EQ(TextWidthFactor(1, "II"), 0.76);
  EXPECT_DOUBLE_EQ(TextWidthFactor(2, "II"), 0.76 * 1.01055);
  EXPECT_DOUBLE_EQ(TextWidthFactor(5, "x"), 0);
  EXPECT_DOUBLE_EQ(TextWidthFactor(3, "7ă"), 0.95174583 * 2);
  EXPECT_DOUBLE_EQ(TextWidthFactor(0, " \""), 1 + 0.63333333333333);
  const double v = TextWidthFactor(0, "1234.50"), n = TextWidthFactor(0, "N");
  EXPECT_DOUBLE_EQ(ValueTextWidth(2, 0, 2, "N", 1234.5), std::max(v, n));
  EXPECT_DOUBLE_EQ(ValueTextWidth(1, 0, 2, "N", 1234.5), v);
  EXPECT_DOUBLE_EQ(ValueTextWidth(3, 0, 2, "N", 1234.5), n);
  EXPECT_DOUBLE_EQ(ValueTextWidth(7, 0, 2, "N", 1234.5), 0);
  FormatSettings().DecimalSeparator = u',';
  EXPECT_DOUBLE_EQ(ValueTextWidth(1, 0, 2, "N", 1234.5), v);  // always with "."
  SetProgramFormat();
}

TEST(SmallArrays, IntegersAndGrids) {
  TIntegerArray a;
  InitIntArray(a, 3, 7);
  EXPECT_EQ(a, (TIntegerArray{7, 7, 7}));
  InitIntArray(a, 0, 7);
  EXPECT_TRUE(a.isEmpty());
  EXPECT_EQ(IndexInIntArray(1, a), -1);
  EXPECT_TRUE(SameIntArrays({}, {}));
  EXPECT_FALSE(SameIntArrays({1, 2}, {2, 1}));
  TStringsGrid g;
  SetStrGridRows(g, 2);
  SetStrGridCols(g, 3);
  SetStrGridCol(g, 1, "x");
  EXPECT_EQ(g.at(1), (TStringsArray{"", "x", ""}));
  SetStrGridCol(g, 3, "y");
  EXPECT_EQ(g.at(0), (TStringsArray{"", "x", ""}));
  SetStrGridRows(g, 3);  // a new row without cells is left alone
  SetStrGridCol(g, 2, "z");
  EXPECT_TRUE(g.at(2).isEmpty());
  EXPECT_EQ(StrGridRowCount(g), 3);
  SetStrGridRows(g, -1);
  EXPECT_EQ(StrGridRowCount(g), 0);
  int32_t n = 4;
  EXPECT_EQ(IncInt(n), 5);
}
