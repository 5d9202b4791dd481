// TFormDrawImobPAD: the batch PAD drawing dialog.
#include "FormDrawImobPAD.h"

#include "AttribInterpret.h"
#include "CadWindow.h"
#include "CellEditor.h"
#include "CodesVUD.h"
#include "DeedList.h"
#include "FctStr.h"
#include "FisLay.h"
#include "FisUtil.h"
#include "FormPlace.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "PadPlan.h"
#include "PadRun.h"
#include "PadSettings.h"
#include "PersonList.h"
#include "PlanEditorSeams.h"
#include "PlovCfgFile.h"
#include "SendMsg.h"
#include "ShellOpen.h"
#include "VudGlobals.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"
#include "XStringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace plovit::cadastre::gui {

namespace {

constexpr int kPadColNr = 1, kPadColDir = 2, kPadColFile = 3, kPadColScale = 4, kPadColFormat = 5;
constexpr char kPadHelpTopic[] = "DrawImobPAD";
constexpr int kPadTabNr = 2, kPadTabInfo = 13,
              kPadTabObs = 15;

// The built-in Romanian texts of the lines kDrawPadFirstLine + i; "|" parts.
const char* const kDrawPadTexts[] = {
    "Desenare imobile pentru PAD în fişiere DWG",
    "Număr\nlucrare|Directorul\nalocat|Fişierul\nalocat|Scara\nplanului|Format\npagină",
    "Desenaţi",
    "Închideţi",
    "Salvaţi la informaţiile suplimentare",
    "Calculează scara şi formatul paginii|Calculează scara pentru formatul ",
    "Alegeţi aspectul etichetelor suprafeţelor",
    "Reîncărcaţi",
    "Căutaţi",
    "Alegeţi fişierul cu desenul",
    "Deschideţi",
    "Număr rânduri salvate: ... din ...",
    "Lucrările de pe rândurile ... şi ... ar fi desenate în acelaşi fişier „...”!",
    "Formatul paginii:|A4|A3|Oricare",
    "Criteriul de selectare a paginii|factor de scară cel mai mare|factor de scară cel mai mic",
    "Păstrează elementele vecine situate în afara limitei până la:|mm",
    "Încarcă fişierul „Configurare PAD.cfg”",
    "Desenează numele persoanelor|Desenează număr categorie folosinţă|Foloseşte textul alocat persoanelor",
    "Desenează orizontal textele imobilului|Cotează polilinia parcelei",
    "Desenează punctele parcelei|Optimizează textele punctelor",
    "Inserează în desen fişierul:|Explodează blocul inserat",
    "Purjează desenul|Modifică polilinia imobilului desenat",
    "Grosime polilinie:|mm",
    "Culoare polilinie:|ByLayer",
    "Lucrările selectate|Opţiuni de desenare",
};
constexpr int kDrawPadTextCount = int(sizeof(kDrawPadTexts) / sizeof(kDrawPadTexts[0]));
// The built-in hints of the lines that have one.
const char* PadHint(int i) {
  switch (i) {
    case 2: return "Verificaţi lucrările alese şi desenaţi planurile lor";
    case 3: return "Închideţi fereastra";
    case 4: return "Salvaţi scara şi formatul în informaţiile suplimentare ale lucrărilor";
    case 7: return "Reîncărcaţi lista cu lucrările selectate din tabelul cu imobile";
    case 8: return "Căutaţi un text în tabel";
    case 9: return "Selectaţi fişierul";
    case 10: return "Deschideţi fişierul";
    default: return "";
  }
}

// The switches of "DrawPAD settings": key and option.
constexpr std::pair<const char*, bool TPadBatchOptions::*> kPadSwitchKeys[] = {
    {"LoadCfgPAD", &TPadBatchOptions::LoadCfgPAD}, {"DrawPers", &TPadBatchOptions::DrawPers},
    {"DrawNrCatFol", &TPadBatchOptions::DrawNrCatFol}, {"UseTextPers", &TPadBatchOptions::UseTextPers},
    {"DrawOriz", &TPadBatchOptions::DrawOriz}, {"DimPoly", &TPadBatchOptions::DimPoly},
    {"DrawPts", &TPadBatchOptions::DrawPts}, {"OptPts", &TPadBatchOptions::OptPts},
    {"InsFisBlk", &TPadBatchOptions::InsFisBlk}, {"ExplBlk", &TPadBatchOptions::ExplBlk},
    {"PurgeDwg", &TPadBatchOptions::PurgeDwg}, {"ChgPolyImob", &TPadBatchOptions::ChgPolyImob}};

// The text of the last search of the dialog, for the life of the program.
QString& PadSearchText() {
  static QString text;
  return text;
}

double PadDays(const QDate& d) { return d.isValid() ? double(QDate(1899, 12, 30).daysTo(d)) : 0; }

QString PadScaleText(double sc) { return QStringLiteral("1:") + RealToStrFix(sc, 0); }

// One undo step of the table around the saving, closed on every way out.
class TPadUndoStep {
 public:
  explicit TPadUndoStep(cadastre::TWorkRowStore* t) : FT(t) { FT->BeginUndoStep(); }
  ~TPadUndoStep() { FT->EndUndoStep(); }
  TPadUndoStep(const TPadUndoStep&) = delete;
  TPadUndoStep& operator=(const TPadUndoStep&) = delete;

