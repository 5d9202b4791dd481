// Contestations (module Contested): a request for the rectification of a
// property's data in a systematic-cadastre sector and the report that settled
// it — numbers and dates, notes, scanned files, the parcels concerned, the
// contestant (a person of the property by (position, identity checksum), or
// another person kept in the record), the deeds submitted, the operations
// asked for and the state. Plain values; the list of one property is
// ContestedList.h.
//
// Forms: CSV in two parts (the list writes part 2 only when some record has
// one), a binary stream, a settings-file section (operation keys are the field
// name, "_" and the operation's index) and the private clipboard format
// "Memory Stream Contested x64" with both CSV parts as text.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "Person.h"
#include "PersonList.h"

class QIODevice;

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

class TRecReader;
class TRecWriter;
class TPersonList;
class TImobil;

inline constexpr char16_t kClipFormatContested[] = u"Memory Stream Contested x64";

// The children of the exchange XML's Contested and ContestedxEntity elements.
enum TCGContestedType : int { ctCONTESTEDID, ctCONTESTEDNUMBER, ctCONTESTEDDATE, ctSOLUTIONNUMBER, ctSOLUTIONDATE, ctvCount };
enum TCGContestedXEntity : int {
  cxeCONTESTEDXENTITYID, cxeCONTESTEDID, cxeLANDID, cxeBUILDINGID, cxeIUID, cxeNOTES, cxeCount
};
using TContestedValues = std::array<QString, ctvCount>;
using TContestedXEntityValues = std::array<QString, cxeCount>;

// The texts of the operation kinds (-1 none, 0 "Date" ... 19 "Deces") and of
// the uses (-1 none, 0 single, 1 from/to, 2 between).
QString OperObjectName(int8_t kind);
QString OperUseName(int8_t use);

class TOperContested {
 public:
  QString StrTipOper;
  int8_t TipObiectOper = -1;
  int8_t UseObiectOper = -1;
  QString StrVal;
  QString StrVal1;
  QString StrVal2;
  QString StrConform;

  void Clear() { *this = TOperContested(); }
  bool HasValue() const { return !StrTipOper.isEmpty(); }
  bool IsEqualWith(const TOperContested& o) const;
  QString GetElemDifWith(const TOperContested& o) const;
  QString GetText(bool addTipOper) const;
  void Write(TRecWriter& w) const;
  bool Read(TRecReader& r);
  QString SaveToCsvString(QChar sep) const;
  bool LoadFromCsvString(QString& str, QChar sep);
  void WriteToIniFile(TIniFis* ini, const QString& section, int index) const;
  void ReadFromIniFile(const TIniFis* ini, const QString& section, int index);
};

using TLstOperContested = std::vector<TOperContested>;

// The sentence of a contestation's operations: runs of one operation type
// under one heading, the groups joined by the list separators (by "; " once a
// group holds several texts), a final ".".
QString TextOfOperContestedList(const TLstOperContested& ops);

class TContested {
 public:
  int32_t ContestId = 0;
  int32_t ContestNr = 0;
  double ContestDate = 0;
  int32_t SolutionNr = 0;
  double SolutionDate = 0;
  QString Notes;
  QString ScanFileContest;
  QString ScanFileSolution;
  QStringList LstRefParc;
  int32_t RefPersIndex = -1;
  int32_t RefPersChkSum = 0;
  TPerson AltaPers;
  QString ActeDepuse;
  TLstOperContested LstOper;
  QString Stare;

  void Clear();
  bool IsEmpty() const;
  bool IsValid() const;
  bool IsValidAll(bool checkScan, int& errNo, QString& strErr1, QString& strErr2) const;
  bool HasPart2() const;
  void CopyFrom(const TContested& src);
  bool IsEqualWith(const TContested& c) const;
  QString GetElemDifWith(const TContested& c) const;
  int FindOperContested(const TOperContested& op) const;

  QString GetTextContest() const;
  QString GetTextSolution() const;
  QString GetText(bool addPV, bool addRefParc) const;
  QString GetTextRefParcSh() const;
  QString GetTextHintInfo() const;
  QString GetTextActeDepuse(const QString& bullet, const QString& sep) const;
  QString GetIdEntAssoc(const QString& idTeren) const;
  bool HasNrCerRectif(const QString& nr) const { return !nr.isEmpty() && nr == QString::number(ContestNr); }
  bool HasNrPVsol(const QString& nr) const { return !nr.isEmpty() && nr == QString::number(SolutionNr); }
  bool HasContestObs(const QString& mask) const;
  QString GetTextObiecte(const QString& sep, bool numeroteaza) const;
  QString GetTextOper() const { return TextOfOperContestedList(LstOper); }
  int32_t GetIdChkSum() const;

  TPerson GetPerson(const TPersonList& persons) const;
  QString GetTextContestant(const TPersonList& persons) const;
  bool SetRefPers(int32_t persChkSum, int32_t newIndex);
  void CheckRefPers(const TPersonList& persons);
  void AddRefParc(const QString& name) { LstRefParc.append(name); }
  bool ParcExist(const QString& name) const { return LstRefParc.contains(name); }

  QString SaveToCsvStringPart1(QChar sep) const;
  QString SaveToCsvStringPart2(QChar sep) const;
  bool LoadFromCsvStringPart1(QString& str, QChar sep);
  bool LoadFromCsvStringPart2(QString& str, QChar sep);
  void SaveToStream(QIODevice& s) const;
  // False for an empty or cut stream and for counts the bytes left cannot
  // hold; ContestId keeps its value.
  bool LoadFromStream(QIODevice& s, bool& outOfMem);
  void Write(TRecWriter& w) const;
  bool Read(TRecReader& r);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void WriteToIniFile(const QString& fileName, const QString& section) const;
  void ReadFromIniFile(const QString& fileName, const QString& section);
  void CopyToClipboard() const;
  bool PasteFromClipboard();

