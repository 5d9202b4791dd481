// The work options panel of the sector editor's window: the authorised
// person, the work's number and date, the sector's address, the default
// values, the accepted duplicate numbers and the paths, in a panel that
// slides in over the left side of the table. Its controls, their events,
// the values they hand to the work and take from it, and the undo of their
// changes.
#pragma once

#include <QObject>

#include "FrmRidAV.h"
#include "SCWinOptionsHost.h"

namespace plovit::cadastre {
struct TPersAut;
}

namespace plovit::cadastre::gui {

class TSCWinOptions {
 public:
  explicit TSCWinOptions(TSCOptionsHost& host);
  ~TSCWinOptions();

  // The slide-in area over the left side of central, with the panel's
  // controls laid out in it and the slide that opens and shuts it.
  void BuildSlideInSC(QWidget* central);
  // The focus followed (on) or no more (off, while the window goes): the
  // panel entered and left as a whole.
  void FollowFocusSC(bool on);
  // The events of the panel's controls the window's event filter hands on:
  // a double click on the authorised person's edits edits the person, on
  // the signature, deeds-folder and database edits it chooses the file; the
  // lists of the address boxes dropped down and closed; entering a control,
  // leaving it and the keys typed into it. True when the event was used.
  bool ControlEventSC(QObject* o, QEvent* e);
  // The focus still in the panel when the work is closed, saved or replaced:
  // the control's edit and the panel's step taken as when the focus leaves,
  // and a new visit begun for the focus that stays.
  void EndPanelVisit();
  // The panel opened or shut (with its slide unless animate is false).
  void SetOptPanelOpen(bool open, bool animate = true);
  bool OptPanelOpen() const { return FOptOpen; }
  // The panel placed over the left side of the table, between the tool bar
  // and the bottom bar.
  void PlaceOptPanel();
  // The panel's values into the work information (a save) and back (a load).
  void GetInfoSC(TInfo& info) const;
  void SetInfoSC(const TInfo& info);
  void FillAddressBoxes();
  void PanelFromData();
  void PanelToData();
  // The four address boxes set from a SIRUTA code (its own destination, or
  // the one given); false for an unknown code, the county then unselected.
  bool SelectAdrBySiruta(int32_t siruta);
  bool SelectAdrBySirutaDest(int32_t siruta, int dest);
  // The signature file chosen; warning 580 when holes are accepted; the
  // zone given to every row's description.
  void ButtonSelFisSemnAutClick();
  // The code of the default land-use category chosen ("A", "CC", ...);
  // empty when none is.
  QString GetCategFolImplSC() const;
  // The unit's, destination's and locality's lists dropped down in the
  // normal font, the bold one given back when they close.
  void ComboBoxAllDropDown(QComboBox* sender);
  void ComboBoxAllCloseUp(QComboBox* sender);
  // One item of the default land-use category list: its code, then "- " and
  // its name in a column of their own.
  void ComboBoxCategFolImplDrawItem(QPainter& painter, const QRect& rect, int index, bool selected);
  // The SIRUTA search and the clearing of the address.
  void ToolButtonClearAdrClick();
  // The drawing of the work: its CAD window brought to the front, else the
  // file opened with the desktop's program for drawings.
  void ButtonedEditFisDwgRightButtonClick();
  void ButtonedEditFisMdbRightButtonClick();
  // An undone or redone value of a recorded control (sender): set as the
  // control's value, inside the options panel for the panel's controls.
  void SGUndoRedoManagerParcControlTextChanged(QObject* sender, const QString& text);
  void SGUndoRedoManagerParcControlPointChanged(QObject* sender, QPoint point);
  // The same for a value kept as a stream: the authorised person's record.
  void SGUndoRedoManagerParcControlStreamChanged(QObject* sender, QIODevice& stream);
  // The signature file's dialog (tests replace it): the start file in, the
  // chosen file out (empty: cancelled).
  std::function<QString(const QString& start)> OpenDialogFileImg;
  // The panel's controls the other parts read and set, and the slide-in
  // area that holds them.
  QLineEdit* NumePrenumeAutEdit() const { return EditNumePrenumeAut; }
  QLineEdit* SerNrAutEdit() const { return EditSerNrAut; }
  QLineEdit* FisSemnAutEdit() const { return ButtonedEditFisSemnAut; }
  QToolButton* SelFisSemnAutButton() const { return ButtonSelFisSemnAut; }
  QLineEdit* NrLucrEdit() const { return EditNrLucr; }
  QDateEdit* DataLucrEdit() const { return DateTimePickerDataLucr; }
  QComboBox* JudBox() const { return ComboBoxJud; }
  QComboBox* TeritAdmBox() const { return ComboBoxTeritAdm; }
  QComboBox* DestTerenBox() const { return ComboBoxDestTeren; }
  QComboBox* LocBox() const { return ComboBoxLoc; }
  QLineEdit* NrSectCadEdit() const { return EditNrSectCad; }
  // The sector's and the work's numbers shown and kept in the work's data.
  void SetSectorNumber(const QString& nr);
  void SetWorkNumber(const QString& nr);
  // The authorised person of the work's data, and the person set.
  const TPersAut& PanelPersAut() const;
  void SetPanelPersAut(const TPersAut& person);
  // The work's data as the panel holds them (read only).
  const TSCPanel& Panel() const { return FPanel; }
  // A size in pixels at the editor's resolution.
  int ScaleToEditorDpi(int px) const;
  QComboBox* ZonaCoopBox() const { return ComboBoxZonaCoop; }
  QComboBox* ImobImprejBox() const { return ComboBoxImobImprej; }
  QComboBox* CategFolImplBox() const { return ComboBoxCategFolImpl; }
  QLineEdit* MentTerenImplEdit() const { return EditMentTerenImpl; }
  QCheckBox* AcceptGoluriBox() const { return CheckBoxAcceptGoluri; }
  QLineEdit* OmitDblNrCadEdit() const { return EditOmitDblNrCad; }
  QLineEdit* OmitDblNrCFEdit() const { return EditOmitDblNrCF; }
  QLineEdit* OmitDblNrIEEdit() const { return EditOmitDblNrIE; }
  QLineEdit* CaleActeEdit() const { return ButtonedEditCaleActe; }
  QLineEdit* FisDwgEdit() const { return ButtonedEditFisDwg; }
  QLineEdit* FisMdbEdit() const { return ButtonedEditFisMdb; }
  QScrollArea* PanelArea() const { return SplitViewOptLucr; }
  // The slide is running (the panel is placed when it ends).
  bool Sliding() const;

