#include "FormCfgTab.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "CellEditor.h"
#include "CfgTabText.h"
#include "FormPlace.h"
#include "IniFonts.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "DocPagesLang.h"
#include "SafeSave.h"
#include "ScreenProvider.h"
#include "UtilStream.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {
const QString kPlacementSection = QStringLiteral("FormCfgTab setting");
constexpr int kMaxWidthMM = 200;

QString Mm1(double v) { return QString::number(v, 'f', 1) + QStringLiteral(" mm"); }

bool ReadReal(const QString& text, double& v) {
  QString t = text.trimmed();
  t.replace(u',', u'.');
  bool ok = false;
  v = t.toDouble(&ok);
  return ok && std::isfinite(v);
}

int AlignOf(const QList<TAlignment>& a, int i) { return i < a.size() ? int(a[i]) : int(taCenter); }
}  // namespace

QString& Pages2SettingsFile() {
  static QString name;
  return name;
}

QString Pages2SettingsFileName() {
  if (!Pages2SettingsFile().isEmpty()) return Pages2SettingsFile();
  const QFileInfo fi(QCoreApplication::applicationFilePath());
  return fi.absolutePath() + u'/' + fi.completeBaseName() + QStringLiteral(".ini");
}

QString CfgTabCaption(const QString& pattern, const QString& textAnexa, const QString& defaultTitle) {
  QString add;
  if (!textAnexa.isEmpty() && !defaultTitle.isEmpty())
    add = textAnexa + QStringLiteral(" - ") + defaultTitle;
  else
    add = textAnexa.isEmpty() ? defaultTitle : textAnexa;
  if (add.isEmpty()) return pattern;
  const qsizetype p = pattern.lastIndexOf(QStringLiteral("..."));
  if (p < 0) return pattern;
  return pattern.left(p) + add + pattern.mid(p + 3);
}

QString NormWidthCellText(const QString& text, bool& ok) {
  double v = 0;
  ok = ReadReal(text, v) && v >= 0 && v <= kMaxWidthMM;
  // A value that rounds above the bound is refused too (200.04 is not 200.0).
  if (ok && v > kMaxWidthMM) ok = false;
  return ok ? QString::number(v, 'f', 1) : QStringLiteral("0.0");
}

int AlignFromName(const QString& name) {
  const QStringList& n = FormCfgTabTexts().AlignNames;
  if (name == n.value(0)) return 0;
  if (name == n.value(1)) return 1;
  return 2;
}

// ---------------------------------------------------------------------------

// The table's grids, one under the other in their scroll box: the column numbers, the title, the descriptions and the table.
void TFormCfgTab::BuildGrids(QVBoxLayout* v, const TFormCfgTabTexts& t) {
  auto* stack = new QVBoxLayout;
  stack->setSpacing(0);
  XStringGridHead = new TXStringGrid(this);
  XStringGridTitlu = new TXStringGrid(this);
  XStringGridDescIni = new TXStringGrid(this);
  XStringGridCfgTab = new TXStringGrid(this);
  XStringGridDescFin = new TXStringGrid(this);
  XStringGridHead->setObjectName(QStringLiteral("XStringGridHead"));
  XStringGridTitlu->setObjectName(QStringLiteral("XStringGridTitlu"));
  XStringGridDescIni->setObjectName(QStringLiteral("XStringGridDescIni"));
  XStringGridCfgTab->setObjectName(QStringLiteral("XStringGridCfgTab"));
  XStringGridDescFin->setObjectName(QStringLiteral("XStringGridDescFin"));
  BuildGrid(XStringGridHead, 1);
  BuildGrid(XStringGridTitlu, 1);
  BuildGrid(XStringGridDescIni, 1);
  BuildGrid(XStringGridCfgTab, 6);
  BuildGrid(XStringGridDescFin, 1);
  ApplyFonts();
  XStringGridHead->Options &= ~unsigned(goEditing);
  XStringGridHead->SetCells(0, 0, t.RowHead);
  XStringGridTitlu->SetColCount(2);
  XStringGridTitlu->SetCells(0, 0, t.RowTitlu);
  XStringGridDescIni->SetColCount(6);
  XStringGridDescIni->SetCells(0, 0, t.RowDescIni);
  for (int r = 0; r < 6; ++r) XStringGridCfgTab->SetCells(0, r, t.RowsCfgTab.value(r));
  XStringGridDescFin->SetColCount(3);
  ScrollBoxGrids = new QScrollArea(this);
  ScrollBoxGrids->setObjectName(QStringLiteral("ScrollBoxGrids"));
  ScrollBoxGrids->setFrameShape(QFrame::NoFrame);
  ScrollBoxGrids->setWidgetResizable(true);
  ScrollBoxGrids->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ScrollBoxGrids->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* grids = new QWidget(ScrollBoxGrids);
  grids->setObjectName(QStringLiteral("PanelGrids"));
  stack->setContentsMargins(0, 0, 0, 0);
  grids->setLayout(stack);
  for (TXStringGrid* g : {XStringGridHead, XStringGridTitlu, XStringGridDescIni, XStringGridCfgTab, XStringGridDescFin}) {
    g->setParent(grids);
    stack->addWidget(g);
  }
  stack->addStretch(1);
  ScrollBoxGrids->setWidget(grids);
  v->addWidget(ScrollBoxGrids, 1);
}

