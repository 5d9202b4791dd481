#include "FrmDlgPass.h"
#include "FormPlace.h"
#include "MsgBoxes.h"

#include "FctStr.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plovit::ui {

// ---- password dialog -----------------------------------------------------------------------------------

TDlgPassTexts& DlgPassTexts() {
  static TDlgPassTexts t;
  return t;
}

TFormDlgPass::TFormDlgPass(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormDlgPass"));
  const auto& t = DlgPassTexts();
  setWindowTitle(t.Caption);
  auto* top = new QVBoxLayout(this);
  // The user and the password on their panel, the buttons below.
  auto* panelAuth = new QWidget(this);
  panelAuth->setObjectName(QStringLiteral("PanelAuth"));
  auto* grid = new QGridLayout(panelAuth);
  auto* lu = new QLabel(t.User, panelAuth);
  lu->setObjectName(QStringLiteral("LabelUserAut"));
  EditUserAut = new QLineEdit(panelAuth);
  EditUserAut->setObjectName(QStringLiteral("EditUserAut"));
  EditUserAut->setMaxLength(128);
  lu->setBuddy(EditUserAut);
  auto* lp = new QLabel(t.Password, panelAuth);
  lp->setObjectName(QStringLiteral("LabelPassAut"));
  EditPassAut = new QLineEdit(panelAuth);
  EditPassAut->setObjectName(QStringLiteral("EditPassAut"));
  EditPassAut->setMaxLength(128);
  EditPassAut->setEchoMode(QLineEdit::Password);
  lp->setBuddy(EditPassAut);
  grid->addWidget(lu, 0, 0);
  grid->addWidget(EditUserAut, 0, 1);
  grid->addWidget(lp, 1, 0);
  grid->addWidget(EditPassAut, 1, 1);
  auto* bar = new QHBoxLayout;
  bar->addStretch(1);
  auto* ok = new QPushButton(t.OK, this);
  ok->setObjectName(QStringLiteral("BtnOK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(t.Cancel, this);
  cancel->setObjectName(QStringLiteral("BtnCancel"));
  bar->addWidget(ok);
  bar->addWidget(cancel);
  top->addWidget(panelAuth, 1);
  top->addLayout(bar);
  connect(ok, &QPushButton::clicked, this, &TFormDlgPass::BtnOKClick);
  connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
  resize(ScaleToFormDpi(this, 514), ScaleToFormDpi(this, 173));
}

void TFormDlgPass::BtnOKClick() {
  EditUserAut->setText(plovit::TrimBlanks(EditUserAut->text()));
  if (EditUserAut->text().isEmpty()) {
    ShowErrMsg(DlgPassTexts().EmptyUser, true, true, true);
    if (EditUserAut->isEnabled()) EditUserAut->setFocus();
    return;
  }
  // An empty password is an answer: a certificate file may have none. An
  // empty PIN is not: the device would count it as a wrong one.
  EditPassAut->setText(plovit::TrimBlanks(EditPassAut->text()));
  if (FPinMode && EditPassAut->text().isEmpty()) {
    ShowErrMsg(DlgPassTexts().EmptyPin, true, true, true);
    EditPassAut->setFocus();
    return;
  }
  QCoreApplication::processEvents();
  done(1);
}

void TFormDlgPass::SetPinMode(const QString& token, const QString& note) {
  const auto& t = DlgPassTexts();
  FPinMode = true;
  setWindowTitle(t.PinCaption);
  if (auto* lu = findChild<QLabel*>(QStringLiteral("LabelUserAut"))) lu->setText(t.PinDevice);
  if (auto* lp = findChild<QLabel*>(QStringLiteral("LabelPassAut"))) lp->setText(t.Pin);
  EditUserAut->setReadOnly(true);
  EditUserAut->setText(token);
  if (!note.isEmpty()) {
    auto* n = new QLabel(note, this);
    n->setObjectName(QStringLiteral("LabelPinNote"));
    n->setWordWrap(true);
    if (auto* top = qobject_cast<QVBoxLayout*>(layout())) top->insertWidget(0, n);
  }
  EditPassAut->setFocus();
}

void TFormDlgPass::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FitFormToWorkArea(this);
}

bool DlgPass(QWidget* owner, bool userReadOnly, const QString& userName, QString& password) {
  password.clear();
  TFormDlgPass form(OwnerOrApplication(owner));
  if (owner && owner->isWindow()) CenterFormOnPoint(&form, FormBounds(owner).CenterPoint());
  form.EditUserAut->setReadOnly(userReadOnly);
  form.EditUserAut->setText(userName);
  if (userReadOnly) form.EditPassAut->setFocus();
  else form.EditUserAut->setFocus();
  if (form.exec() == 1) {
    password = form.EditPassAut->text();
    return true;
  }
  return false;
}

bool DlgPin(QWidget* owner, const QString& token, const QString& note, QString& pin) {
  pin.clear();
  TFormDlgPass form(OwnerOrApplication(owner));
  if (owner && owner->isWindow()) CenterFormOnPoint(&form, FormBounds(owner).CenterPoint());
  form.SetPinMode(token, note);
  if (form.exec() == 1) {
    pin = form.EditPassAut->text();
    return !pin.isEmpty();
  }
  return false;
}

}  // namespace plovit::ui
