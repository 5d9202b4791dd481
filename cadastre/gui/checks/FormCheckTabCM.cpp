#include "FormCheckTabCM.h"
#include "LangLine.h"
#include "WarningColor.h"

#include "CheckTabTopMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QSignalBlocker>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QCloseEvent>
#include <QShowEvent>
#include <QWindow>
#include <QSaveFile>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "CheckTabKeys.h"
#include "CheckTabHint.h"
#include "DragDock.h"
#include "MsgTreeFind.h"
#include "CheckCMRowCmds.h"
#include "FctStr.h"
#include "HintWindows.h"
#include "ListTreeUtils.h"
#include "CheckTabPlace.h"
#include "MsgSink.h"
#include "MsgTreeDelegate.h"
#include "MsgVUD.h"
#include "CheckTabSaveDlg.h"
#include "MyIniFis.h"
#include "OptVUDLang.h"
#include "ProgressBarProc.h"
#include "ProcessFlag.h"
#include "SafeSave.h"
#include "UtilLstStr.h"
#include "UtilStream.h"
#include "WorkRowStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

// A node with the item it owns (none for group captions and bold lines).
class TMsgNodeCM : public QTreeWidgetItem {
 public:
  std::unique_ptr<TMsgItemBase> Item;
};

TMsgItemBase* CMNodeItem(const QTreeWidgetItem* n) {
  return n ? static_cast<const TMsgNodeCM*>(n)->Item.get() : nullptr;
}
const cm::TMsgItem* CMItemOf(const QTreeWidgetItem* n) { return static_cast<const cm::TMsgItem*>(CMNodeItem(n)); }

std::unique_ptr<cm::TMsgItem> CMPlainLineItem() {
  auto it = std::make_unique<cm::TMsgItem>(cm::pntNone, mtCustom, 0, 0, 0, 0, 0, 0, 0);
  it->OnlyTextInList = true;
  return it;
}

TFormCheckTabCM* gFormCM = nullptr;
TLstOmitErr gLstOmitErrCM{};
int gChildLinesCM = 0;
bool gBatchOpenCM = false;


// The window's lines of the language file, from 3600, with their Romanian texts.
constexpr int kFirstLineCM = 3600;
const char* const kTextsCM[] = {
    "Mesaje cadastre multiple",                                                  // 0 caption
    "Mesaje",                                                                   // 1
    "Stop",                                                                     // 2
    "Mutaţi pe primele rânduri imobilele identificate în lista de mesaje",      // 3
    "Deschideţi o fereastră nouă cu imobilele identificate în lista de mesaje", // 4
    "Ştergeţi din tabel imobilele identificate în lista de mesaje",             // 5
    "Acceptaţi atenţionarea(ările)",                                            // 6
    "Acceptaţi atenţionarea peste tot",                                         // 7
    "Acceptaţi atenţionarea",                                                   // 8
    "Acceptaţi atenţionările",                                                  // 9
    "Arată mesajul",                                                            // 10
    "Salvaţi mesajele",                                                         // 11
    "Sortaţi alfabetic",                                                        // 12
    "Sortaţi după tip mesaj",                                                   // 13
    "Extindeţi toate ...",                                                      // 14
    "Restrângeţi toate ...",                                                    // 15
    "Ştergeţi nodurile selectate",                                              // 16
    "Căutaţi ...",                                                              // 17
    "Căutaţi următorul ...",                                                    // 18
    "Copiaţi",                                                                  // 19
    "Selectaţi tot",                                                            // 20
    "Curăţaţi mesajele",                                                        // 21
    "Mesaj acceptat",                                                           // 22
    "Număr mesaje acceptate: ",                                                 // 23
    "Număr rânduri şterse:  ",                                                  // 24
    "Număr imobile mutate la începutul tabelului:  ",                           // 25
    "Lucrarea acestui mesaj nu mai este în tabel.",                             // 26
    "Textul nu a fost găsit.",                                                  // 27
    "Salvează text în fişier",                                                  // 28
    "Mutaţi",                                                                   // 29
    "Deschideţi",                                                               // 30
    "Ştergeţi",                                                                 // 31
};
constexpr int kTextCountCM = int(sizeof(kTextsCM) / sizeof(kTextsCM[0]));

QString CMText(int i) { return LangLineOr(kFirstLineCM + i, i >= 0 && i < kTextCountCM ? kTextsCM[i] : nullptr); }
// A line without a hint shows its caption as the hint.
QString CMHint(int i) {
  const QString t = OptHint(kFirstLineCM + i);
  return t.isEmpty() ? CMText(i) : t;
}

int CountNodesCM(const QTreeWidget* tree) {
  int n = 0;
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* x) {
    ++n;
    for (int k = 0; k < x->childCount(); ++k) walk(x->child(k));
  };
  for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
  return n;
}

QString ElapsedTextCM(qint64 ms) {
  const qint64 h = ms / 3600000, m = ms / 60000 % 60, s = ms / 1000 % 60, z = ms % 1000;
  return QStringLiteral("%1:%2:%3.%4")
      .arg(h, 2, 10, QChar('0'))
      .arg(m, 2, 10, QChar('0'))
      .arg(s, 2, 10, QChar('0'))
      .arg(z, 3, 10, QChar('0'));
}

}  // namespace

QString ProcessButtonCaption(int imageIndex) {
  static const char* const captions[] = {"&Verificare CM ...    ", "&Opriţi execuţia       ",
                                         "&Verificare SC ... ",    "&Opriţi execuţia        ",
                                         "&Verificare UAT",        "&Opriţi execuţia     "};
  // Their lines of the language file (the built-in text without one).
  static const int lines[] = {9291, 3206, 9006, 3206, 8035, 3206};
  if (imageIndex < 0 || imageIndex >= 6) return QString();
  const QString builtIn = QString::fromUtf8(captions[imageIndex]);
  const QString text = LangLine(lines[imageIndex], captions[imageIndex]);
  return text == builtIn || text.trimmed() == builtIn.trimmed() ? builtIn : text;
}

void SetProcessButtonState(QToolButton* button, int imageIndex) {
  if (!button) return;
  // The width the button had before the change (as laid out, or as it would
  // be before its first showing): the new caption does not widen it.
  const int before = std::max(0, button->isVisible() ? button->width() : button->sizeHint().width());
  button->setProperty("ImageIndex", imageIndex);
  button->setText(ProcessButtonCaption(imageIndex));
  if (before > 0) button->setMaximumWidth(before);
  QCoreApplication::processEvents();
}

