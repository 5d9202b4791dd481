#include "CellEditorDate.h"

#include <QApplication>
#include <QFocusEvent>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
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

void TButtonInplace::SetGlyph(const QPixmap& glyph) {
  FGlyph = glyph;
  update();
}

void TButtonInplace::SetLayout(TButtonLayout layout) {
  FLayout = layout;
  update();
}

void TButtonInplace::SetMargin(int margin) {
  FMargin = margin;
  update();
}

void TButtonInplace::SetSpacing(int spacing) {
  FSpacing = spacing;
  update();
}

void TButtonInplace::SetNumGlyphs(int count) {
  count = std::clamp(count, 1, 4);
  if (count == FNumGlyphs) return;
  FNumGlyphs = count;
  update();
}

QPixmap TButtonInplace::StatePicture() const {
  if (FGlyph.isNull()) return {};
  const int w = FGlyph.width() / FNumGlyphs;
  if (w < 1) return {};
  int index = 0;
  if (!isEnabled()) index = 1;
  else if (isDown()) index = 2;
  else if (isChecked()) index = 3;
  if (index >= FNumGlyphs) {
    // A pressed or held-down button without its own picture shows the normal
    // one; a disabled one shows it greyed.
    const QPixmap normal = FGlyph.copy(0, 0, w, FGlyph.height());
    if (index != 1) return normal;
    QStyleOption opt;
    opt.initFrom(this);
    return style()->generatedIconPixmap(QIcon::Disabled, normal, &opt);
  }
  return FGlyph.copy(index * w, 0, w, FGlyph.height());
}

void TButtonInplace::PlaceContent(const QRect& content, QRect& picture, QRect& caption) const {
  QSize g;
  if (!FGlyph.isNull() && FGlyph.width() / FNumGlyphs >= 1) g = QSize(FGlyph.width() / FNumGlyphs, FGlyph.height());
  QSize t;
  if (!text().isEmpty()) {
    const QString shown = QString(text()).remove(QLatin1Char('&'));
    t = QSize(fontMetrics().horizontalAdvance(shown), fontMetrics().height());
  }
  const bool across = FLayout == blGlyphLeft || FLayout == blGlyphRight;
  // Sizes along the line of picture and caption, and the room there.
  const int gs = across ? g.width() : g.height(), ts = across ? t.width() : t.height();
  const int room = across ? content.width() : content.height();
  int margin = FMargin, spacing = FSpacing;
  if (g.isEmpty() || t.isEmpty()) spacing = 0;
  if (margin == -1) {
    if (spacing == -1) {
      const int parts = g.isEmpty() || t.isEmpty() ? 2 : 3;
      margin = (room - (gs + ts)) / parts;
      spacing = margin;
    } else {
      margin = (room - (gs + spacing + ts) + 1) / 2;
    }
  } else if (spacing == -1) {
    spacing = (room - (margin + gs) - ts) / 2;
  }
  // Along the line: from the picture's side; across it: centred.
  int gAt, tAt;
  if (FLayout == blGlyphLeft || FLayout == blGlyphTop) {
    gAt = margin;
    tAt = gAt + gs + spacing;
  } else {
    gAt = room - margin - gs;
    tAt = gAt - spacing - ts;
  }
  if (g.isEmpty()) tAt = FLayout == blGlyphLeft || FLayout == blGlyphTop ? margin : room - margin - ts;
  const int depth = across ? content.height() : content.width();
  const int gCross = (depth - (across ? g.height() : g.width()) + 1) / 2;
  const int tCross = (depth - (across ? t.height() : t.width()) + 1) / 2;
  picture = g.isEmpty() ? QRect()
            : across    ? QRect(content.left() + gAt, content.top() + gCross, g.width(), g.height())
                        : QRect(content.left() + gCross, content.top() + gAt, g.width(), g.height());
  caption = t.isEmpty() ? QRect()
            : across    ? QRect(content.left() + tAt, content.top() + tCross, t.width(), t.height())
                        : QRect(content.left() + tCross, content.top() + tAt, t.width(), t.height());
}

void TButtonInplace::paintEvent(QPaintEvent*) {
  QStyleOptionButton opt;
  initStyleOption(&opt);
  QStylePainter p(this);
  p.drawControl(QStyle::CE_PushButtonBevel, opt);
  QRect content = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
  if (isDown() || isChecked())
    content.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                      style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
  QRect picture, caption;
  PlaceContent(content, picture, caption);
  p.setClipRect(content);
  if (!picture.isEmpty()) p.drawPixmap(picture.topLeft(), StatePicture());
  if (!caption.isEmpty())
    p.drawItemText(caption, Qt::AlignCenter | Qt::TextShowMnemonic, opt.palette, isEnabled(), text(),
                   QPalette::ButtonText);
  p.setClipping(false);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(opt);
    focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &opt, this);
    p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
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
  b->SetGlyph(FGlyph);
  b->SetLayout(FLayout);
  b->SetMargin(FMargin);
  b->SetNumGlyphs(FNumGlyphs);
  b->SetSpacing(FSpacing);
  return b;
}

QPixmap TButtonCellEditor::Glyph() const { return Inplace() ? Inplace()->Glyph() : FGlyph; }
void TButtonCellEditor::SetGlyph(const QPixmap& glyph) {
  FGlyph = glyph;
  if (auto* b = Inplace()) b->SetGlyph(glyph);
}
TButtonLayout TButtonCellEditor::Layout() const { return Inplace() ? Inplace()->Layout() : FLayout; }
void TButtonCellEditor::SetLayout(TButtonLayout layout) {
  FLayout = layout;
  if (auto* b = Inplace()) b->SetLayout(layout);
}
int TButtonCellEditor::Margin() const { return Inplace() ? Inplace()->Margin() : FMargin; }
void TButtonCellEditor::SetMargin(int margin) {
  FMargin = margin;
  if (auto* b = Inplace()) b->SetMargin(margin);
}
int TButtonCellEditor::Spacing() const { return Inplace() ? Inplace()->Spacing() : FSpacing; }
void TButtonCellEditor::SetSpacing(int spacing) {
  FSpacing = spacing;
  if (auto* b = Inplace()) b->SetSpacing(spacing);
}
void TButtonCellEditor::SetNumGlyphs(int count) { FNumGlyphs = std::clamp(count, 1, 4); }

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
  if (auto* b = Inplace()) {
    b->SetNumGlyphs(FNumGlyphs);
    b->setText(Caption);
    b->setToolTip(ButtonHint);
  }
  TMetaCellEditor::Draw(ButtonRect(rect));
}

}  // namespace plovit
