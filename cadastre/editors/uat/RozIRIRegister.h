// The UAT editor's CGxml files and works register: the unit made from CGxml
// files, the properties saved into CGxml files, the register menu beside the
// work number and the work written into the register.
#pragma once

#include "FrmRozIRI.h"

namespace plovit::cadastre::gui {

// What making the unit, the CGxml files and the works register need of the
// window: the window (the owner of the menus, dialogs and hints), its core,
// rows, files, address and the panel's visit, the table and the check window,
// the controls they read, the other parts they hand a run to and the few
// services of the window itself.
struct TRozIRIRegisterHost {
  QWidget& Window;
  const std::unique_ptr<TUATEditor>& Editor;
  TMemRowStore* const& Store;
  TUATEditorFiles& Files;
  const std::unique_ptr<TCMAddress>& Address;
  const std::unique_ptr<TUATPanelVisit>& Visit;
  TXStringGrid* const& Grid;
  TFormCheckTabSC* const& FormCheck;
  QLineEdit* const& ButtonedEditCaleFisSC;
  QLineEdit* const& ButtonedEditFisDwg;
  QLineEdit* const& ButtonedEditFisMdb;
  QComboBox* const& ComboBoxJud;
  QComboBox* const& ComboBoxTeritAdm;
  QDateEdit* const& DateTimePickerDataLucr;
  QLineEdit* const& EditNrLucr;
  const std::unique_ptr<TRozIRICells>& Cells;
  const std::unique_ptr<TRozIRICheck>& Check;
  const std::unique_ptr<TRozIRIRenum>& Renum;
  const std::unique_ptr<TRozIRIStatus>& Status;
  const std::function<qint64()>& ElapsedMs;
  const std::function<void(int ms, std::function<void()> call)>& DelayedCall;
  const int& OpenDirDelayMs;
  std::function<bool()> IsBusy;
  std::function<void()> PrepareAction;
  std::function<void()> OpenCheckWindow;
  std::function<void()> PanelToInfo;
  std::function<bool(bool, bool, bool, bool)> IsValidSectorTable;
  std::function<void(const QString&, bool)> CheckLine;
  std::function<bool()> CheckAutorLucr;
  std::function<void(const QString&, const QString&)> CaleFisSCChanged;
  std::function<void(bool)> SetHasValidGeom;
  std::function<void()> UpdateTotals;
  std::function<void(int)> ShowSectNrOfRow;
  std::function<void()> FillAddressBoxes;
  std::function<void()> UpdateTitleLabel;
  std::function<void(bool, bool)> SetOptPanelOpen;
};

class TRozIRIRegister {
 public:
  explicit TRozIRIRegister(TRozIRIRegisterHost host);
  ~TRozIRIRegister();

  // "Creeaţi cadastru UAT din fişiere CGxml": the table replaced by the
  // sector files the dialog (replaced by the tests) made, one undo step.
  bool MakeUATClick();
  std::function<bool(TMakeUATRun& run, QString& dirSC, QString& fisMdb)> MakeUATDialog;
  // "Salvaţi imobile în fişiere CGxml": the properties of the selected rows,
  // after the unit's check (ToolButtonSaveAllCGxmlClick: the preconditions
  // and the check; SaveAllImobToCGxml: the gate and the export).
  bool ToolButtonSaveAllCGxmlClick();
  bool SaveAllImobToCGxml(bool fromCheck);
  std::function<QString(const QString& start)> CGxmlFolderDialog;
  const TUATCGxmlRun* LastCGxmlRun() const { return FLastCGxmlRun.get(); }
  // The register menu beside the work number.
  bool AlocaNrLucrUATClick();
  // The menu button: the colour hint hidden, cell editing ended, the
  // register menu dropped down.
  void ToolButtonMenuRegLucrClick();
  // "Salvaţi lucrarea în registru": the work's row written, a missing
  // register and the result said (SaveLucrInRegLucrUAT with both flags).
  int SaveLucrInRegLucr1Click();
  int SaveLucrInRegLucrUAT(bool ShowMissing, bool ShowResult);
  bool LucrExpToXLUATClick(const QString& saveAs = QString());
  std::function<QString(const QString& start)> RegLucrAssocDialog;
  QToolButton* RegLucrButton() const { return ToolButtonMenuRegLucr; }

  // Used by the window and its other parts.
  QToolButton* BuildRegLucrMenuUAT(QWidget* parent);
  TUATRegIn RegInUAT();
  void RegLucrAfterSave();
  QToolButton* ToolButtonMenuRegLucr = nullptr;
  QAction *FItemRegOpen = nullptr, *FItemRegExplorer = nullptr, *FUseAtSaveLucr = nullptr;
  TOptRegLucr FOptRegLucr;
  QString FLastDirCGxml;
  std::unique_ptr<TUATCGxmlRun> FLastCGxmlRun;

 private:
  TRozIRIRegisterHost W;
};

}  // namespace plovit::cadastre::gui
