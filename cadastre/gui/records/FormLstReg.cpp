#include "FormLstReg.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "CodesVUD.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "FormIntReg.h"
#include "FormPlace.h"
#include "FrmFindReplace.h"
#include "FrmDlgSelItem.h"
#include "GridCooFiles.h"
#include "HintWindows.h"
#include "IntRegCtl.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "IniFonts.h"
#include "RecordsKit.h"
#include "StrList.h"
#include "UtilClipbrd.h"
#include "VudGlobals.h"
#include "WorkRecord.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace lstregw {

const int kWidths[kLstRegColCount] = {24, 54, 130, 130, 70, 130, 140, 50, 230};

QString Kind() { return QString::fromUtf16(kFormLstRegKind); }

// The registration type and the right are kept as their codes; the grids
// show their words in the interface language (RegCodeWord).
void ShowCodeWords(const TRegistration& r, QStringList& cells) {
  if (cells.size() < 6) return;
  cells[4] = RegCodeWord(ctRegType, r.RegType);
  if (r.LBPartType == 2 && r.RegType == kRegNotare && r.IsInPossession())
    cells[5] = RecTxt(kLstRegLangPossession, "Posesie");
  else if (r.RightIndex >= 0)
    cells[5] = RegCodeWord(r.LBPartType == 3 ? ctRightType3 : ctRightType2, r.RightIndex);
}

TXStringGrid* MakeGrid(QWidget* owner, const char* name) {
  auto* g = new TXStringGrid(owner);
  g->setObjectName(QLatin1String(name));
  g->SetColCount(kLstRegColCount);
  g->SetRowCount(2);
  g->SetFixedRows(1);
  g->SetFixedCols(1);
  g->OptionsEx = goExHilightRow | goExUsePasteDelimCharTab;
  // Tab moves between the cells only when the program-wide setting asks for it.
  if (GAccGridTab) g->Options |= goTabs;
  else g->Options &= ~unsigned(goTabs);
  const QStringList caps = LstRegCaptions();
  const int dpi = owner->logicalDpiX() > 0 ? owner->logicalDpiX() : 96;
  for (int c = 0; c < kLstRegColCount; ++c) {
    g->Columns(c)->SetCaption(c == 0 ? QString() : RegTxt(4502 + c, caps.at(c).toUtf8().constData()));
    g->Columns(c)->SetWidth(kWidths[c] * dpi / 96);
    g->Columns(c)->HeaderAlignment = plovit::taCenter;
  }
  g->Columns(1)->Alignment = plovit::taCenter;
  g->Columns(7)->Alignment = plovit::taCenter;
  frame::IniFonts().SetXStringGridFonts(g, false);
  g->SetCells(0, 1, QStringLiteral("\u270E"));
  return g;
}

}  // namespace lstregw

