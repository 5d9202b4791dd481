// The enabling of the CP and multiple-cadastre message windows: one table a
// window, a row for each state the windows know (a new window, lines with and
// without a row of the table, a selection or none, warnings to accept, a run
// of the window's checker, an editor's long process, docked) and a column for
// each control: its bar buttons, the close button and the bevel, whether the
// tree offers its popup, the shared process flag, and the popup's items as
// the popup shows them when it opens.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

#include "FormCheckTabCM.h"
#include "FormCheckTabCP.h"
#include "MsgSink.h"
#include "PlovitTest.h"
#include "ProcessFlag.h"
#include "WorkCols.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

struct TProbe {
  const char* Name;
  std::function<bool()> Get;
};

// Each row: the state, how it is reached from the one before, and one
// character a column: 1 on (enabled, shown, attached), 0 off, - not looked at.
struct TStateRow {
  const char* State;
  std::function<void()> Reach;
  const char* Expected;
};

void CheckTable(const std::vector<TProbe>& cols, const std::vector<TStateRow>& rows,
                const std::function<void()>& beforeRead) {
  for (const TStateRow& r : rows) {
    SCOPED_TRACE(r.State);
    r.Reach();
    beforeRead();
    ASSERT_EQ(std::strlen(r.Expected), cols.size()) << r.State;
    for (size_t c = 0; c < cols.size(); ++c) {
      if (r.Expected[c] == '-') continue;
      EXPECT_EQ(cols[c].Get(), r.Expected[c] == '1') << r.State << " / " << cols[c].Name;
    }
  }
}

// Questions and errors are kept, never shown.
struct TQuiet : TMsgSink {
  TQuiet() { SetMsgSink(this); }
  ~TQuiet() override { SetMsgSink(nullptr); }
  void ShowErrMsg(const QString&, bool, bool, bool) override {}
  int ShowConfirmMsg(const QString&, bool, bool, bool, bool) override { return mrNo; }
};

QAction* Item(QMenu* m, const char* name) {
  QAction* a = m->findChild<QAction*>(QString::fromLatin1(name));
  EXPECT_NE(a, nullptr) << name;
  return a;
}

QTreeWidgetItem* FindText(QTreeWidget* t, const QString& text) {
  const auto found = t->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.first();
}

void Select(QTreeWidget* t, std::initializer_list<QTreeWidgetItem*> nodes) {
  t->clearSelection();
  for (QTreeWidgetItem* n : nodes) {
    ASSERT_NE(n, nullptr);
    n->setSelected(true);
  }
  t->setCurrentItem(*nodes.begin(), 0, QItemSelectionModel::NoUpdate);
}

