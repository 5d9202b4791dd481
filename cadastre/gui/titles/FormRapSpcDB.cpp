#include "FormRapSpcDB.h"

#include "DdaptDB.h"
#include "FisUtil.h"
#include "FormPlace.h"
#include "IniFonts.h"
#include "RapWindowKit.h"
#include "VclStyles.h"
#include "ListTreeUtils.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "ProgressBarProc.h"
#include "UtilClipbrd.h"
#include "FisUtilDlg.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace plovit::cadastre::gui {

using namespace plovit::ui;

namespace {

QTreeWidgetItem* NewItem(const TRapNode& n) {
  auto* item = new QTreeWidgetItem(QStringList{n.Text});
  item->setData(0, Qt::UserRole, n.Data);
  for (const TRapNode& c : n.Children) item->addChild(NewItem(c));
  return item;
}

}  // namespace

void FillRapTreeWidget(QTreeWidget* tree, const std::vector<TRapNode>& nodes) {
  tree->setUpdatesEnabled(false);
  ClearTreeView(tree);
  QList<QTreeWidgetItem*> top;
  for (const TRapNode& n : nodes) top << NewItem(n);
  tree->addTopLevelItems(top);
  tree->setUpdatesEnabled(true);
}

TFormRapSpcDB::TFormRapSpcDB(QWidget* owner, TRapSource* source) : QDialog(owner), FSource(source) {
  setObjectName(QStringLiteral("FormRapSpcDB"));
  setWindowTitle(RapText(rlSpcCaption, kDesignCaption));
  resize(kDesignSize);
  {
    QFont f = font();
    frame::IniFonts().SetFontToOpt(f);
    setFont(f);
  }
  auto* top = new QHBoxLayout;
  auto* labelMsg = new QLabel(RapText(rlMessages, QStringLiteral("Mesaje")), this);
  labelMsg->setObjectName(QStringLiteral("LabelLstMsg"));
  LabelContor = new QLabel(QStringLiteral("(...)"), this);
  LabelContor->setObjectName(QStringLiteral("LabelContor"));
  top->addWidget(labelMsg);
  top->addWidget(LabelContor);
  top->addStretch(1);
  TreeViewMsg = new QTreeWidget(this);
  TreeViewMsg->setObjectName(QStringLiteral("TreeViewMsg"));
  TreeViewMsg->setHeaderHidden(true);
  TreeViewMsg->setRootIsDecorated(true);
  TreeViewMsg->setSelectionMode(QAbstractItemView::ExtendedSelection);
  TreeViewMsg->setContextMenuPolicy(Qt::CustomContextMenu);
  ProgressBarProcOper = new ui::TProgressBarProc(this);
  ProgressBarProcOper->setObjectName(QStringLiteral("ProgressBarProcOper"));
  ProgressBarProcOper->setMaximumHeight(8);
  ProgressBarProcOper->hide();
  ButtonClose = new QPushButton(this);
  ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(ProgressBarProcOper, 1);
  bottom->addStretch(0);
  bottom->addWidget(ButtonClose);
  auto* lay = new QVBoxLayout(this);
  lay->addLayout(top);
  lay->addWidget(TreeViewMsg, 1);
  lay->addLayout(bottom);

  PopupMenuList = new QMenu(this);
  PopupMenuList->setObjectName(QStringLiteral("PopupMenuList"));
  SaveMsg = PopupMenuList->addAction(RapText(rlMenuSaveMsg, QStringLiteral("Salvaţi mesajele")), this, &TFormRapSpcDB::SaveMessages);
  PopupMenuList->addSeparator();
  ClearMsg = PopupMenuList->addAction(RapText(rlMenuClearMsg, QStringLiteral("Curăţaţi mesajele")), this, [this] {
    ClearTreeView(TreeViewMsg);
    UpdateMsgCommands();
  });
  ClearMsg->setShortcut(QKeySequence(Qt::Key_Delete));
  PopupMenuList->addSeparator();
  Expand = PopupMenuList->addAction(RapText(rlMenuExpand, QStringLiteral("Extindeţi toate ...")), this,
                                    [this] { ExpandAllTreeNodes(TreeViewMsg); });
  Collapse = PopupMenuList->addAction(RapText(rlMenuCollapse, QStringLiteral("Restrângeţi toate ...")), this,
                                      [this] { CollapseAllTreeNodes(TreeViewMsg); });
  PopupMenuList->addSeparator();
  Find = PopupMenuList->addAction(RapText(rlMenuFind, QStringLiteral("Căutaţi ...")), this,
                                  [this] { ShowTreeFindDialog(TreeViewMsg, QString()); });
  Find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  FindNext = PopupMenuList->addAction(RapText(rlMenuFindNext, QStringLiteral("Căutaţi următorul ...")), this,
                                      [this] { TreeFindNext(TreeViewMsg, QString()); });
  FindNext->setShortcut(QKeySequence(Qt::Key_F3));
  PopupMenuList->addSeparator();
  CopyMsg = PopupMenuList->addAction(RapText(rlMenuCopy, QStringLiteral("Copiaţi")), this,
                                     [this] { ClipboardSetText(GetSelectedTreeNodesText(TreeViewMsg)); });
  CopyMsg->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  SelectAll = PopupMenuList->addAction(RapText(rlMenuSelectAll, QStringLiteral("Selectaţi tot")), this, [this] {
    SelectAllTreeNodes(TreeViewMsg);
    UpdateMsgCommands();
  });
  SelectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  for (const auto& [a, name] : std::initializer_list<std::pair<QAction*, const char*>>{
           {SaveMsg, "SaveMsg"}, {ClearMsg, "ClearMsg"}, {Expand, "Expand"}, {Collapse, "Collapse"},
           {Find, "FindMsg"}, {FindNext, "FindNextMsg"}, {CopyMsg, "CopyMsg"}, {SelectAll, "SelectAllMsg"}})
    a->setObjectName(QLatin1String(name));
  for (QAction* a : PopupMenuList->actions()) {
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    TreeViewMsg->addAction(a);
  }
  connect(TreeViewMsg, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    UpdateMsgCommands();
    PopupMenuList->popup(TreeViewMsg->viewport()->mapToGlobal(p));
  });
  connect(TreeViewMsg, &QTreeWidget::itemSelectionChanged, this, &TFormRapSpcDB::UpdateMsgCommands);
  connect(ButtonClose, &QPushButton::clicked, this, &TFormRapSpcDB::ButtonCloseClick);
  AskSaveFileName = [this] {
    return AskSaveFileWithExt(this, RapText(rlSaveTextTitle, QStringLiteral("Salvează text în fişier")), QString(),
                              RapText(rlTextFilter, QStringLiteral("Fişier text")) + QStringLiteral(" (*.txt)"));
  };
  SetCloseButton();
  UpdateMsgCommands();
}

