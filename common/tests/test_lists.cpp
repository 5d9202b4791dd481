// Typed lists (flags, integers, pairs, triples) and string-list helpers.
#include <gtest/gtest.h>

#include <stdexcept>

#include "CommonTestUtil.h"
#include "LstBool.h"
#include "LstInteger.h"
#include "UtilLstStr.h"

using namespace plovit;

namespace {
QList<int32_t> Load(const QString& text, bool allowDup, QChar sep = u',') {
  TIntegerList l;
  l.LoadFromCsvString(text, sep, allowDup, true);
  return l.Values();
}
TStringList Lst(const QStringList& s) { return TStringList(s); }
}  // namespace

TEST(LstBool, GrowsAndCounts) {
  TLstBool b;
  b.SetBool(4, true);
  EXPECT_EQ(b.Count(), 5);
  EXPECT_FALSE(b.GetBool(3));
  EXPECT_TRUE(b.GetBool(4));
  EXPECT_FALSE(b.GetBool(9));
  EXPECT_EQ(b.Count(), 5);
  b.SetBool(-1, true);
  EXPECT_EQ(b.CountChecked(), 1);
  b.AddBools(&b);
  EXPECT_EQ(b.Count(), 10);
  EXPECT_EQ(b.CountChecked(), 2);
  b.SetCount(-1);
  EXPECT_EQ(b.Count(), 0);
  EXPECT_FALSE(b.HasChecked());
}

