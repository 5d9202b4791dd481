#include "FormRapPct.h"

#include "IniFonts.h"
#include "VclStyles.h"

#include "CellEditor.h"
#include "CellFormat.h"
#include "CommandTable.h"
#include "FctStr.h"
#include "ConvVal.h"
#include "EditReal.h"
#include "CommonTexts.h"
#include "FisCod.h"
#include "FontLst.h"
#include "FontItems.h"
#include "ProcDataModule.h"
#include "ReportParamsFromCfg.h"
#include "TablePlacement.h"
#include "FisInstr.h"
#include "FisLay.h"
#include "FisUtil.h"
#include "FormAboutBox.h"
#include "FormEditCod.h"
#include "FormPlace.h"
#include "FormCfgPlov.h"
#include "FormComSetup.h"
#include "FormMakeRap.h"
#include "GridCooFiles.h"
#include "InstrTexts.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "PLVDataModule.h"
#include "PlovCfgFile.h"
#include "ProgramPaths.h"
#include "ProgressBarProc.h"
#include "SerialLink.h"
#include "UMconst.h"
#include "XStringGrid.h"

#include <QCheckBox>
#include <QIcon>
#include <algorithm>
#include <limits>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QMenu>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMouseEvent>
#include <QToolTip>
#include <QScrollArea>
#include <QScreen>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QStyle>
#include <QToolButton>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>

#include <cstdio>

namespace plovit::survey::gui {

namespace {

// The window's texts: lines 7650 to 7699 of the language file.
constexpr int kRap = 7650;

QString RCapt(int off, const char* builtin) { return InstrCapt(kRap + off, builtin); }

// Drops the characters a path may not hold.
class TPathValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    for (const QChar c : input)
      if (!CodeFileCharAllowed(c)) return Invalid;
    return Acceptable;
  }
};

TEditReal* RealEdit(QWidget* parent, const char* name, const QString& um, int dec, double lo, double hi, double ini) {
  auto* e = new TEditReal(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->SetOptValue(um, dec, lo, hi, ini);
  // Wide enough for the value with all its decimals.
  const QString widest = dec > 4 ? QStringLiteral("0.") + QString(dec, u'0') : QStringLiteral("000000.0000");
  e->setMinimumWidth(e->fontMetrics().horizontalAdvance(widest) + 12);
  return e;
}

// The font list's items: the mark of the font's kind, then the name.
class TRapFontItemDelegate : public optioncontrols::TFontItemDelegate {
 public:
  using TFontItemDelegate::TFontItemDelegate;
  const TFontLst* Catalogue() const override { return &FontLst(); }
};

const char kRapSection[] = "FormRapPct setting";
constexpr int kLnFont = 5920;  // "&Font" of the point settings

// A filter text of the language file ("caption (*.x)|*.x|") as the open
// dialog shows it.
QString DialogFilter(const QString& text) { return text.section(QLatin1Char('|'), 0, 0).trimmed(); }

}  // namespace

QStringList RapOpenFilters(const QString& cooExt) {
  const frame::TLangFile& l = frame::LangFile();
  auto line = [&](int n, const char* builtin) {
    const QString t = l.GetLangCapt(n);
    return DialogFilter(t.isEmpty() ? QString::fromUtf8(builtin) : t);
  };
  QString ext = cooExt.trimmed();
  if (!ext.isEmpty() && !ext.startsWith(u'.')) ext.prepend(u'.');
  QStringList out{line(185, "Toate fişierele (*.*)"),
                  line(199, "Fişiere de coordonate (*...)").replace(QStringLiteral("..."), ext),
                  line(194, "Fişiere CSV (*.csv)"), line(193, "Fişiere text (*.txt)"), line(198, "Fişiere XML (*.xml)")};
  for (int i = 0; i < InstrList().size(); ++i) out << DialogFilter(InstrumentFileFilter(i));
  return out;
}

int RapFilterIndexOfFile(int filterIdx, const QString& file, const QString& cooExt) {
  if (filterIdx != 1) return filterIdx;
  const QString suffix = QStringLiteral(".") + QFileInfo(file).suffix();
  QString ext = cooExt.trimmed();
  if (!ext.isEmpty() && !ext.startsWith(u'.')) ext.prepend(u'.');
  if (!ext.isEmpty() && suffix.compare(ext, Qt::CaseInsensitive) == 0) return 2;
  const char* const kinds[] = {".csv", ".txt", ".xml"};
  for (int k = 0; k < 3; ++k)
    if (suffix.compare(QLatin1String(kinds[k]), Qt::CaseInsensitive) == 0) return 3 + k;
  return 1;
}

bool CodeFileCharAllowed(QChar c) { return !QStringView(u"\"*/<>?|").contains(c); }

TFormRapPct::TFormRapPct(const TRapPctSetup& setup, QWidget* parent) : QDialog(parent), FSetup(setup) {
  setObjectName(QStringLiteral("TFormRapPct"));
  // The visual style the settings file names.
  if (!setup.IniFile.isEmpty())
    ui::ApplyVclStyle(this, IniReadValue(setup.IniFile, QStringLiteral("General setting"), QStringLiteral("VclStyle"),
                                         ui::ActiveStyleName())
                                .toString());
  setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  // The options font (the window font's name at the options size).
  {
    QFont f = font();
    frame::IniFonts().SetFontToOpt(f);
    setFont(f);
  }
  FCfg = std::make_unique<frame::TPlovCfgFile>(setup.CaleProg);
  if (!setup.CfgFile.isEmpty()) FCfg->ReadCfgFromFile(setup.CfgFile);
  if (!FontLst().FontLoaded()) {
    const QString fonts = FSetup.IniFile.isEmpty()
                              ? QString()
                              : IniReadValue(FSetup.IniFile, QStringLiteral("FormCfgPlov setting"),
                                             QStringLiteral("FontCaleCad"), QString())
                                    .toString();
    FontLst().LoadFonts(fonts, true, false, 31);
  }
  BuildWindow();
  frame::IniFonts().SetXStringGridFonts(FGrid, false);
  // The group the user works in names the page the configuration dialog
  // opens on.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (!now || !isAncestorOf(now)) return;
    const int page = CfgPageOf(now);
    if (page >= 0) config::gui::CfgRequestedPage = page;
  });
  FillFromCfg();
  FPages->setCurrentIndex(setup.InFile.trimmed().isEmpty() ? 1 : 0);
  FEditDFin->setText(setup.InFile.trimmed());
  if (!FSetup.IniFile.isEmpty()) {
    ReadTablePlacement(FSetup.IniFile, QString::fromLatin1(kRapSection), this, FGrid, QStringLiteral("GridPntRap"));
    const TIniFis ini(FSetup.IniFile, true);
    FLastFilterIndex = std::max(1, ini.ReadInteger(QString::fromLatin1(kRapSection), QStringLiteral("LastFilterIndex"), 2));
  }
  PickCooFile = [this](int& filterIdx) {
    const QStringList filters = RapOpenFilters(FCfg->Text("CfgFile", "ExtCoo"));
    QString chosen = filters.value(std::clamp(filterIdx, 1, int(filters.size())) - 1);
    const QString f = QFileDialog::getOpenFileName(this, frame::LangFile().GetLangCapt(161).remove(u'&'),
                                                   QFileInfo(FEditDFin->text()).absolutePath(),
                                                   filters.join(QStringLiteral(";;")), &chosen,
                                                   QFileDialog::DontUseNativeDialog);
    filterIdx = int(filters.indexOf(chosen)) + 1;
    return f;
  };
}

QString TFormRapPct::ChooseCooFile() {
  int idx = FLastFilterIndex;
  const QString f = PickCooFile(idx);
  if (f.isEmpty()) return {};
  FLastFilterIndex = RapFilterIndexOfFile(std::max(1, idx), f, FCfg->Text("CfgFile", "ExtCoo"));
  return f;
}

