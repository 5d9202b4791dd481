#include "PagePad.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "AccScalesEdit.h"
#include "CellEditor.h"
#include "CodesVUD.h"
#include "EditReal.h"
#include "FormTextePAD.h"
#include "OptBind.h"
#include "OptVUDShared.h"
#include "OptVUDPageHook.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {
constexpr int kOperRectifHotare = 11;
}  // namespace

// The fonts' and the dimensions' grids.
void TTabPadPage::BuildFontsAndSizes(QGridLayout* g) {
  const QStringList fontRows = {LangOr(kLnPad + 1, PadRo("Text titlu")), LangOr(kLnPad + 2, PadRo("Texte îngroşate")),
                                LangOr(kLnPad + 3, PadRo("Texte date tabele"))};
  FontsPAD = std::make_unique<TFontGrid>(this, "XStringGridFontsPAD", LangOr(kLnPad, PadRo("Proprietăţi formular PAD")),
                                         fontRows);
  g->addWidget(FontsPAD->Grid(), NextRow(), 0, 1, 2);
  static const char* const dimRows[23] = {
      "Distanţa dintre desen şi tabele", "Spaţiul dintre chenar şi PAD", "Margine text stânga-drepta în celulă",
      "Înălţime text număr anexă", "Înălţime text titlu", "Înălţime text scara", "Înălţime texte tabele",
      "Înălţime texte note de confirmare", "Înălţime rând tabele cu număr cadastral şi număr CF",
      "Înălţime rând tabele cu date imobile", "Înălţime rubrică situaţie actuală şi viitoare",
      "Înălţime cap tabel date imobile cu situaţia actuală şi viitoare",
      "Înălţime rubrică cu date referitoare la teren sau construcţii",
      "Înălţime cap tabel date referitoare la teren sau construcţii",
      "Înălţime rubrică cu suprafaţa măsurata şi cea din act", "Înălţime rubrică semnături",
      "Grosime linii de demarcare tabele", "Grosime linii celule tabele", "Grosime polilinii parcele teren",
      "Grosime polilinii construcţii", "Lăţimea tabelului cu calcul suprafeţei",
      "Înălţime rând tabel calcul suprafeţe", "Lăţimea tabelelor pentru pagina cu formatul A3"};
  QStringList dims;
  for (int i = 0; i < 23; ++i) dims << LangOr(kLnPad + 10 + i, PadRo(dimRows[i]));
  PropsPAD = std::make_unique<TDimGrid>(this, "XStringGridPropsPAD", LangOr(kLnPad + 4, PadRo("Proprietăţi")),
                                        LangOr(kLnPad + 5, PadRo("Dimensiuni în (mm)")), dims);
  g->addWidget(PropsPAD->Grid(), NextRow(), 0, 1, 2);
}

// The drawing's share, the texts' scaling and the mentions' and data's alignment.
void TTabPadPage::BuildDrawingAndTexts(QGridLayout* g) {
  EditRealProcMinDesPAD = MakePadReal(this, "EditRealProcMinDesPAD", 0, false, 100, 85);
  AddPadRow(g, NextRow(), this,
         LangOr(kLnPad + 40, PadRo("Procentul minim ocupat de desen din spaţiul maxim de desenare")) + QStringLiteral(" (%)"),
         EditRealProcMinDesPAD);
  EditRealFactMinTextPAD = MakePadReal(this, "EditRealFactMinTextPAD", 0.5, true, 1.0, 0.85);
  AddPadRow(g, NextRow(), this, LangOr(kLnPad + 41, PadRo("Factorul minim de scalare a textelor cu adresa sau cu menţiunile")),
         EditRealFactMinTextPAD);
  EditRealMentWtxtPAD = MakePadReal(this, "EditRealMentWtxtPAD", 0.5, true, 1.5, 0.9);
  AddPadRow(g, NextRow(), this, LangOr(kLnPad + 42, PadRo("Factor de scară longitudinală texte din coloana cu menţiuni")),
         EditRealMentWtxtPAD);
  ComboBoxAlTxtColMent = new QComboBox(this);
  ComboBoxAlTxtColMent->setObjectName(QStringLiteral("ComboBoxAlTxtColMent"));
  ComboBoxAlTxtColMent->addItems({LangOr(kLnPad + 44, PadRo("la stânga")), LangOr(kLnPad + 45, PadRo("centrat")),
                                  LangOr(kLnPad + 46, PadRo("la dreapta")), LangOr(kLnPad + 47, PadRo("stânga-dreapta"))});
  AddPadRow(g, NextRow(), this, LangOr(kLnPad + 43, PadRo("Alinierea textelor din coloana cu menţiuni")), ComboBoxAlTxtColMent);
  ComboBoxAlTxtDataV = new QComboBox(this);
  ComboBoxAlTxtDataV->setObjectName(QStringLiteral("ComboBoxAlTxtDataV"));
  ComboBoxAlTxtDataV->addItems(
      {LangOr(kLnPad + 49, PadRo("sus")), LangOr(kLnPad + 45, PadRo("centrat")), LangOr(kLnPad + 50, PadRo("jos"))});
  AddPadRow(g, NextRow(), this, LangOr(kLnPad + 48, PadRo("Alinierea în celulă a textelor datelor pe verticală")),
         ComboBoxAlTxtDataV);
}

