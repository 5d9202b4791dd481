// The model viewer window: the OpenGL view of one T3DModel beside a settings
// panel (toolbar, "Viewport Setting", "Rendering Options", the volume report,
// Help / Ok / Cancel, the status line). It loads on its first activation
// what its viewer mode names, and on closing leaves or removes the terrain
// command's "Entities.lsp" and exchange file.
#pragma once

#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "Fonts.h"
#include "GLbox.h"
#include "GLdraw.h"
#include "AviRecord.h"
#include "GLmodel.h"
#include "Textures.h"
#include "ViewerState.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QScreen;
class QSlider;
class QSpinBox;
class QTextEdit;
class QToolBar;

class QVBoxLayout;

namespace plovit::viewer3d::gui {

struct TViewModelSetup {
  int ViewerMode = 1;       // 1 /V, 2 VMD, 3 M3D, 4 VOL
  QString File3DS;          // mode 1: the file shown
  QString InitialDir;       // starting folder of the file dialogs
  QString ExchangeFile, EntitiesFile, IniFile;
  QString TexturesDir;      // the texture list's folder; empty: "Textures" beside the program
  TVolumeReportParams Report;
  // Modes 3 and 4: the terrain dialog run modally before anything is read;
  // true when it ended with OK and left its answer in the exchange file.
  std::function<bool(QWidget* over)> RunTerrainDialog;
  // The message boxes (errors and warnings); by default the program's.
  std::function<void(const QString&)> ShowError, ShowWarning;
  // A viewer of another instance found at the start: its normal rectangle
  // and its state (2 maximized); this window opens kViewerCascadeStep lower
  // and to the right of it, in the same state, instead of where it was left.
  bool OtherWindowExists = false;
  QRect OtherWindowRect;
  int OtherWindowState = 0;
};

inline constexpr int kViewerCascadeStep = 40;

class TFormViewModel : public QWidget {
  Q_OBJECT
 public:
  explicit TFormViewModel(const TViewModelSetup& setup, QWidget* parent = nullptr);
  ~TFormViewModel() override;

  TGLbox* View() const { return FView; }
  T3DModel& Model() { return FModel; }
  TModelDrawer& Drawer() { return FDrawer; }
  TTextures& Textures() { return FTextures; }
  bool OkClicked() const { return FOkClick; }
  bool CalcHasErr() const { return FCalcM3DHasErr; }
  bool Loaded() const { return FLoaded; }
  bool FullScreen() const { return FFullScreen; }
  bool OptionsPanelShown() const;
  QString LoadReason() const { return FLoadReason; }
  QTextEdit* Report() const { return FReport; }
  QPushButton* OkButton() const { return FBtnOk; }
  QToolBar* ToolBar() const { return FToolBar; }
  QWidget* OptionsPanel() const { return FPanel; }
  QDoubleSpinBox* ZScaleEdit() const { return FZScale; }
  QComboBox* ProjectionBox() const { return FProjection; }
  QSlider* LightSlider() const { return FLight; }
  QMenu* GeneralMenu() const { return FMenu; }
  QTimer& FloatTimer() { return FFloatTimer; }
  // What the float timer does when it fires: the floating buttons hidden.
  void OnFloatTimer();
  // The loading of the first activation (run at once by the tests).
  void LoadOnFirstActivation();
  void ApplyViewSettings();
  // The visible objects fitted into the view as it is turned now.
  void FitModelToView();
  void ToggleFullScreen();
  void ShowOptionsPanel(bool shown);
  void ChooseViewportSize();
  void ChooseBackgroundColor();
  void ShowProperties();
  void SetManipulMode(TManipulMode m);
  // Textures, fonts and face lists made again in the view's context
  // (after the context changed): nothing is drawn blank.
  void RebuildContextObjects();
  // The size dialog's answer (tests replace the dialog).
  std::function<bool(QWidget*, int&, int&)> AskSize;
  // What a click on the logo shows (the about box; tests replace it).
  std::function<void(QWidget*)> ShowAbout;
  // The volume report's popup menu (Copy and Select all; Cut, Paste and
  // Delete shown disabled), made for the menu's place.
  QMenu* ReportMenu();