TFormLstReg::TFormLstReg(TXStringGrid* grid, int row, TRowCellWriter writer, TRowDocument doc)
    : TRowWindow(lstregw::Kind(), grid, kLstRegCol, row, std::move(writer), std::move(doc)) {
  setObjectName(QStringLiteral("FormLstReg"));
  RecSetWindowFont(this);
  CloseFindOnClose = true;
  auto* top = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  auto tb = [this, bar](const char* name, const QString& glyph, int line, const char* ro) {
    QToolButton* b = RecToolButton(this, name, glyph, line, ro);
    bar->addWidget(b);
    return b;
  };
  FAdd = tb("ButtonAddReg", QStringLiteral("+"), 4513, "Adăugaţi o înscriere");
  FDel = tb("ButtonDelReg", QStringLiteral("\u2212"), 4514, "Ştergeţi înscrierea selectată");
  FUp = tb("ButtonUp", QStringLiteral("\u25B2"), 4515, "Mutaţi rândul în sus");
  FDown = tb("ButtonDown", QStringLiteral("\u25BC"), 4516, "Mutaţi rândul în jos");
  FSimplify = tb("ButtonSimplify", QStringLiteral("\u00BD"), 4517, "Simplificaţi cotele fracţionare pentru toate înscrierile");
  FRenum = tb("ButtonRenum", QStringLiteral("1\u20262"), 4518, "Renumerotaţi poziţia pentru ambele tabele");
  FSortPos = tb("ButtonSortPos", QStringLiteral("#\u2193"), 4519, "Ordonaţi după coloana cu poziţia");
  FSortPers = tb("ButtonSortPers", QStringLiteral("A\u2193"), 4520, "Ordonaţi după coloana cu numele titularilor");
  FAddFav = tb("ButtonAddFav", QStringLiteral("\u2606"), 4521, "Adăugaţi înscrierea selectată la lista cu înscrierile favorite");
  FTakeFav = tb("ButtonTakeFav", QStringLiteral("\u2605"), 4522, "Preluaţi o înscriere din lista cu înscrierile favorite");
  FTakeFav->setEnabled(FavRegCount() > 0);
  bar->addStretch();
  // The totals box stands over the "Cota" column of the grids (PlaceTotals),
  // outside the layout.
  FTotals = new QLineEdit(this);
  FTotals->setObjectName(QStringLiteral("EditTotalCote"));
  FTotals->setReadOnly(true);
  FExcess = new QCheckBox(RegTxt(4527, "Acceptă excedentul de cotă"), this);
  FExcess->setObjectName(QStringLiteral("CheckBoxAccExcCota"));
  FExcess->setToolTip(RecHint(4527, "Setare utilă în cazul identificării mai multor proprietari pentru acelaşi imobil"));
  bar->addWidget(FExcess);
  top->addLayout(bar);

  auto* l2 = new QLabel(RegTxt(4501, "Partea a 2-a"), this);
  l2->setObjectName(QStringLiteral("LabelPart2"));
  FGrid2 = lstregw::MakeGrid(this, "XStringGridPart2");
  auto* l3 = new QLabel(RegTxt(4502, "Partea a 3-a"), this);
  l3->setObjectName(QStringLiteral("LabelPart3"));
  FGrid3 = lstregw::MakeGrid(this, "XStringGridPart3");
  top->addWidget(l2);
  top->addWidget(FGrid2, 1);
  top->addWidget(l3);
  top->addWidget(FGrid3, 1);
  FOther = new QLabel(this);
  FOther->setObjectName(QStringLiteral("LabelOtherRegs"));
  FOther->setWordWrap(true);
  FOther->hide();
  top->addWidget(FOther);

  auto* bb = new QHBoxLayout;
  FCheck = new QPushButton(RegTxt(4523, "&Verificaţi"), this);
  FCheck->setObjectName(QStringLiteral("ButtonCheck"));
  FLoad = new QPushButton(RegTxt(4524, "Încărcaţi din fişier"), this);
  FLoad->setObjectName(QStringLiteral("ButtonLoad"));
  FSave = new QPushButton(RegTxt(4525, "&Salvaţi"), this);
  FSave->setObjectName(QStringLiteral("ButtonSave"));
  FCancel = new QPushButton(RegTxt(4526, "Anulaţi"), this);
  FCancel->setObjectName(QStringLiteral("ButtonCancel"));
  bb->addWidget(FCheck);
  bb->addWidget(FLoad);
  bb->addStretch();
  bb->addWidget(FSave);
  bb->addWidget(FCancel);
  top->addLayout(bb);

  // the grid menu
  FMenu = new QMenu(this);
  FMenu->setObjectName(QStringLiteral("PopupMenuGrid"));
  auto item = [this](int line, const char* ro, const QKeySequence& key, std::function<void()> run,
                     const char* name, QMenu* in = nullptr) {
    QAction* a = (in ? in : FMenu)->addAction(RegTxt(line, ro));
    a->setObjectName(QLatin1String(name));
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, std::move(run));
    return a;
  };
  item(4529, "Editaţi", {}, [this] { EditCurrentRow(); }, "EditGrid");
  FMenu->addSeparator();
  FSimplifyItem = item(4530, "Simplificaţi cotele fracţionare", {}, [this] { SimplifyQuotas(); }, "SimplifyQuotaGrid");
  FRenumItem = item(4531, "Renumerotaţi poziţia", {}, [this] { RenumberPositions(); }, "RenumPosGrid");
  item(4532, "Ordonează după poziţie", {}, [this] { SortRows(false); }, "SortPosGrid");
  item(4533, "Ordonează după nume titulari", {}, [this] { SortRows(true); }, "SortPersGrid");
  FMenu->addSeparator();
  item(4542, "Căutaţi ...", QKeySequence(Qt::CTRL | Qt::Key_F), [this] { coordtables::ShowGridFindDialog(GridOf(FActive)); },
       "Find");
  item(kLstRegLangFindNext, "Căutaţi următorul ...", QKeySequence(Qt::Key_F3),
       [this] { coordtables::GridFindNext(GridOf(FActive)); }, "FindNext");
  QMenu* fit = FMenu->addMenu(RegTxt(4543, "Potrivire automată"));
  fit->setObjectName(QStringLiteral("AutoFit"));
  item(4544, "Potrivire automată după conţinut", {}, [this] { GridOf(FActive)->AutoFitToContents(1); },
       "AutoFitToContents", fit);
  item(4545, "Potrivire automată în fereastră", {},
       [this] { GridOf(FActive)->AutoFitToWindow(GridOf(FActive)->viewport()->width(), 0); }, "AutoFitToWindow", fit);
  FMenu->addSeparator();
  FCutItem = item(4534, "Decupaţi", QKeySequence(Qt::CTRL | Qt::Key_X), [this] { CopyRows(true); }, "CutGrid");
  FCopyItem = item(4535, "Copiaţi", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { CopyRows(false); }, "CopyGrid");
  FPasteItem = item(4536, "Inseraţi", QKeySequence(Qt::CTRL | Qt::Key_V), [this] { PasteRows(); }, "PasteGrid");
  item(4537, "Ştergeţi", QKeySequence(Qt::Key_Delete), [this] { DeleteRows(); }, "DeleteGrid");
  item(4538, "Selectaţi tot", QKeySequence(Qt::CTRL | Qt::Key_A), [this] { GridOf(FActive)->SelectAllCells(); },
       "SelectallGrid");
  for (QAction* a : FMenu->actions()) a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addActions(FMenu->actions());
  connect(FMenu, &QMenu::aboutToShow, this, [this] { UpdateRegMenu(); });
  auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
  connect(open, &QShortcut::activated, this, [this] { LoadFromFile(); });

  connect(FAdd, &QToolButton::clicked, this, [this] { AddRow(); });
  connect(FDel, &QToolButton::clicked, this, [this] { DeleteRows(); });
  connect(FUp, &QToolButton::clicked, this, [this] { MoveRow(false); });
  connect(FDown, &QToolButton::clicked, this, [this] { MoveRow(true); });
  connect(FSimplify, &QToolButton::clicked, this, [this] { SimplifyQuotas(); });
  connect(FRenum, &QToolButton::clicked, this, [this] { RenumberPositions(); });
  connect(FSortPos, &QToolButton::clicked, this, [this] { SortRows(false); });
  connect(FSortPers, &QToolButton::clicked, this, [this] { SortRows(true); });
  connect(FAddFav, &QToolButton::clicked, this, [this] { AddToFavorites(); });
  connect(FTakeFav, &QToolButton::clicked, this, [this] { TakeFromFavorites(); });
  connect(FCheck, &QPushButton::clicked, this, [this] { CheckRegistrations(); });
  connect(FLoad, &QPushButton::clicked, this, [this] { LoadFromFile(); });
  connect(FSave, &QPushButton::clicked, this, [this] {
    if (Save()) close();
  });
  connect(FCancel, &QPushButton::clicked, this, [this] {
    SetModified(false);
    close();
  });
  connect(FExcess, &QCheckBox::clicked, this, [this](bool on) {
    FCtl.AccExcCota = on;
    SetModified(true);
  });
  for (TXStringGrid* g : {FGrid2, FGrid3}) {
    g->viewport()->installEventFilter(this);
    g->installEventFilter(this);
    g->OnEnter = [this](TXStringGrid* gr) { SetActivePart(gr == FGrid3 ? 3 : 2); };
    g->OnCellSelected = [this](TXStringGrid*, int, int) { UpdateButtons(); };
    g->OnColWidthsChanged = [this](TXStringGrid* gr) {
      TXStringGrid* other = gr == FGrid2 ? FGrid3 : FGrid2;
      if (isVisible()) other->CopyColWidths(*gr);
      PlaceTotals();
    };
    g->OnScrollHorizontal = [this](TXStringGrid* gr) {
      if (gr == FGrid2) PlaceTotals();
    };
  }
  Fill();
  SetModified(false);
}