 private:
  // The county (box 0), unit (1), destination (2) or locality (3) chosen
  // by the user.
  void ComboBoxAddrChange(int box, int index);
  void CheckBoxAcceptGoluriClick(bool on);
  void ComboBoxZonaCoopChange(int index);
  // Entering a control opens the panel and keeps its value text; leaving it
  // records a changed value (one undo step) and marks the work modified;
  // the plain edits and the holes box first have their blanks collapsed.
  void AllEnter(QObject* sender);
  void AllExit(QObject* sender);
  void AllEditExit(QObject* sender);
  // A key on a combo box: Backspace or Delete clear its choice, Escape on a
  // closed list shuts the panel; true when the key was used.
  bool ComboBoxAllKeyDown(QObject* sender, int key);
  // The panel entered and left as a whole (the focus coming into its
  // fields from elsewhere and going out of them): every change made in it
  // meanwhile, another unit or destination included, is one undo step and
  // marks the work modified.
  void SplitViewOptLucrEnter();
  void SplitViewOptLucrExit();
  bool InOptPanel(const QWidget* w) const;
  void OptPanelFocusChanged(QWidget* old, QWidget* now);
  // The deeds folder, the drawing and the database edits (and the signature
  // file's): the full path as the hint when it does not fit, the drawing's
  // and the signature's icon on their button; a character a path cannot
  // hold refused with a hint and a beep, Escape shuts the panel. True when
  // the key was used.
  void ButtonedEditAllChange(QLineEdit* sender);
  bool ButtonedEditAllKeyPress(QLineEdit* sender, QChar key);
  void ButtonedEditFisSemnAutChange();
  // "Editaţi persoana autorizată": the documentation options opened on
  // their authorised person.
  void ButtonEditNumeAutClick();
  // The address boxes enabled in cascade, their captions alike, the box
  // whose SIRUTA code the sector takes in bold.
  void UpdateAddrCombosEnabled();
  // The SIRUTA search.
  void ToolButtonFindAdrSirutaClick();
  // The folder of the deeds and the land-title database chosen in their
  // dialogs; the deeds folder and the duplicate numbers left.
  void ButtonedEditCaleActeRightButtonClick();
  void ButtonedEditCaleActeExit();
  void EditOmitDblNrAllExit(QLineEdit* e);
  // A control's value as the undo history records it.
  QString ControlValueText(QObject* o) const;
  QWidget* BuildOptionsPanel(QWidget* parent);
  void BuildOptAddressSC(const plovit::ui::TWorkPanelKit& kit, QWidget* w);
  void BuildOptDefaultsSC(const plovit::ui::TWorkPanelKit& kit, QWidget* w, QValidator* pathFolder);

