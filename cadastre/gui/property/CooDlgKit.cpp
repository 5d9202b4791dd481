#include "CooDlgKit.h"
#include "FormPlace.h"

#include <QTimer>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "CellEditor.h"
#include "FctStr.h"
#include "FrmFindReplace.h"
#include "HintWindows.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "OptVUDLang.h"
#include "PlovCfgFile.h"
#include "ProcDataModule.h"
#include "ReportParamsFromCfg.h"
#include "VudGlobals.h"
#include "XStringGrid.h"
#include "IniFonts.h"

namespace plovit::cadastre::gui {

QString CooTxt(int line, const char* romanian) { return cadastre::LangLineOr(line, romanian); }

QString CooHint(int line, const char* romanian) {
  const QString t = cadastre::OptHint(line);
  return t.isEmpty() || t == QLatin1String("X") ? QString::fromUtf8(romanian) : t;
}

namespace {

QToolButton* Tool(QWidget* owner, const char* name, int line, const char* text, const char* hint) {
  auto* b = new QToolButton(owner);
  b->setObjectName(QLatin1String(name));
  b->setText(CooTxt(line, text));
  b->setToolTip(CooHint(line, hint));
  b->setAccessibleName(b->toolTip());
  b->setAutoRaise(true);
  return b;
}

QPushButton* Push(QWidget* owner, const char* name, int line, const char* text, const char* hint = nullptr) {
  auto* b = new QPushButton(CooTxt(line, text), owner);
  b->setObjectName(QLatin1String(name));
  if (hint) b->setToolTip(CooHint(line, hint));
  return b;
}

int CooDecimals() { return RoundCoo ? NrZecCoo : 8; }

}  // namespace

// The tool bar: finding, renumbering, swapping, exporting and the rows' buttons.
void TFormCooBase::BuildToolBar() {
  FTools = new QHBoxLayout;
  ToolButtonFind = Tool(this, "ToolButtonFind", 4212, "Caută", "Căutaţi textul specificat în tabel");
  ToolButtonRenum = Tool(this, "ToolButtonRenum", 4213, "Renumerotare", "Renumerotaţi punctele");
  ToolButtonSwap = Tool(this, "ToolButtonSwap", 4214, "N/E", "Inversaţi coloana Nord cu Est din tabel");
  ToolButtonToXL = Tool(this, "ToolButtonToXL", 4215, "XLS", "Exportaţi tabelul în Microsoft Excel");
  ToolButtonToWD = Tool(this, "ToolButtonToWD", 4216, "DOC", "Exportaţi tabelul în Microsoft Word");
  ToolButtonAdd = Tool(this, "ToolButtonAdd", 4217, "+", "Adăugaţi un rând");
  ToolButtonDel = Tool(this, "ToolButtonDel", 4218, "-", "Ştergeţi rândul sau rândurile selectate");
  ToolButtonUp = Tool(this, "ToolButtonUp", 4219, "Sus", "Mutaţi rândul în sus");
  ToolButtonDown = Tool(this, "ToolButtonDown", 4220, "Jos", "Mutaţi rândul în jos");
  for (QToolButton* b : {ToolButtonFind, ToolButtonRenum, ToolButtonSwap, ToolButtonToXL, ToolButtonToWD})
    FTools->addWidget(b);
  FTools->addSpacing(8);
  for (QToolButton* b : {ToolButtonAdd, ToolButtonDel, ToolButtonUp, ToolButtonDown}) FTools->addWidget(b);
  FTools->addStretch(1);
}

// The coordinates grid with its cell editors.
void TFormCooBase::BuildGrid() {
  XStringGridCoo = new TXStringGrid(this);
  TXStringGrid* g = XStringGridCoo;
  g->setObjectName(QStringLiteral("XStringGridCoo"));
  g->SetColCount(4);
  g->SetRowCount(2);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->Options |= goEditing;
  // Tab moves between the cells only with the documentation option on.
  if (GAccGridTab)
    g->Options |= goTabs;
  else
    g->Options &= ~unsigned(goTabs);
  g->OptionsEx = goExImmediateEditMode | goExUsePasteDelimCharTab;
  g->SetNumberingForCol(0);
  g->SetCells(kCooColName, 0, CooTxt(4225, "Număr punct"));
  g->SetCells(kCooColNorth, 0, CooTxt(4226, "Nord (X)"));
  g->SetCells(kCooColEast, 0, CooTxt(4227, "Est (Y)"));
  g->SetColWidths(0, g->S(30));
  g->SetColWidths(kCooColName, g->S(110));
  g->SetColWidths(kCooColNorth, g->S(120));
  g->SetColWidths(kCooColEast, g->S(120));
  frame::IniFonts().SetXStringGridFonts(g, false);
  g->SetDefaultRowHeight(g->S(18) + 1);
  FEdName = new TEditCellEditor(this);
  FEdName->SetMaxLength(50);
  FEdReal = new TEditCellEditor(this);
  FEdReal->CellFormat().CellType = ctReal;
  FEdReal->CellFormat().SetCellFormatReal(CooDecimals(), -kCooColBound, kCooColBound);
  g->Columns(kCooColName)->SetEditor(FEdName);
  g->Columns(kCooColNorth)->SetEditor(FEdReal);
  g->Columns(kCooColEast)->SetEditor(FEdReal);
}

// The grid's events: the paste check, the cells' changes, the menu.
void TFormCooBase::ConnectGrid() {
  TXStringGrid* g = XStringGridCoo;
  // A pasted number cell: a Romanian decimal comma becomes the point; a text
  // that is no number refuses the whole paste, naming its cell.
  g->OnCheckPaste = [this](TXStringGrid* grid, int left, int top, const std::vector<QStringList>& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
      for (int k = 0; k < rows[r].size(); ++k) {
        const int col = left + k;
        if (col != kCooColNorth && col != kCooColEast) continue;
        double v = 0;
        if (ReadCooNumber(rows[r][k], kCooColBound, v) != TCooNum::Bad) continue;
        const QString text = FillDots(CooTxt(4228, "Valoarea „...” de pe rândul ..., coloana „...”, nu este un număr: "
                                                   "folosiţi punctul zecimal sau virgula fără separator de mii. "
                                                   "Nu a fost lipit nimic."),
                                      {rows[r][k].trimmed(), QString::number(top + int(r)), grid->Cells(col, 0)});
        std::fprintf(stderr, "paste refused: %s\n", qPrintable(text));
        ui::HideColorHint();
        MsgSink().ShowErrMsg(text, true, false, true);
        return false;
      }
    return true;
  };
  g->OnCellTextChanged = [this](TXStringGrid* grid, int col, int row, const QString&) {
    if (col == kCooColNorth || col == kCooColEast) {
      const QString t = grid->Cells(col, row), n = NormCooNumberText(t);
      if (n != t) grid->SetCells(col, row, n);
    }
    UpdateButtons();
    // The menu's states (and the tools that follow them) once the change is
    // over: a paste of many cells asks once.
    if (!FMenuRefreshPending) {
      FMenuRefreshPending = true;
      QTimer::singleShot(0, this, [this] {
        FMenuRefreshPending = false;
        BindGridMenu();
      });
    }
  };
  g->OnCellSelected = [this](TXStringGrid*, int, int) { UpdateButtons(); };
  g->OnEnter = [this](TXStringGrid*) { BindGridMenu(); };
  g->OnExit = [this](TXStringGrid*) {
    BindGridMenu();
    GridLeft();
  };
  g->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(g, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    BindGridMenu();
    FMenu->PopupMenuGrid()->exec(XStringGridCoo->viewport()->mapToGlobal(p));
    AfterMenu();
  });
}