bool TFormRapPct::LoadChosenFile(const QString& file) {
  // The filters after the five coordinate kinds are the instruments' raw files.
  const int instr = FLastFilterIndex - 6;
  if (instr < 0 || instr >= InstrList().size()) return LoadFile(file);
  if (Running() || !QFileInfo(file).isFile()) return false;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return false;
  TTradCoo trad(InstrList()[instr]);
  FLastRow = FirstFreeRow();
  AddInstrumentBytes(trad, f.readAll());
  // A last line without its line end.
  AddInstrumentBytes(trad, QByteArray("\r\n"));
  UpdateGridMenu();
  return true;
}

// Bytes of an instrument (received or read from its raw file) through its
// template into the first free rows.
void TFormRapPct::AddInstrumentBytes(TTradCoo& trad, const QByteArray& bytes) {
  const int dec = FCfg->Int("CfgUnits", "nrzeccoo");
  const int decZ = std::max(dec, FCfg->Int("CfgUnits", "nrzeccota"));
  for (const char b : bytes) {
    if (b == '\n') trad.NrPctGol = FLastRow;
    if (!trad.AddCh(QChar(DecodeByte(static_cast<unsigned char>(b), 1250)))) continue;
    int row = FirstFreeRow();
    if (row >= FGrid->RowCount()) FGrid->SetRowCount(row + 1);
    FGrid->SetCells(0, row, QString::number(row));
    FGrid->SetCells(1, row, MakeDashName(trad.DP));
    FGrid->SetCells(2, row, QString::number(trad.N, 'f', dec));
    FGrid->SetCells(3, row, QString::number(trad.E, 'f', dec));
    FGrid->SetCells(4, row, QString::number(trad.Z, 'f', decZ));
    FGrid->SetCells(5, row, MakeDashName(trad.CP));
    FGrid->SetCol(1);
    FGrid->SetRow(row);
    UpdateNextPointNumber(trad.DP);
    FLastRow = row + 1;
  }
}

// The shared grid menu over the point grid, its file items hidden (the
// window's buttons load the files); the tool buttons follow its items.
// The grid's tool buttons as its menu items allow, none while the grid is
// off (a job reads it, or the instrument fills it).
void TFormRapPct::UpdateGridTools() {
  if (!FGridMenu) return;
  const std::pair<QToolButton*, gridmenu::TGridMenuItem> tools[] = {
      {FToolFind, gridmenu::gmFind}, {FToolRenum, gridmenu::gmRenumPoints}, {FToolSwap, gridmenu::gmInvColumns},
      {FToolToXL, gridmenu::gmExportToXL}, {FToolToWD, gridmenu::gmExportToWD}};
  for (const auto& [b, item] : tools) b->setEnabled(FGridMenu->Item(item)->isEnabled() && FGrid->isEnabled());
}

void TFormRapPct::UpdateGridMenu() {
  if (!FGridMenu) return;
  gridmenu::TGridMenuSettings s;
  s.strCoordType = QStringLiteral("(N,E,H)");
  s.coordType = ctNEH;
  s.plainUnits = DefaultPlainUnit(FCfg->Int("CfgUnits", "TipSysUnits") == 1);
  s.useInvertNE = FCfg->Int("CfgFile", "tipnez") == 1;
  s.testDblPts = FVerDen->isChecked();
  const int dec = FCfg->Int("CfgUnits", "nrzeccoo");
  s.columnsZec = {0, 0, dec, dec, std::max(dec, FCfg->Int("CfgUnits", "nrzeccota"))};
  s.idxColRenum = 1;
  s.invIdxCol1 = 2;
  s.invIdxCol2 = 3;
  FGridMenu->SetGridMenuItems(nullptr, FGrid, nullptr, s);
  UpdateGridTools();
  frame::SetReportParamFromCfg(QFileInfo(FEditDFin->text()).completeBaseName(), QString(), QString(), QString(),
                               QString(), QString(), *FCfg);
}

void TFormRapPct::GridMenuClick(int item) {
  if (FGrid->EditorMode()) FGrid->ForceToStopCellEditing();
  UpdateGridMenu();
  FGridMenu->Click(gridmenu::TGridMenuItem(item));
  FGrid->viewport()->update();
  UpdateGridMenu();
}

void TFormRapPct::WriteSettings() {
  if (FSetup.IniFile.isEmpty()) return;
  WriteTablePlacement(FSetup.IniFile, QString::fromLatin1(kRapSection), this, FGrid, QStringLiteral("GridPntRap"));
  TIniFis ini(FSetup.IniFile, false);
  ini.WriteInteger(QString::fromLatin1(kRapSection), QStringLiteral("LastFilterIndex"), FLastFilterIndex);
  // The CAD font folder the catalogue was read from.
  if (FontLst().FontLoaded() && !CadFontFolder().isEmpty() && QFileInfo(CadFontFolder()).isDir())
    ini.WriteString(QStringLiteral("FormCfgPlov setting"), QStringLiteral("FontCaleCad"), CadFontFolder());
  // A settings file that cannot be written costs only the placement.
  ini.UpdateFile();
}

TFormRapPct::~TFormRapPct() {
  for (int c = 1; c < FGrid->ColCount(); ++c) FGrid->Columns(c)->SetEditor(nullptr);
  for (TEditCellEditor* e : FEditors) delete e;
  FGrid->OnEnter = nullptr;
  FGrid->OnEndUpdate = nullptr;
  if (FGridMenu) FGridMenu->SetGridMenuItems(nullptr, nullptr, nullptr, {});
  if (FJob) FJob->StopAndWait(10000);
  if (FLink) FLink->Close(500);
}

QPushButton* TFormRapPct::AddButton(const char* name, const QString& text, QBoxLayout* to) {
  auto* b = new QPushButton(text, this);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  to->addWidget(b);
  return b;
}

// The source pages: a file, or the total station on its port.
void TFormRapPct::BuildSourcePages() {
  FPages = new QTabWidget(this);
  FPages->setObjectName(QStringLiteral("PageControlCooMode"));
  auto* pFile = new QWidget;
  auto* lf = new QHBoxLayout(pFile);
  FEditDFin = new QLineEdit(pFile);
  FEditDFin->setObjectName(QStringLiteral("EditDFin"));
  FEditDFin->setReadOnly(true);
  FBtnOpenFin = new QPushButton(RCapt(3, "&Alege fişier"), pFile);
  FBtnOpenFin->setObjectName(QStringLiteral("ButtonOpenFin"));
  // The captions of the two pages' groups in bold (the tabs stay plain).
  const auto caption = [](const QString& text, QWidget* page, const char* name) {
    auto* l = new QLabel(text, page);
    l->setObjectName(QString::fromLatin1(name));
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
  };
  lf->addWidget(caption(RCapt(4, "Fişier coordonate:"), pFile, "LabelFisCoo"));
  lf->addWidget(FEditDFin, 1);
  lf->addWidget(FBtnOpenFin);
  auto* pTs = new QWidget;
  auto* lt = new QHBoxLayout(pTs);
  FInstr = new QComboBox(pTs);
  FInstr->setObjectName(QStringLiteral("ComboBoxListaInstr"));
  FInstr->setMinimumContentsLength(18);
  FLabelPort = new QLabel(pTs);
  FLabelPort->setObjectName(QStringLiteral("LabelPort"));
  FBtnSetCom = new QPushButton(InstrCapt(ilSetCom, "Setări &port serial"), pTs);
  FBtnSetCom->setObjectName(QStringLiteral("ButtonSetCom"));
  lt->addWidget(caption(InstrCapt(ilInstrument, "Instrument"), pTs, "LabelInstrument"));
  lt->addWidget(FInstr);
  lt->addWidget(FLabelPort, 1);
  lt->addWidget(FBtnSetCom);
  FPages->addTab(pFile, RCapt(1, "Din fişier"));
  FPages->addTab(pTs, RCapt(2, "De la staţia totală"));
}

