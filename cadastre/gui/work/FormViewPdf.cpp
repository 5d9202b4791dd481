#include "FormViewPdf.h"

#include "DragDock.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "FisUtil.h"
#include "FormPlace.h"
#include "HintWindows.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "ProgramPaths.h"
#include "ProgressBarProc.h"
#include "RegLucrMenu.h"
#include "SafeSave.h"

namespace plovit::cadastre::gui {

namespace {

const QString kViewSection = QStringLiteral("FormViewPdf setting");
constexpr int kViewSettingsTries = 3;
constexpr int kViewHintMs = 4000;
constexpr int kViewDesignWidth = 560, kViewDesignHeight = 720;

QPointer<TFormViewPdf>& ViewInstance() {
  static QPointer<TFormViewPdf> viewer;
  return viewer;
}

QString ViewSettingsFileName() {
  if (!ViewPdfSettingsFile().isEmpty()) return ViewPdfSettingsFile();
  return frame::DerivePaths(QCoreApplication::applicationFilePath()).iniFileName;
}

QString ViewTxt(int line, const char* def) { return RegLucrLangText(line, def); }

// The viewer docked in a panel, if any.
TFormViewPdf* ViewDockedIn(QWidget* panel) {
  if (!panel) return nullptr;
  for (QObject* o : panel->children())
    if (auto* v = dynamic_cast<TFormViewPdf*>(o)) return v;
  return nullptr;
}

}  // namespace

QString& ViewPdfSettingsFile() {
  static QString name;
  return name;
}

TFormViewPdf::TFormViewPdf(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FormViewPdf"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setWindowTitle(ViewTxt(kViewPdfLangCaption, "Vizualizare titlu"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);

  PanelTop = new QWidget(this);
  PanelTop->setObjectName(QStringLiteral("PanelTop"));
  PanelTop->setAutoFillBackground(true);
  auto* top = new QHBoxLayout(PanelTop);
  top->setContentsMargins(4, 2, 2, 2);
  LabelTitle = new QLabel(ViewTxt(kViewPdfLangCaption, "Vizualizare titlu"), PanelTop);
  LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
  QFont bold = LabelTitle->font();
  bold.setBold(true);
  LabelTitle->setFont(bold);
  LabelFileName = new QLabel(PanelTop);
  LabelFileName->setObjectName(QStringLiteral("LabelFileName"));
  LabelFileName->setMinimumWidth(20);
  LabelFileName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  SpeedButtonClose = new QToolButton(PanelTop);
  SpeedButtonClose->setObjectName(QStringLiteral("SpeedButtonClose"));
  SpeedButtonClose->setText(QStringLiteral("\u2715"));
  SpeedButtonClose->setAutoRaise(true);
  SpeedButtonClose->setToolTip(ViewTxt(kViewPdfLangClose, "Închideţi"));
  top->addWidget(LabelTitle);
  top->addWidget(LabelFileName, 1);
  top->addWidget(SpeedButtonClose);
  PanelTop->installEventFilter(this);
  // Taken by its top panel the docked viewer floats out of the editor's
  // panel; floating, it is taken by the window manager's title bar, and a
  // drop over the editor's panel docks it there again. The check windows'
  // panel stays disabled meanwhile.
  new TDragDock(this, PanelTop,
                {.IsDocked = [this] { return IsDocked(); },
                 .CanDock = [this] { return Dockable->isChecked(); },
                 .Panel = [this] { return FDockingPanel.data(); },
                 .Undock = [this] { SetUndocking(); },
                 .Dock = [this](QWidget* panel) {
                   SetDocking(panel);
                   return IsDocked();
                 },
                 .DragStarted = [this] {
                   FGripDrag = IsDocked();
                   ReleasePdfHint();
                   if (FDockingPanelChk) FDockingPanelChk->setEnabled(false);
                 },
                 .DragEnded = [this] {
                   FGripDrag = false;
                   SetBorderIcons();
                   if (FDockingPanelChk) FDockingPanelChk->setEnabled(true);
                 }});
  v->addWidget(PanelTop);

  // The reader's own tool bar: pages and zoom.
  ToolBar = new QToolBar(this);
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  auto tool = [this](const char* name, const QString& text, int line, const char* hint, std::function<void()> fn) {
    QAction* a = ToolBar->addAction(text);
    a->setToolTip(ViewTxt(line, hint));
    ToolBar->widgetForAction(a)->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, [fn] { fn(); });
    return a;
  };
  tool("ToolButtonPrevPage", QStringLiteral("\u25C0"), kViewPdfLangPrevPage, "Pagina anterioară", [this] {
    if (FView && FView->pageNavigator()->currentPage() > 0)
      FView->pageNavigator()->jump(FView->pageNavigator()->currentPage() - 1, {}, FView->zoomFactor());
  });
  tool("ToolButtonNextPage", QStringLiteral("\u25B6"), kViewPdfLangNextPage, "Pagina următoare", [this] {
    if (FView && FDocument && FView->pageNavigator()->currentPage() + 1 < FDocument->pageCount())
      FView->pageNavigator()->jump(FView->pageNavigator()->currentPage() + 1, {}, FView->zoomFactor());
  });
  ToolBar->addSeparator();
  tool("ToolButtonZoomOut", QStringLiteral("\u2212"), kViewPdfLangZoomOut, "Micşoraţi", [this] {
    if (!FView) return;
    FView->setZoomMode(QPdfView::ZoomMode::Custom);
    FView->setZoomFactor(std::max(0.1, FView->zoomFactor() / 1.25));
  });
  tool("ToolButtonZoomIn", QStringLiteral("+"), kViewPdfLangZoomIn, "Măriţi", [this] {
    if (!FView) return;
    FView->setZoomMode(QPdfView::ZoomMode::Custom);
    FView->setZoomFactor(std::min(10.0, FView->zoomFactor() * 1.25));
  });
  tool("ToolButtonZoom100", QStringLiteral("100%"), kViewPdfLangZoom100, "Mărime reală (100%)", [this] {
    if (!FView) return;
    FView->setZoomMode(QPdfView::ZoomMode::Custom);
    FView->setZoomFactor(1.0);
  });
  tool("ToolButtonFitWidth", QStringLiteral("\u2194"), kViewPdfLangFitWidth, "Potrivire la lăţime", [this] {
    if (FView) FView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  });
  v->addWidget(ToolBar);
  // The reader's tool bar comes with the reader, made by the first file shown.
  ToolBar->hide();

