// The window of the CP documentation editor, TFormGenCP: a thin main window
// over TCPEditor. Left the operation type, the holders and the deeds; right
// the work data bar ("Opţiuni generale": surveyor, work number with the
// works-register menu, work date and its kind, plan scale), the place of the
// property frame (PanelFrameImob) and the button bar. The window stands on
// the message bus as "TFormGenCP" and answers the CAD side and the other
// instances there; files dropped on the property tree open the first
// documentation file among them.
//
// PanelFrameImob holds the property frame TFrameImob, reached by the editor
// through TCPFrameImobSeam; the 2D view of the frame's properties sits under
// the deeds.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

#include "GenCPEditor.h"
#include "Imobile.h"
#include "WindowBus.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTableWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;

namespace plovit { class TXStringGrid; }
namespace plovit::frame { struct RunValues; class TPlovCfgFile; class TImageSigla; }
namespace plovit::ui { class TProgressBarProc; }
namespace plovit::cadastre { class TCheckGridCP; struct TMsgItem; }

namespace plovit::cadastre::gui {

class TCPWorkBar;
class TFrameActe;
class TFrameImob;
class TFramePers;
class TFrameViewPnt;

// The editor's way into the property frame: its properties, its tree, the
// CAD's outline and area answers (taken by the frame's coordinates panel for
// the parcel or land row that asked), the operation type and its flag.
class TCPFrameImobSeam : public TCPPropertyFrame {
 public:
  explicit TCPFrameImobSeam(TFrameImob* frame) : FFrame(frame) {}
  TImobile& Imobile() override;
  void LoadImobileInTreeView() override;
  void ClearAll() override;
  bool LoadPolyFromTmpFile(const QString& exchFile) override;
  bool LoadAreaFromTmpFile(const QString& exchFile) override;
  void SetOperType(int type) override;
  void SetLotIniAlip(bool value) override;
  bool GetModificat() const override;
  void SetModificat(bool value) override;
  bool ValidateProperties() override;

 private:
  TFrameImob* FFrame;
};

class TFormCheckTabCP;

class TFormGenCP : public QMainWindow {
  Q_OBJECT
 public:
  // code: "GCP" or "/CP"; cmdFile: the file of "/CP"; drawing: the drawing of "GCP".
  TFormGenCP(const TCPEditorFiles& files, const QString& code, const QString& cmdFile, const QString& drawing,
             QWidget* parent = nullptr);
  ~TFormGenCP() override;

  TCPEditor& Editor() { return *FEditor; }
  WindowHandle BusHandle() const { return FBus ? FBus->Handle() : 0; }
  // The save dialog (tests replace it): folder and proposed name in, file out.
  std::function<QString(const QString& dir, const QString& proposed)> SaveDialog;
  std::function<QString(const QString& dir)> OpenDialog;
  // The dialog that associates a works register (tests replace it): the file proposed in, the chosen file out.
  std::function<QString(const QString& proposal)> RegLucrAssocDialog;

