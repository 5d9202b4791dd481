#include "FormCalcRad.h"
#include "GridCooFiles.h"
#include "ScreenProvider.h"
#include "FisInstr.h"

#include "VclStyles.h"

#include "CalcRadTexts.h"
#include "CellEditor.h"
#include "CellFormat.h"
#include "CommandTable.h"
#include "EditReal.h"
#include "FisCod.h"
#include "IniFonts.h"
#include "FisCoo.h"
#include "FormCalcRadOpt.h"
#include "FormCfgPlov.h"
#include "ProcDataModule.h"
#include "ReportParamsFromCfg.h"
#include "FormPlace.h"
#include "GridToWD.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxes.h"
#include "MyIniFis.h"
#include "PlovCfgFile.h"
#include "ProgramCfg.h"
#include "ProgramPaths.h"
#include "RunMainForm.h"
#include "SendMsg.h"
#include "WindowBus.h"
#include "SGUndoRedo.h"
#include "ScreenFollow.h"
#include "XStringGrid.h"
#include "VarMSO.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QFontMetrics>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <climits>
#include <cmath>
#include <cstdio>

namespace plovit::survey::gui {

namespace {

// Lines of the window (kRadLangFirst + n).
enum : int {
  lnCaption = kRadLangFirst,
  lnAreaStn, lnAreaMas, lnAreaRad, lnStations, lnStAdd, lnStDel, lnStUp, lnStDown, lnSelected, lnStation,
  lnHst, lnDelAll, lnAddFile, lnSaveStn, lnSaveRad, lnImport, lnSaveMas, lnRenum, lnCalc, lnReport, lnOpt,
  lnColName, lnColNE, lnColZ, lnColHzV, lnColDist, lnDist0, lnProcCompl, lnHelp, lnCfg, lnFindPrompt,
  lnRenumPrompt, lnFiltCoo, lnFiltCsv, lnFiltTab, lnFiltXml, lnFiltMas, lnFiltAll, lnTitleOpen, lnTitleSave, lnFiltRtf, lnFiltPdf,
};

QString Capt(int line, const char* builtin) { return RadCapt(line, builtin); }
QString Hint(int line, const char* builtin) { return RadHint(line, builtin); }

TRadRows GridRows(const TXStringGrid* g) {
  TRadRows rows;
  for (int r = g->FixedRows(); r < g->RowCount(); ++r) {
    if (g->RowIsEmpty(r)) continue;
    TRadRow row;
    for (int c = 1; c < g->ColCount(); ++c) row << g->Cells(c, r);
    rows.push_back(row);
  }
  return rows;
}

void FillGrid(TXStringGrid* g, const TRadRows& rows) {
  // What the job shows is no edit to undo.
  if (TSGUndoRedoManager* u = g->SGUndoRedo()) u->Clear();
  const bool recording = g->SGUndoRedo() && !g->SGUndoRedo()->StopRecord;
  if (recording) g->SGUndoRedo()->StopRecord = true;
  g->SetRowCount(std::max<int>(2, int(rows.size()) + 1));
  for (int r = 1; r < g->RowCount(); ++r)
    for (int c = 1; c < g->ColCount(); ++c) {
      const size_t i = size_t(r - 1);
      g->SetCells(c, r, i < rows.size() && c - 1 < rows[i].size() ? rows[i][c - 1] : QString());
    }
  g->Modified = false;
  if (recording) {
    g->SGUndoRedo()->Clear();
    g->SGUndoRedo()->StopRecord = false;
  }
  g->viewport()->update();
}

void SelectGridRow(TXStringGrid* g, int dataRow) {
  if (dataRow < 0 || dataRow + 1 >= g->RowCount()) return;
  g->SetRow(dataRow + 1);
  g->SelectRow(dataRow + 1);
  g->viewport()->update();
}

// The message list's items: each as high as its text wrapped to the list's
// width less a margin (the width of "O" and a pixel), the selected one marked
// with "►" in that margin.
class TRadMsgDelegate : public QStyledItemDelegate {
 public:
  explicit TRadMsgDelegate(QListWidget* list) : QStyledItemDelegate(list), FList(list) {}
  int Margin(const QFontMetrics& fm) const { return fm.horizontalAdvance(u'O') + 1; }
  QRect TextRect(const QFontMetrics& fm, int width, const QString& text) const {
    const int w = std::max(1, width - Margin(fm));
    return fm.boundingRect(QRect(0, 0, w, 1 << 20), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& i) const override {
    const QFontMetrics fm(FList->font());
    const int width = FList->viewport()->width();
    const QRect r = TextRect(fm, width, i.data(Qt::DisplayRole).toString());
    return {width, r.height() + ui::ScaleToFormDpi(FList, 3)};
  }
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& i) const override {
    const bool sel = opt.state & QStyle::State_Selected;
    const QPalette& pal = opt.palette;
    p->save();
    if (sel) p->fillRect(opt.rect, pal.brush(QPalette::Highlight));
    const QFontMetrics fm(FList->font());
    const int m = Margin(fm);
    p->setFont(FList->font());
    p->setPen(pal.color(sel ? QPalette::HighlightedText : QPalette::Text));
    p->drawText(opt.rect.adjusted(m, 0, 0, 0), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                i.data(Qt::DisplayRole).toString());
    if (sel) {
      QFont mark(QStringLiteral("Courier New"));
      mark.setStyleHint(QFont::Monospace);
      mark.setPointSizeF(FList->font().pointSizeF());
      p->setFont(mark);
      p->drawText(QRect(opt.rect.left(), opt.rect.top(), m, fm.height()), Qt::AlignLeft | Qt::AlignTop,
                  QStringLiteral("\u25BA"));
    }
    p->restore();
  }