  PanelAcroPdfView = new QWidget(this);
  PanelAcroPdfView->setObjectName(QStringLiteral("PanelAcroPdfView"));
  auto* pv = new QVBoxLayout(PanelAcroPdfView);
  pv->setContentsMargins(0, 0, 0, 0);
  PanelAcroPdfView->installEventFilter(this);
  v->addWidget(PanelAcroPdfView, 1);

  FMyHintMsgPdf = new QLabel(PanelAcroPdfView);
  FMyHintMsgPdf->setObjectName(QStringLiteral("HintMsgPdf"));
  FMyHintMsgPdf->setWordWrap(true);
  FMyHintMsgPdf->setAlignment(Qt::AlignCenter);
  FMyHintMsgPdf->setFrameShape(QFrame::Box);
  FMyHintMsgPdf->setAutoFillBackground(true);
  FMyHintMsgPdf->setBackgroundRole(QPalette::ToolTipBase);
  FMyHintMsgPdf->setForegroundRole(QPalette::ToolTipText);
  FMyHintMsgPdf->setMargin(6);
  FMyHintMsgPdf->hide();

  TimerHint = new QTimer(this);
  TimerHint->setObjectName(QStringLiteral("TimerHint"));
  TimerHint->setSingleShot(true);
  TimerHint->setInterval(kViewHintMs);
  connect(TimerHint, &QTimer::timeout, this, [this] { ReleasePdfHint(); });

  PopupMenuWin = new QMenu(this);
  PopupMenuWin->setObjectName(QStringLiteral("PopupMenuWin"));
  Dockable = PopupMenuWin->addAction(ViewTxt(kViewPdfLangDockable, "Fereastră ancorabilă"));
  Dockable->setObjectName(QStringLiteral("Dockable"));
  Dockable->setCheckable(true);
  Dockable->setChecked(true);
  connect(Dockable, &QAction::toggled, this, [this](bool on) {
    // Unchecked floats a docked viewer; checked docks it again into the
    // editor's panel.
    if (!on && IsDocked()) SetUndocking();
    else if (on && !IsDocked() && FDockingPanel) SetDocking(FDockingPanel);
  });
  connect(SpeedButtonClose, &QToolButton::clicked, this, [this] { hide(); });

  resize(ScaleToFormDpi(kViewDesignWidth), ScaleToFormDpi(kViewDesignHeight));
  ReadSettings();
  SetBorderIcons();
}

