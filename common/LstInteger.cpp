#include "LstInteger.h"

#include <QSet>
#include <algorithm>
#include <stdexcept>

#include "FctStr.h"

namespace plovit {

namespace {
[[noreturn]] void IndexError(int index) {
  throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

template <typename T>
bool ReadInt(const QString& text, T& value) {
  if constexpr (sizeof(T) == 4) {
    int32_t v;
    if (!TryStrToInt(TrimBlanks(text), v)) return false;
    value = v;
  } else {
    int64_t v;
    if (!TryStrToInt64(TrimBlanks(text), v)) return false;
    value = v;
  }
  return true;
}
}  // namespace

template <typename T>
void TIntListT<T>::Check(int index) const {
  if (index < 0 || index >= FItems.size()) IndexError(index);
}

template <typename T>
T TIntListT<T>::Get(int index) const {
  Check(index);
  return FItems.at(index);
}

template <typename T>
void TIntListT<T>::Set(int index, T value) {
  Check(index);
  FItems[index] = value;
}

template <typename T>
T TIntListT<T>::Minim() const {
  return FItems.isEmpty() ? T(0) : *std::min_element(FItems.begin(), FItems.end());
}

template <typename T>
T TIntListT<T>::Maxim() const {
  return FItems.isEmpty() ? T(0) : *std::max_element(FItems.begin(), FItems.end());
}

template <typename T>
void TIntListT<T>::Add(const TIntListT* other) {
  if (!other || other->FItems.isEmpty()) return;
  const QList<T> copy = other->FItems;
  FItems.append(copy);
}

template <typename T>
void TIntListT<T>::Add(T value, bool allowDuplicate) {
  if (allowDuplicate || !FItems.contains(value)) FItems.append(value);
}

template <typename T>
void TIntListT<T>::Add(const QString& text, bool allowDuplicate) {
  T v;
  if (ReadInt(text, v)) Add(v, allowDuplicate);
}

template <typename T>
void TIntListT<T>::Insert(int index, T value) {
  if (index < 0 || index > FItems.size()) return;
  FItems.insert(index, value);
}

template <typename T>
void TIntListT<T>::Delete(int index) {
  if (index < 0 || index >= FItems.size()) return;
  FItems.removeAt(index);
}

template <typename T>
void TIntListT<T>::Swap(int index1, int index2) {
  Check(index1);
  Check(index2);
  FItems.swapItemsAt(index1, index2);
}

template <typename T>
void TIntListT<T>::Sort() {
  if (FItems.size() > 1) std::sort(FItems.begin(), FItems.end());
}

template <typename T>
bool TIntListT<T>::HasValuesGreaterThan0() const {
  return std::any_of(FItems.begin(), FItems.end(), [](T v) { return v > 0; });
}

template <typename T>
bool TIntListT<T>::HasValuesBetween(T minValue, T maxValue) const {
  return std::any_of(FItems.begin(), FItems.end(), [&](T v) { return v >= minValue && v <= maxValue; });
}

template <typename T>
bool TIntListT<T>::AllAreIdentical() const {
  return std::all_of(FItems.begin(), FItems.end(), [&](T v) { return v == FItems.first(); });
}

template <typename T>
void TIntListT<T>::ClearOutside(T minValue, T maxValue) {
  FItems.removeIf([&](T v) { return v < minValue || v > maxValue; });
}

template <typename T>
void TIntListT<T>::ClearInside(T minValue, T maxValue) {
  FItems.removeIf([&](T v) { return v >= minValue && v <= maxValue; });
}

template <typename T>
void TIntListT<T>::SetCount(int value) {
  if (value <= 0) FItems.clear();
  else FItems.resize(value, T(0));
}

template <typename T>
void TIntListT<T>::LoadFromCsvString(const QString& strCsv, QChar csvChar, bool allowDuplicate,
                                     bool clearList) {
  if (clearList) FItems.clear();
  if (strCsv.isEmpty()) return;
  QString text = strCsv;
  if (text.back() != csvChar) text += csvChar;
  // Duplicate checks through a set: the same result as searching the list.
  QSet<T> present;
  if (!allowDuplicate)
    for (T v : FItems) present.insert(v);
  int added = 0;
  auto put = [&](T v) {
    if (added >= kMaxRangeValues) return;
    if (!allowDuplicate) {
      if (present.contains(v)) return;
      present.insert(v);
    }
    FItems.append(v);
    ++added;
  };
  const QStringList entries = text.split(csvChar);
  for (qsizetype e = 0; e + 1 < entries.size(); ++e) {  // the last piece follows the final separator
    const QString& entry = entries.at(e);
    const qsizetype dash = entry.indexOf(u'-');
    T v;
    if (dash <= 0) {
      if (ReadInt(entry, v)) put(v);
      continue;
    }
    T a, b;
    if (!ReadInt(entry.left(dash), a) || !ReadInt(entry.mid(dash + 1), b) || b < a) continue;
    if (uint64_t(int64_t(b) - int64_t(a)) >= uint64_t(kMaxRangeValues)) continue;  // too long a run
    for (int64_t x = a; x <= int64_t(b) && added < kMaxRangeValues; ++x) put(T(x));
  }
}

template <typename T>
QString TIntListT<T>::SaveToCsvString(QChar csvChar, int maxLen) const {
  if (FItems.isEmpty()) return QString();
  QString r = QString::number(FItems.first());
  const QString lastText = QString::number(FItems.last());
  const qsizetype l = lastText.size();
  for (qsizetype i = 1; i < FItems.size(); ++i) {
    const QString t = QString::number(FItems.at(i));
    const bool last = i == FItems.size() - 1;
    if (maxLen > 0 && !last && maxLen < r.size() + t.size() + l + 3) {
      r += csvChar;
      r += QChar(kEllipsis);
      r += csvChar;
      r += lastText;
      return r;
    }
    r += csvChar;
    r += t;
  }
  return r;
}

int32_t TIntegerList::GetSum(int fromIdx, int toIdx) const {
  if (FItems.isEmpty() || toIdx < fromIdx) return 0;
  Check(fromIdx);
  Check(toIdx);
  uint32_t s = 0;  // wraps as 32-bit arithmetic, without undefined behaviour
  for (int i = fromIdx; i <= toIdx; ++i) s += uint32_t(FItems.at(i));
  return int32_t(s);
}

int64_t TInt64List::Sum() const {
  uint64_t s = 0;
  for (int64_t v : FItems) s += uint64_t(v);
  return int64_t(s);
}

template <typename T>
const typename TDblListT<T>::Pair& TDblListT<T>::At(int index) const {
  if (index < 0 || index >= FItems.size()) IndexError(index);
  return FItems.at(index);
}

template <typename T>
typename TDblListT<T>::Pair& TDblListT<T>::Ref(int index) {
  if (index < 0 || index >= FItems.size()) IndexError(index);
  return FItems[index];
}

template <typename T>
int TDblListT<T>::IndexOfInt1(T a) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems.at(i).Int1 == a) return i;
  return -1;
}

