#include "FormCheckTabCP.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include "CheckTabSaveDlg.h"
#include "FisUtilDlg.h"
#include "ToolPictures.h"
#include "WarningColor.h"

#include "CheckTabTopMenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHideEvent>
#include <QScreen>
#include <QWindow>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QFrame>
#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QSaveFile>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "CadCmdSender.h"
#include "CheckTabHint.h"
#include "CheckTabKeys.h"
#include "DragDock.h"
#include "MsgTreeFind.h"
#include "CadWindow.h"
#include "CheckDrawLsp.h"
#include "HintWindows.h"
#include "ListTreeUtils.h"
#include "LangFile.h"
#include "CheckTabPlace.h"
#include "MsgSink.h"
#include "MsgTreeDelegate.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "SafeSave.h"
#include "OptVUDLang.h"
#include "UtilLstStr.h"
#include "UtilStream.h"
#include "ProcessFlag.h"
#include "ProgressBarProc.h"

namespace plovit::cadastre::gui {

namespace {

// A node with the item it owns (none for group captions and bold lines).
class TMsgNode : public QTreeWidgetItem {
 public:
  std::unique_ptr<TMsgItemBase> Item;
};

TMsgItemBase* ItemOf(QTreeWidgetItem* n) { return n ? static_cast<TMsgNode*>(n)->Item.get() : nullptr; }

std::unique_ptr<TMsgItem> PlainLineItem() {
  auto it = std::make_unique<TMsgItem>(pntNone, mtCustom, 0);
  it->OnlyTextInList = true;
  return it;
}

TFormCheckTabCP* gFormCheckTabCP = nullptr;

// The window's lines of the language file from kCheckTabFirstLine, with their
// built-in Romanian texts.
constexpr int kCheckTabFirstLine = 928;
const char* const kCheckTabTexts[] = {
    "Mesaje documentaţie cadastrală", "Mesaje", "Stop", "Arată mesajul", "Salvaţi mesajele", "Sortaţi alfabetic",
    "Sortaţi după tip mesaj", "Extindeţi toate ...", "Restrângeţi toate ...", "Ştergeţi nodurile selectate",
    "Copiaţi", "Selectaţi tot", "Curăţaţi mesajele", "Salvează text în fişier"};
// The lines this window shares with the multiple-cadastre window's range
// (3600 on, the options object): find, find next, the drawing buttons' hints.
QString SharedText(int line, const char* def) {
  const QString t = OptCapt(line);
  return t.isEmpty() ? QString::fromUtf8(def) : t;
}

int CountTreeNodes(const QTreeWidget* tree) {
  int n = 0;
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* x) {
    ++n;
    for (int k = 0; k < x->childCount(); ++k) walk(x->child(k));
  };
  for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
  return n;
}

int gChildLinesCP = 0;
constexpr int kCheckTabTextCount = int(sizeof(kCheckTabTexts) / sizeof(kCheckTabTexts[0]));

QString CheckTabText(int i) {
  const frame::TLangFile& lf = frame::LangFile();
  if (lf.Loaded()) {
    const QString t = lf.GetLangCapt(kCheckTabFirstLine + i);
    if (!t.isEmpty()) return t;
  }
  return i >= 0 && i < kCheckTabTextCount ? QString::fromUtf8(kCheckTabTexts[i]) : QString();
}

}  // namespace

// Never smaller than its bars and its tree need (docked in a panel, the
// panel gives it that), nor than 220x60 floating.
QSize TFormCheckTabCP::minimumSizeHint() const { return QWidget::minimumSizeHint().expandedTo(QSize(220, 60)); }

