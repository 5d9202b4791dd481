#include "FormRapTP.h"

#include "GridSortButtons.h"

#include "DdaptDB.h"
#include "FormRapSpcDB.h"
#include "GridCooFiles.h"
#include "HintWindows.h"
#include "IniFonts.h"
#include "ModelSettings.h"
#include "RapWindowKit.h"
#include "FisUtil.h"
#include "FormPlace.h"
#include "LangFile.h"
#include "VclStyles.h"
#include "ListTreeUtils.h"
#include "MyIniFis.h"
#include "SirutaVUD.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "ProgressBarProc.h"
#include "RapTPXlsx.h"
#include "UtilClipbrd.h"
#include "WorkPathsVUD.h"
#include "XStringGrid.h"
#include "FisUtilDlg.h"
#include "VudGlobals.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWindow>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace plovit::cadastre::gui {

using namespace plovit::ui;

namespace {

TAlignment GridAlign(TRapAlign a) {
  return a == TRapAlign::Left ? taLeftJustify : a == TRapAlign::Right ? taRightJustify : taCenter;
}

}  // namespace

TFormRapTP::TFormRapTP(QWidget* owner, TRapSource* source, QChar chCsv)
    : QDialog(owner), FSource(source), FChCsv(chCsv), FRun(source, {}) {
  setObjectName(QStringLiteral("FormRapTP"));
  setWindowTitle(RapText(rlTPCaption, QStringLiteral("Raport verificare titluri de proprietate")));
  resize(kDesignSize);
  BuildGrids();
  BuildPanels();
  ConnectControls();
  BuildMenus();
  SetHooks();
  SetCloseButton(false);
  ApplyFormDpi();
  UpdateCommands();
}

void TFormRapTP::BuildGrids() {
  XStringGridRap = new TXStringGrid(this);
  XStringGridRap->setObjectName(QStringLiteral("XStringGridRap"));
  XStringGridRap->setMinimumHeight(120);
  XStringGridRap->SetColCount(kRapTPCols);
  XStringGridRap->SetRowCount(2);
  XStringGridRap->SetFixedRows(1);
  XStringGridRap->SetFixedCols(1);
  XStringGridRap->SetNumberingForCol(0);
  for (int c = 0; c < kRapTPCols; ++c) {
    TXStringColumnItem* col = XStringGridRap->Columns(c);
    QString cap = c == 0 ? QString() : RapText(rlColCaption + c, RapTPCaptions[c]);
    col->SetCaption(cap.replace(QLatin1Char('/'), QLatin1Char('\n')));
    col->HeaderAlignment = taCenter;
    col->Alignment = GridAlign(RapTPAlign[c]);
    if (RapTPAlign[c] == TRapAlign::Right) col->SpaceRight = 4;
    col->SetWidth(RapTPWidths[c]);
  }
  XStringGridRap->Columns(0)->SetLockedForChanges(true);
  // Long captions wrap inside their header cell, the data cells keep one line.
  XStringGridRap->OptionsEx |= goExMultiLine | goExMultiLineOnlyForHeader;
  XStringGridTotal = new TXStringGrid(this);
  XStringGridTotal->setObjectName(QStringLiteral("XStringGridTotal"));
  XStringGridTotal->SetColCount(kRapTPTotalCols);
  XStringGridTotal->SetRowCount(1);
  XStringGridTotal->SetFixedRows(0);
  XStringGridTotal->SetFixedCols(0);
  for (int c = 0; c < kRapTPTotalCols; ++c) {
    XStringGridTotal->Columns(c)->Alignment = GridAlign(RapTPTotalAlign[c]);
    if (RapTPTotalAlign[c] == TRapAlign::Right) XStringGridTotal->Columns(c)->SpaceRight = 4;
  }
  // Tab moves between the cells of both grids only when the documentation
  // options ask for it.
  if (!GAccGridTab)
    for (TXStringGrid* g : {XStringGridRap, XStringGridTotal}) g->Options &= ~unsigned(goTabs);
  XStringGridTotal->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  XStringGridTotal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  XStringGridTotal->hide();
  XStringGridTotal->installEventFilter(this);
  XStringGridTotal->viewport()->installEventFilter(this);
  XStringGridTotal->viewport()->setMouseTracking(true);
  // The totals follow the table when it scrolls sideways.
  connect(XStringGridRap->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { FollowTableScroll(); });
  // Fonts: the options font for the window and its buttons, the table font
  // for both grids.
  {
    QFont f = font();
    frame::IniFonts().SetFontToOpt(f);
    setFont(f);
    frame::IniFonts().SetXStringGridFonts(XStringGridRap, false);
    frame::IniFonts().SetXStringGridFonts(XStringGridTotal, true);
  }
  FitHeaderWords();

}

