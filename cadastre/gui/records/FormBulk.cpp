#include "FormBulk.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

#include "ActeGridRows.h"
#include "ConvVal.h"
#include "DeedTypes.h"
#include "EditorGridVUD.h"
#include "FctMat.h"
#include "FctStr.h"
#include "FormIntDeed.h"
#include "FormBulkRun.h"
#include "FormLstActe.h"
#include "FormLstPers.h"
#include "FormLstReg.h"
#include "FormPlace.h"
#include "FrmIntPers.h"
#include "HintWindows.h"
#include "ListTreeUtils.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "RecordsKit.h"
#include "SGUndoRedo.h"
#include "UtilLstStr.h"
#include "VudGlobals.h"
#include "WinFct.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace bulkwin {

QPointer<TFormDelDeed>& DelDeed() {
  static QPointer<TFormDelDeed> w;
  return w;
}
QPointer<TFormReplaceDeed>& ReplDeed() {
  static QPointer<TFormReplaceDeed> w;
  return w;
}
QPointer<TFormReplacePers>& ReplPers() {
  static QPointer<TFormReplacePers> w;
  return w;
}

QString Folded(const QString& s) { return QString::fromLatin1(UpperNoDiacritics(s)); }

QPlainTextEdit* Memo(QWidget* owner, const char* name) {
  auto* m = new QPlainTextEdit(owner);
  m->setObjectName(QLatin1String(name));
  m->setReadOnly(true);
  return m;
}

QGroupBox* Group(QWidget* owner, const char* name, const QString& title, QWidget* inside) {
  auto* g = new QGroupBox(title, owner);
  g->setObjectName(QLatin1String(name));
  auto* l = new QVBoxLayout(g);
  l->addWidget(inside);
  return g;
}

QString DeedText(const TDeed& d) {
  const TActeLayout layout = IsSystematicMode ? ActeLayoutSC(GWorkTipActSpec) : ActeLayoutCM();
  QStringList l;
  // The deed's description as the documents write it.
  l << QStringLiteral("Număr: ") + d.Number + u';';
  l << QStringLiteral("Data: ") + d.GetTextData(false) + u';';
  l << QStringLiteral("Tip act: „") + ActeTypeCellText(d.FDeedType, layout) + QStringLiteral("”;");
  l << QStringLiteral("Autoritatea: „") + d.Authority + QStringLiteral("”;");
  if (IsSystematicMode) l << QStringLiteral("Observaţii: „") + d.Notes + QStringLiteral("”");
  l << QStringLiteral("Fişier act: „") + d.ScanFile + QStringLiteral("”;");
  return l.join(u'\n');
}

QString PersText(const TPerson& p) {
  return QStringList{p.GetTextNume(true, false), p.GetTextCnpCui(), p.Address.GetText()}.join(u'\n');
}

}  // namespace bulkwin

using namespace bulkwin;

// ---------------------------------------------------------------- frame

TFormBulk::TFormBulk(TXStringGrid* grid, const QString& section, const QStringList& headers,
                     const QList<int>& widths96)
    : QWidget(nullptr, Qt::Window | Qt::Tool), FSection(section), FWidths(widths96), FGrid(grid) {
  setAttribute(Qt::WA_DeleteOnClose);
  RecSetOptionsFont(this);
  auto* top = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  LabelCount = new QLabel(this);
  LabelCount->setObjectName(QStringLiteral("LabelCount"));
  EditFind = new QLineEdit(this);
  EditFind->setObjectName(QStringLiteral("EditFind"));
  ButtonFind = new QToolButton(this);
  ButtonFind->setObjectName(QStringLiteral("ButtonFind"));
  ButtonFind->setText(QStringLiteral("\u2315"));
  ButtonReload = new QToolButton(this);
  ButtonReload->setObjectName(QStringLiteral("ButtonReload"));
  ButtonReload->setText(QStringLiteral("\u21BB"));
  bar->addWidget(LabelCount);
  bar->addStretch();
  bar->addWidget(EditFind, 2);
  bar->addWidget(ButtonFind);
  bar->addWidget(ButtonReload);
  top->addLayout(bar);
  List = new QTreeWidget(this);
  List->setObjectName(QStringLiteral("ListItems"));
  List->setRootIsDecorated(false);
  List->setUniformRowHeights(true);
  List->setSelectionMode(QAbstractItemView::SingleSelection);
  List->setHeaderLabels(headers);
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  for (int c = 0; c < FWidths.size(); ++c) List->setColumnWidth(c, ui::MulDivScale(FWidths[c], 96, dpi));
  List->header()->setSectionsClickable(true);
  PopupMenuList = new QMenu(List);
  PopupMenuList->setObjectName(QStringLiteral("PopupMenuList"));
  CopyList = PopupMenuList->addAction(RecTxt(6526, "Copiaţi"));
  CopyList->setObjectName(QStringLiteral("CopyList"));
  CopyList->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  CopyList->setShortcutContext(Qt::WidgetShortcut);
  List->addAction(CopyList);
  connect(CopyList, &QAction::triggered, this, [this] {
    if (Selected() >= 0) CopySelected();
  });
  List->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(List, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    CopyList->setEnabled(Selected() >= 0);
    PopupMenuList->popup(List->viewport()->mapToGlobal(at));
  });
  top->addWidget(List, 3);
  auto* runBar = new QHBoxLayout;
  Run = new TBulkRunBar(this, runBar);
  top->addLayout(runBar);
  ButtonClose = new QPushButton(RecTxt(6584, "Închideţi"), this);
  ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
  ButtonClose->setDefault(true);
  connect(ButtonClose, &QPushButton::clicked, this, &QWidget::close);
  connect(ButtonReload, &QToolButton::clicked, this, [this] { Reload(); });
  connect(ButtonFind, &QToolButton::clicked, this, [this] { FindNext(); });
  connect(EditFind, &QLineEdit::returnPressed, this, [this] { FindNext(); });
  connect(EditFind, &QLineEdit::textChanged, this, [this] { FFirstSearch = true; });
  EditFind->installEventFilter(this);
  connect(List->header(), &QHeaderView::sectionClicked, this, [this](int c) {
    if (List->topLevelItemCount() == 0) return;
    SortAscending = c == SortedColumn ? !SortAscending : true;
    SortBy(c);
  });
  connect(List, &QTreeWidget::currentItemChanged, this, [this] { ShowSelection(); });
  auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
  connect(f3, &QShortcut::activated, this, [this] { FindNext(); });
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(esc, &QShortcut::activated, this, &QWidget::close);
  // The settings: the placement is read when shown; the sort now.
  if (QFileInfo(RecordsSettingsFile()).isFile()) {
    TIniFis ini(RecordsSettingsFile(), true);
    SortedColumn = std::clamp(ini.ReadInteger(FSection, QStringLiteral("SortedColumn"), 0), 0, int(headers.size()) - 1);
    SortAscending = ini.ReadBool(FSection, QStringLiteral("SortAscending"), true);
  }
}