  // The first activation's work (loads the documentation); once.
  void FirstActivation();
  // Dropped names on the property tree.
  bool DropFiles(const QStringList& names);
  // The copy-data handler of the bus window.
  qint64 OnCopyData(const CopyDataMessage& m);
  // The layout as the settings keep it.
  TCPLayout CurrentLayout() const;
  // The commands.
  void OpenClick();
  void SaveCPxmlClick();
  void SaveAsClick();
  void ShowSavedHint();
  // "Salvaţi selectat" (Ctrl+T): the check run, then the files ticked in the
  // pick list written; "Salvaţi documentaţia" (Ctrl+D): the final PDF of the
  // documents ticked and ordered in the pick list.
  void SaveSelectedClick();
  void SaveAllDocsClick();
  // The tick dialog (tests replace it): the caption's object, the names with
  // their ticks in and out (reordered when showMove), true on "Salvaţi".
  std::function<bool(const QString& what, QStringList& names, QList<bool>& ticks, bool showMove)> TickDialog;
  std::function<QString(const QString& dir, const QString& proposed)> DocFinDialog;
  QAction* SaveSelectedAction() const { return ItemSaveSel; }
  QAction* SaveDocFinAction() const { return ItemSaveDocFin; }
  void CloseFileClick();
  void ShowInExplorerClick();
  void ShowData();
  TFrameImob* FrameImob() const { return FrameImob1; }
  TFramePers* FramePers() const { return FramePers1; }
  TFrameActe* FrameActe() const { return FrameActe1; }
  // The holders and the deeds as the persons and deeds frames hold them
  // taken into the work (when a frame changed them): the documentation is
  // then modified. The header's pending input is taken too.
  void SyncPersons();
  // The deeds only; stopEditing ends the grid's cell editing first (a
  // command); otherwise the cells are taken as they stand.
  void SyncDeeds(bool stopEditing);
  // Ctrl+Z / Ctrl+Y: the edits still open ended and recorded, then one step
  // of the documentation's history back or forth (a beep when none).
  void UndoRedo(bool redo);
  // "Informaţii suplimentare": the dialog of the work's supplementary
  // information (on the page asked for by a check message, else the last).
  void SizeButtonInfoSuplLucrClick();
  // The dialog (tests replace it): the record in and out, true on accept.
  std::function<bool(TInfoSuplLucr& rec, const TParcela* parc)> InfoSuplDialog;

  // ---- check runs and the check window (FrmGenCPCheck.cpp)
  // "Verificare date CP": the check window's run (or its Stop while one runs).
  void ButtonValidAllClick();
  // "Desenează PAD", its menu item "Desenaţi parcele şi text titulari" and
  // the attribute report.
  void ButtonDrawPADClick();
  void DrawParcAndTitlClick();
  void ToolButtonRapAtribClick();
  // "Desenaţi PIT", "Desenaţi în Google Earth" / "Salvaţi în fişier Google Earth".
  void DrawPITClick();
  void DrawOrSaveGEClick(bool draw);
  // The save dialog of the Google Earth file (tests replace it): the proposed file in, the chosen out.
  std::function<QString(const QString& proposed)> SaveGEDialog;
  // The PIT dialog (tests replace it).
  std::function<bool(QString& baseDwg, QString& targetDwg, TPitPlanArgs& args)> PitDialog;
  void ToolButtonCfgOptClick();
  void ToolButtonOptVUDClick();
  // The logo clicked: the about box (nothing while the editor is busy).
  void ImageSiglaClick();
  // The about box (tests replace it).
  std::function<void()> AboutDialog;
  frame::TImageSigla* Sigla() const { return ImageSigla; }
  QWidget* ButtonMidPanel() const { return PanelBtnMid; }
  // The deeds panel's largest height: what the operation type and the
  // persons' smallest height leave of the left panel.
  int ActeMaxHeight() const;
  // Picks the PAD of a merge, split or boundary rectification (tests answer it).
  std::function<int(const QStringList& texts, const QString& itemName)> PickPadDialog;
  // "Salvează fişiere": the editor's own checks on their workers, then the
  // save on this thread (FinalizeCheckAndSave).
  void StartCheckAndSave();
  // The header's pending input into the editor before a command: the scale
  // edit's text (as on leaving it) and the works-register switch and file.
  void TakeHeaderInputs();
  void EditRealScaraExit();
  // The check window made when needed and shown in the remembered panel.
  bool ShowCheckWindow(bool selFirstErr, TCheckGridCP* checker);
  TFormCheckTabCP* CheckWindow() const { return FFormCheckTabCP; }
  // The dock panels: 0 left, 1 right, 2 bottom of the right panel.
  QWidget* DockPanel(int index) const;
  // Docks the check window into a panel (shown at its remembered or default size).
  bool DockCheckWindow(int index);
  // The check window hidden by the user: its panel is remembered and hidden.
  void CheckWindowAfterHide();
  int DockingIndexChk() const { return FDockingIndexChk; }
  // The check window released at a point of the screen (dragged by its top
  // bar or its title bar): docked into the panel of the zone there; outside
  // every zone it floats, the panels hidden and none remembered.
  void CheckWindowDropped(const QPoint& globalPos);
  // A message of the check window selected (isClick) or gone to.
  void GoToMsgItem(bool isClick, const TMsgItem* item);
  // A message's point or segment zoomed to and marked in the 2D view.
  void MarkMsgItem(const TMsgItem* item);
  QPushButton* ValidAllButton() const { return ButtonValidAll; }
  // A check-and-save run is going on.
  bool SaveRunning() const { return FSaveRunning; }
  // Called when a check-and-save run has ended (tests wait for it).
  std::function<void(bool saved)> SaveRunEnded;