TFormLstReg::~TFormLstReg() = default;

void TFormLstReg::SetModified(bool on) {
  FCtl.Modified = on;
  TRowWindow::SetModified(on);
}

void TFormLstReg::SetCaption(const QString& sectorNo, const QString& idTeren) {
  QString t = RegTxt(4500,
                     "Înscrieri în cartea funciară pentru imobilul cu identificator teren ..., sector cadastral "
                     "numărul ...");
  const int first = t.indexOf(QStringLiteral("..."));
  if (first >= 0 && !idTeren.isEmpty()) t.replace(first, 3, idTeren);
  const int last = t.lastIndexOf(QStringLiteral("..."));
  if (last >= 0 && !sectorNo.isEmpty() && (idTeren.isEmpty() || last > first + idTeren.size() - 3))
    t.replace(last, 3, sectorNo);
  setWindowTitle(t);
}

void TFormLstReg::SetStrImob(const QString& text) {
  FCtl.List.SetImobStrList(text);
  Fill();
}
void TFormLstReg::SetStrPers(const QString& text) {
  FCtl.List.SetPersStrList(text);
  Fill();
}
void TFormLstReg::SetStrDeed(const QString& text) {
  FCtl.List.SetDeedStrList(text);
  Fill();
}
void TFormLstReg::SetStrReg(const QString& text) {
  const bool was = Modified();
  FCtl.SetStrReg(text);
  SetModified(was);
  Fill();
}
bool TFormLstReg::SetRecord(const TWorkRecord* rec) {
  if (!rec) return false;
  auto part = [rec](TWorkRecord::TPart p) { return !rec->Unread[size_t(p)]; };
  FCtl.List.SetAllLists(part(TWorkRecord::rpImobil) ? &rec->Imobil : nullptr,
                        part(TWorkRecord::rpPersons) ? &*rec->Persons : nullptr,
                        part(TWorkRecord::rpDeeds) ? &*rec->Deeds : nullptr);
  const TRegistrationList& regs = rec->Registrations;
  FCtl.AccExcCota = regs.AccExcCota;
  FCtl.Load(regs, false);
  Fill();
  SetModified(false);
  return true;
}

