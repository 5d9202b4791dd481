#include "EditReal.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <cmath>

#include "FctStr.h"
#include "ScreenProvider.h"
#include "UtilComp.h"

namespace plovit {

namespace {
constexpr double kTiny = 1e-21;

// Drops trailing decimal zeros while the character before the zero is not "."
// (one decimal stays); texts with an exponent are left alone.
QString DropZerosKeepOne(QString s) {
  if (!s.contains(QLatin1Char('.')) || s.contains(QLatin1Char('E')) ||
      s.contains(QLatin1Char('e')))
    return s;
  while (s.size() >= 2 && s.endsWith(QLatin1Char('0')) && s[s.size() - 2] != QLatin1Char('.'))
    s.chop(1);
  return s;
}
}  // namespace

double ShiftLimitInward(double bound, bool up, double shift) {
  const double shifted = up ? bound + shift : bound - shift;
  if (shifted != bound) return shifted;
  return std::nextafter(bound, up ? INFINITY : -INFINITY);
}

// ---- options ---------------------------------------------------------------

void TEditReal::TOptions::Changed(bool checkDesignMode) {
  if (OnChange) OnChange(checkDesignMode);
}

void TEditReal::TOptions::AssignTo(TOptions& dest) const {
  dest.FAcceptClear = FAcceptClear;
  dest.FIniReal = FIniReal;
  dest.FMinReal = FMinReal;
  dest.FMaxReal = FMaxReal;
  dest.FIncludeMin = FIncludeMin;
  dest.FIncludeMax = FIncludeMax;
  dest.FNoDec = FNoDec;
  dest.FUseAllDec = FUseAllDec;
  dest.FPossibleInt = FPossibleInt;
  dest.FNoFormat = FNoFormat;
  dest.CalcLimits();
}

void TEditReal::TOptions::CalcLimits() {
  if (std::fabs(FMinReal) < kTiny && std::fabs(FMaxReal) < kTiny) {
    FTestLimits = false;
    FIncludeMin = true;
    FIncludeMax = true;
    return;
  }
  FTestLimits = true;
  FLimMinReal = std::min(FMinReal, FMaxReal);
  FLimMaxReal = std::max(FMinReal, FMaxReal);
  if (!FIncludeMin) FLimMinReal = ShiftLimitInward(FLimMinReal, true, kTiny);
  if (!FIncludeMax) FLimMaxReal = ShiftLimitInward(FLimMaxReal, false, kTiny);
  if (FLimMinReal > FLimMaxReal) std::swap(FLimMinReal, FLimMaxReal);
}

double TEditReal::TOptions::GetIniReal() const {
  if (!FTestLimits) return FIniReal;
  if (std::fabs(FLimMaxReal - FLimMinReal) < kTiny) return (FLimMinReal + FLimMaxReal) / 2;
  return std::clamp(FIniReal, FLimMinReal, FLimMaxReal);
}

bool TEditReal::TOptions::CheckLimRealValue(double value) const {
  return !FTestLimits || (FLimMinReal <= value && value <= FLimMaxReal);
}

bool TEditReal::TOptions::CheckLimStrValue(const QString& value) const {
  const auto v = ReadRealInvariant(TrimBlanks(value));
  const int check = !v ? 1 : (FTestLimits && !(FLimMinReal <= *v && *v <= FLimMaxReal)) ? 2 : 0;
  return FTestLimits ? check == 0 : check != 1;
}

void TEditReal::TOptions::SetIniReal(double v) {
  if (v == FIniReal) return;
  FIniReal = v;
  Changed(false);
}
void TEditReal::TOptions::SetMinReal(double v) {
  if (v == FMinReal) return;
  FMinReal = v;
  CalcLimits();
  Changed(false);
}
void TEditReal::TOptions::SetMaxReal(double v) {
  if (v == FMaxReal) return;
  FMaxReal = v;
  CalcLimits();
  Changed(false);
}
void TEditReal::TOptions::SetIncludeMin(bool v) {
  if (v == FIncludeMin) return;
  FIncludeMin = v;
  CalcLimits();
  Changed(false);
}
void TEditReal::TOptions::SetIncludeMax(bool v) {
  if (v == FIncludeMax) return;
  FIncludeMax = v;
  CalcLimits();
  Changed(false);
}
void TEditReal::TOptions::SetNoDec(int v) {
  v = std::clamp(v, 0, 17);
  if (v == FNoDec) return;
  FNoDec = v;
  Changed(true);
}
void TEditReal::TOptions::SetUseAllDec(bool v) {
  if (v == FUseAllDec) return;
  FUseAllDec = v;
  Changed(false);
}
void TEditReal::TOptions::SetPossibleInt(bool v) {
  if (v == FPossibleInt) return;
  FPossibleInt = v;
  Changed(false);
}
void TEditReal::TOptions::SetNoFormat(bool v) {
  if (v == FNoFormat) return;
  FNoFormat = v;
  Changed(false);
}

// ---- control ---------------------------------------------------------------

TEditReal::TEditReal(QWidget* parent) : QLineEdit(parent), FOptions(this) {
  FLabel = new QLabel(parent);
  FLabel->setFont(font());
  setText(QStringLiteral("0.000"));
  FOptions.OnChange = [this](bool) { OptionsChanged(); };
  PlaceLabel();
}

TEditReal::~TEditReal() { delete FLabel; }

double TEditReal::ValueReal() const {
  if (FIsInInitMode) return 0;
  if (FOptions.AcceptClear() && text().isEmpty()) return 0;
  const auto v = ReadRealInvariant(text());
  return v ? *v : FOptions.GetIniReal();
}

void TEditReal::SetValueReal(double value) {
  FIsInInitMode = false;
  const bool keep = FOptions.AcceptClear();
  FOptions.SetAcceptClear(false);
  DisplayValue(value);
  FOptions.SetAcceptClear(keep);
}

QString TEditReal::UMtext() const { return FLabel->text(); }

void TEditReal::SetUMtext(const QString& text) {
  FUMtext = text;
  FLabel->setText(text);
  FLabel->adjustSize();
  SetBounds(x(), y(), width(), height());
}

void TEditReal::SetHasNumber(bool value) {
  if (value == FHasNumber) return;
  FHasNumber = value;
  if (value)
    DisplayValue(ValueReal());
  else
    clear();
}

void TEditReal::SetUseZeroToSpace(bool value) {
  if (value == FUseZeroToSpace) return;
  FUseZeroToSpace = value;
  DisplayValue(ValueReal());
}

void TEditReal::SetOptions(const TOptions& options) {
  options.AssignTo(FOptions);
  CalcValAproxZero();
  DisplayValue(ValueReal());
}

void TEditReal::SetOptValue(const QString& umText, int noDec, double vmin, double vmax,
                            double vini) {
  FOptions.SetNoDec(noDec);
  FOptions.SetMinReal(vmin);
  FOptions.SetMaxReal(vmax);
  FOptions.SetIniReal(vini);
  SetUMtext(umText);
}

void TEditReal::ScaleValue(const QString& umText, double factToUM, int noDec) {
  const double v = ValueReal() * factToUM;
  const double ini = FOptions.GetIniReal() * factToUM;
  const double mx = FOptions.MaxReal() * factToUM;
  const double mn = FOptions.MinReal() * factToUM;
  FOptions.SetNoDec(noDec);
  FOptions.SetMinReal(mn);
  FOptions.SetMaxReal(mx);
  FOptions.SetIniReal(ini);
  DisplayValue(v);
  SetUMtext(umText);
}

void TEditReal::SetBounds(int left, int top, int width, int height) {
  setGeometry(left, top, width, height);
  SetLabelPosition();
}

void TEditReal::SetLabelPosition() { PlaceLabel(); }

void TEditReal::PlaceLabel() {
  if (!FLabel) return;
  FLabel->adjustSize();
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  const int spacing = ScaleInt(FLabelSpacing96, 96, dpi);
  FLabel->move(x() + width() + spacing, y() + (height() - FLabel->height()) / 2 - 1);
}

void TEditReal::SetLabelSpacing(int value) {
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  FLabelSpacing96 = ScaleInt(value, dpi, 96);
  PlaceLabel();
}

void TEditReal::SetFontStyleToEditLabel(bool bold, bool italic, bool underline) {
  QFont f = FLabel->font();
  f.setBold(bold);
  f.setItalic(italic);
  f.setUnderline(underline);
  FLabel->setFont(f);
  PlaceLabel();
}

void TEditReal::Unselect() {
  deselect();
  setCursorPosition(0);
}

void TEditReal::OptionsChanged() {
  CalcValAproxZero();
  DisplayValue(ValueReal());
  update();
}

void TEditReal::CalcValAproxZero() {
  FValAproxZero = FOptions.NoFormat() ? kTiny : std::pow(10.0, -(FOptions.NoDec() + 1));
}

double TEditReal::LimitValue(double v) const {
  if (FOptions.CheckLimRealValue(v)) return v;
  if (v < FOptions.LimMinReal() && FOptions.IncludeMin()) return FOptions.LimMinReal();
  if (v > FOptions.LimMaxReal() && FOptions.IncludeMax()) return FOptions.LimMaxReal();
  return FOptions.GetIniReal();
}

void TEditReal::DisplayValue(double x) {
  if (FIsInInitMode) return;
  if (!FHasNumber) {
    clear();
    return;
  }
  if (FOptions.AcceptClear() && text().isEmpty()) return;
  if (FOptions.NoFormat()) {
    const double v = LimitValue(x);
    setText(v == 0 ? QStringLiteral("0.0") : RealToStrGen(v));
    return;
  }
  const double a = LimitValue(std::fabs(x) < FValAproxZero ? 0.0 : x);
  const int noDec = FOptions.NoDec();
  QString s;
  if (std::fabs(a) >= 1e16) {
    s = RealToStrGen(a);  // fixed notation of 16 digits cannot hold it
  } else {
    s = RealToStrFix(a, noDec);
    // The rounded text must not read outside the limits (the value just below
    // an open bound rounding onto it): show the decimals the value needs.
    if (FOptions.CheckLimRealValue(a) && !FOptions.CheckLimStrValue(s)) {
      for (int dec = noDec + 1; dec <= 17; ++dec) {
        const QString longer = RealToStrFix(a, dec);
        if (FOptions.CheckLimStrValue(longer)) {
          s = longer;
          break;
        }
      }
    }
    if (FOptions.PossibleInt()) {
      s = DropZerosKeepOne(s);
      if (s.size() > 2 && s.endsWith(QLatin1String(".0"))) s.chop(2);
    } else if (!FOptions.UseAllDec()) {
      s = DropZerosKeepOne(s);
    }
  }
  if (FUseZeroToSpace && FMaxLength > 0 && s.size() < FMaxLength)
    s = s.rightJustified(FMaxLength, QLatin1Char('0'));
  setText(s);
}

void TEditReal::ValidateText() {
  if (!FOptions.CheckLimStrValue(text()) && !FOptions.AcceptClear() && FHasNumber) Beep();
  DisplayValue(ValueReal());
}

bool TEditReal::IsAcceptedKey(QChar key) {
  if (!IsRealKeyChar(key)) return false;
  if (key != QLatin1Char('.')) return true;
  const QString t = text();
  const qsizetype dot = t.indexOf(QLatin1Char('.'));
  if (!hasSelectedText()) {
    const int caret = cursorPosition();
    if (caret >= t.size()) return dot < 0;
    if (dot >= 0) {
      QString without = t;
      without.remove(dot, 1);
      setText(without);
      setCursorPosition(caret > dot ? caret - 1 : caret);
    }
    return true;
  }
  return dot < 0 || selectedText().contains(QLatin1Char('.'));
}

void TEditReal::Paste() {
  if (isReadOnly()) return;
  bool cont = true;
  if (OnPaste) OnPaste(this, QGuiApplication::clipboard()->text(), cont);
  if (!cont) return;
  paste();
  const int caret = cursorPosition();
  QString cleaned = KeepNumberChars(text());
  if (FMaxLength > 0) cleaned.truncate(FMaxLength);
  setText(cleaned);
  setCursorPosition(std::min<int>(caret, text().size()));
  ValidateText();
}

QChar KeyEventChar(const QKeyEvent* event) {
  const int key = event->key();
  const auto mods = event->modifiers();
  if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && key >= Qt::Key_A &&
      key <= Qt::Key_Z)
    return QChar(key - Qt::Key_A + 1);
  switch (key) {
    case Qt::Key_Backspace: return QChar(0x08);
    case Qt::Key_Tab: return QChar(0x09);
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(0x0D);
    case Qt::Key_Escape: return QChar(0x1B);
    default: break;
  }
  const QString t = event->text();
  return t.isEmpty() ? QChar() : t[0];
}

