// Every property of the chosen sector files written as one CGXML exchange
// file named by its land identifier, for the cadastre agency.
//
// A land identifier that cannot be a file name inside the target folder
// (empty, overlong, a path separator, "..", a character a name cannot hold)
// writes nothing and is listed. Only a file that was saved counts; a failed
// save is listed with its reason. With ClearDir the CGXML files that this
// run would write (the land identifiers of the chosen sectors) are removed
// after one question, and nothing else of the folder. An existing file is
// overwritten only after the question with its answer for all files (No
// skips the property, Cancel ends the export). Stop is asked before each
// property. User-interface thread only.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace plovit::cadastre::editing {

struct TUATCGxmlIn {
  QStringList SectorFiles;  // the full names of the selected rows' sector files
  QString Dir;              // the chosen folder
  bool MakeSCdir = false;   // one sub-folder per sector: prefix + sector number
  QString SCdirPrefix = QStringLiteral("S");
  bool ClearDir = false;
  std::function<bool()> Poll;           // false: Stop
  std::function<void()> ProcessEvents;  // after each sector file
  // Before the properties of a sector are written: its index in SectorFiles.
  std::function<void(int index)> SectorStarted;
  std::function<void(int step, int total)> Progress;
};

struct TUATCGxmlRun {
  int Saved = 0;            // files written
  QStringList Written;      // their names, in order
  QStringList Failed;       // "file: reason" of saves that failed
  QStringList BadIds;       // "sector file: land identifier" of names refused
  QStringList Skipped;      // existing files kept at the user's answer
  QStringList Unread;       // sector files that could not be read
  int Deleted = 0;          // old files removed by ClearDir
  QString DirNotMade;       // a sector folder that could not be created
  bool Stopped = false;
  bool Cancelled = false;
};

TUATCGxmlRun SaveAllImobToCGxmlUAT(const TUATCGxmlIn& in);

// The summary lines of a run for the check window (none after Cancel).
QStringList UATCGxmlSummary(const TUATCGxmlRun& run);

}  // namespace plovit::cadastre::editing