void TFormLstReg::SetRegsToGrids(const QString& text) {
  FCtl.SetStrReg(text);
  Fill();
  SetModified(true);
}

void TFormLstReg::SetActivePart(uint8_t part) {
  FActive = part == 3 ? 3 : 2;
  UpdateButtons();
}

int TFormLstReg::CurRow() const { return GridOf(FActive)->Row() - 1; }

void TFormLstReg::SelectRow(uint8_t part, int row) {
  TXStringGrid* g = GridOf(part);
  SetActivePart(part);
  if (row + 1 < g->RowCount()) {
    g->SetRow(row + 1);
    g->SetCol(std::min(std::max(g->Col(), 1), g->ColCount() - 1));
  }
}

void TFormLstReg::SelectTag(int32_t tag) {
  uint8_t part = 2;
  int row = -1;
  if (FCtl.FindIdChkSum(tag, part, row)) SelectRow(part, row);
}

void TFormLstReg::FillGrid(uint8_t part) {
  TXStringGrid* g = GridOf(part);
  const std::vector<TLstRegRow>& rows = FCtl.Rows(part);
  const int keepRow = g->Row();
  g->SetRowCount(int(rows.size()) + 1);
  for (int i = 0; i < int(rows.size()); ++i) {
    QStringList cells = rows[size_t(i)].Has ? FCtl.Cells(rows[size_t(i)].Reg) : QStringList();
    if (rows[size_t(i)].Has) lstregw::ShowCodeWords(rows[size_t(i)].Reg, cells);
    g->SetCells(0, i + 1, QStringLiteral("\u270E"));
    for (int c = 1; c < kLstRegColCount; ++c) g->SetCells(c, i + 1, cells.value(c - 1));
  }
  g->SetRow(std::clamp(keepRow, 1, g->RowCount() - 1));
  g->viewport()->update();
}

void TFormLstReg::Fill() {
  FillGrid(2);
  FillGrid(3);
  UpdateTotals();
  if (FCtl.Other.empty()) {
    FOther->hide();
  } else {
    QStringList texts;
    for (const TRegistration& r : FCtl.Other) texts << r.GetText();
    FOther->setText(RegTxt(4541, "Înscrieri fără parte CF, păstrate la salvare:") + u' ' + texts.join(QStringLiteral("; ")));
    FOther->show();
  }
  UpdateButtons();
}

