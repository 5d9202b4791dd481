#include "CfgSheetView.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace plovit::config::gui {

namespace {

int Px(int v, double s) { return int(std::lround(v * s)); }

// The red cross of the insertion mark in a square.
void PaintCross(QPainter& p, const QRect& r, int pen) {
  p.setPen(QPen(Qt::red, pen));
  p.drawLine(r.topLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomLeft());
}

// The print direction: an arrow along the page's long side.
void PaintDirection(QPainter& p, const QRect& page, bool landscape) {
  const QPoint c = page.center();
  const int len = std::max(6, std::min(page.width(), page.height()) / 3);
  p.setPen(QPen(Qt::darkGray, 1));
  p.setBrush(Qt::darkGray);
  if (landscape) {
    p.drawLine(c.x() - len, c.y(), c.x() + len, c.y());
    p.drawPolygon(QPolygon({QPoint(c.x() + len, c.y()), QPoint(c.x() + len - 5, c.y() - 4), QPoint(c.x() + len - 5, c.y() + 4)}));
  } else {
    p.drawLine(c.x(), c.y() + len, c.x(), c.y() - len);
    p.drawPolygon(QPolygon({QPoint(c.x(), c.y() - len), QPoint(c.x() - 4, c.y() - len + 5), QPoint(c.x() + 4, c.y() - len + 5)}));
  }
  p.setBrush(Qt::NoBrush);
}

QPixmap Sample(int kind, QSize size) {
  QPixmap pm(size);
  pm.fill(Qt::white);
  QPainter p(&pm);
  const QRect r = QRect(QPoint(0, 0), size).adjusted(1, 1, -2, -2);
  switch (kind) {
    case 0: p.setPen(QPen(Qt::red, 1, Qt::DotLine)); p.drawRect(r); break;
    case 1: p.fillRect(r, Qt::black); break;
    case 2: PaintDirection(p, r, true); break;
    case 3: PaintCross(p, QRect(r.center() - QPoint(4, 4), QSize(9, 9)), 1); break;
    default: p.fillRect(r, QBrush(Qt::black, Qt::DiagCrossPattern)); break;
  }
  return pm;
}

}  // namespace

TSheetViewBox::TSheetViewBox(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("PanelPlnViewPag")); }

void TSheetViewBox::SetView(const TSheetView& v) {
  FView = v;
  if (v.Shown) setMinimumSize(v.Background.size());
  update();
}

void TSheetViewBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!FView.Shown) return;  // no page size yet
  p.fillRect(FView.Background, palette().color(QPalette::Window));
  p.fillRect(FView.Page, Qt::white);
  p.setPen(QPen(Qt::black, 1));
  p.drawRect(FView.Page.adjusted(0, 0, -1, -1));
  p.setPen(QPen(Qt::red, 1, Qt::DotLine));
  p.drawRect(FView.PrintArea);
  if (FView.FrameVisible) {
    p.setPen(QPen(Qt::black, FView.FramePen));
    p.drawRect(FView.Frame);
  }
  if (FView.Landscape || FView.Portrait) PaintDirection(p, FView.Page, FView.Landscape);
  PaintCross(p, FView.Mark.adjusted(0, 0, -1, -1), 1);
}

TFrameLegenda::TFrameLegenda(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("FramePlnLeg"));
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(1, 1, 1, 1);
  top->setSpacing(0);
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("PanelLegTop"));
  bar->setAutoFillBackground(true);
  bar->setBackgroundRole(QPalette::Midlight);
  auto* bl = new QHBoxLayout(bar);
  bl->setContentsMargins(4, 0, 4, 0);
  FTitle = new QLabel(QStringLiteral("Legenda"), bar);
  FTitle->setObjectName(QStringLiteral("LabelLegTextAnt"));
  FSign = new QLabel(bar);
  FSign->setObjectName(QStringLiteral("ImageLegTop"));
  bl->addWidget(FTitle, 1);
  bl->addWidget(FSign);
  top->addWidget(bar);
  FBody = new QWidget(this);
  FBody->setObjectName(QStringLiteral("PanelLeg"));
  FBody->setAutoFillBackground(true);
  FBody->setBackgroundRole(QPalette::Base);
  auto* g = new QGridLayout(FBody);
  g->setContentsMargins(4, 4, 4, 4);
  const char* texts[5] = {"Limita spatiului de printare", "Chenar", "Directie de printare", "Punct de insertie cartus",
                          "Spatiu utilizat pentru cartus"};
  for (int i = 0; i < 5; ++i) {
    FSample[i] = new QLabel(FBody);
    // The samples of the limit, the frame and the title-block area, and the
    // pictures of the print direction and the insertion point.
    static const char* const kSampleNames[5] = {"ShapeLeg1", "ShapeLeg2", "ImageLeg1", "ImageLeg2", "ShapeLeg3"};
    FSample[i]->setObjectName(QLatin1String(kSampleNames[i]));
    FEntry[i] = new QLabel(QString::fromUtf8(texts[i]), FBody);
    FEntry[i]->setObjectName(QStringLiteral("LabelLegTextInfo%1").arg(i + 1));
    FEntry[i]->setWordWrap(true);
    g->addWidget(FSample[i], i, 0, Qt::AlignTop);
    g->addWidget(FEntry[i], i, 1);
  }
  g->setRowStretch(5, 1);
  top->addWidget(FBody, 1);
  ApplyDpi(1);
}

