#include "SignPdfBox.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPdfWriter>

#include <algorithm>

namespace plovit::documents {

namespace {

constexpr double kSignBoxMmToPt = 72.0 / 25.4;
constexpr double kSignBoxDpi = 200.0;  // the units the box is laid out in

QString SignBoxArr(const char16_t* s) { return QString::fromUtf16(s); }

QColor SignBoxColor(uint32_t bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

QFont SignBoxFont(const TPersSign& pers, double pxPerPt) {
  QFont f(SignBoxArr(pers.FontName).isEmpty() ? QStringLiteral("Liberation Sans Narrow") : SignBoxArr(pers.FontName));
  f.setPixelSize(std::max(1, int(std::lround((pers.FontSize > 0 ? pers.FontSize : 11) * pxPerPt))));
  f.setBold(pers.FontIsBold != 0);
  f.setItalic(pers.FontIsItalic != 0);
  return f;
}

// The point of the box of size s that lies on the reference point p.
QPointF SignBoxOrigin(TTypeAlignPos a, const QPointF& p, const QSizeF& s) {
  const int col = int(a) % 3, row = int(a) / 3;  // row 0 top (largest y), 2 bottom
  const double x = p.x() - s.width() * col / 2.0;
  const double yTop = p.y() + s.height() * row / 2.0;
  return QPointF(x, yTop - s.height());
}

// The found text's bounds in PDF space, or an empty rectangle.
QRectF SignBoxFindText(QPdfDocument& doc, int page, const QString& text, const QRectF& pageBox) {
  if (text.trimmed().isEmpty() || page >= doc.pageCount()) return {};
  const QString all = doc.getAllText(page).text();
  const qsizetype i = all.indexOf(text, 0, Qt::CaseInsensitive);
  if (i < 0) return {};
  const QPdfSelection sel = doc.getSelectionAtIndex(page, int(i), int(text.size()));
  const QRectF b = sel.boundingRectangle();
  if (b.isEmpty()) return {};
  // Selection coordinates run down from the page's top.
  return QRectF(pageBox.left() + b.left(), pageBox.bottom() - b.bottom(), b.width(), b.height());
}

}  // namespace

QString SignBoxText(const TPersSign& pers, const QString& signerName, const QDateTime& when) {
  QStringList lines;
  auto add = [&](bool on, const char16_t* label, const QString& value) {
    if (!on || value.trimmed().isEmpty()) return;
    lines << (pers.AddLabels && label[0] ? SignBoxArr(label) + ' ' + value : value);
  };
  QString name = signerName;
  if (name.isEmpty()) name = SignBoxArr(pers.CertName);
  add(pers.AddName != 0, pers.LabelName, name);
  add(pers.AddQuality != 0, pers.LabelQuality, SignBoxArr(pers.Quality));
  add(pers.AddLocation != 0, pers.LabelLocation, SignBoxArr(pers.Location));
  add(pers.AddDate != 0, pers.LabelDate,
      when.toString(pers.AddHour ? QStringLiteral("dd.MM.yyyy HH:mm:ss") : QStringLiteral("dd.MM.yyyy")));
  return lines.join('\n');
}

QRect SignBoxImageRect(TTypeAlignPos align, const QRect& box, const QSize& image) {
  if (image.isEmpty() || box.isEmpty()) return box;
  const QSize s = image.scaled(box.size(), Qt::KeepAspectRatio);
  const int col = int(align) % 3, row = int(align) / 3;
  return QRect(box.left() + (box.width() - s.width()) * col / 2, box.top() + (box.height() - s.height()) * row / 2,
               s.width(), s.height());
}

QSizeF SignBoxSize(const TPersSign& pers, const QString& signerName, const QDateTime& when) {
  QSizeF s(pers.BoxWidth * kSignBoxMmToPt, pers.BoxHeight * kSignBoxMmToPt);
  if (s.width() > 0 && s.height() > 0) return s;
  const QStringList lines = SignBoxText(pers, signerName, when).split('\n');
  const QFontMetricsF fm(SignBoxFont(pers, 1.0));
  double w = 0;
  for (const QString& l : lines) w = std::max(w, fm.horizontalAdvance(l));
  const double pad = 2.0;
  if (s.width() <= 0) s.setWidth(std::max(w + 2 * pad, 40.0));
  if (s.height() <= 0) s.setHeight(std::max(fm.lineSpacing() * lines.size() + 2 * pad, 20.0));
  return s;
}

TSignBoxPlace SignBoxPlace(const QString& fileName, int page, const QRectF& pageBox, const TDatePosSign& pos,
                           const QSizeF& box) {
  TSignBoxPlace r;
  const double sh = pos.SpHoriz * kSignBoxMmToPt, sv = pos.SpVert * kSignBoxMmToPt;
  auto at = [&](double x, double y) {
    r.ok = true;
    r.rect = QRectF(QPointF(x, y), box);
  };
  switch (pos.TypePosSign) {
    case tpzCornerLeftTop: at(pageBox.left() + sh, pageBox.bottom() - sv - box.height()); break;
    case tpzCornerRightTop: at(pageBox.right() - sh - box.width(), pageBox.bottom() - sv - box.height()); break;
    case tpzCornerLeftBottom: at(pageBox.left() + sh, pageBox.top() + sv); break;
    case tpzCornerRightBottom: at(pageBox.right() - sh - box.width(), pageBox.top() + sv); break;
    case tpzAlignPos: {
      // The insertion point is measured from the page's bottom-left corner.
      const QPointF p(pageBox.left() + pos.PosX * kSignBoxMmToPt, pageBox.top() + pos.PosY * kSignBoxMmToPt);
      const QPointF o = SignBoxOrigin(TTypeAlignPos(pos.TypeAlignPos), p, box);
      at(o.x(), o.y());
      break;
    }
    default: {
      QPdfDocument doc;
      if (doc.load(fileName) == QPdfDocument::Error::None) {
        QRectF found = SignBoxFindText(doc, page, SignBoxArr(pos.FindText1), pageBox);
        if (found.isEmpty()) found = SignBoxFindText(doc, page, SignBoxArr(pos.FindText2), pageBox);
        if (!found.isEmpty()) {
          // Centred under the text, kept inside the page.
          double x = found.center().x() - box.width() / 2;
          x = std::clamp(x, pageBox.left(), std::max(pageBox.left(), pageBox.right() - box.width()));
          at(x, found.top() - pos.SubText * kSignBoxMmToPt - box.height());
          break;
        }
      }
      if (pos.ForceSetPos) at(pageBox.left() + sh, pageBox.top() + sv);
      break;
    }
  }
  return r;
}

QByteArray SignBoxPdf(const TPersSign& pers, const QImage& image, const QString& signerName, const QSizeF& sizePt,
                      const QDateTime& when) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  if (!buf.open(QIODevice::WriteOnly)) return {};
  {
    QPdfWriter w(&buf);
    w.setResolution(int(kSignBoxDpi));
    w.setPageLayout(QPageLayout(QPageSize(sizePt, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                QPageLayout::Portrait, QMarginsF()));
    QPainter p;
    if (!p.begin(&w)) return {};
    const double pxPerPt = kSignBoxDpi / 72.0;
    const QRectF box(0, 0, w.width(), w.height());
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!pers.BkgTransp) p.fillRect(box, SignBoxColor(pers.BkgColor));
    auto drawImage = [&] {
      if (!pers.AddImage || image.isNull()) return;
      QImage img = image.convertToFormat(QImage::Format_ARGB32);
      const QRgb transp = SignBoxColor(pers.TranspColor).rgb() | 0xFF000000u;
      for (int y = 0; y < img.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
          if ((line[x] | 0xFF000000u) == transp) line[x] = 0;
      }
      p.drawImage(QRectF(SignBoxImageRect(TTypeAlignPos(pers.TypeAlignImg), box.toRect(), img.size())), img);
    };
    if (!pers.OverlayText) drawImage();
    p.setFont(SignBoxFont(pers, pxPerPt));
    p.setPen(pers.FontHasColor ? SignBoxColor(pers.FontColor) : QColor(Qt::black));
    const double pad = 2 * pxPerPt;
    p.drawText(box.adjusted(pad, pad, -pad, -pad), Qt::AlignLeft | Qt::AlignTop, SignBoxText(pers, signerName, when));
    if (pers.OverlayText) drawImage();
    p.end();
  }
  return bytes;
}

}  // namespace plovit::documents