TEST(CheckWindowsEnabling, TheCPWindowsControlsFollowItsState) {
  TQuiet quiet;
  ProcessRunning.store(false);
  // The program's one window, which the module interface reaches.
  TFormCheckTabCP& f = *ShowFormCheckTabCP(true, true, {}, nullptr, nullptr);
  const std::unique_ptr<TFormCheckTabCP> owned(&f);
  QMenu* m = f.PopupMenuList();
  const auto on = [m](const char* name) { return [m, name] { return Item(m, name)->isEnabled(); }; };
  QAction* dock1 = f.findChild<QAction*>(QStringLiteral("Dockable1"));
  ASSERT_NE(dock1, nullptr);
  const std::vector<TProbe> cols = {
      {"ToolButtonStop", [&] { return f.StopButton()->isEnabled(); }},
      {"ToolButtonDrawPolyContur", [&] { return f.DrawPolyConturButton()->isEnabled(); }},
      {"ToolButtonDrawPolyErr", [&] { return f.DrawPolyErrButton()->isEnabled(); }},
      {"SpeedButtonClose enabled", [&] { return f.CloseButton()->isEnabled(); }},
      {"SpeedButtonClose shown", [&] { return !f.CloseButton()->isHidden(); }},
      {"BevelTop shown", [&] { return !f.findChild<QWidget*>(QStringLiteral("BevelTop"))->isHidden(); }},
      {"the tree's popup", [&] { return f.Tree()->contextMenuPolicy() == Qt::CustomContextMenu; }},
      {"ProcessRunning", [] { return ProcessRunning.load(); }},
      {"ShowMsg", on("ShowMsg")},
      {"SaveMsg", on("SaveMsg")},
      {"SortMsg", on("SortMsg")},
      {"SortByMsgType", on("SortByMsgType")},
      {"Expand", on("Expand")},
      {"Collapse", on("Collapse")},
      {"DelNode", on("DelNode")},
      {"FindMsg", on("FindMsg")},
      {"FindNextMsg", on("FindNextMsg")},
      {"CopyMsg", on("CopyMsg")},
      {"SelectAllMsg", on("SelectAllMsg")},
      {"ClearMsg", on("ClearMsg")},
      {"Dockable", on("Dockable")},
      {"Dockable in step in both menus",
       [&] {
         emit f.findChild<QMenu*>(QStringLiteral("PopupMenuWin"))->aboutToShow();  // the bar's menu opens
         return Item(m, "Dockable")->isChecked() == dock1->isChecked();
       }},
  };
  const auto finish = [&f] {
    f.Checker().WaitForWorkers();
    for (int i = 0; i < 50 && f.IsCheckStarted(); ++i) QCoreApplication::processEvents();
    ASSERT_FALSE(f.IsCheckStarted());
  };
  // Two lots side by side covered by the new property: the contour is whole.
  const auto lot = [](uint8_t kind, std::vector<std::pair<double, double>> pts) {
    auto* im = new TImobil;
    im->FImobilType = kind;
    auto* t = new TParcela;
    t->SetIsTeren(true);
    int k = 0;
    for (auto [x, y] : pts) {
      TParcPoint p;
      p.FNoPt = QString::number(++k);
      p.X = x, p.Y = y;
      t->AddPoint(p);
    }
    t->SetMinMaxForAllPoints();
    im->Parcele.Add(t);
    return im;
  };
  QWidget panel;
  panel.resize(400, 200);
  panel.show();
  QTreeWidgetItem* invalid = nullptr;
  //                                         Stop  Close   Proc  menu items ............ Dock
  //                                          |Con |Shown  |      Show  Exp   Find  Sel
  //                                          ||Zon||Bevel |      |Save |Col  |Next |Clear
  //                                          ||| |||Popup |      ||Sort||Del ||Copy||
  const std::vector<TStateRow> rows = {
      {"a new window with no lines", [] {}, "0001011"
                                             "0"
                                             "0011000110101"
                                             "1"},
      {"a run of the window's checker under way",
       [&] { f.CheckCP(TPersonList(), TDeedList(), TImobile(), TInfoSuplLucr(), false); },
       "10000101"
       "-------------"
       "1"},
      {"the run ended with errors, the first one selected", [&] { finish(); }, "0001011"
                                                                              "0"
                                                                              "1111111111111"
                                                                              "1"},
      {"a bold line without a message selected",
       [&] {
         invalid = FindText(f.Tree(), QStringLiteral("Date invalide"));
         Select(f.Tree(), {invalid});
       },
       "0001011"
       "0"
       "0111111111111"
       "1"},
      {"lines but nothing selected (an error is the current line)",
       [&] {
         f.Tree()->setCurrentItem(f.Tree()->topLevelItem(0)->child(0));
         f.Tree()->clearSelection();
       },
       "0001011"
       "0"
       "0111110110111"
       "1"},
      {"an editor's long process runs", [] { BeginProcessCP(); }, "1001011"
                                                                  "1"
                                                                  "-------------"
                                                                  "-"},
      {"the editor's process ended", [] { EndProcessCP(); }, "0001011"
                                                             "0"
                                                             "-------------"
                                                             "-"},
      {"docked into the editor's panel", [&] { ASSERT_TRUE(f.SetDocking(&panel)); }, "0001101"
                                                                                        "0"
                                                                                        "-------------"
                                                                                        "1"},
      {"floating again", [&] { f.SetUndocking(); }, "0001011"
                                                    "0"
                                                    "-------------"
                                                    "1"},
      {"a run whose lots make a whole contour",
       [&] {
         TImobile im;
         im.FOperType = 2;
         im.Add(lot(kImobVechi, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
         im.Add(lot(kImobVechi, {{10, 0}, {10, 10}, {20, 10}, {20, 0}}));
         im.Add(lot(kImobNou, {{0, 0}, {0, 10}, {20, 10}, {20, 0}}));
         f.CheckCP(TPersonList(), TDeedList(), im, TInfoSuplLucr(), false);
         finish();
       },
       "01-1011"
       "0"
       "-1111--1-1-1-"
       "1"},
      {"the list cleared", [&] { Item(m, "ClearMsg")->trigger(); }, "0001011"
                                                                    "0"
                                                                    "0011000110101"
                                                                    "1"},
  };
  CheckTable(cols, rows, [&f] {
    // The states the popup shows are set as it opens.
    if (!ProcessRunning.load()) f.SetEnableMenuItems();
  });
  // The docking toggle of the tree's menu and of the top bar's menu go together.
  Item(m, "Dockable")->setChecked(false);
  emit f.findChild<QMenu*>(QStringLiteral("PopupMenuWin"))->aboutToShow();
  EXPECT_FALSE(dock1->isChecked());
  dock1->setChecked(true);
  EXPECT_TRUE(Item(m, "Dockable")->isChecked());
  ProcessRunning.store(false);
}


TEST(CheckWindowsEnabling, TheMultipleCadastreWindowsControlsFollowItsState) {
  TQuiet quiet;
  ProcessRunning.store(false);
  // The editor's table: two data rows, no data (the check finds faults on both).
  TXStringGrid grid;
  grid.SetColCount(kCadMultiColCount);
  grid.SetRowCount(3);
  TWorkGridStore store(&grid);
  for (int r : {1, 2}) {
    store.SetCell(cm::colNrLucr, r, QStringLiteral("1"));
    store.SetCell(cm::colIdEnt, r, QStringLiteral("H1"));
  }
  QToolButton check;
  // The program's one window, which the module interface reaches.
  TFormCheckTabCM& f = *ShowFormCheckTabCM(true, true, false, QString(), {}, {}, {}, &store, &grid, &check, nullptr,
                                           nullptr, nullptr, nullptr);
  const std::unique_ptr<TFormCheckTabCM> owned(&f);
  QMenu* m = f.PopupMenuList();
  const auto on = [m](const char* name) { return [m, name] { return Item(m, name)->isEnabled(); }; };
  const std::vector<TProbe> cols = {
      {"ToolButtonSelImobFirst", [&] { return f.ButtonSelImobFirst()->isEnabled(); }},
      {"ToolButtonOpenSelImob", [&] { return f.ButtonOpenSelImob()->isEnabled(); }},
      {"ToolButtonDelSelImob", [&] { return f.ButtonDelSelImob()->isEnabled(); }},
      {"ToolButtonStop", [&] { return f.StopButton()->isEnabled(); }},
      {"SpeedButtonClose enabled", [&] { return f.CloseButton()->isEnabled(); }},
      {"SpeedButtonClose shown", [&] { return !f.CloseButton()->isHidden(); }},
      {"BevelTop shown", [&] { return !f.findChild<QWidget*>(QStringLiteral("BevelTop"))->isHidden(); }},
      {"the tree's popup", [&] { return f.Tree()->contextMenuPolicy() == Qt::CustomContextMenu; }},
      {"ProcessRunning", [] { return ProcessRunning.load(); }},
      {"WarnAccepted", on("WarnAccepted")},
      {"WarnAcceptedForAll", on("WarnAcceptedForAll")},
      {"ShowMsg", on("ShowMsg")},
      {"SaveMsg", on("SaveMsg")},
      {"SortMsg", on("SortMsg")},
      {"SortByMsgType", on("SortByMsgType")},
      {"Expand", on("Expand")},
      {"Collapse", on("Collapse")},
      {"DelNode", on("DelNode")},
      {"FindMsg", on("FindMsg")},
      {"FindNextMsg", on("FindNextMsg")},
      {"CopyMsg", on("CopyMsg")},
      {"SelectAllMsg", on("SelectAllMsg")},
      {"ClearMsg", on("ClearMsg")},
      {"Dockable", on("Dockable")},
  };
  // Acceptable warnings (530) on the two rows.
  const auto warnings = [&] {
    f.AddGroupNode(cm::pntDateDuble, QStringLiteral("VERIFICARE DATE DUBLATE: [2]"));
    for (int r : {1, 2})
      f.AddMsgNode(cm::pntDateDuble, QStringLiteral("W530 %1").arg(r),
                   std::make_unique<cm::TMsgItem>(cm::pntDateDuble, mtWarning, 530, cm::colNrTitlu, r, 1, r, 0, 0));
  };
  QWidget panel;
  panel.resize(400, 200);
  panel.show();
  QAction* accept = Item(m, "WarnAccepted");
  //                                               row buttons, Stop, Close, Bevel, Popup, Proc
  //                                               |        menu items from WarnAccepted to Dockable
  const std::vector<TStateRow> rows = {
      {"a new window with no lines", [] {}, "000010110"
                                             "000000000110101"},
      {"lines bound to no row of the table",
       [&] {
         f.AddLineTextMsg(QStringLiteral("Fişiere salvate"), false, false, true);
         f.AddLineTextMsg(QStringLiteral("a.pdf"), true, false, false);
         f.EnableRowButtons();
         f.Tree()->clearSelection();
       },
       "000010110"
       "000111110110111"},
      {"a line bound to a row of the table, selected",
       [&] {
         QTreeWidgetItem* n = f.AddLineTextMsg(QStringLiteral("Rândul 2 diferă"), false, false, nullptr, 2, 2, 0,
                                               false, 0, QString(), false);
         f.EnableRowButtons();
         Select(f.Tree(), {n});
       },
       "111010110"
       "000111111111111"},
      {"one acceptable warning selected",
       [&] {
         warnings();
         Select(f.Tree(), {FindText(f.Tree(), QStringLiteral("W530 1"))});
       },
       "---010110"
       "111111111111111"},
      {"two acceptable warnings selected",
       [&] { Select(f.Tree(), {FindText(f.Tree(), QStringLiteral("W530 1")), FindText(f.Tree(), QStringLiteral("W530 2"))}); },
       "---010110"
       "101111111111111"},
      {"an editor's long process runs, the warnings still selected", [&] { BeginProcessCM(&check, 1); },
       "---110111"
       "00-111--1---1-1"},
      {"the editor's process ended", [&] { EndProcessCM(&check, 0); }, "---010110"
                                                                       "101111111111111"},
      {"a run of the window's checker under way", [&] { f.CheckCM(0, 0, 5, 255, false); }, "000100101"
                                                                                            "---------------"},
      {"the run ended with errors on the rows, the first one selected",
       [&] {
         f.Checker().WaitForWorkers();
         for (int i = 0; i < 50 && f.IsCheckStarted(); ++i) QCoreApplication::processEvents();
         ASSERT_FALSE(f.IsCheckStarted());
       },
       "111010110"
       "--1111111111111"},
      {"docked into the editor's panel", [&] { ASSERT_TRUE(f.SetDocking(&panel)); }, "111011010"
                                                                                        "---------------"},
      {"floating again", [&] { f.SetUndocking(); }, "111010110"
                                                    "---------------"},
      {"the list cleared", [&] { Item(m, "ClearMsg")->trigger(); }, "000010110"
                                                                    "000000000110101"},
  };
  CheckTable(cols, rows, [&f] { f.SetEnableMenuItems(); });
  // The accept item names one warning or several.
  warnings();
  Select(f.Tree(), {FindText(f.Tree(), QStringLiteral("W530 1"))});
  f.SetEnableMenuItems();
  EXPECT_EQ(accept->text().remove(u'&'), QString::fromUtf8("Acceptaţi atenţionarea"));
  Select(f.Tree(), {FindText(f.Tree(), QStringLiteral("W530 1")), FindText(f.Tree(), QStringLiteral("W530 2"))});
  f.SetEnableMenuItems();
  EXPECT_EQ(accept->text().remove(u'&'), QString::fromUtf8("Acceptaţi atenţionările"));
  ProcessRunning.store(false);
}

}  // namespace
}  // namespace plovit::cadastre::gui