void TFormRapTP::BuildPanels() {
  auto* gridPanel = new QWidget(this);
  gridPanel->setObjectName(QStringLiteral("PanelGrid"));
  auto* gridLay = new QVBoxLayout(gridPanel);
  gridLay->setContentsMargins(0, 0, 0, 0);
  gridLay->setSpacing(0);
  gridLay->addWidget(XStringGridRap, 1);
  auto* totalPanel = new QWidget(gridPanel);
  totalPanel->setObjectName(QStringLiteral("PanelGridTotal"));
  auto* totalLay = new QVBoxLayout(totalPanel);
  totalLay->setContentsMargins(0, 0, 0, 0);
  totalLay->addWidget(XStringGridTotal);
  gridLay->addWidget(totalPanel);

  auto* msgPanel = new QWidget(this);
  FPanelMsgJos = msgPanel;
  msgPanel->setObjectName(QStringLiteral("PanelMsgJos"));
  msgPanel->setMinimumHeight(100);
  auto* msgLay = new QVBoxLayout(msgPanel);
  msgLay->setContentsMargins(0, 0, 0, 0);
  auto* stripPanel = new QWidget(msgPanel);
  stripPanel->setObjectName(QStringLiteral("PanelMsg"));
  auto* strip = new QHBoxLayout(stripPanel);
  strip->setContentsMargins(0, 0, 0, 0);
  auto* labelMsg = new QLabel(RapText(rlMessages, QStringLiteral("Mesaje")), msgPanel);
  labelMsg->setObjectName(QStringLiteral("LabelLstMsg"));
  strip->addWidget(labelMsg);
  LabelContor = new QLabel(QStringLiteral("(...)"), msgPanel);
  LabelContor->setObjectName(QStringLiteral("LabelContor"));
  strip->addWidget(LabelContor);
  strip->addStretch(1);
  auto* toolBar = new QWidget(stripPanel);
  toolBar->setObjectName(QStringLiteral("ToolBarExp"));
  auto* tools = new QHBoxLayout(toolBar);
  tools->setContentsMargins(0, 0, 0, 0);
  tools->setSpacing(0);
  strip->addWidget(toolBar);
  ToolButtonFindText = new QToolButton(toolBar);
  ToolButtonFindText->setObjectName(QStringLiteral("ToolButtonFindText"));
  ToolButtonFindText->setToolTip(RapHint(rlFindHint, QStringLiteral("Căutaţi în tabel")));
  ToolButtonFindText->setAutoRaise(true);
  tools->addWidget(ToolButtonFindText);
  ToolButtonExpToXL = new QToolButton(toolBar);
  ToolButtonExpToXL->setObjectName(QStringLiteral("ToolButtonExpToXL"));
  ToolButtonExpToXL->setToolTip(RapHint(rlExportHint, QStringLiteral("Exportaţi tabelul în Microsoft Excel")));
  ToolButtonExpToXL->setAutoRaise(true);
  tools->addWidget(ToolButtonExpToXL);
  msgLay->addWidget(stripPanel);
  TreeViewMsg = new QTreeWidget(msgPanel);
  TreeViewMsg->setObjectName(QStringLiteral("TreeViewMsg"));
  TreeViewMsg->setHeaderHidden(true);
  TreeViewMsg->setSelectionMode(QAbstractItemView::ExtendedSelection);
  msgLay->addWidget(TreeViewMsg, 1);

  auto* split = new QSplitter(Qt::Vertical, this);
  FSplitter = split;
  split->setObjectName(QStringLiteral("SplitterMid"));
  split->addWidget(gridPanel);
  split->addWidget(msgPanel);
  split->setChildrenCollapsible(false);

  PanelOpt = new QWidget(this);
  PanelOpt->setObjectName(QStringLiteral("PanelOpt"));
  auto* optLay = new QVBoxLayout(PanelOpt);
  optLay->setContentsMargins(0, 0, 0, 0);
  CheckBoxAddOnlyAnulate =
      new QCheckBox(RapText(rlOnlyAnulate, QStringLiteral("Afişează doar titlurile anulate")), PanelOpt);
  CheckBoxAddOnlyAnulate->setObjectName(QStringLiteral("CheckBoxAddOnlyAnulate"));
  CheckBoxNoAddAnulateTP =
      new QCheckBox(RapText(rlNoAnulate, QStringLiteral("Evită adăugarea titlurilor anulate")), PanelOpt);
  CheckBoxNoAddAnulateTP->setObjectName(QStringLiteral("CheckBoxNoAddAnulateTP"));
  CheckBoxNoAddAnulateTP->setChecked(true);
  optLay->addWidget(CheckBoxAddOnlyAnulate);
  optLay->addWidget(CheckBoxNoAddAnulateTP);
  ProgressBarProcOper = new TProgressBarProc(this);
  ProgressBarProcOper->setObjectName(QStringLiteral("ProgressBarProcOper"));
  ProgressBarProcOper->setFixedHeight(8);
  ProgressBarProcOper->hide();
  SizeButtonSaveToFile = new QPushButton(RapText(rlSaveTable, QStringLiteral("Salvaţi tabelul în fişier")), this);
  SizeButtonSaveToFile->setObjectName(QStringLiteral("SizeButtonSaveToFile"));
  ButtonClose = new QPushButton(this);
  ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
  // The bottom bar: the options, the progress in the middle, the buttons.
  auto* panelJos = new QWidget(this);
  panelJos->setObjectName(QStringLiteral("PanelJos"));
  auto* bottom = new QHBoxLayout(panelJos);
  bottom->setContentsMargins(0, 0, 0, 0);
  auto* panelMid = new QWidget(panelJos);
  panelMid->setObjectName(QStringLiteral("PanelMid"));
  auto* midLay = new QHBoxLayout(panelMid);
  midLay->setContentsMargins(0, 0, 0, 0);
  midLay->addWidget(ProgressBarProcOper);
  auto* panelBtn = new QWidget(panelJos);
  panelBtn->setObjectName(QStringLiteral("PanelBtnDre"));
  auto* btnLay = new QHBoxLayout(panelBtn);
  btnLay->setContentsMargins(0, 0, 0, 0);
  btnLay->addWidget(SizeButtonSaveToFile);
  btnLay->addWidget(ButtonClose);
  bottom->addWidget(PanelOpt);
  bottom->addWidget(panelMid, 1);
  bottom->addWidget(panelBtn);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(split, 1);
  lay->addWidget(panelJos);

}

