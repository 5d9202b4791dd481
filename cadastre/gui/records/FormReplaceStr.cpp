#include "FormReplaceStr.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QStyledItemDelegate>
#include <QPainter>
#include <QAction>
#include <QMenu>
#include <QClipboard>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "CodesVUD.h"
#include "ConvVal.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "FormBulkRun.h"
#include "FormLstPers.h"
#include "FormPlace.h"
#include "HintWindows.h"
#include "IniFonts.h"
#include "ListTreeUtils.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "VudGlobals.h"
#include "RecordsKit.h"
#include "SGUndoRedo.h"
#include "TextNormVUD.h"
#include "CellEditor.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

// The kind of the sector editor's property description window (its window
// lives in cadastre/gui/property, above this library).
constexpr char kDescImobSCWindowKind[] = "FormDescImobSC";

QPointer<TFormReplaceStr>& One() {
  static QPointer<TFormReplaceStr> w;
  return w;
}

QString& SearchTextStr() {
  static QString s;
  return s;
}

const QString kSection = QStringLiteral("FormReplaceStr setting");

QString Folded(const QString& s) { return QString::fromLatin1(UpperNoDiacritics(s)); }

// The type word of a new name: its abbreviation index (kCodeNone: none) and
// the word's length.
uint8_t TypeWord(const QString& text, int& wordLen) {
  const int blank = text.indexOf(u' ');
  const QString word = blank < 0 ? text : text.left(blank);
  wordLen = int(word.size());
  return GetStreetTypeIndex(word);
}

// Notice 905 about a new name without a street type, until the user ticks
// its box ("ShowMsg"/"ShowMsgNotIdStrada" of the documentation options, the
// switch the sector editor reads too).
void NoticeNoStreetType() {
  static bool shown = [] {
    return !QFileInfo(VudIniFileName).isFile() ||
           TIniFis(VudIniFileName, true).ReadBool(QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgNotIdStrada"), true);
  }();
  if (!shown) return;
  QStringList types;
  for (int i = 0; i < 16; ++i) types << CodeText(ctStreetType, i, 3);
  if (!ShowStreetTypeNotice(types.join(u'\t'))) return;
  shown = false;
  TIniFis ini(VudIniFileName, false);
  ini.WriteBool(QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgNotIdStrada"), false);
  SaveIniWithRetries(ini);
}

// The check messages drawn word-wrapped, each in its own height, the
// selected one marked with "►" at the left; the text after a margin of the
// width of "O" and one pixel.
class TMsgItemDelegate : public QStyledItemDelegate {
 public:
  explicit TMsgItemDelegate(QListWidget* list) : QStyledItemDelegate(list), FList(list) {}
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette& pal = opt.palette;
    p->save();
    p->fillRect(opt.rect, selected ? pal.highlight() : pal.base());
    p->setPen(selected ? pal.highlightedText().color() : pal.text().color());
    const int margin = Margin(opt.fontMetrics);
    if (selected) {
      QFont mark(QStringLiteral("Courier New"), opt.font.pointSize());
      p->setFont(mark);
      p->drawText(QRect(opt.rect.left(), opt.rect.top(), margin, opt.rect.height()), Qt::AlignLeft | Qt::AlignTop,
                  QStringLiteral("\u25BA"));
      p->setFont(opt.font);
    }
    p->drawText(opt.rect.adjusted(margin, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                index.data(Qt::DisplayRole).toString());
    p->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
    const int margin = Margin(opt.fontMetrics);
    const int width = std::max(1, FList->viewport()->width() - margin);
    const QRect r = opt.fontMetrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::AlignLeft | Qt::TextWordWrap,
                                                 index.data(Qt::DisplayRole).toString());
    return {FList->viewport()->width(), r.height() + ui::MulDivScale(3, 96, FList->logicalDpiY())};
  }
  static int Margin(const QFontMetrics& fm) { return fm.horizontalAdvance(u'O') + 1; }

 private:
  QListWidget* FList;
};

}  // namespace