TFormRapSpcDB::~TFormRapSpcDB() { CloseTreeFindDialog(); }

void TFormRapSpcDB::SetCloseButton() {
  ButtonClose->setText(FContinueExec ? RapText(rlStop, QStringLiteral("&Opriţi execuţia"))
                                     : RapText(rlClose, QStringLiteral("Închideţi")));
  ApplyFormDpi();
}

void TFormRapSpcDB::ButtonCloseClick() {
  if (FContinueExec) {
    FContinueExec = false;  // a stop request
    SetCloseButton();
    return;
  }
  accept();
}

void TFormRapSpcDB::reject() {
  if (FContinueExec) {
    FContinueExec = false;
    SetCloseButton();
    return;
  }
  QDialog::reject();
}

namespace {
const QString kSpcSection = QStringLiteral("FormRapSpcDB setting");
}

void TFormRapSpcDB::ReadSettings(const QString& settingsFile) {
  FSettingsFile = settingsFile;
  if (settingsFile.isEmpty()) return;
  TIniFis ini(settingsFile, true);
  ApplyVclStyle(this, ini.ReadString(QStringLiteral("General setting"), QStringLiteral("VclStyle"), ActiveStyleName()));
  PlaceRapWindow(this, ini, kSpcSection, kDesignSize, false);
}

