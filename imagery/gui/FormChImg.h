// The window TFormChImg of IMH: the images of the exchange file with their
// checks, the new type, compression, colour format, inversion and mirror,
// and the checked images rewritten one after another on the image worker;
// every image leaves one result record, processed or not. The runner of IMH.
#pragma once

#include "CommandTable.h"
#include "ImgFormat.h"
#include "PlovCfgFile.h"
#include "TranImgDoc.h"
#include "WindowBus.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace plovit::imagery::gui {

struct TChImgSetup {
  QString ExchFile, IniFile, CaleProg, CfgFile;
  quint64 CadWindow = 0;
};

// What the options give the job: the extension, the target format and grey.
struct TChImgChoice {
  QString ExtOut;
  TPixelFormat PixelFormatOut = pfCustom;
  bool GrayScaleOut = false;
};
TChImgChoice ChImgChoice(bool changeType, int extIndex, bool changeColours, int colourIndex);

class TFormChImg : public QDialog, public TJobView {
  Q_OBJECT
 public:
  explicit TFormChImg(const TChImgSetup& setup, QWidget* parent = nullptr);
  ~TFormChImg() override;

  bool HasRecords() const { return FDoc.Count() > 0; }
  QString ClosingText() const { return FClosingCall; }
  bool Running() const { return FJob != nullptr; }
  TTranImgDoc& Doc() { return FDoc; }

  void Activate();
  void ButtonAplicaClick();
  void UpdateEnabled();

  std::function<void(const TImgMsg&)> ShowMsg;

  QListWidget* CheckListBoxFisiere = nullptr;
  QLabel *LabelImgSize = nullptr, *LabelFileSize = nullptr, *LabelAct = nullptr;
  QCheckBox *CheckBoxSchExt = nullptr, *CheckBoxComprima = nullptr, *CheckBoxSchPal = nullptr,
            *CheckBoxInvCul = nullptr, *CheckBoxMirror = nullptr;
  QComboBox *ComboBoxImgExt = nullptr, *ComboBoxImgSchPal = nullptr;
  QRadioButton *RadioMirrorH = nullptr, *RadioMirrorV = nullptr;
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
  void FillFileList();
  void ShowImageInfo(int i);
  void StartImage();
  void ThreadDone();
  void SetBusy(bool busy);
  void FinishClose();
  void Msg(int kind, int nr, const QString& text);

  TChImgSetup FSetup;
  TTranImgDoc FDoc;
  frame::TPlovCfgFile FCfg;
  TJobOptions FOpt;
  TProcesareFormat* FJob = nullptr;
  int FNrImgDeSchimbat = -1;
  bool FFilling = false, FClosed = false;
  QString FClosingCall;
  QString FSImageSize, FSFileSize;
  QWidget *FListPanel = nullptr, *FOptPanel = nullptr;
  std::unique_ptr<BusWindow> FBusWindow;
};

int RunChImg(frame::RunValues& values);

}  // namespace plovit::imagery::gui
