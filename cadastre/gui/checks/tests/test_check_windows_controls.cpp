// The message windows of the sector, UAT and multiple-cadastre editors
// against the table of the controls, menus and menu items they are built of
// (tests/data/check_windows_controls.txt, read by testsupport/ControlTable.h),
// and what the sector window's top bar does: the buttons of each mode, the
// row actions enabled by what the messages name and off again when the list
// is cleared or a run starts, the open actions handing the marked rows to the
// editor, the close button and the line under the bar by the docking state,
// the top bar's docking toggle, and the switches kept in the settings.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include "ControlTable.h"
#include "FormCheckTabCM.h"
#include "FormCheckTabSC.h"
#include "FileDocCad.h"
#include "PlovitTest.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::gui {
namespace {

QString Table() { return test::SourceDir() + QStringLiteral("/cadastre/gui/checks/tests/data/check_windows_controls.txt"); }

QStringList Missing(QWidget* top, const QString& window) {
  return test::controls::Missing(top, Table(), window, QStringLiteral("TFormCheckTabSC"));
}

QToolButton* Btn(QWidget& w, const char* name) { return w.findChild<QToolButton*>(QString::fromLatin1(name)); }

TEST(CheckWindowsControls, TheSectorWindowHoldsEveryControlOfItsTableInBothModes) {
  for (const auto& [mode, window] : {std::pair{tmSC, "TFormCheckTabSC"}, std::pair{tmUAT, "TFormCheckTabUAT"}}) {
    SCOPED_TRACE(window);
    TFormCheckTabSC f(mode);
    f.show();
    const QStringList missing = Missing(&f, QString::fromLatin1(window));
    EXPECT_TRUE(missing.isEmpty()) << "not in the window:\n" << missing.join(u'\n').toStdString();
    // The buttons of the mode: the move to the top in sector mode, the
    // sectors and the file and zoom switches in UAT mode.
    EXPECT_EQ(Btn(f, "ToolButtonSelImobFirst")->isVisible(), mode == tmSC);
    EXPECT_EQ(Btn(f, "ToolButtonOpenSelSect")->isVisible(), mode == tmUAT);
    EXPECT_EQ(Btn(f, "ToolButtonMsgSelFile")->isVisible(), mode == tmUAT);
    EXPECT_EQ(Btn(f, "ToolButtonCadZoomImob")->isVisible(), mode == tmUAT);
    EXPECT_EQ(Btn(f, "ToolButtonGEZoomImob")->isVisible(), mode == tmUAT);
    for (const char* b : {"ToolButtonOpenSelImob", "ToolButtonDelSelImob", "ToolButtonDrawPolyContur",
                          "ToolButtonDrawPolyErr", "ToolButtonStop"}) {
      EXPECT_TRUE(Btn(f, b)->isVisible()) << b;
      EXPECT_FALSE(Btn(f, b)->isEnabled()) << b << " before any message";
    }
    // Floating: no close button, the line under the bar.
    EXPECT_FALSE(f.CloseButton()->isVisible());
    EXPECT_TRUE(f.findChild<QWidget*>(QStringLiteral("BevelTop"))->isVisible());
  }
}

// The multiple-cadastre window: its table; the close button while docked
// (a click closes the window) and the line under the bar while floating; the
// top bar's toggle floats it as the list's does.
TEST(CheckWindowsControls, TheMultipleCadastreWindowHoldsItsTableAndItsTopBar) {
  TFormCheckTabCM f;
  f.show();
  const QStringList missing = Missing(&f, QStringLiteral("TFormCheckTabCM"));
  EXPECT_TRUE(missing.isEmpty()) << "not in the window:\n" << missing.join(u'\n').toStdString();
  auto* bevel = f.findChild<QWidget*>(QStringLiteral("BevelTop"));
  EXPECT_FALSE(f.CloseButton()->isVisible()) << "floating";
  EXPECT_TRUE(bevel->isVisible()) << "floating";
  QWidget panel;
  panel.resize(600, 250);
  panel.show();
  ASSERT_TRUE(f.SetDocking(&panel));
  EXPECT_TRUE(f.CloseButton()->isVisible()) << "docked";
  EXPECT_FALSE(bevel->isVisible()) << "docked";
  f.CloseButton()->click();
  EXPECT_FALSE(f.isVisible()) << "closed by its button";
  f.show();
  QAction* dock1 = f.findChild<QMenu*>(QStringLiteral("PopupMenuWin"))->findChild<QAction*>(QStringLiteral("Dockable1"));
  ASSERT_NE(dock1, nullptr);
  dock1->setChecked(true);
  dock1->setChecked(false);
  EXPECT_FALSE(f.Dockable);
  EXPECT_FALSE(f.IsDocked()) << "floated by the top bar's toggle";
  EXPECT_FALSE(f.CloseButton()->isVisible());
}

std::unique_ptr<sc::TMsgItem> Named(int row, const QString& file = {}, int rowFile = 0) {
  auto m = std::make_unique<sc::TMsgItem>(sc::pntImob, mtError, 160, sc::colTarla, row, 1, row, 0, 0);
  m->FileSC = file;
  m->RowFileSC = rowFile;
  return m;
}

// The row actions follow what the messages name; the open actions mark the
// named rows and hand them to the editor (the question 326 when every row is
// named, No: nothing handed).
TEST(CheckWindowsControls, TheRowActionsFollowTheNamedRowsAndOpenHandsTheMarkedRows) {
  TMemRowStore rows(kSectorColCount, 5);
  TFormCheckTabSC f(tmSC);
  f.SetTable(&rows, nullptr);
  int asked = 0, opened = 0;
  f.AskQuestion = [&](int n) { return asked = n, 7; };
  f.OpenSelImobToFileEvent = [&] { ++opened; };
  QToolButton* open = Btn(f, "ToolButtonOpenSelImob");
  f.AddMsgNode(sc::pntNone, QStringLiteral("o linie"), nullptr);
  f.EnableRowButtons();
  EXPECT_FALSE(open->isEnabled()) << "no message names a row";
  f.AddGroupNode(sc::pntImob, QStringLiteral("VERIFICARE IMOBILE: [2]"));
  f.AddMsgNode(sc::pntImob, QStringLiteral("Rândul (3)"), Named(3));
  f.AddMsgNode(sc::pntImob, QStringLiteral("Rândul (1)"), Named(1));
  f.EnableRowButtons();
  for (const char* b : {"ToolButtonOpenSelImob", "ToolButtonDelSelImob", "ToolButtonSelImobFirst"})
    EXPECT_TRUE(Btn(f, b)->isEnabled()) << b;
  EXPECT_FALSE(Btn(f, "ToolButtonDrawPolyContur")->isEnabled()) << "no finished run";
  open->click();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(asked, 0) << "not every row named";
  EXPECT_EQ(rows.RowMark(1), 1);
  EXPECT_EQ(rows.RowMark(2), 0);
  EXPECT_EQ(rows.RowMark(3), 1);
  EXPECT_EQ(rows.RowMark(4), 0);
  f.AddMsgNode(sc::pntImob, QStringLiteral("Rândul (2)"), Named(2));
  f.AddMsgNode(sc::pntImob, QStringLiteral("Rândul (4)"), Named(4));
  EXPECT_EQ(f.OpenSelImobClick(), 0);
  EXPECT_EQ(asked, 326);
  EXPECT_EQ(opened, 1) << "No to the question: nothing handed";
  f.ClearAllMsg();
  for (const char* b : {"ToolButtonOpenSelImob", "ToolButtonDelSelImob", "ToolButtonSelImobFirst"})
    EXPECT_FALSE(Btn(f, b)->isEnabled()) << b << " after the list was cleared";

  // UAT mode: the properties' button needs a message naming a sector file's
  // property; the sectors' button any named row.
  TFormCheckTabSC u(tmUAT);
  TMemRowStore sectors(20, 4);
  u.SetTable(&sectors, nullptr);
  int sectOpened = 0;
  u.OpenSelSectToFileEvent = [&] { ++sectOpened; };
  u.AddGroupNode(sc::pntSectCad, QStringLiteral("VERIFICARE SECTOARE CADASTRALE: [1]"));
  u.AddMsgNode(sc::pntSectCad, QStringLiteral("Sectorul 2"), Named(2));
  u.EnableRowButtons();
  EXPECT_TRUE(Btn(u, "ToolButtonOpenSelSect")->isEnabled());
  EXPECT_FALSE(Btn(u, "ToolButtonOpenSelImob")->isEnabled());
  u.AddMsgNode(sc::pntSectCad, QStringLiteral("Sectorul 1, imobilul 5"), Named(1, QStringLiteral("/d/s1.sc"), 5));
  u.EnableRowButtons();
  EXPECT_TRUE(Btn(u, "ToolButtonOpenSelImob")->isEnabled());
  Btn(u, "ToolButtonOpenSelSect")->click();
  EXPECT_EQ(sectOpened, 1);
  EXPECT_EQ(sectors.RowMark(2), 1);
}

// Docked: the close button closes the window, no line under the bar; the
// top bar's toggle floats it as the list's does. The switches of the bar are
// kept in the settings section of the mode.
TEST(CheckWindowsControls, CloseButtonDockingToggleAndTheSwitchesInTheSettings) {
  QWidget panel;
  panel.resize(600, 250);
  panel.show();
  TFormCheckTabSC f(tmUAT);
  ASSERT_TRUE(f.SetDocking(&panel));
  EXPECT_TRUE(f.CloseButton()->isVisible());
  EXPECT_FALSE(f.findChild<QWidget*>(QStringLiteral("BevelTop"))->isVisible());
  f.CloseButton()->click();
  EXPECT_FALSE(f.isVisible()) << "closed by its button";
  f.show();
  QAction* dock1 = f.findChild<QMenu*>(QStringLiteral("PopupMenuWin"))->findChild<QAction*>(QStringLiteral("Dockable1"));
  ASSERT_NE(dock1, nullptr);
  dock1->setChecked(true);
  dock1->setChecked(false);
  EXPECT_FALSE(f.Dockable);
  EXPECT_FALSE(f.IsDocked()) << "floated by the top bar's toggle";
  EXPECT_FALSE(f.CloseButton()->isVisible());
  // A narrow side panel is not widened by the top bar.
  QWidget side;
  side.resize(200, 400);
  side.show();
  f.Dockable = true;
  ASSERT_TRUE(f.SetDocking(&side));
  QApplication::processEvents();
  EXPECT_LE(f.minimumWidth(), 200);
  EXPECT_LE(f.width(), 200);
  EXPECT_EQ(side.width(), 200);
  f.SetUndocking();
  f.Dockable = false;

  EXPECT_TRUE(f.MsgSelFile) << "the file switch starts down";
  Btn(f, "ToolButtonMsgSelFile")->click();
  Btn(f, "ToolButtonCadZoomImob")->click();
  EXPECT_FALSE(f.MsgSelFile);
  EXPECT_TRUE(f.CadZoomImob);
  EXPECT_FALSE(f.GEZoomImob);
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("Plovit.ini"));
  ASSERT_TRUE(f.WriteSettings(ini));
  TFormCheckTabSC g(tmUAT);
  g.ReadSettings(ini);
  EXPECT_FALSE(g.MsgSelFile);
  EXPECT_FALSE(Btn(g, "ToolButtonMsgSelFile")->isChecked());
  EXPECT_TRUE(g.CadZoomImob);
  EXPECT_TRUE(Btn(g, "ToolButtonCadZoomImob")->isChecked());
  EXPECT_FALSE(g.GEZoomImob);
  EXPECT_FALSE(g.Dockable);
}

}  // namespace
}  // namespace plovit::cadastre::gui