// The annex number and titles by operation type, and the drawing's export filter.
void TTabPadPage::BuildAnnexTitles(QGridLayout* g) {
  // Annex number and titles by operation type.
  ComboBoxTipOperPAD = new QComboBox(this);
  ComboBoxTipOperPAD->setObjectName(QStringLiteral("ComboBoxTipOperPAD"));
  for (int t = 0; t < kOperTypeCount; ++t) ComboBoxTipOperPAD->addItem(cadastre::GetItemShRec(cadastre::ctOperType, t).Name);
  AddPadRow(g, NextRow(), this, LangOr(kLnPad + 51, PadRo("&Tip operaţiune cadastrală")), ComboBoxTipOperPAD);
  auto makeEdit = [&](const char* name, int line, const char* caption, int maxLen) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLen);
    AddPadRow(g, NextRow(), this, LangOr(line, PadRo(caption)), e);
    connect(e, &QLineEdit::editingFinished, this, [this] { AnnexEditExit(); });
    return e;
  };
  EditNrAnexaPAD = makeEdit("EditNrAnexaPAD", kLnPad + 52, "Număr &anexă", 40);
  EditTitluLin1PAD = makeEdit("EditTitluLin1PAD", kLnPad + 53, "Titl&ul linia 1", 128);
  EditTitluLin2PAD = makeEdit("EditTitluLin2PAD", kLnPad + 54, "T&itlul linia 2", 128);
  EditTitluLin2CUPAD = makeEdit("EditTitluLin2CUPAD", kLnPad + 55, "Titlul linia 2 eliberare CU", 128);
  ButtonEditTextePAD = new QPushButton(LangOr(kLnPad + 56, PadRo("Editaţi textele")), this);
  ButtonEditTextePAD->setObjectName(QStringLiteral("ButtonEditTextePAD"));
  g->addWidget(ButtonEditTextePAD, NextRow(), 1, Qt::AlignLeft);

  CheckBoxUseFiltrExpDxfPAD = AddCheck(
      "CheckBoxUseFiltrExpDxfPAD",
      LangOr(kLnPad + 57, PadRo("&La exportul desenului PAD-ului ca fişier dxf selectează doar layer-ele ce sunt  definite în "
                          "\"Secţiunea Fişiere - Export dxf\" de la opţiunile programului (filtrează layer-ele)")));
}

