#include "CfgPreviews.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QFont>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPolygonF>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include <cmath>

#include "CfgCtlTable.h"
#include "CfgLevels.h"
#include "CfgPageKit.h"
#include "CfgSheetLayout.h"
#include "CfgWork.h"
#include "EditReal.h"
#include "FctStr.h"
#include "FisLay.h"
#include "LayerColours.h"
#include "TextMeasure.h"

namespace plovit::config::gui {

namespace {

// The colour table holds red in the low byte.
QColor FromCad(unsigned v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }

template <class T>
T* Ctl(TCfgPageHost& f, int page, const char* name) {
  return f.Page(page) ? f.Page(page)->findChild<T*>(QLatin1String(name)) : nullptr;
}

// The value as typed so far (the edit is not validated while the user types);
// a text that is no number gives a value no range holds.
double Real(TCfgPageHost& f, int page, const char* name, double fallback) {
  auto* e = Ctl<TEditReal>(f, page, name);
  if (!e) return fallback;
  double v = 0;
  return TryStrToReal(e->text().trimmed(), v) ? v : std::nan("");
}

}  // namespace

void PaintPointShape(QPainter& p, QPointF c, double side, int index, const QColor& color) {
  const int mode = ImageIndexToPdmode(index);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(color, std::max(1.0, side / 18)));
  p.setBrush(Qt::NoBrush);
  const double r = side * 0.3;
  switch (mode % 32) {
    case 0:
      p.setBrush(color);
      p.drawEllipse(c, std::max(1.0, side / 18), std::max(1.0, side / 18));
      p.setBrush(Qt::NoBrush);
      break;
    case 2:
      p.drawLine(QPointF(c.x() - r * 1.4, c.y()), QPointF(c.x() + r * 1.4, c.y()));
      p.drawLine(QPointF(c.x(), c.y() - r * 1.4), QPointF(c.x(), c.y() + r * 1.4));
      break;
    case 3:
      p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
      p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
      break;
    case 4: p.drawLine(c, QPointF(c.x(), c.y() - r * 1.4)); break;
    default: break;
  }
  if (mode & 32) p.drawEllipse(c, r, r);
  if (mode & 64) p.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
  p.restore();
}

TPtPreviewMetrics MeasurePreviewFont(const QString& face) {
  TPtPreviewMetrics m;
  QFont f(face);
  f.setPixelSize(72);
  const FontPixelMetrics pm = MeasureFontPixels(f);
  if (pm.outline && pm.otmAscent > 0) {
    m.A = pm.otmAscent;
    m.G = pm.tmAscent - pm.otmAscent;
  }
  m.AvgCharWidth = pm.tmAveCharWidth;
  m.FirstA = [f](const QString& t) { return t.isEmpty() ? 0.0 : MeasureCharAbc(f, t.front()).a; };
  m.Ink = [f](const QString& t) {
    if (t.isEmpty()) return 0.0;
    return TextAdvancePixels(f, t) - MeasureCharAbc(f, t.front()).a - MeasureCharAbc(f, t.back()).c;
  };
  return m;
}