// The top bar: the title, the count, the drawing buttons, Stop and the close button.
void TFormCheckTabCP::BuildTopBar() {
  FPanelMsg = new QWidget(this);
  FPanelMsg->setObjectName(QStringLiteral("PanelMsg"));
  auto* bar = new QHBoxLayout(FPanelMsg);
  bar->setContentsMargins(4, 2, 4, 2);
  bar->setSpacing(6);
  auto* title = new QLabel(CheckTabText(1), this);
  title->setObjectName(QStringLiteral("LabelLstMsg"));
  bar->addWidget(title);
  FLabelContor = new QLabel(this);
  FLabelContor->setObjectName(QStringLiteral("LabelContor"));
  bar->addWidget(FLabelContor);
  // The verdict in the bar: no line of the list's room taken. In a narrow
  // pane its counts run under the buttons, the verdict's words first.
  FLabelVerdict = new QLabel(this);
  FLabelVerdict->setObjectName(QStringLiteral("LabelVerdict"));
  FLabelVerdict->setTextFormat(Qt::PlainText);
  FLabelVerdict->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  {
    QFont bold = FLabelVerdict->font();
    bold.setBold(true);
    FLabelVerdict->setFont(bold);
  }
  FLabelVerdict->hide();
  bar->addWidget(FLabelVerdict, 1);
  FDrawContur = new QToolButton(this);
  FDrawContur->setObjectName(QStringLiteral("ToolButtonDrawPolyContur"));
  FDrawContur->setText(SharedText(3632, "Contur"));
  FDrawContur->setToolTip(SharedText(3633, "Desenaţi polilinia de contur obţinută prin unirea loturilor"));
  FDrawContur->setEnabled(false);
  bar->addWidget(FDrawContur);
  FDrawErr = new QToolButton(this);
  FDrawErr->setObjectName(QStringLiteral("ToolButtonDrawPolyErr"));
  FDrawErr->setText(SharedText(3634, "Zone"));
  FDrawErr->setToolTip(SharedText(3635, "Desenaţi pe layer-ul curent poliliniile cu zonele neacoperite"));
  FDrawErr->setEnabled(false);
  bar->addWidget(FDrawErr);
  connect(FDrawContur, &QToolButton::clicked, this, [this] { DrawPolyContur(); });
  connect(FDrawErr, &QToolButton::clicked, this, [this] { DrawPolyErr(); });
  FStop = new QToolButton(this);
  FStop->setObjectName(QStringLiteral("ToolButtonStop"));
  FStop->setText(CheckTabText(2));
  if (frame::LangFile().Loaded()) FStop->setToolTip(frame::LangFile().GetLangHint(kCheckTabFirstLine + 2));
  FStop->setEnabled(false);
  bar->addWidget(FStop);
  // Closes the window; shown only while it is docked (a floating window has
  // its title bar).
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
void TFormCheckTabCP::BuildTree() {
  FTree = new QTreeWidget(this);
  FTree->setObjectName(QStringLiteral("TreeViewMsg"));
  FTree->setHeaderHidden(true);
  FTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FTree->setIndentation(19);
  FTree->setRootIsDecorated(true);
  FDelegate = new TMsgTreeDelegate(FTree, [](const QTreeWidgetItem* n) -> const QString* {
    const auto* it = dynamic_cast<const TMsgItem*>(n ? static_cast<const TMsgNode*>(n)->Item.get() : nullptr);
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
  FCheckGridCP = std::make_unique<TCheckGridCP>(this);
  FHint = new gui::TLongTextHint(FTree);
  // Taken by its top bar, the window floats out of the owner's panel or docks into it again.
  FSite = std::make_unique<TPanelDock>(
      this, MsgWindowDockParams(Dockable, FClose, FBevelTop, FOwnerPanel, [this](int dpi) { SetSizesToScreenDpi(dpi); },
                                [this] { ShareKeysWithHost(); }));
  new TDragDock(this, this,
                    {.IsDocked = [this] { return IsDocked(); },
                     .CanDock = [this] { return Dockable; },
                     .Panel = [this] { return FOwnerPanel.data(); },
                     .Undock = [this] { SetUndocking(); },
                     .Dock = [this](QWidget* panel) { return SetDocking(panel); },
                     .DragStarted = [this] { FHint->Hide(); },
                     .DragEnded = {}});
}

// The messages' menu, on the tree and, for the docking toggle, on the top bar.
void TFormCheckTabCP::BuildPopupMenu() {
  FPopup = new QMenu(this);
  const auto add = [this](const char* name, const QString& caption, std::function<void()> fn) {
    QAction* a = FPopup->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, [this, fn] {
      FHint->Hide();
      if (!ProcessRunning.load()) fn();
    });
  };
  add("ShowMsg", CheckTabText(3) + QStringLiteral("\tAlt+Click"), [this] {
    const TMsgItemBase* it = ItemOf(FTree->currentItem());
    if (it) ShowMsgByKind(uint8_t(it->MsgDlgType), FTree->currentItem()->text(0));
  });
  add("SaveMsg", CheckTabText(4), [this] {
    const QString file = SaveMsgDialog ? SaveMsgDialog() : AskSaveMsgTextFile(this, CheckTabText(13));
    if (file.isEmpty()) return;
    if (!SaveMsgToFile(file)) {
      ShowErrSaveFile(file);
      return;
    }
    if (OpenDirSaved) ShowInExplorer(file, true);
  });
  add("SortMsg", CheckTabText(5), [this] { SortAllByText(); });
  add("SortByMsgType", CheckTabText(6), [this] { SortAllByType(); });
  add("Expand", CheckTabText(7), [this] { FTree->expandAll(); });
  add("Collapse", CheckTabText(8), [this] { FTree->collapseAll(); });
  add("DelNode", CheckTabText(9), [this] { DeleteSelectedNodes(); });
  // The tree's find window (its options, the question at the end of the
  // tree, the text found nowhere told), and the last search repeated.
  add("FindMsg", SharedText(3617, "Căutaţi ..."), [this] {
    ui::HideColorHint();
    ui::ShowTreeFindDialog(FTree, QString());
  });
  add("FindNextMsg", SharedText(3618, "Căutaţi următorul ..."), [this] {
    ui::HideColorHint();
    ui::TreeFindNext(FTree, QString());
  });
  for (const auto& [name, key] : {std::pair{"FindMsg", QKeySequence(Qt::CTRL | Qt::Key_F)},
                                  std::pair{"FindNextMsg", QKeySequence(Qt::Key_F3)},
                                  std::pair{"SaveMsg", QKeySequence(Qt::CTRL | Qt::Key_S)}}) {
    QAction* a = FPopup->findChild<QAction*>(QString::fromLatin1(name));
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    FTree->addAction(a);
  }
  add("CopyMsg", CheckTabText(10), [this] { QGuiApplication::clipboard()->setText(SelectedTexts()); });
  add("SelectAllMsg", CheckTabText(11), [this] {
    FStopChange = true;
    FTree->selectAll();
    FStopChange = false;
  });
  add("ClearMsg", CheckTabText(12), [this] { ClearAllMsg(); });
  {
    // The docking toggle: kept as the window's state and in its settings.
    QAction* a = FPopup->addAction(SharedText(3636, "Fereastră ancorabilă"));
    a->setObjectName(QStringLiteral("Dockable"));
    a->setCheckable(true);
    a->setChecked(Dockable);
    connect(a, &QAction::toggled, this, [this](bool on) {
      Dockable = on;
      if (!on && IsDocked()) SetUndocking();
    });
    // The same toggle in the top bar's menu, kept in step.
    FPopupWin = BuildTopBarMenu(this, FPanelMsg, a, SharedText(3636, "Fereastră ancorabilă"), Dockable);
    FPanelMsg->installEventFilter(this);
  }
}

// The window's events.
void TFormCheckTabCP::ConnectWindow() {
  connect(FStop, &QToolButton::clicked, this, [this] {
    // The window's Stop ends its own run and the long process the editor runs.
    // The hint is shown once every handler of the click has given its stop:
    // showing it serves events, and a run must not end meanwhile as if it had
    // not been stopped.
    SetTreePopupAttached(true);
    ProcessRunning.store(false);
    StopCheck();
    QTimer::singleShot(0, this, [this] {
      ui::ShowColorHint(UserControl ? UserControl : FTree,
                        QStringLiteral("\r\n      Oprire forţată. Aşteptaţi ...      \r\n"), 0, true, false, 0);
    });
  });
  connect(FTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem*, QTreeWidgetItem*) {
    if (!FStopChange) GoToMsg(false, true);
  });
  FTree->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FTree, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    if (!FPopupAttached) return;
    if (QTreeWidgetItem* n = FTree->itemAt(p)) FTree->setCurrentItem(n);
    SetEnableMenuItems();
    FPopup->popup(FTree->viewport()->mapToGlobal(p));
  });
  connect(FTree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem*, int) { GoToMsg(true, false); });
  FTree->installEventFilter(this);
  FTree->viewport()->installEventFilter(this);
}