// The grids' cell editors, their drawing and their selection.
void TFormCfgTab::BuildGridEditors(const TFormCfgTabTexts& t) {
  FTextEditor = new TEditCellEditor(this);
  FTextEditor->SetMaxLength(256);
  FAlignEditor = new TComboCellEditor(this);
  FAlignEditor->SetItems(t.AlignNames);
  FAlignEditor->SetStyle(csDropDownList);
  FAlignEditor->StopEditAfterSelectItem = true;
  FAlignEditor->DefaultText = t.AlignNames.value(2);
  FTextEditor->OnExitEdit = [this](QObject*, int col, int row, int, bool, QString& value) {
    if (FXStringGrid != XStringGridCfgTab || row != kRowWidth) return;
    bool ok = false;
    value = NormWidthCellText(value, ok);
    if (!ok) plovit::Beep();
    XStringGridCfgTab->SetCells(col, row, value);
    ComputePageFigures();
  };
  FAlignEditor->OnExitEdit = [this](QObject*, int col, int row, int, bool, QString& value) {
    if (row == kRowAlignHead) SetAlignHeadCell(col, value);
  };
  XStringGridCfgTab->OnCellSelected = [this](TXStringGrid*, int col, int row) {
    CellSelected(col, row);
    ShowTableCol(col);
  };
  XStringGridCfgTab->OnExit = [this](TXStringGrid*) { ComputePageFigures(); };
  XStringGridCfgTab->OnEndUpdate = [this](TXStringGrid*) { ComputePageFigures(); };
  // The header texts are parted from the measures by a line along the
  // bottom of row 2 and the top of row 3.
  XStringGridCfgTab->OnDrawCell = [this](TXStringGrid* g, int col, int row, const QRect& rect, QPainter& p) {
    if (col < 1 || g->CellIsSelected(col, row)) return;
    if (row != kRowHead3 && row != kRowWidth) return;
    p.save();
    p.setPen(g->GridLineColor.isValid() ? g->GridLineColor : palette().color(QPalette::Mid));
    const int y = row == kRowHead3 ? rect.bottom() : rect.top();
    p.drawLine(rect.left(), y, rect.right(), y);
    p.restore();
  };
  // A click on a column number selects that column of the table; one on the
  // first cell the whole table.
  XStringGridHead->OnCellSelected = [this](TXStringGrid*, int col, int) {
    if (col >= 1 && col < XStringGridCfgTab->ColCount()) {
      XStringGridCfgTab->SelectCol(col);
      ShowTableCol(col);
    }
  };
  XStringGridHead->OnColWidthsChanged = [this](TXStringGrid*) { LayoutGrids(); };
  for (TXStringGrid* g : {XStringGridTitlu, XStringGridDescIni, XStringGridCfgTab, XStringGridDescFin}) {
    g->OnEnter = [this](TXStringGrid* grid) { FXStringGrid = grid; };
  }
  for (TXStringGrid* g : {XStringGridTitlu, XStringGridDescIni, XStringGridDescFin}) {
    g->OnCellSelected = [this](TXStringGrid* grid, int col, int) {
      // Only the text cells have an editor: the fillers stay empty.
      const bool text = grid == XStringGridDescIni ? (col == 2 || col == 4) : col == 1;
      grid->Columns(col)->SetEditor(text ? FTextEditor : nullptr);
    };
  }
}

