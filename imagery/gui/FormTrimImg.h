// The trimming window TFormTrimImg of TRI: the first image of the exchange
// file, its thumbnail loaded once at the first activation, a preview of the
// trimmed image rebuilt after every change of the background colour (from
// the colour button or picked from the thumbnail), of the boundary line or
// of the outline option, and the full trim on the image worker with the
// start button turned stop button; the runner of TRI.
#pragma once

#include "CommandTable.h"
#include "ImgTrim.h"
#include "WindowBus.h"

#include <QColor>
#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace plovit::ui {
class TColorBtn;
}

namespace plovit::imagery::gui {

struct TTrimImgSetup {
  QString ExchFile, IniFile;
  quint64 CadWindow = 0;
};

class TFormTrimImg : public QDialog, public TJobView {
  Q_OBJECT
 public:
  explicit TFormTrimImg(const TTrimImgSetup& setup, QWidget* parent = nullptr);
  ~TFormTrimImg() override;

  bool HasRecords() const { return !ImgRecords.isEmpty(); }
  QString ClosingText() const { return FClosingCall; }
  bool Running() const { return FJob != nullptr; }
  // 1 full trim, 2 thumbnail, 3 preview: what the running (or last) job is.
  int TipExitThread() const { return FTipExitThread; }
  bool Picking() const { return FShowThumb; }

  // The first activation's work (runs once; later activations change nothing).
  void Activate();
  void ButtonAplicaClick();
  void StartPickColour();
  // A click on the preview area at a point of the label.
  void PreviewClicked(const QPoint& at);
  void StartPreviewJob();

  std::function<void(int nr, const QString& text)> ShowError;
  std::function<void(const QString& text)> ShowMessage;

  QLineEdit* EditImgName = nullptr;
  QLabel *LabelImg1 = nullptr, *LabelImg2 = nullptr, *LabelImg3 = nullptr;
  ui::TColorBtn* ColorBtnCulFund = nullptr;
  QPushButton* ButtonCulFundPick = nullptr;
  QCheckBox *CheckBoxDrawLimTrim = nullptr, *CheckBoxOptDrawPrevMg = nullptr;
  QLabel* ImagePrev = nullptr;
  QLabel *LabelInfoBitDepthOut = nullptr, *LabelInfoImgSizeOut = nullptr, *LabelInfoFileSizeOut = nullptr;
  QPushButton *ButtonAplica = nullptr, *ButtonCancel = nullptr;
  QLabel* LabelAct = nullptr;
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
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void BuildWindow();
  void StartJob(TTipOperatii kind, int exitKind);
  void StopRunningJob();
  void ThreadDone();
  void ShowPreview();
  void SetBusy(bool busy);
  void SaveOptions();
  void FinishClose();
  QSize PreviewArea() const;

  TTrimImgSetup FSetup;
  TProcesareTrim* FJob = nullptr;
  int FTipExitThread = 0;
  bool FActivated = false, FClosed = false, FInitPrev = false, FShowThumb = false;
  QString FClosingCall;
  QString FSBitDepth, FSImageSize, FSFileSize, FNoPreview;
  int FWidthThumb = 600;
  QWidget *FPanelStg = nullptr, *FPanelCen = nullptr;
  QPointer<QWidget> FFocusBeforeJob;
  std::unique_ptr<BusWindow> FBusWindow;
};

int RunTrimImg(frame::RunValues& values);

// Shared with the joining window: colours between TColor (0x00BBGGRR) and
// QColor; the image types the windows take and those stored compressed
// (for the size estimate); a file size without its count of bytes ("351 KB").
QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);
bool IsUsableImageExt(const QString& file);
bool IsCompressedImageExt(const QString& file);
QString ShortSize(int64_t size);

}  // namespace plovit::imagery::gui
