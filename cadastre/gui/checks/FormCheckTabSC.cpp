#include "FormCheckTabSC.h"
#include "ShellOpen.h"
#include "FisUtilDlg.h"
#include "CheckTabSaveDlg.h"
#include "ToolPictures.h"
#include "WarningColor.h"

#include "CheckTabTopMenu.h"
#include "GuiThreadCheck.h"
#include "CheckTabKeys.h"
#include "ProcessFlag.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QEventLoop>
#include <QHeaderView>
#include <QHideEvent>
#include <QMouseEvent>
#include <QShowEvent>
#include <QTimer>
#include <QScreen>
#include <QWindow>
#include <cmath>
#include <cstdio>
#include <QKeyEvent>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QFontDatabase>
#include <QSignalBlocker>
#include <QLabel>
#include <QMenu>
#include <QSaveFile>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "CoordixLib.h"
#include "MsgSink.h"
#include "CheckGridSC.h"
#include "CheckSCRowCmds.h"
#include "MsgVUD.h"
#include "OptVUDLang.h"
#include "UtilStream.h"
#include "WindowBus.h"
#include "CheckTabPlace.h"
#include "DragDock.h"
#include "FormPlace.h"
#include "HintWindows.h"
#include "IniFonts.h"
#include "ListTreeUtils.h"
#include "MsgTreeFind.h"
#include "FileDocCad.h"
#include "MsgListSC.h"
#include "WorkRowStore.h"
#include "MyIniFis.h"

namespace plovit::cadastre::gui {

TSectorEditorSC::~TSectorEditorSC() = default;

namespace {

constexpr int kNodeRole = Qt::UserRole + 1;

const sc::TMsgTreeSC::TNode* NodeOf(const QTreeWidgetItem* it) {
  return it ? reinterpret_cast<const sc::TMsgTreeSC::TNode*>(it->data(0, kNodeRole).value<quintptr>()) : nullptr;
}

}  // namespace

// The top bar: the title, the count, the tool groups and the close button.
void TFormCheckTabSC::BuildTopBar() {
  FPanelMsg = new QWidget(this);
  FPanelMsg->setObjectName(QStringLiteral("PanelMsg"));
  auto* bar = new QHBoxLayout(FPanelMsg);
  bar->setContentsMargins(4, 1, 2, 1);
  bar->setSpacing(4);
  auto* caption = new QLabel(LangLineOr(6739, "Mesaje"), FPanelMsg);
  caption->setObjectName(QStringLiteral("LabelLstMsg"));
  FLabelContor = new QLabel(FPanelMsg);
  FLabelContor->setObjectName(QStringLiteral("LabelContor"));
  bar->addWidget(caption);
  bar->addWidget(FLabelContor);
  bar->addStretch(1);
  const auto group = [&](const char* name) {
    auto* w = new QWidget(FPanelMsg);
    w->setObjectName(QString::fromLatin1(name));
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    bar->addWidget(w);
    return w;
  };
  // Each face and hint a line of the language file.
  const auto button = [](QWidget* in, const char* name, int line, const char* face, const char* hint) {
    auto* b = new QToolButton(in);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(LangLineOr(line, face));
    b->setToolTip(LangHintOr(line, hint));
    b->setAutoRaise(true);
    in->layout()->addWidget(b);
    return b;
  };
  QWidget* stopBar = group("ToolBarStop");
  FStop = button(stopBar, "ToolButtonStop", 6711, "Stop", "Opriţi verificarea");
  FStop->setEnabled(false);
  connect(FStop, &QToolButton::clicked, this, [this] {
    CloseOwnersSplitView();
    StopCheck();
  });
  QWidget* act = group("ToolBarAct");
  FSelImobFirst = button(act, "ToolButtonSelImobFirst", 6712, "Primele",
                         "Mutaţi pe primele rânduri imobilele identificate în lista de mesaje");
  FOpenSelSect = button(act, "ToolButtonOpenSelSect", 6713, "Sectoare",
                        "Deschideţi o fereastră nouă cu sectoarele cadastrale identificate");
  FOpenSelImob = button(act, "ToolButtonOpenSelImob", 6714, "Imobile",
                        "Deschideţi o fereastră nouă cu imobilele identificate în lista de mesaje");
  FDelSelImob = button(act, "ToolButtonDelSelImob", 6715, "Ştergeţi",
                       "Ştergeţi din tabel imobilele identificate în lista de mesaje");
  FDrawContur = button(act, "ToolButtonDrawPolyContur", 6716, "Contur",
                       "Desenaţi polilinia de contur şi eticheta sectorului cadastral");
  FDrawErr = button(act, "ToolButtonDrawPolyErr", 6717, "Zone", "Desenaţi pe layer-ul curent poliliniile cu zonele neacoperite");
  FSelImobSCBar = group("ToolBarSelImobSC");
  FMsgSelFile = button(FSelImobSCBar, "ToolButtonMsgSelFile", 6718, "Fişier",
                       "Când butonul are starea apăsat se deschide fişierul cu sectorul cadastral şi se selectează "
                       "rubrica semnalată la selectarea din listă a unui mesaj");
  FZoomImobBar = group("ToolBarZoomImob");
  FCadZoom = button(FZoomImobBar, "ToolButtonCadZoomImob", 6719, "CAD",
                    "Când butonul are starea apăsat se focusează imaginea din desenul din programul CAD pe "
                    "coordonatele imobilului la selectarea din listă a unui mesaj ce are o referinţă către un imobil");
  FGEZoom = button(FZoomImobBar, "ToolButtonGEZoomImob", 6720, "GE",
                   "Când butonul are starea apăsat se focusează imaginea din programul Google Earth pe imobil la "
                   "selectarea din listă a unui mesaj ce are o referinţă către un imobil");
  // The three switches: the window's states, kept in its settings.
  for (auto [b, state] : {std::pair{FMsgSelFile, &MsgSelFile}, std::pair{FCadZoom, &CadZoomImob},
                          std::pair{FGEZoom, &GEZoomImob}}) {
    b->setCheckable(true);
    b->setChecked(*state);
    connect(b, &QToolButton::toggled, this, [s = state](bool on) { *s = on; });
  }
  // Closes the window; shown only while it is docked (a floating window has
  // its title bar).
  FClose = button(FPanelMsg, "SpeedButtonClose", 6721, "\u2715", "Închideţi");
  FClose->setVisible(false);
  connect(FClose, &QToolButton::clicked, this, [this] {
    CloseOwnersSplitView();
    close();
  });
}

// The line under the top bar, the messages' tree and the dragging that docks the window.
void TFormCheckTabSC::BuildTree(QVBoxLayout* v) {
  // A line under the bar while the window floats.
  FBevelTop = new QFrame(this);
  FBevelTop->setObjectName(QStringLiteral("BevelTop"));
  FBevelTop->setFrameShape(QFrame::HLine);
  FBevelTop->setFrameShadow(QFrame::Sunken);
  FBevelTop->setFixedHeight(1);
  v->addWidget(FBevelTop);
  FTree = new QTreeWidget(this);
  FTree->setObjectName(QStringLiteral("TreeViewMsg"));
  FTree->setHeaderHidden(true);
  FTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FTree->setMouseTracking(true);
  FTree->installEventFilter(this);
  FTree->viewport()->installEventFilter(this);
  FDelegate = new TMsgTreeDelegate(FTree, [](const QTreeWidgetItem* it) -> const QString* {
    const auto* n = NodeOf(it);
    const auto* m = n ? n->Msg() : nullptr;
    return m && m->IsPartBold && !m->StrPartBold.isEmpty() ? &m->StrPartBold : nullptr;
  });
  FTree->setItemDelegate(FDelegate);
  FTree->setUniformRowHeights(true);
  ApplyOptionsFont();
  v->addWidget(FTree, 1);
  // Taken by its top bar, the window floats out of the editor's panel or docks into it again.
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
                 .Undock = [this] { SetUndocking(); },
                 .Dock = [this](QWidget* panel) { return DockDropped ? DockDropped(panel) : SetDocking(panel); },
                 .DragStarted = {},
                 .DragEnded =
                     [this] {
                       if (DockDragEnded) DockDragEnded();
                     },
                 .DragMoved =
                     [this](const QPoint& at) {
                       if (DockDragMoved) DockDragMoved(at);
                     }});
}

