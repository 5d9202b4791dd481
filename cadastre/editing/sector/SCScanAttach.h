// Scanned documents attached to the rows of the sector table by their file
// names: the property data sheet ("FD" + land identifier, column 10), each
// holder's identity document (the plain name holding the CNP/CUI, column 11),
// each deed (the plain name holding its number; a title scan only to a
// property title), the land-book extract ("CF" + IE number) and the file of
// all deeds ("ACTE" + land identifier, else a name holding the street and
// postal number of a built-up-area address) in column 12, and each contest's
// request ("CR" + its number) and solution minutes ("PV" + their number) in
// column 14.
//
// Names match strictly: the number is a word of the name and no other digit
// is left once the prefix and the number are taken out ("FD 12 (2)" is not
// sheet 12). "/", "\", "_", ",", ";", "." and "-" read as blanks, so
// "FD-12" is "FD 12"; Ş/Ș and Ţ/Ț are alike, case is ignored. Of several
// matching files the first one in a folder of the sector's number (the
// folder prefix followed by digits, "S4") wins, else the first in natural
// order.
//
// A document whose link already resolves to the found file (the same file
// on disk, compared exactly) counts as identified and asks nothing; a
// document without a link takes the file; another link asks the document's
// question with the apply-to-all box. Cancel keeps the rows done before and
// drops the current row's new links. One undo step; Stop ends within a row.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "FilterVUD.h"
#include "GenCMFromFiles.h"

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

// Whether base (a file name without folder and extension) names the document
// numbered key under prefix (empty: a plain name).
bool SCScanNameMatches(const QString& base, const QString& prefix, const QString& key);
// The scan extensions: PDF, BMP, TIF, TIFF, JPG, JPEG, PNG in any case.
bool IsSCScanFile(const QString& fileName);
// Whether two names are one file: the canonical paths when both exist, else
// the cleaned absolute names, compared exactly.
bool SameScanFileSC(const QString& a, const QString& b);
// The name SameScanFileSC compares: canonical when the file exists.
QString SCScanCanonical(const QString& name);

// The candidates of one run, in natural order.
class TSCScanFiles {
 public:
  // sectDirPrefix and sectNr choose among several matches (empty sectNr: the
  // first one).
  TSCScanFiles(const QStringList& files, const QString& sectDirPrefix, const QString& sectNr);
  int Count() const { return int(FFull.size()); }
  QString FirstMissing() const;
  QString FindScanFile(const QString& prefix, const QString& key, bool mark);
  // The first file whose name holds, as words, the street type's
  // abbreviation (without dots), the street name and the postal number
  // (case, Ş/Ș and Ţ/Ț alike); empty when none.
  QString FindScanFileByAddress(const QString& streetTypeAbbrev, const QString& streetName, const QString& number,
                                bool mark);
  void MarkUsed(const QString& fullName);
  QStringList Unused() const;
  static const QStringList& Prefixes();

 private:
  QStringList FFull, FPrefixed, FPlain, FSect, FNorm;
  QString FSectNr;
  std::vector<bool> FUsed;
};

struct TSCScanRunIn {
  QString caleActe;  // the scanned-deeds folder (absolute, ends with "/")
  QString caleLucr;  // the second base folder (the work's)
  QString sectNr;    // the sector number of the options panel
  QString sectDirPrefix = QStringLiteral("S");
  TFilterAttDeed filter;
  std::function<bool()> poll;  // false: Stop
  std::function<qint64()> elapsedMs;
};

struct TSCScanRun {
  int Identified = 0;
  int Attached = 0;
  bool Missing = false;    // a listed file does not exist (error 2751)
  bool Cancelled = false;  // Cancel at a question
  bool Stopped = false;
  QStringList Unused;      // files chosen for no document
  TCMReport Report;
};

// Nothing for a list without scan files; error 30 for an empty table.
TSCScanRun AttachScanFilesToImobSC(TWorkRowStore& rows, const QStringList& files, const TSCScanRunIn& in);

}  // namespace plovit::cadastre::editing
