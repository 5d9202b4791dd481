#include "DateEditSections.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace plovit::ui {

namespace {

class TSectionChooser : public QObject {
 public:
  explicit TSectionChooser(QDateTimeEdit* edit) : QObject(edit), FEdit(edit) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && watched == FEdit) {
      // A part filled by its digits moves on to the next by itself: the
      // separator typed after it ("15" then ".") is not a second move.
      const QString t = static_cast<QKeyEvent*>(e)->text();
      const bool advanced = FAfterDigit && FEdit->currentSection() != FDigitSection;
      FAfterDigit = t.size() == 1 && t[0].isDigit();
      FDigitSection = FEdit->currentSection();
      return advanced && t.size() == 1 && (t[0] == u'.' || t[0] == u'/' || t[0] == u'-');
    }
    bool choose = false;
    if (e->type() == QEvent::MouseButtonRelease) {
      choose = static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
    } else if (e->type() == QEvent::KeyRelease && watched == FEdit) {
      const int k = static_cast<QKeyEvent*>(e)->key();
      choose = k == Qt::Key_Home || k == Qt::Key_End || k == Qt::Key_Left || k == Qt::Key_Right;
    }
    if (!choose) return false;
    // The calendar's popup leaves the edit as it is.
    const QWidget* calendar = FEdit->calendarPopup() ? FEdit->calendarWidget() : nullptr;
    if ((!calendar || !calendar->isVisible()) && FEdit->currentSection() != QDateTimeEdit::NoSection)
      FEdit->setSelectedSection(FEdit->currentSection());
    return false;
  }

 private:
  QDateTimeEdit* FEdit;
  bool FAfterDigit = false;
  QDateTimeEdit::Section FDigitSection = QDateTimeEdit::NoSection;
};

}  // namespace

void TypeDatesOverSections(QDateTimeEdit* edit) {
  if (!edit) return;
  auto* chooser = new TSectionChooser(edit);
  edit->installEventFilter(chooser);
  if (QLineEdit* line = edit->findChild<QLineEdit*>()) line->installEventFilter(chooser);
}

}  // namespace plovit::ui