  TSCOptionsHost& H;
  // The work's data as the panel holds them.
  TSCPanel FPanel;
  // The receiver of the panel's controls' signals and the relay of their
  // events to the window: both end with the part.
  QObject FContext;
  QObject* FEvents = nullptr;
  QObject* ControlEvents();
  QScrollArea* SplitViewOptLucr = nullptr;
  QPropertyAnimation* FSlide = nullptr;
  QMetaObject::Connection FOptFocusConn;
  QLineEdit* EditNumePrenumeAut = nullptr;
  QLineEdit* EditSerNrAut = nullptr;
  QToolButton* ButtonEditNumeAut = nullptr;
  QLineEdit* ButtonedEditFisSemnAut = nullptr;
  QToolButton* ButtonSelFisSemnAut = nullptr;
  QLineEdit* EditNrLucr = nullptr;
  QDateEdit* DateTimePickerDataLucr = nullptr;
  QComboBox* ComboBoxJud = nullptr;
  QComboBox* ComboBoxTeritAdm = nullptr;
  QComboBox* ComboBoxDestTeren = nullptr;
  QComboBox* ComboBoxLoc = nullptr;
  QLabel* LabelJud = nullptr;
  QLabel* LabelTeritAdm = nullptr;
  QLabel* LabelDestTeren = nullptr;
  QLabel* LabelLoc = nullptr;
  QLineEdit* EditBCPI = nullptr;
  QLineEdit* EditNrSectCad = nullptr;
  QToolButton* ToolButtonFindAdrSiruta = nullptr;
  QToolButton* ToolButtonClearAdr = nullptr;
  QComboBox* ComboBoxZonaCoop = nullptr;
  QComboBox* ComboBoxImobImprej = nullptr;
  QComboBox* ComboBoxCategFolImpl = nullptr;
  QLineEdit* EditMentTerenImpl = nullptr;
  QCheckBox* CheckBoxAcceptGoluri = nullptr;
  QLineEdit* EditOmitDblNrCad = nullptr;
  QLineEdit* EditOmitDblNrCF = nullptr;
  QLineEdit* EditOmitDblNrIE = nullptr;
  QLineEdit* ButtonedEditCaleActe = nullptr;
  QLineEdit* ButtonedEditFisDwg = nullptr;
  QLineEdit* ButtonedEditFisMdb = nullptr;
  QLabel* LabelNota = nullptr;
  // The value a control had when it was entered (and the deeds folder's, the
  // address's), for the change its leaving records.
  QString FTextOnEnter, FCaleActeOnEnter, FAddressOnEnter;
  bool FOptOpen = false;
  // While the panel's controls are filled from the work: their events
  // record nothing. The holes box's warning 580 (off while an undo sets it).
  bool FFilling = false;
  bool FShowMsgZoneNeacop = true;
  // The font of a combo box whose list is dropped down.
  QFont FSaveFontStyle;
  // The icons of the drawing's and the signature's buttons.
  std::unique_ptr<ui::TImageList> FImagesFisDwg, FImagesFisSemn;
  QAction* FActionFisDwg = nullptr;
  QAction* FActionFisSemn = nullptr;
};

}  // namespace plovit::cadastre::gui