void TFormLstReg::PlaceTotals() {
  // Left edge at the column's left edge, the column's width and two grid lines.
  const QRect cell = FGrid2->CellRect(kLstRegQuotaCol, 0);
  const int h = FTotals->sizeHint().height();
  const int y = std::max(0, FAdd->geometry().center().y() - h / 2);
  if (cell.isEmpty()) {  // the column scrolled out of sight
    FTotals->hide();
    return;
  }
  const QPoint at = FGrid2->viewport()->mapTo(this, cell.topLeft());
  FTotals->setGeometry(at.x() - 1, y, cell.width() + 2, h);
  FTotals->show();
  FTotals->raise();
}

void TFormLstReg::resizeEvent(QResizeEvent* e) {
  TRowWindow::resizeEvent(e);
  PlaceTotals();
}

void TFormLstReg::UpdateTotals() {
  FTotals->setText(FCtl.TotalsText());
  FTotals->setToolTip(FCtl.TotalsHint());
  const bool excess = FCtl.ExcessEnabled();
  FExcess->setEnabled(excess);
  FExcess->setChecked(excess && FCtl.AccExcCota);
}

// The grid menu's items as the grid with the attention and the clipboard
// allow; the others are always enabled.
void TFormLstReg::UpdateRegMenu() {
  if (!FCutItem) return;
  TXStringGrid* g = GridOf(FActive);
  FCutItem->setEnabled(g->EnabledToCut());
  FCopyItem->setEnabled(g->EnabledToCopy());
  FPasteItem->setEnabled(ClipboardHasFormat(RegisterClipboardFormat(QString::fromUtf16(kClipFormatRegistration))));
  FSimplifyItem->setEnabled(FCtl.HasData());
  FRenumItem->setEnabled(FCtl.HasData());
}

void TFormLstReg::UpdateButtons() {
  TXStringGrid* g = GridOf(FActive);
  const auto& rows = FCtl.Rows(FActive);
  const int r = CurRow();
  const bool onRow = r >= 0 && r < int(rows.size());
  FDel->setEnabled(onRow);
  FUp->setEnabled(onRow && r > 0);
  FDown->setEnabled(onRow && r < int(rows.size()) - 1);
  FAddFav->setEnabled(onRow && rows[size_t(r)].Has && !rows[size_t(r)].Reg.IsEmpty());
  FSimplify->setEnabled(FCtl.HasData());
  FRenum->setEnabled(FCtl.HasData());
  (void)g;
  UpdateRegMenu();
}

void TFormLstReg::Changed() {
  const bool mod = FCtl.Modified;
  Fill();
  if (mod) SetModified(true);
}

void TFormLstReg::EditCurrentRow() {
  if (FormIntRegIsOpen) return;
  uint8_t part = FActive;
  int row = CurRow();
  auto& rows = FCtl.Rows(part);
  if (row < 0 || row >= int(rows.size())) return;
  TRegistration reg = rows[size_t(row)].Has ? rows[size_t(row)].Reg : TRegistration();
  const TRegistrationList& l = FCtl.List;
  if (!ShowFormIntReg(this, FCtl.DefaultPos(part, row, 2), FCtl.DefaultPos(part, row, 3), Binding().IdTeren(),
                      l.StrLstFileScan, l.StrLstRefParc, l.StrLstSupParc, l.ValLstSupParc, l.LstRefDeedReg,
                      l.LstRefPersReg, l.LstRefPersChkSum, reg))
    return;
  FCtl.PutEdited(part, row, reg);
  Changed();
  SelectRow(part, row);
  GridOf(part)->setFocus();
}

void TFormLstReg::AddRow() {
  FCtl.InsertRow(FActive, CurRow());
  Changed();
  const auto& rows = FCtl.Rows(FActive);
  const int r = rows.size() == 1 ? 0 : CurRow() + 1;
  SelectRow(FActive, std::min(r, int(rows.size()) - 1));
  EditCurrentRow();
}

void TFormLstReg::DeleteRows() {
  TXStringGrid* g = GridOf(FActive);
  int from = 0, to = 0;
  g->GetRowsFromTo(from, to);
  from = std::max(from, 1) - 1, to = std::max(to, 1) - 1;
  const auto& rows = FCtl.Rows(FActive);
  bool data = false;
  for (int i = from; i <= to && i < int(rows.size()); ++i) data = data || rows[size_t(i)].Has;
  if (data && AskQuestionVUD(from == to ? 302 : 3020) != mrYes) return;
  FCtl.DeleteRows(FActive, from, to);
  Changed();
}

void TFormLstReg::MoveRow(bool down) {
  const int r = CurRow();
  if (!FCtl.SwapRows(FActive, r, r + (down ? 1 : -1))) return;
  Changed();
  SelectRow(FActive, r + (down ? 1 : -1));
}

