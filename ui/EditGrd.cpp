#include "EditGrd.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <cmath>

#include "EditReal.h"
#include "FctStr.h"
#include "ScreenProvider.h"
#include "UtilComp.h"

namespace plovit {

namespace {
constexpr double kShift = 1e-16;
const QString kAngleChars = QString::fromUtf8("\u00b0\u00ba\u02dado'\"\u201d_~");
const QString kAngleSeparators = QString::fromUtf8("\u00b0\u00ba\u02dado'm\"\u201ds_~");


QChar UpperAsciiChar(QChar c) {
  return (c.unicode() >= 'a' && c.unicode() <= 'z') ? QChar(c.unicode() - 32) : c;
}

QString HintNumber(double v, int decimals) {
  QString s = RealToStrFix(v, decimals);
  if (s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('E'))) s = TrimDecZerosDot(s);
  return s;
}
}  // namespace

bool ParseAngleText(const QString& text, double def, double& angle) {
  angle = def;
  bool hasAngleChar = false;
  for (QChar c : text)
    if (kAngleChars.contains(c)) hasAngleChar = true;
  if (!hasAngleChar) {
    const auto v = ReadRealInvariant(text);
    if (!v) return false;
    angle = *v;
    return true;
  }
  QString s = TrimBlanks(text);
  if (s.isEmpty()) return false;
  bool negative = false;
  if (s.size() >= 2) {
    const QChar last = s.back();
    if (last == QLatin1Char('E') || last == QLatin1Char('N') || last == QLatin1Char('S') ||
        last == QLatin1Char('W')) {
      negative = last == QLatin1Char('S') || last == QLatin1Char('W');
      s.chop(1);
    }
  }
  for (QChar c : kAngleSeparators) s.replace(c, QLatin1Char(';'));
  s.replace(QLatin1Char(','), QLatin1Char('.'));
  s.remove(QLatin1Char(' '));
  while (s.contains(QLatin1String(";;"))) s.replace(QLatin1String(";;"), QLatin1String(";"));
  if (s.endsWith(QLatin1Char(';'))) s.chop(1);
  while (s.count(QLatin1Char(';')) > 2) s.remove(s.lastIndexOf(QLatin1Char(';')), 1);
  QStringList f = s.split(QLatin1Char(';'));
  while (f.size() < 3) f.append(QStringLiteral("0"));
  const QString d = TrimBlanks(f[0]);
  const QString m = TrimBlanks(f[1]).isEmpty() ? QStringLiteral("0") : TrimBlanks(f[1]);
  const QString sec = TrimBlanks(f[2]).isEmpty() ? QStringLiteral("0") : TrimBlanks(f[2]);
  int32_t dv = 0, mv = 0;
  double sv = 0;
  if (!TryStrToInt(d, dv) || !TryStrToInt(m, mv) || !TryStrToReal(sec, sv)) return false;
  const double r = (std::fabs(double(dv)) * 3600 + std::fabs(double(mv)) * 60 + std::fabs(sv)) / 3600;
  angle = (negative || d.startsWith(QLatin1Char('-'))) ? -r : r;
  return true;
}

// ---- options ---------------------------------------------------------------

void TEditGrd::TOptions::Changed(bool checkDesignMode, bool resizeItems) {
  if (OnChange) OnChange(checkDesignMode, resizeItems);
}

void TEditGrd::TOptions::AssignTo(TOptions& dest) const {
  dest.FIniReal = FIniReal;
  dest.FMinReal = FMinReal;
  dest.FMaxReal = FMaxReal;
  dest.FIncludeMin = FIncludeMin;
  dest.FIncludeMax = FIncludeMax;
  dest.FNoDecSec = FNoDecSec;
  dest.CalcLimits();
}

