// FormRapPct: the points report window of RPT (TFormRapPct). Points come into
// its grid from coordinate files (the command's, chosen ones, dropped ones)
// or from the total station over the serial link; "Deseneaza" runs the
// points report job on the grid's points and, when every point went, ends
// the run with "(InsPlovPct)". Equal names stop the job with their rows
// selected and the window open; only a ".TMP" input is deleted at closing.
#pragma once

#include "CalcRap.h"
#include "ComSetup.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QBoxLayout;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolButton;

namespace plovit {
class TEditReal;
class TEditCellEditor;
class TSerialLink;
class TTradCoo;
class TXStringGrid;
}  // namespace plovit
namespace plovit::frame {
struct RunValues;
class TPlovCfgFile;
}  // namespace plovit::frame
namespace plovit::gridmenu {
class TProcDataModule;
}
namespace plovit::ui {
class TProgressBarProc;
}

namespace plovit::survey::gui {

struct TRapPctSetup {
  QString InFile;     // the command's input file
  QString OutFile;    // the exchange file
  QString CaleProg, CfgFile, IniFile;
  QString LayFile;    // the layer file: the point layers' on flags follow the plan kind
};

// The open dialog's filters of coordinate files: all files, the
// configuration's coordinate files, CSV, TXT, XML, then one per instrument.
QStringList RapOpenFilters(const QString& cooExt);
// The filter index a chosen file stands for: under the first filter the one
// of its extension (the coordinate files 2, ".CSV" 3, ".TXT" 4, ".XML" 5).
int RapFilterIndexOfFile(int filterIdx, const QString& file, const QString& cooExt);

// The characters a path may not hold in the code file's edit.
bool CodeFileCharAllowed(QChar c);

class TFormRapPct : public QDialog, public terrain::TJobView {
  Q_OBJECT
 public:
  explicit TFormRapPct(const TRapPctSetup& setup, QWidget* parent = nullptr);
  ~TFormRapPct() override;

  // Replaceable for tests: an error message (its number and added text) and
  // the port setup dialog.
  std::function<void(int nrMsg, const QString& text)> ShowError;
  std::function<bool(TComSettings&)> EditCom;
  // The coordinate file chosen in the open dialog; the filter index (from 1)
  // is in and out. Empty: cancelled.
  std::function<QString(int& filterIdx)> PickCooFile;
  // The code file chosen in the open dialog (start: the one now named);
  // empty: cancelled. The code-file editor opened on a file.
  std::function<QString(const QString& start)> PickCodFile;
  std::function<void(const QString& file)> EditCodFile;
  // The about box the logo opens.
  std::function<void()> ShowAbout;
  int LastFilterIndex() const { return FLastFilterIndex; }
  // "Alege fisier" / "Aditioneaza fisier": the dialog, then the file read by
  // its kind (an instrument's raw file through its template).
  QString ChooseCooFile();
  bool LoadChosenFile(const QString& file);
  // The two buttons of the code file: choose it (kept relative to the
  // program folder when it lies there), edit it.
  void ChooseCodFileClick();
  void EditCodFileClick();
  gridmenu::TProcDataModule* GridMenu() const { return FGridMenu.get(); }

  // Loads a coordinate file after the rows already in the grid.
  bool LoadFile(const QString& file);
  // "Deseneaza": false when no job was started.
  bool Draw();
  void StartReceiving();
  void StopReceiving();
  bool Running() const { return FJob != nullptr; }
  bool Receiving() const { return FLink != nullptr; }
  const QString& ClosingText() const { return FClosing; }
  TXStringGrid* Grid() const { return FGrid; }
  // The rows that hold a name.
  int FilledRows() const;

  void JobInitProces() override;
  void JobStepIt() override;
  void JobSaltLaProcent(int procent) override;
  void JobFinalProces() override;
  void JobCircular() override;
  void JobLabel(bool visible, const QString& caption) override;
  void JobLabelInfo(bool visible, const QString& caption) override;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  // Esc, like "Inchideti", closes an open find window only.
  void keyPressEvent(QKeyEvent* e) override;