template <typename T>
int TDblListT<T>::IndexOfInt2(T b) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems.at(i).Int2 == b) return i;
  return -1;
}

template <typename T>
void TDblListT<T>::SortInt1() {
  std::sort(FItems.begin(), FItems.end(), [](const Pair& x, const Pair& y) {
    return x.Int1 != y.Int1 ? x.Int1 < y.Int1 : x.Int2 < y.Int2;
  });
}

template <typename T>
void TDblListT<T>::SortInt2() {
  std::sort(FItems.begin(), FItems.end(), [](const Pair& x, const Pair& y) {
    return x.Int2 != y.Int2 ? x.Int2 < y.Int2 : x.Int1 < y.Int1;
  });
}

void TDblIntegerList::IncInt1(int32_t offValue, int32_t fromIndexInt2) {
  for (Pair& p : FItems)
    if (p.Int2 >= fromIndexInt2) p.Int1 = int32_t(uint32_t(p.Int1) + uint32_t(offValue));
}

void TDblIntegerList::SaveToListInt2(int32_t aInteger1, TIntegerList* list, bool allowDuplicate) const {
  if (!list || FItems.isEmpty()) return;
  for (const Pair& p : FItems)
    if (p.Int1 == aInteger1) list->Add(p.Int2, allowDuplicate);
}

const TTriIntegerList::Triple& TTriIntegerList::At(int index) const {
  if (index < 0 || index >= FItems.size()) IndexError(index);
  return FItems.at(index);
}

TTriIntegerList::Triple& TTriIntegerList::Ref(int index) {
  if (index < 0 || index >= FItems.size()) IndexError(index);
  return FItems[index];
}

int32_t TTriIntegerList::GetInteger(int col, int row) const {
  switch (col) {
    case 1: return At(row).Int1;
    case 2: return At(row).Int2;
    case 3: return At(row).Int3;
    default: return 0;
  }
}

void TTriIntegerList::SetInteger(int col, int row, int32_t value) {
  switch (col) {
    case 1: Ref(row).Int1 = value; break;
    case 2: Ref(row).Int2 = value; break;
    case 3: Ref(row).Int3 = value; break;
    default: break;
  }
}

void TTriIntegerList::SortInt1() {
  std::sort(FItems.begin(), FItems.end(), [](const Triple& x, const Triple& y) {
    if (x.Int1 != y.Int1) return x.Int1 < y.Int1;
    if (x.Int2 != y.Int2) return x.Int2 < y.Int2;
    return x.Int3 < y.Int3;
  });
}

template class TIntListT<int32_t>;
template class TIntListT<int64_t>;
template class TDblListT<int32_t>;
template class TDblListT<int64_t>;

}  // namespace plovit