// The window takes the options font of the program's font settings, and the
// controls that follow their parent's font take it with it; the tree shows
// the options size less one point, in "Verdana" where the font is the
// program's default family and "Verdana" is installed; its line height at
// the default resolution is the tree font's size plus 10.
void TFormCheckTabSC::ApplyOptionsFont() {
  QFont f = font();
  frame::IniFonts().SetFontToOpt(f);
  setFont(f);
  QFont t = f;
  if (t.family().compare(QLatin1String("MS Reference Sans Serif"), Qt::CaseInsensitive) == 0 &&
      QFontDatabase::hasFamily(QStringLiteral("Verdana")))
    t.setFamily(QStringLiteral("Verdana"));
  t.setPointSize(std::max(1, frame::IniFonts().optFontSize - 1));
  FTree->setFont(t);
  FItemHeight96 = t.pointSize() + 10;
  // The hint of a cut line: the list's font, not the screen's, at a fixed width.
  if (!FTreeHint) FTreeHint = std::make_unique<ui::TMyHintBox>(FTree);
  FTreeHint->SetUseScreenFont(false);
  FTreeHint->SetUseFixWidth(true);
  FTreeHint->setFont(t);
}

// The messages' menu, on the tree and, for the docking toggle, on the top bar.
void TFormCheckTabSC::BuildPopupMenu() {
  FPopup = new QMenu(this);
  const auto add = [&](const char* name, int line, const char* caption, QKeySequence key, std::function<void()> run) {
    QAction* a = FPopup->addAction(LangLineOr(line, caption));
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, [this, run = std::move(run)] {
      if (!FIsCheckStarted) run();
    });
    return a;
  };
  add("WarnAccepted", 6722, "Acceptaţi atenţionarea(ările)", QKeySequence(Qt::CTRL | Qt::Key_T),
      [this] { WarnAcceptedClick(); });
  add("WarnAcceptedForAll", 6723, "Acceptaţi atenţionarea peste tot", {}, [this] { WarnAcceptedForAllClick(); });
  FPopup->addSeparator();
  {
    QAction* a = FPopup->addAction(LangLineOr(6702, "Arată mesajul") + QStringLiteral("\tAlt+Click"));
    a->setObjectName(QStringLiteral("ShowMsg"));
    connect(a, &QAction::triggered, this, [this] { ShowMsgClick(); });
  }
  FPopup->addSeparator();
  add("SaveMsg", 6724, "Salvaţi mesajele", {}, [this] {
    const QString file = AskSaveMsgFile ? AskSaveMsgFile()
                                        : AskSaveMsgTextFile(this, QString::fromUtf8("Salvează text în fişier"));
    if (file.isEmpty()) return;
    if (!SaveMsgToFile(file)) {
      plovit::ShowErrSaveFile(file);
      return;
    }
    if (OpenDirSaved) {
      const QUrl folder = QUrl::fromLocalFile(QFileInfo(file).absolutePath());
      if (OpenUrl)
        OpenUrl(folder);
      else
        plovit::OpenLocalPath(folder.toLocalFile());
    }
  });
  FPopup->addSeparator();
  add("SortMsg", 6725, "Sortaţi alfabetic", {}, [this] { FModel.SortAllByText(), Rebuild(); });
  add("SortByMsgType", 6726, "Sortaţi după tip mesaj", {}, [this] { FModel.SortAllByType(), Rebuild(); });
  FPopup->addSeparator();
  add("Expand", 6727, "Extindeţi toate ...", {}, [this] { FTree->expandAll(); });
  add("Collapse", 6728, "Restrângeţi toate ...", {}, [this] { FTree->collapseAll(); });
  FPopup->addSeparator();
  add("DelNode", 6729, "Ştergeţi nodurile selectate", QKeySequence(Qt::Key_Delete), [this] { DeleteSelected(); });
  FPopup->addSeparator();
  {
    // Searching changes nothing: it works during a run too. The tree's find
    // window (its options, the question at the end of the tree, the text
    // found nowhere told), and the last search repeated.
    QAction* find = FPopup->addAction(LangLineOr(6700, "Căutaţi ..."));
    find->setObjectName(QStringLiteral("Find"));
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(find, &QAction::triggered, this, [this] {
      HideTreeHints();
      ui::ShowTreeFindDialog(FTree, QString());
    });
    QAction* next = FPopup->addAction(LangLineOr(6701, "Căutaţi următorul ..."));
    next->setObjectName(QStringLiteral("FindNext"));
    next->setShortcut(QKeySequence(Qt::Key_F3));
    connect(next, &QAction::triggered, this, [this] {
      HideTreeHints();
      ui::TreeFindNext(FTree, QString());
    });
  }
  FPopup->addSeparator();
  add("CopyMsg", 6730, "Copiaţi", QKeySequence(Qt::CTRL | Qt::Key_C), [this] {
    QStringList out;
    for (QTreeWidgetItem* it : FTree->selectedItems()) out << it->text(0);
    QApplication::clipboard()->setText(out.join(QStringLiteral("\r\n")));
  });
  add("SelectAllMsg", 6731, "Selectaţi tot", QKeySequence(Qt::CTRL | Qt::Key_A), [this] { FTree->selectAll(); });
  FPopup->addSeparator();
  add("ClearMsg", 6732, "Curăţaţi mesajele", QKeySequence(Qt::SHIFT | Qt::Key_Delete), [this] { ClearAllMsg(); });
  FPopup->addSeparator();
  {
    // The docking toggle: kept as the window's state and in its settings.
    QAction* a = FPopup->addAction(LangLineOr(6709, "Fereastră ancorabilă"));
    a->setObjectName(QStringLiteral("Dockable"));
    a->setCheckable(true);
    a->setChecked(Dockable);
    connect(a, &QAction::toggled, this, [this](bool on) {
      Dockable = on;
      if (!on && IsDocked()) SetUndocking();
    });
    // The same toggle in the top bar's menu, kept in step.
    FPopupWin = BuildTopBarMenu(this, FPanelMsg, a, LangLineOr(6709, "Fereastră ancorabilă"), Dockable);
    FPanelMsg->installEventFilter(this);
  }
  FTree->addActions(FPopup->actions());
  for (QAction* a : FPopup->actions()) a->setShortcutContext(Qt::WidgetShortcut);
  FTree->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    if (FIsCheckStarted) return;
    SetEnableMenuItems();
    FPopup->popup(FTree->viewport()->mapToGlobal(p));
  });
  connect(FPopup, &QMenu::aboutToShow, this, [this] { SetEnableMenuItems(); });
  connect(FTree, &QTreeWidget::itemSelectionChanged, this, [this] { SetEnableMenuItems(false); });
  connect(FTree, &QTreeWidget::currentItemChanged, this, [this] { SetEnableMenuItems(false); });
  SetEnableMenuItems(false);
}

int TFormCheckTabSC::GetSelectionWithWarn() const {
  if (FIsCheckStarted || !FRows) return 0;
  int n = 0;
  for (QTreeWidgetItem* s : FTree->selectedItems())
    if (const auto* node = NodeOf(s); node && node->Msg() && sc::IsAcceptableWarningSC(*node->Msg(), *FRows)) ++n;
  return n;
}

void TFormCheckTabSC::SetEnableMenuItems(bool caption) {
  if (!FPopup) return;
  const auto set = [this](const char* name, bool on) {
    if (QAction* a = FPopup->findChild<QAction*>(QString::fromLatin1(name))) a->setEnabled(on);
  };
  const int warn = GetSelectionWithWarn();
  if (QAction* a = FPopup->findChild<QAction*>(QStringLiteral("WarnAccepted")); a && caption)
    a->setText(warn < 2 ? LangLineOr(3608, "Acceptaţi atenţionarea") : LangLineOr(3609, "Acceptaţi atenţionările"));
  set("WarnAccepted", warn >= 1);
  set("WarnAcceptedForAll", warn == 1);
  const bool hasNodes = FTree->topLevelItemCount() > 0;
  const bool hasSel = !FTree->selectedItems().isEmpty();
  const auto* cur = CurrentNode();
  set("ShowMsg", cur && cur->Msg() && (cur->Msg()->MsgDlgType == mtWarning || cur->Msg()->MsgDlgType == mtError));
  for (const char* name : {"SaveMsg", "ClearMsg", "Expand", "Collapse"}) set(name, hasNodes);
  for (const char* name : {"CopyMsg", "DelNode"}) set(name, hasSel);
}