TFormBulk::~TFormBulk() { delete Run; }

void TFormBulk::NameFrame(const QString& kind) {
  LabelCount->setObjectName(QStringLiteral("LabelList") + kind);
  EditFind->setObjectName(QStringLiteral("ButtonedEditFind") + kind);
  ButtonReload->setObjectName(QStringLiteral("ToolButtonReload") + kind);
  List->setObjectName(QStringLiteral("ListView") + kind);
  // The search box's button carries the box's hint.
  ButtonFind->setToolTip(EditFind->toolTip());
}

TRowHost TFormBulk::BeginRun() {
  Run->Begin(FGrid);
  return Run->Wrap(Host());
}

void TFormBulk::EndRun() { Run->End(); }

void TFormBulk::TellStopped() {
  Reload();
  ui::ShowColorHint(List, FillMsg(RecTxt(5525, "Oprit înaintea rândului ... al tabelului."), QString::number(Run->StopRow())),
                      0, true, false, 0);
}

int TFormBulk::Selected() const {
  const QTreeWidgetItem* it = List->currentItem();
  return it ? it->data(0, Qt::UserRole).toInt() : -1;
}

int TFormBulk::Compare(int a, int b) const {
  const QStringList ta = ItemTexts(a), tb = ItemTexts(b);
  const int last = int(ta.size()) - 1;  // the count column
  // The tie-break compares a date column by its text in natural order.
  auto key = [&](int col, bool tie) -> int {
    TSortKey k = col < int(SortKeys.size()) ? SortKeys[size_t(col)] : TSortKey::Logical;
    if (col == last) k = TSortKey::Count;
    if (tie && k == TSortKey::Date) k = TSortKey::Logical;
    switch (k) {
      case TSortKey::Count: {
        const int x = ta[col].toInt(), y = tb[col].toInt();  // no integer: 0
        return x < y ? -1 : x > y;
      }
      case TSortKey::Date:
        return CompareReal(StrToDateOr0(ta[col], FormatSettings()), StrToDateOr0(tb[col], FormatSettings()));
      case TSortKey::Ordinal: {
        const int c = ta[col].compare(tb[col], Qt::CaseSensitive);
        return c < 0 ? -1 : c > 0;
      }
      case TSortKey::Logical:
        break;
    }
    return CompareLogical(ta[col], tb[col]);
  };
  int r = key(SortedColumn, false);
  if (r == 0) r = key(SortedColumn == 0 ? 1 : 0, true);
  return SortAscending ? r : -r;
}

void TFormBulk::FillList(int keep) {
  const QSignalBlocker block(List);
  List->clear();
  std::vector<int> order(static_cast<size_t>(ItemCount()));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return Compare(a, b) < 0; });
  QTreeWidgetItem* sel = nullptr;
  for (int i : order) {
    auto* it = new QTreeWidgetItem(List, ItemTexts(i));
    it->setData(0, Qt::UserRole, i);
    it->setTextAlignment(int(ItemTexts(i).size()) - 1, Qt::AlignRight | Qt::AlignVCenter);
    if (i == keep) sel = it;
  }
  if (!sel) sel = List->topLevelItem(0);
  List->setCurrentItem(sel);
  if (sel) List->scrollToItem(sel);
  List->header()->setSortIndicatorShown(true);
  List->header()->setSortIndicator(SortedColumn, SortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
  ShowSelection();
}

void TFormBulk::SortBy(int column) {
  // The hourglass while the list is sorted and filled again.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  SortedColumn = column;
  FillList(Selected());
  QGuiApplication::restoreOverrideCursor();
}

void TFormBulk::FindNext() {
  const QString typed = EditFind->text().trimmed();
  const QString text = Folded(typed);
  if (text.isEmpty() || List->topLevelItemCount() == 0) return;
  const int n = List->topLevelItemCount();
  int start = List->currentItem() ? std::max(0, int(List->indexOfTopLevelItem(List->currentItem()))) : 0;
  if (!FFirstSearch) ++start;
  FFirstSearch = false;
  auto matches = [&](int i) {
    const QTreeWidgetItem* it = List->topLevelItem(i);
    for (int c = 0; c < it->columnCount(); ++c)
      if (Folded(it->text(c)).contains(text)) return true;
    return false;
  };
  auto show = [this](int i) {
    List->setCurrentItem(List->topLevelItem(i));
    List->scrollToItem(List->topLevelItem(i));
  };
  // Down to the end of the list; past it only when the user asks for it.
  for (int i = start; i < n; ++i)
    if (matches(i)) return show(i);
  int first = -1;
  for (int i = 0; i < n && first < 0; ++i)
    if (matches(i)) first = i;
  if (first < 0) {
    MsgSink().ShowInfoMsg(ReplaceOnce(ui::ListSearchTexts().ListNotFound, QStringLiteral("..."), typed), true, false,
                          true);
    return;
  }
  if (MsgSink().ShowConfirmMsg(ui::ListSearchTexts().ListRestart, true, false, false, true) == mrYes) show(first);
}

