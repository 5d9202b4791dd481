#include "PageSurveySheet.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "AccScalesEdit.h"
#include "EditReal.h"
#include "FormTextePAD.h"
#include "OptBind.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

// Lines of the survey sheet page's own texts.
constexpr int kLr = 2273;

const std::vector<TBind<TOptVUDWork>>& BindsPlnsRel() {
  using R = TOptVUDWork;
  static const std::vector<TBind<R>> b = {
      OPT_BIND("cp_plns_rel", "EditRealFactMinTextPlnsRel", FactMinTextPlnsRel),
      OPT_BIND("cp_plns_rel", "EditRealAutWtxtPlnsRel", AutWtxtPlnsRel),
      OPT_BIND("cp_plns_rel", "EditNrAnexaPlnsRel", NrAnexaPlnsRelev),
      OPT_BIND("cp_plns_rel", "EditTitluLinPlnsRel", TitluLinPlnsRelev),
      OPT_BIND("cp_plns_rel", "CheckBoxDrawChenPlnsRel", DrawChenPlnsRel),
      OPT_BIND("cp_plns_rel", "CheckBoxAddSerNrAutPlnsRel", AddSerNrAutPlnsRelev),
      OPT_BIND("cp_plns_rel", "CheckBoxAddPfaPlnsRel", AddPfaPlnsRelev),
      {"cp_plns_rel", "ButtonedEditAccScPlnsRel", [](R& w, QObject* c, bool s) { MovePadScales(w.Rec.AccScPlnsRel, c, s); }},
  };
  return b;
}

}  // namespace

