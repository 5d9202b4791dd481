// The supplementary-information dialog of a work (TFormInfoSupl, "Informaţii
// suplimentare despre lucrarea cu numărul ..."): ten tabs of thin widgets over
// the headless working copy of cadastre/work (InfoSuplCtl). ShowFormInfoSupl
// is the modal dialog of the CP editor; ShowFormInfoSuplCM opens one modeless
// window per row of the multiple-cadastre table, which hands the row's new
// record back through the finalize event.
//
// The coordinates dialog of the study zone is reached through
// SetInfoSuplZoneEditor (the program sets it when that dialog is present).
#pragma once

#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

#include "DescFav.h"
#include "InfoSuplCtl.h"
#include "InfoSuplExch.h"
#include "WindowBus.h"

class QAction;
class QCheckBox;
class QHBoxLayout;
class QMenu;
class QResizeEvent;
class QUrl;
class QComboBox;
class QGroupBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace plovit {
class TComboCellEditor;
class TEditReal;
class TXStringGrid;
namespace frame {
class TPlovCfgFile;
}
}  // namespace plovit

namespace plovit::cadastre {
class TPersonList;
class TParcela;
}  // namespace plovit::cadastre

namespace plovit::cadastre::gui {

// The table's cell-setting event: sender, column, row, text.
using TSetEditEvent = std::function<void(QObject* sender, int col, int row, const QString& value)>;

// The files the dialog uses: the program settings file (placement, "ContrServ",
// favourites), the exchange file, the program folder and the document-model
// folders the scanned files are relative to. Empty: beside the program.
struct TInfoSuplFiles {
  QString iniFile, exchFile, progDir;
  QStringList docFolders;
};
TInfoSuplFiles& InfoSuplFiles();

// The study zone's coordinates dialog: edits the points of the parcel named
// "Zona studiată"; true on "Ok". The parcels' coordinates dialog unless
// another is set (an empty one sets that dialog back).
using TInfoSuplZoneEditor = std::function<bool(QWidget* owner, frame::TPlovCfgFile* cfg, TLstParcPoint& points)>;
void SetInfoSuplZoneEditor(TInfoSuplZoneEditor editor);

// The tab a caller wants the modal dialog opened on (-1: unset).
extern int InfoSuplTabToOpen;
// Set while a modal dialog is open.
extern bool InfoSuplModalOpen;

// The ten pages, chosen from a list at the left (ten captions do not fit
// one row of tabs at the larger screen scales).
class TInfoSuplPages : public QWidget {
 public:
  explicit TInfoSuplPages(QWidget* parent);
  void addTab(QWidget* page, const QString& caption);
  int count() const;
  int currentIndex() const;
  void setCurrentIndex(int index);
  QString tabText(int index) const;
  QListWidget* List() const { return FList; }

 private:
  QListWidget* FList = nullptr;
  QStackedWidget* FStack = nullptr;
};

class TFormInfoSupl : public QDialog {
 public:
  TFormInfoSupl(QWidget* owner, bool perRow);
  ~TFormInfoSupl() override;

  void SetAllCfgValue(TXStringGrid* grid, uint8_t operType, const QString& parcCadHnd, const QString& nrLucr,
                      int nrZecDist, const TPersonList* persons, const TParcela* parc, const TInfoSuplLucr& rec);
  // The record from the controls (first form), or with the incoming number
  // and date (second form).
  TInfoSuplLucr GetAllCfgValue();
  TInfoSuplLucr GetAllCfgValueWithLucr();
  void SelectTab(int index);
  void SetUnitDecimals(int n);