// The points grid with its cell editors.
void TFormRapPct::BuildGrid() {
  FGrid = new TXStringGrid(this);
  FGrid->setObjectName(QStringLiteral("XStringGridCoo"));
  FGrid->SetColCount(6);
  FGrid->SetRowCount(10);
  FGrid->SetFixedCols(1);
  FGrid->SetFixedRows(1);
  const char* heads[6] = {"", "Denumire", "Nord", "Est", "Cota", "Cod"};
  const int widths[6] = {35, 75, 85, 85, 75, 110};
  for (int c = 0; c < 6; ++c) {
    FGrid->SetCells(c, 0, c ? RCapt(4 + c, heads[c]) : QString());
    FGrid->SetColWidths(c, widths[c]);
  }
  for (int r = 1; r < FGrid->RowCount(); ++r) FGrid->SetCells(0, r, QString::number(r));
  // The cells edit in place: the next point number offered for a new name,
  // the coordinates and heights with their decimals.
  FGrid->Options |= goEditing;
  FGrid->OptionsEx = goExImmediateEditMode | goExUsePasteDelimCharTab | goExHilightColTitle | goExHilightRow;
  {
    const int dec = FCfg->Int("CfgUnits", "nrzeccoo");
    const int decZ = std::max(dec, FCfg->Int("CfgUnits", "nrzeccota"));
    auto text = [this](const QString& def) {
      auto* e = new TEditCellEditor(this);
      e->SetMaxLength(30);
      e->DefaultText = def;
      FEditors.push_back(e);
      return e;
    };
    auto real = [this](int d) {
      auto* e = new TEditCellEditor(this);
      e->CellFormat().CellType = ctReal;
      e->CellFormat().SetCellFormatReal(d, -1.6e306, 1.6e306);
      FEditors.push_back(e);
      return e;
    };
    TEditCellEditor* name = text(QStringLiteral("1"));
    FNameEditor = name;
    name->OnExitEdit = [this](QObject*, int, int, int, bool, QString& t) { UpdateNextPointNumber(t); };
    FGrid->Columns(1)->SetEditor(name);
    TEditCellEditor* coo = real(dec);
    FGrid->Columns(2)->SetEditor(coo);
    FGrid->Columns(3)->SetEditor(coo);
    FGrid->Columns(4)->SetEditor(real(decZ));
    FGrid->Columns(5)->SetEditor(text(QString()));
  }
  FGrid->setAcceptDrops(true);
  FGrid->viewport()->setAcceptDrops(true);
  FGrid->viewport()->installEventFilter(this);
  FGrid->viewport()->setMouseTracking(true);
  FGrid->setMinimumSize(480, 220);
}

// The buttons beside the grid.
QVBoxLayout* TFormRapPct::BuildSideButtons() {
  auto* side = new QVBoxLayout;
  FBtnAdd = AddButton("ButtonAddCoo", RCapt(10, "Adiţi&onează fişier"), side);
  FBtnStop = AddButton("ButtonStopRecept", InstrCapt(ilStopRcv, "S&top recepţie"), side);
  FLabelWait = new QLabel(InstrCapt(ilWait, "Aştept date"), this);
  FLabelWait->setObjectName(QStringLiteral("LabelWait"));
  FLabelSag = new QLabel(QStringLiteral("<<<"), this);
  FLabelSag->setObjectName(QStringLiteral("LabelSag"));
  auto* waitRow = new QHBoxLayout;
  waitRow->addWidget(FLabelSag);
  waitRow->addWidget(FLabelWait);
  side->addLayout(waitRow);
  FBtnDelAll = AddButton("ButtonDelAll", InstrCapt(ilDelAll, "Şter&ge tot"), side);
  side->addStretch(1);
  return side;
}

// The plan's kind, scale and 3D choice.
QGroupBox* TFormRapPct::BuildPlanGroup() {
  // Plan and labels.
  auto* gPlan = new QGroupBox(RCapt(12, "Tip plan"), this);
  gPlan->setObjectName(QStringLiteral("RadioGroupTipPlan"));
  auto* lp = new QVBoxLayout(gPlan);
  const char* kinds[3] = {"denumiri puncte", "cote", "denumiri puncte şi cote"};
  for (int i = 0; i < 3; ++i) {
    FTipPlan[i] = new QRadioButton(RCapt(13 + i, kinds[i]), gPlan);
    FTipPlan[i]->setObjectName(QStringLiteral("RadioTipPlan%1").arg(i));
    lp->addWidget(FTipPlan[i]);
    // A plan kind chosen by the user switches the six point layers on or off.
    connect(FTipPlan[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on && !FFillingCfg) SetStdLayersOnFlags(i);
    });
  }
  auto* scaleRow = new QHBoxLayout;
  scaleRow->addWidget(new QLabel(RCapt(16, "Scara 1:"), gPlan));
  FScara = RealEdit(gPlan, "EditRealScara", QString(), 0, 1e-9, 1e9, 1000);
  scaleRow->addWidget(FScara);
  lp->addLayout(scaleRow);
  FPlan3D = new QCheckBox(RCapt(17, "Plan 3D"), gPlan);
  FPlan3D->setObjectName(QStringLiteral("CheckBoxPlan3D"));
  lp->addWidget(FPlan3D);
  return gPlan;
}

// A point's drawing: its text, font and sizes.
QGroupBox* TFormRapPct::BuildPointGroup() {
  auto* gPct = new QGroupBox(RCapt(18, "Setări punct"), this);
  gPct->setObjectName(QStringLiteral("GroupBoxSetPct"));
  auto* lpc = new QGridLayout(gPct);
  FDrawText = new QCheckBox(RCapt(19, "Desenează text"), gPct);
  FDrawText->setObjectName(QStringLiteral("CheckBoxDrawText"));
  lpc->addWidget(FDrawText, 0, 0, 1, 2);
  FFont = new QComboBox(gPct);
  FFont->setObjectName(QStringLiteral("ComboBoxFontPct"));
  FFont->setItemDelegate(new TRapFontItemDelegate(FFont));
  for (int i = 0; i < FontLst().Count(); ++i)
    FFont->addItem(FontLst().GetSelectedFontName(i), FontLst().GetSelectedFontNameAndFontFile(i));
  FFont->setMinimumContentsLength(14);
  FFont->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  auto* fontLabel = new QLabel(InstrCapt(kLnFont, "&Font"), gPct);
  fontLabel->setObjectName(QStringLiteral("LabelFontPct"));
  fontLabel->setBuddy(FFont);
  lpc->addWidget(fontLabel, 1, 0);
  lpc->addWidget(FFont, 1, 1, 1, 2);
  const bool inch = FCfg->Int("CfgUnits", "TipSysUnits") == 1;
  const QString page = inch ? QStringLiteral("inch") : QStringLiteral("mm");
  struct {
    TEditReal** edit;
    const char* name;
    int line;
    const char* label;
    QString um;
    int dec;
    double lo, hi, ini;
  } reals[] = {
      {&FHtxt, "EditRealHtxt", 20, "Înălţime text", page, inch ? 4 : 2, 0.5, 50, 1.5},
      {&FWtxt, "EditRealWtxt", 21, "Factor scară longitudinal text", QString(), 15, 0.5, 1.5, 0.85},
      {&FUtxt, "EditRealUtxt", 22, "&Unghi scriere", QStringLiteral("grad"), 4, 0, 399.9999, 100},
      {&FDpct, "EditRealDpct", 23, "&Diametrul punctului", page, inch ? 4 : 2, 0, 10, 0.5},
      {&FDmin, "EditRealDmin", 24, "Distanţa &minimă dintre două puncte", inch ? QStringLiteral("feet") : QStringLiteral("m"), 15, 1e-12, 0.5, 0.03},
  };
  // Room for the unit label right of each box.
  lpc->setColumnMinimumWidth(2, fontMetrics().horizontalAdvance(QStringLiteral("grad inch")));
  int row = 2;
  for (auto& r : reals) {
    *r.edit = RealEdit(gPct, r.name, r.um, r.dec, r.lo, r.hi, r.ini);
    auto* l = new QLabel(RCapt(r.line, r.label), gPct);
    l->setBuddy(*r.edit);
    lpc->addWidget(l, row, 0);
    lpc->addWidget(*r.edit, row, 1);
    ++row;
  }
  return gPct;
}