 private:
  cadastre::TWorkRowStore* FT;
};

// The texts of one work of a row, read as the works list reads them.
struct TPadRowWork {
  cadastre::TImobile Imobile;
  cadastre::TPersonList Persons;
  cadastre::TDeedList Deeds;
  cadastre::TInfoSuplLucr Sup;
  bool Ok = false;
};

void PadLoadRow(const cadastre::TWorkRowStore& t, int r, const QDate& date, TPadRowWork& w) {
  w.Ok = t.ReadPropertyList(r, w.Imobile) && w.Imobile.Count() > 0 &&
         cadastre::IsOperTypeImob(uint8_t(w.Imobile.FOperType));
  if (!w.Ok) return;
  const cadastre::TWorkRecord& rec = t.Record(r);
  w.Persons = rec.Persons;
  w.Deeds = rec.Deeds;
  w.Sup = rec.InfoSupl;
  w.Sup.NrLucr = t.Cell(kPadTabNr, r);
  w.Sup.DataLucr = PadDays(date);
}

void PadPrepareInterpreter(cadastre::TAttribInterpret& ai, const TPadBatchIn& in) {
  ai.SetOptValues(in.Opt.FootnoteGDPR, PadDays(in.DataLucr), in.Opt.AddCategFolCP, in.Opt.AddAdrTarPar,
                  in.Opt.AddAdrExtrav, in.Opt.AddAdrIntrav);
}

QDoubleSpinBox* PadRealEdit(QWidget* p, int decimals, double hi) {
  auto* e = new QDoubleSpinBox(p);
  e->setDecimals(decimals);
  e->setRange(0, hi);
  return e;
}

}  // namespace

void TPadBatchOptions::ApplyTo(TPadPlanArgs& a) const {
  a.DistMaxVec = DistMaxVec;
  a.GrosPoly = GrosPoly;
  a.IdxCulPoly = IdxCulPoly;
  a.DrawPers = DrawPers;
  a.DrawNrCatFol = DrawNrCatFol;
  a.UseTextPers = UseTextPers;
  a.DrawOriz = DrawOriz;
  a.DimPoly = DimPoly;
  a.DrawPts = DrawPts;
  a.OptPts = OptPts;
  a.InsFisBlk = InsFisBlk;
  a.ExplBlk = ExplBlk;
  a.PurgeDwg = PurgeDwg;
  a.ChgPolyImob = ChgPolyImob;
  a.DFblk = FisBlk;
}

double PadScaleOfCell(const QString& cell) {
  const qsizetype colon = cell.indexOf(u':');
  bool ok = false;
  const double v = (colon < 0 ? cell : cell.mid(colon + 1)).trimmed().toDouble(&ok);
  return ok && std::isfinite(v) && v > 0 ? v : 0;
}

void PadScaleAndFormat(int formatChoice, int criterion, double a4, double a3, QString& scaleCell,
                       QString& formatCell) {
  const bool hasScale = !scaleCell.trimmed().isEmpty(), hasFormat = !formatCell.trimmed().isEmpty();
  const auto set = [&](double sc, const char* page) {
    scaleCell = PadScaleText(sc);
    formatCell = QString::fromLatin1(page);
  };
  if (hasScale == hasFormat) {
    if (formatChoice == 0) return set(a4, "A4");
    if (formatChoice == 1) return set(a3, "A3");
    if (std::fabs(a4 - a3) < 1e-8) return set(a4, "A4");
    const bool a4Larger = a4 > a3;
    if (criterion == 0) return a4Larger ? set(a4, "A4") : set(a3, "A3");
    return a4Larger ? set(a3, "A3") : set(a4, "A4");
  }
  if (hasFormat) {
    if (formatChoice == 0) formatCell = QStringLiteral("A4");
    if (formatChoice == 1) formatCell = QStringLiteral("A3");
    const QString f = formatCell.trimmed();
    if (f == QLatin1String("A4"))
      scaleCell = PadScaleText(a4);
    else if (f == QLatin1String("A3"))
      scaleCell = PadScaleText(a3);
    return;
  }
  if (formatChoice == 0) {
    formatCell = QStringLiteral("A4");
  } else if (formatChoice == 1) {
    formatCell = QStringLiteral("A3");
  } else {
    const double sc = PadScaleOfCell(scaleCell);
    formatCell = std::fabs(sc - a4) < 1e-8   ? QStringLiteral("A4")
                 : std::fabs(sc - a3) < 1e-8 ? QStringLiteral("A3")
                                             : QStringLiteral("Altul");
  }
}

namespace {

QString PadSettingsFile(const TPadBatchIn& in) {
  if (!in.SettingsFile.isEmpty()) return in.SettingsFile;
  const QFileInfo fi(QCoreApplication::applicationFilePath());
  return fi.absolutePath() + u'/' + fi.completeBaseName() + QStringLiteral(".ini");
}

TBatchFormSetup PadSetup(const TPadBatchIn& in) {
  TBatchFormSetup s;
  s.ColWidths = {28, 50, 240, 240, 60, 60};
  s.Editing = true;  // the scale and format cells
  s.HelpTopic = QString::fromLatin1(kPadHelpTopic);
  s.SettingsFile = PadSettingsFile(in);
  s.PlacementSection = QString::fromLatin1(kDrawPadPlacementSection);
  s.DesignSize = QSize(760, 720);
  return s;
}

}  // namespace

