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
#include "HintWindows.h"
#include "IniFonts.h"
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
#include "ProcDataModule.h"
#include "SendMsg.h"
#include "ShellOpen.h"
#include "VclStyles.h"
#include "VudGlobals.h"
#include "WorkRowStore.h"
#include "XStringGrid.h"

#include <QAction>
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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWhatsThis>

#include <cmath>

namespace plovit {

namespace {

constexpr int kPadColNr = 1, kPadColDir = 2, kPadColFile = 3, kPadColScale = 4, kPadColFormat = 5;
// The language table's line of a refused character (shared with the PIT dialog).
constexpr int kPadLineRefused = 1085;
constexpr char kPadHelpTopic[] = "DrawImobPAD";
constexpr int kPadTabNr = 2, kPadTabProps = 10, kPadTabPers = 11, kPadTabDeeds = 12, kPadTabInfo = 13,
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

// The text of the last search of the dialog, for the life of the program.
QString& PadSearchText() {
  static QString text;
  return text;
}

double PadDays(const QDate& d) { return d.isValid() ? double(QDate(1899, 12, 30).daysTo(d)) : 0; }

QString PadScaleText(double sc) { return QStringLiteral("1:") + RealToStrFix(sc, 0); }

// The grid's columns for the settings file.
class TPadGridColumns : public TIniColumns {
 public:
  explicit TPadGridColumns(TXStringGrid* g) : FG(g) {}
  int ColCount() const override { return FG->ColCount(); }
  int ColWidth(int col) const override { return FG->ColWidths(col); }
  void SetColWidth(int col, int width) override {
    if (width > 0) FG->SetColWidths(col, width);
  }

