#include "PageGeneral.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

#include "ColorBtn.h"
#include "EditReal.h"
#include "FontLst.h"
#include "FrmMsgCont.h"
#include "MyIniFis.h"
#include "OptBind.h"
#include "OptPagesHook.h"
#include "OptVUDWork.h"
#include "OptPagesLang.h"
#include "SpinEditReal.h"

namespace plovit::documents {

// ------------------------------------------------------------------ notices

TOptAreaNotices& OptAreaNotices() {
  static TOptAreaNotices n;
  return n;
}

namespace {

bool HaveDisplay() {
  const QString p = QGuiApplication::platformName();
  return !p.isEmpty() && p != QLatin1String("offscreen") && p != QLatin1String("minimal");
}

TAskNotice& AskNoticeFn() {
  static TAskNotice ask = [](int nrMsg, const QString& text, bool* silence) {
    if (!HaveDisplay()) {
      std::fprintf(stderr, "notice %d: %s\n", nrMsg, text.toLocal8Bit().constData());
      return false;
    }
    bool noShow = false;
    const int r = ui::ShowMsgCont(nullptr, true, true, text, QString(), ui::itWarning, noShow, false);
    if (silence) *silence = noShow;
    return r == 6;
  };
  return ask;
}

QHash<QString, TOpenEditor>& Editors() {
  static QHash<QString, TOpenEditor> e;
  return e;
}

}  // namespace

void SetAskNotice(TAskNotice ask) {
  if (ask) AskNoticeFn() = std::move(ask);
}

QString AreaNoticeText(int nrMsg) {
  switch (nrMsg) {
    case 901:
      return OptPageText(QStringLiteral("Atenţie: Conform normelor actuale ANCPI (anul 2020) suprafeţele se calculează la mp!"));
    case 911:
      return OptPageText(QStringLiteral(
          "Atenţie: Conform normelor actuale ANCPI (anul 2020) procentul maxim acceptat pentru diminuarea "
          "suprafeţei terenului faţă de suprafaţa din acte este de 5%!"));
    default:
      return OptPageText(QStringLiteral(
          "Atenţie: Conform normelor actuale ANCPI (anul 2020) procentul maxim acceptat pentru majorarea "
          "suprafeţei terenului faţă de suprafaţa din acte este de 2%!"));
  }
}

void RegisterOptEditor(const QString& name, TOpenEditor open) { Editors()[name] = std::move(open); }
TOpenEditor OptEditor(const QString& name) { return Editors().value(name); }

// ------------------------------------------------------------------ General

TOptPageGeneral::TOptPageGeneral(QWidget* parent) : TOptPageBase(parent) {
  setObjectName(QStringLiteral("TabGeneral"));
  auto* top = new QVBoxLayout(this);
  CheckBoxMutaMouse = MakeCheck("CheckBoxMutaMouse",
                                QStringLiteral("După semnalarea unei erori mută cursorul mouse-ului către câmpul cel "
                                               "mai potrivit pentru remediere (recomandat)"));
  CheckBoxOpenDirSaved = MakeCheck("CheckBoxOpenDirSaved",
                                   QStringLiteral("D&upă efectuarea salvării deschide directorul cu fişierele create"));
  CheckBoxAccGridTab = MakeCheck("CheckBoxAccGridTab",
                                 QStringLiteral("În tabele acceptă utilizarea tastei Tab pentru selectarea celulei următoare"));
  CheckBoxResetMsg = MakeCheck("CheckBoxResetMsg",
                               QStringLiteral("Arată toate mesajele care au fost ascunse prin selectarea \"Nu mai arăta "
                                              "acest mesaj data viitoare\""));
  for (QCheckBox* c : {CheckBoxMutaMouse, CheckBoxOpenDirSaved, CheckBoxAccGridTab, CheckBoxResetMsg})
    top->addWidget(c);

  auto* g = new QGridLayout;
  int r = 0;
  SpinEditUMNrZecSupr = MakeSpin("SpinEditUMNrZecSupr", 0, 4);
  GridRow(g, r++, QStringLiteral("Număr &zecimale suprafeţe parcele"), SpinEditUMNrZecSupr);
  SpinEditUMNrZecUI = MakeSpin("SpinEditUMNrZecUI", 0, 4);
  GridRow(g, r++, QStringLiteral("Număr zecimale suprafeţe &unităţi individuale"), SpinEditUMNrZecUI);
  SpinEditUMNrZecConstr = MakeSpin("SpinEditUMNrZecConstr", 0, 4);
  GridRow(g, r++, QStringLiteral("Număr zecimale suprafeţe construcţii"), SpinEditUMNrZecConstr);
  SpinEditSpMemHist = MakeSpin("SpinEditSpMemHist", 0, 4096);
  GridRow(g, r++, QStringLiteral("Spaţiul de memorie alocat pentru stocarea istoricului modificărilor"),
          SpinEditSpMemHist, QStringLiteral("MB"));
  ColorBtnCulBkgDraw = MakeColorBtn("ColorBtnCulBkgDraw");
  GridRow(g, r++, QStringLiteral("Culoare &fundal desen"), ColorBtnCulBkgDraw);
  top->addLayout(g);

  auto* gFont = new QGroupBox(
      QStringLiteral("Stilul textelor desenate în programul CAD pentru drumuri şi hidrografie"), this);
  auto* gf = new QGridLayout(gFont);
  ComboBoxFontHbDr = new QComboBox(this);
  ComboBoxFontHbDr->setObjectName(QStringLiteral("ComboBoxFontHbDr"));
  GridRow(gf, 0, QStringLiteral("Font"), ComboBoxFontHbDr);
  EditRealHtxtHbDr = MakeEditReal("EditRealHtxtHbDr", 4, 0.5, 50, 2);
  GridRow(gf, 1, QStringLiteral("Inaltime text"), EditRealHtxtHbDr, QStringLiteral("mm"));
  EditRealWtxtHbDr = MakeEditReal("EditRealWtxtHbDr", 8, 0.5, 1.5, 1);
  GridRow(gf, 2, QStringLiteral("Factor scara longitudinal text"), EditRealWtxtHbDr);
  top->addWidget(gFont);

  auto* g2 = new QGridLayout;
  r = 0;
  SpinEditRealProcMaxRedSup = MakeSpinReal("SpinEditRealProcMaxRedSup", 0, 100, 0.01, 2);
  GridRow(g2, r++,
          QStringLiteral("Procentul maxim acceptat pentru diminuarea suprafeţei terenului faţă de suprafaţa din acte"),
          SpinEditRealProcMaxRedSup, QStringLiteral("%"));
  SpinEditRealProcMaxMajSup = MakeSpinReal("SpinEditRealProcMaxMajSup", 0, 100, 0.01, 2);
  GridRow(g2, r++,
          QStringLiteral("Procentul maxim acceptat pentru majorarea suprafeţei terenului faţă de suprafaţa din acte"),
          SpinEditRealProcMaxMajSup, QStringLiteral("%"));
  EditRealDminPct = MakeEditReal("EditRealDminPct", 1, 0, 100, 1);
  GridRow(g2, r++, QStringLiteral("Distanţa minimă dintre punctele parcelei (recomandat 30mm)"), EditRealDminPct,
          QStringLiteral("mm"));
  auto* noteDmin = new QLabel(QStringLiteral("Notă: Toleranţa aplicaţiei eTerra la importul datelor este de 1mm."), this);
  noteDmin->setObjectName(QStringLiteral("LabelNoteDminPct"));
  g2->addWidget(noteDmin, r++, 0, 1, 3);
  top->addLayout(g2);

  FImpFixCooCaption = QStringLiteral(
      "Lucrează cu coordonatele punctelor fixate la ... zecimale, valoare setată la „Secţiunea Unităţi” de la "
      "configurarea programului (recomandat 3 zecimale)");
  CheckBoxImpFixCoo = MakeCheck("CheckBoxImpFixCoo", FImpFixCooCaption);
  top->addWidget(CheckBoxImpFixCoo);
  auto* noteFiltre = new QLabel(
      QStringLiteral("Notă: La filtrele cu autoritatea din acte vă recomandăm să adăugaţi numele localităţilor din "
                     "judeţul în care lucraţi, eventual şi pe cele din din judeţele vecine, folosind butonul alocat "
                     "pentru această operaţiune. Tot la acest filtru vă recomandăm să adăugaţi notarii şi experţii "
                     "judecătoreşti din zona în care lucraţi."),
      this);
  noteFiltre->setObjectName(QStringLiteral("LabelNoteFiltre"));
  noteFiltre->setWordWrap(true);
  top->addWidget(noteFiltre);
  auto* gFil = new QGridLayout;
  CheckBoxFiltruAutCGxml = MakeCheck("CheckBoxFiltruAutCGxml",
                                     QStringLiteral("La importul datelor din fişiere CGxml filtrează şi corectează "
                                                    "autoritatea din acte (recomandat)"));
  ButtonEditFiltruAutCGxml = new QPushButton(QStringLiteral("Editaţi filtrele"), this);
  ButtonEditFiltruAutCGxml->setObjectName(QStringLiteral("ButtonEditFiltruAutCGxml"));
  CheckBoxFiltruNrActCGxml = MakeCheck("CheckBoxFiltruNrActCGxml",
                                       QStringLiteral("La importul datelor din fişiere CGxml filtrează şi corectează "
                                                      "numărul actului (recomandat)"));
  ButtonEditFiltruNrActCGxml = new QPushButton(QStringLiteral("Editaţi filtrele"), this);
  ButtonEditFiltruNrActCGxml->setObjectName(QStringLiteral("ButtonEditFiltruNrActCGxml"));
  gFil->addWidget(CheckBoxFiltruAutCGxml, 0, 0);
  gFil->addWidget(ButtonEditFiltruAutCGxml, 0, 1);
  gFil->addWidget(CheckBoxFiltruNrActCGxml, 1, 0);
  gFil->addWidget(ButtonEditFiltruNrActCGxml, 1, 1);
  gFil->setColumnStretch(0, 1);
  top->addLayout(gFil);
  CheckBoxVerDateExporXml = MakeCheck("CheckBoxVerDateExporXml",
                                      QStringLiteral("Verifică datele înainte de exportul imobilelor în fişiere CGxml "
                                                     "sau CPxml"));
  top->addWidget(CheckBoxVerDateExporXml);
  auto* g3 = new QGridLayout;
  SpinEditRealProcIntvSup = MakeSpinReal("SpinEditRealProcIntvSup", 0, 100, 1, 0);
  GridRow(g3, 0,
          QStringLiteral("Procent utilizat pentru determinarea intervalului de căutare a suprafeţei în baza de date "
                         "extrasă din DDAPT"),
          SpinEditRealProcIntvSup, QStringLiteral("%"));
  g3->addWidget(AddLabel(SpinEditRealProcIntvSup, QStringLiteral("±")), 0, 3);
  top->addLayout(g3);
  top->addStretch(1);

  auto decimals = [this] { SpinEditUMNrZecSuprChange(); };
  connect(SpinEditUMNrZecSupr, &QSpinBox::valueChanged, this, decimals);
  connect(SpinEditSpMemHist, &QSpinBox::valueChanged, this, decimals);
  connect(SpinEditRealProcMaxRedSup, &QLineEdit::textChanged, this, [this] { SpinEditRealProcMaxRedSupChange(); });
  connect(SpinEditRealProcMaxMajSup, &QLineEdit::textChanged, this, [this] { SpinEditRealProcMaxMajSupChange(); });
  connect(CheckBoxFiltruAutCGxml, &QCheckBox::toggled, this, [this] { CheckBoxFiltruAutCGxmlClick(); });
  connect(CheckBoxFiltruNrActCGxml, &QCheckBox::toggled, this, [this] { CheckBoxFiltruNrActCGxmlClick(); });
  connect(ButtonEditFiltruAutCGxml, &QPushButton::clicked, this, [this] {
    if (auto open = OptEditor(QStringLiteral("aut"))) open(window());
  });
  connect(ButtonEditFiltruNrActCGxml, &QPushButton::clicked, this, [this] {
    if (auto open = OptEditor(QStringLiteral("nract"))) open(window());
  });

  // The design values equal the defaults; the notices are not asked for them.
  const TOptAreaNotices keep = OptAreaNotices();
  OptAreaNotices() = {false, false, false};
  LoadDefaults();
  OptAreaNotices() = keep;
  ApplyOptPagesLang(this);
}

void TOptPageGeneral::SetFontCatalogue(const TFontLst* fonts) {
  FFonts = fonts;
  const QSignalBlocker block(ComboBoxFontHbDr);
  ComboBoxFontHbDr->clear();
  if (!fonts) return;
  for (int i = 0; i < fonts->Count(); ++i) ComboBoxFontHbDr->addItem(fonts->GetSelectedFontName(i));
  if (!FFontHbDr.isEmpty()) {
    ComboBoxFontHbDr->setCurrentIndex(fonts->SelectFont(TFontLst::GetFontNameFromNameAndFile(FFontHbDr)));
  }
}

void TOptPageGeneral::SetCoordDecimals(int decimals) {
  CheckBoxImpFixCoo->setText(OptPageText(FImpFixCooCaption).replace(QStringLiteral("..."), QString::number(decimals)));
}

namespace {

const std::vector<TBind<TGenValueOptVUD>>& BindsGeneral() {
  using R = TGenValueOptVUD;
  static const std::vector<TBind<R>> b = {
      OPT_BIND(kPageGeneral, "CheckBoxMutaMouse", MutaMouse),
      OPT_BIND(kPageGeneral, "CheckBoxOpenDirSaved", OpenDirSaved),
      OPT_BIND(kPageGeneral, "CheckBoxAccGridTab", AccGridTab),
      OPT_BIND(kPageGeneral, "SpinEditUMNrZecSupr", NoDecArea),
      OPT_BIND(kPageGeneral, "SpinEditUMNrZecUI", NoDecUI),
      OPT_BIND(kPageGeneral, "SpinEditUMNrZecConstr", NoDecConstr),
      OPT_BIND(kPageGeneral, "SpinEditSpMemHist", SpMemHist),
      {kPageGeneral, "ColorBtnCulBkgDraw",
       [](R& r, QObject* c, bool s) {
         if (auto* b = qobject_cast<ui::TColorBtn*>(c)) {
           if (s) r.CulBkgDraw = QColorToTColor(b->SelectedColor());
           else b->SetSelectedColor(TColorToQColor(r.CulBkgDraw));
         }
       }},
      OPT_BIND(kPageGeneral, "EditRealHtxtHbDr", HtxtHbDr),
      OPT_BIND(kPageGeneral, "EditRealWtxtHbDr", WtxtHbDr),
      OPT_BIND(kPageGeneral, "SpinEditRealProcMaxRedSup", ProcMaxRedSup),
      OPT_BIND(kPageGeneral, "SpinEditRealProcMaxMajSup", ProcMaxMajSup),
      OPT_BIND(kPageGeneral, "EditRealDminPct", DminPct),
      OPT_BIND(kPageGeneral, "CheckBoxImpFixCoo", ImpFixCoo),
      OPT_BIND(kPageGeneral, "CheckBoxFiltruAutCGxml", FiltruAutCGxml),
      OPT_BIND(kPageGeneral, "CheckBoxFiltruNrActCGxml", FiltruNrActCGxml),
      OPT_BIND(kPageGeneral, "CheckBoxVerDateExporXml", VerDateExporXml),
      OPT_BIND(kPageGeneral, "SpinEditRealProcIntvSup", ProcIntvSup),
  };
  return b;
}

// A text format stored as read; a value outside the items shows no item
// and is saved as the title form.
void MoveTextFormat(int& v, QObject* c, bool s) {
  auto* cb = qobject_cast<QComboBox*>(c);
  if (!cb) return;
  if (s) v = cb->currentIndex() >= 0 ? cb->currentIndex() : int(tftTitle);
  else cb->setCurrentIndex(v >= 0 && v <= 2 ? v : -1);
}

const std::vector<TBind<TGenValueOptVUD>>& BindsFormatTexte() {
  using R = TGenValueOptVUD;
  static const std::vector<TBind<R>> b = {
      OPT_BIND(kPageFormatTexte, "EditChAdr", ChAdr),
      OPT_BIND(kPageFormatTexte, "EditChEnum", ChEnum),
      OPT_BIND(kPageFormatTexte, "EditChsFinEnum", ChsFinEnum),
      OPT_BIND(kPageFormatTexte, "EditChPrenume", ChPrenume),
      OPT_BIND(kPageFormatTexte, "ComboBoxChMarc", ChMarc),
      OPT_BIND(kPageFormatTexte, "CheckBoxAddAdrExtrav", AddAdrExtrav),
      OPT_BIND(kPageFormatTexte, "CheckBoxAddAdrIntrav", AddAdrIntrav),
      OPT_BIND(kPageFormatTexte, "CheckBoxAutoCodPost", AutoCodPost),
      OPT_BIND(kPageFormatTexte, "CheckBoxAddAdrTarPar", AddAdrTarPar),
      OPT_BIND(kPageFormatTexte, "CheckBoxAddCategFolCP", AddCategFolCP),
      OPT_BIND(kPageFormatTexte, "CheckBoxAddCategFolSC", AddCategFolSC),
      OPT_BIND(kPageFormatTexte, "CheckBoxPersCodPostNec", PersCodPostNec),
      {kPageFormatTexte, "ComboBoxTipFormatTextPers", [](R& r, QObject* c, bool s) { MoveTextFormat(r.NumePersTFT, c, s); }},
      {kPageFormatTexte, "ComboBoxTipFormatTextStr", [](R& r, QObject* c, bool s) { MoveTextFormat(r.NumeStrTFT, c, s); }},
  };
  return b;
}

const std::vector<TBind<TOptNrPost>>& BindsNrPost() {
  using R = TOptNrPost;
  static const std::vector<TBind<R>> b = {
      // A stored position outside the items shows none and saves the default.
      {kPageNrPost, "ButtonGroupTipPozNrPost",
       [](R& r, QObject* c, bool s) {
         auto* g = qobject_cast<QButtonGroup*>(c);
         if (!g) return;
         if (s) {
           if (g->checkedId() >= 0) r.TipPoz = g->checkedId();
         } else if (QAbstractButton* b = g->button(r.TipPoz)) {
           b->setChecked(true);
         } else {
           g->setExclusive(false);
           for (QAbstractButton* x : g->buttons()) x->setChecked(false);
           g->setExclusive(true);
         }
       }},
      OPT_BIND(kPageNrPost, "EditRealProcDistEtiNrPost", ProcDistEti),
      OPT_BIND(kPageNrPost, "EditRealDistLimNrPost", DistLim),
      OPT_BIND(kPageNrPost, "ButtonedEditBlkNrPost", BlkNrPost),
      OPT_BIND(kPageNrPost, "EditAtribNrPost", AtribNrPost),
      OPT_BIND(kPageNrPost, "EditRealLngMaxAtrNrPost", LngMaxAtr),
      OPT_BIND(kPageNrPost, "EditForNoTextNrPost", NoText),
      {kPageNrPost, "ComboBoxTipFormatTextCsvNrPost",
       [](R& r, QObject* c, bool s) {
         auto* cb = qobject_cast<QComboBox*>(c);
         if (!cb) return;
         if (!s) cb->setCurrentIndex(r.CsvTFT >= 0 && r.CsvTFT <= 2 ? int(r.CsvTFT) : -1);
         else if (cb->currentIndex() >= 0) r.CsvTFT = TTextFormatType(cb->currentIndex());
       }},
      OPT_BIND(kPageNrPost, "SpinEditNrZecNrPostCsv", CsvNrZec),
      OPT_BIND(kPageNrPost, "EditChCsvNrPost", ChCsv),
      OPT_BIND(kPageNrPost, "CheckBoxAddDenColNrPost", AddDenCol),
  };
  return b;
}

}  // namespace

void TOptPageGeneral::Load(const TGenValueOptVUD& o) {
  LoadBinds(this, BindsGeneral(), o, -1);
  CheckBoxResetMsg->setChecked(false);  // an action at OK, never stored
  // The font: the catalogue's entry when there is one, else kept as stored.
  FFontHbDr = o.FontHbDr;
  if (FFonts && ComboBoxFontHbDr->count() > 0)
    ComboBoxFontHbDr->setCurrentIndex(FFonts->SelectFont(TFontLst::GetFontNameFromNameAndFile(o.FontHbDr)));
  CheckBoxFiltruAutCGxmlClick();
  CheckBoxFiltruNrActCGxmlClick();
}

void TOptPageGeneral::Save(TGenValueOptVUD& o) const {
  SaveBinds(this, BindsGeneral(), o);
  const int fi = ComboBoxFontHbDr->currentIndex();
  o.FontHbDr = (FFonts && fi >= 0) ? FFonts->GetSelectedFontNameAndFontFile(fi) : FFontHbDr;
}

void TOptPageGeneral::LoadDefaults() {
  TGenValueOptVUD d;
  d.MutaMouse = true;
  d.OpenDirSaved = true;
  d.AccGridTab = false;
  d.NoDecArea = 0;
  d.NoDecUI = 1;
  d.NoDecConstr = 1;
  d.SpMemHist = 2048;
  d.CulBkgDraw = 0;
  d.FontHbDr = QStringLiteral("ARIAL ITALIC;ARIALI.TTF");
  d.HtxtHbDr = 2;
  d.WtxtHbDr = 1;
  d.ProcMaxRedSup = 5;
  d.ProcMaxMajSup = 2;
  d.DminPct = 1;
  d.ImpFixCoo = true;
  d.FiltruAutCGxml = true;
  d.FiltruNrActCGxml = true;
  d.VerDateExporXml = true;
  d.ProcIntvSup = 50;
  Load(d);
}

bool TOptPageGeneral::ResetMsg() const { return CheckBoxResetMsg->isChecked(); }

void TOptPageGeneral::AskAreaNotice(int nrMsg, bool& pending, const char* key) {
  bool silence = false;
  if (!AskNoticeFn()(nrMsg, AreaNoticeText(nrMsg), &silence)) return;  // Cancel: still pending
  pending = false;
  if (silence && !FOptFile.isEmpty()) {
    if (!WriteShowMsgFlag(FOptFile, QString::fromLatin1(key), false))
      std::fprintf(stderr, "%s: the silenced notice %d was not written\n", FOptFile.toLocal8Bit().constData(), nrMsg);
  }
}

void TOptPageGeneral::SpinEditUMNrZecSuprChange() {
  if (OptAreaNotices().ShowMsgZec && SpinEditUMNrZecSupr->value() > 0)
    AskAreaNotice(901, OptAreaNotices().ShowMsgZec, "ShowMsgZec");
  if (OnMinAreaDecimals) OnMinAreaDecimals(SpinEditUMNrZecSupr->value() + 1);
}

void TOptPageGeneral::SpinEditRealProcMaxRedSupChange() {
  if (OptAreaNotices().ShowMsgProcMaxRedSup && std::fabs(SpinEditRealProcMaxRedSup->Value() - 5) >= 0.001)
    AskAreaNotice(911, OptAreaNotices().ShowMsgProcMaxRedSup, "ShowMsgProcMaxRedSup");
}

void TOptPageGeneral::SpinEditRealProcMaxMajSupChange() {
  if (OptAreaNotices().ShowMsgProcMaxMajSup && std::fabs(SpinEditRealProcMaxMajSup->Value() - 2) >= 0.001)
    AskAreaNotice(912, OptAreaNotices().ShowMsgProcMaxMajSup, "ShowMsgProcMaxMajSup");
}

void TOptPageGeneral::CheckBoxFiltruAutCGxmlClick() {
  ButtonEditFiltruAutCGxml->setEnabled(CheckBoxFiltruAutCGxml->isChecked() && bool(OptEditor(QStringLiteral("aut"))));
}

void TOptPageGeneral::CheckBoxFiltruNrActCGxmlClick() {
  ButtonEditFiltruNrActCGxml->setEnabled(CheckBoxFiltruNrActCGxml->isChecked() &&
                                         bool(OptEditor(QStringLiteral("nract"))));
}

// ------------------------------------------------------------------ Format texte

TOptPageFormatTexte::TOptPageFormatTexte(QWidget* parent) : TOptPageBase(parent) {
  setObjectName(QStringLiteral("TabFormatTexte"));
  auto* top = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  int r = 0;
  EditChAdr = MakeEdit("EditChAdr", 1);
  GridRow(g, r++, QStringLiteral("Caracter de separare texte adrese"), EditChAdr);
  EditChEnum = MakeEdit("EditChEnum", 1);
  GridRow(g, r++, QStringLiteral("Caracter de separare enumeraţii"), EditChEnum);
  EditChsFinEnum = MakeEdit("EditChsFinEnum", 10);
  GridRow(g, r++, QStringLiteral("Textul de finalizare a enumeraţiei"), EditChsFinEnum);
  EditChPrenume = MakeEdit("EditChPrenume", 1);
  GridRow(g, r++, QStringLiteral("Caracter despărţitor prenume persoană"), EditChPrenume);
  ComboBoxChMarc = new QComboBox(this);
  ComboBoxChMarc->setObjectName(QStringLiteral("ComboBoxChMarc"));
  ComboBoxChMarc->setEditable(true);
  ComboBoxChMarc->addItems({QStringLiteral("–"), QStringLiteral("•"), QStringLiteral("◦"), QStringLiteral("●"),
                            QStringLiteral("○"), QStringLiteral("▪"), QStringLiteral("▫"), QStringLiteral("■"),
                            QStringLiteral("□")});
  GridRow(g, r++, QStringLiteral("Caracter marcator al elementelor din listă"), ComboBoxChMarc);
  top->addLayout(g);
  CheckBoxAddAdrExtrav = MakeCheck("CheckBoxAddAdrExtrav",
                                   QStringLiteral("Dacă este cazul adaugă cuvântul \"Extravilan\" la adresa imobilului"));
  CheckBoxAddAdrIntrav = MakeCheck("CheckBoxAddAdrIntrav",
                                   QStringLiteral("Dacă este cazul adaugă cuvântul \"Intravilan\" la adresa imobilului"));
  CheckBoxAutoCodPost = MakeCheck("CheckBoxAutoCodPost", QStringLiteral("Caută şi setează automat codul poştal"));
  CheckBoxPersCodPostNec = MakeCheck("CheckBoxPersCodPostNec",
                                     QStringLiteral("Pentru persoane dacă codul poştal nu poate fi identificat setează "
                                                    "codul ca necunoscut (nerecomandat)"));
  CheckBoxAddAdrTarPar = MakeCheck("CheckBoxAddAdrTarPar",
                                   QStringLiteral("Adaugă număr tarla şi număr parcelă la textul adresei"));
  CheckBoxAddCategFolCP = MakeCheck("CheckBoxAddCategFolCP",
                                    QStringLiteral("La număr parcelă adaugă categoria de folosinţă la lucrările de "
                                                   "cadastru sporadic"));
  CheckBoxAddCategFolSC = MakeCheck("CheckBoxAddCategFolSC",
                                    QStringLiteral("La număr parcelă adaugă categoria de folosinţă la lucrările de "
                                                   "cadastru sistematic"));
  top->addWidget(CheckBoxAddAdrExtrav);
  top->addWidget(CheckBoxAddAdrIntrav);
  top->addWidget(CheckBoxAutoCodPost);
  {
    auto* h = new QHBoxLayout;
    h->addSpacing(20);
    h->addWidget(CheckBoxPersCodPostNec);
    top->addLayout(h);
  }
  top->addWidget(CheckBoxAddAdrTarPar);
  for (QCheckBox* c : {CheckBoxAddCategFolCP, CheckBoxAddCategFolSC}) {
    auto* h = new QHBoxLayout;
    h->addSpacing(20);
    h->addWidget(c);
    top->addLayout(h);
  }
  auto* gCase = new QGroupBox(QStringLiteral("Schimbă formatul textului pentru:"), this);
  auto* gc = new QGridLayout(gCase);
  ComboBoxTipFormatTextPers = MakeCaseCombo("ComboBoxTipFormatTextPers");
  GridRow(gc, 0, QStringLiteral("Numele persoanelor"), ComboBoxTipFormatTextPers);
  ComboBoxTipFormatTextStr = MakeCaseCombo("ComboBoxTipFormatTextStr");
  GridRow(gc, 1, QStringLiteral("Denumirea străzilor"), ComboBoxTipFormatTextStr);
  auto* note = new QLabel(QStringLiteral("Notă: Pentru cadastru general setarea de la numele persoanelor este "
                                         "ignorată deoarece cerinţa este obligatoriu cu majuscule."),
                          this);
  note->setObjectName(QStringLiteral("LabelNoteTFT"));
  note->setWordWrap(true);
  gc->addWidget(note, 2, 0, 1, 2);
  top->addWidget(gCase);
  top->addStretch(1);

  connect(CheckBoxAddAdrTarPar, &QCheckBox::toggled, this, [this] { CheckBoxAddAdrTarParClick(); });
  connect(CheckBoxAutoCodPost, &QCheckBox::toggled, this, [this] { CheckBoxAutoCodPostClick(); });
  LoadDefaults();
  ApplyOptPagesLang(this);
}

void TOptPageFormatTexte::Load(const TGenValueOptVUD& o) {
  LoadBinds(this, BindsFormatTexte(), o, -1);
  CheckBoxAddAdrTarParClick();
  CheckBoxAutoCodPostClick();
}

void TOptPageFormatTexte::Save(TGenValueOptVUD& o) const { SaveBinds(this, BindsFormatTexte(), o); }

void TOptPageFormatTexte::LoadDefaults() {
  TGenValueOptVUD d;
  d.ChAdr = QStringLiteral(" ");
  d.ChEnum = QStringLiteral(",");
  d.ChsFinEnum = QStringLiteral("şi");
  d.ChPrenume = QString();
  d.ChMarc = QStringLiteral("–");
  d.AddAdrExtrav = d.AddAdrIntrav = d.AutoCodPost = d.AddAdrTarPar = true;
  d.AddCategFolCP = false;
  d.AddCategFolSC = true;
  d.PersCodPostNec = false;
  d.NumePersTFT = d.NumeStrTFT = tftTitle;
  Load(d);
}

void TOptPageFormatTexte::CheckBoxAddAdrTarParClick() {
  const bool on = CheckBoxAddAdrTarPar->isChecked();
  CheckBoxAddCategFolCP->setEnabled(on);
  CheckBoxAddCategFolSC->setEnabled(on);
}

void TOptPageFormatTexte::CheckBoxAutoCodPostClick() {
  CheckBoxPersCodPostNec->setEnabled(CheckBoxAutoCodPost->isChecked());
}

// ------------------------------------------------------------------ Numere poştale

QString NormalizeAtribNrPost(const QString& text) {
  if (text.trimmed().isEmpty()) return QStringLiteral("NRPOST");
  QString t = text;
  t.replace(u',', u'_').replace(u';', u'_');
  return t.trimmed();
}

QString BlkNrPostRelative(const QString& chosen, const QString& programFolder) {
  QString folder = programFolder;
  if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
  if (!folder.isEmpty() && chosen.startsWith(folder)) return chosen.mid(folder.size());
  return chosen;
}

TOptPageNrPost::TOptPageNrPost(QWidget* parent) : TOptPageBase(parent) {
  setObjectName(QStringLiteral("TabNrPost"));
  auto* top = new QVBoxLayout(this);
  auto* gCsv = new QGroupBox(QStringLiteral("Scrierea datelor în fişierul CSV pentru RENNS"), this);
  auto* gc = new QGridLayout(gCsv);
  SpinEditNrZecNrPostCsv = MakeSpin("SpinEditNrZecNrPostCsv", 0, 8);
  GridRow(gc, 0, QStringLiteral("Număr &zecimale coordonate"), SpinEditNrZecNrPostCsv);
  ComboBoxTipFormatTextCsvNrPost = MakeCaseCombo("ComboBoxTipFormatTextCsvNrPost");
  GridRow(gc, 1, QStringLiteral("Format texte"), ComboBoxTipFormatTextCsvNrPost);
  EditChCsvNrPost = MakeEdit("EditChCsvNrPost", 1);
  GridRow(gc, 2, QStringLiteral("Caracter de separare texte"), EditChCsvNrPost);
  CheckBoxAddDenColNrPost = MakeCheck("CheckBoxAddDenColNrPost",
                                      QStringLiteral("Scrie pe prima linie din fişier denumirea coloanelor"));
  gc->addWidget(CheckBoxAddDenColNrPost, 3, 0, 1, 3);
  top->addWidget(gCsv);

  auto* gPoz = new QGroupBox(QStringLiteral("Poziţionează numărul poştal"), this);
  gPoz->setObjectName(QStringLiteral("RadioGroupTipPozNrPost"));
  auto* gp = new QVBoxLayout(gPoz);
  RadioGroupTipPozNrPost = new QButtonGroup(this);
  RadioGroupTipPozNrPost->setObjectName(QStringLiteral("ButtonGroupTipPozNrPost"));
  const char* items[] = {
      "în interiorul parcelei aproximativ în centrul poligonului",
      "în interiorul parcelei între limita de sus şi etichtele parcelei",
      "în interiorul parcelei între limita de jos şi etichtele parcelei",
      "în interiorul parcelei între limita din stânga şi etichtele parcelei",
      "în interiorul parcelei între limita din dreapta şi etichtele parcelei",
      "în interiorul parcelei pe latura de la stradă",
      "în exteriorul parcelei pe latura de la stradă",
  };
  for (int i = 0; i < 7; ++i) {
    auto* rb = new QRadioButton(QString::fromUtf8(items[i]), gPoz);
    rb->setObjectName(QStringLiteral("RadioTipPozNrPost%1").arg(i));
    RadioGroupTipPozNrPost->addButton(rb, i);
    gp->addWidget(rb);
  }
  top->addWidget(gPoz);

  auto* g = new QGridLayout;
  int r = 0;
  EditRealProcDistEtiNrPost = MakeEditReal("EditRealProcDistEtiNrPost", 2, 0, 100, 50, true);
  GridRow(g, r++,
          QStringLiteral("Procentul din distanţa de la etichete la limita parcelei pentru poziţionare bloc cu atribute "
                         "la o distanţă faţă de etichete"),
          EditRealProcDistEtiNrPost, QStringLiteral("%"));
  EditRealDistLimNrPost = MakeEditReal("EditRealDistLimNrPost", 1, 0, 100, 3);
  GridRow(g, r++,
          QStringLiteral("Distanţa dintre punctul de inserţie al blocului cu atribute cu numărul poştal şi limita "
                         "parcelei"),
          EditRealDistLimNrPost, QStringLiteral("mm (m)"));
  EditForNoTextNrPost = MakeEdit("EditForNoTextNrPost", 10);
  GridRow(g, r++, QStringLiteral("Textul ce va fi utilizat pentru imobilele fără număr poştal"), EditForNoTextNrPost);
  EditRealLngMaxAtrNrPost = MakeEditReal("EditRealLngMaxAtrNrPost", 1, 0, 50, 5);
  GridRow(g, r++,
          QStringLiteral("Lungimea maximă a textului cu atributul numărului poştal pentru un text cu înălţimea de 2.0 "
                         "mm şi cu un factor de scalare pe lungime implicit de 0.85"),
          EditRealLngMaxAtrNrPost, QStringLiteral("mm"));
  ButtonedEditBlkNrPost = MakeEdit("ButtonedEditBlkNrPost", 32767);
  QAction* pick = ButtonedEditBlkNrPost->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon),
                                                   QLineEdit::TrailingPosition);
  pick->setObjectName(QStringLiteral("ButtonedEditBlkNrPostRightButton"));
  pick->setToolTip(QStringLiteral("Alegeţi fişierul dwg"));
  GridRow(g, r++, QStringLiteral("Blocul cu atribute alocat pentru numărul poştal"), ButtonedEditBlkNrPost);
  WatchFileEdit(ButtonedEditBlkNrPost, pick);
  EditAtribNrPost = MakeEdit("EditAtribNrPost", 10);
  GridRow(g, r++, QStringLiteral("Denumirea atributului text cu numărul poştal"), EditAtribNrPost);
  g->setColumnStretch(0, 1);
  top->addLayout(g);
  top->addStretch(1);

  connect(RadioGroupTipPozNrPost, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on) RadioGroupTipPozNrPostClick();
  });
  connect(SpinEditNrZecNrPostCsv, &QSpinBox::valueChanged, this, [this] {
    if (OnCsvNrZecChange) OnCsvNrZecChange();
  });
  connect(pick, &QAction::triggered, this, [this] { ButtonedEditBlkNrPostRightButtonClick(); });
  EditAtribNrPost->installEventFilter(this);
  OpenFileDialog = [this](const QString& title, const QString& dir, const QString& file, const QString& filter) {
    return QFileDialog::getOpenFileName(window(), title, QDir(dir).filePath(file), filter);
  };
  LoadOptNrPost(TOptNrPost());
  ApplyOptPagesLang(this);
}