// The files extracted from the drawing, with their folders, name patterns and saving.
void TTabPadPage::BuildFilesGrid(QGridLayout* g) {
  // The files extracted from the drawing.
  g->addWidget(new QLabel(LangOr(kLnPad + 58, PadRo("Fişierele ce vor fi extrase din desen")), this), NextRow(), 0, 1, 2);
  TXStringGrid* fg = XStringGridFisGenDxfPdfPAD = new TXStringGrid(this);
  fg->setObjectName(QStringLiteral("XStringGridFisGenDxfPdfPAD"));
  fg->SetFixedCols(2);
  fg->SetFixedRows(1);
  fg->SetColCount(5);
  fg->SetRowCount(3);
  fg->Options |= goEditing;
  const QStringList heads = {QString(), LangOr(kLnPad + 59, PadRo("Tip fişier")), LangOr(kLnPad + 60, PadRo("Directorul")),
                             LangOr(kLnPad + 61, PadRo("Model formatare nume fişier")), LangOr(kLnPad + 62, PadRo("Salvează"))};
  for (int c = 0; c < 5; ++c) fg->SetCells(c, 0, heads[c]);
  fg->SetCells(0, 1, QStringLiteral("1"));
  fg->SetCells(0, 2, QStringLiteral("2"));
  auto* fileEditor = new TEditCellEditor(this);
  fileEditor->SetMaxLength(80);
  fileEditor->OnEnterEdit = [fileEditor](QObject*, int, int, int, QString&) {
    if (auto* e = qobject_cast<QLineEdit*>(static_cast<QWidget*>(fileEditor->Inplace())))
      if (!e->property("pages2Filter").toBool()) {
        InstallFileNameCharFilter(e, nullptr);
        e->setProperty("pages2Filter", true);
      }
  };
  fg->Columns(2)->SetEditor(fileEditor);
  fg->Columns(3)->SetEditor(fileEditor);
  // "Salvează" toggles between "Nu" and "Da".
  SetYesNoColumn(fg, 4);
  const QFontMetrics fm(fg->font());
  fg->SetColWidths(0, fg->S(24));
  fg->SetColWidths(1, fm.horizontalAdvance(PadRo("Fişier dxf cu desenul PAD-ului")) + fg->S(12));
  fg->SetColWidths(2, fg->S(90));
  fg->SetColWidths(3, fg->S(300));
  fg->SetColWidths(4, fm.horizontalAdvance(heads[4]) + fg->S(12));
  fg->setFixedHeight(3 * fg->DefaultRowHeight() + 6);
  g->addWidget(fg, NextRow(), 0, 1, 2);
  FitColumnToGrid(fg, 3, fg->S(120));
}

// The form's vertical alignment and the drawing's options.
void TTabPadPage::BuildAlignmentAndChecks(QGridLayout* g) {
  // Alignment of the PAD.
  auto* alignBox = new QGroupBox(LangOr(kLnPad + 63, PadRo("Aliniere PAD")), this);
  auto* ah = new QHBoxLayout(alignBox);
  FAlignGroup = new QButtonGroup(this);
  FAlignGroup->setExclusive(true);
  const char* alignCaps[5] = {"Sus", "Centrat", "Jos", "Tabele sus-jos", "Optim"};
  for (int i = 0; i < 5; ++i) {
    AlignButtons[i] = new QToolButton(alignBox);
    AlignButtons[i]->setObjectName(QStringLiteral("SpeedButtonVAlignPAD%1").arg(i));
    AlignButtons[i]->setText(LangOr(kLnPad + 64 + i, PadRo(alignCaps[i])));
    AlignButtons[i]->setCheckable(true);
    FAlignGroup->addButton(AlignButtons[i], i);
    ah->addWidget(AlignButtons[i]);
  }
  ah->addStretch(1);
  g->addWidget(alignBox, NextRow(), 0, 1, 2);

  static const char* const checks[ckCount][2] = {
      {"CheckBoxDrawNordPAD", "Desenează în interiorul zonei de desenare blocul cu simbolul Nord"},
      {"CheckBoxEvitDrawCjPAD", "Evită desenarea caroiajului de tipul cruciuliţe cu coordonate (nerecomandat)"},
      {"CheckBoxDrawChenPAD", "Desenează chenar conform setărilor de la PlovCfg -> Planşe (recomandat)"},
      {"CheckBoxSplitOrizSemnPAD", "Împarte pe orizontală spaţiul alocat pentru semnături în două părţi egale"},
      {"CheckBoxMergeMentPAD",
       "Uneşte celulele cu menţiunile subparcelelor teren dacă imobilul are o singură menţiune"},
      {"CheckBoxAvoidSacte0PAD",
       "Evită desenarea textului \"Suprafaţa din act = 0 mp\" atunci când suprafaţa din act este 0.0"},
      {"CheckBoxAddSerNrAutPAD", "La numele autorizatului adaugă seria şi numărul autorizaţiei (recomandat)"},
      {"CheckBoxAddPfaPAD", "Pentru persoana juridică autorizată adaugă autorizat cu serie şi număr autorizaţie"},
      {"CheckBoxCentrLotPAD", "Centrează desenul pe fiecare lot la dezmembrare"}};
  for (int i = 0; i < ckCount; ++i) Checks[i] = AddCheck(checks[i][0], LangOr(kLnPad + 70 + i, PadRo(checks[i][1])));
}

