#include "FrmFindDBT.h"

#include "GridSortButtons.h"
#include "DlgTextsVUD.h"

#include "CommandTable.h"
#include "DdaptConst.h"
#include "DdaptDB.h"
#include "DdaptFoundRows.h"
#include "FisUtil.h"
#include "FormPlace.h"
#include "FormRapSpcDB.h"
#include "FormRapTP.h"
#include "HintWindows.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "PlovCfgFile.h"
#include "ProgramPaths.h"
#include "RapWindowKit.h"
#include "SafeSave.h"
#include "UtilStream.h"
#include "SGUndoRedo.h"
#include "ToolPictures.h"
#include "SavedParcGrid.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"
#include "XStringGrid.h"
#include "GridCooFiles.h"
#include "MsgBoxes.h"
#include "UtilClipbrd.h"
#include "FisUtilDlg.h"
#include "IniFonts.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QDir>
#include <QDirIterator>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QHelpEvent>
#include <QToolTip>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace plovit::cadastre::gui {

using namespace plovit::ui;

// The results as the window shows them: the display texts, the captions of
// the query's columns.
class TFoundRowsView : public QIdentityProxyModel {
 public:
  explicit TFoundRowsView(TDdaptFoundRows* rows) : FRows(rows) { setSourceModel(rows); }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return QIdentityProxyModel::data(index, role);
    return FoundRowDisplayText(*FRows, index.row(), index.column());
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    // The captions in the window's language, on the lines from 9263.
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section < CaptionsInfoParc.size())
      return RapText(9263 + section, CaptionsInfoParc[section]);
    return QIdentityProxyModel::headerData(section, o, role);
  }

 private:
  TDdaptFoundRows* FRows;
};

namespace {

// The column order, the three options of the taken-over parcels and the
// last CSV file stay in the stand-alone window's section in both uses; the
// placement and layout go into the section of the use (WinSection).
const QString kWinSection = QStringLiteral("FormFindDBTwin setting");
const QString kAllSection = QStringLiteral("FormFindDBTall setting");
const int kDescrWidths[] = {160, 720};

// Set once the window was opened from an editor; never cleared.
bool gOpenedFromEditor = false;
// A window of this class in another process, recorded by the start-up.
struct {
  bool exists = false;
  QRect rect;
  int state = 0;
} gOtherInstance;

QString WinSection() { return gOpenedFromEditor ? kAllSection : kWinSection; }

// Around every dialog and message of the window: opened from an editor, the
// window is the run's main form while the dialog shows (so the dialog
// belongs to it), and the editor's form again afterwards.
class TModalGuard {
 public:
  explicit TModalGuard(QWidget* w) : FPrev(MainForm()), FSwap(gOpenedFromEditor && FPrev && FPrev != w) {
    if (FSwap) SetMainForm(w);
  }
  ~TModalGuard() {
    if (FSwap) SetMainForm(FPrev);
  }
  TModalGuard(const TModalGuard&) = delete;
  TModalGuard& operator=(const TModalGuard&) = delete;

 private:
  QPointer<QWidget> FPrev;
  bool FSwap;
};
const int kResultWidths[] = {66, 66, 72, 88, 60, 38, 82, 62, 70, 90, 88, 60, 52, 110, 110};

// " (n) ", bold when n is above 0.
void SetCountLabel(QLabel* label, int n, bool forceBold = false) {
  label->setText(QStringLiteral(" (%1) ").arg(n));
  QFont f = label->font();
  f.setBold(n > 0 || forceBold);
  label->setFont(f);
}

QListWidget* CheckList(const QStringList& items, QWidget* parent) {
  auto* l = new QListWidget(parent);
  for (const QString& t : items) {
    auto* it = new QListWidgetItem(t, l);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
  }
  return l;
}

void FillCheckList(QListWidget* l, const TDbtCheckList& list) {
  if (l->count() != list.Count()) {
    l->clear();
    for (int i = 0; i < list.Count(); ++i) {
      auto* it = new QListWidgetItem(list.Item(i), l);
      it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    }
  }
  for (int i = 0; i < list.Count(); ++i) l->item(i)->setCheckState(list.Checked(i) ? Qt::Checked : Qt::Unchecked);
}

void ReadCheckList(const QListWidget* l, TDbtCheckList& list) {
  for (int i = 0; i < list.Count() && i < l->count(); ++i) list.SetChecked(i, l->item(i)->checkState() == Qt::Checked);
}

}  // namespace

// The parcels found and their count.
QGroupBox* TFormFindDBT::BuildResultsBox() {
  auto* boxResults = new QGroupBox(RapText(3281, QStringLiteral("Parcele identificate")), this);
  boxResults->setObjectName(QStringLiteral("GroupBoxGridDB"));
  auto* resLay = new QVBoxLayout(boxResults);
  LabelCountDB = new QLabel(boxResults);
  LabelCountDB->setObjectName(QStringLiteral("LabelCountDB"));
  SetCountLabel(LabelCountDB, 0);
  DBGridDDAPT = new QTableView(boxResults);
  DBGridDDAPT->setObjectName(QStringLiteral("DBGridDDAPT"));
  DBGridDDAPT->setModel(FView.get());
  DBGridDDAPT->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridDDAPT->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridDDAPT->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridDDAPT->setMinimumHeight(100);
  resLay->addWidget(LabelCountDB);
  resLay->addWidget(DBGridDDAPT, 1);
  return boxResults;
}

// The selected parcel's description with its menu.
QGroupBox* TFormFindDBT::BuildDescriptionBox() {
  auto* boxDescr = new QGroupBox(RapText(3282, QStringLiteral("Parcela selectată")), this);
  boxDescr->setObjectName(QStringLiteral("GroupBoxDescription"));
  auto* descrLay = new QVBoxLayout(boxDescr);
  ListViewSelParc = new QTreeWidget(boxDescr);
  ListViewSelParc->setObjectName(QStringLiteral("ListViewSelParc"));
  ListViewSelParc->setColumnCount(2);
  ListViewSelParc->setHeaderLabels({RapText(3283, QStringLiteral("Nume element")),
                                    RapText(3284, QStringLiteral("Valoare element"))});
  ListViewSelParc->setRootIsDecorated(false);
  ListViewSelParc->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListViewSelParc->setColumnWidth(0, 160);
  ListViewSelParc->setMinimumHeight(96);
  auto* viewTitle1 = new QAction(RapText(rlMenuViewTP2, QStringLiteral("Vizualizaţi titlul")), ListViewSelParc);
  viewTitle1->setObjectName(QStringLiteral("OpenFileTitlu1"));
  viewTitle1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  viewTitle1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  ListViewSelParc->addAction(viewTitle1);
  connect(viewTitle1, &QAction::triggered, this, [this] {
    if (ListViewSelParc->topLevelItemCount() > 3) ViewTitle(ListViewSelParc->topLevelItem(3)->text(1));
  });
  // Copy of the selected lines, whole ("caption: value") or their values,
  // and select all; enabled as the list allows when the menu opens.
  auto* copyLV = new QAction(RapText(rlMenuCopy, QStringLiteral("Copiaţi")), ListViewSelParc);
  auto* copyValuesLV = new QAction(RapText(rlFindCopyValues, QStringLiteral("Copiaţi doar valorile")), ListViewSelParc);
  auto* selectAllLV = new QAction(RapText(rlMenuSelectAll, QStringLiteral("Selectaţi tot")), ListViewSelParc);
  copyLV->setObjectName(QStringLiteral("CopyLV1"));
  copyValuesLV->setObjectName(QStringLiteral("CopyValuesLV1"));
  selectAllLV->setObjectName(QStringLiteral("SelectallLV1"));
  ListViewSelParc->addAction(copyLV);
  ListViewSelParc->addAction(copyValuesLV);
  ListViewSelParc->addAction(selectAllLV);
  connect(copyLV, &QAction::triggered, this, [this] { CopyDescription(false); });
  connect(copyValuesLV, &QAction::triggered, this, [this] { CopyDescription(true); });
  connect(selectAllLV, &QAction::triggered, ListViewSelParc, &QTreeWidget::selectAll);
  ListViewSelParc->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ListViewSelParc, &QWidget::customContextMenuRequested, this,
          [this, viewTitle1, copyLV, copyValuesLV, selectAllLV](const QPoint& p) {
            HideColorHint();
            viewTitle1->setEnabled(ListViewSelParc->topLevelItemCount() > 3 &&
                                   !ListViewSelParc->topLevelItem(3)->text(1).isEmpty());
            const bool any = !ListViewSelParc->selectedItems().isEmpty();
            copyLV->setEnabled(any);
            copyValuesLV->setEnabled(any);
            selectAllLV->setEnabled(ListViewSelParc->topLevelItemCount() > 0);
            QMenu menu(ListViewSelParc);
            menu.addActions({viewTitle1, copyLV, copyValuesLV, selectAllLV});
            menu.exec(ListViewSelParc->viewport()->mapToGlobal(p));
          });
  descrLay->addWidget(ListViewSelParc);
  return boxDescr;
}

