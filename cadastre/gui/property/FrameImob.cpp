#include "FrameImob.h"
#include "ListTreeUtils.h"
#include "FloorWidget.h"

#include <QAction>
#include <algorithm>
#include <utility>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <QPlainTextEdit>
#include <QCursor>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>

#include "CadCmdSender.h"
#include "CellEditor.h"
#include "CooDlgKit.h"
#include "Draw2D.h"
#include "FrameImobCoo.h"
#include "FrameImobValid.h"
#include "FrameImobTexts.h"
#include "PropDlgTexts.h"
#include "FrameViewPnt.h"
#include "FrmDlgSelItem.h"
#include "FrmIntAdr.h"
#include "FrmIntUI.h"
#include "FrmMakeMentConstr.h"
#include "FrmMakeMentTeren.h"
#include "HintWindows.h"
#include "IniFonts.h"
#include "ModelSettings.h"
#include "ScreenProvider.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "UtilClipbrd.h"
#include "VudGlobals.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

// A cell still being typed taken into its row, as leaving it would, before a
// command reads the grid; with no edit open the focus stays where it is.
void TakeCellEdit(TXStringGrid* g) {
  if (g->CellEditor() && g->CellEditor()->IsInEditMode) g->ForceToStopCellEditing();
  else g->SetEditorMode(false);
}

constexpr int kRoleImob = Qt::UserRole;
constexpr int kRoleParc = Qt::UserRole + 1;

// The editor of a value list's value column: a line edit the frame watches.
class TValueDelegate : public QStyledItemDelegate {
 public:
  std::function<void(QLineEdit*, int row)> OnEditor;
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    auto* e = new QLineEdit(parent);
    if (OnEditor) OnEditor(e, index.row());
    return e;
  }
};

QToolButton* ToolBtn(QWidget* owner, const char* name, const QString& text, const QString& hint) {
  auto* b = new QToolButton(owner);
  b->setObjectName(QLatin1String(name));
  b->setText(text);
  b->setToolTip(hint);
  b->setAutoRaise(true);
  return b;
}

QLineEdit* TotalEdit(QWidget* owner, const char* name, bool readOnly) {
  auto* e = new QLineEdit(owner);
  e->setObjectName(QLatin1String(name));
  e->setReadOnly(readOnly);
  e->setAlignment(Qt::AlignRight);
  e->setMaximumWidth(110);
  return e;
}

// The keys of the value lists in the interface language.
QString KeyText(const QString& ro) {
  static const struct {
    int line;
    const char* text;
  } keys[] = {{4100, "Tip imobil"},           {4101, "Identificator Electronic"}, {4102, "Număr CF veche"},
              {4103, "Număr CAD vechi"},      {4104, "Număr Topografic"},         {4105, "Valoare Impozitare"},
              {4106, "Număr Carte Funciară"}, {4107, "Număr Cadastral"}};
  for (const auto& k : keys)
    if (ro == QString::fromUtf8(k.text)) return FrmTxt(k.line, k.text);
  return ro;
}

// A header cut into at most lines lines at blanks, the lines about as long.
QString WrapHeader(const QString& text, int lines, const QFontMetrics& fm) {
  if (text.contains(u'\n') || lines < 2) return text;
  const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
  const int target = fm.horizontalAdvance(text) / lines + fm.averageCharWidth();
  QStringList out{QString()};
  for (const QString& w : words) {
    const QString next = out.last().isEmpty() ? w : out.last() + u' ' + w;
    if (!out.last().isEmpty() && fm.horizontalAdvance(next) > target && out.size() < lines)
      out << w;
    else
      out.last() = next;
  }
  return out.join(u'\n');
}

int Dpi(const QWidget* w) { return w->screen() ? int(w->screen()->logicalDotsPerInch()) : 96; }
int Sc(const QWidget* w, int px) { return px * Dpi(w) / 96; }

}  // namespace

TFrameImob::TFrameImob(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrameImob"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  SplitterV = new QSplitter(Qt::Vertical, this);
  SplitterV->setObjectName(QStringLiteral("SplitterV"));
  SplitterV->setChildrenCollapsible(false);
  v->addWidget(SplitterV);
  BuildUpper();
  BuildGrids();
  BuildPopup();
  SplitterV->setStretchFactor(2, 1);
  FCtl.Beep = [] { plovit::Beep(); };
  FCtl.ShowHint = [this](const QString& t) { Hint(t); };
  auto* undo = FOwnUndo = new QShortcut(QKeySequence::Undo, this);
  undo->setContext(Qt::WidgetWithChildrenShortcut);
  connect(undo, &QShortcut::activated, this, [this] {
    StopAllEditing();
    if (!FCtl.CanUndo()) return;
    FCtl.Undo();
    RefreshAll();
  });
}

// The panels go before the controller they call (an editor that ends on
// destruction hands its text over).
TFrameImob::~TFrameImob() {
  FrameViewPnt1->DoneFrame();
  FDestroying = true;
  FStopChanging = true;
  delete SplitterV;
  SplitterV = nullptr;
}

void TFrameImob::Hint(const QString& text) { ui::ShowColorHint(PanelAllImob, text, Sc(this, 260), false, false, 0); }

QTableWidget* TFrameImob::ValueList(const char* name) {
  auto* t = new QTableWidget(0, 2, PanelPropText);
  t->setObjectName(QLatin1String(name));
  t->horizontalHeader()->hide();
  t->verticalHeader()->hide();
  t->horizontalHeader()->setStretchLastSection(true);
  t->verticalHeader()->setDefaultSectionSize(Sc(this, 19));
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setEditTriggers(QAbstractItemView::AllEditTriggers);
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t->installEventFilter(this);
  return t;
}

void TFrameImob::FillValueList(QTableWidget* t, const TValueRows& rows) {
  const bool was = FStopChanging;
  FStopChanging = true;
  t->setRowCount(rows.Keys.size());
  for (int r = 0; r < rows.Keys.size(); ++r) {
    auto* k = new QTableWidgetItem(KeyText(rows.Keys[r]));
    k->setFlags(Qt::ItemIsEnabled);
    t->setItem(r, 0, k);
    t->setItem(r, 1, new QTableWidgetItem(rows.Values.value(r)));
  }
  t->resizeColumnToContents(0);
  t->setFixedHeight(rows.Keys.size() * t->verticalHeader()->defaultSectionSize() + 2 * t->frameWidth());
  FStopChanging = was;
}

// The property list: the tree of properties and parcels with its tool bars.
QVBoxLayout* TFrameImob::BuildImobList() {
  PanelImobLst = new ui::TFloorWidget(SplitterTop);
  PanelImobLst->setObjectName(QStringLiteral("PanelImobLst"));
  auto* l = new QVBoxLayout(PanelImobLst);
  l->setContentsMargins(2, 2, 2, 2);
  LabelImobLst = new QLabel(FrmTxt(4010, "Listă imobile"), PanelImobLst);
  LabelImobLst->setObjectName(QStringLiteral("LabelImobLst"));
  l->addWidget(LabelImobLst);
  TreeViewImobParc = new QTreeWidget(PanelImobLst);
  TreeViewImobParc->setObjectName(QStringLiteral("TreeViewImobParc"));
  TreeViewImobParc->setHeaderHidden(true);
  TreeViewImobParc->setContextMenuPolicy(Qt::CustomContextMenu);
  TreeViewImobParc->installEventFilter(this);
  l->addWidget(TreeViewImobParc, 1);
  auto* tb = new QHBoxLayout;
  ToolButtonAdd = ToolBtn(PanelImobLst, "ToolButtonAdd", "+", FrmTxt(4011, "Adăugaţi un imobil, terenul sau o construcţie"));
  ToolButtonDel = ToolBtn(PanelImobLst, "ToolButtonDel", "−", FrmTxt(4012, "Ştergeţi elementul selectat"));
  ToolButtonUp = ToolBtn(PanelImobLst, "ToolButtonUp", "▲", FrmTxt(4013, "Mutaţi în sus"));
  ToolButtonDown = ToolBtn(PanelImobLst, "ToolButtonDown", "▼", FrmTxt(4014, "Mutaţi în jos"));
  ToolButtonEditAdr = ToolBtn(PanelImobLst, "ToolButtonEditAdr", FrmTxt(4015, "Editaţi &adresa"),
                              FrmTxt(4016, "Editaţi adresa imobilului sau a construcţiei"));
  ToolButtonEditAdr->setToolButtonStyle(Qt::ToolButtonTextOnly);
  for (QToolButton* b : {ToolButtonAdd, ToolButtonDel, ToolButtonUp, ToolButtonDown}) tb->addWidget(b);
  tb->addStretch(1);
  l->addLayout(tb);
  l->addWidget(ToolButtonEditAdr);
  connect(ToolButtonAdd, &QToolButton::clicked, this, [this] {
    StopAllEditing();
    FCtl.AddNode();
    AfterCommand();
    TreeViewImobParc->setFocus();
  });
  connect(ToolButtonDel, &QToolButton::clicked, this, [this] {
    StopAllEditing();
    if (FCtl.DeleteNode(!(QApplication::keyboardModifiers() & Qt::ShiftModifier))) AfterCommand();
  });
  connect(ToolButtonUp, &QToolButton::clicked, this, [this] { StopAllEditing(), FCtl.MoveUp(), AfterCommand(); });
  connect(ToolButtonDown, &QToolButton::clicked, this, [this] { StopAllEditing(), FCtl.MoveDown(), AfterCommand(); });
  connect(ToolButtonEditAdr, &QToolButton::clicked, this, [this] { EditAddress(); });
  connect(TreeViewImobParc, &QTreeWidget::currentItemChanged, this, [this] { OnTreeSelection(); });
  connect(TreeViewImobParc, &QTreeWidget::itemDoubleClicked, this, [this] { EditCooOfSelection(); });
  return l;
}

// The property panel: the kind, the numbers and the address.
void TFrameImob::BuildPropPanel() {
  PanelPropText = new ui::TFloorWidget(SplitterTop);
  PanelPropText->setObjectName(QStringLiteral("PanelPropText"));
  auto* p = new QVBoxLayout(PanelPropText);
  p->setContentsMargins(2, 2, 2, 2);
  p->setSpacing(2);
  LabelPropTitle = new QLabel(FrmTxt(4017, "Proprietăţi ..."), PanelPropText);
  LabelPropTitle->setObjectName(QStringLiteral("LabelPropTitle"));
  p->addWidget(LabelPropTitle);
  ValueListEditorPropTipImob = ValueList("ValueListEditorPropTipImob");
  ComboTipImob = new QComboBox(ValueListEditorPropTipImob);
  ComboTipImob->setObjectName(QStringLiteral("ComboTipImob"));
  ValueListEditorPropImob = ValueList("ValueListEditorPropImob");
  ValueListEditorPropNrLot = ValueList("ValueListEditorPropNrLot");
  ValueListEditorPropNrConstr = ValueList("ValueListEditorPropNrConstr");
  ValueListEditorPropConstr = ValueList("ValueListEditorPropConstr");
  for (QTableWidget* t : {ValueListEditorPropTipImob, ValueListEditorPropImob, ValueListEditorPropNrLot,
                          ValueListEditorPropNrConstr, ValueListEditorPropConstr})
    p->addWidget(t);
  LabelAdresa = new QLabel(FrmTxt(4018, "Adresa ..."), PanelPropText);
  LabelAdresa->setObjectName(QStringLiteral("LabelAdresa"));
  p->addWidget(LabelAdresa);
  MemoAdresa = new QPlainTextEdit(PanelPropText);
  MemoAdresa->setObjectName(QStringLiteral("MemoAdresa"));
  MemoAdresa->setReadOnly(true);
  MemoAdresa->installEventFilter(this);
  MemoAdresa->viewport()->installEventFilter(this);
  p->addWidget(MemoAdresa, 1);
}

