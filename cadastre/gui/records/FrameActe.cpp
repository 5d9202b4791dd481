#include "FrameActe.h"
#include "ShellOpen.h"

#include <QAbstractButton>
#include <QAction>
#include <QChildEvent>
#include <QBuffer>
#include <QCheckBox>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <utility>
#include <QMouseEvent>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "CellEditor.h"
#include "CellEditorDate.h"
#include "CellFormat.h"
#include "EditorGridVUD.h"
#include "FisUtil.h"
#include "FormIntDeed.h"
#include "FrmDlgSelItem.h"
#include "FrmFindReplace.h"
#include "HintWindows.h"
#include "IntDeedCtl.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "IniFonts.h"
#include "RecordsKit.h"
#include "ScanFiles.h"
#include "UtilClipbrd.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace frameacte {

const int kWidths[9] = {24, 70, 107, 130, 144, 70, 80, 220, 200};
const char* const kHeaders[9] = {"",       "Număr",   "Data",   "Tip",
                                 "Autoritatea emitentă", "Moneda", "Valoare", "Observaţii (Acte adiţionale)",
                                 "Fişierul cu actul scanat"};

QString Dir(const QString& d) { return d.isEmpty() || d.endsWith(u'/') ? d : d + u'/'; }

TClipFormat ClipFormat() { return RegisterClipboardFormat(QString::fromLatin1(kGridActeClipFormat)); }

}  // namespace frameacte