// The taken-over parcels: options, row tools and their grid.
QGroupBox* TFormFindDBT::BuildSavedBox() {
  auto* boxSaved = new QGroupBox(RapText(3285, QStringLiteral("Parcele salvate")), this);
  boxSaved->setObjectName(QStringLiteral("GroupBoxSavedParc"));
  auto* savedLay = new QVBoxLayout(boxSaved);
  auto* savedTop = new QHBoxLayout;
  FSavedLay = savedLay;
  LabelCountGridParc = new QLabel(boxSaved);
  LabelCountGridParc->setObjectName(QStringLiteral("LabelCountGridParc"));
  SetCountLabel(LabelCountGridParc, 0);
  savedTop->addWidget(LabelCountGridParc);
  auto tool = [&](const char* name, int line, const char* hint, const char* glyph) {
    auto* b = new QToolButton(boxSaved);
    b->setObjectName(QLatin1String(name));
    b->setText(QString::fromUtf8(glyph));
    b->setToolTip(RapHint(line, QString::fromUtf8(hint)));
    savedTop->addWidget(b);
    return b;
  };
  ToolButtonRowAdd = tool("ToolButtonRowAdd", 3286, "Adăugaţi un rând", "+");
  ToolButtonRowDel = tool("ToolButtonRowDel", 3287, "Ştergeţi rânduri", "−");
  ToolButtonRowMoveUp = tool("ToolButtonRowMoveUp", 3288, "Mutaţi rândul în sus", "↑");
  ToolButtonRowMoveDown = tool("ToolButtonRowMoveDown", 3289, "Mutaţi rândul în jos", "↓");
  ToolButtonDelAll = tool("ToolButtonDelAll", 3290, "Ştergeţi tot", "×");
  ToolButtonReverse = tool("ToolButtonReverse", 3291, "Inversaţi ordinea rândurilor în tot tabelul", "⇅");
  ToolButtonUndo = tool("ToolButtonUndo", 3292, "Anulaţi modificarea", "↶");
  ToolButtonRedo = tool("ToolButtonRedo", 3293, "Refaceţi modificarea", "↷");
  savedTop->addStretch(1);
  auto* savedOptions = new QHBoxLayout;
  SizeCheckBoxNoAddAnulateTP =
      new QCheckBox(RapText(rlNoAnulate, QStringLiteral("Evită adăugarea titlurilor anulate")), boxSaved);
  SizeCheckBoxNoAddAnulateTP->setObjectName(QStringLiteral("SizeCheckBoxNoAddAnulateTP"));
  SizeCheckBoxSortPersAlfabet = new QCheckBox(RapText(3294, QStringLiteral("Sortează alfabetic persoanele")), boxSaved);
  SizeCheckBoxSortPersAlfabet->setObjectName(QStringLiteral("SizeCheckBoxSortPersAlfabet"));
  SizeCheckBoxNoAddParcSameData =
      new QCheckBox(RapText(3295, QStringLiteral("Evită adăugarea parcelelor cu date similare")), boxSaved);
  SizeCheckBoxNoAddParcSameData->setObjectName(QStringLiteral("SizeCheckBoxNoAddParcSameData"));
  for (QCheckBox* c : {SizeCheckBoxNoAddAnulateTP, SizeCheckBoxSortPersAlfabet, SizeCheckBoxNoAddParcSameData}) {
    c->setChecked(true);
    savedOptions->addWidget(c);
  }
  savedOptions->addStretch(1);
  XStringGridSavedParc = new TXStringGrid(boxSaved);
  XStringGridSavedParc->setObjectName(QStringLiteral("XStringGridSavedParc"));
  XStringGridSavedParc->setMinimumHeight(160);
  auto* viewTitle2 = new QAction(RapText(rlMenuViewTP2, QStringLiteral("Vizualizaţi titlul")), XStringGridSavedParc);
  viewTitle2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  viewTitle2->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  XStringGridSavedParc->addAction(viewTitle2);
  connect(viewTitle2, &QAction::triggered, this, [this] {
    const int col = FSaved->SavedColIndex(spcNrTitlu);
    XStringGridSavedParc->SetCol(col);
    ViewTitle(XStringGridSavedParc->Cells(col, XStringGridSavedParc->Row()));
  });
  const int undoMB = FSettingsFile.isEmpty() ? 2048
                                             : TIniFis(FSettingsFile, true).ReadInteger(QStringLiteral("VUD options"),
                                                                                         QStringLiteral("SpMemHist"), 2048);
  FSaved = std::make_unique<TSavedParcGrid>(XStringGridSavedParc, uint64_t(std::max(1, undoMB)));
  // Tab moves between its cells only when the documentation options ask for it.
  if (!GAccGridTab) XStringGridSavedParc->Options &= ~unsigned(goTabs);
  // The grid's questions, like every message of the window, come up with the
  // window as the main form.
  FSaved->Ask = [this, ask = FSaved->Ask](int number) {
    TModalGuard guard(this);
    return ask(number);
  };
  FSaved->SortAsk = [this, ask = FSaved->SortAsk](int number, const QString& title, bool& silence) {
    TModalGuard guard(this);
    return ask(number, title, silence);
  };
  XStringGridSavedParc->SetRowHeights(0, XStringGridSavedParc->fontMetrics().lineSpacing() * 2 + 6);
  BuildSavedGridMenu();
  // The row-menu button beside the current row opens the title menu.
  FRowMenuButton = new QToolButton(XStringGridSavedParc->viewport());
  FRowMenuButton->setObjectName(QStringLiteral("ButtonRowMenu"));
  FRowMenuButton->setText(QStringLiteral("▸"));
  FRowMenuButton->setAutoRaise(false);
  FRowMenuButton->hide();
  connect(FRowMenuButton, &QToolButton::clicked, this, [this] { PopupTitleMenu(); });
  // A typed cell: the taken-over parcels changed, undo now possible.
  XStringGridSavedParc->OnCellTextChanged = [this](TXStringGrid*, int, int, const QString&) {
    FSaved->Modificat = true;
    UpdateCommands();
  };
  // A taken-over row leads to its result; a result to its taken-over row.
  XStringGridSavedParc->OnCellSelected = [this](TXStringGrid*, int, int row) { LocateSavedParcelInDB(row); };
  // The sort buttons of the taken-over grid's header.
  FSaved->OptionsFile = FindDBTOptionsFile().isEmpty()
                            ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("VUD.ini"))
                            : FindDBTOptionsFile();
  // A sort question the user silenced before stays silent.
  ShowMsgSort = IniReadValue(FSaved->OptionsFile, QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgSort"), true).toBool();
  auto* sortButtons = new TGridSortButtons(XStringGridSavedParc, 16, TGridSortButtons::vpBottom);
  sortButtons->HasButton = [this](int col) { return col >= 1 && col < XStringGridSavedParc->ColCount(); };
  sortButtons->RectOf = [](int, const QRect& cell) { return TGridSortButtons::ButtonRectAtRightEdge(cell, 16); };
  sortButtons->Image = [this](int col, bool disabled) {
    return RapImage(FSaved->SortImageName(col), 16, disabled, XStringGridSavedParc->devicePixelRatioF());
  };
  sortButtons->ButtonHint = [this](int col) {
    return FSaved->SortMark(col) ? RapHint(rlSortDescHint, QStringLiteral("Sortaţi descrescător"))
                                 : RapHint(rlSortAscHint, QStringLiteral("Sortaţi crescător"));
  };
  sortButtons->CellHint = [this](int col, int row) { return SavedCellHint(col, row); };
  sortButtons->OnPress = [this](int col) { FSaved->SortByColumn(col); };
  // Files and folders dropped on the taken-over grid.
  XStringGridSavedParc->viewport()->setAcceptDrops(true);
  XStringGridSavedParc->viewport()->installEventFilter(this);
  FSaved->Hint = [this](const QString& t) { ShowColorHint(XStringGridSavedParc, t, 0, true, false, 0); };
  auto* note = new QLabel(RapText(3296, QStringLiteral("Notă: Ordinea coloanelor poate fi schimbată trăgând cu "
                                                       "mouse-ul coloanele.")),
                          boxSaved);
  note->setObjectName(QStringLiteral("LabelNoteColumns"));
  savedLay->addLayout(savedOptions);
  savedLay->addLayout(savedTop);
  savedLay->addWidget(XStringGridSavedParc, 1);
  savedLay->addWidget(note);
  return boxSaved;
}

// The buttons along the bottom, the docking buttons, help and Escape.
QHBoxLayout* TFormFindDBT::BuildBottomBar() {
  // The buttons along the bottom.
  auto button = [&](const char* name, int line, const char* text) {
    auto* b = new QPushButton(RapText(line, QString::fromUtf8(text)), this);
    b->setObjectName(QLatin1String(name));
    return b;
  };
  SizeButtonOpenMdbFile = button("SizeButtonOpenMdbFile", 3297, "Alegeţi fişierul extras din DDAPT");
  SizeButtonRapTP = button("SizeButtonRapTP", 3298, "Raport verificare titluri");
  SizeButtonChkEmptySpace = button("SizeButtonChkEmptySpace", 3299, "Verificaţi spaţiile goale");
  SizeBitBtnAddParcToGrid = button("SizeBitBtnAddParcToGrid", 3274, "Adăugaţi parc…");
  SizeButtonAddAllParcToGrid = button("SizeButtonAddAllParcToGrid", 3275, "Adăugaţi tot");
  SizeButtonAddFromFile = button("SizeButtonAddFromFile", 3276, "Adăugaţi parcele din fişier");
  SizeButtonSaveToFile = button("SizeButtonSaveToFile", rlMenuSaveParc, "Salvaţi parcelele în fişier");
  SizeButtonClose = button("SizeButtonClose", rlClose, "Închideţi");
  ButtonExpToExcel = button("ButtonExpToExcel", rlMenuExport, "Exportaţi în Microsoft Excel");
  auto* bottom = new QHBoxLayout;
  // Docking at the screen's edges and keeping the window in front.
  auto dock = [&](const char* name, const char* glyph) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setText(QString::fromUtf8(glyph));
    b->setCheckable(true);
    bottom->addWidget(b);
    return b;
  };
  ToolButtonSetWinLeft = dock("ToolButtonSetWinLeft", "⇤");
  ToolButtonSetWinRight = dock("ToolButtonSetWinRight", "⇥");
  ToolButtonStayOnTop = dock("ToolButtonStayOnTop", "⊤");
  // Each shows the picture of its state in place of its sign.
  ui::FollowPlacementButtonsPictures(ToolButtonSetWinLeft, ToolButtonSetWinRight, ToolButtonStayOnTop);
  connect(ToolButtonSetWinLeft, &QToolButton::toggled, this, [this](bool on) { SetDocked(ToolButtonSetWinLeft, on); });
  connect(ToolButtonSetWinRight, &QToolButton::toggled, this, [this](bool on) { SetDocked(ToolButtonSetWinRight, on); });
  connect(ToolButtonStayOnTop, &QToolButton::toggled, this, [this](bool on) { SetStayOnTop(on); });
  UpdateDockHints();
  for (QPushButton* b : {SizeButtonOpenMdbFile, SizeButtonRapTP, SizeButtonChkEmptySpace}) bottom->addWidget(b);
  bottom->addStretch(1);
  // Help: the topic of the window in the Romanian help file beside the
  // language file (F1 too).
  ButtonHelp = new QPushButton(QStringLiteral("?"), this);
  ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
  ButtonHelp->setToolTip(RapHint(rlFindHelpHint, QStringLiteral("Ajutor")));
  ButtonHelp->setFixedWidth(ButtonHelp->sizeHint().height() + 4);
  bottom->addWidget(ButtonHelp);
  auto help = [this] {
    HideColorHint();
    XStringGridSavedParc->ForceToStopCellEditing();
    frame::ShowHelpTopic(frame::GetRomanianChmFile(frame::LangFile().FileName()), QStringLiteral("PrelParcDBT"),
                         QStringLiteral(".htm"));
  };
  connect(ButtonHelp, &QPushButton::clicked, this, help);
  // Escape closes the window as its close button does.
  auto* esc = new QAction(this);
  esc->setShortcut(QKeySequence(Qt::Key_Escape));
  esc->setShortcutContext(Qt::WindowShortcut);
  addAction(esc);
  connect(esc, &QAction::triggered, this, [this] { SizeButtonClose->click(); });
  auto* f1 = new QAction(this);
  f1->setShortcut(QKeySequence(Qt::Key_F1));
  f1->setShortcutContext(Qt::WindowShortcut);
  addAction(f1);
  connect(f1, &QAction::triggered, this, help);
  bottom->addWidget(SizeButtonClose);
  return bottom;
}

