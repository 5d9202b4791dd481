#include "FormVecUAT.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QShowEvent>
#include <QSplitter>
#include <QCursor>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <optional>

#include "CaptionWrap.h"
#include "LimText.h"
#include "FormPlace.h"
#include "CadWindow.h"
#include "UATCadAsk.h"
#include "CellEditor.h"
#include "FctStr.h"
#include "UATCellEdit.h"
#include "UATNeighbourRun.h"
#include "UATLimits.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "Parcela.h"
#include "ScreenFollow.h"
#include "UtilClipbrd.h"
#include "UtilComp.h"
#include "XStringGridIni.h"
#include "WindowBus.h"
#include "WindowFrame.h"
#include "XStringGrid.h"
#include "ToolPictures.h"

namespace plovit::cadastre::gui {

namespace {

constexpr char16_t kVecSection[] = u"FormVecUAT setting";

// The clipboard holds a description: the record's own format, or a text.
bool VecClipboardHasRecordUAT() {
  return ClipboardHasFormat(RegisterClipboardFormat(QString::fromUtf16(kClipFormatVecLimUAT))) || ClipboardHasText();
}

TXStringGrid* MakeGrid(QWidget* parent, const char* name, const QStringList& caps) {
  auto* g = new TXStringGrid(parent);
  g->setObjectName(QLatin1String(name));
  SetupUATGrid(g, int(caps.size()) + 1, false);
  g->SetColWidths(0, ui::ScaleToFormDpi(parent, 29));
  for (int c = 0; c < caps.size(); ++c) {
    SetUATGridHeader(g, c + 1, caps[c]);
    g->SetColWidths(c + 1, ui::ScaleToFormDpi(parent, caps.size() == 1 ? 300 : 120));
  }
  return g;
}

}  // namespace

TFormVecUAT::TFormVecUAT(QWidget* parent, const QString& uatName, const TParcela* outline, const QString& csv)
    : QDialog(parent), FParcT(outline) {
  setObjectName(QStringLiteral("FormVecUAT"));
  setWindowTitle(UATText(9488, "Vecinătăţi UAT ...").replace(QStringLiteral("..."), uatName));
  if (outline)
    for (const TParcPoint& p : outline->LstPoint()) FPointLabels << p.GetStrNoPt();
  auto* lay = new QVBoxLayout(this);
  auto* note = new QLabel(UATText(9489, "Notă: Laturile vecinătăţilor se vor introduce parcurgând punctele poliniei în "
                                        "ordinea acelor de ceasornic."),
                          this);
  note->setWordWrap(true);
  lay->addWidget(note);
  // The row buttons of a table, beside its caption.
  const auto rowButtons = [this](QHBoxLayout* bar, int table) {
    const struct {
      int capLine, hintLine;
      const char *cap, *hint, *name;
    } defs[4] = {{9427, 9428, "+", "Adăugaţi un rând", "Add"},
                 {9429, 9430, "−", "Ştergeţi rândul", "Del"},
                 {9431, 9432, "▲", "Mutaţi rândul în sus", "MoveUp"},
                 {9433, 9434, "▼", "Mutaţi rândul în jos", "MoveDown"}};
    for (int k = 0; k < 4; ++k) {
      auto* b = new QToolButton(this);
      b->setObjectName(QStringLiteral("ToolButton%1%2").arg(QLatin1String(defs[k].name),
                                                            table == 0 ? QStringLiteral("Vec") : QStringLiteral("Lat")));
      b->setText(UATText(defs[k].capLine, defs[k].cap));
      b->setToolTip(UATText(defs[k].hintLine, defs[k].hint));
      b->setAutoRaise(true);
      connect(b, &QToolButton::clicked, this, [this, table, k] { RowCommand(table, k); });
      bar->addWidget(b);
      FRowButtons[table][k] = b;
    }
  };
  auto* vecBar = new QHBoxLayout;
  auto* labelVec = new QLabel(UATText(9490, "UAT-uri &vecine"), this);
  vecBar->addWidget(labelVec, 1);
  rowButtons(vecBar, 0);
  auto* menuButton = NewNamed<QToolButton>("ToolButtonMenu", this);
  menuButton->setText(QStringLiteral("≡"));
  menuButton->setToolTip(UATText(8519, "Decupaţi, copiaţi sau inseraţi descrierea vecinătăţilor"));
  menuButton->setPopupMode(QToolButton::InstantPopup);
  auto* menu = NewNamed<QMenu>("PopupMenuCopy", menuButton);
  QAction* cut = menu->addAction(UATText(9481, "Decupaţi"), this, [this] { CopyRecord(true); });
  QAction* copy = menu->addAction(UATText(9482, "Copiaţi"), this, [this] { CopyRecord(false); });
  QAction* paste = menu->addAction(UATText(9483, "Inseraţi"), this, [this] { PasteRecord(); });
  connect(menu, &QMenu::aboutToShow, this, [this, cut, copy, paste] {
    const bool any = VecRecordFromTables(Tables(), FParcT).HasValue();
    cut->setEnabled(any);
    copy->setEnabled(any);
    paste->setEnabled(VecClipboardHasRecordUAT());
  });
  menuButton->setMenu(menu);
  vecBar->addWidget(menuButton);
  // The two tables in their panels, one above the other; the line between
  // them moves (the neighbours' panel height is kept in the settings).
  FSplitter = NewNamed<QSplitter>("SplitterVec", Qt::Vertical, this);
  FSplitter->setChildrenCollapsible(false);
  FPanelVec = NewNamed<QWidget>("PanelVec", FSplitter);
  auto* vecLay = new QVBoxLayout(FPanelVec);
  vecLay->setContentsMargins(0, 0, 0, 0);
  vecLay->addLayout(vecBar);
  XStringGridVec = MakeGrid(this, "XStringGridVec", {UATText(9491, "Nume UAT")});
  labelVec->setBuddy(XStringGridVec);
  vecLay->addWidget(XStringGridVec, 1);
  FPanelLat = NewNamed<QWidget>("PanelLat", FSplitter);
  auto* latLay = new QVBoxLayout(FPanelLat);
  latLay->setContentsMargins(0, 0, 0, 0);
  FSplitter->addWidget(FPanelVec);
  FSplitter->addWidget(FPanelLat);
  lay->addWidget(FSplitter, 1);
  auto* latBar = new QHBoxLayout;
  auto* labelLat = new QLabel(UATText(9492, "&Descrierea laturilor vecinătăţilor"), this);
  latBar->addWidget(labelLat, 1);
  ToolButtonLoadPntFromCAD = NewNamed<QToolButton>("ToolButtonLoadPntFromCAD", this);
  ToolButtonLoadPntFromCAD->setText(QStringLiteral("°"));
  ToolButtonLoadPntFromCAD->setToolTip(UATText(9493, "Preluaţi punctul din desenul CAD"));
  connect(ToolButtonLoadPntFromCAD, &QToolButton::clicked, this, [this] { LoadPntFromCad(); });
  latBar->addWidget(ToolButtonLoadPntFromCAD);
  rowButtons(latBar, 1);
  latLay->addLayout(latBar);
  XStringGridLat = MakeGrid(this, "XStringGridLat",
                            {UATText(9494, "De la punctul"), UATText(9495, "La punctul"), UATText(9496, "UAT-ul vecin")});
  latLay->addWidget(XStringGridLat, 1);
  labelLat->setBuddy(XStringGridLat);
  // The names in "Verdana"; the sides' rows 18 pixels and one at 96 dpi.
  for (TXStringColumnItem* c : {XStringGridVec->Columns(1), XStringGridLat->Columns(3)}) c->Font.setFamily(QStringLiteral("Verdana"));
  XStringGridLat->SetDefaultRowHeight(ui::ScaleToFormDpi(this, 18) + 1);
  ApplyMinPanelHeights();
  CreateEditors();

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* ok = NewNamed<QPushButton>("ButtonOK", UATText(9497, "OK"), this);
  auto* cancel = NewNamed<QPushButton>("ButtonCancel", UATText(9498, "Renunţaţi"), this);
  connect(ok, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  lay->addLayout(buttons);

  FBus = BusWindow::Register(QStringLiteral("TFormVecUAT"), windowTitle());
  if (FBus) FBus->SetHandler([this](const CopyDataMessage& m) { return OnBusMessage(m); });
  resize(ui::ScaleToFormDpi(this, 480), ui::ScaleToFormDpi(this, 460));
  FIniVecLimUAT = ReadVecLimCellUAT(csv);
  Load(VecTablesFromRecord(FIniVecLimUAT, int(FPointLabels.size())));
  for (TXStringGrid* g : {XStringGridVec, XStringGridLat})
    g->OnCellSelected = [this](TXStringGrid*, int, int) { UpdateRowButtons(); };
  // Leaving the neighbours: the sides' list and their neighbour texts follow the names.
  XStringGridVec->OnExit = [this](TXStringGrid*) {
    RefreshVecItems();
    UpdateRowButtons();
  };
  CreateGridMenu();
  XStringGridLat->viewport()->setMouseTracking(true);
  XStringGridLat->viewport()->installEventFilter(this);
  UpdateRowButtons();
  ui::GiveToolButtonsPictures(this);
}

TFormVecUAT::~TFormVecUAT() {
  // The tables still send their focus events while the dialog goes.
  for (TXStringGrid* g : {XStringGridVec, XStringGridLat}) g->OnEnter = nullptr, g->OnExit = nullptr;
}

// The list editors of the sides (the outline's points, the neighbours) and
// the name editor of the neighbours.
void TFormVecUAT::CreateEditors() {
  auto pts = std::make_unique<TComboCellEditor>(this);
  pts->Name = QStringLiteral("ComboCellEditorPoint");
  pts->SetItems(FPointLabels);
  FPointEditor = pts.get();
  pts->OnExitEdit = [this](QObject*, int col, int row, int idx, bool, QString& text) {
    SideChosen(FPointEditor, col, row, idx, text);
  };
  XStringGridLat->Columns(1)->SetEditor(pts.get());
  XStringGridLat->Columns(2)->SetEditor(pts.get());
  FEditors.push_back(std::move(pts));
  auto vec = std::make_unique<TComboCellEditor>(this);
  vec->Name = QStringLiteral("ComboCellEditorVec");
  FVecEditor = vec.get();
  vec->OnExitEdit = [this](QObject*, int col, int row, int idx, bool, QString& text) {
    SideChosen(FVecEditor, col, row, idx, text);
  };
  XStringGridLat->Columns(3)->SetEditor(vec.get());
  FEditors.push_back(std::move(vec));
  auto name = std::make_unique<TEditCellEditor>(this);
  name->Name = QStringLiteral("EditCellEditorNume");
  name->OnExitEdit = [this](QObject*, int, int, int, bool, QString& text) {
    text = NormNeighbourNameUAT(text);
    QMetaObject::invokeMethod(this, [this] { RefreshVecItems(); }, Qt::QueuedConnection);
  };
  XStringGridVec->Columns(1)->SetEditor(name.get());
  FEditors.push_back(std::move(name));
}

void TFormVecUAT::CreateGridMenu() {
  PopupMenuGrid = NewNamed<QMenu>("PopupMenuGrid", this);
  const auto item = [this](QMenu* m, const char* name, const QString& text, const QKeySequence& key,
                           std::function<void(TXStringGrid*)> run) {
    QAction* a = m->addAction(text);
    a->setObjectName(QLatin1String(name));
    if (!key.isEmpty()) {
      a->setShortcut(key);
      a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    connect(a, &QAction::triggered, this, [this, run] {
      if (!FXStringGridPV) return;
      run(FXStringGridPV);
      FXStringGridPV->viewport()->update();
      // Texts cut, pasted or cleared in the sides get the items they name.
      if (FXStringGridPV == XStringGridLat) ResyncSideCells();
      // The neighbours' list of the sides follows the names.
      RefreshVecItems();
      UpdateRowButtons();
    });
    return a;
  };
  QMenu* fit = PopupMenuGrid->addMenu(UATText(398, "Potrivire automată"));
  fit->setObjectName(QStringLiteral("AutoFit"));
  item(fit, "AutoFitToContents", UATText(399, "Potrivire automată după conţinut"), {},
       [](TXStringGrid* g) { g->AutoFitToContents(1); });
  item(fit, "AutoFitToWindow", UATText(8664, "Potrivire automată în fereastră"), {},
       [](TXStringGrid* g) { g->AutoFitToWindow(0, 0); });
  PopupMenuGrid->addSeparator();
  CutGrid = item(PopupMenuGrid, "CutGrid", UATText(9481, "Decupaţi"), QKeySequence::Cut,
                 [](TXStringGrid* g) { g->CutSelection(true, false); });
  CopyGrid = item(PopupMenuGrid, "CopyGrid", UATText(9482, "Copiaţi"), QKeySequence::Copy,
                  [](TXStringGrid* g) { g->CopySelectionToClipBoard(); });
  PasteGrid = item(PopupMenuGrid, "PasteGrid", UATText(9483, "Inseraţi"), QKeySequence::Paste,
                   [](TXStringGrid* g) { g->PasteAndSelect(std::function<void(TXStringGrid*)>{}); });
  PopupMenuGrid->addSeparator();
  DeleteGrid = item(PopupMenuGrid, "DeleteGrid", UATText(9484, "Ştergeţi"), QKeySequence(Qt::Key_Delete),
                    [](TXStringGrid* g) { g->ClearSelection(false); });
  PopupMenuGrid->addSeparator();
  SelectallGrid = item(PopupMenuGrid, "SelectallGrid", UATText(9425, "Selectaţi tot"), QKeySequence::SelectAll,
                       [](TXStringGrid* g) { g->SelectAllCells(); });
  for (TXStringGrid* g : {XStringGridVec, XStringGridLat}) {
    // Delete runs from the table's own keys; the clipboard keys and
    // select-all go to the menu's items.
    g->PopupMenu = PopupMenuGrid;
    g->addActions({CutGrid, CopyGrid, PasteGrid, SelectallGrid});
    g->OnEnter = [this](TXStringGrid* t) { SetMenuGrid(t); };
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& p) {
      g->ForceToStopCellEditing();
      SetMenuGrid(g);
      PopupMenuGrid->popup(g->mapToGlobal(p));
    });
  }
  SetMenuGrid(XStringGridVec);
}

void TFormVecUAT::SetMenuGrid(TXStringGrid* g) {
  FXStringGridPV = g;
  CutGrid->setEnabled(g->EnabledToCut());
  CopyGrid->setEnabled(g->EnabledToCopy());
  PasteGrid->setEnabled(g->EnabledToPaste());
  DeleteGrid->setEnabled(g->EnabledToDelete());
  SelectallGrid->setEnabled(true);
}

quint64 TFormVecUAT::BusHandle() const { return FBus ? FBus->Handle() : 0; }

void TFormVecUAT::Load(const TVecUATTables& t) {
  // Nothing of the rows before stays behind.
  for (TXStringGrid* g : {XStringGridVec, XStringGridLat})
    for (int r = 1; r < g->RowCount(); ++r)
      for (int c = 1; c < g->ColCount(); ++c) {
        g->SetCells(c, r, QString());
        g->SetObjects(c, r, {});
      }
  XStringGridVec->SetRowCount(std::max(2, int(t.Names.size()) + 1));
  for (int i = 0; i < t.Names.size(); ++i) XStringGridVec->SetCells(1, i + 1, t.Names[i]);
  FVecEditor->SetItems(VecNames());
  XStringGridLat->SetRowCount(std::max(2, int(t.Sides.size()) + 1));
  for (size_t i = 0; i < t.Sides.size(); ++i) {
    const int r = int(i) + 1;
    const TVecSideRow& s = t.Sides[i];
    SetSideCell(1, r, s.From);
    SetSideCell(2, r, s.To);
    SetSideCell(3, r, s.Vec);
  }
}

QStringList TFormVecUAT::VecNames() const {
  QStringList names;
  for (int r = 1; r < XStringGridVec->RowCount(); ++r) names << XStringGridVec->Cells(1, r).trimmed();
  return names;
}

int TFormVecUAT::KeptIndex(int col, int row) const {
  if (col < 1 || col > 3 || row < 1 || row >= XStringGridLat->RowCount()) return -1;
  const TCellObject o = XStringGridLat->Objects(col, row);
  return KeptSideItemUAT(col == 3 ? VecNames() : FPointLabels, XStringGridLat->Cells(col, row),
                         o.kind == TCellObject::Integer ? int(o.value) - 1 : -1, col == 3);
}

void TFormVecUAT::SetSideCell(int col, int row, int index) {
  const QStringList items = col == 3 ? VecNames() : FPointLabels;
  const bool in = index >= 0 && index < items.size();
  XStringGridLat->SetCells(col, row, in ? items[index] : QString());
  XStringGridLat->SetObjects(col, row, in ? TCellObject::Int(index + 1) : TCellObject{});
}

void TFormVecUAT::ResyncSideCells() {
  for (int r = 1; r < XStringGridLat->RowCount(); ++r)
    for (int c = 1; c <= 3; ++c) {
      const int k = KeptIndex(c, r);
      XStringGridLat->SetObjects(c, r, k >= 0 ? TCellObject::Int(k + 1) : TCellObject{});
    }
}

void TFormVecUAT::SideChosen(TComboCellEditor* ed, int col, int row, int idx, QString& text) {
  if (!ed) return;
  const TComboInplace* c = ed->Inplace();
  const int k = ChosenSideItemUAT(ed->Items(), text, idx, KeptIndex(col, row), !c || c->UserChose);
  if (k < 0) text.clear();
  XStringGridLat->SetObjects(col, row, k >= 0 ? TCellObject::Int(k + 1) : TCellObject{});
}

void TFormVecUAT::RefreshVecItems() {
  const QStringList names = VecNames();
  FVecEditor->SetItems(names);
  // Each side's neighbour text follows the row it keeps; a row gone empties it.
  for (int r = 1; r < XStringGridLat->RowCount(); ++r) {
    const TCellObject o = XStringGridLat->Objects(3, r);
    const QString text = XStringGridLat->Cells(3, r);
    if (text.isEmpty()) {
      XStringGridLat->SetObjects(3, r, {});
      continue;
    }
    SetSideCell(3, r, o.kind == TCellObject::Integer && o.value > 0 ? int(o.value) - 1 : int(names.indexOf(text.trimmed())));
  }
}

TVecUATTables TFormVecUAT::Tables() const {
  TVecUATTables t;
  const bool noNames = XStringGridVec->RowCount() == 2 && XStringGridVec->Cells(1, 1).trimmed().isEmpty();
  if (!noNames) t.Names = VecNames();
  const bool noSides = XStringGridLat->RowCount() == 2 && XStringGridLat->RowIsEmpty(1);
  if (!noSides)
    for (int r = 1; r < XStringGridLat->RowCount(); ++r)
      t.Sides.push_back({KeptIndex(1, r), KeptIndex(2, r), noNames ? -1 : KeptIndex(3, r)});
  return t;
}

QString TFormVecUAT::GetStrVecUAT() const { return WriteVecLimCellUAT(VecRecordFromTables(Tables(), FParcT)); }

void TFormVecUAT::ButtonOKClick() {
  XStringGridVec->ForceToStopCellEditing();
  XStringGridLat->ForceToStopCellEditing();
  RefreshVecItems();
  const TVecCheckUAT c = CheckVecTablesUAT(Tables(), int(FPointLabels.size()));
  if (c.Ok) {
    FOkPassed = true;
    accept();
    return;
  }
  TXStringGrid* g = c.Table == 0 ? XStringGridVec : XStringGridLat;
  g->setFocus();
  if (c.Row > 0) {
    g->SetCol(c.Col);
    g->SetRow(c.Row);
  } else if (QToolButton* add = FRowButtons[c.Table][0]) {
    // An empty table: the mouse onto its add-row button.
    QCursor::setPos(add->mapToGlobal(add->rect().center()));
  }
  MsgSink().ShowErrMsg(c.Text, true, false, false);
}

// ---- rows

void TFormVecUAT::RowCommand(int table, int kind) {
  TXStringGrid* g = table == 0 ? XStringGridVec : XStringGridLat;
  g->ForceToStopCellEditing();
  TVecUATTables t = Tables();
  const int current =
      VecRowCommandUAT(t, table, kind, std::max(1, g->Row()), [] { return AskQuestionVUD(302) == mrYes; });
  if (current == 0) return;
  Load(t);
  g->SetRow(std::clamp(current, 1, g->RowCount() - 1));
  UpdateRowButtons();
}

void TFormVecUAT::UpdateRowButtons() {
  for (int table = 0; table < 2; ++table) {
    TXStringGrid* g = table == 0 ? XStringGridVec : XStringGridLat;
    const int row = g->Row(), last = g->RowCount() - 1;
    if (!FRowButtons[table][0]) continue;
    FRowButtons[table][0]->setEnabled(g->GetPossibleToAddRow(row));
    FRowButtons[table][1]->setEnabled(row >= 1 && !(last == 1 && g->RowIsEmpty(1)));
    FRowButtons[table][2]->setEnabled(row > 1);
    FRowButtons[table][3]->setEnabled(row >= 1 && row < last);
  }
}

// ---- the whole description on the clipboard

void TFormVecUAT::CopyRecord(bool cut) {
  XStringGridVec->ForceToStopCellEditing();
  XStringGridLat->ForceToStopCellEditing();
  const TVecLimUAT rec = VecRecordFromTables(Tables(), FParcT);
  if (!rec.HasValue()) return;
  rec.CopyToClipboard();
  if (cut) Load({});
  UpdateRowButtons();
}

bool TFormVecUAT::PasteRecord() {
  TVecLimUAT rec;
  if (!rec.PasteFromClipboard()) return false;
  Load(VecTablesFromRecord(rec, int(FPointLabels.size())));
  UpdateRowButtons();
  return true;
}

bool TFormVecUAT::Modified() const { return !VecRecordFromTables(Tables(), FParcT).IsEqualWith(FIniVecLimUAT); }

bool TFormVecUAT::PointsChanged() const { return VecPointsChangedUAT(FIniVecLimUAT, FParcT); }

QString TFormVecUAT::SideCellHint(int col, int row) const {
  // The point the cell keeps.
  return col == 1 || col == 2 ? VecPointHintUAT(FParcT, KeptIndex(col, row)) : QString();
}

bool TFormVecUAT::eventFilter(QObject* o, QEvent* e) {
  if (o == XStringGridLat->viewport()) {
    if (e->type() == QEvent::MouseMove) {
      auto* me = static_cast<QMouseEvent*>(e);
      int col = -1, row = -1;
      const QString hint =
          XStringGridLat->MouseToCell(me->position().toPoint(), col, row) ? SideCellHint(col, row) : QString();
      // Shown again only when the text changes, so the hint does not chase the cursor.
      if (hint != FShownHint) {
        FShownHint = hint;
        QToolTip::hideText();
        if (!hint.isEmpty()) QToolTip::showText(me->globalPosition().toPoint(), hint, XStringGridLat->viewport());
      }
    } else if (e->type() == QEvent::Leave) {
      FShownHint.clear();
      QToolTip::hideText();
    } else if (e->type() == QEvent::ToolTip) {
      return true;  // the grid's own tooltip would replace ours
    }
  }
  return QDialog::eventFilter(o, e);
}

void TFormVecUAT::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (e->spontaneous()) return;
  // In front of an editor kept in front, as the main form is.
  ui::FollowMainFormOnTop(this);
  if (FShown) return;
  FShown = true;
  // The panels' least height again at the form's resolution whenever its
  // screen or that screen's resolution changes.
  ui::FollowScreenResolution(this, [this] { ApplyMinPanelHeights(); });
  // The neighbours' panel at its saved height, now that the dialog is laid out.
  if (FPanelVecH > 0) {
    const int total = FSplitter->height() - FSplitter->handleWidth();
    const int h = std::clamp(FPanelVecH, FPanelVec->minimumHeight(), std::max(FPanelVec->minimumHeight(),
                                                                               total - FPanelLat->minimumHeight()));
    FSplitter->setSizes({h, std::max(0, total - h)});
  }
  // The warning comes once the window lies where it stays, over it.
  if (PointsChanged())
    ui::CallWhenPlaced(
        this, QStringLiteral("pointsChanged"),
        [this] {
          MsgSink().ShowErrMsg(UATText(8518, "Atenţie: Punctele acestei limite au fost schimbate!\r\nVerificaţi dacă "
                                             "indecşii laturilor mai corespund.")
                                   .replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n")),
                               true, false, false);
        });
}

