// The UAT editor's reports over all sector files in the check window: the
// streets report, the land-title extract's search and comparison, the filters.
#pragma once

#include "FrmRozIRI.h"

namespace plovit::cadastre::gui {

// What the reports need of the window: its rows, its core and files, the
// check window they write into, the controls they read, the parts that time
// and stop a run and answer for the held files, and the few services of the
// window itself.
struct TRozIRIReportsHost {
  QWidget& Window;  // the owner of the filter dialog
  TMemRowStore* const& Store;
  const std::unique_ptr<TUATEditor>& Editor;
  TUATEditorFiles& Files;
  TFormCheckTabSC* const& FormCheck;
  TXStringGrid* const& Grid;
  QComboBox* const& ComboBoxTeritAdm;
  QLineEdit* const& ButtonedEditFisMdb;
  QLineEdit* const& ButtonedEditFisDwg;
  TRozIRIStatus& Status;
  TRozIRICheck& Check;
  TRozIRISync& Sync;
  std::function<bool()> IsBusy;
  std::function<void()> PrepareAction;
  std::function<bool(bool, bool, bool, bool)> IsValidSectorTable;
  std::function<bool(bool)> CheckFisMdb;
  std::function<void()> OpenCheckWindow;
  std::function<WindowHandle()> BusHandle;
};

class TRozIRIReports {
 public:
  explicit TRozIRIReports(TRozIRIReportsHost host) : W(std::move(host)) {}

  // The start of a report: nothing while a process runs, 730 for an empty table.
  bool BeginUATReport();
  // The reports over all sector files in the check window.
  void ToolButtonRapStrClick();
  // The land-title extract's search window (the extract optional); true when it shows.
  bool ToolButtonFindDBClick();
  void ToolButtonCompareInDBClick();
  void ToolButtonFiltreUATClick();

  // Used by the window and its other parts.

 private:
  TRozIRIReportsHost W;
};

}  // namespace plovit::cadastre::gui
