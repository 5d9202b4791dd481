// The resize window TFormRszImg of RSI: the first image of the exchange
// file, its new size in per cent or pixels (linked, with or without keeping
// the aspect), the kernel, "keep position", and the resize job on the image
// worker with the start button turned stop button; the runner of RSI.
#pragma once

#include "CommandTable.h"
#include "ImgResize.h"
#include "WindowBus.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace plovit {
class TEditReal;
}

namespace plovit::imagery::gui {

struct TRszImgSetup {
  QString ExchFile, IniFile;
  quint64 CadWindow = 0;
};

class TFormRszImg : public QDialog, public TJobView {
  Q_OBJECT
 public:
  explicit TFormRszImg(const TRszImgSetup& setup, QWidget* parent = nullptr);
  ~TFormRszImg() override;

  bool HasRecords() const { return !ImgRecords.isEmpty(); }
  QString ClosingText() const { return FClosingCall; }
  bool Running() const { return FJob != nullptr; }
  const TRszFields& Fields() const { return FFields; }

  void Activate();
  void ButtonAplicaClick();
  // A field typed into by the user: 0 width %, 1 width px, 2 height %, 3 height px.
  void FieldEdited(int field, double value);

  std::function<void(int nr, const QString& text)> ShowError;

  QLineEdit* EditImgName = nullptr;
  QLabel *LabelImgSize = nullptr, *LabelFileSize = nullptr, *LabelAct = nullptr;
  TEditReal *EditRealWprc = nullptr, *EditRealWpix = nullptr, *EditRealHprc = nullptr, *EditRealHpix = nullptr;
  QComboBox* ComboBoxOptInterp = nullptr;
  QCheckBox *CheckBoxKeepRatio = nullptr, *CheckBoxKeepPosition = nullptr;
  QPushButton *ButtonAplica = nullptr, *ButtonCancel = nullptr;
  QProgressBar* ProgressBarProcAct = nullptr;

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
  void reject() override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void BuildWindow();
  void ShowFields();
  void SetBusy(bool busy);
  void ThreadDone();
  void FinishClose();
  void WriteOptions();

  TRszImgSetup FSetup;
  TRszFields FFields;
  TProcesareResize* FJob = nullptr;
  bool FActivated = false, FClosed = false, FShowing = false;
  QString FClosingCall;
  QString FSImageSize, FSFileSize;
  QWidget* FOptPanel = nullptr;
  std::unique_ptr<BusWindow> FBusWindow;
};

// The closing record of an image the job did not rewrite.
QStringList UnchangedImageRecord(const TImgTranRec& r);

int RunRszImg(frame::RunValues& values);

}  // namespace plovit::imagery::gui