 signals:
  void Closed();

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ConnectSaveProgress();
  void BuildControls();
  // The parts of the window BuildControls lays out in turn.
  void BuildLeftPanelCP();
  TCPWorkBar* BuildWorkBarCP(QVBoxLayout* right);
  QWidget* BuildButtonBarCP(TCPWorkBar* optBar);
  void ConnectControlsCP();
  // The program's fonts on the window, its bars and its frames.
  void InitFontsCP();
  // The screen's menu, message and hint fonts at the sizes of the program's
  // fonts for the window's resolution.
  void SetScreenFontsCP();
  void SyncFrames(bool stopEditing);
  // A frame changed parts (TCPEditor::TEditPart; 0: only a look): what the
  // frames changed recorded as a step once the event at hand is handled (one
  // step for any number of calls before it). key: the cell edited, whose
  // next edits merge into the step; empty, or calls of different keys: the
  // step merges with none before it.
  void PostRecordEdits(unsigned parts, const QString& key);
  void RecordFrameEdits();
  // The cell that has the focus, as the key that merges its edits into one
  // step (empty: none).
  QString EditKey() const;
  // The end of an edit in a cell of g (its cell editors, its replace) told
  // as an edit of part, keyed by the cell.
  void WatchCellEdits(TXStringGrid* g, unsigned part);
  void BuildMenus();
  void BuildRegLucrMenu();
  void ApplyLayout(const TCPLayout& l);
  void OperTypeChanged(int index);
  void ShowPersAut();
  void FillRecentMenu();
  void TrackHeader(QWidget* w, std::function<QString()> value);
  bool OpenWithQuestion(const QString& fileName);
  QString HeaderDateText() const;
  void FinalizeCheckAndSave();
  void FinalizeCheckSaveSelected(bool invalid, bool geomErr);
  void ShowCheckRunEnd(bool invalid, bool stopped);
  bool Tick(const QString& what, QStringList& names, QList<bool>& ticks, bool showMove);
  void ShowSavedFiles();
  void SetDockPanelVisible(int index, bool show);
  // The bottom pane shown at want pixels as far as the property frame leaves room.
  void FitBottomPanel(int want);
  QWidget* GoControl(TCPGoControl c) const;
  void PrepareDrawHooks();
  void PanelBtnMidResize();
  void PanelDatePropResize();

