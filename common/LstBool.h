// A growable list of flags (module LstBool). Items beyond the end read false.
#pragma once

#include <QList>

namespace plovit {

class TLstBool {
 public:
  void Clear() { FBools.clear(); }
  int Count() const { return int(FBools.size()); }
  // A negative count clears the list; new items are false.
  void SetCount(int count);
  bool GetBool(int index) const;
  // A negative index is ignored; an index past the end grows the list.
  void SetBool(int index, bool value);
  void AddBool(bool b) { FBools.append(b); }
  void AddBools(const TLstBool* other);
  int CountChecked() const;
  bool HasChecked() const { return CountChecked() > 0; }

 private:
  QList<bool> FBools;
};

}  // namespace plovit
