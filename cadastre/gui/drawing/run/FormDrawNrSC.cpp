#include "FormDrawNrSC.h"

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "EditReal.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "LangFile.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "PadSettings.h"
#include "Parcela.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace plovit::cadastre::gui {

namespace {

// The built-in Romanian texts of the lines kNrSCFirstLine + i.
const char* const kNrSCTexts[] = {
    "Desenarea numerelor sectoarelor cadastrale în planşe",
    "Şterge blocurile „...” din interiorul planşelor selectate",
    "Caută spaţiu liber în jurul punctului de inserţie pentru evitarea suprapunerilor",
    "Diametrul blocului „...”:",
    "Evită desenarea blocului „...” dacă suprafaţa obţinută din intersecţia dintre limita sectorului cadastral și "
    "limita planşei este mai mică de:",
    "mp",
    "Pentru sectoarele cadastrale din extravilan la inserţia blocului aplică factorul de scară:",
    "Pentru sectoarele cadastrale din intravilan la inserţia blocului aplică factorul de scară:",
    "Pentru sectoarele cadastrale mixte la inserţia blocului aplică factorul de scară:",
    "Scara planului 1:...",
    "Selectaţi limitele planşelor",
    "Desenaţi",
    "Anulaţi",
};
constexpr int kNrSCTextCount = int(sizeof(kNrSCTexts) / sizeof(kNrSCTexts[0]));

// The real-number edit of a setting; lowOpen: the lowest value itself is
// refused.
TEditReal* RealEdit(QWidget* p, int decimals, double lo, double hi, bool lowOpen = false) {
  auto* e = new TEditReal(p);
  e->SetOptValue(QString(), decimals, lo, hi, std::max(lo, std::min(hi, 1.0)));
  e->Options().SetIncludeMin(!lowOpen);
  return e;
}

}  // namespace