// The street grid: the row numbers, the street as found (locked) and the new name through its cell editor.
void TFormReplaceStr::BuildGrid(QVBoxLayout* top) {
  // The street grid: the row numbers, the street as found (locked) and the
  // new name through its cell editor.
  GridStr = new TXStringGrid(this);
  GridStr->setObjectName(QStringLiteral("XStringGridStr"));
  GridStr->SetColCount(3);
  GridStr->SetRowCount(2);
  GridStr->SetFixedCols(1);
  GridStr->SetFixedRows(1);
  GridStr->Options |= goEditing;
  GridStr->OptionsEx = goExImmediateEditMode | goExUsePasteDelimCharTab | goExHilightColTitle | goExHilightRow;
  const QString caps[] = {QString(), RecTxt(5508, "Nume stradă existentă"), RecTxt(5509, "Înlocuieşte cu ...")};
  for (int c = 0; c < 3; ++c) {
    GridStr->SetCells(c, 0, caps[c]);
    GridStr->Columns(c)->SetCaption(caps[c]);
    GridStr->Columns(c)->HeaderAlignment = plovit::taCenter;
    GridStr->SetColWidths(c, ui::ScaleToFormDpi(this, c == 0 ? 28 : 270));
  }
  frame::IniFonts().SetXStringGridFonts(GridStr, false);
  // Numbered once the design widths are in: the numbers' width starts there.
  GridStr->SetNumberingForCol(0);
  GridStr->Columns(1)->SetLockedForChanges(true);
  EditCellEditorStrada = std::make_unique<TEditCellEditor>(this);
  EditCellEditorStrada->Name = QStringLiteral("EditCellEditorStrada");
  EditCellEditorStrada->SetMaxLength(60);
  EditCellEditorStrada->CellFormat().MaxLengthStr = 60;
  // The new name as the documents write it (type abbreviation, blank,
  // name); its checks once the text is in the cell.
  EditCellEditorStrada->OnExitEdit = [this](QObject*, int, int row, int, bool changed, QString& text) {
    text = FormatStreetName(text.left(60));
    if (!changed && text == GridStr->Cells(2, row)) return;
    QMetaObject::invokeMethod(this, [this, row] {
      NewNameEdited(row - 1);
      NoteGridChange();
    }, Qt::QueuedConnection);
  };
  GridStr->OnCellSelected = [this](TXStringGrid*, int, int) { UpdateRowButtons(); };
  GridStr->OnExit = [this](TXStringGrid*) { UpdateReplaceButton(); };
  top->addWidget(GridStr, 3);
}

// The report of the streets' check.
QGroupBox* TFormReplaceStr::BuildMessages() {
  auto* msgs = new QGroupBox(RecTxt(5510, "Raport verificare nume străzi"), this);
  msgs->setObjectName(QStringLiteral("GroupBoxMsg"));
  auto* ml = new QVBoxLayout(msgs);
  auto* mbar = new QHBoxLayout;
  LabelCountMsg = new QLabel(QStringLiteral(" (0) "), msgs);
  LabelCountMsg->setObjectName(QStringLiteral("LabelCountMsg"));
  ButtonFindErr = RecToolButton(msgs, "ToolButtonFindErr", RecTxt(5511, "Căutaţi inadvertenţele"), 5511,
                                "Căutaţi inadvertenţele");
  ButtonFindErr->setToolButtonStyle(Qt::ToolButtonTextOnly);
  mbar->addWidget(ButtonFindErr);
  mbar->addWidget(LabelCountMsg);
  mbar->addStretch();
  ml->addLayout(mbar);
  ListBoxMsg = new QListWidget(msgs);
  ListBoxMsg->setObjectName(QStringLiteral("ListBoxMsg"));
  ListBoxMsg->setWordWrap(true);
  ListBoxMsg->setResizeMode(QListView::Adjust);
  ListBoxMsg->setItemDelegate(new TMsgItemDelegate(ListBoxMsg));
  {
    // The messages a point under the options size, in "Verdana" for the
    // program's default family where it is installed.
    QFont f = ListBoxMsg->font();
    frame::IniFonts().SetFontToOpt(f);
    if (f.family().compare(QLatin1String("MS Reference Sans Serif"), Qt::CaseInsensitive) == 0 &&
        QFontDatabase::hasFamily(QStringLiteral("Verdana")))
      f.setFamily(QStringLiteral("Verdana"));
    f.setPointSize(std::max(1, frame::IniFonts().optFontSize - 1));
    ListBoxMsg->setFont(f);
  }
  ml->addWidget(ListBoxMsg);
  auto* note = new QLabel(RecTxt(5512, "Notă: Utilizaţi clic şi dublu-clic pe mesaj."), msgs);
  note->setObjectName(QStringLiteral("LabelNota"));
  ml->addWidget(note);
  return msgs;
}

