// Tree and list-view searches (wrapping round, asking to restart), the list
// helpers and the owning string tree.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include "FrmFindReplace.h"
#include "ImageUtils.h"
#include "ListTreeUtils.h"
#include "ListViewStyle.h"
#include "MsgBoxes.h"
#include "UiTestUtil.h"

using namespace plovit::ui;
using uitest::OnNextModal;

namespace {

// root(0) > a(1) "Lot 12", b(2) "Lot 7"; root2(3) > c(4) "Deed 12", d(5) "Lot 12 bis"
std::unique_ptr<QTreeWidget> Tree() {
  auto t = std::make_unique<QTreeWidget>();
  auto* r = new QTreeWidgetItem(t.get(), {"Parcels"});
  new QTreeWidgetItem(r, {"Lot 12"});
  new QTreeWidgetItem(r, {"Lot 7"});
  auto* r2 = new QTreeWidgetItem(t.get(), {"Deeds"});
  new QTreeWidgetItem(r2, {"Deed 12"});
  new QTreeWidgetItem(r2, {"Lot 12 bis"});
  t->expandAll();
  return t;
}

int Current(QTreeWidget* t) { return IndexOfTreeNode(t, t->currentItem()); }

// What the search asked, and the button to press.
struct Asked {
  QString caption, text;
};
QPointer<QTimer> Answer(Asked& a, const char* button) {
  return OnNextModal([&a, button](QWidget* w) {
    a.caption = w->windowTitle();
    a.text = w->findChild<QLabel*>("Message")->text();
    w->findChild<QPushButton*>(button)->click();
  });
}

}  // namespace

TEST(TreeSearch, FindsForwardAndWrapsOnlyAfterAsking) {
  auto t = Tree();
  bool has = false;
  // From the start: "12" in node 1.
  EXPECT_TRUE(SearchTreeView(t.get(), "12", has, false, false, false, false, true, true));
  EXPECT_EQ(Current(t.get()), 1);
  // Next ones: 4, then 5.
  EXPECT_TRUE(SearchTreeView(t.get(), "12", has, false, false, false, true, true, false));
  EXPECT_EQ(Current(t.get()), 4);
  EXPECT_TRUE(SearchTreeView(t.get(), "12", has, false, false, false, true, true, false));
  EXPECT_EQ(Current(t.get()), 5);
  // On the last node with a match: false, but the text is there.
  EXPECT_FALSE(SearchTreeView(t.get(), "12", has, false, false, false, true, true, false));
  EXPECT_TRUE(has);
  EXPECT_EQ(Current(t.get()), 5);
  // Only the current node holds it: compared last, after the wrap.
  t->setCurrentItem(AllTreeNodes(t.get())[2]);
  EXPECT_FALSE(SearchTreeView(t.get(), "lot 7", has, false, false, false, true, true, false));
  EXPECT_TRUE(has);
  // Case and 7-bit folding.
  EXPECT_FALSE(SearchTreeView(t.get(), "lot", has, false, true, false, false, true, true));
  EXPECT_FALSE(has);
  auto* accented = new QTreeWidgetItem(t.get(), {QString::fromUtf8("Ștampilă")});
  (void)accented;
  EXPECT_TRUE(SearchTreeView(t.get(), "stampila", has, true, false, false, false, true, true));
}