 public:
  void done(int r) override;

 private:
  void RunClosingSteps();
  // The configuration dialog's page for the group that holds w; -1 for none.
  int CfgPageOf(const QWidget* w) const;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void BuildWindow();
  // The window's parts, built in this order by BuildWindow.
  void BuildSourcePages();
  void BuildGrid();
  QVBoxLayout* BuildSideButtons();
  QGroupBox* BuildPlanGroup();
  QGroupBox* BuildPointGroup();
  QGroupBox* BuildOptionsGroup();
  QGroupBox* BuildCodeGroup();
  QHBoxLayout* BuildBottom();
  QHBoxLayout* BuildGridTools();
  void ConnectWindow();
  QPushButton* AddButton(const char* name, const QString& text, QBoxLayout* to);
  void FillFromCfg();
  void SaveToCfg();
  void SetControls(bool enabled);
  void ThreadDone();
  void Error(int nrMsg, const QString& text);
  void OnRx(int count);
  int FirstFreeRow() const;
  void RefreshPort();
  TComSettings CurrentCom() const;
  void AddInstrumentBytes(TTradCoo& trad, const QByteArray& bytes);
  // A whole-number name from 0 to 2147483647, not below the largest seen,
  // becomes the largest seen; a new name is offered one above it.
  void UpdateNextPointNumber(const QString& name);
  void UpdateNextPointNumberFromGrid();
  void UpdateGridMenu();
  void UpdateGridTools();
  void GridMenuClick(int item);
  void WriteSettings();

  TRapPctSetup FSetup;
  std::unique_ptr<frame::TPlovCfgFile> FCfg;
  std::unique_ptr<TExecutaCalculeRapAndTab> FJob;
  std::unique_ptr<TSerialLink> FLink;
  std::unique_ptr<TTradCoo> FTradCoo;
  QString FClosing;
  bool FFillingCfg = false;  // the controls are being filled from the configuration
  bool FClosingDone = false;  // the closing steps ran for this showing
  bool FFirstShow = true;
  int FLastRow = 1;
  qint64 FLastNrPct = 1;  // the largest whole-number name seen
  TEditCellEditor* FNameEditor = nullptr;

  QTabWidget* FPages;
  QLineEdit *FEditDFin, *FEditDFcod;
  QComboBox* FInstr;
  QLabel *FLabelPort, *FLabelWait, *FLabelSag, *FLabelAct, *FLabelNrPctElim;
  TXStringGrid* FGrid;
  QPushButton *FBtnOpenFin, *FBtnSetCom, *FBtnAdd, *FBtnStop, *FBtnDelAll, *FBtnDraw, *FBtnClose, *FBtnOpt,
      *FBtnHelp, *FBtnOpenCod, *FBtnEditCod;
  QRadioButton* FTipPlan[3];
  TEditReal *FScara, *FHtxt, *FWtxt, *FUtxt, *FDpct, *FDmin;
  QCheckBox *FPlan3D, *FDrawText, *FOpt, *FElim, *FOrd, *FVerSupra, *FVerDen, *FDrawSymb, *FInterpCod;
  ui::TProgressBarProc* FBar;
  QTimer* FTimer;
  QWidget* FLogo = nullptr;
  QComboBox* FFont = nullptr;
  QToolButton *FToolFind = nullptr, *FToolRenum = nullptr, *FToolSwap = nullptr, *FToolToXL = nullptr,
              *FToolToWD = nullptr;
  std::unique_ptr<gridmenu::TProcDataModule> FGridMenu;
  int FLastFilterIndex = 2;
  std::vector<TEditCellEditor*> FEditors;  // owned
};

int RunRapPct(frame::RunValues& values);
// RPT: the unattended redraw with "T", else the points report window.
int RunRpt(frame::RunValues& values);

}  // namespace plovit::survey::gui