void TEditGrd::TOptions::CalcLimits() {
  FLimMinReal = std::min(FMinReal, FMaxReal);
  FLimMaxReal = std::max(FMinReal, FMaxReal);
  // An open bound excludes the bound itself, also at magnitudes where the
  // fixed shift would vanish in double precision.
  if (!FIncludeMin) FLimMinReal = ShiftLimitInward(FLimMinReal, true, kShift);
  if (!FIncludeMax) FLimMaxReal = ShiftLimitInward(FLimMaxReal, false, kShift);
  if (FLimMinReal > FLimMaxReal) std::swap(FLimMinReal, FLimMaxReal);
}

bool TEditGrd::TOptions::CheckLimRealValue(double value) const {
  return FLimMinReal <= value && value <= FLimMaxReal;
}

double TEditGrd::TOptions::GetIniReal() const {
  if (std::fabs(FLimMaxReal - FLimMinReal) < kShift) return (FLimMinReal + FLimMaxReal) / 2;
  return std::clamp(FIniReal, FLimMinReal, FLimMaxReal);
}

void TEditGrd::TOptions::SetIniReal(double v) {
  if (v == FIniReal) return;
  FIniReal = v;
  Changed(false, false);
}
void TEditGrd::TOptions::SetMinReal(double v) {
  if (v == FMinReal) return;
  FMinReal = v;
  CalcLimits();
  Changed(false, false);
}
void TEditGrd::TOptions::SetMaxReal(double v) {
  if (v == FMaxReal) return;
  FMaxReal = v;
  CalcLimits();
  Changed(false, false);
}
void TEditGrd::TOptions::SetIncludeMin(bool v) {
  if (v == FIncludeMin) return;
  FIncludeMin = v;
  CalcLimits();
  Changed(false, false);
}
void TEditGrd::TOptions::SetIncludeMax(bool v) {
  if (v == FIncludeMax) return;
  FIncludeMax = v;
  CalcLimits();
  Changed(false, false);
}
void TEditGrd::TOptions::SetNoDecSec(int v) {
  v = std::clamp(v, 0, 9);
  if (v == FNoDecSec) return;
  FNoDecSec = v;
  Changed(true, true);
}
void TEditGrd::TOptions::SetUsePlusMinus(bool v) {
  if (v == FUsePlusMinus) return;
  FUsePlusMinus = v;
  if (v) {
    FLastMinus = FSignMinus;
    FSignPlus = QLatin1Char('+');
    FSignMinus = QLatin1Char('-');
  }
  Changed(true, false);
}
void TEditGrd::TOptions::SetSignPlus(QChar c) {
  c = FUsePlusMinus ? QChar(u'+') : UpperAsciiChar(c);
  if (c == FSignMinus) c = QLatin1Char('+');
  if (c == FSignMinus) c = QChar(static_cast<char16_t>((FSignMinus.unicode() & 0xFF) + 1));
  if (c == FSignPlus) return;
  FSignPlus = c;
  Changed(true, false);
}
void TEditGrd::TOptions::SetSignMinus(QChar c) {
  c = FUsePlusMinus ? QChar(u'-') : UpperAsciiChar(c);
  if (c == FSignPlus) c = QLatin1Char('-');
  if (c == FSignPlus) c = QChar(static_cast<char16_t>((FSignPlus.unicode() & 0xFF) - 1));
  if (c == FSignMinus) return;
  FLastMinus = FSignMinus;
  FSignMinus = c;
  Changed(true, false);
}
void TEditGrd::TOptions::SetSignMinWidth(int v) {
  v = std::max(v, 0);
  if (v == FSignMinWidth) return;
  FSignMinWidth = v;
  Changed(true, false);
}
void TEditGrd::TOptions::SetMinWidth(int v) {
  v = std::max(v, 0);
  if (v == FMinWidth) return;
  FMinWidth = v;
  Changed(true, true);
}

// ---- control ---------------------------------------------------------------