// The columns' scaling, the page's figures and the note.
void TFormCfgTab::BuildPageFigures(QVBoxLayout* v, const TFormCfgTabTexts& t) {
  CheckBoxScaleCol = new QCheckBox(t.ScaleCol, this);
  CheckBoxScaleCol->setObjectName(QStringLiteral("CheckBoxScaleCol"));
  connect(CheckBoxScaleCol, &QCheckBox::toggled, this, [this] { ComputePageFigures(); });
  v->addWidget(CheckBoxScaleCol);
  auto* page = new QGridLayout;
  auto addPair = [&](int r, int c, const QString& cap, QLabel*& value, const char* name) {
    auto* l = new QLabel(cap, this);
    page->addWidget(l, r, c * 2);
    value = new QLabel(this);
    value->setObjectName(QString::fromLatin1(name));
    page->addWidget(value, r, c * 2 + 1);
    return l;
  };
  addPair(0, 0, t.TotalWidth, LabelTotalWidth, "LabelTotalWidth");
  addPair(1, 0, t.MgStg, LabelMgStg, "LabelMgStg");
  addPair(2, 0, t.MgDre, LabelMgDre, "LabelMgDre");
  addPair(0, 1, t.Occupied, LabelOccupied, "LabelOccupied");
  LabelFactorCaption = addPair(1, 1, t.Factor, LabelFactor, "LabelFactor");
  addPair(2, 1, t.PagWidth, LabelPagWidth, "LabelPagWidth");
  page->setColumnStretch(4, 1);
  v->addLayout(page);
  LabelNote = new QLabel(t.Note, this);
  QFont italic = LabelNote->font();
  italic.setItalic(true);
  LabelNote->setFont(italic);
  LabelNote->setWordWrap(true);
  v->addWidget(LabelNote);
}

// The defaults, Ok and Cancel buttons.
void TFormCfgTab::BuildButtons(QVBoxLayout* v, const TFormCfgTabTexts& t) {
  auto* buttons = new QHBoxLayout;
  ButtonDefaults = new QPushButton(t.Defaults, this);
  ButtonOk = new QPushButton(t.Ok, this);
  ButtonCancel = new QPushButton(t.Cancel, this);
  ButtonOk->setDefault(true);
  buttons->addWidget(ButtonDefaults);
  buttons->addStretch(1);
  buttons->addWidget(ButtonOk);
  buttons->addWidget(ButtonCancel);
  v->addLayout(buttons);
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonDefaults, &QPushButton::clicked, this, [this] { LoadDefaultsClick(); });
}

TFormCfgTab::TFormCfgTab(QWidget* owner) : QDialog(owner) {
  ApplyDocPagesLang();
  const TFormCfgTabTexts& t = FormCfgTabTexts();
  setObjectName(QStringLiteral("FormCfgTab"));
  ApplyOptFont(this);
  FCaptionPattern = t.Caption;
  setWindowTitle(t.Caption);
  auto* v = new QVBoxLayout(this);
  BuildGrids(v, t);
  BuildGridEditors(t);
  BuildPageFigures(v, t);
  BuildButtons(v, t);
  PopupMenu = new QMenu(this);
  PreparePopup();
  for (TXStringGrid* g : {XStringGridTitlu, XStringGridDescIni, XStringGridCfgTab, XStringGridDescFin})
    g->PopupMenu = PopupMenu;
  resize(760, 420);
  RestorePlacement();
}

TFormCfgTab::~TFormCfgTab() {
  disconnect(FScreenDpi);
  disconnect(FScreenGeometry);
  // The grids are freed after this object's members: their handlers end here.
  for (TXStringGrid* g : {XStringGridHead, XStringGridTitlu, XStringGridDescIni, XStringGridCfgTab, XStringGridDescFin}) {
    g->OnExit = nullptr;
    g->OnEnter = nullptr;
    g->OnEndUpdate = nullptr;
    g->OnCellSelected = nullptr;
    g->OnColWidthsChanged = nullptr;
    g->OnDrawCell = nullptr;
  }
}

void TFormCfgTab::BuildGrid(TXStringGrid* g, int rows) {
  g->SetFixedRows(0);
  g->SetFixedCols(1);
  g->SetRowCount(rows);
  g->SetColCount(2);
  g->Options |= goEditing;
  g->OptionsEx = goExImmediateEditMode | goExUsePasteDelimCharTab;
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SizeGridHeight(g);
  // Without fixed rows the first row is a data row: shown and current.
  g->SetRow(0);
  g->SetTopRow(0);
}

void TFormCfgTab::SizeGridHeight(TXStringGrid* g) {
  int h = 0;
  for (int r = 0; r < g->RowCount(); ++r) h += g->RowHeights(r);
  g->setFixedHeight(h + 4);
}

void TFormCfgTab::ApplyFonts() {
  ApplyOptFont(this);
  for (TXStringGrid* g : {XStringGridHead, XStringGridTitlu, XStringGridDescIni, XStringGridCfgTab, XStringGridDescFin}) {
    // Every row of these grids is a data row: all take the table size.
    frame::IniFonts().SetXStringGridFonts(g, true);
    if (g->RowCount() > 0) g->SetRowHeights(0, g->DefaultRowHeight());
    SizeGridHeight(g);
  }
}