 private:
  QListWidget* FList;
};

}  // namespace

TFormCalcRad::TFormCalcRad(const TCalcRadSetup& setup, QWidget* parent) : QDialog(parent), FSetup(setup) {
  setObjectName(QStringLiteral("FormCalcRad"));
  // The visual style the settings file names.
  if (!setup.IniFile.isEmpty())
    ui::ApplyVclStyle(this, IniReadValue(setup.IniFile, QStringLiteral("General setting"), QStringLiteral("VclStyle"),
                                         ui::ActiveStyleName())
                                .toString());
  Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint;
  // In CAD mode the window has no minimize button: it stands over the drawing.
  if (setup.Mode == TRadMode::Standalone) flags |= Qt::WindowMinimizeButtonHint;
  setWindowFlags(flags);
  // The options font (the window font's name at the options size).
  {
    QFont f = font();
    frame::IniFonts().SetFontToOpt(f);
    setFont(f);
  }
  OptGenCalcRadRec gen;
  OptCalcRadRec calc;
  {
    const TIniFis ini(setup.IniFile, true);
    RadReadOptions(ini, setup.CodSt, gen, calc);
    FForm = RadReadFormSettings(ini);
  }
  if (!setup.CfgFile.isEmpty()) {
    FPlovCfgFile = std::make_unique<frame::TPlovCfgFile>(setup.CaleProg);
    FPlovCfgFile->ReadCfgFromFile(setup.CfgFile);
    // The point codes the code columns' hints describe.
    CodeTable() = TCodeTable();
    const QString cod = FPlovCfgFile->dfCod;
    if (!cod.isEmpty()) LoadCodFile(QFileInfo(cod).isRelative() ? setup.CaleProg + cod : cod);
  }
  BuildWindow();
  // The grids in the table font.
  for (TXStringGrid* g : {FGridStn, FGridViz, FGridMas, FGridRad}) frame::IniFonts().SetXStringGridFonts(g, false);
  FDoc.SetProcComplText(Capt(lnProcCompl, "Procesare completă"));
  if (!FDoc.Open(setup.Mode, setup.Param, setup.ExtRad, gen, calc, setup.Dec) && FDoc.LastError() == kRadErrBadFile)
    FBadFileAtOpen = true;
  RefreshStnGrid();
  RefreshStationList();
  ShowStation(FDoc.Current());
  RefreshRad();
  RefreshMessages();
  UpdateCaption();
  FBtnRap->setEnabled(setup.Mode == TRadMode::Cad);
  // A falling resolution sets the panels' minimums before the window shrinks.
  ui::SetBeforeFormDpiFalls(this, [this] { ApplyDpiAndStyle(); });
  ReadSettings();
  if (setup.CadWindow && IsWindow(setup.CadWindow)) {
    FBusWindow = BusWindow::Register(QStringLiteral("TFormCalcRad"), windowTitle());
    SendCopyDataStr(setup.CadWindow, FBusWindow ? FBusWindow->Handle() : 0, 102, QString(), kDefaultSendTimeoutMs);
    if (FBusWindow) frame::MakeRunMainForm(this, QStringLiteral("TFormCalcRad"), FBusWindow->Handle());
  }
}

TFormCalcRad::~TFormCalcRad() {
  for (TXStringGrid* g : {FGridStn, FGridViz, FGridMas, FGridRad}) {
    g->SetSGUndoRedo(nullptr);
    g->OnExit = nullptr;
    g->OnEnter = nullptr;
    g->PopupMenu = nullptr;
  }
  if (FGridMenu) FGridMenu->SetGridMenuItems(nullptr, nullptr, nullptr, {});
  for (TEditCellEditor* e : FEditors) delete e;
  delete FEdPV;
}

void TFormCalcRad::SetupGrid(TXStringGrid* g, const QStringList& captions, const QList<int>& widths, bool editable) {
  g->SetColCount(int(captions.size()) + 1);
  g->SetRowCount(2);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  if (editable) g->Options |= goEditing;
  g->OptionsEx = goExImmediateEditMode | goExUsePasteDelimCharTab | goExHilightColTitle | goExHilightRow;
  g->SetNumberingForCol(0);
  g->SetColWidths(0, g->S(32));
  for (int c = 0; c < captions.size(); ++c) {
    g->SetCells(c + 1, 0, captions[c]);
    g->Columns(c + 1)->SetCaption(captions[c]);
    g->SetColWidths(c + 1, g->S(widths[c]));
  }
}

// The grids' column heads.
struct TFormCalcRad::THeads {
  QString Um, Name, Cod, N, E, Z, Viz, Hz, V, D, Hr;
};

// The station points (left, top).
QGroupBox* TFormCalcRad::BuildStationBox(const THeads& c) {
  // ---- the station points (left, top)
  auto* boxStn = new QGroupBox(Capt(lnAreaStn, "Coordonate puncte de staţie"), this);
  boxStn->setObjectName(QStringLiteral("PanelCooSt"));
  FGridStn = new TXStringGrid(boxStn);
  FGridStn->setObjectName(QStringLiteral("XStringGridPctSt"));
  SetupGrid(FGridStn, {c.Name, c.N, c.E, c.Z, c.Cod}, {70, 100, 100, 90, 80}, true);
  FBtnStDelAll = new QPushButton(Capt(lnDelAll, "Şterge tot"), boxStn);
  FBtnStAddFile = new QPushButton(Capt(lnAddFile, "Adiţionează fişier"), boxStn);
  FBtnStSave = new QPushButton(Capt(lnSaveStn, "Salvează staţii"), boxStn);
  {
    auto* v = new QVBoxLayout(boxStn);
    v->addWidget(FGridStn, 1);
    auto* h = new QHBoxLayout;
    for (QPushButton* b : {FBtnStDelAll, FBtnStAddFile, FBtnStSave}) h->addWidget(b);
    h->addStretch();
    v->addLayout(h);
  }
  return boxStn;
}

// The list of stations of the measurements.
QGroupBox* TFormCalcRad::BuildStationList(QGroupBox* boxMas) {
  auto* grpSt = new QGroupBox(Capt(lnStations, "Staţii"), boxMas);
  FListSt = new QListWidget(grpSt);
  FListSt->setObjectName(QStringLiteral("ListBoxMasSt"));
  FListSt->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto tool = [&](const char* text, int line, const char* hint) {
    auto* b = new QToolButton(grpSt);
    b->setText(QString::fromUtf8(text));
    b->setToolTip(Hint(line, hint));
    return b;
  };
  FBtnStAdd = tool("+", lnStAdd, "Adaugă staţie");
  FBtnStDel = tool("−", lnStDel, "Şterge staţiile selectate");
  FBtnStUp = tool("▲", lnStUp, "Mută staţia în sus");
  FBtnStDown = tool("▼", lnStDown, "Mută staţia în jos");
  {
    auto* v = new QVBoxLayout(grpSt);
    auto* h = new QHBoxLayout;
    for (QToolButton* b : {FBtnStAdd, FBtnStDel, FBtnStUp, FBtnStDown}) h->addWidget(b);
    h->addStretch();
    v->addLayout(h);
    v->addWidget(FListSt, 1);
  }
  grpSt->setMinimumWidth(120);
  grpSt->setMaximumWidth(170);
  return grpSt;
}

// The selected station: its height, sighted points and measurements.
QGroupBox* TFormCalcRad::BuildSelectedStation(QGroupBox* boxMas, const THeads& c) {
  auto* grpSel = new QGroupBox(Capt(lnSelected, "Staţie selectată"), boxMas);
  FLblSt = new QLabel(Capt(lnStation, "Staţia"), grpSel);
  FComboSt = new QComboBox(grpSel);
  FComboSt->setObjectName(QStringLiteral("ComboBoxMasDenSt"));
  FComboSt->setEditable(true);
  FComboSt->setInsertPolicy(QComboBox::NoInsert);
  FLblSt->setBuddy(FComboSt);
  FLblHst = new QLabel(Capt(lnHst, "H.instr.") + c.Um, grpSel);
  FEditHst = new TEditReal(grpSel);
  FEditHst->setObjectName(QStringLiteral("EditRealMasHst"));
  FEditHst->SetOptValue(QString(), FSetup.Dec.Dist, -1e6, 1e6, 0);
  FEditHst->setMinimumWidth(QFontMetrics(FEditHst->font()).horizontalAdvance(QStringLiteral("0000.0000")) + 12);
  FEditHst->setMaximumWidth(120);
  FLblHst->setBuddy(FEditHst);
  FGridViz = new TXStringGrid(grpSel);
  FGridViz->setObjectName(QStringLiteral("XStringGridMasPctViz"));
  SetupGrid(FGridViz, {c.Viz, c.Hz, c.V}, {80, 80, 80}, true);
  FLblOmed = new QLabel(Hint(lnHst, "Omed = "), grpSel);
  FEditOmed = new QLineEdit(grpSel);
  FEditOmed->setObjectName(QStringLiteral("EditMasOmed"));
  FEditOmed->setReadOnly(true);
  FEditOmed->setMaxLength(8);
  FLblGrad = new QLabel(QStringLiteral("grad"), grpSel);
  FGridMas = new TXStringGrid(grpSel);
  FGridMas->setObjectName(QStringLiteral("XStringGridMasPctRad"));
  SetupGrid(FGridMas, {c.Name, c.D, c.Hz, c.V, c.Hr, c.Cod}, {70, 56, 80, 80, 70, 80}, true);
  {
    auto* v = new QVBoxLayout(grpSel);
    auto* h = new QHBoxLayout;
    h->addWidget(FLblSt);
    h->addWidget(FComboSt, 1);
    h->addWidget(FLblHst);
    h->addWidget(FEditHst);
    v->addLayout(h);
    v->addWidget(FGridViz, 2);
    // The orientation under the backsights' Hz column (PlaceOmed).
    FOmedRow = new QWidget(grpSel);
    FOmedRow->setObjectName(QStringLiteral("PanelMasOmed"));
    for (QWidget* w : std::initializer_list<QWidget*>{FLblOmed, FEditOmed, FLblGrad}) w->setParent(FOmedRow);
    FOmedRow->setFixedHeight(FEditOmed->sizeHint().height());
    v->addWidget(FOmedRow);
    v->addWidget(FGridMas, 5);
  }
  return grpSel;
}

// The computed points (right).
QGroupBox* TFormCalcRad::BuildComputedBox(const THeads& c) {
  // ---- the computed points (right)
  auto* boxRad = new QGroupBox(Capt(lnAreaRad, "Coordonate calculate puncte radiate"), this);
  boxRad->setObjectName(QStringLiteral("PanelCooRad"));
  FGridRad = new TXStringGrid(boxRad);
  FGridRad->setObjectName(QStringLiteral("XStringGridPctRad"));
  SetupGrid(FGridRad, {c.Name, c.N, c.E, c.Z, c.Cod}, {70, 75, 75, 56, 50}, false);
  FBtnRadDelAll = new QPushButton(Capt(lnDelAll, "Şterge tot"), boxRad);
  FBtnRadSave = new QPushButton(Capt(lnSaveRad, "Salvează puncte"), boxRad);
  FBtnRap = new QPushButton(Capt(lnReport, "&Raportează puncte"), boxRad);
  FBtnRap->setObjectName(QStringLiteral("SizeButtonPctRadRap"));
  FBtnCfg = new QToolButton(boxRad);
  FBtnCfg->setObjectName(QStringLiteral("ToolButtonCfgOpt"));
  FBtnCfg->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  FBtnCfg->setToolTip(Hint(lnCfg, "Opţiuni"));
  {
    auto* v = new QVBoxLayout(boxRad);
    v->addWidget(FGridRad, 1);
    auto* h = new QHBoxLayout;
    for (QPushButton* b : {FBtnRadDelAll, FBtnRadSave, FBtnRap}) h->addWidget(b);
    h->addStretch();
    h->addWidget(FBtnCfg);
    v->addLayout(h);
  }
  // Its minimum width: ApplyDpiAndStyle.
  return boxRad;
}

// The cell editors: types, ranges and defaults.
void TFormCalcRad::BuildCellEditors() {
  // ---- cell editors: types, ranges and defaults
  auto realEditor = [this](int dec, double mn, double mx) -> TEditCellEditor* {
    auto* e = new TEditCellEditor(this);
    e->CellFormat().CellType = ctReal;
    e->CellFormat().SetCellFormatReal(dec, mn, mx);
    return e;
  };
  // An editor serves one grid: each grid gets its own.
  auto textEditor = [this](const QString& def = QString()) {
    auto* e = new TEditCellEditor(this);
    e->SetMaxLength(30);
    e->DefaultText = def;
    FEditors.push_back(e);
    return e;
  };
  auto realOf = [&](int dec, double mn, double mx, const QString& def = QString(), bool inclMax = true) {
    TEditCellEditor* e = realEditor(dec, mn, mx);
    e->CellFormat().IncludeMax = inclMax;
    e->DefaultText = def;
    FEditors.push_back(e);
    return e;
  };
  const double kBig = 1.6e306;
  FGridStn->Columns(1)->SetEditor(textEditor());
  TEditCellEditor* coo = realOf(FSetup.Dec.Coo, -kBig, kBig);
  FGridStn->Columns(2)->SetEditor(coo);
  FGridStn->Columns(3)->SetEditor(coo);
  FGridStn->Columns(4)->SetEditor(realOf(FSetup.Dec.Cota, -kBig, kBig));
  FGridStn->Columns(5)->SetEditor(textEditor(FSetup.CodSt));
  // The sighted point: typed, or picked from the known points but the station.
  FEdPV = new TComboCellEditor(this);
  FEdPV->SetStyle(csDropDown);
  FEdPV->OnDblClickCombo = [this](QObject*, const QString& text) { SelectKnownPoint(text); };
  FGridViz->Columns(1)->SetEditor(FEdPV);
  FGridViz->Columns(2)->SetEditor(realOf(4, 0, 400, QString(), false));
  FGridViz->Columns(3)->SetEditor(realOf(4, 0, 400, QStringLiteral("100"), false));
  FEdMasName = textEditor();
  FEdDist = realOf(FSetup.Dec.Dist, 0, 3.4e38);
  FEdHr = realOf(FSetup.Dec.Dist, -kBig, kBig);
  FGridMas->Columns(1)->SetEditor(FEdMasName);
  FGridMas->Columns(2)->SetEditor(FEdDist);
  FGridMas->Columns(3)->SetEditor(realOf(4, 0, 400, QString(), false));
  FGridMas->Columns(4)->SetEditor(realOf(4, 0, 400, QStringLiteral("100"), false));
  FGridMas->Columns(5)->SetEditor(FEdHr);
  // The measured point's code has no default.
  FGridMas->Columns(6)->SetEditor(textEditor());
  // Real columns keep their texts with the column's decimals.
  for (TXStringGrid* g : {FGridStn, FGridViz, FGridMas})
    for (int c = 1; c < g->ColCount(); ++c)
      if (TCellEditor* e = g->Columns(c)->Editor(); e && e->CellFormat().CellType == ctReal) {
        g->Columns(c)->Format = &e->CellFormat();
        g->Columns(c)->KeepFormatedText = true;
      }
  FEdMasName->OnExitEdit = [this](QObject*, int, int, int, bool, QString& text) {
    FDoc.TypedName(text);
    FEdMasName->DefaultText = FDoc.NameDefault();
  };
  FEdHr->OnExitEdit = [this](QObject*, int, int, int, bool changed, QString& text) {
    if (changed && FGridMas->EditCol() == 5) FDoc.TypedTargetHeight(text);
    FEdHr->DefaultText = FDoc.TargetHeightDefault();
  };
  FEdDist->OnExitEdit = [](QObject*, int, int, int, bool, QString& text) { text = TCalcRadDoc::DistanceText(text); };
  FEdMasName->DefaultText = FDoc.NameDefault();
  FEdHr->DefaultText = FDoc.TargetHeightDefault();
  for (TXStringGrid* g : {FGridStn, FGridViz, FGridMas}) g->OnExit = [this](TXStringGrid* left) { FlushGrid(left); };

  CreateEditMenu();
  // Undo and redo of the editable grids (Ctrl+Z, Ctrl+Y), the history of a
  // reading grid starting again with every station shown.
  for (TXStringGrid* g : {FGridStn, FGridViz, FGridMas}) {
    auto u = std::make_unique<TSGUndoRedoManager>();
    u->SetXStringGrid(g);
    u->SetMaxMemSizeInMB(TSGUndoRedoManager::kDefaultMaxMemSizeInMB);
    g->SetSGUndoRedo(u.get());
    u->StopRecord = false;
    TSGUndoRedoManager* raw = u.get();
    FUndo.push_back(std::move(u));
    for (auto [key, redo] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Z), false},
                             std::pair{QKeySequence(Qt::CTRL | Qt::Key_Y), true}}) {
      auto* a = new QAction(g);
      a->setShortcut(key);
      a->setShortcutContext(Qt::WidgetShortcut);
      connect(a, &QAction::triggered, this, [g, raw, redo = redo] {
        if (redo ? !raw->CanRedo() : !raw->CanUndo()) return;
        redo ? raw->DoRedo() : raw->DoUndo();
        g->Modified = true;
        g->viewport()->update();
      });
      g->addAction(a);
    }
  }

  // Undo and redo of the station operations on the station list.
  for (QWidget* w : std::initializer_list<QWidget*>{FListSt})
    for (auto [key, redo] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Z), false},
                             std::pair{QKeySequence(Qt::CTRL | Qt::Key_Y), true}}) {
      auto* a = new QAction(w);
      a->setShortcut(key);
      a->setShortcutContext(Qt::WidgetShortcut);
      connect(a, &QAction::triggered, this, [this, redo = redo] { StationUndo(redo); });
      w->addAction(a);
    }

  // The shared grid menu of the two coordinate grids.
  FGridMenu = std::make_unique<gridmenu::TProcDataModule>();
  for (gridmenu::TGridMenuItem i : {gridmenu::gmLoadFromFile, gridmenu::gmAddFromFile, gridmenu::gmSaveToFile})
    FGridMenu->Item(i)->setVisible(false);
  for (TXStringGrid* g : {FGridStn, FGridRad}) {
    g->OnEnter = [this](TXStringGrid* entered) {
      FCurGrid = entered;
      BindGridMenu(entered);
    };
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& p) {
      if (g->EditorMode()) g->ForceToStopCellEditing();
      BindGridMenu(g);
      FGridMenu->PopupMenuGrid()->exec(g->viewport()->mapToGlobal(p));
      AfterGridMenu(g);
    });
  }
}