// The window's events, menu and keys.
void TFormReplaceStr::ConnectWindow() {
  connect(ButtonClose, &QPushButton::clicked, this, &QWidget::close);
  connect(ButtonReplace, &QPushButton::clicked, this, [this] { Replace(); });
  connect(ButtonReload, &QToolButton::clicked, this, [this] { ReloadStrFromGrid(); });
  connect(ButtonFindErr, &QToolButton::clicked, this, [this] { CheckStreetList(true); });
  connect(ButtonFind, &QToolButton::clicked, this, [this] { FindNext(); });
  connect(EditFind, &QLineEdit::returnPressed, this, [this] { FindNext(); });
  connect(EditFind, &QLineEdit::textChanged, this, [this] { FFirstSearch = true; });
  connect(ButtonDelRow, &QToolButton::clicked, this, [this] { DeleteRows(); });
  connect(ButtonUp, &QToolButton::clicked, this, [this] { MoveRow(-1); });
  connect(ButtonDown, &QToolButton::clicked, this, [this] { MoveRow(1); });
  // The grid's menu and keys.
  PopupMenuGrid = new QMenu(GridStr);
  PopupMenuGrid->setObjectName(QStringLiteral("PopupMenuGridStr"));
  const auto item = [this](int line, const char* ro, const QKeySequence& key, const char* name, auto slot) {
    auto* a = new QAction(RecTxt(line, ro), GridStr);
    a->setObjectName(QLatin1String(name));
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(a, &QAction::triggered, this, slot);
    GridStr->addAction(a);
    PopupMenuGrid->addAction(a);
    return a;
  };
  ActionUndo = item(8710, "Anulaţi", QKeySequence(Qt::CTRL | Qt::Key_Z), "ActionUndoStr", [this] { UndoGridEdit(); });
  PopupMenuGrid->addSeparator();
  ActionCut = item(6525, "Decupaţi", QKeySequence(Qt::CTRL | Qt::Key_X), "ActionCutStr", [this] { CopyCells(true); });
  ActionCopy = item(6526, "Copiaţi", QKeySequence(Qt::CTRL | Qt::Key_C), "ActionCopyStr", [this] { CopyCells(false); });
  ActionPaste = item(6527, "Inseraţi", QKeySequence(Qt::CTRL | Qt::Key_V), "ActionPasteStr", [this] { PasteCells(); });
  PopupMenuGrid->addSeparator();
  ActionDelete = item(6528, "Ştergeţi", QKeySequence(Qt::Key_Delete), "ActionDeleteStr", [this] { ClearCells(); });
  PopupMenuGrid->addSeparator();
  ActionSelectAll = item(6529, "Selectaţi tot", QKeySequence(Qt::CTRL | Qt::Key_A), "ActionSelectAllStr", [this] {
    GridStr->SelectAllCells();
    GridStr->viewport()->update();
  });
  GridStr->PopupMenu = PopupMenuGrid;
  GridStr->OnEnter = [this](TXStringGrid*) { UpdateMenuGrid(); };
  GridStr->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(GridStr, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    GridStr->ForceToStopCellEditing();
    UpdateMenuGrid();
    PopupMenuGrid->popup(GridStr->mapToGlobal(at));
  });
  // A click goes to the first street of the pair, a double click to the
  // second; Enter goes to the other one each time, starting after a click
  // with the second.
  connect(ListBoxMsg, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    GoToMessage(ListBoxMsg->row(it), false);
    FEnterSecond = true;
  });
  connect(ListBoxMsg, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
    GoToMessage(ListBoxMsg->row(it), true);
    FEnterSecond = false;
  });
  for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
    auto* enter = new QShortcut(QKeySequence(key), ListBoxMsg);
    enter->setContext(Qt::WidgetShortcut);
    connect(enter, &QShortcut::activated, this, [this] {
      GoToMessage(ListBoxMsg->currentRow(), FEnterSecond);
      FEnterSecond = !FEnterSecond;
    });
  }
  connect(CheckModifAdrPers, &QCheckBox::toggled, this, [this](bool on) {
    ui::HideColorHint();
    CheckConfirmStrPers->setEnabled(on);
    UpdateHeading();
    if (FPlaced) ReloadStrFromGrid();
  });
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(esc, &QShortcut::activated, this, &QWidget::close);
  auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
  connect(f3, &QShortcut::activated, this, [this] { FindNext(); });
}

TFormReplaceStr::TFormReplaceStr(TXStringGrid* grid, TStreetTable kind, int32_t sirUAT)
    : QWidget(nullptr, Qt::Window), FGrid(grid), FKind(kind), FSirUAT(sirUAT) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("FormReplaceStr"));
  RecSetOptionsFont(this);
  setWindowTitle(RecTxt(5500, "Înlocuire nume străzi"));
  auto* top = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  LabelListStr = new QLabel(this);
  LabelListStr->setObjectName(QStringLiteral("LabelListStr"));
  EditFind = new QLineEdit(this);
  EditFind->setObjectName(QStringLiteral("EditFindStr"));
  ButtonFind = RecToolButton(this, "ButtonFindStr", QStringLiteral("\u2315"), 5503, "Căutaţi o stradă");
  ButtonReload = RecToolButton(this, "ToolButtonReloadStr", QStringLiteral("\u21BB"), 5504,
                               "Reîncărcaţi lista cu străzile din tabelul cu imobile");
  bar->addWidget(LabelListStr, 1);
  bar->addWidget(EditFind, 1);
  bar->addWidget(ButtonFind);
  bar->addWidget(ButtonReload);
  top->addLayout(bar);
  auto* rowBar = new QHBoxLayout;
  // New streets come only from the table: the add button stays disabled.
  ButtonAddRow = RecToolButton(this, "ToolButtonAddRow", QStringLiteral("+"), 5526, "Adăugaţi un rând");
  ButtonAddRow->setEnabled(false);
  ButtonDelRow = RecToolButton(this, "ToolButtonDelRow", QStringLiteral("\u2212"), 5505, "Ştergeţi rânduri");
  ButtonUp = RecToolButton(this, "ToolButtonMoveUp", QStringLiteral("\u2191"), 5506, "Mutaţi rândul în sus");
  ButtonDown = RecToolButton(this, "ToolButtonMoveDown", QStringLiteral("\u2193"), 5507, "Mutaţi rândul în jos");
  rowBar->addWidget(ButtonAddRow);
  rowBar->addWidget(ButtonDelRow);
  rowBar->addWidget(ButtonUp);
  rowBar->addWidget(ButtonDown);
  rowBar->addStretch();
  top->addLayout(rowBar);
  BuildGrid(top);
  top->addWidget(BuildMessages(), 2);
  auto* runBar = new QHBoxLayout;
  Run = new TBulkRunBar(this, runBar);
  top->addLayout(runBar);
  auto* bottom = new QHBoxLayout;
  CheckModifAdrPers = new QCheckBox(RecTxt(5513, "Modifică inclusiv adresele persoanelor (recomandat)"), this);
  CheckModifAdrPers->setObjectName(QStringLiteral("SizeCheckBoxModifAdrPers"));
  CheckConfirmStrPers = new QCheckBox(RecTxt(5514, "Se solicită confirmare"), this);
  CheckConfirmStrPers->setObjectName(QStringLiteral("SizeCheckConfirmStrPers"));
  bool pers = true, confirm = true;
  if (QFileInfo(RecordsSettingsFile()).isFile()) {
    TIniFis ini(RecordsSettingsFile(), true);
    pers = ini.ReadBool(kSection, QStringLiteral("ModifAdrPers"), true);
    confirm = ini.ReadBool(kSection, QStringLiteral("ConfirmStrPers"), true);
  }
  CheckModifAdrPers->setChecked(pers);
  CheckConfirmStrPers->setChecked(confirm);
  CheckConfirmStrPers->setEnabled(pers);
  ButtonReplace = new QPushButton(RecTxt(5515, "Înlocuiţi"), this);
  ButtonReplace->setObjectName(QStringLiteral("ButtonReplace"));
  ButtonReplace->setEnabled(false);
  ButtonClose = new QPushButton(RecTxt(5516, "Închideţi"), this);
  ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
  ButtonClose->setDefault(true);
  bottom->addWidget(CheckModifAdrPers);
  bottom->addWidget(CheckConfirmStrPers);
  bottom->addStretch();
  bottom->addWidget(ButtonReplace);
  bottom->addWidget(ButtonClose);
  top->addLayout(bottom);
  UpdateHeading();

  ConnectWindow();
}