TFrameActe::TFrameActe(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrameActe"));
  RecSetWindowFont(this);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  LabelTitle = new QLabel(RecTxt(6535, "Documente / Acte de proprietate"), this);
  LabelTitle->setObjectName(QStringLiteral("LabelTitleActe"));
  LabelTitle->setAlignment(Qt::AlignCenter);
  top->addWidget(LabelTitle);
  XStringGridActe = new TXStringGrid(this);
  XStringGridActe->setObjectName(QStringLiteral("XStringGridActe"));
  XStringGridActe->SetColCount(9);
  XStringGridActe->SetRowCount(2);
  XStringGridActe->SetFixedRows(1);
  XStringGridActe->SetFixedCols(1);
  XStringGridActe->Options = goEditing | goTabs;
  XStringGridActe->OptionsEx = goExImmediateEditMode | goExHilightRow | goExUsePasteDelimCharTab;
  top->addWidget(XStringGridActe, 1);

  auto* bar = new QHBoxLayout;
  auto tb = [this, bar](const char* name, const QString& glyph, int line, const char* ro) {
    QToolButton* b = RecToolButton(this, name, glyph, line, ro);
    bar->addWidget(b);
    return b;
  };
  ButtonAdd = tb("ButtonAddAct", QStringLiteral("+"), 6544, "Adăugaţi un act");
  ButtonDel = tb("ButtonDelAct", QStringLiteral("\u2212"), 6545, "Ştergeţi actul sau actele");
  ButtonUp = tb("ButtonUp", QStringLiteral("\u25B2"), 6546, "Mutaţi rândul în sus");
  ButtonDown = tb("ButtonDown", QStringLiteral("\u25BC"), 6547, "Mutaţi rândul în jos");
  CheckBoxAccNoData = new QCheckBox(RecTxt(6550, "Acceptă actele fără dată"), this);
  CheckBoxAccNoData->setObjectName(QStringLiteral("CheckBoxAccNoData"));
  CheckBoxAccNoData->setToolTip(RecHint(
      6550, "Setare utilă pentru generarea documentelor cadastrale chiar dacă nu este cunoscută data actului"));
  CheckBoxAccNoData->setEnabled(false);
  bar->addWidget(CheckBoxAccNoData);
  bar->addStretch();
  FBar = bar;
  ButtonAddFav = tb("ButtonAddFav", QStringLiteral("\u2606"), 6548,
                    "Adăugaţi documentul selectat la lista cu documentele favorite");
  ButtonLoadFav = tb("ButtonLoadFav", QStringLiteral("\u2605"), 6549,
                     "Preluaţi un document din lista cu documentele favorite");
  top->addLayout(bar);
  FBarBelow = new QHBoxLayout;
  top->addLayout(FBarBelow);

  PopupMenu = new QMenu(this);
  auto item = [this](int line, const char* ro, const QKeySequence& key, std::function<void()> run) {
    QAction* a = PopupMenu->addAction(RecTxt(line, ro));
    if (!key.isEmpty()) a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(a, &QAction::triggered, this, std::move(run));
    addAction(a);
    return a;
  };
  ActionEdit = item(6516, "Editaţi", {}, [this] { EditCurrentDeed(); });
  FViewSep = PopupMenu->addSeparator();
  ActionViewFile = item(6517, "Vizualizaţi fişierul", QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { ViewFile(); });
  PopupMenu->addSeparator();
  ActionFind = item(6520, "Căutaţi ...", QKeySequence(Qt::CTRL | Qt::Key_F),
                    [this] { XStringGridActe->ShowFindReplace(false); });
  ActionFindNext = item(6521, "Căutaţi următorul ...", QKeySequence(Qt::Key_F3), [this] {
    const ui::TFindReplaceLast& l = ui::FindReplaceLast();
    bool inside = false;
    if (!l.TextToFind.isEmpty())
      XStringGridActe->FindText(l.TextToFind, inside, l.OnlyAscii, l.CaseSensitive, true, true, false, l.InSelection);
  });
  ActionReplace = item(6551, "Înlocuiţi ...", QKeySequence(Qt::CTRL | Qt::Key_H),
                       [this] { XStringGridActe->ShowFindReplace(true); });
  PopupMenu->addSeparator();
  QMenu* fit = PopupMenu->addMenu(RecTxt(6522, "Potrivire automată"));
  connect(fit->addAction(RecTxt(6523, "Potrivire automată după conţinut")), &QAction::triggered, this,
          [this] { XStringGridActe->AutoFitToContents(1); });
  connect(fit->addAction(RecTxt(6524, "Potrivire automată în fereastră")), &QAction::triggered, this,
          [this] { XStringGridActe->AutoFitToWindow(XStringGridActe->viewport()->width(), 0); });
  PopupMenu->addSeparator();
  ActionCut = item(6525, "Decupaţi", QKeySequence(Qt::CTRL | Qt::Key_X), [this] { Cut(); });
  ActionCopy = item(6526, "Copiaţi", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { Copy(); });
  ActionPaste = item(6527, "Inseraţi", QKeySequence(Qt::CTRL | Qt::Key_V), [this] { Paste(); });
  PopupMenu->addSeparator();
  ActionDelete = item(6528, "Ştergeţi", QKeySequence(Qt::Key_Delete), [this] { ClearCells(); });
  // Delete with Shift or Ctrl clears as Delete does (the grid's own clearing
  // would write past the frame).
  ActionDelete->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::SHIFT | Qt::Key_Delete),
                              QKeySequence(Qt::CTRL | Qt::Key_Delete)});
  PopupMenu->addSeparator();
  ActionSelectAll = item(6529, "Selectaţi tot", QKeySequence(Qt::CTRL | Qt::Key_A),
                         [this] { XStringGridActe->SelectAllCells(); });
  // The items' names, by which they take their pictures.
  for (const auto& [a, name] :
       std::initializer_list<std::pair<QAction*, const char*>>{{ActionEdit, "ActeEdit"},
                                                               {ActionViewFile, "ActeViewFile"},
                                                               {ActionFind, "ActeFind"},
                                                               {ActionFindNext, "ActeFindNext"},
                                                               {ActionReplace, "ActeReplace"},
                                                               {ActionCut, "ActeCut"},
                                                               {ActionCopy, "ActeCopy"},
                                                               {ActionPaste, "ActePaste"},
                                                               {ActionDelete, "ActeDelete"},
                                                               {ActionSelectAll, "ActeSelectAll"}})
    a->setObjectName(QLatin1String(name));
  fit->menuAction()->setObjectName(QStringLiteral("ActeAutoFit"));
  fit->actions().value(0)->setObjectName(QStringLiteral("ActeAutoFitToContents"));
  fit->actions().value(1)->setObjectName(QStringLiteral("ActeAutoFitToWindow"));
  XStringGridActe->PopupMenu = PopupMenu;

  connect(ButtonAdd, &QToolButton::clicked, this, [this] { AddDeed(); });
  connect(ButtonDel, &QToolButton::clicked, this, [this] { DeleteDeeds(); });
  connect(ButtonUp, &QToolButton::clicked, this, [this] { MoveRow(false); });
  connect(ButtonDown, &QToolButton::clicked, this, [this] { MoveRow(true); });
  connect(ButtonAddFav, &QToolButton::clicked, this, [this] { AddToFavorites(); });
  connect(ButtonLoadFav, &QToolButton::clicked, this, [this] { LoadFromFavorites(); });
  connect(CheckBoxAccNoData, &QCheckBox::clicked, this, [this] { SetModificat(true); });

  XStringGridActe->viewport()->installEventFilter(this);
  XStringGridActe->OnCellSelected = [this](TXStringGrid*, int, int row) {
    VerifButTabelActe(row);
    UpdateAccNoData();
  };
  XStringGridActe->OnEnter = [this](TXStringGrid*) {
    ui::HideColorHint();
    SetEnabledMenuGrid();
  };
  XStringGridActe->OnExit = [this](TXStringGrid*) {
    if (XStringGridActe->Modified) FModificat = true;
    VerifButTabelActe(XStringGridActe->Row());
    SaveDeedListFromGrid();
  };
}

