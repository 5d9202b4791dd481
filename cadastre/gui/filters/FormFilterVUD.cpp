#include "FormFilterVUD.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>

#include "CellEditor.h"
#include "CellEditorDate.h"
#include "DeedTypes.h"
#include "EditorGridVUD.h"
#include "FiltersKit.h"
#include "IniFonts.h"
#include "FrmFindReplace.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "OptVUDLang.h"
#include "VudGlobals.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

QString VU(const char* s) { return QString::fromUtf8(s); }
QString VT(int line, const char* def) { return FiltersText(line, VU(def)); }
QStringList VItems(int line, const char* def) { return VT(line, def).split(u'|'); }

const QDate kVudDayZero(1899, 12, 30);
const QString kVudDateFormat = QStringLiteral("dd.MM.yyyy");

QString VudMenuText(int i) {
  static const char* ro[] = {"Căutaţi ...", "Căutaţi următorul ...", "Înlocuiţi ...", "Decupaţi",
                             "Copiaţi",     "Inseraţi",             "Ştergeţi",      "Selectaţi tot"};
  return FiltersText(olGridFind + i, VU(ro[i]));
}

// The last data row that holds a text; the fixed row when none.
int VudLastNonEmptyRow(const TXStringGrid* g) {
  for (int r = g->RowCount() - 1; r >= 1; --r)
    if (!g->RowIsEmpty(r)) return r;
  return 0;
}

// The picture of an unticked or ticked box in the widget's style.
QPixmap VudCheckPixmap(QWidget* w, bool on) {
  const int side = w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w);
  const qreal dpr = w->devicePixelRatioF();
  QPixmap pm(QSize(side, side) * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  QStyleOptionButton opt;
  opt.initFrom(w);
  opt.rect = QRect(0, 0, side, side);
  opt.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
  w->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, w);
  return pm;
}

// One data row per entry (one empty row for none), the rows cleared first.
void VudPrepareRows(TXStringGrid* g, int count) {
  g->DeleteAllRows(false, true);
  g->SetRowCount(1 + std::max(count, 1));
  for (int r = 1; r < g->RowCount(); ++r) g->ClearRow(r, false, true, false);
  g->RenumColumn(0);
}

// The items of the type column drawn as the look says.
class TDeedTypeDelegate : public QStyledItemDelegate {
 public:
  TDeedTypeDelegate(QObject* parent, std::vector<TDeedTypeItem> items)
      : QStyledItemDelegate(parent), FItems(std::move(items)) {}
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
    const int i = idx.row();
    if (i < 0 || i >= int(FItems.size())) return QStyledItemDelegate::paint(p, opt, idx);
    const TDeedTypeItem& it = FItems[size_t(i)];
    const TDeedTypeItemLook look = DeedTypeItemLook(it.Text, it.Value, it.IsGroup);
    const bool sel = opt.state & QStyle::State_Selected;
    p->save();
    p->fillRect(opt.rect, opt.palette.brush(sel ? QPalette::Highlight : QPalette::Base));
    QFont f = opt.font;
    f.setBold(look.Bold);
    p->setFont(f);
    p->setPen(opt.palette.color(sel ? QPalette::HighlightedText : look.Highlight ? QPalette::Highlight : QPalette::Text));
    const int indent = look.Indent * opt.widget->logicalDpiX() / 96;
    p->drawText(opt.rect.adjusted(indent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, look.Text);
    p->restore();
  }

 private:
  std::vector<TDeedTypeItem> FItems;
};

class TDeedTypeCellEditor : public TComboCellEditor {
 public:
  using TComboCellEditor::TComboCellEditor;
  std::vector<TDeedTypeItem> DrawnItems;  // empty: the plain list
  QWidget* CreateEditor(QWidget* owner) override {
    QWidget* w = TComboCellEditor::CreateEditor(owner);
    if (!DrawnItems.empty()) {
      auto* c = static_cast<QComboBox*>(w);
      c->setItemDelegate(new TDeedTypeDelegate(c, DrawnItems));
    }
    return w;
  }
};

}  // namespace