TFormCheckTabCP::TFormCheckTabCP(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setObjectName(QStringLiteral("FormCheckTabCP"));
  SetCheckWindowFont(this);
  setWindowTitle(CheckTabText(0));
  resize(636, 309);
  // The top bar: a click on it gives the tree the focus; its menu holds the
  // docking toggle.
  BuildTopBar();
  BuildTree();
  BuildPopupMenu();
  ConnectWindow();
  ui::GiveToolButtonsPictures(this);
}

bool TFormCheckTabCP::eventFilter(QObject* o, QEvent* e) {
  if (o == FPanelMsg && e->type() == QEvent::MouseButtonPress && FTree->isEnabled()) FTree->setFocus();
  // Backspace, Enter and Escape first narrow the selection to the current
  // line; then Enter goes to the message with its mark, Alt+Enter shows it,
  // and Escape presses Stop while a process runs.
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
          FTree, static_cast<QKeyEvent*>(e), [this] { GoToMsg(true, true); },
          showMsg,
          ProcessRunning.load(), FStop))
    return true;
  return QWidget::eventFilter(o, e);
}

TFormCheckTabCP::~TFormCheckTabCP() {
  StopCheck();
  FCheckGridCP.reset();
  if (gFormCheckTabCP == this) gFormCheckTabCP = nullptr;
}

QTreeWidgetItem* TFormCheckTabCP::NewNode(const QString& text, std::unique_ptr<TMsgItemBase> item) {
  auto* n = new TMsgNode;
  n->setText(0, text);
  QFont f = FTree->font();
  if (!item) {
    f.setBold(true);
    n->setFont(0, f);
  } else if (item->MsgDlgType == mtWarning && IsMaroonWarningVUD(item->MsgNumber)) {
    n->setForeground(0, WarningLineColor(FTree->palette()));
  }
  SetMsgNodeKind(n, item.get());
  n->Item = std::move(item);
  return n;
}

void TFormCheckTabCP::ClearAll() {
  if (FHint) FHint->Hide();
  FStopChange = true;
  FTree->clear();
  FStopChange = false;
  std::fill(std::begin(FGroupNodes), std::end(FGroupNodes), nullptr);
  FLastPrincNode = nullptr;
  if (FLabelVerdict) {
    FLabelVerdict->clear();
    FLabelVerdict->hide();
  }
}

