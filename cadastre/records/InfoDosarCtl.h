// The file progress window of a multiple-cadastre row without widgets
// (module InfoDosarCtl): the record's four number-and-date pairs and the
// final numbers as the window's fields, a date shown only while its number
// is given, the immovable number typed into the land-book and cadastral
// numbers, the record read back and whether it changed since it was filled.
#pragma once

#include <QDate>
#include <QString>

#include "InfoDosar.h"

namespace plovit::cadastre {

inline constexpr int kInfoDosarNrMax = 16;  // characters of a number field

class TInfoDosarCtl {
 public:
  // The four pairs, in the window's order.
  enum TPair { pDosDep, pIncResp, pDosRedep, pIncIntab, kPairs };
  struct TField {
    QString Nr;
    QDate Date;  // the picker's day (today when the record had none)
  };

  // Filled from the row's record (today on the pickers of dates not given).
  void Set(const TInfoDosar& record, const QDate& today = QDate::currentDate());
  // The record as the window holds it: texts trimmed, a date only with its number.
  TInfoDosar Get() const;
  // The window's record differs from the one it was filled with (both as
  // read back: trimmed, a date only with its number).
  bool Changed() const { return !Get().IsEqualWith(FInitial); }

  TField Pairs[kPairs];
  QString NrIE, NrCF, NrCad;
  // A picker is enabled only while its number field is not empty.
  bool DateEnabled(TPair p) const { return !Pairs[p].Nr.isEmpty(); }
  // The immovable number as typed: the land-book and cadastral numbers take it too.
  void TypeNrIE(const QString& text);

 private:
  TInfoDosar FInitial;
};

}  // namespace plovit::cadastre