TRowHost TFormBulk::Host() {
  if (TableHost) return TableHost();
  TRowHost h;
  QPointer<TXStringGrid> g = FGrid;
  h.RowCount = [g] { return g ? g->RowCount() : 0; };
  h.Cell = [g](int c, int r) { return g && c < g->ColCount() ? g->Cells(c, r) : QString(); };
  // The cursor stays where it is: a move recorded in the table's history
  // would stand between the user and the undo of the change.
  h.WriteCell = [g](int c, int r, const QString& t) {
    if (g) g->SetCell(c, r, t);
  };
  // Nested groups make one step: the outermost that found no record open owns it.
  struct TDepth {
    int depth = 0;
    bool owned = false;
  };
  h.Group = [g, st = std::make_shared<TDepth>()](bool open) {
    TSGUndoRedoManager* u = g ? g->SGUndoRedo() : nullptr;
    if (!u || u->StopRecord) return;
    if (open) {
      if (st->depth++ == 0 && !u->RecordOpen()) u->BeginRecord(false), st->owned = true;
    } else if (st->depth > 0 && --st->depth == 0 && st->owned) {
      u->EndRecord(false), st->owned = false;
    }
  };
  return h;
}

void TFormBulk::MoveTableCursor(int col, int row) {
  if (!FGrid) return;
  // Showing an item is no change of the table: no step of its undo history.
  TSGUndoRedoManager* u = FGrid->SGUndoRedo();
  const bool stop = u ? u->StopRecord : false;
  if (u && !u->RecordOpen()) u->StopRecord = true;
  FGrid->SetCol(col);
  if (row > 0 && row < FGrid->RowCount()) FGrid->SetRow(row);
  if (u) u->StopRecord = stop;
}

bool TFormBulk::AskRows(int rows) {
  if (rows <= 0) return false;
  const QString q =
      RecTxt(6592, "Se vor schimba ... rânduri ale tabelului. Continuăm?").replace(QStringLiteral("..."), QString::number(rows));
  return MsgSink().ShowConfirmMsg(q, true, false, false, false) == mrYes;
}

void TFormBulk::AfterChange(const TBulkResult& res, int col) {
  if (!FGrid && !TableHost) return;
  if (FGrid && (!res.Rows.isEmpty() || !res.RegRows.isEmpty())) FGrid->ExitGrid();
  // A per-row window of a changed row takes the table's new text only on
  // Yes: on No it keeps what it shows, unsaved edits included.
  auto ask = [this](TRowWindow* w, int msg) {
    w->raise();
    const bool yes = AskQuestionVUD(msg, QString(), QString(), QString(), QString(), false) == mrYes;
    activateWindow();
    return yes;
  };
  // The table's texts as the change left them: the work's rows when the
  // window was given them, else the grid's.
  const TRowHost table = Host();
  for (int row : res.RegRows)
    if (TFormLstReg* w = FindFormLstReg(FGrid, row); w && ask(w, 3811)) {
      w->SetStrPers(table.Cell(kBulkColPers, row));
      w->SetStrDeed(table.Cell(kBulkColDeeds, row));
      w->SetRegsToGrids(table.Cell(kBulkColRegs, row));
      w->SetModified(false);
    }
  // The persons or deeds windows read their row again from where they read
  // it at opening (the row's record in the work, or the grid's cell); the
  // other list's windows were not changed and are left alone.
  for (int row : res.Rows) {
    if (col == kBulkColPers) {
      if (TFormLstPers* w = FindFormLstPers(FGrid, row); w && ask(w, 3810)) w->ReloadFromGrid();
    } else if (TFormLstActe* w = FindFormLstActe(FGrid, row); w && ask(w, 3812)) {
      w->ReloadFromGrid();
    }
  }
}

void TFormBulk::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (FPlaced) return;
  FPlaced = true;
  EditFind->setText(SearchText());
  std::vector<TRecordsColumns> cols = {{QString(), QStringLiteral("Column"), {}}};
  for (int c = 0; c < List->columnCount(); ++c) cols[0].Widths << List->columnWidth(c);
  RestoreRecordsColumns(this, FSection, cols);
  for (int c = 0; c < List->columnCount(); ++c) List->setColumnWidth(c, cols[0].Widths[c]);
  if (!RestoreRecordsPlacement(this, FSection)) {
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    resize(ui::MulDivScale(704, 96, dpi), ui::MulDivScale(681, 96, dpi));
    if (FGrid && FGrid->window()->isVisible()) ui::CenterFormOnPoint(this, FGrid->window()->frameGeometry().center());
  }
  ui::FitFormToWorkArea(this);
  Reload();
}

void TFormBulk::keyPressEvent(QKeyEvent* e) {
  if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return QWidget::keyPressEvent(e);
  QWidget* f = focusWidget();
  if (f == EditFind || qobject_cast<QPlainTextEdit*>(f) || qobject_cast<QTextEdit*>(f) ||
      qobject_cast<QAbstractButton*>(f) || qobject_cast<QComboBox*>(f))
    return QWidget::keyPressEvent(e);
  for (QPushButton* b : findChildren<QPushButton*>())
    if (b->isDefault() && b->isEnabled() && b->isVisible()) {
      e->accept();
      b->click();
      return;
    }
  QWidget::keyPressEvent(e);
}

