#include "PageCollectiveSheet.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "FormCfgTab.h"
#include "OptBind.h"
#include "OptVUDPageHook.h"
#include "OptVUDShared.h"

namespace plovit::cadastre::gui {

namespace {
struct TEditDef {
  const char* name;
  const char* caption;
  int maxLength;
};
const TEditDef kEdits[12] = {
    {"EditTextNumeAnxFC", "Text număr anexă", 128},      {"EditTextTitluAnxFC", "Text titlu anexă", 128},
    {"EditTextCFcolUatFC", "CF colectivă / UAT", 1024},  {"EditTextDescCondomFC", "Descr. condominiului", 256},
    {"EditTextAdrConstrFC", "Adresa construcţiei", 128}, {"EditTextNrCadFC", "Număr cadastral", 128},
    {"EditTextSuprTerenFC", "Suprafaţă teren", 128},     {"EditTextIntocmExecFC", "Întocmit", 128},
    {"EditTextSemnExecFC", "Semnătura executant", 128},  {"EditTextRecepInspFC", "Recepţionat", 128},
    {"EditTextSemnInspFC", "Semnătura inspector", 128},  {"EditTextDataFC", "Text data", 128},
};

constexpr QString TOptFoaiaCol::* kTextFields[12] = {
    &TOptFoaiaCol::TextNumeAnx,   &TOptFoaiaCol::TextTitluAnx,   &TOptFoaiaCol::TextCFcolUat,
    &TOptFoaiaCol::TextDescCondom, &TOptFoaiaCol::TextAdrConstr, &TOptFoaiaCol::TextNrCad,
    &TOptFoaiaCol::TextSuprTeren, &TOptFoaiaCol::TextIntocmExec, &TOptFoaiaCol::TextSemnExec,
    &TOptFoaiaCol::TextRecepInsp, &TOptFoaiaCol::TextSemnInsp,   &TOptFoaiaCol::TextData};

const char* const kFontNames[3] = {"SizeButtonFontTitluAnxFC", "SizeButtonFontTextAnxFC", "SizeButtonFontTabAnxFC"};

// The page's controls and the record's fields; the page and the table are
// working copies the page keeps (no control holds them).
const std::vector<TBind<TOptFoaiaCol>>& BindsFoaiaCol() {
  using R = TOptFoaiaCol;
  static const std::vector<TBind<R>> b = [] {
    std::vector<TBind<R>> v;
    for (int i = 0; i < 3; ++i)
      v.push_back({"cp_foaia_col", kFontNames[i], [i](R& r, QObject* c, bool s) {
                     auto* f = dynamic_cast<TFontButton*>(c);
                     if (!f) return;
                     if (!s) {
                       f->SetFont(r.FontAnx[size_t(i)]);
                     } else {
                       r.FontAnx[size_t(i)] = f->Font();
                       r.FontAnx[size_t(i)].HasColor = true;
                     }
                   }});
    for (int i = 0; i < 12; ++i)  // as typed, not trimmed
      v.push_back({"cp_foaia_col", kEdits[i].name,
                   [f = kTextFields[i]](R& r, QObject* c, bool s) { Xfer(c, r.*f, s); }});
    v.push_back(OPT_BIND("cp_foaia_col", "CheckBoxAddSerNrAutFC", AddSerNrAut));
    v.push_back(OPT_BIND("cp_foaia_col", "CheckBoxAddPfaFC", AddPfa));
    v.push_back(OPT_BIND("cp_foaia_col", "CheckBoxScrNrPagFC", ScrNrPag));
    return v;
  }();
  return b;
}
}  // namespace

TTabFoaiaColPage::TTabFoaiaColPage(QWidget* parent) : TOptGridPage(parent) {
  setObjectName(QStringLiteral("TabFoaiaColCP"));
  ApplyDocPagesLang();
  auto* group = new QGroupBox(LangOr(2210, QStringLiteral("Anexa nr.19")), this);
  auto* h = new QHBoxLayout(group);
  const QString fontCaptions[3] = {QStringLiteral("Font text titlu"), QStringLiteral("Font text conţinut"),
                                   QStringLiteral("Font text tabele")};
  for (int i = 0; i < 3; ++i) {
    auto* col = new QVBoxLayout;
    col->addWidget(new QLabel(LangOr(2211 + i, fontCaptions[i]), group));
    FontButtons[i] = new TFontButton(group);
    FontButtons[i]->setObjectName(QString::fromLatin1(kFontNames[i]));
    col->addWidget(FontButtons[i]);
    h->addLayout(col);
  }
  ButtonSetPagAnxFC = new QPushButton(LangOr(2214, QStringLiteral("Pagina")), group);
  ButtonSetPagAnxFC->setObjectName(QStringLiteral("ButtonSetPagAnxFC"));
  h->addWidget(ButtonSetPagAnxFC, 0, Qt::AlignBottom);
  Grid()->addWidget(group, NextRow(), 0, 1, 2);
  ButtonCfgTabAnxFC = new QPushButton(LangOr(2215, QString::fromUtf8("Configuraţi tabelul - FOAIA COLECTIVĂ")), this);
  ButtonCfgTabAnxFC->setObjectName(QStringLiteral("ButtonCfgTabAnxFC"));
  Grid()->addWidget(ButtonCfgTabAnxFC, NextRow(), 0, 1, 2, Qt::AlignLeft);
  for (int i = 0; i < 12; ++i)
    Edits[i] = AddEdit(kEdits[i].name, LangOr(2216 + i, QString::fromUtf8(kEdits[i].caption)), kEdits[i].maxLength);
  CheckBoxAddSerNrAutFC = AddCheck(
      "CheckBoxAddSerNrAutFC",
      LangOr(2228, QString::fromUtf8("La numele autorizatului adaugă seria şi numărul autorizaţiei")));
  CheckBoxAddPfaFC = AddCheck(
      "CheckBoxAddPfaFC",
      LangOr(2229,
             QString::fromUtf8("Pentru persoana juridică autorizată adaugă autorizat cu serie şi număr autorizaţie")));
  CheckBoxScrNrPagFC = AddCheck("CheckBoxScrNrPagFC", LangOr(2230, QString::fromUtf8("Scrie numerotarea paginilor")));
  Grid()->setRowStretch(NextRow(), 1);
  connect(CheckBoxAddSerNrAutFC, &QCheckBox::clicked, this, [this] { CheckBoxAddSerNrAutFCClick(); });
  connect(ButtonCfgTabAnxFC, &QPushButton::clicked, this, [this] { ButtonCfgTabAnxFCClick(); });
  connect(ButtonSetPagAnxFC, &QPushButton::clicked, this, [this] {
    SetupAnnexPage(window(), FPrnPaperAnxFC);
  });
  LoadOptFoaiaCol(TOptFoaiaCol());
}

void TTabFoaiaColPage::LoadOptFoaiaCol(const TOptFoaiaCol& rec) {
  FPrnPaperAnxFC = rec.PrnPaperAnx;
  FCfgTabAnxFC = rec.CfgTabAnxFC;
  LoadBinds(this, BindsFoaiaCol(), rec);
  CheckBoxAddSerNrAutFCClick();
}

void TTabFoaiaColPage::SaveOptFoaiaCol(TOptFoaiaCol& rec) const {
  rec.Init();
  static_cast<TPrnPaper&>(rec.PrnPaperAnx) = FPrnPaperAnxFC;
  rec.CfgTabAnxFC = FCfgTabAnxFC;
  SaveBinds(this, BindsFoaiaCol(), rec);
}

void TTabFoaiaColPage::CheckBoxAddSerNrAutFCClick() {
  CheckBoxAddPfaFC->setEnabled(CheckBoxAddSerNrAutFC->isChecked());
}

void TTabFoaiaColPage::ButtonCfgTabAnxFCClick() {
  TCfgTab cfg = FCfgTabAnxFC;
  if (ShowFormCfgTab(window(), FPrnPaperAnxFC.WpagMM(), FPrnPaperAnxFC.MgChenStg, FPrnPaperAnxFC.MgChenDre,
                     QStringLiteral("Anexa nr. 19"), DefCfgTabAnxFC(), cfg))
    FCfgTabAnxFC = cfg;
}

}  // namespace plovit::cadastre::gui
