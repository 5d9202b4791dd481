#include "FormRapTP.h"

#include "DdaptDB.h"
#include "FormRapSpcDB.h"
#include "GridCooFiles.h"
#include "HintWindows.h"
#include "FisUtil.h"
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

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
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
  setWindowTitle(QStringLiteral("Raport verificare titluri de proprietate"));
  resize(1100, 640);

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
    QString cap = RapTPCaptions[c];
    col->SetCaption(cap.replace(QLatin1Char('/'), QLatin1Char('\n')));
    col->HeaderAlignment = taCenter;
    col->Alignment = GridAlign(RapTPAlign[c]);
    if (RapTPAlign[c] == TRapAlign::Right) col->SpaceRight = 4;
    col->SetWidth(RapTPWidths[c]);
  }
  XStringGridRap->Columns(0)->SetLockedForChanges(true);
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
  XStringGridTotal->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  XStringGridTotal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  XStringGridTotal->setFixedHeight(XStringGridTotal->RowHeights(0) + 2 * XStringGridTotal->frameWidth() + 2);
  XStringGridTotal->hide();
  // The header shows three lines of its captions.
  XStringGridRap->SetRowHeights(0, XStringGridRap->fontMetrics().lineSpacing() * 3 + 6);
  AlignTotalColumns();

  auto* gridPanel = new QWidget(this);
  auto* gridLay = new QVBoxLayout(gridPanel);
  gridLay->setContentsMargins(0, 0, 0, 0);
  gridLay->setSpacing(0);
  gridLay->addWidget(XStringGridRap, 1);
  gridLay->addWidget(XStringGridTotal);

  auto* msgPanel = new QWidget(this);
  FPanelMsgJos = msgPanel;
  msgPanel->setMinimumHeight(100);
  auto* msgLay = new QVBoxLayout(msgPanel);
  msgLay->setContentsMargins(0, 0, 0, 0);
  auto* strip = new QHBoxLayout;
  strip->addWidget(new QLabel(QStringLiteral("Mesaje"), msgPanel));
  LabelContor = new QLabel(QStringLiteral("(...)"), msgPanel);
  LabelContor->setObjectName(QStringLiteral("LabelContor"));
  strip->addWidget(LabelContor);
  strip->addStretch(1);
  ToolButtonExpToXL = new QToolButton(msgPanel);
  ToolButtonExpToXL->setObjectName(QStringLiteral("ToolButtonExpToXL"));
  ToolButtonExpToXL->setText(QStringLiteral("Excel"));
  ToolButtonExpToXL->setToolTip(QStringLiteral("Exportaţi tabelul în Microsoft Excel"));
  strip->addWidget(ToolButtonExpToXL);
  msgLay->addLayout(strip);
  TreeViewMsg = new QTreeWidget(msgPanel);
  TreeViewMsg->setObjectName(QStringLiteral("TreeViewMsg"));
  TreeViewMsg->setHeaderHidden(true);
  TreeViewMsg->setSelectionMode(QAbstractItemView::ExtendedSelection);
  msgLay->addWidget(TreeViewMsg, 1);

  auto* split = new QSplitter(Qt::Vertical, this);
  split->addWidget(gridPanel);
  split->addWidget(msgPanel);
  split->setChildrenCollapsible(false);

  PanelOpt = new QWidget(this);
  auto* optLay = new QVBoxLayout(PanelOpt);
  optLay->setContentsMargins(0, 0, 0, 0);
  CheckBoxAddOnlyAnulate = new QCheckBox(QStringLiteral("Afişează doar titlurile anulate"), PanelOpt);
  CheckBoxAddOnlyAnulate->setObjectName(QStringLiteral("CheckBoxAddOnlyAnulate"));
  CheckBoxNoAddAnulateTP = new QCheckBox(QStringLiteral("Evită adăugarea titlurilor anulate"), PanelOpt);
  CheckBoxNoAddAnulateTP->setObjectName(QStringLiteral("CheckBoxNoAddAnulateTP"));
  CheckBoxNoAddAnulateTP->setChecked(true);
  optLay->addWidget(CheckBoxAddOnlyAnulate);
  optLay->addWidget(CheckBoxNoAddAnulateTP);
  ProgressBarProcOper = new TProgressBarProc(this);
  ProgressBarProcOper->setFixedHeight(8);
  ProgressBarProcOper->hide();
  SizeButtonSaveToFile = new QPushButton(QStringLiteral("Salvaţi tabelul în fişier"), this);
  SizeButtonSaveToFile->setObjectName(QStringLiteral("SizeButtonSaveToFile"));
  ButtonClose = new QPushButton(this);
  ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(PanelOpt);
  bottom->addWidget(ProgressBarProcOper, 1);
  bottom->addWidget(SizeButtonSaveToFile);
  bottom->addWidget(ButtonClose);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(split, 1);
  lay->addLayout(bottom);

  connect(ButtonClose, &QPushButton::clicked, this, &TFormRapTP::ButtonCloseClick);
  connect(SizeButtonSaveToFile, &QPushButton::clicked, this, &TFormRapTP::SaveTableToCsv);
  connect(ToolButtonExpToXL, &QToolButton::clicked, this, &TFormRapTP::ExportToExcel);
  connect(CheckBoxAddOnlyAnulate, &QCheckBox::toggled, this, [this] {
    if (FShownOnce) MakeRapTP();
  });
  connect(CheckBoxNoAddAnulateTP, &QCheckBox::toggled, this, [this] {
    if (FShownOnce) MakeRapTP();
  });
  connect(TreeViewMsg, &QTreeWidget::itemClicked, this, [this] { SelectRowOfMsg(); });
  connect(TreeViewMsg, &QTreeWidget::currentItemChanged, this, [this] { SelectRowOfMsg(); });

  // The table's menu.
  PopupMenuGrid = new QMenu(this);
  auto add = [](QMenu* menu, QWidget* target, const QString& text, QKeySequence key, auto&& fn) {
    QAction* a = menu->addAction(text);
    QObject::connect(a, &QAction::triggered, target, fn);
    if (!key.isEmpty()) {
      a->setShortcut(key);
      a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    target->addAction(a);
    return a;
  };
  SaveToFile = add(PopupMenuGrid, XStringGridRap, QStringLiteral("Salvaţi parcelele în fişier"),
                   QKeySequence(Qt::CTRL | Qt::Key_S), [this] { SaveTableToCsv(); });
  ExportToExcelItem = add(PopupMenuGrid, XStringGridRap, QStringLiteral("Exportaţi în Microsoft Excel"), {},
                          [this] { ExportToExcel(); });
  ViewTP1 = add(PopupMenuGrid, XStringGridRap, QStringLiteral("Vizualizaţi titlu"), QKeySequence(Qt::CTRL | Qt::Key_Q),
                [this] { ViewTitle(); });
  PopupMenuGrid->addSeparator();
  Find = add(PopupMenuGrid, XStringGridRap, QStringLiteral("Căutaţi ..."), QKeySequence(Qt::CTRL | Qt::Key_F),
             [this] { ShowGridFindDialog(XStringGridRap); });
  FindNext = add(PopupMenuGrid, XStringGridRap, QStringLiteral("Căutaţi următorul ..."), QKeySequence(Qt::Key_F3),
                 [this] { GridFindNext(XStringGridRap); });
  PopupMenuGrid->addSeparator();
  AutoFitToWindow1 = add(PopupMenuGrid, XStringGridRap, QStringLiteral("Potrivire automată în fereastră"), {}, [this] {
    XStringGridRap->AutoFitToWindow(0, 0);
    AlignTotalColumns();
  });
  PopupMenuGrid->addSeparator();
  CopyGrid = add(PopupMenuGrid, XStringGridRap, QStringLiteral("Copiaţi"), QKeySequence(Qt::CTRL | Qt::Key_C),
                 [this] { XStringGridRap->CopySelectionToClipBoard(); });
  SelectallGrid = add(PopupMenuGrid, XStringGridRap, QStringLiteral("Selectaţi tot"),
                      QKeySequence(Qt::CTRL | Qt::Key_A), [this] { XStringGridRap->SelectAllCells(); });
  XStringGridRap->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(XStringGridRap, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    UpdateCommands();
    PopupMenuGrid->popup(XStringGridRap->viewport()->mapToGlobal(p));
  });

  // The message tree's menu.
  PopupMenuList = new QMenu(this);
  SaveMsg = add(PopupMenuList, TreeViewMsg, QStringLiteral("Salvaţi mesajele"), {}, [this] { SaveMessages(); });
  ClearMsg = add(PopupMenuList, TreeViewMsg, QStringLiteral("Curăţaţi mesajele"), QKeySequence(Qt::Key_Delete),
                 [this] {
                   ClearTreeView(TreeViewMsg);
                   UpdateMsgMenu();
                 });
  ViewTP2 = add(PopupMenuList, TreeViewMsg, QStringLiteral("Vizualizaţi titlul"), QKeySequence(Qt::CTRL | Qt::Key_Q),
                [this] {
                  if (SelectRowOfMsg()) ViewTitle();
                });
  PopupMenuList->addSeparator();
  Expand = add(PopupMenuList, TreeViewMsg, QStringLiteral("Extindeţi toate ..."), {},
               [this] { ExpandAllTreeNodes(TreeViewMsg); });
  Collapse = add(PopupMenuList, TreeViewMsg, QStringLiteral("Restrângeţi toate ..."), {},
                 [this] { CollapseAllTreeNodes(TreeViewMsg); });
  PopupMenuList->addSeparator();
  FindMsg = add(PopupMenuList, TreeViewMsg, QStringLiteral("Căutaţi ..."), QKeySequence(Qt::CTRL | Qt::Key_F),
                [this] { ShowTreeFindDialog(TreeViewMsg, QString()); });
  FindNextMsg = add(PopupMenuList, TreeViewMsg, QStringLiteral("Căutaţi următorul ..."), QKeySequence(Qt::Key_F3),
                    [this] { TreeFindNext(TreeViewMsg, QString()); });
  PopupMenuList->addSeparator();
  CopyMsg = add(PopupMenuList, TreeViewMsg, QStringLiteral("Copiaţi"), QKeySequence(Qt::CTRL | Qt::Key_C),
                [this] { ClipboardSetText(GetSelectedTreeNodesText(TreeViewMsg)); });
  SelectAllMsg = add(PopupMenuList, TreeViewMsg, QStringLiteral("Selectaţi tot"), QKeySequence(Qt::CTRL | Qt::Key_A),
                     [this] {
                       SelectAllTreeNodes(TreeViewMsg);
                       UpdateMsgMenu();
                     });
  TreeViewMsg->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(TreeViewMsg, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    UpdateMsgMenu();
    PopupMenuList->popup(TreeViewMsg->viewport()->mapToGlobal(p));
  });
  connect(TreeViewMsg, &QTreeWidget::itemSelectionChanged, this, &TFormRapTP::UpdateMsgMenu);

  // The sort buttons of the header.
  XStringGridRap->OnDrawCell = [this](TXStringGrid*, int col, int row, const QRect& rect, QPainter& painter) {
    if (row != 0 || col < 1) return;
    const QRect b = GetSortBtnRect(col).translated(rect.topLeft() - XStringGridRap->CellRect(col, 0).topLeft());
    QStyleOptionButton opt;
    opt.rect = b;
    opt.state = QStyle::State_Enabled | QStyle::State_Raised;
    if (col == FMouseInColumn && FMouseBtnLeftDownOrd) opt.state |= QStyle::State_Sunken;
    if (col == FMouseInColumn) opt.state |= QStyle::State_MouseOver;
    XStringGridRap->style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &painter, XStringGridRap);
    // 0-9 / 9-0 for the number and date columns, A-Z / Z-A for the others;
    // the second when the column carries the mark.
    const bool num = col <= 7;
    const bool mark = SortMark(col);
    const QString glyph = num ? (mark ? QStringLiteral("9↑") : QStringLiteral("0↓"))
                              : (mark ? QStringLiteral("Z↑") : QStringLiteral("A↓"));
    QFont f = painter.font();
    f.setPixelSize(std::max(7, b.height() - 6));
    painter.setFont(f);
    painter.drawText(b, Qt::AlignCenter, glyph);
  };
  XStringGridRap->viewport()->installEventFilter(this);
  XStringGridRap->viewport()->setMouseTracking(true);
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
    setWindowTitle(m.Caption);
    FillRapTreeWidget(TreeViewMsg, m.Tree);
  };
  AskSaveFileName = [this](const QString& title, const QString& filter) {
    return QFileDialog::getSaveFileName(this, title, QString(), filter);
  };
  SetCloseButton(false);
  UpdateCommands();
}