// The room left for the area table and its place beside the parcel.
void TTabPadPage::BuildAreaTable(QGridLayout* g) {
  auto* spBox = new QGroupBox(LangOr(kLnPad + 80, PadRo("Lasă spaţiu liber pentru tabelul cu calculul suprafeţei")), this);
  auto* sv = new QVBoxLayout(spBox);
  FSpLibGroup = new QButtonGroup(this);
  const char* spItems[3] = {
      "niciodată", "la toate tipurile de PAD mai puţin la cele cu operaţiuni de mişcare a parcelelor",
      "la imobilele cu construcţii, la loturile dezmembrate sau alipite sau la imobilele rectificate"};
  for (int i = 0; i < 3; ++i) {
    RadioSpLib[i] = new QRadioButton(LangOr(kLnPad + 81 + i, PadRo(spItems[i])), spBox);
    FSpLibGroup->addButton(RadioSpLib[i], i);
    sv->addWidget(RadioSpLib[i]);
  }
  spBox->setObjectName(QStringLiteral("RadioGroupSpLibTabSupPAD"));
  g->addWidget(spBox, NextRow(), 0, 1, 2);
  auto* pozBox = new QGroupBox(LangOr(kLnPad + 84, PadRo("Poziţia tabelului cu calculul suprafeţei relativ la parcela TEREN")), this);
  pozBox->setObjectName(QStringLiteral("RadioGroupPozSpTabSupPAD"));
  auto* pv = new QVBoxLayout(pozBox);
  FPozSpGroup = new QButtonGroup(this);
  const char* pozItems[4] = {"în stânga parcelei", "în dreapta parcelei", "deasupra parcelei", "sub parcelă"};
  for (int i = 0; i < 4; ++i) {
    RadioPozSp[i] = new QRadioButton(LangOr(kLnPad + 85 + i, PadRo(pozItems[i])), pozBox);
    FPozSpGroup->addButton(RadioPozSp[i], i);
    pv->addWidget(RadioPozSp[i]);
  }
  g->addWidget(pozBox, NextRow(), 0, 1, 2);
}

// The page's events.
void TTabPadPage::ConnectWindow() {
  connect(EditRealFactMinTextPAD, &QLineEdit::textChanged, this, [this] { EditRealFactMinTextPADChange(); });
  connect(ComboBoxTipOperPAD, &QComboBox::currentIndexChanged, this, [this] { ComboBoxTipOperPADChange(); });
  connect(ButtonEditTextePAD, &QPushButton::clicked, this, [this] { ShowFormTextePAD(window()); });
  connect(Checks[ckAddSerNrAut], &QCheckBox::clicked, this, [this] { CheckBoxAddSerNrAutPADClick(); });
  connect(FSpLibGroup, &QButtonGroup::idClicked, this, [this] { RadioGroupSpLibTabSupPADClick(); });
}

TTabPadPage::TTabPadPage(QWidget* parent) : TOptGridPage(parent) {
  setObjectName(QStringLiteral("TabPadCP"));
  ApplyDocPagesLang();
  QGridLayout* g = Grid();
  BuildFontsAndSizes(g);
  BuildDrawingAndTexts(g);
  BuildAnnexTitles(g);
  BuildFilesGrid(g);
  BuildAlignmentAndChecks(g);
  BuildAreaTable(g);
  ButtonedEditAccScPAD = new TAccScalesEdit(this);
  ButtonedEditAccScPAD->setObjectName(QStringLiteral("ButtonedEditAccScPAD"));
  AddPadRow(g, NextRow(), this, LangOr(kLnPad + 89, PadRo("Factorii de scară a planului acceptaţi:")), ButtonedEditAccScPAD);
  g->setRowStretch(NextRow(), 1);
  ConnectWindow();
  LoadPage(TOptVUDWork());
}

TTabPadPage::~TTabPadPage() = default;

int TTabPadPage::VAlignPAD() const { return std::max(FAlignGroup->checkedId(), 0); }