// The window's events.
void TFormFindDBT::ConnectWindow() {
  connect(ButtonSearch, &QPushButton::clicked, this, &TFormFindDBT::Search);
  connect(DBGridDDAPT->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (!FStopSelectRow) ShowSelectedParcel();
  });
  // Fast scrolling with the wheel describes the parcel once, 200 ms after
  // the last step.
  FWheelTimer = new QTimer(this);
  FWheelTimer->setSingleShot(true);
  FWheelTimer->setInterval(200);
  connect(FWheelTimer, &QTimer::timeout, this, [this] {
    FStopSelectRow = false;
    ShowSelectedParcel();
  });
  DBGridDDAPT->viewport()->installEventFilter(this);
  connect(DBGridDDAPT, &QTableView::doubleClicked, this, [this] { AddCurrentParcel(); });
  connect(SizeCheckBoxSortPersAlfabet, &QCheckBox::toggled, this, [this] {
    FDescr.Reset();
    ShowSelectedParcel();
  });
  connect(SizeCheckBoxNoAddAnulateTP, &QCheckBox::toggled, this, [this](bool on) { FSaved->NoAddAnulate = on; });
  connect(SizeCheckBoxNoAddParcSameData, &QCheckBox::toggled, this, [this](bool on) { FSaved->NoAddSameData = on; });
  connect(SizeBitBtnAddParcToGrid, &QPushButton::clicked, this, &TFormFindDBT::AddCurrentParcel);
  connect(SizeButtonAddAllParcToGrid, &QPushButton::clicked, this, &TFormFindDBT::AddAllParcels);
  connect(SizeButtonAddFromFile, &QPushButton::clicked, this, &TFormFindDBT::LoadFromFile);
  connect(SizeButtonSaveToFile, &QPushButton::clicked, this, &TFormFindDBT::SaveToFile);
  connect(SizeButtonClose, &QPushButton::clicked, this, &QWidget::close);
  connect(ButtonExpToExcel, &QPushButton::clicked, this, [this] {
    HideColorHint();
    const QString err = FSaved->ExportToExcel();
    if (!err.isEmpty()) {
      TModalGuard guard(this);
      MsgSink().ShowErrMsg(err, true, false, true);
    }
  });
  connect(SizeButtonOpenMdbFile, &QPushButton::clicked, this, &TFormFindDBT::ChooseExtract);
  connect(SizeButtonRapTP, &QPushButton::clicked, this, [this] {
    if (FddaptDB && FddaptDB->Connected() && !FSaved->Running())
      ShowFormRapTP(this, FddaptDB.get(), FCaleActe1, FCaleActe2, FChCsv, FSettingsFile);
  });
  connect(SizeButtonChkEmptySpace, &QPushButton::clicked, this, [this] {
    if (FddaptDB && FddaptDB->Connected() && !FSaved->Running())
      ShowFormRapSpcDB(this, FddaptDB.get(), FSettingsFile);
  });
  auto after = [this] {
    SetCountLabel(LabelCountGridParc, FSaved->IsEmpty() ? 0 : FSaved->DataRows());
    UpdateCommands();
  };
  connect(ToolButtonRowAdd, &QToolButton::clicked, this, [this, after] { FSaved->InsertRowBelow(), after(); });
  connect(ToolButtonRowDel, &QToolButton::clicked, this, [this, after] { FSaved->DeleteSelectedRows(), after(); });
  connect(ToolButtonRowMoveUp, &QToolButton::clicked, this, [this, after] { FSaved->MoveRow(false), after(); });
  connect(ToolButtonRowMoveDown, &QToolButton::clicked, this, [this, after] { FSaved->MoveRow(true), after(); });
  connect(ToolButtonDelAll, &QToolButton::clicked, this, [this, after] { FSaved->DeleteAll(), after(); });
  connect(ToolButtonReverse, &QToolButton::clicked, this, [this, after] { FSaved->ReverseRows(), after(); });
  connect(ToolButtonUndo, &QToolButton::clicked, this, [this, after] { FSaved->DoUndo(), after(); });
  connect(ToolButtonRedo, &QToolButton::clicked, this, [this, after] { FSaved->DoRedo(), after(); });
  AskCsvFile = [this](bool save, const QString& start) {
    const QString filter = RapText(rlCsvFilter, QStringLiteral("Fişier csv")) + QStringLiteral(" (*.csv)");
    return save ? AskSaveFileWithExt(this, RapText(3277, QStringLiteral("Salvează parcelele în fişier")), start,
                                     filter, QStringLiteral("csv"))
                : QFileDialog::getOpenFileName(this, RapText(3278, QStringLiteral("Alegeţi fişierul")), start,
                                               filter);
  };
  // A column dragged to another place: the order kept at once.
  XStringGridSavedParc->OnColumnMoved = [this](TXStringGrid*, int, int) {
    if (FShownOnce) SaveColumnOrder();
  };
  // The cut texts of the localities and land uses as hints.
  for (QListWidget* l : {CheckListBoxLoc, CheckListBoxCategFol}) l->viewport()->installEventFilter(this);
}

// The fonts of the font settings: the window in the database-window font
// (its children that take their parent's with it), the results, their
// headers and the description list in the database-grid font, the taken-over
// parcels in the table font with their header at the database-grid size, the
// size buttons in the options font.
void TFormFindDBT::ApplyFontSettings() {
  const frame::TIniFonts& fonts = frame::IniFonts();
  QFont win = font();
  fonts.SetFontToDBW(win);
  setFont(win);
  QFont dbg = DBGridDDAPT->font();
  fonts.SetFontToDBG(dbg);
  DBGridDDAPT->setFont(dbg);
  DBGridDDAPT->horizontalHeader()->setFont(dbg);
  ListViewSelParc->setFont(dbg);
  XStringGridSavedParc->SetFontInGrid(fonts.tabFontName, fonts.tabFontSize, fonts.dbgFontSize, 0);
  QFont opt = font();
  fonts.SetFontToOpt(opt);
  for (QPushButton* b : {SizeBitBtnAddParcToGrid, SizeButtonAddAllParcToGrid, SizeButtonAddFromFile,
                         SizeButtonSaveToFile, SizeButtonOpenMdbFile, SizeButtonRapTP, SizeButtonChkEmptySpace,
                         SizeButtonClose})
    if (b) b->setFont(opt);
}

TFormFindDBT::TFormFindDBT(const QString& settingsFile, QWidget* parent)
    : QWidget(parent, Qt::Window), FSettingsFile(settingsFile), FRows(std::make_unique<TDdaptFoundRows>()) {
  for (int c = 0; c < 15; ++c) FResultWidths[c] = kResultWidths[c];
  setObjectName(QStringLiteral("FormFindDBT"));
  // The common dialogs (pick lists, questions, find) in Romanian.
  InitDlgTextsVUD();
  setWindowTitle(RapText(3280, QStringLiteral("Preluare parcele din baza de date extrasă din DDAPT")));
  setAttribute(Qt::WA_DeleteOnClose, false);
  resize(1200, 800);
  FView = std::make_unique<TFoundRowsView>(FRows.get());

  // Results, description and taken-over parcels.
  auto* boxResults = BuildResultsBox();
  auto* boxDescr = BuildDescriptionBox();
  auto* boxSaved = BuildSavedBox();

  auto* right = new QSplitter(Qt::Vertical, this);
  FRightSplitter = right;
  right->addWidget(boxResults);
  right->addWidget(boxDescr);
  right->addWidget(boxSaved);
  right->setChildrenCollapsible(false);
  auto* main = new QSplitter(Qt::Horizontal, this);
  main->addWidget(BuildFilterPanel());
  main->addWidget(right);
  main->setStretchFactor(1, 1);
  FMainSplitter = main;
  main->setChildrenCollapsible(false);

  auto* bottom = BuildBottomBar();
  // The buttons of the taken-over parcels stand on a row of their own in
  // the box.
  auto* savedButtons = new QHBoxLayout;
  for (QPushButton* b : {SizeBitBtnAddParcToGrid, SizeButtonAddAllParcToGrid, SizeButtonAddFromFile,
                         SizeButtonSaveToFile, ButtonExpToExcel})
    savedButtons->addWidget(b);
  savedButtons->addStretch(1);
  FSavedLay->insertLayout(2, savedButtons);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(main, 1);
  lay->addLayout(bottom);
  ApplyFontSettings();

  ConnectWindow();
  ReadSettings();
  // The empty results show their headers whole before the first search too.
  FitResultColumns();
  RefreshCounts();
  UpdateCommands();
  // A placement computed for the first use is stored at once (a settings
  // file that cannot be written is reported when the window closes).
  const QFileInfo settings(FSettingsFile);
  if (FFirstPlacement && (settings.exists() ? settings.isWritable() : QFileInfo(settings.absolutePath()).isWritable()))
    WriteSettings();
}

TFormFindDBT::~TFormFindDBT() = default;

void TFormFindDBT::BuildSavedGridMenu() {
  TXStringGrid* g = XStringGridSavedParc;
  PopupMenuGrid = new QMenu(g);
  PopupMenuGrid->setObjectName(QStringLiteral("PopupMenuGrid"));
  auto item = [&](const char* name, const QString& text, const QKeySequence& key, auto fn) {
    QAction* a = PopupMenuGrid->addAction(text);
    a->setObjectName(QLatin1String(name));
    if (!key.isEmpty()) {
      a->setShortcut(key);
      a->setShortcutVisibleInContextMenu(true);
    }
    connect(a, &QAction::triggered, this, fn);
    return a;
  };
  auto changed = [this] {
    if (XStringGridSavedParc->Modified) FSaved->Modificat = true;
    SetCountLabel(LabelCountGridParc, FSaved->IsEmpty() ? 0 : FSaved->DataRows());
    UpdateCommands();
  };
  FMenuUndo = item("Undo", RapHint(3292, QStringLiteral("Anulaţi modificarea")), QKeySequence(Qt::CTRL | Qt::Key_Z), [this, changed] {
    if (FSaved->Running()) return;
    FSaved->DoUndo();
    if (!FSaved->Undo()->CanUndo())
      ShowColorHint(XStringGridSavedParc, RapText(rlFindAllUndone, QStringLiteral("Toate modificările au fost anulate")), 0,
                    true, false, 0);
    changed();
  });
  FMenuRedo = item("Redo", RapHint(3293, QStringLiteral("Refaceţi modificarea")), QKeySequence(Qt::CTRL | Qt::Key_Y), [this, changed] {
    if (FSaved->Running()) return;
    FSaved->DoRedo();
    changed();
  });
  PopupMenuGrid->addSeparator();
  item("AddFromFile", RapText(3276, QStringLiteral("Adăugaţi parcele din fişier")) + QStringLiteral(" ..."), {}, [this] {
    HideColorHint();
    LoadFromFile();
  });
  FMenuSave = item("SaveToFile", RapText(rlMenuSaveParc, QStringLiteral("Salvaţi parcelele în fişier")), {}, [this] {
    HideColorHint();
    SaveToFile();
  });
  PopupMenuGrid->addSeparator();
  FMenuExport = item("ExportToExcel", RapText(rlMenuExport, QStringLiteral("Exportaţi în Microsoft Excel")), {},
                     [this] { ButtonExpToExcel->click(); });
  PopupMenuGrid->addSeparator();
  FMenuRenum = item("RenumNrCrt", RapText(rlFindRenumber, QStringLiteral("Renumerotaţi numărul curent")), {},
                    [this] { RenumberCurrentNumbers(); });
  PopupMenuGrid->addSeparator();
  item("Find", RapText(rlMenuFind, QStringLiteral("Căutaţi ...")), QKeySequence(Qt::CTRL | Qt::Key_F), [this, g] {
    HideColorHint();
    TModalGuard guard(this);
    coordtables::ShowGridFindDialog(g);
  });
  item("FindNext", RapText(rlMenuFindNext, QStringLiteral("Căutaţi următorul ...")), QKeySequence(Qt::Key_F3), [this, g] {
    HideColorHint();
    coordtables::GridFindNext(g);
  });
  FMenuReplace = item("Replace", RapText(rlFindReplace, QStringLiteral("Înlocuiţi ...")), QKeySequence(Qt::CTRL | Qt::Key_H),
                      [this, g, changed] {
                        HideColorHint();
                        {
                          TModalGuard guard(this);
                          coordtables::ShowGridReplaceDialog(g);
                        }
                        changed();
                      });
  PopupMenuGrid->addSeparator();
  item("AutoFitToWindow1", RapText(rlMenuAutoFit, QStringLiteral("Potrivire automată în fereastră")), {}, [this, g] {
    HideColorHint();
    // Room at the right for the row-menu button.
    g->AutoFitToWindow(g->viewport()->width(), ScaleFromStoredDpi(this, 8, 96) + 16 - 4);
  });
  PopupMenuGrid->addSeparator();
  FMenuCut = item("CutGrid", RapText(rlMenuCut, QStringLiteral("Decupaţi")), QKeySequence(Qt::CTRL | Qt::Key_X), [this, g, changed] {
    HideColorHint();
    g->CutSelection(true, false);
    changed();
  });
  item("CopyGrid", RapText(rlMenuCopy, QStringLiteral("Copiaţi")), QKeySequence(Qt::CTRL | Qt::Key_C), [this, g] {
    HideColorHint();
    g->CopySelectionToClipBoard();
    UpdateSavedGridCommands();
  });
  FMenuPaste = item("PasteGrid", RapText(rlMenuPaste, QStringLiteral("Inseraţi")), QKeySequence(Qt::CTRL | Qt::Key_V), [this, g, changed] {
    HideColorHint();
    g->PasteAndSelect();
    changed();
  });
  PopupMenuGrid->addSeparator();
  FMenuDelete = item("DeleteGrid", RapText(rlMenuDelete, QStringLiteral("Ştergeţi")), QKeySequence(Qt::Key_Delete), [this, g, changed] {
    HideColorHint();
    g->ClearSelection(false);
    changed();
  });
  PopupMenuGrid->addSeparator();
  item("SelectallGrid", RapText(rlMenuSelectAll, QStringLiteral("Selectaţi tot")), QKeySequence(Qt::CTRL | Qt::Key_A), [this, g] {
    HideColorHint();
    g->SelectAllCells();
  });
  // The keys of the items reach them through the grid; the menu opens with
  // the right button, its items enabled as the grid allows.
  g->PopupMenu = PopupMenuGrid;
  g->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& p) {
    g->ForceToStopCellEditing();
    UpdateSavedGridCommands();
    PopupMenuGrid->popup(g->viewport()->mapToGlobal(p));
  });
}

