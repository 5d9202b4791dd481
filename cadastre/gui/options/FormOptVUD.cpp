#include "FormOptVUD.h"
#include "WindowFrame.h"
#include "DlgTextsVUD.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>

#include "FisUtil.h"
#include "FontLst.h"
#include "FormPlace.h"
#include "ListTreeUtils.h"
#include "GridCooFiles.h"
#include "LangTexts.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "IniFonts.h"
#include "OptVUDLang.h"
#include "OptVUDPageHook.h"
#include "ProgramPaths.h"
#include "VclStyles.h"
#include "VudGlobals.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

const QString kSection = QStringLiteral("FormOptVUD setting");
// The least client height of the design.
constexpr int kLeastHeight = 540;

const char* const kHelpKeys[kOptVUDPageCount] = {
    "general",         "autorizat",         "semn_electr",       "formtxt",        "nrpost",
    "deseneGE",        "reg_lucr",          "cp_doccad",         "cp_atribute",    "cp_fisiere",
    "cp_pad",          "cp_plns_rel",       "cp_foaia_col",      "cm_cadmulti",    "cm_filtrmsg",
    "cm_saveindwg",    "cm_savedocs",       "sc_sectcad",        "sc_filtrmsg",    "sc_saveindwg",
    "sc_savedocs",     "sc_anexe",          "sc_anx_regcad",     "sc_anx_opis",    "sc_anx_fisa",
    "sc_cnt_contest",  "sc_cnt_regcontest", "sc_cnt_tabregcer",  "sc_pp_planparc", "sc_pp_savedocs",
    "sc_pp_nrcrt",     "sc_pp_tabnca",      "sc_pp_tabparc",     "sc_pp_tabident", "uat_caduat",
    "uat_filtrmsg",    "uat_saveindwg",     "uat_savedocs"};

// The parent of each page's node (-1: a root), in page order.
const int kParent[kOptVUDPageCount] = {-1, 0,  0,  0,  0,  0,  -1, -1, 7,  7,  7,  7,  7,  -1, 13, 13, 13, -1, 17,
                                       17, 17, 17, 21, 21, 21, 17, 25, 25, 17, 28, 28, 28, 28, 28, -1, 34, 34, 34};

std::function<int(TFormOptVUD&)>& ModalRunner() {
  static std::function<int(TFormOptVUD&)> r;
  return r;
}

QList<TOptVUDPageHookFactory>& Factories() {
  static QList<TOptVUDPageHookFactory> f;
  return f;
}

}  // namespace

TOptVUDPageHook::~TOptVUDPageHook() = default;
void RegisterOptVUDPageHook(TOptVUDPageHookFactory factory) { Factories().append(std::move(factory)); }
void ClearOptVUDPageHooks() { Factories().clear(); }
const QList<TOptVUDPageHookFactory>& OptVUDPageHooks() { return Factories(); }

// ---------------------------------------------------------------- creation

