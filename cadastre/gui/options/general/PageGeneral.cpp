#include "PageGeneral.h"

#include "GridCooFiles.h"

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
#include "OptVUDWork.h"
#include "OptPagesLang.h"
#include "SpinEditReal.h"

namespace plovit::cadastre::gui {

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
  GridRow(gf, 1, QStringLiteral("Înălţime text"), EditRealHtxtHbDr, QStringLiteral("mm"));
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
                     "judeţul în care lucraţi, eventual şi pe cele din judeţele vecine, folosind butonul alocat "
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
  // The find window of the dialog's tables closes before a filter editor opens.
  connect(ButtonEditFiltruAutCGxml, &QPushButton::clicked, this, [this] {
    coordtables::CloseFindDialog();
    if (auto open = OptEditor(QStringLiteral("aut"))) open(window());
  });
  connect(ButtonEditFiltruNrActCGxml, &QPushButton::clicked, this, [this] {
    coordtables::CloseFindDialog();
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
      OPT_BIND("general", "CheckBoxMutaMouse", MutaMouse),
      OPT_BIND("general", "CheckBoxOpenDirSaved", OpenDirSaved),
      OPT_BIND("general", "CheckBoxAccGridTab", AccGridTab),
      OPT_BIND("general", "SpinEditUMNrZecSupr", NoDecArea),
      OPT_BIND("general", "SpinEditUMNrZecUI", NoDecUI),
      OPT_BIND("general", "SpinEditUMNrZecConstr", NoDecConstr),
      OPT_BIND("general", "SpinEditSpMemHist", SpMemHist),
      {"general", "ColorBtnCulBkgDraw",
       [](R& r, QObject* c, bool s) {
         if (auto* b = qobject_cast<ui::TColorBtn*>(c)) {
           if (s) r.CulBkgDraw = QColorToTColor(b->SelectedColor());
           else b->SetSelectedColor(TColorToQColor(r.CulBkgDraw));
         }
       }},
      OPT_BIND("general", "EditRealHtxtHbDr", HtxtHbDr),
      OPT_BIND("general", "EditRealWtxtHbDr", WtxtHbDr),
      OPT_BIND("general", "SpinEditRealProcMaxRedSup", ProcMaxRedSup),
      OPT_BIND("general", "SpinEditRealProcMaxMajSup", ProcMaxMajSup),
      OPT_BIND("general", "EditRealDminPct", DminPct),
      OPT_BIND("general", "CheckBoxImpFixCoo", ImpFixCoo),
      OPT_BIND("general", "CheckBoxFiltruAutCGxml", FiltruAutCGxml),
      OPT_BIND("general", "CheckBoxFiltruNrActCGxml", FiltruNrActCGxml),
      OPT_BIND("general", "CheckBoxVerDateExporXml", VerDateExporXml),
      OPT_BIND("general", "SpinEditRealProcIntvSup", ProcIntvSup),
  };
  return b;
}

}  // namespace

void TOptPageGeneral::Load(const TGenValueOptVUD& o) {
  LoadBinds(this, BindsGeneral(), o);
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

bool TOptPageGeneral::MovesMouse() const { return CheckBoxMutaMouse->isChecked(); }

void TOptPageGeneral::CheckBoxFiltruNrActCGxmlClick() {
  ButtonEditFiltruNrActCGxml->setEnabled(CheckBoxFiltruNrActCGxml->isChecked() &&
                                         bool(OptEditor(QStringLiteral("nract"))));
}

}  // namespace plovit::cadastre::gui