// The top bar: the title, the count, the actions on the rows the messages name, Stop and the close button.
void TFormCheckTabCM::BuildTopBar() {
  FPanelMsg = new QWidget(this);
  FPanelMsg->setObjectName(QStringLiteral("PanelMsg"));
  auto* bar = new QHBoxLayout(FPanelMsg);
  bar->setContentsMargins(4, 2, 4, 2);
  bar->setSpacing(6);
  auto* title = new QLabel(CMText(1), this);
  title->setObjectName(QStringLiteral("LabelLstMsg"));
  bar->addWidget(title);
  FLabelContor = new QLabel(this);
  FLabelContor->setObjectName(QStringLiteral("LabelContor"));
  bar->addWidget(FLabelContor);
  bar->addStretch(1);
  auto* act = new QToolBar(this);
  act->setObjectName(QStringLiteral("ToolBarAct"));
  const auto button = [&](const char* name, int text, int hint) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(CMText(text));
    b->setToolTip(CMHint(hint));
    b->setEnabled(false);
    act->addWidget(b);
    return b;
  };
  FSelImobFirst = button("ToolButtonSelImobFirst", 29, 3);
  FOpenSelImob = button("ToolButtonOpenSelImob", 30, 4);
  FDelSelImob = button("ToolButtonDelSelImob", 31, 5);
  bar->addWidget(act);
  FStop = new QToolButton(this);
  FStop->setObjectName(QStringLiteral("ToolButtonStop"));
  FStop->setText(CMText(2));
  FStop->setEnabled(false);
  bar->addWidget(FStop);
  // Closes the window; shown only while it is docked (a floating window has
  // its title bar), off during a run.
  FClose = new QToolButton(this);
  FClose->setObjectName(QStringLiteral("SpeedButtonClose"));
  FClose->setText(QStringLiteral("\u2715"));
  FClose->setToolTip(QStringLiteral("Închideţi"));
  FClose->setAutoRaise(true);
  FClose->setVisible(false);
  bar->addWidget(FClose);
  connect(FClose, &QToolButton::clicked, this, [this] { close(); });
}

// The messages' tree under the top bar, its hint and the dragging that docks the window.
void TFormCheckTabCM::BuildTree() {
  FTree = new QTreeWidget(this);
  FTree->setObjectName(QStringLiteral("TreeViewMsg"));
  FTree->setHeaderHidden(true);
  FTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FTree->setIndentation(19);
  FDelegate = new TMsgTreeDelegate(FTree, [](const QTreeWidgetItem* n) -> const QString* {
    const cm::TMsgItem* it = CMItemOf(n);
    return it && it->IsPartBold ? &it->StrPartBold : nullptr;
  });
  FTree->setItemDelegate(FDelegate);
  FTree->setUniformRowHeights(true);
  FItemHeight96 = SetCheckTreeFont(FTree);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  lay->addWidget(FPanelMsg);
  // A line under the bar while the window floats.
  FBevelTop = new QFrame(this);
  FBevelTop->setObjectName(QStringLiteral("BevelTop"));
  FBevelTop->setFrameShape(QFrame::HLine);
  FBevelTop->setFrameShadow(QFrame::Sunken);
  FBevelTop->setFixedHeight(1);
  lay->addWidget(FBevelTop);
  lay->addWidget(FTree, 1);
  FCheckGridCM = std::make_unique<cm::TCheckGridCM>(this);
  FHint = new TLongTextHint(FTree);
  // Taken by its top bar, the window floats out of the owner's panel or docks
  // into it again; the PDF panel takes no drop meanwhile.
  FSite = std::make_unique<TPanelDock>(
      this, MsgWindowDockParams(Dockable, FClose, FBevelTop, FOwnerPanel, [this](int dpi) { SetSizesToScreenDpi(dpi); },
                                [this] { ShareListKeysWithHost(this, FTree, FSite->Panel()); }));
  new TDragDock(this, this,
                    {.IsDocked = [this] { return IsDocked(); },
                     .CanDock = [this] { return Dockable; },
                     .Panel = [this] { return FOwnerPanel.data(); },
                     .PanelAt =
                         [this](const QPoint& at) {
                           return DockPanelAt ? DockPanelAt(at) : TPanelDock::PanelUnder(FOwnerPanel, at);
                         },
                     .Undock =
                         [this] {
                           QWidget* was = FSite->Panel();
                           SetUndocking();
                           if (UndockedByDrag) UndockedByDrag(was);
                         },
                     .Dock = [this](QWidget* panel) { return DockByDrag ? DockByDrag(panel) : SetDocking(panel); },
                     .DragStarted =
                         [this] {
                           FHint->Hide();
                           if (DockingPanelPdf) DockingPanelPdf->setEnabled(false);
                         },
                     .DragEnded =
                         [this] {
                           if (DockingPanelPdf) DockingPanelPdf->setEnabled(true);
                         }});
}

// The window's events: Stop, the row actions and the tree.
void TFormCheckTabCM::ConnectWindow() {
  connect(FStop, &QToolButton::clicked, this, [this] {
    if (CloseSplitView) CloseSplitView();
    ShowHintNearTable(QStringLiteral("\r\n      Oprire forţată. Aşteptaţi ...      \r\n"));
    if (ToolButtonCheckData) ToolButtonCheckData->setEnabled(false);
    ProcessRunning.store(false);
    StopCheck();
  });
  connect(FSelImobFirst, &QToolButton::clicked, this, [this] { ToolButtonSelImobFirstClick(); });
  connect(FOpenSelImob, &QToolButton::clicked, this, [this] { ToolButtonOpenSelImobClick(); });
  connect(FDelSelImob, &QToolButton::clicked, this, [this] { ToolButtonDelSelImobClick(); });
  connect(FTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem*, QTreeWidgetItem*) {
    if (FStopChange) return;
    FStopSelectEnt = false;
    GoToMsg(false, false);
  });
  connect(FTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem*, int) {
    if (CloseSplitView) CloseSplitView();
    FStopSelectEnt = false;
    FLastChangeValue = true;
    GoToMsg(false, true);
  });
  connect(FTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int) {
    FStopSelectEnt = true;
    GoToMsg(true, false);
  });
  FTree->installEventFilter(this);
  FTree->viewport()->installEventFilter(this);
}