TFormOptVUD::TFormOptVUD(QWidget* owner, const QString& settingsFile, int appVersion)
    : QDialog(owner), settingsFile_(settingsFile), appVersion_(appVersion) {
  setObjectName(QStringLiteral("FormOptVUD"));
  ChooseCfgFile = [this](bool save, const QString& start) {
    return ChooseOptCfgFile(this, save, start,
                            frame::DerivePaths(QCoreApplication::applicationFilePath()).caleConfigurations);
  };
  // The common dialogs (pick lists, questions, find) in Romanian.
  InitDlgTextsVUD();
  // The options font of the program's font settings, before the tree and the
  // pages are made: they are made in it and measured with it.
  {
    frame::TIniFonts& fonts = frame::IniFonts();
    fonts.pixelsPerInch = logicalDpiY();
    QFont f = font();
    fonts.SetFontToOpt(f);
    setFont(f);
  }
  setWindowTitle(OptCapt(olCaption).isEmpty() ? QStringLiteral("Opţiuni generare documente cadastrale")
                                              : OptCapt(olCaption));
  setWindowFlag(Qt::WindowContextHelpButtonHint, true);
  setSizeGripEnabled(true);
  resize(954, 771);
  setMinimumHeight(kLeastHeight);

  auto* main = new QVBoxLayout(this);
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setObjectName(QStringLiteral("SplitterMid"));
  splitter_->setChildrenCollapsible(false);
  BuildTree();
  BuildPages();
  main->addWidget(splitter_, 1);
  BuildBottomBar();
  BuildGridMenu();

  hint_ = new QLabel(this);
  hint_->setObjectName(QStringLiteral("FWhint"));
  hint_->setWordWrap(true);
  hint_->setFrameShape(QFrame::Box);
  hint_->setAutoFillBackground(true);
  QPalette pal = hint_->palette();
  pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1));  // the hint colour
  pal.setColor(QPalette::WindowText, Qt::black);
  hint_->setPalette(pal);
  hint_->hide();
  hintTimer_ = new QTimer(this);
  hintTimer_->setSingleShot(true);
  hintTimer_->setInterval(4000);
  connect(hintTimer_, &QTimer::timeout, this, [this] { hint_->hide(); });

  // The page libraries' hooks, each page widget into the scrolled area of its key.
  for (const auto& f : Factories()) {
    auto hook = f(*this);
    if (!hook) continue;
    for (const QString& key : hook->Keys()) {
      const int p = PageOfKey(key);
      if (p < 0) {
        std::fprintf(stderr, "options dialog: no page has the key \"%s\"\n", qPrintable(key));
        continue;
      }
      if (QWidget* w = hook->PageWidget(key)) {
        QWidget* old = scroll_[size_t(p)]->takeWidget();
        delete old;
        scroll_[size_t(p)]->setWidget(w);
        w->installEventFilter(this);
      }
    }
    hooks_.push_back(std::move(hook));
  }
  // Every page placed: the ties between pages and to the dialog.
  for (auto& h : hooks_) h->Joined(*this);
  // The pages' grids: the table font, its rows at the options size and its
  // header at the table size (the grid class is found by its C++ type).
  {
    const frame::TIniFonts& fonts = frame::IniFonts();
    for (QWidget* w : findChildren<QWidget*>())
      if (auto* g = dynamic_cast<TXStringGrid*>(w)) g->SetFontInGrid(fonts.tabFontName, fonts.optFontSize, fonts.tabFontSize, 0);
  }

  ReadLayout();
  // Every option from the options file, without favourites.
  LoadAllOptVUD(FileOptVUDPath(), false);
  modalExit_ = 2;
}

TFormOptVUD::~TFormOptVUD() {
  hooks_.clear();
}

void TFormOptVUD::BuildTree() {
  tree_ = new QTreeWidget(splitter_);
  tree_->setObjectName(QStringLiteral("TreeViewOpt"));
  tree_->setHeaderHidden(true);
  tree_->setIndentation(13);
  tree_->setMinimumWidth(150);
  tree_->setMaximumWidth(400);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int p = 0; p < kOptVUDPageCount; ++p) {
    const QString text = OptCapt(olNode0 + p);
    QTreeWidgetItem* item = kParent[p] < 0 ? new QTreeWidgetItem(tree_) : new QTreeWidgetItem(nodes_[size_t(kParent[p])]);
    item->setText(0, text);
    item->setData(0, Qt::UserRole, p);
    // The node's image is its page's: the page's picture beside its name.
    item->setData(0, ui::ImageIndexRole, p);
    nodes_[size_t(p)] = item;
  }
  tree_->expandAll();
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* cur) {
    if (cur) ShowPage(cur->data(0, Qt::UserRole).toInt(), false);
  });
}

