#include "FrmViewModel.h"
#include "WindowFrame.h"
#include "IniFonts.h"

#include <cmath>

#include <QScrollBar>
#include <QTextDocument>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>
#include <QWindow>
#include <cstdio>

#include "FrmModelProp.h"
#include "FormAboutBox.h"
#include "FormPlace.h"
#include "FrmSizeSetup.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "ViewerTexts.h"

namespace plovit::viewer3d::gui {

namespace {
constexpr int kFloatMs = 4000;
// Wheel steps of the viewing distance and the Z scale (their arrows step 1 and 0.1).
constexpr double kDistanceWheelStep = 5, kZScaleWheelStep = 1;
QColor ToQColor(TColor c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
TColor FromQColor(const QColor& c) { return BytesToColor(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())); }

// The view's status text while a reader works.
class TViewStatus : public TViewStatusApi {
 public:
  explicit TViewStatus(TGLbox* v) : FView(v) {}
  void SetUseQuickText(bool on) override { FView->SetUseQuickText(on); }
  void SetViewText(const QString& t) override {
    FView->SetViewText(true);
    FView->SetCaption(t);
  }
  void RepaintView() override { FView->update(); }

 private:
  TGLbox* FView;
};
}  // namespace

TFormViewModel::TFormViewModel(const TViewModelSetup& setup, QWidget* parent)
    : QWidget(parent, Qt::Window), FSetup(setup) {
  setObjectName(QStringLiteral("FormViewModel"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  if (FSetup.ViewerMode >= 3) setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  // The option-dialog font for the window (the buttons, the report and the
  // groups' captions are set where they are made).
  {
    QFont f = font();
    frame::IniFonts().SetFontToOpt(f);
    setFont(f);
  }
  FModel.Textures = &FTextures;
  FModel.Fonts = &FFonts;
  FMessages.Form = this;
  FModel.Messages = &FMessages;
  FView = new TGLbox(this);
  FView->setObjectName(QStringLiteral("GLbox"));
  FView->setMinimumSize(16, 16);
  FView->SetBgrColor(QColor(215, 215, 205));
  FView->SetViewingDistance(20);
  FView->SetFovy(30);
  FView->setMouseTracking(true);
  FView->installEventFilter(this);
  BuildPanel();
  // The four groups: bold captions over plain controls.
  for (QGroupBox* g : {FViewGroup, FRenderGroup, FObjGroup, FReportGroup}) {
    QFont bold = g->font();
    bold.setBold(true);
    g->setFont(bold);
    for (QWidget* c : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      QFont plain = c->font();
      plain.setBold(false);
      c->setFont(plain);
    }
  }
  for (QWidget* w : {static_cast<QWidget*>(FDistance), static_cast<QWidget*>(FZScale),
                     static_cast<QWidget*>(FToolBar), FButtons})
    w->installEventFilter(this);
  BuildObjectMenus();
  BuildRecording();
  ArrangeGeneralMenu();
  ArrangeToolBar();
  auto* lay = new QHBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  lay->addWidget(FView, 1);
  lay->addWidget(FPanel);
  LoadLanguageTexts();
  ReadSettings();
  FView->SetManipulMode(mmRotating);
  FView->SetDrawBorderText(false);
  FView->SetViewText(false);
  FReportGroup->setVisible(FSetup.ViewerMode == 4);
  FSigla->setVisible(FSetup.ViewerMode != 4);
  const TViewerModePlan plan = PlanForViewerMode(FSetup.ViewerMode);
  FBtnOk->setEnabled(plan.OkEnabled);
  FBtnCancel->setText(plan.OkEnabled ? StdButtonText(1) : StdButtonText(3));
  if (FSetup.ViewerMode == 4)
    ShowOptionsPanel(true);
  else
    ShowOptionsPanel(FSettings.ShowOptPanel);
  // A first run writes its section at once, with the panel as shown.
  if (FFirstRun) SaveSettings();
  FFloatTimer.setInterval(kFloatMs);
  connect(&FFloatTimer, &QTimer::timeout, this, &TFormViewModel::OnFloatTimer);
  resize(1260, 760);
}

TFormViewModel::~TFormViewModel() {
  if (FView->IsOpen()) {
    FView->makeCurrent();
    FDrawer.Invalidate(true);
    FTextures.ClearAll();
    FFonts.ClearAll();
    FView->doneCurrent();
  }
}

// The view's general menu.
void TFormViewModel::BuildMenu() {
  // The general menu of the view.
  const TManipulMode modes[4] = {mmRotating, mmPanning, mmZooming, mmSelect};
  FMenu = new QMenu(this);
  FMenu->setObjectName(QStringLiteral("GeneralMenu"));
  for (int i = 0; i < 4; ++i) {
    FMenuMode[i] = FMenu->addAction(QString(), this, [this, m = modes[i]] { SetManipulMode(m); });
    FMenuMode[i]->setCheckable(true);
  }
  FMenu->addSeparator();
  FMenuSelAll = FMenu->addAction(QStringLiteral("Select All"), QKeySequence(QStringLiteral("Ctrl+A")), this, [this] {
    FModel.SelectAll();
    SyncObjectPanel();
  });
  FMenuDelAll = FMenu->addAction(QStringLiteral("Delete All"), QKeySequence(Qt::Key_Delete), this,
                                  &TFormViewModel::DeleteAllObjects);
  FMenuHideBrk = FMenu->addAction(QStringLiteral("Hide BreakLines"), this, [this] {
    FModel.HideBreakLines();
    ColorObjectList();
    SyncObjectPanel();
  });
  FMenuHideBrk->setVisible(false);
  FMenu->addSeparator();
  FMenuGrid = FMenu->addAction(QString(), this, [this] { FGrid->setChecked(!FGrid->isChecked()); });
  FMenuAxes = FMenu->addAction(QString(), this, [this] { FAxes->setChecked(!FAxes->isChecked()); });
  FMenuSize = FMenu->addAction(QString(), this, &TFormViewModel::ChooseViewportSize);
  FMenuBackground = FMenu->addAction(QStringLiteral("Background Color"), this, &TFormViewModel::ChooseBackgroundColor);
  FMenu->addSeparator();
  FMenuFull = FMenu->addAction(QString(), this, &TFormViewModel::ToggleFullScreen);
  FMenu->addSeparator();
  FMenuProps = FMenu->addAction(QStringLiteral("Properties"), this, &TFormViewModel::ShowProperties);
  for (QAction* a : {FMenuGrid, FMenuAxes, FMenuFull}) a->setCheckable(true);
  connect(FMenu, &QMenu::aboutToShow, this, &TFormViewModel::UpdateMenu);
  connect(FMenu, &QMenu::aboutToHide, this, [this] { FView->setEnabled(true); });
}

// The options panel's events.
void TFormViewModel::ConnectPanel() {
  auto* sizeBtn = FPanel->findChild<QPushButton*>(QStringLiteral("BtnSize"));
  auto* bgBtn = FPanel->findChild<QPushButton*>(QStringLiteral("BtnBackground"));
  connect(FProjection, &QComboBox::currentIndexChanged, this, [this](int i) {
    FView->SetProjectionMode(i == 1 ? pmOrtho : pmPerspective);
    FView->update();
  });
  connect(FDistance, &QDoubleSpinBox::valueChanged, this, [this](double v) {
    FView->SetViewingDistance(float(v));
    FView->update();
  });
  connect(FZScale, &QDoubleSpinBox::valueChanged, this, [this](double v) {
    FModel.SetZScale(v);
    FView->update();
  });
  connect(FAxes, &QCheckBox::toggled, this, [this](bool on) {
    FModel.DrawAxes = on;
    FView->update();
  });
  connect(FGrid, &QCheckBox::toggled, this, [this](bool on) {
    FModel.DrawGrid = on;
    FView->update();
  });
  connect(FLight, &QSlider::valueChanged, this, [this](int p) {
    FView->SetLightIntensity(LightFromSlider(p));
    FLight->setToolTip(QString::number(p));
    QToolTip::showText(QCursor::pos(), FLight->toolTip(), FLight);
    FView->update();
  });
  connect(FTexQuality, &QSlider::valueChanged, this, [this](int p) {
    for (auto& o : FModel.Objects) o->Material.TexQuality = TTexQuality(p);
    static const char* const names[] = {"Low", "Mid", "High"};
    const int q = std::clamp(p, 0, 2);
    FTexQuality->setToolTip(ViewerText(kLnTexQuality + q, names[q]));
    QToolTip::showText(QCursor::pos(), FTexQuality->toolTip(), FTexQuality);
    FDrawer.Invalidate(FView->IsOpen() && (FView->makeCurrent(), true));
    FView->update();
  });
  connect(FSmooth, &QCheckBox::toggled, this, [this](bool on) {
    FView->SetSmoth(on);
    FView->update();
  });
  connect(sizeBtn, &QPushButton::clicked, this, &TFormViewModel::ChooseViewportSize);
  connect(bgBtn, &QPushButton::clicked, this, &TFormViewModel::ChooseBackgroundColor);
  connect(FBtnOk, &QPushButton::clicked, this, [this] {
    if (!FView->Initialized()) return;
    FOkClick = true;
    close();
  });
  connect(FBtnCancel, &QPushButton::clicked, this, &QWidget::close);
  connect(FBtnHelp, &QPushButton::clicked, this, [] {
    frame::ShowHelpTopic(frame::LangFile().ChmFile(), QStringLiteral("VM3D"), QStringLiteral(".htm"));
  });
  sizeBtn->setToolTip(QStringLiteral("Select viewport size"));
  bgBtn->setToolTip(QStringLiteral("Select background color"));
}

void TFormViewModel::BuildPanel() {
  FPanel = new QWidget(this);
  FPanel->setObjectName(QStringLiteral("PanelOptions"));
  auto* pl = new QVBoxLayout(FPanel);
  // Narrow side margins: the panel's width holds the nine buttons of the
  // tool bar and its two separators.
  {
    const QMargins m = pl->contentsMargins();
    pl->setContentsMargins(4, m.top(), 4, m.bottom());
  }
  FToolBar = new QToolBar(FPanel);
  FToolBar->setObjectName(QStringLiteral("ToolBar"));
  const int bw = 33, bh = 29;
  FToolBar->setIconSize(QSize(bw - 10, bh - 10));
  QStyle* st = style();
  FActFull = FToolBar->addAction(st->standardIcon(QStyle::SP_TitleBarMaxButton), QString(), this,
                                 &TFormViewModel::ToggleFullScreen);
  FActFull->setObjectName(QStringLiteral("ActFullScreen"));
  const QStyle::StandardPixmap icons[4] = {QStyle::SP_BrowserReload, QStyle::SP_ArrowUp, QStyle::SP_FileDialogContentsView,
                                           QStyle::SP_DialogApplyButton};
  const TManipulMode modes[4] = {mmRotating, mmPanning, mmZooming, mmSelect};
  for (int i = 0; i < 4; ++i) {
    FActMode[i] = FToolBar->addAction(st->standardIcon(icons[i]), QString(), this,
                                      [this, m = modes[i]] { SetManipulMode(m); });
    FActMode[i]->setObjectName(QStringLiteral("ActMode%1").arg(i));
  }
  FActPanel = FToolBar->addAction(st->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton), QString());
  FActPanel->setCheckable(true);
  FActPanel->setObjectName(QStringLiteral("ActPanel"));
  connect(FActPanel, &QAction::triggered, this, [this](bool on) { ShowOptionsPanel(on); });
  pl->addWidget(FToolBar);

  auto* scroll = new QScrollArea(FPanel);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* inner = new QWidget;
  auto* il = new QVBoxLayout(inner);
  FViewGroup = new QGroupBox(inner);
  auto* vf = new QFormLayout(FViewGroup);
  FProjection = new QComboBox;
  FProjection->setObjectName(QStringLiteral("Projection"));
  FProjection->addItems({QStringLiteral("Perspective"), QStringLiteral("Ortho")});
  FDistance = new QDoubleSpinBox;
  FDistance->setObjectName(QStringLiteral("ViewingDistance"));
  FDistance->setRange(8, 10000000);
  FDistance->setDecimals(4);
  FDistance->setSingleStep(1);
  FDistance->setValue(20);
  FZScale = new QDoubleSpinBox;
  FZScale->setObjectName(QStringLiteral("ZScale"));
  FZScale->setRange(0, 50);
  FZScale->setDecimals(4);
  FZScale->setSingleStep(0.1);
  FZScale->setValue(1);
  FAxes = new QCheckBox;
  FAxes->setObjectName(QStringLiteral("ViewAxes"));
  FGrid = new QCheckBox;
  FGrid->setObjectName(QStringLiteral("ViewWorkspace"));
  auto* sizeBtn = new QPushButton(QStringLiteral("\u2922"));
  sizeBtn->setObjectName(QStringLiteral("BtnSize"));
  auto* bgBtn = new QPushButton(QStringLiteral("\u25a0"));
  bgBtn->setObjectName(QStringLiteral("BtnBackground"));
  auto* btns = new QHBoxLayout;
  btns->addWidget(sizeBtn);
  btns->addWidget(bgBtn);
  vf->addRow(QStringLiteral("Projection"), FProjection);
  vf->addRow(QStringLiteral("Viewing distance"), FDistance);
  vf->addRow(QStringLiteral("Z scale"), FZScale);
  vf->addRow(FAxes);
  vf->addRow(FGrid);
  vf->addRow(btns);
  il->addWidget(FViewGroup);
  FRenderGroup = new QGroupBox(inner);
  auto* rf = new QFormLayout(FRenderGroup);
  FLight = new QSlider(Qt::Horizontal);
  FLight->setObjectName(QStringLiteral("LightIntensity"));
  FLight->setRange(0, 100);
  FLight->setPageStep(10);
  FLight->setTickInterval(5);
  FLight->setTickPosition(QSlider::TicksBelow);
  FTexQuality = new QSlider(Qt::Horizontal);
  FTexQuality->setObjectName(QStringLiteral("TextureQuality"));
  FTexQuality->setRange(0, 2);
  FTexQuality->setPageStep(1);
  FSmooth = new QCheckBox;
  FSmooth->setObjectName(QStringLiteral("Smooth"));
  rf->addRow(QStringLiteral("Light"), FLight);
  rf->addRow(QStringLiteral("Texture quality"), FTexQuality);
  rf->addRow(FSmooth);
  il->addWidget(FRenderGroup);
  BuildObjectPanel(inner);
  FReportGroup = new QGroupBox(inner);
  auto* rl = new QVBoxLayout(FReportGroup);
  FReport = new QTextEdit;
  FReport->setObjectName(QStringLiteral("VolumeReport"));
  FReport->setReadOnly(true);
  FReport->setLineWrapMode(QTextEdit::NoWrap);
  // The report font (a fixed-pitch one, so that the "=" signs line up).
  QFont mono(QStringLiteral("Courier New"));
  mono.setStyleHint(QFont::Monospace);
  frame::IniFonts().SetFontToRap(mono);
  FReport->setFont(mono);
  FReport->installEventFilter(this);
  rl->addWidget(FReport);
  FReport->setContextMenuPolicy(Qt::CustomContextMenu);
  ReportMenu();
  connect(FReport, &QTextEdit::customContextMenuRequested, this,
          [this](const QPoint& at) { ReportMenu()->popup(FReport->viewport()->mapToGlobal(at)); });
  // Where the report is hidden: the program's logo, centred; a click shows
  // the about box.
  il->addStretch();
  FSigla = new frame::TImageSigla(inner);
  FSigla->setObjectName(QStringLiteral("ImageSigla"));
  FSigla->setCursor(Qt::PointingHandCursor);
  FSigla->installEventFilter(this);
  il->addWidget(FSigla, 0, Qt::AlignHCenter);
  il->addStretch();
  scroll->setWidget(inner);
  pl->addWidget(scroll, 1);
  // The report keeps its place below the scrolled groups: all its lines in
  // sight whatever the window's height.
  pl->addWidget(FReportGroup);

  BuildPanelFoot(pl);
  FPanel->setFixedWidth(2 * 6 + 9 * 33 + 10);

  ConnectPanel();

  BuildMenu();
}

// The panel's foot: the buttons in the window font, the progress bar and
// the status line.
void TFormViewModel::BuildPanelFoot(QVBoxLayout* pl) {
  FButtons = new QWidget(FPanel);
  {
    QFont f = FButtons->font();
    frame::IniFonts().SetFontToWin(f);
    FButtons->setFont(f);
  }
  auto* bl = new QHBoxLayout(FButtons);
  bl->setContentsMargins(0, 0, 0, 0);
  FBtnHelp = new QPushButton(FButtons);
  FBtnOk = new QPushButton(FButtons);
  FBtnCancel = new QPushButton(FButtons);
  FBtnHelp->setObjectName(QStringLiteral("BtnHelp"));
  FBtnOk->setObjectName(QStringLiteral("BtnOk"));
  FBtnCancel->setObjectName(QStringLiteral("BtnCancel"));
  for (QPushButton* b : {FBtnHelp, FBtnOk, FBtnCancel}) bl->addWidget(b, 1);
  pl->addWidget(FButtons);
  FProgBar = new QProgressBar(FPanel);
  FProgBar->setObjectName(QStringLiteral("ProgressBar"));
  FProgBar->setTextVisible(false);
  FProgBar->setMaximumHeight(8);
  FProgBar->hide();
  pl->addWidget(FProgBar);
  FTextures.ProgBar = FProgBar;
  FStatus = new QLabel(FPanel);
  FStatus->setObjectName(QStringLiteral("StatusSize"));
  pl->addWidget(FStatus);
}

void TFormViewModel::LoadLanguageTexts() {
  FBtnOk->setText(StdButtonText(0));
  FBtnHelp->setText(StdButtonText(2));
  {
    const QString about = frame::LangFile().Loaded() ? frame::LangFile().GetLangHint(9) : QString();
    FSigla->setToolTip(about.isEmpty() || about == QLatin1String("X") ? QStringLiteral("About the program") : about);
  }
  FCaption = ViewerText(kLnView, "3D Model Viewer");
  setWindowTitle(QCoreApplication::applicationName().isEmpty()
                     ? FCaption
                     : QCoreApplication::applicationName() + QStringLiteral(" - ") + FCaption);
  FViewGroup->setTitle(ViewerText(kLnView + 1, "Viewport Setting"));
  auto* vf = static_cast<QFormLayout*>(FViewGroup->layout());
  vf->labelForField(FProjection)->setProperty("text", ViewerText(kLnView + 2, "Projection"));
  vf->labelForField(FDistance)->setProperty("text", ViewerText(kLnView + 3, "Viewing distance"));
  vf->labelForField(FZScale)->setProperty("text", ViewerText(kLnView + 4, "Z scale"));
  FAxes->setText(ViewerText(kLnView + 5, "View axes"));
  FGrid->setText(ViewerText(kLnView + 6, "View workspace"));
  FMenuAxes->setText(FAxes->text());
  FMenuGrid->setText(FGrid->text());
  FRenderGroup->setTitle(ViewerText(kLnView + 7, "Rendering Options"));
  auto* rf = static_cast<QFormLayout*>(FRenderGroup->layout());
  rf->labelForField(FLight)->setProperty("text", ViewerText(kLnView + 8, "Light intensity"));
  rf->labelForField(FTexQuality)->setProperty("text", ViewerText(kLnView + 9, "Texture quality"));
  FSmooth->setText(ViewerText(kLnView + 10, "Smooth"));
  FProjection->setItemText(0, ViewerText(kLnProjectionItems, "Perspective"));
  FProjection->setItemText(1, ViewerText(kLnProjectionItems + 1, "Ortho"));
  FReportGroup->setTitle(ViewerText(kLnView + 18, "Volume report"));
  FHintShowPanel = ViewerText(kLnView + 19, "Show options panel");
  FHintHidePanel = ViewerText(kLnView + 20, "Hide options panel");
  FMenuSize->setText(ViewerText(kLnView + 21, "Viewport Size"));
  // The same lines' hints are the two buttons' hints.
  findChild<QPushButton*>(QStringLiteral("BtnSize"))->setToolTip(ViewerHint(kLnView + 21, "Select viewport size"));
  findChild<QPushButton*>(QStringLiteral("BtnBackground"))
      ->setToolTip(ViewerHint(kLnView + 22, "Select background color"));
  FPanel->findChild<QPushButton*>(QStringLiteral("BtnSize"))->setToolTip(ViewerHint(kLnView + 21, "Select viewport size"));
  FMenuBackground->setText(ViewerText(kLnView + 22, "Background Color"));
  FPanel->findChild<QPushButton*>(QStringLiteral("BtnBackground"))
      ->setToolTip(ViewerHint(kLnView + 22, "Select background color"));
  FHintFull = ViewerText(kLnView + 28, "View full screen");
  FHintExitFull = ViewerHint(kLnView + 28, "Exit full screen");
  FMenuFull->setText(FHintFull);
  FMenuProps->setText(ViewerText(kLnView + 29, "Properties"));
  const char* const modeTexts[4] = {"Rotate", "Pan", "Zoom", "Select"};
  const char* const modeHints[4] = {"Rotate view", "Pan realtime", "Zoom realtime", "Select object"};
  for (int i = 0; i < 4; ++i) {
    FMenuMode[i]->setText(ViewerText(kLnView + 30 + i, modeTexts[i]));
    FActMode[i]->setToolTip(ViewerHint(kLnView + 30 + i, modeHints[i]));
  }
  FMenuHideBrk->setText(ViewerText(kLnView + 45, "Hide") + QStringLiteral(" BreakLines"));
  FMenuSelAll->setText(ViewerText(kLnView + 48, "Select All"));
  FMenuDelAll->setText(ViewerText(kLnView + 50, "Delete All"));
  FViewLoading = ViewerText(kLnView + 53, "Loading ...");
  FViewReloading = ViewerText(kLnView + 54, "Reloading textures and fonts ...");
  FModel.Texts.SViewLoading = FViewLoading;
  FModel.Texts.SViewReloading = FViewReloading;
  QString* reader[] = {&FModel.Texts.SModelReading, &FModel.Texts.SModelTexture, &FModel.Texts.SModelPurging,
                       &FModel.Texts.SModelFaces,   &FModel.Texts.SModelLoaded,  &FModel.Texts.SModelFonts,
                       &FModel.Texts.SVolumeReading};
  for (int i = 0; i < 7; ++i) *reader[i] = ViewerText(kLnView + 55 + i, reader[i]->toUtf8().constData());
  QString* messages[] = {&FModel.Texts.SMsgOutOfMemory, &FModel.Texts.SMsgRead3DS, &FModel.Texts.SMsgVersion3DS,
                         &FModel.Texts.SMsgKeepObjects};
  for (int i = 0; i < 4; ++i) *messages[i] = ViewerText(kLnModelMessages + i, messages[i]->toUtf8().constData());
  FModel.Texts.SModelCutShort = ViewerText(kLnModelCutShort, FModel.Texts.SModelCutShort.toUtf8().constData());
  QString* labels[] = {&FLabels.NrPrisme, &FLabels.Volum, &FLabels.Splana, &FLabels.Sinclin, &FLabels.SinclSus, &FLabels.SinclJos};
  for (int i = 0; i < 6; ++i) *labels[i] = ViewerText(kLnView + 62 + i, labels[i]->toUtf8().constData());
  QString* reasons[] = {&FLoadTexts.NoFile, &FLoadTexts.CannotOpen, &FLoadTexts.InUse,
                        &FLoadTexts.NoList, &FLoadTexts.BadList,    &FLoadTexts.Bad3DS};
  for (int i = 0; i < 6; ++i) *reasons[i] = ViewerText(kLnLoadNoFile + i, reasons[i]->toUtf8().constData());
}

void TFormViewModel::ReadSettings() {
  TIniFis ini(FSetup.IniFile, true);
  FSettings.Read(ini);
  TIniRect r;
  int32_t state = 0;
  if (FSetup.OtherWindowExists) {
    // Another instance shows a viewer: this one a step lower and to the
    // right of it, in its state.
    const QRect o = FSetup.OtherWindowRect.translated(kViewerCascadeStep, kViewerCascadeStep);
    r = TIniRect{o.left(), o.top(), o.right() + 1, o.bottom() + 1};
    state = FSetup.OtherWindowState;
  } else {
    ini.ReadFormBounds(QString::fromLatin1(kViewModelSection), r, state);
  }
  const bool firstRun = r.Right - r.Left == 0 && r.Bottom - r.Top == 0;
  if (firstRun) {
    FSettings.SetFirstRun(glcam::InitialMatrix(), 0);
  } else {
    setGeometry(QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)));
  }
  FStartState = state;
  FProjection->setCurrentIndex(FSettings.Projection);
  FView->SetBgrColor(ToQColor(FSettings.BackgroundColor));
  FGrid->setChecked(FSettings.ViewWorkspace);
  FAxes->setChecked(FSettings.ViewAxes);
  FLight->setValue(FSettings.LightIntensity);
  FTexQuality->setValue(FSettings.TextureQuality);
  FSmooth->setChecked(FSettings.Smoth);
  if (FSettings.HasViewMatrix) std::copy(FSettings.ViewMatrix.begin(), FSettings.ViewMatrix.end(), FView->MxTransformMV.begin());
  for (size_t i = 1; i < FSettings.TextureFolders.size(); ++i) FTextures.TextureDir[i] = FSettings.TextureFolders[i];
  FTextures.TextureDir[0] = FSetup.TexturesDir.isEmpty()
                                ? QCoreApplication::applicationDirPath() + QStringLiteral("/Textures/")
                                : QDir(FSetup.TexturesDir).absolutePath() + u'/';
  if (FSettings.AviHandler != 0) FRecorder.SetCompressorHandler(uint32_t(FSettings.AviHandler));
  FRecorder.SetCompressorQuality(uint32_t(FSettings.AviQuality));
  FFirstRun = firstRun;
}

