#include "FrmRidAVContest.h"
#include "ShellOpen.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QCursor>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdio>

#include "EditOperContestCtl.h"
#include "FormIntContest.h"
#include "FisUtil.h"
#include "FormLstPers.h"
#include "FormPlace.h"
#include "GridCooFiles.h"
#include "FrmRidAV.h"
#include "HintWindows.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "RecordsKit.h"
#include "ScanFiles.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"
#include "WorkRecord.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

QString ContestKind() { return QString::fromUtf16(kFormLstContestKind); }
const QString kSection = QStringLiteral("FormLstContest_setting");
QString Dir(const QString& d) { return d.isEmpty() || d.endsWith(u'/') ? d : d + u'/'; }

}  // namespace

// The add, delete and move buttons over the table.
void TFormLstContest::BuildToolBar(QVBoxLayout* top) {
  auto* tools = new QHBoxLayout;
  auto tool = [this, tools](const char* name, const QString& text, int line, const char* hint) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(SCText(line, hint));
    tools->addWidget(b);
    return b;
  };
  ButtonAdd = tool("ToolButtonAddContest", QStringLiteral("+"), 9840, "Adăugaţi o contestaţie");
  ButtonDel = tool("ToolButtonDelContest", QStringLiteral("\u2212"), 9841, "Ştergeţi contestaţia selectată");
  ButtonUp = tool("ToolButtonMoveUpContest", QStringLiteral("\u2191"), 9842, "Mutaţi contestaţia în sus");
  ButtonDown = tool("ToolButtonMoveDownContest", QStringLiteral("\u2193"), 9843, "Mutaţi contestaţia în jos");
  tools->addStretch(1);
  top->addLayout(tools);
}

// The program's grid: the handle column 0 (locked), the four texts of
// each contest; data row r is the grid's row r + 1.
void TFormLstContest::BuildGrid(QVBoxLayout* top) {
  GridContest = new TXStringGrid(this);
  GridContest->setObjectName(QStringLiteral("XStringGridContest"));
  GridContest->SetColCount(5);
  GridContest->SetRowCount(2);
  GridContest->SetFixedCols(1);
  GridContest->SetFixedRows(1);
  GridContest->OptionsEx = goExMultiLineOnlyForHeader | goExUsePasteDelimCharTab | goExHilightColTitle | goExHilightRow;
  if (GAccGridTab) GridContest->Options |= goTabs;
  else GridContest->Options &= ~unsigned(goTabs);
  {
    const QString caps[5] = {QString(), SCText(9844, "Referinţă"), SCText(9845, "Cerere de rectificare / Contestaţie"),
                             SCText(9846, "Proces verbal de soluţionare"), SCText(9847, "Contestatar")};
    const int widths[5] = {24, 120, 190, 190, 190};
    const QFontMetrics fm(GridContest->font());
    for (int c = 0; c < 5; ++c) {
      // The solution's caption on two lines, broken at its last blank.
      QString cap = caps[c];
      if (c == 3 && cap.lastIndexOf(u' ') > 0) cap[cap.lastIndexOf(u' ')] = u'\n';
      GridContest->SetCells(c, 0, cap);
      GridContest->Columns(c)->SetCaption(cap);
      GridContest->Columns(c)->HeaderAlignment = plovit::taCenter;
      int need = 0;
      for (const QString& line : cap.split(u'\n'))
        need = std::max(need, fm.horizontalAdvance(line) + fm.averageCharWidth() * 4);
      GridContest->SetColWidths(c, std::max(ui::ScaleToFormDpi(this, widths[c]), c ? need : 0));
    }
    GridContest->Columns(0)->SetLockedForChanges(true);
    GridContest->SetDefaultRowHeight(ui::ScaleToFormDpi(this, 18) + 1);
    GridContest->SetRowHeights(0, 2 * fm.lineSpacing() + 4);
  }
  GridContest->setContextMenuPolicy(Qt::CustomContextMenu);
  top->addWidget(GridContest, 1);
}