// The report's options.
QGroupBox* TFormRapPct::BuildOptionsGroup() {
  auto* gOpt = new QGroupBox(RCapt(25, "Opţiuni la raportare puncte"), this);
  gOpt->setObjectName(QStringLiteral("GroupBoxOptRap"));
  auto* lo = new QVBoxLayout(gOpt);
  struct {
    QCheckBox** box;
    const char* name;
    int line;
    const char* text;
  } boxes[] = {
      {&FOpt, "CheckBoxOptimizare", 26, "Optimizare suprapunere texte"},
      {&FElim, "CheckBoxElimPcteComune", 27, "Elimină punctele comune"},
      {&FOrd, "CheckBoxOrdonarePcte", 28, "Ordonează punctele"},
      {&FVerSupra, "CheckBoxVerSupra", 29, "Verifică suprascrierea"},
      {&FVerDen, "CheckBoxVerDen", 30, "Verifică punctele cu aceeaşi denumire"},
      {&FDrawSymb, "CheckBoxDrawSymb", 31, "Desenează simboluri alocate"},
  };
  for (auto& b : boxes) {
    *b.box = new QCheckBox(RCapt(b.line, b.text), gOpt);
    (*b.box)->setObjectName(QString::fromLatin1(b.name));
    lo->addWidget(*b.box);
  }
  return gOpt;
}

// The code file and its interpretation.
QGroupBox* TFormRapPct::BuildCodeGroup() {
  auto* gCod = new QGroupBox(this);
  gCod->setObjectName(QStringLiteral("GroupBoxCod"));
  auto* lc = new QHBoxLayout(gCod);
  FInterpCod = new QCheckBox(RCapt(32, "Interpretează coduri"), gCod);
  FInterpCod->setObjectName(QStringLiteral("CheckBoxInterpCod"));
  FEditDFcod = new QLineEdit(gCod);
  FEditDFcod->setObjectName(QStringLiteral("EditDFcod"));
  FEditDFcod->setValidator(new TPathValidator(FEditDFcod));
  FBtnOpenCod = new QPushButton(QStringLiteral("..."), gCod);
  FBtnOpenCod->setObjectName(QStringLiteral("ButtonOpenFisCod"));
  FBtnOpenCod->setAutoDefault(false);
  FBtnOpenCod->setToolTip(RCapt(35, "Alegeţi fişierul de coduri"));
  FBtnEditCod = new QPushButton(QStringLiteral("E"), gCod);
  FBtnEditCod->setObjectName(QStringLiteral("ButtonEditFisCod"));
  FBtnEditCod->setAutoDefault(false);
  FBtnEditCod->setToolTip(RCapt(36, "Editaţi fişierul de coduri"));
  lc->addWidget(FInterpCod);
  lc->addWidget(FEditDFcod, 1);
  lc->addWidget(FBtnOpenCod);
  lc->addWidget(FBtnEditCod);
  return gCod;
}

// The buttons under the window, with the logo.
QHBoxLayout* TFormRapPct::BuildBottom() {
  auto* bottom = new QHBoxLayout;
  FBtnHelp = AddButton("ButtonHelp", InstrCapt(ibHelp, "A&jutor"), bottom);
  FBtnOpt = AddButton("ButtonOpt", InstrCapt(ibOptions, "&Opţiuni"), bottom);
  bottom->addStretch(1);
  // The logo opens the about box.
  auto* logo = new frame::TImageSigla(this);
  logo->setObjectName(QStringLiteral("ImageSigla"));
  logo->setCursor(Qt::PointingHandCursor);
  logo->setToolTip(frame::LangFile().GetBtnHint(8));  // the about button's hint
  logo->installEventFilter(this);
  FLogo = logo;
  bottom->addWidget(logo, 0, Qt::AlignVCenter);
  bottom->addStretch(1);
  FBtnDraw = AddButton("ButtonDraw", RCapt(33, "D&esenează"), bottom);
  FBtnDraw->setDefault(true);
  FBtnClose = AddButton("ButtonClose", InstrCapt(ibClose, "Închi&deţi"), bottom);
  return bottom;
}

// The grid's tools and its menu.
QHBoxLayout* TFormRapPct::BuildGridTools() {
  // The grid's tools run the shared grid menu's commands.
  auto* tools = new QHBoxLayout;
  auto tool = [&](const char* name, QStyle::StandardPixmap icon, const char* text, int item) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    if (icon != QStyle::SP_CustomBase) b->setIcon(style()->standardIcon(icon));
    else b->setText(QString::fromUtf8(text));
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this, [this, item] { GridMenuClick(item); });
    tools->addWidget(b);
    return b;
  };
  FToolFind = tool("ToolButtonFind", QStyle::SP_FileDialogContentsView, "", gridmenu::gmFind);
  FToolRenum = tool("ToolButtonRenum", QStyle::SP_CustomBase, "1..n", gridmenu::gmRenumPoints);
  FToolSwap = tool("ToolButtonSwap", QStyle::SP_CustomBase, "N⇄E", gridmenu::gmInvColumns);
  FToolToXL = tool("ToolButtonToXL", QStyle::SP_CustomBase, "XLS", gridmenu::gmExportToXL);
  FToolToWD = tool("ToolButtonToWD", QStyle::SP_CustomBase, "RTF", gridmenu::gmExportToWD);
  tools->addStretch(1);
  FGridMenu = std::make_unique<gridmenu::TProcDataModule>();
  for (gridmenu::TGridMenuItem i : {gridmenu::gmLoadFromFile, gridmenu::gmAddFromFile, gridmenu::gmSaveToFile})
    FGridMenu->Item(i)->setVisible(false);
  {
    const QStringList& t = frame::GridMenuTexts();
    const std::pair<QToolButton*, int> hints[] = {{FToolFind, gridmenu::gmFind}, {FToolRenum, gridmenu::gmRenumPoints},
                                                  {FToolSwap, gridmenu::gmInvColumns}, {FToolToXL, gridmenu::gmExportToXL},
                                                  {FToolToWD, gridmenu::gmExportToWD}};
    for (const auto& [b, i] : hints) b->setToolTip(t.value(i));
  }
  FGrid->OnEnter = [this](TXStringGrid*) { UpdateGridMenu(); };
  FGrid->OnEndUpdate = [this](TXStringGrid*) { UpdateGridMenu(); };
  FGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    if (FGrid->EditorMode()) FGrid->ForceToStopCellEditing();
    UpdateGridMenu();
    FGridMenu->PopupMenuGrid()->exec(FGrid->viewport()->mapToGlobal(p));
    FGrid->viewport()->update();
    UpdateGridMenu();
  });
  return tools;
}

