#include "FormShowInfoImob.h"

#include "CadCmdSender.h"
#include "CommandTable.h"
#include "MsgVUD.h"
#include "PLVDataModule.h"
#include "ScreenFollow.h"
#include "SirutaVUD.h"
#include "OptVUDLang.h"
#include "ProgramPaths.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

#include <cmath>
#include <cstdio>

namespace plovit::cadastre::gui {

namespace {

enum : int { iiHeading = kInfoImobFirstLine, iiCopy, iiSelectAll, iiClose, iiReadFailed };

QString Txt(int i, const QString& def) {
  const QString t = OptCapt(i);
  return t.isEmpty() ? def : t;
}

const QColor kBkg(255, 255, 252);
const QColor kLine(160, 160, 160);

int DpiOf(const QWidget* w) {
  const QScreen* s = w->screen();
  return s ? qRound(s->logicalDotsPerInch()) : 96;
}

// A size of the design (at 96 dots per inch) at the window's resolution.
int Sc(const QWidget* w, int v) { return v * DpiOf(w) / 96; }

QRect WorkAreaOf(const QWidget* w) {
  const QScreen* s = w->screen();
  if (!s) s = QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

TFormShowInfoImob::TFormShowInfoImob(const QString& exchFile, const QPoint& screenPoint, QWidget* parent,
                                     const QString& sirutaFile)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), FScreenPoint(screenPoint) {
  setObjectName(QStringLiteral("FormShowInfoImob"));
  setAttribute(Qt::WA_TranslucentBackground);
  // The localities of the addresses are named through the register of the
  // administrative units; without it the addresses go without those names.
  if (!sirutaFile.isEmpty() && !ObjSiruta().IsLoaded() && !ObjSiruta().LoadFromFile(sirutaFile, QChar(';'))) {
    std::fprintf(stderr, "INF: %s\n", qPrintable(sirutaFile));
    ShowMsgVUD(6, sirutaFile);
  }
  if (!ReadInfoImobFile(exchFile, FInfo, &FReadError)) {
    std::fprintf(stderr, "INF: %s\n", qPrintable(FReadError));
  }
  RichEditInfo = new QTextBrowser(this);
  RichEditInfo->setObjectName(QStringLiteral("RichEditInfo"));
  RichEditInfo->setFrameShape(QFrame::NoFrame);
  RichEditInfo->setOpenLinks(false);
  // The balloon is light under any visual style: its text stays black.
  RichEditInfo->setStyleSheet(QStringLiteral("QTextBrowser { background: rgb(255,255,252); color: black; }"));
  QPalette pal = RichEditInfo->palette();
  pal.setColor(QPalette::Text, Qt::black);
  pal.setColor(QPalette::Base, kBkg);
  RichEditInfo->setPalette(pal);
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(13);
  RichEditInfo->setFont(f);
  RichEditInfo->setHtml(InfoImobHtml(FInfo.title, Txt(iiHeading, QStringLiteral("Informaţii")), FInfo.labels, FInfo.values));
  RichEditInfo->setContextMenuPolicy(Qt::CustomContextMenu);
  PopupMenuCopy = new QMenu(this);
  PopupMenuCopy->setObjectName(QStringLiteral("PopupMenuCopy"));
  Copy1 = PopupMenuCopy->addAction(Txt(iiCopy, QStringLiteral("&Copiati")));
  Copy1->setObjectName(QStringLiteral("Copy1"));
  Copy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  Copy1->setIcon(QIcon(gridmenu::ProgramImage(QStringLiteral("Copy"), 16, false, devicePixelRatioF())));
  connect(Copy1, &QAction::triggered, RichEditInfo, &QTextBrowser::copy);
  PopupMenuCopy->addSeparator();
  Selectall1 = PopupMenuCopy->addAction(Txt(iiSelectAll, QStringLiteral("Selectati &tot")));
  Selectall1->setObjectName(QStringLiteral("Selectall1"));
  Selectall1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  connect(Selectall1, &QAction::triggered, RichEditInfo, &QTextBrowser::selectAll);
  connect(RichEditInfo, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    Copy1->setEnabled(RichEditInfo->textCursor().hasSelection());  // only while text is selected
    PopupMenuCopy->popup(RichEditInfo->viewport()->mapToGlobal(p));
  });
  ImageClose = new QToolButton(this);
  ImageClose->setObjectName(QStringLiteral("ImageClose"));
  ImageClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  ImageClose->setToolTip(Txt(iiClose, QStringLiteral("Închide")));
  ImageClose->setAutoRaise(true);
  ImageClose->setCursor(Qt::PointingHandCursor);
  connect(ImageClose, &QToolButton::clicked, this, &QWidget::close);

