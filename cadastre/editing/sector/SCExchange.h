// The sector table to and against files: the selected rows saved as one
// CGxml exchange file each (SaveSelRowsToCGxml), and the properties of the
// table compared with those of another sector file (CompareWithSCxmlFileSC).
//
// A CGxml file is named after the row's land identifier and is always
// written inside the chosen folder: an identifier that is empty, holds a
// path separator, "..", or a character a file name cannot hold is refused
// for its row with a report line. Each file goes through the exchange
// writer's safe save (written beside, then renamed), so a stop or a failed
// write never leaves half a file; several files are saved at once while the
// next rows are made (TSafeSaveBatch), and every row's outcome is still told
// in row order. The comparison only reads.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>
#include <functional>

#include "GenCMFromFiles.h"
#include "PersAutVUD.h"

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

// Why a land identifier cannot name a file inside a folder (empty: it can).
QString SCFileNamePartFault(const QString& name);

struct TSCCGxmlIn {
  QString folder;        // the chosen folder (must exist)
  QString nrSectCad;     // the sector number every property takes
  cadastre::TPersAut aut;
  bool clearDir = false; // the sector's earlier CGxml files removed first (asked once)
  // The check run before the save: errors found, and whether it was
  // stopped before its end (then nothing is saved).
  int checkErrors = 0;
  bool checkStopped = false;
  std::function<bool()> poll;                  // false stops between rows
  std::function<void(int done, int total)> progress;
  std::function<qint64()> elapsedMs;
};

struct TSCCGxmlRun {
  int Saved = 0;
  int Skipped = 0;   // rows whose records do not read (no persons, no deeds ...)
  int Refused = 0;   // rows whose land identifier cannot name a file
  int Removed = 0;   // earlier files removed by the clearing
  bool Stopped = false, Cancelled = false, CheckFailed = false;
  QStringList Files;  // the files written, in order
  TCMReport Report;
};

// The data rows top..bottom, each as "<folder>/<land id>.CGxml". An error
// of the check (2641) or a stopped check writes nothing. With clearDir and
// every data row selected, the CGxml files of the folder named after one of
// the table's land identifiers are removed after one question naming the
// folder and their number (No keeps them and goes on; Cancel ends).
// Existing files are asked about with yes-to-all (No skips the row, Cancel
// ends).
TSCCGxmlRun SaveSelRowsToCGxml(const TWorkRowStore& rows, int top, int bottom, const TSCCGxmlIn& in);

enum TCompareSCKey : uint8_t { ckNrIE = 0, ckIdTeren = 1 };

// The folder and the file of the last comparison, kept while the program
// runs and offered again the next time.
extern QString LastDirCompareSC, LastFileCompareSC;

struct TSCCompareRun {
  int ReadError = 0;  // the reader's message number (0: read)
  int Identified = 0, Unidentified = 0;
  bool AnyDiffer = false;
  bool Stopped = false;
  TCMReport Report;
  // Parallel to Report: the land identifier of the property a line speaks
  // of (empty: none), so that a line finds its row after a sort.
  QStringList LineIdTeren;
};

// The data rows paired with the rows of sector file other by key; differing
// groups listed per pair under "IMOBILE IDENTIFICATE ÎN FIŞIER:", rows
// without a pair under "IMOBILE NEIDENTIFICATE ÎN FIŞIER:", the counts at
// the end. Both sides take sectNr before they are compared.
TSCCompareRun CompareWithSCxmlFileSC(const TWorkRowStore& rows, const QString& other, TCompareSCKey key,
                                     const QString& sectNr, const std::function<bool()>& poll = {},
                                     const std::function<qint64()>& elapsedMs = {});

// The table row a comparison line leads to now: the row holding its land
// identifier, else the row it was bound to (-1: none).
int SCCompareLineRow(const TWorkRowStore& rows, const TSCCompareRun& run, int line);

}  // namespace plovit::cadastre::editing