void TFormOptVUD::BuildPages() {
  stack_ = new QStackedWidget(splitter_);
  stack_->setObjectName(QStringLiteral("PageControlOptVUD"));
  stack_->setMinimumWidth(400);
  for (int p = 0; p < kOptVUDPageCount; ++p) {
    auto* box = new QScrollArea(stack_);
    box->setObjectName(QStringLiteral("ScrollBoxTab%1").arg(p));
    box->setWidgetResizable(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->viewport()->installEventFilter(this);
    // Until a page library provides the page, the page says so.
    auto* note = new QLabel(OptCapt(p == 28 ? olNoControls : olPageLater), box);
    note->setObjectName(QStringLiteral("LabelPageNote%1").arg(p));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note->setMargin(12);
    box->setWidget(note);
    scroll_[size_t(p)] = box;
    stack_->addWidget(box);
  }
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  splitter_->setSizes({213, 954 - 213});
}

void TFormOptVUD::BuildBottomBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("PanelBtnJos"));
  auto* lay = new QHBoxLayout(bar);
  lay->setContentsMargins(0, 0, 0, 0);
  auto button = [&](const char* name, int line) {
    auto* b = new QPushButton(OptCapt(line), bar);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(OptHint(line));
    b->setAutoDefault(false);
    return b;
  };
  QPushButton* def = button("ButtonLoadDef", olLoadDef);
  loadDefMenu_ = new QMenu(def);
  loadDefMenu_->setObjectName(QStringLiteral("PopupMenuLoadDef"));
  auto* all = loadDefMenu_->addAction(OptCapt(olLoadDef));
  all->setObjectName(QStringLiteral("LoadDefAll"));
  onlyForActiveTab_ = loadDefMenu_->addAction(OptCapt(olOnlyForActiveTab));
  onlyForActiveTab_->setObjectName(QStringLiteral("OnlyForActiveTab"));
  connect(loadDefMenu_, &QMenu::aboutToShow, this, [this] { onlyForActiveTab_->setEnabled(ActivePage() != 1); });
  connect(all, &QAction::triggered, this, [this] { LoadDefaults(false); });
  connect(onlyForActiveTab_, &QAction::triggered, this, [this] { LoadDefaults(true); });
  def->setMenu(loadDefMenu_);
  QPushButton* save = button("ButtonSaveCfg", olSaveCfg);
  QPushButton* load = button("ButtonLoadCfg", olLoadCfg);
  QPushButton* help = button("ButtonHelp", olHelp);
  QPushButton* ok = button("ButtonOK", olOK);
  QPushButton* cancel = button("ButtonCancel", olCancel);
  ok->setDefault(true);
  lay->addWidget(def);
  lay->addWidget(save);
  lay->addWidget(load);
  lay->addStretch(1);
  lay->addWidget(help);
  lay->addWidget(ok);
  lay->addWidget(cancel);
  connect(save, &QPushButton::clicked, this, [this] { SaveConfig(); });
  connect(load, &QPushButton::clicked, this, [this] { LoadConfig(); });
  connect(help, &QPushButton::clicked, this, [this] { ShowPageHelp(); });
  // Without a help file the button would do nothing.
  help->setVisible(HasHelpFile());
  connect(ok, &QPushButton::clicked, this, [this, ok] {
    // OK by Enter leaves the focus in the edit being typed in: OK takes it
    // first, so what the edit does when it is left is in the options saved.
    if (ok->isVisible() && ok->isEnabled()) ok->setFocus(Qt::OtherFocusReason);
    if (AcceptOptions()) {
      modalExit_ = 1;
      accept();
    }
  });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  layout()->addWidget(bar);
}

void TFormOptVUD::BuildGridMenu() {
  gridMenu_ = new QMenu(this);
  gridMenu_->setObjectName(QStringLiteral("PopupMenuGrid"));
  static const char* const names[] = {"Find", "FindNext", "Replace", "CutGrid", "CopyGrid",
                                      "PasteGrid", "DeleteGrid", "SelectallGrid"};
  static const QKeySequence keys[] = {QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::Key_F3),
                                      QKeySequence(Qt::CTRL | Qt::Key_H), QKeySequence(Qt::CTRL | Qt::Key_X),
                                      QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_V),
                                      QKeySequence(Qt::Key_Delete), QKeySequence(Qt::CTRL | Qt::Key_A)};
  for (int i = 0; i < 8; ++i) {
    if (i == 3 || i == 6 || i == 7) gridMenu_->addSeparator();
    QAction* a = gridMenu_->addAction(OptCapt(olGridFind + i));
    a->setObjectName(QLatin1String(names[i]));
    a->setShortcut(keys[i]);
    connect(a, &QAction::triggered, this, [this, i] {
      auto* g = dynamic_cast<TXStringGrid*>(gridTarget_);
      if (!g) return;  // no grid: the actions do nothing
      switch (i) {
        case 3: g->CutSelection(true, false); break;
        case 4: g->CopySelectionToClipBoard(); break;
        case 5: g->PasteAndSelect(); break;
        case 6: g->CutSelection(false, false); break;
        case 7: g->SelectAllCells(); break;
        case 0: coordtables::ShowGridFindDialog(g); break;
        case 1: coordtables::GridFindNext(g); break;
        case 2: coordtables::ShowGridReplaceDialog(g); break;
        default: break;
      }
      g->viewport()->update();
    });
  }
}

