#include "EpochTimeReal.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <cmath>

#include "EditReal.h"
#include "UtilComp.h"
#include "VclStyles.h"

namespace plovit {

namespace {
constexpr qint64 kMsPerDay = 86400000;
int DaysInYear(int y) { return QDate::isLeapYear(y) ? 366 : 365; }
}  // namespace

double DateTimeToDecYear(const QDateTime& t) {
  const QDate d = t.date();
  const qint64 ms = qint64(d.dayOfYear() - 1) * kMsPerDay + t.time().msecsSinceStartOfDay();
  return d.year() + double(ms) / double(kMsPerDay) / DaysInYear(d.year());
}

QDateTime DecYearToDateTime(double epoch) {
  const double whole = std::floor(epoch);
  if (!(whole >= 1 && whole <= 9999)) return QDateTime(QDate::currentDate(), QTime(0, 0), Qt::UTC);
  const int y = static_cast<int>(whole);
  const qint64 ms = std::llround((epoch - whole) * DaysInYear(y) * double(kMsPerDay));
  const qint64 day = ms / kMsPerDay;
  const qint64 rest = ms - day * kMsPerDay;
  // The day index can reach the number of days of the year when the fraction
  // rounds to a whole year: that is the first instant of the next year.
  return QDateTime(QDate(y, 1, 1).addDays(day), QTime(0, 0), Qt::UTC).addMSecs(rest);
}

TEpochTimeReal::TEpochTimeReal(QWidget* parent) : QWidget(parent) {
  resize(121, 21);
  FBtnWidth = PickerButtonWidth();
  FDateTimePicker = new QDateTimeEdit(this);
  FDateTimePicker->setCalendarPopup(true);
  FDateTimePicker->setDisplayFormat(QStringLiteral("yyyy"));
  FDateTimePicker->setGeometry(0, 0, 81, 21);
  FDateTimePicker->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0), Qt::UTC));
  FEditRealEpoch = new TEditReal(this);
  FEditRealEpoch->setGeometry(0, 0, 81 - FBtnWidth, 21);
  FEditRealEpoch->SetUMtext(QStringLiteral("yr"));
  FEditRealEpoch->Options().SetNoDec(4);
  FEditRealEpoch->raise();
  // Focusing the control focuses its number.
  setFocusProxy(FEditRealEpoch);
  setTabOrder(FEditRealEpoch, FDateTimePicker);
  FHasNumberIn = FEditRealEpoch->HasNumber();
  UpdateLabelSpacing();

  connect(FDateTimePicker, &QDateTimeEdit::dateTimeChanged, this, [this] {
    if (!FSyncing) PickerChanged();
  });
  FEditRealEpoch->installEventFilter(this);
  FDateTimePicker->installEventFilter(this);
  if (QCalendarWidget* cal = FDateTimePicker->calendarWidget()) cal->installEventFilter(this);
  ::plovit::SetCalAlignment(FDateTimePicker, dtaLeft);
  ArrangeEpoch();
}

int TEpochTimeReal::Dpi() const { return logicalDpiX() > 0 ? logicalDpiX() : 96; }

// The picker's drop-down button: wide in the system look, narrower under a
// chosen style.
int TEpochTimeReal::PickerButtonWidth() const {
  return ui::StyleServicesEnabled() ? ScaleInt(17, 96, Dpi()) + 1 : ScaleInt(34, 96, Dpi());
}

double TEpochTimeReal::ValueEpoch() const { return FEditRealEpoch->ValueReal(); }

void TEpochTimeReal::SetValueEpoch(double value) {
  FEditRealEpoch->SetValueReal(value);
  SyncPicker();
}

bool TEpochTimeReal::HasNumber() const { return FEditRealEpoch->HasNumber(); }
void TEpochTimeReal::SetHasNumber(bool value) { FEditRealEpoch->SetHasNumber(value); }
int TEpochTimeReal::NoDecYear() const { return FEditRealEpoch->Options().NoDec(); }
void TEpochTimeReal::SetNoDecYear(int value) { FEditRealEpoch->Options().SetNoDec(value); }
QString TEpochTimeReal::UMtext() const { return FEditRealEpoch->UMtext(); }
QString TEpochTimeReal::Text() const { return FEditRealEpoch->text(); }

void TEpochTimeReal::SetUMtext(const QString& text) {
  if (text == UMtext()) return;
  FEditRealEpoch->SetUMtext(text);
  resize(ScaleInt(3, 96, Dpi()) + FDateTimePicker->width() + FEditRealEpoch->EditLabel()->width(),
         height());
  ArrangeEpoch();
}

int TEpochTimeReal::UMtextWidth() const {
  return ScaleInt(3, 96, Dpi()) + FEditRealEpoch->EditLabel()->width() + 2;
}

void TEpochTimeReal::SetReadOnly(bool value) {
  FReadOnly = value;
  FEditRealEpoch->setReadOnly(value);
}

void TEpochTimeReal::SetNowDate() {
  SetValueEpoch(DateTimeToDecYear(QDateTime(QDate::currentDate(), QTime(0, 0), Qt::UTC)));
}

void TEpochTimeReal::SetDateTimePickerWidth(int value) {
  resize(value + ScaleInt(3, 96, Dpi()) + FEditRealEpoch->EditLabel()->width(), height());
  ArrangeEpoch();
}