TFrameActe::~TFrameActe() = default;

void TFrameActe::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  PlaceAccNoData();
}

// The check box stays in the bar while the bar shows its whole caption;
// in a narrower frame it goes to the row under the bar.
void TFrameActe::PlaceAccNoData() {
  if (!FBar || !FBarBelow) return;
  const int spacing = std::max(0, FBar->spacing());
  int need = FBar->contentsMargins().left() + FBar->contentsMargins().right();
  for (QToolButton* b : {ButtonAdd, ButtonDel, ButtonUp, ButtonDown, ButtonAddFav, ButtonLoadFav})
    need += b->sizeHint().width() + spacing;
  need += CheckBoxAccNoData->sizeHint().width();
  const bool below = need > width();
  const bool isBelow = FBarBelow->indexOf(CheckBoxAccNoData) >= 0;
  if (below == isBelow) return;
  if (below) {
    FBar->removeWidget(CheckBoxAccNoData);
    FBarBelow->addWidget(CheckBoxAccNoData);
    FBarBelow->addStretch();
  } else {
    FBarBelow->removeWidget(CheckBoxAccNoData);
    while (QLayoutItem* it = FBarBelow->takeAt(0)) delete it;
    FBar->insertWidget(4, CheckBoxAccNoData);
  }
}

void TFrameActe::InitFrame(int colIdxScanFile) {
  TXStringGrid* g = XStringGridActe;
  FLayout = IsSystematicMode ? ActeLayoutSC(GWorkTipActSpec) : colIdxScanFile > 0 ? ActeLayoutCM() : ActeLayoutCP();
  FLayout.ColScanFile = colIdxScanFile > 0 ? colIdxScanFile : 0;
  FNumeJud.clear();
  const int cols = FLayout.ColCount();
  g->SetColCount(cols);
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  auto textEditor = [this](int maxLen) {
    auto* e = new TEditCellEditor(this);
    if (maxLen > 0) e->SetMaxLength(maxLen);
    return e;
  };
  for (int c = 0; c < cols; ++c) {
    // The scanned file's header and width wherever it stands (a frame without it has column 0 as its own).
    const int src = FLayout.ColScanFile > 0 && c == FLayout.ColScanFile ? 8 : c;
    g->Columns(c)->SetCaption(c == 0 ? QString() : RecTxt(6535 + src, frameacte::kHeaders[src]));
    g->Columns(c)->SetWidth(frameacte::kWidths[src] * dpi / 96);
    g->Columns(c)->HeaderAlignment = plovit::taCenter;
  }
  g->SetCells(0, 0, QStringLiteral("\u270E"));
  g->Columns(0)->SetLockedForChanges(true);
  g->Columns(kActeColNumber)->Alignment = plovit::taCenter;
  g->Columns(kActeColNumber)->SetEditor(textEditor(0));
  DateEditor = new TDateTimePickerCellEditor(this);
  DateEditor->SetFormat(QStringLiteral("dd.MM.yyyy"));
  g->Columns(kActeColDate)->SetEditor(DateEditor);
  TypeEditor = new TComboCellEditor(this);
  TypeEditor->DropDownStyle = dsFixed;
  TypeEditor->StopEditAfterSelectItem = true;
  FillDeedTypeItems(*TypeEditor);
  g->Columns(kActeColType)->SetEditor(TypeEditor);
  g->Columns(kActeColAuthority)->SetEditor(textEditor(0));
  if (FLayout.Systematic) {
    auto* cur = new TComboCellEditor(this);
    cur->SetItems(DeedCurrencyCodes());
    cur->SetDropDownCount(16);
    cur->StopEditAfterSelectItem = true;
    g->Columns(kActeColCurrency)->SetEditor(cur);
    g->Columns(kActeColCurrency)->Alignment = plovit::taCenter;
    auto* val = textEditor(0);
    val->CellFormat().CellType = ctReal;
    g->Columns(kActeColValue)->SetEditor(val);
    g->Columns(kActeColValue)->Alignment = plovit::taRightJustify;
    g->Columns(kActeColNotes)->SetEditor(textEditor(0));
  }
  if (FLayout.ColScanFile > 0) {
    FScanEditor = textEditor(512);
    FScanEditor->hasElipsis = true;
    FScanEditor->ElipsisHint = RecTxt(6531, "Alegeţi fişierul cu actul scanat");
    FScanEditor->OnElipsisClick = [this](QObject*) {
      const int row = XStringGridActe->Row();
      XStringGridActe->ForceToStopCellEditing();
      const QString file = RecordsOpenScanFile(this, ResolvedScanFile(row), BaseDirAttach1, BaseDirAttach2);
      if (file.isEmpty()) return;
      XStringGridActe->SetCell(FLayout.ColScanFile, row,
                               RelativeScanPath(file, frameacte::Dir(BaseDirAttach1), frameacte::Dir(BaseDirAttach2)));
      SetModificat(true);
    };
    FScanEditor->OnExitEdit = [this](QObject*, int, int, int, bool changed, QString& text) {
      QString t = text;
      for (qsizetype i = t.size() - 1; i >= 0; --i)
        if (!IsValidPathChar(t[i])) t.remove(i, 1);
      t = RelativeScanPath(t, frameacte::Dir(BaseDirAttach1), frameacte::Dir(BaseDirAttach2));
      if (changed || t != text) FModificat = true;
      text = t;
    };
    g->Columns(FLayout.ColScanFile)->SetEditor(FScanEditor);
  } else {
    ActionViewFile->setShortcut({});
    ActionViewFile->setVisible(false);
    FViewSep->setVisible(false);
  }
  {
    TIniFis ini(VudIniFileName, true);
    ButtonLoadFav->setEnabled(ini.ReadInteger(QStringLiteral("Documents favorites"), QStringLiteral("Count"), 0) > 0);
  }
  frame::IniFonts().SetXStringGridFonts(g, false);
  g->SetDefaultRowHeight(18 * dpi / 96 + 1);
  g->SetFirstRowHeight(g->Columns(0)->HeaderFont, 1);
  SetAccGridTab(GAccGridTab);
  VerifButTabelActe(1);
  SetModificat(false);
  FStopDblClick = false;
}

