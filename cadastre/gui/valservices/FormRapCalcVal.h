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
class QDateEdit;
class QLabel;
class QLineEdit;
class QPdfDocument;
class QPdfView;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace plovit {
class TEditReal;
}
namespace plovit::frame {
class TPlovCfgFile;
}

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::gui {

// The dialog's lines in the language table (English and Romanian).
inline constexpr int kRapCalcValFirstLine = 8000;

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

  // The save dialog: returns false on cancel; replaceable for tests.
  std::function<bool(QString& fileName, int& filterIdx)> AskSaveName;
  // The page setup (the configuration dialog); true on OK. Replaceable for tests.
  std::function<bool(bool& styleChanged)> RunPageSetup;
  std::function<void()> OnStyleChanged;

  QLineEdit *EditNrLivr, *EditNrSubLivr, *EditNrPV;
  QDateEdit* DateTimePickerDataPV;
  TEditReal *EditRealCotaTVA, *EditRealProcNeident, *EditRealProcDispCL;
  QSpinBox* SpinEditNrZecLei;
  QTabWidget* PageControl;
  TEditReal *EditRealPretImobExtrav, *EditRealPretImobIntrav, *EditRealProcLivrImob, *EditRealValPenalit;
  TEditReal *EditRealPretPerHa, *EditRealProcLivr, *EditRealProcSubLivr;
  QLabel *LabelProcLivr, *LabelProcSubLivr, *LabelWarning, *LabelPreview;
  QPushButton *ButtonSetPag, *ButtonGenRap, *ButtonSave, *ButtonClose;
  QComboBox* ComboBoxZoom;
  QPdfView* PreviewRaport;
  TEditReal* EditRealPretTot;
  QProgressBar* ProgressBarProcOper;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QString Text(int i, const QString& def) const;
  void ReadSettings();
  // At close: the placement and zoom, and the contract's values.
  void FormClose();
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
  const TWorkRowStore& FGrid;
  frame::TPlovCfgFile& FCfg;
  TValReportStart FStart;
  TValCounts FCounts;
  documents::TRtfWriter FRtfWriter;
  QString FFileName;
  int FFilterIdx = 1;
  int FZoom = 100;
  double FTotal = 0;
  bool FCounting = false, FStopAsked = false, FClosed = false;
  QString FSProcPltLivr, FSProcPltSubLivr, FPreviewMsg, FPreviewPdf;
  std::unique_ptr<QPdfDocument> FPdfDoc;
};

// Opens the report over the caller's table modally (the sector editor with
// its sector table, the UAT editor with its table of sector files).
void ShowFormRapCalcVal(QWidget* owner, const TWorkRowStore& grid, frame::TPlovCfgFile& cfg,
                        const TRapCalcValFiles& files, const TValReportArgs& args);

}  // namespace plovit::cadastre::gui