void TFormFindDBT::UpdateSavedGridCommands() {
  TXStringGrid* g = XStringGridSavedParc;
  const bool running = FSaved->Running();
  FMenuUndo->setEnabled(!running && FSaved->Undo()->CanUndo());
  FMenuRedo->setEnabled(!running && FSaved->Undo()->CanRedo());
  FMenuSave->setEnabled(!FSaved->IsEmpty());
  FMenuExport->setEnabled(!FSaved->IsEmpty());
  FMenuRenum->setEnabled(!running);
  FMenuReplace->setEnabled(g->Options & goEditing);
  FMenuCut->setEnabled(g->EnabledToCut());
  FMenuPaste->setEnabled(g->EnabledToPaste());
  FMenuDelete->setEnabled(g->EnabledToDelete());
}

// "Renumerotaţi numărul curent": the selected cells of the current-number
// column numbered from the number asked, as one undo step; 185 when none of
// them is selected.
void TFormFindDBT::RenumberCurrentNumbers() {
  if (FSaved->Running()) return;
  HideColorHint();
  TXStringGrid* g = XStringGridSavedParc;
  g->ForceToStopCellEditing();
  const int col = FSaved->SavedColIndex(spcNrCrt);
  const TGridRect sel = g->SelRect();
  if (col >= sel.Left && col <= sel.Right) g->ReduceSelectionToCol(col);
  const TGridRect now = g->SelRect();
  if (now.Left != col || now.Right != col || now.Top < 1) {
    TModalGuard guard(this);
    ShowMsgVUD(185, FSaved->SavedColTitle(col));
    return;
  }
  QString start = g->Cells(col, now.Top);
  bool ok;
  {
    TModalGuard guard(this);
    const QString prompt =
        RapText(rlFindRenumberPrompt, QStringLiteral("Număr de la care începe renumerotarea pentru numărul curent:"));
    ok = AskRenumberStart ? AskRenumberStart(prompt, start)
                          : InputQueryDlg(this, RapText(rlFindInputCaption, QStringLiteral("Introduceţi")), prompt, start, 0, 38);
  }
  if (!ok || start.trimmed().isEmpty()) return;
  if (FSaved->Renumber(start)) UpdateCommands();
}

// "Vizualizaţi titlul" of the row-menu button: the title of the current row
// (the item enabled when the row has a title number).
void TFormFindDBT::PopupTitleMenu() {
  HideColorHint();
  const int col = FSaved->SavedColIndex(spcNrTitlu);
  const int row = XStringGridSavedParc->Row();
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("PopupMenuPrevDoc"));
  QAction* open = menu.addAction(RapText(rlMenuViewTP2, QStringLiteral("Vizualizaţi titlul")));
  open->setObjectName(QStringLiteral("OpenFileTitlu2"));
  open->setEnabled(!XStringGridSavedParc->Cells(col, row).trimmed().isEmpty());
  connect(open, &QAction::triggered, this, [this, col, row] { ViewTitle(XStringGridSavedParc->Cells(col, row)); });
  QPoint at = FRowMenuButton->mapToGlobal(QPoint(FRowMenuButton->width(), FRowMenuButton->height()));
  const TRect wa = MonitorOfForm(this).WorkareaRect;
  const int h = menu.sizeHint().height();
  if (at.y() + h > wa.Top + wa.Height()) at.ry() -= XStringGridSavedParc->DefaultRowHeight() + h;
  if (TitleMenuShown) {
    TitleMenuShown(&menu);
    return;
  }
  menu.exec(at);
}

// Beside the last cell of the current row while the last column is fully
// in view; hidden otherwise.
void TFormFindDBT::UpdateRowMenuButton() {
  TXStringGrid* g = XStringGridSavedParc;
  const int last = g->ColCount() - 1, row = g->Row();
  const QRect cell = g->CellRect(last, row);
  const int w = 16 + 1;
  const bool show = !cell.isEmpty() && row >= g->FixedRows() && cell.right() + 3 + w <= g->viewport()->width() &&
                    g->CellRect(last, 0).right() < g->viewport()->width();
  if (show) {
    const QRect place(cell.right() + 3, cell.top(), w, cell.height());
    if (FRowMenuButton->geometry() != place) FRowMenuButton->setGeometry(place);
  }
  if (FRowMenuButton->isVisible() != show) FRowMenuButton->setVisible(show);
}

// The selected lines of the description: "caption: value" each, or the
// values only, joined by line breaks.
void TFormFindDBT::CopyDescription(bool valuesOnly) {
  QStringList lines;
  for (int i = 0; i < ListViewSelParc->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* it = ListViewSelParc->topLevelItem(i);
    if (!it->isSelected()) continue;
    lines << (valuesOnly ? it->text(1) : it->text(0) + QStringLiteral(": ") + it->text(1));
  }
  if (!lines.isEmpty()) ClipboardSetText(lines.join(QStringLiteral("\r\n")));
}

void TFormFindDBT::UpdateDockHints() {
  const QString back = RapHint(rlFindDockBackHint, QStringLiteral("Revenire la poziţia iniţială"));
  ToolButtonSetWinLeft->setToolTip(ToolButtonSetWinLeft->isChecked()
                                       ? back
                                       : RapHint(rlFindDockLeftHint,
                                                 QStringLiteral("Poziţionează fereastra în partea stângă a ecranului")));
  ToolButtonSetWinRight->setToolTip(ToolButtonSetWinRight->isChecked()
                                        ? back
                                        : RapHint(rlFindDockRightHint,
                                                  QStringLiteral("Poziţionează fereastra în partea dreaptă a ecranului")));
  ToolButtonStayOnTop->setToolTip(ToolButtonStayOnTop->isChecked()
                                      ? RapHint(rlFindOnTopBackHint, QStringLiteral("Revenire la vizualizare normală"))
                                      : RapHint(rlFindOnTopHint, QStringLiteral("Menţine fereastra în faţă")));
}

// A dock button pressed: the other two released, the bounds kept (once),
// the window at that edge of its monitor with the work area's height;
// released: back where it was.
void TFormFindDBT::SetDocked(QToolButton* button, bool on) {
  HideColorHint();
  if (FSyncDock) return;
  FSyncDock = true;
  if (on) {
    for (QToolButton* b : {ToolButtonSetWinLeft, ToolButtonSetWinRight, ToolButtonStayOnTop})
      if (b != button && b->isChecked()) {
        b->setChecked(false);
        if (b == ToolButtonStayOnTop) {
          setWindowFlag(Qt::WindowStaysOnTopHint, false);
          show();
        }
      }
    if (FLastRectSelf.IsEmpty()) FLastRectSelf = FormBounds(this);
    if (button == ToolButtonSetWinLeft) DockFormLeft(this);
    else DockFormRight(this);
  } else if (!FLastRectSelf.IsEmpty()) {
    SetFormBoundsRect(this, FLastRectSelf);
    FLastRectSelf = TRect{};
  }
  FSyncDock = false;
  UpdateDockHints();
}

// The panel's title with the count of all parcels, keeping the filter, searching and clearing.
void TFormFindDBT::BuildFilterHead(QWidget* panel, QVBoxLayout* outer) {
  auto* head = new QHBoxLayout;
  auto* title = new QLabel(RapText(3279, QStringLiteral("Filtre de căutare")), panel);
  LabelCountAll = new QLabel(QStringLiteral("(0)"), panel);
  LabelCountAll->setObjectName(QStringLiteral("LabelCountAll"));
  head->addWidget(title);
  head->addWidget(LabelCountAll);
  head->addStretch(1);
  outer->addLayout(head);
  auto* top = new QHBoxLayout;
  CheckBoxKeepFilter = new QCheckBox(RapText(3257, QStringLiteral("Reţine filtrul")), panel);
  CheckBoxKeepFilter->setObjectName(QStringLiteral("CheckBoxKeepFilter"));
  CheckBoxKeepFilter->setChecked(true);
  ButtonSearch = new QPushButton(RapText(3258, QStringLiteral("Căutaţi…")), panel);
  ButtonSearch->setObjectName(QStringLiteral("ButtonSearch"));
  SpeedButtonClearAll = new QPushButton(QStringLiteral("×"), panel);
  SpeedButtonClearAll->setObjectName(QStringLiteral("SpeedButtonClearAll"));
  SpeedButtonClearAll->setToolTip(RapHint(3259, QStringLiteral("Ştergeţi toate filtrele")));
  SpeedButtonClearAll->setFixedWidth(SpeedButtonClearAll->sizeHint().height() + 4);
  top->addWidget(CheckBoxKeepFilter);
  top->addStretch(1);
  top->addWidget(ButtonSearch);
  top->addWidget(SpeedButtonClearAll);
  outer->addLayout(top);
}