TDeedTypeItemLook DeedTypeItemLook(const QString& name, int value, bool isGroup) {
  if (isGroup || value < 0) return {name, 2, true, false};
  const bool special = IsDeedTypeInSpecialSet(value - 1);
  return {QStringLiteral("- ") + name, 22, special, special};
}

// ---------------------------------------------------------------- shared

TFormFilterGrid::TFormFilterGrid(QWidget* owner, const QString& helpPage, const QString& helpAnchor)
    : QDialog(owner), FHelpPage(helpPage), FHelpAnchor(helpAnchor) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, true);
}

QWidget* TFormFilterGrid::MakeGridPanel(const QStringList& heads, const std::vector<int>& widths) {
  auto* panel = new QWidget(this);
  auto* v = new QVBoxLayout(panel);
  v->setContentsMargins(0, 0, 0, 0);
  XStringGridActe = new TXStringGrid(panel);
  TXStringGrid* g = XStringGridActe;
  g->setObjectName(QStringLiteral("XStringGridActe"));
  g->SetColCount(int(heads.size()) + 1);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->SetRowCount(2);
  g->Options |= goEditing;
  g->OptionsEx = goExImmediateEditMode | goExUsePasteDelimCharTab | goExHilightColTitle | goExHilightRow |
                 goExMultiLineOnlyForHeader;
  g->SetColWidths(0, g->S(24));  // before the numbering, which keeps it as its least width
  g->SetNumberingForCol(0);
  g->Columns(0)->SetLockedForChanges(true);
  for (int c = 1; c < g->ColCount(); ++c) {
    g->SetCells(c, 0, heads[c - 1]);
    g->SetColWidths(c, g->S(widths[size_t(c - 1)]));
  }
  g->setMinimumHeight(140);
  v->addWidget(g, 1);

  auto* bar = new QHBoxLayout;
  const QStringList hints = VItems(3467, "Adăugaţi un rând|Ştergeţi rândul sau rândurile");
  ToolButtonAddAct = new QToolButton(panel);
  ToolButtonAddAct->setObjectName(QStringLiteral("ToolButtonAddAct"));
  ToolButtonAddAct->setText(QStringLiteral("+"));
  ToolButtonAddAct->setToolTip(hints.value(0));
  ToolButtonDelAct = new QToolButton(panel);
  ToolButtonDelAct->setObjectName(QStringLiteral("ToolButtonDelAct"));
  ToolButtonDelAct->setText(QStringLiteral("\u2212"));
  ToolButtonDelAct->setToolTip(hints.value(1));
  bar->addWidget(ToolButtonAddAct);
  bar->addWidget(ToolButtonDelAct);
  bar->addStretch(1);
  v->addLayout(bar);
  connect(ToolButtonAddAct, &QToolButton::clicked, this, [this] { ToolButtonAddActClick(); });
  connect(ToolButtonDelAct, &QToolButton::clicked, this, [this] { ToolButtonDelActClick(); });

  PopupMenuGrid = new QMenu(this);
  MenuFind = PopupMenuGrid->addAction(VudMenuText(0), this, [g] { g->ShowFindReplace(false); });
  MenuFind->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
  MenuFindNext = PopupMenuGrid->addAction(VudMenuText(1), this, [g] {
    const ui::TFindReplaceLast& l = ui::FindReplaceLast();
    if (l.TextToFind.isEmpty()) {
      g->ShowFindReplace(false);
      return;
    }
    bool inside = false;
    g->FindText(l.TextToFind, inside, l.OnlyAscii, l.CaseSensitive, true, true, false, l.InSelection);
  });
  MenuFindNext->setShortcut(QKeySequence(Qt::Key_F3));
  MenuReplace = PopupMenuGrid->addAction(VudMenuText(2), this, [g] { g->ShowFindReplace(true); });
  MenuReplace->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
  PopupMenuGrid->addSeparator();
  MenuCut = PopupMenuGrid->addAction(VudMenuText(3), this, [this, g] {
    g->CutSelection(true, false);
    MenuPaste->setEnabled(true);
  });
  MenuCut->setShortcut(QKeySequence::Cut);
  MenuCopy = PopupMenuGrid->addAction(VudMenuText(4), this, [this, g] {
    g->CopySelectionToClipBoard();
    MenuPaste->setEnabled(true);
  });
  MenuCopy->setShortcut(QKeySequence::Copy);
  MenuPaste = PopupMenuGrid->addAction(VudMenuText(5), this, [g] { g->PasteAndSelect(); });
  MenuPaste->setShortcut(QKeySequence::Paste);
  MenuDelete = PopupMenuGrid->addAction(VudMenuText(6), this, [g] { g->ClearSelection(false); });
  MenuDelete->setShortcut(QKeySequence::Delete);
  MenuSelectAll = PopupMenuGrid->addAction(VudMenuText(7), this, [g] { g->SelectAllCells(); });
  MenuSelectAll->setShortcut(QKeySequence::SelectAll);
  g->PopupMenu = PopupMenuGrid;
  connect(PopupMenuGrid, &QMenu::aboutToShow, this, [this] { SetEnabledMenuGrid(); });
  g->OnEnter = [this](TXStringGrid*) { SetEnabledMenuGrid(); };
  g->OnExit = [this](TXStringGrid* gr) { SetEnabledRowButtons(gr->Row()); };
  g->OnCellSelected = [this](TXStringGrid*, int, int row) { SetEnabledRowButtons(row); };
  InstallCellHint(g);
  return panel;
}