// The works grid with its tools and editors, the hint and the grid's buttons.
void TFormDrawImobPAD::BuildWorksGrid(QVBoxLayout* top) {
  LabelLucr->setText(Text(24, 0));
  ToolButtonReload->setToolTip(HintText(7));
  EditSearch->setToolTip(HintText(8));
  EditSearch->setPlaceholderText(Text(8));
  top->addWidget(GridPanel, 1);
  for (int c = 1; c < 6; ++c) XStringGridLucr->SetCells(c, 0, Text(1, c - 1));
  auto* scaleEd = new TComboCellEditor(this);
  scaleEd->SetItems({"1:200", "1:500", "1:1000", "1:2000", "1:5000"});
  XStringGridLucr->Columns(kPadColScale)->SetEditor(scaleEd);
  auto* formatEd = new TComboCellEditor(this);
  formatEd->SetItems({"A4", "A3", "Altul"});
  XStringGridLucr->Columns(kPadColFormat)->SetEditor(formatEd);
  XStringGridLucr->OnCellSelected = [this](TXStringGrid*, int c, int r) { CellSelected(c, r); };
  LabelHint = new QLabel(this);
  top->addWidget(LabelHint);

  auto* gridButtons = new QHBoxLayout();
  ButtonCalcScara = new QPushButton(Text(5, 0), this);
  ButtonSaveToInfoSupl = new QPushButton(Text(4), this);
  ButtonSaveToInfoSupl->setToolTip(HintText(4));
  gridButtons->addWidget(ButtonCalcScara);
  gridButtons->addWidget(ButtonSaveToInfoSupl);
  gridButtons->addStretch();
  top->addLayout(gridButtons);
}

// The options, in a scroll box.
QScrollArea* TFormDrawImobPAD::BuildOptions(QVBoxLayout* top) {
  auto* box = new QGroupBox(Text(24, 1), this);
  auto* g = new QGridLayout(box);
  int row = 0;
  g->addWidget(new QLabel(Text(13, 0), box), row, 0);
  ComboBoxFormatPag = new QComboBox(box);
  ComboBoxFormatPag->addItems({Text(13, 1), Text(13, 2), Text(13, 3)});
  g->addWidget(ComboBoxFormatPag, row++, 1, 1, 2);
  g->addWidget(new QLabel(Text(14, 0), box), row, 0);
  ComboBoxFiltruSelPag = new QComboBox(box);
  ComboBoxFiltruSelPag->addItems({Text(14, 1), Text(14, 2)});
  g->addWidget(ComboBoxFiltruSelPag, row++, 1, 1, 2);
  g->addWidget(new QLabel(Text(15, 0), box), row, 0);
  EditDistMaxVec = PadRealEdit(box, 1, 100);
  EditDistMaxVec->setSuffix(u' ' + Text(15, 1));
  g->addWidget(EditDistMaxVec, row++, 1);
  const auto check = [&](int line, int part) {
    auto* c = new QCheckBox(Text(line, part), box);
    g->addWidget(c, row++, 0, 1, 3);
    return c;
  };
  CheckBoxLoadCfgPAD = check(16, 0);
  CheckBoxDrawPers = check(17, 0);
  CheckBoxDrawNrCatFol = check(17, 1);
  CheckBoxUseTextPers = check(17, 2);
  CheckBoxDrawOriz = check(18, 0);
  CheckBoxDimPoly = check(18, 1);
  CheckBoxDrawPts = check(19, 0);
  CheckBoxOptPts = check(19, 1);
  CheckBoxInsFisBlk = new QCheckBox(Text(20, 0), box);
  g->addWidget(CheckBoxInsFisBlk, row, 0);
  auto* filePanel = new QHBoxLayout();
  EditFisBlk = new QLineEdit(box);
  ButtonSelFile = new QToolButton(box);
  ButtonSelFile->setText(QStringLiteral("…"));
  ButtonSelFile->setToolTip(HintText(9));
  ButtonOpenFile = new QToolButton(box);
  ButtonOpenFile->setText(QStringLiteral("↗"));
  ButtonOpenFile->setToolTip(HintText(10));
  filePanel->addWidget(EditFisBlk, 1);
  filePanel->addWidget(ButtonSelFile);
  filePanel->addWidget(ButtonOpenFile);
  g->addLayout(filePanel, row++, 1, 1, 2);
  CheckBoxExplBlk = check(20, 1);
  CheckBoxPurgeDwg = check(21, 0);
  CheckBoxChgPolyImob = check(21, 1);
  g->addWidget(new QLabel(Text(22, 0), box), row, 0);
  EditGrosPoly = PadRealEdit(box, 2, 10);
  EditGrosPoly->setSuffix(u' ' + Text(22, 1));
  g->addWidget(EditGrosPoly, row++, 1);
  g->addWidget(new QLabel(Text(23, 0), box), row, 0);
  ComboBoxColorPoly = new QComboBox(box);
  // "ByLayer" in the colour of CAD colour 7, then the CAD colours 1 to 255:
  // an index is the colour number.
  for (int c = 0; c <= 255; ++c) {
    QPixmap swatch(12, 12);
    swatch.fill(QColor::fromRgb(CadColorToRGB(c == 0 ? 7 : c) | 0xFF000000u));
    ComboBoxColorPoly->addItem(QIcon(swatch), c == 0 ? Text(23, 1) : CadColorName(c));
  }
  g->addWidget(ComboBoxColorPoly, row++, 1, 1, 2);
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(box);
  scroll->setWidgetResizable(true);
  top->addWidget(scroll);
  return scroll;
}