void TFormLstReg::CheckRegistrations() {
  FCtl.BuildList();
  int i1 = -1, i2 = -1, err = 0;
  int32_t chk = 0;
  QString s1, s2;
  if (FCtl.List.IsValidAll(i1, i2, err, chk, s1, s2)) {
    InExecution = true;
    FCtl.List.AtentDate(0, 0, [](int warnNo, int, int, int, int, int32_t, const QString& text) {
      ShowWarningVUD(warnNo, text);
    });
    InExecution = false;
    ui::ShowColorHint(FCheck, RegTxt(4539, "Datele introduse sunt valide"), 0, false, false, 0, QColor(),
                      ui::HintFontSizeAt(130));
    FStopDblClick = false;
    return;
  }
  // The row of a registration selected (false when it has none); then, after
  // the message, its grid focused with the pointer on a cell of that row.
  uint8_t atPart = 2;
  auto select = [this, &atPart](int index) {
    int row = -1;
    if (!FCtl.RegIndexToRow(index, atPart, row)) return false;
    SelectRow(atPart, row);
    return true;
  };
  auto focusCell = [this, &atPart](int col) {
    TXStringGrid* g = GridOf(atPart);
    g->setFocus();
    if (GMutaMouse) g->CellCenterToMouse(col, g->Row());
  };
  // Focused with the pointer moved onto the grid whatever the option.
  auto focusGrid = [](TXStringGrid* g) {
    g->setFocus();
    ui::MoveMouseToControl(g, true, 2);
  };
  switch (err) {
    case 167: case 220: case 223: case 227:
      ShowMsgVUD(err, s1);
      FGrid2->setFocus();
      if (GMutaMouse) QCursor::setPos(FAdd->mapToGlobal(FAdd->rect().center()));
      break;
    case 199: {
      bool found = false;
      for (uint8_t p : {uint8_t(2), uint8_t(3)})
        for (int i = 0; !found && i < int(FCtl.Rows(p).size()); ++i)
          if (!FCtl.Rows(p)[size_t(i)].Has) SelectRow(p, i), atPart = p, found = true;
      ShowMsgVUD(err, s1);
      if (found) focusCell(0);
      break;
    }
    case 200: case 201: case 203: case 204: case 205: case 212: case 1940: case 2030: case 2040: case 2041:
    case 2122: {
      const bool placed = select(i1);
      ShowMsgVUD(err);
      if (placed) focusCell(0);
      break;
    }
    case 221:
      if (select(i1)) {
        ShowMsgVUD(err);
        focusGrid(GridOf(atPart));
        if (select(i2)) focusCell(1);
      } else {
        ShowMsgVUD(err);
      }
      break;
    case 222:
      ShowMsgVUD(err, s1);
      focusGrid(FGrid2);
      break;
    default: {
      const bool placed = i1 >= 0 && select(i1);
      ShowMsgVUD(err, s1, s2);
      if (placed) focusCell(0);
      break;
    }
  }
  FStopDblClick = false;
}

// The commands below that rewrite registrations (simplified quotas, new
// positions, a sort, rows read from a file or pasted) mark the window changed:
// closing it unasked would drop them.
void TFormLstReg::SimplifyQuotas() {
  if (!FCtl.HasData()) return;
  if (AskQuestionVUD(3141, QString(), QString(), QString(), QString(), true) != mrYes) return;
  int changed = 0, fractions = 0;
  FCtl.Simplify(changed, fractions);
  Changed();
  ui::ShowColorHint(FSimplify,
                    RegTxt(4540, "Număr cote fracţionare modificate: ... din ...")
                        .replace(RegTxt(4540, "Număr cote fracţionare modificate: ... din ...").indexOf(QStringLiteral("...")), 3,
                                 QString::number(changed))
                        .replace(QStringLiteral("..."), QString::number(fractions)),
                    0, false, false, 0);
}

void TFormLstReg::RenumberPositions() {
  if (!FCtl.HasData()) return;
  if (AskQuestionVUD(314, QString(), QString(), QString(), QString(), true) != mrYes) return;
  FCtl.Renumber();
  Changed();
}

void TFormLstReg::SortRows(bool byHolders) {
  if (!(byHolders ? FCtl.SortByHolders() : FCtl.SortByPosition())) return;
  Changed();
}