// The grid's pop-up menu, its items also the window's shortcuts.
void TFormLstContest::BuildGridMenu() {
  PopupMenuGrid = new QMenu(this);
  PopupMenuGrid->setObjectName(QStringLiteral("PopupMenuGrid"));
  auto act = [this](const char* name, int line, const char* ro, QKeySequence key, std::function<void()> fn) {
    auto* a = new QAction(SCText(line, ro), PopupMenuGrid);
    a->setObjectName(QLatin1String(name));
    if (!key.isEmpty()) {
      a->setShortcut(key);
      a->setShortcutContext(Qt::WindowShortcut);
    }
    connect(a, &QAction::triggered, this, std::move(fn));
    PopupMenuGrid->addAction(a);
    addAction(a);
    return a;
  };
  ActEdit = act("EditContest", 9848, "Editaţi", QKeySequence(Qt::Key_F2), [this] { EditCurrentContest(); });
  ActGenCer = act("GenEditCerRectif", 9849, "Generaţi şi editaţi cererea de rectificare", QKeySequence(),
                  [this] { GenEditCerRectif(); });
  ActPrevFiles = act("PrevFiles", 9850, "Vizualizaţi fişierele ataşate", QKeySequence(Qt::CTRL | Qt::Key_Q),
                     [this] { PrevFiles(); });
  PopupMenuGrid->addSeparator();
  act("Find", 4542, "Căutaţi ...", QKeySequence(Qt::CTRL | Qt::Key_F),
      [this] { coordtables::ShowGridFindDialog(GridContest); });
  act("FindNext", 6600, "Căutaţi următorul ...", QKeySequence(Qt::Key_F3),
      [this] { coordtables::GridFindNext(GridContest); });
  PopupMenuGrid->addSeparator();
  act("AutoFitToContents1", 4544, "Potrivire automată după conţinut", QKeySequence(),
      [this] { GridContest->AutoFitToContents(2); });
  // Room on the right for the document button.
  act("AutoFitToWindow1", 4545, "Potrivire automată în fereastră", QKeySequence(), [this] {
    GridContest->AutoFitToWindow(0, ui::ScaleToFormDpi(this, 10) + ButtonDocEdit->iconSize().height() - 4);
  });
  PopupMenuGrid->addSeparator();
  ActCut = act("CutGrid", 9851, "Decupaţi", QKeySequence(Qt::CTRL | Qt::Key_X), [this] { CopyContestsToClipboard(true); });
  ActCopy = act("CopyGrid", 9852, "Copiaţi", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { CopyContestsToClipboard(false); });
  ActPaste = act("PasteGrid", 9853, "Lipiţi", QKeySequence(Qt::CTRL | Qt::Key_V), [this] { PasteRows(); });
  ActDelete = act("DeleteGrid", 9854, "Ştergeţi", QKeySequence(Qt::Key_Delete), [this] { DeleteSelected(true); });
  PopupMenuGrid->addSeparator();
  ActSelectAll = act("SelectallGrid", 4538, "Selectaţi tot", QKeySequence(Qt::CTRL | Qt::Key_A), [this] {
    GridContest->SelectAllCells();
    GridContest->viewport()->update();
  });
  connect(GridContest, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    UpdateMenuItems();
    PopupMenuGrid->popup(GridContest->mapToGlobal(at));
  });
}

// The document button drawn over the current contest's request cell.
void TFormLstContest::BuildDocButton() {
  ButtonDocEdit = new QToolButton(GridContest->viewport());
  ButtonDocEdit->setObjectName(QStringLiteral("ButtonDocEdit"));
  ButtonDocEdit->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
  ButtonDocEdit->setToolTip(QString(ActGenCer->text()).remove(u'&'));
  ButtonDocEdit->setAutoRaise(true);  // drawn hot under the mouse, pressed while held
  ButtonDocEdit->setFocusPolicy(Qt::NoFocus);
  ButtonDocEdit->hide();
  connect(ButtonDocEdit, &QToolButton::clicked, this, [this] { GenEditCerRectif(); });
  GridContest->OnScrollHorizontal = [this](TXStringGrid*) { DrawDocButton(); };
  GridContest->OnScrollVertical = [this](TXStringGrid*) { DrawDocButton(); };
  GridContest->OnColWidthsChanged = [this](TXStringGrid*) { DrawDocButton(); };
  GridContest->viewport()->installEventFilter(this);
}