// The window's events.
void TFormCalcRad::ConnectWindow() {
  // ---- handlers
  connect(FListSt, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    FlushGrids();
    ShowStation(FListSt->row(it));
  });
  connect(FListSt, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && row != FDoc.Current()) {
      FlushGrids();
      ShowStation(row);
    }
  });
  connect(FListSt, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* it) { SelectKnownPoint(it->text()); });
  // Every button first closes the grid's find window (connected before the
  // buttons' own handlers, so it runs first).
  for (QAbstractButton* b : {static_cast<QAbstractButton*>(FBtnStAdd), static_cast<QAbstractButton*>(FBtnStDel),
                             static_cast<QAbstractButton*>(FBtnStUp), static_cast<QAbstractButton*>(FBtnStDown),
                             static_cast<QAbstractButton*>(FBtnStDelAll), static_cast<QAbstractButton*>(FBtnStAddFile),
                             static_cast<QAbstractButton*>(FBtnStSave), static_cast<QAbstractButton*>(FBtnRadDelAll),
                             static_cast<QAbstractButton*>(FBtnRadSave), static_cast<QAbstractButton*>(FBtnRap),
                             static_cast<QAbstractButton*>(FBtnCalc), static_cast<QAbstractButton*>(FBtnImp),
                             static_cast<QAbstractButton*>(FBtnSaveMas), static_cast<QAbstractButton*>(FBtnOpt),
                             static_cast<QAbstractButton*>(FBtnRen), static_cast<QAbstractButton*>(FBtnHelp),
                             static_cast<QAbstractButton*>(FBtnCfg)})
    connect(b, &QAbstractButton::clicked, this, [] { coordtables::CloseFindDialog(); });
  connect(FBtnStAdd, &QToolButton::clicked, this, [this] { AddStationClick(); });
  connect(FBtnStDel, &QToolButton::clicked, this, [this] { DelStationsClick(); });
  connect(FBtnStUp, &QToolButton::clicked, this, [this] { MoveStationClick(true); });
  connect(FBtnStDown, &QToolButton::clicked, this, [this] { MoveStationClick(false); });
  FComboSt->installEventFilter(this);
  FComboSt->lineEdit()->installEventFilter(this);
  FEditHst->installEventFilter(this);
  FOmedRow->installEventFilter(this);
  FGridViz->OnDrawCell = [this](TXStringGrid*, int, int row, const QRect&, QPainter&) {
    if (row != 0 || FOmedQueued) return;
    FOmedQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          FOmedQueued = false;
          PlaceOmed();
        },
        Qt::QueuedConnection);
  };
  for (TXStringGrid* g : {FGridStn, FGridViz, FGridMas, FGridRad}) {
    g->viewport()->setMouseTracking(true);
    g->viewport()->installEventFilter(this);
  }
  connect(FComboSt, qOverload<int>(&QComboBox::activated), this, [this](int) { RenameFromBox(); });
  connect(FListMsg, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* it) { JumpToMessage(FListMsg->row(it)); });
  // Enter on a line jumps to its row as a double click does.
  FListMsg->installEventFilter(this);
  connect(FBtnStDelAll, &QPushButton::clicked, this, [this] { DelAllStnClick(); });
  connect(FBtnStAddFile, &QPushButton::clicked, this, [this] { AddCooFileClick(); });
  connect(FBtnStSave, &QPushButton::clicked, this, [this] { SaveCooClick(false); });
  connect(FBtnRadDelAll, &QPushButton::clicked, this, [this] { DelAllRadClick(); });
  connect(FBtnRadSave, &QPushButton::clicked, this, [this] { SaveCooClick(true); });
  connect(FBtnRap, &QPushButton::clicked, this, [this] { ReportClick(); });
  connect(FBtnCalc, &QPushButton::clicked, this, [this] { CalculateClick(); });
  connect(FBtnImp, &QPushButton::clicked, this, [this] { ImportClick(); });
  connect(FBtnSaveMas, &QPushButton::clicked, this, [this] { SaveMasClick(); });
  connect(FBtnOpt, &QPushButton::clicked, this, [this] { OptionsClick(); });
  connect(FBtnRen, &QPushButton::clicked, this, [this] { RenumberClick(); });
  connect(FBtnHelp, &QPushButton::clicked, this, [this] { ShowHelp(); });
  connect(FBtnCfg, &QToolButton::clicked, this, [this] { ConfigurationClick(); });
}

