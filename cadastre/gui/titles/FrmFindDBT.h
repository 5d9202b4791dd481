// TFormFindDBT: the land-title parcel search window ("Preluare parcele din
// baza de date extrasă din DDAPT"), one modeless window per process. The
// filter panel on the left (TFilterDBT), on the right the results of the last
// search with the description of the current parcel (ParcDescr) and the
// taken-over parcels (TSavedParcGrid); the two reports of the extract open
// from its buttons. The window is a thin layer: every rule lives in the
// headless pieces it shows.
#pragma once

#include "FilterDBT.h"
#include "FormPlace.h"
#include "ParcDescr.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QDoubleSpinBox;
class QVBoxLayout;
class QAction;
class QLabel;
class QMenu;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTableView;
class QTimer;
class QToolButton;
class QTreeWidget;

namespace plovit {
class TXStringGrid;
class TIniFis;
}
namespace plovit::frame {
struct RunValues;
}

namespace plovit::cadastre {
class TDdaptFoundRows;
}

namespace plovit::cadastre::gui {

class TSavedParcGrid;
class TFoundRowsView;

class TFormFindDBT : public QWidget {
  Q_OBJECT
 public:
  explicit TFormFindDBT(const QString& settingsFile, QWidget* parent = nullptr);
  ~TFormFindDBT() override;

  // Opens an extract in place of the one shown (its filter lists read
  // again, the filter itself from the settings file when asked).
  bool OpenExtract(const QString& mdbFile, bool useFiltersFromFile = true);
  // Connects to the extract the window names and fills the window: its
  // lists, the filter from the settings when useFiltersFromFile, the parcels
  // the filter finds (applyFilter) or all of them. False, after message
  // 294, when the extract cannot be opened.
  bool InitForm(bool useFiltersFromFile, bool applyFilter);
  // The extract the window names, and the last one chosen ("LastMdbFilePath").
  void SetMdbFilePath(const QString& f) {
    FmdbFilePath = f;
    if (!f.isEmpty()) FLastMdbFilePath = f;
  }
  const QString& LastMdbFilePath() const { return FLastMdbFilePath; }
  // "Alegeţi fişierul extras din DDAPT"; the file asked through AskMdbFile
  // (given the start file) when set, else the open dialog.
  void ChooseExtract();
  std::function<QString(const QString& start)> AskMdbFile;
  void SetDocFolders(const QString& caleActe1, const QString& caleActe2) { FCaleActe1 = caleActe1, FCaleActe2 = caleActe2; }
  void SetCsvSeparator(QChar ch) { FChCsv = ch; }
  QChar CsvSeparator() const { return FChCsv; }
  TddaptDB* Db() const { return FddaptDB.get(); }
  const QString& MdbFilePath() const { return FmdbFilePath; }

  // The search button: refused with 296, 297 or 294 when no extract is open.
  void Search();
  TFilterDBT& Filter() { return FFilter; }
  // The filter controls into the filter, and back.
  void ControlsToFilter();
  void FilterToControls();
  int ResultCount() const;
  void SetCurrentResult(int row);
  TSavedParcGrid* Saved() const { return FSaved.get(); }
  // The result of a taken-over row (tarla, parcel, title and area); the
  // first result when none holds it; nothing when the four cells are empty.
  void LocateSavedParcelInDB(int row);
  // The scanned title found in the first, then the second folder tree and
  // opened through the desktop; message 276 when there is none.
  void ViewTitle(const QString& nrTitlu);
  // The hint of a taken-over cell: the holders one per line; long remarks
  // with their "<BR>" as line breaks.
  QString SavedCellHint(int col, int row) const;
  // "Adăugaţi parc…" and "Adăugaţi tot" / "Opreşte".
  void AddCurrentParcel();
  void AddAllParcels();
  // The settings: read at creation, written when the window closes (three
  // tries 200 ms apart, then the failure shown; closing never waits longer).
  void ReadSettings();
  bool WriteSettings();
  // The taken-over grid's column order and widths written at once.
  bool SaveColumnOrder();
  QString DBCsvLastFile;
  // The files the CSV commands read or write (a file dialog unless replaced).
  std::function<QString(bool save, const QString& start)> AskCsvFile;
  void LoadFromFile();
  QString CsvDialogStart() const;
  // Files and folders dropped on the taken-over grid: every ".csv" file
  // (any case; in a folder and its sub-folders) loaded in turn, other files
  // passed over. Returns the files loaded.
  int LoadDroppedFiles(const QStringList& names);
  void SaveToFile();