void TFormRapTP::ConnectControls() {
  connect(ButtonClose, &QPushButton::clicked, this, &TFormRapTP::ButtonCloseClick);
  connect(SizeButtonSaveToFile, &QPushButton::clicked, this, &TFormRapTP::SaveTableToCsv);
  connect(ToolButtonExpToXL, &QToolButton::clicked, this, &TFormRapTP::ExportToExcel);
  connect(ToolButtonFindText, &QToolButton::clicked, this, [this] {
    HideColorHint();
    coordtables::ShowGridFindDialog(XStringGridRap);
  });
  connect(CheckBoxAddOnlyAnulate, &QCheckBox::toggled, this, [this] {
    CheckBoxNoAddAnulateTP->setEnabled(!CheckBoxAddOnlyAnulate->isChecked());
    if (FShownOnce) MakeRapTP();
  });
  connect(CheckBoxNoAddAnulateTP, &QCheckBox::toggled, this, [this] {
    if (FShownOnce) MakeRapTP();
  });
  connect(TreeViewMsg, &QTreeWidget::itemClicked, this, [this] { SelectRowOfMsg(); });
  connect(TreeViewMsg, &QTreeWidget::currentItemChanged, this, [this] { SelectRowOfMsg(); });

}

namespace {

// One item of a popup menu: the window's field that holds it, its object
// name, its caption (language line and Romanian text), its shortcut and what
// it does (nothing for the grid's editing items, which the read-only table
// keeps off); a row without a field is a separator.
struct TRapMenuRow {
  QAction* TFormRapTP::*Field;
  const char* Name;
  int Line;
  const char* Text;
  QKeySequence Key;
  void (*Run)(TFormRapTP*);
};

}  // namespace

void TFormRapTP::BuildMenus() {
  // The table's menu; cutting, pasting and deleting follow the grid's own
  // rules, which keep them off here.
  static const TRapMenuRow gridRows[] = {
      {&TFormRapTP::SaveToFile, "SaveToFile", rlMenuSaveParc, "Salvaţi parcelele în fişier", QKeySequence(Qt::CTRL | Qt::Key_S),
       [](TFormRapTP* w) { w->SaveTableToCsv(); }},
      {&TFormRapTP::ExportToExcelItem, "ExportToExcel", rlMenuExport, "Exportaţi în Microsoft Excel", {},
       [](TFormRapTP* w) { w->ExportToExcel(); }},
      {&TFormRapTP::ViewTP1, "ViewTP1", rlMenuViewTP1, "Vizualizaţi titlu", QKeySequence(Qt::CTRL | Qt::Key_Q),
       [](TFormRapTP* w) { w->ViewTitle(); }},
      {nullptr, nullptr, 0, nullptr, {}, nullptr},
      {&TFormRapTP::Find, "Find", rlMenuFind, "Căutaţi ...", QKeySequence(Qt::CTRL | Qt::Key_F),
       [](TFormRapTP* w) { coordtables::ShowGridFindDialog(w->XStringGridRap); }},
      {&TFormRapTP::FindNext, "FindNext", rlMenuFindNext, "Căutaţi următorul ...", QKeySequence(Qt::Key_F3),
       [](TFormRapTP* w) { coordtables::GridFindNext(w->XStringGridRap); }},
      {nullptr, nullptr, 0, nullptr, {}, nullptr},
      {&TFormRapTP::AutoFitToWindow1, "AutoFitToWindow1", rlMenuAutoFit, "Potrivire automată în fereastră", {},
       [](TFormRapTP* w) {
         w->XStringGridRap->AutoFitToWindow(0, 0);
         w->AlignTotalColumns();
       }},
      {nullptr, nullptr, 0, nullptr, {}, nullptr},
      {&TFormRapTP::CutGrid, "CutGrid", rlMenuCut, "Decupaţi", QKeySequence(Qt::CTRL | Qt::Key_X), nullptr},
      {&TFormRapTP::CopyGrid, "CopyGrid", rlMenuCopy, "Copiaţi", QKeySequence(Qt::CTRL | Qt::Key_C),
       [](TFormRapTP* w) { w->XStringGridRap->CopySelectionToClipBoard(); }},
      {&TFormRapTP::PasteGrid, "PasteGrid", rlMenuPaste, "Inseraţi", QKeySequence(Qt::CTRL | Qt::Key_V), nullptr},
      {&TFormRapTP::DeleteGrid, "DeleteGrid", rlMenuDelete, "Ştergeţi", QKeySequence(Qt::Key_Delete), nullptr},
      {&TFormRapTP::SelectallGrid, "SelectallGrid", rlMenuSelectAll, "Selectaţi tot", QKeySequence(Qt::CTRL | Qt::Key_A),
       [](TFormRapTP* w) { w->XStringGridRap->SelectAllCells(); }},
  };
  // The message tree's menu.
  static const TRapMenuRow listRows[] = {
      {&TFormRapTP::SaveMsg, "SaveMsg", rlMenuSaveMsg, "Salvaţi mesajele", {}, [](TFormRapTP* w) { w->SaveMessages(); }},
      {&TFormRapTP::ClearMsg, "ClearMsg", rlMenuClearMsg, "Curăţaţi mesajele", QKeySequence(Qt::Key_Delete),
       [](TFormRapTP* w) {
         ClearTreeView(w->TreeViewMsg);
         w->UpdateMsgMenu();
       }},
      {&TFormRapTP::ViewTP2, "ViewTP2", rlMenuViewTP2, "Vizualizaţi titlul", QKeySequence(Qt::CTRL | Qt::Key_Q),
       [](TFormRapTP* w) {
         if (w->SelectRowOfMsg()) w->ViewTitle();
       }},
      {nullptr, nullptr, 0, nullptr, {}, nullptr},
      {&TFormRapTP::Expand, "Expand", rlMenuExpand, "Extindeţi toate ...", {},
       [](TFormRapTP* w) { ExpandAllTreeNodes(w->TreeViewMsg); }},
      {&TFormRapTP::Collapse, "Collapse", rlMenuCollapse, "Restrângeţi toate ...", {},
       [](TFormRapTP* w) { CollapseAllTreeNodes(w->TreeViewMsg); }},
      {nullptr, nullptr, 0, nullptr, {}, nullptr},
      {&TFormRapTP::FindMsg, "FindMsg", rlMenuFind, "Căutaţi ...", QKeySequence(Qt::CTRL | Qt::Key_F),
       [](TFormRapTP* w) { ShowTreeFindDialog(w->TreeViewMsg, QString()); }},
      {&TFormRapTP::FindNextMsg, "FindNextMsg", rlMenuFindNext, "Căutaţi următorul ...", QKeySequence(Qt::Key_F3),
       [](TFormRapTP* w) { TreeFindNext(w->TreeViewMsg, QString()); }},
      {nullptr, nullptr, 0, nullptr, {}, nullptr},
      {&TFormRapTP::CopyMsg, "CopyMsg", rlMenuCopy, "Copiaţi", QKeySequence(Qt::CTRL | Qt::Key_C),
       [](TFormRapTP* w) { ClipboardSetText(GetSelectedTreeNodesText(w->TreeViewMsg)); }},
      {&TFormRapTP::SelectAllMsg, "SelectAllMsg", rlMenuSelectAll, "Selectaţi tot", QKeySequence(Qt::CTRL | Qt::Key_A),
       [](TFormRapTP* w) {
         SelectAllTreeNodes(w->TreeViewMsg);
         w->UpdateMsgMenu();
       }},
  };
  const auto fill = [this](QMenu* menu, QWidget* target, const auto& rows) {
    for (const TRapMenuRow& r : rows) {
      if (!r.Field) {
        menu->addSeparator();
        continue;
      }
      QAction* a = menu->addAction(RapText(r.Line, QString::fromUtf8(r.Text)));
      a->setObjectName(QLatin1String(r.Name));
      if (r.Run) QObject::connect(a, &QAction::triggered, target, [this, run = r.Run] { run(this); });
      if (!r.Key.isEmpty()) {
        a->setShortcut(r.Key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      }
      target->addAction(a);
      this->*r.Field = a;
    }
  };
  PopupMenuGrid = new QMenu(this);
  PopupMenuGrid->setObjectName(QStringLiteral("PopupMenuGrid"));
  fill(PopupMenuGrid, XStringGridRap, gridRows);
  XStringGridRap->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(XStringGridRap, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    UpdateCommands();
    PopupMenuGrid->popup(XStringGridRap->viewport()->mapToGlobal(p));
  });
  PopupMenuList = new QMenu(this);
  PopupMenuList->setObjectName(QStringLiteral("PopupMenuList"));
  fill(PopupMenuList, TreeViewMsg, listRows);
  TreeViewMsg->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(TreeViewMsg, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    UpdateMsgMenu();
    PopupMenuList->popup(TreeViewMsg->viewport()->mapToGlobal(p));
  });
  connect(TreeViewMsg, &QTreeWidget::itemSelectionChanged, this, &TFormRapTP::UpdateMsgMenu);
}