  // "Ok" and "&Verificare"; true when "Ok" closed the window.
  bool ButtonOKClick();
  void ButtonVerifClick();
  // The drawing exchange: the requests and the answers on the window bus.
  void ButtonSelVecClick();
  void ButtonSelZonaClick();
  void ButtonEditZonaClick();
  qint64 OnCopyData(const QString& text, qint64 code);
  // The clipboard paste of neighbour texts.
  bool PasteVecEnabled() const;
  void PasteVec();
  // Favourites of a description kind (1 .. 4).
  void AddFav(TDescType kind);
  void LoadFav(TDescType kind);
  // The group clipboard of a tab's sub-record.
  void CopySub(TInfoSuplCtl::TSubRec k, bool cut);
  void PasteSub(TInfoSuplCtl::TSubRec k);
  // The neighbour picker of the current side row.
  void PickNeighbours();
  // The side rows re-resolved after their cells changed: point labels looked
  // up among the parcel's (an unknown one emptied), lengths recomputed.
  void RefreshSidePoints();
  // A cell of the neighbours' grid left: its rule applied, a bad code told.
  void VecCellLeft(int col, int row);
  // Leaving "Tip proiect:" names it in the first item of "Tipul lucrării:".
  void TipProiLeft();
  // The hint of "Notarea:": its text with the note of the update objects ticked.
  void UpdateNotaHint();

  WindowHandle BusHandle() const { return FBus ? FBus->Handle() : 0; }
  TInfoSuplCtl& Ctl() { return FCtl; }
  int GridRow() const { return FGridRow; }

  // For the table's windows.
  TXStringGrid* FGrid = nullptr;
  int FGridRow = -1;
  TSetEditEvent FFinalizeEvent;
  frame::TPlovCfgFile* FPlovCfgFile = nullptr;
  // The dialogs the list and tick pickers would show; tests replace them.
  std::function<bool(std::vector<TDescFavEntry>& entries, int& chosen, bool& changed, TDescType kind)> FavChooser;
  std::function<bool(TPVEdit::Pick& pick)> NeighbourChooser;
  // Questions: 6 Yes, 7 No, 2 Cancel; tests replace them.
  std::function<int(int number, const QString& arg, bool withCancel)> Ask;
  // The open dialog of a file row (started at the current file) and the
  // desktop's opening of a file or folder; tests replace them.
  std::function<QString(const QString& title, const QString& start)> FileChooser;
  std::function<bool(const QUrl& url)> OpenUrl;

  // The file rows of a table's window: the chosen or typed path stored
  // relative to the first, else the second document-model folder; the right
  // button of the edit opens an existing file.
  void SelectFileRow(int i);
  void FileRowLeft(int i);
  void OpenFileRow(int i);
  QAction* FileRowOpenAction(int i) const { return FFileOpen[size_t(i)]; }
  // What follows the resolution, applied at showing, at every activation and
  // when the window's screen or its resolution changes while it is open: at a
  // new resolution the window's size and the grids' column widths are scaled
  // from the one applied before and the window is kept in its monitor's work
  // area; then the date formats, the screen's menu, message and hint fonts
  // and the equal label widths of the file rows.
  void ApplyResolution(int dpi);
  int AppliedDpi() const { return FAppliedDpi; }
  QToolButton* FileRowSelectButton(int i) const { return FFileSelect[size_t(i)]; }
  // The grid menu of the neighbourhood tab, acting on the grid last entered.
  QMenu* PVGridMenu() const { return FPVMenu; }
  void SetPVMenuGrid(TXStringGrid* g);
  // The row tools of the points grid: 0 add below, 1 delete (302 for a
  // named point), 2 up, 3 down.
  void PctRowTool(int kind);
  // The whole text as hint of every edit and combo box whose text is cut.
  void UpdateLongTextHints();

