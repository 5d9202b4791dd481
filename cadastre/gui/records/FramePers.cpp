#include "FramePers.h"
#include "ShellOpen.h"

#include <QAction>
#include <QApplication>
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
#include "FavPick.h"
#include "FisUtil.h"
#include "FrmFindReplace.h"
#include "FrmIntPers.h"
#include "HintWindows.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "IniFonts.h"
#include "RecordsKit.h"
#include "ScanFiles.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace framepers {

const int kWidths[8] = {24, 100, 36, 100, 108, 107, 100, 200};
const char* const kHeaders[8] = {"", "Nume /\nDenumire", "Iniţi-\nala", "Prenume", "CNP /\nCUI", "Tip persoană",
                                 "Adresa", "Fişierul cu actul de identitate scanat"};

QString Dir(const QString& d) { return d.isEmpty() || d.endsWith(u'/') ? d : d + u'/'; }

}  // namespace framepers

QStringList PersonToPersCells(const TPerson& p, bool useAddress, bool useScanFile) {
  QStringList c = {QString(), p.LastName(), p.GetFatherIni(), p.FirstName(),
                   p.CnpCui == QLatin1String("0") ? QString() : p.CnpCui, PersTypeLabel(p.PersType)};
  if (useAddress) c << p.Address.GetText();
  if (useAddress && useScanFile) c << p.ScanFile;
  return c;
}