void TFormRapTP::SetHooks() {
  // The sort buttons of the header.
  // ItemSort09/ItemSort90 for the number and date columns, ItemSortAZ/
  // ItemSortZA for the others; the second when the column carries the mark.
  SortButtons = new TGridSortButtons(XStringGridRap, kSortImage, TGridSortButtons::vpBottom);
  SortButtons->HasButton = [](int col) { return col >= 1 && col < kRapTPCols; };
  SortButtons->RectOf = [](int, const QRect& cell) { return TGridSortButtons::ButtonRectAtRightEdge(cell, kSortImage); };
  SortButtons->Image = [this](int col, bool disabled) { return SortImage(col, disabled); };
  SortButtons->ButtonHint = [this](int col) {
    return SortMark(col) ? RapHint(rlSortDescHint, QStringLiteral("Sortaţi descrescător"))
                         : RapHint(rlSortAscHint, QStringLiteral("Sortaţi crescător"));
  };
  SortButtons->CellHint = [this](int col, int row) { return CellHint(col, row); };
  SortButtons->OnPress = [this](int col) { SortByColumn(col); };
  XStringGridRap->viewport()->installEventFilter(this);
  OptionsFile = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("VUD.ini"));
  // The unit's name from the locality register of the program folder
  // (loaded once per process; without it the report goes on unnamed).
  FOptions.UatName = [](int32_t siruta) {
    TObjSiruta& reg = ObjSiruta();
    if (!reg.IsLoaded()) {
      const QString home = qEnvironmentVariable("PLOVIT_HOME");
      const QString dir = home.isEmpty() ? QCoreApplication::applicationDirPath() : home;
      reg.LoadFromFile(QDir(dir).filePath(QString::fromUtf16(kSirutaFileName)), QLatin1Char(';'));
    }
    return reg.IsLoaded() ? reg.GetTeritAdmin(siruta) : QString();
  };
  SortQuestion = [](int nr, const QString& caption) {
    if (!frame::LangFile().FileName().isEmpty()) return frame::LangFile().GetTxtMsgConfirm(nr, caption);
    return (nr == 532 ? QStringLiteral("Sortaţi tabelul crescător după coloana „...”?")
                      : QStringLiteral("Sortaţi tabelul descrescător după coloana „...”?"))
        .replace(QStringLiteral("..."), caption);
  };

  FRun.OnProcessEvents = [] { QApplication::processEvents(); };
  FRun.OnProgressInit = [this](int total) {
    ProgressBarProcOper->show();
    ProgressBarProcOper->InitProces(quint32(std::max(total, 1)), 0, false);
  };
  FRun.OnProgressStep = [this](int by) { ProgressBarProcOper->CresteProces(by); };
  FRun.OnProgressEnd = [this] {
    ProgressBarProcOper->GoToFinalProces();
    ProgressBarProcOper->hide();
  };
  FRun.OnStarted = [this](const TRapTPModel& m) {
    setWindowTitle(RapCaption(m.Caption, kDesignCaption, rlTPCaption));
    FillRapTreeWidget(TreeViewMsg, m.Tree);
  };
  AskSaveFileName = [this](const QString& title, const QString& filter, const QString& start) {
    return AskSaveFileWithExt(this, title, start, filter);
  };
}