 private:
  TXStringGrid* FG;
};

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
  w.Ok = w.Imobile.LoadFromCsvString(t.Cell(kPadTabProps, r), cadastre::ChCsvGrid) && w.Imobile.Count() > 0 &&
         cadastre::IsOperTypeImob(uint8_t(w.Imobile.FOperType));
  if (!w.Ok) return;
  w.Persons.LoadFromCsvString(t.Cell(kPadTabPers, r), cadastre::ChCsvGrid);
  w.Deeds.LoadFromCsvString(t.Cell(kPadTabDeeds, r), cadastre::ChCsvGrid);
  w.Sup.Clear();
  if (!t.Cell(kPadTabInfo, r).isEmpty()) w.Sup.LoadFromCsvString(t.Cell(kPadTabInfo, r), cadastre::ChCsvGrid, true);
  w.Sup.NrLucr = t.Cell(kPadTabNr, r);
  w.Sup.DataLucr = PadDays(date);
}

void PadPrepareInterpreter(documents::TAttribInterpret& ai, const TPadBatchIn& in) {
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

TFormDrawImobPAD::TFormDrawImobPAD(QWidget* owner, const TPadBatchIn& in) : QDialog(owner), FIn(in) {
  setObjectName(QStringLiteral("FormDrawImobPAD"));
  setWindowTitle(Text(0));
  // On top of the other windows exactly when the main form is.
  if (const QWidget* main = ui::MainForm())
    setWindowFlag(Qt::WindowStaysOnTopHint, (main->windowFlags() & Qt::WindowStaysOnTopHint) != 0);
  auto* top = new QVBoxLayout(this);

  // The works grid with its tools.
  auto* tools = new QHBoxLayout();
  tools->addWidget(new QLabel(Text(24, 0), this));
  ToolButtonReload = new QToolButton(this);
  ToolButtonReload->setText(QStringLiteral("↻"));
  ToolButtonReload->setToolTip(HintText(7));
  tools->addWidget(ToolButtonReload);
  tools->addStretch();
  EditSearch = new QLineEdit(this);
  EditSearch->setToolTip(HintText(8));
  EditSearch->setPlaceholderText(Text(8));
  EditSearch->setText(PadSearchText());
  tools->addWidget(EditSearch);
  top->addLayout(tools);

  XStringGridLucr = new TXStringGrid(this);
  XStringGridLucr->SetColCount(6);
  XStringGridLucr->SetRowCount(2);
  XStringGridLucr->SetFixedRows(1);
  XStringGridLucr->SetNumberingForCol(0);
  XStringGridLucr->Options |= goEditing;
  // The fonts of the font settings; rows of 18 screen units plus one,
  // headings on two lines.
  QFont winFont = font();
  app::IniFonts().SetFontToWin(winFont);
  setFont(winFont);
  app::IniFonts().SetXStringGridFonts(XStringGridLucr, false);
  XStringGridLucr->SetDefaultRowHeight(XStringGridLucr->S(18) + 1);
  XStringGridLucr->SetFirstRowHeight(XStringGridLucr->font(), 2);
  const int widths[] = {28, 50, 240, 240, 60, 60};
  for (int c = 0; c < 6; ++c) XStringGridLucr->SetColWidths(c, widths[c]);
  for (int c = 1; c < 6; ++c) XStringGridLucr->SetCells(c, 0, Text(1, c - 1));
  for (int c = 1; c <= 3; ++c) XStringGridLucr->Columns(c)->SetLockedForChanges(true);
  auto* scaleEd = new TComboCellEditor(this);
  scaleEd->SetItems({"1:200", "1:500", "1:1000", "1:2000", "1:5000"});
  XStringGridLucr->Columns(kPadColScale)->SetEditor(scaleEd);
  auto* formatEd = new TComboCellEditor(this);
  formatEd->SetItems({"A4", "A3", "Altul"});
  XStringGridLucr->Columns(kPadColFormat)->SetEditor(formatEd);
  XStringGridLucr->OnCellSelected = [this](TXStringGrid*, int c, int r) { CellSelected(c, r); };
  XStringGridLucr->viewport()->installEventFilter(this);
  XStringGridLucr->viewport()->setMouseTracking(true);
  top->addWidget(XStringGridLucr, 1);
  // The grid's menu: the program's grid menu with find, find next, replace,
  // cut, copy, paste, delete and select all.
  FMenuModule = std::make_unique<app::TProcDataModule>();
  for (int i = 0; i < app::gmCount; ++i) {
    const auto item = app::TGridMenuItem(i);
    FMenuModule->Item(item)->setVisible(item == app::gmFind || item == app::gmFindNext || item == app::gmReplace ||
                                        item == app::gmCut || item == app::gmCopy || item == app::gmPaste ||
                                        item == app::gmDelete || item == app::gmSelectAll);
  }
  PopupMenuGrid = new QMenu(this);
  FMenuModule->SetGridMenuItems(PopupMenuGrid, XStringGridLucr, nullptr, {});
  const std::pair<const char*, QKeySequence> padKeys[] = {
      {"Find1", QKeySequence(Qt::CTRL | Qt::Key_F)},    {"FindNext1", QKeySequence(Qt::Key_F3)},
      {"Replace1", QKeySequence(Qt::CTRL | Qt::Key_H)}, {"Cut1", QKeySequence(Qt::CTRL | Qt::Key_X)},
      {"Copy1", QKeySequence(Qt::CTRL | Qt::Key_C)},    {"Paste1", QKeySequence(Qt::CTRL | Qt::Key_V)},
      {"Delete1", QKeySequence(Qt::Key_Delete)},        {"Selectall1", QKeySequence(Qt::CTRL | Qt::Key_A)}};
  for (QAction* a : PopupMenuGrid->actions()) {
    for (const auto& [name, key] : padKeys)
      if (a->objectName() == QLatin1String(name)) a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  }
  XStringGridLucr->PopupMenu = PopupMenuGrid;
  XStringGridLucr->addActions(PopupMenuGrid->actions());
  XStringGridLucr->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(XStringGridLucr, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    FMenuModule->SetGridMenuItems(PopupMenuGrid, XStringGridLucr, nullptr, {});
    PopupMenuGrid->popup(XStringGridLucr->mapToGlobal(p));
  });
  connect(PopupMenuGrid, &QMenu::aboutToShow, this,
          [this] { FMenuModule->SetGridMenuItems(PopupMenuGrid, XStringGridLucr, nullptr, {}); });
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

  // The options, in a scroll box.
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
  scroll->setMinimumHeight(200);
  top->addWidget(scroll);

  auto* buttons = new QHBoxLayout();
  SizeButtonSetEti = new QPushButton(Text(6), this);
  buttons->addWidget(SizeButtonSetEti);
  buttons->addStretch();
  ButtonDraw = new QPushButton(Text(2), this);
  ButtonDraw->setToolTip(HintText(2));
  ButtonClose = new QPushButton(Text(3), this);
  ButtonClose->setToolTip(HintText(3));
  ButtonClose->setDefault(true);
  buttons->addWidget(ButtonDraw);
  buttons->addWidget(ButtonClose);
  top->addLayout(buttons);

  // The control defaults, then the settings over them.
  ComboBoxFormatPag->setCurrentIndex(2);
  ComboBoxFiltruSelPag->setCurrentIndex(0);
  SetOptions(TPadBatchOptions{}, 2, 0);
  ReadSettings();

  connect(ToolButtonReload, &QToolButton::clicked, this, [this] { LoadWorks(); });
  connect(ButtonCalcScara, &QPushButton::clicked, this, [this] { ButtonCalcScaraClick(); });
  connect(ButtonSaveToInfoSupl, &QPushButton::clicked, this, [this] { ButtonSaveToInfoSuplClick(); });
  connect(ButtonDraw, &QPushButton::clicked, this, [this] { ButtonDrawClick(); });
  connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
  connect(SizeButtonSetEti, &QPushButton::clicked, this, [this] { SizeButtonSetEtiClick(); });
  connect(ButtonOpenFile, &QToolButton::clicked, this, [this] { ButtonOpenFileClick(); });
  connect(ButtonSelFile, &QToolButton::clicked, this, [this] {
    const QString name = EditFisBlk->text();
    const QString start = QFileInfo(name).isFile() ? QFileInfo(name).absolutePath() : FIn.CaleLucr;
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
    const QString text = EditFisBlk->text();
    QString kept;
    for (const QChar c : text)
      if (c == u'/' || IsValidPathChar(c)) kept += c;
    if (kept == text) return;
    const int pos = EditFisBlk->cursorPosition() - int(text.size() - kept.size());
    EditFisBlk->setText(kept);
    EditFisBlk->setCursorPosition(std::max(0, pos));
    const app::TLangFile& lf = app::LangFile();
    const QString refused = lf.Loaded() ? lf.GetLangCapt(kPadLineRefused) : QString();
    ui::ShowColorHint(EditFisBlk, refused.isEmpty() ? QString::fromUtf8("Caracter neacceptat!") : refused, 0, false,
                      false, 0);
    QApplication::beep();
  });
  connect(EditFisBlk, &QLineEdit::editingFinished, this, [this] { EditFisBlk->setCursorPosition(EditFisBlk->text().size()); });
  setWindowFlag(Qt::WindowContextHelpButtonHint, true);
  qApp->installEventFilter(this);
  connect(EditSearch, &QLineEdit::textChanged, this, [this] { FIsFirstStart = true; });
  EditSearch->installEventFilter(this);
  FormatPagChanged();
  UpdateEnabled();

  // The visual style, the placement and the grid's column widths.
  TIniFis ini(SettingsFile(), true);
  ui::ApplyVclStyle(this, ini.ReadString(QStringLiteral("General setting"), QStringLiteral("VclStyle"),
                                         ui::ActiveStyleName()));
  const QString sec = QString::fromLatin1(kDrawPadPlacementSection);
  if (ini.SectionExists(sec)) {
    TIniRect r;
    int32_t state = 0;
    ini.ReadFormBounds(sec, r, state);
    const int saved = ini.FormDPI() > 0 ? ini.FormDPI() : 96, now = logicalDpiX();
    if (r.Right > r.Left && r.Bottom > r.Top) {
      ui::TRect rect = ui::TRect::Bounds(r.Left, r.Top, MulDiv(r.Right - r.Left, now, saved),
                                         MulDiv(r.Bottom - r.Top, now, saved));
      ui::PlaceFormAtRect(this, state == 2 ? ui::TWindowState::wsMaximized : ui::TWindowState::wsNormal, rect);
    }
    TPadGridColumns cols(XStringGridLucr);
    ini.ReadIntItems(sec, QStringLiteral("GridLucr"), now, saved, cols);
  }
}

TFormDrawImobPAD::~TFormDrawImobPAD() { qApp->removeEventFilter(this); }

QString TFormDrawImobPAD::Text(int i, int part) const {
  QString t;
  const app::TLangFile& lf = app::LangFile();
  if (lf.Loaded()) t = lf.GetLangCapt(kDrawPadFirstLine + i);
  if (t.isEmpty() && i >= 0 && i < kDrawPadTextCount) t = QString::fromUtf8(kDrawPadTexts[i]);
  return t.section(u'|', part, part);
}

QString TFormDrawImobPAD::HintText(int i) const {
  const app::TLangFile& lf = app::LangFile();
  if (lf.Loaded()) {
    const QString h = lf.GetLangHint(kDrawPadFirstLine + i);
    if (!h.isEmpty() && h != QLatin1String("X")) return h;
  }
  return QString::fromUtf8(PadHint(i));
}

QString TFormDrawImobPAD::IniFile() const { return FIn.IniFile.isEmpty() ? PadOptionsFile() : FIn.IniFile; }

QString TFormDrawImobPAD::SettingsFile() const {
  if (!FIn.SettingsFile.isEmpty()) return FIn.SettingsFile;
  const QFileInfo fi(QCoreApplication::applicationFilePath());
  return fi.absolutePath() + u'/' + fi.completeBaseName() + QStringLiteral(".ini");
}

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
  o.LoadCfgPAD = b("LoadCfgPAD", c.LoadCfgPAD);
  o.DrawPers = b("DrawPers", c.DrawPers);
  o.DrawNrCatFol = b("DrawNrCatFol", c.DrawNrCatFol);
  o.UseTextPers = b("UseTextPers", c.UseTextPers);
  o.DrawOriz = b("DrawOriz", c.DrawOriz);
  o.DimPoly = b("DimPoly", c.DimPoly);
  o.DrawPts = b("DrawPts", c.DrawPts);
  o.OptPts = b("OptPts", c.OptPts);
  o.InsFisBlk = b("InsFisBlk", c.InsFisBlk);
  o.ExplBlk = b("ExplBlk", c.ExplBlk);
  o.PurgeDwg = b("PurgeDwg", c.PurgeDwg);
  o.ChgPolyImob = b("ChgPolyImob", c.ChgPolyImob);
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
      b("LoadCfgPAD", o.LoadCfgPAD);
      b("DrawPers", o.DrawPers);
      b("DrawNrCatFol", o.DrawNrCatFol);
      b("UseTextPers", o.UseTextPers);
      b("DrawOriz", o.DrawOriz);
      b("DimPoly", o.DimPoly);
      b("DrawPts", o.DrawPts);
      b("OptPts", o.OptPts);
      b("InsFisBlk", o.InsFisBlk);
      ini.WriteString(s, QStringLiteral("FisBlk"), o.FisBlk);
      b("ExplBlk", o.ExplBlk);
      b("PurgeDwg", o.PurgeDwg);
      b("ChgPolyImob", o.ChgPolyImob);
      ini.WriteExtended(s, QStringLiteral("GrosPoly"), o.GrosPoly);
      ini.WriteInteger(s, QStringLiteral("ColorPoly"), o.IdxCulPoly);
      ini.UpdateFile();
    }
    ini.SetOnlyRead(true);
  }
  TIniFis ini(SettingsFile(), false);
  if (!ini.MemoryOnly()) {
    const QString sec = QString::fromLatin1(kDrawPadPlacementSection);
    ui::TWindowState state = ui::TWindowState::wsNormal;
    ui::TRect g;
    ui::GetFormPlacement(this, state, g);
    ini.WriteFormBounds(sec, logicalDpiX(), TIniRect{g.Left, g.Top, g.Right, g.Bottom},
                        state == ui::TWindowState::wsMaximized ? 2 : 0);
    ini.WriteIntItems(sec, QStringLiteral("GridLucr"), TPadGridColumns(XStringGridLucr));
    ini.UpdateFile();
  }
  ini.SetOnlyRead(true);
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

