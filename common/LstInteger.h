// Typed lists of integers, pairs and triples (module LstInteger).
//
// Indexes count from 0. The item accessors (GetInteger, SetInteger, Swap,
// GetSum and their twins) throw std::out_of_range for an index outside
// 0..Count-1, as a list index error; Insert and Delete ignore a bad index.
//
// The range text of LoadFromCsvString ("1-3, 7 ,x,5-2,-4" adds 1, 2, 3, 7 and
// -4) is capped so that a stored text cannot exhaust memory: a range entry of
// more than kMaxRangeValues values adds nothing, and one call adds at most
// kMaxRangeValues values in all.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>

namespace plovit {

inline constexpr int kMaxRangeValues = 1000000;

template <typename T>
class TIntListT {
 public:
  int Count() const { return int(FItems.size()); }
  void Clear() { FItems.clear(); }
  T Get(int index) const;
  void Set(int index, T value);
  T Minim() const;
  T Maxim() const;
  void Add(T value) { FItems.append(value); }
  void Add(const TIntListT* other);
  void Add(T value, bool allowDuplicate);
  // The text trimmed and read as an integer; invalid text is ignored.
  void Add(const QString& text, bool allowDuplicate);
  T First() const { return FItems.isEmpty() ? T(-1) : FItems.first(); }
  T Last() const { return FItems.isEmpty() ? T(-1) : FItems.last(); }
  int IndexOf(T value) const { return int(FItems.indexOf(value)); }
  void Insert(int index, T value);
  void Delete(int index);
  void Swap(int index1, int index2);
  void Sort();
  void KeepValues(T fromMin, T toMax) { ClearOutside(fromMin, toMax); }
  bool HasValuesGreaterThan0() const;
  bool HasValuesBetween(T minValue, T maxValue) const;
  bool AllAreIdentical() const;
  void ClearOutside(T minValue, T maxValue);
  void ClearInside(T minValue, T maxValue);
  void SetCount(int value);
  void LoadFromCsvString(const QString& strCsv, QChar csvChar, bool allowDuplicate, bool clearList);
  QString SaveToCsvString(QChar csvChar, int maxLen) const;
  const QList<T>& Values() const { return FItems; }

 protected:
  void Check(int index) const;
  QList<T> FItems;
};

// 32-bit values; the sums wrap on overflow as 32-bit arithmetic does.
class TIntegerList : public TIntListT<int32_t> {
 public:
  using TIntListT::Add;
  int32_t GetInteger(int index) const { return Get(index); }
  void SetInteger(int index, int32_t value) { Set(index, value); }
  int32_t GetSum(int fromIdx, int toIdx) const;
  int32_t Sum() const { return FItems.isEmpty() ? 0 : GetSum(0, Count() - 1); }
};

// 64-bit values; only the whole-list sum.
class TInt64List : public TIntListT<int64_t> {
 public:
  using TIntListT::Add;
  int64_t GetInt64(int index) const { return Get(index); }
  void SetInt64(int index, int64_t value) { Set(index, value); }
  int64_t Sum() const;
};

template <typename T>
class TDblListT {
 public:
  struct Pair {
    T Int1;
    T Int2;
    bool operator==(const Pair&) const = default;
  };
  int Count() const { return int(FItems.size()); }
  void Clear() { FItems.clear(); }
  void Add(T a, T b) { FItems.append({a, b}); }
  void Add(T a, T b, bool allowDuplicate) {
    if (allowDuplicate || IndexOf(a, b) < 0) Add(a, b);
  }
  void Delete(int index) {
    if (index >= 0 && index < Count()) FItems.removeAt(index);
  }
  T GetInteger1(int index) const { return At(index).Int1; }
  T GetInteger2(int index) const { return At(index).Int2; }
  void SetInteger1(int index, T v) { Ref(index).Int1 = v; }
  void SetInteger2(int index, T v) { Ref(index).Int2 = v; }
  int IndexOf(T a, T b) const { return int(FItems.indexOf(Pair{a, b})); }
  int IndexOfInt1(T a) const;
  int IndexOfInt2(T b) const;
  void SortInt1();
  void SortInt2();

 protected:
  const Pair& At(int index) const;
  Pair& Ref(int index);
  QList<Pair> FItems;
};

class TDblIntegerList : public TDblListT<int32_t> {
 public:
  void IncInt1(int32_t offValue, int32_t fromIndexInt2);
  void SaveToListInt2(int32_t aInteger1, TIntegerList* list, bool allowDuplicate) const;
};

class TDblInt64List : public TDblListT<int64_t> {};

class TTriIntegerList {
 public:
  struct Triple {
    int32_t Int1, Int2, Int3;
  };
  int Count() const { return int(FItems.size()); }
  void Clear() { FItems.clear(); }
  void Add(int32_t a, int32_t b, int32_t c) { FItems.append({a, b, c}); }
  void Delete(int index) {
    if (index >= 0 && index < Count()) FItems.removeAt(index);
  }
  int32_t GetInteger1(int index) const { return At(index).Int1; }
  int32_t GetInteger2(int index) const { return At(index).Int2; }
  int32_t GetInteger3(int index) const { return At(index).Int3; }
  void SetInteger1(int index, int32_t v) { Ref(index).Int1 = v; }
  void SetInteger2(int index, int32_t v) { Ref(index).Int2 = v; }
  void SetInteger3(int index, int32_t v) { Ref(index).Int3 = v; }
  // Member col (1..3) of item row; another col reads 0 and writes nothing.
  int32_t GetInteger(int col, int row) const;
  void SetInteger(int col, int row, int32_t value);
  void SetValues(int index, int32_t a, int32_t b, int32_t c) { Ref(index) = {a, b, c}; }
  void SortInt1();

 protected:
  const Triple& At(int index) const;
  Triple& Ref(int index);
  QList<Triple> FItems;
};

// Triples of 32-bit values without search or sort.
class TTriLongIntList : protected TTriIntegerList {
 public:
  using TTriIntegerList::Clear;
  using TTriIntegerList::Count;
  using TTriIntegerList::Delete;
  void Add(int32_t a, int32_t b, int32_t c) { TTriIntegerList::Add(a, b, c); }
  int32_t GetLongInt1(int i) const { return GetInteger1(i); }
  int32_t GetLongInt2(int i) const { return GetInteger2(i); }
  int32_t GetLongInt3(int i) const { return GetInteger3(i); }
  void SetLongInt1(int i, int32_t v) { SetInteger1(i, v); }
  void SetLongInt2(int i, int32_t v) { SetInteger2(i, v); }
  void SetLongInt3(int i, int32_t v) { SetInteger3(i, v); }
};

extern template class TIntListT<int32_t>;
extern template class TIntListT<int64_t>;
extern template class TDblListT<int32_t>;
extern template class TDblListT<int64_t>;

}  // namespace plovit