  // Pictures and recordings of the view.
  void SaveImage();
  void StartRecording();
  void StopRecording();
  void PauseRecording();
  void ResumeRecording();
  bool RecordingOpen() const { return FRecorder.IsInRecordState(); }
  TAVIRecord& Recorder() { return FRecorder; }
  QTimer& ClockTimer() { return FClockTimer; }
  int ClockPicture() const { return FIdxImgCeas; }
  QString StatusText() const;
  QString InitialDir() const { return FInitialDir; }
  void SetInitialDir(const QString& d) { FInitialDir = d; }
  // The file and codec dialogs' answers (tests replace the dialogs): the
  // picture's name (empty: cancelled) with the filter index 1 jpg, 2 png,
  // 3 bmp; the video's name; the codec and its quality 1..10000.
  std::function<QString(QWidget*, const QString& proposed, int& filterIndex)> AskImageName;
  std::function<QString(QWidget*, const QString& dir)> AskVideoName;
  std::function<bool(QWidget*, uint32_t& codec, uint32_t& quality)> AskCodec;

  // Objects and materials.
  QComboBox* ObjectList() const { return FObjList; }
  QComboBox* RenderModeBox() const { return FObjRenderMode; }
  QComboBox* RenderSideBox() const { return FObjRenderSide; }
  QComboBox* TextureFileBox() const { return FObjTexFile; }
  QComboBox* TextureModeBox() const { return FObjTexMode; }
  QComboBox* UseColorBox() const { return FObjUseColor; }
  QSpinBox* TileFactorEdit() const { return FObjTile; }
  QMenu* SelectionMenu() const { return FSelMenu; }
  void RefreshObjectList();
  void ColorObjectList();
  void SyncObjectPanel();
  void AddFiles3DS();
  void HideSelected();
  void ShowAllObjects();
  void DeleteSelectedObjects(bool ask);
  void DeleteAllObjects();
  void ChooseMaterialColor(TMaterialType t);
  void ChooseUseColor();
  void ApplyTextureToObjects();
  // The 3DS file dialog's, colour dialog's and question's answers (tests replace them).
  std::function<QStringList(QWidget*, const QString& dir)> AskFiles3DS;
  std::function<QColor(QWidget*, const QColor& start)> AskColor;
  std::function<bool(QWidget*, const QString& question)> AskConfirm;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void BuildPanel();
  void BuildPanelFoot(QVBoxLayout* pl);
  void ConnectPanel();
  void BuildMenu();
  void LoadLanguageTexts();
  void ReadSettings();
  void SaveSettings();
  void WriteVolumeReport();
  // The report box as high as its lines.
  void FitReportHeight();
  void PlaceFloatingButtons();
  void ShowStatusSize();
  void UpdateMenu();
  void Error(const QString& text);
  void Warning(const QString& text);
  void BuildRecording();
  void BuildObjectPanel(QWidget* inner);
  void BuildObjectMenus();
  void UpdateTextureControls();
  void OnObjectListChosen(int index);
  bool TargetIsAll() const;
  bool ObjectListKey(QKeyEvent* e);
  bool ApplyTextureChoice(T3DObject& o, int index, const QString& text);
  // Mode 3 without an attached image: the terrain object's stored texture.
  void RestoreTerrainLook();
  // Sizes for the monitor's DPI (at the first showing and whenever it changes).
  void ApplyScreenDpi(int dpi);
  void HookScreen(QScreen* screen);
  void UpdateRecordControls();
  void ShowRecordingText();
  void OnClockTick();
  void OnRecordIdle();
  void DrawClock();

  // The readers' messages and their question, in this window's boxes.
  struct TWindowMessages final : TModelMessagesApi {
    TFormViewModel* Form = nullptr;
    void ShowError(const QString& text) override { Form->Error(text); }
    void ShowWarning(const QString& text) override { Form->Warning(text); }
    bool AskYesNo(const QString& text) override { return Form->Confirm(text); }
  };
  // A Yes/No question (AskConfirm where a caller set it).
  bool Confirm(const QString& question);