void TFormCalcRad::BuildWindow() {
  const QString um = FSetup.Imperial ? QStringLiteral(" [feet]") : QStringLiteral(" [m]");
  THeads c;
  c.Um = um;
  c.Name = Capt(lnColName, "Denumire"), c.Cod = Hint(lnColName, "Cod");
  c.N = Capt(lnColNE, "Nord"), c.E = Hint(lnColNE, "Est"), c.Z = Capt(lnColZ, "Cota");
  c.Viz = Hint(lnColZ, "Pct.vizat");
  c.Hz = Capt(lnColHzV, "Hz") + QStringLiteral(" [g]"), c.V = Hint(lnColHzV, "V") + QStringLiteral(" [g]");
  c.D = Capt(lnColDist, "D") + um, c.Hr = Hint(lnColDist, "H.refl.") + um;

  QGroupBox* boxStn = BuildStationBox(c);

  // ---- the measurements (left, bottom)
  auto* boxMas = new QGroupBox(Capt(lnAreaMas, "Măsurători puncte radiate"), this);
  boxMas->setObjectName(QStringLiteral("PanelMas"));
  QGroupBox* grpSt = BuildStationList(boxMas);
  QGroupBox* grpSel = BuildSelectedStation(boxMas, c);
  FListMsg = new QListWidget(boxMas);
  FListMsg->setObjectName(QStringLiteral("ListBoxMasMsg"));
  FListMsg->setWordWrap(true);
  // The options font one point smaller; the items measured again whenever
  // the list's width changes.
  {
    const frame::TIniFonts& fonts = frame::IniFonts();
    QFont mf = FListMsg->font();
    if (!fonts.winFontName.isEmpty() && fonts.optFontSize > 1) {
      mf.setFamily(fonts.winFontName);
      mf.setPointSize(fonts.optFontSize - 1);
    }
    FListMsg->setFont(mf);
  }
  FListMsg->setResizeMode(QListView::Adjust);
  FListMsg->setUniformItemSizes(false);
  FListMsg->setItemDelegate(new TRadMsgDelegate(FListMsg));
  FBtnOpt = new QPushButton(Capt(lnOpt, "Opţiuni calcul"), boxMas);
  FBtnRen = new QPushButton(Capt(lnRenum, "Renumerotează puncte"), boxMas);
  FBtnCalc = new QPushButton(Capt(lnCalc, "&Calculează puncte"), boxMas);
  FBtnCalc->setObjectName(QStringLiteral("SizeButtonMasCalcPct"));
  FBtnHelp = new QPushButton(Capt(lnHelp, "Ajutor"), boxMas);
  FBtnImp = new QPushButton(Capt(lnImport, "Importă măsurători"), boxMas);
  FBtnSaveMas = new QPushButton(Capt(lnSaveMas, "Salvează măsurători"), boxMas);
  {
    auto* v = new QVBoxLayout(boxMas);
    auto* top = new QHBoxLayout;
    top->addWidget(grpSt);
    top->addWidget(grpSel, 1);
    v->addLayout(top, 1);
    FPanelBtn = new QWidget(boxMas);
    FPanelBtn->setObjectName(QStringLiteral("PanelBtn"));
    FListMsg->setParent(FPanelBtn);
    for (QPushButton* b : {FBtnOpt, FBtnRen, FBtnCalc, FBtnHelp, FBtnImp, FBtnSaveMas}) b->setParent(FPanelBtn);
    auto* bottom = new QHBoxLayout(FPanelBtn);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(FListMsg, 1);
    auto* g = new QGridLayout;
    g->addWidget(FBtnOpt, 0, 0);
    g->addWidget(FBtnRen, 0, 1);
    g->addWidget(FBtnCalc, 1, 0);
    g->addWidget(FBtnHelp, 1, 1);
    g->addWidget(FBtnImp, 2, 0);
    g->addWidget(FBtnSaveMas, 2, 1);
    bottom->addLayout(g);
    v->addWidget(FPanelBtn);
  }

  QGroupBox* boxRad = BuildComputedBox(c);
  FBoxStn = boxStn, FBoxMas = boxMas, FBoxRad = boxRad;

  // Floors under what the layouts need: a smaller minimum would let the
  // splitters squeeze the boxes over their own controls. A grid keeps room
  // for its header, a row and both scroll bars whole.
  for (TXStringGrid* g : {FGridStn, FGridViz, FGridMas, FGridRad}) g->setMinimumHeight(std::max(g->minimumHeight(), g->S(84)));
  grpSt->setMinimumWidth(std::max(120, grpSt->minimumSizeHint().width()));
  boxStn->setMinimumHeight(std::max(130, boxStn->minimumSizeHint().height()));
  auto* left = FSplitLeft = new QSplitter(Qt::Vertical, this);
  left->addWidget(boxStn);
  left->addWidget(boxMas);
  left->setStretchFactor(1, 3);
  left->setMinimumWidth(std::max(420, left->minimumSizeHint().width()));
  auto* split = FSplit = new QSplitter(Qt::Horizontal, this);
  split->addWidget(left);
  split->addWidget(boxRad);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  const std::pair<QWidget*, const char*> names[] = {
      {FBtnStDelAll, "SizeButtonPctStDelAll"}, {FBtnStAddFile, "SizeButtonPctStAddFile"},
      {FBtnStSave, "SizeButtonPctStSave"},     {FBtnStAdd, "ToolButtonMasStAdd"},
      {FBtnStDel, "ToolButtonMasStDel"},       {FBtnStUp, "ToolButtonMasStMoveUp"},
      {FBtnStDown, "ToolButtonMasStMoveDown"}, {FBtnOpt, "SizeButtonMasOpt"},
      {FBtnRen, "SizeButtonMasRenPct"},        {FBtnHelp, "SizeButtonMasHelp"},
      {FBtnImp, "SizeButtonMasImp"},           {FBtnSaveMas, "SizeButtonMasSave"},
      {FBtnRadDelAll, "SizeButtonPctRadDelAll"}, {FBtnRadSave, "SizeButtonPctRadSave"},
      {FLblSt, "LabelMasDenSt"},               {FLblHst, "LabelMasHst"},
      {FLblOmed, "LabelMasOmed"},              {FLblGrad, "LabelMasGrad"},
      {grpSt, "GroupBoxMasSt"},                {grpSel, "GroupBoxMasSel"}};
  for (const auto& [w, n] : names) w->setObjectName(QLatin1String(n));
  // The client scrolls when the screen is smaller than what the panels
  // need (a small screen at a large scale): nothing is cut or laid over.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("ScrollBoxClient"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(split);
  auto* main = new QVBoxLayout(this);
  main->addWidget(scroll);
  // The design size, within the screen's work area.
  QSize size(1180, 760);
  if (const QScreen* sc = screen())
    size = size.boundedTo(sc->availableGeometry().size() - QSize(40, 60));
  resize(size);
  left->setSizes({size.height() * 28 / 100, size.height() * 72 / 100});
  const int right = std::max(boxRad->minimumWidth(), std::clamp(size.width() * 36 / 100, 380, 450));
  split->setSizes({size.width() - right, right});

  BuildCellEditors();

  ConnectWindow();
  ApplyDpiAndStyle();
}

void TFormCalcRad::ApplyDpiAndStyle() {
  // The computed points keep room for their buttons, the measurements for
  // their grids above the message list and the buttons.
  {
    int need = FBtnCfg->sizeHint().width() + 5 * 8 + 24;
    for (QPushButton* b : {FBtnRadDelAll, FBtnRadSave, FBtnRap}) need += b->sizeHint().width();
    FBoxRad->setMinimumWidth(std::max(ui::ScaleToFormDpi(this, 360), need));
    FListMsg->setMinimumHeight(ui::ScaleToFormDpi(this, 100));
    FListMsg->setMaximumHeight(ui::ScaleToFormDpi(this, 130));
    FBoxMas->setMinimumHeight(0);
    FBoxMas->setMinimumHeight(std::max(ui::ScaleToFormDpi(this, 240) + FPanelBtn->minimumSizeHint().height(),
                                       FBoxMas->minimumSizeHint().height()));
  }
  // The menus', message boxes' and hints' fonts for this resolution.
  const frame::TIniFonts& fonts = frame::IniFonts();
  fonts.SetScreenFontsAt(ui::FormDpi(this));
  const bool styled = ui::StyleServicesEnabled();
  for (TXStringGrid* g : {FGridStn, FGridViz, FGridMas, FGridRad}) g->SetStyleColors();
  // The splitters in the style's medium grey.
  ui::SetSplittersStyleColour(this, {FSplit, FSplitLeft});
  // The titles of the three areas in the style's highlighted-text colour;
  // what stands inside them keeps the window's colours.
  const QPalette own = palette();
  const QPalette::ColorRole roles[] = {QPalette::WindowText, QPalette::Text};
  const QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
  for (QGroupBox* box : {FBoxStn, FBoxMas, FBoxRad}) {
    QPalette p = box->palette();
    for (QPalette::ColorRole r : roles)
      for (QPalette::ColorGroup g : groups)
        p.setColor(g, r, styled && g != QPalette::Disabled ? ui::GetStyleColorTextHighlight() : own.color(g, r));
    box->setPalette(p);
    for (QWidget* w : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      QPalette q = w->palette();
      for (QPalette::ColorRole r : roles)
        for (QPalette::ColorGroup g : groups) q.setColor(g, r, own.color(g, r));
      w->setPalette(q);
    }
  }
  // The message lines measured again for the fonts of this resolution.
  FListMsg->doItemsLayout();
}

void TFormCalcRad::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) ApplyDpiAndStyle();
}

// The orientation box under the backsights' Hz column, its label just left
// of it and its unit just right; again whenever the grid draws its header,
// so that it follows the columns' widths.
void TFormCalcRad::PlaceOmed() {
  if (!FOmedRow) return;
  const int gridLeft = FGridViz->geometry().left() - FOmedRow->geometry().left();
  const int gridRight = FGridViz->geometry().right() - FOmedRow->geometry().left();
  const int left = gridLeft + FGridViz->ColWidths(0) + FGridViz->ColWidths(1) + 3;
  const int width = std::max(1, std::min(FGridViz->ColWidths(2) + 2, gridRight - left));
  const int h = FOmedRow->height();
  const QRect box(left, 0, width, h);
  if (FEditOmed->geometry() == box) return;
  FEditOmed->setGeometry(box);
  const int lw = FLblOmed->sizeHint().width();
  FLblOmed->setGeometry(left - ui::ScaleToFormDpi(this, 4) - lw, 0, lw, h);
  FLblGrad->setGeometry(box.right() + 1 + ui::ScaleToFormDpi(this, 3), 0, FLblGrad->sizeHint().width(), h);
}

void TFormCalcRad::StationUndo(bool redo) {
  FlushGrids();
  if (!(redo ? FDoc.RedoStations() : FDoc.UndoStations())) return;
  RefreshStationList();
  ShowStation(FDoc.Current());
  FListMsg->clear();
  UpdateCaption();
}

// The menu works on the grid with the job's units and columns; the file
// items are hidden here (the window's buttons load and save).
void TFormCalcRad::BindGridMenu(TXStringGrid* g) {
  gridmenu::TGridMenuSettings s;
  s.strCoordType = QStringLiteral("(N,E,H)");
  s.coordType = TCoordType(2);
  s.coordDim = TCoordDim(1);
  s.columnsZec = {0, 0, FSetup.Dec.Coo, FSetup.Dec.Coo, FSetup.Dec.Cota};
  s.plainUnits = FSetup.Imperial ? puIntlFoot : puMeter;
  s.useAngInDec = false;
  s.useInvertPL = false;
  s.useInvertNE = FSetup.TipNEZ == 1;
  s.useWriteH = true;
  s.useWriteCod = true;
  s.testDblPts = FSetup.TestDblPts;
  s.idxColRenum = 1;
  s.invIdxCol1 = 2;
  s.invIdxCol2 = 3;
  FGridMenu->SetGridMenuItems(nullptr, g, nullptr, s);
  SetReportTitleOf(g);
}