int TFormViewPdf::ScaleToFormDpi(int v) const { return ui::MulDivScale(v, ui::DefaultDpi, logicalDpiX()); }

TFormViewPdf::~TFormViewPdf() {
  ReleasePdfHint();
  WriteSettings();
  if (FView) FView->setDocument(nullptr);
  delete FDocument;
  FDocument = nullptr;
}

void TFormViewPdf::CreateViewer() {
  if (FView) return;
  FDocument = new QPdfDocument(this);
  FView = new QPdfView(PanelAcroPdfView);
  FView->setObjectName(QStringLiteral("PdfView"));
  FView->setPageMode(QPdfView::PageMode::MultiPage);
  FView->setDocument(FDocument);
  FView->setContextMenuPolicy(Qt::DefaultContextMenu);
  FView->viewport()->installEventFilter(this);
  PanelAcroPdfView->layout()->addWidget(FView);
  ToolBar->setVisible(FShowAcroToolBar);
  FMyHintMsgPdf->raise();
}

void TFormViewPdf::ClearViewer() {
  if (!FDocument || FLastFileName.isEmpty()) return;
  FDocument->close();
  delete FBuffer;
  FBuffer = nullptr;
  FData.clear();
  FLastFileName.clear();
  UpdateCaption();
}

void TFormViewPdf::UpdateCaption() {
  const QString caption = ViewTxt(kViewPdfLangCaption, "Vizualizare titlu");
  if (FLastFileName.isEmpty()) {
    setWindowTitle(caption);
    LabelFileName->clear();
    return;
  }
  setWindowTitle(caption + QStringLiteral(" [") + FLastFileName + u']');
  const QFontMetrics fm(LabelFileName->font());
  LabelFileName->setText(fm.elidedText(u'[' + FLastFileName + u']', Qt::ElideMiddle,
                                       std::max(40, LabelFileName->width())));
  LabelFileName->setToolTip(FLastFileName);
}

void TFormViewPdf::ProgressStart() {
  if (!FProgressBarProc) return;
  FProgressBarProc->show();
  FProgressBarProc->SetCircular(true, false);
}

void TFormViewPdf::ProgressEnd() {
  if (!FProgressBarProc) return;
  FProgressBarProc->ClearPosition();
  FProgressBarProc->hide();
}

void TFormViewPdf::OpenPdfFile(const QString& fileName, const QString& textMsgErr) {
  ReleasePdfHint();
  if ((!fileName.isEmpty() && fileName == FLastFileName) || FIsLoadingProc) return;
  FWide = width() > 2 * height();
  setWindowTitle(ViewTxt(kViewPdfLangCaption, "Vizualizare titlu"));
  CreateViewer();
  ClearViewer();
  if (!fileName.isEmpty() && QFileInfo(fileName).isFile()) {
    if (IsFileHeld(fileName)) {
      ShowPdfHint(GetMsgVUD(288, fileName));
      return;
    }
    ProgressStart();
    FIsLoadingProc = true;
    // Read whole into memory: the file is never held open.
    QFile f(fileName);
    QString why;
    bool loaded = false;
    if (f.open(QIODevice::ReadOnly)) {
      FData = f.readAll();
      if (f.error() != QFileDevice::NoError) why = f.errorString();
      f.close();
    } else {
      why = f.errorString();
    }
    if (why.isEmpty()) {
      FBuffer = new QBuffer(&FData, this);
      FBuffer->open(QIODevice::ReadOnly);
      FDocument->load(FBuffer);
      loaded = FDocument->status() == QPdfDocument::Status::Ready && FDocument->pageCount() > 0;
    }
    if (loaded) {
      FView->setFocus();
      FView->setZoomMode(FWide ? QPdfView::ZoomMode::Custom : QPdfView::ZoomMode::FitToWidth);
      if (FWide) FView->setZoomFactor(1.0);
      FView->pageNavigator()->jump(0, {}, FView->zoomFactor());
      ToolBar->setVisible(FShowAcroToolBar);
      FView->raise();
      FMyHintMsgPdf->raise();
      FLastFileName = fileName;
      UpdateCaption();
    } else {
      FDocument->close();
      delete FBuffer;
      FBuffer = nullptr;
      FData.clear();
      FLastFileName.clear();
      if (why.isEmpty()) {
        ShowPdfHint(GetMsgVUD(287, fileName));
      } else {
        QApplication::beep();
        ShowPdfHint(GetMsgVUD(300, why));
      }
    }
    FIsLoadingProc = false;
    ProgressEnd();
    return;
  }
  if (!textMsgErr.isEmpty())
    ShowPdfHint(ViewTxt(kViewPdfLangError, "Eroare: ") + textMsgErr);
}