TFormReplaceStr::~TFormReplaceStr() { delete Run; }

int TFormReplaceStr::RowCountData() const {
  const int n = GridStr->RowCount() - 1;
  return n == 1 && GridStr->Cells(1, 1).isEmpty() ? 0 : std::max(0, n);
}

QString TFormReplaceStr::OldName(int row) const { return GridStr->Cells(1, row + 1); }
QString TFormReplaceStr::NewName(int row) const { return GridStr->Cells(2, row + 1); }

void TFormReplaceStr::SetCurrentStreet(int row, int col) {
  if (row < 0 || row >= RowCountData()) return;
  GridStr->SetSelection({col, row + 1, col, row + 1});
  GridStr->SetRow(row + 1);
  GridStr->SetCol(col);
  GridStr->viewport()->update();
}

void TFormReplaceStr::SetNewName(int row, const QString& text) {
  if (row < 0 || row >= RowCountData() || Run->Running()) return;
  const QString norm = FormatStreetName(text.left(60));
  if (norm == NewName(row)) return;
  GridStr->SetCells(2, row + 1, norm);
  NewNameEdited(row);
  NoteGridChange();
}

void TFormReplaceStr::UpdateRowButtons() {
  const int r = GridStr->Row();
  const bool any = RowCountData() > 0;
  ButtonDelRow->setEnabled(any && GridStr->GetPossibleToDelRow(r));
  ButtonUp->setEnabled(any && GridStr->GetPossibleToMoveUpRow(r));
  ButtonDown->setEnabled(any && GridStr->GetPossibleToMoveDownRow(r));
}

void TFormReplaceStr::UpdateMenuGrid() {
  ActionUndo->setEnabled(!FGridUndo.empty());
  ActionCut->setEnabled(GridStr->EnabledToCut());
  ActionCopy->setEnabled(GridStr->EnabledToCopy());
  ActionPaste->setEnabled(GridStr->EnabledToPaste());
  ActionDelete->setEnabled(GridStr->EnabledToDelete());
  ActionSelectAll->setEnabled(true);
}

void TFormReplaceStr::UpdateHeading() {
  LabelListStr->setText(CheckModifAdrPers->isChecked()
                            ? RecTxt(5501, "Străzi identificate din adresele imobilelor, construcţiilor şi persoanelor")
                            : RecTxt(5502, "Străzi identificate din adresele imobilelor şi construcţiilor"));
}