void TFormViewModel::SaveSettings() {
  if (FSetup.IniFile.isEmpty()) return;
  TIniFis ini(FSetup.IniFile, false);
  if (ini.MemoryOnly() && QFileInfo::exists(FSetup.IniFile)) return;
  FSettings.ShowOptPanel = OptionsPanelShown();
  FSettings.Projection = FProjection->currentIndex();
  FSettings.BackgroundColor = FromQColor(FView->BgrColor());
  FSettings.ViewWorkspace = FGrid->isChecked();
  FSettings.ViewAxes = FAxes->isChecked();
  FSettings.LightIntensity = FLight->value();
  FSettings.TextureQuality = FTexQuality->value();
  FSettings.Smoth = FSmooth->isChecked();
  if (FSetup.ViewerMode == 3) {
    if (const T3DObject* o = FModel.FindObject(QStringLiteral("PolyFaceMesh1"))) {
      FSettings.RenderMode0 = o->RenderMode;
      FSettings.RenderSide0 = o->RenderSide;
      QStringList list;
      for (int i = 0; i < FObjTexFile->count(); ++i) list << FObjTexFile->itemText(i);
      FSettings.TextureFile0 = TerrainTextureIndex(o->Material, list);
      FSettings.TextureMode0 = o->Material.TexGeneration;
      FSettings.TileFactor0 = o->Material.FactMultTex;
      FSettings.UseColor0 = o->Material.UseModelColor;
    }
  }
  FSettings.AviHandler = int32_t(FRecorder.CompressorHandler());
  FSettings.AviQuality = int(FRecorder.CompressorQuality());
  FSettings.HasViewMatrix = true;
  std::copy(FView->MxTransformMV.begin(), FView->MxTransformMV.end(), FSettings.ViewMatrix.begin());
  for (size_t i = 0; i < FSettings.TextureFolders.size(); ++i) FSettings.TextureFolders[i] = FTextures.TextureDir[i];
  // A window never maximized has no normal geometry of its own: its geometry is that.
  QRect g = FFullScreen ? FNormalGeometry : normalGeometry();
  if (!g.isValid()) g = geometry();
  FSettings.Write(ini, FSetup.ViewerMode);
  ini.WriteFormBounds(QString::fromLatin1(kViewModelSection), int32_t(logicalDpiX()),
                      TIniRect{g.left(), g.top(), g.right() + 1, g.bottom() + 1}, isMaximized() ? 2 : 0);
  ini.UpdateFile();
}