// The filter's boxes, one per criterion, each with its count and clearing button.
void TFormFindDBT::BuildFilterBoxes(QWidget* inner, QVBoxLayout* col) {
  auto box = [&](int line, const char* caption, QWidget* body, std::initializer_list<QWidget*> options,
                 void (TFilterDBT::*clear)() = nullptr) {
    auto* g = new QGroupBox(RapText(line, QString::fromUtf8(caption)), inner);
    auto* l = new QVBoxLayout(g);
    auto* count = new QLabel(QStringLiteral(" (0) "), g);
    FCountLabels.push_back(count);
    auto* head = new QHBoxLayout;
    head->addStretch(1);
    head->addWidget(count);
    QToolButton* clearButton = nullptr;
    if (clear) {
      // "Ştergeţi valorile introduse": the box's values and its options.
      clearButton = new QToolButton(g);
      clearButton->setText(QStringLiteral("×"));
      clearButton->setToolTip(RapHint(rlFindClearBoxHint, QStringLiteral("Ştergeţi valorile introduse")));
      clearButton->setEnabled(false);
      connect(clearButton, &QToolButton::clicked, this, [this, clear] {
        HideColorHint();
        ControlsToFilter();
        (FFilter.*clear)();
        FilterToControls();
      });
      head->addWidget(clearButton);
    }
    ClearButtons.push_back(clearButton);
    l->setSpacing(2);
    l->addLayout(head);
    l->addWidget(body);
    for (QWidget* o : options) l->addWidget(o);
    col->addWidget(g);
    return g;
  };
  auto memo = [&](const char* name) {
    auto* m = new QPlainTextEdit(inner);
    m->setObjectName(QLatin1String(name));
    m->setMaximumHeight(64);
    QFont f = m->font();
    f.setBold(true);
    m->setFont(f);
    return m;
  };
  auto option = [&](const char* name, int line, const char* caption) {
    auto* c = new QCheckBox(RapText(line, QString::fromUtf8(caption)), inner);
    c->setObjectName(QLatin1String(name));
    return c;
  };
  CheckListBoxLoc = CheckList({}, inner);
  CheckListBoxLoc->setObjectName(QStringLiteral("CheckListBoxLoc"));
  box(3261, "Localităţi identificate", CheckListBoxLoc, {});
  CheckListBoxDestTeren = CheckList(FFilter.DestTeren.Count() ? QStringList{FFilter.DestTeren.Item(0), FFilter.DestTeren.Item(1)}
                                                               : QStringList{},
                                    inner);
  CheckListBoxDestTeren->setObjectName(QStringLiteral("CheckListBoxDestTeren"));
  box(3262, "Destinaţie teren", CheckListBoxDestTeren, {});
  MemoNrCadIE = memo("MemoNrCadIE");
  // The star alone stands for any number that is not empty.
  auto* noteNrCadIE = new QLabel(RapText(rlFindNoteNrCadIE, QStringLiteral("Utilizaţi * pt. a căuta valorile nenule")), inner);
  noteNrCadIE->setObjectName(QStringLiteral("LabelNotaNrCadIE"));
  QFont noteFont = noteNrCadIE->font();
  noteFont.setItalic(true);
  noteNrCadIE->setFont(noteFont);
  box(3263, "Numere cadastrale sau numere IE", MemoNrCadIE, {noteNrCadIE}, &TFilterDBT::ClearNrCadIE);
  MemoNrTarla = memo("MemoNrTarla");
  CheckBoxInclDerivTarla = option("CheckBoxInclDerivTarla", 3264, "Include tarlalele derivate");
  CheckBoxSortTarla = option("CheckBoxSortTarla", 3265, "Sortează crescător tarlalele");
  box(3266, "Numere de tarla", MemoNrTarla, {CheckBoxInclDerivTarla, CheckBoxSortTarla}, &TFilterDBT::ClearNrTarla);
  MemoNrParc = memo("MemoNrParc");
  CheckBoxInclDerivParc = option("CheckBoxInclDerivParc", 3267, "Include parcelele derivate");
  CheckBoxSortParc = option("CheckBoxSortParc", 3268, "Sortează crescător parcelele");
  box(3269, "Numere de parcelă", MemoNrParc, {CheckBoxInclDerivParc, CheckBoxSortParc}, &TFilterDBT::ClearNrParc);
  auto* area = new QWidget(inner);
  auto* areaLay = new QHBoxLayout(area);
  areaLay->setContentsMargins(0, 0, 0, 0);
  EditRealSmin = new QDoubleSpinBox(area);
  EditRealSmax = new QDoubleSpinBox(area);
  for (QDoubleSpinBox* e : {EditRealSmin, EditRealSmax}) {
    e->setDecimals(0);
    e->setRange(0, 1.6e306);
    e->setSuffix(QStringLiteral(" mp"));
    areaLay->addWidget(e);
  }
  EditRealSmin->setObjectName(QStringLiteral("EditRealSmin"));
  EditRealSmax->setObjectName(QStringLiteral("EditRealSmax"));
  CheckBoxSortSup = option("CheckBoxSortSup", 3254, "Sortează crescător suprafeţele");
  box(3255, "Suprafaţa parcelei", area, {CheckBoxSortSup}, &TFilterDBT::ClearSup);
  MemoPers = memo("MemoPers");
  MemoPers->setToolTip(RapHint(3256, QStringLiteral("Utilizaţi * pentru filtrarea căutării (* = oricare caracter)")));
  CheckBoxIgnorePrenume = option("CheckBoxIgnorePrenume", 3226, "Ignoră prenumele persoanelor");
  box(3227, "Persoane cu nume şi prenume", MemoPers, {CheckBoxIgnorePrenume}, &TFilterDBT::ClearPers);
  MemoNrTitlu = memo("MemoNrTitlu");
  CheckBoxInclDerivTitlu = option("CheckBoxInclDerivTitlu", 3228, "Include titlurile ce conţin textele");
  box(3229, "Numere de titlu de proprietate", MemoNrTitlu, {CheckBoxInclDerivTitlu}, &TFilterDBT::ClearNrTitlu);
  QStringList tip, stare;
  for (int i = 0; i < FFilter.TipTitlu.Count(); ++i) tip << FFilter.TipTitlu.Item(i);
  for (int i = 0; i < FFilter.StareTitlu.Count(); ++i) stare << FFilter.StareTitlu.Item(i);
  CheckListBoxTipTitlu = CheckList(tip, inner);
  CheckListBoxTipTitlu->setObjectName(QStringLiteral("CheckListBoxTipTitlu"));
  box(3238, "Tip titlu", CheckListBoxTipTitlu, {});
  CheckListBoxStareTitlu = CheckList(stare, inner);
  CheckListBoxStareTitlu->setObjectName(QStringLiteral("CheckListBoxStareTitlu"));
  box(3239, "Stare titlu", CheckListBoxStareTitlu, {});
  CheckListBoxCategFol = CheckList({}, inner);
  CheckListBoxCategFol->setObjectName(QStringLiteral("CheckListBoxCategFol"));
  box(3209, "Categoria de folosinţă", CheckListBoxCategFol, {});
  col->addStretch(1);
  // The check lists as high as their entries, up to six.
  for (QListWidget* l : {CheckListBoxLoc, CheckListBoxDestTeren, CheckListBoxTipTitlu, CheckListBoxStareTitlu,
                         CheckListBoxCategFol})
    l->setFixedHeight(l->fontMetrics().lineSpacing() * 6 + 8);
  CheckListBoxDestTeren->setFixedHeight(CheckListBoxDestTeren->fontMetrics().lineSpacing() * 2 + 10);
}

// The filter panel's events: every control keeps the filter and the counters current.
void TFormFindDBT::ConnectFilterPanel() {
  // Every control of the panel keeps the filter and the counters current.
  auto changed = [this] {
    if (FSyncing) return;
    ControlsToFilter();
    RefreshCounts();
  };
  for (QListWidget* l : {CheckListBoxDestTeren, CheckListBoxTipTitlu, CheckListBoxStareTitlu, CheckListBoxCategFol})
    connect(l, &QListWidget::itemChanged, this, changed);
  connect(CheckListBoxLoc, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
    if (FSyncing) return;
    ControlsToFilter();
    FFilter.LocalityClicked(CheckListBoxLoc->row(it));
    FilterToControls();
  });
  for (QPlainTextEdit* m : {MemoNrCadIE, MemoNrTarla, MemoNrParc, MemoPers, MemoNrTitlu}) {
    connect(m, &QPlainTextEdit::textChanged, this, changed);
    m->installEventFilter(this);  // cleaned when the user leaves it
  }
  for (QCheckBox* c : {CheckBoxInclDerivTarla, CheckBoxSortTarla, CheckBoxInclDerivParc, CheckBoxSortParc,
                       CheckBoxSortSup, CheckBoxIgnorePrenume, CheckBoxInclDerivTitlu})
    connect(c, &QCheckBox::toggled, this, changed);
  connect(EditRealSmin, &QDoubleSpinBox::valueChanged, this, [this](double v) {
    if (FSyncing) return;
    ControlsToFilter();
    FFilter.SetSupMin(v);
    FilterToControls();
  });
  connect(EditRealSmax, &QDoubleSpinBox::valueChanged, this, changed);
  connect(SpeedButtonClearAll, &QPushButton::clicked, this, [this] {
    FFilter.ClearAll();
    FilterToControls();
  });
}

QWidget* TFormFindDBT::BuildFilterPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("PanelLeft"));
  auto* outer = new QVBoxLayout(panel);
  outer->setContentsMargins(0, 0, 0, 0);
  BuildFilterHead(panel, outer);

  auto* scroll = new QScrollArea(panel);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* inner = new QWidget(scroll);
  auto* col = new QVBoxLayout(inner);
  BuildFilterBoxes(inner, col);
  scroll->setWidget(inner);
  outer->addWidget(scroll, 1);
  panel->setMinimumWidth(189);
  panel->setMaximumWidth(321);

  ConnectFilterPanel();
  return panel;
}

QString TFormFindDBT::FirstNameSep() const {
  return cadastre::SepPrenume.isEmpty() ? QStringLiteral(" ") : cadastre::SepPrenume;
}

void TFormFindDBT::ControlsToFilter() {
  ReadCheckList(CheckListBoxLoc, FFilter.Loc);
  ReadCheckList(CheckListBoxDestTeren, FFilter.DestTeren);
  ReadCheckList(CheckListBoxTipTitlu, FFilter.TipTitlu);
  ReadCheckList(CheckListBoxStareTitlu, FFilter.StareTitlu);
  ReadCheckList(CheckListBoxCategFol, FFilter.CategFol);
  FFilter.MemoNrCadIE = MemoNrCadIE->toPlainText();
  FFilter.MemoNrTarla = MemoNrTarla->toPlainText();
  FFilter.MemoNrParc = MemoNrParc->toPlainText();
  FFilter.MemoPers = MemoPers->toPlainText();
  FFilter.MemoNrTitlu = MemoNrTitlu->toPlainText();
  FFilter.InclDerivTarla = CheckBoxInclDerivTarla->isChecked();
  FFilter.SortTarla = CheckBoxSortTarla->isChecked();
  FFilter.InclDerivParc = CheckBoxInclDerivParc->isChecked();
  FFilter.SortParc = CheckBoxSortParc->isChecked();
  FFilter.SortSup = CheckBoxSortSup->isChecked();
  FFilter.IgnorePrenume = CheckBoxIgnorePrenume->isChecked();
  FFilter.InclDerivTitlu = CheckBoxInclDerivTitlu->isChecked();
  FFilter.SupMin = EditRealSmin->value();
  FFilter.SupMax = EditRealSmax->value();
  FFilter.KeepFilter = CheckBoxKeepFilter->isChecked();
}

void TFormFindDBT::FilterToControls() {
  FSyncing = true;
  FillCheckList(CheckListBoxLoc, FFilter.Loc);
  FillCheckList(CheckListBoxDestTeren, FFilter.DestTeren);
  FillCheckList(CheckListBoxTipTitlu, FFilter.TipTitlu);
  FillCheckList(CheckListBoxStareTitlu, FFilter.StareTitlu);
  FillCheckList(CheckListBoxCategFol, FFilter.CategFol);
  auto text = [](QPlainTextEdit* m, const QString& t) {
    if (m->toPlainText() != QString(t).replace(QLatin1String("\r\n"), QLatin1String("\n"))) m->setPlainText(QString(t).replace(QLatin1String("\r\n"), QLatin1String("\n")));
  };
  text(MemoNrCadIE, FFilter.MemoNrCadIE);
  text(MemoNrTarla, FFilter.MemoNrTarla);
  text(MemoNrParc, FFilter.MemoNrParc);
  text(MemoPers, FFilter.MemoPers);
  text(MemoNrTitlu, FFilter.MemoNrTitlu);
  CheckBoxInclDerivTarla->setChecked(FFilter.InclDerivTarla);
  CheckBoxSortTarla->setChecked(FFilter.SortTarla);
  CheckBoxInclDerivParc->setChecked(FFilter.InclDerivParc);
  CheckBoxSortParc->setChecked(FFilter.SortParc);
  CheckBoxSortSup->setChecked(FFilter.SortSup);
  CheckBoxIgnorePrenume->setChecked(FFilter.IgnorePrenume);
  CheckBoxInclDerivTitlu->setChecked(FFilter.InclDerivTitlu);
  EditRealSmin->setValue(FFilter.SupMin);
  EditRealSmax->setValue(FFilter.SupMax);
  CheckBoxKeepFilter->setChecked(FFilter.KeepFilter);
  FSyncing = false;
  RefreshCounts();
}