QLayout* TFormFilterGrid::MakeButtonRow() {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  ButtonApply = new QPushButton(VT(3474, "Aplică"), this);
  ButtonApply->setObjectName(QStringLiteral("ButtonApply"));
  ButtonApply->setDefault(true);
  ButtonCancel = new QPushButton(VT(2656, "Anulaţi"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonAvoid = new QPushButton(VT(3475, "Evitaţi"), this);
  ButtonAvoid->setObjectName(QStringLiteral("ButtonAvoid"));
  row->addWidget(ButtonApply);
  row->addWidget(ButtonCancel);
  row->addWidget(ButtonAvoid);
  connect(ButtonApply, &QPushButton::clicked, this, [this] { ButtonApplyClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonAvoid, &QPushButton::clicked, this, [this] { done(kFilterResultIgnore); });
  return row;
}

void TFormFilterGrid::SetEnabledRowButtons(int row) {
  const TXStringGrid* g = XStringGridActe;
  ToolButtonAddAct->setEnabled(g->isEnabled() && g->GetPossibleToAddRow(row));
  ToolButtonDelAct->setEnabled(g->isEnabled() && g->GetPossibleToDelRow(row));
}

void TFormFilterGrid::SetEnabledMenuGrid() {
  const TXStringGrid* g = XStringGridActe;
  if (FMenuOffWithGrid && !g->isEnabled()) {
    for (QAction* a : PopupMenuGrid->actions()) a->setEnabled(false);
    return;
  }
  for (QAction* a : {MenuFind, MenuFindNext, MenuReplace}) a->setEnabled(true);
  MenuCut->setEnabled(g->EnabledToCut());
  MenuCopy->setEnabled(g->EnabledToCopy());
  MenuPaste->setEnabled(g->EnabledToPaste());
  MenuDelete->setEnabled(g->EnabledToDelete());
  MenuSelectAll->setEnabled(true);
}

void TFormFilterGrid::ToolButtonAddActClick() {
  TXStringGrid* g = XStringGridActe;
  if (!g->GetPossibleToAddRow(g->Row())) return;
  g->InsertRow(g->Row() + 1);
  g->RenumColumn(0);
  g->SetRow(g->Row());
  SetEnabledRowButtons(g->Row());
}

void TFormFilterGrid::ToolButtonDelActClick() {
  TXStringGrid* g = XStringGridActe;
  g->FixSelectionToAllCols();
  const TGridRect s = g->SelRect();
  const int top = std::max(1, s.Top), bottom = std::min(g->RowCount() - 1, s.Bottom);
  if (bottom < top) return;
  if (!g->SelectionIsEmpty(1, top, g->ColCount() - 1, bottom) &&
      AskQuestionVUD(bottom > top ? 3020 : 302) != mrYes)
    return;
  for (int r = bottom; r >= top; --r) g->DeleteRow(r);
  g->RenumColumn(0);
  SetEnabledRowButtons(g->Row());
}

void TFormFilterGrid::FinishForm(QWidget* owner, const QSize& least, const QList<QWidget*>& boxes) {
  ApplyFiltersOptFont(this);
  const frame::TIniFonts& fonts = frame::IniFonts();
  XStringGridActe->SetFontInGrid(fonts.tabFontName, fonts.optFontSize, fonts.tabFontSize, 0);
  for (QWidget* b : boxes) b->setMinimumWidth(b->sizeHint().width());
  FixFiltersDialog(this, owner, least);
}

bool TFormFilterGrid::ButtonApplyClick() {
  if (!WriteSettings()) return false;
  accept();
  return true;
}

void TFormFilterGrid::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
    ShowFiltersHelpAt(FHelpPage, FHelpAnchor);
    return;
  }
  QDialog::keyPressEvent(e);
}

bool TFormFilterGrid::event(QEvent* e) {
  if (e->type() == QEvent::EnterWhatsThisMode && isActiveWindow()) {
    OpenTitleBarHelp([this] { ShowFiltersHelpAt(FHelpPage, FHelpAnchor); });
    return true;
  }
  return QDialog::event(e);
}

void TFormFilterGrid::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  SetEnabledRowButtons(1);
}