void TFormCfgTab::SetPage(double pagWidthMM, double mgStgMM, double mgDreMM) {
  FPagWidthMM = pagWidthMM, FMgPagStgMM = mgStgMM, FMgPagDreMM = mgDreMM;
}

void TFormCfgTab::SetDefault(const TCfgTab& def) { FDefaultCfgTab.CopyFrom(def); }

void TFormCfgTab::SetCaptionFor(const QString& textAnexa) {
  setWindowTitle(CfgTabCaption(FCaptionPattern, textAnexa, FDefaultCfgTab.Titlu));
}

void TFormCfgTab::LoadCfgTab(const TCfgTab& cfg) {
  const TFormCfgTabTexts& t = FormCfgTabTexts();
  FLoaded = cfg;
  FStopEditHeadCells =
      cfg.HasDescColPartAB && (cfg.IndexColDescA2 - cfg.IndexColDescA1 + 1) +
                                      (cfg.IndexColDescB2 - cfg.IndexColDescB1 + 1) <
                                  cfg.NrCol;
  XStringGridTitlu->setVisible(cfg.HasTitle);
  XStringGridTitlu->SetCells(1, 0, CfgTabStoredToText(cfg.Titlu));
  XStringGridDescIni->setVisible(cfg.HasDescColPartAB);
  XStringGridDescIni->SetCells(0, 0, cfg.HasTitle ? t.RowDescIni : t.RowTitlu);
  XStringGridDescIni->SetCells(2, 0, CfgTabStoredToText(cfg.DescColPartA));
  XStringGridDescIni->SetCells(4, 0, CfgTabStoredToText(cfg.DescColPartB));
  for (int c : {2, 4})
    XStringGridDescIni->Columns(c)->Alignment = cfg.HasTitle ? plovit::taCenter : plovit::taLeftJustify;
  const int finRows = int(cfg.HasRandFin1) + int(cfg.HasRandFin2);
  XStringGridDescFin->setVisible(finRows > 0);
  XStringGridDescFin->SetRowCount(std::max(finRows, 1));
  SizeGridHeight(XStringGridDescFin);
  for (int r = 0; r < XStringGridDescFin->RowCount(); ++r) XStringGridDescFin->SetCells(0, r, t.RowDescFin);
  XStringGridDescFin->SetCells(1, 0, CfgTabStoredToText(cfg.DescRandFin1));
  if (finRows > 1) XStringGridDescFin->SetCells(1, 1, CfgTabStoredToText(cfg.DescRandFin2));
  CheckBoxScaleCol->setChecked(cfg.ScaleCol);
  const int n = std::max(cfg.NrCol, 0);
  XStringGridHead->SetColCount(n + 1);
  XStringGridCfgTab->SetColCount(n + 1);
  for (int j = 1; j <= n; ++j) {
    const int i = j - 1;
    XStringGridHead->SetCells(j, 0, QString::number(j));
    XStringGridHead->Columns(j)->Alignment = plovit::taCenter;
    XStringGridCfgTab->SetCells(j, kRowHead1, CfgTabStoredToText(cfg.HeadLin1.value(i)));
    XStringGridCfgTab->SetCells(j, kRowHead2, CfgTabStoredToText(cfg.HeadLin2.value(i)));
    XStringGridCfgTab->SetCells(j, kRowHead3, CfgTabStoredToText(cfg.HeadLin3.value(i)));
    XStringGridCfgTab->SetCells(j, kRowWidth,
                                QString::number(i < cfg.DimCol.size() ? cfg.DimCol[i] : 0.0, 'f', 1));
    XStringGridCfgTab->SetCells(j, kRowAlignHead, t.AlignNames.value(AlignOf(cfg.AlignHead, i)));
    XStringGridCfgTab->SetCells(j, kRowAlign, t.AlignNames.value(AlignOf(cfg.Align, i)));
    XStringGridCfgTab->Columns(j)->Alignment = plovit::TAlignment(AlignOf(cfg.AlignHead, i));
  }
  XStringGridDescFin->Columns(1)->Alignment = plovit::TAlignment(AlignOf(cfg.AlignHead, 0));
  LabelMgStg->setText(Mm1(FMgPagStgMM));
  LabelMgDre->setText(Mm1(FMgPagDreMM));
  LabelPagWidth->setText(Mm1(FPagWidthMM));
  XStringGridCfgTab->Modified = false;
  for (TXStringGrid* g : {XStringGridHead, XStringGridTitlu, XStringGridDescIni, XStringGridCfgTab, XStringGridDescFin}) {
    g->SetRow(0);
    g->SetTopRow(0);
  }
  ComputePageFigures();
  LayoutGrids();
}

