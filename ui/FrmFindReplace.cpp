#include "FrmFindReplace.h"

#include <algorithm>
#include "WindowFrame.h"
#include "FormPlace.h"
#include "VclStyles.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace plovit::ui {

namespace {
QPointer<TFormFindReplace>& Dialog() {
  static QPointer<TFormFindReplace> d;
  return d;
}
}  // namespace

TFindReplaceTexts& FindReplaceTexts() {
  static TFindReplaceTexts t;
  return t;
}

TFindReplaceLast& FindReplaceLast() {
  static TFindReplaceLast l;
  return l;
}

QString ConvertFindEscapes(const QString& text) {
  QString s = text;
  s.replace(QStringLiteral("#9"), QStringLiteral("\t"));
  s.replace(QStringLiteral("#10"), QStringLiteral("\n"));
  s.replace(QStringLiteral("#13"), QStringLiteral("\r"));
  s.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
  s.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
  s.replace(QStringLiteral("\\r"), QStringLiteral("\r"));
  return s;
}

TFormFindReplace::TFormFindReplace(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormFindReplace"));
  setModal(false);
  const auto& t = FindReplaceTexts();
  if (!t.FontName.isEmpty() && t.FontSize > 0) {
    QFont f(t.FontName);
    f.setPointSize(t.FontSize);
    setFont(f);
  }
  auto s = [this](int v) { return ScaleToFormDpi(this, v); };
  LabelNote = new QLabel(this);
  LabelNote->setObjectName(QStringLiteral("LabelNote"));
  LabelNote->setGeometry(s(8), s(4), s(498), s(18));
  // The line under the caller's note.
  auto* bevelTop = new QFrame(this);
  bevelTop->setObjectName(QStringLiteral("BevelTop"));
  bevelTop->setFrameShape(QFrame::HLine);
  bevelTop->setFrameShadow(QFrame::Sunken);
  bevelTop->setGeometry(s(8), s(22), s(498), s(3));
  LabelTextToFind = new QLabel(t.TextToFind, this);
  LabelTextToFind->setGeometry(s(8), s(26), s(300), s(16));
  LabeledEditTextToFind = new QLineEdit(this);
  LabeledEditTextToFind->setObjectName(QStringLiteral("LabeledEditTextToFind"));
  LabeledEditTextToFind->setGeometry(s(8), s(43), s(380), s(23));
  LabelReplaceWith = new QLabel(t.ReplaceWith, this);
  LabelReplaceWith->setGeometry(s(8), s(70), s(300), s(16));
  LabeledEditReplaceWith = new QLineEdit(this);
  LabeledEditReplaceWith->setObjectName(QStringLiteral("LabeledEditReplaceWith"));
  LabeledEditReplaceWith->setGeometry(s(8), s(87), s(380), s(23));
  auto button = [this, s](const QString& text, const char* name, int top) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(s(398), s(top), s(108), s(25));
    return b;
  };
  ButtonFindNext = button(t.FindNext, "ButtonFindNext", 42);
  ButtonFindNext->setDefault(true);
  ButtonReplace = button(t.Replace, "ButtonReplace", 86);
  ButtonReplaceAll = button(t.ReplaceAll, "ButtonReplaceAll", 130);
  ButtonCancel = button(t.Cancel, "ButtonCancel", 174);
  const int boxLeft = qMax(qMin(LabelTextToFind->x(), LabelReplaceWith->x()), s(7));
  CheckBoxCaseSensitive = new QCheckBox(t.CaseSensitive, this);
  CheckBoxCaseSensitive->setObjectName(QStringLiteral("CheckBoxCaseSensitive"));
  CheckBoxCaseSensitive->move(boxLeft, s(116));
  CheckBoxCaseSensitive->adjustSize();
  CheckBoxInSelection = new QCheckBox(t.InSelection, this);
  CheckBoxInSelection->setObjectName(QStringLiteral("CheckBoxInSelection"));
  CheckBoxInSelection->move(boxLeft, s(134));
  CheckBoxInSelection->adjustSize();
  resize(s(514), s(151));
  SetUsedForFindText(false);
  LabeledEditTextToFind->installEventFilter(this);
  LabeledEditReplaceWith->installEventFilter(this);
  connect(LabeledEditTextToFind, &QLineEdit::textChanged, this, &TFormFindReplace::UpdateButtons);
  connect(LabeledEditReplaceWith, &QLineEdit::textChanged, this, &TFormFindReplace::UpdateButtons);
  connect(CheckBoxCaseSensitive, &QCheckBox::toggled, this, &TFormFindReplace::UpdateButtons);
  connect(CheckBoxInSelection, &QCheckBox::toggled, this, &TFormFindReplace::UpdateButtons);
  connect(ButtonFindNext, &QPushButton::clicked, this, &TFormFindReplace::ButtonFindNextClick);
  connect(ButtonReplace, &QPushButton::clicked, this, &TFormFindReplace::ButtonReplaceClick);
  connect(ButtonReplaceAll, &QPushButton::clicked, this, &TFormFindReplace::ButtonReplaceAllClick);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::close);
}

