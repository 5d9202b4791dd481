// Operations that the record lists and records of persons and deeds share
// (module RecordOps): positional edits of a list of value records (an index
// outside the list reads a cleared record and writes nothing; ranges are put
// in order and clamped), the settings-file forms that take a file name, and
// the private clipboard format of one record.
#pragma once

#include <QBuffer>
#include <QString>
#include <vector>

#include "FctMat.h"
#include "MyIniFis.h"
#include "UtilClipbrd.h"

namespace plovit::cadastre::recordops {

template <typename T>
bool InRange(const std::vector<T>& v, int i) {
  return i >= 0 && size_t(i) < v.size();
}
template <typename T>
void Insert(std::vector<T>& v, int index, const T& item) {
  if (index >= 0 && size_t(index) <= v.size()) v.insert(v.begin() + index, item);
}
template <typename T>
void Delete(std::vector<T>& v, int index) {
  if (InRange(v, index)) v.erase(v.begin() + index);
}
template <typename T>
void DeleteRange(std::vector<T>& v, int from, int to) {
  if (v.empty()) return;
  ClampIndexRange(int32_t(v.size()), from, to);
  v.erase(v.begin() + from, v.begin() + to + 1);
}
template <typename T>
void ClearRange(std::vector<T>& v, int from, int to) {
  if (v.empty()) return;
  ClampIndexRange(int32_t(v.size()), from, to);
  for (int i = from; i <= to; ++i) v[size_t(i)].Clear();
}
template <typename T>
T Get(const std::vector<T>& v, int index) {
  return InRange(v, index) ? v[size_t(index)] : T();
}
template <typename T>
void Set(std::vector<T>& v, int index, const T& item) {
  if (InRange(v, index)) v[size_t(index)] = item;
}

// The first pair (i, j), i < j, in the order i then j, of items that both pass
// `valid` and for which `match` (item i, item j) holds; false (both -1) when none.
template <typename T, typename Valid, typename Match>
bool FindFirstPair(const std::vector<T>& v, Valid&& valid, Match&& match, int& i1, int& i2) {
  i1 = i2 = -1;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!valid(v[i])) continue;
    for (size_t j = i + 1; j < v.size(); ++j)
      if (valid(v[j]) && match(v[i], v[j])) {
        i1 = int(i), i2 = int(j);
        return true;
      }
  }
  return false;
}

// The settings file opened for the call (read-only for reading); every
// failure is swallowed, the record left as far as it was read.
template <typename T>
void WriteIniByName(const T& rec, const QString& fileName, const QString& section) {
  try {
    TIniFis ini(fileName, false);
    rec.WriteToIniFile(&ini, section);
  } catch (...) {
  }
}
template <typename T>
void ReadIniByName(T& rec, const QString& fileName, const QString& section) {
  try {
    const TIniFis ini(fileName, true);
    rec.ReadFromIniFile(&ini, section);
  } catch (...) {
  }
}

// The stream form under the private format, text beside it.
template <typename T>
void CopyStreamToClipboard(const T& rec, const QString& formatName, const QString& text) {
  QBuffer buf;
  buf.open(QIODevice::ReadWrite);
  rec.SaveToStream(buf);
  ClipboardSetData(&buf, RegisterClipboardFormat(formatName), text);
}
// False when the format is not on the clipboard, its bytes cannot be had or
// the record cannot be read from them.
template <typename T>
bool PasteStreamFromClipboard(T& rec, const QString& formatName) {
  const TClipFormat fmt = RegisterClipboardFormat(formatName);
  if (!ClipboardHasFormat(fmt)) return false;
  QBuffer buf;
  if (!ClipboardGetData(&buf, fmt)) return false;
  bool oom = false;
  return rec.LoadFromStream(buf, oom);
}

}  // namespace plovit::cadastre::recordops