// The property panel's editors and events.
void TFrameImob::ConnectPropPanel() {
  connect(ComboTipImob, &QComboBox::activated, this, [this] {
    if (FStopChanging) return;
    FCtl.SetKindWord(ComboTipImob->currentText());
    RefreshAll();
  });
  // The electronic identifier copied as it is typed (outside systematic works).
  auto* ieDelegate = new TValueDelegate(ValueListEditorPropImob);
  ieDelegate->OnEditor = [this](QLineEdit* e, int row) {
    if (row != 0 || FCtl.Systematic()) return;
    connect(e, &QLineEdit::textEdited, this, [this](const QString& t) {
      FCtl.TypingIE(t);
      const TValueRows rows = FCtl.ImobNumberRows();
      const bool was = FStopChanging;
      FStopChanging = true;
      for (int r = 1; r <= 2; ++r)
        if (auto* it = ValueListEditorPropImob->item(r, 1)) it->setText(rows.Values.value(r));
      FStopChanging = was;
    });
  };
  ValueListEditorPropImob->setItemDelegateForColumn(1, ieDelegate);
  // The building number takes digits only.
  auto* nrDelegate = new TValueDelegate(ValueListEditorPropNrConstr);
  nrDelegate->OnEditor = [this](QLineEdit* e, int) { e->installEventFilter(this), e->setProperty("digitsOnly", true); };
  ValueListEditorPropNrConstr->setItemDelegateForColumn(1, nrDelegate);

  connect(ValueListEditorPropImob, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
    if (FStopChanging || it->column() != 1) return;
    const QString shown = FCtl.SetImobNumber(it->row(), it->text());
    RefreshAll();
    Q_UNUSED(shown);
  });
  connect(ValueListEditorPropNrLot, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
    if (FStopChanging || it->column() != 1) return;
    FCtl.SetNrLot(it->text());
    RefreshAll();
  });
  connect(ValueListEditorPropNrConstr, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
    if (FStopChanging || it->column() != 1) return;
    FCtl.SetConstrNumber(it->text());
    RefreshAll();
  });
  connect(ValueListEditorPropConstr, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
    if (FStopChanging || it->column() != 1) return;
    FCtl.SetConstrNumberRow(it->row(), it->text());
    RefreshAll();
  });
}

// The coordinates block: the coordinates panel's place and the supplementary
// panel of systematic works.
void TFrameImob::BuildCoordBlock(QVBoxLayout* treePanel) {
  PanelPropCoord = new ui::TFloorWidget(SplitterTop);
  PanelPropCoord->setObjectName(QStringLiteral("PanelPropCoord"));
  auto* c = new QVBoxLayout(PanelPropCoord);
  c->setContentsMargins(2, 2, 2, 2);
  PanelCoo = new QWidget(PanelPropCoord);
  PanelCoo->setObjectName(QStringLiteral("PanelCoo"));
  PanelCoo->setLayout(new QVBoxLayout);
  PanelCoo->layout()->setContentsMargins(0, 0, 0, 0);
  c->addWidget(PanelCoo, 1);
  BuildCooPanel(treePanel);
  PanelSuplImob = new QWidget(PanelPropCoord);
  PanelSuplImob->setObjectName(QStringLiteral("PanelSuplImob"));
  auto* s = new QVBoxLayout(PanelSuplImob);
  s->setContentsMargins(0, 0, 0, 0);
  CheckBoxConstrSameAdr =
      new QCheckBox(FrmTxt(4019, "Construcţiile au aceiaşi adresă (Loc.,Str.,Nr.)"), PanelSuplImob);
  CheckBoxConstrSameAdr->setObjectName(QStringLiteral("CheckBoxConstrSameAdr"));
  CheckBoxConstrSameCadCF = new QCheckBox(FrmTxt(4020, "Construcţiile au aceleaşi numere CF, CAD şi topo"), PanelSuplImob);
  CheckBoxConstrSameCadCF->setObjectName(QStringLiteral("CheckBoxConstrSameCadCF"));
  CheckBoxImobNeimprej = new QCheckBox(FrmTxt(4021, "Imobil &Neîmprejmuit"), PanelSuplImob);
  CheckBoxImobNeimprej->setObjectName(QStringLiteral("CheckBoxImobNeimprej"));
  CheckBoxZonaCoop = new QCheckBox(FrmTxt(4022, "Zonă &Cooperativizată"), PanelSuplImob);
  CheckBoxZonaCoop->setObjectName(QStringLiteral("CheckBoxZonaCoop"));
  LabelObs = new QLabel(FrmTxt(4023, "Observaţii:"), PanelSuplImob);
  LabelObs->setObjectName(QStringLiteral("LabelObs"));
  MemoImobObs = new QPlainTextEdit(PanelSuplImob);
  MemoImobObs->setObjectName(QStringLiteral("MemoImobObs"));
  MemoImobObs->installEventFilter(this);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxConstrSameAdr, CheckBoxConstrSameCadCF, CheckBoxImobNeimprej,
                                                    CheckBoxZonaCoop, LabelObs})
    s->addWidget(w);
  s->addWidget(MemoImobObs, 1);
  c->addWidget(PanelSuplImob, 1);
  connect(CheckBoxConstrSameAdr, &QCheckBox::clicked, this, [this](bool on) { FCtl.SetConstrSameAdr(on), RefreshAll(); });
  connect(CheckBoxConstrSameCadCF, &QCheckBox::clicked, this, [this](bool on) { FCtl.SetConstrSameCadCF(on), RefreshAll(); });
  // The three-state boxes leave the grayed state for good once the user changed them.
  connect(CheckBoxImobNeimprej, &QCheckBox::clicked, this, [this](bool on) {
    CheckBoxImobNeimprej->setTristate(false);
    FCtl.SetImobNeimprej(on ? 1 : 0);
  });
  connect(CheckBoxZonaCoop, &QCheckBox::clicked, this, [this](bool on) {
    CheckBoxZonaCoop->setTristate(false);
    FCtl.SetZonaCoop(on ? 0 : 1);
  });
}

// The land and buildings panels, each with its title.
void TFrameImob::BuildGridPanels() {
  auto panel = [this](const char* name, const char* labelName, QLabel*& label, const QString& title) {
    auto* w = new ui::TFloorWidget(SplitterV);
    w->setObjectName(QLatin1String(name));
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);
    label = new QLabel(title, w);
    label->setObjectName(QLatin1String(labelName));
    v->addWidget(label);
    return w;
  };
  PanelDateTeren = panel("PanelDateTeren", "LabelDateTeren", LabelDateTeren, FrmTxt(4030, "Date referitoare la teren"));
  PanelDateConstr =
      panel("PanelDateConstr", "LabelDateConstr", LabelDateConstr, FrmTxt(4031, "Date referitoare la construcţii"));
}

// The land grid and the buildings grid with their headers.
void TFrameImob::BuildGridTables() {
  auto makeGrid = [this](QWidget* owner, const char* name, const QStringList& heads, int lines) {
    auto* g = new TXStringGrid(owner);
    g->setObjectName(QLatin1String(name));
    g->SetColCount(heads.size());
    g->SetRowCount(2);
    g->SetFixedCols(0);
    g->SetFixedRows(1);
    g->SetLeftCol(0);
    g->Options |= goEditing;
    g->OptionsEx = goExImmediateEditMode | goExUsePasteDelimCharTab | goExMultiLineOnlyForHeader;
    QFont hf = g->Columns(0)->HeaderFont;
    hf.setBold(true);  // room for the headers the operation types make bold
    const QFontMetrics fm(hf);
    for (int c = 0; c < heads.size(); ++c) {
      const QString h = WrapHeader(heads[c], lines, fm);
      g->SetCells(c, 0, h);
      int w = 0;
      for (const QString& l : h.split(u'\n')) w = std::max(w, fm.horizontalAdvance(l));
      g->SetColWidths(c, std::max(g->S(c == heads.size() - 1 ? 160 : 40), w + g->S(10)));
    }
    g->installEventFilter(this);
    return g;
  };
  XStringGridTeren = makeGrid(PanelDateTeren, "XStringGridTeren",
                              {FrmTxt(4040, "Număr parcelă"), FrmTxt(4041, "Suprafaţa măsurată (mp)"),
                               FrmTxt(4042, "Intra-\nvilan"), FrmTxt(4043, "Categorie folosinţă"),
                               FrmTxt(4044, "Valoare de impozitare"), FrmTxt(4045, "Nr. titlu de proprietate"),
                               FrmTxt(4046, "Tarla"), FrmTxt(4047, "Parcela"), FrmTxt(4048, "Număr topografic"),
                               FrmTxt(4049, "Menţiuni")}, 2);
  XStringGridConstr = makeGrid(PanelDateConstr, "XStringGridConstr",
                               {FrmTxt(4050, "Număr\n con-\nstrucţie"), FrmTxt(4051, "Cod grupă destinaţie"),
                                FrmTxt(4052, "Suprafaţa construită măsurată (mp)"), FrmTxt(4053, "Număr nivele"),
                                FrmTxt(4054, "Suprafaţa desfăşurată (mp)"), FrmTxt(4055, "Are acte"),
                                FrmTxt(4056, "Suprafaţa din acte (mp)"),
                                FrmTxt(4057, "Nr. unităţi individuale (apartamente)"),
                                FrmTxt(4058, "Valoare de impozitare"), FrmTxt(4059, "Număr unităţi înscrise"),
                                FrmTxt(4060, "Menţiuni")}, 3);
  XStringGridTeren->SetFirstRowHeight(XStringGridTeren->Columns(0)->HeaderFont, 2);
  XStringGridConstr->SetFirstRowHeight(XStringGridConstr->Columns(0)->HeaderFont, 3);
}