bool TFormFindReplace::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusOut) {
    if (o == LabeledEditTextToFind) LabeledEditAllExit(LabeledEditTextToFind);
    else if (o == LabeledEditReplaceWith) LabeledEditAllExit(LabeledEditReplaceWith);
  }
  return QDialog::eventFilter(o, e);
}

void TFormFindReplace::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FitFormToWorkArea(this);
  if (LabeledEditTextToFind->isEnabled()) LabeledEditTextToFind->setFocus();
  RefreshInSelection();
}

// The window is modeless: the user may change the searched control's
// selection meanwhile, so each return to it reads the selection again.
void TFormFindReplace::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  if (LabeledEditTextToFind->isEnabled() && LabeledEditTextToFind->isVisible()) LabeledEditTextToFind->setFocus();
  RefreshInSelection();
}

void TFormFindReplace::LabeledEditAllExit(QLineEdit* edit) {
  if (!edit || edit->text().isEmpty()) return;
  QString c = ConvertFindEscapes(edit->text());
  if (c != edit->text()) edit->setText(c);
}

void TFormFindReplace::SetUsedToFindAll(bool v) {
  FUsedToFindAll = v;
  ButtonReplaceAll->setText(v ? FindReplaceTexts().FindAll : FindReplaceTexts().ReplaceAll);
}

void TFormFindReplace::SetUsedForFindText(bool v) {
  FUsedForFindText = v;
  setWindowTitle(v ? FindReplaceTexts().FindCaption : FindReplaceTexts().ReplaceCaption);
}

void TFormFindReplace::SetFormPosition(QWidget* userControl) {
  if (userControl != FUserControl.data()) {
    FUserControl = userControl;
    if (userControl) {
      auto placeOver = [this] {
        if (!FUserControl) return;
        QPoint o = FUserControl->mapToGlobal(QPoint(0, 0));
        int frameW = WindowFrameGeometry(this).width() - width();
        move(o.x() - frameW, o.y() - WindowFrameGeometry(this).height() - 8);
        FitFormToWorkArea(this);
      };
      placeOver();
      // Its frame is known only once shown: placed again then, so that the
      // frame (not the client) stands above the control.
      if (!FormIsFramed(this)) CallWhenFramed(this, QStringLiteral("findPlace"), placeOver, kPlaceFramePatience);
    }
  }
  if (!userControl && MainForm()) {
    SetFormBoundsRect(this, CenterRectOnMainForm(FormBounds(this)));
  }
  FitFormToWorkArea(this);
}

void TFormFindReplace::ArrangeButtons() {
  const int findTop = LabeledEditTextToFind->y(), replTop = LabeledEditReplaceWith->y();
  const int d = replTop - findTop;
  if (!FUsedForFindText) {
    ButtonReplaceAll->move(ButtonReplaceAll->x(), ButtonReplace->y() + d);
    ButtonCancel->move(ButtonCancel->x(), ButtonReplaceAll->y() + d);
  } else if (FUsedToFindAll) {
    ButtonReplaceAll->move(ButtonReplaceAll->x(), replTop);
    ButtonCancel->move(ButtonCancel->x(), 2 * replTop - findTop);
  } else {
    ButtonCancel->move(ButtonCancel->x(), replTop);
  }
  ButtonReplace->setVisible(!FUsedForFindText);
  LabeledEditReplaceWith->setVisible(!FUsedForFindText);
  LabelReplaceWith->setVisible(!FUsedForFindText);
  ButtonReplaceAll->setVisible(!FUsedForFindText || FUsedToFindAll);
  // Tall enough for the lowest button and the check boxes under the edits.
  const int low = std::max({ButtonCancel->geometry().bottom(), CheckBoxInSelection->geometry().bottom(),
                            CheckBoxCaseSensitive->geometry().bottom()});
  const int want = std::max(ScaleToFormDpi(this, 151), low + 1 + ScaleToFormDpi(this, 6));
  if (height() != want) resize(width(), want);
}

void TFormFindReplace::UpdateButtons() {
  ButtonFindNext->setEnabled(static_cast<bool>(FindEvent));
  const QString a = LabeledEditTextToFind->text(), b = LabeledEditReplaceWith->text();
  bool replace = static_cast<bool>(ReplaceEvent) && (!a.isEmpty() || !b.isEmpty());
  if (replace && CheckBoxCaseSensitive->isChecked()) replace = a != b;
  ButtonReplace->setEnabled(replace);
  if (FUsedToFindAll) ButtonReplaceAll->setEnabled(ButtonFindNext->isEnabled());
  else ButtonReplaceAll->setEnabled(static_cast<bool>(ReplaceAllEvent) && ButtonReplace->isEnabled());
}