QString TFormViewPdf::HintText() const {
  return FMyHintMsgPdf->isVisible() || TimerHint->isActive() ? FMyHintMsgPdf->text().trimmed() : QString();
}

void TFormViewPdf::ShowPdfHint(const QString& text) {
  // Every hint text is framed by line breaks.
  FMyHintMsgPdf->setText(QStringLiteral("\n") + text + QStringLiteral("\n"));
  // In the screen's hint font, as it is when the hint shows.
  FMyHintMsgPdf->setFont(ui::ScreenHintFont());
  PlaceHint();
  FMyHintMsgPdf->show();
  FMyHintMsgPdf->raise();
  TimerHint->start();
}

void TFormViewPdf::PlaceHint() {
  const int w = std::max(40, PanelAcroPdfView->width() - ScaleToFormDpi(20));
  const int h = FMyHintMsgPdf->heightForWidth(w) > 0 ? FMyHintMsgPdf->heightForWidth(w)
                                                    : FMyHintMsgPdf->sizeHint().height();
  const int x = (PanelAcroPdfView->width() - w) / 2;
  const int y = PanelAcroPdfView->height() / 2 + ScaleToFormDpi(8) - h / 2;
  FMyHintMsgPdf->setGeometry(x, std::max(0, y), w, h);
}

void TFormViewPdf::ReleasePdfHint() {
  TimerHint->stop();
  FMyHintMsgPdf->hide();
}

void TFormViewPdf::SetShowAcroToolBar(bool show) {
  if (show == FShowAcroToolBar) return;
  FShowAcroToolBar = show;
  if (FView) ToolBar->setVisible(show);
}

void TFormViewPdf::SetDocking(QWidget* dockingPanel) {
  if (!dockingPanel || ViewDockedIn(dockingPanel)) return;
  ReleasePdfHint();
  if (!dockingPanel->layout()) {
    auto* l = new QVBoxLayout(dockingPanel);
    l->setContentsMargins(0, 0, 0, 0);
  }
  const bool changed = FDockSite != dockingPanel;
  FMovingSite = true;
  setParent(dockingPanel, Qt::Widget);
  dockingPanel->layout()->addWidget(this);
  FDockSite = dockingPanel;
  SetBorderIcons();
  show();
  FMovingSite = false;
  if (changed) ReloadLastFile();
}

void TFormViewPdf::SetUndocking() {
  if (!FDockSite) return;
  ReleasePdfHint();
  const ui::TRect site = ui::ControlScreenBounds(FDockSite);
  if (FDockSite->layout()) FDockSite->layout()->removeWidget(this);
  FDockSite = nullptr;
  FMovingSite = true;
  setParent(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  SetBorderIcons();
  if (!site.IsEmpty()) setGeometry(site.ToQRect());
  show();
  FMovingSite = false;
  ReloadLastFile();
}

void TFormViewPdf::SetBorderIcons() {
  // Docked: the top panel with the close button stands for the title bar
  // (and stays while the viewer is dragged out by it).
  PanelTop->setVisible(IsDocked() || FGripDrag);
}

void TFormViewPdf::ReloadLastFile() {
  const QString file = FLastFileName;
  if (file.isEmpty()) return;
  ClearViewer();
  OpenPdfFile(file, QString());
}

void TFormViewPdf::SetFormPosition(QWidget* userControl) {
  if (IsDocked() || !userControl) return;
  ui::PlaceFormBesideControl(this, userControl, FPosition);
}

void TFormViewPdf::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  // Moving between the dock site and the screen hides it for a moment.
  if (e->spontaneous() || FMovingSite) return;
  ClearViewer();
  if (!IsDocked() && ui::MainForm()) FPosition = ui::GetFormOffsetFromControl(this, ui::MainForm());
  if (FAfterHideEvent) FAfterHideEvent();
}

void TFormViewPdf::closeEvent(QCloseEvent* e) {
  ReleasePdfHint();
  QWidget::closeEvent(e);
}

void TFormViewPdf::contextMenuEvent(QContextMenuEvent* e) {
  ReleasePdfHint();
  PopupMenuWin->popup(e->globalPos());
}