TCfgTab TFormCfgTab::ReadCfgTab() const {
  const TFormCfgTabTexts& t = FormCfgTabTexts();
  const TCfgTab& d = FDefaultCfgTab;
  TCfgTab r;
  r.HasTitle = d.HasTitle, r.HasDescColPartAB = d.HasDescColPartAB;
  r.HasRandFin1 = d.HasRandFin1, r.HasRandFin2 = d.HasRandFin2;
  r.IndexColDescA1 = d.IndexColDescA1, r.IndexColDescA2 = d.IndexColDescA2;
  r.IndexColDescB1 = d.IndexColDescB1, r.IndexColDescB2 = d.IndexColDescB2;
  if (r.HasTitle) r.Titlu = CfgTabTextToStored(XStringGridTitlu->Cells(1, 0));
  if (r.HasDescColPartAB) {
    r.DescColPartA = CfgTabTextToStored(XStringGridDescIni->Cells(2, 0));
    r.DescColPartB = CfgTabTextToStored(XStringGridDescIni->Cells(4, 0));
  }
  // The closing rows come in the order of their flags.
  int finRow = 0;
  if (r.HasRandFin1 && finRow < XStringGridDescFin->RowCount())
    r.DescRandFin1 = CfgTabTextToStored(XStringGridDescFin->Cells(1, finRow++));
  if (r.HasRandFin2 && finRow < XStringGridDescFin->RowCount())
    r.DescRandFin2 = CfgTabTextToStored(XStringGridDescFin->Cells(1, finRow));
  r.ScaleCol = CheckBoxScaleCol->isChecked();
  const int n = XStringGridCfgTab->ColCount() - 1;
  r.SetSize(n);
  (void)t;
  for (int i = 0; i < n; ++i) {
    const int j = i + 1;
    r.HeadLin1[i] = CfgTabTextToStored(XStringGridCfgTab->Cells(j, kRowHead1));
    r.HeadLin2[i] = CfgTabTextToStored(XStringGridCfgTab->Cells(j, kRowHead2));
    r.HeadLin3[i] = CfgTabTextToStored(XStringGridCfgTab->Cells(j, kRowHead3));
    double w = 0;
    r.DimCol[i] = ReadReal(XStringGridCfgTab->Cells(j, kRowWidth), w) ? w : 0;
    r.AlignHead[i] = TAlignment(AlignFromName(XStringGridCfgTab->Cells(j, kRowAlignHead)));
    r.Align[i] = TAlignment(AlignFromName(XStringGridCfgTab->Cells(j, kRowAlign)));
  }
  return r;
}

void TFormCfgTab::LoadDefaultsClick() {
  if (cadastre::AskQuestionVUD(313) != mrYes) return;
  LoadCfgTab(FDefaultCfgTab);
  FitToContents();
  XStringGridCfgTab->Modified = true;
}

bool TFormCfgTab::CellEditable(int col, int row) const {
  if (col < 1 || col >= XStringGridCfgTab->ColCount() || row < 0 || row > kRowAlign) return false;
  if (row == kRowHead1 && FStopEditHeadCells) {
    const int i = col - 1;
    if (i >= FLoaded.IndexColDescA1 && i <= FLoaded.IndexColDescA2) return false;
    if (i >= FLoaded.IndexColDescB1 && i <= FLoaded.IndexColDescB2) return false;
  }
  return true;
}

void TFormCfgTab::CellSelected(int col, int row) {
  if (col < 1 || col >= XStringGridCfgTab->ColCount()) return;
  TCellEditor* e = nullptr;
  if (CellEditable(col, row)) e = (row == kRowAlignHead || row == kRowAlign) ? static_cast<TCellEditor*>(FAlignEditor)
                                                                            : static_cast<TCellEditor*>(FTextEditor);
  XStringGridCfgTab->Columns(col)->SetEditor(e);
  XStringGridCfgTab->Columns(col)->SetLockedForChanges(e == nullptr);
}

void TFormCfgTab::SetWidthCell(int col, const QString& text) {
  bool ok = false;
  const QString v = NormWidthCellText(text, ok);
  if (!ok) plovit::Beep();
  XStringGridCfgTab->SetCells(col, kRowWidth, v);
  ComputePageFigures();
}