void TFormViewModel::Error(const QString& text) {
  std::fprintf(stderr, "Plovit: %s\n", text.toLocal8Bit().constData());
  if (FSetup.ShowError)
    FSetup.ShowError(text);
  else
    MsgSink().ShowErrMsg(text, true, false, true);
}

void TFormViewModel::Warning(const QString& text) {
  if (FSetup.ShowWarning)
    FSetup.ShowWarning(text);
  else
    MsgSink().ShowAtentMsg(text, true, false);
}

bool TFormViewModel::Confirm(const QString& question) {
  return AskConfirm ? AskConfirm(this, question)
                    : MsgSink().ShowConfirmMsg(question, true, false, false, false) == mrYes;
}

bool TFormViewModel::OptionsPanelShown() const { return FActPanel->isChecked(); }

void TFormViewModel::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (FFirstShown) return;
  FFirstShown = true;
  // The window fitted into its monitor's work area.
  if (QScreen* scr = screen()) {
    const QRect work = scr->availableGeometry();
    QMargins m = WindowFrameMargins(this);
    if (m.isNull()) {
      // Not framed yet: placed as inside a frame of a title bar and borders
      // no thinner than the style's, so that the window does not stand over
      // the top of the work area until its frame is known and it is fitted.
      const int b = 2 * style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
      m = QMargins(b, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + b, b, b);
    }
    const int dw = m.left() + m.right(), dh = m.top() + m.bottom();
    QRect g = geometry();
    g.setWidth(std::min(g.width(), work.width() - dw));
    g.setHeight(std::min(g.height(), work.height() - dh));
    g.moveLeft(std::clamp(g.left(), work.left() + m.left(), work.right() - g.width() - m.right() + 1));
    g.moveTop(std::clamp(g.top(), work.top() + m.top(), work.bottom() - g.height() - m.bottom() + 1));
    setGeometry(g);
  }
  // The frame is known once the window manager has drawn it: the whole
  // window, title bar included, is then moved onto the work area.
  ui::FitFormToWorkAreaWhenFramed(this);
  // The state it was left in, or that of the other instance's viewer; its
  // normal placement stays the one fitted above.
  if (FStartState == 2) setWindowState(windowState() | Qt::WindowMaximized);
  if (QWindow* w = windowHandle()) {
    connect(w, &QWindow::screenChanged, this, [this](QScreen* scr) {
      HookScreen(scr);
      if (scr) ApplyScreenDpi(qRound(scr->logicalDotsPerInchX()));
    });
    HookScreen(w->screen());
  }
  ApplyScreenDpi(logicalDpiX());
  // Loading the model holds the event loop: it waits until the window is
  // framed and fitted, so that it does not stand off the screen meanwhile.
  ui::CallWhenPlaced(this, QStringLiteral("load"), [this] { LoadOnFirstActivation(); });
}