bool TFormBulk::eventFilter(QObject* watched, QEvent* e) {
  if (watched == EditFind) {
    if (e->type() == QEvent::FocusIn) {
      ButtonClose->setDefault(false);
    } else if (e->type() == QEvent::FocusOut) {
      bool other = false;
      for (QPushButton* b : findChildren<QPushButton*>()) other = other || (b != ButtonClose && b->isDefault());
      if (!other) ButtonClose->setDefault(true);
    }
  }
  return QWidget::eventFilter(watched, e);
}

void TFormBulk::closeEvent(QCloseEvent* e) {
  // A close during a run waits for the run's end.
  if (Run->HoldClose()) {
    e->ignore();
    return;
  }
  ui::HideColorHint();
  SearchText() = EditFind->text();
  std::vector<TRecordsColumns> cols = {{QString(), QStringLiteral("Column"), {}}};
  for (int c = 0; c < List->columnCount(); ++c) cols[0].Widths << List->columnWidth(c);
  if (SaveRecordsPlacement(this, FSection, cols)) {
    TIniFis ini(RecordsSettingsFile(), false);
    ini.WriteInteger(FSection, QStringLiteral("SortedColumn"), SortedColumn);
    ini.WriteBool(FSection, QStringLiteral("SortAscending"), SortAscending);
    SaveIniWithRetries(ini);
  }
  e->accept();
}

// ---------------------------------------------------------------- deed deletion

TFormDelDeed::TFormDelDeed(TXStringGrid* grid)
    : TFormBulk(grid, QStringLiteral("FormDeleteDeed setting"),
                {RecTxt(6536, "Număr"), RecTxt(6537, "Data"), RecTxt(6575, "Autoritatea"), RecTxt(6559, "Nr. imobile")},
                {110, 90, 375, 80}) {
  setObjectName(QStringLiteral("FormDelDeed"));
  SortKeys = {TSortKey::Logical, TSortKey::Date, TSortKey::Ordinal};
  setWindowTitle(RecTxt(6532, "Ştergere acte"));
  EditFind->setToolTip(RecTxt(6555, "Căutaţi un act"));
  ButtonFind->setToolTip(EditFind->toolTip());
  ButtonReload->setToolTip(RecTxt(6557, "Reîncărcaţi lista cu actele din tabel"));
  MemoDeed = Memo(this, "MemoDeed");
  auto* top = static_cast<QVBoxLayout*>(layout());
  top->addWidget(Group(this, "GroupBoxDeed", RecTxt(6576, "Datele actului selectat"), MemoDeed), 2);
  auto* bar = new QHBoxLayout;
  CheckBoxDelRegs = new QCheckBox(RecTxt(6579, "Se şterg înscrierile asociate actului selectat"), this);
  CheckBoxDelRegs->setObjectName(QStringLiteral("CheckBoxDelRegs"));
  CheckBoxDelRegs->setChecked(true);
  CheckBoxDelRegs->setVisible(IsSystematicMode);
  if (QFileInfo(RecordsSettingsFile()).isFile())
    CheckBoxDelRegs->setChecked(TIniFis(RecordsSettingsFile(), true).ReadBool(FSection, QStringLiteral("DelAssocRegs"), true));
  ButtonDelete = new QPushButton(RecTxt(6528, "Ştergeţi"), this);
  ButtonDelete->setObjectName(QStringLiteral("ButtonDelete"));
  ButtonDelete->setEnabled(false);
  bar->addWidget(CheckBoxDelRegs);
  bar->addStretch();
  bar->addWidget(ButtonDelete);
  bar->addWidget(ButtonClose);
  top->addLayout(bar);
  connect(ButtonDelete, &QPushButton::clicked, this, [this] { DeleteSelected(); });
}

void TFormDelDeed::CopySelected() {
  if (const int i = Selected(); i >= 0) FItems[size_t(i)].Deed.CopyToClipboard();
}

QString& TFormDelDeed::SearchText() {
  static QString s;
  return s;
}

void TFormDelDeed::Reload() {
  ui::HideColorHint();
  const int keep = Selected();
  const TDeed kept = keep >= 0 ? FItems[size_t(keep)].Deed : TDeed();
  FItems = GatherDeeds(Host());
  int again = -1;
  for (int i = 0; keep >= 0 && i < int(FItems.size()); ++i)
    if (FItems[size_t(i)].Deed.IsEqualWith(kept)) again = i;
  FillList(again);
  LabelCount->setText(FillMsg(RecTxt(6553, "Acte identificate: ..."), QString::number(FItems.size())));
  if (FItems.empty()) ui::ShowColorHint(List, MsgBlock1(GetMsgVUD(2790), QString(), QString()), 0, true, false, 0);
}

QStringList TFormDelDeed::ItemTexts(int i) const {
  const TGatheredDeed& g = FItems[size_t(i)];
  return {g.Deed.Number, g.Deed.GetTextData(false), g.Deed.Authority, QString::number(g.Count)};
}

void TFormDelDeed::ShowSelection() {
  MemoDeed->clear();
  const int i = Selected();
  ButtonDelete->setEnabled(i >= 0);
  if (i < 0) return;
  MoveTableCursor(kBulkColDeeds, FItems[size_t(i)].FirstRow);
  MemoDeed->setPlainText(DeedText(FItems[size_t(i)].Deed));
}