void TFormCfgTab::SetAlignHeadCell(int col, const QString& name) {
  XStringGridCfgTab->SetCells(col, kRowAlignHead, name);
  const plovit::TAlignment a = plovit::TAlignment(AlignFromName(name));
  XStringGridCfgTab->Columns(col)->Alignment = a;
  if (col == 1) XStringGridDescFin->Columns(1)->Alignment = a;
  XStringGridCfgTab->viewport()->update();
  XStringGridDescFin->viewport()->update();
}

void TFormCfgTab::ComputePageFigures() {
  double sum = 0;
  for (int j = 1; j < XStringGridCfgTab->ColCount(); ++j) {
    double w = 0;
    if (ReadReal(XStringGridCfgTab->Cells(j, kRowWidth), w)) sum += w;
  }
  const bool scale = CheckBoxScaleCol->isChecked();
  double factor = 1;
  if (scale && sum != 0) factor = (FPagWidthMM - FMgPagStgMM - FMgPagDreMM) / sum;
  const double occupied = sum * factor + FMgPagStgMM + FMgPagDreMM;
  LabelTotalWidth->setText(Mm1(sum));
  LabelFactor->setText(QString::number(factor, 'f', 4));
  LabelOccupied->setText(Mm1(occupied));
  FOccupiedHigh = occupied - FPagWidthMM > 0.001;
  QPalette pal = LabelOccupied->palette();
  pal.setColor(QPalette::WindowText,
               FOccupiedHigh ? palette().color(QPalette::Highlight) : palette().color(QPalette::WindowText));
  LabelOccupied->setPalette(pal);
  LabelFactor->setEnabled(scale);
  LabelFactorCaption->setEnabled(scale);
}

int TFormCfgTab::TableColWidths(int fromCol, int toCol) const {
  int s = 0;
  for (int c = std::max(fromCol, 1); c <= toCol && c < XStringGridCfgTab->ColCount(); ++c)
    s += XStringGridCfgTab->ColWidths(c);
  return s;
}

void TFormCfgTab::LayoutGrids() {
  // The first column of every grid: the widest row label.
  int w0 = 0;
  const QFontMetrics fm(XStringGridCfgTab->font());
  for (TXStringGrid* g : {XStringGridHead, XStringGridTitlu, XStringGridDescIni, XStringGridCfgTab, XStringGridDescFin})
    for (int r = 0; r < g->RowCount(); ++r) w0 = std::max(w0, fm.horizontalAdvance(g->Cells(0, r)) + 12);
  for (TXStringGrid* g : {XStringGridHead, XStringGridTitlu, XStringGridDescIni, XStringGridCfgTab, XStringGridDescFin})
    g->SetColWidths(0, w0);
  const int n = XStringGridCfgTab->ColCount() - 1;
  for (int j = 1; j <= n; ++j) XStringGridHead->SetColWidths(j, XStringGridCfgTab->ColWidths(j));
  const int total = TableColWidths(1, n);
  XStringGridTitlu->SetColWidths(1, std::max(total, 1));
  // Description A and B over their columns, the fillers over the rest.
  const TCfgTab& c = FLoaded;
  const int a1 = c.IndexColDescA1 + 1, a2 = c.IndexColDescA2 + 1, b1 = c.IndexColDescB1 + 1,
            b2 = c.IndexColDescB2 + 1;
  XStringGridDescIni->SetColWidths(1, std::max(TableColWidths(1, a1 - 1), 0));
  XStringGridDescIni->SetColWidths(2, std::max(TableColWidths(a1, a2), 0));
  XStringGridDescIni->SetColWidths(3, std::max(TableColWidths(a2 + 1, b1 - 1), 0));
  XStringGridDescIni->SetColWidths(4, std::max(TableColWidths(b1, b2), 0));
  XStringGridDescIni->SetColWidths(5, std::max(TableColWidths(b2 + 1, n), 0));
  const bool hasA = c.HasDescColPartAB && a2 >= a1;
  const int finText = hasA ? TableColWidths(a1, a2) : TableColWidths(1, 1);
  XStringGridDescFin->SetColWidths(1, std::max(finText, 1));
  XStringGridDescFin->SetColWidths(2, std::max(total - finText - (hasA ? TableColWidths(1, a1 - 1) : 0), 0));
  // Each grid as wide as its columns: the panel grows and scrolls sideways
  // in place of the grids, which keep their own scrolling off.
  int height = 0;
  for (TXStringGrid* g : {XStringGridHead, XStringGridTitlu, XStringGridDescIni, XStringGridCfgTab, XStringGridDescFin}) {
    int w = 0;
    for (int c = 0; c < g->ColCount(); ++c) w += g->ColWidths(c);
    g->setMinimumWidth(w + 2 * g->frameWidth() + 2);
    height += g->height();
  }
  if (ScrollBoxGrids)
    ScrollBoxGrids->setMinimumHeight(height + ScrollBoxGrids->horizontalScrollBar()->sizeHint().height() + 4);
}