// The messages' menu, on the tree and, for the docking toggle, on the top bar.
void TFormCheckTabCM::BuildPopupMenu() {
  FPopup = new QMenu(this);
  const auto add = [this](const char* name, const QString& caption, const QKeySequence& key, bool duringProcess,
                          std::function<void()> fn) {
    QAction* a = FPopup->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) {
      a->setShortcut(key);
      a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      FTree->addAction(a);
    }
    connect(a, &QAction::triggered, this, [this, fn, duringProcess] {
      FHint->Hide();
      if (duringProcess || !ProcessRunning.load()) fn();
    });
  };
  add("WarnAccepted", CMText(6), QKeySequence(Qt::CTRL | Qt::Key_T), false, [this] { WarnAcceptedClick(); });
  add("WarnAcceptedForAll", CMText(7), {}, false, [this] { WarnAcceptedForAllClick(); });
  FPopup->addSeparator();
  add("ShowMsg", CMText(10) + QStringLiteral("\tAlt+Click"), {}, false, [this] {
    const TMsgItemBase* it = CMNodeItem(FTree->currentItem());
    if (it) ShowMsgByKind(uint8_t(it->MsgDlgType), FTree->currentItem()->text(0));
  });
  add("SaveMsg", CMText(11), {}, false, [this] {
    const QString file = AskSaveMsgTextFile(this, CMText(28));
    if (file.isEmpty()) return;
    if (!SaveMsgToFile(file)) {
      ShowErrSaveFile(file);
      return;
    }
    if (OpenDirSaved) ShowInExplorer(file, true);
  });
  add("SortMsg", CMText(12), {}, true, [this] { SortAllByText(); });
  add("SortByMsgType", CMText(13), {}, true, [this] { SortAllByType(); });
  add("Expand", CMText(14), {}, false, [this] { FTree->expandAll(); });
  add("Collapse", CMText(15), {}, false, [this] { FTree->collapseAll(); });
  add("DelNode", CMText(16), QKeySequence(Qt::Key_Delete), false, [this] {
    FStopChange = true;
    QList<QTreeWidgetItem*> sel = FTree->selectedItems();
    // Children first, so that a parent deleted with its children is not met again.
    const auto depth = [](QTreeWidgetItem* n) {
      int d = 0;
      for (; n->parent(); n = n->parent()) ++d;
      return d;
    };
    std::stable_sort(sel.begin(), sel.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) { return depth(a) > depth(b); });
    for (QTreeWidgetItem* n : sel) {
      for (auto& g : FGroupNodes)
        if (g == n) g = nullptr;
      if (FLastPrincNode == n) FLastPrincNode = nullptr;
      delete n;
    }
    RecaptionGroups();
    FStopChange = false;
  });
  // The tree's find window (its options, the question at the end of the
  // tree, the text found nowhere told), and the last search repeated.
  add("FindMsg", CMText(17), QKeySequence(Qt::CTRL | Qt::Key_F), false, [this] {
    ui::HideColorHint();
    ui::ShowTreeFindDialog(FTree, QString());
  });
  add("FindNextMsg", CMText(18), QKeySequence(Qt::Key_F3), false, [this] {
    ui::HideColorHint();
    ui::TreeFindNext(FTree, QString());
  });
  add("CopyMsg", CMText(19), QKeySequence(Qt::CTRL | Qt::Key_C), false, [this] {
    QStringList out;
    for (QTreeWidgetItem* n : FTree->selectedItems()) out << n->text(0);
    QApplication::clipboard()->setText(out.join(QStringLiteral("\r\n")));
  });
  add("SelectAllMsg", CMText(20), QKeySequence(Qt::CTRL | Qt::Key_A), false, [this] {
    FStopChange = true;
    FTree->selectAll();
    FStopChange = false;
  });
  add("ClearMsg", CMText(21), QKeySequence(Qt::SHIFT | Qt::Key_Delete), false, [this] { ClearAllMsg(); });
  {
    // The docking toggle: kept as the window's state and in its settings.
    QAction* a = FPopup->addAction(LangLineOr(3636, "Fereastră ancorabilă"));
    a->setObjectName(QStringLiteral("Dockable"));
    a->setCheckable(true);
    a->setChecked(Dockable);
    connect(a, &QAction::toggled, this, [this](bool on) {
      Dockable = on;
      if (!on && IsDocked()) SetUndocking();
    });
    // The same toggle in the top bar's menu, kept in step.
    FPopupWin = BuildTopBarMenu(this, FPanelMsg, a, a->text(), Dockable);
    FPanelMsg->installEventFilter(this);
  }
  FTree->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FTree, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    if (!FPopupAttached) return;
    SetEnableMenuItems();
    FPopup->popup(FTree->viewport()->mapToGlobal(p));
  });
}

TFormCheckTabCM::TFormCheckTabCM(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setObjectName(QStringLiteral("FormCheckTabCM"));
  SetCheckWindowFont(this);
  setWindowTitle(CMText(0));
  setMinimumSize(160, 120);
  resize(636, 309);
  // The top bar: a click on it gives the tree the focus; its menu holds the
  // docking toggle.
  BuildTopBar();
  BuildTree();
  StartProgram = [](const QString& program, const QStringList& args) {
    return QProcess::startDetached(program, args);
  };

  ConnectWindow();
  BuildPopupMenu();
}

TFormCheckTabCM::~TFormCheckTabCM() {
  StopCheck();
  FCheckGridCM.reset();
  if (gFormCM == this) gFormCM = nullptr;
}

void TFormCheckTabCM::SetXStringGridParc(TWorkRowStore* rows, TXStringGrid* grid) {
  FRows = rows;
  FGrid = grid;
}

QTreeWidgetItem* TFormCheckTabCM::NewNode(const QString& text, std::unique_ptr<TMsgItemBase> item) {
  auto* n = new TMsgNodeCM;
  n->setText(0, text);
  if (!item) {
    QFont f = FTree->font();
    f.setBold(true);
    n->setFont(0, f);
  } else if (item->AcceptedError) {
    n->setForeground(0, FTree->palette().color(QPalette::Disabled, QPalette::Text));
  } else if (item->MsgDlgType == mtWarning && IsMaroonWarningVUD(item->MsgNumber)) {
    n->setForeground(0, WarningLineColor(FTree->palette()));
  }
  SetMsgNodeKind(n, item.get());
  n->Item = std::move(item);
  return n;
}

QTreeWidgetItem* TFormCheckTabCM::LastTopNode() const {
  const int n = FTree->topLevelItemCount();
  return n > 0 ? FTree->topLevelItem(n - 1) : nullptr;
}

void TFormCheckTabCM::ClearAll() {
  if (FHint) FHint->Hide();
  FStopChange = true;
  FTree->clear();
  FStopChange = false;
  std::fill(std::begin(FGroupNodes), std::end(FGroupNodes), nullptr);
  FLastPrincNode = nullptr;
}

void TFormCheckTabCM::AddGroupNode(int group, const QString& caption) {
  QTreeWidgetItem* n = NewNode(caption, nullptr);
  FTree->addTopLevelItem(n);
  if (group > 0 && group < cm::pntGroupCount) FGroupNodes[group] = n;
}

void TFormCheckTabCM::SetGroupText(int group, const QString& text) {
  if (group > 0 && group < cm::pntGroupCount && FGroupNodes[group]) FGroupNodes[group]->setText(0, text);
}

void TFormCheckTabCM::AddMsgNode(int group, const QString& text, std::unique_ptr<TMsgItemBase> item) {
  QTreeWidgetItem* parent = group > 0 && group < cm::pntGroupCount ? FGroupNodes[group] : nullptr;
  QTreeWidgetItem* n = NewNode(text, std::move(item));
  if (parent)
    parent->addChild(n);
  else
    FTree->addTopLevelItem(n);
}

void TFormCheckTabCM::SetCounterText(const QString& text) { FLabelContor->setText(text); }

void TFormCheckTabCM::SortGroup(int group, const TLess& less) {
  QTreeWidgetItem* g = group > 0 && group < cm::pntGroupCount ? FGroupNodes[group] : nullptr;
  if (!g) return;
  QList<QTreeWidgetItem*> kids = g->takeChildren();
  std::stable_sort(kids.begin(), kids.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
    return less(a->text(0), CMNodeItem(a), b->text(0), CMNodeItem(b));
  });
  g->addChildren(kids);
}

void TFormCheckTabCM::BeginUpdate() { FTree->setUpdatesEnabled(false); }
void TFormCheckTabCM::EndUpdate() { FTree->setUpdatesEnabled(true); }

QTreeWidgetItem* TFormCheckTabCM::AddLineTextMsg(const QString& text, bool isChild, bool expand, bool isBold) {
  QTreeWidgetItem* n = NewNode(text, isBold ? nullptr : CMPlainLineItem());
  if (isChild && FLastPrincNode) {
    FLastPrincNode->addChild(n);
    if (expand && !FLastPrincNode->isExpanded()) FLastPrincNode->setExpanded(true);
  } else {
    FTree->addTopLevelItem(n);
    FLastPrincNode = n;
  }
  return n;
}