// A report of a grid is titled by what it holds.
void TFormCalcRad::SetReportTitleOf(TXStringGrid* g) {
  const QString title = g == FGridStn ? Capt(lnAreaStn, "Coordonate puncte de staţie")
                                      : Capt(lnAreaRad, "Coordonate calculate puncte radiate");
  if (FPlovCfgFile)
    frame::SetReportParamFromCfg(QFileInfo(FDoc.JobFile()).completeBaseName(), QString(), title, QString(),
                                 QString(), QString(), *FPlovCfgFile);
  else
    documents::ReportSettings().RapTitle = title;
}

// What a menu command changed in the station points goes back into the job.
void TFormCalcRad::AfterGridMenu(TXStringGrid* g) {
  g->viewport()->update();
  if (g == FGridStn && FGridStn->Modified) FlushGrid(FGridStn);
}

void TFormCalcRad::ConfigurationClick() {
  if (config::gui::CfgDialogRunning) return;
  config::gui::CfgRequestedPage = 4;
  config::gui::CfgRequestedScrollVert = ui::ScaleToFormDpi(this, 383);
  if (ShowConfiguration) {
    ShowConfiguration();
  } else if (FPlovCfgFile) {
    bool style = false;
    // The new configuration is not applied to the open window.
    config::gui::ShowFormCfgPlov(this, style, *FPlovCfgFile, false, FSetup.CaleProg, FSetup.CfgFile, FSetup.IniFile);
  }
  config::gui::CfgRequestedPage = -1;
}

// The edit menu of the station list and the two reading grids.
void TFormCalcRad::CreateEditMenu() {
  auto common = [](int line, const char* builtin) {
    const QString t = frame::LangFile().GetLangCapt(line);
    return t.isEmpty() || t == QLatin1String("X") ? QString::fromUtf8(builtin) : t;
  };
  FMenuMas = new QMenu(this);
  FMenuMas->setObjectName(QStringLiteral("PopupMenuMas"));
  auto add = [this](const QString& text, QKeySequence key, std::function<void()> run) {
    QAction* a = FMenuMas->addAction(text);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetShortcut);
    connect(a, &QAction::triggered, this, std::move(run));
    return a;
  };
  FActFind = add(common(153, "Caută punct"), QKeySequence(Qt::CTRL | Qt::Key_F), [this] { FindInJob(false); });
  FActFindNext = add(common(154, "Caută următorul"), QKeySequence(Qt::Key_F3), [this] { FindInJob(true); });
  FMenuMas->addSeparator();
  FActCut = add(common(145, "Decupează"), QKeySequence(Qt::CTRL | Qt::Key_X), [this] { EditCommand(ecCut); });
  FActCopy = add(common(146, "Copiază"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { EditCommand(ecCopy); });
  FActPaste = add(common(147, "Lipeşte"), QKeySequence(Qt::CTRL | Qt::Key_V), [this] { EditCommand(ecPaste); });
  FMenuMas->addSeparator();
  FActDelete = add(common(148, "Şterge"), QKeySequence(Qt::Key_Delete), [this] { EditCommand(ecDelete); });
  FMenuMas->addSeparator();
  FActSelAll = add(common(149, "Selectează tot"), QKeySequence(Qt::CTRL | Qt::Key_A), [this] { EditCommand(ecSelAll); });
  FCurGrid = FGridMas;
  for (QWidget* w : std::initializer_list<QWidget*>{FListSt, FGridViz, FGridMas}) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint& p) {
      UpdateEditMenu(w);
      FMenuMas->popup(w->mapToGlobal(p));
    });
  }
  FListSt->addActions(FMenuMas->actions());
  for (TXStringGrid* g : {FGridViz, FGridMas}) {
    g->PopupMenu = FMenuMas;
    g->addActions({FActCut, FActCopy, FActPaste, FActSelAll});
    g->OnEnter = [this](TXStringGrid* entered) { FCurGrid = entered; };
  }
}

void TFormCalcRad::UpdateEditMenu(QWidget* over) {
  const bool onList = over == FListSt;
  if (!onList) FCurGrid = static_cast<TXStringGrid*>(over);
  const bool any = !FDoc.Mas().IsEmpty();
  FActFind->setEnabled(any);
  FActFindNext->setEnabled(any);
  FActCut->setEnabled(!onList && FCurGrid->EnabledToCut());
  FActCopy->setEnabled(!onList && FCurGrid->EnabledToCopy());
  FActPaste->setEnabled(!onList && FCurGrid->EnabledToPaste());
  FActDelete->setEnabled(onList ? FDoc.Current() >= 0 || !FListSt->selectedItems().isEmpty()
                                : FCurGrid->EnabledToDelete());
  FActSelAll->setEnabled(true);
  if (onList) FListSt->setFocus();
}

void TFormCalcRad::EditCommand(TEditCmd cmd) {
  if (FListSt->hasFocus()) {
    if (cmd == ecDelete) DelStationsClick();
    if (cmd == ecSelAll && FListSt->count() > 0) {
      FlushGrids();
      FListSt->selectAll();
      ShowStation(FListSt->count() - 1);
      FListSt->selectAll();
    }
    return;
  }
  TXStringGrid* g = FCurGrid;
  switch (cmd) {
    case ecCut: g->CutSelection(true, false); FListMsg->clear(); break;
    case ecCopy: g->CopySelectionToClipBoard(); break;
    case ecPaste: g->PasteAndSelect(std::function<void(TXStringGrid*)>{}); break;
    case ecDelete: g->ClearSelection(false); FListMsg->clear(); break;
    case ecSelAll: g->SelectAllCells(); break;
  }
  g->viewport()->update();
}

QString TFormCalcRad::CellHint(const TXStringGrid* g, int col, int row) const {
  if (!g || row < g->FixedRows() || row >= g->RowCount()) return {};
  const bool coo = g == FGridStn || g == FGridRad;
  if ((coo && col == 5) || (g == FGridMas && col == 6)) {
    const QString code = g->Cells(col, row).trimmed();
    if (code.isEmpty()) return {};
    QString descr;
    uint8_t level = 0;
    InterpretPointCode(code, descr, level);
    return descr;
  }
  if (g == FGridMas && col == 2 && g->Cells(2, row).trimmed() == QLatin1String("*"))
    return Hint(lnDist0, "Măsurătoare fără distanţă");
  return {};
}

// The hint of the cell under the mouse, shown at once, hidden elsewhere.
void TFormCalcRad::GridMouseMove(TXStringGrid* g, QMouseEvent* me) {
  int col = -1, row = -1;
  const QString hint = g->MouseToCell(me->position().toPoint(), col, row) ? CellHint(g, col, row) : QString();
  if (hint.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(me->globalPosition().toPoint(), hint, g->viewport());
}

bool TFormCalcRad::eventFilter(QObject* o, QEvent* e) {
  if (o == FListMsg && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && FListMsg->currentRow() >= 0) {
      JumpToMessage(FListMsg->currentRow());
      return true;
    }
  }
  if (o == FOmedRow && (e->type() == QEvent::Resize || e->type() == QEvent::Move || e->type() == QEvent::Show))
    PlaceOmed();
  if (e->type() == QEvent::MouseMove)
    for (TXStringGrid* g : {FGridStn, FGridViz, FGridMas, FGridRad})
      if (o == g->viewport()) GridMouseMove(g, static_cast<QMouseEvent*>(e));
  // A double click on the station's name shows its known point.
  if (o == FComboSt->lineEdit() && e->type() == QEvent::MouseButtonDblClick) SelectKnownPoint(FComboSt->currentText());
  if (o == FComboSt) {
    if (e->type() == QEvent::FocusIn) FDoc.BeginRename();
    if (e->type() == QEvent::FocusOut) RenameFromBox();
  } else if (o == FEditHst && e->type() == QEvent::FocusOut) {
    HeightFromBox();
  }
  return QDialog::eventFilter(o, e);
}

void TFormCalcRad::RenameFromBox() {
  if (FDoc.Current() < 0) return;
  const int cur = FDoc.Current();
  const QString before = FDoc.StationName();
  FDoc.EndRename(FComboSt->currentText());
  if (FDoc.StationName() != before && cur < FListSt->count()) FListSt->item(cur)->setText(FDoc.StationName());
  FComboSt->setEditText(FDoc.StationName());
  FEdPV->SetItems(FDoc.SightedNames());
  FDoc.BeginRename();
}

void TFormCalcRad::HeightFromBox() {
  if (FDoc.Current() < 0) return;
  FDoc.SetInstrumentHeight(FEditHst->ValueReal());
}

void TFormCalcRad::FlushGrid(TXStringGrid* g) {
  if (g->EditorMode()) g->ForceToStopCellEditing();
  if (!g->Modified) return;
  g->Modified = false;
  // Rows that do not read stay in the grid; only the job leaves them out.
  if (g == FGridStn) {
    FDoc.SetStnRows(GridRows(FGridStn), true);
    const QString text = FComboSt->currentText();
    FComboSt->clear();
    FComboSt->addItems(FDoc.KnownNames());
    FComboSt->setEditText(text);
    FEdPV->SetItems(FDoc.SightedNames());
  } else if (FDoc.Current() >= 0 && g == FGridViz) {
    FDoc.SetVizRows(GridRows(FGridViz), true);
    ShowOmed();
  } else if (FDoc.Current() >= 0 && g == FGridMas) {
    FDoc.SetMasRows(GridRows(FGridMas), true);
  }
}

void TFormCalcRad::FlushGrids() {
  // A name or a height still being typed reaches the job too: a tool button
  // or a shortcut takes no focus from its box.
  if (FComboSt->hasFocus()) RenameFromBox();
  if (FEditHst->hasFocus()) HeightFromBox();
  for (TXStringGrid* g : {FGridStn, FGridViz, FGridMas}) FlushGrid(g);
}

