// The land-title extract's commands of the multiple-cadastre window: the search
// window, the import of the selected rows, the comparison of the table, their
// button and questions. Made by the window.
#pragma once

#include "FrmGenCM.h"

namespace plovit::cadastre::gui {

class TCMDdaptTools {
 public:
  explicit TCMDdaptTools(TFormGenCM& window) : W(window) {}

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
  TFormGenCM& W;
};

}  // namespace plovit::cadastre::gui
