#include "CellEditorDate.h"

#include <QApplication>
#include <QFocusEvent>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <cmath>

#include "DateText.h"
#include "UtilComp.h"
#include "XStringGrid.h"

namespace plovit {

namespace {
const QDate kDayZero(1899, 12, 30);
QDate DayOf(double d) { return kDayZero.addDays(int64_t(std::floor(d))); }
double DayNumber(const QDate& d) { return double(kDayZero.daysTo(d)); }
}  // namespace

// ---------------------------------------------------------------- date

TDateTimeFormats TDateTimeFormats::Program() {
  return {FormatSettings().ShortDateFormat, QStringLiteral("dd mmmm yyyy"), QStringLiteral("hh:nn"),
          QStringLiteral("hh:nn:ss")};
}

TDateTimePickerInPlace::TDateTimePickerInPlace(QWidget* parent, TMetaCellEditor* editor)
    : QDateTimeEdit(parent), TInplaceBase(this, editor) {
  setFrame(false);
  setFocusPolicy(Qt::ClickFocus);
  setCalendarPopup(true);
  hide();
  QObject::connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
    UserChanged = true;
    auto* ed = static_cast<TDateTimePickerCellEditor*>(CellEditor());
    if (ed->OnChange) ed->OnChange(this);
  });
}

void TDateTimePickerInPlace::EnsureCheckBox() {
  if (FCheck) return;
  FCheck = new QCheckBox(this);
  FCheck->setObjectName(QStringLiteral("DateCheckBox"));
  // A click ticks it without taking the focus from the date (which would end the edit).
  FCheck->setFocusPolicy(Qt::NoFocus);
  FCheck->setChecked(true);
  FCheck->hide();
  QObject::connect(FCheck, &QCheckBox::toggled, this, [this] { ShowChecked(); });
}

void TDateTimePickerInPlace::SetShowCheckbox(bool on) {
  FShowCheckbox = on;
  if (on) EnsureCheckBox();
  if (FCheck) FCheck->setVisible(on);
  PlaceCheckBox();
  ShowChecked();
}

bool TDateTimePickerInPlace::Checked() const { return !FCheck || FCheck->isChecked(); }

void TDateTimePickerInPlace::SetChecked(bool on) {
  if (!FCheck && on) return;
  EnsureCheckBox();
  FCheck->setChecked(on);
  ShowChecked();
}