  // Controls.
  QListWidget *CheckListBoxLoc = nullptr, *CheckListBoxDestTeren = nullptr, *CheckListBoxTipTitlu = nullptr,
              *CheckListBoxStareTitlu = nullptr, *CheckListBoxCategFol = nullptr;
  QPlainTextEdit *MemoNrCadIE = nullptr, *MemoNrTarla = nullptr, *MemoNrParc = nullptr, *MemoPers = nullptr,
                 *MemoNrTitlu = nullptr;
  QCheckBox *CheckBoxInclDerivTarla = nullptr, *CheckBoxSortTarla = nullptr, *CheckBoxInclDerivParc = nullptr,
            *CheckBoxSortParc = nullptr, *CheckBoxSortSup = nullptr, *CheckBoxIgnorePrenume = nullptr,
            *CheckBoxInclDerivTitlu = nullptr, *CheckBoxKeepFilter = nullptr;
  QDoubleSpinBox *EditRealSmin = nullptr, *EditRealSmax = nullptr;
  // The clear button of each filter box ("Ştergeţi valorile introduse"; none
  // for the check lists), in the order of the boxes.
  std::vector<QToolButton*> ClearButtons;
  QPushButton *ButtonSearch = nullptr, *SpeedButtonClearAll = nullptr;
  QLabel *LabelCountAll = nullptr, *LabelCountDB = nullptr, *LabelCountGridParc = nullptr;
  QTableView* DBGridDDAPT = nullptr;
  QTreeWidget* ListViewSelParc = nullptr;
  TXStringGrid* XStringGridSavedParc = nullptr;
  QCheckBox *SizeCheckBoxNoAddAnulateTP = nullptr, *SizeCheckBoxSortPersAlfabet = nullptr,
            *SizeCheckBoxNoAddParcSameData = nullptr;
  QPushButton *SizeBitBtnAddParcToGrid = nullptr, *SizeButtonAddAllParcToGrid = nullptr,
              *SizeButtonAddFromFile = nullptr, *SizeButtonSaveToFile = nullptr, *SizeButtonOpenMdbFile = nullptr,
              *SizeButtonRapTP = nullptr, *SizeButtonChkEmptySpace = nullptr, *SizeButtonClose = nullptr,
              *ButtonExpToExcel = nullptr, *ButtonHelp = nullptr;
  QToolButton *ToolButtonRowAdd = nullptr, *ToolButtonRowDel = nullptr, *ToolButtonRowMoveUp = nullptr,
              *ToolButtonRowMoveDown = nullptr, *ToolButtonDelAll = nullptr, *ToolButtonReverse = nullptr,
              *ToolButtonUndo = nullptr, *ToolButtonRedo = nullptr, *ToolButtonSetWinLeft = nullptr,
              *ToolButtonSetWinRight = nullptr, *ToolButtonStayOnTop = nullptr;
  // "Menţine fereastra în faţă": in front at the right edge; off, back where it was.
  void SetStayOnTop(bool on);
  void ApplyFontSettings();
  // The taken-over grid's menu (undo, redo; file; export; renumber; find,
  // find next, replace; auto-fit; cut, copy, paste; delete; select all) and
  // the enabling of its items.
  QMenu* PopupMenuGrid = nullptr;
  void UpdateSavedGridCommands();
  void RenumberCurrentNumbers();
  // The start number of a renumbering asked (prompt, the proposed text in
  // and the answer out); an input box unless replaced.
  std::function<bool(const QString& prompt, QString& value)> AskRenumberStart;
  // The row-menu button beside the current row and its title menu (handed
  // to TitleMenuShown in place of showing it when that is set).
  QToolButton* RowMenuButton() const { return FRowMenuButton; }
  void PopupTitleMenu();
  std::function<void(QMenu*)> TitleMenuShown;
  // The description's selected lines to the clipboard.
  void CopyDescription(bool valuesOnly);