// The exit of a grid's editor: the cell goes to the controller and the grid
// then shows what was stored. The editor compares with the text it opened
// with, which may be a proposal the model does not hold: a proposal typed
// again or confirmed is stored as well.
TColumnEditExitEvent TFrameImob::CellExit(bool teren) {
  return [this, teren](QObject*, int col, int row, int, bool changed, QString& text) {
    if (FDestroying) return;
    const int r = row - 1;
    if (!changed) {
      const std::vector<QStringList>& rows = teren ? FCtl.LandRows() : FCtl.ConstrRows();
      const QString stored = r >= 0 && r < int(rows.size()) && col >= 0 && col < rows[size_t(r)].size()
                                 ? rows[size_t(r)][col]
                                 : QString();
      if (text == stored) return;
    }
    if (teren) {
      FCtl.SetLandCell(r, col, text);
      if (r >= 0 && r < int(FCtl.LandRows().size())) text = FCtl.LandRows()[r][col];
    } else {
      FCtl.SetConstrCell(r, col, text);
      if (r >= 0 && r < int(FCtl.ConstrRows().size())) text = FCtl.ConstrRows()[r][col];
      // An area kept with more decimals than the cell shows is said, as kept.
      const QString kept = FCtl.KeptConstrArea(r, col);
      if (!kept.isEmpty())
        ui::ShowColorHint(XStringGridConstr,
                          QStringLiteral("\n    ") +
                              FillDots(FrmTxt(7368, "Suprafaţa se păstrează ca ... (tabelul o arată cu ... zecimale)"),
                                       {kept, QString::number(NrZecSupConstr)}) +
                              QStringLiteral("    \n"),
                          0, true, false, 0);
    }
    QTimer::singleShot(0, this, [this] { RefreshAll(); });
  };
}

// The entry into an empty cell: the controller's proposal, if any.
TColumnEditEnterEvent TFrameImob::CellEnter(bool teren) {
  return [this, teren](QObject*, int col, int row, int, QString& text) {
    if (!text.trimmed().isEmpty()) return;
    const QString p = teren ? FCtl.ProposeLand(row - 1, col) : FCtl.ProposeConstr(row - 1, col);
    if (!p.isEmpty()) text = p;
  };
}

// A text editor of a grid's cells.
TEditCellEditor* TFrameImob::TextCellEditor(bool teren, TCellType type) {
  auto* e = new TEditCellEditor(this);
  e->CellFormat().CellType = type;
  e->OnExitEdit = CellExit(teren);
  e->OnEnterEdit = CellEnter(teren);
  return e;
}

// A list editor of a grid's cells.
TComboCellEditor* TFrameImob::ComboCellEditor(bool teren, const QStringList& items, bool sep, bool codes) {
  auto* e = new TComboCellEditor(this);
  e->SetItems(items);
  if (sep) e->SetSeparatorChar(u'-');
  e->AddOnlyUpperCase = codes;
  e->StopEditAfterSelectItem = true;
  e->SetDropDownCount(items.size());
  e->OnExitEdit = CellExit(teren);
  return e;
}

// The land grid's editors, one per column.
void TFrameImob::BuildLandEditors() {
  for (int c = 0; c < kLandCols; ++c) {
    TCellEditor* ed = nullptr;
    if (c == lcDest)
      ed = ComboCellEditor(true, {"E", "I"}, false);
    else if (c == lcCateg)
      ed = ComboCellEditor(true, FrameCategFolItems(), true);
    else if (c == lcNr)
      ed = TextCellEditor(true, ctInteger);
    else if (c == lcSmas || c == lcValImp)
      ed = TextCellEditor(true, ctReal);
    else
      ed = TextCellEditor(true, ctString);
    if (c == lcMent) {
      auto* te = static_cast<TEditCellEditor*>(ed);
      te->hasElipsis = true;
      te->ElipsisHint = FrmTxt(4061, "Alegeţi menţiunile favorite");
      te->OnElipsisClick = [this](QObject*) { ShowMentMenu(true); };
    }
    if (c == lcSmas) {
      // The area of a polyline picked in the CAD, for the row being edited.
      auto* te = static_cast<TEditCellEditor*>(ed);
      te->hasElipsis = true;
      te->ElipsisCaption = CooTxt(4267, "°");
      te->ElipsisHint = CooHint(4267, "Preluaţi suprafaţa unei polilinii din desenul CAD");
      te->OnElipsisClick = [this](QObject*) {
        QTimer::singleShot(0, this, [this] {
          StopAllEditing();
          FrameImobCoo1->SelAreaFromCad();
        });
      };
    }
    XStringGridTeren->Columns(c)->SetEditor(ed);
  }
}

// The buildings grid's editors, one per column.
void TFrameImob::BuildConstrEditors() {
  for (int c = 0; c < kConstrCols; ++c) {
    TCellEditor* ed = nullptr;
    if (c == ccGrup)
      ed = ComboCellEditor(false, FrameGrupDestItems(), true);
    else if (c == ccAreActe)
      ed = ComboCellEditor(false, {"Nu", "Da"}, false, false);  // the cell holds the word itself
    else if (c == ccNr || c == ccNiv || c == ccNrUInscr)
      ed = TextCellEditor(false, ctInteger);
    else if (c == ccSconstr || c == ccSdesf || c == ccSacte || c == ccValImp)
      ed = TextCellEditor(false, ctReal);
    else
      ed = TextCellEditor(false, ctString);
    if (c == ccNrUI || c == ccMent) {
      auto* te = static_cast<TEditCellEditor*>(ed);
      te->hasElipsis = true;
      te->ElipsisCaption = c == ccNrUI ? QStringLiteral("···") : QString();
      te->ElipsisHint = c == ccNrUI ? FrmTxt(4062, "Editaţi unităţile individuale")
                                    : FrmTxt(4063, "Alegeţi menţiunile favorite sau creaţi o menţiune");
      if (c == ccNrUI)
        te->OnElipsisClick = [this](QObject*) { OpenUnits(); };
      else
        te->OnElipsisClick = [this](QObject*) { ShowMentMenu(false); };
    }
    XStringGridConstr->Columns(c)->SetEditor(ed);
  }
  XStringGridConstr->Columns(ccNrUI)->SetLockedForChanges(true);
}

// A grid's tool bar and its totals.
void TFrameImob::BuildGridBar(QWidget* owner, QVBoxLayout* v, bool teren) {
  auto* h = new QHBoxLayout;
  const char* n[4] = {teren ? "ToolButtonAddTeren" : "ToolButtonAddConstr", teren ? "ToolButtonDelTeren" : "ToolButtonDelConstr",
                      teren ? "ToolButtonUpTeren" : "ToolButtonUpConstr", teren ? "ToolButtonDownTeren" : "ToolButtonDownConstr"};
  QToolButton* b[4] = {ToolBtn(owner, n[0], "+", FrmTxt(4064, "Adăugaţi un rând")),
                       ToolBtn(owner, n[1], "−", FrmTxt(4065, "Ştergeţi rândurile selectate")),
                       ToolBtn(owner, n[2], "▲", FrmTxt(4013, "Mutaţi în sus")),
                       ToolBtn(owner, n[3], "▼", FrmTxt(4014, "Mutaţi în jos"))};
  for (QToolButton* x : b) h->addWidget(x);
  h->addStretch(1);
  auto* l1 = new QLabel(FrmTxt(4066, "Total măsurat:"), owner);
  auto* e1 = TotalEdit(owner, teren ? "EditRealStotTeren" : "EditRealStotConstr", true);
  auto* l2 = new QLabel(FrmTxt(4067, "Total din acte:"), owner);
  auto* e2 = TotalEdit(owner, teren ? "EditRealSacteTeren" : "EditRealSacteConstr", !teren);
  l1->setBuddy(e1);
  l2->setBuddy(e2);
  for (QWidget* w : std::initializer_list<QWidget*>{l1, e1, new QLabel(UMSup.trimmed(), owner), l2, e2,
                                                    new QLabel(UMSup.trimmed(), owner)})
    h->addWidget(w);
  v->addLayout(h);
  if (teren) {
    ToolButtonAddTeren = b[0], ToolButtonDelTeren = b[1], ToolButtonUpTeren = b[2], ToolButtonDownTeren = b[3];
    EditRealStotTeren = e1, EditRealSacteTeren = e2;
  } else {
    ToolButtonAddConstr = b[0], ToolButtonDelConstr = b[1], ToolButtonUpConstr = b[2], ToolButtonDownConstr = b[3];
    EditRealStotConstr = e1, EditRealSacteConstr = e2;
  }
}

// The grids' events: entering and selecting cells, the tool bars, the context
// menus and the total from the deeds.
void TFrameImob::ConnectGrids() {
  XStringGridTeren->OnEnter = [this](TXStringGrid*) {
    if (FCtl.LandEnabled() && FCtl.LandRows().empty()) FCtl.EnsureLandRow(), LoadGrids();
  };
  XStringGridTeren->OnCellSelected = [this](TXStringGrid*, int, int) {
    if (!FStopChanging) UpdateButtons();
  };
  XStringGridConstr->OnCellSelected = [this](TXStringGrid*, int col, int row) {
    if (FStopChanging) return;
    XStringGridConstr->Columns(ccNrUInscr)->SetLockedForChanges(!FCtl.ConstrCol9Enabled());
    XStringGridConstr->Columns(ccSconstr)->SetLockedForChanges(!FCtl.ConstrCol2Editable(row - 1));
    if (col == ccNr && XStringGridConstr->hasFocus())
      if (TParcela* p = FCtl.ConstrOfRow(row - 1); p && p != FCtl.SelParc()) {
        FCtl.SelectNode(FCtl.SelImob(), p);
        RefreshAll();
        XStringGridConstr->setFocus();
      }
  };
  auto landRow = [this] { return XStringGridTeren->Row() - 1; };
  connect(ToolButtonAddTeren, &QToolButton::clicked, this, [this, landRow] {
    StopAllEditing(), FCtl.AddLandRow(landRow()), RefreshAll();
  });
  connect(ToolButtonDelTeren, &QToolButton::clicked, this, [this] {
    StopAllEditing();
    const TGridRect s = XStringGridTeren->Selection();
    if (FCtl.DeleteLandRows(s.Top - 1, s.Bottom - 1)) RefreshAll();
  });
  connect(ToolButtonUpTeren, &QToolButton::clicked, this, [this, landRow] {
    StopAllEditing(), FCtl.MoveLandRow(landRow(), true), RefreshAll();
  });
  connect(ToolButtonDownTeren, &QToolButton::clicked, this, [this, landRow] {
    StopAllEditing(), FCtl.MoveLandRow(landRow(), false), RefreshAll();
  });
  connect(ToolButtonAddConstr, &QToolButton::clicked, ToolButtonAdd, &QToolButton::click);
  connect(ToolButtonUpConstr, &QToolButton::clicked, ToolButtonUp, &QToolButton::click);
  connect(ToolButtonDownConstr, &QToolButton::clicked, ToolButtonDown, &QToolButton::click);
  connect(ToolButtonDelConstr, &QToolButton::clicked, this, [this] {
    StopAllEditing();
    const TGridRect s = XStringGridConstr->Selection();
    if (FCtl.DeleteConstrRows(s.Top - 1, s.Bottom - 1)) AfterCommand();
  });
  for (TXStringGrid* g : {XStringGridTeren, XStringGridConstr}) {
    const bool teren = g == XStringGridTeren;
    g->viewport()->installEventFilter(this);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(g, &QWidget::customContextMenuRequested, this, [this, g, teren](const QPoint& p) {
      GridPopup(teren, g->mapToGlobal(p));
    });
  }
  connect(EditRealSacteTeren, &QLineEdit::editingFinished, this, [this] {
    if (FStopChanging) return;
    FCtl.SetSacteTerenText(EditRealSacteTeren->text());
    EditRealSacteTeren->setText(FCtl.SacteTerenText());
  });
}