bool TOptPageNrPost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EditAtribNrPost && event->type() == QEvent::FocusOut) EditAtribNrPostExit();
  return TOptPageBase::eventFilter(watched, event);
}

void TOptPageNrPost::LoadOptNrPost(const TOptNrPost& o) {
  LoadBinds(this, BindsNrPost(), o, -1);
  RadioGroupTipPozNrPostClick();
}

void TOptPageNrPost::SaveOptNrPost(TOptNrPost& o) const {
  o.Init();
  SaveBinds(this, BindsNrPost(), o);
}

void TOptPageNrPost::RadioGroupTipPozNrPostClick() {
  const int i = RadioGroupTipPozNrPost->checkedId();
  EnableCtl(EditRealProcDistEtiNrPost, i >= 1 && i <= 4);
  EnableCtl(EditRealDistLimNrPost, i > 4);
}

void TOptPageNrPost::ButtonedEditBlkNrPostRightButtonClick() {
  QString prog = OptProgramFolder();
  if (prog.endsWith(u'/')) prog.chop(1);
  QString name = ButtonedEditBlkNrPost->text();
  if (!name.isEmpty() && QFileInfo(prog + u'/' + name).isFile()) name = prog + u'/' + name;
  const QFileInfo fi(name);
  QString dir = name.contains(u'/') ? fi.path() : prog;
  QString file = name;
  if (QFileInfo(dir).isDir()) file = fi.fileName();
  const QString chosen = OpenFileDialog(OptPageText(QStringLiteral("Alegeţi fişierul cu desenul")), dir, file,
                                        QStringLiteral("Desene (*.dwg *.dxf)"));
  if (chosen.isEmpty()) return;
  ButtonedEditBlkNrPost->setText(BlkNrPostRelative(chosen, prog));
  ButtonedEditBlkNrPost->setCursorPosition(ButtonedEditBlkNrPost->text().size());
}

void TOptPageNrPost::EditAtribNrPostExit() { EditAtribNrPost->setText(NormalizeAtribNrPost(EditAtribNrPost->text())); }

}  // namespace plovit::documents