 signals:
  void Closed();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget* BuildFilterPanel();
  // The filter panel's parts, built in this order by BuildFilterPanel.
  void BuildFilterHead(QWidget* panel, QVBoxLayout* outer);
  void BuildFilterBoxes(QWidget* inner, QVBoxLayout* col);
  void ConnectFilterPanel();
  // The window's parts, built in this order by the constructor.
  QGroupBox* BuildResultsBox();
  QGroupBox* BuildDescriptionBox();
  QGroupBox* BuildSavedBox();
  QHBoxLayout* BuildBottomBar();
  void ConnectWindow();
  void RefreshCounts();
  void ShowSelectedParcel();
  // The result columns at their stored or designed widths, a designed one
  // never narrower than its header's text; the hidden columns hidden.
  void FitResultColumns();
  void UpdateCommands();
  QString FirstNameSep() const;
  void RunSearch(bool applyFilter);
  void WriteColumnOrder(TIniFis& ini) const;
  void SetDocked(QToolButton* button, bool on);
  void BuildSavedGridMenu();
  void UpdateRowMenuButton();
  QAction *FMenuUndo = nullptr, *FMenuRedo = nullptr, *FMenuSave = nullptr, *FMenuExport = nullptr,
          *FMenuRenum = nullptr, *FMenuReplace = nullptr, *FMenuCut = nullptr, *FMenuPaste = nullptr,
          *FMenuDelete = nullptr;
  QToolButton* FRowMenuButton = nullptr;
  void UpdateDockHints();

  QString FSettingsFile, FmdbFilePath, FLastMdbFilePath, FCaleActe1, FCaleActe2;
  QChar FChCsv = QLatin1Char(';');
  std::unique_ptr<TddaptDB> FddaptDB;
  std::unique_ptr<TDdaptFoundRows> FRows;
  std::unique_ptr<TFoundRowsView> FView;
  std::unique_ptr<TSavedParcGrid> FSaved;
  TFilterDBT FFilter;
  TParcDescrState FDescr;
  bool FSyncing = false, FUseStopAdd = false, FShownOnce = false, FStopFindRow = false;
  bool FStopSelectRow = false;
  int FResultWidths[15] = {};
  int FPanelLeftW = 281;
  QVBoxLayout* FSavedLay = nullptr;
  ui::TRect FLastRectSelf;
  QTimer* FWheelTimer = nullptr;
  QSplitter *FMainSplitter = nullptr, *FRightSplitter = nullptr;
  int FBoxHeights[2] = {-1, -1};  // the results and description boxes as stored
  bool FFirstPlacement = false, FSyncDock = false;
  std::vector<QLabel*> FCountLabels;
};

// Opens the one window of the process on the extract, or brings it forward
// with the new extract.
TFormFindDBT* ShowFormFindDBT(const QString& mdbFile, const QString& caleActe1, const QString& caleActe2,
                              QChar chCsv, const QString& settingsFile);

// The same, the filter preset from an editor's selected cells when all four
// lists are given: the whole filter cleared, then the tarla, parcel, title
// and person lines and, with useSup, the area bounds.
TFormFindDBT* ShowFormFindDBTFilter(const QString& mdbFile, const QString& caleActe1, const QString& caleActe2,
                                    QChar chCsv, const QString& settingsFile, const QStringList* tarla,
                                    const QStringList* parcela, const QStringList* titlu, const QStringList* persons,
                                    double supMin, double supMax, bool useSup);

// Closes the window when it shows (before its editor reloads its file).
void CloseFormFindDBT();

// A window of this class in another process, as the start-up found it:
// the first placement of "/DB" is a cascade step below and right of it.
void SetFindDBTOtherInstance(bool exists, const QRect& rect, int state);
// Whether an editor has opened the window (its placement then lies in
// "FormFindDBTall setting").
bool FindDBTOpenedFromEditor();

// The start-up's "/DB": the window as the run's main form on the extract
// named on the command line; the run ends when it closes.
int RunFindDBT(frame::RunValues& values);
// The settings file of "/DB" (the program folder's "Plovit.ini" unless set).
QString& FindDBTSettingsFile();
// The program configuration "/DB" reads (the program's own when empty).
QString& FindDBTConfigFile();
// The documentation options file the window reads (the program folder's
// "VUD.ini" when empty).
QString& FindDBTOptionsFile();

}  // namespace plovit::cadastre::gui