TEST(IntegerList, RangeTexts) {
  EXPECT_EQ(Load("1-3, 7 ,x,5-2,-4", false), (QList<int32_t>{1, 2, 3, 7, -4}));
  EXPECT_EQ(Load(" -5", false), QList<int32_t>{});
  EXPECT_EQ(Load("1-3,2-4", false), (QList<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(Load("1-3,2-4", true), (QList<int32_t>{1, 2, 3, 2, 3, 4}));
  EXPECT_EQ(Load("$A;3", false, u';'), (QList<int32_t>{10, 3}));
  EXPECT_EQ(Load("", false), QList<int32_t>{});
  // A stored text cannot ask for billions of values.
  EXPECT_EQ(Load("1-2000000000", false), QList<int32_t>{});
  EXPECT_EQ(Load("1-2000000000,5", false), QList<int32_t>{5});
  EXPECT_EQ(Load("2147483646-2147483647", false), (QList<int32_t>{2147483646, 2147483647}));
  const QList<int32_t> many = Load("1-999999,1000000-1999999", true);
  EXPECT_EQ(many.size(), kMaxRangeValues);
  TIntegerList keep;
  keep.Add(9);
  keep.LoadFromCsvString("9,8", u',', false, false);
  EXPECT_EQ(keep.Values(), (QList<int32_t>{9, 8}));
}

TEST(IntegerList, SaveToCsvString) {
  TIntegerList l;
  for (int i = 1; i <= 10; ++i) l.Add(i);
  EXPECT_EQ(l.SaveToCsvString(u',', 10), "1,2,3,…,10");
  EXPECT_EQ(l.SaveToCsvString(u',', 0), "1,2,3,4,5,6,7,8,9,10");
  TIntegerList one;
  one.Add(42);
  EXPECT_EQ(one.SaveToCsvString(u',', 1), "42");
  EXPECT_EQ(TIntegerList().SaveToCsvString(u',', 5), "");
}

TEST(IntegerList, Operations) {
  TIntegerList l;
  EXPECT_EQ(l.First(), -1);
  EXPECT_EQ(l.Last(), -1);
  EXPECT_EQ(l.Minim(), 0);
  EXPECT_EQ(l.Maxim(), 0);
  EXPECT_TRUE(l.AllAreIdentical());
  EXPECT_EQ(l.Sum(), 0);
  for (int v : {1, 3, 4, 6}) l.Add(v);
  TIntegerList inside = l, outside = l;
  inside.ClearInside(3, 5);
  outside.ClearOutside(3, 5);
  EXPECT_EQ(inside.Values(), (QList<int32_t>{1, 6}));
  EXPECT_EQ(outside.Values(), (QList<int32_t>{3, 4}));
  EXPECT_EQ(l.GetSum(1, 2), 7);
  EXPECT_EQ(l.GetSum(2, 1), 0);
  EXPECT_THROW(l.GetInteger(4), std::out_of_range);
  EXPECT_THROW(l.GetSum(0, 9), std::out_of_range);
  l.Insert(9, 5);
  l.Delete(-1);
  EXPECT_EQ(l.Count(), 4);
  l.Insert(4, 5);
  EXPECT_EQ(l.Last(), 5);
  l.Add(" 7 ", false);
  l.Add("7", false);
  l.Add("x", true);
  EXPECT_EQ(l.Count(), 6);
  TIntegerList big;
  big.Add(INT32_MAX);
  big.Add(1);
  EXPECT_EQ(big.Sum(), INT32_MIN);  // wraps as 32-bit arithmetic
  big.SetCount(4);
  EXPECT_EQ(big.Values(), (QList<int32_t>{INT32_MAX, 1, 0, 0}));
  big.Sort();
  EXPECT_EQ(big.First(), 0);
  EXPECT_TRUE(big.HasValuesBetween(1, 1));
  EXPECT_TRUE(big.HasValuesGreaterThan0());
  TInt64List l64;
  l64.Add(int64_t(5000000000));
  l64.Add(int64_t(5000000000));
  EXPECT_EQ(l64.Sum(), 10000000000);
}

TEST(PairLists, SortAndSearch) {
  TDblInt64List p;
  p.Add(5000000000, 1);
  p.Add(1, 2);
  p.SortInt1();
  EXPECT_EQ(p.GetInteger1(0), 1);
  EXPECT_EQ(p.GetInteger1(1), 5000000000);
  TDblIntegerList d;
  d.Add(1, 5);
  d.Add(1, 3);
  d.Add(0, 9);
  d.Add(1, 3, false);
  EXPECT_EQ(d.Count(), 3);
  d.SortInt2();
  EXPECT_EQ(d.GetInteger2(0), 3);
  EXPECT_EQ(d.IndexOfInt2(9), 2);
  TIntegerList out;
  d.SaveToListInt2(1, &out, false);
  EXPECT_EQ(out.Values(), (QList<int32_t>{3, 5}));
  d.IncInt1(10, 5);
  EXPECT_EQ(d.GetInteger1(1), 11);
  EXPECT_EQ(d.GetInteger1(0), 1);
  EXPECT_THROW(d.GetInteger1(3), std::out_of_range);
  TTriIntegerList t;
  t.Add(2, 1, 1);
  t.Add(1, 9, 9);
  t.Add(1, 9, 3);
  t.SortInt1();
  EXPECT_EQ(t.GetInteger(3, 0), 3);
  EXPECT_EQ(t.GetInteger(4, 0), 0);
  t.SetInteger(0, 0, 77);
  EXPECT_EQ(t.GetInteger(1, 0), 1);
  TTriLongIntList tl;
  tl.Add(1, 2, 3);
  EXPECT_EQ(tl.GetLongInt3(0), 3);
}

TEST(StringListHelpers, CompareAndSearch) {
  EXPECT_LT(CompareLogical("file2", "file10"), 0);
  EXPECT_EQ(CompareLogical("File1", "file1"), 0);
  EXPECT_GT(CompareLogical("b", "A"), 0);
  EXPECT_LT(CompareLogical("P1", "P1a"), 0);
  TStringList l = Lst({"Tarla 5", "Tarla 5 parcela 7", "13"});
  EXPECT_EQ(ListIndexOfMatch(&l, "7", true), -1);
  EXPECT_EQ(ListIndexOfMatch(&l, "7", false), 1);
  EXPECT_EQ(ListIndexOfMatch(nullptr, "7", false), -1);
  TIntegerArray idx{99};
  ListMatchIndexes(&l, "5", false, idx);
  EXPECT_EQ(idx, (TIntegerArray{0, 1}));
  EXPECT_EQ(IndexOfLineMatchingPrefix(&l, "tarla", "5", true), 0);
  EXPECT_EQ(IndexOfLineWithAllWords(&l, {"PARCELA", "7"}, true, false, false), 1);
  EXPECT_EQ(ListIndexOfAnyField(&l, "12;13", u';'), 2);
  EXPECT_EQ(ListIndexOfAnyField(&l, "TARLA 5", u';'), 0);  // the list's search ignores case
  EXPECT_TRUE(ListHasAnyField(&l, "x;13", u';'));
  EXPECT_EQ(CompareByLength(&l, 0, 2), 5);
}

TEST(StringListHelpers, JoinAndClean) {
  TStringList l = Lst({"a", "b", "c"});
  EXPECT_EQ(ListJoinText(", ", " and ", &l), "a, b and c");
  TStringList two = Lst({"a", "b"});
  EXPECT_EQ(ListJoinText(", ", " and ", &two), "a and b");
  TStringList one = Lst({"a"});
  EXPECT_EQ(ListJoinText(", ", " and ", &one), "a");
  const struct {
    QStringList in, out;
  } runs[] = {
      {{"1", "2", "3", "5", "6", "8", "9", "10", "11"}, {"1-3", "5", "6", "8-11"}},
      {{"1", "2"}, {"1", "2"}},
      {{"3", "2", "1"}, {"3", "2", "1"}},
      {{"007", "8", "9"}, {"007-9"}},
      {{"1", "x", "2", "3", "", "4"}, {"1", "x", "2-4"}},
  };
  for (const auto& r : runs) {
    TStringList x = Lst(r.in);
    ListJoinNumberRuns(&x, "-");
    EXPECT_EQ(x.ToStringList(), r.out);
  }
  TStringList e = Lst({"", "", ""});
  ListDelTrailingEmpty(&e);
  EXPECT_EQ(e.Count(), 0);
  TStringList m = Lst({"a", "", "b", ""});
  ListDelTrailingEmpty(&m);
  EXPECT_EQ(m.ToStringList(), (QStringList{"a", "", "b"}));
  TStringList d = Lst({"a", "b", "a", "A", "a"});
  int i1, i2;
  EXPECT_TRUE(ListFindDuplicate(&d, i1, i2));
  EXPECT_EQ(i1, 0);
  EXPECT_EQ(i2, 2);
  d.SetObject(3, 33);
  ListDelDuplicates(&d);
  EXPECT_EQ(d.ToStringList(), (QStringList{"a", "b", "A"}));
  EXPECT_EQ(d.Objects(2), 33);
  ListSetCount(&d, 5);
  EXPECT_EQ(d.Count(), 5);
  ListSetCount(&d, 0);
  EXPECT_EQ(d.Count(), 0);
  TStringList r = Lst({"1", "2", "3"});
  r.SetObject(0, 7);
  ListReverse(&r);
  EXPECT_EQ(r.ToStringList(), (QStringList{"3", "2", "1"}));
  EXPECT_EQ(r.Objects(2), 7);
  EXPECT_EQ(CompareByObjectInt(&r, 2, 0), 7);
}

TEST(StringListHelpers, ConversionsAndComparisons) {
  TStringList l;
  EXPECT_TRUE(SameLists(&l, &l));
  EXPECT_FALSE(SameLists(&l, nullptr));
  TStringsArray arr{"keep"};
  ListToStrArray(&l, arr);
  EXPECT_EQ(arr, TStringsArray{"keep"});
  StrArrayToList({"a", "", "A", "b"}, &l, false, false);
  EXPECT_EQ(l.ToStringList(), (QStringList{"a", "b"}));
  ListAddList(&l, &l, true, false);
  EXPECT_EQ(l.Count(), 4);
  ListToStrArray(&l, arr);
  EXPECT_EQ(arr, (TStringsArray{"a", "b", "a", "b"}));
  EXPECT_EQ(ListGetStr(&l, 9), "");
  EXPECT_EQ(ListGetStr(nullptr, 0), "");
  ListSetObject(&l, 9, 1);
  EXPECT_TRUE(SameLines("a\r\nb", "a\nb"));
  EXPECT_TRUE(SameLines("a\rb\n", "a\nb"));
  EXPECT_FALSE(SameLines("a\nb", "a\nB"));
}