void TFormViewModel::HookScreen(QScreen* scr) {
  disconnect(FScreenDpiHook);
  if (scr)
    FScreenDpiHook = connect(scr, &QScreen::logicalDotsPerInchChanged, this,
                             [this](qreal dpi) { ApplyScreenDpi(qRound(dpi)); });
}

void TFormViewModel::ApplyScreenDpi(int dpi) {
  if (dpi <= 0) return;
  FDpi = dpi;
  FPanel->setFixedWidth(ViewerPanelWidth(dpi));
  const QSize b = ViewerToolButtonSize(dpi, FToolBar->parentWidget() == this, FView->width());
  const int margin = MulDiv(10, dpi, 96);
  FToolBar->setIconSize(b - QSize(margin, margin));
  // The view keeps its context; its settings are given again for the new size.
  if (FLoaded && FView->IsOpen()) ApplyViewSettings();
  PlaceFloatingButtons();
  ShowStatusSize();
  FView->update();
}

void TFormViewModel::LoadOnFirstActivation() {
  if (FLoaded) return;
  FLoaded = true;
  FCalcM3DHasErr = false;
  const TViewerModePlan plan = PlanForViewerMode(FSetup.ViewerMode);
  if (plan.RunsTerrainDialog) {
    if (!FSetup.RunTerrainDialog || !FSetup.RunTerrainDialog(this)) {
      FCalcM3DHasErr = true;
      close();
      return;
    }
  }
  // The context is made with the first frame.
  if (!FView->IsOpen()) (void)FView->grabFramebuffer();
  if (!FView->IsOpen()) {
    Error(ViewerText(kLnNoOpenGL, "OpenGL cannot be started for the 3D view."));
    FCalcM3DHasErr = true;
    close();
    return;
  }
  FPanel->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TViewStatus status(FView);
  FView->SetViewText(true);
  FView->SetCaption(FViewLoading);
  FView->makeCurrent();
  if (FSetup.ViewerMode == 1 && QFileInfo(FSetup.File3DS).isFile()) {
    const QString t = FCaption + QStringLiteral(" [") + QFileInfo(FSetup.File3DS).fileName() + u']';
    setWindowTitle(QCoreApplication::applicationName().isEmpty() ? t : QCoreApplication::applicationName() + " - " + t);
  }
  const TViewerLoadResult r = LoadForViewerMode(FModel, FSetup.ViewerMode, FSetup.File3DS, FSetup.ExchangeFile,
                                                &status, FLoadTexts);
  FView->doneCurrent();
  QApplication::restoreOverrideCursor();
  FPanel->setEnabled(true);
  if (!r.Ok) {
    FLoadReason = r.Reason;
    if (plan.CloseOnFailure) {
      Error(r.Reason);
      FCalcM3DHasErr = true;
      close();
      return;
    }
    // The window stays open, empty, so that the user can close it.
    Error(r.Reason);
  }
  if (FSetup.ViewerMode == 3) {
    FMenuHideBrk->setVisible(true);
    if (T3DObject* o = FModel.FindObject(QStringLiteral("PolyFaceMesh1"))) {
      o->RenderSide = TRenderSide(FSettings.RenderSide0);
      if (r.HasAtachImg) {
        o->RenderMode = rmFaces;
        o->Material.TexGeneration = tgCoordinates;
      } else {
        o->RenderMode = TRenderMode(FSettings.RenderMode0);
      }
    }
  }
  if (FSetup.ViewerMode == 4 && r.Ok) WriteVolumeReport();
  // A model kept after the memory ran out says so in the title for as long as it is shown.
  if (FModel.CutShort && FModel.ObjectCount() > 0) setWindowTitle(windowTitle() + QStringLiteral(" - ") + FModel.Texts.SModelCutShort);
  FView->SetViewText(false);
  ApplyViewSettings();
  FitModelToView();
  FView->SetOnRender([this](TGLbox*) {
    CaptureBackgroundColor(true);
    FDrawer.DrawAll(FModel);
  });
  FView->SetInitialized(true);
  if (FBtnOk->isEnabled()) FBtnOk->setFocus();
  FView->update();
  RefreshObjectList();
  if (FSetup.ViewerMode == 3 && !r.HasAtachImg) RestoreTerrainLook();
  SyncObjectPanel();
  // The loaded model's objects are chosen first: the selector takes the
  // focus when the panel shows it.
  if (FPanel->isVisible() && FObjList->isVisible() && FObjList->isEnabled()) FObjList->setFocus();
  ShowStatusSize();
}