// ---------------------------------------------------------------- attach

TFormFilterAttachDeed::TFormFilterAttachDeed(QWidget* owner)
    : TFormFilterGrid(owner, IsSystematicMode ? QStringLiteral("RidAV") : QStringLiteral("GenCM"),
                      QStringLiteral("CritAtasActeScan")) {
  setObjectName(QStringLiteral("FormFilterAttachDeed"));
  setWindowTitle(VT(3465, "Introduceţi criteriile privind ataşarea actelor scanate"));
  auto* main = new QVBoxLayout(this);

  RadioGroupSelImob = new QGroupBox(VT(3472, "Tipurile de imobile pentru care doriţi ataşarea actelor scanate:"), this);
  RadioGroupSelImob->setObjectName(QStringLiteral("RadioGroupSelImob"));
  auto* rv = new QVBoxLayout(RadioGroupSelImob);
  const QStringList kinds =
      VItems(3473, "Pentru toate imobilele|Doar pentru imobilele cu număr CF sau cu număr IE|Doar pentru imobilele cu "
                  "număr cadastral şi fără număr IE|Doar pentru imobilele fără număr cadastral, fără număr CF şi fără "
                  "număr IE");
  for (int i = 0; i < 4; ++i) {
    RadioSelImob[i] = new QRadioButton(kinds.value(i), RadioGroupSelImob);
    RadioSelImob[i]->setObjectName(QStringLiteral("RadioSelImob%1").arg(i));
    rv->addWidget(RadioSelImob[i]);
  }
  RadioSelImob[0]->setChecked(true);
  main->addWidget(RadioGroupSelImob);

  GroupBoxLock = new QGroupBox(VT(3470, "Blochează modificarea datelor din coloanele:"), this);
  GroupBoxLock->setObjectName(QStringLiteral("GroupBoxLock"));
  auto* lh = new QHBoxLayout(GroupBoxLock);
  auto box = [&](QCheckBox*& b, const char* name, int line, const char* text) {
    b = new QCheckBox(VT(line, text), GroupBoxLock);
    b->setObjectName(QString::fromLatin1(name));
    lh->addWidget(b);
  };
  box(CheckBoxLockDescImob, "CheckBoxLockDescImob", 3401, "Descrierea imobilului");
  box(CheckBoxLockTitlPers, "CheckBoxLockTitlPers", 3402, "Titulari / Persoane");
  box(CheckBoxLockActe, "CheckBoxLockActe", 3403, "Acte");
  box(CheckBoxLockContest, "CheckBoxLockContest", 3407, "Contestaţii");
  box(CheckBoxLockInfoSupl, "CheckBoxLockInfoSupl", 3471, "Informaţii suplimenare lucrare");
  lh->addStretch(1);
  CheckBoxLockContest->setVisible(IsSystematicMode);
  CheckBoxLockInfoSupl->setVisible(!IsSystematicMode);
  main->addWidget(GroupBoxLock);

  CheckBoxAvoidDeeds =
      new QCheckBox(VT(3469, "Evită ataşarea actelor scanate pentru actele cu următoarele date:"), this);
  CheckBoxAvoidDeeds->setObjectName(QStringLiteral("CheckBoxAvoidDeeds"));
  main->addWidget(CheckBoxAvoidDeeds);
  main->addWidget(MakeGridPanel(VItems(3466, "Tip|Autoritatea emitentă"), {220, 300}), 1);
  ButtonAddAll = new QPushButton(VT(3468, "Adăugaţi toate tipurile de acte principale"), this);
  ButtonAddAll->setObjectName(QStringLiteral("ButtonAddAll"));
  // Beside the row buttons, under the grid.
  static_cast<QHBoxLayout*>(XStringGridActe->parentWidget()->layout()->itemAt(1)->layout())->addWidget(ButtonAddAll);
  main->addLayout(MakeButtonRow());

  auto* types = new TDeedTypeCellEditor(this);
  FTypeEditor = types;
  FTypeEditor->StopEditAfterSelectItem = true;
  FTypeEditor->DropDownStyle = dsFixed;
  FillDeedTypeItems(*FTypeEditor);
  {
    int rows = 0;
    bool drawn = false;
    auto items = DeedTypeItems(IsSystematicMode, GWorkTipActSpec, rows, drawn);
    if (drawn) types->DrawnItems = std::move(items);
  }
  XStringGridActe->Columns(1)->SetEditor(FTypeEditor);
  FAuthEditor = new TEditCellEditor(this);
  XStringGridActe->Columns(2)->SetEditor(FAuthEditor);

  connect(CheckBoxAvoidDeeds, &QCheckBox::toggled, this, [this] { CheckBoxAvoidDeedsClick(); });
  connect(ButtonAddAll, &QPushButton::clicked, this, [this] { ToolButtonAddAllClick(); });
  FinishForm(owner, QSize(620, 460),
             {CheckBoxLockDescImob, CheckBoxLockTitlPers, CheckBoxLockActe, CheckBoxLockContest, CheckBoxLockInfoSupl,
              CheckBoxAvoidDeeds});
}