// The window's events.
void TFormCheckTabSC::ConnectWindow() {
  // The actions on the rows the messages name.
  connect(FSelImobFirst, &QToolButton::clicked, this, [this] {
    CloseOwnersSplitView();
    SelImobFirstClick();
  });
  connect(FOpenSelSect, &QToolButton::clicked, this, [this] {
    CloseOwnersSplitView();
    OpenSelSectClick();
  });
  connect(FOpenSelImob, &QToolButton::clicked, this, [this] {
    CloseOwnersSplitView();
    OpenSelImobClick();
  });
  connect(FDelSelImob, &QToolButton::clicked, this, [this] {
    CloseOwnersSplitView();
    DelSelImobClick();
  });
  connect(FDrawContur, &QToolButton::clicked, this, [this] {
    CloseOwnersSplitView();
    DrawPolyConturClick();
  });
  connect(FDrawErr, &QToolButton::clicked, this, [this] {
    CloseOwnersSplitView();
    DrawPolyErrClick();
  });
  // The tree: a double click goes to the message's place, a click shows it.
  connect(FTree, &QTreeWidget::itemDoubleClicked, this, [this] { GoToMsgTarget(true); });
  connect(FTree, &QTreeWidget::itemClicked, this, [this] {
    // Alt+Click shows the message (the modifiers of the click itself).
    const bool alt = FClickModifiers & Qt::AltModifier;
    FClickModifiers = Qt::NoModifier;
    if (alt) {
      ShowMsgClick();
      return;
    }
    GoToMsgTarget(false, true);
  });
  connect(FTree, &QTreeWidget::currentItemChanged, this, [this] {
    FLastChangeValue = true;
    if (!FIsCheckStarted) GoToMsgTarget(false);
  });
}

TFormCheckTabSC::TFormCheckTabSC(TModeVUD mode, QWidget* parent)
    : QWidget(parent),
      FMode(mode),
      FOwnChecker(std::make_unique<sc::TCheckGridSC>(mode, this)),
      FChecker(FOwnChecker.get()) {
  setObjectName(mode == tmUAT ? QStringLiteral("FormCheckTabUAT") : QStringLiteral("FormCheckTabSC"));
  setWindowTitle(mode == tmUAT ? LangLineOr(6735, "Mesaje verificare UAT")
                               : LangLineOr(6736, "Mesaje verificare sector cadastral"));
  NowMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
  // At least 160 x 120, also in a narrow side panel: the top bar does not
  // widen the window.
  setMinimumSize(160, 120);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(2, 2, 2, 2);
  v->setSpacing(0);
  // The top bar: the title and the count at the left; Stop, the actions on
  // the rows the messages name, the sector file's and the zoom switches (UAT
  // mode) and the close button at the right. A click on it gives the tree the
  // focus; its menu holds the docking toggle.
  BuildTopBar();
  SetActionButtons(false);
  ApplyMode();
  v->addWidget(FPanelMsg);
  BuildTree(v);
  resize(636, 309);
  BuildPopupMenu();
  ConnectWindow();
  AskQuestion = [](int number) { return AskQuestionVUD(number); };
  OpenUrl = [](const QUrl& url) {
    return url.isLocalFile() ? plovit::OpenLocalPath(url.toLocalFile()) : QDesktopServices::openUrl(url);
  };
  ShowFile = [](const QString& file) { return ShowInExplorer(file, true); };
  // The summary and count lines of the checks read this window's language block.
  sc::SetTextsReaderSC([](int line) { return OptCapt(line); });
  SendCadCommand = [this](const QString& command) {
    TSendCadCmd* sender = CadSender();
    if (!sender) return false;
    sender->WinCadBringToTop();
    sender->AddCmd(command);
    sender->Execute();
    return true;
  };
  Beep = [] { QApplication::beep(); };
  CadAvailable = [this] {
    return GetCadWnd() != 0 || CadWindowIsAvailable(OwnMainWindow);
  };
  ui::GiveToolButtonsPictures(this);
}

TFormCheckTabSC::~TFormCheckTabSC() {
  if (sc::MsgListViewSC() == this) sc::SetMsgListViewSC(nullptr);
  if (FChecker && FIsCheckStarted) {
    FChecker->Stop();
    FChecker->WaitForWorkers();
  }
}

bool TFormCheckTabSC::UseChecker(sc::TCheckGridSC* checker) {
  if (!checker || checker->ModeVUD() != FMode || FIsCheckStarted || (FChecker && FChecker->Running())) return false;
  if (checker == FChecker) return true;
  if (!checker->SetView(this)) return false;
  FChecker = checker;
  FOwnChecker.reset();
  return true;
}

void TFormCheckTabSC::SetTable(TWorkRowStore* rows, TSectorEditorSC* editor) {
  FRows = rows;
  FEditor = editor;
}

// ---- the view of a run

void TFormCheckTabSC::ClearAll() {
  CheckGuiThread("TFormCheckTabSC::ClearAll");
  FModel.ClearAll();
  // The run's heading stays above its messages (also of a run its editor
  // started on the checker itself, which drops the heading at its end).
  if (!NextRunHeading.isEmpty()) FModel.AddLineTextMsg(NextRunHeading, false, false, true);
  Rebuild();
}
void TFormCheckTabSC::AddGroupNode(int group, const QString& caption) {
  CheckGuiThread("TFormCheckTabSC::AddGroupNode");
  FModel.AddGroupNode(group, caption);
  ShowAdded(FModel.GroupNode(group));
}
void TFormCheckTabSC::SetGroupText(int group, const QString& text) {
  CheckGuiThread("TFormCheckTabSC::SetGroupText");
  FModel.SetGroupText(group, text);
  if (QTreeWidgetItem* it = FItems.value(FModel.GroupNode(group))) it->setText(0, text);
}
void TFormCheckTabSC::AddMsgNode(int group, const QString& text, std::unique_ptr<TMsgItemBase> item) {
  CheckGuiThread("TFormCheckTabSC::AddMsgNode");
  FModel.AddMsgNode(group, text, std::move(item));
  const auto* g = FModel.GroupNode(group);
  ShowAdded(g && !g->Children.empty() ? g->Children.back().get() : FModel.TopNodes().back().get());
}
void TFormCheckTabSC::SetCounterText(const QString& text) {
  CheckGuiThread("TFormCheckTabSC::SetCounterText");
  FModel.SetCounterText(text);
  FLabelContor->setText(text);
}
void TFormCheckTabSC::SortGroup(int group, const TLess& less) {
  CheckGuiThread("TFormCheckTabSC::SortGroup");
  FModel.SortGroup(group, less);
  if (!FHeld) Rebuild();
}
void TFormCheckTabSC::EndUpdate() {
  CheckGuiThread("TFormCheckTabSC::EndUpdate");
  if (FHeld > 0) --FHeld;
  if (!FHeld) Rebuild();
}

QTreeWidgetItem* TFormCheckTabSC::NewItem(QTreeWidgetItem* parent, const sc::TMsgTreeSC::TNode& n) {
  auto* it = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(FTree);
  it->setText(0, n.Text);
  it->setData(0, kNodeRole, QVariant::fromValue(quintptr(&n)));
  SetMsgNodeKind(it, n.Item.get(), n.Bold);
  if (n.Bold) {
    QFont f = FTree->font();
    f.setBold(true);
    it->setFont(0, f);
  }
  if (const auto* m = n.Msg(); m && m->MsgDlgType == mtWarning) it->setForeground(0, WarningLineColor(FTree->palette()));
  FItems.insert(&n, it);
  return it;
}

void TFormCheckTabSC::ShowAdded(const sc::TMsgTreeSC::TNode* node) {
  if (!node || FHeld) return;
  QTreeWidgetItem* parent = node->Parent ? FItems.value(node->Parent) : nullptr;
  if (node->Parent && !parent) {
    Rebuild();
    return;
  }
  QTreeWidgetItem* it = NewItem(parent, *node);
  if (parent && (ExtAllNode || node->Parent->Expanded)) parent->setExpanded(true);
  if (!parent) SetEnableMenuItems(false);  // the first line makes the list's items available
  (void)it;
}

void TFormCheckTabSC::Rebuild() {
  const auto* current = NodeOf(FTree->currentItem());
  QTreeWidgetItem* keep = nullptr;
  FTree->blockSignals(true);
  FTree->clear();
  FItems.clear();
  std::function<void(QTreeWidgetItem*, const sc::TMsgTreeSC::TNode&)> add = [&](QTreeWidgetItem* parent,
                                                                                const sc::TMsgTreeSC::TNode& n) {
    QTreeWidgetItem* it = NewItem(parent, n);
    if (&n == current) keep = it;
    for (const auto& k : n.Children) add(it, *k);
  };
  for (const auto& t : FModel.TopNodes()) add(nullptr, *t);
  if (ExtAllNode) FTree->expandAll();
  if (keep) FTree->setCurrentItem(keep);
  FTree->blockSignals(false);
  FLabelContor->setText(FModel.CounterText());
  SetEnableMenuItems(false);
}