void TFormFindDBT::RefreshCounts() {
  const int counts[] = {FFilter.Loc.CountChecked(),
                        FFilter.DestTeren.CountChecked(),
                        int(TFilterDBT::MemoLines(FFilter.MemoNrCadIE).size()),
                        int(TFilterDBT::MemoLines(FFilter.MemoNrTarla).size()),
                        int(TFilterDBT::MemoLines(FFilter.MemoNrParc).size()),
                        FFilter.SupCount(),
                        int(TFilterDBT::MemoLines(FFilter.MemoPers).size()),
                        int(TFilterDBT::MemoLines(FFilter.MemoNrTitlu).size()),
                        FFilter.TipTitlu.CountChecked(),
                        FFilter.StareTitlu.CountChecked(),
                        FFilter.CategFol.CountChecked()};
  const bool bold[] = {false, false, false, FFilter.SortTarla, FFilter.SortParc, FFilter.SortSup,
                       false, false, false, false, false};
  for (size_t i = 0; i < FCountLabels.size() && i < std::size(counts); ++i) {
    SetCountLabel(FCountLabels[i], counts[i], bold[i]);
    if (i < ClearButtons.size() && ClearButtons[i]) ClearButtons[i]->setEnabled(counts[i] > 0);
  }
  SetCountLabel(LabelCountAll, FFilter.CountActiveFilters(), FFilter.AnySortOption());
  LabelCountAll->setText(LabelCountAll->text().trimmed());
  SpeedButtonClearAll->setEnabled(FFilter.ClearAllEnabled());
}

bool TFormFindDBT::OpenExtract(const QString& mdbFile, bool useFiltersFromFile) {
  // The filter is written before another extract replaces the connection
  // (its localities and land uses then belong to no extract).
  ControlsToFilter();
  if (FddaptDB) {
    FddaptDB.reset();
    FFilter.ClearExtractLists();
  }
  FRows->Clear();
  SetCountLabel(LabelCountDB, 0);
  FmdbFilePath = mdbFile;
  auto db = std::make_unique<TddaptDB>(mdbFile);
  const bool ok = db->Connect();
  FddaptDB = std::move(db);
  if (ok) {
    TLocalitatiList loc;
    TCategFolList cat;
    FddaptDB->GetAllLocalitati(&loc);
    FddaptDB->GetAllCategFolosinta(&cat);
    FddaptDB->LoadAllPersons();
    FFilter.SetExtractLists(loc, cat);
    if (useFiltersFromFile && !FSettingsFile.isEmpty()) FFilter.ReadFromIni(TIniFis(FSettingsFile, true));
  }
  FilterToControls();
  UpdateCommands();
  return ok;
}

void TFormFindDBT::Search() { RunSearch(true); }

void TFormFindDBT::RunSearch(bool applyFilter) {
  if (FSaved->Running()) return;
  HideColorHint();
  ListViewSelParc->clear();
  const int refusal = SearchRefusal(FmdbFilePath, FddaptDB.get());
  if (refusal != 0) {
    SetCountLabel(LabelCountDB, 0);
    if (refusal > 0) {
      TModalGuard guard(this);
      ShowMsgVUD(refusal, FmdbFilePath);
    }
    return;
  }
  ControlsToFilter();
  if (!ExecuteSearch(FddaptDB.get(), FFilter, applyFilter, FirstNameSep(), FRows.get())) {
    TModalGuard guard(this);
    ShowMsgVUD(295);
  }
  FitResultColumns();
  SetCountLabel(LabelCountDB, FRows->rowCount());
  FDescr.Reset();
  if (FRows->rowCount() > 0) SetCurrentResult(0);
  ShowSelectedParcel();
  UpdateCommands();
}

int TFormFindDBT::ResultCount() const { return FRows->rowCount(); }

void TFormFindDBT::SetCurrentResult(int row) { DBGridDDAPT->setCurrentIndex(FView->index(row, 0)); }

void TFormFindDBT::ShowSelectedParcel() {
  const int row = DBGridDDAPT->currentIndex().isValid() ? DBGridDDAPT->currentIndex().row() : -1;
  if (!FDescr.Show(*FRows, row, FddaptDB.get(), FirstNameSep(), SizeCheckBoxSortPersAlfabet->isChecked())) return;
  ListViewSelParc->clear();
  for (const TDescrLine& l : FDescr.Descr().Lines)
    new QTreeWidgetItem(ListViewSelParc, QStringList{l.Caption, l.Value});
  // The taken-over row of this parcel, when there is one.
  if (!FStopFindRow && row >= 0 && !FDescr.Descr().Lines.empty()) {
    const TSavedParcRow cells = MakeSavedRow(SavedParcSourceOfRow(*FRows, row), FDescr.Descr().Owners, QString());
    const int same = FindSameParcelRow(FSaved->Rows(), cells, FSaved->NoAddSameData);
    if (same >= 0) {
      FStopFindRow = true;
      XStringGridSavedParc->SelectRow(same + 1);
      FStopFindRow = false;
    }
  }
  UpdateCommands();
}

void TFormFindDBT::LocateSavedParcelInDB(int row) {
  if (FStopFindRow || FSaved->Running() || row < 1 || FRows->rowCount() == 0) return;
  auto cell = [&](int pos) { return XStringGridSavedParc->Cells(FSaved->SavedColIndex(pos), row).trimmed(); };
  const int found = LocateSavedParcel(*FRows, cell(spcTarla), cell(spcParcela), cell(spcNrTitlu), cell(spcSup));
  if (found == -2) return;
  FStopFindRow = true;
  SetCurrentResult(found >= 0 ? found : 0);
  FStopFindRow = false;
  if (found < 0) {
    ListViewSelParc->clear();
    FDescr.Reset();
  }
}

// In front at the top right corner of the monitor with the height the
// window had before any docking; released, back where it was.
void TFormFindDBT::SetStayOnTop(bool on) {
  HideColorHint();
  if (FSyncDock) return;
  FSyncDock = true;
  if (on) {
    ToolButtonSetWinLeft->setChecked(false);
    ToolButtonSetWinRight->setChecked(false);
    if (FLastRectSelf.IsEmpty()) FLastRectSelf = FormBounds(this);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();
    const TRect mon = MonitorOfForm(this).BoundsRect;
    const int w = FormBounds(this).Width();
    SetFormBoundsRect(this, TRect::Bounds(mon.Left + mon.Width() - w, mon.Top, w, FLastRectSelf.Height()));
  } else {
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    show();
    if (!FLastRectSelf.IsEmpty()) SetFormBoundsRect(this, FLastRectSelf);
    FLastRectSelf = TRect{};
  }
  FSyncDock = false;
  UpdateDockHints();
}

// "Alegeţi fişierul extras din DDAPT": the open dialog from the last
// extract's folder (or its nearest existing parent); the chosen extract
// listed whole with the filter read back.
void TFormFindDBT::ChooseExtract() {
  if (FSaved->Running()) return;
  HideColorHint();
  // The dialog starts in the last extract's folder, or the nearest folder of
  // it still there, even when that extract itself is gone.
  const QString lastDir =
      FLastMdbFilePath.isEmpty() ? QString() : NearestExistingDir(QFileInfo(FLastMdbFilePath).absolutePath());
  if (!FLastMdbFilePath.isEmpty() && !QFileInfo(FLastMdbFilePath).isFile()) {
    FLastMdbFilePath.clear();
  }
  QString f;
  {
    TModalGuard guard(this);
    const QString start = !FLastMdbFilePath.isEmpty() ? FLastMdbFilePath
                          : !lastDir.isEmpty()        ? lastDir
                                                      : NearestExistingDir(QFileInfo(FmdbFilePath).absolutePath());
    f = AskMdbFile ? AskMdbFile(start)
                   : QFileDialog::getOpenFileName(
                         this, RapText(rlFindOpenMdbTitle, QStringLiteral("Alegeţi fişierul cu baza de date extrasă din DDAPT")),
                         start,
                         RapText(rlFindMdbFilter, QStringLiteral("Fişier bază de date Access")) + QStringLiteral(" (*.mdb)"));
  }
  if (f.isEmpty()) return;
  if (!QFileInfo(f).isFile()) {
    FLastMdbFilePath.clear();
    return;
  }
  FLastMdbFilePath = f;
  FmdbFilePath = f;
  // The filter as it stands is kept for the new extract, but not its
  // localities and land uses: they belong to the extract left.
  ControlsToFilter();
  if (FddaptDB) {
    FddaptDB.reset();
    FFilter.ClearExtractLists();
  }
  if (!FSettingsFile.isEmpty()) {
    TIniFis ini(FSettingsFile, true);
    FFilter.WriteToIni(ini);
    SaveIniWithRetries(ini, 3);
  }
  InitForm(true, false);
}

// Connects to the extract named by the window and fills it: the filter
// lists of the extract, the filter from the settings file when asked, the
// parcels found (by the filter when applyFilter, else all). False, with 294,
// when the extract cannot be opened.
bool TFormFindDBT::InitForm(bool useFiltersFromFile, bool applyFilter) {
  if (!FmdbFilePath.isEmpty())
    setWindowTitle(QStringLiteral("Plovit - ") +
                   RapText(3280, QStringLiteral("Preluare parcele din baza de date extrasă din DDAPT")) +
                   QLatin1Char(' ') +
                   QString(RapText(rlFindFileCaption, QStringLiteral("[Fişier: ...]"))).replace(QLatin1String("..."), FmdbFilePath));
  if (!OpenExtract(FmdbFilePath, useFiltersFromFile)) {
    TModalGuard guard(this);
    ShowMsgVUD(294, FmdbFilePath);
    return false;
  }
  RunSearch(applyFilter);
  return true;
}

void TFormFindDBT::ViewTitle(const QString& nrTitlu) {
  HideColorHint();
  if (nrTitlu.trimmed().isEmpty()) return;
  QString mask, folder;
  if (!OpenPdfById(FCaleActe1, FCaleActe2, nrTitlu.trimmed(), mask, folder)) {
    TModalGuard guard(this);
    ShowMsgVUD(276, mask, folder);
  }
}

void TFormFindDBT::AddCurrentParcel() {
  const int row = DBGridDDAPT->currentIndex().isValid() ? DBGridDDAPT->currentIndex().row() : -1;
  if (row < 0 || FSaved->Running()) return;
  const TSavedParcSource s = SavedParcSourceOfRow(*FRows, row);
  const QString holders =
      FddaptDB ? FddaptDB->GetAllTitleOwners(s.IdTitlu, FirstNameSep(), QStringLiteral(", "),
                                             SizeCheckBoxSortPersAlfabet->isChecked())
               : QString();
  FSaved->AddOne(s, holders);
  SetCountLabel(LabelCountGridParc, FSaved->IsEmpty() ? 0 : FSaved->DataRows());
  UpdateCommands();
}

void TFormFindDBT::AddAllParcels() {
  if (FSaved->Running()) {
    FUseStopAdd = true;  // a stop request, taken at the next check
    return;
  }
  if (FRows->rowCount() == 0) return;
  FUseStopAdd = false;
  SizeButtonAddAllParcToGrid->setText(RapText(3240, QStringLiteral("Opreşte")));
  SizeButtonAddAllParcToGrid->setIcon(RapIcon(QStringLiteral("StopExec"), devicePixelRatioF()));
  DBGridDDAPT->setEnabled(false);
  const bool sortPers = SizeCheckBoxSortPersAlfabet->isChecked();
  FSaved->AddAll(
      *FRows,
      [this, sortPers](const TSavedParcSource& s) {
        return FddaptDB ? FddaptDB->GetAllTitleOwners(s.IdTitlu, FirstNameSep(), QStringLiteral(", "), sortPers)
                        : QString();
      },
      [] { QApplication::processEvents(); }, &FUseStopAdd);
  DBGridDDAPT->setEnabled(true);
  SizeButtonAddAllParcToGrid->setIcon(QIcon());
  // Once a run has ended the button says "Adaugă tot" (its own line), not
  // the caption the window opened with.
  SizeButtonAddAllParcToGrid->setText(RapText(9381, QStringLiteral("Adaugă tot")));
  SetCountLabel(LabelCountGridParc, FSaved->IsEmpty() ? 0 : FSaved->DataRows());
  UpdateCommands();
}