// The bottom bar: loading, saving and the dialog's buttons.
void TFormCooBase::BuildBottomBar() {
  FBottom = new QHBoxLayout;
  ButtonLoad = Push(this, "ButtonLoad", 4223, "Încărcaţi...", "Încărcaţi coordonatele dintr-un fişier");
  ButtonSave = Push(this, "ButtonSave", 4224, "Salvaţi...", "Salvaţi coordonatele în fişier");
  ButtonOK = Push(this, "ButtonOK", 4221, "Ok");
  ButtonCancel = Push(this, "ButtonCancel", 4222, "Anulaţi");
  ButtonOK->setDefault(true);
  FBottom->addWidget(ButtonLoad);
  FBottom->addWidget(ButtonSave);
  FBottom->addStretch(1);
  FBottom->addWidget(ButtonOK);
  FBottom->addWidget(ButtonCancel);
}

// The tool bar's and the bottom bar's events.
void TFormCooBase::ConnectWindow() {
  const auto menuClick = [this](gridmenu::TGridMenuItem item) {
    XStringGridCoo->ForceToStopCellEditing();
    BindGridMenu();
    FMenu->Click(item);
    AfterMenu();
  };
  connect(ToolButtonFind, &QToolButton::clicked, this, [=] { menuClick(gridmenu::gmFind); });
  connect(ToolButtonRenum, &QToolButton::clicked, this, [=] { menuClick(gridmenu::gmRenumPoints); });
  connect(ToolButtonSwap, &QToolButton::clicked, this, [=] { menuClick(gridmenu::gmInvColumns); });
  connect(ToolButtonToXL, &QToolButton::clicked, this, [=] { menuClick(gridmenu::gmExportToXL); });
  connect(ToolButtonToWD, &QToolButton::clicked, this, [=] { menuClick(gridmenu::gmExportToWD); });
  connect(ToolButtonAdd, &QToolButton::clicked, this, [this] {
    XStringGridCoo->ForceToStopCellEditing();
    XStringGridCoo->InsertRow(XStringGridCoo->Row() + 1);
    XStringGridCoo->Modified = true;
    UpdateButtons();
  });
  connect(ToolButtonDel, &QToolButton::clicked, this, [this] {
    TXStringGrid* gr = XStringGridCoo;
    gr->ForceToStopCellEditing();
    int from = gr->Row(), to = gr->Row();
    gr->GetRowsFromTo(from, to);
    if (from < gr->FixedRows() || to < from) return;
    if (AskQuestionVUD(to > from ? 3020 : 302) != 6) return;
    for (int r = to; r >= from; --r) gr->DeleteRow(r);
    gr->Modified = true;
    UpdateButtons();
  });
  const auto move = [this](bool up) {
    TXStringGrid* gr = XStringGridCoo;
    gr->ForceToStopCellEditing();
    const int row = gr->Row(), to = up ? row - 1 : row + 1;
    if (!gr->IsWhiteRow(row) || !gr->IsWhiteRow(to)) return;
    gr->SwapRows(row, to, true);
    gr->Modified = true;
    UpdateButtons();
  };
  connect(ToolButtonUp, &QToolButton::clicked, this, [=] { move(true); });
  connect(ToolButtonDown, &QToolButton::clicked, this, [=] { move(false); });
  connect(ButtonLoad, &QPushButton::clicked, this, [=] { menuClick(gridmenu::gmLoadFromFile); });
  connect(ButtonSave, &QPushButton::clicked, this, [=] { menuClick(gridmenu::gmSaveToFile); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  // Cancel (and Escape) close an open find window first, the dialog only then.
  connect(ButtonCancel, &QPushButton::clicked, this, [this] {
    if (!ui::CloseFindReplaceDialog()) reject();
  });
}

TFormCooBase::TFormCooBase(QWidget* owner, const frame::TPlovCfgFile* cfg) : QDialog(owner), FCfg(cfg) {
  setSizeGripEnabled(true);
  // The options font of the program's font settings, the projection's label
  // in the window font.
  {
    QFont f = font();
    frame::IniFonts().SetFontToOpt(f);
    setFont(f);
  }
  FMain = new QVBoxLayout(this);
  LabelProjSys = new QLabel(CooTxt(4202, "Sistem de proiecţie Stereo '70"), this);
  LabelProjSys->setObjectName(QStringLiteral("LabelProjSys"));
  LabelProjSys->setEnabled(false);
  {
    QFont f = LabelProjSys->font();
    frame::IniFonts().SetFontToWin(f);
    LabelProjSys->setFont(f);
  }

  BuildToolBar();    // the tools over the grid
  BuildGrid();       // the points grid
  ConnectGrid();
  FMenu = std::make_unique<gridmenu::TProcDataModule>();
  BuildBottomBar();  // load, save, OK, cancel
  ConnectWindow();
}

TFormCooBase::~TFormCooBase() = default;

void TFormCooBase::AfterMenu() {
  if (FMenu->GridFileIsLoaded || FMenu->GridFileIsAdded) {
    // A loaded file is a change of the points: it counts as one.
    FModificat = true;
    AfterFileLoaded();
  }
  if (FMenu->GridFileIsSaved) FModificat = true;
  FMenu->GridFileIsLoaded = FMenu->GridFileIsAdded = FMenu->GridFileIsSaved = false;
  UpdateButtons();
}

TCooRows TFormCooBase::ReadRows() const {
  TCooRows rows;
  const TXStringGrid* g = XStringGridCoo;
  for (int r = g->FixedRows(); r < g->RowCount(); ++r)
    rows.push_back({g->Cells(kCooColName, r), g->Cells(kCooColNorth, r), g->Cells(kCooColEast, r)});
  while (!rows.isEmpty() && rows.last().IsEmpty()) rows.removeLast();
  return rows;
}

void TFormCooBase::WriteRows(const TCooRows& rows) {
  TXStringGrid* g = XStringGridCoo;
  const bool modified = g->Modified;
  g->SetRowCount(g->FixedRows() + std::max<qsizetype>(1, rows.size()));
  for (int r = g->FixedRows(); r < g->RowCount(); ++r) g->ClearRow(r, false, true, false);
  for (int i = 0; i < rows.size(); ++i) {
    const int r = g->FixedRows() + i;
    g->SetCells(kCooColName, r, rows[i].Name);
    g->SetCells(kCooColNorth, r, rows[i].North);
    g->SetCells(kCooColEast, r, rows[i].East);
  }
  g->RenumColumn(0);
  g->Modified = modified;
}

bool TFormCooBase::PasteText(const QString& text) {
  const QString before = XStringGridCoo->Cells(kCooColNorth, XStringGridCoo->Row());
  const TCooRows old = ReadRows();
  XStringGridCoo->PasteAndSelect(text, true);
  const bool changed = ReadRows() != old;
  if (changed) XStringGridCoo->Modified = true;
  Q_UNUSED(before);
  UpdateButtons();
  return changed;
}

bool TFormCooBase::Modificat() const { return !FOnlyForView && (FModificat || XStringGridCoo->Modified); }

void TFormCooBase::SelectCell(const TCooCell& c) {
  if (c.Zone || c.Row < 0) return;
  TXStringGrid* g = XStringGridCoo;
  g->SetCol(c.Col);
  g->SetRow(g->FixedRows() + c.Row);
  g->setFocus(Qt::OtherFocusReason);
  if (GMutaMouse) g->CellCenterToMouse(g->Col(), g->Row());
}

void TFormCooBase::ButtonOKClick() {
  if (FOnlyForView) return;
  XStringGridCoo->ForceToStopCellEditing();
  ui::HideColorHint();
  if (!Accept()) return;
  FClosingOK = true;
  accept();
}

void TFormCooBase::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Once more when the window manager has framed it: the frame counts.
  ui::FitFormToWorkArea(this);
}

void TFormCooBase::closeEvent(QCloseEvent* e) {
  XStringGridCoo->ForceToStopCellEditing();
  if (!FClosingOK && Modificat()) {
    ui::HideColorHint();
    const int a = AskQuestionVUD(3013, {}, {}, {}, {}, true);
    if (a == 6) {
      if (Accept()) {
        FClosingOK = true;
        setResult(QDialog::Accepted);
        e->accept();
        QDialog::accept();
        return;
      }
      e->ignore();
      return;
    }
    if (a != 7) {
      e->ignore();
      return;
    }
  }
  e->accept();
  QDialog::closeEvent(e);
}

void TFormCooBase::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && ui::CloseFindReplaceDialog()) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TFormCooBase::reject() {
  // Escape and Cancel go through the closing question.
  if (!FClosingOK && Modificat()) {
    XStringGridCoo->ForceToStopCellEditing();
    ui::HideColorHint();
    const int a = AskQuestionVUD(3013, {}, {}, {}, {}, true);
    if (a == 6) {
      ButtonOKClick();
      return;
    }
    if (a != 7) return;
  }
  QDialog::reject();
}