// ---- the run

void TFormCheckTabSC::CheckSC(int32_t siruta, int32_t sirsup, int priorityIdx, uint8_t destTerenType,
                              bool onlyGeometry, bool ordMsgErrTip, bool stopAtFirstError, const QString& omitNrIE,
                              const QString& omitNrCad, const QString& omitNrCF) {
  if (FIsCheckStarted || !FRows || !FChecker) return;
  FStartMs = NowMs();
  FModel.ClearAll();
  if (!NextRunHeading.isEmpty()) FModel.AddLineTextMsg(NextRunHeading, false, false, true);
  Rebuild();
  SetActionButtons(false);
  FClose->setEnabled(false);
  FStop->setEnabled(true);
  FChecker->SetOrdMsgErrTip(ordMsgErrTip);
  FChecker->SetStopAtFirstError(stopAtFirstError);
  FChecker->SetValues(siruta, sirsup, destTerenType, omitNrIE, omitNrCad, omitNrCF);
  FIsCheckStarted = true;
  FChecker->StartCheckAll(*FRows, FRows->FixedRows(), FRows->RowCount() - 1, priorityIdx, false, !onlyGeometry,
                          true, false, true, true, [this](TCheckEngine*) { FinalizeCheckSC(); });
}

void TFormCheckTabSC::CheckUAT(const TUATCheckRun& r) {
  if (FIsCheckStarted || !FRows || !FChecker) return;
  FStartMs = NowMs();
  FLastRunValid = false;
  FModel.ClearAll();
  if (!NextRunHeading.isEmpty()) FModel.AddLineTextMsg(NextRunHeading, false, false, true);
  Rebuild();
  SetActionButtons(false);
  FClose->setEnabled(false);
  FStop->setEnabled(true);
  FChecker->SetOrdMsgErrTip(r.OrdMsgErrTip);
  FChecker->SetStopAtFirstError(r.StopAtFirstError);
  FChecker->SetValues(r.Siruta, r.Sirsup, 255, r.OmitNrIE, r.OmitNrCad, r.OmitNrCF);
  FChecker->SetAcceptGoluri(r.AcceptGoluri);
  FChecker->SetAcceptIzolate(r.AcceptIzolate);
  FChecker->SetAddSemn(r.AddSemn);
  FChecker->SetPersAut(r.PersAut);
  FChecker->SetPriorityChkSC(r.PrioritySC);
  FIsCheckStarted = true;
  FChecker->StartCheckAll(*FRows, FRows->FixedRows(), FRows->RowCount() - 1, r.PriorityIdx, false, !r.OnlyGeometry,
                          true, r.GeometrySC, true, false, [this](TCheckEngine*) { FinalizeCheckSC(); });
}

QString TFormCheckTabSC::DocsBlockedText() const {
  int errors = 0, confirmations = 0;
  for (const sc::TMsgTreeSC::TNode* n : FModel.AllNodes())
    if (const sc::TMsgItem* m = n->Msg()) {
      if (m->MsgDlgType == mtError) ++errors;
      else if (m->MsgDlgType == mtConfirmation) ++confirmations;
    }
  if (errors == 0 && confirmations == 0) return {};
  QStringList parts;
  if (errors > 0)
    parts << LangLineOr(8451, "corectaţi cele ... erori").replace(QStringLiteral("..."), QString::number(errors));
  if (confirmations > 0)
    parts << LangLineOr(8452, "răspundeţi la cele ... mesaje „Confirmare” (Enter pe mesaj preia valoarea propusă)")
                 .replace(QStringLiteral("..."), QString::number(confirmations));
  return LangLineOr(8453, "Documentele nu au fost salvate. În fereastra de verificare, întâi ..., apoi salvaţi din nou.")
      .replace(QStringLiteral("..."), parts.join(LangLineOr(8454, " şi ")));
}

void TFormCheckTabSC::StartRunClock() { FStartMs = NowMs(); }

void TFormCheckTabSC::FinalizeCheckSC() {
  const bool stoppedByUser = !FChecker->Running() && !FChecker->AllDone();
  FLastRunValid = !stoppedByUser && FIsCheckStarted && FChecker->IsValid();
  if (FEditor && !stoppedByUser && FIsCheckStarted) FEditor->SetHasValidGeom(FChecker->IsValid());
  if (!FChecker->IsValid() && FChecker->HasMessagesErr() && Beep) Beep();
  sc::TRunSummarySC s;
  s.AllDone = FChecker->AllDone();
  s.StopAtFirstError = FChecker->StopAtFirstError();
  s.HasMessagesErr = FChecker->HasMessagesErr();
  s.CountMsgErr = FChecker->CountMsgErr();
  s.CountMsgErrAccept = FChecker->CountMsgErrAccept();
  s.CountMsgConfirm = FChecker->CountMsgConfirm();
  s.CountMsgAtent = FChecker->CountMsgAtent();
  s.CountMsgAtentAccept = FChecker->CountMsgAtentAccept();
  s.ElapsedMs = NowMs() - FStartMs;
  for (const auto& l : sc::RunSummaryLinesSC(s)) FModel.AddLineTextMsg(l.Text, false, false, l.Bold);
  FModel.ResetLastPrincNode();
  Rebuild();
  // A finished run: the actions on what its messages name.
  if (s.AllDone) {
    EnableRowButtons();
    FDrawContur->setEnabled(FChecker->PolyContur().Count() > 0);
    FDrawErr->setEnabled(!FChecker->LstPolyErr().empty());
  }
  const sc::TMsgTreeSC::TNode* select =
      s.AllDone && s.HasMessagesErr && SelFirstErr ? FModel.FindFirstErrorNode() : nullptr;
  QTreeWidgetItem* target = nullptr;
  for (QTreeWidgetItemIterator it(FTree); *it; ++it)
    if (NodeOf(*it) == select) target = *it;
  if (!target && FTree->topLevelItemCount() > 0) target = FTree->topLevelItem(FTree->topLevelItemCount() - 1);
  SetIdle();
  if (target) {
    FTree->setCurrentItem(target);
    FTree->scrollToItem(target);
  }
  // The list takes the focus for the messages' keys; a finished run brings
  // the program to the front when the user had gone elsewhere.
  if (FTree->isVisible() && FTree->isEnabled()) FTree->setFocus();
  if (s.AllDone) ui::BringAppToFront(false);
}

void TFormCheckTabSC::SetIdle() {
  FStop->setEnabled(false);
  FClose->setEnabled(true);
  const bool ended = FIsCheckStarted;
  if (ended) ++IdleTransitions;
  FIsCheckStarted = false;
  NextRunHeading.clear();
  SetEnableMenuItems(false);
  if (ended && RunEnded) RunEnded();
}

void TFormCheckTabSC::StopCheck() {
  if (!FIsCheckStarted) {
    // A report of the editor runs under the list's flag: Stop ends it.
    if (sc::ProcessRunningSC().load()) {
      sc::ProcessRunningSC().store(false);
      ProcessRunning.store(false);
      FStop->setEnabled(false);
    }
    return;
  }
  ShowHintNearTable(LangLineOr(6704, "Oprire forţată. Aşteptaţi ..."), 6);
  FStop->setEnabled(false);
  FChecker->Stop();
  FChecker->WaitForWorkers();
}

// ---- going to a message

const sc::TMsgTreeSC::TNode* TFormCheckTabSC::CurrentNode() const { return NodeOf(FTree->currentItem()); }

// ---- the message list of the module routines

namespace {

sc::TMsgTreeSC::TNode* Mutable(sc::TMsgNodeSC n) {
  return const_cast<sc::TMsgTreeSC::TNode*>(static_cast<const sc::TMsgTreeSC::TNode*>(n));
}

}  // namespace

QTreeWidgetItem* TFormCheckTabSC::ItemOf(sc::TMsgNodeSC node) const { return node ? FItems.value(node) : nullptr; }