void TFormFilterAttachDeed::SetAllCfgValue(const QString& iniSection, const TFilterAttDeed& f) {
  FIniSection = iniSection;
  FFilterDeeds = f;
  CheckBoxLockDescImob->setChecked(f.LockDescImob);
  CheckBoxLockTitlPers->setChecked(f.LockTitlPers);
  CheckBoxLockActe->setChecked(f.LockActe);
  CheckBoxLockContest->setChecked(f.LockContest);
  CheckBoxLockInfoSupl->setChecked(f.LockInfoSupl);
  CheckBoxAvoidDeeds->setChecked(f.AvoidDeeds);
  RadioSelImob[f.SelImobType >= 0 && f.SelImobType < 4 ? f.SelImobType : 0]->setChecked(true);
  TXStringGrid* g = XStringGridActe;
  VudPrepareRows(g, int(f.LstDeedAtt.size()));
  for (size_t i = 0; i < f.LstDeedAtt.size(); ++i) {
    const TDeedAtt& d = f.LstDeedAtt[i];
    g->SetCells(1, int(i) + 1, d.DeedType >= 0 ? GetDeedTypeItem(d.DeedType).Name : QString());
    g->SetCells(2, int(i) + 1, d.Authority);
  }
  g->SetCol(1);
  g->SetRow(1);
  CheckBoxAvoidDeedsClick();
}

TFilterAttDeed TFormFilterAttachDeed::GetAllCfgValue() const {
  TFilterAttDeed f;
  f.Clear();
  f.LockDescImob = CheckBoxLockDescImob->isChecked();
  f.LockTitlPers = CheckBoxLockTitlPers->isChecked();
  f.LockActe = CheckBoxLockActe->isChecked();
  f.LockContest = CheckBoxLockContest->isChecked();
  f.LockInfoSupl = CheckBoxLockInfoSupl->isChecked();
  f.AvoidDeeds = CheckBoxAvoidDeeds->isChecked();
  f.SelImobType = fsitAll;
  for (int i = 0; i < 4; ++i)
    if (RadioSelImob[i]->isChecked()) f.SelImobType = i;
  const TXStringGrid* g = XStringGridActe;
  for (int r = 1; r < g->RowCount(); ++r) {
    if (g->RowIsEmpty(r)) continue;
    TDeedAtt d;
    const uint16_t t = GetDeedTypeIndex(g->Cells(1, r));
    d.DeedType = t == kDeedNone ? int16_t(-1) : int16_t(t);
    d.Authority = g->Cells(2, r).trimmed();
    f.LstDeedAtt.push_back(d);
  }
  return f;
}