void TFormCalcRad::ShowStation(int i) {
  FDoc.ShowStation(i);
  const bool has = FDoc.Current() >= 0;
  FComboSt->clear();
  FComboSt->addItems(FDoc.KnownNames());
  FComboSt->setEditText(has ? FDoc.StationName() : QString());
  FEditHst->SetValueReal(has ? FDoc.InstrumentHeight() : 0.0);
  FillGrid(FGridViz, has ? FDoc.VizRows() : TRadRows{});
  FillGrid(FGridMas, has ? FDoc.MasRows() : TRadRows{});
  ShowOmed();
  for (QWidget* w : std::initializer_list<QWidget*>{FLblSt, FComboSt, FLblHst, FEditHst, FGridViz, FLblOmed, FEditOmed,
                                                    FLblGrad, FGridMas})
    w->setEnabled(has);
  if (has && FListSt->currentRow() != FDoc.Current()) {
    const QSignalBlocker block(FListSt);
    FListSt->setCurrentRow(FDoc.Current());
  }
  FBtnStUp->setEnabled(FDoc.CanMoveUp());
  FBtnStDown->setEnabled(FDoc.CanMoveDown());
  FBtnStDel->setEnabled(has);
  FDoc.BeginRename();
  FEdPV->SetItems(FDoc.SightedNames());
}

void TFormCalcRad::SelectKnownPoint(const QString& name) {
  const TRadRows& rows = FDoc.StnRows();
  for (int i = int(rows.size()) - 1; i >= 0; --i)
    if (!rows[size_t(i)].isEmpty() && rows[size_t(i)][0] == name) {
      SelectGridRow(FGridStn, i);
      return;
    }
}

void TFormCalcRad::RefreshStationList() {
  const QSignalBlocker block(FListSt);
  FListSt->clear();
  FListSt->addItems(FDoc.StationNames());
}

void TFormCalcRad::RefreshStnGrid() { FillGrid(FGridStn, FDoc.StnRows()); }

void TFormCalcRad::RefreshRad() { FillGrid(FGridRad, FDoc.RadRows()); }

void TFormCalcRad::RefreshMessages() {
  FListMsg->clear();
  FListMsg->addItems(FDoc.Messages());
  ShowOmed();
}

// The orientation's lines are marked so that they are replaced, not
// repeated, while the calculation's lines above them stay.
static constexpr int kOmedLineRole = Qt::UserRole + 1;

void TFormCalcRad::ShowOmed() {
  const bool has = FDoc.Current() >= 0;
  FEditOmed->setText(has ? FDoc.OmedText() : QString());
  const QStringList why = has ? FDoc.OmedWhy() : QStringList();
  FEditOmed->setToolTip(why.join(u'\n'));
  QStringList shown, own;
  for (int r = 0; r < FListMsg->count(); ++r)
    (FListMsg->item(r)->data(kOmedLineRole).toBool() ? own : shown) << FListMsg->item(r)->text();
  QStringList wanted;
  for (const QString& line : why)
    if (!shown.contains(line)) wanted << line;
  if (wanted == own) return;  // the list is left alone (it may be handling a click)
  for (int r = FListMsg->count() - 1; r >= 0; --r)
    if (FListMsg->item(r)->data(kOmedLineRole).toBool()) delete FListMsg->takeItem(r);
  for (const QString& line : wanted) {
    auto* it = new QListWidgetItem(line, FListMsg);
    it->setData(kOmedLineRole, true);
  }
}

void TFormCalcRad::UpdateCaption() {
  FCaption = QStringLiteral("Plovit - ") + Capt(lnCaption, "Calcul puncte radiate");
  setWindowTitle(FCaption + FDoc.CaptionFile());
}

// ---------------------------------------------------------------- stations

void TFormCalcRad::AddStationClick() {
  FlushGrids();
  FDoc.AddStation();
  RefreshStationList();
  ShowStation(FDoc.Mas().CountStns() - 1);
}

void TFormCalcRad::DelStationsClick() {
  // The shown station's grids reach the job before the list is refilled
  // from it (a tool button takes no focus from the grid).
  FlushGrids();
  QList<int> sel;
  for (int i = 0; i < FListSt->count(); ++i)
    if (FListSt->item(i)->isSelected()) sel << i;
  if (sel.isEmpty() && FDoc.Current() >= 0) sel << FDoc.Current();
  if (sel.isEmpty()) return;
  if (AskLine(rmDelStations, "Se şterg staţiile selectate?") != TRadAnswer::Yes) return;
  FDoc.DeleteStations(sel);
  RefreshStationList();
  ShowStation(FDoc.Current());
  RefreshMessages();
}

void TFormCalcRad::MoveStationClick(bool up) {
  FlushGrids();
  if (!(up ? FDoc.MoveStationUp() : FDoc.MoveStationDown())) return;
  RefreshStationList();
  ShowStation(FDoc.Current());
  FListMsg->clear();
}

// ---------------------------------------------------------------- files

QStringList TFormCalcRad::CooFilters(int kind) const {
  const QString ec = QStringLiteral("*") + RadExtension(FSetup.ExtCoo, QStringLiteral(".coo")),
                er = QStringLiteral("*") + RadExtension(FSetup.ExtRad, QStringLiteral(".rad"));
  QStringList filters;
  if (kind == 3)
    filters = {Capt(lnFiltAll, "Fişiere de măsurători") + QStringLiteral(" (*)"),
               Capt(lnFiltMas, "Măsurători Plovit") + QStringLiteral(" (%1)").arg(er),
               QStringLiteral("Zeiss (*.dat)"), QStringLiteral("Zeiss (*.rec)"), QStringLiteral("Leica (*.gsi)"),
               QStringLiteral("Geodimeter (*.gdm)"), QStringLiteral("Sokkia (*.sdr)"),
               QStringLiteral("Topcon (*.gts)"), QStringLiteral("Nikon (*.raw)"), QStringLiteral("Pentax (*.dc1)")};
  else if (kind == 0)
    filters = {Capt(lnFiltMas, "Măsurători Plovit") + QStringLiteral(" (%1)").arg(er)};
  else {
    if (kind == 4) filters << Capt(lnFiltAll, "Toate fişierele") + QStringLiteral(" (*)");
    filters << Capt(lnFiltCoo, "Coordonate text") + QStringLiteral(" (%1)").arg(ec)
            << Capt(lnFiltCsv, "Coordonate CSV") + QStringLiteral(" (*.csv)")
            << Capt(lnFiltTab, "Coordonate separate de TAB") + QStringLiteral(" (*.txt)")
            << Capt(lnFiltXml, "Listă de puncte XML") + QStringLiteral(" (*.xml)");
    if (kind != 4)
      filters << Capt(lnFiltRtf, "Tabel RTF") + QStringLiteral(" (*.rtf)")
              << Capt(lnFiltPdf, "Tabel PDF") + QStringLiteral(" (*.pdf)");
    // The instruments' raw files: their filter index reads and writes as
    // that instrument.
    LoadInstrumentDefFile();
    for (int i = 0; i < InstrList().size(); ++i)
      filters << InstrumentFileFilter(i).section(QLatin1Char('|'), 0, 0).trimmed();
  }
  return filters;
}