TEditGrd::TEditGrd(QWidget* parent) : QWidget(parent), FOptions(this) {
  FEditSign = new QLineEdit(this);
  FEditSign->setMaxLength(1);
  FEditSign->setText(FOptions.SignPlus());
  FEditSign->setGeometry(0, 0, 12, 21);

  auto makeBox = [this](int width, int maxLength) {
    auto* b = new TEditReal(this);
    b->setGeometry(0, 0, width, 21);
    b->SetMaxLength(maxLength);
    b->installEventFilter(this);
    return b;
  };
  FEditRealGrd = makeBox(25, 4);
  FEditRealGrd->setAlignment(Qt::AlignRight);
  FEditRealGrd->SetOptValue(QString(), 0, -360, 360, 0);
  FEditRealGrd->Options().SetUseAllDec(false);
  FEditRealGrd->Options().SetPossibleInt(true);
  FEditRealMin = makeBox(19, 2);
  FEditRealMin->SetUseZeroToSpace(true);
  FEditRealMin->SetOptValue(QString(), 0, 0, 59, 0);
  FEditRealMin->Options().SetUseAllDec(false);
  FEditRealMin->Options().SetPossibleInt(true);
  FEditRealSec = makeBox(58, FOptions.NoDecSec() + 3);
  FEditRealSec->SetOptValue(QString::fromUtf8("[\u00b0 ' \"]"), FOptions.NoDecSec(), 0, 60, 0);
  FEditRealSec->Options().SetIncludeMax(false);
  FEditRealSec->Options().SetUseAllDec(false);
  FEditSign->installEventFilter(this);

  FEditRealGrd->OnPaste = [this](TEditReal*, const QString& text, bool& cont) {
    const QString t = TrimBlanks(text);
    bool onlyDigits = true;
    for (QChar c : t)
      if (c.unicode() < '0' || c.unicode() > '9') onlyDigits = false;
    if (t.isEmpty() || onlyDigits) return;
    double angle = 0;
    if (ParseAngleText(t, 0, angle)) {
      DisplayAngle(angle);
      UpdateAngleHint();
      cont = false;
    }
  };
  FOptions.OnChange = [this](bool, bool resizeItems) { OptionsChanged(resizeItems); };
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (old && isAncestorOf(old) && !(now && isAncestorOf(now))) ValidateAngle();
  });
  ResizeBoxes();
  ArrangeBoxes();
}

QWidget* TEditGrd::BoxAtTabOrder(int order) const {
  if (FOptions.UsePlusMinus()) {
    QWidget* boxes[] = {FEditSign, FEditRealGrd, FEditRealMin, FEditRealSec};
    return boxes[order];
  }
  QWidget* boxes[] = {FEditRealGrd, FEditRealMin, FEditRealSec, FEditSign};
  return boxes[order];
}

int TEditGrd::TabOrderOf(QWidget* box) const {
  for (int i = 0; i < 4; ++i)
    if (BoxAtTabOrder(i) == box) return i;
  return -1;
}

double TEditGrd::ValueAngle() {
  if (FEditSign->text().isEmpty()) FEditSign->setText(FOptions.SignPlus());
  const QChar s = FEditSign->text()[0];
  bool negative = s == FOptions.SignMinus() || s == FOptions.LastMinus();
  double d = FEditRealGrd->ValueReal();
  if (d < 0) {
    d = std::fabs(d);
    FEditRealGrd->SetValueReal(d);
    FEditSign->setText(FOptions.SignMinus());
    negative = true;
  }
  const double v = (d * 3600 + FEditRealMin->ValueReal() * 60 + FEditRealSec->ValueReal()) / 3600;
  return negative ? -v : v;
}

void TEditGrd::SetValueAngle(double value) {
  FIsInInitMode = false;
  DisplayAngle(value);
  UpdateAngleHint();
}

void TEditGrd::SetReadOnly(bool value) {
  FReadOnly = value;
  for (QLineEdit* box : {static_cast<QLineEdit*>(FEditSign), static_cast<QLineEdit*>(FEditRealGrd),
                         static_cast<QLineEdit*>(FEditRealMin),
                         static_cast<QLineEdit*>(FEditRealSec)})
    box->setReadOnly(value);
}