// The load, check, save and cancel buttons.
void TFormLstContest::BuildBottomBar(QVBoxLayout* top) {
  auto* bar = new QHBoxLayout;
  ButtonLoadFromCG = new QPushButton(SCText(9855, "Încărcaţi din fişier"), this);
  ButtonLoadFromCG->setObjectName(QStringLiteral("ButtonLoadFromCG"));
  ButtonCheck = new QPushButton(SCText(9856, "&Verificaţi"), this);
  ButtonCheck->setObjectName(QStringLiteral("ButtonCheck"));
  ButtonSave = new QPushButton(SCText(9857, "&Salvaţi"), this);
  ButtonSave->setObjectName(QStringLiteral("ButtonSave"));
  ButtonSave->setDefault(true);
  ButtonCancel = new QPushButton(SCText(9858, "Anulaţi"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  bar->addWidget(ButtonLoadFromCG);
  bar->addStretch(1);
  bar->addWidget(ButtonCheck);
  bar->addWidget(ButtonSave);
  bar->addWidget(ButtonCancel);
  top->addLayout(bar);
}

// The window's events.
void TFormLstContest::ConnectWindow() {
  connect(ButtonAdd, &QToolButton::clicked, this, [this] { AddContest(); });
  connect(ButtonDel, &QToolButton::clicked, this, [this] { DeleteSelected(false); });
  connect(ButtonUp, &QToolButton::clicked, this, [this] { MoveCurrent(-1); });
  connect(ButtonDown, &QToolButton::clicked, this, [this] { MoveCurrent(1); });
  connect(ButtonLoadFromCG, &QPushButton::clicked, this, [this] { LoadFromCG(); });
  connect(ButtonCheck, &QPushButton::clicked, this, [this] {
    if (CheckContests())
      ui::ShowColorHint(GridContest, SCText(9859, "Datele introduse sunt valide"), 0, false, false, 0);
  });
  connect(ButtonSave, &QPushButton::clicked, this, [this] {
    if (Save()) close();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { close(); });
  GridContest->OnCellSelected = [this](TXStringGrid*, int, int) {
    QMetaObject::invokeMethod(this, [this] {
      UpdateButtons();
      DrawDocButton();
    }, Qt::QueuedConnection);
  };
  GridContest->OnEnter = [this](TXStringGrid*) { UpdateMenuItems(); };
  // The grid's own copy and paste give way to the contests' clipboard.
  GridContest->installEventFilter(this);
  auto* load = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
  connect(load, &QShortcut::activated, this, [this] { LoadFromCG(); });
}

TFormLstContest::TFormLstContest(TXStringGrid* grid, int row, TRowPartWriter writer, const TSCContestOpen& o,
                                 TRowDocument doc)
    : TRowWindow(ContestKind(), grid, kLstContestCol, row, {}, std::move(doc)), FOpen(o) {
  SetPartWriter(std::move(writer));
  setObjectName(QStringLiteral("FormLstContest"));
  setWindowFlag(Qt::Tool);
  Binding().SetRefusalMsg(3024);
  auto* top = new QVBoxLayout(this);
  BuildToolBar(top);
  BuildGrid(top);
  BuildGridMenu();
  BuildDocButton();
  BuildBottomBar(top);
  ConnectWindow();

  if (HasDocument()) {
    ReadDocumentRow(true);
  } else {
    FRows.SetImob(o.Imob);
    FRows.SetPers(o.Pers);
    FRows.Load(o.Contests);
  }
  SetCaption(o.NrSect, o.IdTeren);
  ShowRows(0);
  SetModified(false);
}

void TFormLstContest::SetCaption(const QString& nrSect, const QString& idTeren) {
  FOpen.NrSect = nrSect, FOpen.IdTeren = idTeren;
  setWindowTitle(FillRowCaption(
      SCText(9860, "Contestaţii pentru imobilul cu identificator teren ..., sector cadastral numărul ..."), idTeren,
      nrSect));
}

void TFormLstContest::SetStrPers(const QString& pers) {
  FOpen.Pers = pers;
  FRows.SetPers(pers);
  ShowRows(CurrentRow());
}

void TFormLstContest::ReloadPersons() {
  if (!HasDocument()) return SetStrPers(Binding().Host().Cell(11, Binding().Row()));
  const TWorkRecord* rec = RowRecord();
  if (!rec) return;
  FRows.SetPers(rec->Unread[TWorkRecord::rpPersons] ? nullptr : &*rec->Persons);
  ShowRows(CurrentRow());
}

void TFormLstContest::SetStrContest(const QString& contests) {
  FRows.Load(contests);
  ShowRows(0);
}

int TFormLstContest::CurrentRow() const { return std::max(0, GridContest->Row() - 1); }

void TFormLstContest::SetCurrentRow(int row, int col) {
  if (row < 0 || row + 1 >= GridContest->RowCount()) return;
  GridContest->SetSelection({col, row + 1, col, row + 1});
  GridContest->SetRow(row + 1);
  GridContest->SetCol(col);
  GridContest->viewport()->update();
  UpdateButtons();
  DrawDocButton();
}

QList<int> TFormLstContest::SelectedRows() const {
  const TGridRect sel = GridContest->SelRect();
  QList<int> rows;
  for (int r = std::max(1, sel.Top); r <= sel.Bottom && r < GridContest->RowCount(); ++r)
    if (r - 1 < FRows.Count()) rows << r - 1;
  return rows;
}

void TFormLstContest::ShowRows(int select) {
  // An empty list shows one empty row.
  GridContest->SetRowCount(std::max(1, FRows.Count()) + 1);
  if (FRows.Count() == 0) GridContest->ClearRow(1, true, true, false);
  for (int r = 0; r < FRows.Count(); ++r) SetContestInRow(r);
  SetCurrentRow(std::clamp(select, 0, std::max(0, FRows.Count() - 1)), 1);
  UpdateButtons();
  DrawDocButton();
}

void TFormLstContest::SetContestInRow(int r) {
  // The row's mark and its four texts (the whole text in the hint).
  const QStringList t = FRows.RowTexts(r);
  GridContest->SetCells(0, r + 1, FRows.At(r) ? QStringLiteral("\u270E") : QString());
  for (int c = 0; c < 4; ++c) GridContest->SetCells(c + 1, r + 1, QString(t.at(c)).replace(u'\n', u' '));
}

void TFormLstContest::DrawDocButton() {
  if (!ButtonDocEdit) return;
  const int last = GridContest->ColCount() - 1, row = GridContest->Row();
  QWidget* vp = GridContest->viewport();
  const QRect cell = row >= 1 ? GridContest->CellRect(last, row) : QRect();
  if (last < 1 || cell.isEmpty()) {
    ButtonDocEdit->hide();
    return;
  }
  const int left = cell.left();
  const int right = left + GridContest->ColWidths(last);
  const int w = ButtonDocEdit->iconSize().height() + 1 + ui::ScaleToFormDpi(this, 6);
  const int x = right + 2;
  // Only in the free area, with the last column wholly in view and the row shown.
  if (left < 0 || x + w > vp->width() || cell.height() <= 0 || cell.bottom() < 0 || cell.top() >= vp->height()) {
    ButtonDocEdit->hide();
    return;
  }
  ButtonDocEdit->setGeometry(x, cell.top(), w, cell.height());
  ButtonDocEdit->show();
  ButtonDocEdit->raise();
}

void TFormLstContest::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange) WMActivate(isActiveWindow());
  TRowWindow::changeEvent(e);
}

void TFormLstContest::WMActivate(bool active) {
  // Either way the colour hint goes; on activation the row window's binding
  // (the base class) puts the editor on the row's contests cell.
  ui::HideColorHint();
  if (!active) {
    FStopDblClick = true;
  } else if (!FActivated) {
    FActivated = true;
    FStopDblClick = false;
  }
}

void TFormLstContest::GridContestDblClick(int row, int col) {
  if (!FStopDblClick && row >= 0 && row == CurrentRow() && col >= 1) {
    SetCurrentRow(row, col);
    EditCurrentContest();
  }
  FStopDblClick = false;
}

void TFormLstContest::UpdateRowButtons(int row) {
  ButtonDel->setEnabled(!FRows.IsEmpty());
  ButtonUp->setEnabled(row > 0);
  ButtonDown->setEnabled(row + 1 < FRows.Count());
}

void TFormLstContest::UpdateMenuItems() {
  ActCut->setEnabled(GridContest->EnabledToCut());
  ActCopy->setEnabled(GridContest->EnabledToCopy());
  const TContested* c = FRows.At(CurrentRow());
  ActPrevFiles->setEnabled(c && (!c->ScanFileContest.isEmpty() || !c->ScanFileSolution.isEmpty()));
  ActPaste->setEnabled(TContestedList().HasValuesInClipboard());
}

void TFormLstContest::UpdateButtons() {
  UpdateRowButtons(CurrentRow());
  UpdateMenuItems();
}

void TFormLstContest::SelectTag(int32_t tag) {
  const int r = FRows.FindChk(tag);
  if (r >= 0) SetCurrentRow(r, 1);
}

void TFormLstContest::EditCurrentContest() {
  ui::HideColorHint();
  const int r = CurrentRow();
  TContested c = FRows.At(r) ? *FRows.At(r) : TContested();
  const TContestedList& refs = FRows.Refs();
  TStrLstInfoImob info;
  info.IdTeren = FOpen.IdTeren;
  const bool accepted = ShowFormIntContest(this, FOpen.NrSect, FOpen.IdTeren, FOpen.PersAut, u',',
                                           &refs.StrLstRefParc, &refs.StrLstSupParc, &refs.LstRefPersX, &refs.PersonList,
                                           FOpen.IdxJud, FOpen.Siruta, info, FOpen.Opt, c);
  if (accepted) {
    if (FRows.Set(r, c)) SetModified(true);
    ShowRows(r);
    GridContest->setFocus();
  }
  FStopDblClick = false;
}

void TFormLstContest::AddContest() {
  ui::HideColorHint();
  const int r = FRows.Add(CurrentRow());
  // A row inserted and not accepted in the dialog stays, empty.
  if (FRows.Count() != GridContest->RowCount() - 1) SetModified(true);
  ShowRows(r);
  EditCurrentContest();
}

void TFormLstContest::DeleteSelected(bool ask) {
  QList<int> rows = SelectedRows();
  if (rows.isEmpty()) rows << CurrentRow();
  bool anyText = false;
  for (int r : rows) anyText = anyText || FRows.At(r);
  if (ask || anyText) {
    const QString q = rows.size() > 1 ? SCText(9862, "Ştergem rândurile din tabel?") : SCText(9863, "Ştergem rândul din tabel?");
    if (MsgSink().ShowConfirmMsg(q, true, false, false, true) != mrYes) return;
  }
  FRows.Delete(rows);
  SetModified(true);
  ShowRows(rows.first());
}

void TFormLstContest::MoveCurrent(int dir) {
  const int r = CurrentRow();
  if (!FRows.Move(r, dir)) return;
  SetModified(true);
  ShowRows(r + dir);
}

void TFormLstContest::CopyContestsToClipboard(bool cut) {
  QList<int> rows = SelectedRows();
  if (rows.isEmpty()) rows << CurrentRow();
  std::sort(rows.begin(), rows.end());
  TContestedList l;
  QString text;
  for (int r : rows) {
    l.Add(FRows.At(r) ? *FRows.At(r) : TContested(), false);
    text += FRows.RowTexts(r).join(u'\t') + u'\n';
  }
  l.SaveToClipboard(text);
  if (cut) {
    FRows.Delete(rows);
    SetModified(true);
    ShowRows(rows.first());
  }
  UpdateButtons();
}

void TFormLstContest::PasteRows() {
  TContestedList l;
  if (!l.HasValuesInClipboard() || !l.LoadFromClipboard() || l.Count() == 0) return;
  const int r = FRows.IsEmpty() ? 0 : CurrentRow();
  FRows.Paste(r, l);
  SetModified(true);
  ShowRows(r);
}

void TFormLstContest::LoadFromCG() {
  ui::HideColorHint();
  const QString file = RecordsOpenFile(this, SCText(9864, "Alegeţi fişierul CGxml"),
                                       NearestExistingDir(RecordsLastAncpiDir()), QStringLiteral("*.cgxml *.CGXML"));
  if (file.isEmpty()) return;
  RecordsLastAncpiDir() = QFileInfo(file).absolutePath();
  if (QFileInfo(file).suffix().compare(QLatin1String("cgxml"), Qt::CaseInsensitive) != 0) return;
  TContestedList l;
  if (LoadContestsFromCgxmlSC(file, l) != 0) return void(ShowMsgVUD(1, file));
  if (l.Count() == 0) return void(ShowMsgVUD(238));
  FRows.Append(l);
  SetModified(true);
  ShowRows(FRows.Count() - l.Count());
}

bool TFormLstContest::CheckContests() {
  const TSCContestRows::TCheck c = FRows.Check(false);
  if (c.Ok) return true;
  if (c.Row1 >= 0 && c.Row1 < FRows.Count()) SetCurrentRow(c.Row1, 1);
  ShowMsgVUD(c.ErrNo, c.Text1, c.Text2);
  GridContest->setFocus();
  // The mouse, when the options ask for it, on the contestation to mend:
  // the second of a pair (column 1), else the one at fault (column 0).
  const auto pointAt = [this](int col, int row) {
    if (GMutaMouse) QCursor::setPos(GridContest->viewport()->mapToGlobal(GridContest->CellRect(col, row + 1).center()));
  };
  if ((c.ErrNo == 128 || c.ErrNo == 236) && c.Row2 >= 0 && c.Row2 < FRows.Count()) {
    pointAt(1, c.Row2);
    SetCurrentRow(c.Row2, 1);
  } else if (c.Row1 >= 0 && c.Row1 < FRows.Count()) {
    pointAt(0, c.Row1);
  }
  return false;
}

void TFormLstContest::PrevFiles() {
  const TContested* c = FRows.At(CurrentRow());
  if (!c) return;
  QString missing;
  for (const QString& name : {c->ScanFileContest, c->ScanFileSolution}) {
    if (name.trimmed().isEmpty()) continue;
    const QString full = ResolveScanPath(name.trimmed(), Dir(BaseDirAttach1), Dir(BaseDirAttach2));
    if (!QFileInfo(full).isFile()) {
      missing += QStringLiteral("\n  Eroare: ") + GetMsgVUD(126, full) + QStringLiteral("  \n");
      continue;
    }
    // Only documents and pictures are handed to the desktop.
    if (!SCContestScanMayOpen(full)) {
      const QString why = SCText(9865, "Fişierul „...” nu este un document sau o imagine şi nu se deschide.");
      std::fprintf(stderr, "%s\n", qPrintable(FillDots(why, {full})));
      MsgSink().ShowErrMsg(FillDots(why, {full}), true, true, false);
      continue;
    }
    plovit::OpenLocalPath(full);
  }
  if (!missing.isEmpty()) ui::ShowColorHint(GridContest, missing, 0, false, false, 0);
}

TSCRectifData TFormLstContest::RectifData(int row) const {
  TSCRectifData d;
  d.NrSect = FOpen.NrSect, d.IdTeren = FOpen.IdTeren, d.Siruta = FOpen.Siruta, d.Marker = FOpen.Marker;
  if (const TContested* c = FRows.At(row)) {
    d.Contest = *c;
    TContestedList l = FRows.Build();
    l.PersonList = FRows.Refs().PersonList;
    d.Contestant = l.GetContestant(row);
  }
  return d;
}

void TFormLstContest::GenEditCerRectif() {
  ui::HideColorHint();
  if (GridContest->Row() < 1) return;
  TSCRectifRun run = RectifRun;
  run.SectorFile = FOpen.SectorFile;
  const QStringList args = QApplication::arguments();
  if (run.CmdLineFile.isEmpty() && args.size() > 1 && QFileInfo(args.last()).isFile()) run.CmdLineFile = args.last();
  if (run.ProgramDir.isEmpty()) run.ProgramDir = QApplication::applicationDirPath();
  if (run.DocumentsDir.isEmpty())
    run.DocumentsDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  run.OpenDirSaved = FOpen.OpenDirSaved;
  GenCerRectifSC(RectifData(CurrentRow()), FOpen.Opt, run);
}

bool TFormLstContest::Save() {
  ui::HideColorHint();
  if (!Binding().CanWrite()) {
    SetModified(false);
    return true;
  }
  TRowWindow::SetModified(true);
  // Cleared only once the contests were handed back: after 3024 the window
  // stays modified and still asks on closing.
  const TContestedList contests = FRows.Build();
  if (!Binding().WritePart(&contests)) return false;
  SetModified(false);
  return true;
}

bool TFormLstContest::ReadDocumentRow(bool withImob) {
  const TWorkRecord* rec = RowRecord();
  if (!rec) return false;
  if (withImob) FRows.SetImob(rec->Unread[TWorkRecord::rpImobil] ? nullptr : &rec->Imobil);
  FRows.SetPers(rec->Unread[TWorkRecord::rpPersons] ? nullptr : &*rec->Persons);
  // The contests are no part of the record: the document's cell.
  FRows.Load(Binding().Host().Cell(kLstContestCol, Binding().Row()));
  return true;
}

bool TFormLstContest::ReloadFromGrid() {
  if (HasDocument()) {
    if (!ReadDocumentRow(false)) return false;
    ShowRows(0);
    SetModified(false);
    return true;
  }
  FRows.SetPers(Binding().Host().Cell(11, Binding().Row()));
  FRows.Load(Binding().Host().Cell(kLstContestCol, Binding().Row()));
  ShowRows(0);
  SetModified(false);
  return true;
}

void TFormLstContest::WriteSettings() {
  std::vector<TRecordsColumns> cols = {{QString(), QStringLiteral("GridContest"), {}}};
  for (int c = 0; c < GridContest->ColCount(); ++c) cols[0].Widths << GridContest->ColWidths(c);
  // The writes are tried a bounded number of times, then told.
  SaveRecordsPlacement(this, kSection, cols);
}

void TFormLstContest::showEvent(QShowEvent* e) {
  TRowWindow::showEvent(e);
  if (FPlaced) return;
  FPlaced = true;
  std::vector<TRecordsColumns> cols = {{QString(), QStringLiteral("GridContest"), {}}};
  for (int c = 0; c < GridContest->ColCount(); ++c) cols[0].Widths << GridContest->ColWidths(c);
  RestoreRecordsColumns(this, kSection, cols);
  for (int c = 1; c < GridContest->ColCount() && c < cols[0].Widths.size(); ++c)
    GridContest->SetColWidths(c, cols[0].Widths[c]);
  if (!property("cascaded").toBool() && !RestoreRecordsPlacement(this, kSection)) PlaceRowWindowOnEditor(this, 880, 300);
  ui::FitFormToWorkArea(this);
  ButtonSave->setFocus();
  DrawDocButton();
}

bool TFormLstContest::eventFilter(QObject* o, QEvent* e) {
  if (o == GridContest->viewport() && e->type() == QEvent::Resize) DrawDocButton();
  // A left click on a row's handle edits its contest; a double click
  // reported meanwhile is not a second edit.
  if (o == GridContest->viewport() && e->type() == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(e);
    int col = -1, row = -1;
    if (m->button() == Qt::LeftButton && GridContest->MouseToCell(m->position().toPoint(), col, row) && col == 0 &&
        row >= 1 && FRows.Count() > 0) {
      SetCurrentRow(row - 1, 1);
      if (!FormIntContestIsOpen) {
        FStopDblClick = true;
        QTimer::singleShot(0, this, [this] { EditCurrentContest(); });
      }
    }
  }
  // A double click on a data cell of the current row edits its contest.
  if (o == GridContest->viewport() && e->type() == QEvent::MouseButtonDblClick) {
    auto* m = static_cast<QMouseEvent*>(e);
    int col = -1, row = -1;
    if (m->button() == Qt::LeftButton && GridContest->MouseToCell(m->position().toPoint(), col, row) && row >= 1) {
      GridContestDblClick(row - 1, col);
      return true;
    }
  }
  // The hint over a row's handle.
  if (o == GridContest->viewport() && e->type() == QEvent::MouseMove) {
    auto* m = static_cast<QMouseEvent*>(e);
    int col = -1, row = -1;
    const bool handle = GridContest->MouseToCell(m->position().toPoint(), col, row) && col == 0 && row >= 1;
    const QString hint = handle ? SCText(9861, "Editaţi contestaţia") : QString();
    if (GridContest->viewport()->toolTip() != hint) GridContest->viewport()->setToolTip(hint);
  }
  if (o == GridContest && (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress)) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool copy = k->matches(QKeySequence::Copy), cut = k->matches(QKeySequence::Cut),
               paste = k->matches(QKeySequence::Paste);
    if (copy || cut || paste) {
      if (e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
      }
      if (paste) PasteRows();
      else CopyContestsToClipboard(cut);
      return true;
    }
  }
  return TRowWindow::eventFilter(o, e);
}

TFormLstContest* FindFormLstContest(const TXStringGrid* grid, int row) {
  return static_cast<TFormLstContest*>(TRowWindow::Find(grid, row, ContestKind()));
}

TFormLstContest* OpenFormLstContest(TXStringGrid* grid, int row, const TSCContestOpen& o, TRowPartWriter writer,
                                    TRowDocument doc) {
  if (auto* w = static_cast<TFormLstContest*>(TRowWindow::BringForward(grid, row, ContestKind()))) return w;
  auto* w = new TFormLstContest(grid, row, std::move(writer), o, std::move(doc));
  if (w->PlaceCascaded()) w->setProperty("cascaded", true);
  w->SelectTag(TRowWindow::GridTag(grid));
  w->show();
  return w;
}

}  // namespace plovit::cadastre::gui