TFramePers::TFramePers(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FramePers"));
  RecSetWindowFont(this);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  LabelTitle = new QLabel(RecTxt(6500, "Titulari / Persoane"), this);
  LabelTitle->setObjectName(QStringLiteral("LabelTitlePers"));
  LabelTitle->setAlignment(Qt::AlignCenter);
  top->addWidget(LabelTitle);

  XStringGridPers = new TXStringGrid(this);
  XStringGridPers->setObjectName(QStringLiteral("XStringGridPers"));
  XStringGridPers->SetColCount(8);
  XStringGridPers->SetRowCount(2);
  XStringGridPers->SetFixedRows(1);
  XStringGridPers->SetFixedCols(1);
  XStringGridPers->Options = goEditing | goTabs;
  XStringGridPers->OptionsEx = goExHilightRow | goExUsePasteDelimCharTab | goExMultiLineOnlyForHeader;
  top->addWidget(XStringGridPers, 1);

  auto* bar = new QHBoxLayout;
  auto tb = [this, bar](const char* name, const QString& glyph, int line, const char* ro) {
    QToolButton* b = RecToolButton(this, name, glyph, line, ro);
    bar->addWidget(b);
    return b;
  };
  ButtonAdd = tb("ButtonAddPers", QStringLiteral("+"), 6508, "Adăugaţi o persoană");
  ButtonDel = tb("ButtonDelPers", QStringLiteral("\u2212"), 6509, "Ştergeţi persoana sau persoanele");
  ButtonUp = tb("ButtonUp", QStringLiteral("\u25B2"), 6510, "Mutaţi rândul în sus");
  ButtonDown = tb("ButtonDown", QStringLiteral("\u25BC"), 6511, "Mutaţi rândul în jos");
  ButtonSortAlpha = tb("ButtonSortAlpha", QStringLiteral("A\u2193"), 6512, "Ordonaţi alfabetic persoanele");
  ButtonSortCota = tb("ButtonSortCota", QStringLiteral("%\u2193"), 6513,
                      "Ordonaţi persoanele după cota indiviză în proprietate din teren");
  bar->addStretch();
  ButtonAddFav = tb("ButtonAddFav", QStringLiteral("\u2606"), 6514,
                    "Adăugaţi persoana selectată la lista cu persoanele favorite");
  ButtonLoadFav = tb("ButtonLoadFav", QStringLiteral("\u2605"), 6515,
                     "Preluaţi o persoană din lista cu persoanele favorite");
  top->addLayout(bar);

  PopupMenu = new QMenu(this);
  auto item = [this](int line, const char* ro, const QKeySequence& key, std::function<void()> run) {
    QAction* a = PopupMenu->addAction(RecTxt(line, ro));
    if (!key.isEmpty()) a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(a, &QAction::triggered, this, std::move(run));
    addAction(a);
    return a;
  };
  ActionEdit = item(6516, "Editaţi", {}, [this] { EditCurrentPerson(); });
  FViewSep = PopupMenu->addSeparator();
  ActionViewFile = item(6517, "Vizualizaţi fişierul", QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { ViewFile(); });
  PopupMenu->addSeparator();
  ActionSortAlpha = item(6518, "Ordonaţi alfabetic ...", {}, [this] { SortAlpha(); });
  ActionSortCota = item(6519, "Ordonaţi după cota indiviză ...", {}, [this] { SortCota(); });
  PopupMenu->addSeparator();
  ActionFind = item(6520, "Căutaţi ...", QKeySequence(Qt::CTRL | Qt::Key_F),
                    [this] { XStringGridPers->ShowFindReplace(false); });
  ActionFindNext = item(6521, "Căutaţi următorul ...", QKeySequence(Qt::Key_F3), [this] {
    const ui::TFindReplaceLast& l = ui::FindReplaceLast();
    bool inside = false;
    if (!l.TextToFind.isEmpty())
      XStringGridPers->FindText(l.TextToFind, inside, l.OnlyAscii, l.CaseSensitive, true, true, false, l.InSelection);
  });
  PopupMenu->addSeparator();
  QMenu* fit = PopupMenu->addMenu(RecTxt(6522, "Potrivire automată"));
  connect(fit->addAction(RecTxt(6523, "Potrivire automată după conţinut")), &QAction::triggered, this,
          [this] { XStringGridPers->AutoFitToContents(2); });
  connect(fit->addAction(RecTxt(6524, "Potrivire automată în fereastră")), &QAction::triggered, this,
          [this] { XStringGridPers->AutoFitToWindow(XStringGridPers->viewport()->width(), 0); });
  PopupMenu->addSeparator();
  ActionCut = item(6525, "Decupaţi", QKeySequence(Qt::CTRL | Qt::Key_X), [this] { Copy(true); });
  ActionCopy = item(6526, "Copiaţi", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { Copy(false); });
  ActionPaste = item(6527, "Inseraţi", QKeySequence(Qt::CTRL | Qt::Key_V), [this] { Paste(); });
  PopupMenu->addSeparator();
  ActionDelete = item(6528, "Ştergeţi", QKeySequence(Qt::Key_Delete), [this] { DeleteFromMenu(); });
  // Delete with Shift or Ctrl deletes as Delete does (the grid's own
  // clearing would write past the frame).
  ActionDelete->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::SHIFT | Qt::Key_Delete),
                              QKeySequence(Qt::CTRL | Qt::Key_Delete)});
  PopupMenu->addSeparator();
  ActionSelectAll = item(6529, "Selectaţi tot", QKeySequence(Qt::CTRL | Qt::Key_A),
                         [this] { XStringGridPers->SelectAllCells(); });
  // The items' names, by which they take their pictures.
  for (const auto& [a, name] :
       std::initializer_list<std::pair<QAction*, const char*>>{{ActionEdit, "PersEdit"},
                                                               {ActionViewFile, "PersViewFile"},
                                                               {ActionSortAlpha, "PersSortAlpha"},
                                                               {ActionSortCota, "PersSortCota"},
                                                               {ActionFind, "PersFind"},
                                                               {ActionFindNext, "PersFindNext"},
                                                               {ActionCut, "PersCut"},
                                                               {ActionCopy, "PersCopy"},
                                                               {ActionPaste, "PersPaste"},
                                                               {ActionDelete, "PersDelete"},
                                                               {ActionSelectAll, "PersSelectAll"}})
    a->setObjectName(QLatin1String(name));
  fit->menuAction()->setObjectName(QStringLiteral("PersAutoFit"));
  fit->actions().value(0)->setObjectName(QStringLiteral("PersAutoFitToContents"));
  fit->actions().value(1)->setObjectName(QStringLiteral("PersAutoFitToWindow"));
  XStringGridPers->PopupMenu = PopupMenu;

  connect(ButtonAdd, &QToolButton::clicked, this, [this] { AddPerson(); });
  connect(ButtonDel, &QToolButton::clicked, this, [this] { DeletePersons(); });
  connect(ButtonUp, &QToolButton::clicked, this, [this] { MoveRow(false); });
  connect(ButtonDown, &QToolButton::clicked, this, [this] { MoveRow(true); });
  connect(ButtonSortAlpha, &QToolButton::clicked, this, [this] { SortAlpha(); });
  connect(ButtonSortCota, &QToolButton::clicked, this, [this] { SortCota(); });
  connect(ButtonAddFav, &QToolButton::clicked, this, [this] { AddToFavorites(); });
  connect(ButtonLoadFav, &QToolButton::clicked, this, [this] { LoadFromFavorites(); });

  XStringGridPers->viewport()->installEventFilter(this);
  XStringGridPers->installEventFilter(this);
  XStringGridPers->OnCellSelected = [this](TXStringGrid*, int, int row) {
    ui::HideColorHint();
    VerifButTabelPers(row);
  };
  XStringGridPers->OnEnter = [this](TXStringGrid*) {
    ui::HideColorHint();
    SetEnabledMenuGrid();
  };
  XStringGridPers->OnExit = [this](TXStringGrid*) {
    if (XStringGridPers->Modified) FModificat = true;
    VerifButTabelPers(XStringGridPers->Row());
  };
}

