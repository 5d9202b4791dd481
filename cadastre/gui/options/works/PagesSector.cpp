#include "PagesSector.h"

#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolButton>
#include <QToolTip>

#include <cstring>

#include "FontLst.h"
#include "ImageUtils.h"
#include "OptVUDShared.h"
#include "WorkPageGroup.h"
#include "WorkPageTexts.h"
#include "SectorPagesShared.h"

namespace plovit::cadastre::gui {

using namespace optkit;
using namespace sectorpages;

namespace {

// The group's table: the pages' tables in page order.
const std::vector<TBind<TOptSectCad>>& BindsSC() {
  static const std::vector<TBind<TOptSectCad>> b = [] {
    std::vector<TBind<TOptSectCad>> all;
    for (const auto* page :
         {&BindsSectorGeneral(), &BindsSectorMessageFilter(), &BindsSectorDrawing(), &BindsSectorDocuments(),
          &BindsSectorAnnexes(), &BindsSectorRegister(), &BindsSectorIndex(), &BindsSectorDataSheet(),
          &BindsSectorContest(), &BindsSectorContestRegister(), &BindsSectorContestAnnex(),
          &BindsSectorPlanDocuments(), &BindsSectorCurrentNumbers(), &BindsSectorAssignedNumbers(),
          &BindsSectorParcelTable(), &BindsSectorIdentTable()})
      all.insert(all.end(), page->begin(), page->end());
    return all;
  }();
  return b;
}

}  // namespace

TOptPagesSC::TOptPagesSC(QWidget* parent, TFormOptVUD* form)
    : TWorkPageGroup(parent, {
          QStringLiteral("sc_sectcad"), QStringLiteral("sc_filtrmsg"), QStringLiteral("sc_saveindwg"),
          QStringLiteral("sc_savedocs"), QStringLiteral("sc_anexe"), QStringLiteral("sc_anx_regcad"),
          QStringLiteral("sc_anx_opis"), QStringLiteral("sc_anx_fisa"), QStringLiteral("sc_cnt_contest"),
          QStringLiteral("sc_cnt_regcontest"), QStringLiteral("sc_cnt_tabregcer"),
          QStringLiteral("sc_pp_planparc"), QStringLiteral("sc_pp_savedocs"), QStringLiteral("sc_pp_nrcrt"),
          QStringLiteral("sc_pp_tabnca"), QStringLiteral("sc_pp_tabparc"), QStringLiteral("sc_pp_tabident")}), form_(form) {
  for (size_t i = 0; i < cfgTabs_.size(); ++i) cfgTabs_[i] = TOptSectCad().CfgTabs[i];
  BuildGeneral();
  BuildFilter();
  BuildDrawing();
  BuildDocuments();
  BuildAnnexes();
  BuildRegister();
  BuildIndex();
  BuildDataSheet();
  BuildContest();
  BuildContestRegister();
  BuildContestAnnex();
  BuildPlanDocs();
  BuildNrCrt();
  BuildNca();
  BuildTabParc();
  BuildTabIdent();
  RegisterControls(this);
  LoadOptSectCad(TOptSectCad());
}

void TOptPagesSC::PageButton(QWidget* page, const char* name, TPrnPaper* work) {
  QPushButton* b = AddButton(page, name, U("Pagina"));
  WirePageButton(b, work);
}

void TOptPagesSC::WirePageButton(QPushButton* b, TPrnPaper* work) {
  connect(b, &QPushButton::clicked, this, [b, work] {
    TPrnPaper p = *work;
    if (OptPageDialogs().SetupPage && OptPageDialogs().SetupPage(b, p)) *work = p;
  });
}

void TOptPagesSC::TableButton(QWidget* page, const char* name, const char* caption, TCfgTab* work,
                              const TCfgTab& def, int paperIndex, const QString& tableCaption,
                              const char* captionEdit) {
  QPushButton* b = AddButton(page, name, U(caption));
  connect(b, &QPushButton::clicked, this, [this, b, work, &def, paperIndex, tableCaption, captionEdit] {
    if (!OptPageDialogs().ConfigTable) return;
    const TPrnPaper* paper = paperIndex >= 0 && paperIndex < 3 ? &prnPaperAnxSC_[size_t(paperIndex)]
                             : paperIndex == 3                 ? &prnPaperAnxEC_
                             : paperIndex == 4                 ? &prnPaperAnxTP_
                             : paperIndex == 5                 ? &prnPaperAnxTI_
                                                               : nullptr;
    const QString cap = captionEdit ? Ctl<QLineEdit>(this, captionEdit)->text() : tableCaption;
    TCfgTab t = *work;
    if (OptPageDialogs().ConfigTable(b, t, paper ? paper->WpagMM() : 0, paper ? paper->MgChenStg : 0,
                                  paper ? paper->MgChenDre : 0, cap, def))
      *work = t;
    if (work == &cfgTabNCA_.CfgTab) ShowNcaFigures();
  });
}

void TOptPagesSC::Twin(const char* from, const char* to, int question, const char* text) {
  auto* a = Ctl<QCheckBox>(this, from);
  auto* b = Ctl<QCheckBox>(this, to);
  const QString q = U(text);
  connect(a, &QCheckBox::toggled, this, [this, a, b, question, q] {
    if (!showConfirm_ || a->isChecked() == b->isChecked()) return;
    if (!OptPageDialogs().Ask || !OptPageDialogs().Ask(question, q)) return;
    showConfirm_ = false;
    b->setChecked(a->isChecked());
    showConfirm_ = true;
  });
}

bool TOptPagesSC::ConfirmScriePestePP() const {
  return Ctl<QCheckBox>(this, "CheckBoxConfirmScriePestePP")->isChecked();
}

void TOptPagesSC::SetConfirmScriePestePP(bool value) {
  Ctl<QCheckBox>(this, "CheckBoxConfirmScriePestePP")->setChecked(value);
}

void TOptPagesSC::SetAreaDecimals(int decimals) {
  Ctl<QDoubleSpinBox>(this, "EditRealEtiSminSC")->setDecimals(decimals + 1);
}

void TOptPagesSC::SetFrameHeight(double heightMM) {
  frameHeight_ = heightMM > 0 ? heightMM : 287;
  ShowNcaFigures();
}

void TOptPagesSC::SetFontList(const TFontLst* fonts) { fonts_ = fonts; }

void TOptPagesSC::RebuildStateCombo() {
  auto* combo = Ctl<QComboBox>(this, "ComboBoxSelStareContestSC");
  const QString text = combo->currentText();
  const QStringList states = CleanContestLines(MemoText(Ctl<QPlainTextEdit>(this, "MemoTipStareContest"))
                                                   .split(QStringLiteral("\r\n")));
  combo->clear();
  combo->addItems(StateComboItems(states));
  combo->setCurrentText(text);
}

void TOptPagesSC::SetAnnexRowLabels() {
  Ctl<QLabel>(this, "LabelFontAnx2SC")->setText(Ctl<QLineEdit>(this, "EditTextNumeAnx2SC")->text());
  Ctl<QLabel>(this, "LabelFontAnx3SC")->setText(Ctl<QLineEdit>(this, "EditTextNumeAnx3SC")->text());
  Ctl<QLabel>(this, "LabelFontAnx4SC")->setText(Ctl<QLineEdit>(this, "EditTextNumeAnx4SC")->text());
}

void TOptPagesSC::ShowNcaFigures() {
  auto* htxt = Ctl<QDoubleSpinBox>(this, "EditRealHtxtTabNCA");
  auto* mg = Ctl<QDoubleSpinBox>(this, "EditRealMgTxtVTabNCA");
  auto* hmax = Ctl<QDoubleSpinBox>(this, "EditRealHmaxTabNCA");
  if (!htxt || !mg || !hmax) return;
  const int dec = htxt->decimals();
  Ctl<QLabel>(this, "LabelHrowTabNCA")
      ->setText(U("Înălţime rând") + QStringLiteral(": ") + NumberTrimmed(NcaRowHeight(htxt->value(), mg->value()), dec) +
                QStringLiteral(" mm"));
  Ctl<QLabel>(this, "LabelWtabTabNCA")
      ->setText(U("Lăţime tabel") + QStringLiteral(": ") + NumberTrimmed(cfgTabNCA_.CfgTab.TotalWidth(), dec) +
                QStringLiteral(" mm"));
  TCfgTabNCA t;
  t.Hmax = hmax->value();
  hmax->setToolTip(NcaHmaxHint(t, frameHeight_, hmax->decimals()));
}

void TOptPagesSC::ApplyRules() {
  auto on = [this](const char* n) { return Ctl<QCheckBox>(this, n)->isChecked(); };
  auto en = [this](const char* n, bool v) { Ctl<QWidget>(this, n)->setEnabled(v); };
  // "sc_sectcad".
  SetItemEnabled(Ctl<QListWidget>(this, "CheckListBoxOmitErrSC"), 1, on("CheckBoxWorkWithPtsSC"));
  en("CheckBoxSaveTipActSpecSC", on("CheckBoxWorkTipActSpecSC"));
  en("CheckBoxShowAcroTbSC", on("CheckBoxUseAcroPdfSC"));
  // "sc_saveindwg".
  en("CheckBoxIncIdTerenSC", on("CheckBoxDrawIdTerenSC"));
  en("CheckBoxConAddIdTerenSC", on("CheckBoxDrawNrConstrSC"));
  en("CheckBoxOnlyFirstPersSC", on("CheckBoxDrawPersSC"));
  en("CheckBoxOnlyMaxSupPersSC", on("CheckBoxDrawPersSC"));
  const bool info = on("CheckBoxDrawInfoSuplSC");
  for (const auto& pr : kInfoPairsSC) {
    en(pr[0], info);
    en(pr[1], info && on(pr[0]));
  }
  const bool any = on("CheckBoxDrawIdTerenSC") || on("CheckBoxDrawNrConstrSC") || on("CheckBoxDrawSupConstrSC") ||
                   on("CheckBoxDrawPersSC") || info;
  en("CheckBoxDrawOrizEtiSC", any);
  en("CheckBoxEvitEtiSminSC", any);
  en("EditRealEtiSminSC", any && on("CheckBoxEvitEtiSminSC"));
  en("LabelUnitEditRealEtiSminSC", any && on("CheckBoxEvitEtiSminSC"));
  en("CheckBoxPozOutEtiSC", on("CheckBoxPozAutoEtiSC"));
  const bool contest = on("CheckBoxDrawContestCulSC");
  en("ColorBoxCulImobContestSC", contest);
  en("ComboBoxSelStareContestSC", contest);
  en("LabelComboBoxSelStareContestSC", contest);
  // "sc_savedocs".
  const bool zip = on("CheckBoxSaveCGxmlSC");
  en("CheckBoxSaveImobZipSC", zip);
  const bool zipOn = zip && on("CheckBoxSaveImobZipSC");
  en("SpinEditMaxSizeZipSC", zipOn);
  en("LabelSpinEditMaxSizeZipSC", zipOn);
  en("LabelUnitSpinEditMaxSizeZipSC", zipOn);
  en("CheckBoxSaveNrPostShpSC", on("CheckBoxSaveShpSC"));
  en("CheckBoxSaveOpisXlsSC", on("CheckBoxSaveOpisSC"));
  en("CheckBoxOrdImobRegCadSC", on("CheckBoxSaveRegCadSC"));
  const bool pdf = on("CheckBoxSavePdfSC");
  en("CheckBoxAddActeAnx4SC", pdf);
  en("CheckBoxSignPdfSC", pdf);
  en("CheckBoxEvitPrevAddActeSC", pdf && on("CheckBoxAddActeAnx4SC"));
  en("CheckBoxConfirmScrSC", !on("CheckBoxClearDirSC"));
  // "sc_anx_fisa".
  en("CheckBoxComplDeclProcMaxSC", on("CheckBoxComplDeclPropSC") && !on("CheckBoxScrDeclPropProcMaxSC"));
  // "sc_cnt_contest": the PDF of the request only from an RTF model.
  en("CheckBoxSaveCerRectifPDF",
     Ctl<QLineEdit>(this, "ButtonedEditFisModelAnx8")->text().endsWith(QStringLiteral(".RTF"), Qt::CaseInsensitive));
  // "sc_cnt_tabregcer".
  en("CheckBoxAddPfaEC", on("CheckBoxAddSerNrAutEC"));
  // "sc_pp_nrcrt": the distance only away from the centre.
  const int poz = Ctl<TRadioGroup>(this, "RadioGroupTipPozNrCrt")->ItemIndex();
  en("EditRealProcDistEtiNrCrt", poz >= 1 && poz <= 4);
  en("LabelEditRealProcDistEtiNrCrt", poz >= 1 && poz <= 4);
  // "sc_pp_tabnca".
  en("EditRealHmaxTabNCA", on("CheckBoxUseHmaxTabNCA"));
  // "sc_pp_tabparc" and "sc_pp_tabident".
  en("EditTextSubTitluAnxTP", on("CheckBoxAddSubTitluTP"));
  en("EditTextComplNoPropTP", on("CheckBoxComplNoPropTP"));
  en("EditTextComplNoActeTP", on("CheckBoxComplNoActeTP"));
  en("CheckBoxAddPfaTP", on("CheckBoxAddSerNrAutTP"));
  en("EditTextComplNoPropTI", on("CheckBoxComplNoPropTI"));
  en("EditTextComplNoActeTI", on("CheckBoxComplNoActeTI"));
}

void TOptPagesSC::LoadOptSectCad(const TOptSectCad& rec, const char* page) {
  auto want = [page](const char* key) { return !page || std::strcmp(page, key) == 0; };
  if (page && (want("sc_pp_planparc") || want("sc_pp_savedocs"))) return;
  if (want("sc_cnt_regcontest")) loadingRegister_ = true;
  if (want("sc_cnt_contest")) {
    // The state combo is rebuilt from the loaded states before its text is set.
    LoadBinds(this, BindsSC(), rec, "sc_cnt_contest");
    RebuildStateCombo();
  }
  for (const QString& key : Keys()) {
    const QByteArray k = key.toLatin1();
    if (key != QLatin1String("sc_cnt_contest") && want(k.constData())) LoadBinds(this, BindsSC(), rec, k.constData());
  }
  loadingRegister_ = false;
  if (want("sc_anexe"))
    for (size_t i = 0; i < 3; ++i) prnPaperAnxSC_[i] = rec.PrnPaperAnx[i];
  if (want("sc_anx_regcad"))
    for (int i : {0, 1, 2, 3, 4, 5, 6}) cfgTabs_[size_t(i)].CopyFrom(rec.CfgTabs[size_t(i)]);
  if (want("sc_anx_opis")) cfgTabs_[7].CopyFrom(rec.CfgTabs[7]);
  if (want("sc_anx_fisa"))
    for (int i : {8, 9, 10}) cfgTabs_[size_t(i)].CopyFrom(rec.CfgTabs[size_t(i)]);
  if (want("sc_anx_regcad") || want("sc_anx_opis") || want("sc_anx_fisa")) SetAnnexRowLabels();
  if (want("sc_cnt_regcontest")) SetRegisterButtons();
  if (want("sc_cnt_tabregcer")) {
    prnPaperAnxEC_ = rec.OptContest.PrnPaperAnx;
    cfgTabAnxEC_.CopyFrom(rec.OptContest.CfgTabAnxEC);
  }
  if (want("sc_pp_tabnca")) {
    cfgTabNCA_.CopyFrom(rec.CfgTabNCA);
    auto* fonts = Ctl<QComboBox>(this, "ComboBoxFontTabNCA");
    fonts->clear();
    if (fonts_ && fonts_->Count() > 0) {
      fonts->addItems(fonts_->FontNames());
      fonts->setCurrentIndex(fonts_->SelectFont(TFontLst::GetFontNameFromNameAndFile(rec.CfgTabNCA.Font)));
    } else {
      // No catalogue: the stored font stays as it is.
      fonts->addItem(rec.CfgTabNCA.Font.section(u';', 0, 0), rec.CfgTabNCA.Font);
      fonts->setCurrentIndex(0);
    }
  }
  if (want("sc_pp_tabparc")) {
    prnPaperAnxTP_ = rec.OptTabParc.PrnPaperAnx;
    cfgTabAnxTP_.CopyFrom(rec.OptTabParc.CfgTabAnxTP);
  }
  if (want("sc_pp_tabident")) {
    prnPaperAnxTI_ = rec.OptTabIdent.PrnPaperAnx;
    cfgTabAnxTI_.CopyFrom(rec.OptTabIdent.CfgTabAnxTI);
  }
  ApplyRules();
  ShowNcaFigures();
}

void TOptPagesSC::SaveOptSectCad(TOptSectCad& rec) const {
  rec.Init();
  SaveBinds(this, BindsSC(), rec);
  for (size_t i = 0; i < 3; ++i) static_cast<TPrnPaper&>(rec.PrnPaperAnx[i]) = prnPaperAnxSC_[i];
  for (size_t i = 0; i < cfgTabs_.size(); ++i) rec.CfgTabs[i].CopyFrom(cfgTabs_[i]);
  static_cast<TPrnPaper&>(rec.OptContest.PrnPaperAnx) = prnPaperAnxEC_;
  rec.OptContest.CfgTabAnxEC.CopyFrom(cfgTabAnxEC_);
  rec.CfgTabNCA.CfgTab.CopyFrom(cfgTabNCA_.CfgTab);
  auto* fonts = Ctl<QComboBox>(this, "ComboBoxFontTabNCA");
  if (fonts_ && fonts_->Count() > 0)
    rec.CfgTabNCA.Font = fonts_->GetSelectedFontNameAndFontFile(fonts->currentIndex());
  else
    rec.CfgTabNCA.Font = fonts->currentData().toString();
  static_cast<TPrnPaper&>(rec.OptTabParc.PrnPaperAnx) = prnPaperAnxTP_;
  rec.OptTabParc.CfgTabAnxTP.CopyFrom(cfgTabAnxTP_);
  static_cast<TPrnPaper&>(rec.OptTabIdent.PrnPaperAnx) = prnPaperAnxTI_;
  rec.OptTabIdent.CfgTabAnxTI.CopyFrom(cfgTabAnxTI_);
}

}  // namespace plovit::cadastre::gui