// ---------------------------------------------------------------- layout keys

void TFormOptVUD::ReadLayout() {
  TIniFis ini(settingsFile_, true);
  // The visual style the user chose for the program's windows.
  ui::ApplyVclStyle(this, ini.ReadString(QStringLiteral("General setting"), QStringLiteral("VclStyle"),
                                         ui::ActiveStyleName()));
  TIniRect r;
  int32_t state = 0;
  ini.ReadFormBounds(kSection, r, state);
  // A stored rectangle is placed over the CAD window; none (the first run)
  // keeps the form's own size, fitted to its monitor and placed the same way.
  ui::TRect rect{r.Left, r.Top, r.Right, r.Bottom};
  if (rect.IsEmpty()) rect = ui::TRect{x(), y(), x() + width(), y() + height()};
  // The design's least height, never more than the screen leaves the client
  // with its frame (a short screen, a large scale): the row of OK and Cancel
  // stays on the screen, the pages scroll.
  if (const QScreen* s = screen()) {
    const int room = s->availableGeometry().height() * 3 / 4;
    setMinimumHeight(std::min(kLeastHeight, room));
  }
  ui::PlaceFormOverCad(this, rect);
  lastPagActiv_ = ini.ReadInteger(kSection, QStringLiteral("LastPagActiv"), 0);
  scrollPosVert_ = ini.ReadInteger(kSection, QStringLiteral("ScrollPosVert"), 0);
  // The tree pane's width, stored at the resolution of the bounds.
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96, stored = ini.FormDPI() > 0 ? ini.FormDPI() : dpi;
  const int w = std::clamp(MulDiv(ini.ReadInteger(kSection, QStringLiteral("LeftBtnWidth"), MulDiv(213, stored, 96)),
                                  dpi, stored),
                           MulDiv(150, dpi, 96), MulDiv(400, dpi, 96));
  splitter_->setSizes({w, std::max(400, width() - w)});
  for (auto& h : hooks_) h->ReadLayout(ini, kSection);
}

void TFormOptVUD::WriteLayout() {
  if (layoutWritten_ || settingsFile_.isEmpty()) return;
  layoutWritten_ = true;
  lastPagActiv_ = ActivePage();
  scrollPosVert_ = GetPageScrollPos();
  TIniFis ini(settingsFile_, false);
  if (ini.MemoryOnly()) {
    ini.SetOnlyRead(true);
    return;
  }
  // The frame's rectangle, as the placement reads it back (the client area
  // would bring the dialog back lower by its title bar at every start).
  const QRect g = WindowFrameGeometry(this);
  ini.WriteFormBounds(kSection, logicalDpiX(), TIniRect{g.left(), g.top(), g.right() + 1, g.bottom() + 1},
                      isMaximized() ? 2 : 0);
  ini.WriteInteger(kSection, QStringLiteral("LastPagActiv"), lastPagActiv_);
  ini.WriteInteger(kSection, QStringLiteral("ScrollPosVert"), scrollPosVert_);
  ini.WriteInteger(kSection, QStringLiteral("LeftBtnWidth"), tree_->width());
  for (auto& h : hooks_) h->WriteLayout(ini, kSection);
  // The box that resets the silenced messages, as the page shows it now
  // (Cancel too): the Google Earth notice shows again.
  TOptVUDWork shown = work_;
  for (auto& h : hooks_) h->Save(shown);
  if (shown.ResetMsg) ini.WriteBool(QStringLiteral("FormMsgIniGE setting"), QStringLiteral("MsgNoShowGE"), false);
  ini.UpdateFile();
  ini.SetOnlyRead(true);
}

// ---------------------------------------------------------------- navigation

QScrollArea* TFormOptVUD::PageScrollBox(int page) const {
  return page >= 0 && page < kOptVUDPageCount ? scroll_[size_t(page)] : nullptr;
}

QPushButton* TFormOptVUD::Button(const QString& name) const { return findChild<QPushButton*>(name); }

int TFormOptVUD::ActivePage() const { return stack_->currentIndex(); }

void TFormOptVUD::ShowPage(int page, bool focusScrollBox) {
  if (page < 0 || page >= kOptVUDPageCount) return;
  HideOptHints();
  coordtables::CloseFindDialog();
  stack_->setCurrentIndex(page);
  if (focusScrollBox) scroll_[size_t(page)]->setFocus();
}