bool TFrameActe::Modificat() const { return FModificat || XStringGridActe->Modified; }
void TFrameActe::SetModificat(bool on) {
  FModificat = on;
  XStringGridActe->Modified = on;
  if (on && OnModified) OnModified();
}
void TFrameActe::SetAccGridTab(bool on) {
  if (on) XStringGridActe->Options |= goTabs;
  else XStringGridActe->Options &= ~unsigned(goTabs);
}

int32_t TFrameActe::Tag(int row) const {
  const TCellObject o = XStringGridActe->Objects(kActeColNumber, row);
  return o.kind == TCellObject::Integer ? int32_t(o.value) : 0;
}

TDeed TFrameActe::DeedOfRow(int row) const {
  TXStringGrid* g = XStringGridActe;
  if (row < 1 || row >= g->RowCount()) return {};
  QStringList cells;
  for (int c = 0; c < g->ColCount(); ++c) cells << g->Cells(c, row);
  const int32_t tag = Tag(row);
  auto it = tag ? FWritten.find(tag) : FWritten.end();
  return ActeCellsToDeed(cells, FLayout, it == FWritten.end() ? nullptr : &it->second);
}

void TFrameActe::WriteDeed(int row, const TDeed& d, int32_t origin) {
  TXStringGrid* g = XStringGridActe;
  if (row >= g->RowCount()) g->SetRowCount(row + 1);
  const int32_t chk = d.GetIdChkSum();
  FWritten[chk] = d;
  if (origin) FOrigin[chk] = origin;
  const QStringList cells = DeedToActeCells(d, FLayout);
  for (int c = 1; c < g->ColCount() && c < cells.size(); ++c) g->SetCells(c, row, cells[c]);
  g->SetObjects(kActeColNumber, row, TCellObject::Int(chk));
  g->viewport()->update();
}

void TFrameActe::Clear() {
  FDeedList.Clear();
  FLstOldChksum.clear();
  XStringGridActe->SetRowCount(2);
  for (int c = 0; c < XStringGridActe->ColCount(); ++c) {
    XStringGridActe->SetCells(c, 1, QString());
    XStringGridActe->SetObjects(c, 1, TCellObject());
  }
  XStringGridActe->SetRow(1);
  XStringGridActe->SetCol(1);
  VerifButTabelActe(1);
}