void TFormDelDeed::DeleteSelected() {
  ui::HideColorHint();
  const int i = Selected();
  if (i < 0 || !Grid()) return;
  const TDeed deed = FItems[size_t(i)].Deed;
  if (!AskRows(CountRowsWithDeed(Host(), deed))) return;
  const bool delRegs = IsSystematicMode && CheckBoxDelRegs->isChecked();
  const TRowHost host = BeginRun();
  host.Group(true);
  const TBulkResult res = DeleteDeedInRows(host, deed, IsSystematicMode, delRegs);
  EndRun();
  AfterChange(res, kBulkColDeeds);
  host.Group(false);
  if (Run->Stopped()) return TellStopped();  // the rows after the stop still hold the deed
  FItems.erase(FItems.begin() + i);
  FillList(std::min(i, int(FItems.size()) - 1));
  LabelCount->setText(FillMsg(RecTxt(6553, "Acte identificate: ..."), QString::number(FItems.size())));
  const QString n = QString::number(res.Identified);
  ui::ShowColorHint(List,
                    IsSystematicMode
                        ? MsgBlock2(RecTxt(6586, "Număr acte şterse: ..."), RecTxt(6587, "Număr înscrieri şterse: ..."), n,
                                    QString::number(res.RegsChanged))
                        : MsgBlock1(RecTxt(6586, "Număr acte şterse: ..."), n, QString()),
                    0, true, false, 0);
  ButtonDelete->setDefault(true);
  ButtonClose->setDefault(false);
}

// ---------------------------------------------------------------- deed replacement

TFormReplaceDeed::TFormReplaceDeed(TXStringGrid* grid, const QString& numeJud)
    : TFormBulk(grid, QStringLiteral("FormReplaceDeed setting"),
                {RecTxt(6536, "Număr"), RecTxt(6537, "Data"), RecTxt(6575, "Autoritatea"), RecTxt(6559, "Nr. imobile")},
                {110, 90, 375, 80}),
      FNumeJud(numeJud) {
  setObjectName(QStringLiteral("FormReplaceDeed"));
  SortKeys = {TSortKey::Logical, TSortKey::Date, TSortKey::Ordinal};
  setWindowTitle(RecTxt(6534, "Înlocuire date acte"));
  EditFind->setToolTip(RecTxt(6555, "Căutaţi un act"));
  ButtonReload->setToolTip(RecTxt(6603, "Reîncărcaţi lista cu actele din tabelul cu imobile"));
  NameFrame(QStringLiteral("Deed"));
  MemoSel = Memo(this, "MemoDateDeedSel");
  MemoNew = Memo(this, "MemoDateReplace");
  auto* top = static_cast<QVBoxLayout*>(layout());
  top->addWidget(Group(this, "GroupBoxSel", RecTxt(6576, "Datele actului selectat"), MemoSel), 1);
  top->addWidget(Group(this, "GroupBoxNew", RecTxt(6578, "Înlocuieşte cu ..."), MemoNew), 1);
  auto* bar = new QHBoxLayout;
  ButtonEdit = RecToolButton(this, "ToolButtonDeedEdit", RecTxt(6516, "Editaţi"), 6516, "Editaţi");
  ButtonEdit->setToolButtonStyle(Qt::ToolButtonTextOnly);
  ButtonReplace = new QPushButton(RecTxt(6585, "Înlocuiţi"), this);
  ButtonReplace->setObjectName(QStringLiteral("ButtonReplace"));
  ButtonReplace->setEnabled(false);
  ButtonReplAutTip = new QPushButton(RecTxt(6599, "Înlocuiţi autoritatea şi tipul actului"), this);
  ButtonReplAutTip->setObjectName(QStringLiteral("ButtonReplAutTip"));
  bar->addWidget(ButtonEdit);
  bar->addWidget(ButtonReplAutTip);
  bar->addStretch();
  bar->addWidget(ButtonReplace);
  bar->addWidget(ButtonClose);
  top->addLayout(bar);
  connect(ButtonEdit, &QToolButton::clicked, this, [this] { EditReplacement(); });
  connect(List, &QTreeWidget::itemDoubleClicked, this, [this] { EditReplacement(); });
  connect(ButtonReplace, &QPushButton::clicked, this, [this] { ReplaceSelected(); });
  connect(ButtonReplAutTip, &QPushButton::clicked, this, [this] { ReplaceAuthorityAndType(); });
}

void TFormReplaceDeed::CopySelected() {
  if (const int i = Selected(); i >= 0) FItems[size_t(i)].Deed.CopyToClipboard();
}

QString& TFormReplaceDeed::SearchText() {
  static QString s;
  return s;
}

void TFormReplaceDeed::Reload() {
  ui::HideColorHint();
  const int keep = Selected();
  const TDeed kept = keep >= 0 ? FItems[size_t(keep)].Deed : TDeed();
  FItems = GatherDeeds(Host());
  int again = -1;
  for (int i = 0; keep >= 0 && i < int(FItems.size()); ++i)
    if (FItems[size_t(i)].Deed.IsEqualWith(kept)) again = i;
  FillList(again);
  ButtonReplAutTip->setEnabled(!FItems.empty());
  LabelCount->setText(FillMsg(RecTxt(6553, "Acte identificate: ..."), QString::number(FItems.size())));
  if (FItems.empty()) ui::ShowColorHint(List, MsgBlock1(GetMsgVUD(2790), QString(), QString()), 0, true, false, 0);
}

QStringList TFormReplaceDeed::ItemTexts(int i) const {
  const TGatheredDeed& g = FItems[size_t(i)];
  return {g.Deed.Number, g.Deed.GetTextData(false), g.Deed.Authority, QString::number(g.Count)};
}

void TFormReplaceDeed::ShowNew() {
  MemoNew->setPlainText(DeedText(NewDeed));
  const int i = Selected();
  const bool differs = i >= 0 && !NewDeed.IsEqualWith(FItems[size_t(i)].Deed);
  RecSetBold(MemoNew, differs);
  ButtonReplace->setEnabled(differs);
}