void TFormCheckTabSC::ClearAllMsg() {
  CheckGuiThread("TFormCheckTabSC::ClearAllMsg");
  const bool many = FModel.NodeCount() > 40000;
  if (many) {
    ShowHintNearTable(LangLineOr(6708, "Se curăţă mesajele de verificare ..."), 3);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  FModel.ClearAll();
  if (many) ui::HideColorHint();
  FStop->setEnabled(false);
  SetActionButtons(false);
  Rebuild();
}

void TFormCheckTabSC::SetActionButtons(bool enabled) {
  for (QToolButton* b : {FSelImobFirst, FOpenSelSect, FOpenSelImob, FDelSelImob, FDrawContur, FDrawErr})
    b->setEnabled(enabled);
}

void TFormCheckTabSC::EnableRowButtons() {
  const std::vector<const sc::TMsgItem*> named = FModel.RowItems();
  const bool withImob = !named.empty();
  bool withSectAndImob = false;
  for (const sc::TMsgItem* m : named)
    if (m->RowFileSC > 0 && !m->FileSC.isEmpty()) withSectAndImob = true;
  FOpenSelSect->setEnabled(withImob);
  FOpenSelImob->setEnabled(FMode == tmUAT ? withSectAndImob : withImob);
  FDelSelImob->setEnabled(withImob);
  FSelImobFirst->setEnabled(withImob);
}

void TFormCheckTabSC::ApplyMode() {
  // The sectors button in UAT mode only, the move to the top in sector mode
  // only; the sector file's and the zoom switches in UAT mode only.
  FOpenSelSect->setVisible(FMode == tmUAT);
  FSelImobFirst->setVisible(FMode == tmSC);
  FSelImobSCBar->setVisible(FMode == tmUAT);
  FZoomImobBar->setVisible(FMode == tmUAT);
  if (FMode == tmUAT) {
    FDrawContur->setToolTip(LangLineOr(6733, "Desenaţi polilinia de contur a UAT-ului şi poliliniile de contur a "
                                          "intravilanelor calculate prin unirea sectoarelor"));
    FDelSelImob->setToolTip(LangLineOr(6734, "Ştergeţi din tabel sectoarele cadastrale identificate"));
  } else {
    FDrawContur->setToolTip(LangLineOr(6737, "Deseneaţi polilinia de contur şi eticheta sectorului cadastral"));
    FDelSelImob->setToolTip(LangLineOr(6738, "Ştergeţi din tabel imobilele identificate"));
  }
}

int TFormCheckTabSC::OpenMarkedRows(bool sectors) {
  if (FIsCheckStarted || !FRows || !FModel.HasMsgWithImob()) return 0;
  ui::HideColorHint();
  const int marked = sc::MarkMsgRowsSC(*FRows, FModel.RowItems());
  if (marked == FRows->RowCount() - FRows->FixedRows() && AskQuestion(326) != 6) return 0;
  // The marks stay on the rows: the editor opens exactly the marked ones.
  const auto& open = sectors ? OpenSelSectToFileEvent : OpenSelImobToFileEvent;
  if (open) open();
  return marked;
}

sc::TMsgNodeSC TFormCheckTabSC::AddLine(sc::TMsgLineSC line) {
  CheckGuiThread("TFormCheckTabSC::AddLine");
  auto* n = FModel.AddLine(line, FRows ? FRows->ColCount() : kSectorColCount);
  // A line naming a row of the sector table keeps the row's land identifier.
  if (n && FMode == tmSC && FRows)
    if (auto* m = dynamic_cast<sc::TMsgItem*>(n->Item.get())) sc::StampMsgRowIdsSC(*m, *FRows);
  ShowAdded(n);
  return n;
}

sc::TMsgNodeSC TFormCheckTabSC::ParentOf(sc::TMsgNodeSC node) const { return node ? Mutable(node)->Parent : nullptr; }

sc::TMsgNodeSC TFormCheckTabSC::LastNode() const {
  if (FModel.TopNodes().empty()) return nullptr;
  const sc::TMsgTreeSC::TNode* n = FModel.TopNodes().back().get();
  while (!n->Children.empty()) n = n->Children.back().get();
  return n;
}

QString TFormCheckTabSC::NodeText(sc::TMsgNodeSC node) const { return node ? Mutable(node)->Text : QString(); }

void TFormCheckTabSC::SetNodeText(sc::TMsgNodeSC node, const QString& text) {
  CheckGuiThread("TFormCheckTabSC::SetNodeText");
  if (!node) return;
  Mutable(node)->Text = text;
  if (QTreeWidgetItem* it = ItemOf(node)) it->setText(0, text);
}

void TFormCheckTabSC::SelectNode(sc::TMsgNodeSC node) {
  CheckGuiThread("TFormCheckTabSC::SelectNode");
  QTreeWidgetItem* it = ItemOf(node);
  if (!it) return;
  FTree->blockSignals(FStopChange);
  FTree->clearSelection();
  FTree->setCurrentItem(it);
  FTree->scrollToItem(it);
  FTree->blockSignals(false);
}

void TFormCheckTabSC::ClearSelection() { FTree->clearSelection(); }

void TFormCheckTabSC::ScrollIntoView(sc::TMsgNodeSC node) {
  if (QTreeWidgetItem* it = ItemOf(node)) FTree->scrollToItem(it);
}

sc::TMsgNodeSC TFormCheckTabSC::SelectedNode() const { return CurrentNode(); }

sc::TMsgNodeSC TFormCheckTabSC::FirstNode() const {
  return FModel.TopNodes().empty() ? nullptr : FModel.TopNodes().front().get();
}

void TFormCheckTabSC::HoldUpdates(bool hold) {
  CheckGuiThread("TFormCheckTabSC::HoldUpdates");
  if (hold) ++FHeld;
  else EndUpdate();
}

void TFormCheckTabSC::FullExpand() {
  CheckGuiThread("TFormCheckTabSC::FullExpand");
  FTree->expandAll();
}
bool TFormCheckTabSC::StopEnabled() const { return FStop->isEnabled(); }
void TFormCheckTabSC::SetStopEnabled(bool enabled) {
  CheckGuiThread("TFormCheckTabSC::SetStopEnabled");
  FStop->setEnabled(enabled);
}
void TFormCheckTabSC::ClickStop() { FStop->click(); }
void TFormCheckTabSC::ProcessEvents() { QCoreApplication::processEvents(); }

void TFormCheckTabSC::GoToMsgTarget(bool apply, bool clicked) {
  const auto* n = CurrentNode();
  const sc::TMsgItem* named = n ? n->Msg() : nullptr;
  if (!named || named->OnlyTextInList || !FRows) return;
  // The rows as the table holds them now (it may have been sorted since).
  const sc::TMsgItem resolved = sc::ResolvedMsgSC(*FRows, *named);
  const sc::TMsgItem* m = &resolved;
  if (named->Row > 0 && m->Row < 0) {
    if (!clicked) ShowHintNearTable(LangLineOr(6710, "Imobilul mesajului nu mai există în tabel."), 3);
    return;
  }
  if (m->Row >= FRows->RowCount() || m->Col >= FRows->ColCount()) return;
  if (clicked && !m->FileSC.isEmpty()) {
    // A line naming a property of another file: the CAD and Google Earth
    // focus on its extent, or on its centre (the CAD keeping the screen's
    // scale) as the focusing mode says.
    TMinMaxRec e{};
    bool has = m->HasLimImob;
    if (has) {
      e = m->LimImob;
    } else if (sc::HasExtentSC(FMode, *m)) {
      has = true;
      e.Xmin = std::min(m->PX1, m->PX2), e.Xmax = std::max(m->PX1, m->PX2);
      e.Ymin = std::min(m->PY1, m->PY2), e.Ymax = std::max(m->PY1, m->PY2);
    }
    if (has && TipZoomCad == tzcCentr) {
      e.Xmin = e.Xmax = (e.Xmin + e.Xmax) / 2;
      e.Ymin = e.Ymax = (e.Ymin + e.Ymax) / 2;
    }
    const bool point = std::fabs(e.Xmax - e.Xmin) < 1e-8 && std::fabs(e.Ymax - e.Ymin) < 1e-8;
    if (TSendCadCmd* sender = has && CadZoomImob ? CadSender() : nullptr) {
      if (point)
        sender->AddCmdZoomCenter(e.Xmin, e.Ymin, QString());
      else
        sender->AddCmdZoomWin(e.Xmin, e.Ymin, e.Xmax, e.Ymax);
      sender->Execute();
    }
    if (has && GEZoomImob) {
      // A point is shown in a 20 x 20 box around it.
      TMinMaxRec box = e;
      if (point) box.Xmin -= 10, box.Xmax += 10, box.Ymin -= 10, box.Ymax += 10;
      if (ShowExtentInGE)
        ShowExtentInGE(box, sc::GEZoomFolderSC());
      else
        frame::DrawGEZoomToBox(FModelFileName, FModelIndex, FUseReversed, FGridFilesPath, box.Xmin, box.Ymin,
                               box.Xmax, box.Ymax, sc::GEZoomFolderSC());
    }
    // The cell in the sector file's own window (or a new editor on it); a
    // cell outside this table has already stopped everything above.
    if (FMode == tmUAT ? MsgSelFile : m->SendToFileSC) GoToCellOfFile(*m);
  }
  // Avoided, the entity column of a message marked in the drawing gives way
  // to the sector number (UAT) or to the property's description (sector):
  // the editor then selects nothing in the drawing before the mark.
  const bool avoid =
      (FMode == tmUAT ? EvitSelSectErr : EvitSelImobErr) && m->UseMark && m->Col == 1 && CadSender();
  const int avoidCol = FMode == tmUAT ? 2 : int(sc::colImobil);
  // A column-wide message (row 0) selects its own column or block of
  // columns; on the entity column, avoided, it selects no column at all
  // (selecting it would make the editor select every entity). A block is
  // only selected, never marked in the drawing.
  const bool wholeCol = m->Row == 0;
  const bool block = wholeCol && m->SelColWidth > 1;
  const bool selectNothing = avoid && wholeCol && !block;
  const bool toAvoidCol = avoid && !wholeCol;
  // A click (and Enter) goes to the cell again; the mark in the drawing
  // belongs to the selection change alone.
  if (!apply && !clicked && m->Col > 0 && m->Row >= 0 && m->UseMark && CadSender()) {
    if (FEditor && !selectNothing)
      FEditor->GoToCell(toAvoidCol ? avoidCol : m->Col, m->Row, toAvoidCol ? 1 : std::max(1, m->SelColWidth));
    if (block) return;
    const int pause = MarkPauseMs;
    if (avoid) MarkPauseMs = 0;
    MarkInCad(*m);
    MarkPauseMs = pause;
    return;
  }
  if (m->Row > 0 && m->Col > 0 && apply && m->UseCellValue) {
    if (FEditor && !FEditor->ColumnEnabled(m->Col)) {
      ShowColumnDisabled(m->Col);
      return;
    }
    if (sc::WriteCarriedValueSC(*FRows, FMode, *m) == sc::crLocked) ShowColumnDisabled(m->Col);
    if (FEditor) FEditor->GoToCell(m->Col, m->Row, 1);
    return;
  }
  if (apply && m->Row > 0 && m->RowNext != m->Row && m->RowNext >= FRows->FixedRows() && m->RowNext < FRows->RowCount()) {
    // A block of columns is marked on the next row as on the message's own.
    if (FEditor)
      FEditor->GoToCell(m->ColNext > 0 && m->SelColWidth <= 1 ? m->ColNext : m->Col, m->RowNext,
                        std::max(1, m->SelColWidth));
    return;
  }
  if (apply && m->Row > 0 && m->Col > 0 && FEditor && FEditor->HasButtonEditor(m->Col)) {
    OpenButtonEditor(*m);
    return;
  }
  if (m->Col > 0 && FEditor && !selectNothing)
    FEditor->GoToCell(toAvoidCol && !apply ? avoidCol : m->Col, m->Row,
                      toAvoidCol && !apply ? 1 : std::max(1, m->SelColWidth));
  if (apply && m->TextIsFile) ShowFileOfMsg(n->Text);
}

void TFormCheckTabSC::ShowColumnDisabled(int col) {
  QString caption = FEditor ? FEditor->ColumnCaption(col) : QString();
  if (caption.isEmpty() && FRows && FRows->FixedRows() > 0) caption = FRows->Cell(col, 0);
  const QString text = GetWarningVUD(576, sc::ColCaptionOneLineSC(caption));
  std::fprintf(stderr, "%s\n", qPrintable(text));
  MsgSink().ShowAtentMsg(text, true, false);
}

void TFormCheckTabSC::OpenButtonEditor(const sc::TMsgItem& m) {
  FEditor->GoToCell(m.Col, m.Row, 1);
  if (!FEditor->ColumnEnabled(m.Col)) {
    ShowColumnDisabled(m.Col);
    return;
  }
  // The tag tells the dialog which entry of the cell the message concerns.
  FEditor->SetGridTag(m.IdChkSum);
  FEditor->PressCellButton(m.Col, m.Row);
  FEditor->SetGridTag(0);
}

void TFormCheckTabSC::SetModelToGE(const QString& modelFileName, int modelIndex, bool useReversed,
                                   const QString& gridFilesPath) {
  FModelFileName = modelFileName;
  FModelIndex = modelIndex;
  FUseReversed = useReversed;
  FGridFilesPath = gridFilesPath;
}

void TFormCheckTabSC::MarkInCad(const sc::TMsgItem& m) {
  // A short pause first, so that the editor's own move reaches the CAD before the mark.
  if (MarkPauseMs > 0) {
    QEventLoop pause;
    QTimer::singleShot(MarkPauseMs, &pause, &QEventLoop::quit);
    pause.exec();
  }
  TSendCadCmd* sender = CadSender();
  if (!sender) return;
  if (m.IsLine)
    sender->AddCmdZoomMarkLine(m.PX1, m.PY1, m.PX2, m.PY2);
  else
    sender->AddCmdZoomMarkPnt(m.PX1, m.PY1, m.DrawCircle, m.Col == 1 && m.Row > 0 ? QStringLiteral("0.2") : QString());
  sender->Execute();
}

TSendCadCmd* TFormCheckTabSC::CadSender() {
  if (SendCadCmd) return SendCadCmd.get();
  if (GetCadWnd() == 0 && !CadWindowIsAvailable(OwnMainWindow)) return nullptr;
  if (!FCadSender) FCadSender = std::make_unique<TSendCadCmd>(OwnMainWindow);
  return FCadSender.get();
}

void TFormCheckTabSC::ShowMsgClick() {
  const auto* n = CurrentNode();
  if (!n || !n->Msg() || n->Text.isEmpty()) return;
  ui::HideColorHint();
  ShowMsgByKind(uint8_t(n->Msg()->MsgDlgType), n->Text);
}

bool TFormCheckTabSC::FindMsg(const QString& text, bool fromStart) {
  FFindText = text;
  return FindTreeItemText(FTree, text, fromStart);
}

bool TFormCheckTabSC::FindNextMsg() { return !FFindText.isEmpty() && FindMsg(FFindText, false); }

void TFormCheckTabSC::ShowHintNearTable(const QString& text, int blanks, bool besideTree) {
  QWidget* near = besideTree || !HintControl ? static_cast<QWidget*>(FTree) : HintControl.data();
  const QString pad(blanks, QLatin1Char(' '));
  ui::ShowColorHint(near, blanks > 0 ? QStringLiteral("\r\n") + pad + text + pad + QStringLiteral("\r\n") : text, 0,
                    true, false, 0);
}

// ---- docking and the screen's resolution

bool TFormCheckTabSC::SetDocking(QWidget* panel) { return FSite->Dock(panel); }

void TFormCheckTabSC::SetUndocking() {
  if (FSite->Float()) SetSizesToScreenDpi(WidgetScreenDpi(this));
}

void TFormCheckTabSC::SetSizesToScreenDpi(int dpi) {
  ApplyMsgTreeDpi(FTree, FDelegate, FItemHeight96, dpi);
  update();
}

void TFormCheckTabSC::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The window follows its own screen's resolution from now on.
  if (!FScreenHooked && window()->windowHandle()) {
    FScreenHooked = true;
    connect(window()->windowHandle(), &QWindow::screenChanged, this,
            [this](QScreen*) { SetSizesToScreenDpi(WidgetScreenDpi(this)); });
  }
  SetSizesToScreenDpi(WidgetScreenDpi(this));
}