  // ---- controls (object names as the fields' names)
  TInfoSuplPages* PageControlOpt = nullptr;
  std::array<QCheckBox*, kObiectInscrCount> CheckInscr{};
  std::array<QWidget*, kObiectInscrCount> EditInscr{};
  QCheckBox* CheckObs = nullptr;
  QComboBox* ComboObs = nullptr;
  QComboBox* ComboObsMotiv = nullptr;
  QLabel* LabelObsMotiv = nullptr;
  QLineEdit *EditNord = nullptr, *EditSud = nullptr, *EditVest = nullptr, *EditEst = nullptr;
  QPushButton* ButtonSelVec = nullptr;
  QLineEdit *EditNrTotPagDoc = nullptr, *EditNrContrServ = nullptr, *EditTermenZile = nullptr;
  QDateEdit* DateContrServ = nullptr;
  QToolButton *ButtonLastContr = nullptr, *ButtonLastRgi = nullptr;
  QLineEdit *EditCodServRGI = nullptr, *EditSumaServRGI = nullptr;
  QPushButton* ButtonCalcTarif = nullptr;
  std::array<QLineEdit*, 3> EditFiles{};
  std::array<QWidget*, 3> RowFiles{};
  QCheckBox* CheckComplCerInfo = nullptr;
  QLineEdit *EditNrCerSolInfo = nullptr, *EditCodRgiCerInfo = nullptr, *EditSumaRgiCerInfo = nullptr;
  QDateEdit* DateCerSolInfo = nullptr;
  QPlainTextEdit* MemoObiectCerInfo = nullptr;
  QListWidget* ListDecl = nullptr;
  QPlainTextEdit *MemoDescGen = nullptr, *MemoDescConstr = nullptr, *MemoDescCFveche = nullptr,
                 *MemoDescOper = nullptr;
  TXStringGrid* GridDenPctUtlDM = nullptr;
  std::array<QToolButton*, 4> ButtonAddFav{}, ButtonLoadFav{};
  TXStringGrid *GridPropPV = nullptr, *GridVecPV = nullptr, *GridLatPV = nullptr;
  QLineEdit* EditNrPagPV = nullptr;
  QPushButton* ButtonPickVec = nullptr;
  QListWidget* ListObiectAct = nullptr;
  QRadioButton *RadioExtConstr = nullptr, *RadioRadConstr = nullptr;
  QCheckBox *CheckActFol = nullptr, *CheckActDest = nullptr;
  QPlainTextEdit* MemoAlteObiectAct = nullptr;
  QToolButton* ButtonAddObiectAct = nullptr;
  QLineEdit *EditLocAmpl = nullptr, *EditFelApart = nullptr, *EditModNrApart = nullptr, *EditNrNivBloc = nullptr;
  QSpinBox *SpinNrScBloc = nullptr, *SpinNrBalc = nullptr;
  TEditReal* EditSupBalc = nullptr;
  QCheckBox* CheckAreDepend = nullptr;
  QPlainTextEdit* MemoObsUI = nullptr;
  QComboBox *ComboTipProi = nullptr, *ComboTipLucr = nullptr, *ComboTermenExec = nullptr, *ComboCalitPers = nullptr,
            *ComboLimGard = nullptr, *ComboConstrExist = nullptr, *ComboConstrVec = nullptr;
  QLineEdit *EditObiectLucr = nullptr, *EditProiInv = nullptr, *EditConstrProi = nullptr, *EditRetExist = nullptr,
            *EditDescrZona = nullptr;
  QToolButton* ButtonAddRetea = nullptr;
  QCheckBox* CheckZonaStud = nullptr;
  QPushButton *ButtonEditZona = nullptr, *ButtonSelZona = nullptr;
  QLabel* LabelZonaPct = nullptr;
  QPlainTextEdit* MemoMotivRectif = nullptr;
  QToolButton* ButtonMotivRectif = nullptr;
  QCheckBox *CheckComplCerCU = nullptr, *CheckComplCerEA = nullptr;
  QComboBox* ComboScPlan = nullptr;
  QPlainTextEdit* MemoScopSol = nullptr;
  QLineEdit* EditDescrIdImob = nullptr;
  QToolButton* ButtonScopSol = nullptr;
  QLabel* LabelScaraPAD = nullptr;
  QPushButton *ButtonVerif = nullptr, *ButtonOK = nullptr, *ButtonCancel = nullptr;
  QList<QWidget*> GroupInscr, GroupObs, PagePV, PageUI, PageRT, PageAct, PageRectif, PageCU;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void reject() override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget* BuildLucrare();
  // The work page's parts, built in this order by BuildLucrare.
  QGroupBox* BuildInscrGroup(QWidget* page, QVBoxLayout* v);
  QGroupBox* BuildObsGroup(QWidget* page, QVBoxLayout* v);
  QGroupBox* BuildVecGroup(QWidget* page);
  void BuildContrGroup(QWidget* page, QVBoxLayout* v);
  void BuildFileRows(QWidget* page, QVBoxLayout* v);
  QWidget* BuildCerInfo();
  QWidget* BuildDecl();
  QWidget* BuildDesc();
  QWidget* BuildPV();
  // The neighbourhood page's parts, built in this order by BuildPV.
  QToolButton* BuildPVHead(QWidget* page, QVBoxLayout* v);
  void BuildPVNeighbours(QWidget* page, QVBoxLayout* v);
  void BuildPVSides(QWidget* page, QVBoxLayout* v);
  void ConnectPVGrids();
  QWidget* BuildAct();
  QWidget* BuildUI();
  QWidget* BuildRT();
  QWidget* BuildRectif();
  QWidget* BuildCU();
  QToolButton* ClipButton(QWidget* parent, TInfoSuplCtl::TSubRec k);
  void BuildFileRow(int i, QHBoxLayout* row);
  void BuildPVMenu();
  void UpdatePVMenu();
  void AfterPVMenuEdit();
  void RestorePlacement();
  void LongTextHint(QWidget* w);

