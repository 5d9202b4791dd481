#include "CalAlignment.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QEvent>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace plovit {

namespace {

constexpr const char* kProperty = "plovitCalAlignment";

// Moves the picker's drop-down sideways once the picker has placed it.
class TCalAligner final : public QObject {
 public:
  explicit TCalAligner(QDateTimeEdit* picker) : QObject(picker), FPicker(picker) {
    setObjectName(QStringLiteral("plovitCalAligner"));
  }
  void Watch(QWidget* popup) {
    if (popup == FPopup) return;
    if (FPopup) FPopup->removeEventFilter(this);
    FPopup = popup;
    if (FPopup) FPopup->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == FPopup && e->type() == QEvent::Show && FPicker) Align();
    return false;
  }

 private:
  void Align() {
    const QRect picker(FPicker->mapToGlobal(QPoint(0, 0)), FPicker->size());
    int x = CalAlignment(FPicker) == dtaRight ? picker.right() + 1 - FPopup->width() : picker.left();
    if (const QScreen* s = FPicker->screen()) {
      const QRect room = s->availableGeometry();
      x = std::max(room.left(), std::min(x, room.right() + 1 - FPopup->width()));
    }
    FPopup->move(x, FPopup->y());
  }
  QPointer<QDateTimeEdit> FPicker;
  QPointer<QWidget> FPopup;
};

}  // namespace

void SetCalAlignment(QDateTimeEdit* picker, TDTCalAlignment alignment) {
  if (!picker) return;
  picker->setProperty(kProperty, int(alignment));
  auto* aligner = picker->findChild<TCalAligner*>(QStringLiteral("plovitCalAligner"), Qt::FindDirectChildrenOnly);
  if (!aligner) aligner = new TCalAligner(picker);
  // The drop-down is the window of the picker's calendar (none while the
  // picker has no calendar).
  const QCalendarWidget* cal = picker->calendarPopup() ? picker->calendarWidget() : nullptr;
  aligner->Watch(cal ? cal->window() : nullptr);
}

TDTCalAlignment CalAlignment(const QDateTimeEdit* picker) {
  return picker && picker->property(kProperty).toInt() == int(dtaRight) ? dtaRight : dtaLeft;
}

}  // namespace plovit