QTreeWidgetItem* TFormCheckTabCM::AddLineTextMsg(const QString& text, bool isChild, bool expand,
                                                 QTreeWidgetItem* addToNode, int col, int row, int32_t idChkSum,
                                                 bool sendToFileCM, int rowFileCM, const QString& strPartBold,
                                                 bool isPartBold) {
  int selColWidth = 0;
  if (col < 0) {
    col = 1;
    selColWidth = (FRows ? FRows->ColCount() : int(cm::colCountCM)) - 1;
  }
  auto item = std::make_unique<cm::TMsgItem>(cm::pntNone, mtCustom, 0, col, row, selColWidth, 0, 0, idChkSum);
  item->SendToFileCM = sendToFileCM;
  item->RowFileCM = rowFileCM;
  item->StrPartBold = strPartBold;
  item->IsPartBold = isPartBold;
  if (FRows) {
    const cm::TRowIdentity id = cm::RowIdentity(*FRows, row);
    item->RowIdNrLucr = id.NrLucr;
    item->RowIdEnt = id.IdEnt;
  }
  QTreeWidgetItem* n = NewNode(text, std::move(item));
  QTreeWidgetItem* parent = addToNode ? addToNode : FLastPrincNode;
  if (isChild && parent) {
    parent->addChild(n);
    if (expand && !parent->isExpanded()) parent->setExpanded(true);
  } else {
    FTree->addTopLevelItem(n);
    FLastPrincNode = n;
  }
  return n;
}

void TFormCheckTabCM::ClearAllMsg() {
  FileCompareCM.clear();
  FHint->Hide();
  // A large result takes a while to free: the user is told beside the table.
  const bool wait = FHasManyMessges;
  if (wait) ShowHintNearTable(QStringLiteral("\r\n   Se curăţă mesajele de verificare ...   \r\n"));
  ClearAll();
  if (wait) ui::HideColorHint();
  FHasManyMessges = false;
  FLabelContor->clear();
  FSelImobFirst->setEnabled(false);
  FOpenSelImob->setEnabled(false);
  FDelSelImob->setEnabled(false);
  FStop->setEnabled(false);
}

bool TFormCheckTabCM::GetHasMsgWithImob() const { return !RowMsgItems().empty(); }

std::vector<const cm::TMsgItem*> TFormCheckTabCM::RowMsgItems() const {
  std::vector<const cm::TMsgItem*> out;
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
    const cm::TMsgItem* it = CMItemOf(n);
    if (it && !it->OnlyTextInList && it->Row > 0) out.push_back(it);
    for (int k = 0; k < n->childCount(); ++k) walk(n->child(k));
  };
  for (int i = 0; i < FTree->topLevelItemCount(); ++i) walk(FTree->topLevelItem(i));
  return out;
}

void TFormCheckTabCM::EnableRowButtons() {
  const bool on = GetHasMsgWithImob();
  FOpenSelImob->setEnabled(on);
  FDelSelImob->setEnabled(on);
  FSelImobFirst->setEnabled(on);
}

int TFormCheckTabCM::GetSelectionWithWarn() const {
  if (ProcessRunning.load()) return 0;
  int n = 0;
  for (QTreeWidgetItem* s : FTree->selectedItems()) {
    const cm::TMsgItem* it = CMItemOf(s);
    if (it && !it->OnlyTextInList && it->MsgDlgType == mtWarning && it->MsgNumber >= 500 && it->MsgNumber <= 562) ++n;
  }
  return n;
}

void TFormCheckTabCM::SetEnableMenuItems() {
  const auto set = [this](const char* name, bool on, const QString* caption = nullptr) {
    if (QAction* a = FPopup->findChild<QAction*>(QString::fromLatin1(name))) {
      a->setEnabled(on);
      if (caption) a->setText(*caption);
    }
  };
  const int warn = GetSelectionWithWarn();
  const QString cap = CMText(warn < 2 ? 8 : 9);
  set("WarnAccepted", warn > 0, &cap);
  set("WarnAcceptedForAll", warn == 1);
  const bool hasNodes = FTree->topLevelItemCount() > 0;
  const bool hasSel = !FTree->selectedItems().isEmpty();
  // The message shown is the selected one: a current line left unselected is not.
  QTreeWidgetItem* current = FTree->currentItem();
  const TMsgItemBase* it = current && current->isSelected() ? CMNodeItem(current) : nullptr;
  set("ShowMsg", it && (it->MsgDlgType == mtWarning || it->MsgDlgType == mtError));
  set("SaveMsg", hasNodes);
  set("SortMsg", hasNodes);
  set("SortByMsgType", hasNodes);
  set("Expand", hasNodes);
  set("Collapse", hasNodes);
  set("DelNode", hasSel);
  // Finding is always offered; on an empty list it says that nothing was found.
  set("FindMsg", true);
  set("FindNextMsg", true);
  set("CopyMsg", hasSel);
  set("ClearMsg", hasNodes);
}

void TFormCheckTabCM::CheckCM(int32_t siruta, int32_t sirsup, int priorityIdx, uint8_t destTerenType,
                              bool ordMsgErrTip, int fromRow, int toRow) {
  if (FIsCheckStarted || !FRows) return;
  FStartMs = QDateTime::currentMSecsSinceEpoch();
  ui::HideColorHint();
  ClearAllMsg();
  if (ProgressBarProc) {
    ProgressBarProc->show();
    ProgressBarProc->Circular(true, false);
  }
  SetProcessButtonState(ToolButtonCheckData, 1);
  FSelImobFirst->setEnabled(false);
  FOpenSelImob->setEnabled(false);
  FDelSelImob->setEnabled(false);
  FStop->setEnabled(true);
  FClose->setEnabled(false);
  FLabelContor->clear();
  ProcessRunning.store(true);
  SetTreePopupAttached(false);
  FCheckGridCM->SetValues(siruta, sirsup, destTerenType);
  FCheckGridCM->SetOrdMsgErrTip(ordMsgErrTip);
  FCheckGridCM->SetLstOmitErr(gLstOmitErrCM);
  if (FGrid) {
    std::vector<QString> captions;
    for (int c = 0; c < FGrid->ColCount(); ++c)
      captions.push_back(FGrid->Columns(c) ? FGrid->Columns(c)->Caption() : QString());
    FCheckGridCM->SetColCaptions(std::move(captions));
  }
  FIsCheckStarted = true;
  const int from = fromRow >= FRows->FixedRows() ? fromRow : FRows->FixedRows();
  const int to = toRow >= from && toRow < FRows->RowCount() ? toRow : FRows->RowCount() - 1;
  FCheckGridCM->StartCheckAll(*FRows, from, to, priorityIdx, true,
                              [this](TCheckEngine*) { FinalizeCheckCM(FCheckGridCM.get()); });
}

QTreeWidgetItem* TFormCheckTabCM::FindFirstErrNode() const {
  for (int i = 0; i < FTree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* t = FTree->topLevelItem(i);
    for (int k = 0; k < t->childCount(); ++k) {
      const TMsgItemBase* it = CMNodeItem(t->child(k));
      if (it && (it->MsgDlgType == mtError || it->MsgDlgType == mtConfirmation)) return t->child(k);
    }
  }
  return nullptr;
}