// The bottom bar: the labels' size, drawing and closing.
void TFormDrawImobPAD::BuildBottomBar(QVBoxLayout* top) {
  auto* buttons = new QHBoxLayout();
  SizeButtonSetEti = new QPushButton(Text(6), this);
  buttons->addWidget(SizeButtonSetEti);
  buttons->addStretch();
  ButtonDraw = new QPushButton(Text(2), this);
  ButtonDraw->setToolTip(HintText(2));
  ButtonClose = new QPushButton(Text(3), this);
  ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
  ButtonClose->setToolTip(HintText(3));
  ButtonClose->setDefault(true);
  buttons->addWidget(ButtonDraw);
  buttons->addWidget(ButtonClose);
  top->addLayout(buttons);
}

// The controls carry the names of their fields.
void TFormDrawImobPAD::NameControls() {
  const std::pair<QObject*, const char*> named[] = {
      {ButtonCalcScara, "ButtonCalcScara"},   {ButtonSaveToInfoSupl, "ButtonSaveToInfoSupl"},
      {ButtonDraw, "ButtonDraw"},             {SizeButtonSetEti, "SizeButtonSetEti"},
      {LabelHint, "LabelHint"},               {ComboBoxFormatPag, "ComboBoxFormatPag"},
      {ComboBoxFiltruSelPag, "ComboBoxFiltruSelPag"}, {EditDistMaxVec, "EditDistMaxVec"},
      {CheckBoxLoadCfgPAD, "CheckBoxLoadCfgPAD"}, {CheckBoxDrawPers, "CheckBoxDrawPers"},
      {CheckBoxDrawNrCatFol, "CheckBoxDrawNrCatFol"}, {CheckBoxUseTextPers, "CheckBoxUseTextPers"},
      {CheckBoxDrawOriz, "CheckBoxDrawOriz"},   {CheckBoxDimPoly, "CheckBoxDimPoly"},
      {CheckBoxDrawPts, "CheckBoxDrawPts"},     {CheckBoxOptPts, "CheckBoxOptPts"},
      {CheckBoxInsFisBlk, "CheckBoxInsFisBlk"}, {EditFisBlk, "EditFisBlk"},
      {ButtonSelFile, "ButtonSelFile"},         {ButtonOpenFile, "ButtonOpenFile"},
      {CheckBoxExplBlk, "CheckBoxExplBlk"},     {CheckBoxPurgeDwg, "CheckBoxPurgeDwg"},
      {CheckBoxChgPolyImob, "CheckBoxChgPolyImob"}, {EditGrosPoly, "EditGrosPoly"},
      {ComboBoxColorPoly, "ComboBoxColorPoly"},
  };
  for (const auto& [o, name] : named) o->setObjectName(QLatin1String(name));
}

