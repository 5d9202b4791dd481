// TFormRapCalcVal: the value-of-services report of one delivery of a
// systematic-cadastre contract. The contract's values (prices, percentages,
// delivery and reception-report numbers, VAT, decimals of money) on two pages
// by contract kind, the received properties counted once from the caller's
// table, the document generated into an RTF writer, previewed as a PDF made
// by the office converter in the run's private folder, and saved as RTF or
// PDF. The values are remembered in "VUD.ini", the placement and zoom in the
// program's settings file.
#pragma once

#include "FisRtf.h"
#include "ValCount.h"
#include "ValDoc.h"
#include "ValEntry.h"
#include "ValSettings.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QAction;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPdfDocument;
class QPdfView;
class QScreen;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace plovit {
class TEditReal;
}
namespace plovit::ui {
class TProgressBarProc;
}
namespace plovit::frame {
class TPlovCfgFile;
class TImageSigla;
}

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::gui {

// The dialog's lines in the language table (English and Romanian).
inline constexpr int kRapCalcValFirstLine = 8000;
// The preview's context menu.
inline constexpr int kRapCalcValMenuFirstLine = 8960;

struct TRapCalcValFiles {
  QString CaleProg;  // the program folder, with "/"
  QString IniFile;   // the program's settings file
  QString VudFile;   // the documentation options file ("VUD.ini")
  QString CfgFile;   // the configuration file (page setup)
};

class TFormRapCalcVal : public QDialog {
 public:
  // grid and cfg belong to the caller and outlive the dialog.
  TFormRapCalcVal(const TRapCalcValFiles& files, const TWorkRowStore& grid, frame::TPlovCfgFile& cfg,
                  const TValReportStart& start, QWidget* parent = nullptr);
  ~TFormRapCalcVal() override;

  // Counts (once) and writes the document of the active page; the preview
  // follows. False when the count was stopped or nothing was counted.
  bool GenerateReport();
  // Saves what the writer holds: a name ending in ".pdf" (any case) as PDF,
  // any other as RTF. Nothing while no report was generated.
  bool SaveReportTo(const QString& fileName);
  // The preview's zoom from the box's text (1..1000, else 100).
  void ComboBoxZoomChange();
  // Leaving the box: it shows the zoom in use, with "%".
  void ComboBoxZoomExit();
  int Zoom() const { return FZoom; }
  const TValCounts& Counts() const { return FCounts; }
  const documents::TRtfWriter& Writer() const { return FRtfWriter; }
  double Total() const { return FTotal; }
  // The values of the fields as the documents take them.
  TValContract ContractOfFields() const;
  // Why the preview shows no document ("" when it shows one).
  QString PreviewMessage() const;
  QString WarningText() const;
  bool PreviewShown() const;
  // The text the preview's "Copiaţi" puts on the clipboard ("" without a selection).
  QString SelectedText() const;
  // The window's resolution the fixed sizes were last laid out for.
  int FormPpi() const { return FPpi; }

  // The save dialog: returns false on cancel; replaceable for tests.
  std::function<bool(QString& fileName, int& filterIdx)> AskSaveName;
  // The page setup (the configuration dialog); true on OK. Replaceable for tests.
  std::function<bool(bool& styleChanged)> RunPageSetup;
  // Called after a page setup that changed the visual style (the caller restyles itself).
  std::function<void()> FOnStyleChanged;
  std::function<void()> FOnCfgWritten;

  // The form's events and the preview's context menu.
  void FormCreate();
  void FormActivate();
  void FormClose();
  void FormDestroy();
  void FormBeforeMonitorDpiChanged(int oldDpi, int newDpi);
  void FormAfterMonitorDpiChanged(int oldDpi, int newDpi);
  void RichEditRaportContextPopup(const QPoint& pos);
  void UndoClick();
  void CutClick();
  void CopyClick();
  void PasteClick();
  void DeleteClick();
  void SelectallClick();

  QLineEdit *EditNrLivr, *EditNrSubLivr, *EditNrPV;
  QDateEdit* DateTimePickerDataPV;
  TEditReal *EditRealCotaTVA, *EditRealProcNeident, *EditRealProcDispCL;
  QSpinBox* SpinEditNrZecLei;
  QTabWidget* PageControlOptCntr;
  QWidget *TabSheetPretImob, *TabSheetPretHa;
  TEditReal *EditRealPretImobExtrav, *EditRealPretImobIntrav, *EditRealProcLivrImob, *EditRealValPenalit;
  TEditReal *EditRealPretPerHa, *EditRealProcLivr, *EditRealProcSubLivr;
  QLabel *LabelProcLivr, *LabelProcSubLivr, *LabelWarning, *LabelPreview;
  QPushButton *ButtonSetPag, *ButtonGenRap, *ButtonSave, *ButtonClose;
  QComboBox* ComboBoxZoom;
  // The read-only preview of the report (the document as its PDF pages).
  QPdfView* RichEditRaport;
  QMenu* PopupMenuRE;
  QAction *Undo, *Cut, *Copy, *Paste, *Delete, *Selectall;
  TEditReal* EditRealPretTot;
  ui::TProgressBarProc* ProgressBarProcOper;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  // The dialog's parts, built in this order by the constructor.
  QGridLayout* BuildCommon();
  void BuildContractPages();
  QHBoxLayout* BuildToolsBar();
  void BuildPreview();
  QHBoxLayout* BuildBottomBar();
  void ConnectWindow();
  void NameControls();
  QString Text(int i, const QString& def) const;
  void ReadSettings();
  void ApplyDpi(int toPpi);
  void WMActivate(bool active);
  void HookScreen(QScreen* screen);
  void ScreenDpiChanged(int newDpi);
  void EditNrLivrChange();
  void EditNrSubLivrChange();
  // The reception report's date only with its number.
  void EditNrPVChange();
  // The total shown with the decimals of money.
  void SpinEditNrZecLeiChange();
  void ShowTotal();
  void ClearReport();
  void MakePreview();
  void ButtonGenRapClick();
  void ButtonSaveClick();
  void ButtonSetPagClick();

  TRapCalcValFiles FFiles;
  const TWorkRowStore& FXStringGridParc;
  frame::TPlovCfgFile& FPlovCfgFile;
  frame::TImageSigla* FImageSigla = nullptr;
  // What the caller said of its work (set at the start).
  bool FOpenDirSaved = true;
  QString FFileName;
  int FFilterIdx = 1;
  QString FTipCopie, FNumeJud, FNumeUAT, FNrSect, FAutor;
  TModeVUD FModeVUD = tmSC;
  TValCounts FCounts;
  documents::TRtfWriter FRtfWriter;
  int FZoom = 100;
  double FTotal = 0;
  int FPpi = 96;
  bool FCounting = false, FStopAsked = false, FClosed = false;
  // The form takes its activation steps when it is shown and when it comes
  // back from a window of its own (page setup, save dialog).
  bool FActivateDue = true;
  bool FScreenHooked = false;
  bool FSelAll = false;
  int32_t FWindowState = 0;
  QRect FBoundsRect;
  QMetaObject::Connection FScreenDpi;
  QString FSProcPltLivr, FSProcPltSubLivr, FPreviewMsg, FPreviewPdf;
  std::unique_ptr<QPdfDocument> FPdfDoc;
};

// Opens the report over the caller's table modally (the sector editor with
// its sector table, the UAT editor with its table of sector files).
void ShowFormRapCalcVal(QWidget* owner, const TWorkRowStore& grid, frame::TPlovCfgFile& cfg,
                        const TRapCalcValFiles& files, const TValReportArgs& args);

}  // namespace plovit::cadastre::gui