QString TEditGrd::UMtext() const { return FEditRealSec->UMtext(); }

void TEditGrd::SetUMtext(const QString& text) {
  FEditRealSec->SetUMtext(text);
  ArrangeBoxes();
}

void TEditGrd::SetFontStyleToUM(bool bold, bool italic, bool underline) {
  FEditRealSec->SetFontStyleToEditLabel(bold, italic, underline);
  ArrangeBoxes();
}

QColor TEditGrd::ColorEdit() const { return FEditSign->palette().color(QPalette::Base); }

void TEditGrd::SetColorEdit(const QColor& colour) {
  for (QLineEdit* box : {static_cast<QLineEdit*>(FEditSign), static_cast<QLineEdit*>(FEditRealGrd),
                         static_cast<QLineEdit*>(FEditRealMin), static_cast<QLineEdit*>(FEditRealSec)}) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
  }
}

void TEditGrd::SetShowHintAngle(bool value) {
  FShowHintAngle = value;
  if (value) UpdateAngleHint();
}

void TEditGrd::SetOptions(const TOptions& options) {
  options.AssignTo(FOptions);
  DisplayAngle(ValueAngle());
}

int TEditGrd::GetBoxWidth() const {
  if (FOptions.MinWidth() > 0) return FOptions.MinWidth();
  const QWidget* last = FOptions.UsePlusMinus() ? static_cast<QWidget*>(FEditRealSec)
                                                : static_cast<QWidget*>(FEditSign);
  return last->x() + last->width();
}

bool TEditGrd::IsZeroAngle() { return std::fabs(ValueAngle()) < 1e-16; }

void TEditGrd::SetMinWidthToZero() {
  if (FOptions.MinWidth() <= 0) return;
  FEditRealSec->resize(CalcSecWidth(), FEditRealSec->height());
  FEditRealSec->SetLabelPosition();
  FOptions.SetMinWidth(0);
}

double TEditGrd::LimitAngle(double v) const {
  if (FOptions.CheckLimRealValue(v)) return v;
  if (v < FOptions.LimMinReal() && FOptions.IncludeMin()) return FOptions.LimMinReal();
  if (v > FOptions.LimMaxReal() && FOptions.IncludeMax()) return FOptions.LimMaxReal();
  return FOptions.GetIniReal();
}

void TEditGrd::DisplayAngle(double x) {
  if (FIsInInitMode) return;
  double v = LimitAngle(x);
  if (std::fabs(v) < 1e-12) v = 0;
  FEditSign->setText(v < 0 ? FOptions.SignMinus() : FOptions.SignPlus());
  v = std::fabs(v);
  double d = std::trunc(v);
  const double fm = (v - d) * 60;
  double m = std::trunc(fm);
  double s = (fm - m) * 60;
  if (0.5 * std::pow(10.0, -FOptions.NoDecSec()) > 60 - s) {
    s = std::max(s - 60, 0.0);
    m += 1;
  }
  if (m >= 60) {
    m -= 60;
    d += 1;
  }
  FEditRealGrd->SetValueReal(d);
  FEditRealMin->SetValueReal(m);
  FEditRealSec->SetValueReal(s);
}

void TEditGrd::ValidateAngle() {
  const double v = ValueAngle();
  if (!FOptions.CheckLimRealValue(v)) Beep();
  DisplayAngle(ValueAngle());
  UpdateAngleHint();
}

void TEditGrd::OptionsChanged(bool resizeItems) {
  const int n = FOptions.NoDecSec();
  FEditRealSec->Options().SetNoDec(n);
  FEditRealSec->SetMaxLength(n + 2 + (n > 0 ? 1 : 0));
  if (resizeItems) ResizeBoxes();
  ArrangeBoxes();
  DisplayAngle(ValueAngle());
  update();
}