void TFrameImob::BuildUpper() {
  PanelAllImob = new ui::TFloorWidget(SplitterV);
  PanelAllImob->setObjectName(QStringLiteral("PanelAllImob"));
  auto* h = new QHBoxLayout(PanelAllImob);
  h->setContentsMargins(0, 0, 0, 0);
  SplitterTop = new QSplitter(Qt::Horizontal, PanelAllImob);
  SplitterTop->setObjectName(QStringLiteral("SplitterTop"));
  SplitterTop->setChildrenCollapsible(false);
  h->addWidget(SplitterTop);

  QVBoxLayout* l = BuildImobList();  // the tree and its tool bars
  BuildPropPanel();                   // the kind, the numbers, the address
  ConnectPropPanel();
  BuildCoordBlock(l);                 // the coordinates, the supplementary panel
  FrameViewPnt1 = new TFrameViewPnt(SplitterTop);
  FrameViewPnt1->setObjectName(QStringLiteral("FrameViewPnt1"));
}

void TFrameImob::BuildGrids() {
  BuildGridPanels();     // the two panels and their titles
  BuildGridTables();     // the two grids and their headers
  BuildLandEditors();    // the cell editors
  BuildConstrEditors();
  auto* vt = static_cast<QVBoxLayout*>(PanelDateTeren->layout());
  vt->addWidget(XStringGridTeren, 1);
  BuildGridBar(PanelDateTeren, vt, true);
  auto* vc = static_cast<QVBoxLayout*>(PanelDateConstr->layout());
  vc->addWidget(XStringGridConstr, 1);
  BuildGridBar(PanelDateConstr, vc, false);
  ConnectGrids();
}

void TFrameImob::BuildPopup() {
  PopupMenuParc = new QMenu(this);
  PopupMenuParc->setObjectName(QStringLiteral("PopupMenuParc"));
  auto add = [this](const char* name, const QString& text, const QKeySequence& key, auto fn) {
    QAction* a = PopupMenuParc->addAction(text);
    a->setObjectName(QLatin1String(name));
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, fn);
    return a;
  };
  add("MenuEditAdr", FrmTxt(4070, "Editaţi adresa"), {}, [this] { EditAddress(); });
  add("MenuCopyAdr", FrmTxt(4071, "Copiaţi adresa"), {}, [this] { FCtl.CopyAddress(); });
  add("MenuPasteAdr", FrmTxt(4072, "Inseraţi adresa"), {}, [this] { FCtl.PasteAddress(), RefreshAll(); });
  add("MenuAdrImob", FrmTxt(4073, "Adresă imobile"), {}, [this] {
    TAddress* a = FCtl.SelAddress();
    TAddress copy;
    if (a) copy.CopyFrom(*a);
    if (ShowFormIntAdr(this, atLand, QStringLiteral("Address imobil setting"),
                       FrmTxt(4075, "Introduceţi adresa tuturor imobilelor"), copy))
      FCtl.AddressAllImob(copy), RefreshAll();
  });
  add("MenuAdrConstr", FrmTxt(4074, "Adresă construcţii"), {}, [this] {
    TAddress* a = FCtl.SelAddress();
    TAddress copy;
    if (a) copy.CopyFrom(*a);
    if (ShowFormIntAdr(this, atBuilding, QStringLiteral("Address building setting"),
                       FrmTxt(4076, "Introduceţi adresa tuturor construcţiilor de la toate imobilele"), copy))
      FCtl.AddressAllConstr(copy), RefreshAll();
  });
  add("MenuRenumLot", FrmTxt(4077, "Renumerotaţi loturile"), {}, [this] {
    QString v = QStringLiteral("1");
    if (!ui::InputQueryDlg(this, FrmTxt(4078, "Introduceţi"),
                           FrmTxt(4079, "Număr de la care începe renumerotarea loturilor (Ex. 1, 4.1, 5/1):"), v))
      return;
    if (FCtl.RenumLots(v)) RefreshAll();
  });
  PopupMenuParc->addSeparator();
  add("MenuCut", FrmTxt(4080, "Decupaţi"), QKeySequence(Qt::CTRL | Qt::Key_X), [this] {
    if (FCtl.CutNode()) AfterCommand();
  });
  add("MenuCopy", FrmTxt(4081, "Copiaţi"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { FCtl.CopyNode(); });
  add("MenuPaste", FrmTxt(4082, "Inseraţi"), QKeySequence(Qt::CTRL | Qt::Key_V), [this] {
    if (FCtl.PasteNode()) AfterCommand();
  });
  add("MenuDelete", FrmTxt(4083, "Ştergeţi"), QKeySequence(Qt::Key_Delete), [this] {
    // Shift held: no question.
    if (FCtl.DeleteNode(!(QApplication::keyboardModifiers() & Qt::ShiftModifier))) AfterCommand();
  });
  for (QAction* a : PopupMenuParc->actions()) a->setShortcutContext(Qt::WidgetShortcut);
  TreeViewImobParc->addActions(PopupMenuParc->actions());
  connect(PopupMenuParc, &QMenu::aboutToShow, this, [this] {
    auto act = [this](const char* n) { return PopupMenuParc->findChild<QAction*>(QLatin1String(n)); };
    const bool node = FCtl.SelImob() != nullptr;
    act("MenuEditAdr")->setEnabled(FCtl.SelAddress() != nullptr);
    act("MenuCopyAdr")->setEnabled(FCtl.CanCopyAddress());
    act("MenuPasteAdr")->setEnabled(FCtl.CanPasteAddress());
    act("MenuAdrImob")->setEnabled(node);
    act("MenuAdrConstr")->setEnabled(FCtl.Imobile().HasConstr());
    act("MenuRenumLot")->setEnabled(FCtl.CanRenumLots());
    act("MenuCut")->setEnabled(node);
    act("MenuCopy")->setEnabled(node);
    act("MenuPaste")->setEnabled(FCtl.CanPaste());
    act("MenuDelete")->setEnabled(node);
  });
  connect(TreeViewImobParc, &QTreeWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuParc->popup(TreeViewImobParc->viewport()->mapToGlobal(p)); });
}

// ---------------------------------------------------------------- calling order

void TFrameImob::InitFonts() {
  const frame::TIniFonts& fonts = frame::IniFonts();
  const bool aboveDefaultDpi = logicalDpiX() > 96;
  QFont w = font();
  fonts.SetFontToWin(w);
  setFont(w);
  QFont b = w;
  b.setBold(true);
  for (QLabel* l : {LabelImobLst, LabelPropTitle, LabelAdresa, LabelDateTeren, LabelDateConstr}) l->setFont(b);
  // The totals under the land and building grids, their captions with them.
  for (QLineEdit* e : {EditRealStotTeren, EditRealSacteTeren, EditRealStotConstr, EditRealSacteConstr}) {
    e->setFont(b);
    for (QLabel* l : findChildren<QLabel*>())
      if (l->buddy() == e) l->setFont(b);
  }
  QFont o = font();
  fonts.SetFontToOpt(o);
  if (!aboveDefaultDpi && o.pointSize() > 1) o.setPointSize(o.pointSize() - 1);
  for (QWidget* x : std::initializer_list<QWidget*>{TreeViewImobParc, ValueListEditorPropTipImob, ValueListEditorPropImob,
                                                    ValueListEditorPropNrLot, ValueListEditorPropNrConstr,
                                                    ValueListEditorPropConstr, MemoAdresa, MemoImobObs})
    x->setFont(o);
  // The coordinates grid in the table fonts, its rows 18 pixels plus 1.
  TXStringGrid* coo = FrameImobCoo1->XStringGridCoo;
  fonts.SetXStringGridFonts(coo, false);
  coo->SetDefaultRowHeight(coo->S(18) + 1);
  // The land and building grids' rows as high, their headers a size or two
  // under the table header's, their header rows fitted to the lines of the
  // headers.
  const int head = std::max(7, fonts.tabHeadSize - (aboveDefaultDpi ? 1 : 2));
  for (auto [g, lines] : {std::pair{XStringGridTeren, 2}, std::pair{XStringGridConstr, 3}}) {
    g->SetDefaultRowHeight(g->S(18) + 1);
    for (int c = 0; c < g->ColCount(); ++c) {
      QFont f = g->Columns(c)->HeaderFont;
      f.setPointSize(head);
      g->Columns(c)->HeaderFont = f;
    }
    g->SetFirstRowHeight(g->Columns(0)->HeaderFont, lines);
  }
  FrameViewPnt1->InitFonts();
}

void TFrameImob::SetDefaultSizes() {
  const int h = std::max(height(), GetMinHeight());
  const int top = Sc(this, 250), land = Sc(this, 165);
  SplitterV->setSizes({top, land, std::max(Sc(this, 130), h - top - land)});
  const int w = std::max(width(), GetMinWidth());
  const int lst = Sc(this, 180), prop = Sc(this, 270);
  const int coo = std::max(Sc(this, 195), CheckBoxConstrSameCadCF->sizeHint().width() + Sc(this, 8));
  SplitterTop->setSizes({lst, prop, coo, std::max(Sc(this, 205), w - lst - prop - coo)});
}

void TFrameImob::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (FSizesSet) return;
  FSizesSet = true;
  SetDefaultSizes();
}

void TFrameImob::ReadIniFileGen(const QString& AIniFis, const QString& SectionIni, bool ShowDraw2Dint, int ProcScalePIL,
                                int ProcScalePPT, int IncLastColWith) {
  if (AIniFis.isEmpty()) return;
  if (!FSizesSet) {
    // The current sizes are the defaults of keys the file does not have.
    ensurePolished();
    SetDefaultSizes();
    FSizesSet = true;
  }
  for (TXStringGrid* g : {XStringGridTeren, XStringGridConstr})
    g->SetColWidths(g->ColCount() - 1, g->ColWidths(g->ColCount() - 1) + IncLastColWith);
  TFrameLayout cur;
  const QList<int> sv = SplitterV->sizes(), st = SplitterTop->sizes();
  cur.PAI_height = sv.value(0);
  cur.PDT_height = sv.value(1);
  cur.PIL_width = st.value(0);
  cur.PPT_width = st.value(1);
  cur.PPI_width = st.value(1) + st.value(2);
  for (int c = 0; c < XStringGridTeren->ColCount(); ++c) cur.GridTeren << XStringGridTeren->ColWidths(c);
  for (int c = 0; c < XStringGridConstr->ColCount(); ++c) cur.GridConstr << XStringGridConstr->ColWidths(c);
  TIniFis ini(AIniFis, true);
  const TFrameLayout r = ReadFrameLayout(ini, SectionIni, ShowDraw2Dint, ProcScalePIL, ProcScalePPT, cur, Dpi(this));
  QList<int> v = SplitterV->sizes();
  if (v.size() == 3) {
    const int total = v[0] + v[1] + v[2];
    v[0] = r.PAI_height, v[1] = r.PDT_height, v[2] = std::max(Sc(this, 130), total - v[0] - v[1]);
    SplitterV->setSizes(v);
  }
  QList<int> t = SplitterTop->sizes();
  if (t.size() >= 3) {
    t[0] = r.PIL_width, t[1] = r.PPT_width;
    if (ShowDraw2Dint) t[2] = std::max(Sc(this, 195), r.PPI_width - r.PPT_width);
    if (t.size() >= 4 && !ShowDraw2Dint) t[3] = 0;
    SplitterTop->setSizes(t);
  }
  for (int c = 0; c < r.GridTeren.size(); ++c) XStringGridTeren->SetColWidths(c, r.GridTeren[c]);
  for (int c = 0; c < r.GridConstr.size(); ++c) XStringGridConstr->SetColWidths(c, r.GridConstr[c]);
}

