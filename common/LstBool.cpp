#include "LstBool.h"

namespace plovit {

void TLstBool::SetCount(int count) {
  if (count < 0) FBools.clear();
  else FBools.resize(count, false);
}

bool TLstBool::GetBool(int index) const {
  return index >= 0 && index < FBools.size() && FBools.at(index);
}

void TLstBool::SetBool(int index, bool value) {
  if (index < 0) return;
  if (index >= FBools.size()) FBools.resize(qsizetype(index) + 1, false);
  FBools[index] = value;
}

void TLstBool::AddBools(const TLstBool* other) {
  if (!other) return;
  const QList<bool> copy = other->FBools;  // the list may be added to itself
  FBools.append(copy);
}

int TLstBool::CountChecked() const { return int(FBools.count(true)); }

}  // namespace plovit