TFramePers::~TFramePers() = default;

void TFramePers::InitFrame(bool useAddress, bool useScanFile, int idxJud, int32_t siruta,
                           std::function<void()> editPersEvent) {
  TXStringGrid* g = XStringGridPers;
  ButtonSortCota->setVisible(IsSystematicMode);
  ActionSortCota->setVisible(IsSystematicMode);
  FUseAddress = useAddress;
  FUseScanFile = useAddress && useScanFile;
  FIdxJud = idxJud, FSiruta = siruta;
  FEditPersEvent = std::move(editPersEvent);
  const int cols = FUseScanFile ? 8 : FUseAddress ? 7 : 6;
  g->SetColCount(cols);
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  for (int c = 0; c < cols; ++c) {
    g->Columns(c)->SetCaption(
        c == 0 ? QString() : RecTxt(6500 + c, framepers::kHeaders[c]).replace(QStringLiteral("\\r\\n"), QStringLiteral("\n")));
    g->Columns(c)->SetWidth(framepers::kWidths[c] * dpi / 96);
    g->Columns(c)->HeaderAlignment = plovit::taCenter;
  }
  g->Columns(kPersColIni)->Alignment = plovit::taCenter;
  g->Columns(0)->SetLockedForChanges(true);
  g->SetCells(0, 0, QStringLiteral("\u270E"));
  for (int c = 1; c < cols; ++c) g->Columns(c)->SetLockedForChanges(c != kPersColScan);
  if (FUseScanFile) {
    FScanEditor = new TEditCellEditor(this);
    FScanEditor->SetMaxLength(512);
    FScanEditor->hasElipsis = true;
    FScanEditor->ElipsisHint = RecTxt(6531, "Alegeţi fişierul cu actul scanat");
    FScanEditor->OnElipsisClick = [this](QObject*) {
      const int row = XStringGridPers->Row();
      const QString file = RecordsOpenScanFile(this, ResolvedScanFile(row), BaseDirAttach1, BaseDirAttach2);
      if (file.isEmpty()) return;
      XStringGridPers->ForceToStopCellEditing();
      const QString rel = RelativeScanPath(file, framepers::Dir(BaseDirAttach1), framepers::Dir(BaseDirAttach2));
      const TPerson* p = PersonOfRow(row);
      TPerson q = p ? *p : TPerson();
      q.SetScanFile(rel);
      WritePerson(row, q);
      FModificat = true;
    };
    FScanEditor->OnExitEdit = [this](QObject*, int, int row, int, bool changed, QString& text) {
      QString t = text;
      for (qsizetype i = t.size() - 1; i >= 0; --i)
        if (!IsValidPathChar(t[i])) t.remove(i, 1);
      t = RelativeScanPath(t, framepers::Dir(BaseDirAttach1), framepers::Dir(BaseDirAttach2));
      const TPerson* p = PersonOfRow(row);
      if (changed || t != text || (p && p->ScanFile != t)) {
        TPerson q = p ? *p : TPerson();
        if (q.ScanFile != t) FModificat = true;
        q.SetScanFile(t);
        text = t;
        WritePerson(row, q);
      }
    };
    g->Columns(kPersColScan)->SetEditor(FScanEditor);
  } else {
    ActionViewFile->setShortcut({});
    ActionViewFile->setVisible(false);
    FViewSep->setVisible(false);
  }
  {
    TIniFis ini(VudIniFileName, true);
    ButtonLoadFav->setEnabled(ini.ReadInteger(QStringLiteral("Persons favorites"), QStringLiteral("Count"), 0) > 0);
  }
  frame::IniFonts().SetXStringGridFonts(g, false);
  g->SetDefaultRowHeight(18 * dpi / 96 + 1);
  g->SetFirstRowHeight(g->Columns(0)->HeaderFont, 2);
  SetAccGridTab(GAccGridTab);
  VerifButTabelPers(1);
  SetModificat(false);
  FStopDblClick = false;
}