bool TFrameImob::WriteIniFileGen(const QString& AIniFis, const QString& SectionIni, bool ShowDraw2Dint) {
  if (AIniFis.isEmpty()) return false;
  TFrameLayout lay;
  const QList<int> v = SplitterV->sizes();
  const QList<int> t = SplitterTop->sizes();
  lay.PAI_height = v.value(0), lay.PDT_height = v.value(1);
  lay.PIL_width = t.value(0), lay.PPT_width = t.value(1);
  lay.PPI_width = t.value(1) + t.value(2);
  for (int c = 0; c < XStringGridTeren->ColCount(); ++c) lay.GridTeren << XStringGridTeren->ColWidths(c);
  for (int c = 0; c < XStringGridConstr->ColCount(); ++c) lay.GridConstr << XStringGridConstr->ColWidths(c);
  QString why;
  if (WriteFrameLayout(AIniFis, SectionIni, ShowDraw2Dint, lay, Dpi(this), &why)) return true;
  qWarning("%s", qPrintable(why));
  ui::ShowErrSaveFile(AIniFis);
  return false;
}

void TFrameImob::InitFrame(bool Systematic, bool ShowDraw2Dint, TFrameViewPnt* AFrameViewPntExt, TKeyHandler AOnKeyDown,
                           std::function<void(const QString&)> ANumeJudChanged) {
  FCtl.InitFrame(Systematic);
  FCtl.OnNumeJudChanged = std::move(ANumeJudChanged);
  FCtl.ReadMentFavFlags(VudIniFileName);
  FFrameViewPntExt = AFrameViewPntExt;
  FOnKeyDown = std::move(AOnKeyDown);
  FShowDraw2Dint = ShowDraw2Dint;
  FrameViewPnt1->setVisible(ShowDraw2Dint);
  if (ShowDraw2Dint) FrameViewPnt1->InitFrame(&FCtl.Imobile(), FOnKeyDown, true);
  if (FFrameViewPntExt) FFrameViewPntExt->InitFrame(&FCtl.Imobile(), FOnKeyDown, true);
  FillValueList(ValueListEditorPropTipImob, FCtl.KindRows());
  ComboTipImob->clear();
  ComboTipImob->addItems(FCtl.KindPickList());
  ValueListEditorPropTipImob->setCellWidget(0, 1, ComboTipImob);
  MemoImobObs->document()->setMaximumBlockCount(0);
  XStringGridConstr->Columns(ccNrUInscr)->SetLockedForChanges(!FCtl.ConstrCol9Enabled());
  QFont bold = XStringGridConstr->Columns(ccNrUI)->HeaderFont;
  bold.setBold(Systematic);
  XStringGridConstr->Columns(ccNrUI)->HeaderFont = bold;
  SetCfgNoDecOpt(false);
  SetConstraintsValues();
  RefreshAll();
  FCtl.SetModificat(false);
}

void TFrameImob::SetCfgNoDecOpt(bool SetNewZecConstr) {
  auto real = [](TXStringGrid* g, int col, int dec) {
    if (auto* e = dynamic_cast<TEditCellEditor*>(g->Columns(col)->Editor())) e->CellFormat().SetCellFormatReal(dec, 0, 3.4e38);
  };
  real(XStringGridTeren, lcSmas, NrZecSup);
  for (int c : {int(ccSconstr), int(ccSdesf), int(ccSacte)}) real(XStringGridConstr, c, NrZecSupConstr);
  real(XStringGridTeren, lcValImp, 2);
  real(XStringGridConstr, ccValImp, 2);
  FCtl.SetCfgNoDecOpt(SetNewZecConstr);
  LoadGrids();
  XStringGridTeren->update();
  XStringGridConstr->update();
}

void TFrameImob::DoneFrame() {
  FrameViewPnt1->DoneFrame();
  if (FFrameViewPntExt) FFrameViewPntExt->DoneFrame();
}

void TFrameImob::LoadImobileInTreeView() {
  FCtl.LoadImobileInTreeView();
  RefreshAll();
  TreeViewImobParc->expandAll();
}

void TFrameImob::SetOwnUndo(bool on) {
  FOwnUndo->setEnabled(on);
  FCtl.SetKeepHistory(on);
}

void TFrameImob::ClearAll() {
  FCtl.ClearAll();
  RefreshAll();
}

void TFrameImob::SetTreeViewToIni() {
  UpdateButtons();
  const bool any = FCtl.Imobile().Count() > 0;
  XStringGridTeren->setEnabled(any && FCtl.LandEnabled());
  XStringGridConstr->setEnabled(any && FCtl.ConstrEnabled());
}

void TFrameImob::SetOperType(int8_t Value) {
  FCtl.SetOperType(Value);
  for (int c = ccSconstr; c <= ccNrUInscr; ++c) {
    QFont f = XStringGridConstr->Columns(c)->HeaderFont;
    const bool bold = (FCtl.Systematic() && c == ccNrUI) ||
                      (!FCtl.Systematic() && ((c == ccNrUI && (Value == 1 || Value == 3 || Value == 7)) ||
                                              (c == ccNrUInscr && Value == 8) ||
                                              ((c == ccSconstr || c == ccAreActe) && Value >= 0 && Value != 1 &&
                                               Value != 3 && Value != 4 && Value != 7 && Value != 8)));
    f.setBold(bold);
    XStringGridConstr->Columns(c)->HeaderFont = f;
  }
  RefreshAll();
}

void TFrameImob::SetLotIniAlip(bool Value) { FCtl.SetLotIniAlip(Value); }

void TFrameImob::SetAccGridTab(bool Value) {
  for (TXStringGrid* g : {XStringGridTeren, XStringGridConstr}) {
    if (Value)
      g->Options |= goTabs;
    else
      g->Options &= ~unsigned(goTabs);
  }
}

void TFrameImob::SetGenValueOptVUD(const TGenValueOptVUD& Value) {
  SetAccGridTab(Value.AccGridTab);
  FrameImobCoo1->ImpFixCoo = Value.ImpFixCoo;
  FrameImobCoo1->LoadParcelaInGridCoo();
  if (FShowDraw2Dint) {
    FrameViewPnt1->Draw2D1->SetColor(Value.CulBkgDraw);
    FrameViewPnt1->Repaint();
  }
}

void TFrameImob::SetUseZoomSel(bool AUseZoomSel, quint64 OwnerHandle) {
  FUseZoomSel = AUseZoomSel;
  FOwnerHandle = OwnerHandle;
}

void TFrameImob::StopAllEditing() {
  for (TXStringGrid* g : {XStringGridTeren, XStringGridConstr}) TakeCellEdit(g);
  for (QTableWidget* t : {ValueListEditorPropImob, ValueListEditorPropNrLot, ValueListEditorPropNrConstr,
                          ValueListEditorPropConstr})
    if (QWidget* e = t->findChild<QLineEdit*>()) {
      // Moving the current cell away ends the edit and commits the editor's text.
      Q_UNUSED(e);
      t->setCurrentItem(nullptr);
    }
  if (EditRealSacteTeren->hasFocus()) FCtl.SetSacteTerenText(EditRealSacteTeren->text());
  if (MemoImobObs->hasFocus()) FCtl.SetObservatii(MemoImobObs->toPlainText());
}

void TFrameImob::SetSizesToScreenDpi() {
  for (TXStringGrid* g : {XStringGridTeren, XStringGridConstr}) g->SetStyleColors();
  FrameViewPnt1->SetSizesToScreenDpi();
  RefreshAll();
}

void TFrameImob::SetConstraintsValues() {
  // Floors under what the panels' controls need: a panel is never made
  // smaller than its layout's minimum (its controls would lie over one another).
  ui::SetFloorWidth(PanelImobLst, Sc(this, 149));
  ui::SetFloorWidth(PanelPropText, Sc(this, 210));
  ui::SetFloorWidth(PanelPropCoord, Sc(this, 195));
  FrameViewPnt1->setMinimumWidth(Sc(this, 205));
  ui::SetFloorHeight(PanelAllImob, Sc(this, 193));
  ui::SetFloorHeight(PanelDateTeren, Sc(this, 115));
  ui::SetFloorHeight(PanelDateConstr, Sc(this, 130));
}

void TFrameImob::SetConstraintsToZero() {
  for (QWidget* w : {PanelImobLst, PanelPropText, PanelPropCoord}) ui::SetFloorWidth(w, 0);
  FrameViewPnt1->setMinimumWidth(0);
  for (QWidget* w : {PanelAllImob, PanelDateTeren, PanelDateConstr}) ui::SetFloorHeight(w, 0);
}

void TFrameImob::SetHeightToMin() {
  SplitterV->setSizes({Sc(this, 193), Sc(this, 115), Sc(this, 130)});
}

void TFrameImob::SetWidthToMin() {
  SplitterTop->setSizes({Sc(this, 149), Sc(this, 210), Sc(this, 195), FShowDraw2Dint ? Sc(this, 205) : 0});
}

int TFrameImob::GetMinHeight() const {
  return Sc(this, 193) + Sc(this, 115) + Sc(this, 130) + 2 * SplitterV->handleWidth() + 4;
}

int TFrameImob::GetMinWidth() const {
  int w = Sc(this, 149) + Sc(this, 210) + Sc(this, 195) + 2 * SplitterTop->handleWidth() + 2;
  if (FShowDraw2Dint) w += SplitterTop->handleWidth() + Sc(this, 205);
  return w;
}

// ---------------------------------------------------------------- host accessors

void TFrameImob::ReloadSelectedNode() {
  FCtl.SelectNode(FCtl.SelImob(), FCtl.SelParc());
  RefreshAll();
}

void TFrameImob::SetImobileMinMax() {
  for (TFrameViewPnt* v : {ViewPntInt(), ViewPntExt()})
    if (v) v->SetImobileMinMax();
}

void TFrameImob::SelectImobNode(TImobil* AImob) { FCtl.SelectImobNode(AImob), RefreshAll(); }
void TFrameImob::SelectParcelaNode(TParcela* AParc) { FCtl.SelectParcelaNode(AParc), RefreshAll(); }
void TFrameImob::SelectImobParcNode(TImobil* AImob, TParcela* AParc) {
  FCtl.SelectImobParcNode(AImob, AParc), RefreshAll();
}
bool TFrameImob::SelectParcInGrid(int32_t IdChkSum) {
  const bool r = FCtl.SelectParcInGrid(IdChkSum);
  RefreshAll();
  if (FCtl.GridSelLandRow() >= 0) SelectGridCell(true, FCtl.GridSelLandRow(), 0);
  if (FCtl.GridSelConstrRow() >= 0) SelectGridCell(false, FCtl.GridSelConstrRow(), 0);
  return r;
}