void TFormVecUAT::done(int r) {
  if (r != QDialog::Accepted && !FOkPassed) {
    // A cell still in edit counts as a change.
    XStringGridVec->ForceToStopCellEditing();
    XStringGridLat->ForceToStopCellEditing();
    RefreshVecItems();
  }
  if (r == QDialog::Accepted || FOkPassed || !Modified()) {
    QDialog::done(r);
    return;
  }
  switch (AskQuestionVUD(3013, QString(), QString(), QString(), QString(), true)) {
    case mrYes: ButtonOKClick(); break;  // a failing check keeps the dialog open
    case mrNo: QDialog::done(r); break;
    default: break;  // Cancel: the dialog stays
  }
}

void TFormVecUAT::LoadPntFromCad() {
  const quint64 own = BusHandle();
  if (!UATCadWindowFor(own, "pick the point in", 145)) return;
  const int col = XStringGridLat->Col(), row = XStringGridLat->Row();
  if (col != 1 && col != 2) return;
  if (!UATWriteExchange(VecPointRequestUAT(MainHandle ? MainHandle() : own, own, FParcT, KeptIndex(col, row)), ExchFile))
    return;
  FAskedPoint = true;
  FAskCol = col, FAskRow = row;
  FAskCad = GetCadWnd();
  UATSendCad(own, QStringLiteral("+SelPoint "));
}