QImage DrawPointPreviewImage(const TPtPreviewInput& in, QSize size, double dpiScale, const QFont& dialogFont) {
  QImage img(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  const QColor bg = in.BlackBackground ? Qt::black : Qt::white, fg = in.BlackBackground ? Qt::white : Qt::black;
  img.fill(bg);
  QPainter p(&img);
  if (!PreviewInputValid(in)) {
    QFont f = dialogFont;
    const QFontMetricsF base(dialogFont);
    f.setPixelSize(int(std::lround(base.height() * 1.5)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(fg);
    const QFontMetricsF fm(f);
    const QString text = QStringLiteral("No preview");
    const double top = size.height() / 2.0 + fm.height() / 2;
    p.drawText(QPointF((size.width() - fm.horizontalAdvance(text)) / 2, top + fm.ascent()), text);
    return img;
  }
  const TPtPreviewMetrics m = MeasurePreviewFont(PreviewFontFace(in.Font));
  const TPtPreviewGeom g = ComputePointPreview(in, m, size.width(), size.height(), dpiScale);
  const auto color = [&](TPtLayer l) { return FromCad(PreviewTextColor(in.Color[size_t(l)], in.BlackBackground)); };
  const auto on = [&](TPtLayer l) { return in.On[size_t(l)]; };
  if (on(plSymbols) && g.SymbolBox > 0) {
    p.save();
    p.translate(g.Point);
    p.rotate(-g.Theta * 180 / M_PI);
    PaintPointShape(p, QPointF(0, 0), g.SymbolBox, in.Shape,
                    in.Color[plSymbols] == 7 ? fg : color(plSymbols));
    p.restore();
  }
  if (in.DrawTexts) {
    QFont f(g.FontFace);
    f.setPixelSize(std::max(1, std::abs(g.FontHeight)));
    f.setStretch(std::clamp(int(std::lround(in.WidthFactor * 100)), 1, 4000));
    const QFontMetricsF fm(f);
    const auto text = [&](QPointF at, const QString& t, TPtLayer l) {
      if (!on(l)) return;
      p.save();
      p.translate(at);
      p.rotate(-g.Escapement / 10.0);
      p.setFont(f);
      p.setPen(color(l));
      p.drawText(QPointF(0, fm.ascent()), t);
      p.restore();
    };
    const QString code = in.Code.trimmed().isEmpty() ? QStringLiteral("PntCode") : in.Code.trimmed();
    if (!g.Anchors.empty()) text(g.Anchors.front(), QStringLiteral("102"), plMoved);
    text(g.BottomOrigin, code, plCodes);
    text(in.PlanKind == 2 ? g.BottomOrigin : g.RightOrigin, g.Elevation, plElevations);
    text(g.RightOrigin, QStringLiteral("101"), plNames);
    if (on(plLeader)) {
      p.setPen(QPen(color(plLeader), 1));
      p.drawPolyline(QPolygonF({g.LeaderStart, g.Corner, g.LeaderEnd}));
    }
  }
  return img;
}

QLabel* MakePreviewImage(QWidget* page, const char* name) {
  auto* l = new QLabel(page);
  l->setObjectName(QLatin1String(name));
  l->setFixedSize(kPreviewWidth96, kPreviewHeight96);
  l->setFrameShape(QFrame::Box);
  return l;
}

TPtPreviewInput PointPreviewInput(TCfgPageHost& form) {
  TPtPreviewInput in;
  const bool imperial = form.Work().UnitSystem() == 1;
  in.MmPerUnit = imperial ? 25.4 : 1;
  in.MinTextHeight = 0.5 / in.MmPerUnit;
  in.MaxTextHeight = 50 / in.MmPerUnit;
  in.MaxPointDiameter = 10 / in.MmPerUnit;
  in.WidthFactor = Real(form, cpPuncte, "EditRealWtxt", 1);
  in.TextHeight = Real(form, cpPuncte, "EditRealHtxt", 2);
  in.AngleGrads = Real(form, cpPuncte, "EditRealUtxt", 0);
  in.PointDiameter = Real(form, cpPuncte, "EditRealDpct", 1);
  if (auto* s = Ctl<QSpinBox>(form, cpPuncte, "UpDownPDmode")) in.Shape = s->value();
  if (auto* s = Ctl<QSpinBox>(form, cpPlan, "SpinEditNrZecVizCote")) in.Decimals = std::clamp(s->value(), s->minimum(), s->maximum());
  for (QAbstractButton* b : form.Page(cpPlan)->findChildren<QAbstractButton*>())
    if (b->property("cfgSet").toString() == QLatin1String("RadioGroupTipPlan") && b->isChecked())
      in.PlanKind = b->property("cfgIndex").toInt();
  if (auto* c = Ctl<QComboBox>(form, cpPuncte, "ComboBoxFontPct"))
    in.Font = c->currentData().toString().section(QLatin1Char(';'), 0, 0);
  if (auto* e = Ctl<QLineEdit>(form, cpPuncte, "EditCodGrf")) in.Code = e->text().trimmed();
  if (auto* b = Ctl<QCheckBox>(form, cpPlan, "CheckBoxPrevPct1")) in.BlackBackground = b->isChecked();
  if (auto* b = Ctl<QCheckBox>(form, cpPuncte, "CheckBoxDrawText")) in.DrawTexts = b->isChecked();
  if (PreviewInputValid(in))
    if (auto* grid = Ctl<QTableWidget>(form, cpPlan, "XStringGridLayPct"))
      for (int r = 0; r < 6 && r < grid->rowCount(); ++r) {
        const auto cell = [&](int c) { return grid->item(r, c) ? grid->item(r, c)->text() : QString(); };
        in.On[size_t(r)] = cell(2).trimmed().toUpper() == QLatin1String("Y");
        // The grid names its colours in the interface language.
        in.Color[size_t(r)] = LevelOfName(optioncontrols::CadColourStoredOfShown(cell(1)));
      }
  return in;
}

QImage DrawColorLevelsImage(const QByteArray& levels, QSize size, const QColor& face) {
  const std::vector<unsigned> strip = ColorLevelsStrip(levels);
  if (strip.empty()) {
    QImage img(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    img.fill(face);
    QPainter p(&img);
    p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    p.drawLine(0, 0, size.width() - 1, size.height() - 1);
    p.drawLine(size.width() - 1, 0, 0, size.height() - 1);
    return img;
  }
  QImage line(int(strip.size()), 1, QImage::Format_RGB32);
  for (int i = 0; i < int(strip.size()); ++i) line.setPixelColor(i, 0, FromCad(strip[size_t(i)]));
  return line.scaled(size.expandedTo(QSize(1, 1)));
}

}  // namespace plovit::config::gui
