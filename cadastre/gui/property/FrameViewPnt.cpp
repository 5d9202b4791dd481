#include "FrameViewPnt.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "Draw2D.h"
#include "FrameImobTexts.h"
#include "ImobileView.h"
#include "IniFonts.h"
#include "InfoSuplLucr.h"
#include "Imobile.h"

namespace plovit::cadastre::gui {

namespace {
int Scaled(const QWidget* w, int px) {
  const int dpi = w->screen() ? int(w->screen()->logicalDotsPerInch()) : 96;
  return px * dpi / 96;
}
}  // namespace

TFrameViewPnt::TFrameViewPnt(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrameViewPnt"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  CoolBarVizParc = new QFrame(this);
  CoolBarVizParc->setObjectName(QStringLiteral("CoolBarVizParc"));
  CoolBarVizParc->setFrameShape(QFrame::StyledPanel);
  auto* h = new QHBoxLayout(CoolBarVizParc);
  h->setContentsMargins(4, 2, 4, 2);
  LabelVizParc = new QLabel(FrmTxt(4000, "Vizualizare parcele"), CoolBarVizParc);
  LabelVizParc->setObjectName(QStringLiteral("LabelVizParc"));
  QFont bold = LabelVizParc->font();
  bold.setBold(true);
  LabelVizParc->setFont(bold);
  LabelVizParc->setForegroundRole(QPalette::Highlight);
  h->addWidget(LabelVizParc);
  h->addStretch(1);
  v->addWidget(CoolBarVizParc);

  Draw2D1 = new TDraw2D(this);
  Draw2D1->setObjectName(QStringLiteral("Draw2D1"));
  Draw2D1->SetColor(0x000000);
  Draw2D1->SetCursorStyle(csModern);
  Draw2D1->setMinimumSize(60, 60);
  Draw2D1->setFocusPolicy(Qt::StrongFocus);
  Draw2D1->installEventFilter(this);
  v->addWidget(Draw2D1, 1);

  ToolBarView = new QFrame(this);
  ToolBarView->setObjectName(QStringLiteral("ToolBarView"));
  ToolBarView->setFrameShape(QFrame::StyledPanel);
  ToolBarView->setAutoFillBackground(true);
  auto* tb = new QHBoxLayout(ToolBarView);
  tb->setContentsMargins(1, 1, 1, 1);
  tb->setSpacing(0);
  EntSel = Button("EntSel", QStringLiteral("◎"), FrmTxt(4001, "Marchează parcela selectată"), true);
  EntZoom = Button("EntZoom", QStringLiteral("⊡"), FrmTxt(4002, "Arată parcela selectată"), true);
  PntZoom = Button("PntZoom", QStringLiteral("•"), FrmTxt(4003, "Arată punctul selectat"), true);
  ToolButtonSep = new QFrame(ToolBarView);
  ToolButtonSep->setObjectName(QStringLiteral("ToolButtonSep"));
  ToolButtonSep->setFrameShape(QFrame::VLine);
  tb->addWidget(ToolButtonSep);
  ZoomAll = Button("ZoomAll", QStringLiteral("⤢"), FrmTxt(4004, "Arată tot desenul"), true);
  ZoomIn = Button("ZoomIn", QStringLiteral("+"), FrmTxt(4005, "Măriţi"), true);
  ZoomOut = Button("ZoomOut", QStringLiteral("−"), FrmTxt(4006, "Micşoraţi"), true);
  ZoomWin = Button("ZoomWin", QStringLiteral("▭"), FrmTxt(4007, "Măriţi în fereastră"), true);
  Pan = Button("Pan", QStringLiteral("✥"), FrmTxt(4008, "Deplasaţi în timp real"), true);
  EntSel->setChecked(true);
  PntZoom->setChecked(true);

  TimerTBvis = new QTimer(this);
  TimerTBvis->setObjectName(QStringLiteral("TimerTBvis"));
  TimerTBvis->setInterval(4000);
  connect(TimerTBvis, &QTimer::timeout, this, [this] { TimerTBvisTimer(); });

  connect(EntSel, &QToolButton::toggled, this, [this] { Repaint(); });
  connect(EntZoom, &QToolButton::clicked, this, [this] { ZoomSelectedParc(); });
  connect(ZoomAll, &QToolButton::clicked, this, [this] {
    SetImobileMinMax();
    ReleaseGroup();
  });
  connect(ZoomIn, &QToolButton::clicked, this, [this] { Draw2D1->DoZoomIn(); });
  connect(ZoomOut, &QToolButton::clicked, this, [this] { Draw2D1->DoZoomOut(); });
  connect(ZoomWin, &QToolButton::clicked, this, [this] { Draw2D1->DoZoomWin(); });
  connect(Pan, &QToolButton::clicked, this, [this] { Draw2D1->DoPanRealTime(); });

  Draw2D1->OnPaint = [this](TDraw2D* d) {
    if (FImobile) Paint(*FImobile, d, EntSel->isChecked(), FHasVecDef, FVecNord, FVecVest, FVecEst, FVecSud);
    if (FTmpSegm.On) {
      FTmpSegm.On = false;
      d->InitPropLines(0, FTmpSegm.Color, FTmpSegm.Style);
      d->LineSimple(FTmpSegm.X1, FTmpSegm.Y1, FTmpSegm.X2, FTmpSegm.Y2);
      d->DonePropLines();
    }
  };
  Draw2D1->OnMouseDown = [this](TDraw2D* d, Qt::MouseButton b, Qt::KeyboardModifiers, int, int) {
    if ((b == Qt::RightButton || b == Qt::MiddleButton) && d->ViewMode() == vmReady) {
      d->DoPanRealTime();
      Pan->setChecked(true);
    }
  };
  Draw2D1->OnViewReady = [this](TDraw2D*) { ReleaseGroup(); };
  Draw2D1->OnMouseMove = [this](TDraw2D*, Qt::KeyboardModifiers, int x, int y) { ViewMouseMove(QPoint(x, y)); };
}

TFrameViewPnt::~TFrameViewPnt() = default;

QToolButton* TFrameViewPnt::Button(const char* name, const QString& glyph, const QString& hint, bool checkable) {
  auto* b = new QToolButton(ToolBarView);
  b->setObjectName(QLatin1String(name));
  b->setText(glyph);
  b->setToolTip(hint);
  b->setCheckable(checkable);
  b->setAutoRaise(true);
  b->installEventFilter(this);
  ToolBarView->layout()->addWidget(b);
  return b;
}

void TFrameViewPnt::ReleaseGroup() {
  for (QToolButton* b : {ZoomAll, ZoomIn, ZoomOut, ZoomWin, Pan}) b->setChecked(false);
}

bool TFrameViewPnt::SeparatorVisible() const { return !ToolButtonSep->isHidden(); }

void TFrameViewPnt::InitFrame(TImobile* AImobile, TKeyHandler AOnKeyDown, bool TitleVisible) {
  FImobile = AImobile;
  FOnKeyDown = std::move(AOnKeyDown);
  FTitleVisible = TitleVisible;
  CoolBarVizParc->setVisible(TitleVisible);
  FHasVecDef = false;
  FVecNord.clear(), FVecVest.clear(), FVecEst.clear(), FVecSud.clear();
  HasMinMax = false;
  Xmin = Ymin = Xmax = Ymax = 0;
  FToolBarInside = false;
  QFont f = Draw2D1->font();
  if (f.family() == QLatin1String("MS Reference Sans Serif")) f.setFamily(QStringLiteral("Verdana"));
  Draw2D1->setFont(f);
  Draw2D1->DoZoomAll(0, 0, 1, 1);
  PlaceToolBar();
}

void TFrameViewPnt::InitFonts() {
  QFont f = LabelVizParc->font();
  frame::IniFonts().SetFontToWin(f);
  f.setBold(true);
  LabelVizParc->setFont(f);
  FitTitle();
}

void TFrameViewPnt::SetSizesToScreenDpi() {
  QPalette p = LabelVizParc->palette();
  p.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
  LabelVizParc->setPalette(p);
  QFont f = Draw2D1->font();
  f.setPointSize(std::max(6, frame::IniFonts().optFontSize));
  Draw2D1->setFont(f);
  PlaceToolBar();
  FitTitle();
}

void TFrameViewPnt::SetVisibleToolBtn(bool VisibleEntSel, bool VisibleEntZoom, bool VisiblePntZoom) {
  EntSel->setVisible(VisibleEntSel);
  EntZoom->setVisible(VisibleEntZoom);
  PntZoom->setVisible(VisiblePntZoom);
  ToolButtonSep->setVisible(VisibleEntSel || VisibleEntZoom || VisiblePntZoom);
  ToolBarView->adjustSize();
  PlaceToolBar();
}

void TFrameViewPnt::SetVecValues(const TInfoSuplLucr& Info) {
  FHasVecDef = Info.HasVecDefined;
  FVecNord = Info.VecNord, FVecVest = Info.VecVest, FVecEst = Info.VecEst, FVecSud = Info.VecSud;
  Draw2D1->SetProcZoomExtraMg(FHasVecDef ? 15 : 5);
}

void TFrameViewPnt::SetImobileMinMax() {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool has = false;
  if (FImobile) {
    FImobile->SetMinMaxForAll();
    if (FImobile->Xmin() <= FImobile->Xmax() && FImobile->Ymin() <= FImobile->Ymax()) {
      x0 = FImobile->Xmin(), y0 = FImobile->Ymin(), x1 = FImobile->Xmax(), y1 = FImobile->Ymax();
      has = true;
    }
  }
  if (HasMinMax) {
    if (has) {
      x0 = std::min(x0, Xmin), y0 = std::min(y0, Ymin), x1 = std::max(x1, Xmax), y1 = std::max(y1, Ymax);
    } else {
      x0 = Xmin, y0 = Ymin, x1 = Xmax, y1 = Ymax;
    }
    has = true;
  }
  if (!has) return;
  Draw2D1->DoZoomAll(x0, y0, x1, y1);
  Draw2D1->Repaint();
}

void TFrameViewPnt::ZoomSelectedParc() {
  if (EntZoom->isHidden() || !EntZoom->isChecked() || !FImobile) return;
  const TParcela* p = FImobile->GetSelectedParc();
  if (!p || p->CountPoint() == 0) return;
  Draw2D1->ZoomWin(p->FXmin, p->FYmin, p->FXmax, p->FYmax, 5);
  Draw2D1->Repaint();
}

void TFrameViewPnt::ZoomPoint(double X, double Y, double Hecr) {
  if (PntZoom->isHidden() || !PntZoom->isChecked()) return;
  Draw2D1->ZoomWin(X - Hecr / 2, Y - Hecr / 2, X + Hecr / 2, Y + Hecr / 2, 0);
  Draw2D1->Repaint();
}

void TFrameViewPnt::ZoomSegm(double X1, double Y1, double X2, double Y2) {
  Draw2D1->ZoomWin(std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2), 10);
  Draw2D1->Repaint();
}