// The window's timer and events.
void TFormRapPct::ConnectWindow() {
  FTimer = new QTimer(this);
  FTimer->setInterval(250);
  connect(FTimer, &QTimer::timeout, this, [this] {
    QPoint p = FLabelSag->pos();
    p.rx() -= 11;
    if (p.x() <= 0) p.setX(FLabelWait->x() - FLabelSag->width() - 2);
    FLabelSag->move(p);
  });

  auto follow = [this] {
    const bool text = FDrawText->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(FHtxt), static_cast<QWidget*>(FWtxt), static_cast<QWidget*>(FUtxt),
                       static_cast<QWidget*>(FOpt), static_cast<QWidget*>(FFont)})
      w->setEnabled(text);
    const bool cod = FInterpCod->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(FEditDFcod), static_cast<QWidget*>(FBtnOpenCod),
                       static_cast<QWidget*>(FBtnEditCod), static_cast<QWidget*>(FDrawSymb)})
      w->setEnabled(cod);
  };
  connect(FDrawText, &QCheckBox::toggled, this, follow);
  connect(FInterpCod, &QCheckBox::toggled, this, follow);
  connect(FPages, &QTabWidget::currentChanged, this, [this] { RefreshPort(); });
  connect(FInstr, &QComboBox::currentIndexChanged, this, [this] { RefreshPort(); });
  connect(FBtnSetCom, &QPushButton::clicked, this, [this] {
    const int i = FInstr->currentIndex();
    if (i < 0 || i >= InstrList().size()) return;
    TComSettings s = CurrentCom();
    if (!(EditCom ? EditCom(s) : ExecComSetup(this, s))) return;
    std::unique_ptr<TIniFis> ini;
    if (!FSetup.IniFile.isEmpty()) ini = std::make_unique<TIniFis>(FSetup.IniFile, false);
    SetInstrComSettings(InstrList()[i], s, ini.get());
    RefreshPort();
  });
  connect(FBtnOpenFin, &QPushButton::clicked, this, [this] {
    const QString f = ChooseCooFile();
    if (f.isEmpty()) return;
    coordtables::ResetGridRows(*FGrid, 10);
    FEditDFin->setText(f);
    LoadChosenFile(f);
  });
  connect(FBtnAdd, &QPushButton::clicked, this, [this] {
    if (FPages->currentIndex() == 1) {
      StartReceiving();
      return;
    }
    const QString f = ChooseCooFile();
    if (!f.isEmpty()) LoadChosenFile(f);
  });
  connect(FBtnStop, &QPushButton::clicked, this, &TFormRapPct::StopReceiving);
  connect(FBtnDelAll, &QPushButton::clicked, this, [this] {
    coordtables::CloseFindDialog();
    if (FilledRows() == 0) return;
    if (frame::ShowLangConfirmMsg(504) != mrYes) return;
    coordtables::ResetGridRows(*FGrid, 10);
    for (int r = 1; r < FGrid->RowCount(); ++r) FGrid->SetCells(0, r, QString::number(r));
    FLastRow = 1;
  });
  connect(FBtnDraw, &QPushButton::clicked, this, [this] {
    coordtables::CloseFindDialog();
    if (FJob) {
      FJob->TerminaThread();
      return;
    }
    Draw();
  });
  connect(FBtnHelp, &QPushButton::clicked, this, [] {
    frame::ShowHelpTopic(frame::LangFile().ChmFile(), QStringLiteral("RapPct"), QStringLiteral(".htm"));
  });
  connect(FBtnOpt, &QPushButton::clicked, this, [this] {
    if (config::gui::CfgDialogRunning) return;
    SaveToCfg();
    config::gui::CfgRequestedScrollVert = 0;
    bool style = false;
    // Cancel gives the instrument, code and layer tables their old contents back.
    config::gui::ShowFormCfgPlov(this, style, *FCfg, false, FSetup.CaleProg, FSetup.CfgFile, FSetup.IniFile);
    FillFromCfg();
    config::gui::CfgRequestedPage = -1;
  });
  connect(FBtnClose, &QPushButton::clicked, this, [this] {
    if (coordtables::CloseFindDialog()) return;  // the first press closes the find window only
    close();
  });
  connect(FBtnOpenCod, &QPushButton::clicked, this, &TFormRapPct::ChooseCodFileClick);
  connect(FBtnEditCod, &QPushButton::clicked, this, &TFormRapPct::EditCodFileClick);
  follow();
}

void TFormRapPct::BuildWindow() {
  setWindowTitle(QStringLiteral("Plovit - ") + RCapt(0, "Raportare puncte"));
  BuildSourcePages();

  BuildGrid();

  QVBoxLayout* side = BuildSideButtons();

  QGroupBox* gPlan = BuildPlanGroup();
  QGroupBox* gPct = BuildPointGroup();
  QGroupBox* gOpt = BuildOptionsGroup();
  QGroupBox* gCod = BuildCodeGroup();

  FLabelAct = new QLabel(frame::LangLineOr(9284, "Acţiune"), this);
  FLabelAct->setObjectName(QStringLiteral("LabelAct"));
  FLabelNrPctElim = new QLabel(this);
  FLabelNrPctElim->setObjectName(QStringLiteral("LabelNrPctElim"));
  {
    QFont bold = FLabelNrPctElim->font();
    bold.setBold(true);
    FLabelNrPctElim->setFont(bold);
  }
  FBar = new ui::TProgressBarProc(this);
  FBar->setObjectName(QStringLiteral("ProgressBarProcAct"));
  FBar->setRange(0, 100);
  FBar->setValue(0);
  FBar->setTextVisible(false);

  QHBoxLayout* bottom = BuildBottom();

  QHBoxLayout* tools = BuildGridTools();
  auto* gridColumn = new QVBoxLayout;
  gridColumn->addLayout(tools);
  gridColumn->addWidget(FGrid, 1);
  auto* body = new QHBoxLayout;
  body->addLayout(gridColumn, 1);
  body->addLayout(side);
  auto* opts = new QGridLayout;
  opts->addWidget(gPlan, 0, 0);
  opts->addWidget(gPct, 0, 1);
  opts->addWidget(gOpt, 0, 2);
  opts->addWidget(gCod, 1, 0, 1, 3);
  // The client scrolls when the screen is smaller than what it needs (a
  // small screen at a large scale); the buttons below it stay in sight.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("ScrollBoxClient"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* client = new QWidget;
  client->setObjectName(QStringLiteral("PanelClient"));
  auto* top = new QVBoxLayout(client);
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(FPages);
  top->addLayout(body, 1);
  top->addLayout(opts);
  auto* status = new QHBoxLayout;
  status->addWidget(FLabelAct);
  status->addWidget(FLabelNrPctElim);
  status->addWidget(FBar, 1);
  top->addLayout(status);
  scroll->setWidget(client);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(scroll, 1);
  outer->addLayout(bottom);
  // The first size is what the client needs, within the screen's work area
  // (room left for the frame); a stored place replaces it.
  {
    const QMargins m = outer->contentsMargins();
    QSize need(client->sizeHint().width() + m.left() + m.right() + style()->pixelMetric(QStyle::PM_ScrollBarExtent),
               client->sizeHint().height() + outer->spacing() + bottom->sizeHint().height() + m.top() + m.bottom());
    need = need.expandedTo(QSize(bottom->sizeHint().width() + m.left() + m.right(), 0));
    if (const QScreen* sc = screen()) need = need.boundedTo(sc->availableGeometry().size() - QSize(40, 60));
    resize(need);
  }
  FLabelAct->hide();
  FLabelNrPctElim->hide();
  FLabelWait->hide();
  FLabelSag->hide();
  FBtnStop->setEnabled(false);

  ConnectWindow();
}

// The code file named by the edit, as a whole path (relative to the program folder).
static QString CodFilePath(const QString& prog, const QString& text) {
  const QString t = text.trimmed();
  return t.isEmpty() ? QString() : QFileInfo(QFileInfo(t).isRelative() ? prog + t : t).absoluteFilePath();
}