int TFormCheckTabCP::ListHeightForRows(int rows) const {
  int row = FTree->topLevelItemCount() > 0 ? FTree->sizeHintForRow(0) : 0;
  if (row <= 0) row = FTree->fontMetrics().height() + 4;
  return rows * row + 2 * FTree->frameWidth();
}

void TFormCheckTabCP::AddGroupNode(int group, const QString& caption) {
  QTreeWidgetItem* n = NewNode(caption, nullptr);
  FTree->addTopLevelItem(n);
  if (group > 0 && group < pntGroupCount) FGroupNodes[group] = n;
}

void TFormCheckTabCP::SetGroupText(int group, const QString& text) {
  if (group > 0 && group < pntGroupCount && FGroupNodes[group]) FGroupNodes[group]->setText(0, text);
}

void TFormCheckTabCP::AddMsgNode(int group, const QString& text, std::unique_ptr<TMsgItemBase> item) {
  QTreeWidgetItem* parent = group > 0 && group < pntGroupCount ? FGroupNodes[group] : nullptr;
  QTreeWidgetItem* n = NewNode(text, std::move(item));
  if (parent)
    parent->addChild(n);
  else
    FTree->addTopLevelItem(n);
}

void TFormCheckTabCP::SetCounterText(const QString& text) { FLabelContor->setText(text); }

void TFormCheckTabCP::SortGroup(int group, const TLess& less) {
  QTreeWidgetItem* g = group > 0 && group < pntGroupCount ? FGroupNodes[group] : nullptr;
  if (!g) return;
  QList<QTreeWidgetItem*> kids = g->takeChildren();
  std::stable_sort(kids.begin(), kids.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
    return less(a->text(0), ItemOf(a), b->text(0), ItemOf(b));
  });
  g->addChildren(kids);
}

void TFormCheckTabCP::BeginUpdate() { FTree->setUpdatesEnabled(false); }
void TFormCheckTabCP::EndUpdate() { FTree->setUpdatesEnabled(true); }

QTreeWidgetItem* TFormCheckTabCP::AddLineTextMsg(const QString& text, bool isChild, bool expand, bool isBold) {
  QTreeWidgetItem* n = NewNode(text, isBold ? nullptr : PlainLineItem());
  if (isChild && FLastPrincNode) {
    FLastPrincNode->addChild(n);
    if (expand) FLastPrincNode->setExpanded(true);
  } else {
    FTree->addTopLevelItem(n);
    FLastPrincNode = n;
  }
  return n;
}

