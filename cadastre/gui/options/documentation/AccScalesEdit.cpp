#include "AccScalesEdit.h"

#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <cmath>

#include "FrmDlgCheckItem.h"
#include "HintWindows.h"
#include "DocPagesLang.h"
#include "ScreenProvider.h"
#include "StrList.h"

namespace plovit::cadastre::gui {

namespace {
constexpr double kEps = 1e-8;
constexpr double kMaxScale = 1.6e306;
const double kStdScales[] = {50, 100, 200, 500, 1000, 2000, 5000, 10000, 25000, 50000, 100000};

// The parts of a list separated by ",", a quoted part taken whole.
QStringList SplitQuoted(const QString& text) {
  QStringList parts;
  QString cur;
  bool quoted = false;
  for (const QChar c : text) {
    if (c == u'"') {
      quoted = !quoted;
    } else if (c == u',' && !quoted) {
      parts << cur;
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts << cur;
  return parts;
}

QString ScaleText(double v) { return QString::number(v, 'g', 15); }

void SortUnique(QList<double>& values) {
  std::sort(values.begin(), values.end());
  QList<double> out;
  for (double v : values)
    if (out.isEmpty() || std::fabs(v - out.last()) >= kEps) out << v;
  values = out;
}
}  // namespace

QList<double> AccScaleValues(const QString& text) {
  QList<double> values;
  for (const QString& part : SplitQuoted(text)) {
    bool ok = false;
    double v = part.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 0 || v > kMaxScale) continue;
    if (v < kEps) v = 200;
    values << v;
  }
  SortUnique(values);
  return values;
}

QString NormAccScales(const QString& text) {
  QStringList out;
  for (double v : AccScaleValues(text)) out << ScaleText(v);
  return out.join(u',');
}

QList<double> AccScaleChoices(const QString& text) {
  QList<double> values = AccScaleValues(text);
  for (double s : kStdScales) values << s;
  SortUnique(values);
  return values;
}

bool AccScaleCharAccepted(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'0' && u <= u'9') || u == u',' || u == u'.' || u == 3 || u == 8 || u == 22 || u == 24;
}

TAccScalesEdit::TAccScalesEdit(QWidget* parent) : QLineEdit(parent) {
  ApplyDocPagesLang();
  FButton = new QToolButton(this);
  FButton->setText(QStringLiteral("…"));
  FButton->setCursor(Qt::ArrowCursor);
  FButton->setFocusPolicy(Qt::NoFocus);
  connect(FButton, &QToolButton::clicked, this, [this] { ButtonClick(); });
  setTextMargins(0, 0, FButton->sizeHint().width(), 0);
  PickScales = [](QWidget* owner, const QList<double>& values, QList<bool>& ticked) {
    TStringList items;
    for (int i = 0; i < values.size(); ++i) items.Add(ScaleText(values[i]), ticked[i] ? 1 : 0);
    const int r = ui::DlgCheckItems(owner, owner->font().family(), AccScalesTexts().ListTitle, QString(), false, items,
                                    true, false, false, true, true, -1, true, true, -1, -1);
    if (r != 1) return false;
    for (int i = 0; i < values.size() && i < items.Count(); ++i) ticked[i] = items.Objects(i) != 0;
    return true;
  };
}

void TAccScalesEdit::Normalise() { setText(NormAccScales(text())); }

void TAccScalesEdit::ButtonClick() {
  Normalise();
  const QList<double> current = AccScaleValues(text());
  const QList<double> choices = AccScaleChoices(text());
  QList<bool> ticked;
  for (double c : choices)
    ticked << std::any_of(current.begin(), current.end(), [c](double v) { return std::fabs(v - c) < kEps; });
  if (!PickScales || !PickScales(this, choices, ticked)) return;
  QStringList out;
  for (int i = 0; i < choices.size(); ++i)
    if (ticked.value(i)) out << ScaleText(choices[i]);
  setText(out.join(u','));
}

void TAccScalesEdit::keyPressEvent(QKeyEvent* e) {
  const QString t = e->text();
  if (!t.isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    const QChar c = t.at(0);
    if (c.unicode() >= 32 && !AccScaleCharAccepted(c)) {
      plovit::Beep();
      ++RefusedCount;
      // The dialog's shared warning hint, when the dialog made one.
      if (ui::ColorHintWindow()) ui::ShowColorHint(this, AccScalesTexts().Refused, 0, false, false, 0, QColor(Qt::red));
      return;
    }
  }
  QLineEdit::keyPressEvent(e);
}

void TAccScalesEdit::focusOutEvent(QFocusEvent* e) {
  Normalise();
  QLineEdit::focusOutEvent(e);
}

void TAccScalesEdit::resizeEvent(QResizeEvent* e) {
  QLineEdit::resizeEvent(e);
  const int w = FButton->sizeHint().width();
  FButton->setGeometry(width() - w - 1, 1, w, height() - 2);
}

}  // namespace plovit::cadastre::gui