  TViewModelSetup FSetup;
  TViewModelSettings FSettings;
  TWindowMessages FMessages;
  TTextures FTextures;
  TFonts FFonts;
  T3DModel FModel;
  TModelDrawer FDrawer;
  TGLbox* FView = nullptr;
  QWidget* FPanel = nullptr;
  QWidget* FButtons = nullptr;
  QToolBar* FToolBar = nullptr;
  QAction* FActPanel = nullptr;
  QAction* FActFull = nullptr;
  QAction* FActMode[4]{};
  QComboBox* FProjection = nullptr;
  QDoubleSpinBox* FDistance = nullptr;
  QDoubleSpinBox* FZScale = nullptr;
  QCheckBox* FAxes = nullptr;
  QCheckBox* FGrid = nullptr;
  QCheckBox* FSmooth = nullptr;
  QSlider* FLight = nullptr;
  QSlider* FTexQuality = nullptr;
  QGroupBox* FViewGroup = nullptr;
  QGroupBox* FRenderGroup = nullptr;
  QGroupBox* FReportGroup = nullptr;
  QTextEdit* FReport = nullptr;
  QLabel* FSigla = nullptr;  // the program's logo, where the report is hidden
  QMenu* FReportMenu = nullptr;
  QPushButton* FBtnHelp = nullptr;
  QPushButton* FBtnOk = nullptr;
  QPushButton* FBtnCancel = nullptr;
  QLabel* FStatus = nullptr;
  QProgressBar* FProgBar = nullptr;
  QMenu* FMenu = nullptr;
  QAction* FMenuMode[4]{};
  QAction* FMenuHideBrk = nullptr;
  QAction* FMenuGrid = nullptr;
  QAction* FMenuAxes = nullptr;
  QAction* FMenuFull = nullptr;
  QAction* FMenuSize = nullptr;
  QAction *FMenuSelAll = nullptr, *FMenuViewAll = nullptr, *FMenuDelAll = nullptr, *FMenuBackground = nullptr,
          *FMenuProps = nullptr;
  // The general menu's items in their order, once all are made.
  void ArrangeGeneralMenu();
  void ArrangeToolBar();
  QTimer FFloatTimer;
  bool FFloatInside = false;
  QMetaObject::Connection FScreenDpiHook;
  int FDpi = 96;
  bool FFirstShown = false, FLoaded = false, FOkClick = false, FCalcM3DHasErr = false;
  bool FFullScreen = false, FPanelBeforeFull = true, FFirstRun = false;
  int32_t FStartState = 0;  // the window state to open in (2 maximized)
  QRect FNormalGeometry;
  TManipulMode FSaveManipulMode = mmRotating;
  QString FCaption, FLoadReason;
  QString FHintShowPanel, FHintHidePanel, FHintFull, FHintExitFull;
  TVolumeReportLabels FLabels;
  TViewerLoadTexts FLoadTexts;
  QString FViewLoading, FViewReloading;
  // Pictures and recordings
  TAVIRecord FRecorder;
  QTimer FClockTimer, FRecIdle;
  int FIdxImgCeas = 0;
  bool FRecPaused = false, FLastShowOptPanelDown = false;
  QString FInitialDir;
  QLabel* FClock = nullptr;
  QAction* FActSave = nullptr;
  QAction* FActRecord = nullptr;
  QAction* FMenuRecord = nullptr;
  QAction* FMenuStop = nullptr;
  QAction* FMenuSave = nullptr;
  // Objects and materials
  QGroupBox* FObjGroup = nullptr;
  QComboBox* FObjList = nullptr;
  QComboBox* FObjRenderMode = nullptr;
  QComboBox* FObjRenderSide = nullptr;
  QComboBox* FObjTexFile = nullptr;
  QComboBox* FObjTexMode = nullptr;
  QComboBox* FObjUseColor = nullptr;
  QSpinBox* FObjTile = nullptr;
  QMenu* FSelMenu = nullptr;
  QAction* FSelMode[4]{};
  QAction* FSelModelColor = nullptr;
  QAction* FSelTextureColor = nullptr;
  QAction* FActAdd3DS = nullptr;
  bool FSyncing = false, FTexListFilled = false;
  QString FMsgHintButRec1, FMsgHintButRec2, FMsgStatusBar1, FMsgStatusBar2, FMsgStatusBar3;
};

}  // namespace plovit::viewer3d::gui