void TDateTimePickerInPlace::SetDateMode(TDTDateMode mode) {
  setCalendarPopup(mode == dmComboBox);
  setButtonSymbols(mode == dmUpDown ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
}

void TDateTimePickerInPlace::PlaceCheckBox() {
  const bool shown = FShowCheckbox && FCheck;
  int left = 0;
  if (shown) {
    const QSize h = FCheck->sizeHint();
    FCheck->setGeometry(2, (height() - h.height()) / 2, h.width(), h.height());
    left = h.width() + 2;
  }
  lineEdit()->setTextMargins(left, 0, 0, 0);
}

void TDateTimePickerInPlace::ShowChecked() {
  // Unticked, the date is shown dimmed.
  QPalette p = palette();
  const bool dim = FShowCheckbox && !Checked();
  p.setColor(QPalette::Text, dim ? palette().color(QPalette::Disabled, QPalette::Text)
                                 : palette().color(QPalette::Active, QPalette::Text));
  lineEdit()->setPalette(p);
}

void TDateTimePickerInPlace::resizeEvent(QResizeEvent* e) {
  QDateTimeEdit::resizeEvent(e);
  PlaceCheckBox();
}

void TDateTimePickerInPlace::SetFormat(const QString& value) {
  const auto* ed = static_cast<const TDateTimePickerCellEditor*>(CellEditor());
  const QString f = value.isEmpty() ? ed->DisplayPattern() : value;
  setDisplayFormat(ToQtDateFormat(f, FormatSettings().DateSeparator));
  // A pattern without a date would pin the day to the current one: the
  // time kinds still take the day of the cell.
  const QDate min = ed->MinDate, max = ed->MaxDate;
  setDateRange(min.isValid() ? min : QDate(100, 1, 1), max.isValid() ? max : QDate(9999, 12, 31));
}

void TDateTimePickerInPlace::SetControlText(const QString& t, bool) {
  const TCellFormat& f = CellEditor()->CellFormat();
  if (auto d = ReadDateLenient(t, f.FSForDate.ShortDateFormat, f.FSForDate.DateSeparator))
    setDate(*d);
}

void TDateTimePickerInPlace::TypeFirstKey(QChar ch) {
  setCurrentSectionIndex(0);
  setSelectedSection(sectionAt(0));
  FTyping = true;
  UserTyped = true;
  if (FShowCheckbox && !Checked()) SetChecked(true);
  const int key = ch.isDigit() ? Qt::Key_0 + ch.digitValue() : 0;
  QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
  QDateTimeEdit::keyPressEvent(&e);
}

void TDateTimePickerInPlace::mousePressEvent(QMouseEvent* e) {
  QDateTimeEdit::mousePressEvent(e);
  // A click on a part of the date chooses it whole, so that what is typed
  // next replaces it.
  const bool popup = calendarPopup() && calendarWidget() && calendarWidget()->isVisible();
  if (e->button() == Qt::LeftButton && !popup && currentSection() != NoSection)
    setSelectedSection(currentSection());
}

void TDateTimePickerInPlace::keyPressEvent(QKeyEvent* e) {
  if (InplaceKeyDown(e)) return;
  const QString t = e->text();
  if (t.size() == 1) {
    const QChar k = InplaceKeyPress(t[0], text());
    if (k.isNull()) return;
    if (k.isPrint()) {
      UserTyped = true;
      // Typing a date ticks its box.
      if (FShowCheckbox && !Checked()) SetChecked(true);
    }
  }
  QDateTimeEdit::keyPressEvent(e);
}

void TDateTimePickerInPlace::keyReleaseEvent(QKeyEvent* e) {
  if (!InplaceKeyUp(e)) QDateTimeEdit::keyReleaseEvent(e);
}

void TDateTimePickerInPlace::focusInEvent(QFocusEvent* e) {
  // The focus that arrives after the first key was typed keeps the caret
  // where the key left it.
  const int caret = FTyping ? lineEdit()->cursorPosition() : -1;
  QDateTimeEdit::focusInEvent(e);
  if (caret >= 0) lineEdit()->setCursorPosition(caret);
  if (e->reason() != Qt::PopupFocusReason) {
    const bool keep = UserChanged;
    EnterStep();
    UserChanged = keep;
  }
}

void TDateTimePickerInPlace::focusOutEvent(QFocusEvent* e) {
  if (e->reason() != Qt::PopupFocusReason) FTyping = false;
  QDateTimeEdit::focusOutEvent(e);
  // The open calendar takes the focus for itself: the edit goes on in it.
  QWidget* to = QApplication::focusWidget();
  QWidget* cal = calendarWidget() ? calendarWidget()->window() : nullptr;
  if (to && cal && cal != window() && (to == cal || cal->isAncestorOf(to))) return;
  if (e->reason() != Qt::PopupFocusReason) FocusLost(to);
}

bool TDateTimePickerInPlace::focusNextPrevChild(bool next) {
  TXStringGrid* g = CellEditor()->Grid();
  return GridTabs() || !g ? false : g->FocusNextOnForm(next);
}

TDateTimePickerCellEditor::TDateTimePickerCellEditor(QWidget* owner) : TMetaCellEditor(owner) {
  CellFormat().CellType = ctDate;
}

void TDateTimePickerCellEditor::UpdateCellFormatSettings() {
  TDateTimeFormats f = TDateTimeFormats::Program();
  if (!FFormat.isEmpty()) {
    if (FKind == dtkDate) (FDateFormat == dfShort ? f.ShortDate : f.LongDate) = FFormat;
    else if (FKind == dtkTime) (FDateFormat == dfShort ? f.ShortTime : f.LongTime) = FFormat;
  }
  FFormats = f;
  // The cells always take the short date form.
  TFormatSettings s = FormatSettings();
  s.ShortDateFormat = f.ShortDate;
  CellFormat().FSForDate = s;
}

QString TDateTimePickerCellEditor::DisplayPattern() const {
  if (!FFormat.isEmpty()) return FFormat;
  const TDateTimeFormats f = TDateTimeFormats::Program();
  const QString& date = FDateFormat == dfShort ? f.ShortDate : f.LongDate;
  switch (FKind) {
    case dtkTime: return FDateFormat == dfShort ? f.ShortTime : f.LongTime;
    case dtkDateTime: return date + QLatin1Char(' ') + f.LongTime;
    default: return date;
  }
}

void TDateTimePickerCellEditor::SetDateFormat(TDTDateFormat f) {
  FDateFormat = f;
  if (auto* p = Inplace()) {
    p->SetFormat(FFormat);
    UpdateCellFormatSettings();
  }
}

void TDateTimePickerCellEditor::SetKind(TDateTimeKind k) {
  FKind = k;
  if (auto* p = Inplace()) {
    p->SetFormat(FFormat);
    UpdateCellFormatSettings();
  }
}

void TDateTimePickerCellEditor::SetFormat(const QString& f) {
  FFormat = f;
  if (auto* p = Inplace()) {
    p->SetFormat(f);
    UpdateCellFormatSettings();
  }
}

bool TDateTimePickerCellEditor::ShowCheckbox() const { return Inplace() ? Inplace()->ShowCheckbox() : FShowCheckbox; }

void TDateTimePickerCellEditor::SetShowCheckbox(bool on) {
  FShowCheckbox = on;
  if (auto* p = Inplace()) p->SetShowCheckbox(on);
}

bool TDateTimePickerCellEditor::Checked() const { return Inplace() ? Inplace()->Checked() : FChecked; }

void TDateTimePickerCellEditor::SetChecked(bool on) {
  FChecked = on;
  if (auto* p = Inplace()) p->SetChecked(on);
}

TDTDateMode TDateTimePickerCellEditor::DateMode() const { return Inplace() ? Inplace()->DateMode() : FDateMode; }

void TDateTimePickerCellEditor::SetDateMode(TDTDateMode mode) {
  FDateMode = mode;
  if (auto* p = Inplace()) {
    p->SetDateMode(mode);
    ::plovit::SetCalAlignment(p, FCalAlignment);
  }
}

TDTCalAlignment TDateTimePickerCellEditor::CalAlignment() const {
  return Inplace() ? ::plovit::CalAlignment(Inplace()) : FCalAlignment;
}

void TDateTimePickerCellEditor::SetCalAlignment(TDTCalAlignment alignment) {
  FCalAlignment = alignment;
  if (auto* p = Inplace()) ::plovit::SetCalAlignment(p, alignment);
}

QWidget* TDateTimePickerCellEditor::CreateEditor(QWidget* owner) {
  auto* p = new TDateTimePickerInPlace(owner, this);
  CellFormat().CellType = ctDate;
  p->SetShowCheckbox(FShowCheckbox);
  p->SetDateMode(FDateMode);
  ::plovit::SetCalAlignment(p, FCalAlignment);
  p->SetChecked(FChecked);
  if (MinDate.isValid()) p->setMinimumDate(MinDate);
  if (MaxDate.isValid()) p->setMaximumDate(MaxDate);
  p->SetFormat(FFormat);
  UpdateCellFormatSettings();
  return p;
}

void TDateTimePickerCellEditor::StartEdit() {
  IsInEditMode = true;
  if (!FEditor || !FGrid) Init();
  auto* p = Inplace();
  if (!p || !FGrid) return;
  p->setFont(Font);
  p->FEscapeIsUsed = false;
  FFirstKey = FGrid->LastChar;
  FGrid->LastChar = QChar(0);
  FStartEditText = FGrid->Cells(FGrid->Col(), FGrid->Row());
  UpdateCellFormatSettings();
  const TCellFormat& f = CellFormat();
  QDate shown = std::fabs(DefaultDateTime) > 1e-8 ? DayOf(DefaultDateTime) : QDate::currentDate();
  if (!FStartEditText.isEmpty() && f.IsValidFormat(FStartEditText) == 0) {
    if (auto d = ReadDateLenient(FStartEditText, f.FSForDate.ShortDateFormat, f.FSForDate.DateSeparator))
      shown = *d;
    else
      shown = DayOf(DefaultDateTime);
  }
  {
    const QSignalBlocker block(p);
    p->setDate(shown);
  }
  p->UserChanged = false;
  p->UserTyped = false;
}

void TDateTimePickerCellEditor::EndEdit() {
  IsInEditMode = false;
  auto* p = Inplace();
  if (!p || !FGrid) return;
  // Escape, and a cell that was empty and left without picking a day, keep
  // the text the cell had.
  if (p->FEscapeIsUsed || (FStartEditText.isEmpty() && !p->UserChanged)) {
    SetCellText(FStartEditText);
    return;
  }
  // What the user typed goes to the form, which may read it its own way or
  // refuse it.
  if (p->UserTyped && OnUserInput) {
    QDateTime moment = p->dateTime();
    bool allow = true;
    OnUserInput(p, p->text(), moment, allow);
    if (!allow) {
      SetCellText(FStartEditText);
      return;
    }
    if (moment.isValid()) {
      const QSignalBlocker block(p);
      p->setDateTime(moment);
    }
  }
  // The day and the time of day picked (the time kinds set the fraction).
  if (std::fabs(DefaultDateTime) < 1e-8)
    DefaultDateTime = DayNumber(p->date()) + p->time().msecsSinceStartOfDay() / 86400000.0;
  UpdateCellFormatSettings();
  const TFormatSettings& s = CellFormat().FSForDate;
  SetCellText(FormatDateText(p->date(), s.ShortDateFormat, s.DateSeparator));
}

void TDateTimePickerCellEditor::Draw(const QRect& rect) {
  if (!FEditor) Init();
  TMetaCellEditor::Draw(rect);
  if (auto* p = Inplace(); p && !FFirstKey.isNull()) {
    const QChar ch = FFirstKey;
    FFirstKey = QChar(0);
    p->TypeFirstKey(ch);
  }
}

// ---------------------------------------------------------------- button

TButtonInplace::TButtonInplace(QWidget* parent, TMetaCellEditor* editor)
    : QPushButton(parent), TInplaceBase(this, editor) {
  setFocusPolicy(Qt::ClickFocus);
  hide();
  auto* ed = static_cast<TButtonCellEditor*>(editor);
  setToolTip(ed->ButtonHint);
  QObject::connect(this, &QPushButton::clicked, this, [this, ed] {
    if (ed->OnClick) ed->OnClick(this);
  });
}

void TButtonInplace::keyPressEvent(QKeyEvent* e) {
  if (!InplaceKeyDown(e)) QPushButton::keyPressEvent(e);
}

void TButtonInplace::keyReleaseEvent(QKeyEvent* e) {
  if (!InplaceKeyUp(e)) QPushButton::keyReleaseEvent(e);
}

void TButtonInplace::focusInEvent(QFocusEvent* e) {
  QPushButton::focusInEvent(e);
  EnterStep();
}

void TButtonInplace::focusOutEvent(QFocusEvent* e) {
  QPushButton::focusOutEvent(e);
  if (e->reason() != Qt::PopupFocusReason) FocusLost(QApplication::focusWidget());
}

void TButtonCellEditor::SetAlignMode(TAlignMode m) {
  FAlignMode = m;
  if (m == amRelative) {
    FWidth = std::min(FWidth, 100);
    FHeight = std::min(FHeight, 100);
  }
}

void TButtonCellEditor::SetWidth(int w) { FWidth = FAlignMode == amRelative ? std::min(w, 100) : w; }
void TButtonCellEditor::SetHeight(int h) { FHeight = FAlignMode == amRelative ? std::min(h, 100) : h; }

QWidget* TButtonCellEditor::CreateEditor(QWidget* owner) {
  if (!FGrid) throw ECellEditorError(QStringLiteral("Cell Editor not of type TCellEditor"));
  auto* b = new TButtonInplace(owner, this);
  b->setText(Caption);
  if (!Glyph.isNull()) b->setIcon(QIcon(Glyph));
  return b;
}

QRect TButtonCellEditor::ButtonRect(const QRect& r) const {
  int w, h;
  if (FAlignMode == amAbsolute) {
    const int dpi = FGrid ? FGrid->logicalDpiX() : 96;
    w = ScaleInt(FWidth, 96, dpi);
    h = ScaleInt(FHeight, 96, dpi);
  } else {
    w = FWidth * r.width() / 100;
    h = FHeight * r.height() / 100;
  }
  if (w == 0) w = r.width();
  if (h == 0) h = r.height();
  const int right = r.left() + r.width(), bottom = r.top() + r.height();
  const int left = HAlign == haLeft ? r.left() : HAlign == haCenter ? (r.left() + right - w) / 2 : right - w;
  const int top = VAlign == vaTopB ? r.top() : VAlign == vaCenterB ? (r.top() + bottom - h) / 2 : bottom - h;
  return QRect(left, top, w, h);
}

void TButtonCellEditor::Draw(const QRect& rect) {
  if (!FEditor) Init();
  TMetaCellEditor::Draw(ButtonRect(rect));
}

}  // namespace plovit