TFormRapTP::~TFormRapTP() { FRun.Stop(); }

void TFormRapTP::SetUatName(std::function<QString(int32_t)> uatName) { FOptions.UatName = std::move(uatName); }

void TFormRapTP::SetCloseButton(bool running) {
  ButtonClose->setText(running ? RapText(rlStop, QStringLiteral("&Opriţi execuţia"))
                               : RapText(rlClose, QStringLiteral("Închideţi")));
  FCloseImage = running ? QStringLiteral("StopExec") : QStringLiteral("Exit");
  ButtonClose->setIcon(RapIcon(FCloseImage, devicePixelRatioF()));
}

void TFormRapTP::ButtonCloseClick() {
  if (FRun.Running()) {
    FRun.Stop();
    SetCloseButton(false);
    return;
  }
  accept();
}

void TFormRapTP::reject() {
  if (FRun.Running()) {
    FRun.Stop();
    SetCloseButton(false);
    return;
  }
  QDialog::reject();
}

namespace {
const QString kRapTPSection = QStringLiteral("FormRapTP setting");
}

void TFormRapTP::ReadSettings(const QString& settingsFile) {
  FSettingsFile = settingsFile;
  if (settingsFile.isEmpty()) return;
  TIniFis ini(settingsFile, true);
  ApplyVclStyle(this, ini.ReadString(QStringLiteral("General setting"), QStringLiteral("VclStyle"), ActiveStyleName()));
  // Sizes stored at another resolution are scaled to the window's.
  const int dpi = PlaceRapWindow(this, ini, kRapTPSection, kDesignSize, true);
  for (int c = 1; c < kRapTPCols; ++c) {
    const int w = ini.ReadInteger(kRapTPSection, QStringLiteral("GridRapTP%1").arg(c), -1);
    if (w > 0) XStringGridRap->SetColWidths(c, ScaleFromStoredDpi(this, w, dpi));
  }
  AlignTotalColumns();
  const int h = ini.ReadInteger(kRapTPSection, QStringLiteral("PanelMsgHeight"), -1);
  if (h > 0) FPanelMsgHeight = std::max(100, ScaleFromStoredDpi(this, h, dpi));
  {
    const QSignalBlocker b1(CheckBoxAddOnlyAnulate), b2(CheckBoxNoAddAnulateTP);
    CheckBoxAddOnlyAnulate->setChecked(ini.ReadBool(kRapTPSection, QStringLiteral("OnlyAnulate"), false));
    CheckBoxNoAddAnulateTP->setChecked(ini.ReadBool(kRapTPSection, QStringLiteral("NoAnulate"), true));
    CheckBoxNoAddAnulateTP->setEnabled(!CheckBoxAddOnlyAnulate->isChecked());
  }
  TPCsvLastFile = ini.ReadString(kRapTPSection, QStringLiteral("TPCsvLastFile"), QString());
}

int TFormRapTP::PanelMsgHeight() const { return FSplitter->sizes().value(1, FPanelMsgJos->height()); }

void TFormRapTP::WriteSettings() {
  if (FSettingsFile.isEmpty()) return;
  TIniFis ini(FSettingsFile, false);
  TWindowState state = TWindowState::wsNormal;
  TRect g;
  GetFormPlacement(this, state, g);
  ini.WriteFormBounds(kRapTPSection, FormDpi(this), TIniRect{g.Left, g.Top, g.Right, g.Bottom},
                      state == TWindowState::wsMaximized ? 2 : 0);
  for (int c = 1; c < kRapTPCols; ++c)
    ini.WriteInteger(kRapTPSection, QStringLiteral("GridRapTP%1").arg(c), XStringGridRap->ColWidths(c));
  ini.WriteInteger(kRapTPSection, QStringLiteral("PanelMsgHeight"), PanelMsgHeight());
  ini.WriteBool(kRapTPSection, QStringLiteral("OnlyAnulate"), CheckBoxAddOnlyAnulate->isChecked());
  ini.WriteBool(kRapTPSection, QStringLiteral("NoAnulate"), CheckBoxNoAddAnulateTP->isChecked());
  ini.WriteString(kRapTPSection, QStringLiteral("TPCsvLastFile"), TPCsvLastFile);
  ini.UpdateFile();  // a failure to write is ignored
}

void TFormRapTP::done(int r) {
  HideColorHint();
  WriteSettings();
  QDialog::done(r);
}