QString TFormCalcRad::Choose(int kind, const QString& proposed, int& filterIdx) {
  if (PickFile) return PickFile(kind, proposed, filterIdx);
  const QStringList filters = CooFilters(kind);
  QFileDialog d(this, kind == 0 || kind == 1 || kind == 2 ? Capt(lnTitleSave, "Salvare fişier")
                                                            : Capt(lnTitleOpen, "Deschidere fişier"));
  d.setOption(QFileDialog::DontUseNativeDialog);
  d.setNameFilters(filters);
  if (filterIdx >= 1 && filterIdx <= filters.size()) d.selectNameFilter(filters[filterIdx - 1]);
  d.setAcceptMode(kind <= 2 ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (kind <= 2) {
    // A name typed without an extension gets the chosen filter's: the
    // replace question then asks about the file that is written.
    d.setDefaultSuffix(RadFilterSuffix(d.selectedNameFilter()));
    connect(&d, &QFileDialog::filterSelected, &d, [&d](const QString& f) { d.setDefaultSuffix(RadFilterSuffix(f)); });
  }
  if (kind > 2) d.setFileMode(QFileDialog::ExistingFile);
  // The last folder of the window's files; before any, the job's own.
  if (!FForm.InitialDir.isEmpty()) d.setDirectory(FForm.InitialDir);
  else if (!FDoc.JobFile().isEmpty()) d.setDirectory(QFileInfo(FDoc.JobFile()).absolutePath());
  if (!proposed.isEmpty()) d.selectFile(proposed);
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
  filterIdx = int(filters.indexOf(d.selectedNameFilter())) + 1;
  QString f = d.selectedFiles().first();
  FForm.InitialDir = QFileInfo(f).absolutePath();
  return f;
}

void TFormCalcRad::ImportClick() {
  FlushGrids();
  int idx = FForm.FilterIdxMas;
  const QString f = Choose(3, QString(), idx);
  if (f.isEmpty()) return;
  FForm.FilterIdxMas = idx;
  ImportFile(f, idx);
}

bool TFormCalcRad::ImportFile(const QString& fileName, int filterIdx) {
  FlushGrids();
  const bool ok = FDoc.LoadMeasurementFile(fileName, RadImportKind(filterIdx, fileName));
  // The notes of the file's reading are listed with a warning beep.
  if (ok && !FDoc.Messages().isEmpty()) Beep();
  RefreshStnGrid();
  RefreshStationList();
  ShowStation(FDoc.Current());
  RefreshRad();
  RefreshMessages();
  UpdateCaption();
  FEdMasName->DefaultText = FDoc.NameDefault();
  if (!ok) Error(Capt(rmBadFile, "Fişierul nu poate fi citit ca fişier de măsurători!") + QStringLiteral(" ") +
                 QFileInfo(fileName).fileName());
  return ok;
}

void TFormCalcRad::SaveMasClick() {
  FlushGrids();
  if (FDoc.Mas().CountPnts() == 0 && FDoc.Mas().CountStns() == 0) return;
  int idx = 1;
  const QString f = Choose(0, RadProposedMasName(FDoc.JobFile()), idx);
  if (!f.isEmpty()) SaveMasTo(f);
}

bool TFormCalcRad::SaveMasTo(const QString& fileName) {
  FlushGrids();
  QString why;
  if (!FDoc.SaveMeasurements(fileName, &why)) {
    Error(why.isEmpty() ? QFileInfo(fileName).fileName() : why);
    return false;
  }
  UpdateCaption();
  return true;
}

void TFormCalcRad::SaveCooClick(bool computed) {
  FlushGrids();
  if ((computed ? FGridRad : FGridStn)->IsEmpty()) return;
  QString& own = computed ? FFileRad : FFileStn;
  int idx = FForm.FilterIdxCooSave;
  QString proposed;
  if (!own.isEmpty()) {
    proposed = own;
    LoadInstrumentDefFile();
    QStringList instrExts;
    for (const InstrRec& r : InstrList()) instrExts << r.Ext;
    idx = RadCooSaveFilterOfFile(own, FSetup.ExtCoo, idx, instrExts);
  } else if (!FDoc.JobFile().isEmpty()) {
    proposed =
        computed ? RadProposedRadName(FDoc.JobFile()) : RadProposedStnName(FDoc.JobFile(), FDoc.GenOptions().CodSt);
    idx = 1;
  }
  const QString f = Choose(computed ? 2 : 1, proposed, idx);
  if (f.isEmpty()) return;
  own = f;
  FForm.FilterIdxCooSave = idx;
  SaveCooTo(computed, f, idx);
}

bool TFormCalcRad::SaveCooTo(bool computed, const QString& fileName, int filterIdx) {
  FlushGrids();
  QString why;
  const int tip = RadCooSaveType(filterIdx);
  if (tip == -5 || tip == -6) {
    // A table document of the grid: PDF by the ".pdf" extension, else RTF.
    TXStringGrid* g = computed ? FGridRad : FGridStn;
    SetReportTitleOf(g);
    if (g->IsEmpty() || !documents::ExportGridToWord(fileName, gridmenu::GridToDocTable(*g, {}), true, true)) {
      Error(QFileInfo(fileName).fileName());
      return false;
    }
    if (computed) FDoc.MarkRadSaved();
    return true;
  }
  if (!FDoc.SaveCoo(computed, fileName, tip, FSetup.ChCsv, FSetup.TipNEZ, FSetup.Imperial, &why)) {
    Error(why.isEmpty() ? QFileInfo(fileName).fileName() : why);
    return false;
  }
  return true;
}

void TFormCalcRad::AddCooFileClick() {
  FlushGrids();
  int idx = FForm.FilterIdxCooOpen;
  const QString f = Choose(4, QString(), idx);
  if (f.isEmpty()) return;
  FForm.FilterIdxCooOpen = idx;
  AddCooFile(f, idx);
}

bool TFormCalcRad::AddCooFile(const QString& fileName, int filterIdx) {
  FlushGrids();
  TCoo coo(fileName, FSetup.ChCsv, RadCooOpenType(filterIdx), FSetup.TipNEZ, FSetup.Dec.Coo, FSetup.Dec.Coo,
           FSetup.Dec.Cota, FSetup.Dec.Cota, FSetup.Imperial ? puIntlFoot : puMeter, false, false);
  if (coo.LoadFromFile() != kCooOk) {
    Error(coo.LastError().isEmpty() ? QFileInfo(fileName).fileName() : coo.LastError());
    return false;
  }
  std::vector<recnez> pts;
  for (int i = 0; i < coo.GetSize(); ++i) {
    const TRecCoo r = coo.GetE(i);
    if (r.codIsInfoLine) continue;
    pts.push_back({r.dp, r.x, r.y, r.z, r.cod1});
  }
  FDoc.AddStnPoints(pts);
  if (!pts.empty()) FFileStn = fileName;
  RefreshStnGrid();
  ShowStation(FDoc.Current());
  return true;
}

void TFormCalcRad::DelAllStnClick() {
  if (AskLine(rmDelStnPts, "Se şterg toate punctele de staţie?") != TRadAnswer::Yes) return;
  FDoc.DeleteAllStnPoints();
  RefreshStnGrid();
  FComboSt->clear();
  FListMsg->clear();
}

void TFormCalcRad::DelAllRadClick() {
  FDoc.DeleteAllRad();
  RefreshRad();
  FListMsg->clear();
}

// ---------------------------------------------------------------- calculation

void TFormCalcRad::CalculateClick() {
  FlushGrids();
  FDoc.RebuildKnownPoints();  // before every calculation
  const bool ok = FDoc.Calculate();
  RefreshRad();
  // The coordinates out of tolerance (911: N and E, 912: Z) are shown red.
  const QColor text = FGridRad->palette().color(QPalette::WindowText);
  for (int c : {2, 3, 4}) {
    TXStringColumnItem* col = FGridRad->Columns(c);
    col->FontColor = col->SavedFontColor = (c == 4 ? FDoc.MarkZ() : FDoc.MarkNE()) ? QColor(Qt::red) : text;
  }
  FGridRad->viewport()->update();
  RefreshMessages();
  if (!ok && !FDoc.Messages().isEmpty()) Beep();
  if (FListMsg->count() > 0) FListMsg->setCurrentRow(FListMsg->count() - 1);
}

void TFormCalcRad::JumpToMessage(int line) {
  FlushGrids();
  const TRadMsgTarget t = FDoc.JumpToMessage(line);
  if (t.Stn >= 0) ShowStation(t.Stn);
  if (t.PntRow >= 0) SelectGridRow(FGridStn, t.PntRow);
  if (t.VizRow >= 0) {
    SelectGridRow(FGridViz, t.VizRow);
    FGridViz->setFocus();
  }
  if (t.MasRow >= 0) {
    SelectGridRow(FGridMas, t.MasRow);
    FGridMas->setFocus();
  }
}

void TFormCalcRad::OptionsClick() {
  FlushGrids();
  OptGenCalcRadRec gen = FDoc.GenOptions();
  OptCalcRadRec calc = FDoc.CalcOptions();
  if (!ExecCalcRadOpt(this, FSetup.Imperial ? 1 : 0, gen, calc)) return;
  if (FDoc.SetOptions(gen, calc)) {
    RefreshRad();
    RefreshMessages();
  }
  FEdMasName->DefaultText = FDoc.NameDefault();
}

void TFormCalcRad::RenumberClick() {
  FlushGrids();
  if (FDoc.Mas().CountStns() == 0) return;
  QString v = QStringLiteral("1");
  if (!ui::InputQueryDlg(this, Capt(lnRenum, "Renumerotează puncte"),
                         Capt(lnRenumPrompt, "Numărul primului punct măsurat:"), v, 10))
    return;
  bool ok = false;
  const qlonglong n = v.trimmed().toLongLong(&ok);
  if (!ok || n < 1 || n > INT_MAX || !FDoc.Renumber(int(n))) return;
  ShowStation(FDoc.Current());
  FEdMasName->DefaultText = FDoc.NameDefault();
}

void TFormCalcRad::ReportClick() {
  FlushGrids();
  QString why;
  TRadReport r = FDoc.WriteReport(FSetup.ChCsv, FSetup.TipNEZ, FSetup.Imperial, false, &why);
  if (r == TRadReport::NeedsQuestion) {
    QString text = Capt(rmReplaceReport, "Fişierul „...” nu a fost scris de acest program. Se înlocuieşte?");
    text.replace(QStringLiteral("..."), RadReportFileName(FDoc.JobFile()));
    const TRadAnswer a = Ask ? Ask(rmReplaceReport, text)
                             : (ui::ShowConfirmMsg(text) == ui::mrYes ? TRadAnswer::Yes : TRadAnswer::No);
    if (a != TRadAnswer::Yes) return;
    r = FDoc.WriteReport(FSetup.ChCsv, FSetup.TipNEZ, FSetup.Imperial, true, &why);
  }
  if (r == TRadReport::Failed) {
    Error(why.isEmpty() ? RadReportFileName(FDoc.JobFile()) : why);
    return;
  }
  if (r != TRadReport::Written) return;
  FClosingText = QStringLiteral("(RapPct)");
  close();
}

void TFormCalcRad::FindInJob(bool next) {
  QWidget* f = focusWidget();
  // The focus may be in a cell editor of a grid: it counts as the grid's.
  const auto within = [f](QWidget* w) { return f && (f == w || w->isAncestorOf(f)); };
  const bool onList = within(FListSt);
  // The current grid: the grid with the focus, else the grid last entered.
  TXStringGrid* cur = within(FGridStn) ? FGridStn : within(FGridRad) ? FGridRad : FCurGrid;
  if (cur && cur->EditorMode()) cur->ForceToStopCellEditing();
  const bool wasEmpty = FSfind.isEmpty();
  if (wasEmpty) {
    if (onList)
      FSfind = FComboSt->currentText().trimmed();
    else if (cur && cur->Col() == 1 && cur->Row() >= cur->FixedRows())
      FSfind = cur->Cells(1, cur->Row()).trimmed();
  }
  if (!next || wasEmpty) {
    QString v = FSfind;
    const bool ok = AskFindText ? AskFindText(v)
                                : ui::InputQueryDlg(this, Capt(lnFindPrompt, "Caută punct"),
                                                    Hint(lnFindPrompt, "Denumirea punctului:"), v, 30);
    if (!ok) return;
    FSfind = v.trimmed();
  }
  if (FSfind.isEmpty()) return;
  if (!onList && (cur == FGridStn || cur == FGridRad)) {
    // From the top for "Find point", from the row after the current one for
    // "Find next" (once more from the top when nothing is found below).
    // The grid itself is searched, as it stands: the station points typed
    // and not yet taken into the job, and its empty rows, count.
    const auto scan = [cur, this](int from) {
      for (int r = std::max(from, cur->FixedRows()); r < cur->RowCount(); ++r)
        if (cur->Cells(1, r).contains(FSfind, Qt::CaseInsensitive)) return r;
      return -1;
    };
    const int from = next ? cur->Row() + 1 : cur->FixedRows();
    int row = scan(from);
    if (row < 0 && from > cur->FixedRows()) row = scan(cur->FixedRows());
    if (row >= 0) SelectGridRow(cur, row - cur->FixedRows());
    return;
  }
  FlushGrids();
  const TRadMsgTarget t = FDoc.FindInJob(FSfind, next);
  if (t.Stn < 0) return;
  FListSt->setFocus();
  ShowStation(t.Stn);
  if (t.VizRow >= 0) SelectGridRow(FGridViz, t.VizRow);
  else if (t.MasRow >= 0) SelectGridRow(FGridMas, t.MasRow);
  else FComboSt->lineEdit()->selectAll();
}

void TFormCalcRad::ShowHelp() {
  frame::ShowHelpTopic(frame::LangFile().ChmFile(), QStringLiteral("Crad"), QStringLiteral(".htm"));
}

void TFormCalcRad::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) return ShowHelp();
  if (e->key() == Qt::Key_F && e->modifiers() == Qt::ControlModifier) return FindInJob(false);
  if (e->key() == Qt::Key_F3) return FindInJob(true);
  // Enter and Escape belong to the grids and boxes, never close the window.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
  if (e->key() == Qt::Key_Escape) return close(), void();
  QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------- closing