void TFormOptVUD::SelectPage(int page) {
  if (page < 0 || page >= kOptVUDPageCount) return;
  if (QTreeWidgetItem* n = nodes_[size_t(page)]) {
    const QSignalBlocker block(tree_);
    tree_->setCurrentItem(n);
  }
  ShowPage(page, false);
}

QScrollArea* TFormOptVUD::GetPageScrollBox() const { return PageScrollBox(ActivePage()); }

int TFormOptVUD::GetPageScrollPos() const {
  QScrollArea* b = GetPageScrollBox();
  return b ? b->verticalScrollBar()->value() : 0;
}

void TFormOptVUD::SetPageScrollPos(int pos) {
  if (QScrollArea* b = GetPageScrollBox()) b->verticalScrollBar()->setValue(pos);
}

QString TFormOptVUD::GetPagePath() const {
  QTreeWidgetItem* n = tree_->currentItem();
  QStringList parts;
  for (; n; n = n->parent()) parts.prepend(n->text(0));
  return parts.join(QStringLiteral(" - "));
}

QString TFormOptVUD::HelpKey(int page) {
  return page >= 0 && page < kOptVUDPageCount ? QLatin1String(kHelpKeys[page]) : QString();
}

int TFormOptVUD::PageOfKey(const QString& key) {
  for (int p = 0; p < kOptVUDPageCount; ++p)
    if (key == QLatin1String(kHelpKeys[p])) return p;
  return -1;
}

QString TFormOptVUD::PageHelpTopic() const { return QStringLiteral("OptVUD_") + HelpKey(ActivePage()); }

bool TFormOptVUD::HasHelpFile() { return QFileInfo(frame::LangFile().ChmFile()).isFile(); }

void TFormOptVUD::ShowPageHelp() {
  if (HasHelpFile()) frame::ShowHelpTopic(frame::LangFile().ChmFile(), PageHelpTopic(), QStringLiteral(".htm"));
}

int TFormOptVUD::WheelStep() const { return 40 * logicalDpiY() / 96; }

// ---------------------------------------------------------------- hints

void TFormOptVUD::ShowWarnHint(QWidget* control, const QString& text) {
  if (!control || text.isEmpty()) return;
  const int maxW = std::max(60, control->width() - 20 * logicalDpiX() / 96);
  hint_->setText(text);
  hint_->setMaximumWidth(maxW);
  hint_->adjustSize();
  const QPoint c((control->width() - hint_->width()) / 2,
                 (control->height() - hint_->height()) / 2 + 8 * logicalDpiY() / 96);
  hint_->move(control->mapTo(this, c));
  hint_->raise();
  hint_->show();
  hintTimer_->start();
}

void TFormOptVUD::HideOptHints() {
  if (hint_) hint_->hide();
  if (hintTimer_) hintTimer_->stop();
}

bool TFormOptVUD::WarnHintShown() const { return hint_->isVisible(); }
QString TFormOptVUD::WarnHintText() const { return hint_->text(); }

void TFormOptVUD::UpdateGridMenu(QObject* sender) {
  auto* g = dynamic_cast<TXStringGrid*>(sender);
  gridTarget_ = g;
  const QList<QAction*> acts = gridMenu_->actions();
  auto act = [&](const char* n) { return gridMenu_->findChild<QAction*>(QLatin1String(n)); };
  for (QAction* a : acts) a->setEnabled(g != nullptr);
  if (!g) return;
  act("CutGrid")->setEnabled(g->EnabledToCut());
  act("CopyGrid")->setEnabled(g->EnabledToCopy());
  act("PasteGrid")->setEnabled(g->EnabledToPaste());
  act("DeleteGrid")->setEnabled(g->EnabledToDelete());
}

QWidget* TFormOptVUD::FindPageControl(const QString& name) const {
  for (QScrollArea* b : scroll_)
    if (QWidget* w = b->widget()) {
      if (w->objectName() == name) return w;
      if (QWidget* c = w->findChild<QWidget*>(name)) return c;
    }
  return nullptr;
}

// ---------------------------------------------------------------- copy <-> pages

void TFormOptVUD::ShowWorkOnPages(int page) {
  if (page >= 0 && PageKey(page).isEmpty()) return;
  ShowWorkOnPages(page < 0 ? QString() : PageKey(page));
}

