// The land-title extract's commands of the multiple-cadastre window: the search
// window, the import of the selected rows, the comparison of the table, their
// button and questions. Made by the window.
#pragma once

#include "FrmGenCM.h"

namespace plovit::cadastre::gui {

// What the land-title commands use of the window beyond its public face: the
// table (made with the controls, after the part), the place of the works,
// the import's kept address of the persons and its stop flag of the
// supplementary information, and the frame of a command. The window hands
// it over.
struct TCMDdaptHost {
  TXStringGrid* const& Grid;
  const std::unique_ptr<TCMAddress>& Address;
  TAddress& LastPersAddress;
  bool& StopChgSup;
  std::function<bool()> CommandFrame;
  std::function<bool()> IsBusy;
};

class TCMDdaptTools {
 public:
  TCMDdaptTools(TFormGenCM& window, TCMDdaptHost host) : W(window), H(std::move(host)) {}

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
  TCMDdaptHost H;
};

}  // namespace plovit::cadastre::gui