void TFrameImob::SelectGridCell(bool Teren, int Row, int Col) {
  TXStringGrid* g = Teren ? XStringGridTeren : XStringGridConstr;
  if (Row + 1 >= g->RowCount() || Col >= g->ColCount()) return;
  const bool was = FStopChanging;
  FStopChanging = true;
  g->SetRow(Row + 1);
  g->SetCol(Col);
  FStopChanging = was;
  g->setFocus();
}

// ---------------------------------------------------------------- the coordinates panel

namespace {
// The host interface over the frame (the frame's own Imobile() is the
// reference its editors use, the interface's a pointer).
class TFrameHost final : public TFrameImobCooHost {
 public:
  explicit TFrameHost(TFrameImob& f) : F(f) {}
  TImobile* Imobile() override { return &F.Imobile(); }
  TParcela* SelectedParcela() override { return F.SelectedParcel(); }
  void ReloadSelectedNode() override { F.ReloadSelectedNode(); }
  void RecalcExtentAndZoom(const TParcela* p) override { F.RecalcExtentAndZoom(p); }
  void SetModificat() override { F.SetModificat(true); }
  void SelectImobil(int i) override { F.SelectImobil(i); }
  void SelectParcela(int i, int p) override { F.SelectParcela(i, p); }
  void SelectGridCell(TCooHostGrid g, int row, int col) override { F.SelectGridCell(g, row, col); }
  void SelectGridRows(TCooHostGrid g, int from, int to) override { F.SelectGridRows(g, from, to); }
  void FocusControl(const QString& name, const QString& pointAt) override { F.FocusControl(name, pointAt); }
  WindowHandle OwnerHandle() override { return F.OwnerHandle(); }
  bool WorkWithPts() override { return GWorkWithPts; }
  bool SystematicMode() override { return F.Ctl().Systematic(); }
  int LandGridRow() override { return F.LandGridRow(); }
  void AddParcConstr(int i, const TParcela& c) override { F.AddParcConstr(i, c); }
  TLstParcPoint LstEntPoly() override { return F.LstEntPoly(); }
  void ZoomPoint(double x, double y, double h) override { F.ZoomPoint(x, y, h); }
  void ZoomSegm(double x1, double y1, double x2, double y2) override { F.ZoomSegm(x1, y1, x2, y2); }
  void MarkTmpSegm(double x1, double y1, double x2, double y2, int32_t c, bool) override {
    F.MarkTmpSegm(x1, y1, x2, y2, c);
  }

 private:
  TFrameImob& F;
};
}  // namespace

void TFrameImob::BuildCooPanel(QVBoxLayout* treePanel) {
  FCooHost = std::make_unique<TFrameHost>(*this);
  FrameImobCoo1 = new TFrameImobCoo(*FCooHost, nullptr, PanelCoo);
  PanelCoo->layout()->addWidget(FrameImobCoo1);
  // Its two buttons of the whole work go into the second tool bar of the tree.
  auto* bar = new QHBoxLayout;
  for (QPushButton* b : {FrameImobCoo1->ButtonRenumAll, FrameImobCoo1->ButtonEditInv}) {
    FrameImobCoo1->layout()->removeWidget(b);
    b->setParent(PanelImobLst);
    bar->addWidget(b);
  }
  bar->addStretch(1);
  treePanel->insertLayout(3, bar);
  FrameImobCoo1->ShowInventoryButton(false);
  // Every change the panel makes to the work is one undo step of the frame.
  FrameImobCoo1->Ctl().OnBeforeChange = [this] { FCtl.BeginCommand(); };
}

void TFrameImob::EditCooOfSelection() {
  if (!FCtl.SelParc()) return;
  StopAllEditing();
  FrameImobCoo1->EditCoo();
}

void TFrameImob::SetCfgFile(const frame::TPlovCfgFile* Cfg) { FrameImobCoo1->SetCfgFile(Cfg); }

void TFrameImob::ShowInventoryButton(bool On) { FrameImobCoo1->ShowInventoryButton(On); }

bool TFrameImob::IsValidDate(bool WithWarnings, bool& AreaFault, int32_t SirutaUAT, uint8_t DestTeren) {
  StopAllEditing();
  return cadastre::IsValidDate(*FCooHost, WithWarnings, AreaFault, SirutaUAT, DestTeren);
}

void TFrameImob::RecalcExtentAndZoom(const TParcela* parcela) {
  SetImobileMinMax();
  for (TFrameViewPnt* v : {ViewPntInt(), ViewPntExt()})
    if (v) {
      if (parcela && parcela == FCtl.SelParc()) v->ZoomSelectedParc();
      v->Repaint();
    }
}

void TFrameImob::SelectImobil(int indexImob) {
  TImobil* im = FCtl.Imobile().GetImobil(indexImob);
  if (!im) return;
  // The property's own node: its values, type and plot lists are shown there.
  FCtl.SelectNode(im, nullptr);
  RefreshAll();
}

void TFrameImob::SelectParcela(int indexImob, int indexParc) {
  TImobil* im = FCtl.Imobile().GetImobil(indexImob);
  if (!im) return;
  FCtl.SelectNode(im, im->GetParcela(indexParc));
  RefreshAll();
}

void TFrameImob::SelectGridCell(TCooHostGrid grid, int row, int col) {
  auto list = [this](QTableWidget* t, int r) {
    if (r < 0 || r >= t->rowCount()) return;
    t->setCurrentCell(r, 1);
    t->setFocus();
  };
  switch (grid) {
    case TCooHostGrid::Coo: FrameImobCoo1->SelectRow(row, col); break;
    case TCooHostGrid::Land: SelectGridCell(true, row, col); break;
    case TCooHostGrid::Constr: SelectGridCell(false, row, col); break;
    case TCooHostGrid::Values: list(ValueListEditorPropImob, row); break;
    case TCooHostGrid::Plot: list(ValueListEditorPropNrLot, row); break;
    case TCooHostGrid::Type: list(ValueListEditorPropTipImob, row); break;
  }
}

void TFrameImob::SelectGridRows(TCooHostGrid grid, int fromRow, int toRow) {
  if (grid == TCooHostGrid::Coo) {
    FrameImobCoo1->SelectRows(fromRow, toRow);
    return;
  }
  if (grid != TCooHostGrid::Land && grid != TCooHostGrid::Constr) return SelectGridCell(grid, fromRow, 0);
  TXStringGrid* g = grid == TCooHostGrid::Land ? XStringGridTeren : XStringGridConstr;
  if (fromRow < 0 || toRow + 1 >= g->RowCount()) return;
  SelectGridCell(grid == TCooHostGrid::Land, fromRow, 0);
  g->MarkSelection(0, fromRow + 1, g->ColCount() - 1, toRow + 1);
}

QWidget* TFrameImob::HostControl(const QString& name) const {
  const struct {
    const char* name;
    QWidget* w;
  } map[] = {{coohost::kTree, TreeViewImobParc},
             {coohost::kBtnAdd, ToolButtonAdd},
             {coohost::kBtnDelete, ToolButtonDel},
             {coohost::kBtnAddress, ToolButtonEditAdr},
             {coohost::kBtnEditCoo, FrameImobCoo1->ButtonEditCoo},
             {coohost::kNeimprej, CheckBoxImobNeimprej},
             {coohost::kZonaCoop, CheckBoxZonaCoop},
             {coohost::kSmasTotal, EditRealStotTeren},
             {coohost::kSlegTotal, EditRealSacteTeren},
             {coohost::kMemoObs, MemoImobObs},
             {coohost::kGridLand, XStringGridTeren},
             {coohost::kGridConstr, XStringGridConstr},
             {coohost::kBtnAddConstr, ToolButtonAddConstr},
             {coohost::kBtnDelConstr, ToolButtonDelConstr},
             {coohost::kListValues, ValueListEditorPropImob},
             {coohost::kListPlot, ValueListEditorPropNrLot},
             {coohost::kListType, ValueListEditorPropTipImob},
             {coohost::kGridCoo, FrameImobCoo1->XStringGridCoo}};
  for (const auto& m : map)
    if (name == QLatin1String(m.name)) return m.w;
  return findChild<QWidget*>(name);
}

void TFrameImob::FocusControl(const QString& name, const QString& pointAt) {
  QWidget* w = HostControl(name);
  if (!w) {
    std::fprintf(stderr, "the property frame has no control %s to focus\n", qPrintable(name));
    return;
  }
  if (w->isEnabled() && w->isVisible()) w->setFocus();
  if (!GMutaMouse) return;
  QWidget* at = pointAt.isEmpty() ? w : HostControl(pointAt);
  if (!at || !at->isVisible()) return;
  // A grid: the pointer onto the cell the check made current.
  if (auto* g = dynamic_cast<TXStringGrid*>(at)) {
    g->CellCenterToMouse(g->Col(), g->Row());
    return;
  }
  QCursor::setPos(at->mapToGlobal(at->rect().center()));
}

int TFrameImob::LandGridRow() const {
  const int r = XStringGridTeren->Row() - 1;
  return r >= 0 && r < int(FCtl.LandRows().size()) ? r : -1;
}

void TFrameImob::AddParcConstr(int indexImob, const TParcela& constr) {
  FCtl.AddParcConstr(&constr, FCtl.Imobile().GetImobil(indexImob));
  AfterCommand();
}

void TFrameImob::ZoomPoint(double x, double y, double hecr) {
  for (TFrameViewPnt* v : {ViewPntInt(), ViewPntExt()})
    if (v) v->ZoomPoint(x, y, hecr);
}

void TFrameImob::ZoomSegm(double x1, double y1, double x2, double y2) {
  for (TFrameViewPnt* v : {ViewPntInt(), ViewPntExt()})
    if (v) v->ZoomSegm(x1, y1, x2, y2);
}

void TFrameImob::MarkTmpSegm(double x1, double y1, double x2, double y2, int32_t penColor) {
  for (TFrameViewPnt* v : {ViewPntInt(), ViewPntExt()})
    if (v) v->MarkTmpSegm(x1, y1, x2, y2, TColor(penColor), psSolid);
}

// ---------------------------------------------------------------- showing