void TEpochTimeReal::DropDown() {
  if (FEditRealEpoch->hasFocus()) return;
  FHasNumberIn = FEditRealEpoch->HasNumber();
  // The picker opens its calendar only from a press on its arrow (no key
  // does it): the press is given to it there.
  QStyleOptionComboBox opt;
  opt.initFrom(FDateTimePicker);
  opt.editable = true;
  opt.frame = true;
  opt.subControls = QStyle::SC_All;
  const QRect arrow =
      FDateTimePicker->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, FDateTimePicker);
  const QPoint at = arrow.isValid() && !arrow.isEmpty() ? arrow.center()
                                                        : QPoint(FDateTimePicker->width() - 4, FDateTimePicker->height() / 2);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(FDateTimePicker->mapToGlobal(at)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(FDateTimePicker, &press);
}

void TEpochTimeReal::SetPickerFocus() {
  if (isEnabled() && FDateTimePicker->isEnabled()) FDateTimePicker->setFocus(Qt::OtherFocusReason);
}

void TEpochTimeReal::SyncPicker() {
  QDateTime t = DecYearToDateTime(FEditRealEpoch->ValueReal());
  if (t < QDateTime(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC) ||
      t > QDateTime(QDate(9999, 12, 31), QTime(0, 0), Qt::UTC))
    t = QDateTime(QDate::currentDate(), QTime(0, 0), Qt::UTC);
  FSyncing = true;
  FDateTimePicker->setDateTime(t);
  FSyncing = false;
}

void TEpochTimeReal::PickerChanged() {
  FEditRealEpoch->SetHasNumber(true);
  FEditRealEpoch->SetValueReal(DateTimeToDecYear(FDateTimePicker->dateTime()));
}

void TEpochTimeReal::UpdateLabelSpacing() {
  FEditRealEpoch->SetLabelSpacing(ScaleInt(3, 96, Dpi()) + FBtnWidth);
}

void TEpochTimeReal::FitEditToPicker() {
  FEditRealEpoch->setGeometry(FDateTimePicker->x(), FDateTimePicker->y(),
                              std::max(FDateTimePicker->width() - FBtnWidth, 1),
                              FDateTimePicker->height());
}

void TEpochTimeReal::ArrangeEpoch() {
  const int pickerWidth =
      std::max(width() - ScaleInt(3, 96, Dpi()) - FEditRealEpoch->EditLabel()->width(), FBtnWidth + 1);
  FDateTimePicker->resize(pickerWidth, FDateTimePicker->height());
  FitEditToPicker();
  FEditRealEpoch->SetLabelPosition();
}

void TEpochTimeReal::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ArrangeEpoch();
}

void TEpochTimeReal::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    FBtnWidth = PickerButtonWidth();
    UpdateLabelSpacing();
    ArrangeEpoch();
  }
  // The program's look is switched style first, its name after: the button
  // is measured again once the switch is over.
  if (event->type() == QEvent::StyleChange)
    QMetaObject::invokeMethod(this, [this] {
      FBtnWidth = PickerButtonWidth();
      UpdateLabelSpacing();
      ArrangeEpoch();
    }, Qt::QueuedConnection);
}

bool TEpochTimeReal::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == FEditRealEpoch || watched == FDateTimePicker) &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
    auto* m = static_cast<QMouseEvent*>(event);
    const bool inBox = watched == FEditRealEpoch;
    if (event->type() == QEvent::MouseButtonPress) {
      if (inBox && OnMouseDown) OnMouseDown(this, m->button(), m->position().toPoint());
    } else {
      if (inBox && OnMouseUp) OnMouseUp(this, m->button(), m->position().toPoint());
      if (OnClick && m->button() == Qt::LeftButton) OnClick(this);
    }
  }
  if (watched == FEditRealEpoch) {
    if (event->type() == QEvent::FocusOut) {
      // The box re-formats itself on leaving; then the calendar follows it.
      QMetaObject::invokeMethod(this, [this] { SyncPicker(); }, Qt::QueuedConnection);
    } else if (event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
      SetPickerFocus();
      DropDown();
      return true;
    }
  } else if (event->type() == QEvent::Show && watched == FDateTimePicker->calendarWidget()) {
    FHasNumberIn = FEditRealEpoch->HasNumber();
  } else if (event->type() == QEvent::KeyPress &&
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !FHasNumberIn) {
    FEditRealEpoch->SetHasNumber(false);
  }
  return QWidget::eventFilter(watched, event);
}

QColor TEpochTimeReal::ColorEdit() const { return FEditRealEpoch->palette().color(QPalette::Base); }

void TEpochTimeReal::SetColorEdit(const QColor& colour) {
  for (QWidget* w : {static_cast<QWidget*>(FEditRealEpoch), static_cast<QWidget*>(FDateTimePicker)}) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
  }
}

TDTCalAlignment TEpochTimeReal::CalAlignment() const { return ::plovit::CalAlignment(FDateTimePicker); }

void TEpochTimeReal::SetCalAlignment(TDTCalAlignment value) { ::plovit::SetCalAlignment(FDateTimePicker, value); }

}  // namespace plovit
