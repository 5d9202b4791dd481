#include "FormCalcRadOpt.h"

#include "IniFonts.h"
#include "CalcRadDoc.h"
#include "CalcRadTexts.h"
#include "EditReal.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxes.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

namespace plovit::survey::gui {

namespace {

// Lines of the options dialog (kRadLangOpt + n) with their built-in texts.
enum : int {
  toCaption = kRadLangOpt,
  toGrpStn,
  toOnlySt,
  toGrpMas,
  toUseInc,
  toIdSt,
  toIdVz,
  toOr,
  toGrpRad,
  toAddPtSt,
  toCalcZ,
  toGrpAng,
  toColHz,
  toIdxVt,
  toGrpDist,
  toRedCK,
  toReduce,
  toRdFact,
  toRdCmKm,
  toRdFtMi,
  toDstStad,
  toGrpTol,
  toTolHz,
  toTolNE,
  toTolZ,
  toOk,
  toCancel,
  toReset,
  toGrad,
  toHelp,
};

QGroupBox* Group(int line, const char* ro, QWidget* parent) {
  auto* g = new QGroupBox(RadCapt(line, ro), parent);
  QFont f = g->font();
  f.setBold(true);
  g->setFont(f);
  // The controls inside keep the normal weight.
  g->setStyleSheet(QStringLiteral("QGroupBox > * { font-weight: normal; }"));
  return g;
}

TEditReal* RealEdit(QWidget* parent, const QString& um, int dec, const char* name) {
  // The unit stands in a label of the layout beside the edit.
  auto* e = new TEditReal(parent);
  e->setObjectName(QLatin1String(name));
  e->SetOptValue(um, dec, -1e30, 1e30, 0);
  e->setMinimumWidth(150);
  return e;
}

}  // namespace

TFormCalcRadOpt::TFormCalcRadOpt(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormCalcRadOpt"));
  // The options font (the window font's name at the options size).
  {
    QFont f = font();
    frame::IniFonts().SetFontToOpt(f);
    setFont(f);
  }
  setWindowTitle(RadCapt(toCaption, "Opţiuni calcul radiate"));
  auto* root = new QVBoxLayout(this);

  auto* gStn = Group(toGrpStn, "Tabel puncte de staţie", this);
  auto* lStn = new QHBoxLayout(gStn);
  FOnlySt = new QCheckBox(RadCapt(toOnlySt, "Adiţionează doar puncte cu codul de staţie"), gStn);
  FOnlySt->setObjectName(QStringLiteral("OnlySt"));
  FCodSt = new QLineEdit(gStn);
  FCodSt->setObjectName(QStringLiteral("CodSt"));
  FCodSt->setMaximumWidth(90);
  lStn->addWidget(FOnlySt, 1);
  lStn->addWidget(FCodSt);
  root->addWidget(gStn);

  auto* gMas = Group(toGrpMas, "Tabel măsurători", this);
  auto* lMas = new QGridLayout(gMas);
  FUseInc = new QCheckBox(RadCapt(toUseInc, "Utilizează increment pentru punctele măsurate introduse manual"), gMas);
  FUseInc->setObjectName(QStringLiteral("UseInc"));
  FIncRad = new QSpinBox(gMas);
  FIncRad->setObjectName(QStringLiteral("IncRad"));
  FIncRad->setRange(INT_MIN, INT_MAX);
  lMas->addWidget(FUseInc, 0, 0, 1, 6);
  lMas->addWidget(FIncRad, 0, 6);
  const QString orText = RadCapt(toOr, "sau");
  for (int row = 0; row < 2; ++row) {
    lMas->addWidget(new QLabel(row == 0 ? RadCapt(toIdSt, "Cod identificare staţii la import măsurători")
                                        : RadCapt(toIdVz, "Cod identificare vize în reţea la import măsurători"),
                               gMas),
                    1 + row, 0);
    for (int k = 0; k < 3; ++k) {
      auto* e = new QLineEdit(gMas);
      e->setObjectName(QStringLiteral("%1%2").arg(row == 0 ? "IdSt" : "IdVz").arg(k + 1));
      e->setMaximumWidth(70);
      (row == 0 ? FIdSt : FIdVz)[k] = e;
      if (k > 0) lMas->addWidget(new QLabel(orText, gMas), 1 + row, 2 * k);
      lMas->addWidget(e, 1 + row, 2 * k + 1);
    }
  }
  root->addWidget(gMas);

  auto* gRad = Group(toGrpRad, "Tabel puncte radiate calculate", this);
  auto* lRad = new QVBoxLayout(gRad);
  FAddPtSt = new QCheckBox(RadCapt(toAddPtSt, "Include punctele de staţie la punctele radiate calculate"), gRad);
  FAddPtSt->setObjectName(QStringLiteral("AddPtSt"));
  FCalcZ = new QCheckBox(RadCapt(toCalcZ, "Se calculează cote"), gRad);
  FCalcZ->setObjectName(QStringLiteral("CalcZ"));
  lRad->addWidget(FAddPtSt);
  lRad->addWidget(FCalcZ);
  root->addWidget(gRad);

  const QString grad = RadCapt(toGrad, "grad");
  auto* gAng = Group(toGrpAng, "Corecţii unghiulare", this);
  auto* lAng = new QGridLayout(gAng);
  FColHz = RealEdit(gAng, {}, 4, "ColHz");
  FIdxVt = RealEdit(gAng, {}, 4, "IdxVt");
  lAng->addWidget(new QLabel(RadCapt(toColHz, "Colimaţie Hz"), gAng), 0, 0);
  lAng->addWidget(FColHz, 0, 1);
  lAng->addWidget(new QLabel(grad, gAng), 0, 2);
  lAng->addWidget(new QLabel(RadCapt(toIdxVt, "Er. index V"), gAng), 0, 3);
  lAng->addWidget(FIdxVt, 0, 4);
  lAng->addWidget(new QLabel(grad, gAng), 0, 5);
  root->addWidget(gAng);

  auto* gDist = Group(toGrpDist, "Corecţii pe distanţe şi diferenţe de nivel", this);
  auto* lDist = new QGridLayout(gDist);
  FRedCK = new QCheckBox(
      RadCapt(toRedCK, "Elimină influenţa curburii pământului şi a refracţiei atmosferice (k = 0.13)"), gDist);
  FRedCK->setObjectName(QStringLiteral("RedCK"));
  lDist->addWidget(FRedCK, 0, 0, 1, 2);
  lDist->addWidget(new QLabel(RadCapt(toReduce, "Reducerea distanţelor la planul de proiecţie"), gDist), 1, 0, 1, 2);
  const char* rdTexts[3] = {"utilizează factor de scară", "utilizează cm/Km", "utilizează feet/miles"};
  for (int k = 0; k < 3; ++k) {
    FOptRd[k] = new QRadioButton(RadCapt(toRdFact + k, rdTexts[k]), gDist);
    FOptRd[k]->setObjectName(QStringLiteral("OptRD%1").arg(k));
    FRd[k] = RealEdit(gDist, {}, k == 0 ? 12 : 15, k == 0 ? "RdFact" : k == 1 ? "RdCmKm" : "RdFtMi");
    lDist->addWidget(FOptRd[k], 2 + k, 0);
    lDist->addWidget(FRd[k], 2 + k, 1);
    connect(FOptRd[k], &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
  }
  FDstStad = new QCheckBox(RadCapt(toDstStad, "Distanţe măsurate stadimetric"), gDist);
  FDstStad->setObjectName(QStringLiteral("DstStad"));
  lDist->addWidget(FDstStad, 5, 0, 1, 2);
  root->addWidget(gDist);

  auto* gTol = Group(toGrpTol, "Toleranţe", this);
  auto* lTol = new QGridLayout(gTol);
  FTolHz = RealEdit(gTol, {}, 4, "TolHz");
  FTolNE = RealEdit(gTol, {}, 15, "TolNE");
  FTolZ = RealEdit(gTol, {}, 15, "TolZ");
  // Up to 15 decimals typed; shown as the number is ("0.15", not fifteen
  // decimals of zeros).
  for (TEditReal* e : {FTolNE, FTolZ}) e->Options().SetNoFormat(true);
  FUmNE = new QLabel(gTol);
  FUmZ = new QLabel(gTol);
  FLblTolZ = new QLabel(RadCapt(toTolZ, "Z"), gTol);
  lTol->addWidget(new QLabel(RadCapt(toTolHz, "Orientare"), gTol), 0, 0);
  lTol->addWidget(FTolHz, 0, 1);
  lTol->addWidget(new QLabel(grad, gTol), 0, 2);
  lTol->addWidget(new QLabel(RadCapt(toTolNE, "N, E"), gTol), 1, 0);
  lTol->addWidget(FTolNE, 1, 1);
  lTol->addWidget(FUmNE, 1, 2);
  lTol->addWidget(FLblTolZ, 2, 0);
  lTol->addWidget(FTolZ, 2, 1);
  lTol->addWidget(FUmZ, 2, 2);
  root->addWidget(gTol);

  BuildButtonRow(root);
  for (QCheckBox* c : {FOnlySt, FUseInc, FCalcZ})
    connect(c, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
  connect(FDstStad, &QCheckBox::toggled, this, [this](bool on) {
    if (on && FArmed) {
      if (WarnStadia)
        WarnStadia();
      else
        ui::ShowAtentMsg(RadCapt(rmStadia, "Distanţele stadimetrice se calculează din unghiul vertical: "
                                           "verificaţi că distanţele importate sunt stadimetrice."));
    }
  });

  AskReset = [] {
    return ui::ShowConfirmMsg(RadCapt(rmResetOpt, "Se încarcă valorile implicite ale tuturor opţiunilor?")) ==
           ui::mrYes;
  };
  SetAllValue(0, OptGenCalcRadRec{}, OptCalcRadRec{});
}

// Reset, help, OK and cancel under the groups.
void TFormCalcRadOpt::BuildButtonRow(QVBoxLayout* root) {
  auto* buttons = new QHBoxLayout;
  auto* bReset = new QPushButton(RadCapt(toReset, "Încărcaţi valorile implicite"), this);
  bReset->setObjectName(QStringLiteral("Reset"));
  auto* bHelp = new QPushButton(RadCapt(toHelp, "Ajutor"), this);
  bHelp->setObjectName(QStringLiteral("Help"));
  auto* bOk = new QPushButton(RadCapt(toOk, "Ok"), this);
  bOk->setObjectName(QStringLiteral("Ok"));
  bOk->setDefault(true);
  auto* bCancel = new QPushButton(RadCapt(toCancel, "Renunţă"), this);
  bCancel->setObjectName(QStringLiteral("Cancel"));
  buttons->addWidget(bReset);
  buttons->addWidget(bHelp);
  buttons->addStretch(1);
  buttons->addWidget(bOk);
  buttons->addWidget(bCancel);
  root->addLayout(buttons);

  connect(bReset, &QPushButton::clicked, this, [this] { ResetClick(); });
  connect(bOk, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(bHelp, &QPushButton::clicked, this, [this] { ShowHelp(); });
}

void TFormCalcRadOpt::SetAllValue(int tipUnitSys, const OptGenCalcRadRec& gen, const OptCalcRadRec& calc) {
  FTipUnitSys = tipUnitSys;
  FGen = gen;
  FCalc = calc;
  FArmed = false;
  ShowValues();
  FArmed = true;
}

void TFormCalcRadOpt::ShowValues() {
  const bool armed = FArmed;
  FArmed = false;
  FOnlySt->setChecked(FGen.OnlySt);
  FCodSt->setText(FGen.CodSt);
  FUseInc->setChecked(FGen.UseInc);
  FIncRad->setValue(FGen.IncRad);
  const QString* ids[3] = {&FGen.IdSt1, &FGen.IdSt2, &FGen.IdSt3};
  const QString* vzs[3] = {&FGen.IdVz1, &FGen.IdVz2, &FGen.IdVz3};
  for (int k = 0; k < 3; ++k) {
    FIdSt[k]->setText(*ids[k]);
    FIdVz[k]->setText(*vzs[k]);
  }
  FAddPtSt->setChecked(FCalc.AddPtSt);
  FCalcZ->setChecked(FCalc.CalcZ);
  FColHz->SetValueReal(FCalc.ColHz);
  FIdxVt->SetValueReal(FCalc.IdxVt);
  FRedCK->setChecked(FCalc.RedCK);
  const int rd = FCalc.OptRD <= 2 ? FCalc.OptRD : 0;
  for (int k = 0; k < 3; ++k) {
    FOptRd[k]->setChecked(k == rd);
    if (k == rd)
      FRd[k]->SetValueReal(RadEntryFromFactSc(uint8_t(k), FCalc.FactSc));
    else {
      FRd[k]->SetValueReal(0);  // ends the edit's initial state, so that typing counts
      FRd[k]->clear();
    }
  }
  FDstStad->setChecked(FCalc.DstStad);
  FTolHz->SetValueReal(FCalc.TolHz);
  FTolNE->SetValueReal(FCalc.TolNE);
  FTolZ->SetValueReal(FCalc.TolZ);
  const QString um = FTipUnitSys == 1 ? QStringLiteral("feet") : QStringLiteral("m");
  FUmNE->setText(um);
  FUmZ->setText(um);
  UpdateEnabled();
  FArmed = armed;
}

void TFormCalcRadOpt::UpdateEnabled() {
  FCodSt->setEnabled(FOnlySt->isChecked());
  FIncRad->setEnabled(FUseInc->isChecked());
  FLblTolZ->setEnabled(FCalcZ->isChecked());
  FTolZ->setEnabled(FCalcZ->isChecked());
  for (int k = 0; k < 3; ++k) FRd[k]->setEnabled(FOptRd[k]->isChecked());
}

void TFormCalcRadOpt::ResetClick() {
  if (!AskReset || !AskReset()) return;
  FGen = RadResetGenOptions();
  FCalc = RadResetCalcOptions();
  ShowValues();
}

void TFormCalcRadOpt::OkClick() {
  FGen.OnlySt = FOnlySt->isChecked();
  FGen.CodSt = FCodSt->text().trimmed();
  FGen.UseInc = FUseInc->isChecked();
  FGen.IncRad = FIncRad->value();
  QString* ids[3] = {&FGen.IdSt1, &FGen.IdSt2, &FGen.IdSt3};
  QString* vzs[3] = {&FGen.IdVz1, &FGen.IdVz2, &FGen.IdVz3};
  for (int k = 0; k < 3; ++k) {
    *ids[k] = FIdSt[k]->text().trimmed();
    *vzs[k] = FIdVz[k]->text().trimmed();
  }
  FCalc.AddPtSt = FAddPtSt->isChecked();
  FCalc.CalcZ = FCalcZ->isChecked();
  FCalc.ColHz = FColHz->ValueReal();
  FCalc.IdxVt = FIdxVt->ValueReal();
  FCalc.RedCK = FRedCK->isChecked();
  for (int k = 0; k < 3; ++k)
    if (FOptRd[k]->isChecked()) {
      FCalc.OptRD = uint8_t(k);
      FCalc.FactSc = RadFactScFromEntry(uint8_t(k), FRd[k]->ValueReal());
    }
  FCalc.DstStad = FDstStad->isChecked();
  FCalc.TolHz = FTolHz->ValueReal();
  FCalc.TolNE = FTolNE->ValueReal();
  FCalc.TolZ = FTolZ->ValueReal();
  accept();
}

void TFormCalcRadOpt::ShowHelp() {
  frame::ShowHelpTopic(frame::LangFile().ChmFile(), QStringLiteral("OptCrad"), QStringLiteral(".htm"));
}

void TFormCalcRadOpt::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ShowHelp();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool ExecCalcRadOpt(QWidget* parent, int tipUnitSys, OptGenCalcRadRec& gen, OptCalcRadRec& calc) {
  TFormCalcRadOpt f(parent);
  f.SetAllValue(tipUnitSys, gen, calc);
  if (f.exec() != QDialog::Accepted) return false;
  gen = f.GetGenValue();
  calc = f.GetRadValue();
  return true;
}

}  // namespace plovit::survey::gui
