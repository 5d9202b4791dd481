#include "PagesCadMulti.h"

#include "WorkPageGroup.h"
#include "WorkPageTexts.h"
#include "CadMultiPagesShared.h"

namespace plovit::cadastre::gui {

using namespace optkit;
using namespace cmpages;

namespace {

// The group's table: the pages' tables in page order.
const std::vector<TBind<TOptCadMulti>>& BindsCM() {
  static const std::vector<TBind<TOptCadMulti>> b = [] {
    std::vector<TBind<TOptCadMulti>> all;
    for (const auto* page :
         {&TOptPagesCM::BindsCadMultiGeneral(),
          &TOptPagesCM::BindsCadMultiMessageFilter(),
          &TOptPagesCM::BindsCadMultiDrawing(),
          &TOptPagesCM::BindsCadMultiDocuments()})
      all.insert(all.end(), page->begin(), page->end());
    return all;
  }();
  return b;
}

}  // namespace

TOptPagesCM::TOptPagesCM(QWidget* parent) : TWorkPageGroup(parent, {
          QStringLiteral("cm_cadmulti"), QStringLiteral("cm_filtrmsg"), QStringLiteral("cm_saveindwg"),
          QStringLiteral("cm_savedocs")}) {
  BuildCadMultiGeneral();
  BuildCadMultiMessageFilter();
  BuildCadMultiDrawing();
  BuildCadMultiDocuments();

  // The rules follow every change of their boxes, in code or by the user.
  for (const char* n : {"CheckBoxWorkWithPtsCM", "CheckBoxUseAcroPdfCM", "CheckBoxDrawNrParcCM",
                        "CheckBoxDrawNrConstrCM", "CheckBoxDrawSupConstrCM", "CheckBoxDrawPersCM",
                        "CheckBoxDrawInfoSuplCM", "CheckBoxPozAutoEtiCM", "CheckBoxEvitEtiSminCM",
                        "CheckBoxSaveDocFinPdfCM", "CheckBoxAddActeDocFinCM", "CheckBoxAddPadDocFinCM"})
    connect(Ctl<QCheckBox>(this, n), &QCheckBox::toggled, this, [this] { ApplyRules(); });
  for (const auto& pr : kInfoPairs)
    connect(Ctl<QCheckBox>(this, pr[0]), &QCheckBox::toggled, this, [this] { ApplyRules(); });
  RegisterControls(this);
  ApplyRules();
}

void TOptPagesCM::SetAreaDecimals(int decimals) {
  Ctl<QDoubleSpinBox>(this, "EditRealEtiSminCM")->setDecimals(decimals + 1);
}

void TOptPagesCM::EnableIncNrParcCM() {
  Ctl<QCheckBox>(this, "CheckBoxIncNrParcCM")->setEnabled(Ctl<QCheckBox>(this, "CheckBoxDrawNrParcCM")->isChecked());
}

void TOptPagesCM::EnableOrizEtiCM() {
  bool any = false;
  for (const char* n : {"CheckBoxDrawNrParcCM", "CheckBoxDrawNrConstrCM", "CheckBoxDrawSupConstrCM",
                        "CheckBoxDrawPersCM", "CheckBoxDrawInfoSuplCM"})
    any = any || Ctl<QCheckBox>(this, n)->isChecked();
  Ctl<QCheckBox>(this, "CheckBoxDrawOrizEtiCM")->setEnabled(any);
  auto* evit = Ctl<QCheckBox>(this, "CheckBoxEvitEtiSminCM");
  evit->setEnabled(any);
  Ctl<QWidget>(this, "EditRealEtiSminCM")->setEnabled(evit->isEnabled() && evit->isChecked());
}

void TOptPagesCM::ApplyRules() {
  auto on = [this](const char* n) { return Ctl<QCheckBox>(this, n)->isChecked(); };
  SetItemEnabled(Ctl<QListWidget>(this, "CheckListBoxOmitErrCM"), 1, on("CheckBoxWorkWithPtsCM"));
  Ctl<QWidget>(this, "CheckBoxShowAcroTbCM")->setEnabled(on("CheckBoxUseAcroPdfCM"));
  EnableIncNrParcCM();
  Ctl<QWidget>(this, "CheckBoxOnlyFirstPersCM")->setEnabled(on("CheckBoxDrawPersCM"));
  const bool info = on("CheckBoxDrawInfoSuplCM");
  for (const auto& pr : kInfoPairs) {
    Ctl<QWidget>(this, pr[0])->setEnabled(info);
    Ctl<QWidget>(this, pr[1])->setEnabled(info && on(pr[0]));
  }
  EnableOrizEtiCM();
  Ctl<QWidget>(this, "CheckBoxPozOutEtiCM")->setEnabled(on("CheckBoxPozAutoEtiCM"));
  const bool fin = on("CheckBoxSaveDocFinPdfCM");
  Ctl<QWidget>(this, "CheckBoxAddActeDocFinCM")->setEnabled(fin);
  Ctl<QWidget>(this, "CheckBoxAddPadDocFinCM")->setEnabled(fin);
  const bool acte = fin && on("CheckBoxAddActeDocFinCM");
  Ctl<QWidget>(this, "LabelGroupIdxFisCM")->setEnabled(acte);
  for (const auto& s : kIdxSpins) {
    Ctl<QWidget>(this, s[0])->setEnabled(acte);
    Ctl<QWidget>(this, (QByteArray("Label") + s[0]).constData())->setEnabled(acte);
  }
  const bool pad = fin && on("CheckBoxAddPadDocFinCM");
  Ctl<QWidget>(this, "SpinEditNrPadDocFinCM")->setEnabled(pad);
  Ctl<QWidget>(this, "LabelUnitSpinEditNrPadDocFinCM")->setEnabled(pad);
}

void TOptPagesCM::LoadOptCadMulti(const TOptCadMulti& rec, const char* page) {
  LoadBinds(this, BindsCM(), rec, page);
  ApplyRules();
}

void TOptPagesCM::SaveOptCadMulti(TOptCadMulti& rec) const {
  rec.Init();
  SaveBinds(this, BindsCM(), rec);
}

}  // namespace plovit::cadastre::gui