void TFormViewModel::WriteVolumeReport() {
  FReport->clear();
  const bool dark = palette().color(QPalette::Base).lightness() < 128;
  const QColor cut = dark ? QColor(221, 85, 85) : QColor(Qt::red);
  const QColor fill = dark ? QColor(51, 153, 255) : QColor(Qt::blue);
  for (const TReportLine& l : VolumeReportLines(FModel.Volume, FLabels, FSetup.Report)) {
    QTextCharFormat f;
    f.setFontUnderline(l.Kind == TReportLineKind::Header);
    f.setForeground(l.Kind == TReportLineKind::Cut    ? cut
                    : l.Kind == TReportLineKind::Fill ? fill
                                                      : palette().color(QPalette::Text));
    QTextCursor c(FReport->document());
    c.movePosition(QTextCursor::End);
    if (!FReport->document()->isEmpty()) c.insertBlock();
    c.insertText(l.Text, f);
  }
  FitReportHeight();
}

void TFormViewModel::FitReportHeight() {
  const QTextDocument* d = FReport->document();
  int h = int(std::ceil(d->size().height())) + 2 * FReport->frameWidth();
  // A line wider than the box brings the horizontal bar under the last line.
  if (d->idealWidth() > FReport->viewport()->width()) h += FReport->horizontalScrollBar()->sizeHint().height();
  FReport->setMinimumHeight(h);
  FReport->setMaximumHeight(h);
}

