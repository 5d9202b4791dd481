// The window TFormDrawWebImg of IMD: the tile servers' connections grid, the
// level of detail and the ground resolution it gives, the transformation
// model from geographic coordinates to the national system, the density of
// the reprojection grid and the output options. "Descarca imagine" checks
// the chosen connection, tells the size and tile count, and fetches the
// mosaic of the area's tiles with a live preview (a second press stops);
// "Deseneaza" warps the mosaic onto the national coordinates on the image
// worker, saves it under a unique name and records it in the exchange file;
// the runner of IMD.
#pragma once

#include <QDialog>
#include <QColor>
#include <QImage>

#include <functional>
#include <memory>

#include "CfgTransLists.h"
#include "CommandTable.h"
#include "GridEditMenu.h"
#include "Geometry.h"
#include "ImgJob.h"
#include "PlovCfgFile.h"
#include "WebImgDraw.h"
#include "WebMosaic.h"
#include "WindowBus.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QSplitter;
class QToolButton;

namespace plovit {
class TXStringGrid;
class TEditCellEditor;
class TUpDownCellEditor;
}  // namespace plovit
namespace plovit::ui {
class TColorBtn;
}

namespace plovit::imagery::gui {

struct TDrawWebImgSetup {
  QString CaleProg, CfgFile, IniFile;
  QString ExchFile;  // the area in, the result record out
  QString WorkFile;  // its folder receives the image
  quint64 CadWindow = 0;
};

// The window's language lines (8600..8699): captions from 8600, the
// messages from 8650 (their numbers' own lines hold other windows' texts).
inline constexpr int kWebImgLang = 8600, kWebImgMsgLang = 8650;
// A fixed, well-known address that answers whenever the machine is online.
inline constexpr const char* kWebConnectivityUrl = "https://www.google.com/";
// The line of a message number of the window (0 for another number).
int WebImgMsgLine(int nr);

class TFormDrawWebImg : public QDialog, public TJobView {
  Q_OBJECT
 public:
  explicit TFormDrawWebImg(const TDrawWebImgSetup& setup, QWidget* parent = nullptr);
  ~TFormDrawWebImg() override;

  // False when the exchange file held no area: the window is not shown.
  bool HasArea() const { return FHasArea; }
  QString ClosingText() const { return FClosingCall; }

  // The message hooks (number, added text; a question answers true for Yes);
  // tests answer them.
  std::function<void(int nr, const QString& text)> ShowMessage;
  std::function<bool(int nr, const QString& text)> AskConfirm;
  // An epoch input box (prompt, value); false when cancelled.
  std::function<bool(const QString& prompt, QString& value)> AskValue;

  // The buttons' work.
  void SizeButtonDownloadClick();
  void ButtonDrawClick();
  bool Downloading() const { return FDownloading; }
  bool Running() const { return FJob != nullptr; }
  const QImage& Mosaic() const { return FMosaic; }
  // How long closing the window waits for a running or stopped job to leave.
  int CloseWaitMs = 30000;
  // The address whose answer tells that the machine is online, asked before
  // every press of the download button (its stop included).
  QString ConnectionProbeUrl = QString::fromLatin1(kWebConnectivityUrl);
  int LastMessage() const { return FLastMsg; }

  // The connections grid.
  void LoadDefaultServers();
  void MarkSelectedServer(int row);
  int SelectedRowConex() const { return FSelectedRowConex; }
  std::vector<TWebConexRow> GridRows() const;
  void ToolButtonAddRowClick();
  void ToolButtonDelRowClick();
  void ToolButtonMoveClick(bool down);
  void ToolButtonLoadDefClick();
  void UpdateRowButtons();

  // The level, model or background changed: the mosaic is discarded.
  void SpinEditLevelDetChange();
  void SelectModel();
  void UpdateGridPointsCaption();
  void ShowPreviewAndGrid();
  QString OutputName() const { return FLastOutput; }