void TFormFilterAttachDeed::CheckBoxAvoidDeedsClick() {
  const bool on = CheckBoxAvoidDeeds->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{XStringGridActe, ToolButtonAddAct, ToolButtonDelAct, ButtonAddAll})
    w->setEnabled(on);
  SetEnabledRowButtons(XStringGridActe->Row());
  SetEnabledMenuGrid();
}

void TFormFilterAttachDeed::ToolButtonAddAllClick() {
  TXStringGrid* g = XStringGridActe;
  int at = VudLastNonEmptyRow(g);  // the rows above the insertion point
  QStringList present;
  for (int r = 1; r <= at; ++r) present << g->Cells(1, r);
  for (int i = 0; i < kDeedGroupCount; ++i) {
    if (i == 8 && IsSystematicMode) continue;  // the owners' register
    const QString name = GetDeedTypeItem(i).Name;
    if (present.contains(name)) continue;
    ++at;
    if (at >= g->RowCount()) g->SetRowCount(at + 1);
    g->ClearRow(at, false, true, false);
    g->SetCells(1, at, name);
    g->SetRow(at);
  }
  g->SetRowCount(std::max(at + 1, 2));
  g->RenumColumn(0);
  SetEnabledRowButtons(g->Row());
}

bool TFormFilterAttachDeed::WriteSettings() {
  FFilterDeeds = GetAllCfgValue();
  TIniFis ini(FiltersVudFile(), false);
  FFilterDeeds.WriteToIniFile(&ini, FIniSection);
  const bool ok = ini.UpdateFile();
  ini.SetOnlyRead(true);
  if (!ok) std::fprintf(stderr, "attachment criteria not saved: %s\n", qPrintable(ini.FileName()));
  return ok;
}

bool ShowFormFilterAttachDeed(QWidget* owner, const QString& iniSection, TFilterAttDeed& f) {
  TFormFilterAttachDeed d(owner);
  d.SetAllCfgValue(iniSection, f);
  f.Active = false;
  const int r = RunFiltersDialog(d);
  if (r == QDialog::Accepted) {
    f = d.Filter();
    f.Active = true;
    return true;
  }
  return r == kFilterResultIgnore;
}

// ---------------------------------------------------------------- update