TEST(TreeSearch, FindEventAsksToRestartAndReportsNotFound) {
  QWidget form;
  auto t = Tree();
  t->setParent(&form);
  ShowTreeFindDialog(t.get(), "note");
  auto* dlg = FindReplaceDialog();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->windowTitle(), "Find text");
  EXPECT_FALSE(dlg->ButtonReplace->isVisibleTo(dlg));
  EXPECT_FALSE(dlg->CheckBoxInSelection->isVisibleTo(dlg));  // the tree has no selection

  dlg->LabeledEditTextToFind->setText("12");
  dlg->ButtonFindNextClick();
  EXPECT_EQ(Current(t.get()), 1);
  dlg->ButtonFindNextClick();
  dlg->ButtonFindNextClick();
  EXPECT_EQ(Current(t.get()), 5);

  // Past the last match: the restart question; Yes finds node 1 again.
  Asked a;
  Answer(a, "Yes");
  dlg->ButtonFindNextClick();
  EXPECT_EQ(a.caption, "Confirm");
  EXPECT_EQ(a.text, "Restart search from the beginning of the list?");
  EXPECT_EQ(Current(t.get()), 1);
  EXPECT_TRUE(dlg->TextIsFinded());

  // No keeps the place.
  t->setCurrentItem(AllTreeNodes(t.get())[5]);
  Answer(a, "No");
  dlg->ButtonFindNextClick();
  EXPECT_EQ(Current(t.get()), 5);
  EXPECT_FALSE(dlg->TextIsFinded());

  // A text that is nowhere: the information with the text put in.
  dlg->LabeledEditTextToFind->setText("Zzz");
  Answer(a, "OK");
  dlg->ButtonFindNextClick();
  EXPECT_EQ(a.caption, "Information");
  EXPECT_EQ(a.text, QString::fromUtf8("Search string \u201EZzz\u201D was not found in the list."));
  EXPECT_TRUE(MsgOwnerForm.isNull());
  EXPECT_TRUE(CloseTreeFindDialog());
  EXPECT_FALSE(CloseTreeFindDialog());
}

TEST(ListViewSearch, MatchesAnyColumnAndWraps) {
  TListViewStyle lv;
  lv.setColumnCount(3);
  lv.AddRow("Popescu Ion", {"1800101", "Cluj"});
  lv.AddRow("Ionescu Ana", {"2850202", "Iasi"});
  lv.AddRow("Pop Maria", {"2900303", "Cluj"});
  SetSearchListView(&lv);
  FindReplaceLast().TextToFind = "cluj";
  bool has = false, found = false;
  ListViewFindNext("", false, true, false, true, false, false, has, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(lv.indexOfTopLevelItem(lv.currentItem()), 0);
  ListViewFindNext("", true, true, false, true, false, false, has, found);
  EXPECT_EQ(lv.indexOfTopLevelItem(lv.currentItem()), 2);
  Asked a;
  Answer(a, "Yes");
  ListViewFindNext("", true, true, false, true, false, false, has, found);
  EXPECT_EQ(a.text, "Restart search from the beginning of the list?");
  EXPECT_TRUE(found);
  EXPECT_EQ(lv.indexOfTopLevelItem(lv.currentItem()), 0);

  QString c, t1, t2;
  GetListViewItemTexts3(&lv, 1, c, t1, t2);
  EXPECT_EQ(QStringList({c, t1, t2}), QStringList({"Ionescu Ana", "2850202", "Iasi"}));
  EXPECT_EQ(FindListViewItem2(&lv, "Pop Maria", "2900303"), 2);
  EXPECT_EQ(FindListViewItem2(&lv, "pop maria", "2900303"), -1);

  lv.clearSelection();
  lv.topLevelItem(1)->setSelected(true);
  lv.topLevelItem(2)->setSelected(true);
  lv.topLevelItem(2)->setData(1, TListViewStyle::ObjectRole, 2);
  EXPECT_EQ(lv.CopySelectedItems(), "Ionescu Ana: 2850202\r\nPop Maria: 2900303");
  EXPECT_EQ(lv.CopySelectedValues(), "2850202\r\n29003");
}

TEST(ListHelpers, DeleteSelectedKeepsTheFollowingItemCurrent) {
  QListWidget list;
  list.setSelectionMode(QAbstractItemView::ExtendedSelection);
  list.addItems({"0", "1", "2", "3", "4"});
  list.setCurrentRow(1);
  list.item(1)->setSelected(true);
  list.item(2)->setSelected(true);
  ListBoxDeleteSelected(&list);
  EXPECT_EQ(list.count(), 3);
  EXPECT_EQ(list.currentItem()->text(), "3");
  // Selected items at the end: the last remaining item becomes current.
  list.clearSelection();
  list.setCurrentRow(1);
  list.item(1)->setSelected(true);
  list.item(2)->setSelected(true);
  ListBoxDeleteSelected(&list);
  EXPECT_EQ(list.currentItem()->text(), "0");
  for (int i = 0; i < list.count(); ++i) list.item(i)->setSelected(true);
  ListBoxDeleteSelected(&list);
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.currentRow(), -1);
}

