#include "UtilComps.h"
#include "FormPlace.h"
#include "VclStyles.h"
#include "EditGrd.h"
#include "EpochTimeReal.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QCursor>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <cmath>

namespace plovit::ui {

namespace {
int TextW(const QFont& f, const QString& t) { return QFontMetrics(f).horizontalAdvance(t); }
bool WordWrapped(const QWidget* w) { return w->property("wordWrap").toBool(); }
}  // namespace

int CaptionBoxWidth(int dpi, const QString& text, const QFont& font) {
  return TextW(font, text) + MulDiv(22, dpi, DefaultDpi);
}

int ControlCaptionBoxWidth(const QAbstractButton* control) {
  return CaptionBoxWidth(FormDpi(control), control->text(), control->font());
}

void FitCheckBoxWidth(QCheckBox* box) {
  if (box && !WordWrapped(box)) box->resize(ControlCaptionBoxWidth(box), box->height());
}

void SetCheckBoxHintIfCut(QCheckBox* box) {
  if (!box) return;
  box->setToolTip(box->width() < ControlCaptionBoxWidth(box) ? box->text() : QString());
}

void FitRadioButtonWidthAt(QRadioButton* button, int dpi) {
  if (button && !WordWrapped(button)) button->resize(CaptionBoxWidth(dpi, button->text(), button->font()), button->height());
}

void FitRadioButtonWidth(QRadioButton* button) { FitRadioButtonWidthAt(button, FormDpi(button)); }

void SetRadioHintIfWiderThan(QRadioButton* button, int availableWidth) {
  if (button) button->setToolTip(button->width() > availableWidth ? button->text() : QString());
}

void FitCaptionEllipsis(int dpi, QString& caption, QString& hint, int& width, int& tag, const QFont& font,
                        bool showHint, const QString& source, int wantedWidth) {
  const int e = MulDiv(22, dpi, DefaultDpi), m = MulDiv(10, dpi, DefaultDpi);
  if (wantedWidth == 0) {
    caption.clear();
    width = e;
    return;
  }
  if (wantedWidth > 0 && wantedWidth < m) {
    caption = kEllipsis;
    width = e + TextW(font, kEllipsis);
    return;
  }
  const int limit = wantedWidth < 0 ? width : wantedWidth;
  int n = e + TextW(font, source);
  if (n > limit) {
    QString rest = source;
    while (!rest.isEmpty()) {
      rest.chop(1);
      n = e + TextW(font, rest + kEllipsis);
      if (n <= limit) break;
    }
    caption = rest + kEllipsis;
    if (wantedWidth > 0) width = n;
    if (showHint && hint.isEmpty()) {
      hint = source;
      tag = 1;
    }
  } else {
    caption = source;
    if (wantedWidth > 0) width = n;
    if (showHint && tag == 1) {
      hint.clear();
      tag = 0;
    }
  }
}

void FitRadioButtonCaption(QRadioButton* button, const QString& text, int wantedWidth) {
  if (!button) return;
  QString caption = button->text(), hint = button->toolTip();
  int width = button->width(), tag = button->property("tag").toInt();
  FitCaptionEllipsis(FormDpi(button), caption, hint, width, tag, button->font(), true, text, wantedWidth);
  button->setText(caption);
  button->setToolTip(hint);
  button->resize(width, button->height());
  button->setProperty("tag", tag);
}

namespace {
// A radio group: a group box whose child controls are all radio buttons.
QList<QRadioButton*> RadioGroupButtons(QWidget* w) {
  QList<QRadioButton*> out;
  if (!qobject_cast<QGroupBox*>(w)) return out;
  for (QObject* o : w->children()) {
    if (auto* r = qobject_cast<QRadioButton*>(o)) out << r;
    else if (o->isWidgetType()) return {};
  }
  return out;
}
}  // namespace

void FitRadioGroupButtons(QWidget* group) {
  if (!group) return;
  const int dpi = FormDpi(group);
  for (QRadioButton* b : RadioGroupButtons(group)) {
    // A caption cut before keeps its whole text in the hint set here.
    const QString whole =
        b->property("tag").toInt() == 1 && !b->toolTip().isEmpty() ? b->toolTip() : b->text();
    b->setText(whole);
    FitRadioButtonWidthAt(b, dpi);
    if (b->x() + b->width() >= group->width() - 3) {
      b->resize(group->width() - b->x() - 3, b->height());
      FitRadioButtonCaption(b, whole, -1);
    } else if (b->property("tag").toInt() == 1) {  // whole again: the hint set here goes
      b->setToolTip(QString());
      b->setProperty("tag", 0);
    }
  }
}

void FitChildCaptionWidths(QWidget* container) {
  if (!container) return;
  for (QObject* o : container->children()) {
    if (auto* c = qobject_cast<QCheckBox*>(o)) FitCheckBoxWidth(c);
    else if (auto* r = qobject_cast<QRadioButton*>(o)) FitRadioButtonWidth(r);
    else if (auto* w = qobject_cast<QWidget*>(o)) {
      if (!RadioGroupButtons(w).isEmpty()) FitRadioGroupButtons(w);
      else FitChildCaptionWidths(w);
    }
  }
}

void SetEditHintIfCut(QLineEdit* edit) {
  if (edit) edit->setToolTip(TextW(edit->font(), edit->text()) > edit->width() ? edit->text() : QString());
}

void SetLabelHintIfCut(QLabel* label) {
  if (label) label->setToolTip(TextW(label->font(), label->text()) > label->width() ? label->text() : QString());
}

int MaxLabelTextWidth(const QList<QLabel*>& labels) {
  int m = 0;
  for (QLabel* l : labels)
    if (l && l->isVisibleTo(l->parentWidget())) m = qMax(m, TextW(l->font(), l->text()));
  return m;
}

void ShowEditTextEnd(QLineEdit* edit) {
  if (!edit) return;
  edit->setCursorPosition(0);
  edit->end(false);
}

void ShowEditTextStart(QLineEdit* edit) {
  if (edit && !edit->text().isEmpty()) edit->setCursorPosition(0);
}

void PlaceButtonBesideEdit(QWidget* edit, QWidget* button, int span, int gap) {
  if (!edit || !button) return;
  if (span < 0) span = button->x() + button->width() - edit->x();
  gap = ScaleToFormDpi(edit, gap);
  const TVerticalEditSize v = GetStyleVerticalEditSize();
  QRect r = edit->geometry();
  r.setTop(r.top() + v.MoveTop);
  r.setHeight(r.height() + v.AddHeight);
  const int right = r.x() + r.width();
  button->setGeometry(right + gap - 1, r.top() - 1, span + v.AddBtnLen - r.width() - gap, r.height() + 2);
}

void AlignStaticTextToFocusControl(QLabel* label);

void AlignLabelToFocusControl(QLabel* label) {
  if (label && !label->wordWrap()) AlignStaticTextToFocusControl(label);
}

void AlignStaticTextToFocusControl(QLabel* label) {
  if (!label || !label->buddy()) return;
  QWidget* c = label->buddy();
  if (label->y() < c->y() || label->height() > c->height()) return;
  label->move(label->x(), c->y() + (c->height() - label->height()) / 2);
}

void AlignLabelsToFocusControls(QWidget* form) {
  if (!form) return;
  for (QLabel* l : form->findChildren<QLabel*>()) AlignLabelToFocusControl(l);
}

void EnableLabelLikeFocusControl(QLabel* label) {
  if (label && label->buddy()) label->setEnabled(label->buddy()->isEnabled());
}

void ShowLabelLikeFocusControl(QLabel* label) {
  if (label && label->buddy()) label->setVisible(!label->buddy()->isHidden());
}

void CenterRadioOnControl(QRadioButton* button, const QWidget* edit) {
  if (button && edit) button->move(button->x(), edit->y() + (edit->height() - button->height()) / 2);
}

void CenterCheckBoxOnEdit(QCheckBox* box, const QWidget* edit) {
  if (box && edit) box->move(box->x(), edit->y() + (edit->height() - box->height()) / 2);
}

void SetToolButtonWidthOrHide(QWidget* button, int width) {
  if (!button) return;
  button->setVisible(width > 0);
  button->resize(width > 0 ? width : 1, button->height());
}

void CenterControlVertically(QWidget* control, int offset) {
  if (control && control->parentWidget())
    control->move(control->x(), (control->parentWidget()->height() - offset - control->height()) / 2 - 1);
}

void CenterControlVerticallyUp1(QWidget* control) {
  if (control && control->parentWidget())
    control->move(control->x(), (control->parentWidget()->height() - control->height() - 1) / 2 - 1);
}

void CenterEditVertically(QLineEdit* edit) { CenterControlVerticallyUp1(edit); }

void CenterToolBarVertically(QWidget* toolBar) {
  if (toolBar && toolBar->parentWidget())
    toolBar->move(toolBar->x(), (toolBar->parentWidget()->height() - toolBar->height() - 1) / 2 + 1);
}

void CenterToolBarInParent(QWidget* toolBar) {
  if (toolBar && toolBar->isVisibleTo(toolBar->parentWidget())) CenterToolBarVertically(toolBar);
}

void EnableControlTree(QWidget* control, bool enabled) {
  if (!control) return;
  for (QObject* o : control->children())
    if (auto* w = qobject_cast<QWidget*>(o)) EnableControlTree(w, enabled);
  control->setEnabled(enabled);
}

void SetFontToParentFontChildren(QWidget* control, const QFont& font) {
  if (!control) return;
  control->setFont(font);
  for (QObject* o : control->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->testAttribute(Qt::WA_SetFont)) continue;  // a child with a font of its own keeps it
    SetFontToParentFontChildren(w, font);
  }
}