void TFormLstReg::AddToFavorites() {
  const int r = CurRow();
  const auto& rows = FCtl.Rows(FActive);
  if (r < 0 || r >= int(rows.size()) || !rows[size_t(r)].Has || rows[size_t(r)].Reg.IsEmpty()) return;
  QString msg;
  const bool added = AddRegToFavorites(rows[size_t(r)].Reg, msg);
  if (!added && !msg.isEmpty()) QApplication::beep();
  if (added) FTakeFav->setEnabled(true);
  if (!msg.isEmpty()) ui::ShowColorHint(GridOf(FActive), msg, 0, false, false, 0);
}

void TFormLstReg::TakeFromFavorites() {
  TRegistration r;
  int count = 0;
  const TFavChooser chooser = [this](const QString& word, TStringList& items, int& selected, bool& changed) {
    selected = -1;
    return ui::DlgSelItem(QApplication::activeWindow(), font().family(), word, QString(), false, true, false, true,
                          items, {}, selected, changed) == 1;
  };
  const bool picked = SelectRegFromFavorites(chooser, r, count);
  FTakeFav->setEnabled(count > 0);
  uint8_t part = 2;
  int row = -1;
  if (!picked || !FCtl.PutFavorite(r, part, row)) return;
  Changed();
  SelectRow(part, row);
}

void TFormLstReg::CopyRows(bool cut) {
  TXStringGrid* g = GridOf(FActive);
  int from = 0, to = 0;
  g->GetRowsFromTo(from, to);
  from = std::max(from, 1) - 1, to = std::max(to, 1) - 1;
  TRegistrationList l;
  const auto& rows = FCtl.Rows(FActive);
  for (int i = from; i <= to && i < int(rows.size()); ++i) l.Add(rows[size_t(i)].Has ? rows[size_t(i)].Reg : TRegistration());
  l.SaveToClipboard(g->GetSelectedTexts(false));
  UpdateRegMenu();
  if (!cut) return;
  FCtl.DeleteRows(FActive, from, to);
  Changed();
}

void TFormLstReg::PasteRows() {
  TRegistrationList l;
  if (!l.LoadFromClipboard()) return;
  FCtl.Paste(FActive, std::max(CurRow(), 0), l.Items());
  Changed();
}

void TFormLstReg::LoadFromFile() {
  ui::HideColorHint();
  ui::CloseFindReplaceDialog();
  const QString file = RecordsOpenFile(this, RegTxt(4449, "Alegeţi fişierul CGxml"),
                                       NearestExistingDir(RecordsLastAncpiDir()), CGxmlFileFilter());
  if (file.isEmpty()) return;
  RecordsLastAncpiDir() = QFileInfo(file).absolutePath();
  if (FCtl.AppendFromFile(file)) Changed();
}

bool TFormLstReg::Save() {
  ui::HideColorHint();
  if (!Binding().CanWrite()) {
    SetModified(false);
    return true;
  }
  return WriteBack(FCtl.SaveText());
}

void TFormLstReg::WriteSettings() {
  std::vector<TRecordsColumns> cols = {{QString(), QStringLiteral("GridRegPart"), {}}};
  for (int c = 0; c < kLstRegColCount; ++c) cols[0].Widths << FGrid2->ColWidths(c);
  SaveRecordsPlacement(this, QString::fromUtf16(kFormLstRegSection), cols);
}

void TFormLstReg::showEvent(QShowEvent* e) {
  TRowWindow::showEvent(e);
  if (FPlaced) return;
  FPlaced = true;
  std::vector<TRecordsColumns> cols = {{QString(), QStringLiteral("GridRegPart"), {}}};
  for (int c = 0; c < kLstRegColCount; ++c) cols[0].Widths << FGrid2->ColWidths(c);
  RestoreRecordsColumns(this, QString::fromUtf16(kFormLstRegSection), cols);
  for (int c = 1; c < kLstRegColCount; ++c) FGrid2->SetColWidths(c, cols[0].Widths[c]);
  FGrid3->CopyColWidths(*FGrid2);
  if (!geometry().isValid() || !property("cascaded").toBool()) {
    if (!RestoreRecordsPlacement(this, QString::fromUtf16(kFormLstRegSection))) {
      const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
      resize(ui::MulDivScale(1010, dpi, 96), ui::MulDivScale(560, dpi, 96));
    }
  }
  ui::FitFormToWorkArea(this);
  layout()->activate();
  PlaceTotals();
  FSave->setFocus();
}

