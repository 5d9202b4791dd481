#include "FormEditOperContest.h"
#include "FormPlace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "OptVUDLang.h"
#include "RecordsKit.h"
#include "VudGlobals.h"

namespace plovit::cadastre::gui {

namespace editoper {

QString Txt(int line, const char* def) {
  const QString t = cadastre::OptCapt(line);
  return t.isEmpty() ? QString::fromUtf8(def) : t;
}

std::function<int(TFormEditOperContest&)>& Exec() {
  static std::function<int(TFormEditOperContest&)> exec;
  return exec;
}

QComboBox* EditableCombo(QWidget* parent) {
  auto* c = new QComboBox(parent);
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->lineEdit()->setMaxLength(1024);
  return c;
}

}  // namespace editoper


void SetFormEditOperContestExec(std::function<int(TFormEditOperContest&)> exec) { editoper::Exec() = std::move(exec); }

TFormEditOperContest::TFormEditOperContest(QWidget* owner, const QString& tipOper, const QString& acteDepuse,
                                           const TStrLstInfoImob& info)
    : QDialog(owner) {
  FCtl.Init(tipOper, acteDepuse, info);
  RecSetOptionsFont(this);
  setWindowTitle(editoper::Txt(eolCaption, "Operaţia solicitată"));
  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  FType = editoper::EditableCombo(this);
  FType->addItems(FCtl.TypeItems());
  FType->setCurrentIndex(-1);
  auto* labType = new QLabel(editoper::Txt(eolType, "Tip operaţie / text"), this);
  labType->setBuddy(FType);
  FObject = new QComboBox(this);
  for (int k = 0; k < kOperObjectCount; ++k) FObject->addItem(OperObjectName(int8_t(k)));
  FObject->setMaxVisibleItems(kOperObjectCount);
  FLabObject = new QLabel(editoper::Txt(eolObject, "Obiectul operaţiei"), this);
  FLabObject->setBuddy(FObject);
  FUse = new QComboBox(this);
  for (int u = 0; u < 3; ++u) FUse->addItem(OperUseName(int8_t(u)));
  FLabUse = new QLabel(editoper::Txt(eolUse, "Utilizare"), this);
  FLabUse->setBuddy(FUse);
  grid->addWidget(labType, 0, 0);
  grid->addWidget(FType, 1, 0);
  grid->addWidget(FLabObject, 0, 1);
  grid->addWidget(FObject, 1, 1);
  grid->addWidget(FLabUse, 0, 2);
  grid->addWidget(FUse, 1, 2);
  FLab1 = new QLabel(this);
  FLab2 = new QLabel(this);
  FVal1 = editoper::EditableCombo(this);
  FVal2 = editoper::EditableCombo(this);
  FArea1 = new QDoubleSpinBox(this);
  FArea2 = new QDoubleSpinBox(this);
  for (QDoubleSpinBox* a : {FArea1, FArea2}) {
    a->setRange(0, 1e12);
    a->setDecimals(NrZecSup);
    a->setSuffix(QStringLiteral(" mp"));
  }
  FDateOn = new QCheckBox(editoper::Txt(eolDate, "Data"), this);
  FDate = new QDateEdit(QDate::currentDate(), this);
  FDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  FDate->setCalendarPopup(true);
  grid->addWidget(FLab1, 2, 0);
  grid->addWidget(FVal1, 3, 0);
  grid->addWidget(FArea1, 3, 0);
  grid->addWidget(FLab2, 2, 1);
  grid->addWidget(FVal2, 3, 1);
  grid->addWidget(FArea2, 3, 1);
  grid->addWidget(FDateOn, 2, 2);
  grid->addWidget(FDate, 3, 2);
  FConform = editoper::EditableCombo(this);
  FConform->addItems(FCtl.ConformItems());
  FConform->setCurrentIndex(-1);
  FLabConform = new QLabel(editoper::Txt(eolConform, "Conform"), this);
  FLabConform->setBuddy(FConform);
  grid->addWidget(FLabConform, 4, 0);
  grid->addWidget(FConform, 5, 0, 1, 3);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  top->addLayout(grid);
  top->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  FSave = new QPushButton(editoper::Txt(eolSave, "Salvaţi operaţia"), this);
  FSave->setDefault(true);
  FCancel = new QPushButton(editoper::Txt(eolCancel, "Anulaţi"), this);
  buttons->addWidget(FSave);
  buttons->addWidget(FCancel);
  top->addLayout(buttons);
  const std::pair<QWidget*, const char*> names[] = {
      {FType, "ComboBoxTipOper"}, {FObject, "ComboBoxObiect"}, {FUse, "ComboBoxUtilizare"},
      {FVal1, "ComboBoxVal1"}, {FVal2, "ComboBoxVal2"}, {FArea1, "EditRealSup1"}, {FArea2, "EditRealSup2"},
      {FDateOn, "CheckBoxData"}, {FDate, "DateTimePickerData"}, {FConform, "ComboBoxConform"},
      {FLab1, "LabelVal1"}, {FLab2, "LabelVal2"}, {FSave, "ButtonSave"}, {FCancel, "ButtonCancel"}};
  for (const auto& [w, n] : names) w->setObjectName(QString::fromLatin1(n));
  resize(640, 230);

  connect(FType, &QComboBox::currentTextChanged, this, [this] {
    if (!FFilling) Layout();
  });
  connect(FType->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { FType->setEditText(FType->currentText().trimmed()); });
  connect(FObject, qOverload<int>(&QComboBox::activated), this, [this](int k) {
    FromControls();
    FCtl.SetObject(k);
    FCtl.Value1.clear();
    FCtl.Value2.clear();
    Layout();
  });
  connect(FUse, qOverload<int>(&QComboBox::activated), this, [this](int u) {
    FromControls();
    FCtl.SetUse(u);
    Layout();
  });
  connect(FDateOn, &QCheckBox::toggled, FDate, &QWidget::setEnabled);
  connect(FSave, &QPushButton::clicked, this, [this] { Save(); });
  connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
  FCtl.SetOper(TOperContested());
  Layout();
}

void TFormEditOperContest::SetOper(const TOperContested& op) {
  FCtl.SetOper(op);
  Layout();
}

void TFormEditOperContest::Layout() {
  FFilling = true;
  if (FType->currentText() != FCtl.Type && sender() != FType) FType->setEditText(FCtl.Type);
  FCtl.Type = FType->currentText();
  const bool details = FCtl.DetailsEnabled();
  for (QWidget* w : {static_cast<QWidget*>(FObject), static_cast<QWidget*>(FLabObject),
                     static_cast<QWidget*>(FConform), static_cast<QWidget*>(FLabConform),
                     static_cast<QWidget*>(FSave)})
    w->setEnabled(details);
  FObject->setCurrentIndex(FCtl.Object);
  FUse->setEnabled(FCtl.UseEnabled());
  FLabUse->setEnabled(FCtl.UseEnabled());
  FUse->setCurrentIndex(FCtl.Use);
  const TOperLayout l = FCtl.Layout();
  FLab1->setVisible(l.Fields >= 1);
  FLab2->setVisible(l.Fields >= 2);
  FLab1->setText(l.Label1);
  FLab2->setText(l.Label2);
  FVal1->setVisible(l.Fields >= 1 && !l.Areas);
  FVal2->setVisible(l.Fields >= 2 && !l.Areas);
  FArea1->setVisible(l.Fields >= 1 && l.Areas);
  FArea2->setVisible(l.Fields >= 2 && l.Areas);
  FDateOn->setVisible(l.DateBox);
  FDate->setVisible(l.DateBox);
  FVal1->clear();
  FVal1->addItems(l.List1);
  FVal1->setEditText(FCtl.Value1);
  FVal2->clear();
  FVal2->addItems(l.List2);
  FVal2->setEditText(FCtl.Value2);
  FArea1->setValue(FCtl.Area1);
  FArea2->setValue(FCtl.Area2);
  FDateOn->setChecked(FCtl.DateOn);
  FDate->setEnabled(FCtl.DateOn);
  FDate->setDate(FCtl.Date);
  FConform->setEditText(FCtl.Conform);
  FFilling = false;
}

void TFormEditOperContest::FromControls() {
  FCtl.Type = FType->currentText();
  FCtl.Value1 = FVal1->currentText();
  FCtl.Value2 = FVal2->currentText();
  FCtl.Area1 = FArea1->value();
  FCtl.Area2 = FArea2->value();
  FCtl.DateOn = FDateOn->isChecked();
  FCtl.Date = FDate->date();
  FCtl.Conform = FConform->currentText();
}

void TFormEditOperContest::Save() {
  FromControls();
  if (!FCtl.Validate()) {
    const bool second = FCtl.FocusField() == TOperField::Value2;
    const bool areas = FCtl.Layout().Areas;
    QWidget* w = areas ? static_cast<QWidget*>(second ? FArea2 : FArea1)
                       : static_cast<QWidget*>(second ? FVal2 : FVal1);
    w->setFocus();
    ui::MoveMouseToControl(w, GMutaMouse, 2);
    if (FCtl.SelectText()) {
      if (areas)
        (second ? FArea2 : FArea1)->selectAll();
      else
        (second ? FVal2 : FVal1)->lineEdit()->selectAll();
    }
    return;
  }
  accept();
}

bool ShowFormEditOperContest(QWidget* owner, const QString& tipOper, const QString& acteDepuse,
                             const TStrLstInfoImob& info, TOperContested& op) {
  TFormEditOperContest form(owner, tipOper, acteDepuse, info);
  form.SetOper(op);
  const int r = editoper::Exec() ? editoper::Exec()(form) : form.exec();
  if (r != QDialog::Accepted) return false;
  op = form.Ctl().GetOper();
  return true;
}

}  // namespace plovit::cadastre::gui
