// The land-title extract's commands of the multiple-cadastre window: the search
// window, the import of the selected rows, the comparison of the table, their
// button and questions. Made by the window, which it knows through
// TCMDdaptHost alone.
#pragma once

#include "FrmGenCM.h"

namespace plovit::cadastre::gui {

class TCMDdaptTools {
 public:
  explicit TCMDdaptTools(TCMDdaptHost& host) : W(host) {}

  // ---- the land-title extract: the search window (empty, or with filters
  // from the selected cells; 298 when they give none), the import of the
  // selected rows (one step of the history) and the comparison of the whole
  // table (nothing written). Their dialogs (tests replace them): the parcel
  // choice and question 908.
  bool ToolButtonFindDBClick();
  bool ToolButtonSelFindDBTClick();
  bool ToolButtonImportDBClick();
  bool ToolButtonCompareInDBClick();
  std::function<TCMParcChoice(const TCMParcAsk&)> ParcChoiceDialog;
  void BuildDdaptButton(TCMButtonRow* bar);
  TCMParcChoice AskParcChoiceCM(const TCMParcAsk& a);

 private:
  TCMDdaptHost& W;
  // The address given to the persons of an import, asked at every import and
  // kept between runs (empty: the work's unit at the next import); the stop
  // flag of the supplementary information's changes.
  TAddress FLastPersAddress;
  bool FStopChgSup = false;
};

}  // namespace plovit::cadastre::gui