  resize(Sc(this, 300), Sc(this, 200));
  SetArrowPosition(TArrowPosition::apDown);
  FitToText();

  // The hand-back to the CAD (105 "EnableWindow") is the run's closing step,
  // which follows this window's close.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState st) {
    if (st != Qt::ApplicationActive && isVisible() && !FDeactivated) {
      FDeactivated = true;
      if (OnDeactivated) OnDeactivated();
      close();
    }
  });
  FBus = BusWindow::Register(QStringLiteral("TFormShowInfoImob"), QCoreApplication::applicationName());
}

TFormShowInfoImob::~TFormShowInfoImob() = default;

void TFormShowInfoImob::SetArrowPosition(TArrowPosition pos) {
  FPlace.position = pos;
  const int a = BalloonArrowSize(DpiOf(this));
  const int top = pos == TArrowPosition::apDown ? Sc(this, 36) : Sc(this, 28) + a;
  const int bottom = pos == TArrowPosition::apDown ? Sc(this, 28) + a : Sc(this, 28);
  RichEditInfo->setGeometry(Sc(this, 18), top, width() - Sc(this, 36), qMax(10, height() - top - bottom));
  ImageClose->setFixedSize(Sc(this, 24), Sc(this, 24));
  ImageClose->move(width() - ImageClose->width() - Sc(this, 6), pos == TArrowPosition::apDown ? Sc(this, 6) : a + Sc(this, 6));
  update();
}

int TFormShowInfoImob::TextRequest() const {
  QTextDocument* doc = RichEditInfo->document();
  doc->setTextWidth(RichEditInfo->viewport()->width() > 0 ? RichEditInfo->viewport()->width() : RichEditInfo->width());
  return int(std::ceil(doc->size().height())) + 2 * RichEditInfo->frameWidth() + 4;
}

// The height the text needs first; a text taller than the screen allows then
// widens the window (and, reflowed, takes its height again).
void TFormShowInfoImob::FitToText() {
  const QRect work = WorkAreaOf(this);
  const QSize before = size();
  for (const bool heightPass : {true, false, true}) {
    const int vMargins = height() - RichEditInfo->height();
    const QSize now = FitBalloonToText(size(), RichEditInfo->size(), TextRequest(), RichEditInfo->x(), vMargins, work,
                                       heightPass);
    if (now != size()) {
      resize(now);
      SetArrowPosition(FPlace.position);
    }
  }
  if (size() != before && isVisible()) PlaceAtPickPoint();
}

void TFormShowInfoImob::ApplyDpi() {
  const int w = std::max(width(), Sc(this, 300));
  resize(std::min(w, WorkAreaOf(this).width()), height());
  SetArrowPosition(FPlace.position);
  FitToText();
  if (isVisible()) PlaceAtPickPoint();
}

void TFormShowInfoImob::PlaceAtPickPoint() {
  QScreen* s = QGuiApplication::screenAt(FScreenPoint);
  if (!s) s = QGuiApplication::primaryScreen();
  const QRect work = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
  const int dpi = s ? qRound(s->logicalDotsPerInch()) : 96;
  FPlace = PlaceBalloonAtPoint(work, dpi, FScreenPoint, size());
  setGeometry(FPlace.rect);
  SetArrowPosition(FPlace.position);
}