TFormFilterUpdImob::TFormFilterUpdImob(QWidget* owner)
    : TFormFilterGrid(owner, QStringLiteral("RidAV"), QStringLiteral("CritActualizDateImob")) {
  setObjectName(QStringLiteral("FormFilterUpdImob"));
  setWindowTitle(VT(3476, "Introduceţi criteriile privind actualizarea datelor imobilelor"));
  FMenuOffWithGrid = true;
  auto* main = new QVBoxLayout(this);
  auto* crit = new QGroupBox(VT(3477, "Criteriile după care se face identificarea imobilelor din tabel"), this);
  crit->setObjectName(QStringLiteral("GroupBoxCrit"));
  auto* cv = new QVBoxLayout(crit);
  const QStringList names = VItems(3478,
                                  "identificator teren|identificator electronic|număr cadastral|strada cu număr "
                                  "poştal|număr tarla cu număr parcelă");
  QCheckBox** boxes[5] = {&CheckBoxCritIdTeren, &CheckBoxCritNrIE, &CheckBoxCritNrCad, &CheckBoxCritStrNrPost,
                          &CheckBoxCritTarlaParc};
  static const char* const kNames[5] = {"CheckBoxCritIdTeren", "CheckBoxCritNrIE", "CheckBoxCritNrCad",
                                        "CheckBoxCritStrNrPost", "CheckBoxCritTarlaParc"};
  for (int i = 0; i < 5; ++i) {
    *boxes[i] = new QCheckBox(names.value(i), crit);
    (*boxes[i])->setObjectName(QString::fromLatin1(kNames[i]));
    cv->addWidget(*boxes[i]);
  }
  auto* note = new QLabel(VT(3479, "Notă: Condiţia logică este SAU."), crit);
  note->setObjectName(QStringLiteral("LabelNoteCrit"));
  cv->addWidget(note);
  main->addWidget(crit);
  auto box = [&](QCheckBox*& b, const char* name, int line, const char* text) {
    b = new QCheckBox(VT(line, text), this);
    b->setObjectName(QString::fromLatin1(name));
    main->addWidget(b);
  };
  box(CheckBoxLockContest, "CheckBoxLockContest", 3480, "Blochează modificarea datelor din coloana cu contestaţii");
  box(CheckBoxKeepPers, "CheckBoxKeepPers", 3481,
      "Păstrează persoanele cu identificare după nume, prenume şi iniţiala tatălui");
  {
    // Under the persons' box, indented.
    auto* row = new QHBoxLayout;
    row->addSpacing(20);
    CheckBoxUseCnpCui = new QCheckBox(VT(3482, "Foloşte la identificare şi CNP/CUI-ul"), this);
    CheckBoxUseCnpCui->setObjectName(QStringLiteral("CheckBoxUseCnpCui"));
    row->addWidget(CheckBoxUseCnpCui, 1);
    main->addLayout(row);
  }
  box(CheckBoxKeepDeeds, "CheckBoxKeepDeeds", 3483,
      "Păstrează actele din tabel şi înscrierile ce au referinţe către aceste acte");
  main->addWidget(MakeGridPanel(VItems(3484, "Număr|Data|Înscrierea este impusă tuturor persoanelor"), {100, 107, 300}),
                  1);
  auto* gridNote = new QLabel(
      VT(3486, "Notă: Înscrierea impusă se aplică înscrierilor care au referinţe către toate persoanele."), this);
  gridNote->setObjectName(QStringLiteral("LabelNoteGrid"));
  gridNote->setWordWrap(true);
  main->addWidget(gridNote);
  main->addLayout(MakeButtonRow());

  TXStringGrid* g = XStringGridActe;
  FNumberEditor = new TEditCellEditor(this);
  g->Columns(1)->SetEditor(FNumberEditor);
  FDateEditor = new TDateTimePickerCellEditor(this);
  FDateEditor->SetFormat(kVudDateFormat);
  g->Columns(2)->SetEditor(FDateEditor);
  // "Nu" and "Da" drawn as the off and on pictures, switched by a click.
  g->Columns(3)->ImagesStrings = {QStringLiteral("Nu"), QStringLiteral("Da")};
  g->Columns(3)->Images = {VudCheckPixmap(g, false), VudCheckPixmap(g, true)};
  g->Columns(3)->DrawTextCol = false;
  g->Columns(3)->AllowToInvertValues = true;
  g->Columns(3)->Alignment = plovit::taCenter;

  connect(CheckBoxKeepPers, &QCheckBox::toggled, this,
          [this] { CheckBoxUseCnpCui->setEnabled(CheckBoxKeepPers->isChecked()); });
  for (QCheckBox* b : {CheckBoxKeepDeeds, CheckBoxCritNrIE, CheckBoxCritNrCad, CheckBoxCritStrNrPost,
                       CheckBoxCritTarlaParc})
    connect(b, &QCheckBox::toggled, this, [this] { CheckBoxKeepDeedsClick(); });
  FinishForm(owner, QSize(600, 520),
             {CheckBoxCritIdTeren, CheckBoxCritNrIE, CheckBoxCritNrCad, CheckBoxCritStrNrPost,
              CheckBoxCritTarlaParc, CheckBoxLockContest, CheckBoxKeepDeeds, CheckBoxKeepPers, CheckBoxUseCnpCui});
}