void TFormRapTP::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!FShownOnce) {
    FShownOnce = true;
    if (FPanelMsgHeight > 0) {
      const int total = FSplitter->height();
      FSplitter->setSizes({std::max(120, total - FPanelMsgHeight), FPanelMsgHeight});
    }
    // A move to a screen of another resolution sizes the rows and images again.
    if (QWindow* w = windowHandle())
      connect(w, &QWindow::screenChanged, this, [this] { ApplyFormDpi(); });
    QMetaObject::invokeMethod(this, [this] { MakeRapTP(); }, Qt::QueuedConnection);
  }
}

void TFormRapTP::MakeRapTP() {
  if (FRun.Running() || !FSource || !FSource->Connected()) return;
  FOptions.OnlyAnulate = CheckBoxAddOnlyAnulate->isChecked();
  FOptions.NoAddAnulate = CheckBoxNoAddAnulateTP->isChecked();
  FRun.SetOptions(FOptions);
  ++FRunCount;
  SetCloseButton(true);
  XStringGridRap->SetRowCount(2);
  for (int c = 1; c < kRapTPCols; ++c) XStringGridRap->SetCells(c, 1, QString());
  XStringGridTotal->hide();
  LabelContor->clear();
  PanelOpt->setEnabled(false);
  FRun.Run(&FModel);
  PanelOpt->setEnabled(true);
  SetCloseButton(false);
  ShowModel();
  if (!FModel.Error.isEmpty()) MsgSink().ShowErrMsg(FModel.Error, true, false, true);
}

void TFormRapTP::ShowModel() {
  setWindowTitle(RapCaption(FModel.Caption, kDesignCaption, rlTPCaption));
  const int n = int(FModel.Rows.size());
  XStringGridRap->SetRowCount(std::max(n, 1) + 1);
  for (int c = 1; c < kRapTPCols; ++c) XStringGridRap->SetCells(c, 1, QString());
  for (int i = 0; i < n; ++i) {
    const QStringList& r = FModel.Rows[size_t(i)];
    for (int c = 1; c < kRapTPCols; ++c) XStringGridRap->SetCells(c, i + 1, r.value(c));
    XStringGridRap->SetObjects(1, i + 1, TCellObject::Int(FModel.RowTitle[size_t(i)]));
  }
  for (int c = 0; c < kRapTPTotalCols; ++c) XStringGridTotal->SetCells(c, 0, FModel.Totals.value(c));
  XStringGridTotal->setVisible(!XStringGridRap->IsEmpty());
  FillRapTreeWidget(TreeViewMsg, FModel.Tree);
  LabelContor->setText(FModel.Counter);
  UpdateCommands();
}

// The totals cells under their table columns: "TOTAL" under columns 0 to 2,
// cells 2 to 12 under columns 3 to 13.
// When the table is scrolled sideways the totals move with it: the columns
// scrolled out of view are taken first from the "TOTAL" cell (it keeps the
// width of the fixed numbering column), then from the totals cells before
// the table's first visible column.
void TFormRapTP::AlignTotalColumns() {
  int shift = FTotalShift;
  auto take = [&shift](int w, int keep) {
    const int cut = std::min(shift, std::max(0, w - keep));
    shift -= cut;
    return w - cut;
  };
  XStringGridTotal->SetColWidths(0, 0);
  XStringGridTotal->SetColWidths(1, take(XStringGridRap->ColWidths(0) + XStringGridRap->ColWidths(1) +
                                             XStringGridRap->ColWidths(2),
                                         XStringGridRap->ColWidths(0)));
  for (int c = 2; c < kRapTPTotalCols; ++c) XStringGridTotal->SetColWidths(c, take(XStringGridRap->ColWidths(c + 1), 0));
}

QRect TFormRapTP::GetSortBtnRect(int col) const { return SortButtons->ButtonRect(col); }

QPixmap TFormRapTP::SortImage(int col, bool disabled) const {
  return RapImage(SortImageName(col), kSortImage, disabled, XStringGridRap->devicePixelRatioF());
}

QString TFormRapTP::SortImageName(int col) const {
  const bool mark = SortMark(col);
  return col <= 7 ? (mark ? QStringLiteral("ItemSort90") : QStringLiteral("ItemSort09"))
                  : (mark ? QStringLiteral("ItemSortZA") : QStringLiteral("ItemSortAZ"));
}

QString TFormRapTP::TotalHint(int col) const {
  if (col != 2 && col != 3 && col != 5 && col != 6) return {};
  const QString text = XStringGridTotal->Cells(col, 0);
  return text.isEmpty() ? QString() : StrSupToStrUnit(text);
}

// The sizes that follow the window's resolution: the rows, the totals'
// panel, the images; again after every change of the screen's resolution.
void TFormRapTP::ApplyFormDpi() {
  const int rowH = ScaleToFormDpi(this, 19) + 1;
  XStringGridRap->SetDefaultRowHeight(rowH);
  XStringGridTotal->SetDefaultRowHeight(rowH);
  // The header holds three lines of its captions.
  XStringGridRap->SetRowHeights(0, QFontMetrics(XStringGridRap->Columns(1)->HeaderFont).lineSpacing() * 3 + 6);
  XStringGridTotal->setFixedHeight(XStringGridTotal->RowHeights(0) + 2 * XStringGridTotal->frameWidth() + 2);
  const qreal dpr = devicePixelRatioF();
  SizeButtonSaveToFile->setIcon(RapIcon(QStringLiteral("SaveFile"), dpr));
  ButtonClose->setIcon(RapIcon(FCloseImage, dpr));
  ToolButtonFindText->setIcon(RapIcon(QStringLiteral("FindText"), dpr));
  ToolButtonExpToXL->setIcon(RapIcon(QStringLiteral("ExportExcel"), dpr));
  AlignTotalColumns();
  XStringGridRap->viewport()->update();
}