bool TFramePers::Modificat() const { return FModificat || XStringGridPers->Modified; }
void TFramePers::SetModificat(bool on) {
  FModificat = on;
  XStringGridPers->Modified = on;
  if (on && OnModified) OnModified();
}
void TFramePers::SetAccGridTab(bool on) {
  if (on) XStringGridPers->Options |= goTabs;
  else XStringGridPers->Options &= ~unsigned(goTabs);
}

int TFramePers::DataRows() const { return XStringGridPers->RowCount() - 1; }

const TPerson* TFramePers::PersonOfRow(int row) const {
  if (row < 1 || row >= XStringGridPers->RowCount()) return nullptr;
  const TCellObject o = XStringGridPers->Objects(kPersColName, row);
  if (o.kind != TCellObject::Integer) return nullptr;
  auto it = FPersons.find(o.value);
  return it == FPersons.end() ? nullptr : &it->second;
}

int TFramePers::NewKey(const TPerson& p) {
  const intptr_t k = FNextKey++;
  FPersons[k] = p;
  return int(k);
}

void TFramePers::ReleaseUnused() {
  std::map<intptr_t, TPerson> kept;
  for (int r = 1; r < XStringGridPers->RowCount(); ++r) {
    const TCellObject o = XStringGridPers->Objects(kPersColName, r);
    if (o.kind != TCellObject::Integer) continue;
    auto it = FPersons.find(o.value);
    if (it == FPersons.end() || kept.count(o.value)) {
      // a key copied into a second row gets a person of its own
      if (it != FPersons.end()) {
        const intptr_t k = FNextKey++;
        kept[k] = it->second;
        XStringGridPers->SetObjects(kPersColName, r, TCellObject::Int(k));
      } else {
        XStringGridPers->SetObjects(kPersColName, r, TCellObject());
      }
      continue;
    }
    kept[o.value] = it->second;
  }
  FPersons.swap(kept);
}

