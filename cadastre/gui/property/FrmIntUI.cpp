#include "FrmIntUI.h"

#include <algorithm>
#include <vector>

#include <QCheckBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QWindow>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "RecordsKit.h"
#include "CellEditor.h"
#include "DlgImages.h"
#include "CellFormat.h"
#include "CodesVUD.h"
#include "DlgTextsVUD.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "FormPlace.h"
#include "ScreenFollow.h"
#include "VclStyles.h"
#include "FrmDlgSelItem.h"
#include "FrmFindReplace.h"
#include "GridPopup.h"
#include "HintWindows.h"
#include "IniFonts.h"
#include "LangFile.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "PLVDataModule.h"
#include "ProcDataModule.h"
#include "PropDlgTexts.h"
#include "SafeSave.h"
#include "VclStyles.h"
#include "VudGlobals.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

bool ShowMsgSortUI = true;
bool ShowMsgSort = true;

QString& FormIntUISettingsFile() {
  static QString name;
  return name;
}

namespace {

const QString kSection = QStringLiteral("FormIntUI setting");
constexpr int kSettingsTries = 3;
// The designed size at the default resolution.
constexpr int kDesignedWidth = 1000, kDesignedHeight = 560;

QString SettingsFile() {
  if (!FormIntUISettingsFile().isEmpty()) return FormIntUISettingsFile();
  return QCoreApplication::applicationDirPath() + QStringLiteral("/Plovit.ini");
}

QPushButton* Button(QWidget* owner, const char* name, const QString& text) {
  auto* b = new QPushButton(text, owner);
  b->setObjectName(QLatin1String(name));
  return b;
}

QString FillTitle(QString title, const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return title;
  return FillDots(title, {a, b});
}

}  // namespace