  void ToControls();
  void FromControls();
  void ShowPV();
  void ShowSides();
  void FromPVGrids();
  void ApplyTypeEnabling();
  void ApplyInnerEnabling();
  void UpdateFavButtons();
  void ShowFault(const TInfoSuplFault& f);
  QString ResolveFile(const QString& p) const;
  QString RowNrLucr() const;
  int AskQ(int number, const QString& arg, bool withCancel);
  bool ConfirmLost();
  void WritePlacement();

  TInfoSuplCtl FCtl;
  bool FPerRow = false;
  bool FFilling = false;
  bool FClosingAfterOk = false;
  bool FActivated = false;
  int FAppliedDpi = 0;
  std::array<QLabel*, 3> FFileLabels{};
  QString FParcCadHnd;
  std::unique_ptr<BusWindow> FBus;
  QString FBusError;
  std::array<int, 4> FFavCount{};
  QLabel* FLabelPct = nullptr;
  QPoint FVecCell;
  std::array<TComboCellEditor*, 2> FPointEditors{};
  std::array<QAction*, 3> FFileOpen{};
  std::array<QToolButton*, 3> FFileSelect{};
  QMenu* FPVMenu = nullptr;
  TXStringGrid* FPVMenuGrid = nullptr;
  QAction *FPVCut = nullptr, *FPVCopy = nullptr, *FPVPaste = nullptr, *FPVDelete = nullptr, *FPVSelectAll = nullptr;
  QList<QWidget*> FLongHinted;
};

// The modal dialog: true on "Ok" with the record handed back.
bool ShowFormInfoSupl(QWidget* owner, uint8_t operType, const QString& nrLucr, int nrZecUI, int nrZecDist,
                      const TPersonList* persons, const TParcela* parc, frame::TPlovCfgFile* cfg,
                      TInfoSuplLucr& rec);

// The window of a multiple-cadastre row: brought forward on the tab when the
// row has one already, else created, filled from the CSV string and shown.
TFormInfoSupl* ShowFormInfoSuplCM(TXStringGrid* grid, uint8_t operType, const QString& parcCadHnd,
                                  const QString& csvInfoSupl, const QString& nrLucr, int row, int nrZecUI,
                                  int nrZecDist, const TPersonList* persons, const TParcela* parc,
                                  frame::TPlovCfgFile* cfg, TSetEditEvent finalizeEvent, int tab = 255);

}  // namespace plovit::cadastre::gui