TFormRapTP::~TFormRapTP() { FRun.Stop(); }

void TFormRapTP::SetUatName(std::function<QString(int32_t)> uatName) { FOptions.UatName = std::move(uatName); }

void TFormRapTP::SetCloseButton(bool running) {
  ButtonClose->setText(running ? QStringLiteral("&Opriţi execuţia") : QStringLiteral("Închideţi"));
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
  TIniRect r;
  int32_t state = 0;
  ini.ReadFormBounds(kRapTPSection, r, state);
  if (r.Right > r.Left && r.Bottom > r.Top) setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  if (state == 2) setWindowState(Qt::WindowMaximized);
  for (int c = 1; c < kRapTPCols; ++c) {
    const int w = ini.ReadInteger(kRapTPSection, QStringLiteral("GridRapTP%1").arg(c), -1);
    if (w > 0) XStringGridRap->SetColWidths(c, w);
  }
  AlignTotalColumns();
  const int h = ini.ReadInteger(kRapTPSection, QStringLiteral("PanelMsgHeight"), -1);
  if (h >= 100) FPanelMsgJos->resize(FPanelMsgJos->width(), h);
  {
    const QSignalBlocker b1(CheckBoxAddOnlyAnulate), b2(CheckBoxNoAddAnulateTP);
    CheckBoxAddOnlyAnulate->setChecked(ini.ReadBool(kRapTPSection, QStringLiteral("OnlyAnulate"), false));
    CheckBoxNoAddAnulateTP->setChecked(ini.ReadBool(kRapTPSection, QStringLiteral("NoAnulate"), true));
  }
  TPCsvLastFile = ini.ReadString(kRapTPSection, QStringLiteral("TPCsvLastFile"), QString());
}