int TEditGrd::CalcSignWidth() const {
  const QFontMetrics fm(font());
  int w = std::max(fm.horizontalAdvance(FOptions.SignPlus()),
                   fm.horizontalAdvance(FOptions.SignMinus()));
  if (!FOptions.UsePlusMinus())
    for (const char* l : {"N", "S", "E", "W"}) w = std::max(w, fm.horizontalAdvance(QLatin1String(l)));
  return std::max(w + 7, FOptions.SignMinWidth());
}

int TEditGrd::CalcSecWidth() const {
  return QFontMetrics(font()).horizontalAdvance(QStringLiteral("00.") +
                                                QString(FOptions.NoDecSec(), QLatin1Char('0'))) +
         7;
}

void TEditGrd::ResizeBoxes() {
  const QFontMetrics fm(font());
  FEditSign->resize(CalcSignWidth(), FEditSign->height());
  FEditRealGrd->resize(fm.horizontalAdvance(QStringLiteral("000")) + 7, FEditRealGrd->height());
  FEditRealMin->resize(fm.horizontalAdvance(QStringLiteral("00")) + 7, FEditRealMin->height());
  FEditRealSec->resize(CalcSecWidth(), FEditRealSec->height());
  FEditRealSec->SetLabelPosition();
}

void TEditGrd::ArrangeBoxes() {
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  const int g = std::max(1, static_cast<int>(std::lround(dpi / 96.0)));
  FEditSign->resize(CalcSignWidth(), FEditSign->height());
  int end = 0;
  if (FOptions.UsePlusMinus()) {
    FEditSign->move(0, 0);
    FEditRealGrd->move(FEditSign->x() + FEditSign->width() + g, 0);
    FEditRealMin->move(FEditRealGrd->x() + FEditRealGrd->width() + g, 0);
    FEditRealSec->move(FEditRealMin->x() + FEditRealMin->width() + g, 0);
    if (FOptions.MinWidth() > 0)
      FEditRealSec->resize(std::max(FOptions.MinWidth() - FEditRealSec->x(), 1),
                           FEditRealSec->height());
    FEditRealSec->SetLabelSpacing(2 * g);
    end = FEditRealSec->x() + FEditRealSec->width() + g;
    setTabOrder(FEditSign, FEditRealGrd);
    setTabOrder(FEditRealGrd, FEditRealMin);
    setTabOrder(FEditRealMin, FEditRealSec);
  } else {
    FEditRealGrd->move(0, 0);
    FEditRealMin->move(FEditRealGrd->x() + FEditRealGrd->width() + g, 0);
    FEditRealSec->move(FEditRealMin->x() + FEditRealMin->width() + g, 0);
    if (FOptions.MinWidth() > 0)
      FEditRealSec->resize(
          std::max(FOptions.MinWidth() - FEditRealSec->x() - FEditSign->width() - 1, 1),
          FEditRealSec->height());
    FEditSign->move(FEditRealSec->x() + FEditRealSec->width() + g, 0);
    FEditRealSec->SetLabelSpacing(3 * g + FEditSign->width());
    end = FEditSign->x() + FEditSign->width() + g;
    setTabOrder(FEditRealGrd, FEditRealMin);
    setTabOrder(FEditRealMin, FEditRealSec);
    setTabOrder(FEditRealSec, FEditSign);
  }
  FEditRealSec->SetLabelPosition();
  QLabel* label = FEditRealSec->EditLabel();
  label->adjustSize();
  const int h = FEditSign->height() + 2;
  const int w = end + 2 * g + label->width() + 1;
  setFixedSize(w, h);
}

void TEditGrd::UpdateAngleHint() {
  if (!FShowHintAngle) return;
  const double a = ValueAngle();
  setToolTip(HintNumber(a, 15) + QStringLiteral(" [\u00b0] degrees\r\n") +
             HintNumber(a * 1.1111111111111112, 15) + QStringLiteral(" grads\r\n") +
             HintNumber(a * 0.017453292519943295, 17) + QStringLiteral(" radians"));
}

