// The UAT editor's CGxml files and works register: the unit made from CGxml
// files, the properties saved into CGxml files, the register menu beside the
// work number and the work written into the register. The part reaches the
// window through TRozIRIRegisterHost alone.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "OptWorkVUD.h"
#include "RozIRIRegisterHost.h"
#include "UATMakeCGxml.h"
#include "UATRegLucr.h"
#include "UATSaveCGxml.h"

class QAction;
class QToolButton;

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre::gui {

class TRozIRIRegister {
 public:
  explicit TRozIRIRegister(TRozIRIRegisterHost& host);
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
  // Saving into the register at every UAT save is on, the CGxml folder the
  // last one and the associated works register named in the menus, as the
  // settings keep them (no settings: saving on).
  void ReadSettings(const TIniFis* ini, const QString& section);
  void WriteSettings(TIniFis& ini, const QString& section) const;
  TOptRegLucr FOptRegLucr;

 private:
  TRozIRIRegisterHost& W;
  QToolButton* ToolButtonMenuRegLucr = nullptr;
  QAction *FItemRegOpen = nullptr, *FItemRegExplorer = nullptr, *FUseAtSaveLucr = nullptr;
  QString FLastDirCGxml;
  std::unique_ptr<TUATCGxmlRun> FLastCGxmlRun;
};

}  // namespace plovit::cadastre::gui