void TFormCheckTabCM::FinalizeCheckCM(cm::TCheckGridCM* sender) {
  cm::TCheckGridCM& c = sender ? *sender : *FCheckGridCM;
  FHasManyMessges = CountNodesCM(FTree) > 40000;
  const bool invalid = c.HasMessagesErr();
  if (!c.IsValid() && invalid) QApplication::beep();
  AddLineTextMsg(QString(60, QChar('_')), false, false, false);
  QTreeWidgetItem* select = nullptr;
  if (c.AllDone()) {
    EnableRowButtons();
    AddLineTextMsg(invalid ? QStringLiteral("Date invalide") : QStringLiteral("Date valide"), false, false, true);
    const struct {
      int Count;
      const char16_t* Text;
    } counts[] = {{c.CountMsgErr(), u"Număr mesaje de eroare: "},
                  {c.CountMsgErrAccept(), u"Număr mesaje de eroare acceptate: "},
                  {c.CountMsgConfirm(), u"Număr mesaje de confirmare: "},
                  {c.CountMsgAtent(), u"Număr mesaje de atenţionare: "},
                  {c.CountMsgAtentAccept(), u"Număr mesaje de atenţionare acceptate: "}};
    for (const auto& k : counts)
      if (k.Count > 0)
        AddLineTextMsg(QStringLiteral("     ") + QString::fromUtf16(k.Text) + QString::number(k.Count), false, false,
                       false);
    if (invalid && SelFirstErr) select = FindFirstErrNode();
  } else {
    FSelImobFirst->setEnabled(false);
    FOpenSelImob->setEnabled(false);
    FDelSelImob->setEnabled(false);
    AddLineTextMsg(QStringLiteral("Oprire forţată. Aşteptaţi ..."), false, false, true);
  }
  FStop->setEnabled(false);
  FLastPrincNode = nullptr;
  AddLineTextMsg(QStringLiteral("Timp scurs: ") + ElapsedTextCM(QDateTime::currentMSecsSinceEpoch() - FStartMs), false,
                 false, false);
  QTreeWidgetItem* last = AddLineTextMsg(QString(), false, false, false);
  SetProcessButtonState(ToolButtonCheckData, 0);
  FClose->setEnabled(true);
  ProcessRunning.store(false);
  if (ExtAllNode) FTree->expandAll();
  FStopChange = true;
  if (select) {
    FTree->clearSelection();
    FTree->setCurrentItem(select);
  } else {
    FTree->setCurrentItem(last);
  }
  FStopChange = false;
  if (select) GoToMsg(false, false);
  FTree->scrollToItem(FTree->currentItem());
  if (FTree->isVisible()) FTree->setFocus();
  SetEnableMenuItems();
  SetTreePopupAttached(true);
  if (ProgressBarProc) {
    ProgressBarProc->GoToFinalProces();
    ProgressBarProc->hide();
  }
  FIsCheckStarted = false;
  if (ToolButtonCheckData) ToolButtonCheckData->setEnabled(true);
}

void TFormCheckTabCM::AddFromList(cm::TCheckGridCM& checker) {
  ClearAllMsg();
  std::vector<TCheckEngine::TListEntry> list = checker.TakeListItems();
  BeginUpdate();
  int p = 0;
  for (auto& e : list) {
    ++p;
    if (e.Item && e.Item->OnlyTextInList) {
      FTree->addTopLevelItem(NewNode(e.Text, std::move(e.Item)));
      FLastPrincNode = LastTopNode();
    } else if (e.Item) {
      const int group = e.Item->PrincNodeType;
      AddMsgNode(group, e.Text, std::move(e.Item));
    } else if (p <= 7) {
      AddGroupNode(p, e.Text);
    } else {
      FTree->addTopLevelItem(NewNode(e.Text, nullptr));
      FLastPrincNode = LastTopNode();
    }
  }
  EndUpdate();
  FLabelContor->setText(QStringLiteral("(") + QString::number(checker.CountMsg()) + QStringLiteral(")"));
  EnableRowButtons();
}

void TFormCheckTabCM::SetTreePopupAttached(bool on) {
  FPopupAttached = on;
  AttachTreePopup(FTree, FPopup, on);
}

int TFormCheckTabCM::ItemHeight() const { return FDelegate->ItemHeight; }

void TFormCheckTabCM::SetSizesToScreenDpi(int newPPI) {
  if (newPPI <= 0) return;
  // Screen fonts, the style's tree colours and the line height; the lines laid out again.
  ApplyMsgTreeDpi(FTree, FDelegate, FItemHeight96, newPPI);
  update();
}

void TFormCheckTabCM::ScreenChanged() { SetSizesToScreenDpi(WidgetScreenDpi(this)); }

void TFormCheckTabCM::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The form that was active when the window came up; the window follows
  // its own screen's resolution from now on.
  if (QWidget* active = QApplication::activeWindow(); active && active != window()) FActiveForm = active;
  if (!FScreenHooked && window()->windowHandle()) {
    FScreenHooked = true;
    connect(window()->windowHandle(), &QWindow::screenChanged, this, [this](QScreen*) { ScreenChanged(); });
  }
  ScreenChanged();
  update();
}

void TFormCheckTabCM::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  if (e->spontaneous()) return;
  FActiveForm = nullptr;
  if (FHint) FHint->Hide();
  if (AfterHideEvent) AfterHideEvent();
}

void TFormCheckTabCM::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::ActivationChange) {
    // Activated or not, the hints go; activated, the sizes follow the screen.
    if (FHint) FHint->Hide();
    ui::HideColorHint();
    if (isActiveWindow()) ScreenChanged();
  }
}

void TFormCheckTabCM::closeEvent(QCloseEvent* e) {
  if (FHint) FHint->Hide();
  ui::HideColorHint();
  ui::CloseTreeFindDialog();
  SetProcessButtonState(ToolButtonCheckData, 0);
  ProcessRunning.store(false);
  StopCheck();
  if (ProgressBarProc) {
    ProgressBarProc->GoToFinalProces();
    ProgressBarProc->hide();
  }
  QWidget::closeEvent(e);
}

void TFormCheckTabCM::StopCheck() {
  FStop->setEnabled(false);
  SetTreePopupAttached(true);
  if (!FIsCheckStarted || !FCheckGridCM) return;
  FCheckGridCM->Stop();
  FCheckGridCM->WaitForWorkers();
}

void TFormCheckTabCM::ShowHintNearTable(const QString& text) {
  QWidget* near = FGrid ? static_cast<QWidget*>(FGrid) : static_cast<QWidget*>(FTree);
  ui::ShowColorHint(near, text, 0, true, false, 0);
}

TSendCadCmd* TFormCheckTabCM::CadSender() {
  if (SendCadCmd) return SendCadCmd.get();
  if (GetCadWnd() == 0 && !CadWindowIsAvailable(OwnMainWindow)) return nullptr;
  if (!FCadSender) FCadSender = std::make_unique<TSendCadCmd>(OwnMainWindow);
  return FCadSender.get();
}

void TFormCheckTabCM::MarkInCad(const cm::TMsgItem& item, bool col1) {
  if (!CadSender()) return;
  if (!EvitSelImobErr) {
    QEventLoop pause;
    QTimer::singleShot(500, &pause, &QEventLoop::quit);
    pause.exec();
  }
  TSendCadCmd* sender = CadSender();
  if (!sender) return;
  if (item.IsLine)
    sender->AddCmdZoomMarkLine(item.PX1, item.PY1, item.PX2, item.PY2);
  else
    sender->AddCmdZoomMarkPnt(item.PX1, item.PY1, item.DrawCircle, col1 ? QStringLiteral("1.0") : QString());
  sender->Execute();
}

void TFormCheckTabCM::PressEnter() {
  GoToMsg(FLastChangeValue, true);
  FLastChangeValue = !FLastChangeValue;
}