void TFormDrawImobPAD::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!FIsActive) {
    FIsActive = true;
    LoadWorks();
  }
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
  documents::TAttribInterpret ai(FIn.Opt.PersAut);
  PadPrepareInterpreter(ai, FIn);
  const documents::TOptCadMulti& opt = FIn.Opt.OptCadMulti;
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
  documents::TAttribInterpret ai(FIn.Opt.PersAut);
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
      const QString csv = w.Sup.SaveToCsvString(cadastre::ChCsvGrid, true);
      if (csv != t->Cell(kPadTabInfo, r)) {
        t->SetCellRecorded(kPadTabInfo, r, csv);
        changed = true;
      }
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
    EditFisBlk->setFocus();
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
    if (!documents::IsAcceptedScale(PadScaleOfCell(scale))) return fail(kPadColScale, 3051);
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

void TFormDrawImobPAD::SizeButtonSetEtiClick() {
  TLabelStyleHooks& h = LabelStyleHooks();
  if (!FIn.Cfg || !h.EditCfg || (h.CfgDialogOpen && h.CfgDialogOpen())) return;
  bool styleChanged = false;
  if (!h.EditCfg(this, *FIn.Cfg, 3, 0, styleChanged)) return;
  if (styleChanged && FIn.Editor) FIn.Editor->StyleChanged(this);
  if (!h.CfgFile.isEmpty()) FIn.Cfg->WriteCfgToFile(h.CfgFile);
  if (h.GiveCfgToDescWindows) h.GiveCfgToDescWindows(*FIn.Cfg);
}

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