void TFramePers::WritePerson(int row, const TPerson& p) {
  TXStringGrid* g = XStringGridPers;
  if (row < 1) return;
  if (row >= g->RowCount()) g->SetRowCount(row + 1);
  const TCellObject o = g->Objects(kPersColName, row);
  if (o.kind == TCellObject::Integer && FPersons.count(o.value)) {
    FPersons[o.value] = p;
  } else {
    g->SetObjects(kPersColName, row, TCellObject::Int(NewKey(p)));
  }
  const QStringList cells = PersonToPersCells(p, FUseAddress, FUseScanFile);
  for (int c = 1; c < cells.size() && c < g->ColCount(); ++c) g->SetCells(c, row, cells[c]);
  g->viewport()->update();
}

void TFramePers::Clear() {
  FPersonList.Clear();
  XStringGridPers->SetRowCount(2);
  for (int c = 0; c < XStringGridPers->ColCount(); ++c) {
    XStringGridPers->SetCells(c, 1, QString());
    XStringGridPers->SetObjects(c, 1, TCellObject());
  }
  FPersons.clear();
  XStringGridPers->SetRow(1);
  XStringGridPers->SetCol(1);
  VerifButTabelPers(1);
}

void TFramePers::LoadPersonListInGrid(int rowStart, const TPersonList& list) {
  TXStringGrid* g = XStringGridPers;
  if (list.Count() == 0 || rowStart < 1) {
    const TPersonList keep = &list == &FPersonList ? TPersonList() : FPersonList;
    Clear();
    if (&list != &FPersonList) FPersonList = keep;
  } else {
    TPersonList l = list;
    l.CheckPersType();
    if (g->RowCount() < rowStart + l.Count()) g->SetRowCount(rowStart + l.Count());
    SetModificat(true);
    for (int i = 0; i < l.Count(); ++i) WritePerson(rowStart + i, l.GetPerson(i));
    g->SetRow(rowStart);
    g->SetCol(1);
  }
  SetEnabledMenuGrid();
  VerifButTabelPers(g->Row());
}

void TFramePers::LoadPersonListFromGrid(TPersonList& list) const {
  list.Clear();
  if (XStringGridPers->IsEmpty() && !PersonOfRow(1)) return;
  for (int r = 1; r < XStringGridPers->RowCount(); ++r) {
    const TPerson* p = PersonOfRow(r);
    list.Add(p ? *p : TPerson());
  }
}

bool TFramePers::GetLastPersonWithAddress(TPerson& out) const {
  for (int r = XStringGridPers->RowCount() - 1; r >= 1; --r)
    if (const TPerson* p = PersonOfRow(r)) {
      out = *p;
      return true;
    }
  return false;
}

QString TFramePers::GetAllNames() const {
  QStringList names;
  for (int r = 1; r < XStringGridPers->RowCount(); ++r)
    if (const TPerson* p = PersonOfRow(r)) names << p->GetTextNume();
  return names.join(QStringLiteral(", ")).trimmed();
}

void TFramePers::FormatTextChanged() {
  for (int r = 1; r < XStringGridPers->RowCount(); ++r)
    if (const TPerson* p = PersonOfRow(r)) {
      TPerson q = *p;
      q.FormatTextChanged();
      WritePerson(r, q);
    }
}

void TFramePers::SelectDataRow(int row) {
  if (row < 1 || row >= XStringGridPers->RowCount()) return;
  XStringGridPers->SetRow(row);
  XStringGridPers->SetCol(std::clamp(XStringGridPers->Col(), 1, XStringGridPers->ColCount() - 1));
  XStringGridPers->SelectRow(row);
}

void TFramePers::SelectPersInGrid(int32_t idChkSum) {
  if (idChkSum == 0 || FPersonList.Count() == 0) return;
  const int i = FPersonList.FindPersIdChkSum(idChkSum);
  if (i >= 0) SelectDataRow(i + 1);
}

bool TFramePers::CotaSortPossible(TPersonList& persons) const {
  LoadPersonListFromGrid(persons);
  if (FRegList.Count() < 2 || persons.Count() < 2) return false;
  FRegList.SetSupPropPosToPersons(QStringLiteral("TEREN"), 100, persons, TRightTypeParts2{3}, true, true);
  return persons.HasMultiSup();
}