void TFormCheckTabSC::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  if (e->spontaneous() || (FSite && FSite->Moving())) return;
  ui::HideColorHint();
}

bool TFormCheckTabSC::GoToCellOfFile(const sc::TMsgItem& item) {
  if (item.FileSC.isEmpty()) return false;
  const QString file = sc::CanonicalFileSC(item.FileSC);
  const QString text = sc::CellOfFileText(item.ColFileSC, item.RowFileSC, file);
  QList<WindowHandle> asked;
  for (const WindowInfo& w : EnumBusWindows()) {
    if (w.className != RidAVClassName || w.handle == OwnMainWindow) continue;
    asked << w.handle;
    // Every send has its limit: a hung window costs it, then the next is asked.
    const SendResult r = SendCopyData(w.handle, OwnMainWindow, 10010, text, SendTimeoutMs);
    if (r.delivered && r.answer == 10014) {
      RequestActivateWindow(w.handle);
      if (FStartingSC.File == file) FStartingSC = {};
      return true;
    }
  }
  // The editor started on this file is still on its way: it gets this cell
  // when it answers.
  if (!FStartingSC.File.isEmpty() && QDateTime::currentMSecsSinceEpoch() - FStartingSC.SinceMs >= StartingLimitMs)
    FStartingSC = {};
  if (FStartingSC.File == file) {
    FStartingSC.PendingText = text;
    if (FStartingPoll) FStartingPoll->start();
    return true;
  }
  if (!QFileInfo(file).isFile()) return false;
  const QStringList args = sc::NewSectorEditorArgs(file, item.ColFileSC, item.RowFileSC, OwnMainWindow);
  const QString program = QCoreApplication::applicationFilePath();
  const bool started = StartProgram ? StartProgram(program, args) : QProcess::startDetached(program, args);
  if (!started) return false;
  FStartingSC = {file, QString(), asked, QDateTime::currentMSecsSinceEpoch()};
  if (!FStartingPoll) {
    FStartingPoll = new QTimer(this);
    connect(FStartingPoll, &QTimer::timeout, this, [this] { PollStartingSC(); });
  }
  FStartingPoll->setInterval(StartingPollMs);
  FStartingPoll->stop();
  return true;
}