void TTabPadPage::SetVAlignPAD(int v) {
  if (v < 0 || v > 4) v = 3;
  AlignButtons[v]->setChecked(true);
}

void TTabPadPage::ComboBoxTipOperPADChange() {
  const int i = ComboBoxTipOperPAD->currentIndex();
  const bool rectif = i == kOperRectifHotare;
  for (QWidget* w : {static_cast<QWidget*>(EditNrAnexaPAD), static_cast<QWidget*>(EditTitluLin1PAD),
                     static_cast<QWidget*>(EditTitluLin2PAD)}) {
    w->setEnabled(!rectif);
    if (QLabel* l = LabelOfRow(w)) l->setEnabled(!rectif);
  }
  const bool cu = i == 2 || i == 5;
  EditTitluLin2CUPAD->setEnabled(cu);
  if (QLabel* l = LabelOfRow(EditTitluLin2CUPAD)) l->setEnabled(cu);
  const TItemTextePAD x = rectif || i < 0 ? TItemTextePAD() : FTextePAD[size_t(i)];
  // Shown without being stored: only leaving an edit stores its text.
  const QSignalBlocker b1(EditNrAnexaPAD), b2(EditTitluLin1PAD), b3(EditTitluLin2PAD), b4(EditTitluLin2CUPAD);
  EditNrAnexaPAD->setText(x.NrAnexa);
  EditTitluLin1PAD->setText(x.TitluLin1);
  EditTitluLin2PAD->setText(x.TitluLin2);
  EditTitluLin2CUPAD->setText(x.TitluLin2CU);
}

void TTabPadPage::AnnexEditExit() {
  const int i = ComboBoxTipOperPAD->currentIndex();
  if (i < 0 || i >= kOperTypeCount || i == kOperRectifHotare) return;
  TItemTextePAD& x = FTextePAD[size_t(i)];
  x.NrAnexa = EditNrAnexaPAD->text();
  x.TitluLin1 = EditTitluLin1PAD->text();
  x.TitluLin2 = EditTitluLin2PAD->text();
  x.TitluLin2CU = EditTitluLin2CUPAD->text();
}

void TTabPadPage::EditRealFactMinTextPADChange() {
  bool ok = false;
  QString t = EditRealFactMinTextPAD->text().trimmed();
  t.replace(u',', u'.');
  const double v = t.toDouble(&ok);
  if (ok && v >= 0.5 && v <= 1.0) EditRealMentWtxtPAD->Options().SetMinReal(v);
}

void TTabPadPage::CheckBoxAddSerNrAutPADClick() {
  Checks[ckAddPfa]->setEnabled(Checks[ckAddSerNrAut]->isChecked());
}

void TTabPadPage::RadioGroupSpLibTabSupPADClick() {
  const bool on = FSpLibGroup->checkedId() > 0;
  for (QRadioButton* r : RadioPozSp) r->setEnabled(on);
  RadioPozSp[0]->parentWidget()->setEnabled(on);
}

