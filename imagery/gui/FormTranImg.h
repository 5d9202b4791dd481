// The transform-images window TFormTranImg of IMG: the images the CAD side
// listed with their control points, the fit of the chosen option with the
// residuals, the points saved and loaded, and the checked images transformed
// one after another on the image worker; the runner of IMG.
#pragma once

#include "CommandTable.h"
#include "ImgCtrlPoints.h"
#include "ImgTransform.h"
#include "PlovCfgFile.h"
#include "TranImgDoc.h"
#include "WindowBus.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QProgressBar;
class QRadioButton;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace plovit::imagery::gui {

struct TTranImgSetup {
  QString ImgOutFile, ImgInFile;  // "TimgOut.coo", "TimgIn.coo"
  QString CaleProg, CfgFile, IniFile;
  quint64 CadWindow = 0;
};

class TFormTranImg : public QDialog, public TJobView {
  Q_OBJECT
 public:
  explicit TFormTranImg(const TTranImgSetup& setup, QWidget* parent = nullptr);
  ~TFormTranImg() override;

  // False when the image list file held no record: the run ends at once.
  bool HasRecords() const { return FDoc.Count() > 0; }
  // The closing LISP call the start-up sends (code 100), empty for none.
  QString ClosingText() const { return FClosingCall; }
  // True once an image was transformed in this run.
  bool TransformedAny() const { return FTransformed > 0; }

  // The first activation's work (the file checks, image 0 shown); runs once.
  void Activate();

  // Replaceable for tests: messages, questions, file choices, the CAD.
  std::function<void(const TImgMsg&)> ShowMsg;
  std::function<int(const QString& question)> Confirm;  // ui::mrYes, mrNo, mrCancel
  std::function<QString(const QString& proposed, bool save)> AskFile;
  std::function<void(int code, const QString& text)> SendToCad;
  std::function<bool()> RunOptions;  // the configuration dialog; true on OK

  // The controls, by their names (also for the tests).
  QListWidget* CheckListBoxFisiere = nullptr;
  QTreeWidget* ListViewPct = nullptr;
  QRadioButton* RadioOpt[6] = {};
  QLabel *LabelSo = nullptr, *StaticTextSo = nullptr, *LabelAct = nullptr;
  QLabel *LabelInfoImgSize = nullptr, *LabelInfoFileSize = nullptr, *LabelTime1 = nullptr, *LabelTime2 = nullptr;
  QPushButton *ButtonTran = nullptr, *ButtonCancel = nullptr, *ButtonOpt = nullptr;
  QPushButton *ButtonSavePct = nullptr, *ButtonLoadPct = nullptr;
  QToolButton *ToolButtonListaAdd = nullptr, *ToolButtonListaDel = nullptr, *ToolButtonListaMoveUp = nullptr,
              *ToolButtonListaMoveDown = nullptr;
  QProgressBar* ProgressBarProcAct = nullptr;

  TTranImgDoc& Doc() { return FDoc; }
  bool Running() const { return FJob != nullptr; }

  // The actions of the controls.
  void ButtonTranClick();
  void ButtonSavePctClick();
  void ButtonLoadPctClick();
  void ButtonOptClick();
  void ListaAddClick();
  void ListaDelClick();
  void ListaMoveClick(int delta);
  void SelectImage(int index);
  void SelectOption(int option);

  // TJobView
  void ShowStep(bool visible, const QString& caption) override;
  void SetButtonCaption(const QString& caption) override;
  void ProgressInit(int count) override;
  void ProgressMarquee() override;
  void ProgressPosition(int percent) override;
  void ProgressClear() override;

  // How long closing the window waits for a running or stopped job to leave.
  int CloseWaitMs = 30000;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  // Escape ends the window like its close button.
  void reject() override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // The closing steps, once, however the window ends.
  void FinishClose();
  bool FClosed = false;
  void BuildWindow();
  void ConnectWindow();
  void SetTexts();
  void FillFileList();
  void ShowImageInfo(int index);
  void FillPointList();
  void ComputeCoefficients();
  void UpdateListButtons();
  void SetBusy(bool busy);
  void StartImageJob();
  void StopImageJob();
  void ThreadDone();
  void PointClicked(QTreeWidgetItem* item);
  void ReadSettings();
  void WriteSettings();
  void WriteOptionToCfg();
  void Msg(int kind, int nr, const QString& text);
  int CurrentIndex() const;

  TTranImgSetup FSetup;
  TTranImgDoc FDoc;
  frame::TPlovCfgFile FCfg;
  TTranImgCfg FImgCfg;
  TFitTexts FFit;
  TProcesareTransf* FJob = nullptr;
  int FNrImgDeTransf = -1;
  bool FFilling = false;
  bool FCloseAfterRun = false;
  int FTransformed = 0;
  qint64 FTini = 0, FTinitot = 0;
  QString FClosingCall;
  QString FSImageSize, FSFileSize;
  QSplitter* FSplit = nullptr;
  QGroupBox* FOptGroup = nullptr;
  QWidget *FListPanel = nullptr, *FPointPanel = nullptr;
  std::unique_ptr<BusWindow> FBusWindow;
};

// IMG: the window over "TimgOut.coo"; "TimgIn.coo" emptied first.
int RunTranImg(frame::RunValues& values);

}  // namespace plovit::imagery::gui