void TFormCfgTab::ShowTableCol(int col) {
  if (!ScrollBoxGrids || col < 0 || col >= XStringGridCfgTab->ColCount()) return;
  int left = 0;
  for (int c = 0; c < col; ++c) left += XStringGridCfgTab->ColWidths(c);
  const int x = XStringGridCfgTab->mapTo(ScrollBoxGrids->widget(), QPoint(left, 0)).x();
  const int w = XStringGridCfgTab->ColWidths(col);
  QScrollBar* bar = ScrollBoxGrids->horizontalScrollBar();
  const int view = ScrollBoxGrids->viewport()->width();
  if (x + w > bar->value() + view) bar->setValue(x + w - view);
  if (x < bar->value()) bar->setValue(x);
}

void TFormCfgTab::FitColumns(bool toWindow) {
  if (!toWindow) {
    FitToContents();
    return;
  }
  XStringGridCfgTab->AutoFitToWindow(0, 0);
  LayoutGrids();
}

void TFormCfgTab::FitToContents() {
  XStringGridCfgTab->AutoFitToContents(0);
  WidenForClosingText();
  LayoutGrids();
}

void TFormCfgTab::WidenForClosingText() {
  const TCfgTab& c = FLoaded;
  if (!c.HasRandFin1 && !c.HasRandFin2) return;
  const QFontMetrics fm(XStringGridDescFin->font());
  int need = 0;
  for (int r = 0; r < XStringGridDescFin->RowCount(); ++r)
    for (const QString& line : XStringGridDescFin->Cells(1, r).split(u'\n'))
      need = std::max(need, fm.horizontalAdvance(line.trimmed()));
  if (need == 0) return;
  need += XStringGridDescFin->S(8);  // the cell's margins, as a fitted column has them
  const int last = XStringGridCfgTab->ColCount() - 1;
  const bool hasA = c.HasDescColPartAB && c.IndexColDescA2 >= c.IndexColDescA1;
  const int c1 = hasA ? c.IndexColDescA1 + 1 : 1;
  const int c2 = std::min(hasA ? c.IndexColDescA2 + 1 : 1, last);
  if (c1 < 1 || c1 > c2) return;
  const int have = TableColWidths(c1, c2);
  if (have >= need || have <= 0) return;
  // Each column grows by its share; the rounding goes to the last one.
  const int extra = need - have;
  int given = 0;
  for (int col = c1; col <= c2; ++col) {
    const int w = XStringGridCfgTab->ColWidths(col);
    const int add = col == c2 ? extra - given : int(int64_t(extra) * w / have);
    given += add;
    XStringGridCfgTab->SetColWidths(col, w + add);
  }
}

void TFormCfgTab::WidenToTable() {
  // The whole table in view when the screen has room for it.
  int total = 0;
  for (int c = 0; c < XStringGridCfgTab->ColCount(); ++c) total += XStringGridCfgTab->ColWidths(c);
  total += 2 * layout()->contentsMargins().left() + 8;
  // The grids as LayoutGrids sized them (the panel's layout may not have
  // caught up yet).
  for (TXStringGrid* g : {XStringGridHead, XStringGridTitlu, XStringGridDescIni, XStringGridCfgTab, XStringGridDescFin})
    total = std::max(total, g->minimumWidth() + layout()->contentsMargins().left() + layout()->contentsMargins().right());
  const QScreen* screen = this->screen();
  const int room = screen ? screen->availableGeometry().width() - 40 : total;
  if (width() < total) {
    resize(std::min(total, room), height());
    // Wider now: moved back inside the screen's work area where it would leave it.
    ui::FitFormToWorkArea(this);
  }
}

void TFormCfgTab::HookScreen(QScreen* screen) {
  disconnect(FScreenDpi);
  disconnect(FScreenGeometry);
  if (!screen) return;
  FScreenDpi = connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { ScreenResolutionChanged(); });
  FScreenGeometry = connect(screen, &QScreen::geometryChanged, this, [this] { ScreenResolutionChanged(); });
}

void TFormCfgTab::ScreenResolutionChanged() {
  for (TXStringGrid* g : {XStringGridTitlu, XStringGridDescIni, XStringGridCfgTab, XStringGridDescFin})
    g->ForceToStopCellEditing();
  ApplyFonts();
  FitToContents();
  WidenToTable();
}

