// The joining window TFormJoinImg of JNI: the images of the exchange file in
// a list whose order is the drawing order, the first (the reference, a
// header item that always takes part) giving the joined image's grid; each
// image's transparency and clip, the same for all images as three-state
// boxes, the background colour and the kernel; the thumbnails loaded once at
// the first activation and a preview joined from them after every change;
// the full join with the start button turned stop button; at closing one
// record for every image. The runner of JNI.
#pragma once

#include "CommandTable.h"
#include "ImgTrim.h"
#include "WindowBus.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace plovit::ui {
class TColorBtn;
}

namespace plovit::imagery::gui {

struct TJoinImgSetup {
  QString ExchFile, IniFile;
  quint64 CadWindow = 0;
};

class TFormJoinImg : public QDialog, public TJobView {
  Q_OBJECT
 public:
  explicit TFormJoinImg(const TJoinImgSetup& setup, QWidget* parent = nullptr);
  ~TFormJoinImg() override;

  bool HasRecords() const { return !ImgRecords.isEmpty(); }
  QString ClosingText() const { return FClosingCall; }
  bool Running() const { return FJob != nullptr; }
  int TipExitThread() const { return FTipExitThread; }
  bool Picking() const { return FShowThumb; }
  TColor FundalColor() const { return FFundalColor; }

  void Activate();
  void ButtonAplicaClick();
  void SelectImageItem(int i);
  void MoveSelected(int by);
  // Colour picking from the reference (background) or the selected image.
  void StartPickColour(bool background);
  void PreviewClicked(const QPoint& at);
  void StartPreviewJob();
  // The first checked image other than the reference; -1 when none.
  int FirstAddedChecked() const;

  std::function<void(int nr, const QString& text)> ShowError;

  QListWidget* CheckListBoxFisiere = nullptr;
  QPushButton *ToolButtonListaMoveUp = nullptr, *ToolButtonListaMoveDown = nullptr;
  QCheckBox *CheckBoxImgUseTransp = nullptr, *CheckBoxImgUseClip = nullptr, *CheckBoxImgDrawClip = nullptr;
  ui::TColorBtn* ColorBtnImgCulTransp = nullptr;
  QPushButton* ButtonImgCulTranspPick = nullptr;
  QLabel *LabelImgCulTransp = nullptr, *LabelImg1 = nullptr, *LabelImg2 = nullptr, *LabelImg3 = nullptr;
  ui::TColorBtn* ColorBtnCulFund = nullptr;
  QPushButton* ButtonCulFundPick = nullptr;
  QComboBox* ComboBoxOptInterp = nullptr;
  QLabel* LabelOptInterp = nullptr;
  QCheckBox *CheckBoxGenUseTransp = nullptr, *CheckBoxGenUseClip = nullptr, *CheckBoxGenDrawClip = nullptr;
  QCheckBox *CheckBoxOptDrawPrevMg = nullptr, *CheckBoxOptDelAddImg = nullptr;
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
  void ConnectWindow();
  void FillList();
  void StartJob(TTipOperatii kind, int exitKind);
  void StopRunningJob();
  void ThreadDone();
  void ShowPreview();
  void SetBusy(bool busy);
  void UpdateMoveButtons();
  void UpdateImageControls();
  void ShowGeneralStates();
  void ApplyGeneral(int which, bool on);
  void SaveOptions();
  void FinishClose();
  QSize PreviewArea() const;
  int Selected() const;

  TJoinImgSetup FSetup;
  TProcesareJoinImg* FJob = nullptr;
  int FTipExitThread = 0, FIndex = -1;
  bool FActivated = false, FClosed = false, FInitPrev = false, FSilent = false, FShowThumb = false,
       FPickBackground = false;
  TColor FFundalColor = 0xFFFFFF;
  QString FClosingCall, FCaptReferinta;
  QString FSBitDepth, FSImageSize, FSFileSize, FNoPreview;
  int FWidthThumb = 300;
  QWidget *FPanelStg = nullptr, *FPanelCen = nullptr;
  QPointer<QWidget> FFocusBeforeJob;
  std::unique_ptr<BusWindow> FBusWindow;
};

int RunJoinImg(frame::RunValues& values);

}  // namespace plovit::imagery::gui