void TFrameViewPnt::MarkTmpSegm(double X1, double Y1, double X2, double Y2, TColor Color, TPenStyle Style) {
  FTmpSegm.On = true;
  FTmpSegm.X1 = X1, FTmpSegm.Y1 = Y1, FTmpSegm.X2 = X2, FTmpSegm.Y2 = Y2;
  FTmpSegm.Color = Color;
  FTmpSegm.Style = Style;
  Draw2D1->Repaint();
}

void TFrameViewPnt::TimerTBvisTimer() {
  TimerTBvis->stop();
  ToolBarView->hide();
  FToolBarInside = true;
}

void TFrameViewPnt::DoneFrame() { FImobile = nullptr; }

void TFrameViewPnt::Repaint() { Draw2D1->Repaint(); }

void TFrameViewPnt::PlaceToolBar() {
  ToolBarView->adjustSize();
  const int top = FTitleVisible ? CoolBarVizParc->sizeHint().height() : 0;
  ToolBarView->move(width() - ToolBarView->width() - Scaled(this, 4), top);
  ToolBarView->raise();
}

void TFrameViewPnt::FitTitle() {
  const int avail = std::max(10, CoolBarVizParc->width() - Scaled(this, 4) - 8);
  const QString full = FrmTxt(4000, "Vizualizare parcele");
  LabelVizParc->setText(LabelVizParc->fontMetrics().elidedText(full, Qt::ElideRight, avail));
}