  TXStringGrid* XStringGridConex = nullptr;
  // The grid's find and edit menu (and its fit to the window).
  QMenu* GridMenu() const { return FGridMenu.Menu; }
  QToolButton *ToolButtonAddRow = nullptr, *ToolButtonDelRow = nullptr, *ToolButtonMoveUp = nullptr,
              *ToolButtonMoveDown = nullptr, *ToolButtonLoadDefMercator = nullptr;
  QLineEdit *EditResTiles = nullptr, *EditRealPixelRes = nullptr;
  QSpinBox* SpinEditLevelDet = nullptr;
  QComboBox *ComboBoxGridSize = nullptr, *ComboBoxSelMtr_DI = nullptr, *ComboBoxImgExt = nullptr;
  QCheckBox *SizeCheckBoxShowPtGrid = nullptr, *CheckBoxUseReversed_DI = nullptr, *SizeCheckBoxImgCompr = nullptr,
            *SizeCheckBoxMakeImgClip = nullptr;
  QLineEdit *EditDenSysIni_DI = nullptr, *EditTipCooIni_DI = nullptr, *EditDenSysFin_DI = nullptr,
            *EditTipCooFin_DI = nullptr;
  ui::TColorBtn* ColorBtnCulFund = nullptr;
  QLabel *LabelEstimate = nullptr, *ImagePrev = nullptr, *LabelAct = nullptr;
  QProgressBar* ProgressBarProcAct = nullptr;
  QPushButton *SizeButtonDownload = nullptr, *ButtonDraw = nullptr, *ButtonCancel = nullptr;
  // The right panel, its image options and the panel of Draw and Cancel at
  // its right-hand side.
  QWidget *PanelDre = nullptr, *PanelBtns = nullptr;
  QGroupBox* GroupBoxOptions = nullptr;
  QSplitter* Splitter = nullptr;
  // The panel of the reverse check box, under the model list.
  QWidget* PanelReversed_DI = nullptr;
  // The colour of the preview's panel around the mosaic while it downloads.
  QColor PanelColor() const { return FPanelColor; }
  // The request time-out of the tiles and of the connection probe.
  TWebGet& Getter() { return FWebMapImage.Getter(); }
  const TWebMapImage& WebMapImage() const { return FWebMapImage; }

  // TJobView
  void ShowStep(bool visible, const QString& caption) override;
  void SetButtonCaption(const QString& caption) override;
  void ProgressInit(int count) override;
  void ProgressMarquee() override;
  void ProgressPosition(int percent) override;
  void ProgressClear() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void BuildWindow();
  void BuildLeftPanel();
  void BuildRightPanel();
  void ConnectWindow();
  void BuildGrid(QWidget* parent);
  // The sizes that follow the window's resolution.
  void ApplyDpiAndStyle();
  void ApplyPictures();
  void ReadSettings();
  void WriteSettings();
  void FinishClose();
  void Message(int nr, const QString& added = {});
  bool Confirm(int nr);
  void SetGridRows(const std::vector<TWebConexRow>& rows);
  void EnableControls(bool on);
  // While the tiles come: the settings that make the mosaic wait, the
  // download button (now its stop) and Cancel stay usable.
  void HoldForDownload();
  bool CheckInternetConnection();
  // The action label's top margin: room for a second line when its text
  // does not fit on one.
  void SetLabelActMargin(bool wraps);
  void ClearMosaic();
  void UpdateEstimate();
  bool AreaToGeo(bool silent, double& north, double& west, double& south, double& east);
  double GetZoneMeanLatitude();
  void StopProcessing();
  void ThreadDone(TProcesareSeparata* job);
  void ResetDownloadButton();
  void ShowHelp();

  TDrawWebImgSetup FSetup;
  frame::TPlovCfgFile FCfg;
  config::TTransModelList FModels;
  TPoly2D FPolyZona;
  QStringList FLstAvoidImgName;
  bool FHasArea = false, FClosed = false, FActivated = false, FLeftForOwnWindow = false;
  bool FDownloading = false, FLabelActWraps = false;
  int FSelectedRowConex = 1;
  double FEpochT0 = 0, FEpochT = 0;
  double FLastLatMed = 0;
  bool FHasCalcLatMed = false;
  TWebMapImage FWebMapImage;
  QImage FMosaic;
  TTileRect FTiles;
  int FLevel = 0;
  // The mosaic, held once: FMosaic is a view of these pixels (none while a
  // job has them), and the job takes them as its input without a copy.
  std::shared_ptr<TBitmap> FMosaicBmp;
  // The grid marks are being drawn (a resize then does not draw them again,
  // it asks for one more drawing once this one ends).
  bool FDrawingGrid = false, FRedrawGrid = false;
  TProcesareSeparata* FJob = nullptr;
  // A stopped job still leaving, and the mosaic it has: when it has left,
  // the mosaic comes back unless the job changed it.
  TProcesareSeparata* FLeavingJob = nullptr;
  const TBitmap* FLeavingBmp = nullptr;
  QString FClosingCall, FLastOutput, FFileBase;
  QString FSDownloadImg, FSStopDownload, FSShowPoints, FSActDrawGridPts, FSActDownloadImg, FSEpocaT0, FSEpocaT,
      FDrawCaption;
  int FLastMsg = 0;
  QColor FPanelColor;
  std::unique_ptr<TEditCellEditor> FEditName, FEditUrl, FEditBase;
  std::unique_ptr<TUpDownCellEditor> FEditMin, FEditMax;
  std::unique_ptr<BusWindow> FBusWindow;
  survey::gui::TGridEditMenu FGridMenu;
};

int RunDrawWebImg(frame::RunValues& values);

}  // namespace plovit::imagery::gui