void TFormReplaceDeed::ShowSelection() {
  MemoSel->clear(), MemoNew->clear();
  RecSetBold(MemoNew, false);
  ButtonReplace->setEnabled(false);
  AccNoData = false;
  const int i = Selected();
  ButtonEdit->setEnabled(i >= 0);
  if (i < 0) {
    NewDeed = TDeed();
    return;
  }
  NewDeed = FItems[size_t(i)].Deed;
  MoveTableCursor(kBulkColDeeds, FItems[size_t(i)].FirstRow);
  MemoSel->setPlainText(DeedText(NewDeed));
  ShowNew();
}

bool TFormReplaceDeed::EditReplacement() {
  ui::HideColorHint();
  if (Selected() < 0) return false;
  TDeed d = NewDeed;
  bool acc = AccNoData, changed = false;
  if (!ShowFormIntDeed(this, FNumeJud, true, d, acc, changed)) return false;
  NewDeed = d, AccNoData = acc;
  ShowNew();
  return true;
}

void TFormReplaceDeed::ReplaceSelected() {
  ui::HideColorHint();
  const int i = Selected();
  if (i < 0 || !Grid()) return;
  const TDeed old = FItems[size_t(i)].Deed;
  if (NewDeed.IsEqualWith(old) || !AskRows(CountRowsWithDeed(Host(), old))) return;
  const TRowHost host = BeginRun();
  host.Group(true);
  const TBulkResult res = ReplaceDeedInRows(host, old, NewDeed, AccNoData, IsSystematicMode);
  EndRun();
  AfterChange(res, kBulkColDeeds);
  host.Group(false);
  if (Run->Stopped()) return TellStopped();
  FItems[size_t(i)].Deed = NewDeed;
  FillList(i);
  const QString a = QString::number(res.Identified), b = QString::number(res.Rows.size());
  ui::ShowColorHint(List,
                    IsSystematicMode
                        ? MsgBlock3(RecTxt(6588, "Număr de identificări: ..."), RecTxt(6590, "Număr acte înlocuite: ..."),
                                    RecTxt(6591, "Număr înscrieri rectificate: ..."), a, b, QString::number(res.RegsChanged))
                        : MsgBlock2(RecTxt(6588, "Număr de identificări: ..."), RecTxt(6590, "Număr acte înlocuite: ..."), a, b),
                    0, true, false, 0);
}

void TFormReplaceDeed::ReplaceAuthorityAndType() {
  ui::HideColorHint();
  if (FItems.empty() || !Grid()) return;
  const int sel = Selected();
  QString mask = sel >= 0 ? FItems[size_t(sel)].Deed.Authority : QString();
  QString aut = NewAut;
  int16_t type = NewDeedTypeExt;
  if (!ShowFormInpAutTip(this, mask, aut, type)) return;
  NewAut = aut, NewDeedTypeExt = type;
  const std::vector<int> hits = DeedsWithAuthorityMask(FItems, mask);
  std::vector<TDeed> olds;
  for (int i : hits) olds.push_back(FItems[size_t(i)].Deed);
  // The question names the rows first, "*" included.
  if (!AskRows(CountRowsWithDeeds(Host(), olds))) return;
  TBulkResult all;
  for (const TDeed& old : olds) {
    TDeed d = old;
    d.Authority = aut;
    if (type != -1) d.FDeedType = type;
    const TRowHost host = BeginRun();  // one undo step per deed
    host.Group(true);
    const TBulkResult res = ReplaceDeedInRows(host, old, d, false, IsSystematicMode);
    EndRun();
    AfterChange(res, kBulkColDeeds);
    host.Group(false);
    all.Identified += res.Identified, all.RegsChanged += res.RegsChanged, all.Rows << res.Rows;
    if (Run->Stopped()) return TellStopped();
  }
  Reload();
  const QString a = QString::number(all.Identified), b = QString::number(all.Rows.size());
  ui::ShowColorHint(List,
                    IsSystematicMode
                        ? MsgBlock3(RecTxt(6588, "Număr de identificări: ..."), RecTxt(6590, "Număr acte înlocuite: ..."),
                                    RecTxt(6591, "Număr înscrieri rectificate: ..."), a, b, QString::number(all.RegsChanged))
                        : MsgBlock2(RecTxt(6588, "Număr de identificări: ..."), RecTxt(6590, "Număr acte înlocuite: ..."), a, b),
                    0, true, false, 0);
}