void TFormCheckTabCM::GoToMsg(bool edit, bool toFile) {
  QTreeWidgetItem* n = FTree->currentItem();
  const cm::TMsgItem* item = CMItemOf(n);
  if (!item || item->OnlyTextInList) return;
  const bool avoid = EvitSelImobErr && item->UseMark && CadSender();
  if (FRows && FGrid && item->Col > 0) {
    const int colCount = FRows->ColCount(), rowCount = FRows->RowCount();
    const int w = item->SelColWidth;
    if (item->Row == 0) {
      if (w < 2) {
        if (!(avoid && item->Col == 1)) FGrid->SelectCol(item->Col);
        if (!toFile && item->UseMark) MarkInCad(*item, false);
      } else {
        FGrid->MarkSelection(item->Col, FRows->FixedRows(), item->Col + w - 1, rowCount - 1);
      }
    } else if (item->Row > 0) {
      const int row = cm::MsgRow(*FRows, *item);
      if (row < 0) {
        // The work was deleted since the message was made: nothing is selected.
        ShowHintNearTable(CMText(26));
        return;
      }
      if (row >= rowCount || item->Col >= colCount) return;
      int rowNext = row;
      if (item->RowNext != item->Row) {
        const cm::TRowIdentity nid{item->RowNextIdNrLucr, item->RowNextIdEnt};
        rowNext = nid.IsEmpty() ? item->RowNext : cm::FindRowByIdentity(*FRows, nid, item->RowNext);
      }
      const bool nextIsOther = rowNext != row && rowNext >= FRows->FixedRows() && rowNext < rowCount;
      if (edit) {
        if (item->UseCellValue) {
          FGrid->SetCol(item->Col);
          FGrid->SetRow(row);
          FRows->BeginUndoStep();
          FRows->SetCellRecorded(item->Col, row, item->CellValue);
          FRows->EndUndoStep();
        } else if (!nextIsOther) {
          FGrid->SetCol(item->Col);
          FGrid->SetRow(row);
          if (EditCellEvent) EditCellEvent(item->Col, row, item->IdChkSum);
        } else {
          const int target = item->ColNext > 0 && w <= 1 ? item->ColNext : item->Col;
          FGrid->SetRow(rowNext);
          if (target == 1) FGrid->MarkSelection(1, rowNext, 1, rowNext);
          if (w < 2)
            FGrid->SetCol(target);
          else
            FGrid->MarkSelection(target, rowNext, target + w - 1, rowNext);
        }
      } else {
        FGrid->SetCol(item->Col == 1 ? (avoid ? int(cm::colImobile) : 1) : item->Col);
        FGrid->SetRow(row);
        if (!FStopSelectEnt) {
          if (w >= 2) {
            FGrid->MarkSelection(item->Col, row, item->Col + w - 1, row);
          } else {
            FGrid->SetCol(avoid && item->Col == 1 ? int(cm::colImobile) : item->Col);
            if (!toFile && item->UseMark) MarkInCad(*item, item->Col == 1);
          }
        }
      }
    }
  }
  if (toFile && item->SendToFileCM && !FileCompareCM.isEmpty()) JumpToComparedFile(*item);
}

void TFormCheckTabCM::JumpToComparedFile(const cm::TMsgItem& item) {
  const QString text = QString::number(item.Col) + QLatin1Char(';') + QString::number(item.RowFileCM) +
                       QLatin1Char(';') + FileCompareCM;
  for (const WindowInfo& w : EnumBusWindows()) {
    if (w.className != GenCMClassName || w.handle == OwnMainWindow) continue;
    const SendResult r = SendCopyData(w.handle, OwnMainWindow, 10010, text);
    QCoreApplication::processEvents();
    if (r.delivered && r.answer == 10014) {
      RequestActivateWindow(w.handle);
      return;
    }
  }
  if (!QFileInfo::exists(FileCompareCM) || !StartProgram) return;
  // An argument vector: the file name is never read by a shell.
  if (StartProgram(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("/CM"), FileCompareCM, QString::number(item.Col), QString::number(item.RowFileCM)}) &&
      StartWaitMs > 0) {
    QEventLoop wait;
    QTimer::singleShot(StartWaitMs, &wait, &QEventLoop::quit);
    wait.exec();
  }
}

void TFormCheckTabCM::RecaptionGroups() {
  int sum = 0;
  for (int i = 0; i < FTree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* t = FTree->topLevelItem(i);
    const QString text = t->text(0);
    const int b = int(text.indexOf(QChar('[')));
    if (b < 0) continue;
    t->setText(0, text.left(b).trimmed() + QStringLiteral(" [") + QString::number(t->childCount()) + QStringLiteral("]"));
    sum += t->childCount();
  }
  FLabelContor->setText(QStringLiteral("(") + QString::number(sum) + QStringLiteral(")"));
}

void TFormCheckTabCM::AcceptNodes(const std::vector<QTreeWidgetItem*>& nodes, int nodesAtStart) {
  if (!FRows) return;
  std::vector<const cm::TMsgItem*> items;
  for (QTreeWidgetItem* n : nodes) items.push_back(CMItemOf(n));
  ProcessRunning.store(true);
  FStopChange = true;
  FRows->BeginUpdate();
  FTree->setUpdatesEnabled(false);
  cm::AcceptWarnings(*FRows, items);
  // Deleting many nodes of a large tree is slow: beyond 500 accepted in a
  // tree of 10001 nodes or more they are only relabelled.
  const bool relabel = nodes.size() > 500 && nodesAtStart >= 10001;
  for (QTreeWidgetItem* n : nodes) {
    if (relabel)
      n->setText(0, CMText(22));
    else
      delete n;
  }
  RecaptionGroups();
  FTree->clearSelection();
  FTree->setUpdatesEnabled(true);
  FRows->EndUpdate();
  FStopChange = false;
  ProcessRunning.store(false);
}

void TFormCheckTabCM::WarnAcceptedClick() {
  if (ProcessRunning.load() || !FRows || FTree->selectedItems().isEmpty()) return;
  const int atStart = CountNodesCM(FTree);
  std::vector<QTreeWidgetItem*> nodes;
  QList<QTreeWidgetItem*> sel = FTree->selectedItems();
  for (auto it = sel.rbegin(); it != sel.rend(); ++it) {
    const cm::TMsgItem* m = CMItemOf(*it);
    if (m && cm::IsAcceptableWarning(*m, *FRows)) nodes.push_back(*it);
  }
  AcceptNodes(nodes, atStart);
}

void TFormCheckTabCM::WarnAcceptedForAllClick() {
  if (ProcessRunning.load() || !FRows || FTree->selectedItems().isEmpty()) return;
  const cm::TMsgItem* primary = CMItemOf(FTree->currentItem());
  if (!primary || !cm::IsAcceptableWarning(*primary, *FRows)) return;
  const int number = primary->MsgNumber;
  const int atStart = CountNodesCM(FTree);
  std::vector<QTreeWidgetItem*> all;
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
    all.push_back(n);
    for (int k = 0; k < n->childCount(); ++k) walk(n->child(k));
  };
  for (int i = 0; i < FTree->topLevelItemCount(); ++i) walk(FTree->topLevelItem(i));
  std::vector<QTreeWidgetItem*> nodes;
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    const cm::TMsgItem* m = CMItemOf(*it);
    if (m && m->MsgNumber == number && cm::IsAcceptableWarning(*m, *FRows)) nodes.push_back(*it);
  }
  const int count = int(nodes.size());
  AcceptNodes(nodes, atStart);
  LastAcceptedForAll = count;
  ui::ShowColorHint(FTree, QStringLiteral("\r\n    ") + CMText(23) + QString::number(count) + QStringLiteral("    \r\n"),
                    0, true, false, 0);
}