void TFormDrawImobPAD::SearchGrid() {
  const QString text = EditSearch->text();
  if (text.isEmpty() || !HasWorks()) return;
  bool inside = false;
  XStringGridLucr->FindText(text, inside, true, false, !FIsFirstStart, true, FIsFirstStart, false);
  FIsFirstStart = false;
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

bool TFormDrawImobPAD::eventFilter(QObject* o, QEvent* e) {
  if (o == XStringGridLucr->viewport() && e->type() == QEvent::MouseButtonDblClick) {
    int c = -1, r = -1;
    if (XStringGridLucr->MouseToCell(static_cast<QMouseEvent*>(e)->position().toPoint(), c, r) &&
        (c == kPadColDir || c == kPadColFile)) {
      CellDoubleClicked(c, r);
      return true;
    }
  }
  if (o == XStringGridLucr->viewport() && e->type() == QEvent::MouseMove) {
    // A folder or file name wider than its column is the grid's hint.
    int c = -1, r = -1;
    QString hint;
    if (XStringGridLucr->MouseToCell(static_cast<QMouseEvent*>(e)->position().toPoint(), c, r) &&
        (c == kPadColDir || c == kPadColFile) && r >= 1) {
      const QString text = XStringGridLucr->Cells(c, r);
      if (XStringGridLucr->fontMetrics().horizontalAdvance(text) > XStringGridLucr->ColWidths(c) - 4) hint = text;
    }
    XStringGridLucr->setToolTip(hint);
  }
  if (o == EditSearch && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_F3 || key == Qt::Key_Return || key == Qt::Key_Enter) {
      SearchGrid();
      return true;
    }
  }
  if (e->type() == QEvent::EnterWhatsThisMode && o == qApp && isActiveWindow()) {
    // The help button of the caption opens the dialog's topic.
    QWhatsThis::leaveWhatsThisMode();
    ShowHelp();
    return true;
  }
  if (o == EditSearch && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
    ButtonClose->setDefault(e->type() == QEvent::FocusOut);
  return QDialog::eventFilter(o, e);
}

void TFormDrawImobPAD::ShowHelp() {
  app::ShowHelpTopic(app::LangFile().ChmFile(), QString::fromLatin1(kPadHelpTopic), QStringLiteral(".htm"));
}

void TFormDrawImobPAD::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
    ShowHelp();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TFormDrawImobPAD::done(int r) {
  if (!FClosed) {
    FClosed = true;
    XStringGridLucr->ForceToStopCellEditing();
    PadSearchText() = EditSearch->text();
    WriteSettings();
  }
  QDialog::done(r);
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

}  // namespace plovit
