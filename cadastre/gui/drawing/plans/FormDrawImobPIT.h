// TFormDrawImobPIT: "Desenare planuri de încadrare în tarla (PIT) imobile în
// fişiere DWG". It lists the works of a range of multiple-cadastre rows (or
// the one work of the CP editor) with the folder and DWG of each PIT plan,
// lets the user choose the base drawing, its six placeholder texts and the
// drawing switches (kept in "DrawPIT settings" of the documentation-options
// file), checks the chosen rows ("Desenaţi") and hands the editor the list
// of DWG files, one entry per table row. It sends nothing to the CAD: the
// editor copies the base drawing to each DWG, opens it and runs the PIT
// script, one work at a time.
#pragma once

#include "PitBatchForm.h"
#include "PitPlan.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

namespace plovit::frame { class TPlovCfgFile; }
namespace plovit::cadastre::gui {


inline constexpr char kDrawPitSection[] = "DrawPIT settings";

// What the dialog needs besides the works.
struct TPitDrawEnv {
  frame::TPlovCfgFile* Cfg = nullptr;  // null disables the label-style button
  TPlanEditor* Editor = nullptr;     // the table's current cell, the style changes
  QString OptionsFile;               // the documentation-options file; empty: the program's
  QWidget* ImageSigla = nullptr;     // the program's logo, handed to the configuration dialog; not owned
};

class TFormDrawImobPIT : public TFormPitBatch {
 public:
  TFormDrawImobPIT(QWidget* owner, const TPitBatchIn& in, const TPitDrawEnv& env, const QString& baseDwg);

  // The CP entry: one work given by the editor.
  void SetSingleWork(const TPitWorkRow& work);

  void ButtonDrawClick();
  void ButtonCloseClick();
  void ButtonSetEtiClick();
  // The open button of the base drawing: the CAD window that has it open
  // comes to the front; else an existing drawing (".dwg" or ".dxf") opens
  // with the desktop's program for it. Nothing else is opened.
  void OpenBaseDwg();
  // The enable rules of the switches.
  void ApplyEnableRules();

  QString BaseDwg() const;
  // The placeholders, switches, outline width and colour of the controls.
  void GetChoices(TPitPlanArgs& a) const;

  QLineEdit* ButtonedEditFisBazaDwg;
  QToolButton *ToolButtonSelFile, *ToolButtonOpenFile;
  QLabel *LabelTextIdDesc, *LabelTextIdSupraf, *LabelTextIdPers, *LabelTextIdTabCoo, *LabelTextIdExec,
      *LabelTextIdDataLucr, *LabelGrosPoly, *LabelColorPoly;
  QLineEdit *EditTextIdDesc, *EditTextIdSupraf, *EditTextIdPers, *EditTextIdTabCoo, *EditTextIdExec,
      *EditTextIdDataLucr;
  QCheckBox *CheckBoxDrawImob, *CheckBoxDrawEti, *CheckBoxDrawOriz, *CheckBoxDimPoly, *CheckBoxHasPoly,
      *CheckBoxDrawPers, *CheckBoxDrawPts, *CheckBoxOptPts, *CheckBoxDrawTabCoo, *CheckBoxPurgeDwg,
      *CheckBoxChgPolyImob;
  QDoubleSpinBox* EditRealGrosPoly;
  QComboBox* ComboBoxColorPoly;
  QPushButton *ButtonDraw, *ButtonClose, *ButtonSetEti;

 protected:
  void WorksLoaded() override;
  void Closing() override;

 private:
  QString OptionsFile() const;
  void ReadSettings();
  void WriteSettings() const;
  void SelectBaseDwg();
  void BaseDwgChanged();

  TPitDrawEnv FEnv;
};

// The table entry: false (and an empty list) unless "Desenaţi" passed its
// checks; then the list holds one entry per table row (empty for the rows
// not drawn), baseDwg the chosen base drawing and choices the placeholders
// and switches.
bool ShowFormDrawImobPIT(QWidget* owner, const TPitBatchIn& in, const TPitDrawEnv& env, QString& baseDwg,
                         QStringList& lstDwgFiles, TPitPlanArgs& choices);
// The CP entry: the one work of the CP editor (its folder may be empty: the
// DWG then goes into the work folder itself); the list holds one entry.
bool ShowFormDrawImobPITCP(QWidget* owner, const TPitDrawEnv& env, const QString& caleLucr, const QString& nrLucr,
                           const QString& folder, const QString& dwgFile, QString& baseDwg,
                           QStringList& lstDwgFiles, TPitPlanArgs& choices);

}  // namespace plovit::cadastre::gui