void TFormCheckTabCM::ToolButtonDelSelImobClick() {
  if (ProcessRunning.load()) return;
  ui::HideColorHint();
  if (CloseSplitView) CloseSplitView();
  if (!FRows || FTree->topLevelItemCount() == 0 || !GetHasMsgWithImob()) return;
  if (AskQuestionVUD(3010) != 6) return;
  TSendCadCmd* sender = CadSender();
  const bool deleteEntities = sender && AskQuestionVUD(3011) == 6;
  FRows->BeginUpdate();
  const int marked = cm::MarkMsgRows(*FRows, RowMsgItems());
  if (marked == cm::CountDataRows(*FRows) && AskQuestionVUD(327) != 6) {
    cm::ClearMarks(*FRows);
    FRows->EndUpdate();
    return;
  }
  QStringList words;
  words << QString::number(CadLinkMainWindow()) << QString::number(OwnMainWindow);
  int last = -1;
  const int n = cm::DeleteMarkedRows(*FRows, deleteEntities ? &words : nullptr, &last);
  if (n > 0 && FGrid) {
    FGrid->SetCol(1);
    FGrid->SetRow(last);
  }
  FRows->EndUpdate();
  if (n > 0) FRows->SetModified(true);
  ClearAllMsg();
  ShowHintNearTable(QStringLiteral("\r\n    ") + CMText(24) + QString::number(n) + QStringLiteral("    \r\n"));
  if (deleteEntities && !ExchFile.isEmpty()) {
    // The list goes into the exchange file first; the command follows through
    // the sender's paced queue (no sleep of this thread).
    const QString text = words.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    bool written = false;
    TSaveResult result;
    for (int k = 0; k < 3 && !written; ++k) {
      if (k > 0) MsgSink().Sleep(200);
      bool createFailed = false;
      written = WriteFileSafely(ExchFile, text.toUtf8(), createFailed, &result);
    }
    if (!written) {
      ShowErrSaveResult(ExchFile, result);
      return;
    }
    sender->WinCadBringToTop();
    sender->AddCmd(QStringLiteral("+DelEntImob "));
    sender->Execute();
  }
}

void TFormCheckTabCM::ToolButtonSelImobFirstClick() {
  if (ProcessRunning.load()) return;
  ui::HideColorHint();
  if (CloseSplitView) CloseSplitView();
  if (!FRows || FTree->topLevelItemCount() == 0 || !GetHasMsgWithImob()) return;
  if (FGrid) FGrid->ForceToStopCellEditing();
  const int marked = cm::MarkMsgRows(*FRows, RowMsgItems());
  if (marked == cm::CountDataRows(*FRows)) {
    cm::ClearMarks(*FRows);
    return;
  }
  const int n = cm::MoveMarkedRowsToTop(*FRows);
  if (FGrid && n > 0) {
    FGrid->SetCol(cm::colNrLucr);
    FGrid->SetRow(FRows->FixedRows());
    FGrid->MarkSelection(FRows->FixedCols(), FRows->FixedRows(), FRows->ColCount() - 1, FRows->FixedRows() + n - 1);
  }
  ClearAllMsg();
  ShowHintNearTable(QStringLiteral("\r\n    ") + CMText(25) + QString::number(n) + QStringLiteral("    \r\n"));
}

void TFormCheckTabCM::ToolButtonOpenSelImobClick() {
  if (ProcessRunning.load()) return;
  ui::HideColorHint();
  if (CloseSplitView) CloseSplitView();
  if (!FRows || FTree->topLevelItemCount() == 0 || !GetHasMsgWithImob()) return;
  const int marked = cm::MarkMsgRows(*FRows, RowMsgItems());
  if (marked == cm::CountDataRows(*FRows) && AskQuestionVUD(326) != 6) return;
  // The marks stay for the owner.
  if (OpenSelImobToFileEvent) OpenSelImobToFileEvent();
}

void TFormCheckTabCM::SortAllByText() {
  for (int g = 1; g < cm::pntGroupCount; ++g)
    SortGroup(g, [](const QString& a, const TMsgItemBase*, const QString& b, const TMsgItemBase*) {
      return CompareLogical(a, b) < 0;
    });
}

void TFormCheckTabCM::SortAllByType() {
  for (int g = 1; g < cm::pntGroupCount; ++g)
    SortGroup(g, [](const QString& a, const TMsgItemBase* x, const QString& b, const TMsgItemBase* y) {
      return CompareMsgByType(a, x, b, y) < 0;
    });
}

bool TFormCheckTabCM::SaveMsgToFile(const QString& fileName) const {
  QString text;
  std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* n, int level) {
    text += QString(level, QChar('\t')) + n->text(0) + QStringLiteral("\r\n");
    for (int k = 0; k < n->childCount(); ++k) walk(n->child(k), level + 1);
  };
  for (int i = 0; i < FTree->topLevelItemCount(); ++i) walk(FTree->topLevelItem(i), 0);
  QSaveFile f(fileName);
  if (!f.open(QIODevice::WriteOnly)) return false;
  QByteArray bytes("\xFF\xFE", 2);
  bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  f.write(bytes);
  return f.commit();
}

bool TFormCheckTabCM::FindMsg(const QString& text, bool fromStart) {
  FFindText = text;
  return FindTreeItemText(FTree, text, fromStart);
}

bool TFormCheckTabCM::FindNextMsg() { return !FFindText.isEmpty() && FindMsg(FFindText, false); }

namespace {
const QString kSettingsSectionCM = QStringLiteral("FormCheckTabCM setting");
}

void TFormCheckTabCM::ReadSettings(const QString& iniFile) {
  const TCheckTabPlace p = ReadCheckTabPlace(iniFile, kSettingsSectionCM, logicalDpiX(), QSize{160, 120});
  Position = p.Position;
  resize(p.Size);
  Dockable = p.Dockable;
  if (QAction* a = FPopup->findChild<QAction*>(QStringLiteral("Dockable"))) a->setChecked(Dockable);
}

bool TFormCheckTabCM::WriteSettings(const QString& iniFile, int tries) const {
  return WriteCheckTabPlace(iniFile, kSettingsSectionCM, logicalDpiX(), {Position, size(), Dockable}, tries);
}

// ---- the module interface

TFormCheckTabCM* FormCheckTabCM() { return gFormCM; }

TFormCheckTabCM* ShowFormCheckTabCM(bool extAllNode, bool selFirstErr, bool evitSelImobErr,
                                    const QString& genCMClassName, std::function<void()> openSelImobToFileEvent,
                                    std::function<void()> afterHideEvent, std::function<void()> closeSplitView,
                                    TWorkRowStore* rows, TXStringGrid* grid, QToolButton* toolButtonCheckData,
                                    cm::TCheckGridCM* checkGrid, QWidget* dockPanel, QWidget* dockingPanelPdf,
                                    ui::TProgressBarProc* progressBarProc) {
  if (!gFormCM) gFormCM = new TFormCheckTabCM;
  TFormCheckTabCM* f = gFormCM;
  f->ExtAllNode = extAllNode;
  f->SelFirstErr = selFirstErr;
  f->EvitSelImobErr = evitSelImobErr;
  f->GenCMClassName = genCMClassName;
  f->OpenSelImobToFileEvent = std::move(openSelImobToFileEvent);
  f->AfterHideEvent = std::move(afterHideEvent);
  f->CloseSplitView = std::move(closeSplitView);
  f->SetXStringGridParc(rows, grid);
  f->ToolButtonCheckData = toolButtonCheckData;
  f->ProgressBarProc = progressBarProc;
  f->DockingPanelPdf = dockingPanelPdf;
  if (checkGrid && !checkGrid->ListItems().empty()) {
    f->AddFromList(*checkGrid);
    f->FinalizeCheckCM(checkGrid);
  }
  if (dockPanel) {
    f->setMinimumSize(dockPanel->minimumSize());
    f->SetDocking(dockPanel);
  }
  f->show();
  return f;
}

