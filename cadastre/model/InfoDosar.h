// The file information of one cadastral work (module InfoDosar): the number
// and date of the file submitted to the agency's system, of a rejection, of a
// resubmission, and of the final file its IE, land-book and cadastral numbers
// with the number and date of the registration decision. A plain value; the
// multiple-cadastre editor keeps it as the CSV string of a grid cell.
//
// CSV form: "ID" and the eleven fields, each followed by the separator; texts
// through QuoteCsvField, dates in the program's date format (empty for none).
// The older single-value form "number/date" (no separator) is still read.
#pragma once

#include <QString>

namespace plovit::cadastre {

class TInfoDosar {
 public:
  QString NrDosDep;
  double DataDosDep = 0;
  QString NrIncResp;
  double DataIncResp = 0;
  QString NrDosRedep;
  double DataDosRedep = 0;
  QString NrIE;
  QString NrCF;
  QString NrCad;
  QString NrIncIntab;
  double DataIncIntab = 0;

  void Clear() { *this = TInfoDosar(); }
  bool IsEmpty() const;
  bool IsEqualWith(const TInfoDosar& other) const;
  // The wordings of the differing fields, in field order, joined with the
  // documentation list separators; empty for equal records.
  QString GetElemDifWith(const TInfoDosar& other) const;
  // NrIE alone when the three numbers are equal, else NrIE, NrCad and NrCF
  // joined by sep (empty members kept); empty when all three are empty.
  QString GetTextNrIEcadCF(const QString& sep) const;
  bool FindNrDosDep(const QString& mask) const;   // upper-cased both sides
  bool FindNrIeCfCad(const QString& mask) const;  // case-sensitive
  QString SaveToCsvString(QChar sep) const;
  // False for an empty text or one that is neither form (the record then
  // stays cleared).
  bool LoadFromCsvString(const QString& text, QChar sep);
};

}  // namespace plovit::cadastre