qint64 TFormVecUAT::OnBusMessage(const CopyDataMessage& m) {
  if (m.text.trimmed() != u"POINT_SAVED" || !FAskedPoint || m.sender != FAskCad) return qint64(m.code);
  FAskedPoint = false;
  if (const std::optional<int> i = TakePickedPointUAT(ExchFile, FParcT); i && *i < 0) {
    MsgSink().ShowErrMsg(UATText(9499, "Nu a fost identificat un vertex care să aibă aceleaşi coodonate ca cele ale "
                                       "punctului selectat!\r\nReveniţi ..."),
                         true, false, false);
  } else if (i && FAskRow >= 1 && FAskRow < XStringGridLat->RowCount()) {
    SetSideCell(FAskCol, FAskRow, *i);
  }
  raise();
  activateWindow();
  return qint64(m.code);
}

void TFormVecUAT::ApplyMinPanelHeights() {
  const int h = ui::ScaleToFormDpi(this, 130);
  FPanelVec->setMinimumHeight(h);
  FPanelLat->setMinimumHeight(h);
}

void TFormVecUAT::ReadSettings(const QString& iniFile) {
  const QString s = QString::fromUtf16(kVecSection);
  TIniFis ini(iniFile, true);
  const bool stored = UATReadPlacement(this, iniFile.isEmpty() ? nullptr : &ini, s, QSize(480, 460));
  ApplyMinPanelHeights();
  if (!stored) return;
  // The sizes inside, from the resolution they were saved at.
  const int from = ini.ReadInteger(s, QStringLiteral("DPI"), ui::DefaultDpi), to = ui::FormDpi(this);
  const int panel = ini.ReadInteger(s, QStringLiteral("PanelVecH"), 0);
  FPanelVecH = panel > 0 ? ui::MulDivScale(panel, from, to) : 0;
  for (auto [g, key] : {std::pair{XStringGridVec, u"GridVecUAT"}, {XStringGridLat, u"GridLatUAT"}}) {
    TXStringGridColumns columns(g);
    ini.ReadIntItems(s, QString::fromUtf16(key), to, from, columns);
  }
}

