// Sector rows filled from the exchange files of single properties (CP,
// CPXML, CGXML): one property with its records written into one row with
// its change report (LoadRowFromImobFile), many files appended at the end of
// the table (AddImobFromFiles) or first matched to the rows they belong to
// and rewritten (UpdImobFromFiles).
//
// The row writer records every cell it changes; the callers bracket it in
// one undo step. A run over files is one undo step; a chosen file that no
// longer exists ends it with error 2751 before anything changes. Questions
// go through the message sink; the report comes back as lines for the
// message window.
#pragma once

#include "EditingNames.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "FilterVUD.h"
#include "GenCMFromFiles.h"

namespace plovit::cadastre {
class TImobil;
class TWorkRowStore;
class TWorkProgress;
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

class TSCEditor;

// The work-data controls of the editor that a row load may fill when they
// are empty (the window copies them in before and back after).
struct TSCRowWorkData {
  QString NrSectCad;   // the sector number
  int32_t Siruta = 0;  // the unit chosen (0: none)
  int ZonaCoop = -1;   // the zone's item (-1: none chosen)
  int ImobImprej = -1; // the fence state's item: 0 fenced, 1 unfenced, -1 none
  bool SectSet = false, SirutaSet = false, ZoneSet = false;  // what the load filled
};

struct TSCRowLoadIn {
  bool LockDesc = false;        // the description columns are locked: 2..10 stay
  bool UseFileParcels = true;   // the file's parcels replace the row's
  bool Report = true;           // the change lines are written
  TFilterUpdImob Crit;          // the update criteria (Active, KeepPers, UseCnpCui, KeepDeeds, LockContest)
};

// A legal area that differs while the description columns are locked.
struct TSCSupActeDif {
  int Row = 0;
  double Old = 0, New = 0;
};

struct TSCRowLoad {
  bool HasErrors = false, HasWarnings = false, Changed = false;
};

// The property imobil (read from fileName by the caller; changed in place:
// type, zone, fence state, parcels) written into the row, its persons,
// deeds, registrations and contests read from fileName when it is an
// exchange-XML file. Kept persons take their stored data; kept deeds and
// their registrations are appended with their references re-indexed. With
// report, the row line and one line per change are added to *report;
// legal-area differences under a lock go to *supDif.
TSCRowLoad LoadRowFromImobFile(TWorkRowStore& rows, int row, TImobil& imobil, const QString& fileName,
                               const TSCRowLoadIn& in, TSCRowWorkData& ctl, TCMReport* report,
                               QList<TSCSupActeDif>* supDif = nullptr);

struct TSCFilesRun {
  int Files = 0;
  int Added = 0, Identified = 0, Modified = 0;
  bool Missing = false;  // error 2751: nothing was done
  bool Stopped = false;
  bool HasErrors = false, HasWarnings = false;
  // The destination kind of the written properties (0 extravilan, 1
  // intravilan, 2 mixed, 255 nothing counted) and the unit the first one
  // gave a table that had none.
  uint8_t DestKind = 255;
  int32_t FirstSiruta = 0;
  QList<TSCSupActeDif> SupDif;
  TCMReport Report;
};

struct TSCFilesRunIn {
  std::function<bool()> poll;           // false stops the run (what was written stays)
  std::function<qint64()> elapsedMs;    // the time shown in the totals
  int32_t selSirsup = 0;                // the UAT of the sector (0: none chosen)
  uint8_t selDest = 255;                // the sector's land destination
  bool lockDesc = false;                // the description columns are locked
  TFilterUpdImob crit;                  // the update criteria (update only)
  // The window's bar: started for the files, then for the properties
  // appended, a step each; the caller takes it to its end and hides it.
  TWorkProgress* progress = nullptr;
};

// Every property of every file after the last non-empty row.
TSCFilesRun AddImobFromFiles(TSCEditor& editor, const QStringList& files, TSCRowWorkData& ctl,
                               const TSCFilesRunIn& in = {});
// Each property's row looked for by the criteria in their order and
// rewritten; properties of another UAT ask question 358 once; those not
// found are appended after question 357, each looked for again among the
// rows appended (question 360 with apply-to-all; Cancel ends the appending).
TSCFilesRun UpdImobFromFiles(TSCEditor& editor, const QStringList& files, bool TakeGeom, TSCRowWorkData& ctl,
                               const TSCFilesRunIn& in = {});

}  // namespace plovit::cadastre::editing
