// The work-options panel of the multiple-cadastre window: its layout, the
// address boxes, what it shows of the work and reads back, its steps of the
// work's history. Made by the window, which it knows through
// TCMOptionsPanelHost alone.
#pragma once

#include <memory>

#include "FrmGenCM.h"

namespace plovit::ui {
struct TImageList;
}

namespace plovit::cadastre::gui {

class TCMOptionsPanel {
 public:
  explicit TCMOptionsPanel(TCMOptionsPanelHost& host) : W(host) {}

  // The operation type chosen in the panel: the first-property type follows.
  void ComboBoxTipOperCadChange();
  // What the checks read of the options panel.
  TCMPanel PanelStateCM() const;
  // The attached files expressed against the base folders of the panel
  // (after the works or scans folder changed); the number of paths changed.
  int RelinkAttachedFilesCM();
  void BuildOptionsPanelCM(QWidget* central, QHBoxLayout* body);
  void BuildOptDefaultsCM(QVBoxLayout* form);
  void BuildOptPathsCM(QVBoxLayout* form);
  void ConnectAddressBoxesCM();
  void ShowPanelFromInfo(const TInfo& info);
  void PanelToInfo(TInfo& info) const;
  void FillAddressBoxes();
  void PanelUndoBegin();
  void PanelUndoEnd();
  // The focus still in the panel when the work is closed, saved or replaced:
  // the control's edit and the panel's step taken as when the focus leaves,
  // and a new step begun for the focus that stays.
  void EndPanelVisit();
  void RecordPanelText(QLineEdit* edit, const QString& oldText);
  // The right buttons of the path edits: a folder for the scanned deeds or
  // the works (also on a double click), the land-title database extract of
  // the unit. The choice is kept relative to the work file's folder, one
  // step of the history.
  void ButtonedEditCaleAllRightButtonClick(QLineEdit* edit);
  void ButtonedEditFisMdbRightButtonClick();
  // The scanned-deeds folder set to dir (kept relative to the work file's
  // folder when inside it) by a command, the attached files already named
  // against it: one step of the history, the scan search folders set again.
  void SetScanFolderCM(const QString& dir);
  // The source drawing: the CAD window that holds it brought forward, else
  // the file opened by the desktop; nothing when it is neither.
  void ButtonedEditFisDwgRightButtonClick();
  // A path edit's text changed: the drawing's button shows the file's own
  // icon when the file exists; every path edit takes its whole text as the
  // hint when the edit cannot show it beside its button.
  void ButtonedEditAllChange(QLineEdit* sender);
  // The file dialog of the database extract (title, start folder); tests
  // replace it.
  std::function<QString(const QString& title, const QString& dir)> ChooseMdbFileDialog;
  QString FDbInitialDir;  // the last database folder
  // The address found by a SIRUTA code typed into an input box (the code
  // chosen, else the last found, proposed), or emptied after question 312;
  // a change of the place is one step of the history.
  void ToolButtonFindAdrSirutaClick();
  void ToolButtonClearAdrClick();
  // The input box of the SIRUTA search (caption, prompt, value); tests
  // replace it.
  std::function<bool(const QString& caption, const QString& prompt, QString& value)> SirutaQueryDialog;
  // The last code found, as the settings keep it.
  int32_t RememberedFindSiruta = 0;
  void RecordPanelChoice(QComboBox* combo, const QString& oldText);
  void SetSirutaDestFromUndo(int siruta, int dest);
  // The place of the works changed by a command: one step of the history
  // (inside the command's own step when one is open).
  void RecordPlaceChangeCM(int oldSiruta, int oldDest);
  // The authorised person shown in its two edits (filled, not typed: no
  // step of the history).
  void ShowPersAut(const TPersAut& p);
  // The panel no longer follows the focus (the window is going).
  void StopFollowingFocus() { QObject::disconnect(FPanelFocus); }
  // The panel's undo bracket and the values when the focus entered it.
  bool FPanelUndoOpen = false;
  int FLastSiruta = 0, FLastDestTeren = -1;
  QString FTextOnEnter;

  // What the window and the other parts read and set of the panel: the work
  // date and number as typed, the county (index, text), the unit's name, the
  // scanned-deeds folder's label, the source drawing, the land-title
  // extract, the authorised person's name and its two edits (null before
  // they are made), the defaults of the works' first property (land-use
  // code, mention, operation type, first-property type), the control a
  // failed check names (null: none), the edits of the panel.
  QString WorkDate() const;
  QString WorkNr() const;
  void SetWorkNr(const QString& nr);
  int JudIndex() const;
  QString JudText() const;
  QString UatText() const;
  QString ScanFolderCaption() const;
  QString SourceDrawing() const;
  void SetSourceDrawing(const QString& file);
  QString LandTitleDb() const;
  QString PersAutName() const;
  QLineEdit* PersAutNameEdit() const { return EditNumePrenumeAut; }
  QLineEdit* PersAutSerNrEdit() const { return EditSerNrAut; }
  QString CategFolCode() const;
  QString MentTeren() const;
  uint8_t OperType() const;
  uint8_t FirstPropType() const;
  QWidget* FaultControl(TCMControl control) const;
  QList<QLineEdit*> Edits() const;
  // The panel slid open to width or closed (at once without animate).
  void Slide(bool open, int width, bool animate);

 private:
  // The panel and its controls.
  QWidget* PanelOptLucr = nullptr;
  QPropertyAnimation* FSlide = nullptr;
  QLineEdit* EditNumePrenumeAut = nullptr;
  QLineEdit* EditNrLucr = nullptr;
  QLineEdit* EditDataLucr = nullptr;
  QComboBox* ComboBoxJud = nullptr;
  QComboBox* ComboBoxTeritAdm = nullptr;
  QComboBox* ComboBoxDestTeren = nullptr;
  QComboBox* ComboBoxLoc = nullptr;
  QLineEdit* EditSerNrAut = nullptr;
  QComboBox* ComboBoxTipOperCad = nullptr;
  QComboBox* ComboBoxTipPrimImob = nullptr;
  QComboBox* ComboBoxCategFolImpl = nullptr;
  QLineEdit* EditMentTerenImpl = nullptr;
  QLineEdit* EditBCPI = nullptr;
  QLineEdit* ButtonedEditCaleActe = nullptr;
  QLineEdit* ButtonedEditFisDwg = nullptr;
  QLineEdit* ButtonedEditFisMdb = nullptr;
  QLineEdit* ButtonedEditCaleLucr = nullptr;
  QLabel* LabelCaleActe = nullptr;
  QToolButton* ToolButtonFindAdrSiruta = nullptr;
  QToolButton* ToolButtonClearAdr = nullptr;
  QAction* FActionFisDwg = nullptr;               // the drawing's right button
  std::shared_ptr<ui::TImageList> FImagesFisDwg;  // the icon of the drawing's file

  TCMOptionsPanelHost& W;
  // The panel's boxes are being filled (not typed), a step of the history is
  // being undone or redone: neither records a step.
  bool FFilling = false;
  bool FUndoing = false;
  // The connection that follows the focus into and out of the panel.
  QMetaObject::Connection FPanelFocus;
};

}  // namespace plovit::cadastre::gui
