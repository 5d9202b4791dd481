// The UAT editor's reports over all sector files in the check window: the
// streets report, the land-title extract's search and comparison, the
// filters. The part reaches the window through TRozIRIReportsHost alone.
#pragma once

#include "RozIRIReportsHost.h"

namespace plovit::cadastre::gui {

class TRozIRIReports {
 public:
  explicit TRozIRIReports(TRozIRIReportsHost& host) : W(host) {}

  // The reports over all sector files in the check window.
  void ToolButtonRapStrClick();
  // The land-title extract's search window (the extract optional); true when it shows.
  bool ToolButtonFindDBClick();
  void ToolButtonCompareInDBClick();
  void ToolButtonFiltreUATClick();

 private:
  TRozIRIReportsHost& W;
};

}  // namespace plovit::cadastre::gui