void TFormRapSpcDB::ApplyFormDpi() {
  ButtonClose->setIcon(RapIcon(FContinueExec ? QStringLiteral("StopExec") : QStringLiteral("Exit"), devicePixelRatioF()));
  SaveMsg->setIcon(RapIcon(QStringLiteral("SaveFile"), devicePixelRatioF()));
  ClearMsg->setIcon(RapIcon(QStringLiteral("Delete"), devicePixelRatioF()));
  Find->setIcon(RapIcon(QStringLiteral("FindText"), devicePixelRatioF()));
  CopyMsg->setIcon(RapIcon(QStringLiteral("Copy"), devicePixelRatioF()));
}

void TFormRapSpcDB::done(int r) {
  CloseTreeFindDialog();
  if (!FSettingsFile.isEmpty()) {
    TIniFis ini(FSettingsFile, false);
    TWindowState state = TWindowState::wsNormal;
    TRect g;
    GetFormPlacement(this, state, g);
    ini.WriteFormBounds(kSpcSection, FormDpi(this), TIniRect{g.Left, g.Top, g.Right, g.Bottom},
                        state == TWindowState::wsMaximized ? 2 : 0);
    ini.UpdateFile();  // a failure to write is ignored
  }
  QDialog::done(r);
}

void TFormRapSpcDB::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The report runs once, when the window is first shown.
  if (!FShownOnce) {
    FShownOnce = true;
    if (QWindow* w = windowHandle())
      connect(w, &QWindow::screenChanged, this, [this] { ApplyFormDpi(); });
    QMetaObject::invokeMethod(this, [this] { BuildBlanksReport(); }, Qt::QueuedConnection);
  }
}

void TFormRapSpcDB::BuildBlanksReport() {
  if (FContinueExec || !FSource || !FSource->Connected()) return;
  ++FRunCount;
  FContinueExec = true;
  SetCloseButton();
  ClearTreeView(TreeViewMsg);
  LabelContor->clear();
  ProgressBarProcOper->show();
  QString error;
  cadastre::BuildBlanksReport(
      FSource, &FReport,
      [this] {
        if (!FReport.Caption.isEmpty()) setWindowTitle(RapCaption(FReport.Caption, kDesignCaption, rlSpcCaption));
        QApplication::processEvents();
      },
      &FContinueExec);
  setWindowTitle(RapCaption(FReport.Caption, kDesignCaption, rlSpcCaption));
  FillRapTreeWidget(TreeViewMsg, FReport.Tree);
  if (TreeViewMsg->topLevelItemCount() > 3) {
    TreeViewMsg->topLevelItem(3)->setExpanded(true);
    TreeViewMsg->scrollToItem(TreeViewMsg->topLevelItem(0));
  }
  ProgressBarProcOper->hide();
  LabelContor->setText(FReport.Counter);
  FContinueExec = false;
  SetCloseButton();
  UpdateMsgCommands();
  if (!FReport.Error.isEmpty()) MsgSink().ShowErrMsg(FReport.Error, true, false, true);
}

void TFormRapSpcDB::UpdateMsgCommands() {
  const bool has = TreeViewMsg->topLevelItemCount() > 0;
  SaveMsg->setEnabled(has);
  ClearMsg->setEnabled(has);
  Expand->setEnabled(has);
  Collapse->setEnabled(has);
  CopyMsg->setEnabled(!TreeViewMsg->selectedItems().isEmpty());
}

void TFormRapSpcDB::SaveMessages() {
  const QString file = AskSaveFileName ? AskSaveFileName() : QString();
  // A file held by another program: the user is asked to close it.
  if (file.isEmpty() || !CheckFileWritable(file, 1, false)) return;
  const TSaveResult r = SaveRapTreeText(file, FReport.Tree);
  if (!r.Ok()) MsgSink().ShowErrMsg(r.Reason, true, false, true);
}

void ShowFormRapSpcDB(QWidget* owner, TddaptDB* db, const QString& settingsFile) {
  TDdaptReportSource source(db);
  TFormRapSpcDB form(owner, &source);
  form.ReadSettings(settingsFile);
  form.exec();
}

}  // namespace plovit::cadastre::gui