  // The documentation's file, its lock and read-only mark; the editor's.
  std::unique_ptr<TWorkDocument> FDoc;
  std::unique_ptr<TCPEditor> FEditor;
  // The record posted and not yet made: the key of the cell, whether it may
  // merge; held while a dialog is open (its edit is whole once it closes).
  bool FRecordPosted = false, FRecordMayMerge = true;
  QString FRecordKey;
  std::unique_ptr<TCPFrameImobSeam> FSeam;
  std::unique_ptr<BusWindow> FBus;
  std::unique_ptr<frame::TPlovCfgFile> FPlovCfgFile;
  QString FCode, FCmdFile, FDrawing;
  bool FActivated = false, FFinished = false;
  TCPLayout FLayout;
  std::map<QWidget*, std::function<QString()>> FHeaderValues;
  std::unique_ptr<TCheckGridCP> FCheckGridCP;
  TFormCheckTabCP* FFormCheckTabCP = nullptr;
  QWidget* PanelLeftChk = nullptr;
  QWidget* PanelRightChk = nullptr;
  QWidget* PanelBottomChk = nullptr;
  QPushButton* ButtonValidAll = nullptr;
  QToolButton* ButtonDrawPAD = nullptr;
  QMenu* PopupMenuDraw = nullptr;
  QAction* ItemDrawParcTitl = nullptr;
  QAction* ItemSavePdf = nullptr;
  QAction* ItemDrawPlnsRel = nullptr;
  QAction* ItemDrawPIT = nullptr;
  QAction* ItemDrawGE = nullptr;
  QAction* ItemSaveGE = nullptr;
  QToolButton* ToolButtonRapAtrib = nullptr;
  QToolButton* ToolButtonCfgOpt = nullptr;
  QToolButton* ToolButtonOptVUD = nullptr;
  int FDockingIndexChk = 2;  // -1: none
  QSize FDockingRectChk;
  int FBottomWantChk = 0;  // the bottom pane's wanted height
  bool FSaveRunning = false;
  bool FSaveStopped = false;
  bool FSaveSelective = false;
  QTimer* FDropSettle = nullptr;
  QAction* ItemSaveSel = nullptr;
  QAction* ItemSaveAs = nullptr;
  // "Salvaţi ca ..." with the blanks the window's screen scale asks for.
  void ApplySaveAsCaption();
  bool FSaveAsFollowsScreen = false;
  QAction* ItemSaveDocFin = nullptr;

  QWidget* PanelBtnMid = nullptr;
  frame::TImageSigla* ImageSigla = nullptr;
  ui::TProgressBarProc* ProgressBarProcOper = nullptr;
  QWidget* PanelTipOperCad = nullptr;
  TCPWorkBar* PanelAllOpt = nullptr;
  QWidget* PanelPers = nullptr;
  QWidget* PanelActe = nullptr;
  QSplitter* SplitterVert = nullptr;
  QSplitter* SplitterOrizPers = nullptr;
  QWidget* PanelStg = nullptr;
  QWidget* PanelDre = nullptr;
  QComboBox* ComboBoxTipOperCad = nullptr;
  QCheckBox* CheckBoxLotIniAlip = nullptr;
  QLabel* LabelOperNote = nullptr;
  TFramePers* FramePers1 = nullptr;
  TFrameActe* FrameActe1 = nullptr;
  QLineEdit* EditNumePrenumeAut = nullptr;
  QLineEdit* EditSerNrAut = nullptr;
  QLineEdit* EditNrLucr = nullptr;
  QToolButton* ToolButtonMenuRegLucr = nullptr;
  QComboBox* ComboTxtColTipData = nullptr;
  QDateEdit* DateTimePickerDataLucr = nullptr;
  QLineEdit* EditRealScara = nullptr;
  QWidget* PanelFrameImob = nullptr;
  TFrameImob* FrameImob1 = nullptr;
  TFrameViewPnt* FrameViewPnt1 = nullptr;
  QTreeWidget* TreeViewImobParc = nullptr;  // the frame's tree
  QPushButton* SizeButtonInfoSuplLucr = nullptr;
  QPushButton* ButtonHelp = nullptr;
  QToolButton* ButtonOpenCP = nullptr;
  QToolButton* ButtonSaveCP = nullptr;
  QPushButton* ButtonExit = nullptr;
  QMenu* PopupMenuOpenCP = nullptr;
  QMenu* MenuRecent = nullptr;
  QMenu* PopupMenuRegLucr = nullptr;
  QAction* ItemShowInExplorer = nullptr;
  QAction* ItemCloseFile = nullptr;
  QAction* ItemRegOpen = nullptr;
  QAction* ItemRegExplorer = nullptr;
  QAction* ItemUseAtSaveLucr = nullptr;
};

// The runner of "GCP" and "/CP": the window as the run's main form until it closes.
int RunGenCP(frame::RunValues& values);

}  // namespace plovit::cadastre::gui