void TFramePers::SetEnabledSortCota() {
  TPersonList l;
  const bool on = CotaSortPossible(l);
  ButtonSortCota->setEnabled(on);
  ActionSortCota->setEnabled(on);
}

void TFramePers::VerifButTabelPers(int row) {
  TXStringGrid* g = XStringGridPers;
  ButtonAdd->setEnabled(g->GetPossibleToAddRow(row));
  ButtonDel->setEnabled(g->GetPossibleToDelRow(row));
  ButtonUp->setEnabled(g->GetPossibleToMoveUpRow(row));
  ButtonDown->setEnabled(g->GetPossibleToMoveDownRow(row));
  ButtonSortAlpha->setEnabled(!g->IsEmpty() && DataRows() > 1);
  const TPerson* p = PersonOfRow(row);
  ButtonAddFav->setEnabled(p && !p->IsEmpty());
}

QString TFramePers::ResolvedScanFile(int row) const {
  const TPerson* p = PersonOfRow(row);
  if (!p || p->ScanFile.trimmed().isEmpty()) return {};
  return ResolveScanPath(p->ScanFile.trimmed(), framepers::Dir(BaseDirAttach1), framepers::Dir(BaseDirAttach2));
}

void TFramePers::SetEnabledMenuGrid() {
  ui::HideColorHint();
  const QString f = FUseScanFile ? ResolvedScanFile(XStringGridPers->Row()) : QString();
  ActionViewFile->setEnabled(!f.isEmpty() && QFileInfo(f).isFile());
  ActionSortAlpha->setEnabled(ButtonSortAlpha->isEnabled());
  ActionCut->setEnabled(XStringGridPers->EnabledToCut());
  ActionCopy->setEnabled(XStringGridPers->EnabledToCopy());
  ActionPaste->setEnabled(FPersonList.HasValuesInClipboard());
}

void TFramePers::StopAllEditing() {
  XStringGridPers->ForceToStopCellEditing();
  if (XStringGridPers->Modified) FModificat = true;
}

void TFramePers::EditCurrentPerson() {
  ui::HideColorHint();
  ui::CloseFindReplaceDialog();
  if (FEditPersEvent) FEditPersEvent();
  const int row = XStringGridPers->Row();
  if (row >= 1 && row < XStringGridPers->RowCount()) {
    const TPerson* p = PersonOfRow(row);
    TPerson q = p ? *p : TPerson();
    const TPerson before = q;
    if (ShowFormIntPers(window(), FUseScanFile, QStringLiteral("Address person setting"), FIdxJud, FSiruta,
                        QString(), q)) {
      WritePerson(row, q);
      // Any field the dialog changed marks the frame modified, and is told.
      if (!q.IsEqualWith(before)) SetModificat(true);
      VerifButTabelPers(row);
      SetEnabledMenuGrid();
    }
  }
  FStopDblClick = false;
}

void TFramePers::AddPerson() {
  TXStringGrid* g = XStringGridPers;
  if (DataRows() == 1 && g->RowIsEmpty(1) && !PersonOfRow(1)) {
    g->SetRow(1);
    EditCurrentPerson();
  } else if (g->GetPossibleToInsertRow()) {
    const int row = g->Row() + 1;
    g->InsertRow(row);
    for (int c = 0; c < g->ColCount(); ++c) g->SetObjects(c, row, TCellObject());
    g->SetRow(row);
    EditCurrentPerson();
  }
  VerifButTabelPers(g->Row());
  // A row inserted, its dialog cancelled: still a change, told.
  if (!FModificat && g->Modified) SetModificat(true);
}

