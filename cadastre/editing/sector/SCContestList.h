// The contests of one sector row as the contests window edits them, without
// widgets: the rows of the window (a grid always has one row, empty when
// the property has no contest), each holding a contest or none, with the
// property's parcels and persons they refer to; add, delete, move, the
// contests pasted from another row (their person references kept only when
// the same person stands at the same index here), the contests of a CGxml
// file appended, the checks, and the list handed back to the editor (its
// cell text as the row's record writes it).
#pragma once

#include "EditingNames.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "Contested.h"

namespace plovit::cadastre::editing {

class TSCContestRows {
 public:
  TSCContestRows() { FRows.resize(1); }

  // The property's description and persons (the references' lists).
  void SetImob(const QString& imob) { FList.SetImobStrList(imob); }
  void SetPers(const QString& pers) { FList.SetPersStrList(pers); }
  // The same from the row's record (null: a part whose cell did not read).
  void SetImob(const TImobil* imob) { FList.SetImobList(imob); }
  void SetPers(const TPersonList* persons) { FList.SetPersList(persons); }
  // The contests text shown, replacing the rows (false: it does not read;
  // the rows are left).
  bool Load(const QString& contests);

  int Count() const { return int(FRows.size()); }
  bool InRange(int i) const { return i >= 0 && i < Count(); }
  // The contest of row i (none for an empty row).
  const TContested* At(int i) const { return InRange(i) && FRows[size_t(i)] ? &*FRows[size_t(i)] : nullptr; }
  // The window holds only its one empty row.
  bool IsEmpty() const { return Count() == 1 && !FRows[0]; }
  // The row's contest replaced; true when it differs from before.
  bool Set(int i, const TContested& c);
  // A row for a new contest: the empty one of an empty window, else one
  // inserted after row current. Its index.
  int Add(int current);
  // The rows deleted (one empty row stays when all go).
  void Delete(QList<int> rows);
  // Row i swapped with its neighbour above (-1) or below (+1).
  bool Move(int i, int dir);

  // The contests of rows first..last (an empty contest for a row without).
  TContestedList Copy(int first, int last) const;
  // The contests written from row `at` down, rows added at the end; a
  // person reference whose checksum is not this property's person at that
  // index is cleared.
  void Paste(int at, const TContestedList& l);
  // Appended after the last filled row.
  void Append(const TContestedList& l);

  // The rows as a list (empty when the window is empty), and its text.
  TContestedList Build() const;
  QString Text() const;
  // The four texts of a row: reference, request, solution, contestant.
  QStringList RowTexts(int i) const;
  int FindChk(int32_t chk) const;

  // The list's check; on a failure errNo (128, 236 … name two rows) and the
  // texts.
  struct TCheck {
    bool Ok = true;
    int ErrNo = 0, Row1 = -1, Row2 = -1;
    QString Text1, Text2;
  };
  TCheck Check(bool checkScan) const;

  const TContestedList& Refs() const { return FList; }

 private:
  std::vector<std::optional<TContested>> FRows;
  TContestedList FList;  // the references (parcels, persons) only
};

// The contests of a CGxml file: 0 when read (l may be empty: 238 is the
// caller's), else the message number (1: the file does not read).
int LoadContestsFromCgxmlSC(const QString& fileName, TContestedList& l);

// The attached scans a contest window opens: documents and pictures only.
bool SCContestScanMayOpen(const QString& fileName);

}  // namespace plovit::cadastre::editing