void TFormCheckTabSC::PollStartingSC() {
  // Only a cell asked for while the new editor was on its way is delivered;
  // only the windows that came up since its start are asked.
  if (FStartingSC.File.isEmpty() || QDateTime::currentMSecsSinceEpoch() - FStartingSC.SinceMs >= StartingLimitMs)
    FStartingSC = {};
  if (FStartingSC.PendingText.isEmpty()) {
    FStartingPoll->stop();
    return;
  }
  for (const WindowInfo& w : EnumBusWindows()) {
    if (w.className != RidAVClassName || w.handle == OwnMainWindow || FStartingSC.Known.contains(w.handle)) continue;
    const SendResult r = SendCopyData(w.handle, OwnMainWindow, 10010, FStartingSC.PendingText, SendTimeoutMs);
    if (r.delivered && r.answer == 10014) {
      RequestActivateWindow(w.handle);
      FStartingSC = {};
      FStartingPoll->stop();
      return;
    }
  }
}

bool TFormCheckTabSC::ShowFileOfMsg(const QString& fileName) {
  const QFileInfo fi(fileName.trimmed());
  if (fileName.trimmed().isEmpty()) return false;
  if (fi.isFile()) return ShowFile && ShowFile(fi.absoluteFilePath());
  if (fi.isDir()) return OpenUrl && OpenUrl(QUrl::fromLocalFile(fi.absoluteFilePath()));
  return false;
}

void TFormCheckTabSC::PressEnter() {
  GoToMsgTarget(FLastChangeValue, true);
  FLastChangeValue = !FLastChangeValue;
}

void TFormCheckTabSC::DeleteSelected() {
  if (FIsCheckStarted) return;
  std::vector<const sc::TMsgTreeSC::TNode*> nodes;
  for (QTreeWidgetItem* it : FTree->selectedItems()) nodes.push_back(NodeOf(it));
  if (nodes.empty()) return;
  FTree->clearSelection();
  FTree->setCurrentItem(nullptr);
  FModel.DeleteNodes(nodes);
  Rebuild();
}

// The whole text of a cut line, in the list's own font, over the line from
// its text's left edge to the list's right edge.
void TFormCheckTabSC::ShowTreeHint(const QPoint& viewportPos) {
  const QString text = ClippedTextAt(viewportPos);
  QTreeWidgetItem* it = FTree->itemAt(viewportPos);
  if (text.isEmpty() || !it) {
    FTreeHint->hide();
    return;
  }
  const QRect r = FTree->visualItemRect(it);
  const int left = std::max(r.left(), 0);
  const QPoint at = FTree->viewport()->mapToGlobal(QPoint(left, r.top())) +
                    QPoint(-1, ui::ScaleToFormDpi(this, 3) - 4);
  FTreeHint->setFont(FTree->font());
  ui::TRect shown = FTreeHint->CalcHintRect(FTree->viewport()->width() - left + 1, text);
  shown.Offset(at.x(), at.y());
  FTreeHint->ActivateHint(shown, text);
}

QString TFormCheckTabSC::ClippedTextAt(const QPoint& viewportPos) const {
  QTreeWidgetItem* it = FTree->itemAt(viewportPos);
  if (!it) return {};
  const QRect r = FTree->visualItemRect(it);
  const bool bold = it->font(0).bold();
  QFont f = FTree->font();
  f.setBold(bold);
  const int width = QFontMetrics(f).horizontalAdvance(it->text(0)) + 4;
  return r.left() + width > FTree->viewport()->width() ? it->text(0) : QString();
}

bool TFormCheckTabSC::eventFilter(QObject* o, QEvent* e) {
  if (o == FPanelMsg && e->type() == QEvent::MouseButtonPress) {
    CloseOwnersSplitView();
    if (FTree->isEnabled()) FTree->setFocus();
  }
  if (o == FTree->viewport() && e->type() == QEvent::MouseButtonPress) CloseOwnersSplitView();
  if (o == FTree->viewport() && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease))
    FClickModifiers = static_cast<QMouseEvent*>(e)->modifiers();
  if (o == FTree->viewport() && e->type() == QEvent::ToolTip) {
    ShowTreeHint(static_cast<QHelpEvent*>(e)->pos());
    return true;
  }
  if (o == FTree->viewport() && (e->type() == QEvent::Leave || e->type() == QEvent::MouseButtonPress ||
                                 e->type() == QEvent::Wheel))
    FTreeHint->hide();
  if (o == FTree && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Delete) {
      DeleteSelected();
      return true;
    }
    // Backspace, Enter and Escape narrow the selection to the current line;
    // Enter goes to the message, Alt+Enter shows it, Escape presses Stop
    // during a run.
    if (MsgTreeKeyPress(
            FTree, k, [this] { PressEnter(); }, [this] { ShowMsgClick(); }, FIsCheckStarted, FStop))
      return true;
  }
  return QWidget::eventFilter(o, e);
}

void TFormCheckTabSC::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && FIsCheckStarted) {
    StopCheck();
    return;
  }
  QWidget::keyPressEvent(e);
}

void TFormCheckTabSC::HideTreeHints() {
  ui::HideColorHint();
  if (FTreeHint) FTreeHint->hide();
}

void TFormCheckTabSC::closeEvent(QCloseEvent* e) {
  HideTreeHints();
  ui::CloseTreeFindDialog();
  // Closing during a run stops it and waits for its workers (bounded by their polls).
  StopCheck();
  QWidget::closeEvent(e);
}

// ---- the commands on the named rows

int TFormCheckTabSC::WarnAcceptedClick() {
  if (FIsCheckStarted || !FRows) return 0;
  std::vector<const sc::TMsgItem*> items;
  std::vector<const sc::TMsgTreeSC::TNode*> nodes;
  const QList<QTreeWidgetItem*> sel = FTree->selectedItems();
  for (auto it = sel.rbegin(); it != sel.rend(); ++it) {
    const auto* n = NodeOf(*it);
    if (n && n->Msg() && sc::IsAcceptableWarningSC(*n->Msg(), *FRows)) items.push_back(n->Msg()), nodes.push_back(n);
  }
  if (items.empty()) return 0;
  const int n = sc::AcceptWarningsSC(*FRows, FMode, items);
  FTree->clearSelection();
  FTree->setCurrentItem(nullptr);
  FModel.DeleteNodes(nodes);
  FModel.RefreshCounters(false);
  Rebuild();
  return n;
}