void TFramePers::DeletePersons() {
  TXStringGrid* g = XStringGridPers;
  ui::HideColorHint();
  ui::CloseFindReplaceDialog();
  g->FixSelectionToAllCols();
  int from = 0, to = 0;
  g->GetRowsFromTo(from, to);
  from = std::max(from, 1);
  bool empty = true;
  for (int r = from; r <= to; ++r) empty = empty && g->RowIsEmpty(r) && !PersonOfRow(r);
  if (!empty && AskQuestionVUD(from == to ? 302 : 3020) != mrYes) return;
  for (int r = to; r >= from; --r) g->DeleteRow(r);
  ReleaseUnused();
  SetModificat(true);
  VerifButTabelPers(g->Row());
}

void TFramePers::MoveRow(bool down) {
  TXStringGrid* g = XStringGridPers;
  const TGridRect sel = g->SelRect();
  const int from = sel.Top;
  if (sel.Top != sel.Bottom) return;
  const int other = from + (down ? 1 : -1);
  if (other < 1 || other >= g->RowCount()) return;
  if (g->SwapRows(from, other, true)) {
    SelectDataRow(other);
    SetModificat(true);
  }
  VerifButTabelPers(g->Row());
}

void TFramePers::SortAlpha() {
  TPersonList l;
  LoadPersonListFromGrid(l);
  Clear();
  l.SortByCompletName(true);
  LoadPersonListInGrid(1, l);
}

void TFramePers::SortCota() {
  TPersonList l;
  if (!CotaSortPossible(l)) return;
  Clear();
  l.SortReverseBySupProp();
  LoadPersonListInGrid(1, l);
}

void TFramePers::AddToFavorites() {
  ui::CloseFindReplaceDialog();
  const TPerson* p = PersonOfRow(XStringGridPers->Row());
  if (!p || p->IsEmpty()) return;
  QString msg;
  const bool added = AddPersToFavBeep(*p, msg);
  if (!msg.isEmpty()) ui::ShowColorHint(XStringGridPers, msg, 0, false, false, 0);
  if (added) ButtonLoadFav->setEnabled(true);
}

void TFramePers::LoadFromFavorites() {
  TPerson p;
  int count = 0;
  const bool picked = LoadPersFromFav(window(), font().family(), p, count);
  ButtonLoadFav->setEnabled(count > 0);
  if (!picked) return;
  WritePerson(std::max(XStringGridPers->Row(), 1), p);
  SetModificat(true);
  VerifButTabelPers(XStringGridPers->Row());
}

void TFramePers::ViewFile() {
  const QString f = OpenableScanPath(ResolvedScanFile(XStringGridPers->Row()));
  if (!f.isEmpty()) plovit::OpenLocalPath(f);
}

void TFramePers::Copy(bool cut) {
  TXStringGrid* g = XStringGridPers;
  g->FixSelectionToAllCols();
  int from = 0, to = 0;
  g->GetRowsFromTo(from, to);
  from = std::max(from, 1);
  TPersonList l;
  for (int r = from; r <= to; ++r) {
    const TPerson* p = PersonOfRow(r);
    l.Add(p ? *p : TPerson());
  }
  l.SaveToClipboard(g->GetSelectedTexts(false));
  if (cut) {
    for (int r = to; r >= from; --r) g->DeleteRow(r);
    ReleaseUnused();
    SetModificat(true);
  }
  SetEnabledMenuGrid();
  VerifButTabelPers(g->Row());
}

void TFramePers::Paste() {
  TPersonList l;
  if (!l.HasValuesInClipboard()) return;
  QString why;
  if (!l.LoadFromClipboard(&why)) {
    if (!why.isEmpty()) MsgSink().ShowErrMsg(why, true, false, true);
    return;
  }
  const int row = std::max(XStringGridPers->Row(), 1);
  LoadPersonListInGrid(row, l);
  SetModificat(true);
}

void TFramePers::DeleteFromMenu() {
  TXStringGrid* g = XStringGridPers;
  const TGridRect s = g->SelRect();
  if (FUseScanFile && s.Left == kPersColScan && s.Right == kPersColScan) {
    for (int r = std::max(s.Top, 1); r <= s.Bottom; ++r)
      if (const TPerson* p = PersonOfRow(r)) {
        TPerson q = *p;
        q.SetScanFile(QString());
        WritePerson(r, q);
      } else {
        g->SetCells(kPersColScan, r, QString());
      }
    SetModificat(true);
    return;
  }
  DeletePersons();
}