void TFrameActe::LoadDeedListInGrid(int rowStart, const TDeedList& list, bool fromOwner) {
  TXStringGrid* g = XStringGridActe;
  const TDeedList l = list;  // list may be FDeedList
  if (fromOwner) FOrigin.clear(), FWritten.clear();
  if (l.Count() == 0) {
    g->SetRowCount(2);
    for (int c = 0; c < g->ColCount(); ++c) g->SetCells(c, 1, QString()), g->SetObjects(c, 1, TCellObject());
  } else {
    rowStart = std::max(rowStart, 1);
    g->SetRowCount(rowStart + l.Count());
    for (int i = 0; i < l.Count(); ++i) {
      const int row = rowStart + i;
      for (int c = 0; c < g->ColCount(); ++c) g->SetCells(c, row, QString()), g->SetObjects(c, row, TCellObject());
      const TDeed d = l.GetDeed(i);
      WriteDeed(row, d, fromOwner ? d.GetIdChkSum() : 0);
    }
    g->SetRow(rowStart);
    g->SetCol(1);
  }
  g->SetCells(0, 0, QStringLiteral("\u270E"));
  CheckBoxAccNoData->setChecked(l.FAccNoData);
  if (&list != &FDeedList) {
    FDeedList.FAccNoData = l.FAccNoData;
    FDeedList.FScanFileExtrCF = l.FScanFileExtrCF;
    FDeedList.FScanFileActeTot = l.FScanFileActeTot;
  }
  UpdateAccNoData();
  SetEnabledMenuGrid();
  VerifButTabelActe(g->Row());
}

void TFrameActe::UpdateAccNoData() {
  TXStringGrid* g = XStringGridActe;
  bool noDate = false;
  if (!g->IsEmpty())
    for (int r = 1; r < g->RowCount() && !noDate; ++r) noDate = g->Cells(kActeColDate, r).trimmed().isEmpty();
  CheckBoxAccNoData->setEnabled(noDate);
}

void TFrameActe::SaveDeedListFromGrid() {
  UpdateAccNoData();
  TXStringGrid* g = XStringGridActe;
  const QString extr = FDeedList.FScanFileExtrCF, tot = FDeedList.FScanFileActeTot;
  const bool acc = FDeedList.FAccNoData;
  FDeedList.Clear();
  FLstOldChksum.clear();
  FDeedList.FScanFileExtrCF = extr, FDeedList.FScanFileActeTot = tot, FDeedList.FAccNoData = acc;
  if (!g->IsEmpty())
    for (int r = 1; r < g->RowCount(); ++r) {
      FDeedList.Add(DeedOfRow(r), false);
      auto it = FOrigin.find(Tag(r));
      FLstOldChksum << (it == FOrigin.end() ? 0 : it->second);
    }
  if (CheckBoxAccNoData->isEnabled()) FDeedList.FAccNoData = CheckBoxAccNoData->isChecked();
}

bool TFrameActe::DropEmptyRows() {
  TXStringGrid* g = XStringGridActe;
  if (g->IsEmpty()) return false;
  bool dropped = false;
  for (int r = g->RowCount() - 1; r >= 1; --r)
    if (g->RowIsEmpty(r)) {
      g->DeleteRow(r, false, false);
      dropped = true;
    }
  if (!dropped) return false;
  g->SetRow(std::min(std::max(g->Row(), 1), g->RowCount() - 1));
  SaveDeedListFromGrid();
  SetEnabledMenuGrid();
  VerifButTabelActe(g->Row());
  SetModificat(true);
  return true;
}

TDeedList& TFrameActe::GetDeedList() {
  if (CheckBoxAccNoData->isEnabled()) FDeedList.FAccNoData = CheckBoxAccNoData->isChecked();
  return FDeedList;
}

void TFrameActe::SelectDataRow(int row) {
  if (row < 1 || row >= XStringGridActe->RowCount()) return;
  XStringGridActe->SetRow(row);
  XStringGridActe->SetCol(std::clamp(XStringGridActe->Col(), 1, XStringGridActe->ColCount() - 1));
  XStringGridActe->SelectRow(row);
}

void TFrameActe::SelectDeedInGrid(int32_t idChkSum) {
  if (idChkSum == 0 || FDeedList.Count() == 0) return;
  const int i = FDeedList.FindDeedIdChkSum(idChkSum);
  if (i >= 0) SelectDataRow(i + 1);
}

