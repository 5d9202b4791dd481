#include "FormShowInfoImob.h"

#include "CadCmdSender.h"
#include "CommandTable.h"
#include "OptVUDLang.h"
#include "ProgramPaths.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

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

}  // namespace

TFormShowInfoImob::TFormShowInfoImob(const QString& exchFile, const QPoint& screenPoint, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), FScreenPoint(screenPoint) {
  setObjectName(QStringLiteral("FormShowInfoImob"));
  setAttribute(Qt::WA_TranslucentBackground);
  if (!ReadInfoImobFile(exchFile, FInfo, &FReadError)) {
    std::fprintf(stderr, "INF: %s\n", qPrintable(FReadError));
  }
  RichEditInfo = new QTextBrowser(this);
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
  ImageClose = new QToolButton(this);
  ImageClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  ImageClose->setToolTip(Txt(iiClose, QStringLiteral("Închide")));
  ImageClose->setAutoRaise(true);
  ImageClose->setCursor(Qt::PointingHandCursor);
  ImageClose->setFixedSize(24, 24);
  connect(ImageClose, &QToolButton::clicked, this, &QWidget::close);

  // Height from the text's own size, within the work area.
  const int width = 300;
  RichEditInfo->document()->setTextWidth(width - 36);
  const int textH = int(RichEditInfo->document()->size().height()) + 8;
  resize(width, textH + 36 + 52);
  SetArrowPosition(TArrowPosition::apDown);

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
  const int a = BalloonArrowSize(96);
  const int top = pos == TArrowPosition::apDown ? 36 : 36 + a - 8;
  const int bottom = pos == TArrowPosition::apDown ? 52 : 28;
  RichEditInfo->setGeometry(18, top, width() - 36, qMax(10, height() - top - bottom));
  ImageClose->move(width() - ImageClose->width() - 6, pos == TArrowPosition::apDown ? 6 : 30);
  update();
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
  TFormShowInfoImob form(paths.exchFileName, values.infoScreenPoint);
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