void TFormRapPct::ChooseCodFileClick() {
  const QString start = CodFilePath(FSetup.CaleProg, FEditDFcod->text());
  QString chosen;
  if (PickCodFile) {
    chosen = PickCodFile(start);
  } else {
    QString filter = frame::LangFile().GetLangCapt(187);
    filter = filter.isEmpty() ? QStringLiteral("*.cod") : filter.section(u'|', 0, 0);
    chosen = QFileDialog::getOpenFileName(this, RCapt(37, "Alegeţi fişierul de coduri de puncte"),
                                          start.isEmpty() ? FSetup.CaleProg : start, filter);
  }
  if (chosen.isEmpty()) return;
  // A file of the program folder is kept relative to it, as the configuration names it.
  FEditDFcod->setText(DelPathPrefix(FSetup.CaleProg, QFileInfo(chosen).absoluteFilePath()));
}

void TFormRapPct::EditCodFileClick() {
  const QString file = CodFilePath(FSetup.CaleProg, FEditDFcod->text());
  if (file.isEmpty()) return;
  if (EditCodFile) EditCodFile(file);
  else fileeditors::ShowFormEditCod(this, file);
}

int TFormRapPct::CfgPageOf(const QWidget* w) const {
  static const struct {
    const char* name;
    int page;
  } groups[] = {{"RadioGroupTipPlan", 0}, {"XStringGridCoo", 0}, {"GroupBoxSetPct", 1},
                {"GroupBoxOptRap", 1},    {"GroupBoxCod", 9}};
  for (const QWidget* p = w; p && p != this; p = p->parentWidget()) {
    if (p == FPages->widget(0)) return 9;   // the coordinate file
    if (p == FPages->widget(1)) return 10;  // the instrument
    for (const auto& g : groups)
      if (p->objectName() == QLatin1String(g.name)) return g.page;
  }
  return -1;
}

void TFormRapPct::FillFromCfg() {
  const frame::TPlovCfgFile& c = *FCfg;
  FFillingCfg = true;
  if (!FSetup.LayFile.isEmpty()) LoadLayFile(FSetup.LayFile);
  FTipPlan[std::clamp(c.Int("CfgPlan", "tipplan"), 0, 2)]->setChecked(true);
  FScara->SetValueReal(c.Real("CfgPlan", "scpl") > 0 ? c.Real("CfgPlan", "scpl") : 1000);
  FPlan3D->setChecked(c.Bool("CfgPlan", "IsPlan3D"));
  FDrawText->setChecked(c.Bool("CfgPuncte", "DrawText"));
  {
    const QString font = c.Text("CfgPuncte", "Font");
    const int i = FontLst().Count() > 0 ? FontLst().SelectFont(font.section(u';', 0, 0).trimmed()) : -1;
    if (i >= 0 && i < FFont->count()) {
      FFont->setCurrentIndex(i);
    } else if (!font.trimmed().isEmpty()) {
      if (FFont->findData(font) < 0) FFont->addItem(font.section(u';', 0, 0), font);
      FFont->setCurrentIndex(FFont->findData(font));
    }
  }
  FHtxt->SetValueReal(c.Real("CfgPuncte", "Htxt"));
  FWtxt->SetValueReal(c.Real("CfgPuncte", "Wtxt"));
  FUtxt->SetValueReal(c.Real("CfgPuncte", "Utxt"));
  FDpct->SetValueReal(c.Real("CfgPuncte", "Dpct"));
  FDmin->SetValueReal(c.Real("CfgPuncte", "Dmin"));
  FOpt->setChecked(c.Bool("CfgPuncte", "codOptPcte"));
  FElim->setChecked(c.Bool("CfgPuncte", "codElimPcte"));
  FOrd->setChecked(c.Bool("CfgPuncte", "codOrdPcte"));
  FVerSupra->setChecked(c.Bool("CfgPuncte", "codVerSupra"));
  FVerDen->setChecked(c.Bool("CfgPuncte", "codVerDen"));
  FDrawSymb->setChecked(c.Bool("CfgPuncte", "codDrawSymb"));
  FEditDFcod->setText(c.dfCod);
  FInterpCod->setChecked(!c.dfCod.trimmed().isEmpty());
  LoadInstrumentDefFile();
  FInstr->clear();
  for (const InstrRec& r : InstrList()) FInstr->addItem(r.Nume);
  const int used = c.Int("CfgInstrTran", "NrInstrUtilizat");
  FInstr->setCurrentIndex(used >= 0 && used < FInstr->count() ? used : (FInstr->count() ? 0 : -1));
  RefreshPort();
  FFillingCfg = false;
}

void TFormRapPct::SaveToCfg() {
  frame::TPlovCfgFile& c = *FCfg;
  // The point layers' on flags that the plan kind set, for the CAD's drawing.
  if (!FSetup.LayFile.isEmpty() && LayTableLoaded()) SaveLayFile(FSetup.LayFile);
  for (int i = 0; i < 3; ++i)
    if (FTipPlan[i]->isChecked()) c.SetInt("CfgPlan", "tipplan", i);
  c.SetReal("CfgPlan", "scpl", FScara->ValueReal());
  c.SetBool("CfgPlan", "IsPlan3D", FPlan3D->isChecked());
  c.SetBool("CfgPuncte", "DrawText", FDrawText->isChecked());
  if (FFont->currentIndex() >= 0) c.SetText("CfgPuncte", "Font", FFont->currentData().toString());
  c.SetReal("CfgPuncte", "Htxt", FHtxt->ValueReal());
  c.SetReal("CfgPuncte", "Wtxt", FWtxt->ValueReal());
  c.SetReal("CfgPuncte", "Utxt", FUtxt->ValueReal());
  c.SetReal("CfgPuncte", "Dpct", FDpct->ValueReal());
  c.SetReal("CfgPuncte", "Dmin", FDmin->ValueReal());
  c.SetBool("CfgPuncte", "codOptPcte", FOpt->isChecked());
  c.SetBool("CfgPuncte", "codElimPcte", FElim->isChecked());
  c.SetBool("CfgPuncte", "codOrdPcte", FOrd->isChecked());
  c.SetBool("CfgPuncte", "codVerSupra", FVerSupra->isChecked());
  c.SetBool("CfgPuncte", "codVerDen", FVerDen->isChecked());
  c.SetBool("CfgPuncte", "codDrawSymb", FDrawSymb->isChecked());
  c.dfCod = FEditDFcod->text().trimmed();
  if (FInstr->currentIndex() >= 0) c.SetInt("CfgInstrTran", "NrInstrUtilizat", FInstr->currentIndex());
}

TComSettings TFormRapPct::CurrentCom() const {
  const int i = FInstr->currentIndex();
  if (i < 0 || i >= InstrList().size()) return {};
  std::unique_ptr<TIniFis> ini;
  if (!FSetup.IniFile.isEmpty()) ini = std::make_unique<TIniFis>(FSetup.IniFile, true);
  return InstrComSettings(InstrList()[i], ini.get());
}

void TFormRapPct::RefreshPort() {
  const int i = FInstr->currentIndex();
  FLabelPort->setText(i < 0 ? QString() : InstrCapt(ibPortLabel, "Port:") + QLatin1Char(' ') + GetComSettingsText(CurrentCom()));
  const bool ts = FPages->currentIndex() == 1;
  FBtnAdd->setText(ts ? InstrHint(ilRcvCom, "&Recepţionează") : RCapt(10, "Adiţi&onează fişier"));
  // The add-file picture on the file page, none on the instrument's.
  FBtnAdd->setIcon(ts ? QIcon() : QIcon(gridmenu::ProgramImage(QStringLiteral("AddFile"), 16, false, devicePixelRatioF())));
  if (ts && !Receiving()) FBtnAdd->setEnabled(i >= 0 && i < InstrList().size() && !InstrList()[i].FormatData.isEmpty());
  else if (!Receiving() && !Running()) FBtnAdd->setEnabled(true);
  FBtnStop->setVisible(ts);
}