TRadAnswer TFormCalcRad::AskLine(int line, const char* builtin) {
  const QString text = Capt(line, builtin);
  if (Ask) return Ask(line, text);
  const bool withCancel = line == rmSaveMas || line == rmSaveRad;
  const int r = ui::ShowConfirmMsg(text, true, false, withCancel);
  return r == ui::mrYes ? TRadAnswer::Yes : r == ui::mrNo ? TRadAnswer::No : TRadAnswer::Cancel;
}

void TFormCalcRad::Error(const QString& text) {
  std::fprintf(stderr, "Plovit RAD: %s\n", qPrintable(text));
  if (ShowError) ShowError(text);
  else ui::ShowErrMsg(text);
}

void TFormCalcRad::closeEvent(QCloseEvent* e) {
  coordtables::CloseFindDialog();
  FlushGrids();
  const bool ok = RadMayClose(
      FDoc.CloseState(),
      [this](int nr) {
        return nr == kRadAskSaveMas ? AskLine(rmSaveMas, "Măsurătorile au fost modificate. Se salvează?")
                                    : AskLine(rmSaveRad, "Punctele calculate nu au fost salvate. Se salvează?");
      },
      // Yes runs the buttons' own commands.
      [this] {
        SaveMasClick();
        return FDoc.CloseState();
      },
      [this] {
        SaveCooClick(true);
        return FDoc.CloseState();
      });
  if (!ok) {
    // A report already written keeps its call for the CAD side.
    e->ignore();
    return;
  }
  WriteSettings();
  e->accept();
  QDialog::closeEvent(e);
}

void TFormCalcRad::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (FShown) return;
  FShown = true;
  ui::FollowScreenResolution(this, [this] { ApplyDpiAndStyle(); });
  // Once framed, the whole window, title bar included, stands on its work
  // area: fitted before, it would get a place of its own before the window
  // manager placed it.
  ui::FitFormToWorkAreaWhenFramed(this);
  ui::CallWhenPlaced(this, QStringLiteral("splitters"), [this] { ApplyStoredSplitSizes(); });
  // The job file of the command that is no measurement file: said once the
  // window stands, the grids left empty.
  if (FBadFileAtOpen)
    ui::CallWhenPlaced(this, QStringLiteral("badFile"), [this] {
      Error(Capt(rmBadFile, "Fişierul nu poate fi citit ca fişier de măsurători!") + QStringLiteral(" ") +
            QFileInfo(FDoc.JobFile()).fileName());
    });
}

namespace {
const char* const kGridKeys[] = {"GridStn", "GridViz", "GridMas", "GridPts"};
QString Key(const char* k) { return QString::fromLatin1(k); }
}  // namespace

void TFormCalcRad::ReadSettings() {
  const TIniFis ini(FSetup.IniFile, true);
  const QString sec = QString::fromLatin1(kRadFormSection);
  // Sizes were stored at the screen resolution of their time.
  const int dpiNow = ui::FormDpi(this);
  const int dpiThen = ini.ReadInteger(sec, Key("DPI"), dpiNow);
  auto scaled = [&](int v) { return dpiThen > 0 ? MulDiv(v, dpiNow, dpiThen) : v; };
  TXStringGrid* grids[] = {FGridStn, FGridViz, FGridMas, FGridRad};
  for (int k = 0; k < 4; ++k)
    for (int c = 1; c < grids[k]->ColCount(); ++c) {
      const int w = ini.ReadInteger(sec, Key(kGridKeys[k]) + QString::number(c), 0);
      if (w > 8 && w < 4000) grids[k]->SetColWidths(c, scaled(w));
    }
  ui::TRect rect;
  rect.Left = ini.ReadInteger(sec, Key("Left"), 0);
  rect.Right = ini.ReadInteger(sec, Key("Right"), 0);
  rect.Top = ini.ReadInteger(sec, Key("Top"), 0);
  rect.Bottom = ini.ReadInteger(sec, Key("Bottom"), 0);
  const int state = std::clamp(ini.ReadInteger(sec, Key("WindowState"), 0), 0, 2);
  if (!rect.IsEmpty()) {
    ui::RestoreFormBounds(this, rect);
    // A minimized window opens normal.
    if (state == int(ui::TWindowState::wsMaximized)) setWindowState(windowState() | Qt::WindowMaximized);
  }
  // The panels get their stored sizes once the window has its own (see
  // showEvent): set before, a splitter not yet laid out would hand the growth
  // to its panels by their stretch, and the division would move at every start.
  const int leftW = ini.ReadInteger(sec, Key("PanelStMas_width"), 0);
  const int stnH = ini.ReadInteger(sec, Key("PanelStn_height"), 0);
  FSplitWanted = leftW > 0 ? scaled(leftW) : 0;
  FSplitLeftWanted = stnH > 0 ? scaled(stnH) : 0;
}

void TFormCalcRad::ApplyStoredSplitSizes() {
  const auto apply = [](QSplitter* sp, int first) {
    if (first <= 0) return;
    const QList<int> now = sp->sizes();
    int total = 0;
    for (int v : now) total += v;
    if (total <= 1) return;
    const int a = std::clamp(first, 1, total - 1);
    sp->setSizes({a, total - a});
  };
  apply(FSplit, FSplitWanted);
  apply(FSplitLeft, FSplitLeftWanted);
}

void TFormCalcRad::WriteSettings() {
  if (FSetup.IniFile.isEmpty()) return;
  TIniFis ini(FSetup.IniFile, false);
  const QString sec = QString::fromLatin1(kRadFormSection);
  RadWriteOptions(ini, FDoc.GenOptions(), FDoc.CalcOptions());
  RadWriteFormSettings(ini, FForm);
  ui::TWindowState state = ui::TWindowState::wsNormal;
  ui::TRect rect;
  ui::GetFormPlacement(this, state, rect);
  ini.WriteInteger(sec, Key("DPI"), ui::FormDpi(this));
  ini.WriteInteger(sec, Key("WindowState"), int(state));
  ini.WriteInteger(sec, Key("Left"), rect.Left);
  ini.WriteInteger(sec, Key("Right"), rect.Right);
  ini.WriteInteger(sec, Key("Top"), rect.Top);
  ini.WriteInteger(sec, Key("Bottom"), rect.Bottom);
  // Closed before the stored sizes were applied: they stay as they were.
  const bool pending = ui::PlacedWorkPending(this, QStringLiteral("splitters"));
  ini.WriteInteger(sec, Key("PanelStMas_width"),
                   pending && FSplitWanted > 0 ? FSplitWanted : FSplit->sizes().value(0));
  ini.WriteInteger(sec, Key("PanelStn_height"),
                   pending && FSplitLeftWanted > 0 ? FSplitLeftWanted : FSplitLeft->sizes().value(0));
  TXStringGrid* grids[] = {FGridStn, FGridViz, FGridMas, FGridRad};
  for (int k = 0; k < 4; ++k)
    for (int c = 1; c < grids[k]->ColCount(); ++c)
      ini.WriteInteger(sec, Key(kGridKeys[k]) + QString::number(c), grids[k]->ColWidths(c));
  if (!ini.UpdateFile())
    std::fprintf(stderr, "Plovit RAD: the settings file %s was not written\n", qPrintable(FSetup.IniFile));
}

// ---------------------------------------------------------------- runner

int RunCalcRad(frame::RunValues& values) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  const frame::TPlovCfgFile cfg = frame::ReadProgramCfg(paths);
  TCalcRadSetup s;
  s.Mode = values.calcRadMode == 0 ? TRadMode::Cad : TRadMode::Standalone;
  s.Param = values.cmdFile;
  s.IniFile = paths.iniFileName;
  s.ExtRad = cfg.Text("CfgFile", "ExtRad");
  s.ExtCoo = cfg.Text("CfgFile", "ExtCoo");
  const int ch = cfg.Int("CfgFile", "BChCsv");
  s.ChCsv = ch > 0 ? QChar(ch) : QLatin1Char(';');
  s.TipNEZ = cfg.Int("CfgFile", "tipnez");
  s.CodSt = cfg.Text("CfgTab", "CodST");
  s.Imperial = cfg.Int("CfgUnits", "TipSysUnits") == 1;
  s.Dec = {cfg.Int("CfgUnits", "nrzeccoo"), cfg.Int("CfgUnits", "nrzeccota"), cfg.Int("CfgUnits", "nrzecdist")};
  s.CadWindow = s.Mode == TRadMode::Cad ? values.cadWindow : 0;
  s.CaleProg = paths.caleProg;
  s.CfgFile = paths.cfgFileName;
  s.TestDblPts = cfg.Bool("CfgPuncte", "codVerDen");
  if (InstrumentDefFileName().isEmpty()) InstrumentDefFileName() = paths.instrumentDefFileName;
  TFormCalcRad form(s);
  if (form.Doc().LastError() == kRadErrBadFile)
    std::fprintf(stderr, "Plovit %s: %s is not a measurement file\n", qPrintable(values.code),
                 qPrintable(form.Doc().JobFile()));
  form.exec();
  values.pendingCadCall = form.ClosingText();
  return 0;
}

}  // namespace plovit::survey::gui