void TFrameImob::RebuildTree() {
  const bool was = FStopChanging;
  FStopChanging = true;
  TreeViewImobParc->clear();
  QTreeWidgetItem* cur = nullptr;
  TImobile& w = FCtl.Imobile();
  for (int i = 0; i < w.Count(); ++i) {
    TImobil* im = w.GetImobil(i);
    auto* it = new QTreeWidgetItem(TreeViewImobParc, {FCtl.NodeCaption(im, nullptr)});
    it->setData(0, kRoleImob, QVariant::fromValue(quintptr(im)));
    it->setData(0, kRoleParc, QVariant::fromValue(quintptr(0)));
    // The node's kind, shown by its picture: 0 a property, 1 its land, 2 a building.
    it->setData(0, ui::ImageIndexRole, 0);
    if (im == FCtl.SelImob() && !FCtl.SelParc()) cur = it;
    for (int k = 0; k < im->Parcele.Count(); ++k) {
      TParcela* p = im->GetParcela(k);
      auto* c = new QTreeWidgetItem(it, {FCtl.NodeCaption(im, p)});
      c->setData(0, kRoleImob, QVariant::fromValue(quintptr(im)));
      c->setData(0, kRoleParc, QVariant::fromValue(quintptr(p)));
      c->setData(0, ui::ImageIndexRole, p->IsTeren() ? 1 : 2);
      if (p == FCtl.SelParc()) cur = c;
    }
  }
  TreeViewImobParc->expandAll();
  TreeViewImobParc->setCurrentItem(cur);
  FStopChanging = was;
}

void TFrameImob::OnTreeSelection() {
  if (FStopChanging) return;
  ui::HideColorHint();
  StopAllEditing();
  QTreeWidgetItem* it = TreeViewImobParc->currentItem();
  auto* im = it ? reinterpret_cast<TImobil*>(it->data(0, kRoleImob).value<quintptr>()) : nullptr;
  auto* p = it ? reinterpret_cast<TParcela*>(it->data(0, kRoleParc).value<quintptr>()) : nullptr;
  FCtl.SelectNode(im, p);
  LoadNodeInPanels();
  LoadGrids();
  UpdateButtons();
  for (TFrameViewPnt* v : {ViewPntInt(), ViewPntExt()})
    if (v) v->ZoomSelectedParc(), v->Repaint();
  if (FUseZoomSel && p && !p->FCadHnd.isEmpty()) {
    TSendCadCmd cmd(FOwnerHandle);
    cmd.AddCmdZoomSelEnt(p->FCadHnd);
    cmd.Execute();
  }
}

void TFrameImob::LoadNodeInPanels() {
  const bool was = FStopChanging;
  FStopChanging = true;
  TImobil* im = FCtl.SelImob();
  TParcela* p = FCtl.SelParc();
  const bool sys = FCtl.Systematic();
  const bool isProp = im && !p, isConstr = FCtl.SelIsConstr();
  LabelPropTitle->setText(isConstr ? FrmTxt(4024, "Proprietăţi construcţie:")
                          : p      ? FrmTxt(4025, "Proprietăţi teren:")
                          : im     ? FrmTxt(4026, "Proprietăţi imobil:")
                                   : FrmTxt(4017, "Proprietăţi ..."));
  LabelAdresa->setText(isConstr ? FrmTxt(4027, "Adresa construcţiei:")
                       : isProp ? FrmTxt(4028, "Adresa imobilului:")
                                : FrmTxt(4018, "Adresa ..."));
  ValueListEditorPropTipImob->setVisible(isProp);
  ValueListEditorPropImob->setVisible(isProp);
  ValueListEditorPropNrLot->setVisible(isProp && FCtl.HasNrLotRow());
  ValueListEditorPropNrConstr->setVisible(isConstr);
  ValueListEditorPropConstr->setVisible(isConstr);
  LabelAdresa->setVisible(isProp || isConstr);
  MemoAdresa->setVisible(isProp || isConstr);
  PanelSuplImob->setVisible(isProp && sys);
  // A property node has no points: its supplementary panel takes the place.
  PanelCoo->setVisible(!(isProp && sys));
  if (isProp) {
    FillValueList(ValueListEditorPropTipImob, FCtl.KindRows());
    ValueListEditorPropTipImob->setCellWidget(0, 1, ComboTipImob);
    ComboTipImob->setCurrentText(FCtl.KindRows().Values.value(0));
    FillValueList(ValueListEditorPropImob, FCtl.ImobNumberRows());
    ValueListEditorPropImob->setEnabled(FCtl.ImobNumbersEnabled());
    FillValueList(ValueListEditorPropNrLot, {{FrmTxt(4029, "Număr Lot")}, {FCtl.NrLotText()}});
    CheckBoxConstrSameAdr->setChecked(im->FConstrSameAdr);
    CheckBoxConstrSameCadCF->setChecked(im->FConstrSameCadCF);
    auto tri = [](QCheckBox* b, uint8_t v, uint8_t checkedValue) {
      b->setTristate(v == 255);
      b->setCheckState(v == 255 ? Qt::PartiallyChecked : v == checkedValue ? Qt::Checked : Qt::Unchecked);
    };
    tri(CheckBoxImobNeimprej, im->FImobNeimprej, 1);
    tri(CheckBoxZonaCoop, im->FZonaCoop, 0);
    MemoImobObs->setPlainText(im->FObservatii);
  }
  if (isConstr) {
    FillValueList(ValueListEditorPropNrConstr,
                  {{FrmTxt(4032, "Număr construcţie")}, {p->FNumar > 0 ? QString::number(p->FNumar) : QString()}});
    FillValueList(ValueListEditorPropConstr, FCtl.ConstrNumberRows());
  }
  MemoAdresa->setPlainText(FCtl.AddressText());
  FStopChanging = was;
  if (FrameImobCoo1) FrameImobCoo1->LoadParcelaInGridCoo();
  if (OnNodeLoaded) OnNodeLoaded();
}

void TFrameImob::LoadGrids() {
  const bool was = FStopChanging;
  FStopChanging = true;
  TImobil* im = FCtl.SelImob();
  const QString nr = im ? FCtl.Imobile().GetStrNrImob(FCtl.IndexOfImob(im)) : QString();
  LabelDateTeren->setText(im ? FrmTxt(4033, "...: Date referitoare la teren").replace("...", "Imobil " + nr)
                             : FrmTxt(4030, "Date referitoare la teren"));
  LabelDateConstr->setText(im ? FrmTxt(4034, "...: Date referitoare la construcţii").replace("...", "Imobil " + nr)
                              : FrmTxt(4031, "Date referitoare la construcţii"));
  auto fill = [](TXStringGrid* g, const std::vector<QStringList>& rows, int cols) {
    if (g->EditorMode()) g->SetEditorMode(false);
    g->SetRowCount(std::max<int>(2, int(rows.size()) + 1));
    for (int r = 0; r < g->RowCount() - 1; ++r)
      for (int c = 0; c < cols; ++c) g->SetCells(c, r + 1, r < int(rows.size()) ? rows[r][c] : QString());
    g->Modified = false;
  };
  fill(XStringGridTeren, FCtl.LandRows(), kLandCols);
  fill(XStringGridConstr, FCtl.ConstrRows(), kConstrCols);
  XStringGridConstr->SetMaxRowCount(FCtl.ConstrRows().empty() ? 0 : int(FCtl.ConstrRows().size()) + 1);
  XStringGridTeren->setEnabled(FCtl.LandEnabled());
  XStringGridConstr->setEnabled(FCtl.ConstrEnabled());
  if (FCtl.SelIsConstr()) {
    const int r = FCtl.RowOfConstr(FCtl.SelParc());
    if (r >= 0) XStringGridConstr->SetRow(r + 1);
  }
  EditRealStotTeren->setText(FCtl.StotTerenText());
  EditRealSacteTeren->setText(FCtl.SacteTerenText());
  EditRealStotConstr->setText(FCtl.StotConstrText());
  EditRealSacteConstr->setText(FCtl.SacteConstrText());
  FStopChanging = was;
}

void TFrameImob::UpdateButtons() {
  ToolButtonAdd->setEnabled(true);
  ToolButtonDel->setEnabled(FCtl.CanDelete());
  ToolButtonUp->setEnabled(FCtl.CanMoveUp());
  ToolButtonDown->setEnabled(FCtl.CanMoveDown());
  ToolButtonEditAdr->setEnabled(FCtl.SelAddress() != nullptr);
  // The land grid's tools as the grid allows them for its current row.
  const bool land = FCtl.LandEnabled();
  const TXStringGrid* gt = XStringGridTeren;
  const int tr = gt->Row();
  ToolButtonAddTeren->setEnabled(land && gt->GetPossibleToAddRow(tr));
  ToolButtonDelTeren->setEnabled(land && gt->GetPossibleToDelRow(tr));
  ToolButtonUpTeren->setEnabled(land && gt->GetPossibleToMoveUpRow(tr));
  ToolButtonDownTeren->setEnabled(land && gt->GetPossibleToMoveDownRow(tr));
  ToolButtonAddConstr->setEnabled(FCtl.AddKind() == 2);
  ToolButtonDelConstr->setEnabled(FCtl.ConstrEnabled());
  ToolButtonUpConstr->setEnabled(FCtl.SelIsConstr() && FCtl.CanMoveUp());
  ToolButtonDownConstr->setEnabled(FCtl.SelIsConstr() && FCtl.CanMoveDown());
}

void TFrameImob::RefreshAll() {
  RebuildTree();
  LoadNodeInPanels();
  LoadGrids();
  UpdateButtons();
}

void TFrameImob::AfterCommand() {
  RefreshAll();
  SetImobileMinMax();
  for (TFrameViewPnt* v : {ViewPntInt(), ViewPntExt()})
    if (v) v->ZoomSelectedParc(), v->Repaint();
}

// ---------------------------------------------------------------- dialogs

void TFrameImob::EditAddress() {
  TAddress* a = FCtl.SelAddress();
  if (!a) return;
  TAddress copy;
  copy.CopyFrom(*a);
  const bool prop = !FCtl.SelParc();
  if (!ShowFormIntAdr(this, prop ? atLand : atBuilding,
                      prop ? QStringLiteral("Address imobil setting") : QStringLiteral("Address building setting"),
                      QString(), copy))
    return;
  FCtl.ApplyEditedAddress(copy);
  RefreshAll();
}