void TFormViewModel::FitModelToView() {
  bool any = false;
  TVect3D mn, mx;
  const float zs = float(FModel.ZScale());
  for (const auto& o : FModel.Objects) {
    if (!o->Visible || o->Verts.empty()) continue;
    const float lo[3] = {o->MinVector.X, o->MinVector.Y, o->MinVector.Z * zs};
    const float hi[3] = {o->MaxVector.X, o->MaxVector.Y, o->MaxVector.Z * zs};
    if (!any) {
      mn = {lo[0], lo[1], std::min(lo[2], hi[2])};
      mx = {hi[0], hi[1], std::max(lo[2], hi[2])};
      any = true;
      continue;
    }
    mn = {std::min(mn.X, lo[0]), std::min(mn.Y, lo[1]), std::min({mn.Z, lo[2], hi[2]})};
    mx = {std::max(mx.X, hi[0]), std::max(mx.Y, hi[1]), std::max({mx.Z, lo[2], hi[2]})};
  }
  if (!any) return;
  // The workspace grid, when drawn, is seen whole too.
  if (FModel.DrawGrid) {
    const float gx = float(FModel.GridSpace * FModel.HalfNumX), gy = float(FModel.GridSpace * FModel.HalfNumY);
    const float gz = float(FModel.ZGrid);
    mn = {std::min(mn.X, -gx), std::min(mn.Y, -gy), std::min(mn.Z, gz)};
    mx = {std::max(mx.X, gx), std::max(mx.Y, gy), std::max(mx.Z, gz)};
  }
  FView->FitBox(mn, mx);
}

void TFormViewModel::ApplyViewSettings() {
  FView->SetProjectionMode(FProjection->currentIndex() == 1 ? pmOrtho : pmPerspective);
  FView->SetViewingDistance(float(FDistance->value()));
  FModel.SetZScale(FZScale->value() < 1e-8 ? 1 : FZScale->value());
  FModel.DrawGrid = FGrid->isChecked();
  FModel.DrawAxes = FAxes->isChecked();
  FView->SetLightIntensity(LightFromSlider(FLight->value()));
  for (auto& o : FModel.Objects) o->Material.TexQuality = TTexQuality(FTexQuality->value());
  FView->SetSmoth(FSmooth->isChecked());
  FView->update();
}

void TFormViewModel::SetManipulMode(TManipulMode m) {
  FView->SetManipulMode(m);
  FSaveManipulMode = m;
}

void TFormViewModel::UpdateMenu() {
  const TManipulMode modes[4] = {mmRotating, mmPanning, mmZooming, mmSelect};
  for (int i = 0; i < 4; ++i) FMenuMode[i]->setChecked(FView->ManipulMode() == modes[i]);
  FMenuGrid->setChecked(FGrid->isChecked());
  FMenuAxes->setChecked(FAxes->isChecked());
  FMenuFull->setChecked(FFullScreen);
  FMenuSize->setEnabled(!FFullScreen);
  FMenuHideBrk->setEnabled(FModel.HasBreakLinesToHide());
}

void TFormViewModel::ShowOptionsPanel(bool shown) {
  FActPanel->setChecked(shown);
  FActPanel->setToolTip(shown ? FHintHidePanel : FHintShowPanel);
  FFloatTimer.stop();
  auto* pl = static_cast<QVBoxLayout*>(FPanel->layout());
  if (shown) {
    pl->insertWidget(0, FToolBar);
    pl->removeWidget(FButtons);
    pl->insertWidget(pl->indexOf(FReportGroup) + 1, FButtons);
    FToolBar->show();
    FButtons->show();
    FPanel->show();
  } else {
    FPanel->hide();
    FToolBar->setParent(this);
    FButtons->setParent(this);
    FToolBar->adjustSize();
    FButtons->adjustSize();
    FToolBar->show();
    FButtons->show();
    FToolBar->raise();
    FButtons->raise();
    FFloatInside = false;
    FFloatTimer.start();
  }
  PlaceFloatingButtons();
  ShowStatusSize();
}

