// The UAT editor's side of the limits window: the window made with the
// editor, opened docked or floating, and its events (the marking runs, the
// search by tarla and parcel, the notations, the built-up area checks) run
// over every sector file. The part reaches the window through
// TRozIRILimitsHost alone.
#pragma once

#include "FormLimUAT.h"
#include "RozIRILimitsHost.h"
#include "UATLimitRun.h"

namespace plovit::cadastre::gui {

class TRozIRILimits {
 public:
  explicit TRozIRILimits(TRozIRILimitsHost& host) : W(host) {}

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
  TRozIRILimitsHost& W;
};

}  // namespace plovit::cadastre::gui
