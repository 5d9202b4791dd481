#include "FormFilterDelReg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "FiltersKit.h"
#include "UtilComps.h"
#include "MyIniFis.h"

namespace plovit::cadastre::gui {

namespace {

const QDate kDayZero(1899, 12, 30);
const QDate kPickerMin(1900, 1, 1);
const QDate kPickerMax(2999, 12, 31);

QDate DaysToPickerDate(double days) {
  if (!std::isfinite(days)) return QDate::currentDate();
  const double lo = double(kDayZero.daysTo(kPickerMin)), hi = double(kDayZero.daysTo(kPickerMax));
  return kDayZero.addDays(int64_t(std::clamp(std::floor(days), lo, hi)));
}
double PickerDateToDays(const QDate& d) { return double(kDayZero.daysTo(d)); }

void SetBold(QRadioButton* b, bool on) {
  QFont f = b->font();
  f.setBold(on);
  b->setFont(f);
}

}  // namespace

TFormFilterDelReg::TFormFilterDelReg(QWidget* owner) : QDialog(owner) {
  setWindowTitle(FiltersText(
      2660, QString::fromUtf8("Introduceţi criteriile de selecţie pentru ştergerea înscrierilor")));
  auto* lay = new QVBoxLayout(this);
  auto* parts = new QHBoxLayout;
  RadioButtonPart2 = new QRadioButton(FiltersText(2661, QString::fromUtf8("CF Partea a &2-a")), this);
  RadioButtonPart3 = new QRadioButton(FiltersText(2662, QString::fromUtf8("CF Partea a &3-a")), this);
  parts->addWidget(RadioButtonPart2);
  parts->addWidget(RadioButtonPart3);
  parts->addStretch();
  lay->addLayout(parts);
  auto* grid = new QGridLayout;
  auto* lt = new QLabel(FiltersText(2663, QString::fromUtf8("&Tip înscriere:")), this);
  ComboBoxRegType = new QComboBox(this);
  ComboBoxRegType->addItem(FiltersText(2664, QString::fromUtf8("Toate")));
  ComboBoxRegType->addItems(cadastre::FilterDelRegTypeNames());
  lt->setBuddy(ComboBoxRegType);
  auto* lr = new QLabel(FiltersText(2665, QString::fromUtf8("Tip &drept:")), this);
  ComboBoxRightType = new QComboBox(this);
  lr->setBuddy(ComboBoxRightType);
  LabelRightComment = new QLabel(FiltersText(2666, QString::fromUtf8("Text identificare d&etalii drept:")), this);
  MemoRightComment = new QLineEdit(this);
  LabelNotes = new QLabel(FiltersText(2667, QString::fromUtf8("Text identificare &nota:")), this);
  MemoNotes = new QLineEdit(this);
  LabelComments = new QLabel(FiltersText(2668, QString::fromUtf8("Text identificare &observaţii:")), this);
  MemoComments = new QLineEdit(this);
  LabelRightComment->setBuddy(MemoRightComment);
  LabelNotes->setBuddy(MemoNotes);
  LabelComments->setBuddy(MemoComments);
  int row = 0;
  for (auto [l, w] : {std::pair<QLabel*, QWidget*>{lt, ComboBoxRegType}, {lr, ComboBoxRightType},
                      {LabelRightComment, MemoRightComment}, {LabelNotes, MemoNotes}, {LabelComments, MemoComments}}) {
    grid->addWidget(l, row, 0);
    grid->addWidget(w, row++, 1);
  }
  lay->addLayout(grid);
  CheckBoxDelRefAct = new QCheckBox(
      FiltersText(2669, QString::fromUtf8("Şterge actul asociat din lista de acte dacă este cazul")), this);
  CheckBoxSortRenumPos = new QCheckBox(
      FiltersText(2670, QString::fromUtf8("Sortează şi renumerotează poziţia înregistrărilor rămase")), this);
  CheckBoxKeepLastPos = new QCheckBox(
      FiltersText(2671, QString::fromUtf8("Păstrează înscrierea cu ultima poziţie de acest tip")), this);
  CheckBoxKeepIntvDate =
      new QCheckBox(FiltersText(2672, QString::fromUtf8("Păstrează înscrierile făcute în intervalul:")), this);
  for (QCheckBox* c : {CheckBoxDelRefAct, CheckBoxSortRenumPos, CheckBoxKeepLastPos}) lay->addWidget(c);
  auto* dates = new QHBoxLayout;
  DateTimePickerKeepDateIni = new QDateEdit(this);
  DateTimePickerKeepDateFin = new QDateEdit(this);
  for (QDateEdit* e : {DateTimePickerKeepDateIni, DateTimePickerKeepDateFin}) {
    e->setDisplayFormat("dd.MM.yyyy");
    e->setCalendarPopup(true);
    e->setDateRange(kPickerMin, kPickerMax);
    e->setDate(QDate::currentDate());
  }
  DateTimePickerKeepDateFin->setMinimumDate(DateTimePickerKeepDateIni->date());
  dates->addWidget(CheckBoxKeepIntvDate);
  dates->addWidget(DateTimePickerKeepDateIni);
  dates->addWidget(DateTimePickerKeepDateFin);
  dates->addStretch();
  lay->addLayout(dates);
  LabelDateHint = new QLabel(
      FiltersText(2673, QString::fromUtf8("Data de sfârşit era înaintea datei de început şi a fost adusă la ea.")),
      this);
  LabelDateHint->setWordWrap(true);
  LabelDateHint->hide();
  lay->addWidget(LabelDateHint);
  auto* bar = new QHBoxLayout;
  bar->addStretch();
  ButtonDel = new QPushButton(FiltersText(2655, QString::fromUtf8("Ştergeţi")), this);
  ButtonDel->setDefault(true);
  ButtonCancel = new QPushButton(FiltersText(2656, QString::fromUtf8("Anulaţi")), this);
  bar->addWidget(ButtonDel);
  bar->addWidget(ButtonCancel);
  lay->addLayout(bar);

  RadioButtonPart2->setObjectName("RadioButtonPart2");
  RadioButtonPart3->setObjectName("RadioButtonPart3");
  ComboBoxRegType->setObjectName("ComboBoxRegType");
  ComboBoxRightType->setObjectName("ComboBoxRightType");
  LabelRightComment->setObjectName("LabelRightComment");
  LabelNotes->setObjectName("LabelNotes");
  LabelComments->setObjectName("LabelComments");
  MemoRightComment->setObjectName("MemoRightComment");
  MemoNotes->setObjectName("MemoNotes");
  MemoComments->setObjectName("MemoComments");
  CheckBoxDelRefAct->setObjectName("CheckBoxDelRefAct");
  CheckBoxSortRenumPos->setObjectName("CheckBoxSortRenumPos");
  CheckBoxKeepLastPos->setObjectName("CheckBoxKeepLastPos");
  CheckBoxKeepIntvDate->setObjectName("CheckBoxKeepIntvDate");
  DateTimePickerKeepDateIni->setObjectName("DateTimePickerKeepDateIni");
  DateTimePickerKeepDateFin->setObjectName("DateTimePickerKeepDateFin");
  LabelDateHint->setObjectName("LabelDateHint");
  ButtonDel->setObjectName("ButtonDel");
  ButtonCancel->setObjectName("ButtonCancel");
  connect(RadioButtonPart2, &QRadioButton::clicked, this, [this] { PartClick(2); });
  connect(RadioButtonPart3, &QRadioButton::clicked, this, [this] { PartClick(3); });
  connect(ComboBoxRegType, &QComboBox::currentIndexChanged, this, [this] {
    if (!FIsInInitMode) RegTypeChange();
  });
  connect(ComboBoxRightType, &QComboBox::currentIndexChanged, this, [this] {
    if (!FIsInInitMode) SetEnabledControls();
  });
  connect(CheckBoxKeepIntvDate, &QCheckBox::toggled, this, [this](bool on) {
    DateTimePickerKeepDateIni->setEnabled(on);
    DateTimePickerKeepDateFin->setEnabled(on);
  });
  connect(DateTimePickerKeepDateIni, &QDateEdit::dateChanged, this,
          [this](const QDate& d) { DateTimePickerKeepDateFin->setMinimumDate(d); });
  connect(ButtonDel, &QPushButton::clicked, this, [this] { ButtonDelClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Backspace or Delete in a list leaves it without a choice.
  ComboBoxRegType->installEventFilter(this);
  ComboBoxRightType->installEventFilter(this);

  // The options font; a fixed border, centred on the owner form.
  ApplyFiltersOptFont(this);
  for (QWidget* w : std::initializer_list<QWidget*>{RadioButtonPart2, RadioButtonPart3, CheckBoxDelRefAct,
                                                   CheckBoxSortRenumPos, CheckBoxKeepLastPos, CheckBoxKeepIntvDate})
    w->setMinimumWidth(w->sizeHint().width());
  FixFiltersDialog(this, owner);
}

bool TFormFilterDelReg::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && (o == ComboBoxRegType || o == ComboBoxRightType)) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
      ui::ComboClearOnDeleteKey(static_cast<QWidget*>(o), key, -1);
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TFormFilterDelReg::FillRights(int part) {
  const bool keep = FIsInInitMode;
  FIsInInitMode = true;
  ComboBoxRightType->clear();
  ComboBoxRightType->addItem(FiltersText(2664, QString::fromUtf8("Toate")));
  ComboBoxRightType->addItems(cadastre::FilterDelRegRightNames(part));
  ComboBoxRightType->setMaxVisibleItems(ComboBoxRightType->count());
  ComboBoxRightType->setCurrentIndex(-1);
  FIsInInitMode = keep;
  SetBold(RadioButtonPart2, part == 2);
  SetBold(RadioButtonPart3, part == 3);
}

void TFormFilterDelReg::PartClick(int part) {
  if (part == 3 && ComboBoxRegType->currentIndex() == 3) {
    const bool keep = FIsInInitMode;
    FIsInInitMode = true;
    ComboBoxRegType->setCurrentIndex(-1);
    FIsInInitMode = keep;
  }
  FillRights(part);
  SetEnabledControls();
}

void TFormFilterDelReg::RegTypeChange() {
  if (ComboBoxRegType->currentIndex() == 3) {
    FIsInInitMode = true;
    if (RadioButtonPart2->isChecked())
      ComboBoxRightType->setCurrentIndex(4);
    else if (RadioButtonPart3->isChecked())
      ComboBoxRegType->setCurrentIndex(-1);
    FIsInInitMode = false;
  }
  SetEnabledControls();
}

void TFormFilterDelReg::SetEnabledControls() {
  QLineEdit* edits[] = {MemoRightComment, MemoNotes, MemoComments};
  if (!RadioButtonPart2->isChecked() && !RadioButtonPart3->isChecked()) {
    ComboBoxRegType->setEnabled(false);
    ComboBoxRightType->setEnabled(false);
    for (QLineEdit* e : edits) e->setEnabled(false);
  } else {
    ComboBoxRegType->setEnabled(true);
    const int t = ComboBoxRegType->currentIndex();
    if (t == 0) {
      ComboBoxRightType->setEnabled(false);
      for (QLineEdit* e : edits) e->setEnabled(false);
    } else if (t == 2) {
      ComboBoxRightType->setEnabled(false);
      MemoRightComment->setEnabled(false);
      MemoNotes->setEnabled(true);
      MemoComments->setEnabled(true);
    } else if (t == 1 || t == 3 || t == 4) {
      ComboBoxRightType->setEnabled(t != 3);
      const bool on = ComboBoxRightType->currentIndex() != 0;
      MemoRightComment->setEnabled(on);
      MemoComments->setEnabled(on);
      MemoNotes->setEnabled(false);
    }
  }
  LabelRightComment->setEnabled(MemoRightComment->isEnabled());
  LabelNotes->setEnabled(MemoNotes->isEnabled());
  LabelComments->setEnabled(MemoComments->isEnabled());
}

void TFormFilterDelReg::SetAllCfgValue(const cadastre::TFilterDelReg& f) {
  FIsInInitMode = true;
  FFilterDelReg = f;
  (f.LBPartType == 3 ? RadioButtonPart3 : RadioButtonPart2)->setChecked(true);
  FillRights(f.LBPartType == 3 ? 3 : 2);
  const int t = f.RegType + 1, r = f.RightIndex + 1;
  ComboBoxRegType->setCurrentIndex(t >= 0 && t < ComboBoxRegType->count() ? t : -1);
  ComboBoxRightType->setCurrentIndex(r >= 0 && r < ComboBoxRightType->count() ? r : -1);
  MemoRightComment->setText(f.RightComment);
  MemoNotes->setText(f.Notes);
  MemoComments->setText(f.Comments);
  CheckBoxDelRefAct->setChecked(f.DelRefAct);
  CheckBoxSortRenumPos->setChecked(f.SortRenumPos);
  CheckBoxKeepLastPos->setChecked(f.KeepLastPos);
  CheckBoxKeepIntvDate->setChecked(f.KeepIntvDate);
  // Stored dates are brought into the pickers' range; an end before the
  // start becomes the start, and the user is told.
  const QDate ini = DaysToPickerDate(f.KeepDateIni), fin = DaysToPickerDate(f.KeepDateFin);
  DateTimePickerKeepDateIni->setDate(ini);
  DateTimePickerKeepDateFin->setMinimumDate(ini);
  DateTimePickerKeepDateFin->setDate(fin < ini ? ini : fin);
  LabelDateHint->setVisible(fin < ini);
  setFixedSize(sizeHint().expandedTo(minimumSizeHint()));  // room for the hint, or none
  SetEnabledControls();
  DateTimePickerKeepDateIni->setEnabled(CheckBoxKeepIntvDate->isChecked());
  DateTimePickerKeepDateFin->setEnabled(CheckBoxKeepIntvDate->isChecked());
  FIsInInitMode = false;
}

cadastre::TFilterDelReg TFormFilterDelReg::GetAllCfgValue() const {
  cadastre::TFilterDelReg f;
  f.LBPartType = RadioButtonPart3->isChecked() ? 3 : 2;
  f.RegType = int8_t(ComboBoxRegType->currentIndex() - 1);
  if (f.RegType == 1) {
    f.Notes = MemoNotes->text().trimmed();
  } else {
    f.RightIndex = ComboBoxRightType->currentIndex() - 1;
    f.RightComment = MemoRightComment->text().trimmed();
  }
  f.Comments = MemoComments->text().trimmed();
  f.DelRefAct = CheckBoxDelRefAct->isChecked();
  f.SortRenumPos = CheckBoxSortRenumPos->isChecked();
  f.KeepLastPos = CheckBoxKeepLastPos->isChecked();
  f.KeepIntvDate = CheckBoxKeepIntvDate->isChecked();
  f.KeepDateIni = PickerDateToDays(DateTimePickerKeepDateIni->date());
  f.KeepDateFin = PickerDateToDays(DateTimePickerKeepDateFin->date());
  return f;
}

void TFormFilterDelReg::ButtonDelClick() {
  FFilterDelReg = GetAllCfgValue();
  TIniFis ini(FiltersVudFile(), false);
  FFilterDelReg.WriteToIniFile(&ini, cadastre::kSecFilterDelReg);
  const bool ok = ini.UpdateFile();
  ini.SetOnlyRead(true);  // nothing more is tried on closing
  if (!ok) {
    // The settings object has told the user; the dialog stays.
    std::fprintf(stderr, "deletion criteria not saved: %s\n", qPrintable(ini.FileName()));
    return;
  }
  accept();
}

bool ShowFormFilterDelReg(QWidget* owner, cadastre::TFilterDelReg& f) {
  TFormFilterDelReg d(owner);
  d.SetAllCfgValue(f);
  if (RunFiltersDialog(d) != QDialog::Accepted) return false;
  f = d.Filter();
  return true;
}

}  // namespace plovit::cadastre::gui