void BoldCheckBoxWhenChecked(QCheckBox* box) {
  if (!box) return;
  QFont f = box->font();
  f.setBold(box->isChecked());
  box->setFont(f);
  FitCheckBoxWidth(box);
  if (box->parentWidget()) box->parentWidget()->update();
}

void ToggleCheckBox(QCheckBox* box) {
  if (box) box->setChecked(!box->isChecked());
}

void CheckRadioByIndex(int index, const QList<QRadioButton*>& buttons) {
  if (index >= 0 && index < buttons.size() && buttons[index]) buttons[index]->setChecked(true);
}

int CheckedRadioIndex(const QList<QRadioButton*>& buttons) {
  for (int i = 0; i < buttons.size(); ++i)
    if (buttons[i] && buttons[i]->isChecked()) return i;
  return -1;
}

int FindComboItemUpper(const QComboBox* combo, const QString& text) {
  if (!combo) return -1;
  for (int i = 0; i < combo->count(); ++i)
    if (combo->itemText(i).compare(text, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

void SetComboDropDownCount(QComboBox* combo, int count) {
  if (!combo) return;
  if (combo->count() == 0) combo->setMaxVisibleItems(8);
  else combo->setMaxVisibleItems(count < combo->count() ? count : combo->count());
}

void ComboClearOnDeleteKey(QWidget* sender, int key, int index) {
  auto* combo = qobject_cast<QComboBox*>(sender);
  if (!combo || (key != Qt::Key_Backspace && key != Qt::Key_Delete)) return;
  combo->hidePopup();
  if (combo->currentIndex() != index) combo->setCurrentIndex(index);  // emits the change signal
}

void ScrollBoxMouseWheel(QScrollArea* box, int screenX, int screenY, bool down) {
  if (!box || !box->hasFocus() || !box->verticalScrollBar()->isVisible()) return;
  QPoint o = box->mapToGlobal(QPoint(0, 0));
  const int dx = screenX - o.x(), dy = screenY - o.y();
  if (!(dx > 0 && dx < box->width() && dy > 0 && dy < box->height())) return;
  QScrollBar* sb = box->verticalScrollBar();
  sb->setValue(sb->value() + (down ? sb->singleStep() : -sb->singleStep()));
}

void FocusParentScrollBox(QWidget* control) {
  QWidget* w = control;
  while (w && !qobject_cast<QScrollArea*>(w)) w = w->parentWidget();
  if (w) FocusControlWithMouse(w, true, 2);
}

int ComboButtonWidth(const QComboBox* combo) {
  if (!combo) return 0;
  QStyleOptionComboBox opt;
  opt.initFrom(combo);
  opt.editable = combo->isEditable();
  opt.frame = combo->hasFrame();
  const QRect r = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, combo);
  return r.isValid() ? r.width() : 0;
}

int ComboEditWidth(const QComboBox* combo) { return combo ? combo->width() - ComboButtonWidth(combo) : 0; }

int GetPopupMenuHeight(const QMenu* menu) {
  if (!menu) return 0;
  if (menu->maximumHeight() > 0 && menu->maximumHeight() < QWIDGETSIZE_MAX) return menu->maximumHeight();
  const int check = menu->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, menu);
  const int item = int(std::nearbyint(check * 1.4));  // halves to even
  int h = 0;
  for (const QAction* a : menu->actions())
    if (a->isVisible()) h += a->isSeparator() ? 1 : item;
  return h;
}

int GridPanelRowsHeight(const QGridLayout* grid) {
  if (!grid || grid->count() == 0) return 0;
  int h = 0;
  for (int r = 0; r < grid->rowCount(); ++r) {
    const QRect c = grid->cellRect(r, 0);
    if (c.isValid()) h += c.height();
  }
  return h;
}

void CanvasFillRectAlpha(QPainter* painter, const QRect& rect, const QColor& colour, int opacity) {
  if (!painter || rect.isEmpty()) return;
  QImage patch(rect.size(), QImage::Format_RGB32);
  patch.fill(colour);
  painter->save();
  painter->setOpacity(qBound(0, opacity, 255) / 255.0);
  painter->drawImage(rect.topLeft(), patch);
  painter->restore();
}

std::optional<QFont> ControlFont(const QWidget* c) {
  if (!c) return std::nullopt;
  const bool tabPage = qobject_cast<const QStackedWidget*>(c->parentWidget()) && c->parentWidget()->parentWidget() &&
                       qobject_cast<const QTabWidget*>(c->parentWidget()->parentWidget());
  const bool plainPanel = QByteArray(c->metaObject()->className()) == "QFrame" ||
                          QByteArray(c->metaObject()->className()) == "QWidget";
  if (qobject_cast<const QLabel*>(c) || qobject_cast<const QLineEdit*>(c) || qobject_cast<const TEpochTimeReal*>(c) ||
      qobject_cast<const TEditGrd*>(c) || qobject_cast<const QPushButton*>(c) || qobject_cast<const QComboBox*>(c) ||
      qobject_cast<const QListView*>(c) || qobject_cast<const QCheckBox*>(c) || qobject_cast<const QRadioButton*>(c) ||
      tabPage || qobject_cast<const QGroupBox*>(c) || plainPanel)
    return c->font();
  return std::nullopt;
}

void SetRadioGroupShowHint(QWidget* group, bool value) {
  if (!group) return;
  for (auto* r : group->findChildren<QRadioButton*>())
    if (!value) r->setToolTip(QString());
}

void SetRadioGroupFont(QWidget* group, const QString& fontName, int size) {
  if (!group) return;
  for (auto* r : group->findChildren<QRadioButton*>()) {
    QFont f = r->font();
    f.setFamily(fontName);
    f.setPointSize(size);
    r->setFont(f);
  }
}

void ClearRadioGroupFontStyles(QWidget* group) {
  if (!group) return;
  for (auto* r : group->findChildren<QRadioButton*>()) {
    QFont f = r->font();
    f.setBold(false);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    r->setFont(f);
  }
}

namespace {
QList<QWidget*> DirectChildren(QWidget* w) {
  QList<QWidget*> out;
  for (QObject* o : w->children())
    if (auto* c = qobject_cast<QWidget*>(o)) out << c;
  return out;
}
}  // namespace

void SetGroupBoxChildFont(QWidget* box, const QString& fontName, int size) {
  if (!box) return;
  for (QWidget* c : DirectChildren(box)) {
    if (c->property("tag").toInt() != 0 || !ControlFont(c)) continue;
    QFont f = c->font();
    f.setFamily(fontName);
    f.setPointSize(size);
    c->setFont(f);
  }
}

void SetGroupBoxChildFontStyle(QWidget* box, bool bold, bool italic) {
  if (!box) return;
  for (QWidget* c : DirectChildren(box)) {
    if (c->property("tag").toInt() != 0 || !ControlFont(c)) continue;
    QFont f = c->font();
    f.setBold(bold);
    f.setItalic(italic);
    c->setFont(f);
  }
}

void EnableGroupBoxControls(QWidget* box, bool value) {
  if (!box) return;
  for (QWidget* c : DirectChildren(box)) {
    c->setEnabled(value);
    if (qobject_cast<QFrame*>(c) && !qobject_cast<QLabel*>(c))
      for (QWidget* g : DirectChildren(c)) g->setEnabled(value);
  }
  box->setEnabled(value);
}

void PadGroupBoxCaption(QWidget* box, int width) {
  auto* g = qobject_cast<QGroupBox*>(box);
  if (!g) return;
  QString t = QStringLiteral(" ");
  while (TextW(g->font(), t) < width) t += QLatin1Char(' ');
  g->setTitle(t);
}

QRect ImageDestRect(int cw, int ch, int pw, int ph, bool stretch, bool proportional, bool center) {
  int w = pw, h = ph;
  if (stretch || (proportional && (pw > cw || ph > ch))) {
    if (proportional && pw > 0 && ph > 0) {
      const double ratio = double(pw) / double(ph);
      if (pw > ph) {
        w = cw;
        h = int(cw / ratio);
        if (h > ch) {
          w = int(ratio * ch);
          h = ch;
        }
      } else {
        h = ch;
        w = int(ratio * ch);
        if (w > cw) {
          w = cw;
          h = int(cw / ratio);
        }
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  QRect r(0, 0, w, h);
  if (center) r.translate((cw - w) / 2, (ch - h) / 2);
  return r;
}

}  // namespace plovit::ui