void TFrameViewPnt::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  PlaceToolBar();
  FitTitle();
}

void TFrameViewPnt::ViewMouseMove(const QPoint& pos) {
  if (!FToolBarInside) return;
  const QRect r = ToolBarView->geometry().adjusted(-20, -20, 20, 20);
  const QPoint p = Draw2D1->mapTo(this, pos);
  const bool inside = p.x() > r.left() && p.x() < r.right() && p.y() > r.top() && p.y() < r.bottom();
  ToolBarView->setVisible(inside);
  if (inside) {
    ToolBarView->raise();
    if (!TimerTBvis->isActive()) TimerTBvis->start();
  } else {
    TimerTBvis->stop();
  }
}

bool TFrameViewPnt::eventFilter(QObject* o, QEvent* e) {
  if (o == Draw2D1 && e->type() == QEvent::KeyPress && FOnKeyDown) {
    FOnKeyDown(static_cast<QKeyEvent*>(e));
  } else if (qobject_cast<QToolButton*>(o) && o->parent() == ToolBarView) {
    if (e->type() == QEvent::Enter) {
      FToolBarInside = true;
      TimerTBvis->stop();
    } else if (e->type() == QEvent::Leave) {
      TimerTBvis->start();
    }
  }
  return QWidget::eventFilter(o, e);
}

}  // namespace plovit::cadastre::gui