namespace {

// A combo's index clamped to its items on loading.
void MoveClampedIndex(int& v, QObject* c, int hi, bool save) {
  auto* cb = qobject_cast<QComboBox*>(c);
  if (!cb) return;
  if (save) v = cb->currentIndex();
  else cb->setCurrentIndex(std::clamp(v, 0, hi));
}

// The PAD page's controls and the work's fields; the font and size grids,
// the texts, the vertical alignments and the radio groups stay with the page.
const std::vector<TBind<TOptVUDWork>>& BindsPad() {
  using R = TOptVUDWork;
  static const std::vector<TBind<R>> b = {
      OPT_BIND("cp_pad", "EditRealProcMinDesPAD", ProcMinDes),
      OPT_BIND("cp_pad", "EditRealFactMinTextPAD", FactMinText),
      OPT_BIND("cp_pad", "EditRealMentWtxtPAD", MentWtxt),
      {"cp_pad", "ComboBoxAlTxtColMent", [](R& w, QObject* c, bool s) { MoveClampedIndex(w.AlTxtColMent, c, 3, s); }},
      {"cp_pad", "ComboBoxAlTxtDataV", [](R& w, QObject* c, bool s) { MoveClampedIndex(w.AlTxtDataV, c, 2, s); }},
      OPT_BIND("cp_pad", "CheckBoxUseFiltrExpDxfPAD", UseFiltrExpDxf),
      {"cp_pad", "XStringGridFisGenDxfPdfPAD",
       [](R& w, QObject* c, bool s) {
         auto* g = dynamic_cast<TXStringGrid*>(c);
         if (!g) return;
         for (int r = 0; r < 2; ++r) {
           TFileGenRow& f = w.FisPdfDxfPAD[size_t(r)];
           if (s) {
             f.FileType = g->Cells(1, r + 1), f.Dir = g->Cells(2, r + 1);
             f.Format = g->Cells(3, r + 1), f.Save = g->Cells(4, r + 1);
           } else {
             g->SetCells(1, r + 1, f.FileType), g->SetCells(2, r + 1, f.Dir);
             g->SetCells(3, r + 1, f.Format), g->SetCells(4, r + 1, f.Save);
           }
         }
         if (s) w.FisPdfDxfPADModified = w.FisPdfDxfPADModified || g->Modified;
         else g->Modified = false;
       }},
      OPT_BIND("cp_pad", "CheckBoxDrawNordPAD", DrawNord),
      OPT_BIND("cp_pad", "CheckBoxEvitDrawCjPAD", EvitDrawCar),
      OPT_BIND("cp_pad", "CheckBoxDrawChenPAD", DrawChenar),
      OPT_BIND("cp_pad", "CheckBoxSplitOrizSemnPAD", SplitOrizSemn),
      OPT_BIND("cp_pad", "CheckBoxMergeMentPAD", MergeMent),
      OPT_BIND("cp_pad", "CheckBoxAvoidSacte0PAD", AvoidSacteZero),
      OPT_BIND("cp_pad", "CheckBoxAddSerNrAutPAD", AddSerNrAutor),
      OPT_BIND("cp_pad", "CheckBoxAddPfaPAD", AddPfa),
      OPT_BIND("cp_pad", "CheckBoxCentrLotPAD", CentrLot),
      {"cp_pad", "ButtonedEditAccScPAD", [](R& w, QObject* c, bool s) { MovePadScales(w.Rec.AccScPAD, c, s); }},
  };
  return b;
}

}  // namespace

void TTabPadPage::LoadPage(const TOptVUDWork& w) {
  FontsPAD->Load({w.FontsPAD[0], w.FontsPAD[1], w.FontsPAD[2]});
  PropsPAD->Load(PadDims(w.PropsPAD.data(), kPropPADCount));
  FFisModified = false;
  FTextePAD = w.TextePAD;
  {
    const QSignalBlocker b(ComboBoxTipOperPAD);
    ComboBoxTipOperPAD->setCurrentIndex(std::clamp(w.TipOperCad, 0, kOperTypeCount - 1));
  }
  LoadBinds(this, BindsPad(), w);
  EditRealFactMinTextPADChange();
  ComboBoxTipOperPADChange();
  SetVAlignPAD(w.VAlignPAD);
  CheckBoxAddSerNrAutPADClick();
  RadioSpLib[size_t(std::clamp(w.SpLib_TabSup, 0, 2))]->setChecked(true);
  RadioPozSp[size_t(std::clamp(w.PozSp_TabSup, 0, 3))]->setChecked(true);
  RadioGroupSpLibTabSupPADClick();
}

void TTabPadPage::SavePage(TOptVUDWork& w) {
  AnnexEditExit();
  const QStringList fonts = FontsPAD->Save();
  for (int i = 0; i < 3; ++i) w.FontsPAD[size_t(i)] = fonts.value(i);
  w.FontsPADModified = w.FontsPADModified || FontsPAD->Modified();
  const std::vector<double> dims = PropsPAD->Save();
  for (int i = 0; i < kPropPADCount; ++i) w.PropsPAD[size_t(i)] = dims[size_t(i)];
  w.PropsPADModified = w.PropsPADModified || PropsPAD->Modified();
  w.TextePAD = FTextePAD;
  SaveBinds(this, BindsPad(), w);
  w.VAlignPAD = VAlignPAD();
  w.SpLib_TabSup = std::max(FSpLibGroup->checkedId(), 0);
  w.PozSp_TabSup = std::max(FPozSpGroup->checkedId(), 0);
}

}  // namespace plovit::cadastre::gui