void TFormShowInfoImob::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Another monitor or resolution: the sizes follow, the window fits its text
  // again and goes back to the point.
  ui::FollowScreenResolution(this, [this] { ApplyDpi(); });
}

void TFormShowInfoImob::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  SetArrowPosition(FPlace.position);
}

void TFormShowInfoImob::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, false);
  const int a = BalloonArrowSize(DpiOf(this));
  QRect r = rect().adjusted(0, 0, -1, -1);
  QPolygon tri;
  const bool down = FPlace.position == TArrowPosition::apDown;
  if (down) r.setBottom(r.bottom() - a);
  else r.setTop(r.top() + a);
  const int y0 = down ? r.bottom() : r.top();
  const int tipY = down ? height() - 1 : 0;
  int tipX = -1;
  switch (FPlace.align) {
    case TArrowAlign::aaMinLeft: tipX = 0; break;
    case TArrowAlign::aaLeft: tipX = a; break;
    case TArrowAlign::aaMidle: tipX = width() / 2; break;
    case TArrowAlign::aaRight: tipX = width() - a - 1; break;
    case TArrowAlign::aaMinRight: tipX = width() - 1; break;
    case TArrowAlign::aaNone: break;
  }
  QPainterPath path;
  path.addRect(r);
  if (tipX >= 0) {
    const int x0 = qBound(0, tipX - a, width() - 1), x1 = qBound(0, tipX + a, width() - 1);
    tri << QPoint(x0 == tipX ? tipX : x0, y0) << QPoint(tipX, tipY) << QPoint(x1 == tipX ? tipX : x1, y0);
    QPainterPath t;
    t.addPolygon(tri);
    t.closeSubpath();
    path = path.united(t);
  }
  p.setPen(QPen(kLine, 1));
  p.setBrush(kBkg);
  p.drawPath(path);
}

void TFormShowInfoImob::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void TFormShowInfoImob::mousePressEvent(QMouseEvent* e) {
  FPickPoint = e->position().toPoint();
  FHasPickPoint = e->button() == Qt::LeftButton && FPickPoint.y() < RichEditInfo->geometry().top();
}

void TFormShowInfoImob::mouseMoveEvent(QMouseEvent* e) {
  if (!(e->buttons() & Qt::LeftButton) || !FHasPickPoint) return;
  move(pos() + e->position().toPoint() - FPickPoint);
  // Moved away from the point: the pointer goes.
  if (BalloonArrowTip(geometry(), DpiOf(this), FPlace.align, FPlace.position) != FScreenPoint) {
    FPlace.align = TArrowAlign::aaNone;
    update();
  }
}

int RunShowInfoImob(frame::RunValues& values) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  TFormShowInfoImob form(paths.exchFileName, values.infoScreenPoint, nullptr,
                         QDir(paths.caleProg).filePath(QString::fromUtf16(kSirutaFileName)));
  SetCadLinkMainWindow(form.BusHandle());
  SendCopyDataText(QString(), 102, WindowHandle(values.cadWindow), form.BusHandle());
  form.PlaceAtPickPoint();
  form.show();
  form.activateWindow();
  form.PlaceAtPickPoint();
  QEventLoop loop;
  form.setAttribute(Qt::WA_DeleteOnClose, false);
  QObject::connect(qApp, &QApplication::lastWindowClosed, &loop, &QEventLoop::quit);
  struct Closer : QObject {
    QEventLoop* l;
    explicit Closer(QEventLoop* lp) : l(lp) {}
    bool eventFilter(QObject*, QEvent* ev) override {
      if (ev->type() == QEvent::Close) l->quit();
      return false;
    }
  } closer(&loop);
  form.installEventFilter(&closer);
  loop.exec();
  return 0;
}

}  // namespace plovit::cadastre::gui
