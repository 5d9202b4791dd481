#include "PagesUat.h"

#include "OptVUDShared.h"
#include "WorkPageGroup.h"
#include "WorkPageTexts.h"

namespace plovit::cadastre::gui {

using namespace optkit;

namespace {

// The group's table: the pages' tables in page order.
const std::vector<TBind<TOptUAT>>& BindsUAT() {
  static const std::vector<TBind<TOptUAT>> b = [] {
    std::vector<TBind<TOptUAT>> all;
    for (const auto* page :
         {&TOptPagesUAT::BindsUatGeneral(),
          &TOptPagesUAT::BindsUatMessageFilter(),
          &TOptPagesUAT::BindsUatDrawing(),
          &TOptPagesUAT::BindsUatDocuments()})
      all.insert(all.end(), page->begin(), page->end());
    return all;
  }();
  return b;
}

}  // namespace

TOptPagesUAT::TOptPagesUAT(QWidget* parent, TFormOptVUD* form) : TWorkPageGroup(parent, {
          QStringLiteral("uat_caduat"), QStringLiteral("uat_filtrmsg"), QStringLiteral("uat_saveindwg"),
          QStringLiteral("uat_savedocs")}) {
  BuildUatGeneral();
  BuildUatMessageFilter();
  BuildUatDrawing(form);
  BuildUatDocuments(form);

  for (const char* n : {"CheckBoxWorkWithPtsUAT", "CheckBoxSaveShpUAT", "CheckBoxMakeSCdirUAT", "CheckBoxClearDirUAT"})
    connect(Ctl<QCheckBox>(this, n), &QCheckBox::toggled, this, [this] { ApplyRules(); });
  RegisterControls(this);
  ApplyRules();
}

void TOptPagesUAT::ApplyRules() {
  auto on = [this](const char* n) { return Ctl<QCheckBox>(this, n)->isChecked(); };
  SetItemEnabled(Ctl<QListWidget>(this, "CheckListBoxOmitErrUAT"), 1, on("CheckBoxWorkWithPtsUAT"));
  Ctl<QWidget>(this, "CheckBoxSaveNrPostShpUAT")->setEnabled(on("CheckBoxSaveShpUAT"));
  Ctl<QWidget>(this, "EditSCdirPrefixUAT")->setEnabled(on("CheckBoxMakeSCdirUAT"));
  Ctl<QWidget>(this, "LabelEditSCdirPrefixUAT")->setEnabled(on("CheckBoxMakeSCdirUAT"));
  Ctl<QWidget>(this, "CheckBoxConfirmScrUAT")->setEnabled(on("CheckBoxClearDirUAT"));
}

void TOptPagesUAT::LoadOptUAT(const TOptUAT& rec, const char* page) {
  LoadBinds(this, BindsUAT(), rec, page);
  ApplyRules();
}

void TOptPagesUAT::SaveOptUAT(TOptUAT& rec) const {
  rec.Init();
  SaveBinds(this, BindsUAT(), rec);
}

}  // namespace plovit::cadastre::gui