void TFormOptVUD::ShowWorkOnPages(const QString& key) {
  for (auto& h : hooks_)
    if (key.isEmpty() || h->Keys().contains(key)) h->Load(work_, key);
}

QWidget* TFormOptVUD::PageWidget(const QString& key) const {
  for (const auto& h : hooks_)
    if (h->Keys().contains(key)) return h->PageWidget(key);
  return nullptr;
}

void TFormOptVUD::TakeWorkFromPages() {
  for (auto& h : hooks_) h->Save(work_);
}

void TFormOptVUD::LoadAllOptVUD(const QString& fileName, bool withFavorites) {
  const TOptVUDLoadInfo info = cadastre::LoadAllOptVUD(work_, fileName, withFavorites, appVersion_);
  ShowWorkOnPages(-1);
  if (info.OldVersion) cadastre::ShowWarningVUD(594, QDir::toNativeSeparators(fileName));
}

// ---------------------------------------------------------------- bottom bar

void TFormOptVUD::LoadDefaults(bool onlyActivePage) {
  HideOptHints();
  const int page = ActivePage();
  if (onlyActivePage) {
    if (page == 1) return;  // the authorised person keeps its data
    if (cadastre::AskQuestionVUD(3131, GetPagePath()) != mrYes) return;
    TakeWorkFromPages();
    LoadPageDefaults(work_, page);
    ShowWorkOnPages(page);
    return;
  }
  if (cadastre::AskQuestionVUD(313) != mrYes) return;
  TakeWorkFromPages();
  LoadDefaultsAll(work_);
  ShowWorkOnPages(-1);
}

void TFormOptVUD::ReportCheckFail(const TOptCheckFail& f) {
  for (auto& h : hooks_)
    if (h->ReportCheckFail(f)) return;
  SelectPage(f.Page);
  if (f.OperType >= 0) work_.TipOperCad = f.OperType, ShowWorkOnPages(QStringLiteral("cp_fisiere"));
  const QString text = OptCheckFailText(f);
  if (!text.isEmpty()) MsgSink().ShowErrMsg(text, true, false, true);
  QWidget* c = FindPageControl(f.Control);
  if (!c) return;
  if (auto* s = c->parentWidget() ? qobject_cast<QScrollArea*>(PageScrollBox(f.Page)) : nullptr)
    s->ensureWidgetVisible(c);
  if (auto* g = dynamic_cast<TXStringGrid*>(c)) {
    ShowFaultyRows(*g, f);
    return;
  }
  // The general page's box (taken into the copy before the checks) says
  // whether the pointer follows the focus; a file edit's pointer goes near
  // its right end, by its button, or onto the button that picks the file.
  const bool move = work_.Rec.MutaMouse || f.MouseToControl;
  const bool fileEdit = f.Control.startsWith(QLatin1String("ButtonedEdit"));
  if (auto* e = qobject_cast<QLineEdit*>(c); e && fileEdit) e->selectAll();
  QWidget* pointTo = f.MouseControl.isEmpty() ? nullptr : FindPageControl(f.MouseControl);
  ui::FocusControlWithMouse(c, move && !pointTo, fileEdit ? 1 : 2);
  ui::MoveMouseToControl(pointTo, move, 2);
}

void TFormOptVUD::ShowFaultyRows(TXStringGrid& g, const TOptCheckFail& f) {
  if (g.isEnabled() && g.isVisible()) g.setFocus(Qt::OtherFocusReason);
  if (f.Check == QLatin1String("21")) {
    // The overlapping names: the first row was current while the warning
    // showed, the second one is now.
    if (f.Row2 > 0 && f.Row2 < g.RowCount()) g.SetRow(f.Row2);
    return;
  }
  // A missing model: its row selected; two rows naming one file: the first
  // selected, the pointer on the second one's file.
  if (f.Row > 0 && f.Row < g.RowCount()) g.SelectRow(f.Row);
  const int at = f.Row2 > 0 ? f.Row2 : f.Row;
  if (GMutaMouse && at > 0 && at < g.RowCount()) g.CellCenterToMouse(1, at);
}