void TFramePers::PointAt(int col, int row) {
  if (GMutaMouse) XStringGridPers->CellCenterToMouse(col, row);
}

bool TFramePers::IsValidDate() {
  TPersonList l;
  LoadPersonListFromGrid(l);
  int i1 = -1, i2 = -1;
  int32_t err = 0, chk = 0;
  QString s1, s2;
  if (l.IsValidAll(FUseScanFile, i1, i2, err, chk, s1, s2)) return true;
  TXStringGrid* g = XStringGridPers;
  switch (err) {
    case 12:
      ShowMsgVUD(err, s1, s2);
      g->setFocus();
      if (GMutaMouse) QCursor::setPos(ButtonAdd->mapToGlobal(ButtonAdd->rect().center()));
      break;
    case 13: case 26: case 127:
      SelectDataRow(i1 + 1);
      ShowMsgVUD(err, s1, s2);
      g->setFocus();
      PointAt(err == 127 && FUseScanFile ? kPersColScan : kPersColName, i2 + 1);
      SelectDataRow(i2 + 1);
      break;
    case 82: case 85: case 86: case 87: case 88: case 89: case 90: case 91: case 92: case 93: case 94: case 95:
    case 96: case 118: case 1181:
      SelectDataRow(i1 + 1);
      ShowMsgVUD(err, s1, s2);
      g->setFocus();
      if (FUseAddress) {
        g->SetCol(kPersColAddress);
        PointAt(kPersColAddress, i1 + 1);
      } else {
        PointAt(0, i1 + 1);
      }
      break;
    default:
      SelectDataRow(i1 + 1);
      ShowMsgVUD(err, s1, s2);
      g->setFocus();
      PointAt(0, i1 + 1);
      break;
  }
  FStopDblClick = false;
  return false;
}

bool TFramePers::eventFilter(QObject* o, QEvent* e) {
  TXStringGrid* g = XStringGridPers;
  if (o != g->viewport()) return QWidget::eventFilter(o, e);
  if (e->type() == QEvent::MouseMove) {
    int col = -1, row = -1;
    QString hint;
    if (g->MouseToCell(static_cast<QMouseEvent*>(e)->position().toPoint(), col, row) && row >= 1) {
      if (col == 0) hint = RecTxt(6530, "Editaţi persoana");
      else if (col == kPersColScan && FUseScanFile) hint = ResolvedScanFile(row);
      else if (g->fontMetrics().horizontalAdvance(g->Cells(col, row)) > g->ColWidths(col) - 4) hint = g->Cells(col, row);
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
    if (!FormIntPersIsOpen) EditCurrentPerson();
    FStopDblClick = true;
    return true;
  }
  if (e->type() == QEvent::MouseButtonDblClick && m->button() == Qt::LeftButton) {
    if (FStopDblClick || row != g->Row()) {
      FStopDblClick = false;
      return false;
    }
    if (col == kPersColScan && FUseScanFile) {
      const QString f = OpenableScanPath(ResolvedScanFile(row));
      if (!f.isEmpty()) plovit::OpenLocalPath(f);
      else if (FScanEditor && FScanEditor->OnElipsisClick) FScanEditor->OnElipsisClick(nullptr);
      return true;
    }
    SelectDataRow(row);
    EditCurrentPerson();
    return true;
  }
  if (m->button() == Qt::RightButton) {
    if (!g->CellIsSelected(col, row)) SelectDataRow(row);
    else g->FixSelectionToAllCols();
    SetEnabledMenuGrid();
    PopupMenu->popup(m->globalPosition().toPoint());
    return true;
  }
  FStopDblClick = false;
  return false;
}

}  // namespace plovit::cadastre::gui