// The units grid with its cell editors and the sort mark of its header.
void TFormIntUI::BuildUnitsGrid(QVBoxLayout* v) {
  XStringGridUI = new TXStringGrid(this);
  TXStringGrid* g = XStringGridUI;
  g->setObjectName(QStringLiteral("XStringGridUI"));
  g->SetColCount(kUnitCols);
  g->SetRowCount(2);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->Options |= goEditing;
  g->OptionsEx = goExImmediateEditMode | goExUsePasteDelimCharTab | goExMultiLineOnlyForHeader;
  g->SetNumberingForCol(0);
  for (int c = 1; c < kUnitCols; ++c) {
    QString cap = UnitColumnCaption(c, cadastre::IsSystematicMode);
    cap.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    g->SetCells(c, 0, cap);
    // The captions the user must fill are drawn bold.
    g->Columns(c)->HeaderFont.setBold(UnitColumnBold(c, cadastre::IsSystematicMode));
  }
  // Every text column: a change marks the dialog changed; a common-parts
  // share typed in another notation is stored in the row's; the totals follow.
  FEdText = new TEditCellEditor(this);
  FEdText->OnExitEdit = [this](QObject*, int col, int row, int, bool changed, QString& text) {
    if (!changed) return;
    SetModificat(true);
    if (col == ucCotaPC) {
      TUnitRows rows = ReadRows();
      const int i = row - XStringGridUI->FixedRows();
      if (i >= 0 && i < rows.size()) {
        rows[i][ucCotaPC] = text;
        NormaliseTypedCommonShare(rows[i]);
        text = rows[i][ucCotaPC];
      }
    }
    QTimer::singleShot(0, this, [this] { RecalcTotals(); });
  };
  // The identifier and the rooms are integers (an identifier at least 1),
  // the areas reals with the units' decimals; the other columns texts.
  auto typed = [this](TCellType type, int32_t minInt, int nrZec) {
    auto* e = new TEditCellEditor(this);
    e->CellFormat().CellType = type;
    e->CellFormat().MinInteger = minInt;
    if (type == ctReal) e->CellFormat().SetCellFormatReal(nrZec, 0, 1e12);
    e->OnExitEdit = FEdText->OnExitEdit;
    return e;
  };
  for (int c = 1; c < kUnitCols; ++c) {
    if (c == ucTipCota) continue;
    if (c == ucIdent)
      g->Columns(c)->SetEditor(FEdIdent = typed(ctInteger, 1, 0));
    else if (c == ucCamere)
      g->Columns(c)->SetEditor(typed(ctInteger, 0, 0));
    else if (c == ucSconstr || c == ucSutila)
      g->Columns(c)->SetEditor(typed(ctReal, 0, cadastre::NrZecSupUI));
    else
      g->Columns(c)->SetEditor(FEdText);
  }
  // The row's quota type: both shares follow it into the new notation.
  FEdTipCota = new TComboCellEditor(this);
  FEdTipCota->SetItems(QuotaTypeLabels());
  FEdTipCota->SetStyle(csDropDownList);
  FEdTipCota->StopEditAfterSelectItem = true;
  FEdTipCota->OnEnterEdit = [this](QObject*, int, int, int, QString& text) {
    FSaveQuotaType = int8_t(QuotaTypeFromLabel(text) <= 2 ? QuotaTypeFromLabel(text) : -1);
  };
  FEdTipCota->OnExitEdit = [this](QObject*, int, int row, int, bool changed, QString& text) {
    if (!changed) return;
    const uint8_t k = QuotaTypeFromLabel(text);
    if (k > 2) return;
    TUnitRows rows = ReadRows();
    const int i = row - XStringGridUI->FixedRows();
    if (i < 0 || i >= rows.size()) return;
    rows[i][ucTipCota] = QuotaTypeLabel(FSaveQuotaType);
    cadastre::ChangeRowQuotaType(rows[i], int8_t(k));
    XStringGridUI->SetCells(ucCotaPC, row, rows[i][ucCotaPC]);
    XStringGridUI->SetCells(ucCotaTI, row, rows[i][ucCotaTI]);
    text = rows[i][ucTipCota];
    SetModificat(true);
    QTimer::singleShot(0, this, [this] { RecalcTotals(); });
  };
  g->Columns(ucTipCota)->SetEditor(FEdTipCota);
  // The small sort button at the bottom right of the identifier's header.
  g->OnDrawCell = [this](TXStringGrid*, int col, int row, const QRect& rect, QPainter& painter) {
    if (col != ucIdent || row != 0) return;
    const QRect b = SortButtonRect(rect);
    painter.save();
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(palette().color(QPalette::Button));
    painter.drawRect(b.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(b, Qt::AlignCenter, FAscendingId ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC"));
    painter.restore();
  };
  g->viewport()->installEventFilter(this);
  g->SetColWidths(0, g->S(28));
  const int widths[kUnitCols] = {28, 60, 64, 60, 56, 44, 44, 40, 66, 130, 96, 112, 110, 120, 130, 220};
  for (int c = 1; c < kUnitCols; ++c) g->SetColWidths(c, g->S(widths[c]));
  for (int c : {ucSconstr, ucSutila}) g->Columns(c)->Alignment = plovit::taRightJustify;
  g->SetRowHeights(0, g->S(18) * 3);
  g->setMinimumHeight(g->S(160));
  v->addWidget(g, 1);
}

// The totals row under the units grid.
void TFormIntUI::BuildTotalsGrid(QVBoxLayout* v) {
  XStringGridTotal = new TXStringGrid(this);
  TXStringGrid* t = XStringGridTotal;
  t->setObjectName(QStringLiteral("XStringGridTotal"));
  t->SetColCount(kUnitTotalCols);
  t->SetRowCount(1);
  t->SetFixedCols(0);
  t->SetFixedRows(0);
  t->Options |= goEditing;
  t->SetCells(utcCaption, 0, PropTxt(378, "TOTAL"));
  for (int c = utcCaption; c < kUnitTotalCols; ++c)
    if (c != utcTipCota) t->Columns(c)->Alignment = plovit::taRightJustify;
  for (int c = 0; c < kUnitTotalCols; ++c)
    if (c != utcTipCota) t->Columns(c)->SetLockedForChanges(true);
  FEdTotalTip = new TComboCellEditor(this);
  FEdTotalTip->SetItems(QuotaTypeLabels());
  FEdTotalTip->SetStyle(csDropDownList);
  FEdTotalTip->StopEditAfterSelectItem = true;
  FEdTotalTip->OnExitEdit = [this](QObject*, int, int, int, bool changed, QString& text) {
    const uint8_t k = QuotaTypeFromLabel(text);
    if (!changed || k > 2) return;
    QTimer::singleShot(0, this, [this, k] { ChangeAllQuotaType(int8_t(k)); });
  };
  t->Columns(utcTipCota)->SetEditor(FEdTotalTip);
  // Under a style the selected totals keep the normal cell look while the
  // units grid has the focus.
  t->OnDrawCell = [](TXStringGrid* grid, int col, int row, const QRect& rect, QPainter& painter) {
    const TGridRect sel = grid->SelRect();
    const bool selected = col >= sel.Left && col <= sel.Right && row >= sel.Top && row <= sel.Bottom;
    const plovit::TAlignment al = grid->Columns(col)->Alignment;
    ui::DrawStyledGridCellText(grid, painter, col, row, rect, selected,
                               al == plovit::taRightJustify ? 1 : al == plovit::taCenter ? 2 : 0,
                               grid->Columns(col)->SpaceRight);
  };
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t->setFixedHeight(t->RowHeights(0) + 2 * t->frameWidth() + 2);
  // The totals follow the units grid when it scrolls sideways.
  v->addWidget(t);
}

// The common parts: the available, the chosen and the others.
void TFormIntUI::BuildCommonParts(QVBoxLayout* v) {
  TXStringGrid* g = XStringGridUI;
  LabelTitlePC = new QLabel(PropTxt(362, "Părţile comune alocate construcţiei ... a imobilului ..."), this);
  LabelTitlePC->setObjectName(QStringLiteral("LabelTitlePC"));
  v->addWidget(LabelTitlePC);
  auto* pc = new QGridLayout;
  auto* la = new QLabel(PropTxt(363, "Părţi comune"), this);
  la->setObjectName(QStringLiteral("LabelAvailable"));
  auto* lc = new QLabel(PropTxt(364, "Părţi comune selectate"), this);
  lc->setObjectName(QStringLiteral("LabelChosen"));
  QFont bold = lc->font();
  bold.setBold(true);
  lc->setFont(bold);
  auto* lo = new QLabel(PropTxt(365, "Alte părţi comune"), this);
  lo->setObjectName(QStringLiteral("LabelOthers"));
  ListAvailable = new QListWidget(this);
  ListAvailable->setObjectName(QStringLiteral("ListAvailable"));
  ListAvailable->addItems(CommonPartLabels());
  ListChosen = new QListWidget(this);
  ListChosen->setObjectName(QStringLiteral("ListChosen"));
  auto* mid = new QVBoxLayout;
  ButtonAddAll = Button(this, "ButtonAddAll", QStringLiteral(">>"));
  ButtonAddAll->setToolTip(PropHint(380, "Adăugaţi toate elementele din listă"));
  ButtonAddOne = Button(this, "ButtonAddOne", QStringLiteral(">"));
  ButtonAddOne->setToolTip(PropHint(381, "Adăugaţi din listă elementul selectat"));
  ButtonDelOne = Button(this, "ButtonDelOne", QStringLiteral("<"));
  ButtonDelOne->setToolTip(PropHint(382, "Ştergeţi elementul adăugat"));
  ButtonDelAll = Button(this, "ButtonDelAll", QStringLiteral("<<"));
  ButtonDelAll->setToolTip(PropHint(383, "Ştergeţi toate elementele adăugate"));
  for (QPushButton* b : {ButtonAddAll, ButtonAddOne, ButtonDelOne, ButtonDelAll}) mid->addWidget(b);
  mid->addStretch(1);
  XStringGridAltePC = new TXStringGrid(this);
  XStringGridAltePC->setObjectName(QStringLiteral("XStringGridAltePC"));
  XStringGridAltePC->SetColCount(1);
  XStringGridAltePC->SetRowCount(10);
  XStringGridAltePC->SetFixedCols(0);
  XStringGridAltePC->SetFixedRows(0);
  XStringGridAltePC->Options |= goEditing;
  XStringGridAltePC->OptionsEx = goExImmediateEditMode | goExUsePasteDelimCharTab;
  auto* otherEd = new TEditCellEditor(this);
  otherEd->SetMaxLength(120);
  XStringGridAltePC->Columns(0)->SetEditor(otherEd);
  XStringGridAltePC->SetColWidths(0, XStringGridAltePC->S(260));
  pc->addWidget(la, 0, 0);
  pc->addWidget(lc, 0, 2);
  pc->addWidget(lo, 0, 3);
  pc->addWidget(ListAvailable, 1, 0);
  pc->addLayout(mid, 1, 1);
  pc->addWidget(ListChosen, 1, 2);
  pc->addWidget(XStringGridAltePC, 1, 3);
  for (QWidget* w : {static_cast<QWidget*>(ListAvailable), static_cast<QWidget*>(ListChosen),
                     static_cast<QWidget*>(XStringGridAltePC)})
    w->setFixedHeight(g->S(120));
  v->addLayout(pc);
}

// The dialog's events, keys and menus.
void TFormIntUI::ConnectWindow() {
  TXStringGrid* g = XStringGridUI;
  TXStringGrid* t = XStringGridTotal;
  connect(ButtonSave, &QPushButton::clicked, this, [this] { SaveClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonCheck, &QPushButton::clicked, this, [this] {
    if (CheckUnits()) ShowHintAtControl(XStringGridUI, PropTxt(379, "Datele introduse sunt valide"), 130);
  });
  connect(ButtonLoad, &QPushButton::clicked, this, [this] {
    ui::HideColorHint();
    ui::CloseFindReplaceDialog();
    XStringGridUI->ForceToStopCellEditing();
    const QString file = ChooseFile ? ChooseFile() : QString();
    if (!file.isEmpty()) LoadFromFile(file);
  });
  connect(ButtonAddAll, &QPushButton::clicked, this, [this] { MoveCommonParts(true, true); });
  connect(ButtonAddOne, &QPushButton::clicked, this, [this] { MoveCommonParts(true, false); });
  connect(ButtonDelOne, &QPushButton::clicked, this, [this] { MoveCommonParts(false, false); });
  connect(ButtonDelAll, &QPushButton::clicked, this, [this] { MoveCommonParts(false, true); });
  connect(ListAvailable, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
  connect(ListChosen, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
  connect(ToolAdd, &QToolButton::clicked, this, [this] { AddRow(); });
  connect(ToolDel, &QToolButton::clicked, this, [this] { DeleteRows(); });
  connect(ToolUp, &QToolButton::clicked, this, [this] { MoveRow(true); });
  connect(ToolDown, &QToolButton::clicked, this, [this] { MoveRow(false); });
  connect(ToolSort, &QToolButton::clicked, this, [this] { SortBySections(); });
  connect(ToolRenum, &QToolButton::clicked, this, [this] {
    XStringGridUI->ForceToStopCellEditing();
    const TGridRect s = XStringGridUI->SelRect();
    QString start = XStringGridUI->Cells(s.Left, s.Top);
    if (ui::InputQueryDlg(this, PropTxt(384, "Introduceţi"),
                      PropTxt(385, "Număr de la care începe renumerotarea căsuţelor (Ex. 3456-C1-U1):"), start) &&
        !TrimBlanks(start).isEmpty())
      RenumberSelection(start);
  });
  connect(ToolFill, &QToolButton::clicked, this, [this] {
    XStringGridUI->ForceToStopCellEditing();
    const TGridRect s = XStringGridUI->SelRect();
    QString text = XStringGridUI->Cells(s.Left, s.Top);
    if (ui::InputQueryDlg(this, PropTxt(384, "Introduceţi"),
                      PropTxt(386, "Textul ce va fi trecut în toate căsuţele selectate:"), text))
      FillSelection(text);
  });
  connect(CheckCalcSumFrac, &QCheckBox::clicked, this, [this] { RecalcTotals(); });
  g->OnCellSelected = [this](TXStringGrid*, int, int row) {
    // An empty identifier starts as the row's own number.
    FEdIdent->DefaultText = QString::number(row);
    UpdateButtons();
  };
  FEdIdent->DefaultText = QString::number(g->Row());
  // With the documentation option on, Tab moves between the cells of the
  // units grid and of the totals row.
  // Off, Tab moves the focus on to the next control.
  for (TXStringGrid* grid : {g, t}) {
    if (cadastre::GAccGridTab) grid->Options |= goTabs;
    else grid->Options &= ~unsigned(goTabs);
  }
  // Ctrl+S in the totals row copies its selected cells.
  auto* copyTotals = new QAction(t);
  copyTotals->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  copyTotals->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(copyTotals, &QAction::triggered, t, [t] { t->CopySelectionToClipBoard(); });
  t->addAction(copyTotals);
  // The whole text of a cut cell as its hint, in both grids.
  for (TXStringGrid* grid : {g, t}) {
    grid->viewport()->setMouseTracking(true);
    if (grid != g) grid->viewport()->installEventFilter(this);
  }
  g->OnExit = [this](TXStringGrid*) { RecalcTotals(); };
  // A range selected (the grid reports single cells only as selected cells):
  // renumbering follows the rows it spans.
  g->OnSelectionMoved = [this](TXStringGrid*, const TGridRect&, const TGridRect&) { UpdateButtons(); };
  g->OnCellTextChanged = [this](TXStringGrid*, int, int, const QString&) { SetModificat(true); };
  g->OnColWidthsChanged = [this](TXStringGrid*) { AlignTotals(); };
  g->OnScrollHorizontal = [this](TXStringGrid*) { AlignTotals(); };
  // The exchange files' open dialog, in the folder of the last one chosen,
  // which then becomes the chosen file's.
  ChooseFile = [this]() {
    const QString file = RecordsOpenFile(this, RecTxt(3338, "Alegeţi fişierul cu formatul ANCPI"),
                                         NearestExistingDir(RecordsLastAncpiDir()), AncpiFileFilter(false));
    if (!file.isEmpty()) RecordsLastAncpiDir() = QFileInfo(file).absolutePath();
    return file;
  };
  Pick = PickWithDialog(this);
  resize(g->S(kDesignedWidth), g->S(kDesignedHeight));
  // The units grid's menu: renumber, fill and sort first, then the grid's own.
  QMenu* menu = MakeGridPopup(this, g, true, [this] { RecalcTotals(); SetModificat(true); });
  QAction* first = menu->actions().value(0);
  QAction* renum = new QAction(PropTxt(401, "Renumerotaţi căsuţele selectate"), menu);
  QAction* fill = new QAction(PropTxt(402, "Completaţi căsuţele selectate"), menu);
  QAction* sort = new QAction(PropTxt(403, "Sortaţi după Tr., Sc., Et. şi Ap."), menu);
  menu->insertActions(first, {renum, fill});
  menu->insertSeparator(first);
  menu->insertAction(first, sort);
  menu->insertSeparator(first);
  connect(renum, &QAction::triggered, ToolRenum, &QToolButton::click);
  connect(fill, &QAction::triggered, ToolFill, &QToolButton::click);
  connect(sort, &QAction::triggered, this, [this] { SortBySections(); });
  connect(menu, &QMenu::aboutToShow, this, [this, renum, sort] {
    UpdateButtons();
    renum->setEnabled(ToolRenum->isEnabled());
    sort->setEnabled(ToolSort->isEnabled());
  });
  g->OnEndReplaceText = [this](TXStringGrid*, const TGridCoordArray&) { RecalcTotals(); };
  MakeGridPopup(this, XStringGridAltePC, false, [this] { SetModificat(true); });
  ReadSettings();
  AlignTotals();
  SetModificat(false);
  UpdateButtons();
}

TFormIntUI::TFormIntUI(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormIntUI"));
  setWindowTitle(PropTxt(360, "Unităţi individuale"));
  setSizeGripEnabled(true);
  // The window font of the program's font settings, its panel titles with it.
  {
    QFont f = font();
    frame::IniFonts().SetFontToWin(f);
    setFont(f);
  }
  auto* v = new QVBoxLayout(this);
  LabelTitleUI = new QLabel(PropTxt(361, "Unităţi individuale ale construcţiei ... a imobilului ..."), this);
  LabelTitleUI->setObjectName(QStringLiteral("LabelTitleUI"));
  v->addWidget(LabelTitleUI);

  BuildUnitsGrid(v);
  BuildTotalsGrid(v);

  auto* tools = new QHBoxLayout;
  ToolAdd = PropToolButton(this, "ToolAdd", QStringLiteral("+"), 371, "Adăugaţi o unitate individuală");
  ToolDel = PropToolButton(this, "ToolDel", QStringLiteral("-"), 372, "Ştergeţi unitatea sau unităţile individuale");
  ToolUp = PropToolButton(this, "ToolUp", QStringLiteral("\u2191"), 373, "Mutaţi rândul în sus");
  ToolDown = PropToolButton(this, "ToolDown", QStringLiteral("\u2193"), 374, "Mutaţi rândul în jos");
  ToolSort = PropToolButton(this, "ToolSort", QStringLiteral("A\u2193"), 375,
                  "Sortaţi tabelul după tronson, scară, etaj şi apartament");
  ToolRenum = PropToolButton(this, "ToolRenum", QStringLiteral("1,2"), 376, "Renumerotaţi căsuţele selectate dintr-o coloană");
  ToolFill = PropToolButton(this, "ToolFill", QStringLiteral("abc"), 377, "Completaţi căsuţele selectate");
  for (QToolButton* b : {ToolAdd, ToolDel, ToolUp, ToolDown, ToolSort, ToolRenum, ToolFill}) tools->addWidget(b);
  tools->addSpacing(12);
  LabelNote = new QLabel(PropTxt(366, "Notă*: Pentru cote teren indiviză puteţi folosi orice tip de cotă."), this);
  LabelNote->setObjectName(QStringLiteral("LabelNote"));
  QFont italic = LabelNote->font();
  frame::IniFonts().SetFontToOpt(italic);
  italic.setItalic(true);
  LabelNote->setFont(italic);
  tools->addWidget(LabelNote, 1);
  CheckCalcSumFrac = new QCheckBox(PropTxt(367, "Calculează sume ca fracţii pentru cotele indiviză"), this);
  CheckCalcSumFrac->setObjectName(QStringLiteral("CheckCalcSumFrac"));
  tools->addWidget(CheckCalcSumFrac);
  v->addLayout(tools);

  BuildCommonParts(v);

  auto* buttons = new QHBoxLayout;
  ButtonLoad = Button(this, "ButtonLoad", PropTxt(368, "Încărcaţi din fişier"));
  ButtonCheck = Button(this, "ButtonCheck", PropTxt(369, "&Verificaţi"));
  ButtonSave = Button(this, "ButtonSave", PropTxt(370, "&Salvaţi"));
  ButtonSave->setDefault(true);
  ButtonCancel = Button(this, "ButtonCancel", PropTxt(330, "Anulaţi"));
  buttons->addWidget(ButtonLoad);
  buttons->addStretch(1);
  buttons->addWidget(ButtonCheck);
  buttons->addWidget(ButtonSave);
  buttons->addWidget(ButtonCancel);
  v->addLayout(buttons);
  setMinimumSize(540, 420);
  // The units and the totals in the table fonts, their header a size or two
  // under the table header's (never under 7).
  {
    const frame::TIniFonts& fonts = frame::IniFonts();
    const int head = std::max(7, fonts.tabHeadSize - (logicalDpiX() > 96 ? 1 : 2));
    for (TXStringGrid* g : {XStringGridUI, XStringGridTotal}) {
      const std::vector<bool> bold = [g] {
        std::vector<bool> b;
        for (int c = 0; c < g->ColCount(); ++c) b.push_back(g->Columns(c)->HeaderFont.bold());
        return b;
      }();
      g->SetFontInGrid(fonts.tabFontName, fonts.tabFontSize, head, 0);
      for (int c = 0; c < g->ColCount(); ++c) g->Columns(c)->HeaderFont.setBold(bold[size_t(c)]);
    }
  }

  ConnectWindow();
}

TFormIntUI::~TFormIntUI() = default;

void TFormIntUI::ApplyImagesAndFonts(int dpi) {
  // ToolFill keeps its glyph: the collections hold no picture for filling.
  if (!FImages)
    FImages = std::make_unique<TDlgImages>(
        TDlgImages::TButtons{{ToolAdd, QStringLiteral("Add")},
                             {ToolDel, QStringLiteral("Remove")},
                             {ToolUp, QStringLiteral("MoveUp")},
                             {ToolDown, QStringLiteral("MoveDown")},
                             {ToolSort, QStringLiteral("ItemSortAZ")},
                             {ToolRenum, QStringLiteral("RenumGrid")}},
        TDlgImages::TButtons{{ButtonLoad, QStringLiteral("OpenFile")},
                             {ButtonSave, QStringLiteral("SaveFile")},
                             {ButtonCancel, QStringLiteral("Exit")}});
  FImages->Apply(dpi);
}

bool TFormIntUI::Modificat() const { return FModificat || XStringGridUI->Modified; }

void TFormIntUI::SetModificat(bool v) {
  FModificat = v;
  XStringGridUI->Modified = v;
}

TUnitRows TFormIntUI::ReadRows() const {
  TUnitRows rows;
  const TXStringGrid* g = XStringGridUI;
  for (int r = g->FixedRows(); r < g->RowCount(); ++r) {
    TUnitRow row;
    for (int c = 1; c < kUnitCols; ++c) row[size_t(c)] = g->Cells(c, r);
    rows.append(row);
  }
  return rows;
}

void TFormIntUI::WriteRows(const TUnitRows& rows) {
  TXStringGrid* g = XStringGridUI;
  g->SetRowCount(g->FixedRows() + std::max<int>(1, int(rows.size())));
  for (int i = 0; i < g->RowCount() - g->FixedRows(); ++i)
    for (int c = 1; c < kUnitCols; ++c)
      g->SetCells(c, g->FixedRows() + i, i < rows.size() ? rows[i][size_t(c)] : QString());
}

void TFormIntUI::SetValues(uint8_t operType, const QString& nrImob, const QString& numeConstr, int firstRow,
                           const TLstIUinfo& units, const TLstPartiComInfo& parts) {
  FOperType = operType;
  FNrImob = nrImob;
  FNumeConstr = numeConstr;
  if (!nrImob.isEmpty() && !numeConstr.isEmpty()) {
    LabelTitleUI->setText(
        FillTitle(PropTxt(361, "Unităţi individuale ale construcţiei ... a imobilului ..."), numeConstr, nrImob));
    LabelTitlePC->setText(
        FillTitle(PropTxt(362, "Părţile comune alocate construcţiei ... a imobilului ..."), numeConstr, nrImob));
  }
  TXStringGrid* g = XStringGridUI;
  if (!units.isEmpty()) {
    g->SetRowCount(firstRow + int(units.size()));
    for (int i = 0; i < units.size(); ++i) {
      const TUnitRow row = UnitToRow(units[i]);
      for (int c = 1; c < kUnitCols; ++c) g->SetCells(c, firstRow + i, row[size_t(c)]);
    }
    g->SetCol(1);
    g->SetRow(firstRow);
  }
  QStringList chosen, others;
  DistributeCommonParts(parts, chosen, others);
  ListChosen->addItems(chosen);
  TXStringGrid* o = XStringGridAltePC;
  for (int i = 0; i < others.size(); ++i) {
    if (i >= o->RowCount()) o->SetRowCount(i + 1);
    o->SetCells(0, i, others[i]);
  }
  for (const QString& s : chosen)
    for (QListWidgetItem* it : ListAvailable->findItems(s, Qt::MatchExactly)) delete it;
  RecalcTotals();
  SetModificat(false);
  UpdateButtons();
}

TLstIUinfo TFormIntUI::GetLstIUinfo() const { return RowsToUnits(ReadRows()); }

TLstPartiComInfo TFormIntUI::GetLstPartiComInfo() const {
  QStringList chosen, others;
  for (int i = 0; i < ListChosen->count(); ++i) chosen << ListChosen->item(i)->text();
  for (int r = 0; r < XStringGridAltePC->RowCount(); ++r) others << XStringGridAltePC->Cells(0, r);
  return CollectCommonParts(chosen, others);
}

void TFormIntUI::RecalcTotals() {
  TUnitRows rows = ReadRows();
  const TUnitRows before = rows;
  const bool exact = CheckCalcSumFrac->isChecked();
  FTotalPC = CalcTotalQuota(rows, ucCotaPC, false, exact);
  FTotalTI = CalcTotalQuota(rows, ucCotaTI, true, exact);
  if (rows != before) WriteRows(rows);
  TXStringGrid* t = XStringGridTotal;
  t->SetCells(utcSconstr, 0, TotalArea(rows, ucSconstr));
  t->SetCells(utcSutila, 0, TotalArea(rows, ucSutila));
  t->SetCells(utcTipCota, 0, QuotaTypeLabel(CommonQuotaType(rows)));
  t->SetCells(utcCotaPC, 0, FTotalPC.text);
  t->SetCells(utcCotaTI, 0, FTotalTI.text);
  t->viewport()->update();
  // Every change of the texts passes here: sorting follows whether any is left.
  UpdateButtons();
}

void TFormIntUI::AlignTotals() {
  const TXStringGrid* g = XStringGridUI;
  TXStringGrid* t = XStringGridTotal;
  // Columns scrolled out of the units grid on the left are left out here too.
  const int left = std::max(1, g->LeftCol());
  t->SetColWidths(utcEmpty, g->ColWidths(0));
  t->SetColWidths(utcCaption, left <= ucAp ? g->GetColumnsWidths(left, ucAp) : 0);
  for (int c = utcSconstr; c < kUnitTotalCols; ++c) {
    const int unitCol = ucSconstr + c - utcSconstr;
    t->SetColWidths(c, unitCol < left ? 0 : g->ColWidths(unitCol));
  }
}

void TFormIntUI::UpdateButtons() {
  const TXStringGrid* g = XStringGridUI;
  const int row = g->Row();
  ToolAdd->setEnabled(g->GetPossibleToAddRow(row));
  ToolDel->setEnabled(g->GetPossibleToDelRow(row));
  ToolUp->setEnabled(g->GetPossibleToMoveUpRow(row));
  ToolDown->setEnabled(g->GetPossibleToMoveDownRow(row));
  const TGridRect s = g->SelRect();
  ToolRenum->setEnabled(s.Bottom > s.Top);
  ToolSort->setEnabled(!g->IsEmpty());
  ButtonAddAll->setEnabled(ListAvailable->count() > 0);
  ButtonDelAll->setEnabled(ListChosen->count() > 0);
  ButtonAddOne->setEnabled(ListAvailable->currentRow() >= 0);
  ButtonDelOne->setEnabled(ListChosen->currentRow() >= 0);
}

void TFormIntUI::AddRow() {
  XStringGridUI->InsertRow(XStringGridUI->Row() + 1);
  SetModificat(true);
  UpdateButtons();
}

void TFormIntUI::DeleteRows() {
  TXStringGrid* g = XStringGridUI;
  g->FixSelectionToAllCols();
  int from = 0, to = 0;
  g->GetRowsFromTo(from, to);
  if (!g->SelectionIsEmpty() && AskQuestionVUD(from == to ? 302 : 3020) != 6) return;
  for (int r = to; r >= from; --r) g->DeleteRow(r, false, false);
  g->SetCol(1);
  RecalcTotals();
  SetModificat(true);
  UpdateButtons();
}

void TFormIntUI::MoveRow(bool up) {
  TXStringGrid* g = XStringGridUI;
  const int row = g->Row(), to = up ? row - 1 : row + 1;
  if (!g->IsWhiteRow(row) || !g->IsWhiteRow(to)) return;
  g->SwapRows(row, to, true);
  SetModificat(true);
  UpdateButtons();
}

void TFormIntUI::SortBySections() {
  TXStringGrid* g = XStringGridUI;
  g->ForceToStopCellEditing();
  if (g->IsEmpty() || g->RowCount() - g->FixedRows() < 2) return;
  if (ShowMsgSortUI) {
    bool dontAsk = false;
    if (MsgSink().ShowMsgCont(false, false, GetQuestionVUD(315), false, dontAsk) != mrYes) return;
    ShowMsgSortUI = !dontAsk;
    if (!ShowMsgSortUI)
      IniWriteValue(cadastre::VudIniFileName, QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgSortUI"), false);
  }
  const TUnitRows rows = ReadRows();
  const QList<int> order = UnitSortOrder(rows);
  const int current = g->Row() - g->FixedRows();
  WriteRows(ReorderRows(rows, order));
  const int at = int(order.indexOf(current));
  if (at >= 0) g->SetRow(g->FixedRows() + at);
  SetModificat(true);
}

QRect TFormIntUI::SortButtonRect(const QRect& cell) const {
  const int side = XStringGridUI->S(12);
  const int h = side + XStringGridUI->S(6);
  const int w = cell.width() > side + XStringGridUI->S(5) ? side + XStringGridUI->S(4) : cell.width();
  return QRect(cell.right() + 1 - w, cell.bottom() + 1 - h, w, h);
}

QString TFormIntUI::CellHint(const TXStringGrid* grid, int col, int row) const {
  if (!grid || col < 0 || row < grid->FixedRows() || col >= grid->ColCount() || row >= grid->RowCount()) return {};
  const QString text = grid->Cells(col, row);
  if (text.isEmpty()) return {};
  const QFont& f = grid->Columns(col)->Font;
  const QFontMetrics fm(f.family().isEmpty() ? grid->font() : f);
  int wide = 0;
  for (const QString& line : text.split(u'\n')) wide = std::max(wide, fm.horizontalAdvance(line));
  return wide > grid->ColWidths(col) - grid->S(4) ? text : QString();
}

bool TFormIntUI::eventFilter(QObject* watched, QEvent* e) {
  for (TXStringGrid* grid : {XStringGridUI, XStringGridTotal}) {
    if (watched != grid->viewport() || e->type() != QEvent::MouseMove) continue;
    const auto* me = static_cast<QMouseEvent*>(e);
    int col = -1, row = -1;
    const QString hint =
        grid->MouseToCell(me->position().toPoint(), col, row) ? CellHint(grid, col, row) : QString();
    if (hint != grid->toolTip()) grid->setToolTip(hint);
  }
  if (watched == XStringGridUI->viewport() && e->type() == QEvent::MouseButtonRelease) {
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->button() == Qt::LeftButton &&
        SortButtonRect(XStringGridUI->CellRect(ucIdent, 0)).contains(me->position().toPoint())) {
      HeaderSortClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

void TFormIntUI::HeaderSortClick() {
  TXStringGrid* g = XStringGridUI;
  if (!g->Columns(ucIdent)->Enabled() || g->ColIsEmpty(ucIdent)) return;
  const QString title = UnitColumnSortTitle(ucIdent, cadastre::IsSystematicMode);
  const bool asked = ShowMsgSort;
  if (ShowMsgSort) {
    const QString q = frame::LangFile().Loaded()
                          ? frame::LangFile().GetTxtMsgConfirm(FAscendingId ? 532 : 533, title)
                          : FillDots(QString::fromUtf8(FAscendingId ? "Sortăm tabelul crescător după coloana „...”?"
                                                                     : "Sortăm tabelul descrescător după coloana „...”?"),
                                     {title});
    bool dontAsk = false;
    if (MsgSink().ShowMsgCont(false, false, q, false, dontAsk) != mrYes) return;
    ShowMsgSort = !dontAsk;
    if (!ShowMsgSort)
      IniWriteValue(cadastre::VudIniFileName, QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgSort"), false);
  }
  const bool ascending = FAscendingId;
  SortByIdentifier();
  if (!asked)
    ui::ShowColorHint(g,
                  FillDots(QString::fromUtf8(ascending ? "Tabelul a fost sortat crescător după coloana „...”"
                                                       : "Tabelul a fost sortat descrescător după coloana „...”"),
                           {title}),
                  0, true, false, 0);
}

void TFormIntUI::SortByIdentifier() {
  TXStringGrid* g = XStringGridUI;
  g->ForceToStopCellEditing();
  if (g->ColIsEmpty(ucIdent)) return;
  const TUnitRows rows = ReadRows();
  WriteRows(ReorderRows(rows, UnitIdentifierOrder(rows, FAscendingId)));
  FAscendingId = !FAscendingId;
  g->viewport()->update();
  SetModificat(true);
}

void TFormIntUI::RenumberSelection(const QString& start) {
  TXStringGrid* g = XStringGridUI;
  const TGridRect s = g->SelRect();
  const QStringList texts = RenumberTexts(start, s.Bottom - s.Top + 1);
  for (int r = s.Top; r <= s.Bottom; ++r) g->SetCell(s.Left, r, texts[r - s.Top]);
  RecalcTotals();
  SetModificat(true);
}

void TFormIntUI::FillSelection(const QString& text) {
  XStringGridUI->SetTextToSelection(text, false, false, false, false);
  RecalcTotals();
  SetModificat(true);
}

void TFormIntUI::MoveCommonParts(bool toChosen, bool all) {
  QListWidget* from = toChosen ? ListAvailable : ListChosen;
  QListWidget* to = toChosen ? ListChosen : ListAvailable;
  if (all) {
    while (from->count() > 0) to->addItem(from->takeItem(0));
  } else {
    const int i = from->currentRow();
    if (i < 0) return;
    to->addItem(from->takeItem(i));
    if (from->count() > 0) from->setCurrentRow(std::min(i, from->count() - 1));
  }
  SetModificat(true);
  UpdateButtons();
}

void TFormIntUI::ChangeRowQuotaType(int row, int8_t type) {
  TUnitRows rows = ReadRows();
  const int i = row - XStringGridUI->FixedRows();
  if (i < 0 || i >= rows.size()) return;
  cadastre::ChangeRowQuotaType(rows[i], type);
  WriteRows(rows);
  RecalcTotals();
  SetModificat(true);
}

void TFormIntUI::ChangeAllQuotaType(int8_t type) {
  TUnitRows rows = ReadRows();
  if (cadastre::ChangeAllQuotaType(rows, type)) {
    WriteRows(rows);
    SetModificat(true);
  }
  RecalcTotals();
}

void TFormIntUI::ApplyFault(const TUnitFault& f) {
  TXStringGrid* grid = f.inTotals ? XStringGridTotal : XStringGridUI;
  if (f.row >= 0 && !f.inTotals) {
    grid->SetCol(f.col);
    grid->SetRow(grid->FixedRows() + f.row);
  } else if (f.inTotals) {
    grid->SetCol(f.col);
    grid->SetRow(0);
  }
  MsgSink().ShowErrMsg(f.Text(), true, false, true);
  if (f.row2 >= 0 && !f.inTotals) grid->SetRow(grid->FixedRows() + f.row2);
  // The focus goes to the control to correct and, with the pointer-guidance
  // option on, the pointer onto it: the faulty cell, the add-row button
  // (a single row) or the ">" button (no common part).
  const bool move = cadastre::GMutaMouse;
  if (f.onCommonParts) {
    ListChosen->setFocus(Qt::OtherFocusReason);
    ui::MoveMouseToControl(ButtonAddOne, move, 2);
    return;
  }
  grid->setFocus(Qt::OtherFocusReason);
  if (f.onAddButton) {
    ui::MoveMouseToControl(ToolAdd, move, 2);
    return;
  }
  if (move && f.col >= 0) {
    const QRect cell = grid->CellRect(grid->Col(), grid->Row());
    if (!cell.isEmpty()) QCursor::setPos(grid->viewport()->mapToGlobal(cell.center()));
  }
}

bool TFormIntUI::CheckUnits() {
  XStringGridUI->ForceToStopCellEditing();
  RecalcTotals();
  TUnitRows rows = ReadRows();
  TUnitCheckInput in;
  in.operType = FOperType;
  in.sistematic = cadastre::IsSystematicMode;
  in.exact = CheckCalcSumFrac->isChecked();
  in.totalPC = FTotalPC;
  in.totalTI = FTotalTI;
  in.commonParts = int(GetLstPartiComInfo().size());
  in.nrImob = FNrImob;
  in.numeConstr = FNumeConstr;
  TUnitFault f;
  const bool ok = cadastre::CheckUnits(rows, in, f);
  WriteRows(rows);
  if (!ok) ApplyFault(f);
  return ok;
}

void TFormIntUI::LoadFromFile(const QString& fileName) {
  XStringGridUI->ForceToStopCellEditing();
  TLstIUinfo units;
  TLstPartiComInfo parts;
  if (!SelectConstrUIFromFile(Pick, fileName, units, parts)) return;
  SetValues(FOperType, QString(), QString(), XStringGridUI->GetNotEmptyLastRow() + 1, units, parts);
  SetModificat(true);
}

void TFormIntUI::SaveClick() {
  XStringGridUI->ForceToStopCellEditing();
  FSaveModificat = Modificat();
  SetModificat(false);
  accept();
}

void TFormIntUI::closeEvent(QCloseEvent* e) {
  ui::CloseFindReplaceDialog();
  XStringGridUI->ForceToStopCellEditing();
  if (Modificat() && result() != QDialog::Accepted) {
    const int answer = AskQuestionVUD(3013, QString(), QString(), QString(), QString(), true);
    if (answer == 2) {
      e->ignore();
      return;
    }
    if (answer == 6) {
      SaveClick();
      e->accept();
      return;
    }
  }
  QDialog::closeEvent(e);
}

void TFormIntUI::done(int r) {
  ui::CloseFindReplaceDialog();
  if (!FSettingsWritten) {
    FSettingsWritten = true;
    WriteSettings();
  }
  QDialog::done(r);
}

void TFormIntUI::ApplyResolutionAndStyle() {
  ApplyImagesAndFonts(logicalDpiX());
  TXStringGrid* g = XStringGridUI;
  TXStringGrid* t = XStringGridTotal;
  const int row = g->S(18) + 1;
  g->SetDefaultRowHeight(row);
  for (int r = g->FixedRows(); r < g->RowCount(); ++r) g->SetRowHeights(r, row);
  g->SetRowHeights(0, g->S(18) * 3);
  t->SetDefaultRowHeight(row);
  t->SetRowHeights(0, row);
  t->setFixedHeight(row + g->S(4));
  for (TXStringGrid* grid : {g, t, XStringGridAltePC})
    for (int c = 0; c < grid->ColCount(); ++c) grid->Columns(c)->SetStyleColors(c < grid->FixedCols());
  // The panel titles in the style's highlight colour, centred vertically.
  const QColor title = ui::StyleServicesEnabled() ? ui::GetStyleColorTextHighlight()
                                                  : palette().color(QPalette::Highlight);
  for (QLabel* l : {LabelTitleUI, LabelTitlePC}) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, title);
    l->setPalette(p);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setMinimumHeight(l->fontMetrics().height() + g->S(6));
  }
  CheckCalcSumFrac->setMinimumWidth(CheckCalcSumFrac->sizeHint().width());
  AlignTotals();
}

void TFormIntUI::showEvent(QShowEvent* e) {
  RestorePlacement();
  QDialog::showEvent(e);
  ui::FollowScreenResolution(this, [this] { ApplyResolutionAndStyle(); });
  ApplyResolutionAndStyle();
}

bool TFormIntUI::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) ApplyResolutionAndStyle();
  return QDialog::event(e);
}

// The placement as the other windows keep it (its resolution, state and
// frame rectangle); the column widths follow the resolution they were saved at.
void TFormIntUI::ReadSettings() {
  TIniFis ini(SettingsFile(), true);
  TIniRect r;
  int32_t state = 0;
  ini.ReadFormBounds(kSection, r, state);
  FBoundsRect = ui::TRect{r.Left, r.Top, r.Right, r.Bottom};
  FWindowState = state == 2 ? ui::TWindowState::wsMaximized : ui::TWindowState::wsNormal;
  const int savedDpi = ini.ReadInteger(kSection, QStringLiteral("DPI"), ui::DefaultDpi);
  const int nowDpi = logicalDpiX() > 0 ? logicalDpiX() : ui::DefaultDpi;
  for (int c = 0; c < kUnitCols; ++c) {
    const int cw = ini.ReadInteger(kSection, QStringLiteral("GridConUI%1").arg(c), 0);
    if (cw > 0) XStringGridUI->SetColWidths(c, savedDpi > 0 ? MulDiv(cw, nowDpi, savedDpi) : cw);
  }
  CheckCalcSumFrac->setChecked(ini.ReadBool(kSection, QStringLiteral("CalcSumFrac"), false));
}

// Once, when first shown: the saved placement; without one the designed size
// at the owner's resolution, centred over the owner, in normal state.
void TFormIntUI::RestorePlacement() {
  if (FPlaced) return;
  FPlaced = true;
  if (FBoundsRect.Width() > 0 && FBoundsRect.Height() > 0) {
    ui::TRect rect = FBoundsRect;
    ui::PlaceFormAtRect(this, FWindowState, rect);
    return;
  }
  const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  const int dpi = owner && owner->logicalDpiX() > 0 ? owner->logicalDpiX() : ui::DefaultDpi;
  resize(std::max(MulDiv(kDesignedWidth, dpi, ui::DefaultDpi), minimumWidth()),
         std::max(MulDiv(kDesignedHeight, dpi, ui::DefaultDpi), minimumHeight()));
  QRect area;
  if (owner && owner->isVisible())
    area = owner->frameGeometry();
  else if (const QScreen* sc = screen())
    area = sc->availableGeometry();
  if (area.isValid()) move(area.center() - QPoint(width() / 2, height() / 2));
}

// A settings file that cannot be written is tried again a few times after
// 200 ms, then the failure is shown once; the dialog never waits for it
// forever.
bool TFormIntUI::WriteSettings() {
  const QString file = SettingsFile();
  TSaveResult check;
  for (int attempt = 1; attempt <= kSettingsTries; ++attempt) {
    if (attempt > 1) MsgSink().Sleep(200);
    check = CheckSaveTarget(file);
    if (!check.Ok()) continue;
    TIniFis ini(file, false);
    ui::TWindowState state = ui::TWindowState::wsNormal;
    ui::TRect g;
    ui::GetFormPlacement(this, state, g);
    ini.WriteFormBounds(kSection, logicalDpiX() > 0 ? logicalDpiX() : ui::DefaultDpi,
                        TIniRect{g.Left, g.Top, g.Right, g.Bottom}, state == ui::TWindowState::wsMaximized ? 2 : 0);
    for (int c = 0; c < kUnitCols; ++c)
      ini.WriteInteger(kSection, QStringLiteral("GridConUI%1").arg(c), XStringGridUI->ColWidths(c));
    ini.WriteBool(kSection, QStringLiteral("CalcSumFrac"), CheckCalcSumFrac->isChecked());
    const bool written = ini.UpdateFile();  // shows its own error when it fails
    ini.SetOnlyRead(true);                  // not written again when it goes
    return written;
  }
  ShowErrSaveResult(file, check);
  return false;
}

TPickOneItem PickWithDialog(QWidget* owner) {
  return [owner](const QString& itemName, const QString& heading, const QStringList& items) {
    int index = -1;
    const QString font = owner ? owner->font().family() : QString();
    if (ui::DlgSelItemFromArray(owner, font, itemName, heading, items, {}, index) != 1) return -1;
    return index;
  };
}

bool ShowFormIntUI(QWidget* owner, uint8_t operType, const QString& nrImob, const QString& numeConstr,
                   TLstIUinfo& units, TLstPartiComInfo& parts, bool& changed) {
  changed = false;
  TFormIntUI form(owner);
  form.SetValues(operType, nrImob, numeConstr, 1, units, parts);
  if (form.exec() != QDialog::Accepted) return false;
  units = form.GetLstIUinfo();
  parts = form.GetLstPartiComInfo();
  changed = form.SaveModificat();
  return true;
}

}  // namespace plovit::cadastre::gui
