// A UAT cadastre made from a folder of single-property exchange files
// (CGXML): every file read once, into a record of its row, and indexed by
// cadastral sector and land identifier, the newer of two files of one land
// identifier in one sector kept (the first met on equal modification
// times), then one sector work file per sector written from the records in
// natural order of the sector numbers, its rows in ascending order of the
// land identifier's digits, with the scanned documents of a deeds folder
// attached by their file names.
//
// Nothing from the files decides where the run writes: a sector number
// that is empty, overlong, holds a path separator, "..", or a character a
// file name cannot hold rejects its files (code 5) instead of naming a
// file. A sector file that exists already is kept as ".SCbak" and replaced
// only after the question (No keeps it and writes nothing for the sector,
// Cancel ends the run). A stop between files leaves the sectors already
// written and never a half-written one (every file goes through the safe
// save). User-interface thread only.
#pragma once

#include "EditingNames.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

#include "GenCMFromFiles.h"
#include "PersAutVUD.h"

namespace plovit::cadastre::editing {

// Why a CGXML file was not taken.
enum TMakeUATReject : int {
  muRead = 0,      // unreadable, or no property in it
  muNoSect = 1,    // the first property has no sector number
  muNoIdTeren = 2, // the first property has no land identifier
  muOtherUAT = 3,  // the property lies in another UAT than the files gave
  muDouble = 4,    // a newer file of the same land identifier in the sector was used
  muBadSect = 5,   // the sector number cannot name a file
};

struct TMakeUATReject1 {
  QString File;
  int Code = muRead;
  QString Why;  // the reader's reason (code 0), when it gave one
};

struct TMakeUATIn {
  QString DirSC;                 // where the sector files go (must exist)
  QString PrefixSC = QStringLiteral("S");
  QString DirCG;                 // the CGXML files
  bool IncludeSubdir = true;
  bool EvitaImobDbl = true;
  QString DirActe;               // the scanned documents (may be empty)
  bool AddActe = true;
  QString FisMdb;                // the database extract (may be empty)
  QString NrLucr;                // the work number of the first sector
  bool IncNrLucr = false;        // each further sector gets the next number
  QDate DataLucr;
  TPersAut PersAut;
  // Asked before each file of both passes; false stops the run.
  std::function<bool()> Poll;
  // Every 100 files of the first pass and after every property of the
  // second: let the window serve its events (Stop, repaint).
  std::function<void()> ProcessEvents;
  // The progress: step of total (two steps a file).
  std::function<void(int step, int total)> Progress;
};

struct TMakeUATRun {
  QStringList FilesSect;                 // the sector files written, in order
  std::vector<TMakeUATReject1> Rejected; // files not taken, in the order met
  QStringList Failed;                    // "file: reason" of sector files not written
  QStringList Kept;                      // existing sector files the user kept
  int NrFisCG = 0;                       // CGXML files found
  int FNrAddFiles = 0;                   // files taken into sectors
  int FNrActeAtas = 0;                   // scanned documents attached
  int32_t FSirutaUAT = 0;                // the UAT the files gave (0: none)
  int SectorCount = 0;                   // sectors found
  bool NoSector = false;                 // no file gave a usable sector
  bool Stopped = false;
  bool Cancelled = false;                // Cancel at the replace question
  qint64 ElapsedMs = 0;
};

// The CGXML files of a folder ("*.CGXML" in any case), in natural order of
// their paths; empty for an empty or missing folder.
QStringList ListCGxmlFiles(const QString& dir, bool includeSubdir);

// The 64-bit number of a land identifier's digits (0 without digits, the
// digits past the 18th dropped).
int64_t IdTerenNumber(const QString& idTeren);

// Whether a sector number (or a land identifier) can be part of a file name
// inside the chosen folder: not empty, at most 64 characters, no path
// separator, no "..", no character a file name cannot hold, no leading or
// trailing blank or dot.
bool IsSafeNamePart(const QString& text);

// The run. Validation of the folders is the dialog's.
TMakeUATRun MakeUATFromCGxml(const TMakeUATIn& in);

// The report of a run for the check window: the rejected files by code
// (natural order), then the final indicators.
TCMReport MakeUATReport(const TMakeUATRun& run, const QString& numeUAT);

}  // namespace plovit::cadastre::editing