QTreeWidgetItem* TFormCheckTabCP::AddLineTextMsg(const QString& text, bool isChild, bool expand,
                                                 QTreeWidgetItem* addToNode, bool isFile, const QString& strPartBold,
                                                 bool isPartBold) {
  auto item = PlainLineItem();
  item->StrPartBold = strPartBold;
  item->IsPartBold = isPartBold;
  if (isFile) {
    item->OnlyTextInList = false;
    item->IsFile = true;
    item->FileName = text;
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

void TFormCheckTabCP::ClearAllMsg() {
  // A large result takes a while to free: the user is told.
  const bool hint = FHasManyMessges;
  if (hint)
    ui::ShowColorHint(UserControl ? UserControl : FTree,
                      QStringLiteral("\r\n   Se curăţă mesajele de verificare ...   \r\n"), 0, true, true, 0);
  ClearAll();
  if (hint) ui::HideColorHint();
  FHasManyMessges = false;
  FLstPolyErr.clear();
  FIntegralPolyCnt = false;
  FDrawContur->setEnabled(false);
  FDrawErr->setEnabled(false);
  FLabelContor->clear();
  FPolyContur.Clear();
  FStop->setEnabled(false);
}

void TFormCheckTabCP::CheckCP(const TPersonList& persons, const TDeedList& deeds, const TImobile& imobile,
                              const TInfoSuplLucr& info, bool ordMsgErrTip) {
  if (FIsCheckStarted) return;
  ClearAllMsg();
  if (ProgressBarProc) {
    ProgressBarProc->show();
    ProgressBarProc->Circular(true, false);
  }
  FStop->setEnabled(true);
  FClose->setEnabled(false);
  FLabelContor->clear();
  // While the run adds its lines, the list's commands (clearing, deleting)
  // stay out: the tree has no popup and the other long processes wait.
  FRunHoldsProcess = !ProcessRunning.exchange(true);
  SetTreePopupAttached(false);
  FCheckGridCP->SetPersonList(persons);
  FCheckGridCP->SetDeedList(deeds);
  FCheckGridCP->SetImobile(imobile);
  FCheckGridCP->SetInfoSuplLucr(info);
  FCheckGridCP->SetOrdMsgErrTip(ordMsgErrTip);
  FIsCheckStarted = true;
  FCheckGridCP->StartCheckAll(true, [this](TCheckEngine*) { FinalizeCheckCP(FCheckGridCP.get()); });
}

QTreeWidgetItem* TFormCheckTabCP::FindFirstErrNode() const {
  for (int i = 0; i < FTree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* t = FTree->topLevelItem(i);
    for (int k = 0; k < t->childCount(); ++k) {
      const TMsgItemBase* it = ItemOf(t->child(k));
      if (it && (it->MsgDlgType == mtError || it->MsgDlgType == mtConfirmation)) return t->child(k);
    }
  }
  return nullptr;
}

void TFormCheckTabCP::FinalizeCheckCP(TCheckGridCP* sender) {
  TCheckGridCP& c = sender ? *sender : *FCheckGridCP;
  FHasManyMessges = CountTreeNodes(FTree) > 40000;
  const bool invalid = c.CountMsgErr() + c.CountMsgConfirm() > 0;
  if (!c.IsValid() && invalid && Beep) Beep();
  AddLineTextMsg(QString(60, QChar('_')), false, false, false);
  QTreeWidgetItem* select = nullptr;
  QStringList verdict;
  if (c.AllDone()) {
    FPolyContur.CopyFrom(&c.PolyContur());
    FLstPolyErr.clear();
    for (const auto& z : c.LstPolyErr()) {
      FLstPolyErr.push_back(std::make_unique<TPoly2D>());
      FLstPolyErr.back()->CopyFrom(z.get());
    }
    FIntegralPolyCnt = c.IntegralPolyCnt();
    FOperType = c.Imobile().FOperType;
    FDrawContur->setEnabled(FPolyContur.Count() > 0);
    FDrawErr->setEnabled(!FLstPolyErr.empty());
    verdict << (invalid ? QStringLiteral("Date invalide") : QStringLiteral("Date valide"));
    AddLineTextMsg(verdict.back(), false, false, true);
    const struct {
      int Count;
      const char16_t* Text;
    } counts[] = {{c.CountMsgErr(), u"Număr mesaje de eroare: "},
                  {c.CountMsgConfirm(), u"Număr mesaje de confirmare: "},
                  {c.CountMsgAtent(), u"Număr mesaje de atenţionare: "}};
    for (const auto& k : counts)
      if (k.Count > 0) {
        verdict << QString::fromUtf16(k.Text) + QString::number(k.Count);
        AddLineTextMsg(QStringLiteral("     ") + verdict.back(), false, false, false);
      }
    if (invalid && SelFirstErr) select = FindFirstErrNode();
  } else {
    verdict << QStringLiteral("Oprire forţată. Aşteptaţi ...");
    AddLineTextMsg(verdict.back(), false, false, true);
  }
  FLabelVerdict->setText(verdict.join(QStringLiteral("   ")));
  FLabelVerdict->show();
  FStop->setEnabled(false);
  FClose->setEnabled(true);
  if (FRunHoldsProcess) ProcessRunning.store(false);
  FRunHoldsProcess = false;
  FLastPrincNode = nullptr;
  QTreeWidgetItem* last = AddLineTextMsg(QString(), false, false, false);
  if (ExtAllNode) FTree->expandAll();
  FStopChange = false;
  if (select) {
    FTree->clearSelection();
    FTree->setCurrentItem(select);  // goes to the message as a click does
  } else {
    FStopChange = true;
    FTree->setCurrentItem(last);
    FStopChange = false;
  }
  FTree->scrollToItem(FTree->currentItem());
  if (FTree->isVisible()) FTree->setFocus();
  SetEnableMenuItems();
  SetTreePopupAttached(true);
  if (ProgressBarProc) {
    ProgressBarProc->GoToFinalProces();
    ProgressBarProc->hide();
  }
  FIsCheckStarted = false;
  if (c.AllDone() && sender && !invalid)
    ui::ShowColorHint(UserControl ? UserControl : FTree, QStringLiteral("Datele introduse sunt valide"), 0, true,
                      false, 0, QColor(), ui::HintFontSizeAt(130));
}

void TFormCheckTabCP::AddFromList(TCheckGridCP& checker) {
  ClearAllMsg();
  std::vector<TCheckEngine::TListEntry> list = checker.TakeListItems();
  BeginUpdate();
  int p = 0;
  for (auto& e : list) {
    ++p;
    if (e.Item && e.Item->OnlyTextInList) {
      FTree->addTopLevelItem(NewNode(e.Text, std::move(e.Item)));
      FLastPrincNode = FTree->topLevelItem(FTree->topLevelItemCount() - 1);
    } else if (e.Item) {
      const int group = e.Item->PrincNodeType;
      AddMsgNode(group, e.Text, std::move(e.Item));
    } else if (p <= 6) {
      AddGroupNode(p, e.Text);
    } else {
      FTree->addTopLevelItem(NewNode(e.Text, nullptr));
      FLastPrincNode = FTree->topLevelItem(FTree->topLevelItemCount() - 1);
    }
  }
  EndUpdate();
  // The checker's list is already in its final order.
  FPolyContur.CopyFrom(&checker.PolyContur());
  FLabelContor->setText(QStringLiteral("(") + QString::number(checker.CountMsg()) + QStringLiteral(")"));
}

void TFormCheckTabCP::DeleteSelectedNodes() {
  if (ProcessRunning.load() || FIsCheckStarted) return;
  QList<QTreeWidgetItem*> sel = FTree->selectedItems();
  if (sel.isEmpty()) return;
  FStopChange = true;
  BeginUpdate();
  // Children first, so that a parent deleted with its children is not met again.
  const auto depth = [](QTreeWidgetItem* n) {
    int d = 0;
    for (; n->parent(); n = n->parent()) ++d;
    return d;
  };
  std::stable_sort(sel.begin(), sel.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) { return depth(a) > depth(b); });
  for (QTreeWidgetItem* n : sel) {
    for (int g = 0; g < pntGroupCount; ++g)
      if (FGroupNodes[g] == n) FGroupNodes[g] = nullptr;
    if (FLastPrincNode == n) FLastPrincNode = nullptr;
    delete n;
  }
  int sum = 0;
  for (int i = 0; i < FTree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* t = FTree->topLevelItem(i);
    const QString text = t->text(0);
    const int b = text.indexOf(QChar('['));
    if (b < 0) continue;
    t->setText(0, text.left(b).trimmed() + QStringLiteral("[") + QString::number(t->childCount()) + QStringLiteral("]"));
    sum += t->childCount();
  }
  FLabelContor->setText(sum > 0 ? QStringLiteral("(") + QString::number(sum) + QStringLiteral(")") : QString());
  EndUpdate();
  FStopChange = false;
}

bool TFormCheckTabCP::SaveMsgToFile(const QString& fileName) const {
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

void TFormCheckTabCP::StopCheck() {
  FStop->setEnabled(false);
  if (!FIsCheckStarted || !FCheckGridCP) return;
  FCheckGridCP->Stop();
  FCheckGridCP->WaitForWorkers();
}

void TFormCheckTabCP::GoToMsg(bool byKey, bool mark) {
  QTreeWidgetItem* n = FTree->currentItem();
  const TMsgItemBase* it = ItemOf(n);
  if (!it || it->OnlyTextInList || it->PrincNodeType == pntNone) return;
  const auto* item = static_cast<const TMsgItem*>(it);
  if ((byKey || mark) && GoToMsgEvent) GoToMsgEvent(!byKey, item);
  if (mark && item->UseMark && SendCadCmd) MarkInCad(*item);
}

void TFormCheckTabCP::MarkInCad(const TMsgItem& item) {
  // A short pause first, so that a run of selection changes marks only its last.
  QEventLoop pause;
  QTimer::singleShot(500, &pause, &QEventLoop::quit);
  pause.exec();
  if (!SendCadCmd) return;
  if (item.IsLine)
    SendCadCmd->AddCmdZoomMarkLine(item.PX1, item.PY1, item.PX2, item.PY2);
  else
    SendCadCmd->AddCmdZoomMarkPnt(item.PX1, item.PY1, item.DrawCircle, QStringLiteral("20"));
  SendCadCmd->Execute();
  if (MarkMsgEvent) MarkMsgEvent(&item);
}

void TFormCheckTabCP::SetTreePopupAttached(bool on) {
  FPopupAttached = on;
  AttachTreePopup(FTree, FPopup, on);
}

void TFormCheckTabCP::SetEnableMenuItems() {
  const bool hasNodes = FTree->topLevelItemCount() > 0;
  const bool hasSel = !FTree->selectedItems().isEmpty();
  // The message shown is the selected one: a current line left unselected is not.
  QTreeWidgetItem* current = FTree->currentItem();
  const TMsgItemBase* it = current && current->isSelected() ? ItemOf(current) : nullptr;
  const auto set = [this](const char* name, bool on) {
    if (QAction* a = FPopup->findChild<QAction*>(QString::fromLatin1(name))) a->setEnabled(on);
  };
  set("ShowMsg", it && (it->MsgDlgType == mtWarning || it->MsgDlgType == mtError));
  set("SaveMsg", hasNodes);
  set("Expand", hasNodes);
  set("Collapse", hasNodes);
  set("DelNode", hasSel);
  set("CopyMsg", hasSel);
  set("ClearMsg", hasNodes);
}

void TFormCheckTabCP::SortAllByText() {
  for (int g = 1; g < pntGroupCount; ++g)
    SortGroup(g, [](const QString& a, const TMsgItemBase*, const QString& b, const TMsgItemBase*) {
      return CompareLogical(a, b) < 0;
    });
}

void TFormCheckTabCP::SortAllByType() {
  for (int g = 1; g < pntGroupCount; ++g)
    SortGroup(g, [](const QString& a, const TMsgItemBase* x, const QString& b, const TMsgItemBase* y) {
      return CompareMsgByType(a, x, b, y) < 0;
    });
}

QString TFormCheckTabCP::SelectedTexts() const {
  QStringList out;
  // In the tree's order.
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
    if (n->isSelected()) out << n->text(0);
    for (int k = 0; k < n->childCount(); ++k) walk(n->child(k));
  };
  for (int i = 0; i < FTree->topLevelItemCount(); ++i) walk(FTree->topLevelItem(i));
  return out.join(QStringLiteral("\r\n"));
}

namespace {
const QString kSettingsSection = QStringLiteral("FormCheckTabCP setting");
}

void TFormCheckTabCP::ReadSettings(const QString& iniFile) {
  const TCheckTabPlace p = ReadCheckTabPlace(iniFile, kSettingsSection, logicalDpiX(), QSize{220, 60});
  Position = p.Position;
  resize(p.Size);
  Dockable = p.Dockable;
  if (QAction* a = FPopup->findChild<QAction*>(QStringLiteral("Dockable"))) a->setChecked(Dockable);
}

bool TFormCheckTabCP::WriteSettings(const QString& iniFile, int tries) const {
  return WriteCheckTabPlace(iniFile, kSettingsSection, logicalDpiX(), {Position, size(), Dockable}, tries);
}

TFormCheckTabCP* FormCheckTabCP() { return gFormCheckTabCP; }

TFormCheckTabCP* ShowFormCheckTabCP(bool extAllNode, bool selFirstErr, TFormCheckTabCP::TGoToMsgEvent goToMsg,
                                    TCheckGridCP* checkGrid, ui::TProgressBarProc* progressBarProc) {
  if (!gFormCheckTabCP) gFormCheckTabCP = new TFormCheckTabCP;
  TFormCheckTabCP* f = gFormCheckTabCP;
  f->ProgressBarProc = progressBarProc;
  f->ExtAllNode = extAllNode;
  f->SelFirstErr = selFirstErr;
  f->GoToMsgEvent = std::move(goToMsg);
  if (checkGrid && !checkGrid->ListItems().empty()) {
    f->AddFromList(*checkGrid);
    f->FinalizeCheckCP(checkGrid);
  }
  f->show();
  return f;
}

bool TFormCheckTabCP::FindMsg(const QString& text, bool fromStart) {
  FFindText = text;
  return FindTreeItemText(FTree, text, fromStart);
}

bool TFormCheckTabCP::FindNextMsg() { return !FFindText.isEmpty() && FindMsg(FFindText, false); }

void TFormCheckTabCP::DrawPolyContur() {
  if (ProcessRunning.load()) return;
  ui::HideColorHint();
  if (FPolyContur.Count() == 0) return;
  if (GetCadWnd() == 0 || !SendCadCmd) {
    ShowMsgVUD(76);
    return;
  }
  // The operation "Rectificare hotare" (11) names the new properties' contour.
  if (!FIntegralPolyCnt && AskQuestionVUD(FOperType == 11 ? 337 : 338) != 6) return;
  if (!WritePolysLsp(LspFileName, {&FPolyContur}, kContourColor, true)) {
    ShowErrSaveFile(LspFileName);
    return;
  }
  SendCadCmd->WinCadBringToTop();
  SendCadCmd->AddCmd(QStringLiteral("+DrawEnts "));
  SendCadCmd->Execute();
}

void TFormCheckTabCP::DrawPolyErr() {
  if (ProcessRunning.load()) return;
  ui::HideColorHint();
  if (FLstPolyErr.empty()) return;
  if (GetCadWnd() == 0 || !SendCadCmd) {
    ShowMsgVUD(76);
    return;
  }
  std::vector<const TPoly2D*> polys;
  for (const auto& z : FLstPolyErr) polys.push_back(z.get());
  if (!WritePolysLsp(LspFileName, polys, kZoneColor, false)) {
    ShowErrSaveFile(LspFileName);
    return;
  }
  SendCadCmd->WinCadBringToTop();
  SendCadCmd->AddCmd(QStringLiteral("+DrawEnts "));
  SendCadCmd->Execute();
}

// ---- the module interface

void ClearAllMsgCP() {
  gChildLinesCP = 0;
  if (gFormCheckTabCP) gFormCheckTabCP->ClearAllMsg();
}

void ClearSelMsgCP() {
  if (!gFormCheckTabCP) return;
  gFormCheckTabCP->Tree()->clearSelection();
  QCoreApplication::processEvents();
}

namespace {
void CountChildLineCP(QTreeWidgetItem* n) {
  if (!n || !n->parent() || n->parent()->parent()) return;
  ++gChildLinesCP;
  if (gChildLinesCP % 20 == 0)
    gFormCheckTabCP->LabelContor()->setText(QStringLiteral("(") + QString::number(gChildLinesCP) +
                                            QStringLiteral(")"));
}
}  // namespace

QTreeWidgetItem* AddMsgLineCP(const QString& text, bool isChild, bool expand, bool isBold) {
  if (!gFormCheckTabCP) return nullptr;
  QTreeWidget* t = gFormCheckTabCP->Tree();
  const bool wasEmpty = t->topLevelItemCount() == 0;
  QTreeWidgetItem* n = gFormCheckTabCP->AddLineTextMsg(text, isChild, expand, isBold);
  CountChildLineCP(n);
  if (wasEmpty) {
    const QSignalBlocker hold(t);
    t->setCurrentItem(n);
    t->scrollToItem(n);
    QCoreApplication::processEvents();
    t->clearSelection();
    QCoreApplication::processEvents();
  }
  return n;
}

QTreeWidgetItem* AddMsgLineFileCP(const QString& text, bool isChild, bool expand, QTreeWidgetItem* addToNode,
                                  bool isFile, const QString& strPartBold, bool isPartBold) {
  if (!gFormCheckTabCP) return nullptr;
  QTreeWidgetItem* n =
      gFormCheckTabCP->AddLineTextMsg(text, isChild, expand, addToNode, isFile, strPartBold, isPartBold);
  CountChildLineCP(n);
  return n;
}

QTreeWidgetItem* GetLastMsgNodeCP() {
  if (!gFormCheckTabCP) return nullptr;
  QTreeWidget* t = gFormCheckTabCP->Tree();
  if (t->topLevelItemCount() == 0) return nullptr;
  QTreeWidgetItem* n = t->topLevelItem(t->topLevelItemCount() - 1);
  while (n->childCount() > 0) n = n->child(n->childCount() - 1);
  return n;
}

void ShowMsgNodeCP(QTreeWidgetItem* node) {
  if (!gFormCheckTabCP || !node) return;
  QTreeWidget* t = gFormCheckTabCP->Tree();
  const QSignalBlocker hold(t);
  QTreeWidgetItem* primary = t->currentItem();
  t->clearSelection();
  if (primary) primary->setSelected(true);
  t->scrollToItem(node);
}

void SelectMsgNodeCP(QTreeWidgetItem* node) {
  if (!gFormCheckTabCP || !node) return;
  QTreeWidget* t = gFormCheckTabCP->Tree();
  const QSignalBlocker hold(t);
  t->clearSelection();
  t->setCurrentItem(node);
  node->setSelected(true);
  t->scrollToItem(node);
}

QTreeWidgetItem* SelectLastMsgCP() {
  QTreeWidgetItem* n = GetLastMsgNodeCP();
  SelectMsgNodeCP(n);
  return n;
}

void ShowLastMsgCP() {
  if (!gFormCheckTabCP || gFormCheckTabCP->Tree()->topLevelItemCount() == 0) return;
  gFormCheckTabCP->Tree()->clearSelection();
  gFormCheckTabCP->Tree()->scrollToItem(GetLastMsgNodeCP());
}

void SetMsgCountCP(int n) {
  if (gFormCheckTabCP && n >= 0)
    gFormCheckTabCP->LabelContor()->setText(QStringLiteral("(") + QString::number(n) + QStringLiteral(")"));
}

void StopProcessCP() {
  if (ProcessRunning.load() && gFormCheckTabCP && gFormCheckTabCP->StopButton()->isEnabled())
    gFormCheckTabCP->StopButton()->click();
  ProcessRunning.store(false);
}

void BeginProcessCP() {
  ProcessRunning.store(true);
  if (gFormCheckTabCP) gFormCheckTabCP->StopButton()->setEnabled(true);
  QCoreApplication::processEvents();
}

void EndProcessCP() {
  ProcessRunning.store(false);
  if (gFormCheckTabCP) gFormCheckTabCP->StopButton()->setEnabled(false);
}

bool TFormCheckTabCP::SetDocking(QWidget* panel) { return FSite->Dock(panel); }

void TFormCheckTabCP::ShareKeysWithHost() { ShareListKeysWithHost(this, FTree, FSite->Panel()); }

void TFormCheckTabCP::SetUndocking() {
  if (FSite->Float()) SetSizesToScreenDpi(WidgetScreenDpi(this));
}

int TFormCheckTabCP::ItemHeight() const { return FDelegate->ItemHeight; }

void TFormCheckTabCP::SetSizesToScreenDpi(int newPPI) {
  ApplyMsgTreeDpi(FTree, FDelegate, FItemHeight96, newPPI);
  update();
}

void TFormCheckTabCP::ScreenChanged() { SetSizesToScreenDpi(WidgetScreenDpi(this)); }

void TFormCheckTabCP::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The window follows its own screen's resolution from now on.
  if (!FScreenHooked && window()->windowHandle()) {
    FScreenHooked = true;
    connect(window()->windowHandle(), &QWindow::screenChanged, this, [this](QScreen*) { ScreenChanged(); });
  }
  ScreenChanged();
}

void TFormCheckTabCP::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  if (e->spontaneous() || (FSite && FSite->Moving())) return;
  if (FHint) FHint->Hide();
  if (AfterHideEvent) AfterHideEvent();
}

void TFormCheckTabCP::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::ActivationChange) {
    // Activated or not, the hints go; activated, the sizes follow the screen.
    if (FHint) FHint->Hide();
    ui::HideColorHint();
    if (isActiveWindow()) ScreenChanged();
  }
}

void TFormCheckTabCP::closeEvent(QCloseEvent* e) {
  if (FHint) FHint->Hide();
  ui::HideColorHint();
  ui::CloseTreeFindDialog();
  if (FRunHoldsProcess) ProcessRunning.store(false);
  FRunHoldsProcess = false;
  StopCheck();
  if (ProgressBarProc) {
    ProgressBarProc->GoToFinalProces();
    ProgressBarProc->hide();
  }
  QWidget::closeEvent(e);
}

}  // namespace plovit::cadastre::gui
