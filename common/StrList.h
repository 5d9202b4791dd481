// The program's string list (module StrList): an ordered list of texts, each
// with an object slot that callers also use for a 32-bit integer. Its own search
// (IndexOf) ignores letter case unless the list is marked case-sensitive; the
// case folding is Qt's simple case folding per code unit.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace plovit {

class TStringList {
 public:
  struct Item {
    QString Str;
    intptr_t Obj = 0;
  };

  TStringList() = default;
  explicit TStringList(const QStringList& texts) {
    for (const QString& s : texts) Add(s);
  }

  int Count() const { return int(FItems.size()); }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool v) { FCaseSensitive = v; }

  const QString& Strings(int i) const { return FItems.at(i).Str; }
  void SetString(int i, const QString& s) { FItems[i].Str = s; }
  intptr_t Objects(int i) const { return FItems.at(i).Obj; }
  void SetObject(int i, intptr_t obj) { FItems[i].Obj = obj; }
  int ObjectInt(int i) const { return int(int32_t(FItems.at(i).Obj)); }

  int Add(const QString& s, intptr_t obj = 0) {
    FItems.append({s, obj});
    return Count() - 1;
  }
  void Insert(int i, const QString& s, intptr_t obj = 0) { FItems.insert(i, {s, obj}); }
  void Delete(int i) { FItems.removeAt(i); }
  void Clear() { FItems.clear(); }
  void Exchange(int a, int b) { FItems.swapItemsAt(a, b); }

  // Index of the first item equal to s by the list's comparison; -1 when none.
  int IndexOf(const QString& s) const {
    const Qt::CaseSensitivity cs = FCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int i = 0; i < Count(); ++i)
      if (FItems.at(i).Str.compare(s, cs) == 0) return i;
    return -1;
  }

  QStringList ToStringList() const {
    QStringList out;
    out.reserve(FItems.size());
    for (const Item& it : FItems) out.append(it.Str);
    return out;
  }

  QList<Item>& Items() { return FItems; }
  const QList<Item>& Items() const { return FItems; }

 private:
  QList<Item> FItems;
  bool FCaseSensitive = false;
};

}  // namespace plovit