void TFormCooBase::BindGridMenu() {
  gridmenu::TGridMenuSettings s;
  s.strCoordSysName = QString::fromUtf8("Sistem de proiecţie Stereo '70");
  s.strCoordType = QStringLiteral("(N,E)");
  s.coordType = ctNEH;
  s.coordDim = cd2D;
  s.columnsZec = {0, 0, CooDecimals(), CooDecimals()};
  s.plainUnits = FCfg ? FCfg->LengthUnits() : puMeter;
  s.useWriteH = false;
  s.useWriteCod = false;
  s.testDblPts = true;
  s.idxColRenum = 1;
  s.invIdxCol1 = kCooColNorth;
  s.invIdxCol2 = kCooColEast;
  FMenu->SetGridMenuItems(nullptr, XStringGridCoo, nullptr, s);
  if (FCfg)
    frame::SetReportParamFromCfg(QStringLiteral("Inventar"), FReportLabel, QStringLiteral("INVENTAR DE COORDONATE"),
                                 FReportLabel, FReportNote, FReportNote, *FCfg);
  UpdateButtons();
}

void TFormCooBase::UpdateButtons() {
  if (!FMenu) return;
  const auto on = [this](gridmenu::TGridMenuItem i) { return FMenu->Item(i) && FMenu->Item(i)->isEnabled(); };
  ToolButtonFind->setEnabled(on(gridmenu::gmFind));
  ToolButtonRenum->setEnabled(!FOnlyForView && on(gridmenu::gmRenumPoints));
  ToolButtonSwap->setEnabled(!FOnlyForView && on(gridmenu::gmInvColumns));
  ToolButtonToXL->setEnabled(on(gridmenu::gmExportToXL));
  ToolButtonToWD->setEnabled(on(gridmenu::gmExportToWD));
  const TXStringGrid* g = XStringGridCoo;
  const int row = g->Row();
  ToolButtonAdd->setEnabled(!FOnlyForView && g->GetPossibleToAddRow(row));
  ToolButtonDel->setEnabled(!FOnlyForView && g->GetPossibleToDelRow(row));
  ToolButtonUp->setEnabled(!FOnlyForView && g->GetPossibleToMoveUpRow(row));
  ToolButtonDown->setEnabled(!FOnlyForView && g->GetPossibleToMoveDownRow(row));
}

void TFormCooBase::MakeViewer() {
  FOnlyForView = true;
  TXStringGrid* g = XStringGridCoo;
  g->Options &= ~goEditing;
  for (int c = kCooColName; c <= kCooColEast; ++c) {
    g->Columns(c)->SetEditor(nullptr);
    g->Columns(c)->SetLockedForChanges(true);
  }
  g->SetMaxRowCount(g->RowCount());
  ButtonLoad->setEnabled(false);
  ButtonOK->setEnabled(false);
  UpdateButtons();
}

}  // namespace plovit::cadastre::gui