int TFormCheckTabSC::WarnAcceptedForAllClick() {
  if (FIsCheckStarted || !FRows) return 0;
  const auto* cur = CurrentNode();
  if (!cur || !cur->Msg() || !sc::IsAcceptableWarningSC(*cur->Msg(), *FRows)) return 0;
  const int number = cur->Msg()->MsgNumber;
  std::vector<const sc::TMsgItem*> items;
  std::vector<const sc::TMsgTreeSC::TNode*> nodes;
  const auto all = FModel.AllNodes();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (const auto* m = (*it)->Msg(); m && m->MsgNumber == number && sc::IsAcceptableWarningSC(*m, *FRows))
      items.push_back(m), nodes.push_back(*it);
  const int n = sc::AcceptWarningsSC(*FRows, FMode, items);
  FTree->clearSelection();
  FTree->setCurrentItem(nullptr);
  FModel.DeleteNodes(nodes);
  FModel.RefreshCounters(false);
  Rebuild();
  ShowHintNearTable(
      LangLineOr(6705, "Număr mesaje acceptate: ...").replace(QStringLiteral("..."), QString::number(items.size())), 4,
      true);
  return n;
}

int TFormCheckTabSC::DelSelImobClick() {
  if (FIsCheckStarted || !FRows || !FModel.HasMsgWithImob()) return 0;
  if (AskQuestion(3010) != 6) return 0;
  // The drawing is asked about only while a CAD is there to delete in it.
  const bool cad = SendCadCommand && !ExchFile.isEmpty() && (!CadAvailable || CadAvailable()) &&
                   AskQuestion(3011) == 6;
  const int marked = sc::MarkMsgRowsSC(*FRows, FModel.RowItems());
  const int dataRows = FRows->RowCount() - FRows->FixedRows();
  if (marked == dataRows && AskQuestion(327) != 6) {
    for (int r = FRows->FixedRows(); r < FRows->RowCount(); ++r) FRows->SetCellTag(0, r, 0);
    return 0;
  }
  QStringList handles{QString::number(CadMainWindow), QString::number(OwnMainWindow)};
  int last = -1;
  FRows->BeginUpdate();
  const int n = sc::DeleteMarkedRowsSC(*FRows, FMode, cad ? &handles : nullptr, &last);
  FRows->EndUpdate();
  if (n > 0) FRows->SetModified(true);
  if (n > 0 && FEditor) FEditor->GoToCell(1, last, 1);
  FModel.ClearAll();
  Rebuild();
  ShowHintNearTable(LangLineOr(6706, "Număr rânduri şterse:  ...").replace(QStringLiteral("..."), QString::number(n)),
                    4);
  if (cad) {
    bool createFailed = false;
    if (!WriteFileSafely(ExchFile, sc::ExchangeListBytes(handles), createFailed)) {
      ShowNotWrittenForCad(
          LangLineOr(4857, "Fişierul de schimb „%1” nu a putut fi scris; nimic nu a fost trimis programului CAD.")
              .arg(QDir::toNativeSeparators(ExchFile)));
      return n;
    }
    SendCadCommand(QStringLiteral("+DelEntImob "));
  }
  return n;
}

int TFormCheckTabSC::SelImobFirstClick() {
  if (FIsCheckStarted || !FRows || FMode != tmSC || !FModel.HasMsgWithImob()) return 0;
  sc::MarkMsgRowsSC(*FRows, FModel.RowItems());
  const int n = sc::MoveMarkedRowsToTopSC(*FRows);
  if (n == 0) return 0;
  FRows->SetModified(true);
  if (FEditor) FEditor->SelectRows(FRows->FixedRows(), FRows->FixedRows() + n - 1);
  FModel.ClearAll();
  Rebuild();
  ShowHintNearTable(
      LangLineOr(6707, "Număr imobile mutate la începutul tabelului:  ...").replace(QStringLiteral("..."), QString::number(n)),
      4);
  return n;
}

bool TFormCheckTabSC::DrawPolyConturClick() {
  if (FIsCheckStarted || !FChecker->AllDone() || FChecker->PolyContur().Count() < 3 || LspFile.isEmpty()) return false;
  if (!SendCadCommand) return false;
  if (!CadReadyToDraw()) return false;
  if (GetLayDate) GetLayDate();
  // The label block of the mode must be there.
  const QString& blockFile = FMode == tmUAT ? BlkFileNumeLoc : BlkFileNrSC;
  if (!blockFile.isEmpty() && !QFileInfo(blockFile).isFile()) {
    std::fprintf(stderr, "the label block %s is missing\n", qPrintable(blockFile));
    ShowMsgVUD(100, blockFile);
    return false;
  }
  if (!FChecker->IntegralPolyCnt() && AskQuestion(320) != 6) return false;
  std::vector<const TPoly2D*> localities;
  if (FMode == tmUAT)
    for (const auto& p : FChecker->LstLocPoly()) localities.push_back(p.get());
  const TContourLabel sectorLabel{BlkFileNrSC, AtribNrSC, LabelLayer, LabelScale, LngMaxAtr};
  const TContourLabel locLabel{BlkFileNumeLoc, AtribNumeLoc, LocalityLabelLayer, LabelScale, 0};
  const bool withSector = FMode != tmUAT && !BlkFileNrSC.isEmpty();
  const bool withLoc = FMode == tmUAT && !BlkFileNumeLoc.isEmpty();
  if (!WriteContourSCLsp(LspFile, FChecker->PolyContur(), ContourLayer, localities, LocalityLayer,
                         withSector ? &sectorLabel : nullptr, SectorNumber, withLoc ? &locLabel : nullptr,
                         withLoc ? FChecker->LstLocName() : QStringList())) {
    qWarning("The drawing script %s could not be written.", qUtf8Printable(LspFile));
    return false;
  }
  return SendCadCommand(QStringLiteral("+DrawEnts "));
}

// No CAD to draw in: message 76 in the window, nothing written or sent.
bool TFormCheckTabSC::CadReadyToDraw() {
  if (!CadAvailable || CadAvailable()) return true;
  ShowMsgVUD(76);
  return false;
}

bool TFormCheckTabSC::DrawPolyErrClick() {
  if (FIsCheckStarted || !FChecker->AllDone() || FChecker->LstPolyErr().empty() || LspFile.isEmpty()) return false;
  if (!SendCadCommand) return false;
  if (!CadReadyToDraw()) return false;
  std::vector<const TPoly2D*> polys;
  for (const auto& p : FChecker->LstPolyErr()) polys.push_back(p.get());
  if (!WritePolysLsp(LspFile, polys, kZoneColor, false)) return false;
  return SendCadCommand(QStringLiteral("+DrawEnts "));
}

void TFormCheckTabSC::ShowNotWrittenForCad(const QString& text) const {
  std::fprintf(stderr, "%s\n", qPrintable(text));
  MsgSink().ShowErrMsg(text, true, false, true);
}

bool TFormCheckTabSC::SaveMsgToFile(const QString& fileName) const {
  QSaveFile f(fileName);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(FModel.SaveText());
  return f.commit();
}

// ---- settings

void TFormCheckTabSC::ReadSettings(const QString& iniFile) {
  sc::SetSectionForModeSC(FMode);
  const TCheckTabPlace p = ReadCheckTabPlace(iniFile, sc::SectionFormCheckTabSC(), logicalDpiX(), QSize{160, 120});
  resize(p.Size);
  Dockable = p.Dockable;
  if (QAction* a = FPopup->findChild<QAction*>(QStringLiteral("Dockable"))) a->setChecked(Dockable);
  const TIniFis ini(iniFile, true);
  const QString section = sc::SectionFormCheckTabSC();
  FMsgSelFile->setChecked(ini.ReadBool(section, QStringLiteral("MsgSelFile"), true));
  FCadZoom->setChecked(ini.ReadBool(section, QStringLiteral("CadZoomImob"), false));
  FGEZoom->setChecked(ini.ReadBool(section, QStringLiteral("GEZoomImob"), false));
}

bool TFormCheckTabSC::WriteSettings(const QString& iniFile, int tries) const {
  sc::SetSectionForModeSC(FMode);
  if (!WriteCheckTabPlace(iniFile, sc::SectionFormCheckTabSC(), logicalDpiX(), {pos(), size(), Dockable}, tries))
    return false;
  // The three switches of the top bar, beside the place.
  TIniFis ini(iniFile, true);
  ini.WriteBool(sc::SectionFormCheckTabSC(), QStringLiteral("MsgSelFile"), MsgSelFile);
  ini.WriteBool(sc::SectionFormCheckTabSC(), QStringLiteral("CadZoomImob"), CadZoomImob);
  ini.WriteBool(sc::SectionFormCheckTabSC(), QStringLiteral("GEZoomImob"), GEZoomImob);
  return SaveIniWithRetries(ini, tries);
}

}  // namespace plovit::cadastre::gui