// The design widths in the window's fonts: a column narrower than the
// longest word of its caption beside the sort button is widened to it, so
// that wrapped captions are whole and none runs under its button.
void TFormRapTP::FitHeaderWords() {
  for (int c = 1; c < kRapTPCols; ++c) {
    TXStringColumnItem* col = XStringGridRap->Columns(c);
    const QFontMetrics fm(col->HeaderFont);
    int need = 0;
    for (const QString& word : col->Caption().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
      need = std::max(need, fm.horizontalAdvance(word) + 10 + kSortImage + 4);
    if (XStringGridRap->ColWidths(c) < need) XStringGridRap->SetColWidths(c, need);
  }
}

void TFormRapTP::FollowTableScroll() {
  // The totals cells stand under the table's columns: the totals grid is
  // moved by the width of the table's columns scrolled out of view.
  int shift = 0;
  for (int c = XStringGridRap->FixedCols(); c < XStringGridRap->LeftCol() && c < kRapTPCols; ++c)
    shift += XStringGridRap->ColWidths(c);
  FTotalShift = shift;
  AlignTotalColumns();
}

QString TFormRapTP::CellHint(int col, int row) const {
  if (col < 1 || row < 1 || col >= kRapTPCols || row >= XStringGridRap->RowCount()) return {};
  QString text = XStringGridRap->Cells(col, row);
  if (text.isEmpty()) return {};
  const QFontMetrics fm(XStringGridRap->Columns(col)->Font);
  if (fm.horizontalAdvance(text) + 4 <= XStringGridRap->ColWidths(col)) return {};
  if (col == 11) text.replace(QStringLiteral(", "), QStringLiteral("\n"));
  if (col == 13) text.replace(QStringLiteral("<BR>"), QStringLiteral("\n"));
  return text;
}

bool TFormRapTP::SortMark(int col) const {
  const TCellObject o = XStringGridRap->Objects(col, 0);
  return o.kind == TCellObject::Integer && o.value != 0;
}

QString TFormRapTP::GetColCaption(int col) const {
  return XStringGridRap->Columns(col)->Caption().replace(QStringLiteral("\r\n"), QStringLiteral(" ")).simplified();
}

bool TFormRapTP::eventFilter(QObject* o, QEvent* e) {
  if (o == XStringGridTotal && e->type() == QEvent::KeyPress) {
    // Ctrl+S copies the totals' selected cells.
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_S && k->modifiers() == Qt::ControlModifier) {
      XStringGridTotal->CopySelectionToClipBoard();
      return true;
    }
  }
  if (o == XStringGridTotal->viewport()) {
    if (e->type() == QEvent::MouseButtonPress) HideColorHint();
    if (e->type() == QEvent::MouseMove) {
      // The area sums show their value in the display unit.
      int col = -1, row = -1;
      const bool in =
          XStringGridTotal->MouseToCell(static_cast<QMouseEvent*>(e)->position().toPoint(), col, row);
      XStringGridTotal->setToolTip(in ? TotalHint(col) : QString());
    }
    return QDialog::eventFilter(o, e);
  }
  // The sort buttons and the cells' hints are the header painter's; a press
  // anywhere hides the colour hint.
  if (o == XStringGridRap->viewport() && e->type() == QEvent::MouseButtonPress) HideColorHint();
  return QDialog::eventFilter(o, e);
}

