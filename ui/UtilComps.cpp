#include "UtilComps.h"
#include "FormPlace.h"
#include "VclStyles.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

namespace plovit::ui {

namespace {
const QString kEllipsis = QString(QChar(0x2026));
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

void FitChildCaptionWidths(QWidget* container) {
  if (!container) return;
  for (QObject* o : container->children()) {
    if (auto* c = qobject_cast<QCheckBox*>(o)) FitCheckBoxWidth(c);
    else if (auto* r = qobject_cast<QRadioButton*>(o)) FitRadioButtonWidth(r);
    else if (auto* w = qobject_cast<QWidget*>(o)) FitChildCaptionWidths(w);
  }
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

void AlignLabelToFocusControl(QLabel* label) {
  if (!label || !label->buddy() || label->wordWrap()) return;
  QWidget* c = label->buddy();
  if (label->y() < c->y() || label->height() > c->height()) return;
  label->move(label->x(), c->y() + (c->height() - label->height()) / 2);
}

void CenterControlVertically(QWidget* control, int offset) {
  if (control && control->parentWidget())
    control->move(control->x(), (control->parentWidget()->height() - offset - control->height()) / 2 - 1);
}

void CenterControlVerticallyUp1(QWidget* control) {
  if (control && control->parentWidget())
    control->move(control->x(), (control->parentWidget()->height() - control->height() - 1) / 2 - 1);
}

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
    if (c->property("tag").toInt() != 0) continue;
    QFont f = c->font();
    f.setFamily(fontName);
    f.setPointSize(size);
    c->setFont(f);
  }
}

void SetGroupBoxChildFontStyle(QWidget* box, bool bold, bool italic) {
  if (!box) return;
  for (QWidget* c : DirectChildren(box)) {
    if (c->property("tag").toInt() != 0) continue;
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