void TFormViewPdf::mousePressEvent(QMouseEvent* e) {
  if (FView) FView->setFocus();
  QWidget::mousePressEvent(e);
}

bool TFormViewPdf::eventFilter(QObject* watched, QEvent* e) {
  if (watched == PanelTop && e->type() == QEvent::MouseButtonPress) ReleasePdfHint();
  if (watched == PanelAcroPdfView && e->type() == QEvent::Resize && FMyHintMsgPdf->isVisible()) PlaceHint();
  if (FView && watched == FView->viewport() && e->type() == QEvent::ContextMenu) {
    ReleasePdfHint();
    PopupMenuWin->popup(static_cast<QContextMenuEvent*>(e)->globalPos());
    return true;
  }
  return QWidget::eventFilter(watched, e);
}

void TFormViewPdf::ReadSettings() {
  TIniFis ini(ViewSettingsFileName(), true);
  const int dpi = ini.ReadInteger(kViewSection, QStringLiteral("DPI"), logicalDpiX());
  FPosition = QPoint(ini.ReadInteger(kViewSection, QStringLiteral("PositionX"), 0),
                     ini.ReadInteger(kViewSection, QStringLiteral("PositionY"), 0));
  const int w = ini.ReadInteger(kViewSection, QStringLiteral("Width"), 0);
  const int h = ini.ReadInteger(kViewSection, QStringLiteral("Height"), 0);
  if (w > 0 && h > 0 && dpi > 0)
    resize(ui::MulDivScale(w, dpi, logicalDpiX()), ui::MulDivScale(h, dpi, logicalDpiX()));
  Dockable->setChecked(ini.ReadBool(kViewSection, QStringLiteral("Dockable"), true));
}

// Tried a few times 200 ms apart while the file cannot be written, then said
// once; the viewer never waits for it for good.
bool TFormViewPdf::WriteSettings() {
  const QString file = ViewSettingsFileName();
  TSaveResult check;
  for (int attempt = 1; attempt <= kViewSettingsTries; ++attempt) {
    if (attempt > 1) MsgSink().Sleep(200);
    check = CheckSaveTarget(file);
    if (!check.Ok()) continue;
    TIniFis ini(file, false);
    ini.WriteInteger(kViewSection, QStringLiteral("DPI"), logicalDpiX());
    ini.WriteInteger(kViewSection, QStringLiteral("PositionX"), FPosition.x());
    ini.WriteInteger(kViewSection, QStringLiteral("PositionY"), FPosition.y());
    ini.WriteInteger(kViewSection, QStringLiteral("Width"), width());
    ini.WriteInteger(kViewSection, QStringLiteral("Height"), height());
    ini.WriteBool(kViewSection, QStringLiteral("Dockable"), Dockable->isChecked());
    const bool written = ini.UpdateFile();
    ini.SetOnlyRead(true);
    return written;
  }
  ShowErrSaveResult(file, check);
  return false;
}

TFormViewPdf* FormViewPdf() { return ViewInstance().data(); }

TFormViewPdf* ShowFormViewPdf(const QString& ridAVClassName, bool showAcroToolBar, std::function<void()> afterHide,
                              QWidget* dockingPanelChk, QWidget* dockingPanel, ui::TProgressBarProc* progress) {
  InstallRegLucrLangTexts();
  TFormViewPdf* v = ViewInstance().data();
  if (!v) {
    v = new TFormViewPdf(nullptr);
    ViewInstance() = v;
    if (ui::MainForm()) v->SetFormPosition(ui::MainForm());
  }
  v->FRidAVClassName = ridAVClassName;
  v->SetShowAcroToolBar(showAcroToolBar);
  v->FAfterHideEvent = std::move(afterHide);
  v->FDockingPanelChk = dockingPanelChk;
  v->FDockingPanel = dockingPanel;
  v->FProgressBarProc = progress;
  if (dockingPanel) {
    dockingPanel->setMinimumSize(v->minimumSizeHint().width(), v->minimumSizeHint().height());
    if (v->Dockable->isChecked() && !ViewDockedIn(dockingPanel) && !v->IsDocked()) v->SetDocking(dockingPanel);
  }
  v->show();
  return v;
}

void ReleaseViewPdfHint() {
  if (TFormViewPdf* v = ViewInstance().data()) v->ReleasePdfHint();
}

void FreeFormViewPdf() {
  delete ViewInstance().data();
  ViewInstance() = nullptr;
}

}  // namespace plovit::cadastre::gui
