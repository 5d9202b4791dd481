#include "ComboSmart.h"

#include "ConvVal.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>

namespace plovit::ui {

void DropListBelowBox(QComboBox* box) {
  if (box) box->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
}

int WidestItemText(const QComboBox* box) {
  const QFontMetrics fm(box->view()->font());
  int widest = 0;
  for (int i = 0; i < box->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(box->itemText(i)));
  return widest;
}

void WidenListToItems(QComboBox* box, int widest) {
  if (!box) return;
  QAbstractItemView* v = box->view();
  QStyle* st = v->style();
  // The item's text margins as the list's style draws them, a character of
  // room, the view's frame and, for a list longer than its drop-down count,
  // the scroll bar beside the items.
  int w = widest + 2 * (st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1) +
          QFontMetrics(v->font()).averageCharWidth() + 2 * v->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, v);
  if (box->count() > box->maxVisibleItems()) w += st->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v);
  v->setMinimumWidth(w);
}

TComboBoxSmart::TComboBoxSmart(QWidget* parent) : QComboBox(parent) {
  DropListBelowBox(this);
  FEditableIni = isEditable();
  setInsertPolicy(QComboBox::NoInsert);
  // While the list is down it has the keyboard: what is typed there goes on
  // into the filter text.
  view()->installEventFilter(this);
}

bool TComboBoxSmart::eventFilter(QObject* o, QEvent* e) {
  if (o == view() && e->type() == QEvent::KeyPress && !FInWriteMode && StartsWriteMode(static_cast<QKeyEvent*>(e))) {
    // A list dropped by an earlier key has the keyboard: the first letter or
    // digit typed there starts the filtering as it does in the box.
    keyPressEvent(static_cast<QKeyEvent*>(e));
    return true;
  }
  if (o == view() && e->type() == QEvent::KeyPress && FInWriteMode && lineEdit()) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool editing = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete ||
                         (!k->text().isEmpty() && k->text()[0].isPrint());
    if (editing) {
      QCoreApplication::sendEvent(lineEdit(), k);
      return true;
    }
  }
  return QComboBox::eventFilter(o, e);
}

QString TComboBoxSmart::FoldForSearch(const QString& text) {
  QString t = text;
  t.replace(QChar(0x0218), QLatin1Char('S'));
  t.replace(QChar(0x0219), QLatin1Char('s'));
  t.replace(QChar(0x021A), QLatin1Char('T'));
  t.replace(QChar(0x021B), QLatin1Char('t'));
  return QString::fromLatin1(plovit::UnicodeToAscii(t)).toUpper();
}

void TComboBoxSmart::CopyStoredToItems() {
  FFiltering = true;
  clear();
  for (const auto& it : FStoredItems.Items()) addItem(it.Str, QVariant::fromValue<qlonglong>(it.Obj));
  FFiltering = false;
}

void TComboBoxSmart::SetStoredItems(const TStringList& items) {
  FStoredItems = items;
  EndWriteMode();
  CopyStoredToItems();
}

void TComboBoxSmart::LoadItemsToStoredItems() {
  FStoredItems.Clear();
  for (int i = 0; i < count(); ++i) FStoredItems.Add(itemText(i), intptr_t(itemData(i).toLongLong()));
  FEditableIni = isEditable();
}

bool TComboBoxSmart::StartsWriteMode(const QKeyEvent* e) {
  const QString t = e->text();
  return t.size() == 1 && t[0].unicode() < 128 && t[0].isLetterOrNumber();
}

void TComboBoxSmart::keyPressEvent(QKeyEvent* e) {
  if (StartsWriteMode(e) && !FInWriteMode) {
    QComboBox::hidePopup();
    FEditableIni = isEditable();
    setEditable(true);
    setCompleter(nullptr);
    lineEdit()->clear();
    connect(lineEdit(), &QLineEdit::textEdited, this, &TComboBoxSmart::FilterItems, Qt::UniqueConnection);
    FInWriteMode = true;
  }
  if (FInWriteMode && lineEdit()) {
    // The typed text goes to the edit; the list follows it.
    QCoreApplication::sendEvent(lineEdit(), e);
  } else {
    QComboBox::keyPressEvent(e);
  }
  // A typed character drops the list down; a key that types nothing (Shift
  // before a capital, an arrow, Delete) does not.
  const bool typed = !e->text().isEmpty() || e->key() == Qt::Key_Backspace;
  if (typed && e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter && e->key() != Qt::Key_Escape) showPopup();
}

void TComboBoxSmart::FilterItems() {
  if (!lineEdit() || FFiltering) return;
  const QString text = lineEdit()->text();
  const int pos = lineEdit()->cursorPosition();
  FFiltering = true;
  setUpdatesEnabled(false);
  clear();
  const QString key = FoldForSearch(text);
  for (const auto& it : FStoredItems.Items())
    if (text.isEmpty() || FoldForSearch(it.Str).contains(key)) addItem(it.Str, QVariant::fromValue<qlonglong>(it.Obj));
  setCurrentIndex(-1);
  lineEdit()->setText(text);
  lineEdit()->setCursorPosition(pos);
  setUpdatesEnabled(true);
  // The list stays down and takes the size of what it now holds.
  if (FInWriteMode && view()->isVisible()) QComboBox::showPopup();
  FFiltering = false;
}

void TComboBoxSmart::EndWriteMode() {
  if (!FInWriteMode) return;
  QString chosen;
  const bool haveChosen = currentIndex() >= 0;
  if (haveChosen) chosen = currentText();
  FInWriteMode = false;
  setEditable(FEditableIni);
  CopyStoredToItems();
  if (haveChosen) setCurrentIndex(findText(chosen, Qt::MatchExactly));
  else setCurrentIndex(-1);
}

void TComboBoxSmart::hidePopup() {
  // A row picked in the dropped list (a click or Enter on it) becomes the
  // current item only after the list has closed: the full list comes back
  // after that, or the pick would be lost with the filtered list.
  const QModelIndex picked = view()->currentIndex();
  if (FInWriteMode && picked.isValid() && picked.row() != currentIndex()) {
    QComboBox::hidePopup();
    QMetaObject::invokeMethod(this, [this] { EndWriteMode(); }, Qt::QueuedConnection);
    return;
  }
  EndWriteMode();
  QComboBox::hidePopup();
}

void TComboBoxSmart::focusOutEvent(QFocusEvent* e) {
  QComboBox::focusOutEvent(e);
  if (e->reason() != Qt::PopupFocusReason) EndWriteMode();  // its own list taking the keys is no exit
}

}  // namespace plovit::ui