void TEditGrd::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (FIsInInitMode) {
    FIsInInitMode = false;
    DisplayAngle(ValueAngle());
  }
}

void TEditGrd::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    ResizeBoxes();
    ArrangeBoxes();
  }
}

bool TEditGrd::SignKeyPress(QKeyEvent* event) {
  const QChar raw = KeyEventChar(event);
  if (raw.isNull()) return false;
  if (raw == QChar(0x0D)) {
    event->ignore();
    return true;
  }
  if (raw.unicode() < 0x20) return false;  // control keys go to the box
  QChar c = UpperAsciiChar(raw);
  if (c == QLatin1Char('+')) c = FOptions.SignPlus();
  else if (c == QLatin1Char('-')) c = FOptions.SignMinus();
  if (c != FOptions.SignPlus() && c != FOptions.SignMinus()) {
    Beep();
    return true;
  }
  if (!FEditSign->isReadOnly()) FEditSign->setText(c);
  return true;
}

bool TEditGrd::BoxKeyDown(QWidget* box, QKeyEvent* event) {
  if (event->modifiers() & Qt::ShiftModifier) return false;
  auto* edit = static_cast<QLineEdit*>(box);
  const bool keypadDecimal = (event->modifiers() & Qt::KeypadModifier) &&
                             (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma);
  bool right = event->key() == Qt::Key_Right;
  const bool left = event->key() == Qt::Key_Left;
  const int order = TabOrderOf(box);
  if (box != FEditSign && keypadDecimal &&
      static_cast<TEditReal*>(box)->Options().PossibleInt())
    right = true;
  if (!right && !left) return false;
  auto focusBox = [this](QWidget* target, bool caretToEnd) {
    target->setFocus(Qt::OtherFocusReason);
    if (caretToEnd && target != FEditRealSec) {
      auto* e = static_cast<QLineEdit*>(target);
      e->setCursorPosition(e->text().size());
    }
  };
  if (box == FEditSign) {
    if (right && edit->cursorPosition() >= edit->text().size() && order == 0)
      focusBox(FEditRealGrd, false);
    else if (left && edit->cursorPosition() == 0 && order == 3) {
      FEditRealSec->setFocus(Qt::OtherFocusReason);
      FEditRealSec->setCursorPosition(FEditRealSec->text().size());
    }
    return false;
  }
  if (left && edit->cursorPosition() == 0 && order > 0) {
    focusBox(BoxAtTabOrder(order - 1), true);
    return true;
  }
  if (right && edit->cursorPosition() >= edit->text().size() && order < 3) {
    focusBox(BoxAtTabOrder(order + 1), false);
    return true;
  }
  return keypadDecimal && right;  // the keypad decimal of a whole-number box moved on
}

bool TEditGrd::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    auto* box = qobject_cast<QWidget*>(watched);
    if (BoxKeyDown(box, key)) return true;
    if (watched == FEditSign) return SignKeyPress(key);
    if ((watched == FEditRealGrd || watched == FEditRealMin) && key->text() == QLatin1String("."))
      return true;  // degrees and minutes are whole numbers
    if ((watched == FEditRealGrd || watched == FEditRealMin) && key->text() == QLatin1String(",")) {
      Beep();  // nor is a decimal comma the point there
      return true;
    }
  } else if (event->type() == QEvent::MouseButtonPress ||
             event->type() == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonPress) {
      if (OnMouseDown) OnMouseDown(this, m->button(), m->position().toPoint());
    } else {
      if (OnMouseUp) OnMouseUp(this, m->button(), m->position().toPoint());
      if (OnClick && m->button() == Qt::LeftButton) OnClick(this);
    }
  } else if (event->type() == QEvent::FocusOut) {
    // After the box has checked its own text.
    QMetaObject::invokeMethod(this, [this] { UpdateAngleHint(); }, Qt::QueuedConnection);
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace plovit