TEST(ListHelpers, TreeTextMemosAndStringNodes) {
  auto t = Tree();
  auto nodes = AllTreeNodes(t.get());
  nodes[2]->setSelected(true);
  nodes[5]->setSelected(true);
  EXPECT_EQ(GetSelectedTreeNodesText(t.get()), "\tLot 7\r\n\r\n\r\n\tLot 12 bis\r\n");

  QPlainTextEdit memo;
  memo.setPlainText(" A\nA \na\n\n\tB");
  DeleteDuplicateItems(&memo);
  EXPECT_EQ(memo.toPlainText(), "A\na\nB");
  memo.setPlainText("Nr. 1\nArea 5");
  MemoPutLineByKey(&memo, "Nr.", "Nr. 2", false, false);
  EXPECT_EQ(memo.toPlainText(), "Nr. 2\nArea 5");
  EXPECT_EQ(memo.textCursor().selectedText(), "Nr. 2");
  memo.setPlainText("\nArea 5");
  MemoPutLineByKey(&memo, "Nr.", "Nr. 3", false, false);
  EXPECT_EQ(memo.toPlainText(), "Nr. 3\nArea 5");

  TStringNodes roots;
  TStringNode* a = roots.Add("beta");
  roots.Add("Alpha");
  a->AddChild("x");
  EXPECT_EQ(a->RemoveChild(5), nullptr);
  std::unique_ptr<TStringNode> x(a->RemoveChild(0));
  EXPECT_EQ(x->FData, "x");
  EXPECT_EQ(a->Nodes().Count(), 0);
  roots.SortAlphabetically();
  EXPECT_EQ(roots.GetDataList(), QStringList({"Alpha", "beta"}));
  EXPECT_EQ(roots.IndexOf("beta"), 1);
}

TEST(ListHelpers, NodesByImageHeaderImagesAndNoHScroll) {
  auto t = Tree();
  AllTreeNodes(t.get())[2]->setData(0, ImageIndexRole, 7);
  AllTreeNodes(t.get())[4]->setData(0, ImageIndexRole, 7);
  AllTreeNodes(t.get())[1]->setData(0, ImageIndexRole, 3);
  EXPECT_EQ(IndexOfTreeNodeByImage(t.get(), 7), 2);  // the first in display order
  EXPECT_EQ(FindTreeNodeByImage(t.get(), 3)->text(0), "Lot 12");
  EXPECT_EQ(IndexOfTreeNodeByImage(t.get(), 9), -1);
  EXPECT_EQ(FindTreeNodeByImage(t.get(), 9), nullptr);

  t->resize(120, 150);
  t->header()->setStretchLastSection(false);
  t->header()->resizeSection(0, 600);
  t->show();
  QCoreApplication::processEvents();
  ASSERT_TRUE(t->horizontalScrollBar()->isVisible());
  SetTreeViewNoHScroll(t.get());
  QCoreApplication::processEvents();
  EXPECT_FALSE(t->horizontalScrollBar()->isVisible());

  // Header pictures: a blue square shows in the second column's header only.
  auto solid = [](QColor c) {
    QPixmap p(16, 16);
    p.fill(c);
    return QIcon(p);
  };
  TImageList images;
  images.Images << solid(Qt::red) << solid(Qt::blue);
  QTreeWidget view;
  view.setColumnCount(2);
  view.setHeaderLabels({"Name", "Value"});
  view.resize(300, 120);
  view.header()->resizeSection(0, 140);
  SetListViewHeaderImages(&view, &images);
  SetListViewHeaderImage(&view, 1, 1);
  view.show();
  QCoreApplication::processEvents();
  const QImage header = view.header()->grab().toImage();
  auto blues = [&](int from, int to) {
    int n = 0;
    for (int y = 0; y < header.height(); ++y)
      for (int x = from; x < to; ++x) n += header.pixelColor(x, y) == QColor(Qt::blue);
    return n;
  };
  EXPECT_GE(blues(140, header.width()), 16 * 16 / 2);
  EXPECT_EQ(blues(0, 140), 0);
  SetListViewHeaderImage(&view, 1, 5);  // outside the list: no picture
  EXPECT_TRUE(view.headerItem()->icon(1).isNull());
}