void TFrameActe::VerifButTabelActe(int row) {
  TXStringGrid* g = XStringGridActe;
  ButtonAdd->setEnabled(g->GetPossibleToAddRow(row));
  ButtonDel->setEnabled(g->GetPossibleToDelRow(row));
  ButtonUp->setEnabled(g->GetPossibleToMoveUpRow(row));
  ButtonDown->setEnabled(g->GetPossibleToMoveDownRow(row));
  bool data = false;
  if (row >= 1 && row < g->RowCount())
    for (int c = 1; c < g->ColCount() && !data; ++c) data = c != kActeColDate && !g->Cells(c, row).trimmed().isEmpty();
  ButtonAddFav->setEnabled(data);
}

QString TFrameActe::ResolvedScanFile(int row) const {
  if (FLayout.ColScanFile <= 0 || row < 1 || row >= XStringGridActe->RowCount()) return {};
  const QString n = XStringGridActe->Cells(FLayout.ColScanFile, row).trimmed();
  return n.isEmpty() ? QString() : ResolveScanPath(n, frameacte::Dir(BaseDirAttach1), frameacte::Dir(BaseDirAttach2));
}

void TFrameActe::SetEnabledMenuGrid() {
  ui::HideColorHint();
  const QString f = ResolvedScanFile(XStringGridActe->Row());
  ActionViewFile->setEnabled(!f.isEmpty() && QFileInfo(f).isFile());
  ActionCut->setEnabled(XStringGridActe->EnabledToCut());
  ActionCopy->setEnabled(XStringGridActe->EnabledToCopy());
  ActionPaste->setEnabled(XStringGridActe->EnabledToPaste());
  ActionDelete->setEnabled(XStringGridActe->EnabledToDelete());
}

void TFrameActe::StopAllEditing() {
  XStringGridActe->ForceToStopCellEditing();
  if (XStringGridActe->Modified) FModificat = true;
  VerifButTabelActe(XStringGridActe->Row());
  SaveDeedListFromGrid();
}

void TFrameActe::EditCurrentDeed() {
  TXStringGrid* g = XStringGridActe;
  const int row = g->Row();
  if (row < 1 || row >= g->RowCount()) return;
  SelectDataRow(row);
  TDeed d = DeedOfRow(row);
  bool acc = CheckBoxAccNoData->isChecked(), changed = false;
  if (ShowFormIntDeed(window(), FNumeJud, FLayout.ColScanFile > 0, d, acc, changed)) {
    const int32_t old = Tag(row);
    auto it = FOrigin.find(old);
    WriteDeed(row, d, it == FOrigin.end() ? 0 : it->second);
    SaveDeedListFromGrid();
    if (acc) CheckBoxAccNoData->setChecked(true);
    if (changed) SetModificat(true);
    VerifButTabelActe(row);
  }
  FStopDblClick = false;
}

void TFrameActe::AddDeed() {
  TXStringGrid* g = XStringGridActe;
  // An empty list shows one empty row: the first deed goes into it, not
  // below it.
  if (g->RowCount() == 2 && g->RowIsEmpty(1) && !Tag(1)) {
    g->SetRow(1);
  } else {
    if (!g->GetPossibleToInsertRow()) {
      VerifButTabelActe(g->Row());
      return;
    }
    const int row = g->Row() + 1;
    g->InsertRow(row);
    for (int c = 0; c < g->ColCount(); ++c) g->SetObjects(c, row, TCellObject());
    g->SetRow(row);
  }
  EditCurrentDeed();
  SaveDeedListFromGrid();
  SetModificat(true);
}

void TFrameActe::DeleteDeeds() {
  TXStringGrid* g = XStringGridActe;
  ui::HideColorHint();
  ui::CloseFindReplaceDialog();
  g->FixSelectionToAllCols();
  int from = 0, to = 0;
  g->GetRowsFromTo(from, to);
  from = std::max(from, 1);
  if (!g->SelectionIsEmpty() && AskQuestionVUD(from == to ? 302 : 3020) != mrYes) return;
  for (int r = to; r >= from; --r) g->DeleteRow(r);
  SaveDeedListFromGrid();
  SetModificat(true);
  VerifButTabelActe(g->Row());
}

void TFrameActe::MoveRow(bool down) {
  TXStringGrid* g = XStringGridActe;
  const TGridRect sel = g->SelRect();
  const int from = sel.Top;
  if (sel.Top != sel.Bottom) return;
  const int other = from + (down ? 1 : -1);
  if (other < 1 || other >= g->RowCount()) return;
  if (g->SwapRows(from, other, true)) {
    SelectDataRow(other);
    SaveDeedListFromGrid();
    SetModificat(true);
  }
  VerifButTabelActe(g->Row());
}