void TFormFilterUpdImob::SetAllCfgValue(const TFilterUpdImob& f) {
  FFilterDeeds = f;
  CheckBoxCritIdTeren->setChecked(f.CritIdTeren);
  CheckBoxCritNrIE->setChecked(f.CritNrIE);
  CheckBoxCritNrCad->setChecked(f.CritNrCad);
  CheckBoxCritStrNrPost->setChecked(f.CritStrNrPost);
  CheckBoxCritTarlaParc->setChecked(f.CritTarlaParc);
  CheckBoxLockContest->setChecked(f.LockContest);
  CheckBoxKeepPers->setChecked(f.KeepPers);
  CheckBoxUseCnpCui->setChecked(f.UseCnpCui);
  CheckBoxKeepDeeds->setChecked(f.KeepDeeds);
  TXStringGrid* g = XStringGridActe;
  VudPrepareRows(g, int(f.LstDeedIdx.size()));
  for (size_t i = 0; i < f.LstDeedIdx.size(); ++i) {
    const TDeedIdx& d = f.LstDeedIdx[i];
    const int r = int(i) + 1;
    g->SetCells(1, r, d.Number);
    if (d.Data > 1e-8) g->SetCells(2, r, kVudDayZero.addDays(qint64(d.Data)).toString(kVudDateFormat));
    g->SetCells(3, r, d.RegImpAllPers ? QStringLiteral("Da") : QStringLiteral("Nu"));
  }
  g->SetCol(1);
  g->SetRow(1);
  CheckBoxUseCnpCui->setEnabled(CheckBoxKeepPers->isChecked());
  CheckBoxKeepDeedsClick();
}

TFilterUpdImob TFormFilterUpdImob::GetAllCfgValue() const {
  TFilterUpdImob f;
  f.Clear();
  f.CritIdTeren = CheckBoxCritIdTeren->isChecked();
  f.CritNrIE = CheckBoxCritNrIE->isChecked();
  f.CritNrCad = CheckBoxCritNrCad->isChecked();
  f.CritStrNrPost = CheckBoxCritStrNrPost->isChecked();
  f.CritTarlaParc = CheckBoxCritTarlaParc->isChecked();
  f.LockContest = CheckBoxLockContest->isChecked();
  f.KeepPers = CheckBoxKeepPers->isChecked();
  f.UseCnpCui = CheckBoxUseCnpCui->isChecked();
  f.KeepDeeds = CheckBoxKeepDeeds->isChecked();
  const TXStringGrid* g = XStringGridActe;
  for (int r = 1; r < g->RowCount(); ++r) {
    if (g->RowIsEmpty(r)) continue;
    TDeedIdx d;
    d.Number = g->Cells(1, r);
    // A text that is not a date (only a paste can put one there) counts as
    // no date.
    const QDate day = QDate::fromString(g->Cells(2, r).trimmed(), kVudDateFormat);
    d.Data = day.isValid() ? double(kVudDayZero.daysTo(day)) : 0;
    d.RegImpAllPers = g->Cells(3, r) == QLatin1String("Da");
    f.LstDeedIdx.push_back(d);
  }
  return f;
}

void TFormFilterUpdImob::CheckBoxKeepDeedsClick() {
  const bool on = CheckBoxKeepDeeds->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{XStringGridActe, ToolButtonAddAct, ToolButtonDelAct})
    w->setEnabled(on);
  SetEnabledRowButtons(XStringGridActe->Row());
  SetEnabledMenuGrid();
}

bool TFormFilterUpdImob::WriteSettings() {
  FFilterDeeds = GetAllCfgValue();
  TIniFis ini(FiltersVudFile(), false);
  FFilterDeeds.WriteToIniFile(&ini, QString::fromLatin1(kSecFilterUpdImob));
  const bool ok = ini.UpdateFile();
  ini.SetOnlyRead(true);
  if (!ok) std::fprintf(stderr, "update criteria not saved: %s\n", qPrintable(ini.FileName()));
  return ok;
}

bool ShowFormFilterUpdImob(QWidget* owner, TFilterUpdImob& f) {
  TFormFilterUpdImob d(owner);
  d.SetAllCfgValue(f);
  f.Active = false;
  const int r = RunFiltersDialog(d);
  if (r == QDialog::Accepted) {
    f = d.Filter();
    f.Active = true;
    return true;
  }
  return r == kFilterResultIgnore;
}

}  // namespace plovit::cadastre::gui