void TFormViewModel::OnFloatTimer() {
  FFloatTimer.stop();
  FToolBar->hide();
  FButtons->hide();
  FFloatInside = true;
}

void TFormViewModel::PlaceFloatingButtons() {
  if (FToolBar->parentWidget() != this) return;
  const QRect v = FView->geometry();
  FToolBar->adjustSize();
  FToolBar->move(v.right() - 3 - FToolBar->width() + 1, v.top() + 3);
  const int w = std::min(FToolBar->width(), v.width() - 6);
  FButtons->resize(w, FButtons->sizeHint().height());
  int y = v.bottom() - 3 - FButtons->height() + 1;
  y = std::max(y, FToolBar->geometry().bottom() + 1);
  FButtons->move(v.right() - 3 - w + 1, y);
}

void TFormViewModel::ShowStatusSize() {
  QFont f = FStatus->font();
  f.setBold(false);
  FStatus->setFont(f);
  FStatus->setText(QStringLiteral("%1 %2\u00d7%3").arg(FMsgStatusBar1).arg(FView->width()).arg(FView->height()));
}

void TFormViewModel::RebuildContextObjects() {
  if (!FView->IsOpen()) return;
  FView->makeCurrent();
  // The names of the old context are gone: forgotten, then made anew here.
  FDrawer.Invalidate(false);
  const bool reload = FModel.HasTexturesOrFonts();
  if (reload) {
    FTextures.ClearAll();
    FFonts.ClearAll();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FModel.ReloadObjTextureFile();
    FModel.ReloadObjFontFile();
    QApplication::restoreOverrideCursor();
  }
  FView->doneCurrent();
}

void TFormViewModel::ToggleFullScreen() {
  if (FRecorder.IsInRecordState()) return;  // refused while recording
  const auto render = FView->OnRender;
  FView->SetOnRender(nullptr);
  if (FModel.HasTexturesOrFonts()) {
    FView->SetViewText(true);
    FView->SetCaption(FViewReloading);
  }
  if (!FFullScreen) {
    FNormalGeometry = normalGeometry().isValid() ? normalGeometry() : geometry();
    FPanelBeforeFull = OptionsPanelShown();
    ShowOptionsPanel(false);
    FActPanel->setEnabled(false);
    FFullScreen = true;
    showFullScreen();
    FActFull->setToolTip(FHintExitFull);
  } else {
    FFullScreen = false;
    showNormal();
    setGeometry(FNormalGeometry);
    FActFull->setToolTip(FHintFull);
    FActPanel->setEnabled(true);
    ShowOptionsPanel(FPanelBeforeFull);
  }
  FFloatInside = false;
  RebuildContextObjects();
  ApplyViewSettings();
  FView->SetViewText(false);
  FView->SetOnRender(render);
  FView->update();
  ShowStatusSize();
}

void TFormViewModel::ChooseViewportSize() {
  if (FRecorder.IsInRecordState()) return;  // refused while recording
  int w = FView->width(), h = FView->height();
  const bool ok = AskSize ? AskSize(this, w, h) : ShowSizeSetup(this, w, h);
  if (!ok) return;
  const QSize screenSize = screen()->geometry().size();
  if (QSize(w, h) == screenSize) {
    if (!FFullScreen) ToggleFullScreen();
    return;
  }
  if (FFullScreen) ToggleFullScreen();
  showNormal();
  resize(width() + w - FView->width(), height() + h - FView->height());
  // Wholly on the monitor's work area, however large the size asked.
  ui::FitFormToWorkArea(this);
  QApplication::processEvents();
  if (FView->width() != w || FView->height() != h)
    Warning(ViewerText(kLnSizeNotReached, "The view could not get the size asked; the window does not fit the monitor."));
  ShowStatusSize();
}

void TFormViewModel::ChooseBackgroundColor() {
  // No frames of the time the dialog is open go into a recording.
  PauseRecording();
  const QColor c = QColorDialog::getColor(FView->BgrColor(), this);
  if (c.isValid()) {
    FView->SetBgrColor(c);
    FView->update();
  }
  ResumeRecording();
}

void TFormViewModel::ShowProperties() {
  TFormModelProp d(this);
  d.Counts = CountModel(FModel);
  // Every texture the store holds, once, whichever objects share it.
  for (int i = 0; i < FTextures.CountFiles(); ++i) d.AddFile(FTextures.GetFileName(i));
  TGLCaps caps;
  if (FView->IsOpen()) {
    FView->makeCurrent();
    caps = QueryGLCaps();
    FView->doneCurrent();
  }
  d.ViewModelProp(caps);
  d.exec();
}