void TFormFindDBT::UpdateCommands() {
  const bool connected = FddaptDB && FddaptDB->Connected();
  SizeButtonRapTP->setEnabled(connected);
  SizeButtonChkEmptySpace->setEnabled(connected);
  const int row = DBGridDDAPT->currentIndex().isValid() ? DBGridDDAPT->currentIndex().row() : -1;
  const bool canAdd = row >= 0 && std::abs(FoundRowIdNrTitlu(*FRows, row)) >= 0.001;
  SizeBitBtnAddParcToGrid->setEnabled(canAdd);
  SizeButtonAddAllParcToGrid->setEnabled(canAdd || FSaved->Running());
  SizeButtonSaveToFile->setEnabled(!FSaved->IsEmpty());
  ButtonExpToExcel->setEnabled(!FSaved->IsEmpty());
  ToolButtonUndo->setEnabled(FSaved->Undo()->CanUndo() && !FSaved->Running());
  ToolButtonRedo->setEnabled(FSaved->Undo()->CanRedo() && !FSaved->Running());
  if (PopupMenuGrid) UpdateSavedGridCommands();
}

int TFormFindDBT::LoadDroppedFiles(const QStringList& names) {
  QStringList files;
  for (const QString& n : names) {
    const QFileInfo fi(n);
    if (fi.isFile()) {
      files << fi.absoluteFilePath();
    } else if (fi.isDir()) {
      QStringList found;
      QDirIterator it(fi.absoluteFilePath(), QDir::Files, QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QString f = it.next();
        if (f.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) found << f;
      }
      found.sort();
      files << found;
    }
  }
  if (files.isEmpty()) return 0;
  activateWindow();
  HideColorHint();
  TModalGuard guard(this);
  int loaded = 0;
  for (const QString& f : files) {
    if (!f.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) continue;
    DBCsvLastFile = f;
    QString why;
    if (FSaved->LoadCsv(f, FChCsv, &why)) ++loaded;
    else MsgSink().ShowErrMsg(why, true, false, true);
  }
  SetCountLabel(LabelCountGridParc, FSaved->IsEmpty() ? 0 : FSaved->DataRows());
  UpdateCommands();
  return loaded;
}

bool TFormFindDBT::eventFilter(QObject* o, QEvent* e) {
  // A locality or land use whose text the list cuts shows it whole as a hint.
  if (e->type() == QEvent::ToolTip)
    for (QListWidget* l : {CheckListBoxLoc, CheckListBoxCategFol})
      if (o == l->viewport()) {
        const auto* he = static_cast<QHelpEvent*>(e);
        const QListWidgetItem* it = l->itemAt(he->pos());
        const int textLeft = l->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, l) + 8;
        if (it && textLeft + l->fontMetrics().horizontalAdvance(it->text()) > l->viewport()->width())
          QToolTip::showText(he->globalPos(), it->text(), l->viewport());
        else
          QToolTip::hideText();
        return true;
      }
  if (e->type() == QEvent::FocusOut)
    if (auto* m = qobject_cast<QPlainTextEdit*>(o)) {
      const QString clean = TFilterDBT::CleanMemo(m->toPlainText()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
      if (clean != m->toPlainText()) m->setPlainText(clean);
    }
  if (o == DBGridDDAPT->viewport() && e->type() == QEvent::Wheel) {
    FStopSelectRow = true;
    FWheelTimer->start();
    return QWidget::eventFilter(o, e);
  }
  if (o == XStringGridSavedParc->viewport()) {
    if (e->type() == QEvent::Paint) UpdateRowMenuButton();
    // The sort buttons and the cells' hints are the header painter's; a press
    // hides the colour hint.
    if (e->type() == QEvent::MouseButtonPress) HideColorHint();
    if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
      auto* d = static_cast<QDragMoveEvent*>(e);
      if (d->mimeData()->hasUrls() && !FSaved->Running()) {
        d->acceptProposedAction();
        return true;
      }
    } else if (e->type() == QEvent::Drop) {
      auto* d = static_cast<QDropEvent*>(e);
      QStringList names;
      for (const QUrl& u : d->mimeData()->urls())
        if (u.isLocalFile()) names << u.toLocalFile();
      d->acceptProposedAction();
      if (!FSaved->Running()) LoadDroppedFiles(names);
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

QString TFormFindDBT::SavedCellHint(int col, int row) const {
  const int pos = [&] {
    for (int p = spcNrCrt; p <= spcObs; ++p)
      if (FSaved->SavedColIndex(p) == col) return p;
    return 0;
  }();
  QString text = XStringGridSavedParc->Cells(col, row);
  if (text.isEmpty()) return {};
  if (pos == spcTitulari) return text.replace(QStringLiteral(", "), QStringLiteral("\n"));
  if (pos == spcObs && QFontMetrics(XStringGridSavedParc->Columns(col)->Font).horizontalAdvance(text) >
                           XStringGridSavedParc->ColWidths(col) - 4) {
    if (text.endsWith(QLatin1String("<BR>"))) text.chop(4);
    return text.replace(QLatin1String("<BR>"), QLatin1String("\n"));
  }
  return {};
}

// Where the CSV dialogs start: the last CSV file, in the nearest folder of it
// that still exists.
QString TFormFindDBT::CsvDialogStart() const {
  if (DBCsvLastFile.isEmpty()) return {};
  const QFileInfo last(DBCsvLastFile);
  const QString dir = NearestExistingDir(last.absolutePath());
  return dir.isEmpty() ? last.fileName() : QDir(dir).filePath(last.fileName());
}

void TFormFindDBT::LoadFromFile() {
  if (FSaved->Running()) return;
  TModalGuard guard(this);
  const QString file = AskCsvFile ? AskCsvFile(false, CsvDialogStart()) : QString();
  if (file.isEmpty()) return;
  DBCsvLastFile = file;
  QString why;
  if (!FSaved->LoadCsv(file, FChCsv, &why)) MsgSink().ShowErrMsg(why, true, false, true);
  SetCountLabel(LabelCountGridParc, FSaved->IsEmpty() ? 0 : FSaved->DataRows());
  UpdateCommands();
}

void TFormFindDBT::SaveToFile() {
  if (FSaved->Running() || FSaved->IsEmpty()) return;
  TModalGuard guard(this);
  QString file = AskCsvFile ? AskCsvFile(true, CsvDialogStart()) : QString();
  if (file.isEmpty()) return;
  // A name typed without an extension is saved as a CSV file (the open
  // dialog and a dropped folder look for ".csv" files only).
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".csv");
  DBCsvLastFile = file;
  // A file held by another program: the user is asked to close it.
  if (!CheckFileWritable(file, 1, false)) return;
  const TSaveResult r = FSaved->SaveCsv(file, FChCsv);
  if (!r.Ok()) MsgSink().ShowErrMsg(r.Reason, true, false, true);
}

void TFormFindDBT::ReadSettings() {
  if (FSettingsFile.isEmpty()) return;
  TIniFis ini(FSettingsFile, true);
  const QString sec = WinSection();
  FFirstPlacement = !ini.ValueExists(sec, QStringLiteral("Left")) && !gOtherInstance.exists;
  const int dpi = PlaceRapWindow(this, ini, sec, QSize(1200, 800), false);
  auto scaled = [&](int v) { return v > 0 ? ScaleFromStoredDpi(this, v, dpi) : v; };
  if (gOtherInstance.exists) {
    // Another process shows this window: this one a cascade step lower and
    // to the right, in the same state.
    const int step = FormCascadeStep();
    const QRect r = gOtherInstance.rect.translated(step, step);
    RestoreFormBounds(this, TRect::Bounds(r.x(), r.y(), r.width(), r.height()));
    if (gOtherInstance.state == 2) setWindowState(windowState() | Qt::WindowMaximized);
  } else if (FFirstPlacement && gOpenedFromEditor && MainForm() && MainForm() != this) {
    // The first use from an editor: the height of the editor's monitor work
    // area, at its left edge, with the window's own width.
    const TRect wa = MonitorOfForm(MainForm()->window()).WorkareaRect;
    RestoreFormBounds(this, TRect::Bounds(wa.Left, wa.Top, std::min(width(), wa.Width()), wa.Height()));
  }
  FLastMdbFilePath = ini.ReadString(sec, QStringLiteral("LastMdbFilePath"), QString());
  SizeCheckBoxNoAddAnulateTP->setChecked(ini.ReadBool(kWinSection, QStringLiteral("NoAddAnulateTP"), true));
  SizeCheckBoxSortPersAlfabet->setChecked(ini.ReadBool(kWinSection, QStringLiteral("SortPersAlfabet"), true));
  SizeCheckBoxNoAddParcSameData->setChecked(ini.ReadBool(kWinSection, QStringLiteral("NoAddParcSameData"), true));
  if (!gOpenedFromEditor) DBCsvLastFile = ini.ReadString(kWinSection, QStringLiteral("DBCsvLastFile"), QString());
  QList<int> order;
  for (int i = 0; i < 10; ++i) order << ini.ReadInteger(kWinSection, QStringLiteral("GridColOrderIndex%1").arg(i), i);
  FSaved->SetColumnOrder(order);
  for (int c = 1; c < XStringGridSavedParc->ColCount(); ++c) {
    const int w = ini.ReadInteger(sec, QStringLiteral("GridSavedParc%1").arg(c), -1);
    if (w > 0) XStringGridSavedParc->SetColWidths(c, scaled(w));
  }
  for (int c = 0; c < 15; ++c)
    FResultWidths[c] = scaled(ini.ReadInteger(sec, QStringLiteral("WDBTColumn%1").arg(c), kResultWidths[c]));
  for (int c = 0; c < 2; ++c) {
    const int w = ini.ReadInteger(sec, QStringLiteral("WDBTDescColumn%1").arg(c), -1);
    ListViewSelParc->setColumnWidth(c, w > 0 ? scaled(w) : ScaleFromStoredDpi(this, kDescrWidths[c], 96));
  }
  FBoxHeights[0] = scaled(ini.ReadInteger(sec, QStringLiteral("GroupBoxGridDB"), -1));
  FBoxHeights[1] = scaled(ini.ReadInteger(sec, QStringLiteral("GroupBoxDescription"), -1));
  FPanelLeftW = std::clamp(scaled(ini.ReadInteger(sec, QStringLiteral("PanelLeftW"), 281)), 189, 321);
  FFilter.ReadFromIni(ini);
  FilterToControls();
}

// Three tries 200 ms apart; a settings file that cannot be written is then
// shown once and the window closes all the same.
bool TFormFindDBT::WriteSettings() {
  if (FSettingsFile.isEmpty()) return true;
  ControlsToFilter();
  // The file's model with the window's keys, written whole through the safe save.
  TIniFis ini(FSettingsFile, true);
  const QString sec = WinSection();
  TWindowState state = TWindowState::wsNormal;
  TRect g;
  GetFormPlacement(this, state, g);
  ini.WriteFormBounds(sec, FormDpi(this), TIniRect{g.Left, g.Top, g.Right, g.Bottom},
                      state == TWindowState::wsMaximized ? 2 : 0);
  ini.WriteString(sec, QStringLiteral("LastMdbFilePath"), FLastMdbFilePath);
  ini.WriteBool(kWinSection, QStringLiteral("NoAddAnulateTP"), SizeCheckBoxNoAddAnulateTP->isChecked());
  ini.WriteBool(kWinSection, QStringLiteral("SortPersAlfabet"), SizeCheckBoxSortPersAlfabet->isChecked());
  ini.WriteBool(kWinSection, QStringLiteral("NoAddParcSameData"), SizeCheckBoxNoAddParcSameData->isChecked());
  if (!gOpenedFromEditor) ini.WriteString(kWinSection, QStringLiteral("DBCsvLastFile"), DBCsvLastFile);
  for (int c = 0; c < XStringGridSavedParc->ColCount(); ++c)
    ini.WriteInteger(sec, QStringLiteral("GridSavedParc%1").arg(c), XStringGridSavedParc->ColWidths(c));
  if (FRows->rowCount() > 0)
    for (int c = 0; c < 15; ++c) FResultWidths[c] = DBGridDDAPT->columnWidth(c);
  for (int c = 0; c < 15; ++c) ini.WriteInteger(sec, QStringLiteral("WDBTColumn%1").arg(c), FResultWidths[c]);
  for (int c = 0; c < 2; ++c)
    ini.WriteInteger(sec, QStringLiteral("WDBTDescColumn%1").arg(c), ListViewSelParc->columnWidth(c));
  ini.WriteInteger(sec, QStringLiteral("PanelLeftW"), FMainSplitter->sizes().value(0, FPanelLeftW));
  if (FShownOnce) {
    const QList<int> h = FRightSplitter->sizes();
    FBoxHeights[0] = h.value(0, FBoxHeights[0]);
    FBoxHeights[1] = h.value(1, FBoxHeights[1]);
  }
  if (FBoxHeights[0] > 0) ini.WriteInteger(sec, QStringLiteral("GroupBoxGridDB"), FBoxHeights[0]);
  if (FBoxHeights[1] > 0) ini.WriteInteger(sec, QStringLiteral("GroupBoxDescription"), FBoxHeights[1]);
  WriteColumnOrder(ini);
  FFilter.WriteToIni(ini);
  return SaveIniWithRetries(ini, 3);
}

void TFormFindDBT::WriteColumnOrder(TIniFis& ini) const {
  const QList<int> order = FSaved->ColumnOrder();
  for (int i = 0; i < order.size(); ++i)
    ini.WriteInteger(kWinSection, QStringLiteral("GridColOrderIndex%1").arg(i), order[i]);
  for (int c = 0; c < XStringGridSavedParc->ColCount(); ++c)
    ini.WriteInteger(WinSection(), QStringLiteral("GridSavedParc%1").arg(c), XStringGridSavedParc->ColWidths(c));
}

// A column of the taken-over grid dragged elsewhere: its order and widths
// stored at once (a few tries, then the failure shown).
bool TFormFindDBT::SaveColumnOrder() {
  if (FSettingsFile.isEmpty()) return true;
  TIniFis ini(FSettingsFile, true);
  WriteColumnOrder(ini);
  return SaveIniWithRetries(ini, 3);
}

void TFormFindDBT::FitResultColumns() {
  for (int c = 0; c < 15; ++c) {
    // A column of the designed width is never narrower than its header's text.
    int w = FResultWidths[c] > 0 ? FResultWidths[c] : kResultWidths[c];
    if (w == kResultWidths[c]) {
      QHeaderView* h = DBGridDDAPT->horizontalHeader();
      QStyleOptionHeader opt;
      opt.initFrom(h);
      opt.section = c;
      opt.text = DBGridDDAPT->model()->headerData(c, Qt::Horizontal).toString();
      opt.fontMetrics = h->fontMetrics();
      w = std::max(w, h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), h).width());
    }
    DBGridDDAPT->setColumnWidth(c, w);
  }
  for (int c = 15; c < 19; ++c) DBGridDDAPT->setColumnHidden(c, true);
}

