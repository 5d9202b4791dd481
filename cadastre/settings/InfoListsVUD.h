// The report lists of the UAT editor (module InfoListsVUD): the attached
// files found per property, and the persons' addresses with the streets and
// postal numbers of the properties for the street check. Each list owns one
// copy of each record.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "ConstGen.h"

namespace plovit::cadastre {

struct TInfoFileAtach {
  QString NrSect, IdTeren;
  int32_t RowSect = 0, ColImob = 0, RowImob = 0;  // sector row; property cell
  TMinMaxRec LimImob;
};

struct TInfoAdrPers {
  int32_t IdxSect = 0, RowImob = 0;
  QString IdTeren, NumePren;
  int32_t Siruta = 0, Sirsup = 0;  // the locality and its UAT
  int8_t StrType = -1;             // street type code
  QString StrName, NrPost;
};

struct TInfoStreet {
  int32_t Siruta = 0;
  int8_t StrType = -1;
  QString StrName;
  QByteArray AnsiStrName;  // StrName folded to plain ASCII
  QString NrPost;
};

// A list of records: a copy of a record outside the list is an empty record;
// writing outside the list does nothing.
template <typename T>
class TInfoRecList {
 public:
  int Count() const { return int(FItems.size()); }
  void Clear() { FItems.clear(); }
  void Add(const T& rec) { FItems.push_back(rec); }
  T Get(int index) const { return index >= 0 && index < Count() ? FItems[size_t(index)] : T(); }
  void Set(int index, const T& value) {
    if (index >= 0 && index < Count()) FItems[size_t(index)] = value;
  }

 protected:
  std::vector<T> FItems;
};

class TInfoFileAtachList : public TInfoRecList<TInfoFileAtach> {
 public:
  using TInfoRecList::Add;
  void Add(const QString& nrSect, const QString& idTeren, int32_t rowSect, int32_t colImob, int32_t rowImob,
           const TMinMaxRec& limImob);
  TInfoFileAtach GetInfoFileAtach(int index) const { return Get(index); }
  void SetInfoFileAtach(int index, const TInfoFileAtach& v) { Set(index, v); }
  // By sector number, then land identifier, each left-padded with "0" to 16
  // characters (numbers sort by value).
  void Sort();
};

class TInfoAdrPersList : public TInfoRecList<TInfoAdrPers> {
 public:
  using TInfoRecList::Add;
  void Add(int32_t idxSect, int32_t rowImob, int32_t siruta, int32_t sirsup, const QString& idTeren,
           const QString& numePren, const QString& strName, const QString& nrPost, int8_t strType);
  TInfoAdrPers GetInfoAdrPers(int index) const { return Get(index); }
  void SetInfoAdrPers(int index, const TInfoAdrPers& v) { Set(index, v); }
  // By name (ordinal comparison).
  void Sort();
};

class TInfoStreetList : public TInfoRecList<TInfoStreet> {
 public:
  using TInfoRecList::Add;
  // Also folds the name to ASCII.
  void Add(int32_t siruta, const QString& strName, const QString& nrPost, int8_t strType);
  TInfoStreet GetInfoStreet(int index) const { return Get(index); }
  void SetInfoStreet(int index, const TInfoStreet& v) { Set(index, v); }
  // A street of the same locality and type with exactly this name.
  bool HasStr(int32_t siruta, const QString& strName, int8_t strType) const;
  // A street of the same locality and type whose name folds to the same
  // ASCII text, with exactly this postal number.
  bool HasNrPost(int32_t siruta, const QString& strName, const QString& nrPost, int8_t strType) const;
};

}  // namespace plovit::cadastre