void TFrameActe::AddToFavorites() {
  XStringGridActe->setFocus();
  const int row = XStringGridActe->Row();
  if (row < 1 || row >= XStringGridActe->RowCount()) return;
  QString msg;
  const bool added = AddDeedToFavorites(DeedOfRow(row), msg);
  if (!msg.isEmpty()) ui::ShowColorHint(XStringGridActe, msg, 0, false, false, 0);
  if (added) ButtonLoadFav->setEnabled(true);
}

void TFrameActe::LoadFromFavorites() {
  TDeed d;
  int count = 0;
  const TFavChooser chooser = [this](const QString& word, TStringList& items, int& selected, bool& changed) {
    selected = -1;
    return ui::DlgSelItem(window(), font().family(), word, QString(), false, true, false, true, items, {}, selected,
                          changed) == 1;
  };
  const bool picked = SelectDeedFromFavorites(chooser, d, count);
  ButtonLoadFav->setEnabled(count > 0);
  if (!picked) return;
  WriteDeed(std::max(XStringGridActe->Row(), 1), d, 0);
  SaveDeedListFromGrid();
  SetModificat(true);
  VerifButTabelActe(XStringGridActe->Row());
}

void TFrameActe::ViewFile() {
  const QString f = OpenableScanPath(ResolvedScanFile(XStringGridActe->Row()));
  if (f.isEmpty()) return;
  XStringGridActe->SetCol(FLayout.ColScanFile);
  plovit::OpenLocalPath(f);
}

void TFrameActe::Copy() {
  TXStringGrid* g = XStringGridActe;
  const TGridRect s = g->SelRect();
  QVector<int32_t> tags;
  for (int r = s.Top; r <= s.Bottom; ++r)
    for (int c = s.Left; c <= s.Right; ++c) tags << (c == kActeColNumber ? Tag(r) : 0);
  QByteArray bytes = WriteGridActeTags(s.Right - s.Left + 1, s.Bottom - s.Top + 1, tags);
  QBuffer buf(&bytes);
  buf.open(QIODevice::ReadOnly);
  ClipboardSetData(&buf, frameacte::ClipFormat(), g->GetSelectedTexts(false));
  ActionPaste->setEnabled(true);
}

void TFrameActe::Cut() {
  Copy();
  XStringGridActe->CutSelection(false, false);
  UpdateAccNoData();
  SaveDeedListFromGrid();
  SetModificat(true);
}

void TFrameActe::Paste() {
  TXStringGrid* g = XStringGridActe;
  if (!g->EnabledToPaste()) return;
  // Known row tags: the deeds this frame wrote; a tag of another frame's deed
  // brings no fields of its own (the cells hold them).
  g->PasteAndSelect([this](TXStringGrid* grid) {
    if (!ClipboardHasFormat(frameacte::ClipFormat())) return;
    QBuffer buf;
    buf.open(QIODevice::ReadWrite);
    if (!ClipboardGetData(&buf, frameacte::ClipFormat())) return;
    const TGridRect s = grid->SelRect();
    QVector<int32_t> tags;
    QString why;
    if (!ReadGridActeTags(buf.data(), s.Right - s.Left + 1, s.Bottom - s.Top + 1, tags, &why)) {
      std::fprintf(stderr, "deeds paste: row tags refused: %s\n", qPrintable(why));
      return;
    }
    int i = 0;
    for (int r = s.Top; r <= s.Bottom; ++r)
      for (int c = s.Left; c <= s.Right; ++c, ++i) grid->SetObjects(c, r, tags[i] ? TCellObject::Int(tags[i]) : TCellObject());
  });
  UpdateAccNoData();
  SaveDeedListFromGrid();
  SetModificat(true);
  VerifButTabelActe(g->Row());
}

void TFrameActe::ClearCells() {
  XStringGridActe->ClearSelection(false);
  UpdateAccNoData();
  SaveDeedListFromGrid();
  SetModificat(true);
}

void TFrameActe::PointAt(int col, int row) {
  if (GMutaMouse) XStringGridActe->CellCenterToMouse(col, row);
}