TFormInpAutTip::TFormInpAutTip(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormInpAutTip"));
  setWindowTitle(RecTxt(6594, "Introduceţi criteriul de căutare pentru înlocuirea actelor"));
  auto* top = new QVBoxLayout(this);
  EditFindAut = RecEdit(this, "EditFindAut", 512);
  EditNewAut = RecEdit(this, "EditNewAut", 512);
  ComboBoxNewTipAct = new QComboBox(this);
  ComboBoxNewTipAct->setObjectName(QStringLiteral("ComboBoxNewTipAct"));
  FillDeedTypeComboItems(*ComboBoxNewTipAct, new TDeedTypeDelegate(ComboBoxNewTipAct));
  ComboBoxNewTipAct->setCurrentIndex(-1);
  auto* find = new QGroupBox(RecTxt(6595, "Criteriul de căutare"), this);
  find->setObjectName(QStringLiteral("GroupBoxFind"));
  auto* ff = new QFormLayout(find);
  // The criterion's label has no access key: Alt+A is the new authority's.
  ff->addRow(RecLabel(find, "LabelFindAut", RecTxt(6596, "&Autoritatea:").remove(u'&'), EditFindAut), EditFindAut);
  auto* note = new QLabel(RecTxt(6597, "Notă: Pentru extinderea căutarilor folosiţi caracterul * (oricare)."), find);
  note->setObjectName(QStringLiteral("LabelNota"));
  QFont it = note->font();
  it.setItalic(true);
  note->setFont(it);
  ff->addRow(note);
  auto* repl = new QGroupBox(RecTxt(181, "Înlocuieşte cu:"), this);
  repl->setObjectName(QStringLiteral("GroupBoxNew"));
  auto* fr = new QFormLayout(repl);
  fr->addRow(RecLabel(repl, "LabelNewAut", RecTxt(6596, "&Autoritatea:"), EditNewAut), EditNewAut);
  fr->addRow(RecLabel(repl, "LabelNewTip", RecTxt(6598, "&Tip:"), ComboBoxNewTipAct), ComboBoxNewTipAct);
  top->addWidget(find);
  top->addWidget(repl);
  auto* bar = new QHBoxLayout;
  ButtonOK = new QPushButton(RecTxt(4283, "Ok"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setDefault(true);
  ButtonCancel = new QPushButton(RecTxt(6567, "Anulaţi"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  bar->addStretch();
  bar->addWidget(ButtonOK);
  bar->addWidget(ButtonCancel);
  top->addLayout(bar);
  auto check = [this] {
    ButtonOK->setEnabled(!EditFindAut->text().trimmed().isEmpty() && !EditNewAut->text().trimmed().isEmpty());
  };
  connect(EditFindAut, &QLineEdit::textChanged, this, check);
  connect(EditNewAut, &QLineEdit::textChanged, this, check);
  check();
  connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Delete or Backspace on the list leaves no type chosen.
  auto* none = new QShortcut(QKeySequence(Qt::Key_Delete), ComboBoxNewTipAct);
  none->setContext(Qt::WidgetShortcut);
  connect(none, &QShortcut::activated, this, [this] { ComboBoxNewTipAct->setCurrentIndex(-1); });
  auto* none2 = new QShortcut(QKeySequence(Qt::Key_Backspace), ComboBoxNewTipAct);
  none2->setContext(Qt::WidgetShortcut);
  connect(none2, &QShortcut::activated, this, [this] { ComboBoxNewTipAct->setCurrentIndex(-1); });
}

bool ShowFormInpAutTip(QWidget* owner, QString& mask, QString& newAut, int16_t& newType) {
  TFormInpAutTip d(owner);
  d.EditFindAut->setText(mask);
  d.EditNewAut->setText(newAut);
  if (newType != -1) d.ComboBoxNewTipAct->setCurrentIndex(d.ComboBoxNewTipAct->findText(GetDeedTypeItem(newType).Name));
  if (RunRecordsDialog(d) != QDialog::Accepted) return false;
  // The texts as they are meant, without the blanks around them.
  mask = d.EditFindAut->text().trimmed();
  newAut = d.EditNewAut->text().trimmed();
  const uint16_t t = d.ComboBoxNewTipAct->currentIndex() < 0 ? uint16_t(65535) : GetDeedTypeIndex(d.ComboBoxNewTipAct->currentText());
  newType = t == 65535 ? int16_t(-1) : int16_t(t);
  return true;
}

// ---------------------------------------------------------------- person replacement

TFormReplacePers::TFormReplacePers(TXStringGrid* grid, bool useScanFile, int idxJud, int32_t siruta)
    : TFormBulk(grid, QStringLiteral("FormReplacePers setting"),
                {RecTxt(6574, "Nume persoană"), QStringLiteral("CNP/CUI"), RecTxt(6559, "Nr. imobile")}, {340, 160, 80}),
      FUseScanFile(useScanFile),
      FIdxJud(idxJud),
      FSiruta(siruta) {
  setObjectName(QStringLiteral("FormReplacePers"));
  SortKeys = {TSortKey::Ordinal, TSortKey::Logical};
  setWindowTitle(RecTxt(6533, "Înlocuire date persoane"));
  EditFind->setToolTip(RecTxt(6556, "Căutaţi o persoană, CNP sau CUI"));
  ButtonReload->setToolTip(RecTxt(6558, "Reîncărcaţi lista cu persoanele din tabelul cu imobile"));
  NameFrame(QStringLiteral("Pers"));
  auto* top = static_cast<QVBoxLayout*>(layout());
  LabelTwins = new QLabel(this);
  LabelTwins->setObjectName(QStringLiteral("LabelTwins"));
  LabelTwins->setWordWrap(true);
  LabelTwins->hide();
  top->insertWidget(2, LabelTwins);
  MemoSel = Memo(this, "MemoDatePersSel");
  MemoNew = Memo(this, "MemoDateReplace");
  top->addWidget(Group(this, "GroupBoxSel", RecTxt(6577, "Datele persoanei selectate"), MemoSel), 1);
  top->addWidget(Group(this, "GroupBoxNew", RecTxt(6578, "Înlocuieşte cu ..."), MemoNew), 1);
  auto* bar = new QHBoxLayout;
  ButtonEdit = RecToolButton(this, "ToolButtonPersEdit", RecTxt(6516, "Editaţi"), 6516, "Editaţi");
  ButtonEdit->setToolButtonStyle(Qt::ToolButtonTextOnly);
  ButtonReplace = new QPushButton(RecTxt(6585, "Înlocuiţi"), this);
  ButtonReplace->setObjectName(QStringLiteral("ButtonReplace"));
  ButtonReplace->setEnabled(false);
  bar->addWidget(ButtonEdit);
  bar->addStretch();
  bar->addWidget(ButtonReplace);
  bar->addWidget(ButtonClose);
  top->addLayout(bar);
  connect(ButtonEdit, &QToolButton::clicked, this, [this] { EditReplacement(); });
  connect(List, &QTreeWidget::itemDoubleClicked, this, [this] { EditReplacement(); });
  connect(ButtonReplace, &QPushButton::clicked, this, [this] { ReplaceSelected(); });
}

void TFormReplacePers::CopySelected() {
  if (const int i = Selected(); i >= 0) FItems[size_t(i)].Person.CopyToClipboard();
}

QString& TFormReplacePers::SearchText() {
  static QString s;
  return s;
}

void TFormReplacePers::Reload() {
  ui::HideColorHint();
  const int keep = Selected();
  const TPerson kept = keep >= 0 ? FItems[size_t(keep)].Person : TPerson();
  FItems = GatherPersons(Host());
  int again = -1;
  QStringList twins;
  for (int i = 0; i < int(FItems.size()); ++i) {
    if (keep >= 0 && FItems[size_t(i)].Person.HasSameNameCnpCuiWith(kept)) again = i;
    if (FItems[size_t(i)].TwinOf > i) twins << FItems[size_t(i)].Person.GetTextNume(true, false);
  }
  FillList(again);
  LabelCount->setText(FillMsg(RecTxt(6554, "Persoane identificate: ..."), QString::number(FItems.size())));
  // Names that differ only in the cedilla or comma of ş and ţ: told, never merged.
  LabelTwins->setVisible(!twins.isEmpty());
  LabelTwins->setText(FillMsg(RecTxt(6593, "Persoane cu nume care diferă doar prin ş/ţ cu sedilă sau cu virgulă: ..."),
                              twins.join(QStringLiteral("; "))));
  if (FItems.empty()) ui::ShowColorHint(List, MsgBlock1(GetMsgVUD(279), QString(), QString()), 0, true, false, 0);
}

QStringList TFormReplacePers::ItemTexts(int i) const {
  const TGatheredPerson& g = FItems[size_t(i)];
  return {g.Person.GetTextNume(true, false), g.Person.CnpCui, QString::number(g.Count)};
}

void TFormReplacePers::ShowNew() {
  MemoNew->setPlainText(PersText(NewPers));
  const int i = Selected();
  const bool differs = i >= 0 && !NewPers.IsEqualWith(FItems[size_t(i)].Person);
  RecSetBold(MemoNew, differs);
  ButtonReplace->setEnabled(differs);
}

void TFormReplacePers::ShowSelection() {
  MemoSel->clear(), MemoNew->clear();
  RecSetBold(MemoNew, false);
  ButtonReplace->setEnabled(false);
  const int i = Selected();
  ButtonEdit->setEnabled(i >= 0);
  if (i < 0) {
    NewPers = TPerson();
    return;
  }
  NewPers = FItems[size_t(i)].Person;
  MoveTableCursor(kBulkColPers, FItems[size_t(i)].FirstRow);
  MemoSel->setPlainText(PersText(NewPers));
  ShowNew();
}

bool TFormReplacePers::EditReplacement() {
  ui::HideColorHint();
  if (Selected() < 0 || FormIntPersIsOpen) return false;
  TPerson p = NewPers;
  if (!ShowFormIntPers(this, FUseScanFile, QStringLiteral("Address person setting"), FIdxJud, FSiruta, QString(), p))
    return false;
  NewPers = p;
  ShowNew();
  return true;
}

void TFormReplacePers::ReplaceSelected() {
  ui::HideColorHint();
  const int i = Selected();
  if (i < 0 || !Grid()) return;
  const TPerson old = FItems[size_t(i)].Person;
  if (NewPers.IsEqualWith(old) || !AskRows(CountRowsWithPerson(Host(), old))) return;
  const TRowHost host = BeginRun();
  host.Group(true);
  const TBulkResult res = ReplacePersonInRows(host, old, NewPers, IsSystematicMode);
  EndRun();
  AfterChange(res, kBulkColPers);
  host.Group(false);
  if (Run->Stopped()) return TellStopped();
  FItems[size_t(i)].Person = NewPers;
  FillList(i);
  const QString a = QString::number(res.Identified), b = QString::number(res.Rows.size());
  ui::ShowColorHint(List,
                    IsSystematicMode
                        ? MsgBlock3(RecTxt(6588, "Număr de identificări: ..."),
                                    RecTxt(6589, "Număr persoane înlocuite: ..."),
                                    RecTxt(6591, "Număr înscrieri rectificate: ..."), a, b, QString::number(res.RegsChanged))
                        : MsgBlock2(RecTxt(6588, "Număr de identificări: ..."), RecTxt(6589, "Număr persoane înlocuite: ..."), a,
                                    b),
                    0, true, false, 0);
}

// ---------------------------------------------------------------- opening

namespace {
template <class W, class Make>
W* OpenBulk(QPointer<W>& one, TXStringGrid* grid, Make make) {
  if (!grid) return nullptr;
  if (one) {
    one->show();
    one->raise();
    one->activateWindow();
    return one;
  }
  one = make();
  one->show();
  return one;
}
}  // namespace

TFormDelDeed* ShowFormDelDeed(TXStringGrid* grid) {
  return OpenBulk(DelDeed(), grid, [grid] { return new TFormDelDeed(grid); });
}
TFormReplaceDeed* ShowFormReplaceDeed(TXStringGrid* grid, const QString& numeJud) {
  return OpenBulk(ReplDeed(), grid, [grid, numeJud] { return new TFormReplaceDeed(grid, numeJud); });
}
TFormReplacePers* ShowFormReplacePers(TXStringGrid* grid, bool useScanFile, int idxJud, int32_t siruta) {
  return OpenBulk(ReplPers(), grid, [=] { return new TFormReplacePers(grid, useScanFile, idxJud, siruta); });
}
TFormDelDeed* FindFormDelDeed() { return DelDeed(); }
TFormReplaceDeed* FindFormReplaceDeed() { return ReplDeed(); }
TFormReplacePers* FindFormReplacePers() { return ReplPers(); }
void ReloadFormDelDeed() {
  if (DelDeed()) DelDeed()->Reload();
}
void ReloadFormReplaceDeed() {
  if (ReplDeed()) ReplDeed()->Reload();
}
void ReloadFormReplacePers() {
  if (ReplPers()) ReplPers()->Reload();
}

}  // namespace plovit::cadastre::gui