TFormDrawNrSC::TFormDrawNrSC(QWidget* owner, TModeVUD mode, const TPoly2D* polyContur, const cadastre::TWorkRowStore* rows,
                             const QString& sectNr, const QString& fileBlk, const QString& attrName,
                             double lngMaxAtr, const QString& layText, int32_t culLay, double grosLay,
                             uint8_t destTeren, double scPlan, const TNrSCFiles& files)
    : QDialog(owner),
      FModeVUD(mode == cadastre::tmUAT ? cadastre::tmUAT : cadastre::tmSC),
      FPolyContur(polyContur),
      FRowsUAT(rows),
      FSectNr(sectNr),
      FDestTerenSC(destTeren),
      FScPlan(scPlan > 0 ? scPlan : 1000),
      FFiles(files) {
  FBlk.File = fileBlk;
  FBlk.AttrName = attrName;
  FBlk.LngMaxAtr = lngMaxAtr;
  FBlk.Lay = layText;
  FBlk.Cul = culLay;
  FBlk.Gros = grosLay;
  if (FFiles.IniFile.isEmpty()) FFiles.IniFile = PadOptionsFile();
  setObjectName(QStringLiteral("FormDrawNrSC"));
  setWindowTitle(Text(0));
  const QString name = FBlk.Name();
  const auto withName = [&](int i) { return name.isEmpty() ? Text(i) : FillDots(Text(i), {name}); };

  CheckBoxDelBlkInsPlns = new QCheckBox(withName(1), this);
  CheckBoxFindPosBlk = new QCheckBox(Text(2), this);
  LabelDiamBlk = new QLabel(withName(3), this);
  EditRealDiamBlk = RealEdit(this, 1, 0, 1000);
  CheckBoxAvoidMinIns = new QCheckBox(withName(4), this);
  EditRealSupMinIns = RealEdit(this, 0, 0, 1e9);
  LabelSupMinIns = new QLabel(Text(5), this);
  LabelFactScExtrav = new QLabel(Text(6), this);
  LabelFactScIntrav = new QLabel(Text(7), this);
  LabelFactScMixt = new QLabel(Text(8), this);
  EditRealFactScExtrav = RealEdit(this, 6, 0, 1e6, true);
  EditRealFactScIntrav = RealEdit(this, 6, 0, 1e6, true);
  EditRealFactScMixt = RealEdit(this, 6, 0, 1e6, true);
  LabelScara = new QLabel(FillDots(Text(9), {RealToStrFix(FScPlan, 0)}), this);
  ButtonSelLimPlns = new QPushButton(Text(10), this);
  ButtonDraw = new QPushButton(Text(11), this);
  ButtonCancel = new QPushButton(Text(12), this);
  ButtonDraw->setDefault(true);
  ButtonDraw->setEnabled(false);
  const std::pair<QWidget*, const char*> names[] = {
      {CheckBoxDelBlkInsPlns, "CheckBoxDelBlkInsPlns"}, {CheckBoxFindPosBlk, "CheckBoxFindPosBlk"},
      {LabelDiamBlk, "LabelDiamBlk"},                   {EditRealDiamBlk, "EditRealDiamBlk"},
      {CheckBoxAvoidMinIns, "CheckBoxAvoidMinIns"},     {EditRealSupMinIns, "EditRealSupMinIns"},
      {LabelSupMinIns, "LabelSupMinIns"},               {LabelFactScExtrav, "LabelFactScExtrav"},
      {LabelFactScIntrav, "LabelFactScIntrav"},         {LabelFactScMixt, "LabelFactScMixt"},
      {EditRealFactScExtrav, "EditRealFactScExtrav"},   {EditRealFactScIntrav, "EditRealFactScIntrav"},
      {EditRealFactScMixt, "EditRealFactScMixt"},       {LabelScara, "LabelScara"},
      {ButtonSelLimPlns, "ButtonSelLimPlns"},           {ButtonDraw, "ButtonDraw"},
      {ButtonCancel, "ButtonCancel"}};
  for (const auto& [w, n] : names) w->setObjectName(QLatin1String(n));

  auto* g = new QGridLayout;
  g->addWidget(CheckBoxDelBlkInsPlns, 0, 0, 1, 3);
  g->addWidget(CheckBoxFindPosBlk, 1, 0, 1, 3);
  g->addWidget(LabelDiamBlk, 2, 0);
  g->addWidget(EditRealDiamBlk, 2, 1);
  g->addWidget(CheckBoxAvoidMinIns, 3, 0, 1, 3);
  g->addWidget(EditRealSupMinIns, 4, 1);
  g->addWidget(LabelSupMinIns, 4, 2);
  g->addWidget(LabelFactScExtrav, 5, 0);
  g->addWidget(EditRealFactScExtrav, 5, 1);
  g->addWidget(LabelFactScIntrav, 6, 0);
  g->addWidget(EditRealFactScIntrav, 6, 1);
  g->addWidget(LabelFactScMixt, 7, 0);
  g->addWidget(EditRealFactScMixt, 7, 1);
  g->addWidget(LabelScara, 8, 0, 1, 3);
  auto* b = new QHBoxLayout;
  b->addWidget(ButtonSelLimPlns);
  b->addStretch();
  b->addWidget(ButtonDraw);
  b->addWidget(ButtonCancel);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addLayout(b);

  // The settings, the controls' own values as defaults.
  {
    const auto ini = OpenOptionsReadOnly(FFiles.IniFile);
    SetSettings(ReadNrSCSettings(*ini));
  }
  connect(CheckBoxFindPosBlk, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
  connect(CheckBoxAvoidMinIns, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
  connect(ButtonSelLimPlns, &QPushButton::clicked, this, [this] { ButtonSelLimPlnsClick(); });
  connect(ButtonDraw, &QPushButton::clicked, this, [this] { ButtonDrawClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

  // The destination of the sector leaves only its own factor.
  if (FModeVUD == cadastre::tmSC && FDestTerenSC <= 2) {
    TEditReal* edits[3] = {EditRealFactScExtrav, EditRealFactScIntrav, EditRealFactScMixt};
    QLabel* labels[3] = {LabelFactScExtrav, LabelFactScIntrav, LabelFactScMixt};
    for (int i = 0; i < 3; ++i) {
      edits[i]->setEnabled(i == FDestTerenSC);
      labels[i]->setEnabled(i == FDestTerenSC);
    }
  }
  UpdateEnabled();

  FBus = BusWindow::Register(QStringLiteral("TFormDrawNrSC"), windowTitle());
  if (FBus) FBus->SetHandler([this](const CopyDataMessage& m) { return OnCopyData(m.text); });
}

TFormDrawNrSC::~TFormDrawNrSC() = default;

QString TFormDrawNrSC::Text(int i) const {
  const frame::TLangFile& lf = frame::LangFile();
  if (lf.Loaded()) {
    const QString t = lf.GetLangCapt(kNrSCFirstLine + i);
    if (!t.isEmpty()) return t;
  }
  return i >= 0 && i < kNrSCTextCount ? QString::fromUtf8(kNrSCTexts[i]) : QString();
}

void TFormDrawNrSC::SetSettings(const TNrSCSettings& s) {
  CheckBoxDelBlkInsPlns->setChecked(s.DelBlkInsPlns);
  CheckBoxFindPosBlk->setChecked(s.FindPosBlk);
  EditRealDiamBlk->SetValueReal(s.DiamBlk);
  CheckBoxAvoidMinIns->setChecked(s.AvoidMinIns);
  EditRealSupMinIns->SetValueReal(s.SupMinIns);
  EditRealFactScExtrav->SetValueReal(s.FactScExtrav);
  EditRealFactScIntrav->SetValueReal(s.FactScIntrav);
  EditRealFactScMixt->SetValueReal(s.FactScMixt);
}

TNrSCSettings TFormDrawNrSC::Settings() const {
  TNrSCSettings s;
  s.DelBlkInsPlns = CheckBoxDelBlkInsPlns->isChecked();
  s.FindPosBlk = CheckBoxFindPosBlk->isChecked();
  s.DiamBlk = EditRealDiamBlk->ValueReal();
  s.AvoidMinIns = CheckBoxAvoidMinIns->isChecked();
  s.SupMinIns = EditRealSupMinIns->ValueReal();
  s.FactScExtrav = EditRealFactScExtrav->ValueReal();
  s.FactScIntrav = EditRealFactScIntrav->ValueReal();
  s.FactScMixt = EditRealFactScMixt->ValueReal();
  return s;
}

void TFormDrawNrSC::UpdateEnabled() {
  EditRealDiamBlk->setEnabled(CheckBoxFindPosBlk->isChecked());
  LabelDiamBlk->setEnabled(CheckBoxFindPosBlk->isChecked());
  EditRealSupMinIns->setEnabled(CheckBoxAvoidMinIns->isChecked());
  LabelSupMinIns->setEnabled(CheckBoxAvoidMinIns->isChecked());
}

void TFormDrawNrSC::ButtonSelLimPlnsClick() {
  if (!CadWindowIsAvailable(BusHandle())) {
    cadastre::ShowMsgVUD(145);
    return;
  }
  FIdentPlns.Clear();
  ButtonDraw->setEnabled(false);
  SaveTwoLinesToFile(FFiles.ExchFile, QString::number(CadLinkMainWindow()), QString::number(BusHandle()),
                     etUnicode);
  TSendCadCmd cmd(BusHandle());
  cmd.WinCadBringToTop();
  cmd.AddCmd(QStringLiteral("+SelPlns "));
  cmd.Execute();
}

qint64 TFormDrawNrSC::OnCopyData(const QString& text) {
  if (text != QLatin1String("PLNS_SAVED")) return 0;
  FIdentPlns.Clear();
  FIdentPlns.LoadFromFile(FFiles.ExchFile);
  FXmin = FYmin = 1.6e306;
  FXmax = FYmax = -1.6e306;
  for (int i = 0; i < FIdentPlns.Count(); ++i)
    for (int k = 0; k < FIdentPlns.GetPoly2D(i)->Count(); ++k) {
      const TPt2DRec p = FIdentPlns.GetPoly2D(i)->GetPoint(k);
      FXmin = std::min(FXmin, p.X), FYmin = std::min(FYmin, p.Y);
      FXmax = std::max(FXmax, p.X), FYmax = std::max(FYmax, p.Y);
    }
  ButtonDraw->setEnabled(FIdentPlns.Count() > 0);
  if (QWidget* w = QApplication::activeWindow()) w->raise();
  raise();
  return 1;
}

void TFormDrawNrSC::ButtonDrawClick() {
  if (FIdentPlns.Count() == 0) return;
  if (!CadWindowIsAvailable(BusHandle())) {
    cadastre::ShowMsgVUD(76);
    return;
  }
  const TNrSCSettings s = Settings();
  FElemInsBlkList.Clear();
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TNrSCFinder f(FIdentPlns);
    if (FModeVUD == cadastre::tmSC) {
      if (FPolyContur) f.AddSector(FSectNr, FDestTerenSC, *FPolyContur, s, FElemInsBlkList);
    } else if (FRowsUAT) {
      for (const TNrSCSector& sec : NrSCSectorsFromRows(*FRowsUAT))
        f.AddSector(sec.Nr, sec.DT, sec.Limit, s, FElemInsBlkList);
    }
    FXmin = f.Xmin, FYmin = f.Ymin, FXmax = f.Xmax, FYmax = f.Ymax;
    QApplication::restoreOverrideCursor();
  }
  if (FElemInsBlkList.Count() > 0 &&
      WriteNrSCScript(FFiles.LspFile, FIdentPlns, FElemInsBlkList, FBlk, s, FScPlan, FXmin, FYmin, FXmax, FYmax)) {
    TSendCadCmd cmd(BusHandle());
    cmd.WinCadBringToTop();
    cmd.AddCmd(QStringLiteral("+DrawEnts "));
    cmd.Execute();
  }
  SaveNrSCSettings(FFiles.IniFile, s);
}

void ShowFormDrawNrSC(QWidget* owner, TModeVUD mode, const TPoly2D* polyContur, const cadastre::TWorkRowStore* rows,
                      const QString& sectNr, const QString& fileBlk, const QString& attrName, double lngMaxAtr,
                      const QString& layText, int32_t culLay, double grosLay, uint8_t destTeren, double scPlan,
                      const TNrSCFiles& files) {
  TFormDrawNrSC f(owner, mode, polyContur, rows, sectNr, fileBlk, attrName, lngMaxAtr, layText, culLay, grosLay,
                  destTeren, scPlan, files);
  f.exec();
}

}  // namespace plovit::cadastre::gui