int TFormRapPct::FilledRows() const {
  int n = 0;
  for (int r = 1; r < FGrid->RowCount(); ++r)
    if (!FGrid->Cells(1, r).trimmed().isEmpty()) ++n;
  return n;
}

int TFormRapPct::FirstFreeRow() const {
  int last = 0;
  for (int r = 1; r < FGrid->RowCount(); ++r)
    for (int c = 1; c <= 5; ++c)
      if (!FGrid->Cells(c, r).trimmed().isEmpty()) last = r;
  return last + 1;
}

void TFormRapPct::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FClosingDone = false;
  if (!FFirstShow) return;
  FFirstShow = false;
  // Once framed, the whole window, title bar included, stands on its work
  // area: fitted before, it would get a place of its own before the window
  // manager placed it.
  ui::FitFormToWorkAreaWhenFramed(this);
  // Reading the named file holds the event loop: it waits until the window
  // is framed and fitted, so that it does not stand off the screen meanwhile.
  ui::CallWhenPlaced(this, QStringLiteral("load"), [this] {
    if (FPages->currentIndex() == 0 && !FEditDFin->text().isEmpty()) LoadFile(FEditDFin->text());
  });
}

bool TFormRapPct::LoadFile(const QString& file) {
  if (Running() || !QFileInfo(file).isFile()) return false;
  coordtables::TCooTableOptions opt;
  opt.PlainUnits = DefaultPlainUnit(FCfg->Int("CfgUnits", "TipSysUnits") == 1);
  opt.UseInvertNE = FCfg->Int("CfgFile", "tipnez") == 1;
  opt.TestDblPts = FVerDen->isChecked();
  const bool ok = coordtables::LoadCooFileIntoGrid(file, false, FGrid, opt, true, false);
  for (int r = 1; r < FGrid->RowCount(); ++r) FGrid->SetCells(0, r, QString::number(r));
  UpdateNextPointNumberFromGrid();
  return ok;
}

void TFormRapPct::UpdateNextPointNumber(const QString& name) {
  const QString t = name.trimmed();
  if (t.isEmpty() || !std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) return;
  bool ok = false;
  const qint64 nr = t.toLongLong(&ok);
  if (!ok || nr > std::numeric_limits<qint32>::max() || nr < FLastNrPct) return;
  FLastNrPct = nr;
  if (FNameEditor) FNameEditor->DefaultText = QString::number(nr + 1);
}

void TFormRapPct::UpdateNextPointNumberFromGrid() {
  for (int r = 1; r < FGrid->RowCount(); ++r) UpdateNextPointNumber(FGrid->Cells(1, r));
}