void TFrameImob::ShowMentMenu(bool Teren) {
  TXStringGrid* g = Teren ? XStringGridTeren : XStringGridConstr;
  const int col = Teren ? int(lcMent) : int(ccMent);
  const int row = g->Row() - 1;
  TakeCellEdit(g);
  const QString cell = g->Cells(col, row + 1).trimmed();
  QMenu menu(this);
  QAction* add = menu.addAction(FrmTxt(4090, "Adăugaţi menţiunea la favorite"));
  add->setEnabled(!cell.isEmpty());
  QAction* pick = menu.addAction(FrmTxt(4091, "Preluaţi o menţiune din favorite"));
  pick->setEnabled(FCtl.HasMentFav(Teren));
  QAction* edit = menu.addAction(FrmTxt(4092, "Editaţi"));
  QAction* make = menu.addAction(FrmTxt(4093, "Creeaţi o menţiune"));
  QPoint at = g->mapToGlobal(g->GetCellPoint(col, row + 1, pptLeftBottom, false));
  QAction* a = menu.exec(at);
  if (a == add) {
    FCtl.AddMentFav(Teren, cell, VudIniFileName);
  } else if (a == pick) {
    QStringList items = FCtl.MentFavList(Teren, VudIniFileName);
    TStringList list;
    for (const QString& s : items) list.Add(s);
    int idx = -1;
    bool changed = false;
    const int r = ui::DlgSelItem(this, font().family(), FrmTxt(4094, "o menţiune"), QString(), false, true, true, true,
                                 list, {}, idx, changed);
    if (changed) {
      QStringList edited;
      for (int i = 0; i < list.Count(); ++i) edited << list.Strings(i);
      FCtl.SaveMentFavList(Teren, edited, VudIniFileName);
    }
    if (r == 1 && idx >= 0 && idx < list.Count()) FCtl.SetMentFromEditor(Teren, row, list.Strings(idx)), RefreshAll();
  } else if (a == edit) {
    EditMention(Teren);
  } else if (a == make) {
    QString ment;
    if (Teren) {
      if (const TParcela* t = FCtl.SelImob() ? FCtl.SelImob()->GetParcelaTeren() : nullptr)
        if (ShowFormMakeMentTeren(this, t, ment)) FCtl.SetLandCell(row, lcMent, ment), RefreshAll();
    } else if (row >= 0 && row < int(FCtl.ConstrRows().size())) {
      const QStringList& r = FCtl.ConstrRows()[row];
      if (ShowFormMakeMentConstr(this, r[ccNiv].toInt(), r[ccNrUI].toInt(), r[ccSconstr], r[ccSdesf], ment))
        FCtl.SetConstrCell(row, ccMent, ment), RefreshAll();
    }
  }
}

void TFrameImob::EditMention(bool Teren) {
  TXStringGrid* g = Teren ? XStringGridTeren : XStringGridConstr;
  if (Teren && !FCtl.LandEnabled()) return;
  const int col = Teren ? int(lcMent) : int(ccMent);
  const int row = g->Row() - 1;
  TakeCellEdit(g);
  QString text = MentCellToEditor(g->Cells(col, row + 1));
  if (!ui::InputMemoDlg(FrmTxt(4095, "Editare menţiune"), QString(), QString(), font().family(), font().pointSize(), 6,
                        text, false, true, true))
    return;
  FCtl.SetMentFromEditor(Teren, row, text);
  RefreshAll();
}

void TFrameImob::OpenUnits() {
  TakeCellEdit(XStringGridConstr);
  const int row = XStringGridConstr->Row() - 1;
  TParcela* p = FCtl.ConstrOfRow(row);
  if (!p) return;
  TLstIUinfo units = p->ConstrInfo().LstIUinfo;
  TLstPartiComInfo parts = p->ConstrInfo().LstPartiComInfo;
  bool changed = false;
  const QString nr = FCtl.Imobile().GetStrNrImob(FCtl.IndexOfImob(FCtl.SelImob()));
  if (!ShowFormIntUI(this, uint8_t(FCtl.OperType()), nr, p->Nume(), units, parts, changed)) return;
  FCtl.SetConstrUnits(row, units, parts, changed);
  RefreshAll();
}

// ---------------------------------------------------------------- keys

// The grids' popup menu: every change goes through the controller (one step).
void TFrameImob::GridPopup(bool Teren, const QPoint& at) {
  TXStringGrid* g = Teren ? XStringGridTeren : XStringGridConstr;
  TakeCellEdit(g);
  const TGridRect s = g->Selection();
  const int r1 = s.Top - 1, r2 = s.Bottom - 1;
  QMenu m(this);
  QMenu* fit = m.addMenu(PropTxt(398, "Potrivire automată"));
  QAction* fitC = fit->addAction(PropTxt(399, "Potrivire automată după conţinut"));
  QAction* fitW = fit->addAction(PropTxt(400, "Potrivire automată în fereastră"));
  m.addSeparator();
  QAction* cut = m.addAction(PropTxt(390, "Decupaţi"));
  cut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
  QAction* copy = m.addAction(PropTxt(391, "Copiaţi"));
  copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  QAction* paste = m.addAction(PropTxt(392, "Inseraţi"));
  paste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  paste->setEnabled(ClipboardHasText());
  m.addSeparator();
  QAction* del = m.addAction(PropTxt(393, "Ştergeţi"));
  del->setShortcut(QKeySequence(Qt::Key_Delete));
  m.addSeparator();
  QAction* all = m.addAction(PropTxt(394, "Selectaţi tot"));
  all->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  for (QAction* a : {cut, paste, del}) a->setEnabled(a->isEnabled() && g->isEnabled());
  QAction* a = m.exec(at);
  if (a == fitC) {
    g->AutoFitToContents(Teren ? 2 : 3);
  } else if (a == fitW) {
    g->AutoFitToWindow(g->viewport()->width(), 0);
  } else if (a == copy) {
    g->CopySelectionToClipBoard();
  } else if (a == cut || a == del) {
    if (a == cut) g->CopySelectionToClipBoard();
    Teren ? FCtl.ClearLandCells(r1, s.Left, r2, s.Right) : FCtl.ClearConstrCells(r1, s.Left, r2, s.Right);
    RefreshAll();
  } else if (a == paste) {
    const QString t = ClipboardGetText();
    Teren ? FCtl.PasteLandCells(r1, s.Left, t) : FCtl.PasteConstrCells(r1, s.Left, t);
    RefreshAll();
  } else if (a == all) {
    g->SelectAllCells();
  }
}

// The hint of a data cell under the pointer.
QString TFrameImob::CellHint(bool Teren, int Col, int Row) const {
  TXStringGrid* g = Teren ? XStringGridTeren : XStringGridConstr;
  const QString text = g->Cells(Col, Row);
  const bool ment = Col == (Teren ? int(lcMent) : int(ccMent));
  if (ment && text.isEmpty()) return FrmTxt(4096, "Folosiţi caracterul \\n pentru a forţa trecerea la o linie nouă de text");
  if (Teren && Col == lcCateg) return FrameCategFolName(text);
  if (!Teren && Col == ccGrup) return FrameGrupDestName(text);
  if (!Teren && Col == ccNr) {
    const TParcela* p = FCtl.ConstrOfRow(Row - 1);
    return p ? p->FCadHnd : QString();
  }
  if ((Teren && Col >= lcTitlu) || (!Teren && Col == ccMent)) {
    const QFontMetrics fm(g->font());
    if (fm.horizontalAdvance(text) > g->ColWidths(Col) - 4) return text;
  }
  return {};
}

void TFrameImob::GridKey(bool Teren, QKeyEvent* k, bool& handled) {
  TXStringGrid* g = Teren ? XStringGridTeren : XStringGridConstr;
  // A key that reaches the table itself is no typing: an editor only shown
  // over the cell (after Return) is closed first, so that it never writes
  // its text back over the command's.
  if (g->EditorMode() && !g->hasFocus()) return;
  if (g->EditorMode()) g->SetEditorMode(false);
  const bool ctrl = k->modifiers() & Qt::ControlModifier;
  const TGridRect s = g->Selection();
  const int r1 = s.Top - 1, r2 = s.Bottom - 1;
  if (k->key() == Qt::Key_Delete || (ctrl && k->key() == Qt::Key_X)) {
    if (ctrl) g->CopySelectionToClipBoard();
    Teren ? FCtl.ClearLandCells(r1, s.Left, r2, s.Right) : FCtl.ClearConstrCells(r1, s.Left, r2, s.Right);
    handled = true;
  } else if (ctrl && k->key() == Qt::Key_V) {
    const QString t = ClipboardGetText();
    Teren ? FCtl.PasteLandCells(r1, s.Left, t) : FCtl.PasteConstrCells(r1, s.Left, t);
    handled = true;
  } else if (ctrl && k->key() == Qt::Key_E) {
    EditMention(Teren);
    handled = true;
  }
  if (handled) RefreshAll();
}

bool TFrameImob::eventFilter(QObject* o, QEvent* e) {
  if (FDestroying) return QWidget::eventFilter(o, e);
  if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool press = e->type() == QEvent::KeyPress;
    const QChar ch = k->text().isEmpty() ? QChar() : k->text().at(0);
    // The host's shortcuts insert nothing: Ctrl+D, Ctrl+O, Ctrl+S, Ctrl+T.
    if (ch == QChar(4) || ch == QChar(15) || ch == QChar(19) || ch == QChar(20)) {
      if (press && FOnKeyDown) FOnKeyDown(k);
      return true;
    }
    if (o->property("digitsOnly").toBool() && press && !ch.isNull() && !TFrameImobCtl::ConstrNrAcceptsKey(ch)) {
      plovit::Beep();
      return true;
    }
    if (o == XStringGridTeren || o == XStringGridConstr) {
      const bool ctrl = k->modifiers() & Qt::ControlModifier;
      const bool ours = k->key() == Qt::Key_Delete || (ctrl && (k->key() == Qt::Key_X || k->key() == Qt::Key_V ||
                                                                k->key() == Qt::Key_E));
      auto* grid = static_cast<TXStringGrid*>(o);
      if (ours && (!grid->EditorMode() || grid->hasFocus())) {
        bool handled = false;
        if (press) GridKey(o == XStringGridTeren, k, handled);
        if (press && FOnKeyDown) FOnKeyDown(k);
        return true;
      }
    }
    if (o == TreeViewImobParc && press) {
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        EditCooOfSelection();
        return true;
      }
      if (k->key() == Qt::Key_Escape) return true;
    }
    if (o == MemoAdresa && press &&
        (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
         k->key() == Qt::Key_Space || k->key() == Qt::Key_Delete)) {
      EditAddress();
      return true;
    }
    if (press && FOnKeyDown && (o == TreeViewImobParc || o == MemoAdresa || o == MemoImobObs)) FOnKeyDown(k);
  } else if ((e->type() == QEvent::ToolTip || e->type() == QEvent::MouseButtonDblClick) &&
             (o == XStringGridTeren->viewport() || o == XStringGridConstr->viewport())) {
    const bool teren = o == XStringGridTeren->viewport();
    TXStringGrid* g = teren ? XStringGridTeren : XStringGridConstr;
    const QPoint pos = e->type() == QEvent::ToolTip ? static_cast<QHelpEvent*>(e)->pos()
                                                    : static_cast<QMouseEvent*>(e)->position().toPoint();
    int col = -1, row = -1;
    if (g->MouseToCell(pos, col, row) && row >= 1) {
      if (e->type() == QEvent::ToolTip) {
        const QString h = CellHint(teren, col, row);
        if (h.isEmpty())
          QToolTip::hideText();
        else
          QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), h, g);
        return true;
      }
      if (col == (teren ? int(lcMent) : int(ccMent))) {
        g->SetRow(row), g->SetCol(col);
        EditMention(teren);
        return true;
      }
      if (!teren && col == ccNrUI) {
        g->SetRow(row), g->SetCol(col);
        OpenUnits();
        return true;
      }
    }
  } else if (e->type() == QEvent::MouseButtonDblClick && o == MemoAdresa->viewport()) {
    EditAddress();
    return true;
  } else if (e->type() == QEvent::FocusOut && o == MemoImobObs) {
    FCtl.SetObservatii(MemoImobObs->toPlainText());
  }
  return QWidget::eventFilter(o, e);
}

}  // namespace plovit::cadastre::gui