TRowHost TFormReplaceStr::Host() {
  if (TableHost) return TableHost();
  TRowHost h;
  QPointer<TXStringGrid> g = FGrid;
  h.RowCount = [g] { return g ? g->RowCount() : 0; };
  h.Cell = [g](int c, int r) { return g && c < g->ColCount() ? g->Cells(c, r) : QString(); };
  h.WriteCell = [g](int c, int r, const QString& t) {
    if (g) g->SetCell(c, r, t);
  };
  h.SetCurrentCell = [g](int c, int r) {
    if (!g || r < g->FixedRows() || r >= g->RowCount() || c >= g->ColCount()) return;
    g->SetRow(r);
    g->SetCol(c);
  };
  // One undo step for the run: the outermost group that found no record open owns it.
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

void TFormReplaceStr::ReloadStrFromGrid() {
  ui::HideColorHint();
  ButtonReplace->setEnabled(false);
  ButtonFindErr->setEnabled(false);
  ListBoxMsg->clear();
  FFindings.clear();
  LabelCountMsg->setText(QStringLiteral(" (0) "));
  if (FGathering) return;
  // The sector files of a unit are read, and the list's hint shown, with the
  // events going on: a close asked meanwhile waits until the list is in.
  QPointer<TFormReplaceStr> self = this;
  FGathering = true;
  FillStrFromGrid();
  if (!self) return;
  FGathering = false;
  if (FCloseAsked) {
    FCloseAsked = false;
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
  }
}

void TFormReplaceStr::FillStrFromGrid() {
  QStringList streets;
  if (FGrid)
    streets = FKind == TStreetTable::UAT
                  ? GatherStreetsUAT(Host(), CheckModifAdrPers->isChecked(), FSirUAT, FileHooks())
                  : GatherStreets(Host(), FKind, CheckModifAdrPers->isChecked(), FSirUAT);
  TGridState st;
  for (const QString& t : streets) st.emplace_back(t, t);
  SetGridState(st);
  FGridUndo.clear();
  FGridNow = GridState();
  // A table without streets leaves one empty row and no editor.
  GridStr->Columns(2)->SetEditor(streets.isEmpty() ? nullptr : EditCellEditorStrada.get());
  SetCurrentStreet(0, 2);
  UpdateRowButtons();
  if (streets.isEmpty()) {
    ui::ShowColorHint(GridStr, MsgBlock1(GetMsgVUD(2791), QString(), QString()), 0, true, false, 0);
    return;
  }
  ButtonFindErr->setEnabled(streets.size() >= 2);
  CheckStreetList(true);
}

void TFormReplaceStr::CheckStreetList(bool notice) {
  ListBoxMsg->clear();
  FFindings.clear();
  LabelCountMsg->setText(QStringLiteral(" (0) "));
  if (RowCountData() < 2) return;
  QStringList streets;
  for (int r = 0; r < RowCountData(); ++r) streets << OldName(r);
  FFindings = CheckStreets(streets);
  for (const TStreetFinding& f : FFindings) {
    QString t = GetWarningVUD(f.WarnNo, f.Text1, f.Text2, f.Text3, true);
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(QStringLiteral("/ "), QStringLiteral("/"));
    ListBoxMsg->addItem(t);
  }
  LabelCountMsg->setText(QStringLiteral(" (%1) ").arg(FFindings.size()));
  if (notice && FFindings.empty())
    ui::ShowColorHint(GridStr,
                      MsgBlock2(RecTxt(5517, "Nu au fost identificate inadvertenţe pentru aceste nume de străzi."),
                                RecTxt(5518, "Vă recomandăm să verificaţi şi d-voastră numele acestor străzi."), QString(),
                                QString()),
                      0, true, false, 0);
}

void TFormReplaceStr::GoToMessage(int i, bool second) {
  ui::HideColorHint();
  if (i < 0 || i >= int(FFindings.size())) return;
  const int row = second ? FFindings[size_t(i)].Index2 : FFindings[size_t(i)].Index1;
  SetCurrentStreet(row, 1);
}

std::vector<TStreetChange> TFormReplaceStr::Changes() const {
  std::vector<TStreetChange> out;
  for (int r = 0; r < RowCountData(); ++r) out.push_back({OldName(r), NewName(r)});
  return out;
}

bool TFormReplaceStr::HasReplacement() const {
  for (const TStreetChange& c : Changes())
    if (!c.OldText.isEmpty() && c.NewText != c.OldText) return true;
  return false;
}

void TFormReplaceStr::UpdateReplaceButton() { ButtonReplace->setEnabled(FGrid && HasReplacement()); }

void TFormReplaceStr::NewNameEdited(int row) {
  if (row < 0 || row >= RowCountData()) return;
  const QString norm = NewName(row);
  if (!norm.isEmpty()) {
    int len = 0;
    if (TypeWord(norm, len) != kCodeNone) {
      if (norm.size() <= len + 1) ShowMsgVUD(88);
    } else {
      NoticeNoStreetType();
    }
  }
  UpdateReplaceButton();
}

bool TFormReplaceStr::CheckNewNames() {
  for (int r = 0; r < RowCountData(); ++r) {
    const QString a = OldName(r), b = NewName(r);
    if (a.isEmpty() || b == a || b.isEmpty()) continue;
    int len = 0;
    const bool typed = TypeWord(b, len) != kCodeNone;
    if (!typed || b.size() <= len + 1) {
      ShowMsgVUD(typed ? 88 : 87);
      SetCurrentStreet(r, 2);
      ui::FocusControlWithMouse(GridStr, false, 2);
      GridStr->SelectAndCellCenterToMouse(GridStr->Col(), GridStr->Row(), GMutaMouse);
      return false;
    }
  }
  return true;
}

bool TFormReplaceStr::Replace() {
  ui::HideColorHint();
  if (FGathering || !FGrid || FGrid->RowCount() < 2 || !HasReplacement() || !CheckNewNames()) return false;
  const bool withPersons = CheckModifAdrPers->isChecked();
  const std::vector<TStreetChange> changes = Changes();
  // An empty new name removes the street from its addresses: only after the
  // user confirmed it with the number of addresses that would lose it.
  for (const TStreetChange& c : changes) {
    if (c.OldText.isEmpty() || !c.NewText.isEmpty()) continue;
    const int n = FKind == TStreetTable::UAT
                      ? CountStreetAddressesUAT(Host(), c.OldText, withPersons, FSirUAT, FileHooks())
                      : CountStreetAddresses(Host(), FKind, c.OldText, withPersons, FSirUAT);
    const QString q = FillMsg(FillMsg(RecTxt(5519, "Strada „...” va fi ştearsă din ... adrese. Continuăm?"), c.OldText),
                              QString::number(n));
    if (MsgSink().ShowConfirmMsg(q, true, false, false, false) != mrYes) return false;
  }
  const bool confirm = withPersons && CheckConfirmStrPers->isChecked();
  TAskPersStreet ask;
  if (confirm)
    ask = [](const QString& name, const QString& propStreet, const QString& oldStreet, const QString& newStreet,
             bool& toAll) {
      const QString q = propStreet.isEmpty() ? GetAttentionVUD(915, name, oldStreet, newStreet)
                                             : GetAttentionVUD(914, name, propStreet, oldStreet, newStreet);
      // Yes, No or Cancel; the box applies the answer to every later person.
      bool all = false;
      const int a = MsgSink().ShowMsgCont(false, true, q, true, all);
      toAll = all && a != mrCancel;
      return a == mrYes || a == mrOk ? int(mrYes) : a;
    };
  Run->Begin(FGrid);
  if (FKind == TStreetTable::UAT) {
    FLast = ReplaceStreetsInSectorFiles(Run->Wrap(Host()), changes, withPersons, FSirUAT, FSaveFileBak, FileHooks(), ask);
  } else {
    FLast = ReplaceStreetsInRows(Run->Wrap(Host()), FKind, changes, withPersons, FSirUAT, ask);
  }
  Run->End();
  if (!FLast.ImobRows.isEmpty() || !FLast.PersRows.isEmpty() || !FLast.FileRows.isEmpty()) {
    FGrid->Modified = true;
    FGrid->ExitGrid();
  }
  ReloadRowWindows();
  ReloadStrFromGrid();
  ui::HideColorHint();
  TStringsArray lines{RecTxt(5520, "Număr imobile modificate: ..."), RecTxt(5521, "Număr adrese construcţii modificate: ..."),
                      RecTxt(5522, "Număr persoane cu strada modificată: ..."), RecTxt(5523, "Număr străzi înlocuite: ...")};
  TStringsArray values{QString::number(FLast.Properties), QString::number(FLast.Buildings),
                       QString::number(FLast.Persons), QString::number(FLast.Streets)};
  if (Run->Stopped()) {
    lines << RecTxt(5525, "Oprit înaintea rândului ... al tabelului.");
    values << QString::number(Run->StopRow());
  }
  if (FKind == TStreetTable::UAT) {
    lines << RecTxt(4840, "Număr fişiere sector salvate: ...");
    values << QString::number(FLast.Files);
    // A file whose changes could not be written is named, never passed over.
    for (const QString& f : FLast.FailedFiles) {
      lines << RecTxt(4841, "Fişier nesalvat: ...");
      values << QFileInfo(f).fileName();
    }
  }
  ui::ShowColorHint(GridStr,
                    MsgBlockN(lines, values), 0, true, true, 0);
  return true;
}

TSectorFilesHooks TFormReplaceStr::FileHooks() {
  TSectorFilesHooks h = SectorFiles;
  // A file in use is offered to the user to close; giving up leaves it.
  if (!h.CanWrite) h.CanWrite = [](const QString& file) { return CheckFileWritable(file, 1, false); };
  if (!h.Events) h.Events = [] { QCoreApplication::processEvents(); };
  if (!h.Saved) {
    // The sector editors open at the start of the run; the one holding a
    // saved file offers to reload it.
    auto windows = std::make_shared<std::vector<WindowHandle>>(SectorEditorWindows(0));
    h.Saved = [windows](int, const QString& file) {
      NotifySectorEditors(*windows, 0, file, [] { QCoreApplication::processEvents(); });
    };
  }
  if (!h.SetStamp) {
    QPointer<TXStringGrid> g = FGrid;
    h.SetStamp = [g](int row, int64_t stamp) {
      if (g) g->SetObject(kUatColFile, row, TCellObject::Int(intptr_t(stamp)));
    };
  }
  return h;
}

void TFormReplaceStr::ReloadRowWindows() {
  if (!FGrid || FKind == TStreetTable::UAT) return;
  // Only Yes reloads: on No the window keeps what it shows, unsaved edits
  // included.
  auto ask = [](TRowWindow* w, int msg) {
    w->raise();
    w->activateWindow();
    if (AskQuestionVUD(msg, QString(), QString(), QString(), QString(), false) == mrYes) w->ReloadFromGrid();
  };
  for (int row : FLast.ImobRows)
    if (TRowWindow* w = TRowWindow::Find(FGrid, row, QString::fromLatin1(kDescImobSCWindowKind))) ask(w, 381);
  for (int row : FLast.PersRows)
    if (TRowWindow* w = TRowWindow::Find(FGrid, row, QString::fromUtf16(kFormLstPersKind))) ask(w, 383);
  raise();
  activateWindow();
}

TFormReplaceStr::TGridState TFormReplaceStr::GridState() const {
  TGridState st;
  for (int r = 0; r < RowCountData(); ++r) st.emplace_back(OldName(r), NewName(r));
  return st;
}

void TFormReplaceStr::SetGridState(const TGridState& st) {
  GridStr->ForceToStopCellEditing();
  GridStr->SetRowCount(std::max(2, int(st.size()) + 1));
  if (st.empty()) GridStr->ClearRow(1, false, true, false);
  for (int r = 0; r < int(st.size()); ++r) {
    GridStr->SetCells(1, r + 1, st[size_t(r)].first);
    GridStr->SetCells(2, r + 1, st[size_t(r)].second);
  }
  GridStr->RenumColumn(0);
  GridStr->viewport()->update();
}

void TFormReplaceStr::NoteGridChange() {
  TGridState now = GridState();
  if (now == FGridNow) return;
  FGridUndo.push_back(std::move(FGridNow));
  FGridNow = std::move(now);
  UpdateReplaceButton();
}

bool TFormReplaceStr::UndoGridEdit() {
  if (FGridUndo.empty() || Run->Running()) return false;
  FGridNow = std::move(FGridUndo.back());
  FGridUndo.pop_back();
  const int row = GridStr->Row() - 1, col = GridStr->Col();
  SetGridState(FGridNow);
  if (RowCountData() > 0) SetCurrentStreet(std::clamp(row, 0, RowCountData() - 1), std::max(col, 1));
  UpdateRowButtons();
  UpdateReplaceButton();
  return true;
}

// The selection within the data rows and the street columns, as grid
// coordinates; false when it holds no data cell.
bool TFormReplaceStr::DataSelection(TGridRect& g) const {
  g = GridStr->SelRect();
  g.Left = std::max(g.Left, 1);
  g.Top = std::max(g.Top, 1);
  g.Bottom = std::min(g.Bottom, RowCountData());
  g.Right = std::min(g.Right, 2);
  return RowCountData() > 0 && g.Left <= g.Right && g.Top <= g.Bottom;
}

void TFormReplaceStr::CopyCells(bool cut) {
  TGridRect g;
  if (!DataSelection(g)) return;
  QStringList lines;
  for (int r = g.Top; r <= g.Bottom; ++r) {
    QStringList cells;
    for (int c = g.Left; c <= g.Right; ++c) cells << GridStr->Cells(c, r);
    lines << cells.join(u'\t');
  }
  QApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  if (cut) ClearCells();
  UpdateMenuGrid();
}

void TFormReplaceStr::PasteCells() {
  if (Run->Running()) return;
  QString text = QApplication::clipboard()->text();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  if (text.endsWith(u'\n')) text.chop(1);
  if (text.isEmpty() || RowCountData() == 0) return;
  const int row0 = std::max(0, GridStr->Row() - 1), col0 = std::max(1, GridStr->Col());
  const QStringList lines = text.split(u'\n');
  bool any = false;
  int last = row0;
  for (int i = 0; i < lines.size() && row0 + i < RowCountData(); ++i) {
    const QStringList cells = lines[i].split(u'\t');
    for (int j = 0; j < cells.size(); ++j) {
      // Only the new names take text; the old names stay as gathered.
      if (col0 + j != 2) continue;
      const QString norm = FormatStreetName(cells[j].left(60));
      if (NewName(row0 + i) == norm) continue;
      GridStr->SetCells(2, row0 + i + 1, norm);
      NewNameEdited(row0 + i);
      any = true;
      last = row0 + i;
    }
  }
  // The pasted area selected.
  if (col0 <= 2) {
    GridStr->SetSelectionFrom(2, row0 + 1, 2, std::max(row0, std::min(last, row0 + int(lines.size()) - 1)) + 1);
    GridStr->viewport()->update();
  }
  if (any) NoteGridChange();
}

void TFormReplaceStr::ClearCells() {
  if (Run->Running()) return;
  TGridRect g;
  if (!DataSelection(g) || g.Right < 2) return;
  bool any = false;
  for (int r = g.Top; r <= g.Bottom; ++r)
    if (!GridStr->Cells(2, r).isEmpty()) {
      GridStr->SetCells(2, r, QString());
      any = true;
    }
  GridStr->viewport()->update();
  if (any) NoteGridChange();
}

void TFormReplaceStr::MoveRow(int delta) {
  const int r = GridStr->Row() - 1, to = r + delta;
  if (r < 0 || to < 0 || to >= RowCountData()) return;
  TGridState st = GridState();
  std::swap(st[size_t(r)], st[size_t(to)]);
  const int col = GridStr->Col();
  SetGridState(st);
  SetCurrentStreet(to, std::max(col, 1));
  UpdateRowButtons();
  NoteGridChange();
  CheckStreetList(false);  // the messages' street indexes follow the rows
}

void TFormReplaceStr::DeleteRows() {
  if (RowCountData() == 0 || Run->Running()) return;
  // The selection widened to whole rows.
  const TGridRect sel = GridStr->SelRect();
  const int from = std::max(1, sel.Top) - 1, to = std::min(RowCountData(), sel.Bottom) - 1;
  if (from > to) return;
  bool text = false;
  for (int r = from; r <= to; ++r) text = text || !OldName(r).isEmpty() || !NewName(r).isEmpty();
  if (text && AskQuestionVUD(from == to ? 302 : 3020) != mrYes) return;
  TGridState st = GridState();
  st.erase(st.begin() + from, st.begin() + to + 1);
  SetGridState(st);
  SetCurrentStreet(std::min(from, std::max(0, RowCountData() - 1)), 1);
  UpdateRowButtons();
  NoteGridChange();
  ListBoxMsg->clear();
  FFindings.clear();
  LabelCountMsg->setText(QStringLiteral(" (0) "));
  UpdateReplaceButton();
}

void TFormReplaceStr::FindNext() {
  const QString typed = EditFind->text().trimmed();
  const QString text = Folded(typed);
  const int n = RowCountData();
  if (text.isEmpty() || n == 0) return;
  // Cell by cell over the two street columns: cell k is row k / 2, column
  // 1 + k % 2; the search runs from the current cell (after it once a text
  // was searched) down to the end, past it only when the user asks.
  const int cells = 2 * n;
  int start = 2 * std::clamp(GridStr->Row() - 1, 0, n - 1) + (GridStr->Col() >= 2 ? 1 : 0);
  if (!FFirstSearch) ++start;
  FFirstSearch = false;
  auto matches = [&](int k) { return Folded(GridStr->Cells(1 + k % 2, k / 2 + 1)).contains(text); };
  for (int k = start; k < cells; ++k)
    if (matches(k)) return SetCurrentStreet(k / 2, 1 + k % 2);
  int first = -1;
  for (int k = 0; k < cells && first < 0; ++k)
    if (matches(k)) first = k;
  if (first < 0) {
    MsgSink().ShowInfoMsg(ReplaceOnce(ui::ListSearchTexts().ListNotFound, QStringLiteral("..."), typed), true, false,
                          true);
    return;
  }
  if (MsgSink().ShowConfirmMsg(ui::ListSearchTexts().ListRestart, true, false, false, true) == mrYes)
    SetCurrentStreet(first / 2, 1 + first % 2);
}

void TFormReplaceStr::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (FPlaced) return;
  EditFind->setText(SearchTextStr());
  // The numbering column's width is written, never read back.
  std::vector<TRecordsColumns> cols = {
      {QString(), QStringLiteral("GridStr"), {GridStr->ColWidths(0), GridStr->ColWidths(1), GridStr->ColWidths(2)}}};
  RestoreRecordsColumns(this, kSection, cols);
  for (int c = 1; c < 3 && c < cols[0].Widths.size(); ++c)
    if (cols[0].Widths[c] > 0) GridStr->SetColWidths(c, cols[0].Widths[c]);
  if (!RestoreRecordsPlacement(this, kSection)) {
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    resize(ui::MulDivScale(624, 96, dpi), ui::MulDivScale(681, 96, dpi));
    if (FGrid && FGrid->window()->isVisible()) ui::CenterFormOnPoint(this, FGrid->window()->frameGeometry().center());
  }
  ui::FitFormToWorkArea(this);
  ReloadStrFromGrid();
  FPlaced = true;
}