TOptCheckContext TFormOptVUD::CheckContext() {
  TOptCheckContext ctx{OptVUDProgFolder, OptVUDCaleBlkSymb, FileOptVUDPath(), {}};
  // The overlapping attribute names' warning shows over the first of the rows.
  ctx.BeforeWarning = [this](const TOptCheckFail& f) {
    SelectPage(f.Page);
    if (auto* g = dynamic_cast<TXStringGrid*>(FindPageControl(f.Control))) {
      if (g->isEnabled() && g->isVisible()) g->setFocus(Qt::OtherFocusReason);
      if (f.Row > 0 && f.Row < g->RowCount()) g->SetRow(f.Row);
    }
  };
  return ctx;
}

bool TFormOptVUD::AcceptOptions() {
  HideOptHints();
  lastSaveError_.clear();
  TakeWorkFromPages();
  lastFail_ = CheckOptions(work_, CheckContext());
  if (lastFail_) {
    ReportCheckFail(*lastFail_);
    return false;
  }
  if (work_.ResetMsg) ResetHiddenMessages(FileOptVUDPath());
  QString why;
  bool reported = false;
  if (!SaveAllOptVUD(work_, FileOptVUDPath(), false, false, true, appVersion_, &why, false, &reported)) {
    // The failure is reported once (by the file's own box when it gave one);
    // the dialog stays open with what was typed.
    lastSaveError_ = why.isEmpty() ? QStringLiteral("the file could not be written") : why;
    const QString msg = OptCapt(olSaveFailed).isEmpty() ? QStringLiteral("The options could not be saved: ...")
                                                        : OptCapt(olSaveFailed);
    if (!reported) MsgSink().ShowErrMsg(FillDots(msg, {lastSaveError_}), true, false, true);
    std::fprintf(stderr, "Plovit VUD: %s\n", qPrintable(lastSaveError_));
    return false;
  }
  work_.ResetTextsPAD = work_.ResetTextsPlnsRel = false;
  work_.Fav = {};
  if (OnAcceptedRun) OnAcceptedRun(work_);
  return true;
}

QString ChooseOptCfgFile(QWidget* parent, bool save, const QString& start, const QString& folder) {
  const QString filter =
      OptCapt(olCfgFilter).isEmpty() ? QStringLiteral("Configurare VUD (*.GDCcfg)") : OptCapt(olCfgFilter);
  const QString first = start.isEmpty() ? NearestExistingDir(folder) : start;
  if (save) {
    // The extension is added by the dialog itself, so that a name typed
    // without it is asked about before an existing configuration of that
    // name is replaced.
    QFileDialog d(parent, OptCapt(olSaveCfgTitle), first, filter);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix(QStringLiteral("GDCcfg"));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
    return d.selectedFiles().first();
  }
  return QFileDialog::getOpenFileName(parent, OptCapt(olOpenCfgTitle), first, filter);
}

void TFormOptVUD::SaveConfig() {
  HideOptHints();
  TakeWorkFromPages();
  lastFail_ = CheckOptions(work_, CheckContext());
  if (lastFail_) {
    ReportCheckFail(*lastFail_);
    return;
  }
  bool withFav = false;
  if (OptFileHasFavorites(FileOptVUDPath())) {
    const int a = cadastre::AskQuestionVUD(410, {}, {}, {}, {}, true);
    if (a == mrCancel) return;
    withFav = a == mrYes;
  }
  const QString file = ChooseCfgFile ? ChooseCfgFile(true, lastCfgFile_) : QString();
  if (file.isEmpty()) return;
  if (SameOptFile(file, FileOptVUDPath())) {
    // Refused in the interface language (the saver's own reason is English).
    const QString msg = OptCapt(olCfgOntoOptFile).isEmpty()
                            ? QString::fromUtf8("A configuration is not saved onto the options file „...”. Choose "
                                                "another file.")
                            : OptCapt(olCfgOntoOptFile);
    lastSaveError_ = FillDots(msg, {QDir::toNativeSeparators(file)});
    MsgSink().ShowErrMsg(lastSaveError_, true, false, true);
    return;
  }
  lastCfgFile_ = file;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString why;
  bool reported = false;
  const bool ok = SaveOptVUDConfig(work_, file, withFav, appVersion_, &why, &reported);
  QApplication::restoreOverrideCursor();
  if (!ok) {
    lastSaveError_ = why;
    if (!reported) MsgSink().ShowErrMsg(FillDots(OptCapt(olSaveFailed), {why}), true, false, true);
  }
}