TEST(FindReplaceDialog, EscapesButtonsAndSequence) {
  EXPECT_EQ(ConvertFindEscapes("a#9b"), "a\tb");
  EXPECT_EQ(ConvertFindEscapes("a\\tb#90"), "a\tb\t0");
  EXPECT_EQ(ConvertFindEscapes("#13#10"), "\r\n");

  QWidget host;
  int finds = 0, replaces = 0, replaceAlls = 0;
  bool textThere = true;
  TFindEvent find = [&](const QString&, bool, bool, bool, bool, bool, bool, bool& has, bool& found) {
    ++finds;
    has = textThere;
    found = textThere;
  };
  TReplaceEvent repl = [&](const QString&, const QString&, bool, bool) { ++replaces; };
  TReplaceEvent replAll = [&](const QString&, const QString&, bool, bool) { ++replaceAlls; };
  FindReplaceLast() = {};
  ShowFindReplaceDialog(&host, false, false, true, "", find, nullptr, nullptr, nullptr, nullptr);
  auto* d = FindReplaceDialog();
  d->LabeledEditTextToFind->setText("abc");
  EXPECT_FALSE(d->ButtonReplace->isEnabled());  // no replace callback
  EXPECT_FALSE(d->ButtonReplaceAll->isEnabled());

  ShowFindReplaceDialog(&host, false, false, true, "", find, nullptr, repl, replAll, nullptr);
  d->LabeledEditTextToFind->setText("abc");
  d->LabeledEditReplaceWith->setText("abc");
  d->CheckBoxCaseSensitive->setChecked(true);
  EXPECT_FALSE(d->ButtonReplace->isEnabled());  // replacing a text by itself
  d->CheckBoxCaseSensitive->setChecked(false);
  EXPECT_TRUE(d->ButtonReplace->isEnabled());  // may change the letter case
  d->LabeledEditReplaceWith->setText("xyz");

  d->ButtonReplaceClick();  // the first press only finds
  EXPECT_EQ(finds, 1);
  EXPECT_EQ(replaces, 0);
  d->ButtonReplaceClick();  // the second replaces and moves on
  EXPECT_EQ(replaces, 1);
  EXPECT_EQ(finds, 2);

  textThere = false;
  d->ButtonReplaceAllClick();
  EXPECT_EQ(replaceAlls, 0);
  textThere = true;
  d->ButtonReplaceAllClick();
  EXPECT_EQ(replaceAlls, 1);

  // The last texts come back at the next showing.
  d->close();
  ShowFindReplaceDialog(nullptr, true, false, false, "", find, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(d->LabeledEditTextToFind->text(), "abc");
  EXPECT_EQ(d->LabeledEditReplaceWith->text(), "xyz");
  d->close();
}

// The window is modeless: the user goes back to the searched control, changes
// its selection and returns. Each return reads the selection anew and puts the
// cursor in the text to find.
TEST(FindReplaceDialog, EachActivationReadsTheSelectionAndFocusesTheText) {
  QWidget host;
  host.resize(300, 200);
  host.show();
  bool selected = false;
  TFindEvent find = [](const QString&, bool, bool, bool, bool, bool, bool, bool&, bool&) {};
  ShowFindReplaceDialog(&host, false, false, true, "", find, nullptr, nullptr, nullptr,
                        [&] { return selected; });
  auto* d = FindReplaceDialog();
  auto Until = [](const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  };
  auto activate = [&Until](QWidget* w) {
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return Until([w] { return QApplication::activeWindow() == w; });
  };
  ASSERT_TRUE(activate(d));
  EXPECT_FALSE(d->CheckBoxInSelection->isChecked());

  ASSERT_TRUE(activate(&host));
  selected = true;
  d->LabeledEditReplaceWith->setFocus();
  ASSERT_TRUE(activate(d));
  EXPECT_TRUE(Until([d] { return d->CheckBoxInSelection->isChecked(); }));
  EXPECT_TRUE(FindReplaceLast().InSelection);
  EXPECT_TRUE(Until([d] { return d->LabeledEditTextToFind->hasFocus(); }));

  ASSERT_TRUE(activate(&host));
  selected = false;
  ASSERT_TRUE(activate(d));
  EXPECT_TRUE(Until([d] { return !d->CheckBoxInSelection->isChecked(); }));
  d->close();
}