bool TFormRapPct::eventFilter(QObject* o, QEvent* e) {
  if (o == FLogo && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    if (ShowAbout) ShowAbout();
    else frame::ShowAboutBox(this);
    return true;
  }
  if (o == FGrid->viewport()) {
    if (e->type() == QEvent::MouseMove) {
      // While the codes are interpreted, the hint over a code cell is the
      // interpreted code, shown at the cursor; elsewhere there is none.
      auto* me = static_cast<QMouseEvent*>(e);
      int col = -1, row = -1;
      QString hint;
      if (FInterpCod->isChecked() && FGrid->MouseToCell(me->position().toPoint(), col, row) && col == 5 && row > 0) {
        const QString code = FGrid->Cells(col, row).trimmed();
        uint8_t level = 0;
        if (!code.isEmpty()) InterpretPointCode(code, hint, level);
      }
      if (hint.isEmpty())
        QToolTip::hideText();
      else
        QToolTip::showText(me->globalPosition().toPoint(), hint, FGrid->viewport());
      return false;
    }
    if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
      auto* d = static_cast<QDropEvent*>(e);
      if (d->mimeData()->hasUrls() && !Running() && !Receiving()) {
        d->acceptProposedAction();
        return true;
      }
    } else if (e->type() == QEvent::Drop) {
      auto* d = static_cast<QDropEvent*>(e);
      if (Running() || Receiving()) return true;
      activateWindow();
      for (const QUrl& u : d->mimeData()->urls())
        if (u.isLocalFile()) LoadFile(u.toLocalFile());
      d->acceptProposedAction();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TFormRapPct::SetControls(bool enabled) {
  for (QWidget* w : {static_cast<QWidget*>(FPages), static_cast<QWidget*>(FBtnAdd), static_cast<QWidget*>(FBtnDelAll),
                     static_cast<QWidget*>(FGrid), static_cast<QWidget*>(FBtnOpt)})
    w->setEnabled(enabled);
  // The menu's items were taken while the grid was off: take them again.
  if (enabled) UpdateGridMenu();
  else UpdateGridTools();
  FBtnDraw->setText(enabled ? RCapt(33, "D&esenează") : RCapt(34, "&Abandon"));
  if (enabled) RefreshPort();
}

void TFormRapPct::Error(int nrMsg, const QString& text) {
  std::fprintf(stderr, "Plovit RPT: %d %s\n", nrMsg, qPrintable(text));
  if (ShowError) ShowError(nrMsg, text);
  else if (nrMsg > 0) frame::ShowLangErrMsg(nrMsg, text);
  else ui::ShowErrMsg(text);
}

bool TFormRapPct::Draw() {
  coordtables::CloseFindDialog();
  if (Running() || Receiving()) return false;
  FLabelAct->hide();
  FLabelNrPctElim->hide();
  SaveToCfg();
  CodeTable() = TCodeTable();
  if (FInterpCod->isChecked() && !FEditDFcod->text().trimmed().isEmpty()) {
    const QString cod = FEditDFcod->text().trimmed();
    const int err = LoadCodFile(QFileInfo(cod).isRelative() ? FSetup.CaleProg + cod : cod);
    if (err != 0) {
      Error(err, cod);
      FEditDFcod->setFocus();
      return false;
    }
  }
  TRapJobSetup s;
  s.DFin = FSetup.InFile;
  s.DFout = FSetup.OutFile;
  s.TipFis = -100;
  s.codRapFile = false;
  s.Texts = RapTextsFromLang();
  s.Cfg = CfgRapFromCfg(*FCfg);
  s.Cfg.codDrawSymb = s.Cfg.codDrawSymb && FInterpCod->isChecked();
  const int ch = FCfg->Int("CfgFile", "BChCsv");
  s.ChCsv = ch > 0 ? QChar(ch) : QLatin1Char(';');
  s.PlainUnits = DefaultPlainUnit(FCfg->Int("CfgUnits", "TipSysUnits") == 1);
  // The grid's rows, read here: the worker works on the copy.
  for (int r = 1; r < FGrid->RowCount(); ++r) {
    TRecCoo rec;
    if (!coordtables::ReadPointRow(*FGrid, r, false, false, rec) || rec.codIsInfoLine) continue;
    InterpretPointCode(rec.cod1, rec.cod2, rec.gcod);
    rec.cod2 = rec.cod2.trimmed();
    rec.codOn = true;
    rec.SymbScale = 1.0;
    s.GridPoints << rec;
  }
  FLabelNrPctElim->setText(s.Texts.StrInfo);
  SetControls(false);
  FBtnDraw->setEnabled(true);
  FJob = std::make_unique<TExecutaCalculeRapAndTab>(this, s);
  connect(FJob.get(), &QThread::finished, this, &TFormRapPct::ThreadDone, Qt::QueuedConnection);
  FJob->start();
  return true;
}

void TFormRapPct::ThreadDone() {
  if (!FJob) return;
  FJob->StopAndWait(10000);
  const bool stopped = FJob->Terminated();
  const int n = FJob->NrPcteRaportate, r1 = FJob->RowDblDen1, r2 = FJob->RowDblDen2;
  const QList<TRecCoo> after = FJob->PointsAfter;
  // A work that broke off (out of memory, say) left no report, whatever
  // it had found so far.
  const QString failure = FJob->Failure();
  const QString why = !failure.isEmpty() ? failure : FJob->SaveError;
  FJob->CloseThread();
  FJob.reset();
  SetControls(true);
  FLabelAct->hide();
  FLabelNrPctElim->hide();
  FBar->ClearPosition();
  if (stopped) return;
  if (r1 != 0 && failure.isEmpty()) {
    // The grid shows the list as the job ordered it; the equal rows selected.
    coordtables::ResetGridRows(*FGrid, int(after.size()) + 1);
    const int dz = std::max(FCfg->Int("CfgUnits", "nrzeccoo"), FCfg->Int("CfgUnits", "nrzeccota"));
    for (int k = 0; k < after.size(); ++k) {
      const TRecCoo& p = after[k];
      FGrid->SetCells(0, k + 1, QString::number(k + 1));
      FGrid->SetCells(1, k + 1, p.dp);
      FGrid->SetCells(2, k + 1, QString::number(p.x, 'f', FCfg->Int("CfgUnits", "nrzeccoo")));
      FGrid->SetCells(3, k + 1, QString::number(p.y, 'f', FCfg->Int("CfgUnits", "nrzeccoo")));
      FGrid->SetCells(4, k + 1, QString::number(p.z, 'f', dz));
      FGrid->SetCells(5, k + 1, p.cod1);
    }
    int last = r1;
    while (last + 1 < FGrid->RowCount() && FGrid->Cells(1, last + 1) == FGrid->Cells(1, r1)) ++last;
    FGrid->SetCol(1);
    FGrid->SetRow(r1);
    FGrid->SetSelection(TGridRect{1, r1, 1, last});
    UpdateNextPointNumberFromGrid();
    QString text = QStringLiteral("%1 - %2").arg(r1).arg(r2);
    if (r2 < last) text += QStringLiteral(" ...");
    Error(120, text);
    return;
  }
  if (!why.isEmpty()) {
    Error(0, InstrText(ibErrSave, "Fişierul „...” nu a fost scris: ...", {FSetup.OutFile, why}));
    return;
  }
  if (n == 0) {
    Error(118, QString());
    return;
  }
  if (!FSetup.CfgFile.isEmpty() && !FCfg->WriteCfgToFile(FSetup.CfgFile))
    std::fprintf(stderr, "Plovit RPT: the configuration file %s was not written\n", qPrintable(FSetup.CfgFile));
  FClosing = QStringLiteral("(InsPlovPct)");
  accept();
}

void TFormRapPct::StartReceiving() {
  if (Receiving() || Running()) return;
  const int i = FInstr->currentIndex();
  if (i < 0 || i >= InstrList().size()) return;
  FLink = std::make_unique<TSerialLink>();
  QString error;
  if (!OpenComLink(*FLink, CurrentCom(), error)) {
    FLink.reset();
    Error(0, error);
    return;
  }
  connect(FLink.get(), &TSerialLink::RxChar, this, &TFormRapPct::OnRx);
  FTradCoo = std::make_unique<TTradCoo>(InstrList()[i]);
  FLastRow = FirstFreeRow();
  for (QWidget* w : {static_cast<QWidget*>(FBtnDraw), static_cast<QWidget*>(FPages), static_cast<QWidget*>(FBtnAdd),
                     static_cast<QWidget*>(FBtnDelAll), static_cast<QWidget*>(FBtnOpt)})
    w->setEnabled(false);
  FGrid->setEnabled(false);
  UpdateGridTools();
  FBtnStop->setEnabled(true);
  FLabelWait->show();
  FLabelSag->show();
  FTimer->start();
}

void TFormRapPct::OnRx(int count) {
  if (!FLink || !FTradCoo) return;
  const QByteArray bytes = FLink->Read(std::max<qint64>(count, FLink->BytesAvailable()));
  AddInstrumentBytes(*FTradCoo, bytes);
}

void TFormRapPct::StopReceiving() {
  if (FLink) {
    if (FLink->BytesAvailable() > 0) OnRx(int(FLink->BytesAvailable()));
    FLink->Close(500);
    FLink.reset();
  }
  FGrid->setEnabled(true);
  for (QWidget* w : {static_cast<QWidget*>(FBtnDraw), static_cast<QWidget*>(FPages), static_cast<QWidget*>(FBtnDelAll),
                     static_cast<QWidget*>(FBtnOpt)})
    w->setEnabled(true);
  FBtnStop->setEnabled(false);
  FLabelWait->hide();
  FLabelSag->hide();
  FTimer->stop();
  RefreshPort();
  UpdateGridMenu();
}

void TFormRapPct::JobInitProces() { FBar->InitProces(100, 0, false); }
void TFormRapPct::JobStepIt() { FBar->DoStepIt(); }
void TFormRapPct::JobSaltLaProcent(int procent) { FBar->SaltLaProcent(std::clamp(procent, 0, 100)); }
void TFormRapPct::JobFinalProces() { FBar->GoToFinalProces(); }
void TFormRapPct::JobCircular() { FBar->Circular(true, false); }
void TFormRapPct::JobLabel(bool visible, const QString& caption) {
  FLabelAct->setVisible(visible);
  FLabelAct->setText(caption);
}

void TFormRapPct::JobLabelInfo(bool visible, const QString& caption) {
  FLabelNrPctElim->setVisible(visible);
  FLabelNrPctElim->setText(caption);
}

// Every way out (the close button, Escape, a good report) takes the same
// steps: the settings written, the port closed, a running job stopped, a
// .TMP input removed.
void TFormRapPct::done(int r) {
  RunClosingSteps();
  QDialog::done(r);
}

void TFormRapPct::closeEvent(QCloseEvent* e) {
  RunClosingSteps();
  QDialog::closeEvent(e);
}

void TFormRapPct::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && coordtables::CloseFindDialog()) return;
  QDialog::keyPressEvent(e);
}

void TFormRapPct::RunClosingSteps() {
  if (FClosingDone) return;
  FClosingDone = true;
  coordtables::CloseFindDialog();
  if (FGrid->EditorMode()) FGrid->ForceToStopCellEditing();
  WriteSettings();
  if (Receiving()) StopReceiving();
  if (FJob) {
    FJob->StopAndWait(10000);
    FJob->CloseThread();
    FJob.reset();
  } else {
    RemoveTmpInput(FSetup.InFile);
  }
}

int RunRapPct(frame::RunValues& values) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  TRapPctSetup s;
  s.InFile = values.cmdFile.trimmed().isEmpty() ? QString() : frame::ExpandFile(values.cmdFile.trimmed(), paths.caleProg);
  s.OutFile = paths.exchFileName;
  s.CaleProg = paths.caleProg;
  s.CfgFile = paths.cfgFileName;
  s.IniFile = paths.iniFileName;
  s.LayFile = paths.layFileName;
  if (InstrumentDefFileName().isEmpty()) InstrumentDefFileName() = paths.instrumentDefFileName;
  TFormRapPct form(s);
  form.exec();
  values.pendingCadCall = form.ClosingText();
  return 0;
}

int RunRpt(frame::RunValues& values) { return values.redrawPointsMode ? RunMakeRap(values) : RunRapPct(values); }

}  // namespace plovit::survey::gui