// The window's events.
void TFormDrawImobPAD::ConnectWindow() {
  connect(ButtonCalcScara, &QPushButton::clicked, this, [this] { ButtonCalcScaraClick(); });
  connect(ButtonSaveToInfoSupl, &QPushButton::clicked, this, [this] { ButtonSaveToInfoSuplClick(); });
  connect(ButtonDraw, &QPushButton::clicked, this, [this] { ButtonDrawClick(); });
  connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
  connect(SizeButtonSetEti, &QPushButton::clicked, this, [this] { SizeButtonSetEtiClick(); });
  connect(ButtonOpenFile, &QToolButton::clicked, this, [this] { ButtonOpenFileClick(); });
  connect(ButtonSelFile, &QToolButton::clicked, this, [this] {
    const QString name = EditFisBlk->text();
    // The folder of the name typed (its file need not be there yet), else the
    // work folder.
    const QString start = !name.isEmpty() && DirExists(ExtractFileDir(name)) ? ExtractFileDir(name) : FIn.CaleLucr;
    const QString chosen =
        QFileDialog::getOpenFileName(this, Text(9), start, QStringLiteral("DWG (*.dwg);;DXF (*.dxf)"));
    if (!chosen.isEmpty()) EditFisBlk->setText(chosen);
  });
  connect(ComboBoxFormatPag, &QComboBox::currentIndexChanged, this, [this] { FormatPagChanged(); });
  for (QCheckBox* c : {CheckBoxDrawNrCatFol, CheckBoxDrawPts, CheckBoxInsFisBlk, CheckBoxChgPolyImob})
    connect(c, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
  connect(EditFisBlk, &QLineEdit::textChanged, this, [this] { UpdateEnabled(); });
  connect(EditFisBlk, &QLineEdit::textEdited, this, [this] {
    // A character a path cannot hold is refused (the path's delimiter stays).
    FilterEdit(EditFisBlk, IsValidPathChar);
  });
  // The edit's own context: a dialog closed with the focus in it ends the
  // editing while the dialog is being destroyed.
  connect(EditFisBlk, &QLineEdit::editingFinished, EditFisBlk,
          [e = EditFisBlk] { e->setCursorPosition(int(e->text().size())); });
}

TFormDrawImobPAD::TFormDrawImobPAD(QWidget* owner, const TPadBatchIn& in)
    : TBatchWorksForm(owner, PadSetup(in), PadSearchText()), FIn(in) {
  setObjectName(QStringLiteral("FormDrawImobPAD"));
  setWindowTitle(Text(0));
  auto* top = new QVBoxLayout(this);
  BuildWorksGrid(top);                        // the works and their buttons
  QScrollArea* scroll = BuildOptions(top);    // the options
  BuildBottomBar(top);                        // the labels' size, draw, close
  NameControls();

  // The control defaults, then the settings over them.
  ComboBoxFormatPag->setCurrentIndex(2);
  ComboBoxFiltruSelPag->setCurrentIndex(0);
  SetOptions(TPadBatchOptions{}, 2, 0);
  ReadSettings();
  ConnectWindow();
  FormatPagChanged();
  UpdateEnabled();
  // The options panel keeps 340 screen units of height at any resolution.
  SetOptionsArea(scroll, Qt::Vertical, 340);
}

QString TFormDrawImobPAD::Text(int i, int part) const {
  QString t;
  const frame::TLangFile& lf = frame::LangFile();
  if (lf.Loaded()) t = lf.GetLangCapt(kDrawPadFirstLine + i);
  if (t.isEmpty() && i >= 0 && i < kDrawPadTextCount) t = QString::fromUtf8(kDrawPadTexts[i]);
  return t.section(u'|', part, part);
}

QString TFormDrawImobPAD::HintText(int i) const {
  const frame::TLangFile& lf = frame::LangFile();
  if (lf.Loaded()) {
    const QString h = lf.GetLangHint(kDrawPadFirstLine + i);
    if (!h.isEmpty() && h != QLatin1String("X")) return h;
  }
  return QString::fromUtf8(PadHint(i));
}

QString TFormDrawImobPAD::IniFile() const { return FIn.IniFile.isEmpty() ? PadOptionsFile() : FIn.IniFile; }

void TFormDrawImobPAD::SetOptions(const TPadBatchOptions& o, int formatPag, int filtruSelPag) {
  ComboBoxFormatPag->setCurrentIndex(std::clamp(formatPag, 0, 2));
  ComboBoxFiltruSelPag->setCurrentIndex(std::clamp(filtruSelPag, 0, 1));
  EditDistMaxVec->setValue(o.DistMaxVec);
  EditGrosPoly->setValue(o.GrosPoly);
  ComboBoxColorPoly->setCurrentIndex(std::clamp<int>(o.IdxCulPoly, 0, 255));
  CheckBoxLoadCfgPAD->setChecked(o.LoadCfgPAD);
  CheckBoxDrawPers->setChecked(o.DrawPers);
  CheckBoxDrawNrCatFol->setChecked(o.DrawNrCatFol);
  CheckBoxUseTextPers->setChecked(o.UseTextPers);
  CheckBoxDrawOriz->setChecked(o.DrawOriz);
  CheckBoxDimPoly->setChecked(o.DimPoly);
  CheckBoxDrawPts->setChecked(o.DrawPts);
  CheckBoxOptPts->setChecked(o.OptPts);
  CheckBoxInsFisBlk->setChecked(o.InsFisBlk);
  CheckBoxExplBlk->setChecked(o.ExplBlk);
  CheckBoxPurgeDwg->setChecked(o.PurgeDwg);
  CheckBoxChgPolyImob->setChecked(o.ChgPolyImob);
  EditFisBlk->setText(o.FisBlk);
}

TPadBatchOptions TFormDrawImobPAD::Options() const {
  TPadBatchOptions o;
  o.DistMaxVec = EditDistMaxVec->value();
  o.GrosPoly = EditGrosPoly->value();
  o.IdxCulPoly = std::max(0, ComboBoxColorPoly->currentIndex());
  o.LoadCfgPAD = CheckBoxLoadCfgPAD->isChecked();
  o.DrawPers = CheckBoxDrawPers->isChecked();
  o.DrawNrCatFol = CheckBoxDrawNrCatFol->isChecked();
  o.UseTextPers = CheckBoxUseTextPers->isChecked();
  o.DrawOriz = CheckBoxDrawOriz->isChecked();
  o.DimPoly = CheckBoxDimPoly->isChecked();
  o.DrawPts = CheckBoxDrawPts->isChecked();
  o.OptPts = CheckBoxOptPts->isChecked();
  o.InsFisBlk = CheckBoxInsFisBlk->isChecked();
  o.ExplBlk = CheckBoxExplBlk->isChecked();
  o.PurgeDwg = CheckBoxPurgeDwg->isChecked();
  o.ChgPolyImob = CheckBoxChgPolyImob->isChecked();
  o.FisBlk = EditFisBlk->text();
  return o;
}

void TFormDrawImobPAD::ReadSettings() {
  const auto ini = OpenOptionsReadOnly(IniFile());
  if (!ini) return;
  const QString s = QString::fromLatin1(kDrawPadSettingsSection);
  const TPadBatchOptions c = Options();
  TPadBatchOptions o;
  const auto b = [&](const char* key, bool def) { return ini->ReadBool(s, QString::fromLatin1(key), def); };
  o.DistMaxVec = std::clamp(ini->ReadExtended(s, QStringLiteral("DistMaxVec"), c.DistMaxVec), 0.0, 100.0);
  o.GrosPoly = std::clamp(ini->ReadExtended(s, QStringLiteral("GrosPoly"), c.GrosPoly), 0.0, 10.0);
  o.IdxCulPoly = ini->ReadInteger(s, QStringLiteral("ColorPoly"), c.IdxCulPoly);
  for (const auto& [key, field] : kPadSwitchKeys) o.*field = b(key, c.*field);
  o.FisBlk = ini->ReadString(s, QStringLiteral("FisBlk"), c.FisBlk);
  SetOptions(o, ini->ReadInteger(s, QStringLiteral("FormatPag"), ComboBoxFormatPag->currentIndex()),
             ini->ReadInteger(s, QStringLiteral("FiltruSelPag"), ComboBoxFiltruSelPag->currentIndex()));
}

void TFormDrawImobPAD::WriteSettings() {
  // Failures are ignored: the dialog closes all the same.
  {
    TIniFis ini(IniFile(), false);
    if (!ini.MemoryOnly()) {
      const QString s = QString::fromLatin1(kDrawPadSettingsSection);
      const TPadBatchOptions o = Options();
      const auto b = [&](const char* key, bool v) { ini.WriteBool(s, QString::fromLatin1(key), v); };
      ini.WriteInteger(s, QStringLiteral("FormatPag"), ComboBoxFormatPag->currentIndex());
      ini.WriteInteger(s, QStringLiteral("FiltruSelPag"), ComboBoxFiltruSelPag->currentIndex());
      ini.WriteExtended(s, QStringLiteral("DistMaxVec"), o.DistMaxVec);
      for (const auto& [key, field] : kPadSwitchKeys) b(key, o.*field);
      ini.WriteString(s, QStringLiteral("FisBlk"), o.FisBlk);
      ini.WriteExtended(s, QStringLiteral("GrosPoly"), o.GrosPoly);
      ini.WriteInteger(s, QStringLiteral("ColorPoly"), o.IdxCulPoly);
      ini.UpdateFile();
    }
    ini.SetOnlyRead(true);
  }
}

void TFormDrawImobPAD::Closing() { WriteSettings(); }

void TFormDrawImobPAD::ScreenScaled(int dpi) {
  (void)dpi;
  if (ButtonOpenFile) UpdateEnabled();  // the file's icon at the new resolution
}

void TFormDrawImobPAD::UpdateEnabled() {
  CheckBoxUseTextPers->setEnabled(CheckBoxDrawNrCatFol->isChecked());
  CheckBoxOptPts->setEnabled(CheckBoxDrawPts->isChecked());
  const bool ins = CheckBoxInsFisBlk->isChecked();
  EditFisBlk->setEnabled(ins);
  ButtonSelFile->setEnabled(ins);
  CheckBoxExplBlk->setEnabled(ins);
  // Only an existing drawing can be opened.
  const QString f = EditFisBlk->text();
  const QString ext = QFileInfo(f).suffix().toLower();
  ButtonOpenFile->setEnabled(ins && (ext == QLatin1String("dwg") || ext == QLatin1String("dxf")) &&
                             QFileInfo(f).isFile());
  EditFisBlk->setToolTip(fontMetrics().horizontalAdvance(f) > EditFisBlk->width() ? f : QString());
  // The shell icon of an existing file on the open button.
  ui::SetSpeedButtonFileIcon(f, ButtonOpenFile, &FFileIcons, ScaledDpi());
  EditGrosPoly->setEnabled(CheckBoxChgPolyImob->isChecked());
  ComboBoxColorPoly->setEnabled(CheckBoxChgPolyImob->isChecked());
  // The configuration dialog is reached only through its hook.
  SizeButtonSetEti->setEnabled(FIn.Cfg && static_cast<bool>(LabelStyleHooks().EditCfg));
}

void TFormDrawImobPAD::FormatPagChanged() {
  const int i = ComboBoxFormatPag->currentIndex();
  ComboBoxFiltruSelPag->setEnabled(i == 2);
  ButtonCalcScara->setText(i == 2 ? Text(5, 0) : Text(5, 1).trimmed() + u' ' + ComboBoxFormatPag->currentText());
}

bool TFormDrawImobPAD::HasWorks() const {
  return FIn.Rows && !FIn.Rows->IsEmpty() && !FDwg.empty();
}

void TFormDrawImobPAD::LoadWorks() {
  FDwg.clear();
  const cadastre::TWorkRowStore* t = FIn.Rows;
  const auto reset = [this] {
    XStringGridLucr->SetRowCount(2);
    for (int c = 1; c < 6; ++c) XStringGridLucr->SetCells(c, 1, QString());
  };
  if (!t || t->IsEmpty() || t->RowCount() <= t->FixedRows() || FIn.FromRow < t->FixedRows() ||
      FIn.ToRow >= t->RowCount() || FIn.FromRow > FIn.ToRow) {
    reset();
    return;
  }
  const int n = FIn.ToRow - FIn.FromRow + 1;
  XStringGridLucr->SetRowCount(n + 1);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  cadastre::TAttribInterpret ai(FIn.Opt.PersAut);
  PadPrepareInterpreter(ai, FIn);
  const cadastre::TOptCadMulti& opt = FIn.Opt.OptCadMulti;
  bool complete = true;
  for (int g = 1; g <= n; ++g) {
    const int r = TableRow(g);
    for (int c = 1; c < 6; ++c) XStringGridLucr->SetCells(c, g, QString());
    XStringGridLucr->SetCells(kPadColNr, g, t->Cell(kPadTabNr, r));
    TPadRowWork w;
    PadLoadRow(*t, r, FIn.DataLucr, w);
    QString dwg;
    if (w.Ok) {
      const QString nr = t->Cell(kPadTabNr, r);
      ai.SetPropValues(&w.Persons, &w.Deeds, &w.Imobile, nr, w.Imobile.FOperType, w.Sup);
      const QString folder = opt.GetDirNameImob(
          FIn.SirSup, FIn.Siruta, QStringLiteral("UAT ") + FIn.NumeUAT, nr, w.Imobile.GetStrTotNrIE(),
          w.Imobile.GetStrNrTotParc(true, FIn.Opt.AddCategFolCP), w.Imobile.GetNrBlocApart(),
          t->Cell(kPadTabObs, r), FIn.DataLucr);
      const QString full = MakeSubDir(FIn.CaleLucr, folder);
      dwg = GetPadOutputFileNameIni(IniFile(), 1, QStringLiteral(".dwg"), QStringLiteral("Anexa PAD"), full,
                                    QString(), ai, 0, true, true, false);
      XStringGridLucr->SetCells(kPadColDir, g, folder);
      XStringGridLucr->SetCells(kPadColFile, g, QFileInfo(dwg).fileName());
      if (w.Sup.HasScaraPAD()) XStringGridLucr->SetCells(kPadColScale, g, PadScaleText(w.Sup.ScaraPAD));
      XStringGridLucr->SetCells(kPadColFormat, g, w.Sup.FormatPag);
    }
    FDwg.push_back(dwg);
    complete = complete && !XStringGridLucr->Cells(kPadColScale, g).isEmpty() &&
               !XStringGridLucr->Cells(kPadColFormat, g).isEmpty();
  }
  QApplication::restoreOverrideCursor();
  if (complete) ButtonDraw->setFocus();
}

QList<int> TFormDrawImobPAD::ChosenRows() const {
  QList<int> rows;
  if (XStringGridLucr->HasRowsSelected()) {
    const TGridRect s = XStringGridLucr->SelRect();
    for (int r = std::max(1, s.Top); r <= s.Bottom && r <= int(FDwg.size()); ++r) rows << r;
  } else {
    for (int r = 1; r <= int(FDwg.size()); ++r) rows << r;
  }
  return rows;
}

void TFormDrawImobPAD::CellSelected(int col, int row) {
  (void)col;
  if (FStopSelect || !FIn.Editor || !FIn.Rows || row < 1 || row > int(FDwg.size())) return;
  FIn.Editor->MoveCurrentCell(kPadTabNr, TableRow(row));
}

void TFormDrawImobPAD::ButtonCalcScaraClick() {
  if (!HasWorks()) return;
  if (FDwg.size() == 1) XStringGridLucr->SelectRow(1);
  if (!XStringGridLucr->HasRowsSelected()) {
    cadastre::ShowMsgVUD(1543);
    return;
  }
  const TGridRect sel = XStringGridLucr->SelRect();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FStopSelect = true;
  cadastre::TAttribInterpret ai(FIn.Opt.PersAut);
  PadPrepareInterpreter(ai, FIn);
  const double planScale = FIn.Cfg ? FIn.Cfg->Real("CfgPlan", "scpl") : 1000;
  const int choice = ComboBoxFormatPag->currentIndex(), criterion = ComboBoxFiltruSelPag->currentIndex();
  for (int g = std::max(1, sel.Top); g <= sel.Bottom && g <= int(FDwg.size()); ++g) {
    XStringGridLucr->SetRow(g);
    TPadRowWork w;
    PadLoadRow(*FIn.Rows, TableRow(g), FIn.DataLucr, w);
    if (!w.Ok) continue;
    ai.SetPropValues(&w.Persons, &w.Deeds, &w.Imobile, FIn.Rows->Cell(kPadTabNr, TableRow(g)),
                     w.Imobile.FOperType, w.Sup);
    const int oper = w.Imobile.FOperType;
    const double a4 = GetScaraPAD(ai, planScale, cadastre::PrnPaperPresetA4, false, oper, IniFile());
    const double a3 = GetScaraPAD(ai, planScale, cadastre::PrnPaperPresetA3, false, oper, IniFile());
    QString scale = XStringGridLucr->Cells(kPadColScale, g), format = XStringGridLucr->Cells(kPadColFormat, g);
    PadScaleAndFormat(choice, criterion, a4, a3, scale, format);
    XStringGridLucr->SetCells(kPadColScale, g, scale);
    XStringGridLucr->SetCells(kPadColFormat, g, format);
  }
  XStringGridLucr->SetSelection(sel);
  if (FIn.Editor) FIn.Editor->MoveCurrentCell(kPadTabNr, TableRow(std::max(1, XStringGridLucr->Row())));
  QApplication::restoreOverrideCursor();
  FStopSelect = false;
}

int TFormDrawImobPAD::SaveRows(const QList<int>& rows) {
  if (!HasWorks()) return 0;
  cadastre::TWorkRowStore* t = FIn.Rows;
  int processed = 0;
  bool changed = false;
  {
    TPadUndoStep step(t);
    for (const int g : rows) {
      const int r = TableRow(g);
      TPadRowWork w;
      PadLoadRow(*t, r, FIn.DataLucr, w);
      if (!w.Ok) continue;
      w.Sup.ScaraPAD = PadScaleOfCell(XStringGridLucr->Cells(kPadColScale, g));
      w.Sup.FormatPag = XStringGridLucr->Cells(kPadColFormat, g).trimmed();
      if (FIn.Editor) FIn.Editor->MoveCurrentCell(kPadTabInfo, r);
      if (t->SetPartRecorded(r, w.Sup)) changed = true;
      ++processed;
    }
  }
  if (changed && FIn.Editor) FIn.Editor->TableChanged(this);
  return processed;
}

void TFormDrawImobPAD::ButtonSaveToInfoSuplClick() {
  if (!HasWorks()) return;
  const int n = SaveRows(ChosenRows());
  LabelHint->setText(FillDots(Text(11), {QString::number(n), QString::number(FDwg.size())}));
}

void TFormDrawImobPAD::ButtonDrawClick() {
  setResult(0);
  if (!HasWorks()) return;
  const TPadBatchOptions o = Options();
  if (o.InsFisBlk && !QFileInfo(o.FisBlk).isFile()) {
    ui::FocusControlWithMouse(EditFisBlk, FIn.Opt.MutaMouse, 2);
    cadastre::ShowMsgVUD(100, o.FisBlk);
    return;
  }
  const QList<int> rows = ChosenRows();
  QMap<QString, int> seen;
  for (const int g : rows) {
    const auto fail = [&](int col, int msg) {
      XStringGridLucr->setFocus();
      XStringGridLucr->SelectAndCellCenterToMouse(col, g, FIn.Opt.MutaMouse);
      cadastre::ShowMsgVUD(msg, QString::number(g));
    };
    const QString scale = XStringGridLucr->Cells(kPadColScale, g).trimmed();
    if (XStringGridLucr->Cells(kPadColDir, g).isEmpty()) return fail(kPadColDir, 3046);
    if (XStringGridLucr->Cells(kPadColFile, g).isEmpty() || FDwg[size_t(g - 1)].isEmpty())
      return fail(kPadColFile, 3047);
    if (scale.isEmpty()) return fail(kPadColScale, 3048);
    if (XStringGridLucr->Cells(kPadColFormat, g).trimmed().isEmpty()) return fail(kPadColFormat, 3049);
    if (!cadastre::IsAcceptedScale(PadScaleOfCell(scale))) return fail(kPadColScale, 3051);
    // Two works drawn into one file: the second would overwrite the first.
    const QString key = QFileInfo(FDwg[size_t(g - 1)]).absoluteFilePath().toCaseFolded();
    if (seen.contains(key)) {
      XStringGridLucr->setFocus();
      XStringGridLucr->SelectAndCellCenterToMouse(kPadColFile, g, FIn.Opt.MutaMouse);
      cadastre::ShowMsgVUD(0, FillDots(Text(12), {QString::number(seen.value(key)), QString::number(g),
                                                  FDwg[size_t(g - 1)]}));
      return;
    }
    seen.insert(key, g);
  }
  FLstDwgFiles.clear();
  for (int r = 0; r < FIn.Rows->RowCount(); ++r) FLstDwgFiles << QString();
  for (const int g : rows) {
    const int r = TableRow(g);
    if (r >= 0 && r < FLstDwgFiles.size()) FLstDwgFiles[r] = FDwg[size_t(g - 1)];
  }
  SaveRows(rows);
  accept();
}

void TFormDrawImobPAD::ButtonCloseClick() {
  FLstDwgFiles.clear();
  reject();
}

void TFormDrawImobPAD::SizeButtonSetEtiClick() { EditLabelStyle(FIn.Cfg, FIn.Editor, FIn.ImageSigla); }

void TFormDrawImobPAD::ButtonOpenFileClick() {
  const QString f = EditFisBlk->text();
  const WindowHandle cad = FindCadWindowOfFile(0, f);
  if (cad) {
    ActivateWindow(cad);
    return;
  }
  // Only an existing drawing goes to the desktop's program for it: the name
  // comes from the settings file.
  const QString ext = QFileInfo(f).suffix().toLower();
  if ((ext == QLatin1String("dwg") || ext == QLatin1String("dxf")) && QFileInfo(f).isFile()) OpenLocalPath(f);
}

void TFormDrawImobPAD::CellDoubleClicked(int col, int row) {
  if (row < 1 || row > int(FDwg.size())) return;
  const QString folder = JoinDir(FIn.CaleLucr, XStringGridLucr->Cells(kPadColDir, row));
  if (col == kPadColDir) {
    if (!XStringGridLucr->Cells(kPadColDir, row).isEmpty() && DirExists(folder)) OpenLocalPath(folder);
  } else if (col == kPadColFile) {
    // The file's folder (a file manager here shows the folder, not the file).
    const QString f = FDwg[size_t(row - 1)];
    if (!f.isEmpty() && DirExists(QFileInfo(f).path())) OpenLocalPath(QFileInfo(f).path());
  }
}

bool ShowFormDrawImobPAD(QWidget* owner, const TPadBatchIn& in, QStringList& lstDwgFiles,
                         TPadBatchOptions& options) {
  lstDwgFiles.clear();
  if (!in.Rows) return false;
  TFormDrawImobPAD f(owner, in);
  if (f.exec() != QDialog::Accepted || f.LstDwgFiles().isEmpty()) return false;
  lstDwgFiles = f.LstDwgFiles();
  options = f.Options();
  return true;
}

}  // namespace plovit::cadastre::gui