bool TFormLstReg::eventFilter(QObject* o, QEvent* e) {
  TXStringGrid* g = nullptr;
  for (TXStringGrid* x : {FGrid2, FGrid3})
    if (o == x || o == x->viewport()) g = x;
  if (!g) return TRowWindow::eventFilter(o, e);
  const uint8_t part = g == FGrid3 ? 3 : 2;
  if (e->type() == QEvent::FocusIn) SetActivePart(part);
  if (o == g->viewport() && e->type() == QEvent::MouseMove) {
    // The hint follows the cell under the pointer.
    int col = -1, row = -1;
    QString hint;
    const auto& rows = FCtl.Rows(part);
    if (g->MouseToCell(static_cast<QMouseEvent*>(e)->position().toPoint(), col, row) && row >= 1 &&
        row - 1 < int(rows.size())) {
      const TLstRegRow& r = rows[size_t(row - 1)];
      if (col == 0) hint = RegTxt(4511, "Editaţi înscrierea");
      else if (col == 3 && r.Has) hint = FCtl.DeedText(r.Reg);
      else if (col == 5 && r.Has) hint = RestoreCtrlChars(r.Reg.Notes.isEmpty() ? r.Reg.Comments : r.Reg.Notes);
      else if (g->fontMetrics().horizontalAdvance(g->Cells(col, row)) > g->ColWidths(col) - 4) hint = g->Cells(col, row);
    }
    g->viewport()->setToolTip(hint);
  }
  if (o == g->viewport() && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
    auto* m = static_cast<QMouseEvent*>(e);
    int col = -1, row = -1;
    SetActivePart(part);
    if (!g->MouseToCell(m->position().toPoint(), col, row) || row < 1) return false;
    if (m->button() == Qt::LeftButton && col == 0 && e->type() == QEvent::MouseButtonPress) {
      g->SetRow(row);
      if (!FormIntRegIsOpen) EditCurrentRow();
      return true;
    }
    if (e->type() == QEvent::MouseButtonDblClick && m->button() == Qt::LeftButton && !FStopDblClick &&
        row == g->Row()) {
      EditCurrentRow();
      return true;
    }
    FStopDblClick = false;
    if (m->button() == Qt::RightButton) {
      if (!g->RowIsSelected(row)) g->SetRow(row);
      FMenu->popup(m->globalPosition().toPoint());
      return true;
    }
  }
  return false;
}

TFormLstReg* FindFormLstReg(const TXStringGrid* grid, int row) {
  return static_cast<TFormLstReg*>(TRowWindow::Find(grid, row, lstregw::Kind()));
}

namespace {

TFormLstReg* OpenLstReg(TXStringGrid* grid, TRowDocument doc, const QString& sectorNo, const QString& idTeren, int row,
                        TRowCellWriter writer, const std::function<void(TFormLstReg*)>& fill) {
  if (auto* w = static_cast<TFormLstReg*>(TRowWindow::BringForward(grid, row, lstregw::Kind()))) return w;
  auto* w = new TFormLstReg(grid, row, std::move(writer), std::move(doc));
  w->SetCaption(sectorNo, idTeren);
  fill(w);
  w->SetModified(false);
  if (w->PlaceCascaded()) w->setProperty("cascaded", true);
  w->SelectTag(TRowWindow::GridTag(grid));
  w->show();
  return w;
}

}  // namespace

TFormLstReg* ShowFormLstReg(TXStringGrid* grid, TRowDocument doc, const QString& sectorNo, const QString& idTeren,
                            int row, TRowCellWriter writer) {
  return OpenLstReg(grid, std::move(doc), sectorNo, idTeren, row, std::move(writer), [](TFormLstReg* w) {
    // A row the document does not have shows no registration.
    if (!w->SetRecord(w->RowRecord())) w->Refresh();
  });
}

TFormLstReg* ShowFormLstReg(TXStringGrid* grid, const QString& sectorNo, const QString& idTeren,
                            const QString& imob, const QString& pers, const QString& deeds, const QString& regs,
                            int row, TRowCellWriter writer) {
  return OpenLstReg(grid, {}, sectorNo, idTeren, row, std::move(writer), [&](TFormLstReg* w) {
    w->Ctl().SetAllStrList(imob, pers, deeds);
    w->SetRegsToGrids(regs);
  });
}

}  // namespace plovit::cadastre::gui