void TEditReal::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Paste) {
    Paste();
    event->accept();
    return;
  }
  const QChar ch = KeyEventChar(event);
  if (ch.isNull()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (ch == QChar(0x0D)) {  // never inserted, never a beep; the dialog may use it
    event->ignore();
    return;
  }
  if (ch == QLatin1Char(',')) {
    // The decimal comma: the point while the text keeps none.
    QString kept = text();
    if (hasSelectedText()) kept.remove(selectionStart(), selectedText().size());
    if (!DecimalCommaKey(ch, kept).isNull()) {
      QKeyEvent point(event->type(), Qt::Key_Period, event->modifiers(), QStringLiteral("."));
      keyPressEvent(&point);
      event->accept();
      return;
    }
  }
  if (!IsAcceptedKey(ch)) {
    if (!isReadOnly()) Beep();
    event->accept();
    return;
  }
  if (ch.unicode() >= 0x20 && FMaxLength > 0 &&
      text().size() - selectedText().size() >= FMaxLength) {
    event->accept();  // the box is full
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TEditReal::focusOutEvent(QFocusEvent* event) {
  const auto reason = event->reason();
  if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
    if (!FHasNumber && !text().isEmpty()) FHasNumber = true;
    ValidateText();
    setCursorPosition(0);
  }
  QLineEdit::focusOutEvent(event);
}

void TEditReal::showEvent(QShowEvent* event) {
  QLineEdit::showEvent(event);
  if (FIsInInitMode) {
    FIsInInitMode = false;
    DisplayValue(ValueReal());
  }
  if (FLabel && FLabel->parentWidget() == parentWidget()) FLabel->show();
  PlaceLabel();
}

void TEditReal::mouseDoubleClickEvent(QMouseEvent* event) {
  selectAll();
  event->accept();
}

void TEditReal::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange && FLabel) {
    FLabel->setFont(font());
    PlaceLabel();
  }
}

void TEditReal::moveEvent(QMoveEvent* event) {
  QLineEdit::moveEvent(event);
  PlaceLabel();
}

void TEditReal::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  PlaceLabel();
}

bool TEditReal::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ParentChange:
      if (FLabel) {
        FLabel->setParent(parentWidget());
        if (isVisible()) FLabel->show();
        PlaceLabel();
      }
      break;
    case QEvent::HideToParent:
      if (FLabel) FLabel->hide();
      break;
    case QEvent::ShowToParent:
      if (FLabel) FLabel->show();
      break;
    default:
      break;
  }
  return QLineEdit::event(event);
}

void TEditReal::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  // The standard menu's Paste, found by its text (this Qt names none of its
  // actions), goes through the cleaning paste.
  const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
  for (QAction* action : menu->actions()) {
    if (action->objectName() == QLatin1String("edit-paste") || action->text().section(u'\t', 0, 0) == paste) {
      action->disconnect();
      connect(action, &QAction::triggered, this, [this] { Paste(); });
    }
  }
  menu->exec(event->globalPos());
  delete menu;
}

}  // namespace plovit
