// The search by criteria over every sector file of a UAT, in the UAT report
// frame: "IMOBILE IDENTIFICATE" with the number of criteria and the logical
// condition, each sector's matching properties (the sector editor's own
// listing), "Număr imobile identificate: ... din ...". A block is appended
// below the window's lines unless the filter asks to clear them.
//
// A sector file held open by a sector editor is read from that editor's
// data (the caller's ReadHeld); a file that is missing, does not read, or is
// held and cannot be had from its editor is named in the report's section of
// unread files and counted, never left out in silence.
#pragma once

#include "EditingNames.h"

#include <QString>

#include <functional>

#include "UATReport.h"

namespace plovit::cadastre {
class TFileDocCad;
class TFileUAT;
class TFilterImob;
class TImobile;
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

struct TCriteriaRunUAT {
  // Whether a sector editor holds the file; when it does, ReadHeld fills the
  // work from that editor's data (false with the reason when it cannot).
  std::function<bool(const QString& file)> IsHeld;
  std::function<bool(int row, const QString& file, TFileDocCad& work, QString& why)> ReadHeld;
  bool ExpandAll = false;  // "ExtAllNodeFind"
  // When set, receives a copy of the land of every property listed.
  TImobile* ImobileSel = nullptr;
};

enum class TCriteriaEndUAT { Done, Stopped, EmptyFilter, NoProperty };

struct TCriteriaResultUAT {
  TCriteriaEndUAT End = TCriteriaEndUAT::Done;
  int Found = 0, Examined = 0;
  // "Număr imobile identificate: n din m" (the colour hint's text), for a finished run.
  QString Summary;
};

TCriteriaResultUAT RunCriteriaSearchUAT(sc::TUATReportRun& run, TFileUAT& uat, const TFilterImob& filter,
                                        const TCriteriaRunUAT& opt, sc::TProcessButtonSC* button = nullptr);

}  // namespace plovit::cadastre::editing