void TFormFindDBT::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!FShownOnce) {
    // The filter panel at its designed width; the results and the
    // description as stored, else a third each of the boxes' height.
    FShownOnce = true;
    FMainSplitter->setSizes({FPanelLeftW, std::max(400, width() - FPanelLeftW)});
    const int total = std::max(0, FRightSplitter->height() - 2 * FRightSplitter->handleWidth());
    const int third = total / 3;
    const int h0 = FBoxHeights[0] > 0 ? FBoxHeights[0] : third;
    const int h1 = FBoxHeights[1] > 0 ? FBoxHeights[1] : third;
    FRightSplitter->setSizes({h0, h1, std::max(0, total - h0 - h1)});
  }
}

void TFormFindDBT::closeEvent(QCloseEvent* e) {
  HideColorHint();
  // Closed from behind (by the editor that opened it): in front first, so
  // that the question about its rows is asked over them.
  raise();
  activateWindow();
  FUseStopAdd = true;
  if (FSaved->Modificat) {
    TModalGuard guard(this);
    const int answer = AskQuestionVUD(301, QString(), QString(), QString(), QString(), true);
    if (answer == plovit::mrCancel) {
      e->ignore();
      return;
    }
    if (answer == plovit::mrYes) {
      SaveToFile();
      if (FSaved->Modificat) {
        e->ignore();
        return;
      }
    } else {
      XStringGridSavedParc->ClearAllCells();
      XStringGridSavedParc->SetRowCount(2);
      FSaved->Undo()->Clear();
      FSaved->ClearSortMarks();
      FSaved->Modificat = false;
      SetCountLabel(LabelCountGridParc, 0);
    }
  }
  if (ToolButtonStayOnTop->isChecked() && !FLastRectSelf.IsEmpty()) SetFormBoundsRect(this, FLastRectSelf);
  WriteSettings();
  e->accept();
  emit Closed();
}

namespace {

QPointer<TFormFindDBT>& FindDBTWindow() {
  static QPointer<TFormFindDBT> window;
  return window;
}

TFormFindDBT* OpenFindDBT(const QString& mdbFile, const QString& caleActe1, const QString& caleActe2, QChar chCsv,
                          const QString& settingsFile, const QStringList* tarla, const QStringList* parcela,
                          const QStringList* titlu, const QStringList* persons, double supMin, double supMax,
                          bool useSup) {
  QPointer<TFormFindDBT>& window = FindDBTWindow();
  if (!window) window = new TFormFindDBT(settingsFile);
  // Without folders of scanned titles they are looked for beside the extract.
  if (caleActe1.isEmpty() && caleActe2.isEmpty() && !mdbFile.isEmpty())
    window->SetDocFolders(QFileInfo(mdbFile).absolutePath() + QLatin1Char('/'), QString());
  else
    window->SetDocFolders(caleActe1, caleActe2);
  window->SetCsvSeparator(chCsv);
  window->SetMdbFilePath(mdbFile);
  if (tarla && parcela && titlu && persons) {
    // The editor's selected cells become the filter, with the title states
    // a surveyor takes over ticked.
    window->ControlsToFilter();
    TFilterDBT& f = window->Filter();
    f.ClearAll();
    f.MemoNrTarla = tarla->join(QStringLiteral("\r\n"));
    f.MemoNrParc = parcela->join(QStringLiteral("\r\n"));
    f.MemoNrTitlu = titlu->join(QStringLiteral("\r\n"));
    f.MemoPers = persons->join(QStringLiteral("\r\n"));
    if (useSup) {
      f.SupMin = supMin;
      f.SupMax = supMax;
    }
    for (int i = 0; i < f.StareTitlu.Count(); ++i) {
      const QString state = f.StareTitlu.Item(i);
      f.StareTitlu.SetChecked(i, state == QLatin1String("Original") || state == QLatin1String("Modificat") ||
                                     state == QLatin1String("Corectat") || state == QLatin1String("Printat"));
    }
    window->FilterToControls();
  }
  // An extract that exists is opened and searched with the filter; the
  // window shows only when that worked. No extract: the window shows empty.
  const bool show = mdbFile.isEmpty() || !QFileInfo(mdbFile).isFile() || window->InitForm(false, true);
  if (show) {
    window->show();
    window->raise();
    window->activateWindow();
  }
  return window;
}

}  // namespace

TFormFindDBT* ShowFormFindDBTFilter(const QString& mdbFile, const QString& caleActe1, const QString& caleActe2,
                                    QChar chCsv, const QString& settingsFile, const QStringList* tarla,
                                    const QStringList* parcela, const QStringList* titlu, const QStringList* persons,
                                    double supMin, double supMax, bool useSup) {
  gOpenedFromEditor = true;
  return OpenFindDBT(mdbFile, caleActe1, caleActe2, chCsv, settingsFile, tarla, parcela, titlu, persons, supMin,
                     supMax, useSup);
}

TFormFindDBT* ShowFormFindDBT(const QString& mdbFile, const QString& caleActe1, const QString& caleActe2,
                              QChar chCsv, const QString& settingsFile) {
  return ShowFormFindDBTFilter(mdbFile, caleActe1, caleActe2, chCsv, settingsFile, nullptr, nullptr, nullptr, nullptr,
                               0, 0, false);
}

void SetFindDBTOtherInstance(bool exists, const QRect& rect, int state) {
  gOtherInstance.exists = exists;
  gOtherInstance.rect = rect;
  gOtherInstance.state = state;
}

bool FindDBTOpenedFromEditor() { return gOpenedFromEditor; }

QString& FindDBTSettingsFile() {
  static QString name;
  return name;
}

QString& FindDBTOptionsFile() {
  static QString name;
  return name;
}

QString& FindDBTConfigFile() {
  static QString name;
  return name;
}

int RunFindDBT(frame::RunValues& values) {
  const QString settings = FindDBTSettingsFile().isEmpty()
                               ? QCoreApplication::applicationDirPath() + QStringLiteral("/Plovit.ini")
                               : FindDBTSettingsFile();
  // The separator of the taken-over parcels' CSV file is the program
  // configuration's (its default the locale's list separator).
  const QString cfgFile = FindDBTConfigFile().isEmpty()
                              ? frame::DerivePaths(QCoreApplication::applicationFilePath()).cfgFileName
                              : FindDBTConfigFile();
  frame::TPlovCfgFile cfg(QFileInfo(cfgFile).absolutePath() + QLatin1Char('/'));
  cfg.ReadCfgFromFile(cfgFile, true);
  const int code = cfg.Int("CfgFile", "BChCsv");
  const QChar sep = code > 0 && code < 0xFFFF        ? QChar(char16_t(code))
                    : values.cmdListSep.isEmpty() ? QLatin1Char(';')
                                                  : values.cmdListSep.at(0);
  // Stand-alone: the window is the run's main form on the extract of the
  // command line, listed whole.
  QPointer<TFormFindDBT>& window = FindDBTWindow();
  if (!window) window = new TFormFindDBT(settings);
  TFormFindDBT* form = window;
  SetMainForm(form);
  form->SetCsvSeparator(sep);
  if (!values.cmdFile.isEmpty()) {
    form->SetDocFolders(QFileInfo(values.cmdFile).absolutePath() + QLatin1Char('/'), QString());
    form->SetMdbFilePath(values.cmdFile);
    if (QFileInfo(values.cmdFile).isFile()) form->InitForm(false, false);
  }
  form->show();
  QEventLoop loop;
  QObject::connect(form, &TFormFindDBT::Closed, &loop, &QEventLoop::quit);
  if (form->isVisible()) loop.exec();
  return 0;
}

void CloseFormFindDBT() {
  if (TFormFindDBT* w = FindDBTWindow(); w && w->isVisible()) w->close();
}

}  // namespace plovit::cadastre::gui