  // The texts of one Contested element: the caller's identifier, the numbers
  // and their dates (ContestedValues.cpp).
  void SaveToContestedValues(bool isCPxml, int32_t contestedId, TContestedValues& values) const;
  void LoadFromContestedValues(const TContestedValues& values);
};

class TContestedXEntity {
 public:
  int32_t Id = 0, ContestId = 0, LandId = 0, BuildingId = 0, IuId = 0;
  QString Notes;
  void Clear() { *this = TContestedXEntity(); }
  void LoadFromContestedXEntityValues(const TContestedXEntityValues& values);
  void SaveToContestedXEntityValues(TContestedXEntityValues& values) const;
};

// The contestations of one property.
class TContestedList {
 public:
  int Count() const { return int(FItems.size()); }
  bool InRange(int i) const { return i >= 0 && i < Count(); }
  void Clear() { FItems.clear(); }
  void Add(const TContested& c, bool avoidExisting);
  void Add() { FItems.emplace_back(); }
  // Every contestation of another list in its order, each tested against
  // this list as it grows; the text form is read first (nothing when it
  // does not read).
  void Add(const TContestedList& other, bool avoidExisting);
  void Add(const QString& strContested, bool avoidExisting);
  void Delete(int index);
  // The inclusive range, put in order and clamped into the list.
  void Delete(int fromIndex, int toIndex);
  // 0 <= index <= Count, else nothing.
  void Insert(int index, const TContested& c);
  void Insert(int index) { Insert(index, TContested()); }
  TContested GetContested(int index) const;
  void SetContested(int index, const TContested& c);
  void SetNotes(int index, const QString& notes);
  void AddRefParc(int index, const QString& name);
  bool HasWithPart2() const;

  // The property's persons and, at the same index, each one's identity text
  // with its checksum and its kind: what the contestant is chosen from.
  TPersonList PersonList;
  QStringList LstRefPersX;
  std::vector<int32_t> LstRefPersChkSum;
  std::vector<uint8_t> LstRefPersType;
  void SetPersStrList(const QString& strPers);
  // The same from a list already read (null: none, as a text that does
  // not read).
  void SetPersList(const TPersonList* persons);
  // The contestant resolved against PersonList (a cleared person out of range).
  TPerson GetContestant(int index) const;
  QString GetTextContestant(int index) const;

  // Finders: the first match or -1; idChkSum gets the match's checksum and
  // stays as it was when nothing matches.
  int FindContested(int32_t contestId) const;
  int FindContested(const TContested& c) const;
  int FindContestedIdChkSum(int32_t idChkSum) const;
  int FindNrCerRectif(const QString& nr, int32_t& idChkSum) const;
  int FindNrCerRectif(int32_t nr, int32_t& idChkSum) const;
  int FindNrPVsol(const QString& nr, int32_t& idChkSum) const;
  int FindNrPVsol(int32_t nr, int32_t& idChkSum) const;
  int FindContestObs(const QString& obs, int32_t& idChkSum) const;
  // Questions: a true answer stores the first such contestation's checksum.
  bool HasWithContest() const { return !FItems.empty(); }
  bool HasNoContest() const { return FItems.empty(); }
  bool HasWithObs(int32_t& idChkSum) const;
  bool HasWithFileCR(int32_t& idChkSum) const;
  bool HasNoFileCR(int32_t& idChkSum) const;
  bool HasWithFilePV(int32_t& idChkSum) const;
  bool HasNoFilePV(int32_t& idChkSum) const;
  // Ascending request number.
  void SortByNumber();
  // Every contestation's hint text, one a line.
  QString GetAllTexts() const;

  // The property's parcel names (empty: the reference rule is skipped) and,
  // at the same index, each one's area text: "SM=" and the measured area of
  // a parcel, "SU=" and the usable area of a unit.
  QStringList StrLstRefParc;
  QStringList StrLstSupParc;
  void SetImobStrList(const QString& strImob);
  // The same from a property already read (null: none).
  void SetImobList(const TImobil* imob);
  bool AreDoubles(int& index1, int& index2, int32_t& idChkSum) const;
  bool AreDoublesScanFile(int& index1, int& index2, int32_t& idChkSum, QString& strErr) const;
  bool IsValidAll(bool checkScan, int& indexErr1, int& indexErr2, int& errNo, int32_t& idChkSum, QString& strErr1,
                  QString& strErr2) const;
  bool IsEqualWith(const TContestedList& other) const;
  QString GetElemDifWith(const TContestedList& other) const;

  QString SaveToCsvString(QChar sep) const;
  bool LoadFromCsvString(const QString& str, QChar sep);
  bool HasValuesInClipboard() const;
  void SaveToClipboard(const QString& otherText) const;
  bool LoadFromClipboard();

 private:
  template <typename Pred>
  int FindFirstWith(Pred&& pred, int32_t* idChkSum) const;
  std::vector<TContested> FItems;
};

// The object of one grid row: created with a cleared record; assigning a
// record copies it with CopyFrom, so the row's own ContestId stays.
class TContestedObject {
 public:
  const TContested& Contested() const { return FContested; }
  TContested& Contested() { return FContested; }
  void SetContested(const TContested& value) { FContested.CopyFrom(value); }

 private:
  TContested FContested;
};

}  // namespace plovit::cadastre