void TFormRapTP::SortByColumn(int col) {
  if (col < 1 || col >= kRapTPCols || FRun.Running() || !XStringGridRap->Columns(col)->Enabled() ||
      XStringGridRap->ColIsEmpty(col))
    return;
  bool asked = false;
  const bool ascending = !SortMark(col);
  if (ShowMsgSort) {
    XStringGridRap->SelectCol(col);
    bool silence = false;
    asked = true;
    const int answer =
        MsgSink().ShowMsgCont(false, false, SortQuestion(ascending ? 532 : 533, GetColCaption(col)), false, silence);
    if (answer != mrYes) return;
    ShowMsgSort = !silence;
    if (!ShowMsgSort) IniWriteValue(OptionsFile, QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgSort"), false);
  }
  TColSortType kind = cstText;
  if (col == 1 || col == 12) kind = cstFiles;
  else if (col == 2) kind = cstDate;
  else if (col >= 3 && col <= 7) kind = cstNumber;
  XStringGridRap->SortTable(col, -1, kind, cstNone, ascending, true);
  for (int c = 1; c < kRapTPCols; ++c)
    if (c != col) XStringGridRap->SetObjects(c, 0, TCellObject::Int(0));
  XStringGridRap->SetObjects(col, 0, TCellObject::Int(ascending ? 1 : 0));
  XStringGridRap->viewport()->update();
  if (!asked) {
    LastSortHint = (ascending ? RapText(rlSortedAsc, QStringLiteral("Tabelul a fost sortat crescător după coloana „...”"))
                              : RapText(rlSortedDesc, QStringLiteral("Tabelul a fost sortat descrescător după coloana „...”")))
                       .replace(QStringLiteral("..."), GetColCaption(col));
    ShowColorHint(XStringGridRap, LastSortHint, 0, true, false, 0);
  }
}

void TFormRapTP::UpdateCommands() {
  const bool has = !XStringGridRap->IsEmpty();
  SizeButtonSaveToFile->setEnabled(has);
  ToolButtonExpToXL->setEnabled(has);
  if (SaveToFile) {
    SaveToFile->setEnabled(has);
    ExportToExcelItem->setEnabled(has);
    ViewTP1->setEnabled(has && !XStringGridRap->Cells(1, XStringGridRap->Row()).isEmpty());
    CutGrid->setEnabled(XStringGridRap->EnabledToCut());
    CopyGrid->setEnabled(XStringGridRap->EnabledToCopy());
    PasteGrid->setEnabled(XStringGridRap->EnabledToPaste());
    DeleteGrid->setEnabled(XStringGridRap->EnabledToDelete());
  }

  if (PopupMenuList) UpdateMsgMenu();
}

void TFormRapTP::UpdateMsgMenu() {
  const bool has = TreeViewMsg->topLevelItemCount() > 0;
  for (QAction* a : {SaveMsg, ClearMsg, Expand, Collapse}) a->setEnabled(has);
  CopyMsg->setEnabled(!TreeViewMsg->selectedItems().isEmpty());
  const QTreeWidgetItem* cur = TreeViewMsg->currentItem();
  ViewTP2->setEnabled(has && cur && cur->data(0, Qt::UserRole).toInt() >= 0);
}

void TFormRapTP::ViewTitle() {
  const int row = XStringGridRap->Row();
  const QString nr = XStringGridRap->Cells(1, row);
  if (row < 1 || nr.isEmpty()) return;
  XStringGridRap->SetCol(1);
  QString mask, folder;
  if (!OpenPdfById(FCaleActe1, FCaleActe2, nr, mask, folder)) ShowMsgVUD(276, mask, folder);
}

bool TFormRapTP::SelectRowOfMsg() {
  QTreeWidgetItem* item = TreeViewMsg->currentItem();
  if (!item) return false;
  const int idx = item->data(0, Qt::UserRole).toInt();
  if (idx < 0) return false;
  for (int r = 1; r < XStringGridRap->RowCount(); ++r) {
    const TCellObject o = XStringGridRap->Objects(1, r);
    if (o.kind == TCellObject::Integer && o.value == idx) {
      XStringGridRap->SetRow(r);
      XStringGridRap->SelectRow(r);
      return true;
    }
  }
  return false;
}

void TFormRapTP::SaveTableToCsv() {
  if (XStringGridRap->IsEmpty()) return;
  // The dialog starts at the last file saved, in the nearest folder of it
  // that still exists.
  QString start;
  if (!TPCsvLastFile.isEmpty()) {
    const QFileInfo last(TPCsvLastFile);
    const QString dir = NearestExistingDir(last.absolutePath());
    start = dir.isEmpty() ? last.fileName() : QDir(dir).filePath(last.fileName());
  }
  QString file = AskSaveFileName(RapText(rlSaveTableTitle, QStringLiteral("Salvează tabelul în fişier")),
                                 RapText(rlCsvFilter, QStringLiteral("Fişier csv")) + QStringLiteral(" (*.csv)"), start);
  if (file.isEmpty()) return;
  // A name typed without an extension gets the table's.
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".csv");
  TPCsvLastFile = file;
  // A file held by another program: the user is asked to close it.
  if (!CheckFileWritable(file, 1, false)) return;
  // The table's current order.
  std::vector<QStringList> rows;
  for (int r = 1; r < XStringGridRap->RowCount(); ++r) {
    QStringList line;
    for (int c = 0; c < kRapTPCols; ++c) line << XStringGridRap->Cells(c, r);
    rows.push_back(line);
  }
  const TSaveResult res = SaveRapTableCsv(file, rows, FChCsv);
  if (!res.Ok()) MsgSink().ShowErrMsg(res.Reason, true, false, true);
}

void TFormRapTP::SaveMessages() {
  if (FModel.Tree.empty()) return;
  const QString file =
      AskSaveFileName(RapText(rlSaveTextTitle, QStringLiteral("Salvează text în fişier")),
                      RapText(rlTextFilter, QStringLiteral("Fişier text")) + QStringLiteral(" (*.txt)"), QString());
  // A file held by another program: the user is asked to close it.
  if (file.isEmpty() || !CheckFileWritable(file, 1, false)) return;
  const TSaveResult res = SaveRapTreeText(file, FModel.Tree);
  if (!res.Ok()) MsgSink().ShowErrMsg(res.Reason, true, false, true);
}

void TFormRapTP::ExportToExcel() {
  if (XStringGridRap->IsEmpty()) return;
  std::vector<QStringList> rows;
  for (int r = 1; r < XStringGridRap->RowCount(); ++r) {
    QStringList line;
    for (int c = 0; c < kRapTPCols; ++c) line << XStringGridRap->DisplayText(c, r);
    rows.push_back(line);
  }
  QString uat;
  const QString mark = QStringLiteral(" - [UAT ");
  const int at = FModel.Caption.indexOf(mark);
  if (at >= 0) uat = FModel.Caption.mid(at + mark.size()).chopped(1);
  const QString err = ExportRapTPToExcel(rows, uat);
  if (!err.isEmpty()) MsgSink().ShowErrMsg(err, true, true, true);
}

void ShowFormRapTP(QWidget* owner, TddaptDB* db, const QString& caleActe1, const QString& caleActe2, QChar chCsv,
                   const QString& settingsFile) {
  TDdaptReportSource source(db);
  TFormRapTP form(owner, &source, chCsv);
  form.SetDocFolders(caleActe1, caleActe2);
  form.ReadSettings(settingsFile);
  form.exec();
}

}  // namespace plovit::cadastre::gui