void TFrameLegenda::SetTexts(const QString& title, const QStringList& entries) {
  if (!title.isEmpty()) FTitle->setText(title);
  for (int i = 0; i < 5 && i < entries.size(); ++i)
    if (!entries[i].isEmpty()) FEntry[i]->setText(entries[i]);
}

void TFrameLegenda::SetVisibleInfo5(bool v) {
  FState.SetVisibleInfo5(v);
  FEntry[4]->setVisible(v);
  FSample[4]->setVisible(v);
  Relayout();
}

void TFrameLegenda::Toggle() {
  FState.Toggle();
  Relayout();
}

void TFrameLegenda::ForceMinimize() {
  if (!FState.Expanded()) return;
  FState.ForceMinimize();
  Relayout();
}

void TFrameLegenda::SetFontName(const QString& name) {
  if (name.isEmpty()) return;
  FFontName = name;
  ApplyFont();
}

// The legend's own font (11 pixels at 96 dpi), not the dialog's: its sizes
// are fixed and its texts must fit them whatever size the dialog's text has.
void TFrameLegenda::ApplyFont() {
  QFont f = QApplication::font();
  if (!FFontName.isEmpty()) f.setFamily(FFontName);
  f.setPixelSize(Px(11, FScale));
  setFont(f);
  FTitle->setFont(f);
  for (QLabel* l : FEntry) l->setFont(f);
}

void TFrameLegenda::ApplyDpi(double dpiScale) {
  FScale = dpiScale;
  ApplyFont();
  for (int i = 0; i < 5; ++i) FSample[i]->setPixmap(Sample(i, QSize(Px(20, dpiScale), Px(12, dpiScale))));
  Relayout();
}

void TFrameLegenda::SetImageListLagTop(const QList<QPixmap>& list) {
  if (list.size() < 2) return;
  FTopImages = list;
  Relayout();
}

QList<QPixmap> LegendTopPictures(int px, qreal dpr, const QColor& colour) {
  QList<QPixmap> out;
  const double s = std::max(px, 1);
  for (bool up : {false, true}) {
    QPixmap pm(QSize(int(std::lround(s * dpr)), int(std::lround(s * dpr))));
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const double top = s * 0.2, bottom = s * 0.8;
    const QPolygonF tri = up ? QPolygonF({QPointF(0, bottom), QPointF(s, bottom), QPointF(s / 2, top)})
                             : QPolygonF({QPointF(0, top), QPointF(s, top), QPointF(s / 2, bottom)});
    p.drawPolygon(tri);
    p.end();
    out << pm;
  }
  return out;
}

void TFrameLegenda::mousePressEvent(QMouseEvent* e) {
  Toggle();
  e->accept();
}

void TFrameLegenda::Relayout() {
  FBody->setVisible(FState.Expanded());
  if (FTopImages.size() >= 2)
    FSign->setPixmap(FTopImages[FState.Expanded() ? 1 : 0]);
  else
    FSign->setText(FState.Expanded() ? QStringLiteral("\u25B4") : QStringLiteral("\u25BE"));
  setFixedSize(Px(150, FScale), FState.Height(FScale));
  raise();
}

QImage DrawPositionImage(QSize size, int pos, double dpiScale) {
  QImage img(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  img.fill(Qt::white);
  const TPositionPicture pic = ComputePositionPicture(size, pos, dpiScale);
  QPainter p(&img);
  p.setPen(QPen(Qt::black, 1));
  p.drawRect(pic.Frame);
  if (pic.HasMark) {
    p.fillRect(pic.MarkSquare, Qt::white);
    p.setPen(QPen(Qt::red, pic.Pen));
    p.drawLine(pic.Diag1);
    p.drawLine(pic.Diag2);
  }
  return img;
}

}  // namespace plovit::config::gui