bool TFormVecUAT::WriteSettings(const QString& iniFile) const {
  if (iniFile.isEmpty()) return false;
  TIniFis ini(iniFile, true);
  const QString s = QString::fromUtf16(kVecSection);
  UATWritePlacement(this, ini, s);
  ini.WriteInteger(s, QStringLiteral("PanelVecH"), FShown ? FPanelVec->height() : FPanelVecH);
  for (auto [grid, key] : {std::pair{XStringGridVec, u"GridVecUAT"}, {XStringGridLat, u"GridLatUAT"}})
    ini.WriteIntItems(s, QString::fromUtf16(key), TXStringGridColumns(grid));
  return SaveIniWithRetries(ini, 5);
}

bool ShowFormVecUAT(QWidget* owner, const QString& uatName, const TParcela* outline, QString& csv,
                    const QString& exchFile, const std::function<quint64()>& mainHandle, const QString& iniFile) {
  TFormVecUAT f(owner, uatName, outline, csv);
  f.ExchFile = exchFile;
  f.MainHandle = mainHandle;
  f.ReadSettings(iniFile);
  // Over the form it was opened from, at its saved size.
  if (owner) {
    const QSize frame = WindowFrameGeometry(&f).size();
    ui::TRect rect = ui::CenterRectOnControl(owner, ui::TRect::Bounds(0, 0, frame.width(), frame.height()));
    ui::PlaceFormAtRect(&f, ui::TWindowState::wsNormal, rect);
  }
  const bool ok = f.exec() == QDialog::Accepted;
  f.WriteSettings(iniFile);
  if (ok) csv = f.GetStrVecUAT();
  return ok;
}

}  // namespace plovit::cadastre::gui