void TFormOptVUD::LoadConfig() {
  HideOptHints();
  const QString file = ChooseCfgFile ? ChooseCfgFile(false, lastCfgFile_) : QString();
  if (file.isEmpty()) return;
  lastCfgFile_ = file;
  bool withFav = false;
  if (OptFileHasFavorites(file)) {
    const int a = cadastre::AskQuestionVUD(411, {}, {}, {}, {}, true);
    if (a == mrCancel) return;
    withFav = a == mrYes;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TakeWorkFromPages();
  LoadAllOptVUD(file, withFav);
  QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- events

void TFormOptVUD::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The first page is built once the window is framed and placed.
  if (!activated_) ui::CallWhenPlaced(this, QStringLiteral("firstActivation"), [this] { FirstActivation(); });
}

void TFormOptVUD::FirstActivation() {
  if (activated_) return;
  const int last = lastPagActiv_ >= 0 && lastPagActiv_ < kOptVUDPageCount ? lastPagActiv_ : 0;
  const int page = firstPage_ >= 0 ? firstPage_ : last;
  SelectPage(page);
  if (page != last) scrollPosVert_ = 0;  // the saved scroll position is the last page's
  // The page's content is laid out before its scroll position is restored.
  if (QScrollArea* b = GetPageScrollBox(); b && b->widget() && b->widget()->layout())
    b->widget()->layout()->activate();
  SetPageScrollPos(scrollPosVert_);
  tree_->setFocus();
  activated_ = true;
  showConfirm_ = true;
  for (auto& h : hooks_) h->Activated(*this);
}

void TFormOptVUD::closeEvent(QCloseEvent* e) {
  WriteLayout();
  QDialog::closeEvent(e);
}

void TFormOptVUD::done(int r) {
  WriteLayout();
  HideOptHints();
  QDialog::done(r == QDialog::Accepted && modalExit_ == 1 ? QDialog::Accepted : QDialog::Rejected);
}

void TFormOptVUD::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ShowPageHelp();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool TFormOptVUD::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel) {
    // The wheel over a page scrolls it by its step scaled to the resolution.
    for (QScrollArea* b : scroll_) {
      if (watched != b->viewport()) continue;
      auto* we = static_cast<QWheelEvent*>(event);
      QScrollBar* bar = b->verticalScrollBar();
      if (!bar->isVisible() && bar->maximum() == 0) return false;
      const int notches = we->angleDelta().y() / 120;
      if (notches == 0) return false;
      bar->setValue(bar->value() - notches * WheelStep());
      return true;
    }
  }
  if (event->type() == QEvent::MouseButtonPress) HideOptHints();
  return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- ShowOptVUD

void SetOptVUDModalRunner(std::function<int(TFormOptVUD&)> runner) { ModalRunner() = std::move(runner); }

int RunOptVUDForm(TFormOptVUD& form) { return ModalRunner() ? ModalRunner()(form) : form.exec(); }

bool ShowOptVUD(QWidget* owner, int tipOperCad, const QString& caleBlkSymb, double pagHchen,
                TGenValueOptVUD& options, const QString& settingsFile, int appVersion) {
  OptVUDModal = true;
  OptVUDUpdateCfg = false;
  OptVUDCaleBlkSymb = caleBlkSymb;
  OptVUDPagHchen = pagHchen;
  struct Reset {
    ~Reset() { OptVUDModal = false; }
  } reset;
  TFormOptVUD form(owner, settingsFile, appVersion);
  form.Work().TipOperCad = tipOperCad >= 0 && tipOperCad < kOperTypeCount ? tipOperCad : kDefTipOperCad;
  form.ShowWorkOnPages(QStringLiteral("cp_fisiere"));
  form.ShowWorkOnPages(QStringLiteral("cp_pad"));
  // The page an editor asked for, once.
  if (OptVUDStartPage >= 0) form.SetFirstPage(OptVUDStartPage);
  OptVUDStartPage = OptVUDStartItem = -1;
  if (owner) {
    const QRect o = WindowFrameGeometry(owner);
    form.move(o.center() - QPoint(form.width() / 2, form.height() / 2));
  }
  const int r = RunOptVUDForm(form);
  if (r != QDialog::Accepted || form.ModalExit() != 1) return false;
  options = OptVUDResult(form.Work());
  return true;
}

}  // namespace plovit::cadastre::gui