void TFormRapTP::WriteSettings() {
  if (FSettingsFile.isEmpty()) return;
  TIniFis ini(FSettingsFile, false);
  const QRect g = geometry();
  ini.WriteFormBounds(kRapTPSection, logicalDpiX(), TIniRect{g.left(), g.top(), g.right() + 1, g.bottom() + 1},
                      isMaximized() ? 2 : 0);
  for (int c = 1; c < kRapTPCols; ++c)
    ini.WriteInteger(kRapTPSection, QStringLiteral("GridRapTP%1").arg(c), XStringGridRap->ColWidths(c));
  ini.WriteInteger(kRapTPSection, QStringLiteral("PanelMsgHeight"), FPanelMsgJos->height());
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
  setWindowTitle(FModel.Caption);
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
void TFormRapTP::AlignTotalColumns() {
  XStringGridTotal->SetColWidths(0, 0);
  XStringGridTotal->SetColWidths(1, XStringGridRap->ColWidths(0) + XStringGridRap->ColWidths(1) +
                                        XStringGridRap->ColWidths(2) + 2);
  for (int c = 2; c < kRapTPTotalCols; ++c) XStringGridTotal->SetColWidths(c, XStringGridRap->ColWidths(c + 1));
}

QRect TFormRapTP::GetSortBtnRect(int col) const {
  if (col < 1) return {};
  const QRect cell = XStringGridRap->CellRect(col, 0);
  if (cell.isEmpty()) return {};
  const int h = fontMetrics().height() - 2, w = h + 4;  // the button's picture: one line high
  const int top = cell.bottom() + 1 - (h + 6);
  if (w + 5 < cell.width()) return QRect(cell.right() + 1 - w - 4, top, w + 4, h + 6);
  return QRect(cell.left(), top, cell.width(), h + 6);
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
  if (o != XStringGridRap->viewport()) return QDialog::eventFilter(o, e);
  auto* me = dynamic_cast<QMouseEvent*>(e);
  if (!me) {
    if (e->type() == QEvent::Leave && FMouseInColumn >= 0) {
      FMouseInColumn = -1, FMouseBtnLeftDownOrd = false;
      XStringGridRap->viewport()->update();
    }
    return QDialog::eventFilter(o, e);
  }
  int col = -1, row = -1;
  const bool inCell = XStringGridRap->MouseToCell(me->position().toPoint(), col, row);
  const bool onBtn = inCell && row == 0 && col >= 1 && GetSortBtnRect(col).contains(me->position().toPoint());
  switch (e->type()) {
    case QEvent::MouseMove: {
      const int now = onBtn ? col : -1;
      if (now != FMouseInColumn) {
        FMouseInColumn = now;
        XStringGridRap->viewport()->update();
      }
      XStringGridRap->setToolTip(onBtn ? (SortMark(col) ? QStringLiteral("Sortaţi descrescător")
                                                        : QStringLiteral("Sortaţi crescător"))
                                       : inCell && row > 0 ? CellHint(col, row) : QString());
      break;
    }
    case QEvent::MouseButtonPress:
      HideColorHint();
      if (onBtn && me->button() == Qt::LeftButton) {
        FMouseBtnLeftDownOrd = true;
        FMouseInColumn = col;
        XStringGridRap->viewport()->update();
        return true;  // not a click on the header cell
      }
      break;
    case QEvent::MouseButtonRelease:
      if (FMouseBtnLeftDownOrd) {
        FMouseBtnLeftDownOrd = false;
        XStringGridRap->viewport()->update();
        if (onBtn) SortByColumn(col);
        return true;
      }
      break;
    default:
      break;
  }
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
    LastSortHint = (ascending ? QStringLiteral("Tabelul a fost sortat crescător după coloana „...”")
                              : QStringLiteral("Tabelul a fost sortat descrescător după coloana „...”"))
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
  const QString file = AskSaveFileName(QStringLiteral("Salvează tabelul în fişier"),
                                       QStringLiteral("Fişier csv (*.csv)"));
  // A file held by another program: the user is asked to close it.
  if (file.isEmpty() || !CheckFileWritable(file, 1, false)) return;
  TPCsvLastFile = file;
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
      AskSaveFileName(QStringLiteral("Salvează text în fişier"), QStringLiteral("Fişier text (*.txt)"));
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