void TFormFindReplace::RememberFlags() {
  auto& l = FindReplaceLast();
  // A hidden box (the searched control has no selection) never restricts the search.
  l.InSelection = CheckBoxInSelection->isVisibleTo(this) && CheckBoxInSelection->isChecked();
  l.CaseSensitive = CheckBoxCaseSensitive->isChecked();
  LabeledEditAllExit(LabeledEditTextToFind);
  LabeledEditAllExit(LabeledEditReplaceWith);
  l.TextToFind = LabeledEditTextToFind->text();
}

void TFormFindReplace::RefreshInSelection() {
  if (!GetHasSelection) return;
  CheckBoxInSelection->setChecked(GetHasSelection());
  FindReplaceLast().InSelection = CheckBoxInSelection->isChecked();
}

void TFormFindReplace::ButtonFindNextClick() {
  FTextIsFinded = false;
  if (!FindEvent) return;
  RememberFlags();
  const auto& l = FindReplaceLast();
  bool hasInside = false;
  FindEvent(l.TextToFind, !IsFirstStart, true, false, l.OnlyAscii, l.CaseSensitive, l.InSelection, hasInside,
            FTextIsFinded);
  IsFirstStart = false;
  RefreshInSelection();
}

void TFormFindReplace::ButtonReplaceClick() {
  if (!ReplaceEvent) return;
  RememberFlags();
  FindReplaceLast().TextForReplace = LabeledEditReplaceWith->text();
  if (IsFirstStart || !FTextIsFinded) {
    ButtonFindNextClick();
    return;
  }
  const auto& l = FindReplaceLast();
  ReplaceEvent(l.TextToFind, l.TextForReplace, l.CaseSensitive, l.InSelection);
  IsFirstStart = false;
  ButtonFindNextClick();
}

void TFormFindReplace::ButtonReplaceAllClick() {
  if (FUsedToFindAll) {
    FTextIsFinded = false;
    if (!FindAllEvent) return;
    RememberFlags();
    const auto& l = FindReplaceLast();
    FindAllEvent(l.TextToFind, l.OnlyAscii, l.CaseSensitive, l.InSelection, FTextIsFinded);
    RefreshInSelection();
    return;
  }
  if (!ReplaceAllEvent || !FindEvent) return;
  RememberFlags();
  FindReplaceLast().TextForReplace = LabeledEditReplaceWith->text();
  const auto& l = FindReplaceLast();
  bool hasInside = false, found = false;
  FindEvent(l.TextToFind, false, false, true, l.OnlyAscii, l.CaseSensitive, l.InSelection, hasInside, found);
  if (hasInside) ReplaceAllEvent(l.TextToFind, l.TextForReplace, l.CaseSensitive, l.InSelection);
}

void ShowFindReplaceDialog(QWidget* userControl, bool usedForFindText, bool usedToFindAll, bool showInSelection,
                           const QString& note, TFindEvent findEvent, TFindAllEvent findAllEvent,
                           TReplaceEvent replaceEvent, TReplaceEvent replaceAllEvent,
                           TGetHasSelection getHasSelection) {
  // The window stays in front of the form it searches: that form is its
  // owner (a window without one would be the program's, and may open behind).
  QWidget* owner = userControl ? userControl->window() : MainForm();
  if (!Dialog()) Dialog() = new TFormFindReplace(owner);
  TFormFindReplace* d = Dialog();
  if (d->parentWidget() != owner) {
    d->hide();
    d->setParent(owner, d->windowFlags());
  }
  d->SetFormPosition(userControl);
  d->LabelNote->setText(note);
  d->IsFirstStart = true;
  d->SetUsedToFindAll(usedToFindAll);
  d->SetUsedForFindText(usedForFindText);
  d->FindEvent = std::move(findEvent);
  d->FindAllEvent = std::move(findAllEvent);
  d->ReplaceEvent = std::move(replaceEvent);
  d->ReplaceAllEvent = std::move(replaceAllEvent);
  d->GetHasSelection = std::move(getHasSelection);
  const auto& l = FindReplaceLast();
  d->LabeledEditTextToFind->setText(l.TextToFind);
  d->LabeledEditReplaceWith->setText(l.TextForReplace);
  d->CheckBoxCaseSensitive->setChecked(l.CaseSensitive);
  d->CheckBoxInSelection->setVisible(showInSelection);
  d->LabeledEditTextToFind->selectAll();
  d->LabeledEditReplaceWith->selectAll();
  d->ArrangeButtons();
  d->UpdateButtons();
  d->show();
}

bool CloseFindReplaceDialog() {
  if (Dialog() && Dialog()->isVisible()) {
    Dialog()->close();
    return true;
  }
  return false;
}

TFormFindReplace* FindReplaceDialog() { return Dialog().data(); }

}  // namespace plovit::ui