TTabPlnsRelPage::TTabPlnsRelPage(QWidget* parent) : TOptGridPage(parent) {
  setObjectName(QStringLiteral("TabPlnsRelCP"));
  ApplyDocPagesLang();
  QGridLayout* g = Grid();
  FontsPlnsRel = std::make_unique<TFontGrid>(
      this, "XStringGridFontsPlnsRel", LangOr(kLr, PadRo("Proprietăţi formular planşă releveu")),
      QStringList{LangOr(kLnPad + 1, PadRo("Text titlu")), LangOr(kLnPad + 3, PadRo("Texte date tabele"))});
  g->addWidget(FontsPlnsRel->Grid(), NextRow(), 0, 1, 2);
  static const char* const dimRows[11] = {
      "Spaţiul dintre chenar şi tabele releveu", "Înălţime text număr anexă", "Înălţime text titlu",
      "Înălţime text scara", "Înălţime texte tabele", "Înălţime rând tabele cu număr cadastral şi număr CF",
      "Înălţime rubrică semnături", "Lăţime rubrică semnături", "Grosime linii de demarcare tabele",
      "Grosime linii celule tabele", "Lăţimea tabelelor pentru pagina cu formatul A3"};
  QStringList dims;
  for (int i = 0; i < 11; ++i) dims << LangOr(kLr + 1 + i, PadRo(dimRows[i]));
  PropsPlnsRel = std::make_unique<TDimGrid>(this, "XStringGridPropsPlnsRel", LangOr(kLnPad + 4, PadRo("Proprietăţi")),
                                            LangOr(kLnPad + 5, PadRo("Dimensiuni în (mm)")), dims);
  g->addWidget(PropsPlnsRel->Grid(), NextRow(), 0, 1, 2);
  EditRealFactMinTextPlnsRel = MakePadReal(this, "EditRealFactMinTextPlnsRel", 0.5, true, 1.0, 0.85);
  AddPadRow(g, NextRow(), this, LangOr(kLr + 12, PadRo("Factorul minim de scalare a textului cu adresa")),
         EditRealFactMinTextPlnsRel);
  EditRealAutWtxtPlnsRel = MakePadReal(this, "EditRealAutWtxtPlnsRel", 0.5, true, 1.5, 0.95);
  AddPadRow(g, NextRow(), this,
         LangOr(kLr + 13, PadRo("Factor de scară longitudinală texte din coloana cu nume autorizat")),
         EditRealAutWtxtPlnsRel);
  EditNrAnexaPlnsRel = AddEdit("EditNrAnexaPlnsRel", LangOr(kLnPad + 52, PadRo("Număr &anexă")), 40);
  EditTitluLinPlnsRel = AddEdit("EditTitluLinPlnsRel", LangOr(kLr + 14, PadRo("Titl&ul planşei")), 128);
  ButtonEditTextePlnsRel = new QPushButton(LangOr(kLnPad + 56, PadRo("Editaţi textele")), this);
  ButtonEditTextePlnsRel->setObjectName(QStringLiteral("ButtonEditTextePlnsRel"));
  g->addWidget(ButtonEditTextePlnsRel, NextRow(), 1, Qt::AlignLeft);
  connect(ButtonEditTextePlnsRel, &QPushButton::clicked, this, [this] { ShowFormTextePlnsRel(window()); });
  CheckBoxDrawChenPlnsRel = AddCheck(
      "CheckBoxDrawChenPlnsRel",
      LangOr(kLr + 15, PadRo("Desenează chenar conform setărilor de la PlovCfg -> Planşe (nerecomandat)")));
  CheckBoxAddSerNrAutPlnsRel = AddCheck(
      "CheckBoxAddSerNrAutPlnsRel",
      LangOr(kLnPad + 76, PadRo("La numele autorizatului adaugă seria şi numărul autorizaţiei (recomandat)")));
  CheckBoxAddPfaPlnsRel = AddCheck(
      "CheckBoxAddPfaPlnsRel",
      LangOr(kLnPad + 77, PadRo("Pentru persoana juridică autorizată adaugă autorizat cu serie şi număr autorizaţie")));
  connect(CheckBoxAddSerNrAutPlnsRel, &QCheckBox::clicked, this, [this] { CheckBoxAddSerNrAutPlnsRelClick(); });
  ButtonedEditAccScPlnsRel = new TAccScalesEdit(this);
  ButtonedEditAccScPlnsRel->setObjectName(QStringLiteral("ButtonedEditAccScPlnsRel"));
  AddPadRow(g, NextRow(), this, LangOr(kLr + 16, PadRo("Factorii de scară a planşei acceptaţi:")), ButtonedEditAccScPlnsRel);
  g->setRowStretch(NextRow(), 1);
  LoadPage(TOptVUDWork());
}

TTabPlnsRelPage::~TTabPlnsRelPage() = default;

void TTabPlnsRelPage::CheckBoxAddSerNrAutPlnsRelClick() {
  CheckBoxAddPfaPlnsRel->setEnabled(CheckBoxAddSerNrAutPlnsRel->isChecked());
}

void TTabPlnsRelPage::LoadPage(const TOptVUDWork& w) {
  FontsPlnsRel->Load({w.FontsPlnsRel[0], w.FontsPlnsRel[1]});
  PropsPlnsRel->Load(PadDims(w.PropsPlnsRel.data(), 11));
  LoadBinds(this, BindsPlnsRel(), w);
  CheckBoxAddSerNrAutPlnsRelClick();
}

void TTabPlnsRelPage::SavePage(TOptVUDWork& w) {
  const QStringList fonts = FontsPlnsRel->Save();
  for (int i = 0; i < 2; ++i) w.FontsPlnsRel[size_t(i)] = fonts.value(i);
  w.FontsPlnsRelModified = w.FontsPlnsRelModified || FontsPlnsRel->Modified();
  const std::vector<double> dims = PropsPlnsRel->Save();
  for (int i = 0; i < 11; ++i) w.PropsPlnsRel[size_t(i)] = dims[size_t(i)];
  w.PropsPlnsRelModified = w.PropsPlnsRelModified || PropsPlnsRel->Modified();
  SaveBinds(this, BindsPlnsRel(), w);
}

}  // namespace plovit::cadastre::gui