void ClearAllMsgCM() {
  gChildLinesCM = 0;
  if (gFormCM) gFormCM->ClearAllMsg();
}

void ClearSelMsgCM() {
  if (!gFormCM) return;
  gFormCM->Tree()->clearSelection();
  QCoreApplication::processEvents();
}

int GetCountMsgLinesCM() { return gFormCM ? CountNodesCM(gFormCM->Tree()) : 0; }

void SetFileCompareCM(const QString& fileName) {
  if (gFormCM) gFormCM->FileCompareCM = fileName;
}

namespace {
void CountChildLineCM(bool isChild) {
  if (!isChild) return;
  ++gChildLinesCM;
  // The counter follows child lines at every 20th line.
  if (gFormCM && gChildLinesCM % 20 == 0)
    gFormCM->LabelContor()->setText(QStringLiteral("(") + QString::number(gChildLinesCM) + QStringLiteral(")"));
}
}  // namespace

QTreeWidgetItem* AddMsgLineCM(const QString& text, bool isChild, bool expand, bool isBold) {
  if (!gFormCM) return nullptr;
  QTreeWidgetItem* n = gFormCM->AddLineTextMsg(text, isChild, expand, isBold);
  CountChildLineCM(isChild);
  // The first line of an operation is the selected one.
  if (gFormCM->Tree()->topLevelItemCount() == 1 && !isChild && !gBatchOpenCM) gFormCM->Tree()->setCurrentItem(n);
  return n;
}

QTreeWidgetItem* AddMsgLineCellCM(const QString& text, bool isChild, bool expand, QTreeWidgetItem* addToNode, int col,
                                  int row, int32_t idChkSum, bool sendToFileCM, int rowFileCM,
                                  const QString& strPartBold, bool isPartBold) {
  if (!gFormCM) return nullptr;
  QTreeWidgetItem* n = gFormCM->AddLineTextMsg(text, isChild, expand, addToNode, col, row, idChkSum, sendToFileCM,
                                             rowFileCM, strPartBold, isPartBold);
  CountChildLineCM(isChild);
  return n;
}

QTreeWidgetItem* GetLastMsgNodeCM() {
  if (!gFormCM) return nullptr;
  QTreeWidget* t = gFormCM->Tree();
  if (t->topLevelItemCount() == 0) return nullptr;
  QTreeWidgetItem* n = t->topLevelItem(t->topLevelItemCount() - 1);
  while (n->childCount() > 0) n = n->child(n->childCount() - 1);
  return n;
}

void AppendToLastMsgCM(const QString& text) {
  if (QTreeWidgetItem* n = GetLastMsgNodeCM()) n->setText(0, n->text(0) + text);
}

void ShowLastMsgCM() {
  if (!gFormCM || gFormCM->Tree()->topLevelItemCount() == 0) return;
  QTreeWidget* t = gFormCM->Tree();
  if (gBatchOpenCM) t->setUpdatesEnabled(true);
  t->clearSelection();
  t->scrollToItem(GetLastMsgNodeCM());
  if (gBatchOpenCM) t->setUpdatesEnabled(false);
}

void FullExpandMsgCM() {
  if (!gFormCM) return;
  QTreeWidget* t = gFormCM->Tree();
  const bool was = t->updatesEnabled();
  t->setUpdatesEnabled(false);
  t->expandAll();
  t->setUpdatesEnabled(was);
}

void BeginUpdateMsgCM(bool clearSelection) {
  if (!gFormCM) return;
  if (clearSelection) gFormCM->Tree()->clearSelection();
  QCoreApplication::processEvents();
  gFormCM->Tree()->setUpdatesEnabled(false);
  gBatchOpenCM = true;
}

void EndUpdateMsgCM(bool showLast, bool expand) {
  if (!gFormCM) return;
  QTreeWidget* t = gFormCM->Tree();
  if (gBatchOpenCM) t->setUpdatesEnabled(true);
  gBatchOpenCM = false;
  if (expand) FullExpandMsgCM();
  if (t->topLevelItemCount() > 0) {
    if (showLast)
      ShowLastMsgCM();
    else
      t->scrollToItem(t->currentItem() ? t->currentItem() : t->topLevelItem(0));
  }
  gFormCM->EnableRowButtons();
  gFormCM->LabelContor()->setText(QStringLiteral("(") + QString::number(gChildLinesCM) + QStringLiteral(")"));
  gChildLinesCM = 0;
  QCoreApplication::processEvents();
}

void ShowMsgCounterCM(int n) {
  if (gFormCM && n >= 0) gFormCM->LabelContor()->setText(QStringLiteral("(") + QString::number(n) + QStringLiteral(")"));
}

void StopProcessCM() {
  if (gFormCM)
    gFormCM->StopButton()->click();
  else
    ProcessRunning.store(false);
}

void BeginProcessCM(QToolButton* button, int imageIndex) {
  ProcessRunning.store(true);
  SetProcessButtonState(button, imageIndex);
  if (gFormCM) gFormCM->StopButton()->setEnabled(true);
  QCoreApplication::processEvents();
}

void EndProcessCM(QToolButton* button, int imageIndex) {
  ProcessRunning.store(false);
  if (button) {
    button->setEnabled(true);
  } else if (gFormCM && gFormCM->ToolButtonCheckData && !gFormCM->IsCheckStarted()) {
    // Stop pressed during a process of the window that is no check turned
    // the bound check button off: the process's end turns it on again.
    gFormCM->ToolButtonCheckData->setEnabled(true);
  }
  SetProcessButtonState(button, imageIndex);
  if (gFormCM) gFormCM->StopButton()->setEnabled(false);
}

void SetLstOmitErrCM(const TLstOmitErr& flags) { gLstOmitErrCM = flags; }
const TLstOmitErr& LstOmitErrCM() { return gLstOmitErrCM; }

bool TFormCheckTabCM::SetDocking(QWidget* panel) { return FSite->Dock(panel); }

void TFormCheckTabCM::SetUndocking() {
  if (FSite->Float()) SetSizesToScreenDpi(WidgetScreenDpi(this));
}

bool TFormCheckTabCM::eventFilter(QObject* o, QEvent* e) {
  if (o == FPanelMsg && e->type() == QEvent::MouseButtonPress && FTree->isEnabled()) FTree->setFocus();
  // Backspace, Enter and Escape first narrow the selection to the current
  // line; then Enter goes to the message (editing it every other time),
  // Alt+Enter shows it, and Escape presses Stop while a process runs.
  // Alt with a left click shows the message under the pointer.
  const auto showMsg = [this] {
    SetEnableMenuItems();
    if (QAction* a = FPopup->findChild<QAction*>(QStringLiteral("ShowMsg"))) a->trigger();
  };
  if (o == FTree->viewport() && e->type() == QEvent::MouseButtonPress &&
      MsgTreeAltClick(FTree, static_cast<QMouseEvent*>(e), showMsg))
    return true;
  if (o == FTree && e->type() == QEvent::KeyPress &&
      MsgTreeKeyPress(
          FTree, static_cast<QKeyEvent*>(e), [this] { PressEnter(); },
          showMsg,
          ProcessRunning.load(), FStop))
    return true;
  return QWidget::eventFilter(o, e);
}

}  // namespace plovit::cadastre::gui
