// Scanned deeds matched to the rows of the multiple-cadastre table by their
// file names.
//
// The accepted files (PDF, BMP, TIF, TIFF, JPG, JPEG in any case) are kept in
// natural order in four parallel lists: the full names, the prefixed names
// (CF, ACTE, CHIT, FISC, ADIT), the plain names and the normalised names
// (upper case, Romanian letters made plain with both the comma-below and the
// cedilla forms of S and T taken alike, the separators "/", "\", "_", ",",
// ";" and "." made blanks, blanks collapsed). A file is "used" once it was
// found with the mark flag; a used file can still be found.
//
// The question of a run (TCMScanAsk) asks through the message sink with an
// apply-to-all box: once the box is ticked the run stops asking and answers
// Yes, or No when the answer with the ticked box was No.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace plovit::cadastre::editing {

// Upper case, Romanian letters made plain, the separators made blanks, runs
// of blanks made one and the ends trimmed.
QString CMScanNormalize(const QString& text);
// Whether a name matches a number (the prefix empty for plain names): it
// begins with the prefix, holds the number as a word (a phrase when the
// number holds a blank), and no other digit is left in it.
bool CMScanNameMatches(const QString& baseName, const QString& prefix, const QString& number);
// Whether a file name has one of the scan extensions.
bool IsCMScanFile(const QString& fileName);

class TCMScanFiles {
 public:
  // Keeps the scan files of the list (others dropped), in natural order.
  explicit TCMScanFiles(const QStringList& files);
  int Count() const { return int(FFull.size()); }
  const QStringList& FullNames() const { return FFull; }
  // The first listed file that does not exist (empty when all exist).
  QString FirstMissing() const;
  // The full name of the first file matching the number among the names of
  // the prefix (none: the plain names); empty when none matches.
  QString FindScanFile(const QString& prefix, const QString& number, bool mark);
  // The first file whose normalised name holds the street type's
  // abbreviation (dots removed), the street name and the postal number as
  // words; empty when none.
  QString FindScanFileByWords(const QString& streetType, const QString& streetName,
                              const QString& postalNo, bool mark);
  void MarkUsed(const QString& fullName);
  bool IsUsed(const QString& fullName) const;
  // The files never used, in natural order.
  QStringList Unused() const;

  static const QStringList& Prefixes();

 private:
  QStringList FFull, FPrefixed, FPlain, FNorm;
  std::vector<bool> FUsed;
};

// The apply-to-all question of one run.
class TCMScanAsk {
 public:
  // mrYes, mrNo or mrCancel (Cancel ends the run).
  int Ask(const QString& text);
  bool Asking() const { return FAsking; }
  bool NoToAll() const { return FNoToAll; }

 private:
  bool FAsking = true;
  bool FNoToAll = false;
};

}  // namespace plovit::cadastre::editing