void TFormCfgTab::PreparePopup() {
  const TFormCfgTabTexts& t = FormCfgTabTexts();
  // The two fits under "Potrivire automată", as in every grid menu.
  QMenu* fit = PopupMenu->addMenu(t.FitAuto);
  fit->addAction(t.FitContents, this, [this] { FitColumns(false); });
  fit->addAction(t.FitWindow, this, [this] { FitColumns(true); });
  PopupMenu->addSeparator();
  QAction* cut = PopupMenu->addAction(t.Cut, this, [this] {
    if (FXStringGrid) FXStringGrid->CutSelection(true, false);
    ComputePageFigures();
  });
  QAction* copy = PopupMenu->addAction(t.Copy, this, [this] {
    if (FXStringGrid) FXStringGrid->CopySelectionToClipBoard();
  });
  QAction* paste = PopupMenu->addAction(t.Paste, this, [this] {
    if (FXStringGrid) FXStringGrid->PasteAndSelect();
    ComputePageFigures();
  });
  PopupMenu->addAction(t.Delete, this, [this] {
    if (FXStringGrid) FXStringGrid->ClearSelection(false);
    ComputePageFigures();
  });
  PopupMenu->addAction(t.SelectAll, this, [this] {
    if (FXStringGrid) FXStringGrid->SelectAllCells();
  });
  connect(PopupMenu, &QMenu::aboutToShow, this, [=, this] {
    // The menu acts on the grid under it (or the one that last had the focus).
    for (TXStringGrid* g : {XStringGridTitlu, XStringGridDescIni, XStringGridCfgTab, XStringGridDescFin})
      if (g->underMouse()) FXStringGrid = g;
    const bool cfg = FXStringGrid == XStringGridCfgTab;
    fit->menuAction()->setEnabled(cfg);
    cut->setEnabled(FXStringGrid && FXStringGrid->EnabledToCut());
    copy->setEnabled(FXStringGrid && FXStringGrid->EnabledToCopy());
    paste->setEnabled(FXStringGrid && FXStringGrid->EnabledToPaste());
  });
}

void TFormCfgTab::RestorePlacement() {
  TIniFis ini(Pages2SettingsFileName(), true);
  if (!ini.SectionExists(kPlacementSection)) return;
  TIniRect r;
  int32_t state = 0;
  ini.ReadFormBounds(kPlacementSection, r, state);
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  ui::TRect rect{r.Left, r.Top, r.Right, r.Bottom};
  ui::PlaceFormAtRect(this, state == 2 ? ui::TWindowState::wsMaximized : ui::TWindowState::wsNormal, rect);
}

bool TFormCfgTab::SavePlacement() {
  TIniFis ini(Pages2SettingsFileName(), true);
  ui::TWindowState state = ui::TWindowState::wsNormal;
  ui::TRect g;
  ui::GetFormPlacement(this, state, g);
  ini.WriteFormBounds(kPlacementSection, logicalDpiX(), TIniRect{g.Left, g.Top, g.Right, g.Bottom},
                      state == ui::TWindowState::wsMaximized ? 2 : 0);
  return SaveIniWithRetries(ini);
}

void TFormCfgTab::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!FScreenHooked && windowHandle()) {
    FScreenHooked = true;
    connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* s) {
      HookScreen(s);
      ScreenResolutionChanged();
    });
    HookScreen(windowHandle()->screen());
  }
  FitToContents();
  WidenToTable();
}

void TFormCfgTab::done(int r) {
  for (TXStringGrid* g : {XStringGridTitlu, XStringGridDescIni, XStringGridCfgTab, XStringGridDescFin})
    g->ForceToStopCellEditing();
  SavePlacement();
  QDialog::done(r);
}

std::function<int(TFormCfgTab&)>& FormCfgTabExec() {
  static std::function<int(TFormCfgTab&)> exec;
  return exec;
}

bool ShowFormCfgTab(QWidget* owner, double pagWidthMM, double mgStgMM, double mgDreMM, const QString& textAnexa,
                    const TCfgTab& def, TCfgTab& cfgTab) {
  TFormCfgTab form(owner);
  form.SetDefault(def);
  form.SetPage(pagWidthMM, mgStgMM, mgDreMM);
  form.SetCaptionFor(textAnexa);
  form.LoadCfgTab(cfgTab);
  const int res = FormCfgTabExec() ? FormCfgTabExec()(form) : form.exec();
  if (res != QDialog::Accepted) return false;
  cfgTab.CopyFrom(form.ReadCfgTab());
  return true;
}

}  // namespace plovit::cadastre::gui