bool TFrameActe::IsValidDate(uint8_t operType) {
  TXStringGrid* g = XStringGridActe;
  if (!g->IsEmpty())
    for (int r = 1; r < g->RowCount(); ++r)
      if (g->RowIsEmpty(r)) {
        g->setFocus();
        SelectDataRow(r);
        ShowMsgVUD(1510, QString::number(r));
        PointAt(kActeColNumber, r);
        FStopDblClick = false;
        return false;
      }
  SaveDeedListFromGrid();
  if ((operType == 2 || operType == 5) && FDeedList.Count() == 0) return true;
  int i1 = -1, i2 = -1, errCol = 0;
  int32_t err = 0, chk = 0;
  QString s1, s2;
  if (FDeedList.IsValidAll(operType, FLayout.ColScanFile > 0, i1, i2, errCol, err, chk, s1, s2)) return true;
  switch (err) {
    case 15:
      ShowMsgVUD(err);
      g->setFocus();
      g->SetCol(kActeColNumber);
      PointAt(kActeColNumber, 1);
      break;
    case 17:
      SelectDataRow(i1 + 1);
      ShowMsgVUD(err);
      g->setFocus();
      if (GMutaMouse) QCursor::setPos(ButtonDel->mapToGlobal(ButtonDel->rect().center()));
      SelectDataRow(i2 + 1);
      break;
    case 128:
      SelectDataRow(i1 + 1);
      ShowMsgVUD(err, s1);
      g->setFocus();
      PointAt(FLayout.ColScanFile, i2 + 1);
      SelectDataRow(i2 + 1);
      break;
    default: {
      SelectDataRow(i1 + 1);
      ShowMsgVUD(err, s1, s2);
      const int col = errCol >= 1 && errCol < g->ColCount() ? errCol : kActeColNumber;
      g->SetCol(col);
      PointAt(col, i1 + 1);
      break;
    }
  }
  FStopDblClick = false;
  return false;
}

bool TFrameActe::eventFilter(QObject* o, QEvent* e) {
  TXStringGrid* g = XStringGridActe;
  // The in-place editors live on the viewport: a double-click in the editor
  // of the current cell is a double-click inside the current row.
  if (o == g->viewport() && e->type() == QEvent::ChildAdded) {
    if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child())) w->installEventFilter(this);
    return false;
  }
  if (o != g->viewport()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && e->type() == QEvent::MouseButtonDblClick && w->parentWidget() == g->viewport() &&
        !qobject_cast<QAbstractButton*>(w) && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
        g->Row() >= 1) {
      if (FStopDblClick) {
        FStopDblClick = false;
        return false;
      }
      g->ForceToStopCellEditing();
      if (g->Modified) FModificat = true;
      EditCurrentDeed();
      return true;
    }
    return QWidget::eventFilter(o, e);
  }
  if (e->type() == QEvent::MouseMove) {
    int col = -1, row = -1;
    QString hint;
    if (g->MouseToCell(static_cast<QMouseEvent*>(e)->position().toPoint(), col, row) && row >= 1) {
      if (col == 0) hint = RecTxt(6552, "Editaţi actul");
      else if (col == FLayout.ColScanFile) hint = ResolvedScanFile(row);
      else if ((col == 1 || col == 3 || col == 4 || col == 7) &&
               g->fontMetrics().horizontalAdvance(g->Cells(col, row)) > g->ColWidths(col) - g->S(4))
        hint = g->Cells(col, row);
    }
    if (g->viewport()->toolTip() != hint) g->viewport()->setToolTip(hint);
    return false;
  }
  if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick) return false;
  auto* m = static_cast<QMouseEvent*>(e);
  int col = -1, row = -1;
  if (!g->MouseToCell(m->position().toPoint(), col, row) || row < 1) return false;
  if (m->button() == Qt::LeftButton && col == 0 && e->type() == QEvent::MouseButtonPress) {
    FStopDblClick = true;
    SelectDataRow(row);
    if (!FormIntDeedIsOpen) EditCurrentDeed();
    FStopDblClick = true;
    return true;
  }
  if (e->type() == QEvent::MouseButtonDblClick && m->button() == Qt::LeftButton && col > 0) {
    if (FStopDblClick || row != g->Row()) {
      FStopDblClick = false;
      return false;
    }
    EditCurrentDeed();
    return true;
  }
  if (m->button() == Qt::RightButton) {
    if (!g->CellIsSelected(col, row)) {
      g->SetRow(row);
      g->SetCol(std::max(col, 1));
    }
    SetEnabledMenuGrid();
    PopupMenu->popup(m->globalPosition().toPoint());
    return true;
  }
  FStopDblClick = false;
  return false;
}

}  // namespace plovit::cadastre::gui