void TFormViewModel::keyPressEvent(QKeyEvent* e) {
  // While a real spin edit has the focus its keys are its own: Enter does not
  // press OK, Escape neither clears the selection nor leaves full screen.
  if (QWidget* fw = focusWidget()) {
    for (QWidget* edit : {static_cast<QWidget*>(FDistance), static_cast<QWidget*>(FZScale)})
      if (fw == edit || edit->isAncestorOf(fw)) return;
  }
  const bool ctrlOnly = (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
  switch (e->key()) {
    case Qt::Key_Escape:
      if (FModel.ObjsSelected || FModel.CountSelObj() > 0) {
        FModel.ClearSelection();
        SyncObjectPanel();
      } else if (FFullScreen) {
        ToggleFullScreen();
      }
      return;
    case Qt::Key_Delete:
      // The selected objects, asked first unless Shift is held; with nothing
      // selected, every object, always asked first.
      if (FModel.CountSelObj() > 0)
        DeleteSelectedObjects(!(e->modifiers() & Qt::ShiftModifier));
      else
        DeleteAllObjects();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (FBtnOk->isEnabled()) FBtnOk->click();
      return;
    case Qt::Key_A:
      if (ctrlOnly) {
        FModel.SelectAll();
        SyncObjectPanel();
        return;
      }
      break;
    default:
      break;
  }
  QWidget::keyPressEvent(e);
}

void TFormViewModel::ArrangeGeneralMenu() {
  for (QAction* a : FMenu->actions()) {
    FMenu->removeAction(a);
    if (a->isSeparator()) a->deleteLater();
  }
  const auto add = [this](std::initializer_list<QAction*> items) {
    for (QAction* a : items) FMenu->addAction(a);
    FMenu->addSeparator();
  };
  add({FMenuRecord, FMenuStop, FMenuSave, FActAdd3DS});
  add({FMenuMode[0], FMenuMode[1], FMenuMode[2], FMenuMode[3]});
  add({FMenuSelAll, FMenuViewAll, FMenuDelAll, FMenuHideBrk});
  add({FMenuGrid, FMenuAxes, FMenuSize, FMenuBackground});
  add({FMenuFull});
  FMenu->addAction(FMenuProps);
}

// The tool bar's buttons in their order: record, save image, add 3DS, full
// screen, the four modes, the panel button. No separators between the
// groups: with the panel's margins and the tool bar's own, the panel's width
// holds the nine buttons but not the two separators too (the last button
// would go into the tool bar's overflow).
void TFormViewModel::ArrangeToolBar() {
  for (QAction* a : FToolBar->actions()) FToolBar->removeAction(a);
  // The file and screen buttons, the four modes, the panel button: a
  // separator between the groups.
  FToolBar->addActions({FActRecord, FActSave, FActAdd3DS, FActFull});
  FToolBar->addSeparator();
  FToolBar->addActions({FActMode[0], FActMode[1], FActMode[2], FActMode[3]});
  FToolBar->addSeparator();
  FToolBar->addAction(FActPanel);
}

QMenu* TFormViewModel::ReportMenu() {
  if (!FReportMenu) {
    FReportMenu = new QMenu(this);
    FReportMenu->setObjectName(QStringLiteral("ReportMenu"));
    // The editing lines of the language file: cut, copy, paste, delete, select all.
    QAction* cut = FReportMenu->addAction(ViewerText(390, "Cut"));
    QAction* copy = FReportMenu->addAction(ViewerText(391, "Copy"), FReport, &QTextEdit::copy);
    QAction* paste = FReportMenu->addAction(ViewerText(392, "Paste"));
    QAction* del = FReportMenu->addAction(ViewerText(393, "Delete"));
    FReportMenu->addSeparator();
    FReportMenu->addAction(ViewerText(394, "Select all"), FReport, &QTextEdit::selectAll);
    for (QAction* a : {cut, paste, del}) a->setEnabled(false);
    connect(FReportMenu, &QMenu::aboutToShow, this, [this, copy] { copy->setEnabled(FReport->textCursor().hasSelection()); });
  }
  return FReportMenu;
}

bool TFormViewModel::eventFilter(QObject* o, QEvent* e) {
  if (o == FReport && (e->type() == QEvent::Resize || e->type() == QEvent::FontChange) && FSetup.ViewerMode == 4)
    FitReportHeight();
  if (o == FSigla && e->type() == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() != Qt::LeftButton || !FSigla->rect().contains(m->position().toPoint())) return false;
    if (FRecorder.IsInRecordState()) return true;  // no about box while recording
    if (ShowAbout)
      ShowAbout(this);
    else
      frame::ShowAboutBox(this);
    return true;
  }
  if (o == FObjList && e->type() == QEvent::KeyPress) return ObjectListKey(static_cast<QKeyEvent*>(e));
  if ((o == FDistance || o == FZScale) && e->type() == QEvent::Wheel) {
    // The wheel steps a real spin edit by its own wheel step, as the
    // program's real spin edits do (turning away from the user lowers it),
    // and the edit takes the focus with its text selected.
    auto* box = static_cast<QDoubleSpinBox*>(o);
    const double step = o == FDistance ? kDistanceWheelStep : kZScaleWheelStep;
    box->setValue(static_cast<QWheelEvent*>(e)->angleDelta().y() > 0 ? box->value() - step : box->value() + step);
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    return true;
  }
  if ((o == FToolBar || o == FButtons) && (e->type() == QEvent::Enter || e->type() == QEvent::Leave)) {
    // The pointer on the floating buttons keeps them up; leaving them
    // starts their auto-hide again.
    if (FToolBar->parentWidget() == this) {
      if (e->type() == QEvent::Enter) {
        FFloatInside = true;
        FFloatTimer.stop();
      } else {
        FFloatTimer.start();
      }
    }
    return false;
  }
  if (o != FView) return QWidget::eventFilter(o, e);
  switch (e->type()) {
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(e);
      FSaveManipulMode = FView->ManipulMode();
      if (m->button() == Qt::LeftButton) ResumeRecording();
      if (m->button() == Qt::MiddleButton) {
        FView->SetManipulMode(mmPanning);
      } else if ((m->modifiers() & Qt::ShiftModifier) && FView->ManipulMode() != mmSelect) {
        FView->SetManipulMode(mmPanning);
      } else if (m->modifiers() & Qt::ControlModifier) {
        FView->SetManipulMode(mmZooming);
      }
      if (m->button() == Qt::LeftButton && FView->ManipulMode() == mmSelect) {
        if (!(m->modifiers() & Qt::ShiftModifier)) FModel.ClearSelection();
        const int hit = FView->GetSelectedObj(int(m->position().x()), int(m->position().y()));
        if (hit >= 1 && hit <= FModel.ObjectCount()) FModel.AddObjectToSelection(hit - 1);
        SyncObjectPanel();
        // The object selector takes the focus when the panel shows it.
        if (FObjGroup->isVisible() && FObjList->isEnabled()) FObjList->setFocus(Qt::MouseFocusReason);
      }
      if (m->button() == Qt::RightButton) {
        PauseRecording();
        (FModel.CountSelObj() > 0 ? FSelMenu : FMenu)->popup(m->globalPosition().toPoint());
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(e)->button() != Qt::RightButton) {
        // The view ends its drag first, then the mode comes back.
        QTimer::singleShot(0, this, [this, m = FSaveManipulMode] { FView->SetManipulMode(m); });
      }
      break;
    case QEvent::MouseButtonDblClick:
      if (FView->ManipulMode() != mmSelect) {
        ToggleFullScreen();
        return true;
      }
      break;
    case QEvent::Wheel: {
      auto* w = static_cast<QWheelEvent*>(e);
      FView->MouseWheelAt(w->angleDelta().y(), int(w->position().x()), int(w->position().y()));
      FView->update();
      return true;
    }
    case QEvent::MouseMove:
      if (FToolBar->parentWidget() == this && FFloatInside) {
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint() + FView->pos();
        // While a recording runs the floating buttons stay out of the picture.
        const bool near = !FRecorder.IsInRecordState() &&
                          (FToolBar->geometry().adjusted(-20, -20, 20, 20).contains(p) ||
                           FButtons->geometry().adjusted(-20, -20, 20, 20).contains(p));
        FToolBar->setVisible(near);
        FButtons->setVisible(near);
        if (near) {
          FFloatInside = false;
          FFloatTimer.start();
        }
      }
      break;
    case QEvent::Resize:
      ShowStatusSize();
      QTimer::singleShot(0, this, &TFormViewModel::PlaceFloatingButtons);
      break;
    default:
      break;
  }
  return QWidget::eventFilter(o, e);
}

void TFormViewModel::closeEvent(QCloseEvent* e) {
  if (FRecorder.IsInRecordState()) StopRecording();
  if (FFullScreen) ToggleFullScreen();
  SaveSettings();
  ApplyCloseFiles(FSetup.ViewerMode, FOkClick, FCalcM3DHasErr, FSetup.EntitiesFile, FSetup.ExchangeFile);
  e->accept();
}

}  // namespace plovit::viewer3d::gui
