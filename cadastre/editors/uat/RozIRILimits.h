// The UAT editor's side of the limits window: the window made with the
// editor, opened docked or floating, and its events (the marking runs, the
// search by tarla and parcel, the notations, the built-up area checks) run
// over every sector file.
#pragma once

#include "FrmRozIRI.h"

namespace plovit::cadastre::gui {

// What the limits window's commands need of the window: the window (the
// owner of the limits window), its core, rows, files and address, the table,
// the check and limits windows, the controls they read, the other parts they
// hand a run to (docking, rows, checks, status, sector windows) and the few
// services of the window itself.
struct TRozIRILimitsHost {
  QWidget& Window;
  const std::unique_ptr<TUATEditor>& Editor;
  TMemRowStore* const& Store;
  TUATEditorFiles& Files;
  const std::unique_ptr<TCMAddress>& Address;
  TXStringGrid* const& Grid;
  TFormCheckTabSC* const& FormCheck;
  TFormLimUAT*& FormLim;
  QComboBox* const& ComboBoxTeritAdm;
  QLineEdit* const& ButtonedEditFisDwg;
  const std::unique_ptr<TRozIRIDock>& Dock;
  const std::unique_ptr<TRozIRICells>& Cells;
  const std::unique_ptr<TRozIRICheck>& Check;
  const std::unique_ptr<TRozIRIStatus>& Status;
  const std::unique_ptr<TRozIRISync>& Sync;
  std::function<bool()> IsBusy;
  std::function<void()> PrepareAction;
  std::function<void()> OpenCheckWindow;
  std::function<WindowHandle()> BusHandle;
  std::function<void(bool)> SetOptPanelOpen;
};

class TRozIRILimits {
 public:
  explicit TRozIRILimits(TRozIRILimitsHost host) : W(std::move(host)) {}

  void OpenFormLimUAT(bool docked);
  // One marking run over every sector file (the limits window's events).
  void RunLimitJobUAT(const TLimJobUAT& job);
  // The search by tarla and parcel of the limits window over every sector
  // file; the properties found are added to found. False when it did not run
  // or was stopped.
  bool CheckFilterImobUAT(const TFilterImobTarla& criteria, TImobile& found);
  // The limits window's other four events, each one run over every sector file.
  void ClearImobsFilterUAT(const QString& containText, TLimNotationType type);
  void AddNotareToImobsUAT(const QString& nota1, const QString& nota2, const QString& strLoc, int tipLimUAT,
                           const TVecLimUAT& vecLimUAT, const TParcela* parcLim, TLimNotationType type);
  void CheckLimIntravUAT(const QString& strLoc, int32_t sirLoc, TSelImobType selImobType,
                         const std::vector<const TParcela*>& lstParcLim, TLimCheckIntravType type);
  void CheckLimSelectUAT(TSelImobType selImobType, const std::vector<const TParcela*>& lstParcLim);

  // Used by the window and its other parts.
  void LimDockStateChanged(bool docked);
  bool ShowMsgAtentLimRewrite = true;
  void BuildFormLimUAT();
  TLimUATShowArgs LimUATShowArgs(bool show, QWidget* dockingPanel);

 private:
  TRozIRILimitsHost W;
};

}  // namespace plovit::cadastre::gui
