// What an editor hands to the value-of-services report when it opens it: the
// seam between the sector and UAT editors and the report. The editors fill
// TValReportArgs; PrepareValReportArgs gives the values the report works
// with (the proposed report name, the placeholders of an empty document
// sub-type note and sector text, the page of the contract kind).
#pragma once

#include <QString>
#include <functional>

#include "ValCount.h"

namespace plovit::frame {
class TImageSigla;
}

namespace plovit::cadastre {

class TWorkRowStore;

struct TValReportArgs {
  QString FileName;  // the editor's work file (sector file, or UAT file)
  QString TipCopie, NumeJud, NumeUAT, NrSect, Autor;
  TModeVUD Mode = tmSC;
  bool OpenDirSaved = true;
  frame::TImageSigla* ImageSigla = nullptr;  // the editor's program icon, for the page setup
  std::function<void()> OnStyleChanged;      // the editor restyles itself after a style change
  // The configuration written by the page setup: the editor's open windows
  // (its property descriptions) take it.
  std::function<void()> OnCfgWritten;
};

struct TValReportStart {
  TValReportArgs Args;   // with the placeholders in place
  QString ReportName;    // the work file without its extension + " - Raport calcul valori"
  bool PerHectarePage = false;  // the UAT editor opens on the per-hectare contract
};
TValReportStart PrepareValReportArgs(const TValReportArgs& args);

// The sectors of a UAT table (column 2, the integer ones): one number, the
// lowest and the highest joined by "-", or empty.
QString UatSectorRange(const TWorkRowStore& grid);

}  // namespace plovit::cadastre
