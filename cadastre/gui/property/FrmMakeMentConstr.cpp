#include "FrmMakeMentConstr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QApplication>
#include <QDateEdit>
#include <QVBoxLayout>

#include "IniFonts.h"
#include "EditReal.h"
#include "VclStyles.h"
#include "PropDlgTexts.h"
#include "VudGlobals.h"

namespace plovit::cadastre::gui {

namespace {

QComboBox* Combo(QWidget* owner, const char* name, std::initializer_list<const char*> items) {
  auto* c = new QComboBox(owner);
  c->setObjectName(QLatin1String(name));
  c->setEditable(true);
  for (const char* i : items) c->addItem(QString::fromUtf8(i));
  c->setMaxVisibleItems(int(items.size()));
  c->setCurrentIndex(-1);
  c->setEditText(QString());
  return c;
}

QSpinBox* Spin(QWidget* owner, const char* name, int min, int max, int value) {
  auto* s = new QSpinBox(owner);
  s->setObjectName(QLatin1String(name));
  s->setRange(min, max);
  s->setValue(value);
  return s;
}

QCheckBox* Check(QWidget* owner, const char* name, int line, const char* ro) {
  auto* c = new QCheckBox(PropTxt(line, ro), owner);
  c->setObjectName(QLatin1String(name));
  return c;
}

TEditReal* Area(QWidget* owner, const char* name, bool readOnly) {
  auto* e = new TEditReal(owner);
  e->setObjectName(QLatin1String(name));
  e->SetOptValue(QStringLiteral("mp"), cadastre::NrZecSupConstr, 0, 1e12, 0);
  e->SetHasNumber(false);
  e->setReadOnly(readOnly);
  return e;
}

// A row's caption in the grid.
QLabel* RowLabel(QWidget* owner, int line, const char* ro) { return new QLabel(PropTxt(line, ro), owner); }

double AreaValue(const TEditReal* e) { return e->HasNumber() ? e->ValueReal() : 0; }

}  // namespace

// The height regime: the levels' boxes and counts.
void TFormMakeMentConstr::BuildRegim(QGridLayout* g, int& row) {
  auto* regim = new QGroupBox(PropTxt(302, "Regim de înălţime"), this);
  regim->setObjectName(QStringLiteral("GroupRegim"));
  auto* rg = new QGridLayout(regim);
  CheckSubsol = Check(regim, "CheckSubsol", 303, "Subsol, număr nivele:");
  SpinSubsol = Spin(regim, "SpinSubsol", 1, 1000, 1);
  CheckDemisol = Check(regim, "CheckDemisol", 304, "Demisol");
  CheckParter = Check(regim, "CheckParter", 305, "Parter");
  CheckMezanin = Check(regim, "CheckMezanin", 306, "Mezanin");
  CheckEtaje = Check(regim, "CheckEtaje", 307, "Etaje, număr:");
  SpinEtaje = Spin(regim, "SpinEtaje", 1, 1000, 1);
  CheckRetrase = Check(regim, "CheckRetrase", 308, "Etaje retrase, număr:");
  SpinRetrase = Spin(regim, "SpinRetrase", 1, 1000, 1);
  CheckMansarda = Check(regim, "CheckMansarda", 309, "Mansardă");
  CheckTerasa = Check(regim, "CheckTerasa", 310, "Terasă pe acoperiş");
  CheckGradina = Check(regim, "CheckGradina", 311, "Grădină pe acoperiş");
  CheckPod = Check(regim, "CheckPod", 312, "Pod");
  rg->addWidget(CheckSubsol, 0, 0);
  rg->addWidget(SpinSubsol, 0, 1);
  rg->addWidget(CheckDemisol, 0, 2);
  rg->addWidget(CheckParter, 0, 3);
  rg->addWidget(CheckMezanin, 0, 4);
  rg->addWidget(CheckEtaje, 1, 0);
  rg->addWidget(SpinEtaje, 1, 1);
  rg->addWidget(CheckRetrase, 1, 2);
  rg->addWidget(SpinRetrase, 1, 3);
  rg->addWidget(CheckMansarda, 1, 4);
  rg->addWidget(CheckTerasa, 2, 0);
  rg->addWidget(CheckGradina, 2, 2);
  rg->addWidget(CheckPod, 2, 4);
  g->addWidget(regim, row++, 0, 1, 6);
}

// The stairs, the apartments, the units and the parking places.
void TFormMakeMentConstr::BuildCounts(QGridLayout* g, int& row) {
  SpinScari = Spin(this, "SpinScari", 0, 100, 0);
  g->addWidget(RowLabel(this, 313, "Număr de scări de intrare"), row, 0);
  g->addWidget(SpinScari, row++, 1);
  LabelApScara = RowLabel(this, 314, "Număr de apartamente pe scară");
  SpinApScara = Spin(this, "SpinApScara", 0, 1000, 0);
  g->addWidget(LabelApScara, row, 0);
  g->addWidget(SpinApScara, row++, 1);
  CheckUI = Check(this, "CheckUI", 315, "Număr unităţi individuale");
  SpinUI = Spin(this, "SpinUI", 0, 100000, 0);
  g->addWidget(CheckUI, row, 0);
  g->addWidget(SpinUI, row++, 1);
  CheckParkIn = Check(this, "CheckParkIn", 316, "Număr locuri de parcare în interior");
  SpinParkIn = Spin(this, "SpinParkIn", 0, 100000, 0);
  g->addWidget(CheckParkIn, row, 0);
  g->addWidget(SpinParkIn, row++, 1);
  CheckParkOut = Check(this, "CheckParkOut", 317, "Număr locuri de parcare în exterior");
  SpinParkOut = Spin(this, "SpinParkOut", 0, 100000, 0);
  g->addWidget(CheckParkOut, row, 0);
  g->addWidget(SpinParkOut, row++, 1);
}

// The foundation, the walls, the roof and the year of building.
void TFormMakeMentConstr::BuildMaterials(QGridLayout* g, int& row) {
  ComboFundatie = Combo(this, "ComboFundatie",
                        {"talpă din beton cu grinzi din beton armat", "talpă din piatră cu grinzi din beton armat",
                         "grinzi din beton armat", "radier din beton armat", "placă din beton armat",
                         "bolţari umpluţi cu beton", "bolţari umpluţi cu piatră", "bolţari",
                         "pe piloni din beton armat", "pe piloni din oţel", "pe piloni din lemn",
                         "pe piloţi din beton armat", "pe piloţi din oţel", "pe piloţi din lemn"});
  g->addWidget(RowLabel(this, 318, "Tip fundaţie"), row, 0);
  g->addWidget(ComboFundatie, row++, 1, 1, 4);
  ComboZidarie = Combo(this, "ComboZidarie",
                       {"cărămidă", "B.C.A.", "paiantă", "lemn", "metal", "beton armat", "beton + B.C.A.",
                        "beton + cărămidă", "beton + lemn", "cărămidă + lemn", "B.C.A + lemn", "tablă",
                        "panouri metalice", "panouri beton"});
  ComboZidarie->setCurrentIndex(0);
  g->addWidget(RowLabel(this, 319, "Tip zidărie"), row, 0);
  g->addWidget(ComboZidarie, row++, 1, 1, 4);
  ComboStructura = Combo(this, "ComboStructura",
                         {"cu şarpantă din lemn", "cu şarpantă din metal", "cu şarpantă din beton armat", "plat",
                          "terasă"});
  ComboInvelitoare =
      Combo(this, "ComboInvelitoare",
            {"ţiglă metalică", "ţiglă ceramică", "ţiglă din beton", "ţiglă", "tablă zincată", "tablă de inox",
             "tablă de cupru", "tablă", "şindrilă din lemn", "şindrilă bituminoasă", "folie bituminoasă",
             "piatră naturală", "azbociment", "metal", "lemn", "beton", "bitum", "cauciuc", "paie", "stuf", "sticlă",
             "ardezie", "PVC", "plăci ceramice", "spaţiu verde"});
  g->addWidget(RowLabel(this, 320, "Tip acoperiş"), row, 0);
  g->addWidget(ComboStructura, row, 1);
  g->addWidget(ComboInvelitoare, row++, 3, 1, 2);
  CheckAn = Check(this, "CheckAn", 321, "Anul construirii");
  DateAn = new QDateEdit(QDate::currentDate(), this);
  DateAn->setObjectName(QStringLiteral("DateAn"));
  DateAn->setDisplayFormat(QStringLiteral("yyyy"));
  DateAn->setDateRange(QDate(1000, 1, 1), QDate(9999, 12, 31));
  DateAn->setCalendarPopup(false);
  g->addWidget(CheckAn, row, 0);
  g->addWidget(DateAn, row++, 1);
}

// The built areas and the terraces.
void TFormMakeMentConstr::BuildAreas(QGridLayout* g, int& row) {
  CheckSc = Check(this, "CheckSc", 322, "Suprafaţa construită la sol");
  EditSc = Area(this, "EditSc", true);
  CheckScd = Check(this, "CheckScd", 323, "Suprafaţa construită desfăşurată");
  EditScd = Area(this, "EditScd", true);
  EditSubsolA = Area(this, "EditSubsolA", false);
  EditDemisolA = Area(this, "EditDemisolA", false);
  EditMansardaA = Area(this, "EditMansardaA", false);
  LabelSubsolA = RowLabel(this, 324, "Suprafaţă subsol");
  LabelDemisolA = RowLabel(this, 325, "Suprafaţă demisol");
  LabelMansardaA = RowLabel(this, 326, "Mansardă");
  const QString terasa = PropTxt(327, "Terasa");
  QWidget* left[5][2] = {{CheckSc, EditSc}, {CheckScd, EditScd}, {LabelSubsolA, EditSubsolA},
                         {LabelDemisolA, EditDemisolA}, {LabelMansardaA, EditMansardaA}};
  for (int i = 0; i < 5; ++i) {
    EditTerase[i] = Area(this, "EditTerasa", false);
    EditTerase[i]->setObjectName(QStringLiteral("EditTerasa%1").arg(i + 1));
    auto* tl = new QLabel(terasa + QStringLiteral(" %1").arg(i + 1), this);
    tl->setObjectName(QStringLiteral("LabelTerasa%1").arg(i + 1));
    g->addWidget(left[i][0], row, 0);
    g->addWidget(left[i][1], row, 1);
    g->addWidget(tl, row, 3);
    g->addWidget(EditTerase[i], row++, 4);
  }
}

// The mention's text and the dialog's buttons.
void TFormMakeMentConstr::BuildMemoAndButtons(QVBoxLayout* v, QGridLayout* g) {
  auto* memoLabel = new QLabel(PropTxt(328, "Textul menţiunii:"), this);
  memoLabel->setObjectName(QStringLiteral("LabelMemo"));
  // Room for the unit the area edits show right of their boxes.
  const int unitRoom = fontMetrics().horizontalAdvance(QStringLiteral("mp")) + 12;
  g->setColumnMinimumWidth(2, unitRoom);
  g->setColumnMinimumWidth(5, unitRoom);
  v->addWidget(memoLabel);
  Memo = new QPlainTextEdit(this);
  Memo->setObjectName(QStringLiteral("Memo"));
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setFixedHeight(fontMetrics().lineSpacing() * 5 + 2 * Memo->frameWidth() + 8);
  v->addWidget(Memo);
  auto* buttons = new QHBoxLayout;
  ButtonSave = new QPushButton(PropTxt(329, "Salvaţi menţiunea"), this);
  ButtonSave->setObjectName(QStringLiteral("ButtonSave"));
  ButtonSave->setDefault(true);
  ButtonCancel = new QPushButton(PropTxt(330, "Anulaţi"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  buttons->addStretch(1);
  buttons->addWidget(ButtonSave);
  buttons->addWidget(ButtonCancel);
  v->addLayout(buttons);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// The dialog's events: every control remakes the mention.
void TFormMakeMentConstr::ConnectWindow() {
  connect(ButtonSave, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(Memo, &QPlainTextEdit::textChanged, this,
          [this] { ButtonSave->setEnabled(!Memo->toPlainText().isEmpty()); });
  for (QCheckBox* c : findChildren<QCheckBox*>()) connect(c, &QCheckBox::toggled, this, [this] { AllChange(); });
  for (QSpinBox* s : findChildren<QSpinBox*>())
    connect(s, qOverload<int>(&QSpinBox::valueChanged), this, [this] { AllChange(); });
  for (QComboBox* c : findChildren<QComboBox*>())
    connect(c, &QComboBox::currentTextChanged, this, [this] { AllChange(); });
  connect(DateAn, &QDateEdit::dateChanged, this, [this] { AllChange(); });
  for (TEditReal* e : findChildren<TEditReal*>()) connect(e, &QLineEdit::textChanged, this, [this] { AllChange(); });
}

TFormMakeMentConstr::TFormMakeMentConstr(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormMakeMentConstr"));
  setWindowTitle(PropTxt(300, "Menţiune construcţie"));
  {
    QFont f = font();
    frame::IniFonts().SetFontToOpt(f);
    setFont(f);
  }
  auto* v = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  v->addLayout(g);
  int row = 0;
  ComboTip = Combo(this, "ComboTip",
                   {"Locuinţă", "Bloc", "Garaj", "Anexă", "Anexă gospodărească", "Magazie", "Şopron", "Grajd",
                    "Foişor", "Hală în construcţie", "Hală industrială", "Clădire adminstrativă (birouri)",
                    "Clădire adminstrativă (şcoală)", "Clădire adminstrativă (grădiniţă)",
                    "Clădire adminstrativă (primărie)", "Clădire adminstrativă (spaţiu comercial)"});
  g->addWidget(RowLabel(this, 301, "Tip construcţie"), row, 0);
  g->addWidget(ComboTip, row++, 1, 1, 4);

  BuildRegim(g, row);           // the height regime
  BuildCounts(g, row);          // the stairs, units, parking places
  BuildMaterials(g, row);       // foundation, walls, roof, year
  BuildAreas(g, row);           // the areas and the terraces
  BuildMemoAndButtons(v, g);    // the text and the buttons
  ConnectWindow();
  AllChange();
}

void TFormMakeMentConstr::Preset(int levels, int units, const QString& sc, const QString& scd) {
  const TMentConstrOptions o = MentConstrPreset(levels, units, sc, scd);
  FBusy = true;
  CheckParter->setChecked(o.parter);
  CheckEtaje->setChecked(o.etaje);
  SpinEtaje->setValue(o.etajeNr);
  SpinUI->setValue(o.nrUI);
  CheckUI->setChecked(o.hasUI);
  CheckSc->setChecked(o.hasSc);
  if (o.sc > 0) {
    EditSc->SetHasNumber(true);
    EditSc->SetValueReal(o.sc);
  }
  CheckScd->setChecked(o.hasScd);
  if (o.scd > 0) {
    EditScd->SetHasNumber(true);
    EditScd->SetValueReal(o.scd);
  }
  FBusy = false;
  AllChange();
}

TMentConstrOptions TFormMakeMentConstr::Options() const {
  TMentConstrOptions o;
  o.tip = ComboTip->currentText();
  o.subsol = CheckSubsol->isChecked(), o.subsolNiv = SpinSubsol->value();
  o.demisol = CheckDemisol->isChecked(), o.parter = CheckParter->isChecked(), o.mezanin = CheckMezanin->isChecked();
  o.etaje = CheckEtaje->isChecked(), o.etajeNr = SpinEtaje->value();
  o.retrase = CheckRetrase->isChecked(), o.retraseNr = SpinRetrase->value();
  o.mansarda = CheckMansarda->isChecked(), o.terasa = CheckTerasa->isChecked();
  o.gradina = CheckGradina->isChecked(), o.pod = CheckPod->isChecked();
  o.scari = SpinScari->value(), o.apPeScara = SpinApScara->value();
  o.hasUI = CheckUI->isChecked(), o.nrUI = SpinUI->value();
  o.parkIn = CheckParkIn->isChecked(), o.parkInNr = SpinParkIn->value();
  o.parkOut = CheckParkOut->isChecked(), o.parkOutNr = SpinParkOut->value();
  o.fundatie = ComboFundatie->currentText(), o.zidarie = ComboZidarie->currentText();
  o.structura = ComboStructura->currentText(), o.invelitoare = ComboInvelitoare->currentText();
  o.hasAn = CheckAn->isChecked(), o.an = DateAn->date().year();
  o.hasSc = CheckSc->isChecked(), o.sc = AreaValue(EditSc);
  o.hasScd = CheckScd->isChecked(), o.scd = AreaValue(EditScd);
  o.subsolA = AreaValue(EditSubsolA), o.demisolA = AreaValue(EditDemisolA), o.mansardaA = AreaValue(EditMansardaA);
  for (int i = 0; i < 5; ++i) o.terase[size_t(i)] = AreaValue(EditTerase[i]);
  return o;
}

void TFormMakeMentConstr::UpdateEnabled() {
  SpinSubsol->setEnabled(CheckSubsol->isChecked());
  SpinEtaje->setEnabled(CheckEtaje->isChecked());
  SpinRetrase->setEnabled(CheckRetrase->isChecked());
  const bool scari = SpinScari->value() > 0;
  LabelApScara->setEnabled(scari);
  SpinApScara->setEnabled(scari);
  SpinUI->setEnabled(CheckUI->isChecked());
  SpinParkIn->setEnabled(CheckParkIn->isChecked());
  SpinParkOut->setEnabled(CheckParkOut->isChecked());
  DateAn->setEnabled(CheckAn->isChecked());
  EditSc->setEnabled(CheckSc->isChecked());
  EditScd->setEnabled(CheckScd->isChecked());
  LabelSubsolA->setEnabled(CheckSubsol->isChecked());
  EditSubsolA->setEnabled(CheckSubsol->isChecked());
  LabelDemisolA->setEnabled(CheckDemisol->isChecked());
  EditDemisolA->setEnabled(CheckDemisol->isChecked());
  LabelMansardaA->setEnabled(CheckMansarda->isChecked());
  EditMansardaA->setEnabled(CheckMansarda->isChecked());
}

void TFormMakeMentConstr::AllChange() {
  if (FBusy) return;
  UpdateEnabled();
  Memo->setPlainText(ComposeMentConstr(Options()));
}

void TFormMakeMentConstr::ApplyActivationLook() {
  DateAn->setDisplayFormat(QStringLiteral("yyyy"));
  for (TEditReal* e : {EditSc, EditScd}) {
    if (!ui::StyleServicesEnabled()) {
      e->setPalette(QPalette());
      continue;
    }
    const QPalette app = QApplication::palette();
    QPalette p = e->palette();
    const QColor base = ui::GetHighLightColor(app.color(QPalette::Disabled, QPalette::Button), 20);
    const QColor text = app.color(QPalette::Disabled, QPalette::ButtonText);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      p.setColor(group, QPalette::Base, base);
      p.setColor(group, QPalette::Text, text);
    }
    e->setPalette(p);
  }
}

void TFormMakeMentConstr::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  ApplyActivationLook();
}

bool TFormMakeMentConstr::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) ApplyActivationLook();
  return QDialog::event(e);
}

QString TFormMakeMentConstr::MemoText() const { return Memo->toPlainText(); }

bool ShowFormMakeMentConstr(QWidget* owner, int levels, int units, const QString& sc, const QString& scd,
                            QString& mention) {
  TFormMakeMentConstr form(owner);
  form.Preset(levels, units, sc, scd);
  if (form.exec() != QDialog::Accepted) return false;
  mention = MentionToOneLine(form.MemoText());
  return true;
}

}  // namespace plovit::cadastre::gui