void TFormReplaceStr::closeEvent(QCloseEvent* e) {
  // A close while the streets are gathered comes once the list is in.
  if (FGathering) {
    FCloseAsked = true;
    e->ignore();
    return;
  }
  // A close during a run waits for the run's end.
  if (Run->HoldClose()) {
    e->ignore();
    return;
  }
  ui::HideColorHint();
  SearchTextStr() = EditFind->text();
  std::vector<TRecordsColumns> cols = {
      {QString(), QStringLiteral("GridStr"), {GridStr->ColWidths(0), GridStr->ColWidths(1), GridStr->ColWidths(2)}}};
  if (SaveRecordsPlacement(this, kSection, cols)) {
    TIniFis ini(RecordsSettingsFile(), false);
    ini.WriteBool(kSection, QStringLiteral("ModifAdrPers"), CheckModifAdrPers->isChecked());
    ini.WriteBool(kSection, QStringLiteral("ConfirmStrPers"), CheckConfirmStrPers->isChecked());
    SaveIniWithRetries(ini);
  }
  e->accept();
}

TFormReplaceStr* ShowFormReplaceStr(TXStringGrid* grid, TStreetTable kind, int32_t sirUAT, bool modal,
                                    bool saveFileBak, const std::function<void(TFormReplaceStr*)>& setup) {
  if (!grid) return nullptr;
  if (One()) {
    One()->show();
    One()->raise();
    One()->activateWindow();
    return One();
  }
  One() = new TFormReplaceStr(grid, kind, sirUAT);
  One()->SetSaveFileBak(saveFileBak);
  if (setup) setup(One());
  if (!One()) return nullptr;
  if (!modal) {
    One()->show();
    return One();
  }
  // Modal: the caller waits here until the window is closed (and freed).
  QPointer<TFormReplaceStr> w = One();
  w->setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
  w->show();
  if (w) loop.exec();
  return nullptr;
}

TFormReplaceStr* FindFormReplaceStr() { return One(); }

void ReloadFormReplaceStr() {
  if (One()) One()->ReloadStrFromGrid();
}

void CloseFormReplaceStr() {
  if (One()) One()->close();
}

}  // namespace plovit::cadastre::gui
